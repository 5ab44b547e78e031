// The dispatcher under posts from several threads at once: everything runs,
// on the main thread, in each poster's order, drained once per frame. Also
// meant for the ThreadSanitizer build.
#include "services/ads/main_thread_dispatcher.h"

#include "platform/runtime/runtime.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class DispatcherTest : public ::testing::Test {
protected:
    DispatcherTest() {
        dispatcher = engine.activeScene().CreateObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
    }
    engine::Engine engine;
    MainThreadDispatcher* dispatcher = nullptr;
};

TEST_F(DispatcherTest, ActionsFromManyThreadsRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 8, kEach = 400;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // main thread only
    // A plain int and plain vectors are enough: the posted actions write them during a frame on
    // the main thread, and the checks run after the last frame.
    int offMain = 0;
    std::atomic<int> ready{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            // A starting gate: each thread spins until all eight have arrived, so their posts
            // really overlap.
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();
            // The action runs later, when this loop has moved on or ended, so t and i are captured
            // by value.
            for (int i = 0; i < kEach; ++i)
                MainThreadDispatcher::TryEnqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
        });
    // Frames run while the threads post.
    for (int frame = 0; frame < 200; ++frame) engine.Frame(1.0f / 60.0f);
    // After the joins nobody can post any more, so one last frame must empty the queue. Without
    // it, actions posted after the 200 frames would be left over.
    for (auto& p : posters) p.join();
    engine.Frame(1.0f / 60.0f);

    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(dispatcher->pendingCount(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach)) << "thread " << t;
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(DispatcherTest, NothingRunsBeforeTheFrameAndEverythingQueuedRunsInThatFrame) {
    int ran = 0;
    dispatcher->Enqueue([&] {
        ++ran;
        // Posted while draining: still this frame, because the drain runs until empty.
        dispatcher->Enqueue([&] { ++ran; });
    });
    EXPECT_EQ(ran, 0);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(dispatcher->pendingCount(), 0u);
}

// The routine keeps a reference to steps, so the caller's variable must outlive it. Its body does
// not start when it is created, which is why the count is still 0 after the post.
engine::Routine TwoSteps(int& steps) {
    ++steps;
    co_await engine::NextFrame();
    ++steps;
}

TEST_F(DispatcherTest, PostedRoutinesStartOnTheDispatchersObject) {
    int steps = 0;
    std::thread poster([&] { dispatcher->Enqueue(TwoSteps(steps)); });
    poster.join();
    EXPECT_EQ(steps, 0);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(steps, 1);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(steps, 2);
}

TEST_F(DispatcherTest, PostsAfterTheDispatcherIsGoneAreDropped) {
    int ran = 0;
    engine::Destroy(dispatcher->gameObject());
    engine.Frame(1.0f / 60.0f);
    // Created after the removal, so the one error counted belongs to the refused post.
    test_support::LogCapture log;
    EXPECT_FALSE(MainThreadDispatcher::TryEnqueue([&] { ++ran; }));
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(ran, 0);
}

TEST_F(DispatcherTest, SecondDispatcherDoesNotReplaceTheFirst) {
    engine.activeScene().CreateObject("Another")->AddComponent<MainThreadDispatcher>();
    // The first dispatcher stays the instance, so static posts keep reaching the same queue.
    EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher);
}

}  // namespace
