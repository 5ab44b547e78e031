// The application's version text, as the store knows it ("1.0", "2.3.1").
// Analytics events carry it; the build sets the default, tests may change it.
#pragma once

#include <string>

namespace engine {

std::string AppVersion();
void SetAppVersion(std::string version);

}  // namespace engine
