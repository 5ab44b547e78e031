// One engine frame of a large scene: 10,000 active objects each with one
// behaviour that has Update, plus 1,000 pending delayed calls and 1,000
// running routines. The per-behaviour figure is the frame time / 10,000.
#include "platform/runtime/runtime.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

struct Mover : Behaviour {
    float speed = 1;
    void Update() override { transform().SetLocalPosition(transform().localPosition() + Vec3{0, 0, speed * Time::deltaTime}); }
};

struct Waiting : Behaviour {
    void Never() {}
    Routine Loop() {
        for (;;) co_await WaitSeconds(1000.0f);
    }
};

void BM_FrameWithManyBehaviours(benchmark::State& state) {
    Engine engine;
    const int objects = 10000;
    for (int i = 0; i < objects; ++i) CreateGameObject("o")->AddComponent<Mover>();
    GameObject* holder = CreateGameObject("timers");
    for (int i = 0; i < 1000; ++i) {
        auto* w = holder->AddComponent<Waiting>();
        w->Invoke(&Waiting::Never, 1000.0f);
        w->StartCoroutine(w->Loop());
    }
    engine.RunFrames(2);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    // Seconds per (behaviour x frame): the whole frame cost shared out.
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        double(objects) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithManyBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
