// Authored defaults of the promotion links: PromoData lists one PromoDataScript
// per promoted game, on the promotion store's default-data object.
#pragma once

#include "platform/runtime/behaviour.h"

#include <string>
#include <vector>

class PromoDataScript : public engine::Behaviour {
public:
    int Id = 0;
    std::string gameLink;
    bool isPromoClicked = false;
};

class PromoData : public engine::Behaviour {
public:
    std::vector<PromoDataScript*> PromoListList;
};
