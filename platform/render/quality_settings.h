// Quality levels of the renderer, numbered like the game's settings expect:
// the settings screen picks 2 (normal) or 4 (high). Higher levels add
// anti-aliasing, sun shadows and full resolution; lower ones draw fewer pixels.
//
// QualitySettings' static calls act on the current engine's render system and
// are ignored (with a warning) when there is none.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    int antiAliasing;        // MSAA samples: 0, 2, 4 or 8
    bool shadows;            // the sun casts shadows
    int shadowResolution;    // shadow map size in pixels
    float shadowDistance;    // shadows are drawn up to this distance from the camera
    float resolutionScale;   // 3D scene resolution relative to the window
    // Per-pixel sunlight and four-sample soft shadow edges; without, the sun
    // is lit per vertex (the same on flat faces) and a shadow edge is one
    // filtered lookup: a software rasteriser shades every pixel itself.
    bool pixelLighting;
};

class QualitySettings {
public:
    // The built-in table, index = level.
    static const std::vector<QualityLevel>& Levels();
    static std::vector<std::string> names();

    static int GetQualityLevel();
    // applyExpensiveChanges: rebuild render targets at once (otherwise at the
    // next frame; both end in the same state here).
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const QualityLevel& current();
};

}  // namespace engine
