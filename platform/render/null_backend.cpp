// The null backend: no window, no pixels. The frame list it is given stays in
// the render system (lastFrame), so tests assert on what would be drawn; the
// counts follow the GL backend's rules (one call per draw item, one for the
// sky, one per particle system).
#include "platform/render/render_backend.h"

namespace engine {
namespace {

class NullBackend final : public RenderBackend {
public:
    NullBackend(int w, int h) : size_{w, h} {}
    RenderBackendKind kind() const override { return RenderBackendKind::Null; }

    void DrawScene(const FrameList& frame, FrameStats& stats) override {
        for (int i = 0; i < frame.passCount; ++i) {
            const CameraPass& pass = frame.passes[size_t(i)];
            if (pass.clearFlags == CameraClearFlags::Skybox && frame.settings.skybox) ++stats.drawCalls;
            for (const auto* list : {&pass.opaque, &pass.transparent}) {
                for (const DrawItem& d : *list) {
                    ++stats.drawCalls;
                    stats.triangles += int(d.indexCount / 3);
                }
            }
            stats.drawCalls += int(pass.particles.size());
        }
        kept_ = keep_;
    }
    void KeepScene(bool keep) override {
        keep_ = keep;
        if (!keep) kept_ = false;
    }
    bool ShowKeptScene(FrameStats&) override { return kept_; }
    bool ShowLastFrame() override { return kept_; }
    bool ReadPixels(Texture2D&) override { return false; }
    void Present(FrameStats&) override {}
    // Nothing is drawn, so any handle that is not 0 will do: the UI takes the
    // picture as found and draws nothing with it.
    std::uintptr_t UiTexture(const Texture2D& texture) override { return std::uintptr_t(texture.id()); }
    PixelSize windowSize() const override { return size_; }
    PixelSize drawableSize() const override { return size_; }
    void OnResized(int w, int h) override {
        if (w > 0 && h > 0) size_ = {w, h};
    }

private:
    PixelSize size_;
    bool keep_ = false, kept_ = false;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend(int width, int height) {
    return std::make_unique<NullBackend>(width, height);
}

}  // namespace engine
