// The sound set: every clip is there, sounds, fits in full scale, and the
// loops close without a click.
#include "content/sounds/sound_makers.h"
#include "content/sounds/sound_set.h"
#include "tests/content/sound/listening.h"

#include <gtest/gtest.h>

#include <string>

namespace sound_test {
namespace {

TEST(SoundSet, EveryClipSoundsAndStaysInFullScale) {
    const sounds::SoundSet& set = sounds::GameSounds();
    struct Case { const char* name; sounds::Clip clip; float minSeconds, maxSeconds; };
    // The bounds are in seconds and mostly loose, so a clip can be retuned without touching the
    // table. The skid loop is held closest, to within a tenth of a second of one second.
    const Case cases[] = {
        {"skid", set.skid, 0.9f, 1.1f},           {"landing", set.landing, 0.2f, 1},
        {"crash", set.crash, 0.5f, 2},            {"nitro", set.nitro, 0.4f, 2},
        {"booster", set.booster, 0.3f, 1.5f},     {"checkpoint", set.checkpoint, 0.2f, 1},
        {"star", set.star, 0.2f, 1},              {"beep", set.countdownBeep, 0.1f, 0.5f},
        {"go", set.go, 0.3f, 1},                  {"win", set.winSting, 1, 3},
        {"lose", set.loseSting, 1, 3},            {"tap", set.tap, 0.02f, 0.2f},
        {"menu music", set.menuMusic, 6, 20},     {"run music", set.runMusic, 6, 20},
    };
    for (const Case& c : cases) {
        // A missing clip ends the test here, because the checks below dereference it.
        ASSERT_NE(c.clip, nullptr) << c.name;
        EXPECT_EQ(c.clip->frequency(), kRate) << c.name;
        EXPECT_GE(c.clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(c.clip->length(), c.maxSeconds) << c.name;
        // The loudness is averaged over the whole clip, so a long quiet tail pulls it down as much
        // as a faint sound does.
        EXPECT_GT(Rms(c.clip->data(), 0, c.clip->data().size()), 0.02) << c.name;
        EXPECT_LE(Peak(c.clip->data()), 1.0f) << c.name;
    }
    EXPECT_EQ(&sounds::GameSounds(), &set) << "made once";
}

// The set's clips are synthesised when first heard or measured: whenever
// that is, each is its maker's sound sample for sample, under its name.
TEST(SoundSet, EachClipIsItsMakersSoundWhenEverItIsMade) {
    const sounds::SoundSet& set = sounds::GameSounds();
    struct Case { sounds::Clip clip; sounds::Clip made; };
    // The engines array counts from 0 while vehicles count from 1: engines[3] is the voice of
    // vehicle 4.
    const Case cases[] = {
        {set.engines[0].loop, sounds::makers::EngineLoop("Engine_Striker", 46, 23, false)},
        {set.engines[3].loop, sounds::makers::EngineLoop("Engine_Dart", 84, 42, true)},
        {set.skid, sounds::makers::SkidLoop()},
        {set.winSting, sounds::makers::WinSting()},
        {set.tap, sounds::makers::Tap()},
        {set.runMusic, sounds::makers::RunMusic()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.clip->name(), c.made->name());
        EXPECT_EQ(c.clip->frequency(), c.made->frequency()) << c.made->name();
        // The samples must match exactly, with no tolerance, so a maker has to give identical
        // output on each call, any noise in it included.
        EXPECT_TRUE(c.clip->data() == c.made->data()) << c.made->name();
    }
}

TEST(SoundSet, EachVehicleHasItsOwnEngineAndTheLoopsCloseWithoutAClick) {
    const sounds::SoundSet& set = sounds::GameSounds();
    std::vector<sounds::Clip> loops = {set.skid, set.menuMusic, set.runMusic};
    for (int v = 1; v <= 5; ++v) {
        const sounds::EngineVoice& e = set.EngineOf(v);
        ASSERT_NE(e.loop, nullptr);
        EXPECT_LT(e.idlePitch, e.topPitch);
        EXPECT_LT(e.idleVolume, e.fullVolume);
        // Samples are compared, not clip pointers, and each pair is met once: vehicle 3 is checked
        // against 1 and 2.
        for (int w = 1; w < v; ++w) EXPECT_NE(set.EngineOf(w).loop->data(), e.loop->data()) << v << " and " << w;
        loops.push_back(e.loop);
    }
    // A vehicle number outside 1 to 5 falls back to the first vehicle's voice, the very same
    // object and not a copy.
    EXPECT_EQ(&set.EngineOf(0), &set.EngineOf(1));
    EXPECT_EQ(&set.EngineOf(9), &set.EngineOf(1));
    for (const sounds::Clip& loop : loops) {
        const auto& d = loop->data();
        float biggestStep = 0;
        for (size_t i = 1; i < d.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(d[i] - d[i - 1]));
        // When a loop repeats, the last sample is followed by the first. That jump may be no
        // larger than the biggest step inside the clip: with a biggest step of 0.08, ending on
        // 0.03 and starting on -0.02 is a jump of 0.05 and passes.
        EXPECT_LE(std::fabs(d.front() - d.back()), biggestStep) << loop->name();
    }
}

}  // namespace
}  // namespace sound_test
