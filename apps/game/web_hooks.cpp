// What the page's script may ask the running game (browser builds only): the
// buttons a player could tap now, with their captions and where they are, and
// the player's driving inputs. The page's tests tap and steer through the
// browser's own touch and orientation events and read the effect here; a
// player's page never calls these.
#include "apps/game/web_hooks.h"

#include "content/scenes/game_scenes.h"
#include "content/walkthrough/finger.h"
#include "core/m_constants.h"
#include "run/check_point_controller.h"
#include "run/game_over_menu_manager.h"
#include "platform/input/input_system.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "vehicle/drive_buttons.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string JsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

std::string& Reply() {
    static std::string reply;  // the last answer, read by the page before its next call
    return reply;
}

bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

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
// to the next checkpoint, to the right when positive (0 without a checkpoint).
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
    char text[192];
    std::snprintf(text, sizeof text,
                  "{\"driving\":true,\"gas\":%.3f,\"steer\":%.3f,\"tilt\":%.3f,\"speed\":%.2f,\"arrow\":%.1f}",
                  car->gasInput, car->steerInput, engine::Input::acceleration().x, car->speed, arrow);
    return (out = text).c_str();
}
