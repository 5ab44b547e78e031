// The engine's frame and the behaviour lifecycle.
//
// One frame, in this order (Engine::Frame):
//   1. Systems' BeginFrame: input and window events are gathered.
//   2. Clocks: unscaledDeltaTime = the frame's real seconds;
//      deltaTime = unscaledDeltaTime * timeScale, capped at maximumDeltaTime (1/3 s);
//      time and realtimeSinceStartup advance.
//   3. Start of every behaviour enabled since the last pass.
//   4. Physics: the scaled delta is added to an accumulator; while it holds one
//      fixedDeltaTime (0.02 s), one step runs: pending Starts, every FixedUpdate
//      (with deltaTime = 0.02), the systems' PhysicsStep (simulate), then their
//      AfterPhysicsStep (trigger and collision messages collected in the step
//      are handed out). At timeScale 0.001 one step takes 20 s of real time.
//   5. Pending Starts again (objects made during physics), then every Update.
//   6. Delayed calls and routines that are due (scheduler).
//   7. Every LateUpdate.
//   8. Systems' Render.
//   9. Destroys asked for during the frame: OnDisable, OnDestroy, then freed.
//  10. A requested scene change: the old scene's objects are destroyed (those
//      marked to survive loads stay), the new scene is built.
//  11. Callback lists are compacted; systems' EndFrame.
//
// Work added during a pass (a new object, an enabled behaviour) takes part from
// the next pass on; removals take effect at once (the slot is emptied).
#include "platform/runtime/engine.h"

#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {
namespace {
Engine* g_current = nullptr;
std::uint64_t g_structureVersion = 0;
// Both counters only rise and are shared by successive engines, so a version saved under one
// engine does not match a later one. Attaching and destroying raise both; enabling, disabling and
// activity changes raise only the structure version.
std::uint64_t g_treeVersion = 0;
// Bounds a chain in which each Start enables another new behaviour. What is left after 16 rounds
// stays queued for the next call of RunStarts.
constexpr int kMaxStartPasses = 16;
}  // namespace

Engine::Engine()
    : activeScene_(std::make_unique<Scene>("Untitled")),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Engines nest: the newest is current and the destructor restores the one before, so they must
    // be destroyed in reverse order of creation.
    previous_ = g_current;
    g_current = this;
    ++g_structureVersion;
    ++g_treeVersion;
    // The clocks are global, so a new engine has to reset what an earlier one left. The fixed step
    // and the delta cap keep their values.
    Time::deltaTime = Time::unscaledDeltaTime = Time::time = Time::unscaledTime = 0;
    Time::realtimeSinceStartup = 0;
    Time::timeScale = 1;
    Time::frameCount = 0;
    Time::inFixedTimeStep = false;
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Objects go while the systems, the scheduler and g_current are still in place, because
    // OnDisable, OnDestroy and behaviour destructors may use them.
    DestroyAllIn(*activeScene_);
    DestroyAllIn(*persistentScene_);
    scheduler_.Clear();
    clearingSystems_ = true;
    systemLookups_.clear();
    systems_.clear();
    g_current = previous_;
    ++g_structureVersion;
    ++g_treeVersion;
}

std::uint64_t Engine::StructureVersion() { return g_structureVersion; }
std::size_t Engine::NextSystemKey() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
std::uint64_t Engine::TreeVersion() { return g_treeVersion; }
void Engine::BumpStructureVersion() {
    ++g_structureVersion;
    ++g_treeVersion;
}

Engine& Engine::Current() {
    // The assert vanishes in builds with NDEBUG, so code that may run without an engine has to ask
    // HasCurrent first.
    assert(g_current && "no engine: create an engine::Engine first");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// ---- callback lists -----------------------------------------------------------

void Engine::CallbackList::Add(Behaviour* b, int& slot) {
    // The slot is the behaviour's own index in this list, or -1 when it is not in it, which makes
    // a repeated Add harmless.
    if (slot >= 0) return;
    slot = static_cast<int>(items.size());
    items.push_back(b);
}

void Engine::CallbackList::Remove(int& slot) {
    if (slot < 0) return;
    // The entry is emptied, not erased, so a pass now walking the list keeps its indexes and just
    // skips the null.
    items[slot] = nullptr;
    slot = -1;
    ++holes;
}

// Closes the holes while keeping call order, and rewrites the moved slots: in [A, null, C], C goes
// from slot 2 to 1. It must not run during a pass over the same list, which would then skip
// entries.
void Engine::CallbackList::Compact(int Behaviour::*slot) {
    if (holes == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < items.size(); ++r)
        if (Behaviour* b = items[r]) {
            items[w] = b;
            b->*slot = static_cast<int>(w);
            ++w;
        }
    items.resize(w);
    holes = 0;
}

// ---- lifecycle ------------------------------------------------------------------

void Engine::Register(Behaviour& b) { b.registered_ = true; }

void Engine::Unregister(Behaviour& b) {
    updates_.Remove(b.updateSlot_);
    fixedUpdates_.Remove(b.fixedSlot_);
    lateUpdates_.Remove(b.lateSlot_);
    b.registered_ = false;
}

void Engine::Enable(Behaviour& b) {
    ++g_structureVersion;
    // The state and lists are set before OnEnable, so a callback that switches the behaviour off
    // again goes through Disable and undoes all of it.
    b.enabledNow_ = true;
    if (b.hasUpdate_) updates_.Add(&b, b.updateSlot_);
    if (b.hasFixedUpdate_) fixedUpdates_.Add(&b, b.fixedSlot_);
    if (b.hasLateUpdate_) lateUpdates_.Add(&b, b.lateSlot_);
    // Switching off and on before the first Start queues the behaviour twice; RunStarts skips the
    // second entry through started_.
    if (!b.started_) startPending_.push_back(&b);
    b.OnEnable();
}

void Engine::Disable(Behaviour& b) {
    ++g_structureVersion;
    b.enabledNow_ = false;
    // Leaving the lists at once means no further callback even in the pass now running. A pending
    // Start entry stays behind and is skipped by RunStarts.
    updates_.Remove(b.updateSlot_);
    fixedUpdates_.Remove(b.fixedSlot_);
    lateUpdates_.Remove(b.lateSlot_);
    b.OnDisable();
}

void Engine::OnAttached(GameObject& object) {
    ++g_structureVersion;
    ++g_treeVersion;
    // The whole tree is registered before the first Awake, so an Awake that calls SetEnabled on
    // another behaviour of the tree already reaches the engine.
    RegisterTree(object);
    OnActiveChanged(object);
}

void Engine::RegisterTree(GameObject& o) {
    for (auto& c : o.components_) Register(*c);
    for (auto& ch : o.children_) RegisterTree(*ch);
}

void Engine::OnComponentAdded(Behaviour& b) {
    ++g_structureVersion;  // a search may find it even while its object is inactive
    ++g_treeVersion;
    Register(b);
    GameObject& o = *b.gameObject_;
    if (!o.activeInHierarchy_) return;
    // Set before the call, so a change of activity from inside Awake cannot run it a second time.
    b.awoken_ = true;
    b.Awake();
    // Awake may have deactivated the object, destroyed the behaviour or toggled `enabled`. A
    // toggle there can already have run Enable, hence the enabledNow_ test.
    if (o.activeInHierarchy_ && b.enabled_ && !b.enabledNow_ && !b.destroyed_) Enable(b);
}

void Engine::OnActiveChanged(GameObject& object) {
    // A detached tree has no scene and so is never active. A root needs only its own switch; a
    // child also needs an active parent.
    bool should = object.scene_ && object.activeSelf_ &&
                  (object.parent_ ? object.parent_->activeInHierarchy_ : true) && !object.destroyed_;
    if (should != object.activeInHierarchy_) SetHierarchyActive(object, should);
}

void Engine::OnEnabledChanged(Behaviour& b) {
    // Before Awake the flag alone is enough, since activation reads it after calling Awake.
    if (!b.awoken_ || b.destroyed_ || !b.gameObject_->activeInHierarchy_) return;
    if (b.enabled_ && !b.enabledNow_)
        Enable(b);
    else if (!b.enabled_ && b.enabledNow_)
        Disable(b);
}

void Engine::SetHierarchyActive(GameObject& o, bool active) {
    if (o.activeInHierarchy_ == active) return;
    ++g_structureVersion;
    // Snapshots: callbacks may add components or children; those are handled
    // by their own attach path.
    std::vector<Behaviour*> comps;
    comps.reserve(o.components_.size());
    for (auto& c : o.components_) comps.push_back(c.get());
    std::vector<GameObject*> kids;
    kids.reserve(o.children_.size());
    for (auto& c : o.children_) kids.push_back(c.get());

    // Changed before any callback, so callbacks see the new state and a nested switch back is
    // noticed by the checks below.
    o.activeInHierarchy_ = active;
    if (active) {
        for (Behaviour* b : comps) {
            if (!o.activeInHierarchy_) return;  // a callback switched it off again
            if (b->destroyed_) continue;
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            if (o.activeInHierarchy_ && b->enabled_ && !b->enabledNow_ && !b->destroyed_) Enable(*b);
        }
        // Parents finish before their children. Each child is checked again because a callback may
        // have moved, switched off or destroyed it; one with its own switch off keeps its whole
        // subtree inactive.
        for (GameObject* k : kids)
            if (o.activeInHierarchy_ && k->parent_ == &o && k->activeSelf_ && !k->destroyed_)
                SetHierarchyActive(*k, true);
    } else {
        for (Behaviour* b : comps) {
            if (b->enabledNow_) Disable(*b);
            // Done for disabled behaviours too, as they may still own routines. Delayed calls are
            // left alone and go on while the object is inactive.
            if (b->routineCount_ > 0) scheduler_.StopAllRoutines(b);
        }
        for (GameObject* k : kids)
            if (k->parent_ == &o) SetHierarchyActive(*k, false);
    }
}

void Engine::RunStarts() {
    for (int pass = 0; pass < kMaxStartPasses && !startPending_.empty(); ++pass) {
        std::vector<Behaviour*> batch;
        // Swapping gives each round its own list, so a Start that enables more behaviours adds to
        // the next round without disturbing this loop.
        batch.swap(startPending_);
        for (Behaviour* b : batch) {
            // A behaviour disabled meanwhile is dropped, not put back; Enable queues it again
            // because started_ is still false.
            if (b->destroyed_ || b->started_ || !b->enabledNow_) continue;
            b->started_ = true;
            b->Start();
        }
    }
}

// ---- destroy ----------------------------------------------------------------------

void Engine::RequestDestroy(Object* target) {
    // Repeated requests for one target are ignored, so it enters the queue once. It stays alive
    // and usable until RunDestroys.
    if (!target || target->destroyRequested_ || target->destroyed_) return;
    target->destroyRequested_ = true;
    ++g_structureVersion;
    ++g_treeVersion;
    destroyQueue_.push_back(target);
}

void Engine::DestroyTree(GameObject& root) {
    ++g_structureVersion;
    ++g_treeVersion;
    // The whole tree receives its OnDisable calls before the first OnDestroy, and is already
    // inactive when OnDestroy runs.
    if (root.activeInHierarchy_) SetHierarchyActive(root, false);
    std::function<void(GameObject&)> finish = [&](GameObject& o) {
        if (o.destroyed_) return;
        o.destroyed_ = true;
        for (auto& c : o.components_) {
            Behaviour& b = *c;
            if (b.destroyed_) continue;
            b.destroyed_ = true;
            // A behaviour whose object was never active had no Awake, so it gets no OnDestroy
            // either.
            if (b.awoken_) b.OnDestroy();
            Unregister(b);
        }
        for (auto& ch : o.children_) finish(*ch);
    };
    finish(root);
}

void Engine::DestroyComponent(Behaviour& b) {
    if (b.destroyed_) return;
    // Disable comes first so that OnDisable still sees a behaviour not marked destroyed.
    if (b.enabledNow_) Disable(b);
    b.destroyed_ = true;
    if (b.awoken_) b.OnDestroy();
    Unregister(b);
}

void Engine::RunDestroys() {
    if (destroyQueue_.empty()) return;
    std::vector<GameObject*> freeObjects;
    std::vector<Behaviour*> freeComponents;
    // OnDestroy may request more destroys; looping handles them in the same frame. Memory is
    // released only after the loop, so pointers in later batches stay valid.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue_);
        for (Object* t : batch) {
            if (t->destroyed_) continue;  // went with an ancestor
            if (auto* go = dynamic_cast<GameObject*>(t)) {
                DestroyTree(*go);
                freeObjects.push_back(go);
            } else if (auto* b = dynamic_cast<Behaviour*>(t)) {
                DestroyComponent(*b);
                freeComponents.push_back(b);
            }
        }
    }
    // The pending list holds plain pointers, so destroyed behaviours must leave it before their
    // memory is freed below.
    startPending_.erase(std::remove_if(startPending_.begin(), startPending_.end(),
                                       [](Behaviour* b) { return b->destroyed_; }),
                        startPending_.end());
    scheduler_.DropDestroyedOwners();

    ++g_structureVersion;  // what was freed below leaves every search
    ++g_treeVersion;
    // Components first: their object may be freed just below.
    for (Behaviour* b : freeComponents) {
        GameObject* o = b->gameObject_;
        if (o->destroyed_) continue;  // freed with its object
        auto& v = o->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == b; }), v.end());
    }
    for (GameObject* o : freeObjects) {
        // Erasing the owning pointer frees the object and its subtree. If a child and its ancestor
        // are both listed, the child comes first, since a child reached after its ancestor was
        // skipped above; parent_ is therefore still valid here.
        auto& v = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
        v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == o; }), v.end());
    }
}

void Engine::DestroyAllIn(Scene& scene) {
    // Works on a copy, since an OnDestroy may add or remove roots.
    std::vector<GameObject*> roots;
    for (auto& r : scene.roots_) roots.push_back(r.get());
    for (GameObject* r : roots) DestroyTree(*r);
    RunDestroys();  // whatever their OnDestroy asked for
    // Repeated here because RunDestroys returns at once when its queue is empty, without cleaning
    // this list.
    startPending_.erase(std::remove_if(startPending_.begin(), startPending_.end(),
                                       [](Behaviour* b) { return b->destroyed_; }),
                        startPending_.end());
    scheduler_.DropDestroyedOwners();
    // Requests that point into this scene die with it.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [](Object* o) { return o->destroyed_; }),
                        destroyQueue_.end());
    scene.roots_.clear();
    updates_.Compact(&Behaviour::updateSlot_);
    fixedUpdates_.Compact(&Behaviour::fixedSlot_);
    lateUpdates_.Compact(&Behaviour::lateSlot_);
}

void Engine::MoveToPersistent(GameObject& object) {
    GameObject* root = object.root();
    // Whole trees move, so a child takes its root along. A detached tree, or one already
    // persistent, is left as it is.
    if (root->scene_ == persistentScene_.get() || !root->scene_) return;
    auto& from = root->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    ++g_structureVersion;  // searches walk the surviving objects last
    ++g_treeVersion;
    // Ownership is taken out before the erase, which would otherwise free the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    GameObject::AssignScene(*owned, persistentScene_.get());
    persistentScene_->roots_.push_back(std::move(owned));
}

// ---- scenes -------------------------------------------------------------------------

void Engine::RequestScene(const std::string& name, bool async, std::shared_ptr<AsyncOperation> op) {
    if (!IsRegistered(name)) {
        Log::Error("Scene \"" + name + "\" is not registered; staying in \"" + activeScene_->name() + "\".");
        if (op) {
            // A failed request is also marked done, so code waiting on isDone does not wait
            // forever.
            op->failed = true;
            op->isDone = true;
        }
        return;
    }
    auto p = std::make_unique<PendingScene>();
    p->name = name;
    p->async = async;
    p->framesLeft = async ? std::max(1, asyncLoadFrames) : 0;
    p->op = std::move(op);
    // Only one request is held: a later one replaces it. The switch itself waits for
    // ProcessSceneRequest at the end of the frame.
    pendingScene_ = std::move(p);
}

void Engine::ProcessSceneRequest() {
    if (!pendingScene_) return;
    // With asyncLoadFrames = 3, progress reads 0.3 and then 0.6, and the third call switches the
    // scene. A request that is not async switches on the first call.
    if (pendingScene_->async && --pendingScene_->framesLeft > 0) {
        if (pendingScene_->op)
            pendingScene_->op->progress =
                0.9f * (1.0f - float(pendingScene_->framesLeft) / float(std::max(1, asyncLoadFrames)));
        return;
    }
    // Taken out first, so a scene requested during the switch is kept for the next frame instead
    // of being overwritten or cleared.
    std::unique_ptr<PendingScene> p = std::move(pendingScene_);
    SwitchScene(p->name);
    if (p->op) {
        p->op->progress = 1;
        p->op->isDone = true;
    }
}

void Engine::SwitchScene(const std::string& name) {
    // A copy, so the builder stays valid even if scenes are registered while it runs. The name was
    // checked in RequestScene.
    SceneBuilder builder = registry_[name];
    DestroyAllIn(*activeScene_);
    // Systems hear of the unload after the old objects are gone and before the new scene exists.
    for (auto& s : systems_) s->OnSceneUnloaded();
    activeScene_ = std::make_unique<Scene>(name);
    builder(*activeScene_);
    if (SceneManager::sceneLoaded) SceneManager::sceneLoaded(*activeScene_);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) {
    FindObject([&](GameObject& o) {
        fn(o);
        return false;
    });
}

// ---- the frame ------------------------------------------------------------------------

void Engine::RunFixedStep() {
    Time::inFixedTimeStep = true;
    // FixedUpdate code reads the step length from deltaTime; Frame puts the scaled frame value
    // back after its last step.
    Time::deltaTime = Time::fixedDeltaTime;
    RunStarts();
    // The count is fixed up front, so behaviours added during the pass wait for the next one.
    // Indexing also survives the list growing, which iterators would not.
    size_t n = fixedUpdates_.items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = fixedUpdates_.items[i];
        if (b && b->started_) b->FixedUpdate();
    }
    // Every system finishes simulating before the first one hands out messages, so those callbacks
    // see the completed step.
    for (auto& s : systems_) s->PhysicsStep(Time::fixedDeltaTime);
    for (auto& s : systems_) s->AfterPhysicsStep();
    Time::inFixedTimeStep = false;
}

void Engine::Frame(float realSeconds) {
    ++frameCount_;
    Time::frameCount = frameCount_;
    for (auto& s : systems_) s->BeginFrame();

    double unscaled = std::max(0.0f, realSeconds);
    Time::timeScale = std::clamp(Time::timeScale, 0.0f, 100.0f);
    // The cap comes after scaling: with a cap of 1/3 s, a 2 s stall at timeScale 1 moves the game
    // by 1/3 s, about 16 steps of 0.02 s. Real time still advances by the full 2 s.
    double scaled = std::min(unscaled * Time::timeScale, double(Time::maximumDeltaTime));
    realTime_ += unscaled;
    time_ += scaled;
    Time::unscaledDeltaTime = float(unscaled);
    Time::deltaTime = float(scaled);
    Time::time = float(time_);
    Time::unscaledTime = Time::realtimeSinceStartup = float(realTime_);
    scheduler_.SetClock(time_, realTime_, frameCount_);

    RunStarts();

    fixedAccumulator_ += scaled;
    const double step = Time::fixedDeltaTime;
    // With a 0.02 s step, a 0.05 s frame runs two steps and carries 0.01 s over, so the next such
    // frame runs three. The small tolerance stops rounding from delaying a step that is due.
    while (fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        RunFixedStep();
    }
    Time::deltaTime = float(scaled);

    RunStarts();
    size_t n = updates_.items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = updates_.items[i];
        if (b && b->started_) b->Update();
    }

    scheduler_.RunDue();

    // Counted again here, so late updates added during Update or by the scheduler still run this
    // frame.
    n = lateUpdates_.items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = lateUpdates_.items[i];
        if (b && b->started_) b->LateUpdate();
    }

    for (auto& s : systems_) s->Render();

    // Comes after Render, so an object whose destroy was requested in Update still gets its
    // LateUpdate and is present for this frame's picture.
    RunDestroys();
    ProcessSceneRequest();

    // The passes over these lists are finished, so slots may move now.
    updates_.Compact(&Behaviour::updateSlot_);
    fixedUpdates_.Compact(&Behaviour::fixedSlot_);
    lateUpdates_.Compact(&Behaviour::lateSlot_);
    for (auto& s : systems_) s->EndFrame();
}

void Engine::RunFrames(int n, float frameSeconds) {
    for (int i = 0; i < n && !quitRequested_; ++i) Frame(frameSeconds);
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames, float frameSeconds) {
    // Tested before the first frame, so a condition that already holds runs none.
    if (done()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        Frame(frameSeconds);
        if (done()) return true;
    }
    return false;
}

void Engine::RunSeconds(float seconds, float frameSeconds) {
    // Rounds up to whole frames: 0.11 s at 0.02 s per frame gives 6. The small subtraction stops a
    // quotient just above a whole number from adding a frame. frameSeconds must be above zero.
    int n = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-6));
    RunFrames(n, frameSeconds);
}

}  // namespace engine
