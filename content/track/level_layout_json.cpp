// Level files in and out of JSON; see level_layout.h for the meaning of each field.
#include "content/track/level_layout_json.h"

#include "content/json_file.h"
#include "content/vehicles/vehicle_prefabs.h"

#include <cmath>

namespace content {

namespace {

using nlohmann::json;

json Vec(engine::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// The array starts as the fallback, so components the reader leaves alone come back unchanged.
engine::Vec3 ReadVec(const FieldReader& r, const char* key, engine::Vec3 fallback, bool required = false) {
    float v[3] = {fallback.x, fallback.y, fallback.z};
    r.Vector(key, v, required);
    return {v[0], v[1], v[2]};
}

// The piece index is held to 0..pieceCount - 1, which later code relies on when it indexes the
// piece list with it. The pieces must therefore be parsed before any marker. With no pieces the
// upper bound is 0 rather than -1, so the range stays well formed.
TrackPlace ReadPlace(const FieldReader& e, size_t pieceCount) {
    TrackPlace p;
    e.Int("piece", p.piece, true, 0, pieceCount == 0 ? 0 : int(pieceCount) - 1);
    e.Float("at", p.at, false, 0, 1);
    e.Float("offset", p.offset, false, -50, 50);
    return p;
}

// Appends to `out` in file order and stops at the first failure, so the list may be partly filled
// when the reader is no longer ok.
void ReadPlaces(const FieldReader& r, const char* key, size_t pieceCount, std::vector<TrackPlace>& out) {
    size_t n = r.ArraySize(key);
    for (size_t i = 0; i < n && r.ok(); ++i) out.push_back(ReadPlace(r.Element(key, i), pieceCount));
}

// True when `b` lies further along the course than `a`.
bool After(const TrackPlace& b, const TrackPlace& a) { return b.piece > a.piece || (b.piece == a.piece && b.at > a.at); }

// The zone's own place fields sit directly in the entry beside "vehicle", while the parking place
// is a nested "park" object.
void ReadFixedSwitchZones(const FieldReader& r, size_t pieceCount, std::vector<FixedSwitchPlace>& out) {
    const char* key = "fixedSwitchZones";
    size_t n = r.ArraySize(key);
    for (size_t i = 0; i < n && r.ok(); ++i) {
        FieldReader e = r.Element(key, i);
        FixedSwitchPlace z;
        z.zone = ReadPlace(e, pieceCount);
        e.Int("vehicle", z.vehicle, true, 1, kVehicleCount);
        z.park = ReadPlace(e.Child("park"), pieceCount);
        // Checked once both places have been read properly, so defaults are not compared. The
        // order is strict: for a zone on piece 3 at 0.5, a park on piece 3 at 0.5 fails, and one
        // at 0.6 or on piece 4 passes.
        if (e.ok() && !After(z.park, z.zone)) e.Fail("park", "must lie further along the course than the zone");
        out.push_back(z);
    }
}

// A zero offset is left out because ReadPlace() starts from 0; the share along the piece is
// written even when it equals its default.
json Place(const TrackPlace& p) {
    json e{{"piece", p.piece}, {"at", p.at}};
    if (p.offset != 0) e["offset"] = p.offset;
    return e;
}

json Places(const std::vector<TrackPlace>& places) {
    json a = json::array();
    for (const TrackPlace& p : places) a.push_back(Place(p));
    return a;
}

// Props and hazards: places that each name their kind.
template <typename T, typename Kind>
void ReadKindedPlaces(const FieldReader& r, const char* key, const char* what, bool (*parse)(const std::string&, Kind&),
                      size_t pieceCount, std::vector<T>& out) {
    // Goes over the array twice, first for the places and then for the kinds. Index i means the
    // same entry in both passes because `places` starts empty and gains one item per element.
    std::vector<TrackPlace> places;
    ReadPlaces(r, key, pieceCount, places);
    for (size_t i = 0; i < places.size() && r.ok(); ++i) {
        FieldReader e = r.Element(key, i);
        // Aggregate initialisation: `place` must stay the first member of T. The kind keeps its
        // default until parse() sets it.
        T item{places[i]};
        std::string kind;
        e.String("kind", kind, true);
        if (e.ok() && !parse(kind, item.kind)) e.Fail("kind", "is \"" + kind + "\", not a " + what + " kind");
        out.push_back(item);
    }
}

// The kind is added to the same flat object as the place, the shape ReadKindedPlaces() expects. T
// needs members called `place` and `kind`.
template <typename T, typename Kind>
json KindedPlaces(const std::vector<T>& items, const char* (*name)(Kind)) {
    json a = json::array();
    for (const T& item : items) {
        json e = Place(item.place);
        e["kind"] = name(item.kind);
        a.push_back(e);
    }
    return a;
}

}  // namespace

// Works on a local layout and moves it into `out` at the very end, so a failed parse leaves the
// caller's layout untouched. Failures in child and element readers are expected to show in r.ok(),
// the one check made before success is reported. Many checks ask r.ok() first, so that they judge
// values that were really read and not defaults left by an earlier error.
bool ParseLevelLayout(const json& j, const std::string& name, LevelLayout& out, std::string& error) {
    std::string problem;
    FieldReader r(j, "", &problem);
    LevelLayout l;
    l.file = name;
    std::string mode;
    r.String("mode", mode, true);
    if (r.ok() && !ParseModeName(mode, l.mode)) r.Fail("mode", "is \"" + mode + "\", not a game mode");
    r.Int("level", l.number, true, 0, 25);
    // Fails when exactly one side is true, so 0 and free drive must go together: LEVEL with 0
    // fails, FREE with 3 fails, FREE with 0 passes.
    if (r.ok() && (l.number == 0) != (l.mode == GAME_MODES::FREE))
        r.Fail("level", "must be 0 for the free-drive level and 1..25 in a ladder");
    r.String("name", l.name);
    r.Bool("handMade", l.handMade);
    // Read as an int with a minimum of 0, so the conversion to unsigned cannot wrap a negative
    // number into a huge seed.
    int seed = 0;
    r.Int("seed", seed, false, 0);
    l.seed = unsigned(seed);
    r.Float("difficulty", l.difficulty, false, 0, 1);
    // The presence of the object is itself the flag for a timed mission; there is no separate
    // field. Whether the mode allows one is checked near the end.
    if (r.Has("mission")) {
        FieldReader m = r.Child("mission");
        l.isTimedMission = true;
        m.Float("time", l.time, true, 1, 3600);
        m.Bool("survival", l.isSurvivalMission);
        m.Float("measured", l.measuredTime, false, 0, 3600);
        m.Float("margin", l.clockMargin, false, -1, 10);
    }
    if (r.Has("storyCamera")) {
        FieldReader c = r.Child("storyCamera");
        l.hasStoryCamera = true;
        l.storyCameraPosition = ReadVec(c, "position", {}, true);
        l.storyCameraLookAt = ReadVec(c, "lookAt", {}, true);
        c.String("text", l.missionText);
    }
    // Passing the current value as the fallback keeps the struct's default start height when the
    // file gives no start.
    l.startPosition = ReadVec(r, "start", l.startPosition);
    r.Float("heading", l.startHeading, false, -360, 360);
    r.Float("roadWidth", l.roadWidth, false, 4, 40);
    r.Bool("ground", l.ground);
    r.Int("laps", l.laps, false, 0, 9);

    size_t n = r.ArraySize("pieces");
    if (r.ok() && n == 0) r.Fail("pieces", "must list at least one piece");
    for (size_t i = 0; i < n && r.ok(); ++i) {
        FieldReader p = r.Element("pieces", i);
        TrackPiece piece;
        std::string type;
        p.String("type", type, true);
        if (p.ok() && !ParsePieceType(type, piece.type)) p.Fail("type", "is \"" + type + "\", not a piece type");
        // The rules below depend on the piece type, and without a valid one the default, straight,
        // would be applied to the wrong piece.
        if (!p.ok()) break;
        // Curves and loops are described by their radius, and a curve's angle, so a length is not
        // demanded of them. LevelLayoutToJson() leaves it out for the same two types.
        bool needsLength = piece.type != PieceType::Curve && piece.type != PieceType::Loop;
        p.Float("length", piece.length, needsLength, 1, 2000);
        p.Float("rise", piece.rise, false, 0, 500);
        p.Float("width", piece.width, false, 0, 40);
        p.Float("speed", piece.speed, false, 0, 400);
        p.Bool("pulse", piece.pulse);
        if (piece.type == PieceType::Curve) {
            p.Float("angle", piece.angle, true, -180, 180);
            p.Float("radius", piece.radius, true, 8, 1000);
        }
        if (piece.type == PieceType::Loop) p.Float("radius", piece.radius, true, 6, 60);
        // These types need a height to be what they are. Left unsaid, the default of 0 would
        // quietly make them flat; for gaps and sky tracks the field stays optional.
        bool needsRise = piece.type == PieceType::Ramp || piece.type == PieceType::MegaRamp ||
                         piece.type == PieceType::Landing;
        if (needsRise && p.ok() && !p.Has("rise")) p.Fail("rise", "is missing");
        l.pieces.push_back(piece);
    }
    // From here on each marker is checked against the number of pieces just read, so these reads
    // cannot move above the piece loop.
    ReadPlaces(r, "checkpoints", l.pieces.size(), l.checkpoints);
    ReadPlaces(r, "stars", l.pieces.size(), l.stars);
    ReadPlaces(r, "boosters", l.pieces.size(), l.boosters);
    ReadPlaces(r, "healthKits", l.pieces.size(), l.healthKits);
    ReadPlaces(r, "rampCameras", l.pieces.size(), l.rampCameras);
    ReadPlaces(r, "switchZones", l.pieces.size(), l.switchZones);
    ReadFixedSwitchZones(r, l.pieces.size(), l.fixedSwitchZones);
    ReadPlaces(r, "ballDrops", l.pieces.size(), l.ballDrops);
    for (size_t i = 0; i < l.ballDrops.size() && r.ok(); ++i) {
        const TrackPlace& drop = l.ballDrops[i];
        // The same fallback as for the road itself: a piece's width of 0 means the level's road
        // width.
        const float width = l.pieces[size_t(drop.piece)].width > 0 ? l.pieces[size_t(drop.piece)].width : l.roadWidth;
        // The balls must hang at least 3 m beyond the road's edge on either side. On a 10 m road
        // that is 5 + 3 = 8, so -8 passes and 7.9 fails. An entry with no offset counts as 0 and
        // fails too.
        if (std::fabs(drop.offset) < width * 0.5f + 3)
            r.Element("ballDrops", i).Fail("offset", "puts the balls over the road: they must hang beside it");
    }
    ReadKindedPlaces(r, "props", "prop", &ParsePropKind, l.pieces.size(), l.props);
    ReadKindedPlaces(r, "hazards", "hazard", &ParseHazardKind, l.pieces.size(), l.hazards);
    // The file's key is "damage" but the field is hardImpacts; a file without the key keeps damage
    // on.
    bool damage = true;
    r.Bool("damage", damage);
    l.hardImpacts = damage;
    if (r.ok() && r.Has("explosion")) {
        l.hasExplosion = true;
        l.explosion = ReadPlace(r.Child("explosion"), l.pieces.size());
        // Needs l.laps, which is read further up.
        if (r.ok() && l.laps <= 0) r.Fail("explosion", "only goes off at a lap race's finish line (laps is 0)");
    }
    r.Bool("weather", l.weather);
    r.FloatList("startOffsets", l.startOffsets);
    r.FloatList("circuitOffsets", l.circuitOffsets);
    if (r.ok() && l.mode == GAME_MODES::MULTIPLAYER && l.startOffsets.empty())
        r.Fail("startOffsets", "must give the opponents' start positions in a race level");
    // More circuits than start positions are accepted; fewer are not, so an opponent's index into
    // startOffsets is also valid in circuitOffsets. The check applies in every mode, and two empty
    // lists pass.
    if (r.ok() && l.circuitOffsets.size() < l.startOffsets.size())
        r.Fail("circuitOffsets", "must give one circuit per start position");
    if (r.ok() && l.isTimedMission && l.mode != GAME_MODES::LEVEL)
        r.Fail("mission", "is only played in LEVEL levels");

    if (!r.ok()) {
        error = name + ": " + problem;
        return false;
    }
    out = std::move(l);
    return true;
}

// The path also becomes the layout's `file` and the prefix of parse errors.
bool ReadLevelLayout(const std::string& path, LevelLayout& out, std::string& error) {
    json j;
    if (!LoadJsonFile(path, j, error)) return false;
    return ParseLevelLayout(j, path, out, error);
}

// The counterpart of ParseLevelLayout(). Most optional fields are written just when they differ
// from the default the parser starts from, which keeps files short. Changing a default in the
// struct therefore changes what existing files mean. The `file` field is not written, since the
// parser sets it from the name it is given.
json LevelLayoutToJson(const LevelLayout& l) {
    json j;
    j["mode"] = ModeName(l.mode);
    j["level"] = l.number;
    j["name"] = l.name;
    if (l.handMade) j["handMade"] = true;
    if (l.seed) j["seed"] = l.seed;
    j["difficulty"] = std::round(l.difficulty * 1000) / 1000;
    if (l.isTimedMission) {
        j["mission"] = {{"time", l.time}, {"survival", l.isSurvivalMission}};
        // The margin describes how the clock was derived from the measured time, so the two are
        // written together or not at all.
        if (l.measuredTime > 0) {
            // Dividing as double gives the number nearest the short decimal: 41.27 becomes 413 /
            // 10 and is written as 41.3, where a float quotient would print a long tail.
            j["mission"]["measured"] = std::round(double(l.measuredTime) * 10) / 10;
            j["mission"]["margin"] = std::round(double(l.clockMargin) * 1000) / 1000;
        }
    }
    // The briefing text lives inside the camera object, so a layout without a story camera writes
    // no text.
    if (l.hasStoryCamera)
        j["storyCamera"] = {{"position", Vec(l.storyCameraPosition)},
                            {"lookAt", Vec(l.storyCameraLookAt)},
                            {"text", l.missionText}};
    j["start"] = Vec(l.startPosition);
    j["heading"] = l.startHeading;
    j["roadWidth"] = l.roadWidth;
    if (l.ground) j["ground"] = true;
    if (l.laps) j["laps"] = l.laps;
    json pieces = json::array();
    for (const TrackPiece& p : l.pieces) {
        json e{{"type", PieceTypeName(p.type)}};
        if (p.type != PieceType::Curve && p.type != PieceType::Loop) e["length"] = p.length;
        if (p.rise != 0) e["rise"] = p.rise;
        if (p.type == PieceType::Curve) e["angle"] = p.angle;
        if (p.type == PieceType::Curve || p.type == PieceType::Loop) e["radius"] = p.radius;
        if (p.width != 0) e["width"] = p.width;
        if (p.speed != 0) e["speed"] = p.speed;
        if (p.pulse) e["pulse"] = true;
        pieces.push_back(e);
    }
    j["pieces"] = pieces;
    // Checkpoints and stars are written even when empty, as []; the other marker lists are left
    // out when they have no entries.
    j["checkpoints"] = Places(l.checkpoints);
    j["stars"] = Places(l.stars);
    if (!l.boosters.empty()) j["boosters"] = Places(l.boosters);
    if (!l.healthKits.empty()) j["healthKits"] = Places(l.healthKits);
    if (!l.rampCameras.empty()) j["rampCameras"] = Places(l.rampCameras);
    if (!l.switchZones.empty()) j["switchZones"] = Places(l.switchZones);
    if (!l.fixedSwitchZones.empty()) {
        json a = json::array();
        for (const FixedSwitchPlace& z : l.fixedSwitchZones) {
            // Mirrors ReadFixedSwitchZones(): the zone's place is the entry itself and the park a
            // nested object.
            json e = Place(z.zone);
            e["vehicle"] = z.vehicle;
            e["park"] = Place(z.park);
            a.push_back(e);
        }
        j["fixedSwitchZones"] = a;
    }
    if (!l.ballDrops.empty()) j["ballDrops"] = Places(l.ballDrops);
    if (l.hasExplosion) j["explosion"] = Place(l.explosion);
    if (!l.props.empty()) j["props"] = KindedPlaces(l.props, &PropKindName);
    if (!l.hazards.empty()) j["hazards"] = KindedPlaces(l.hazards, &HazardKindName);
    // The parser assumes damage is on, so just the exception needs writing.
    if (!l.hardImpacts) j["damage"] = false;
    if (l.weather) j["weather"] = true;
    if (!l.startOffsets.empty()) j["startOffsets"] = l.startOffsets;
    if (!l.circuitOffsets.empty()) j["circuitOffsets"] = l.circuitOffsets;
    return j;
}

// nlohmann::json keeps object keys sorted, so fields come out in alphabetical order whatever order
// they were assigned in. The same layout thus gives the same text, and a changed marker or piece
// shows as a single changed line.
std::string LevelLayoutText(const LevelLayout& layout) {
    json j = LevelLayoutToJson(layout);
    // Top-level fields one per line; the entries of each list one per line.
    std::string out = "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += "  " + json(it.key()).dump() + ": ";
        // Just lists of objects are split over lines; number lists such as "start" and single
        // objects such as "mission" stay on one. The empty() test must come before front(), which
        // is undefined on an empty array; an empty list falls through and prints as [].
        if (it->is_array() && !it->empty() && it->front().is_object()) {
            out += "[\n";
            for (size_t i = 0; i < it->size(); ++i)
                out += "    " + (*it)[i].dump() + (i + 1 < it->size() ? ",\n" : "\n");
            out += "  ]";
        } else {
            out += it->dump();
        }
    }
    return out + "\n}\n";
}

}  // namespace content
