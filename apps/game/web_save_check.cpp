// What the page asks the game before it takes a save file from the player
// (browser builds only): which of the game's two files it is, or why it is
// neither. Only a file the game would load itself may replace the one in the
// browser's storage; anything else is refused there and then, so a wrong or
// damaged upload costs the player nothing.
#include "apps/game/json_text.h"
#include "core/progress_codec.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/record_file.h"
#include "services/promo/promo_codec.h"

#include <emscripten.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using web_json::JsonText;

std::string Refused(const std::string& reason) { return "{\"error\":" + JsonText(reason) + "}"; }

std::string Check(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return Refused("the file is empty");
    if (bytes.size() > engine::kMaxRecordFileBytes) return Refused("the file is too large to be a saved game");
    engine::nrbf::ReadResult read = engine::nrbf::Read(bytes);
    if (!read.ok())
        return Refused("it is damaged or not a saved game (byte " + std::to_string(read.errorOffset) + ": " +
                       read.error + ")");
    const engine::nrbf::ClassObject* root = read.graph->Root();
    const std::string kind = root ? root->Name() : std::string();
    std::string error;
    if (kind == "PlayerDataSerializeable") {
        PlayerDataSerializeable record;
        if (!DecodeProgress(bytes, record, error)) return Refused("its progress record is damaged (" + error + ")");
        return "{\"file\":\"GameState.Gd\"}";
    }
    if (kind == "PromoDataSrialized") {
        PromoDataSrialized state;
        if (!DecodePromo(bytes, state, error)) return Refused("its promotion record is damaged (" + error + ")");
        return "{\"file\":\"Promodata.Gd\"}";
    }
    return Refused("it holds no saved game of ours (" + (kind.empty() ? std::string("no record") : kind) + ")");
}

std::vector<uint8_t>& Upload() {
    static std::vector<uint8_t> bytes;  // the file the page is asking about
    return bytes;
}

}  // namespace

// Room in the game's memory for the `size` bytes of a file the player gave
// the page; null when no saved game of ours could be that large.
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* game_web_upload_buffer(int size) {
    if (size < 0 || static_cast<size_t>(size) > engine::kMaxRecordFileBytes) return nullptr;
    Upload().assign(static_cast<size_t>(size), 0);
    return Upload().data();
}

// About the bytes in the upload buffer: {"file":"GameState.Gd"} or
// {"file":"Promodata.Gd"} for a file the game loads, {"error":"..."} saying
// why not otherwise. The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* game_web_check_upload() {
    static std::string reply;
    reply = Check(Upload());
    return reply.c_str();
}
