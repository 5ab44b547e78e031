// Starts the ad network with its mediation adapters once the connectivity probe
// succeeded, logs each adapter's state, and lets the adapter load adverts when
// at least one mediation adapter is ready.
#pragma once

#include "platform/ads/ad_network.h"
#include "platform/runtime/behaviour.h"

class MediationInitialization : public engine::Behaviour {
public:
    static inline MediationInitialization* Instance = nullptr;

    // Start the SDK and its mediation adapters before loading (authored).
    bool shouldInitializeMediation = true;
    // At least one mediation adapter reported ready.
    bool isMediationInitialized = false;

    // Called by the connectivity probe on success.
    void InitializeAdmobMediation();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnInitializationComplete(const engine::ads::AdapterStatusMap& states);
};
