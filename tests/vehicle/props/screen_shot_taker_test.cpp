// The developer screenshot keys: P freezes, R runs again, one action per
// frame in that order, and the shot's file name from the local date and time.
#include "platform/input/input_system.h"
#include "platform/io/persistent_data.h"
#include "tests/platform/io/temp_folder.h"
#include "tests/support/log_capture.h"
#include "platform/runtime/runtime.h"
#include "vehicle/props/screen_shot_taker.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ScreenShotTaker, NamesTheShotByLocalDateAndTime) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* name;
    };
    const Case cases[] = {{2024, 3, 7, 9, 5, 2, "2024-03-07_09-05-02.png"},
                          {1999, 12, 31, 23, 59, 59, "1999-12-31_23-59-59.png"},
                          {2031, 1, 1, 0, 0, 0, "2031-01-01_00-00-00.png"}};
    for (const Case& c : cases) {
        std::tm t{};
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(ScreenShotTaker::FileName(t), c.name);
    }
}

class ScreenShotKeys : public ::testing::Test {
protected:
    void SetUp() override {
        SetPersistentDataPath(folder.path());
        input = engine_.AddSystem(std::make_unique<InputSystem>());
        input->pollPlatform = false;
        CreateGameObject("ScreenShotTaker")->AddComponent<ScreenShotTaker>();
        Time::timeScale = 1;
        engine_.RunFrames(1);
    }
    void TearDown() override {
        Time::timeScale = 1;
        SetPersistentDataPath("");
    }
    void Press(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) input->InjectKey(k, true);
        engine_.RunFrames(1);
        for (KeyCode k : keys) input->InjectKey(k, false);
        engine_.RunFrames(1);
    }
    TempFolder folder;
    Engine engine_;
    InputSystem* input = nullptr;
};

TEST_F(ScreenShotKeys, PFreezesAndRRunsAgain) {
    Press({KeyCode::P});
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0001f);
    test_support::LogCapture log;
    Press({KeyCode::S});  // a shot leaves the clock alone
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0001f);
    // Headless there is no picture, but the shot was asked for in the data folder.
    EXPECT_EQ(log.CountContaining(folder.path() + "/"), 1);
    EXPECT_EQ(log.CountContaining(".png"), 1);
    Press({KeyCode::R});
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(ScreenShotKeys, OneActionPerFramePBeforeR) {
    Press({KeyCode::R, KeyCode::P});
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0001f);
    Press({KeyCode::S, KeyCode::R});
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

}  // namespace
