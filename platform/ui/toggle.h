// Toggle: an on/off switch; a tap flips it and tells the listeners.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable {
public:
    // Fires with the new state whenever the state changes through a tap or SetIsOn.
    UIEvent<bool> onValueChanged;
    // Shown while on, hidden while off (the check mark); may be null.
    Graphic* graphic = nullptr;

    bool isOn() const { return isOn_; }
    // Changes the state; listeners run only if it changed.
    void SetIsOn(bool value);
    // Changes the state without telling the listeners (showing a stored setting).
    void SetIsOnWithoutNotify(bool value);

    void OnPointerUp(Vec2 position, bool inside, bool released) override;
    void LateUpdate() override;

private:
    bool isOn_ = true;
};

}  // namespace engine
