// The share request: on Android the system share sheet ("ACTION_SEND",
// "text/plain" with a subject and a text); on the desktop the text goes to the
// clipboard so the player can paste it anywhere. Tests replace the handler.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct ShareRequest {
    std::string action = "ACTION_SEND";
    std::string type = "text/plain";
    std::string subject;
    std::string text;
};

// Returns false when the platform could not take the request.
bool Share(const ShareRequest& request);

using ShareHandler = std::function<bool(const ShareRequest&)>;
// Replaces the platform handler (null restores it); returns the previous one.
ShareHandler SetShareHandler(ShareHandler handler);

}  // namespace engine
