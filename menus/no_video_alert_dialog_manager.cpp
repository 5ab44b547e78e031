// No-video dialog: OK destroys the dialog's root object (end of frame).
#include "menus/no_video_alert_dialog_manager.h"

#include "platform/runtime/engine.h"

void NoVideoAlertDialogManager::okButtonClicked() { engine::Destroy(gameObject()->root()); }
