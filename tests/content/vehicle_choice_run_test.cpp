// Which vehicle a run is driven in, in the real gameplay scene: a record that
// names a vehicle this game has no template for still gets a vehicle and a
// run that ends, and a random switch zone lends its vehicle for the run only.
#include "tests/content/real_gameplay.h"

#include "content/levels/level_catalog.h"
#include "content/vehicles/vehicle_prefabs.h"
#include "run/game_over_menu_manager.h"
#include "tests/support/log_capture.h"

using content_test::RealGameplay;

namespace {

bool ResultsOpen(const RealGameplay& run) {
    GameOverMenuManager* results = run.scene.hud.results.manager;
    return results && (RealGameplay::Shown(results->WinUI) || RealGameplay::Shown(results->FailUI));
}

struct UnknownVehicleCase {
    const char* name;
    int selected;         // the record's CurrentSelectedVehicle
    bool playToTheEnd;
};

class UnknownVehicleTest : public ::testing::TestWithParam<UnknownVehicleCase> {};

}  // namespace

// The run is driven in vehicle 1, says so once, and ends on the results
// screen; the record keeps what it named.
TEST_P(UnknownVehicleTest, RunIsDrivenInVehicleOneAndEnds) {
    const UnknownVehicleCase c = GetParam();
    test_support::LogCapture log;
    content_test::RealGameplayOptions options;
    options.autopilot = c.playToTheEnd;
    options.record = [&c](PlayerDataSerializeable& r) { r.CurrentSelectedVehicle = c.selected; };
    RealGameplay run(GAME_MODES::LEVEL, 1, options);
    run.Frames(2);
    ASSERT_NE(run.car(), nullptr) << "no vehicle was spawned";
    EXPECT_EQ(run.car()->name, content::VehicleDesignOf(1).name);
    EXPECT_EQ(run.scene.vehicles->selectedCarIndex, 0);
    run.Seconds(1);
    EXPECT_EQ(log.CountContaining("no vehicle template"), 1);
    EXPECT_EQ(run.record().CurrentSelectedVehicle, c.selected);
    if (!c.playToTheEnd) return;
    ASSERT_TRUE(run.RunUntil([&] { return ResultsOpen(run); }, 300)) << "the run never ended";
    EXPECT_EQ(log.CountContaining("no vehicle template"), 1);
}

INSTANTIATE_TEST_SUITE_P(Records, UnknownVehicleTest,
                         ::testing::Values(UnknownVehicleCase{"fromANewerContentSet", content::kVehicleCount + 3, true},
                                           UnknownVehicleCase{"none", 0, false},
                                           UnknownVehicleCase{"negative", -2, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// A random switch zone on the course hands the player a different vehicle
// for the rest of the run; the record, saved by the results screen, still
// names the player's own, so the garage and the next run have that one.
TEST(SwitchZoneRun, TheZonesVehicleLastsForThatRunOnly) {
    int level = 0;
    for (const content::LevelLayout& l : content::LoadLadder(GAME_MODES::LEVEL).levels)
        if (!l.switchZones.empty() && !l.isTimedMission) {
            level = l.number;
            break;
        }
    ASSERT_GT(level, 0) << "no untimed LEVEL level has a switch zone";
    content_test::RealGameplayOptions options;
    options.autopilot = true;
    RealGameplay run(GAME_MODES::LEVEL, level, options);
    const int own = run.record().CurrentSelectedVehicle;
    ASSERT_TRUE(run.RunUntil([&] { return run.car() != nullptr; }, 1));
    const std::string ownName = run.car()->name;
    ASSERT_EQ(ownName, content::VehicleDesignOf(own).name);

    ASSERT_TRUE(run.RunUntil([&] { return run.car() && run.car()->name != ownName; }, 300))
        << "the switch zone never switched the vehicle";
    EXPECT_NE(run.scene.vehicles->selectedCarIndex, own - 1);
    EXPECT_EQ(run.record().CurrentSelectedVehicle, own) << "the lent vehicle was put in the record";

    ASSERT_TRUE(run.RunUntil([&] { return ResultsOpen(run); }, 400)) << "the run never ended";
    run.Seconds(1);
    auto saved = run.Saved();
    ASSERT_TRUE(saved.has_value()) << "the results screen saved nothing";
    EXPECT_EQ(saved->CurrentSelectedVehicle, own);
}
