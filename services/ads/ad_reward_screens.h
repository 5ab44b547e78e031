// Where the placement policy sends a rewarded video's result and its popups.
// The screens that grant rewards live in scenes that come and go (level
// selection, the HUD, the results screen, the menu navigator); each one binds
// its operation here when it is created. A route whose screen has been
// destroyed reads as absent, exactly like a scene singleton that is gone.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/object.h"

#include <functional>

class ScreenRoute {
public:
    template <class T>
    void Bind(T* screen, void (T::*op)()) {
        owner_ = engine::Weak<engine::Behaviour>(screen);
        call_ = [screen, op] { (screen->*op)(); };
    }
    void Clear() {
        owner_ = nullptr;
        call_ = nullptr;
    }
    bool bound() const { return owner_ && call_; }
    // Runs the screen's operation when the screen still exists; returns whether it ran.
    bool Call() const {
        if (!bound()) return false;
        call_();
        return true;
    }

private:
    engine::Weak<engine::Behaviour> owner_;
    std::function<void()> call_;
};

struct AdRewardScreens {
    ScreenRoute UnlockLevel;            // LevelSelectionMenuManager.Instance.UnlockLevel()
    ScreenRoute Revive;                 // HudMenuManager.instance.Revive()
    ScreenRoute GameOverByNoRevive;     // HudMenuManager.instance.GameOverByNoRevive()
    ScreenRoute OnTryNewVehicleSucces;  // GameOverMenuManager.instance.OnTryNewVehicleSucces()
    ScreenRoute ShowCongratsPopup;      // MainMenuManager.Instance.showSubMenu(CONGRATS_POPUP)
    ScreenRoute ShowNoVideoPopup;       // MainMenuManager.Instance.showSubMenu(NO_VIDEO_POPUP)
};
