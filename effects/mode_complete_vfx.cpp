// Mode-complete star burst.
#include "effects/mode_complete_vfx.h"

#include "core/m_constants.h"

void ModeCompleteVfx::OnEnable() {
    // The first effect keeps whatever state the author left it in.
    for (size_t i = 1; i < starFx01Effects.size(); ++i)
        if (starFx01Effects[i]) starFx01Effects[i]->SetActive(false);
    if (MConstants::isPlayerWin && MConstants::CurrentLevelNumber == 25) StartCoroutine(Burst());
}

engine::Routine ModeCompleteVfx::Burst() {
    for (engine::GameObject* fx : starFx01Effects) {
        if (fx) fx->SetActive(true);
        co_await engine::WaitSeconds(0.5f);
    }
}
