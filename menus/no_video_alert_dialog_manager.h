// A stand-alone "no video available" dialog; OK removes the whole dialog.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/ui/text.h"

class NoVideoAlertDialogManager : public engine::Behaviour {
public:
    engine::Text* description = nullptr;  // authored text

    void okButtonClicked();
};
