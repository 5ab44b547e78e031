// Taking a star in a real run of a real level: a burst of glints and a ring
// in the star's colour where the star was, and the star's sparkle in the
// mixed output, heard over silence.
#include "content/sounds/sound_set.h"
#include "effects/pickup_burst.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "run/check_point_controller.h"
#include "run/stars_check_point.h"
#include "tests/content/sound/sound_run.h"

#include <algorithm>

namespace sound_test {
namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

TEST(StarPickUp, DrivingThroughAStarBurstsWhereItWasAndSparkles) {
    SoundRun run(GAME_MODES::LEVEL, 1);
    // Only the run's pick-up sounds are heard, so the star's sparkle is
    // read off the mix alone.
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true))
        source->mute = source != run.runSounds->pickups;
    run.StartNow();

    std::vector<StarsCheckPoint*> stars = engine::FindObjectsOfType<StarsCheckPoint>();
    ASSERT_FALSE(stars.empty()) << "level 1 has no stars";
    for (StarsCheckPoint* s : stars) {
        ASSERT_NE(s->effectPosition, nullptr);
        EXPECT_FALSE(s->effectPosition->activeSelf()) << "a burst before the star is taken";
    }
    const size_t quietFrom = run.Mark();
    ASSERT_TRUE(run.RunUntil([] { return StarsCheckPoint::starsCounter > 0; }, 120)) << "the autopilot took no star";
    // Which star was taken: the one whose model went out.
    StarsCheckPoint* taken = nullptr;
    for (StarsCheckPoint* s : stars)
        if (s->starModel && !s->starModel->activeSelf()) taken = s;
    ASSERT_NE(taken, nullptr);
    const Vec3 at = taken->effectPosition->transform.position();
    const size_t pickedAt = run.Mark();
    // Until the frame before the star, all that can be heard was silent
    // (the frame of the pick-up has the sparkle's first samples).
    ASSERT_EQ(run.runSounds->boosts, 0) << "a booster before the first star spoils the reading";
    const size_t frame = size_t(kRate * kStep);
    ASSERT_GT(pickedAt, quietFrom + kRate / 4 + frame);
    EXPECT_LT(Rms(run.heard, pickedAt - frame - kRate / 4, kRate / 4), 0.002);

    run.RunFor(0.2f);
    auto* burst = taken->effectPosition->GetComponent<PickupBurst>();
    ASSERT_NE(burst, nullptr) << "the star has no burst";
    EXPECT_TRUE(taken->effectPosition->activeInHierarchy());
    EXPECT_EQ(burst->fired, 1);
    // Seen: a ring and a spray of glints, all within a few metres of where
    // the star stood, in its gold.
    const engine::Color gold = taken->starModel->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color;
    int glints = 0, rings = 0;
    for (ParticleSystem* ps : taken->effectPosition->GetComponentsInChildren<ParticleSystem>()) {
        ASSERT_NE(ps->material, nullptr);
        ASSERT_NE(ps->material->mainTexture, nullptr) << ps->gameObject()->name << " is drawn as squares";
        for (const auto& p : ps->particles()) {
            EXPECT_LT(Vec3::Distance(ps->WorldPosition(p), at), 6.0f) << ps->gameObject()->name;
            // Gold or lighter: red over blue, never darker than the paint.
            EXPECT_GE(p.color.r, gold.r - 1e-3f);
            EXPECT_GT(p.color.r, p.color.b);
            EXPECT_GT(p.color.a, 0.1f);
        }
        (ps->maxParticles == 1 ? rings : glints) += ps->particleCount();
    }
    EXPECT_EQ(rings, 1);
    EXPECT_GE(glints, 30);
    // The glints fly apart from the star.
    const ParticleSystem* spray = taken->effectPosition->FindChild("Glints")->GetComponent<ParticleSystem>();
    float widest = 0;
    for (const auto& p : spray->particles()) widest = std::max(widest, Vec3::Distance(spray->WorldPosition(p), at));
    EXPECT_GT(widest, 1.0f);

    // Heard: the sparkle starts at the pick-up.
    EXPECT_EQ(run.runSounds->stars, 1);
    EXPECT_GT(Rms(run.heard, pickedAt, kRate / 5), 0.02) << "the star was taken in silence";

    // Over within a second: the star and its burst go out together.
    run.RunFor(1.2f);
    EXPECT_FALSE(taken->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace sound_test
