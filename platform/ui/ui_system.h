// UISystem: lays out, hit-tests and draws the widgets of every canvas.
//
// Each frame (BeginFrame, after the input system has gathered the frame's
// touches): every root canvas is sized for the screen, then each touch is
// routed. A touch that begins goes to the top-most raycast graphic under it
// (the later canvas by sortingOrder, then the later widget in the hierarchy);
// the nearest selectable at or above that graphic gets the press, unless it is
// not interactable, in which case the touch is swallowed. Moving the touch
// drags; lifting it over the same widget clicks. The mouse is a touch too.
// Listeners run inside BeginFrame, before the frame's Updates.
//
// Drawing needs a Dear ImGui frame: whoever owns the window registers Draw()
// as a render overlay (renderer->AddOverlay([ui] { ui->Draw(); })). The font
// is added to ImGui's atlas in BeginFrame, before the renderer starts its
// ImGui frame. Headless, nothing is drawn and all the state above still works.
#pragma once

#include "platform/runtime/engine.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class ScrollRect;

class UISystem : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;

    void BeginFrame() override;

    // Screen size in pixels used for layout and touches; by default the input
    // system's window size (1280x720 when headless).
    void SetScreenSize(Vec2 pixels) { screenOverride_ = pixels; hasOverride_ = true; }
    Vec2 screenSize() const;

    // The top-most raycast graphic at a screen point (pixels, y up), or null.
    Graphic* RaycastAt(Vec2 screenPoint) const;
    // The widget holding the press of a touch, or null.
    Selectable* PressedBy(int fingerId) const;

    // Draws every canvas into the current Dear ImGui frame's foreground list.
    // Call only between ImGui::NewFrame and ImGui::Render.
    void Draw();

    // A picture as the UI draws it: the texture for ImGui's draw list (an
    // ImTextureID; 0 when there is no such picture), its size in pixels and its
    // nine-slice border in pixels, drawn as as many canvas units at each edge
    // of a Simple image (0, or a Filled image: the picture is stretched).
    struct Picture {
        std::uintptr_t texture = 0;
        Vec2 size{1, 1};
        float border = 0;
    };
    // Turns a picture name into a texture for drawing; whoever owns the
    // renderer installs it. Without one, or for an unknown name, images draw
    // as plain rectangles of their colour. Called while drawing, for each image
    // with a picture.
    using TextureLookup = std::function<Picture(const std::string& name)>;
    void SetTextureLookup(TextureLookup lookup) { textureLookup_ = std::move(lookup); }

    // The font file used for text; ImGui's built-in font when it cannot be read.
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The size the font is rasterised at (larger sizes stay crisp when scaled).
    float fontBakeSize = 48;
    // The font file was read and added (false: ImGui's built-in font is used).
    bool fontLoaded() const { return fontReady_; }
    // Number of widgets drawn by the last Draw (images and labels).
    int lastDrawnWidgets() const { return lastDrawn_; }

    // The canvases of the scene in drawing order, bottom first.
    std::vector<Canvas*> RootCanvases() const;

private:
    struct Press {
        Weak<Selectable> target;
        Weak<ScrollRect> scroll;   // the scroll view it may turn into
        Vec2 start{};              // canvas units
        Vec2 last{};
        Weak<Canvas> canvas;
        bool scrolling = false;
    };
    static Vec2 ToCanvas(const Press& press, Vec2 screen);
    void LayoutCanvases(std::vector<Canvas*>& canvases);
    void RouteTouches(const std::vector<Canvas*>& canvases);
    void RouteWheel(const std::vector<Canvas*>& canvases);
    void BeginPress(int fingerId, Vec2 screen, const std::vector<Canvas*>& canvases);
    void MovePress(int fingerId, Vec2 screen);
    void EndPress(int fingerId, Vec2 screen, bool lifted);
    Graphic* Raycast(Vec2 screen, const std::vector<Canvas*>& canvases, Canvas** hitCanvas) const;
    void EnsureFont();

    std::unordered_map<int, Press> presses_;
    // The root canvases in drawing order, found again only when the scene's
    // shape or a canvas's life changes: walking the whole scene every frame
    // cost a fifth of a headless run.
    const std::vector<Canvas*>& SortedRootCanvases() const;
    mutable std::vector<Canvas*> rootCanvases_;    // in scene order
    mutable std::vector<Canvas*> sortedCanvases_;  // by sortingOrder, ties in scene order
    mutable std::uint64_t rootCanvasesTree_ = ~std::uint64_t{0};
    mutable std::uint64_t rootCanvasesLife_ = ~std::uint64_t{0};
    std::vector<Canvas*> frameCanvases_;  // this frame's, for touch routing
    TextureLookup textureLookup_;
    std::unordered_set<std::string> reportedPictures_;
    Vec2 screenOverride_{1280, 720};
    bool hasOverride_ = false;
    bool fontReady_ = false;
    bool fontTried_ = false;
    int lastDrawn_ = 0;
    void* font_ = nullptr;  // the ImFont used for text
};

}  // namespace engine
