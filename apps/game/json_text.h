// A string as a JSON string literal, for the answers the page's script reads
// from the game (quotes and backslashes escaped, control characters dropped).
#pragma once

#include <string>

namespace web_json {

inline std::string JsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

}  // namespace web_json
