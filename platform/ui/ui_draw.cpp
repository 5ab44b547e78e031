// Drawing the canvases into Dear ImGui's foreground draw list: images (plain,
// pictures stretched or nine-sliced, horizontal/vertical/radial fills, turned
// by their z rotation) and text labels, in hierarchy order so later widgets
// cover earlier ones.
#include "platform/ui/ui_system.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct Frame {
    ImDrawList* list;
    float sx, sy;      // pixels per canvas unit
    float height;      // display height in pixels (ImGui's y grows downwards)
};

ImU32 ToImColor(const Color& c) {
    return IM_COL32(Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a));
}

// Where a point of the unit square of a widget ends up on the display.
struct Placement {
    UIRect r;
    Vec2 pivot;
    float cosA = 1, sinA = 0;
    ImVec2 operator()(const Frame& f, Vec2 unit) const {
        Vec2 p{r.x + unit.x * r.width, r.y + unit.y * r.height};
        Vec2 d = p - pivot;
        Vec2 q{pivot.x + d.x * cosA - d.y * sinA, pivot.y + d.x * sinA + d.y * cosA};
        return {q.x * f.sx, f.height - q.y * f.sy};
    }
};

Placement PlacementOf(const RectTransform& rt) {
    Placement pl;
    pl.r = rt.worldRect();
    pl.pivot = {pl.r.x + pl.r.width * rt.pivot.x, pl.r.y + pl.r.height * rt.pivot.y};
    float z = rt.gameObject()->transform.localEulerAngles().z * Mathf::Deg2Rad;
    pl.cosA = std::cos(z);
    pl.sinA = std::sin(z);
    return pl;
}

// A convex polygon (a fan from the first point) in unit-square coordinates,
// textured with the same coordinates: pictures are stored bottom row first,
// like the widget's y.
void DrawFan(const Frame& f, const Placement& pl, const std::vector<Vec2>& pts, ImTextureID tex, ImU32 col) {
    if (pts.size() < 3) return;
    ImDrawList* dl = f.list;
    ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    if (tex) dl->PushTextureID(tex);
    int n = static_cast<int>(pts.size());
    dl->PrimReserve((n - 2) * 3, n);
    ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    for (const Vec2& p : pts) dl->PrimWriteVtx(pl(f, p), tex ? ImVec2(p.x, p.y) : white, col);
    for (int i = 1; i + 1 < n; ++i) {
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    if (tex) dl->PopTextureID();
}

// A nine-slice picture: the corners keep `border` canvas units (less on a
// widget too small for them), the edges stretch one way, the middle both.
void DrawSliced(const Frame& f, const Placement& pl, const UISystem::Picture& pic, ImTextureID tex, ImU32 col) {
    const UIRect& r = pl.r;
    if (r.width <= 0 || r.height <= 0) return;
    float bx = std::min(pic.border, r.width / 2) / r.width, by = std::min(pic.border, r.height / 2) / r.height;
    float ux = std::min(pic.border / std::max(pic.size.x, 1.0f), 0.5f);
    float uy = std::min(pic.border / std::max(pic.size.y, 1.0f), 0.5f);
    const float xs[4] = {0, bx, 1 - bx, 1}, ys[4] = {0, by, 1 - by, 1};
    const float us[4] = {0, ux, 1 - ux, 1}, vs[4] = {0, uy, 1 - uy, 1};
    ImDrawList* dl = f.list;
    dl->PushTextureID(tex);
    dl->PrimReserve(9 * 6, 16);
    ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) dl->PrimWriteVtx(pl(f, {xs[i], ys[j]}), ImVec2(us[i], vs[j]), col);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            auto at = [&](int di, int dj) { return static_cast<ImDrawIdx>(base + (j + dj) * 4 + i + di); };
            dl->PrimWriteIdx(at(0, 0));
            dl->PrimWriteIdx(at(1, 0));
            dl->PrimWriteIdx(at(1, 1));
            dl->PrimWriteIdx(at(0, 0));
            dl->PrimWriteIdx(at(1, 1));
            dl->PrimWriteIdx(at(0, 1));
        }
    dl->PopTextureID();
}

Vec2 OnSquare(float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

std::vector<Vec2> FillShape(const Image& img) {
    float f = Mathf::Clamp01(img.fillAmount);
    if (img.type != Image::Type::Filled || f >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (f <= 0) return {};
    switch (img.fillMethod) {
    case Image::FillMethod::Horizontal: {
        float a = img.fillOrigin == Image::Right ? 1 - f : 0, b = a + f;
        return {{a, 0}, {b, 0}, {b, 1}, {a, 1}};
    }
    case Image::FillMethod::Vertical: {
        float a = img.fillOrigin == Image::Top ? 1 - f : 0, b = a + f;
        return {{0, a}, {1, a}, {1, b}, {0, b}};
    }
    case Image::FillMethod::Radial360: {
        static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        float start = kStart[std::clamp(img.fillOrigin, 0, 3)] * Mathf::Deg2Rad;
        float dir = img.fillClockwise ? -1.0f : 1.0f;  // y is up: clockwise turns the angle down
        float sweep = f * 2 * Mathf::PI;
        std::vector<Vec2> pts{{0.5f, 0.5f}, OnSquare(start)};
        // Break at every corner the sweep passes so the edges stay on the square.
        const float quarter = Mathf::PI / 2;
        for (float a = quarter / 2; a < sweep; a += quarter / 2) pts.push_back(OnSquare(start + dir * a));
        pts.push_back(OnSquare(start + dir * sweep));
        return pts;
    }
    }
    return {};
}

void DrawText(const Frame& f, ImFont* font, const Text& t, const RectTransform& rt, float alpha) {
    if (!font || t.text.empty() || t.fontSize <= 0) return;
    UIRect r = rt.worldRect();
    UIRect local = rt.rect();
    float scale = local.height != 0 ? r.height / local.height : 1;
    float size = t.fontSize * scale * f.sy;
    float wrapWidth = t.wrap ? r.width * f.sx : 0;
    Color c = t.color * t.tint();
    c.a *= alpha;
    ImU32 col = ToImColor(c);

    // Break into lines (explicit newlines and wrapping), then align each line.
    struct Line { const char* b; const char* e; float w; };
    std::vector<Line> lines;
    const char* s = t.text.c_str();
    const char* end = s + t.text.size();
    float fontScale = size / font->FontSize;
    while (s < end) {
        const char* nl = s;
        while (nl < end && *nl != '\n') ++nl;
        const char* lineEnd = nl;
        if (wrapWidth > 0) {
            const char* w = font->CalcWordWrapPositionA(fontScale, s, nl, wrapWidth);
            if (w > s && w < nl) lineEnd = w;
        }
        float width = font->CalcTextSizeA(size, FLT_MAX, 0, s, lineEnd).x;
        lines.push_back({s, lineEnd, width});
        s = lineEnd;
        while (s < end && *s == ' ' && lineEnd != nl) ++s;  // a wrapped line drops its leading spaces
        if (s < end && *s == '\n') ++s;
    }
    int a = static_cast<int>(t.alignment);
    int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float blockHeight = lines.size() * size;
    float left = r.x * f.sx, top = f.height - (r.y + r.height) * f.sy, boxW = r.width * f.sx, boxH = r.height * f.sy;
    float y = top + (row == 0 ? 0 : row == 1 ? (boxH - blockHeight) * 0.5f : boxH - blockHeight);
    for (const Line& line : lines) {
        float x = left + (column == 0 ? 0 : column == 1 ? (boxW - line.w) * 0.5f : boxW - line.w);
        f.list->AddText(font, size, ImVec2(x, y), col, line.b, line.e);
        y += size;
    }
}

}  // namespace

void UISystem::Draw() {
    lastDrawn_ = 0;
    if (!ImGui::GetCurrentContext() || !Engine::HasCurrent()) return;
    ImGuiIO& io = ImGui::GetIO();
    ImDrawList* list = ImGui::GetForegroundDrawList();
    ImFont* font = static_cast<ImFont*>(font_);
    if (!font && !io.Fonts->Fonts.empty()) font = io.Fonts->Fonts[0];

    for (Canvas* canvas : SortedRootCanvases()) {
        Vec2 screen = canvas->screenSize();
        Vec2 size = canvas->size();
        if (size.x <= 0 || size.y <= 0 || screen.x <= 0) continue;
        // Canvas units -> display pixels; the display may differ from the window
        // size used for touches (high-density screens).
        Frame f{list, io.DisplaySize.x / size.x, io.DisplaySize.y / size.y, io.DisplaySize.y};
        std::vector<GameObject*> stack{canvas->gameObject()};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy()) continue;
            auto* rt = o->GetComponent<RectTransform>();
            float alpha = GroupStateOf(*o).alpha;
            if (rt && alpha > 0) {
                for (auto& c : o->components()) {
                    if (auto* img = dynamic_cast<Image*>(c.get()); img && img->isActiveAndEnabled()) {
                        ImTextureID tex = nullptr;
                        Picture pic;
                        if (!img->sprite.empty()) {
                            if (textureLookup_) pic = textureLookup_(img->sprite);
                            if (pic.texture) tex = reinterpret_cast<ImTextureID>(pic.texture);
                            else if (reportedPictures_.insert(img->sprite).second)
                                Log::Warning("ui: no picture named \"" + img->sprite + "\"; drawn as a plain rectangle");
                        }
                        Color col = img->color * img->tint();
                        col.a *= alpha;
                        if (tex && pic.border > 0 && img->type == Image::Type::Simple)
                            DrawSliced(f, PlacementOf(*rt), pic, tex, ToImColor(col));
                        else
                            DrawFan(f, PlacementOf(*rt), FillShape(*img), tex, ToImColor(col));
                        ++lastDrawn_;
                    } else if (auto* text = dynamic_cast<Text*>(c.get()); text && text->isActiveAndEnabled()) {
                        DrawText(f, font, *text, *rt, alpha);
                        ++lastDrawn_;
                    }
                }
            }
            // Children pushed in reverse so the first child is drawn first.
            const auto& kids = o->children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
        }
    }
}

}  // namespace engine
