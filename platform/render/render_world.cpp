// Registration lists of the render system and the facades that find it.
#include "platform/render/render_world.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batching.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {
// Keeps the render system's working lists and answers static calls by finding that system through
// the current engine. Components register through their WorldLink, which holds a raw pointer back
// to the world, so list and link must change together. The lists only borrow their components,
// while batches are owned here and renderers point into them. With no render system the facades
// give null or level 0, or log a warning.
RenderSystem* CurrentSystem() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}
}  // namespace

RenderWorld* RenderWorld::Current() {
    RenderSystem* rs = CurrentSystem();
    return rs ? &rs->world() : nullptr;
}

RenderWorld::RenderWorld() = default;

RenderWorld::~RenderWorld() {
    // Components can outlive the world. Clearing their links stops a later Leave() from calling
    // Remove on a destroyed world.
    for (Renderer* r : renderers_) r->link_.Forget();
    for (Camera* c : cameras_) c->link_.Forget();
    for (Light* l : lights_) l->link_.Forget();
    for (ParticleSystem* p : particles_) p->link_.Forget();
    // Renderers hold raw pointers into batches_, which is freed after this body. A member whose
    // renderer is already gone gives null and is skipped.
    for (auto& b : batches_)
        for (auto& m : b->members)
            if (Renderer* r = m.renderer.get()) r->batch_ = nullptr;
}

StaticBatch* RenderWorld::AddBatch(std::unique_ptr<StaticBatch> batch) {
    batches_.push_back(std::move(batch));
    // The batch sits on the heap, so this pointer survives growth of the vector and stays good
    // until the batch is pruned or the world ends.
    return batches_.back().get();
}

void RenderWorld::PruneBatches() {
    std::erase_if(batches_, [](const std::unique_ptr<StaticBatch>& b) {
        // One surviving renderer keeps the whole batch, so no live member is left with a batch_
        // that points at freed memory.
        for (auto& m : b->members)
            if (m.renderer) return false;
        return true;
    });
}

void RenderWorld::AdoptActiveComponents() {
    if (!Engine::HasCurrent()) return;
    Engine::Current().ForEachObject([this](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyRequested()) return;
        for (auto& c : o.components()) {
            if (!c->isActiveAndEnabled() || c->destroyRequested()) continue;
            // Add ignores duplicates and Adopt leaves a joined link alone, so a second run is
            // harmless. Adopt only records the world, hence the Add beside it.
            if (auto* r = dynamic_cast<Renderer*>(c.get())) Add(r), r->link_.Adopt(this, r);
            else if (auto* cam = dynamic_cast<Camera*>(c.get())) Add(cam), cam->link_.Adopt(this, cam);
            else if (auto* l = dynamic_cast<Light*>(c.get())) Add(l), l->link_.Adopt(this, l);
            else if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) Add(p), p->link_.Adopt(this, p);
        }
    });
}

RenderSettings* RenderSettings::Current() {
    RenderSystem* rs = CurrentSystem();
    return rs ? &rs->settings : nullptr;
}

const std::vector<QualityLevel>& QualitySettings::Levels() {
    static const std::vector<QualityLevel> levels = {
        {"Very Low", 0, false, 512, 0, 0.5f, false},
        {"Low", 0, false, 512, 0, 0.625f, false},
        // The default: the sun's shadows near the camera (the car's under it,
        // the rails' on the road), drawn straight into the window; a 0.75
        // scale cost a copy more than it saved.
        {"Medium", 0, true, 1024, 50, 1.0f, false},
        {"High", 2, true, 1024, 60, 1.0f, true},
        {"Very High", 4, true, 2048, 90, 1.0f, true},
        {"Ultra", 8, true, 4096, 150, 1.0f, true},
    };
    return levels;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : Levels()) out.push_back(l.name);
    return out;
}

int QualitySettings::GetQualityLevel() {
    RenderSystem* rs = CurrentSystem();
    return rs ? rs->qualityLevel() : 0;
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    if (RenderSystem* rs = CurrentSystem()) rs->SetQualityLevel(level, applyExpensiveChanges);
    else Log::Warning("quality level " + std::to_string(level) + " ignored: no render system");
}

const QualityLevel& QualitySettings::current() {
    // Without a render system the index is 0, which is the "Very Low" entry.
    return Levels()[size_t(GetQualityLevel())];
}

}  // namespace engine
