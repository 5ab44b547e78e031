// The guard rails hold a car that comes into a bend too fast: driven flat
// out into the first bend of a real race without turning, or with the nitro
// on too, the car hits the outer rail and is kept on the course, never
// falling into the fail zone under it nor needing a reset.
#include "tests/content/real_gameplay.h"

#include "effects/impact_sparks.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "run/fail_trigger.h"
#include "vehicle/drive_buttons.h"

#include <gtest/gtest.h>

using content_test::RealGameplay;
using engine::GameObject;

namespace {

engine::Vec2 ScreenPoint(const engine::Behaviour* widget) {
    const auto* rt = widget->gameObject()->GetComponent<engine::RectTransform>();
    return rt->canvas()->CanvasToScreen(rt->worldRect().center());
}

struct BendCase {
    const char* name;
    bool nitro;
};

std::ostream& operator<<(std::ostream& os, const BendCase& c) { return os << c.name; }

class RailsHoldTest : public ::testing::TestWithParam<BendCase> {};

}  // namespace

TEST_P(RailsHoldTest, ACarTooFastForTheBendStaysOnTheCourse) {
    RealGameplay::Options options;
    options.seed = 3;
    RealGameplay run(GAME_MODES::MULTIPLAYER, 1, options);
    ASSERT_TRUE(run.UntilGo());
    GameObject* car = run.car();
    auto* fall = car->GetComponent<FailTrigger>();
    auto* knocks = car->GetComponent<ImpactSparks>();
    ASSERT_TRUE(fall && knocks);
    const int resets = run.scene.vehicles->resetCount;
    DriveButtons& db = *run.scene.driveButtons;
    run.input->InjectTouchDown(0, ScreenPoint(db.gasButton));
    if (GetParam().nitro) run.input->InjectTouchDown(1, ScreenPoint(db.NOSButton));
    bool fell = false;
    for (int i = 0; i < int(9 / RealGameplay::kStep) && !fell; ++i) {
        run.Frames(1);
        fell = fall->falling() || run.scene.vehicles->resetCount != resets;
    }
    EXPECT_GT(knocks->hits, 0) << "the car never reached the rail";
    EXPECT_FALSE(fell) << "the rail let the car off the course";
    EXPECT_EQ(run.scene.vehicles->resetCount, resets);
}

INSTANTIATE_TEST_SUITE_P(Bends, RailsHoldTest,
                         ::testing::Values(BendCase{"FlatOut", false}, BendCase{"FlatOutOnNitro", true}),
                         [](const auto& i) { return std::string(i.param.name); });
