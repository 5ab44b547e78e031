// Names of the piece types, prop and hazard kinds and modes as the level files spell them.
#include "content/track/level_layout.h"

#include <iterator>

namespace content {

namespace {
// Indexed by the enum's value, so the order must be that of PieceType, with one name per
// enumerator. The prop and hazard tables below follow the same rule. These spellings are also what
// the level files hold, so changing one makes files using the old word fail to parse.
const char* const kPieceNames[] = {"straight", "curve", "ramp", "megaRamp", "gap",
                                   "landing", "loop", "skyTrack", "finish"};
const char* const kPropNames[] = {"swing", "spin", "orbit", "sway"};
const char* const kHazardNames[] = {"hammer", "ball", "barrel"};
struct ModeEntry {
    GAME_MODES mode;
    const char* name;
};
// Pairs each mode with its name, so this table does not depend on the numeric values of
// GAME_MODES.
const ModeEntry kModes[] = {{GAME_MODES::FREE, "FREE"},
                            {GAME_MODES::LEVEL, "LEVEL"},
                            {GAME_MODES::STUNTMODE, "STUNTMODE"},
                            {GAME_MODES::MULTIPLAYER, "MULTIPLAYER"},
                            {GAME_MODES::CHALLENGE_MODE, "CHALLENGE_MODE"},
                            {GAME_MODES::MEGARAMP, "MEGARAMP"}};
}  // namespace

const char* PieceTypeName(PieceType type) { return kPieceNames[int(type)]; }

// Exact, case-sensitive match; the index found becomes the enum value, so "ramp" at index 2 gives
// PieceType::Ramp. An unknown name returns false and leaves `out` as it was, as in the other
// parsers here.
bool ParsePieceType(const std::string& name, PieceType& out) {
    for (size_t i = 0; i < std::size(kPieceNames); ++i)
        if (name == kPieceNames[i]) {
            out = PieceType(i);
            return true;
        }
    return false;
}

const char* PropKindName(PropKind kind) { return kPropNames[int(kind)]; }

bool ParsePropKind(const std::string& name, PropKind& out) {
    for (size_t i = 0; i < std::size(kPropNames); ++i)
        if (name == kPropNames[i]) {
            out = PropKind(i);
            return true;
        }
    return false;
}

const char* HazardKindName(HazardKind kind) { return kHazardNames[int(kind)]; }

bool ParseHazardKind(const std::string& name, HazardKind& out) {
    for (size_t i = 0; i < std::size(kHazardNames); ++i)
        if (name == kHazardNames[i]) {
            out = HazardKind(i);
            return true;
        }
    return false;
}

// A mode outside the table gives "?", which ParseModeName() does not accept back.
const char* ModeName(GAME_MODES mode) {
    for (const ModeEntry& e : kModes)
        if (e.mode == mode) return e.name;
    return "?";
}

bool ParseModeName(const std::string& name, GAME_MODES& out) {
    for (const ModeEntry& e : kModes)
        if (name == e.name) {
            out = e.mode;
            return true;
        }
    return false;
}

}  // namespace content
