// The start-up connectivity probe on the ad services object: one GET to a
// well-known HTTPS address, bounded by maxInternetCheckTimer. Success starts the
// ad network; failure leaves network adverts off for the whole application
// run. Either way the result is reported to analytics once.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/routine.h"

#include <string>

class InternetCheck : public engine::Behaviour {
public:
    static inline InternetCheck* Instance = nullptr;

    // Time-out of the probe request, in seconds (authored).
    int maxInternetCheckTimer = 6;
    // The probe's address (authored setting): a highly available public site.
    std::string probeAddress = "https://www.google.com/";
    bool isInternetAvailable = false;
    bool initializeMediation = false;
    bool initializeAdController = false;
    // The probe has ended (either way).
    bool probeFinished = false;

    bool isInternetReachable() const { return isInternetAvailable; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CheckForInternetAvailability();
};
