// SDK start-up and the adapters' log lines.
#include "services/ads/mediation_initialization.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "services/ads/admob_ad_listener.h"
#include "services/ads/main_thread_dispatcher.h"

// Starts the ad network, or skips straight to loading adverts when mediation is switched off. The
// SDK's completion is posted through MainThreadDispatcher to OnInitializationComplete(), which
// logs the adapter states and asks AdmobAdListener to load.
void MediationInitialization::Awake() {
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void MediationInitialization::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MediationInitialization::InitializeAdmobMediation() {
    if (!shouldInitializeMediation) {
        if (AdmobAdListener::instance) AdmobAdListener::instance->loadAds();
        return;
    }
    engine::ads::AdNetwork* network = engine::ads::AdNetwork::Current();
    if (!network) {
        engine::Log::Warning("Ad network missing: no network adverts in this run.");
        return;
    }
    // A weak handle, because this object may be destroyed before the SDK answers; it is resolved
    // only inside the posted action, on the main thread.
    engine::Weak<MediationInitialization> self(this);
    // The SDK completes on its own thread; the states are walked on the main one.
    network->Initialize([self](const engine::ads::AdapterStatusMap& states) {
        // The states are captured by copy, since the action runs after the SDK's callback may have
        // returned. Without a live dispatcher the action is dropped and nothing is loaded.
        MainThreadDispatcher::TryEnqueue([self, states] {
            if (auto* live = self.get()) live->OnInitializationComplete(states);
        });
    });
}

void MediationInitialization::OnInitializationComplete(const engine::ads::AdapterStatusMap& states) {
    for (const auto& [name, state] : states) {
        if (state == engine::ads::AdapterState::NotReady) {
            engine::Log::Info("Adapter: " + name + " not ready.");
        } else {
            engine::Log::Info("Adapter: " + name + "  ready.");
            isMediationInitialized = true;
        }
    }
    // Checked after the loop, so several ready adapters still cause a single load. One ready among
    // three is enough; an empty map loads nothing unless an earlier completion set the flag.
    if (isMediationInitialized && AdmobAdListener::instance) AdmobAdListener::instance->loadAds();
}
