// The connectivity probe's routine.
#include "services/ads/internet_check.h"

#include "platform/analytics/app_version.h"
#include "platform/analytics/engine_analytics.h"
#include "platform/io/http/http_get.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "services/ads/mediation_initialization.h"

#include <memory>

// Runs one connectivity request as a routine started on creation, and starts the ad network if it
// succeeds. The outcome is left in isInternetAvailable for the advert policy to read.
void InternetCheck::Awake() {
    Instance = this;
    engine::Time::timeScale = 1;
    StartCoroutine(CheckForInternetAvailability());
}

void InternetCheck::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::Routine InternetCheck::CheckForInternetAvailability() {
    // Owned by the routine: if the object goes first, the request's destructor
    // waits for the worker, which never outlives the time-out.
    auto request = std::make_unique<engine::HttpGetRequest>(probeAddress, maxInternetCheckTimer);
    // The routine keeps ownership across the wait; the predicate only borrows the pointer, which
    // stays valid until the routine ends.
    engine::HttpGetRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });

    const engine::HttpResult& result = request->result();
    if (result.failed()) {
        isInternetAvailable = false;
        engine::Log::Warning("Internet check failed (" + result.error + "): no network adverts in this run.");
        if (!initializeAdController) initializeAdController = true;
    } else {
        isInternetAvailable = true;
        // The flag is set even when there is no MediationInitialization object, so the start is
        // attempted once and not repeated.
        if (!initializeMediation) {
            if (MediationInitialization::Instance) MediationInitialization::Instance->InitializeAdmobMediation();
            initializeMediation = true;
        }
    }
    // Set after isInternetAvailable has its final value, so code that sees the probe finished can
    // read the result.
    probeFinished = true;
    engine::Analytics::CustomEvent("Ads_Analysis",
                                   {{engine::AppVersion(), isInternetAvailable ? "Net_True" : "Net_False"}});
}
