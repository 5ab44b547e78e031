// What the page's script may ask the running game (browser builds only): the
// buttons a player could tap now, with their captions and where they are, the
// player's driving inputs, and the gold balance the menu on screen shows. The
// page's tests tap and steer through the browser's own touch and orientation
// events and read the effect here; a player's page never calls these.
#include "apps/game/web_hooks.h"
#include "apps/game/json_text.h"

#include "content/scenes/game_scenes.h"
#include "content/walkthrough/finger.h"
#include "core/m_constants.h"
#include "menus/main_menu_manager.h"
#include "content/track/lazy_track.h"
#include "run/check_point_controller.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "run/game_over_menu_manager.h"
#include "platform/input/input_system.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "vehicle/drive_buttons.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using web_json::JsonText;

std::string& Reply() {
    static std::string reply;  // the last answer, read by the page before its next call
    return reply;
}

bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

const content::BuiltTrack* DrivenTrack() {
    LevelsManager* levels = LevelsManager::instance;
    if (!levels) return nullptr;
    engine::GameObject* object = nullptr;
    if (MConstants::CurrentGameMode == GAME_MODES::FREE) object = levels->freeModeLevel;
    else if (Level* level = levels->CurrentLevel()) object = level->gameObject();
    const auto* lazy = object ? object->GetComponent<content::LazyTrack>() : nullptr;
    return lazy && lazy->isBuilt() ? &lazy->track() : nullptr;
}

// What a player reads off the road ahead: the bearing (degrees, right
// positive) of the road a few car lengths ahead, and the speed its bends and
// jumps allow (km/h, 0 when nothing limits it). The place on the road is
// followed from call to call, so stacked roads are not confused.
struct RoadAhead {
    double bearing = 0;
    float speed = 0;
};
RoadAhead ReadRoadAhead(const engine::VehicleController& car) {
    static const content::BuiltTrack* lastTrack = nullptr;
    static size_t progress = 0;
    const content::BuiltTrack* track = DrivenTrack();
    RoadAhead out;
    if (!track || track->driveLine.size() < 2) return out;
    const auto& line = track->driveLine;
    if (track != lastTrack) progress = 0;
    lastTrack = track;
    const engine::Transform& t = car.gameObject()->transform;
    const engine::Vec3 at = t.position();
    // The nearest point in a window ahead of the last one (the car may also have been reset back).
    size_t best = progress;
    float bestDistance = 1e30f;
    const size_t from = progress > 20 ? progress - 20 : 0, to = std::min(line.size(), progress + 80);
    for (size_t i = from; i < to; ++i) {
        const float d = engine::Vec3::Distance(line[i].position, at);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    if (bestDistance > 25)  // lost (a reset to the course start): look everywhere
        for (size_t i = 0; i < line.size(); ++i) {
            const float d = engine::Vec3::Distance(line[i].position, at);
            if (d < bestDistance) bestDistance = d, best = i;
        }
    progress = best;
    const float lookahead = 7 + car.speed / 3.6f * 0.55f;
    size_t aim = best;
    for (float travelled = 0; travelled < lookahead && aim + 1 < line.size(); ++aim)
        travelled += engine::Vec3::Distance(line[aim + 1].position, line[aim].position);
    const engine::Vec3 local = t.InverseTransformPoint(line[aim].position);
    out.bearing = std::atan2(local.x, local.z) * 180.0 / 3.14159265358979323846;
    // The slowest advice over the next stretch, as a driver brakes before a bend.
    for (size_t i = best; i < std::min(line.size(), best + 40); ++i)
        if (line[i].speed > 0 && (out.speed == 0 || line[i].speed < out.speed)) out.speed = line[i].speed;
    return out;
}

}  // namespace

std::string DescribePageScreen() {
    std::string line = scenes::DescribeScreen();
    if (auto* results = engine::FindObjectOfType<GameOverMenuManager>(true)) {
        if (Shown(results->WinUI)) line += ", results: won";
        else if (Shown(results->FailUI))
            line += ", results: lost (" + (results->reasonToFail ? results->reasonToFail->text : std::string()) + ")";
        else line += MConstants::isGameStarted ? ", driving" : ", before the start";
    }
    return line;
}

// {"width":W,"height":H,"buttons":[{"caption":"PLAY","x":X,"y":Y},...]}: every
// button a tap would reach now, at its centre in the game's pointer pixels
// (y up), with the pointer space's size.
extern "C" EMSCRIPTEN_KEEPALIVE const char* game_web_buttons() {
    std::string& out = Reply();
    out.clear();
    auto* input = engine::Engine::HasCurrent() ? engine::Engine::Current().GetSystem<engine::InputSystem>() : nullptr;
    auto* ui = engine::Engine::HasCurrent() ? engine::Engine::Current().GetSystem<engine::UISystem>() : nullptr;
    if (!input || !ui) return (out = "{\"buttons\":[]}").c_str();
    walkthrough::Finger finger(*input, *ui);
    const engine::Vec2 size = ui->screenSize();
    char head[96];
    std::snprintf(head, sizeof head, "{\"width\":%.0f,\"height\":%.0f,\"buttons\":[", size.x, size.y);
    out = head;
    bool first = true;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        const walkthrough::Reach reach = finger.Check(button);
        if (!reach.ok) continue;
        char at[64];
        std::snprintf(at, sizeof at, ",\"x\":%.1f,\"y\":%.1f}", reach.point.x, reach.point.y);
        out += (first ? "" : ",") + std::string("{\"caption\":") + JsonText(walkthrough::CaptionOf(button)) +
               ",\"name\":" + JsonText(button->gameObject()->name) + at;
        first = false;
    }
    out += "]}";
    return out.c_str();
}

// {"driving":true,"gas":G,"steer":S,"tilt":X,"speed":KMH,"arrow":DEG} for the
// player's vehicle while a run is on, {"driving":false} otherwise. "arrow" is
// what the direction arrow over the car shows: degrees from the car's heading
// to the next checkpoint, to the right when positive (0 without a checkpoint);
// "road" and "roadSpeed" what the road ahead shows (see RoadAhead).
extern "C" EMSCRIPTEN_KEEPALIVE const char* game_web_drive() {
    std::string& out = Reply();
    DriveButtons* drive = engine::Engine::HasCurrent() ? engine::FindObjectOfType<DriveButtons>() : nullptr;
    engine::VehicleController* car = nullptr;
    if (drive)
        for (auto& weak : drive->carControllers)
            if (weak.get() && !weak.get()->aiController) car = weak.get();
    if (!car) return (out = "{\"driving\":false}").c_str();
    double arrow = 0;
    const engine::GameObject* target = CheckPointController::instance ? CheckPointController::instance->targetCheckPoint : nullptr;
    if (target) {
        const engine::Transform& at = car->gameObject()->transform;
        const engine::Vec3 f = at.forward(), d = target->transform.position() - at.position();
        arrow = std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z) * 180.0 / 3.14159265358979323846;
    }
    const RoadAhead road = ReadRoadAhead(*car);
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"driving\":true,\"gas\":%.3f,\"steer\":%.3f,\"tilt\":%.3f,\"speed\":%.2f,\"arrow\":%.1f,"
                  "\"road\":%.1f,\"roadSpeed\":%.0f}",
                  car->gasInput, car->steerInput, engine::Input::acceleration().x, car->speed, arrow, road.bearing,
                  road.speed);
    return (out = text).c_str();
}

// {"gold":"G"}: the gold balance the menu on screen shows, as the player
// reads it ("gold":null where no menu shows it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* game_web_shown_gold() {
    std::string& out = Reply();
    out = "{\"gold\":null}";
    if (!engine::Engine::HasCurrent() || !MainMenuManager::Instance) return out.c_str();
    for (const engine::Text* label : MainMenuManager::Instance->PlayerGoldText)
        if (label && Shown(label->gameObject())) return (out = "{\"gold\":" + JsonText(label->text) + "}").c_str();
    return out.c_str();
}
