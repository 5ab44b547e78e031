// Rendering a loop of tracks into one clip.
#include "platform/audio/sequencer.h"

namespace engine::synth {

std::shared_ptr<AudioClip> RenderLoop(const std::string& name, const Loop& loop, int rate, float peak) {
    // At 120 beats a minute and 4 steps a beat, a step is 60 / 480 = 0.125 seconds.
    const float stepSeconds = 60.0f / (loop.beatsPerMinute * float(std::max(1, loop.stepsPerBeat)));
    std::vector<float> out(static_cast<size_t>(loop.seconds() * rate));
    for (const Track& track : loop.tracks) {
        if (track.steps.empty()) continue;
        std::vector<Note> notes;
        const int n = static_cast<int>(track.steps.size());
        for (int s = 0; s < loop.steps; ++s) {
            const int value = track.steps[size_t(s % n)];
            // Skips rests, and also holds, whose time the loop below has already added to the note
            // before them.
            if (value < 0) continue;
            int held = 1;
            while (s + held < loop.steps && track.steps[size_t((s + held) % n)] == kHold) ++held;
            Note note;
            note.start = s * stepSeconds;
            note.length = held * stepSeconds * track.gate;
            note.hertz = track.fixedHertz > 0 ? track.fixedHertz : MidiHertz(float(value));
            note.amplitude = track.amplitude;
            notes.push_back(note);
        }
        RenderNotes(out, rate, track.instrument, notes, true);
    }
    // Scaling waits until the tracks are summed, which preserves their relative loudness.
    Normalize(out, peak);
    return MakeClip(name, std::move(out), rate);
}

}  // namespace engine::synth
