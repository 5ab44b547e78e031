// Handing an address to the device (browser or app store), like the engine's
// Application.OpenURL. Tests and tools replace the handler so that nothing is
// launched.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Opens the address with the platform's default handler; returns false when
// the platform refused it. Only http, https and market addresses are passed on.
bool OpenURL(const std::string& address);

using OpenUrlHandler = std::function<bool(const std::string&)>;
// Replaces the platform handler (null restores it); returns the previous one.
OpenUrlHandler SetOpenUrlHandler(OpenUrlHandler handler);

}  // namespace engine
