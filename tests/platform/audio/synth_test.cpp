// The synth and the sequencer: envelopes, note pitch and placement, loops
// that ring across their seam, deterministic noise.
#include "platform/audio/sequencer.h"
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace engine::synth;

namespace {

// Renders notes, noise and loops into plain sample vectors and measures them instead of comparing
// them with stored sound. Two helpers do the measuring: RMS over a window tells sound from
// silence, and counting upward zero crossings gives the pitch, one crossing a cycle for a simple
// tone. Tests place their windows a few samples inside or outside a note's edges so that attack
// and release do not blur the result. All times are turned into sample positions with this one
// rate.
constexpr int kRate = 44100;

// Samples past the end are skipped but the sum is still divided by n, so a window that overruns
// the data counts the missing part as silence.
double Rms(const std::vector<float>& d, size_t from, size_t n) {
    double sum = 0;
    for (size_t i = from; i < from + n && i < d.size(); ++i) sum += double(d[i]) * d[i];
    return std::sqrt(sum / double(n));
}

// A crossing needs a sample below zero first, so a tone that starts from silence is not counted at
// its onset.
int RisingZeroCrossings(const std::vector<float>& d, size_t from, size_t n) {
    int count = 0;
    for (size_t i = from + 1; i < from + n && i < d.size(); ++i)
        if (d[i - 1] < 0 && d[i] >= 0) ++count;
    return count;
}

TEST(Synth, TheEnvelopeRisesHoldsAndReleases) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. Held for 1 s, it is halfway
    // through its release at 1.1 s, so 0.25. Let go at 0.05 s it has reached only 0.5, and a
    // quarter of the release later it is at 0.5 * 0.75 = 0.375.
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case { float t, held, level; };
    const Case cases[] = {
        {-0.01f, 1, 0},    {0, 1, 0},      {0.05f, 1, 0.5f}, {0.1f, 1, 1},   {0.15f, 1, 0.75f},
        {0.5f, 1, 0.5f},   {1.1f, 1, 0.25f}, {1.2f, 1, 0},   {5, 1, 0},
        {0.05f, 0.05f, 0.5f}, {0.1f, 0.05f, 0.375f},  // released during the attack, from where it got
    };
    for (const Case& c : cases) EXPECT_NEAR(e.At(c.t, c.held), c.level, 1e-4) << c.t << " held " << c.held;
    // The release comes on top of the held time: 1 + 0.2.
    EXPECT_FLOAT_EQ(e.Length(1), 1.2f);
}

TEST(Synth, NotesSoundAtTheirPitchWhereTheyAreWritten) {
    EXPECT_FLOAT_EQ(MidiHertz(69), 440);
    EXPECT_NEAR(MidiHertz(81), 880, 1e-3);
    EXPECT_NEAR(MidiHertz(57), 220, 1e-3);
    struct Case { Wave wave; float hertz; };
    const Case cases[] = {{Wave::Sine, 220}, {Wave::Square, 440}, {Wave::Saw, 330}, {Wave::Triangle, 550}};
    for (const Case& c : cases) {
        std::vector<float> out(kRate);
        Instrument in;
        in.wave = c.wave;
        in.envelope = {0.001f, 0, 1, 0.001f};
        // The note starts at 0.25 s and is held for 0.5 s. With a 1 ms release, about 44 samples,
        // the check that starts 500 samples after 0.75 s is well clear of its tail.
        RenderNotes(out, kRate, in, {{0.25f, 0.5f, c.hertz, 0.5f}});
        EXPECT_LT(Rms(out, 0, kRate / 4 - 10), 1e-6) << "nothing before the note";
        EXPECT_GT(Rms(out, kRate / 4 + 100, kRate / 4), 0.2) << "the note sounds";
        EXPECT_LT(Rms(out, 3 * kRate / 4 + 500, kRate / 8), 1e-6) << "nothing after its release";
        // A tenth of a second of the held note holds a tenth of its cycles.
        EXPECT_NEAR(RisingZeroCrossings(out, kRate / 2, kRate / 10), c.hertz / 10, 1.5) << c.hertz;
    }
}

TEST(Synth, ASweepBendsThePitchAndALowPassDullsIt) {
    std::vector<float> swept(kRate);
    Instrument rising;
    rising.envelope = {0.001f, 0, 1, 0.001f};
    rising.sweep = 1;  // an octave a second
    RenderNotes(swept, kRate, rising, {{0, 1, 200, 0.5f}});
    const int early = RisingZeroCrossings(swept, 0, kRate / 10);
    // Starting one sample early keeps the whole window inside the one-second buffer.
    const int late = RisingZeroCrossings(swept, 9 * kRate / 10 - 1, kRate / 10);
    EXPECT_NEAR(late, 1.866 * early, 3);  // 0.9 s later: 2^0.9 times the pitch

    std::vector<float> bright(kRate / 2), dull(kRate / 2);
    Instrument noise;
    noise.wave = Wave::Noise;
    noise.envelope = {0.001f, 0, 1, 0.001f};
    RenderNotes(bright, kRate, noise, {{0, 0.4f, 1, 0.5f}});
    // The same instrument is used again with only the filter changed, so the drop in crossings
    // comes from the low-pass alone.
    noise.lowpassHz = 300;
    RenderNotes(dull, kRate, noise, {{0, 0.4f, 1, 0.5f}});
    EXPECT_LT(RisingZeroCrossings(dull, 0, kRate / 4), RisingZeroCrossings(bright, 0, kRate / 4) / 4);
}

TEST(Synth, AWrappedNoteRingsOnFromTheStart) {
    std::vector<float> plain(kRate), wrapped(kRate);
    Instrument in;
    in.envelope = {0.001f, 0, 1, 0.3f};
    // Held until 0.95 s with a 0.3 s release, the note lasts to 1.25 s, a quarter second beyond
    // the buffer. Unwrapped, that tail is cut off; wrapped, it is heard at the start.
    const std::vector<Note> late = {{0.9f, 0.05f, 300, 0.5f}};
    RenderNotes(plain, kRate, in, late, false);
    RenderNotes(wrapped, kRate, in, late, true);
    EXPECT_LT(Rms(plain, 0, kRate / 10), 1e-6);
    EXPECT_GT(Rms(wrapped, 0, kRate / 10), 0.05);
}

TEST(Synth, NoiseIsTheSameEveryTimeAndStaysInRange) {
    // Equal seeds must give equal sequences, and another seed a different one.
    Noise a(7), b(7), c(8);
    double sum = 0;
    bool differs = false;
    for (int i = 0; i < 20000; ++i) {
        const float x = a.Next();
        EXPECT_EQ(x, b.Next());
        differs |= x != c.Next();
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 20000, 0, 0.03);
}

TEST(Sequencer, ALoopLastsItsStepsAndPlaysItsNotesOnTheirSteps) {
    Loop loop;
    loop.beatsPerMinute = 120;
    loop.stepsPerBeat = 4;  // 0.125 s a step
    loop.steps = 16;
    Track t;
    t.instrument.envelope = {0.001f, 0, 1, 0.005f};
    t.gate = 0.5f;
    t.steps = {69, kHold, kRest, kRest, kRest, kRest, kRest, kRest};  // repeats: steps 0 and 8
    loop.tracks.push_back(t);
    auto clip = RenderLoop("test", loop, kRate, 0.5f);
    EXPECT_FLOAT_EQ(loop.seconds(), 2);
    ASSERT_EQ(clip->samples(), 2 * kRate);
    const auto& d = clip->data();
    // A step is 5512.5 samples, cut to a whole number here; the margins in the windows below
    // absorb the difference.
    const size_t step = kRate / 8;
    // Held two steps at a gate of 0.5: sounding through the first step, then quiet.
    EXPECT_GT(Rms(d, 100, step - 200), 0.3);
    // The window covers steps 1 to 6 and stops before step 8, where the eight-step pattern starts
    // again.
    EXPECT_LT(Rms(d, step + 500, 6 * step), 1e-4);
    EXPECT_GT(Rms(d, 8 * step + 100, step - 200), 0.3);
    EXPECT_NEAR(RisingZeroCrossings(d, 0, step), 440 / 8.0, 1.5);
    float peak = 0;
    for (float v : d) peak = std::max(peak, std::fabs(v));
    // The last argument of RenderLoop sets the peak of the finished clip.
    EXPECT_NEAR(peak, 0.5f, 1e-3);

    Track drum = t;
    drum.fixedHertz = 110;
    drum.steps = {60, kRest, 72, kRest};
    loop.tracks = {drum};
    auto drums = RenderLoop("drums", loop, kRate, 0.5f);
    // A drum hits at its own pitch, whatever note is written.
    EXPECT_NEAR(RisingZeroCrossings(drums->data(), 2 * step, step / 2), 110 / 16.0, 1.5);
}

}  // namespace
