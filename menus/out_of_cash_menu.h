// The out-of-cash popup (OUT_OF_CASH): what is missing and what the player
// has. After a failed vehicle purchase or a locked-environment tap it shows
// gold; after an upgrade the player cannot pay it shows cash.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/ui/text.h"

class OutOfCashMenu : public engine::Behaviour {
public:
    // The popup is about a vehicle purchase (set by the navigator's buy gate).
    static inline bool isCarBuy = false;
    // The popup is about an upgrade the cash does not cover (set by the
    // navigator's upgrade gate, cleared by the gold gates).
    static inline bool isCashShort = false;

    engine::Text* requiredCoins = nullptr;  // what is missing
    engine::Text* totalCoins = nullptr;     // the balance
    engine::Text* title = nullptr;          // which currency is short; may be empty
    engine::Text* priceText = nullptr;      // what it costs; may be empty

    void OnEnable() override;
};
