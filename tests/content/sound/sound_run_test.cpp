// The game as the player hears it in real runs of real levels: never silent,
// an engine that rises with speed and throttle and sounds like the vehicle,
// the countdown, the course's chimes, the stings, and what slow motion and
// the pause do to it, all read off the mixed output.
#include "content/sounds/sound_set.h"
#include "run/game_over_menu_manager.h"
#include "run/ready_to_go.h"
#include "run/stars_check_point.h"
#include "tests/content/sound/sound_run.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/drive_buttons.h"
#include "platform/physics/collider.h"

namespace sound_test {
namespace {

constexpr size_t kHalfSecond = kRate / 2;

TEST(SoundInARun, ARealRunIsNeverSilentAndNeverClips) {
    SoundRun run(GAME_MODES::LEVEL, 1);
    ASSERT_NE(run.vehicleSound, nullptr);
    ASSERT_NE(run.runSounds, nullptr);
    run.RunFor(20);
    ASSERT_GE(run.heard.size(), size_t(19 * kRate));
    for (size_t at = 0; at + kHalfSecond <= run.heard.size(); at += kHalfSecond)
        ASSERT_GT(Rms(run.heard, at, kHalfSecond), 0.02) << "silent around " << double(at) / kRate << " s";
    EXPECT_GT(Rms(run.heard, 0, run.heard.size()), 0.06);
    EXPECT_LT(Peak(run.heard), 1.0f);
    // What plays: the run's tune and the vehicle's engine, from the first frame on.
    engine::AudioSource* music = run.scene.hud.hud->GameMusic;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip, sounds::GameSounds().runMusic);
    EXPECT_TRUE(run.vehicleSound->engineSource->isPlaying());
    EXPECT_EQ(run.vehicleSound->engineSource->clip->name(), "Engine_Striker");
}

// Loudness and pitch of the vehicle alone standing still with no throttle on
// the free drive's flat start, then flat out above 70 km/h.
struct EngineHeard {
    double idleRms = 0, idlePitch = 0, fastRms = 0, fastPitch = 0;
};

EngineHeard ListenToTheEngine(int vehicle) {
    EngineHeard out;
    SoundRun run(GAME_MODES::FREE, 1, vehicle);
    run.HearOnlyTheVehicle();
    run.HandsOff();
    run.RunFor(2);
    EXPECT_LT(run.Vehicle()->speed, 3) << "standing";
    size_t at = run.Mark();
    run.RunFor(0.5f);
    out.idleRms = Rms(run.heard, at, kHalfSecond);
    out.idlePitch = PitchOf(run.heard, at);
    run.HandsOn();
    EXPECT_TRUE(run.RunUntil([&] { return run.Vehicle()->speed > 70; }, 30)) << "vehicle " << vehicle;
    at = run.Mark();
    run.RunFor(0.5f);
    out.fastRms = Rms(run.heard, at, kHalfSecond);
    out.fastPitch = PitchOf(run.heard, at);
    return out;
}

TEST(SoundInARun, TheEngineIsLouderAndHigherAtSpeedAndBikesSoundHigherThanCars) {
    const EngineHeard car = ListenToTheEngine(1);
    const EngineHeard bike = ListenToTheEngine(4);
    for (const EngineHeard& e : {car, bike}) {
        EXPECT_GT(e.idleRms, 0.05) << "the engine idles audibly";
        EXPECT_GT(e.idlePitch, 0) << "a pitch is heard";
        EXPECT_GT(e.fastRms, 1.5 * e.idleRms);
        EXPECT_GT(e.fastPitch, 1.5 * e.idlePitch);
    }
    EXPECT_GT(bike.idlePitch, 1.3 * car.idlePitch);
}

TEST(SoundInARun, TheEngineFollowsTheThrottleAndTheVehicleSwitch) {
    SoundRun run(GAME_MODES::FREE, 1);
    run.HandsOff();
    run.RunFor(1);
    const sounds::EngineVoice& voice = sounds::GameSounds().EngineOf(1);
    EXPECT_NEAR(run.vehicleSound->engineSource->pitch, voice.idlePitch, 0.02f);
    EXPECT_NEAR(run.vehicleSound->engineSource->volume, voice.idleVolume, 0.02f);
    // A finger on the gas pedal: the engine revs before the speed comes.
    engine::Button* gas = run.scene.driveButtons->gasButton;
    gas->OnPointerDown(7, gas->rectTransform()->worldRect().center());
    run.RunFor(0.4f);
    EXPECT_GT(run.vehicleSound->throttle, 0.5f);
    EXPECT_LT(run.Vehicle()->speed, 25);
    const float rev = (run.vehicleSound->engineSource->pitch - voice.idlePitch) / (voice.topPitch - voice.idlePitch);
    EXPECT_GT(rev, 0.2f);
    EXPECT_GT(run.vehicleSound->engineSource->volume, voice.idleVolume + 0.1f);
    gas->OnPointerUp(gas->rectTransform()->worldRect().center(), true, true);

    // A vehicle handed over by a switch zone is heard instead.
    engine::GameObject* old = run.scene.vehicles->PlayerVehicle;
    engine::GameObject* placed = engine::Instantiate(run.scene.vehicles->selectableVehicles[3]());
    run.scene.vehicles->switchVehicle(placed->GetComponent<engine::VehicleController>());
    run.RunFor(0.1f);
    ASSERT_NE(run.scene.vehicles->PlayerVehicle, old);
    EXPECT_EQ(run.vehicleSound->heardVehicle, 4);
    EXPECT_EQ(run.vehicleSound->engineSource->clip->name(), "Engine_Dart");
    EXPECT_TRUE(run.vehicleSound->engineSource->isPlaying());
}

TEST(SoundInARun, NitroSlidesAndAHitSoundOnTheFreeDrive) {
    SoundRun run(GAME_MODES::FREE, 1);
    run.HandsOff();
    run.RunFor(1);
    DriveButtons* d = run.scene.driveButtons;
    auto press = [](engine::Button* b) { b->OnPointerDown(7, b->rectTransform()->worldRect().center()); };
    auto release = [](engine::Button* b) { b->OnPointerUp(b->rectTransform()->worldRect().center(), true, true); };
    press(d->gasButton);
    ASSERT_TRUE(run.RunUntil([&] { return run.Vehicle()->speed > 50; }, 10));
    EXPECT_EQ(run.vehicleSound->nitroBursts, 0);
    EXPECT_LT(run.vehicleSound->skidSource->volume, 0.05f) << "driving straight, the tyres are quiet";
    press(d->NOSButton);
    run.RunFor(0.3f);
    EXPECT_EQ(run.vehicleSound->nitroBursts, 1);
    release(d->NOSButton);
    run.RunFor(0.3f);
    EXPECT_EQ(run.vehicleSound->nitroBursts, 1) << "one burst a press";

    // Square into a wall at speed.
    engine::VehicleController* car = run.Vehicle();
    const engine::Vec3 ahead = car->transform().position() + car->transform().forward() * 12 + engine::Vec3(0, 1, 0);
    engine::GameObject* wall = engine::CreateGameObject("Wall");
    wall->transform.SetPosition(ahead);
    wall->transform.SetRotation(car->transform().rotation());
    wall->AddComponent<engine::BoxCollider>()->size = {30, 6, 2};
    ASSERT_TRUE(run.RunUntil([&] { return run.vehicleSound->crashes > 0; }, 3)) << "the hit was not heard";
    EXPECT_EQ(run.vehicleSound->crashes, 1);
    engine::Destroy(wall);

    // The reset puts the vehicle back at rest, at once: no crash for that.
    run.RunFor(1);
    run.scene.vehicles->ResetCar();
    run.RunFor(0.5f);
    ASSERT_TRUE(run.RunUntil([&] { return run.Vehicle()->speed > 50; }, 10));
    const int crashes = run.vehicleSound->crashes;
    run.scene.vehicles->ResetCar();
    run.RunFor(0.5f);
    EXPECT_LT(run.Vehicle()->speed, 20);
    EXPECT_EQ(run.vehicleSound->crashes, crashes);

    // A hard turn with the handbrake: the tyres scream.
    ASSERT_TRUE(run.RunUntil([&] { return run.Vehicle()->speed > 50; }, 10));
    press(d->handbrakeButton);
    press(d->leftButton);
    float loudest = 0;
    run.RunUntil([&] {
        loudest = std::max(loudest, run.vehicleSound->skidSource->volume);
        return false;
    }, 1.0f);
    release(d->handbrakeButton);
    release(d->leftButton);
    EXPECT_GT(loudest, 0.2f);
    EXPECT_EQ(run.vehicleSound->crashes, crashes) << "sliding is not a crash";
}

TEST(SoundInARun, JumpsLandWithAThump) {
    SoundRun run(GAME_MODES::LEVEL, 1);
    ASSERT_TRUE(run.RunUntil([] { return MConstants::isGameOver; }, 300));
    EXPECT_GE(run.vehicleSound->landings, 1) << "level 1's ramps throw the vehicle";
}

TEST(SoundInARun, TheRaceCountdownBeepsThreeTimesThenGo) {
    SoundRun run(GAME_MODES::MULTIPLAYER, 1);
    std::vector<float> beepTimes, goTimes;
    int beeps = 0, gos = 0;
    run.eachFrame = [&] {
        if (run.runSounds->beeps > beeps) beepTimes.push_back(run.time);
        if (run.runSounds->gos > gos) goTimes.push_back(run.time);
        beeps = run.runSounds->beeps;
        gos = run.runSounds->gos;
    };
    run.RunFor(12);
    ASSERT_EQ(beepTimes.size(), 3u);
    ASSERT_EQ(goTimes.size(), 1u) << "GO once, also when the start passes through go again at 10 s";
    // "3", "2", "1" and "GO!" two seconds apart, as the pictures show.
    EXPECT_NEAR(beepTimes[1] - beepTimes[0], 2, 0.05);
    EXPECT_NEAR(beepTimes[2] - beepTimes[1], 2, 0.05);
    EXPECT_NEAR(goTimes[0] - beepTimes[2], 2, 0.05);
    EXPECT_LT(beepTimes[0], 0.1);
}

TEST(SoundInARun, ALevelSaysGoWhenItsBriefingEndsAndNeverBeeps) {
    SoundRun run(GAME_MODES::LEVEL, 1);
    run.RunFor(1);
    ASSERT_FALSE(MConstants::isGameStarted) << "level 1 opens on its briefing";
    EXPECT_EQ(run.runSounds->gos, 0);
    run.StartNow();
    run.RunFor(11);  // past the start's second pass at 10 s
    EXPECT_EQ(run.runSounds->gos, 1);
    EXPECT_EQ(run.runSounds->beeps, 0);
}

TEST(SoundInARun, CheckpointsStarsAndTheWinStingSoundOnTheWayToTheFinish) {
    SoundRun run(GAME_MODES::LEVEL, 1);
    engine::AudioSource* pick = CheckPointController::instance->pickAudioSource;
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->clip, sounds::GameSounds().checkpoint);
    int chimes = 0;
    bool wasPlaying = false;
    run.eachFrame = [&] {
        if (pick->isPlaying() && !wasPlaying) ++chimes;
        wasPlaying = pick->isPlaying();
    };
    ASSERT_TRUE(run.RunUntil([] { return MConstants::isGameOver; }, 300)) << "the autopilot never reached the finish";
    ASSERT_TRUE(MConstants::isPlayerWin);
    EXPECT_FALSE(run.runSounds->resultsMusic->isPlaying());
    run.RunFor(0.1f);
    EXPECT_GE(chimes, 1);
    EXPECT_GT(StarsCheckPoint::starsCounter, 0) << "the autopilot picks up level 1's stars";
    EXPECT_EQ(run.runSounds->stars, StarsCheckPoint::starsCounter);
    EXPECT_EQ(run.runSounds->wins, 1);
    EXPECT_EQ(run.runSounds->losses, 0);
    // The tune stops at the finish and the fanfare rings out over the engine.
    EXPECT_FALSE(run.scene.hud.hud->GameMusic->isPlaying());
    size_t at = run.Mark();
    run.RunFor(0.5f);
    EXPECT_GT(Rms(run.heard, at, kHalfSecond), 0.05);
    // The results screen, 9 s after the finish, never falls silent: the vehicle
    // has gone off to its dance by then, and the results have their tune.
    ASSERT_TRUE(run.RunUntil([&] { return run.scene.hud.results.manager->WinUI->activeInHierarchy(); }, 15));
    run.RunFor(0.5f);
    EXPECT_TRUE(run.runSounds->resultsMusic->isPlaying());
    at = run.Mark();
    run.RunFor(2);
    for (size_t from = at; from + kHalfSecond <= run.heard.size(); from += kHalfSecond)
        EXPECT_GT(Rms(run.heard, from, kHalfSecond), 0.02) << "silent on the results screen";
}

TEST(SoundInARun, ALostRunPlaysTheLoseStingWhenItsResultsShow) {
    SoundRun run(GAME_MODES::LEVEL, 1);
    run.StartNow();
    run.RunFor(1);
    MConstants::isPlayerWin = false;
    HudMenuManager::instance->GameOver();  // no video ready: straight to the results
    run.RunFor(0.1f);
    ASSERT_TRUE(run.scene.hud.results.manager->FailUI->activeInHierarchy());
    EXPECT_EQ(run.runSounds->losses, 1);
    EXPECT_EQ(run.runSounds->wins, 0);
    run.RunFor(2);
    EXPECT_EQ(run.runSounds->losses, 1) << "once";
    // The results screen keeps a tune going after the sting.
    EXPECT_TRUE(run.runSounds->resultsMusic->isPlaying());
    const size_t at = run.Mark();
    run.RunFor(1);
    EXPECT_GT(Rms(run.heard, at, kRate), 0.03);
}

TEST(SoundInARun, ABoosterPadWhooshes) {
    SoundRun run(GAME_MODES::CHALLENGE_MODE, 3);
    run.StartNow();
    run.RunFor(0.1f);
    std::vector<engine::GameObject*> pads = engine::FindGameObjectsWithTag("Booster");
    ASSERT_FALSE(pads.empty()) << "challenge 3 has booster pads";
    ASSERT_NE(pads[0]->GetComponent<sounds::BoosterSound>(), nullptr);
    run.HandsOff();
    engine::VehicleController* car = run.Vehicle();
    car->rigid->SetPosition(pads[0]->transform.position() + engine::Vec3(0, 0.5f, 0));
    run.RunFor(0.5f);
    EXPECT_EQ(run.runSounds->boosts, 1);
}

TEST(SoundInARun, SlowMotionDeepensTheEngineAndThePauseMenuHoldsEverything) {
    SoundRun run(GAME_MODES::LEVEL, 1);
    run.HearOnlyTheVehicle();
    run.HandsOff();
    run.StartNow();
    run.RunFor(2);
    size_t at = run.Mark();
    run.RunFor(0.5f);
    const double normal = PitchOf(run.heard, at);
    engine::Time::timeScale = 0.4f;  // a stunt camera's shot
    run.RunFor(0.2f);
    at = run.Mark();
    run.RunFor(0.5f);
    const double slow = PitchOf(run.heard, at);
    ASSERT_GT(normal, 0);
    EXPECT_NEAR(slow / normal, std::sqrt(0.4), 0.08);
    engine::Time::timeScale = 1;

    // The pause button: silence, and every sound holds its place.
    run.scene.hud.pause->Click();
    run.RunFor(0.1f);
    ASSERT_TRUE(run.scene.hud.pauseMenu.root->activeInHierarchy());
    const float engineAt = run.vehicleSound->engineSource->time();
    const float musicAt = run.scene.hud.hud->GameMusic->time();
    at = run.Mark();
    run.RunFor(1);
    EXPECT_EQ(Peak(std::vector<float>(run.heard.begin() + long(at), run.heard.end())), 0);
    EXPECT_FLOAT_EQ(run.vehicleSound->engineSource->time(), engineAt);
    EXPECT_FLOAT_EQ(run.scene.hud.hud->GameMusic->time(), musicAt);
    run.scene.hud.pauseMenu.resume->Click();
    run.RunFor(0.2f);
    at = run.Mark();
    run.RunFor(0.5f);
    EXPECT_GT(Rms(run.heard, at, kHalfSecond), 0.05) << "the sound is back after Resume";
}

}  // namespace
}  // namespace sound_test
