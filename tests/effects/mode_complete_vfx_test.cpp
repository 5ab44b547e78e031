// The star burst after the last level of a mode.
#include "core/m_constants.h"
#include "effects/mode_complete_vfx.h"
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::GameObject;

namespace {

// Checks which effect objects are switched on as game time passes after a win or a loss. MakeBurst
// spawns the banner and hands back plain pointers; Lit turns the effects' own active flags into a
// list to compare. The inputs are static MConstants fields, so they must be set before MakeBurst,
// because the first state is already decided when it returns.
struct Burst {
    ModeCompleteVfx* vfx = nullptr;
    std::vector<GameObject*> effects;
    GameObject* root = nullptr;
};

// A banner with three effects, all initially on, shown at once.
Burst MakeBurst() {
    Burst b;
    auto object = std::make_unique<GameObject>("modeComplete");
    b.vfx = object->AddComponent<ModeCompleteVfx>();
    for (int i = 0; i < 3; ++i) {
        GameObject* fx = object->CreateChild("fx" + std::to_string(i));
        b.effects.push_back(fx);
        b.vfx->starFx01Effects.push_back(fx);
    }
    b.root = engine::Instantiate(std::move(object));
    return b;
}

std::vector<bool> Lit(const Burst& b) {
    std::vector<bool> out;
    for (auto* fx : b.effects) out.push_back(fx->activeSelf());
    return out;
}

TEST(ModeCompleteVfx, LastLevelWonLightsEveryEffectHalfASecondApart) {
    Engine engine;
    MConstants::isPlayerWin = true;
    MConstants::CurrentLevelNumber = 25;
    Burst b = MakeBurst();
    EXPECT_EQ(Lit(b), (std::vector<bool>{true, false, false}));
    // The samples fall at 0.45, 0.55 and 1.05 s, 0.05 s to either side of a switch, so frame
    // rounding cannot change the result.
    engine.RunSeconds(0.45f);
    EXPECT_EQ(Lit(b), (std::vector<bool>{true, false, false}));
    engine.RunSeconds(0.1f);
    EXPECT_EQ(Lit(b), (std::vector<bool>{true, true, false}));
    engine.RunSeconds(0.5f);
    EXPECT_EQ(Lit(b), (std::vector<bool>{true, true, true}));
}

TEST(ModeCompleteVfx, OtherwiseOnlyTheFirstEffectKeepsItsState) {
    struct Case {
        bool win;
        int level;
    };
    // Each case breaks just one of the two conditions for the full burst.
    for (Case c : {Case{true, 24}, Case{false, 25}}) {
        Engine engine;
        MConstants::isPlayerWin = c.win;
        MConstants::CurrentLevelNumber = c.level;
        Burst b = MakeBurst();
        engine.RunSeconds(2.0f);
        EXPECT_EQ(Lit(b), (std::vector<bool>{true, false, false})) << c.win << " " << c.level;
    }
    // Statics outlive the engine, so later tests would see the last case's values.
    MConstants::isPlayerWin = false;
    MConstants::CurrentLevelNumber = 1;
}

}  // namespace
