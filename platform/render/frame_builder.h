// FrameBuilder: turns the render world into a FrameList — per camera, culls
// by layer mask, per-layer view distance and frustum, merges the visible runs
// of static batches, sorts, and builds the particle billboards. Shared by the
// GL and the null backends, so both see the same draws.
#pragma once

#include "platform/render/render_frame.h"
#include "platform/render/render_world.h"

namespace engine {

class FrameBuilder {
public:
    // Fills `out` (reusing its storage) for a drawable of width x height pixels.
    void Build(RenderWorld& world, const RenderSettings& settings, int qualityLevel, int width,
               int height, FrameList& out);
    // Sets what Renderer::isVisible reports.
    static void MarkVisible(Renderer& r, bool visible);

private:
    std::vector<Camera*> cameraScratch_;
};

}  // namespace engine
