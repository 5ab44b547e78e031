// The results screen's star reveal, the HUD pop-ups and the pop-in scale.
#include "core/m_constants.h"
#include "effects/scale_sample.h"
#include "effects/stars_vfx_controller.h"
#include "effects/ui_effects_controller.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/image.h"
#include "run/check_point.h"
#include "run/game_over_menu_manager.h"
#include "run/run_links.h"
#include "run/stars_check_point.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::GameObject;

namespace {

// A results screen with only its button rows, and a star reveal of `effects`.
struct Reveal {
    GameOverMenuManager* results = nullptr;
    StarsVfxController* stars = nullptr;
    std::vector<GameObject*> fx;
    GameObject* starsObject = nullptr;
};

Reveal MakeReveal(int effects) {
    Reveal r;
    auto screen = std::make_unique<GameObject>("Results");
    r.results = screen->AddComponent<GameOverMenuManager>();
    r.results->winButtons = screen->CreateChild("WinButtons");
    r.results->winButtons->SetActive(false);
    engine::Instantiate(std::move(screen));
    // Only the reveal may show the buttons here, not the screen's own settlement.
    r.results->CancelInvoke();
    auto stars = std::make_unique<GameObject>("StarsVfx");
    stars->SetActive(false);
    r.stars = stars->AddComponent<StarsVfxController>();
    for (int i = 0; i < effects; ++i) {
        r.fx.push_back(stars->CreateChild("Star" + std::to_string(i)));
        r.fx.back()->SetActive(false);
        r.stars->starFx01Effects.push_back(r.fx.back());
    }
    r.starsObject = engine::Instantiate(std::move(stars));
    return r;
}

std::string Lit(const Reveal& r) {
    std::string s;
    for (auto* f : r.fx) s += f->activeSelf() ? '*' : '.';
    return s + (r.results->winButtons->activeSelf() ? " buttons" : "");
}

TEST(StarsVfxController, RevealsTheCollectedStarsThenReachesTheInterstitialPoint) {
    struct Case {
        bool win;
        int stars;
        // What the player sees 0.25, 0.75, 1.25, 1.75 and 2.25 s after the reveal starts.
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {true, 3, {"*..", "**.", "***", "***", "*** buttons"}},
        {true, 2, {"*..", "**.", "**.", "**. buttons", "**. buttons"}},
        {true, 1, {".*.", ".*. buttons", ".*. buttons", ".*. buttons", ".*. buttons"}},
        {true, 0, {"...", "... buttons", "... buttons", "... buttons", "... buttons"}},
        {true, 7, {"*..", "**.", "***", "***", "*** buttons"}},  // more stars than effects
        {false, 3, {"... buttons", "... buttons", "... buttons", "... buttons", "... buttons"}},
    };
    for (const Case& c : cases) {
        Engine engine;
        MConstants::isPlayerWin = c.win;
        StarsCheckPoint::starsCounter = c.stars;
        Reveal r = MakeReveal(3);
        r.starsObject->SetActive(true);
        EXPECT_EQ(r.stars->starsCounter, std::min(c.stars, 3));
        engine.RunSeconds(0.25f);
        for (size_t i = 0; i < c.seen.size(); ++i) {
            EXPECT_EQ(Lit(r), c.seen[i]) << c.win << " " << c.stars << " at step " << i;
            engine.RunSeconds(0.5f);
        }
    }
    MConstants::isPlayerWin = false;
    StarsCheckPoint::starsCounter = 0;
}

// A HUD with the two pop-ups, each carrying an authored scale tween unless
// `tweens` is false.
struct Popups {
    UIEffectsController* effects = nullptr;
    engine::TweenAnimation* checkPointTween = nullptr;
    engine::TweenAnimation* jumpTween = nullptr;
    GameObject* checkPoint = nullptr;
};

Popups MakePopups(bool tweens = true) {
    Popups p;
    auto hud = std::make_unique<GameObject>("Popups");
    p.effects = hud->AddComponent<UIEffectsController>();
    for (auto [name, image, tween] : {std::tuple{"CheckPointImage", &p.effects->checkPointImage, &p.checkPointTween},
                                      std::tuple{"WowImage", &p.effects->wowImage, &p.jumpTween}}) {
        GameObject* o = hud->CreateChild(name);
        *image = o->AddComponent<engine::Image>();
        if (tweens) {
            *tween = o->AddComponent<engine::TweenAnimation>();
            (*tween)->autoPlay = false;
            (*tween)->duration = 0.2f;
        }
        o->SetActive(false);
    }
    p.checkPoint = p.effects->checkPointImage->gameObject();
    engine::Instantiate(std::move(hud));
    return p;
}

TEST(UIEffectsController, CheckPointBadgePlaysForwardThenBackHalfASecondLater) {
    Engine engine;
    Popups p = MakePopups();
    engine.RunFrames(1);
    CheckPoint::OnCheckPointGetEvent.Invoke();
    EXPECT_TRUE(p.checkPoint->activeSelf());
    engine.RunSeconds(0.3f);
    EXPECT_TRUE(p.checkPointTween->isPlaying() || p.checkPointTween->tween().isComplete());
    EXPECT_FALSE(p.checkPointTween->isBackwards());
    CheckPoint::OnCheckPointGetEvent.Invoke();  // a second one within 0.5 s
    engine.RunSeconds(0.25f);                      // 0.55 s after the first
    EXPECT_TRUE(p.checkPointTween->isBackwards());
    EXPECT_TRUE(p.checkPoint->activeSelf());  // hiding only plays the tween back
    engine.RunSeconds(0.3f);                  // the second hide, 0.5 s after its show
    EXPECT_TRUE(p.checkPointTween->isBackwards());
    EXPECT_EQ(CheckPoint::OnCheckPointGetEvent.listenerCount(), 1u);
    p.effects->gameObject()->SetActive(false);
    EXPECT_EQ(CheckPoint::OnCheckPointGetEvent.listenerCount(), 0u);
}

TEST(UIEffectsController, JumpBadgeFollowsTheStuntCameraWhenThereIsOne) {
    Engine engine;
    engine::Event jump;
    RunLinks::jumpEvent = &jump;
    Popups p = MakePopups();
    engine.RunFrames(1);
    jump.Invoke();
    GameObject* wow = p.effects->wowImage->gameObject();
    EXPECT_TRUE(wow->activeSelf());
    engine.RunSeconds(0.9f);
    EXPECT_FALSE(p.jumpTween->isBackwards());
    engine.RunSeconds(0.2f);
    EXPECT_TRUE(p.jumpTween->isBackwards());
    p.effects->gameObject()->SetActive(false);
    EXPECT_EQ(jump.listenerCount(), 0u);
    RunLinks::Clear();
}

// Badges without a tween (as the race HUD lays them out) go off at their
// hide: each one after its own delay, and each show brings it back.
TEST(UIEffectsController, BadgesWithoutATweenGoOffAtTheirHide) {
    Engine engine;
    engine::Event jump;
    RunLinks::jumpEvent = &jump;
    Popups p = MakePopups(false);
    GameObject* wow = p.effects->wowImage->gameObject();
    engine.RunFrames(1);
    struct Step {
        float after;  // seconds since the previous step
        bool checkPointEvent, jumpEvent;
        bool checkPointShown, wowShown;
    };
    const Step steps[] = {
        {0.0f, true, true, true, true},
        {0.4f, false, false, true, true},
        {0.2f, false, false, false, true},  // 0.6 s: the checkpoint badge is gone
        {0.5f, false, false, false, false},  // 1.1 s: the jump badge too
        {0.1f, true, false, true, false},   // the next checkpoint brings it back
        {0.6f, false, false, false, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        engine.RunSeconds(s.after);
        if (s.checkPointEvent) CheckPoint::OnCheckPointGetEvent.Invoke();
        if (s.jumpEvent) jump.Invoke();
        EXPECT_EQ(p.checkPoint->activeSelf(), s.checkPointShown);
        EXPECT_EQ(wow->activeSelf(), s.wowShown);
    }
    p.effects->gameObject()->SetActive(false);
    RunLinks::Clear();
}

// The stunt camera rig comes with the player's vehicle, after the HUD is on:
// the pop-ups take up its jump event once it is linked, and let it go when
// they are switched off.
TEST(UIEffectsController, JumpBadgeFollowsAStuntCameraLinkedAfterTheHudIsOn) {
    Engine engine;
    RunLinks::Clear();
    Popups p = MakePopups();
    engine.RunFrames(2);
    engine::Event jump;
    RunLinks::jumpEvent = &jump;  // the vehicle is spawned
    engine.RunFrames(1);
    EXPECT_EQ(jump.listenerCount(), 1u);
    jump.Invoke();
    EXPECT_TRUE(p.effects->wowImage->gameObject()->activeSelf());
    p.effects->gameObject()->SetActive(false);
    EXPECT_EQ(jump.listenerCount(), 0u);
    p.effects->gameObject()->SetActive(true);
    EXPECT_EQ(jump.listenerCount(), 1u);
    p.effects->gameObject()->SetActive(false);
    RunLinks::Clear();
}

TEST(ScaleSample, PopsInFromZeroWidthAndHeightOverOneSecond) {
    Engine engine;
    engine.RunFrames(1);
    auto object = std::make_unique<GameObject>("badge");
    object->transform.SetLocalScale({2, 3, 4});
    object->AddComponent<ScaleSample>();
    GameObject* badge = engine::Instantiate(std::move(object));
    engine.RunFrames(1);
    engine::Vec3 early = badge->transform.localScale();
    EXPECT_LT(early.x, 0.1f);
    EXPECT_LT(early.y, 0.1f);
    EXPECT_FLOAT_EQ(early.z, 4);
    engine.RunSeconds(0.5f);
    engine::Vec3 mid = badge->transform.localScale();
    EXPECT_GT(mid.x, 0.4f);  // easeInOutExpo is about half-way at half time
    EXPECT_LT(mid.x, 1.6f);
    engine.RunSeconds(0.6f);
    engine::Vec3 end = badge->transform.localScale();
    EXPECT_FLOAT_EQ(end.x, 2);
    EXPECT_FLOAT_EQ(end.y, 3);
}

}  // namespace
