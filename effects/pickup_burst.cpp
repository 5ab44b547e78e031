// The pick-up bursts.
#include "effects/pickup_burst.h"

void PickupBurst::OnEnable() {
    for (const Burst& b : bursts) {
        if (!b.system) continue;
        // A star taken again before its first burst faded starts a fresh one.
        b.system->Clear();
        b.system->Emit(b.count);
    }
    ++fired;
}
