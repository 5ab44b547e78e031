// The sounds of the game's scenes, added by the scene builders in one call
// each: the run's music, the vehicle's and the run's sounds, the course's
// checkpoint chime and the buttons' taps in a gameplay scene; the music and
// the taps in the menus. Everything plays through the audio listener, so the
// settings' sound switch (its volume) mutes all of it.
#pragma once

#include "run/screens/hud_screen.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace sounds {

class RunSounds;
class VehicleSound;

struct RunSoundHandles {
    engine::AudioSource* music = nullptr;
    VehicleSound* vehicle = nullptr;
    RunSounds* run = nullptr;
};

// Call after the HUD and the course controller are built: gives the HUD its
// `GameMusic` (a looped run tune, playing from the scene's start) and the
// course controller its pick sound, and adds the watchers of the vehicle and
// the run, and taps on the HUD's buttons.
RunSoundHandles AddRunSounds(HudScreen& hud);

// The menus' music and the taps of every button and switch under `canvas`.
engine::AudioSource* AddMenuSounds(engine::GameObject& canvas);

// Every button click and switch flip under `root` (also those switched off
// now) plays the tap through a source added to `root`.
void AddTapSounds(engine::GameObject& root);

}  // namespace sounds
