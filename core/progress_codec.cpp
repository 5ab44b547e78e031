// Mapping between the progress record and its MS-NRBF graph. One table per
// class lists the members in declaration order; encoding, decoding and the
// zeroed starting point of a decode all follow it.
#include "core/progress_codec.h"

#include "platform/io/nrbf_dotnet.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/nrbf_writer.h"

#include <bit>
#include <cassert>
#include <memory>
#include <type_traits>
#include <variant>

namespace nrbf = engine::nrbf;

namespace {

// One row of a class table: the member's name in the stream and a pointer to the C++ member. Which
// variant alternative the pointer fills also fixes the type written, so a row needs no separate
// type tag.
template <class C>
struct ScalarField {
    const char* name;
    std::variant<int C::*, bool C::*, float C::*> field;
};

using Record = PlayerDataSerializeable;
// Same idea as ScalarField, with the three list types added. Every visit over these rows tests the
// list types first and treats what remains as a scalar, so a new kind of list needs its own branch
// in RecordMetadata, RecordFromGraph and EncodeProgress.
struct RecordField {
    const char* name;
    std::variant<int Record::*, bool Record::*, float Record::*, std::vector<int> Record::*,
                 std::vector<PlayerCar> Record::*, std::vector<PlayerEnvironment> Record::*>
        field;
};

// A member left out of this table is neither written nor read, and after a decode it holds its
// constructor default instead of zero. The strings are the lookup keys in existing saves, so a
// changed spelling makes the old value count as absent.
const RecordField kRecordFields[] = {
    {"PlayerGold", &Record::PlayerGold},
    {"PlayerCash", &Record::PlayerCash},
    {"Rank", &Record::Rank},
    {"xpoints", &Record::xpoints},
    {"CarsList", &Record::CarsList},
    {"StarsList", &Record::StarsList},
    {"StarListStunt", &Record::StarListStunt},
    {"StarListChallenge", &Record::StarListChallenge},
    {"StarListmegaRamp", &Record::StarListmegaRamp},
    {"StarListMultiPlayer", &Record::StarListMultiPlayer},
    {"envioronmentList", &Record::envioronmentList},
    {"CurrentSelectedVehicle", &Record::CurrentSelectedVehicle},
    {"CurrentMode", &Record::CurrentMode},
    {"CurrentEnvironment", &Record::CurrentEnvironment},
    {"SelectedControl", &Record::SelectedControl},
    {"isSoundOn", &Record::isSoundOn},
    {"isPromoClicked", &Record::isPromoClicked},
    {"isHighQuality", &Record::isHighQuality},
    {"currentSelectLevel", &Record::currentSelectLevel},
    {"CurrentSelectStuntLevel", &Record::CurrentSelectStuntLevel},
    {"CurrentSelectMultiLevel", &Record::CurrentSelectMultiLevel},
    {"CurrentSelectChallengeLevel", &Record::CurrentSelectChallengeLevel},
    {"CurrentSelectMegaRampLevel", &Record::CurrentSelectMegaRampLevel},
    {"isRateUSDone", &Record::isRateUSDone},
    {"isNotFirstTime", &Record::isNotFirstTime},
    {"LastUnlockedLevel", &Record::LastUnlockedLevel},
    {"LastUnlockedLevelStuntMode", &Record::LastUnlockedLevelStuntMode},
    {"LastUnlockedChalllengeLevel", &Record::LastUnlockedChalllengeLevel},
    {"LastUnlockedLevelMegaRamp", &Record::LastUnlockedLevelMegaRamp},
    {"LastUnlockedLevelMultiPlayer", &Record::LastUnlockedLevelMultiPlayer},
    {"isAutoAssistDisabled", &Record::isAutoAssistDisabled},
    {"BestTime", &Record::BestTime},
};

// Both the metadata and the values of a vehicle are produced by walking these rows, which keeps
// value k under name k. Every row is a scalar; ScalarField has no alternative for a nested list.
const ScalarField<PlayerCar> kCarFields[] = {
    {"ID", &PlayerCar::ID},
    {"UnlockPrice", &PlayerCar::UnlockPrice},
    {"UpgradePrice", &PlayerCar::UpgradePrice},
    {"UpgradeLevel", &PlayerCar::UpgradeLevel},
    {"Speed", &PlayerCar::Speed},
    {"Acceleration", &PlayerCar::Acceleration},
    {"Control", &PlayerCar::Control},
    {"N2O", &PlayerCar::N2O},
    {"isLocked", &PlayerCar::isLocked},
    {"isFullyUpgraded", &PlayerCar::isFullyUpgraded},
    {"brake", &PlayerCar::brake},
    {"SpeedLevel", &PlayerCar::SpeedLevel},
    {"handlingLevel", &PlayerCar::handlingLevel},
    {"brakinglevel", &PlayerCar::brakinglevel},
    {"WheelIndex", &PlayerCar::WheelIndex},
    {"SelectedColor", &PlayerCar::SelectedColor},
};

const ScalarField<PlayerEnvironment> kEnvironmentFields[] = {
    {"ID", &PlayerEnvironment::ID},
    {"UnlockPrice", &PlayerEnvironment::UnlockPrice},
    {"isLocked", &PlayerEnvironment::isLocked},
};

// GraphBuilder hands out id 1 to the first thing added: our library.
constexpr int32_t kLibraryId = 1;

// ---- per-type helpers -------------------------------------------------------

template <class T>
constexpr nrbf::PrimitiveType PrimitiveOf() {
    // Exactly one branch survives for each scalar type in the variants. A further scalar type
    // needs a branch here plus its own ToValue and Get overloads.
    if constexpr (std::is_same_v<T, int>) return nrbf::PrimitiveType::Int32;
    if constexpr (std::is_same_v<T, bool>) return nrbf::PrimitiveType::Boolean;
    if constexpr (std::is_same_v<T, float>) return nrbf::PrimitiveType::Single;
}

// Overloads chosen by the member's C++ type, so one generic lambda can serve a whole table.
nrbf::Value ToValue(int v) { return nrbf::Value::Int32(v); }
nrbf::Value ToValue(bool v) { return nrbf::Value::Bool(v); }
nrbf::Value ToValue(float v) { return nrbf::Value::Single(v); }

// The reading counterpart of ToValue: the type of out selects the getter.
bool Get(const nrbf::ClassObject& o, const char* name, int& out, std::string& e) { return nrbf::GetInt32(o, name, out, e); }
bool Get(const nrbf::ClassObject& o, const char* name, bool& out, std::string& e) { return nrbf::GetBool(o, name, out, e); }
bool Get(const nrbf::ClassObject& o, const char* name, float& out, std::string& e) { return nrbf::GetSingle(o, name, out, e); }

// The type a member pointer leads to, without reference or const: for int PlayerCar::* and
// PlayerCar it is int.
template <class M, class C>
using FieldType = std::remove_cvref_t<decltype(std::declval<C&>().*std::declval<M>())>;

std::string ListTypeOf(const char* className) { return nrbf::GenericListTypeName(className, kGameLibrary); }

// ---- metadata, built once ---------------------------------------------------

template <class C, size_t N>
std::shared_ptr<const nrbf::ClassMetadata> ScalarMetadata(const char* className, const ScalarField<C> (&fields)[N]) {
    auto m = std::make_shared<nrbf::ClassMetadata>();
    m->name = className;
    // The metadata is built once and outlives any single graph, so it holds a fixed library id.
    // EncodeProgress must therefore add the library before anything else.
    m->libraryId = kLibraryId;
    for (const auto& f : fields) {
        // The type comes from the pointer's static type alone; no object is needed to describe the
        // class.
        std::visit([&](auto p) { m->members.push_back(nrbf::PrimitiveMember(f.name, PrimitiveOf<FieldType<decltype(p), C>>())); },
                   f.field);
    }
    return m;
}

std::shared_ptr<const nrbf::ClassMetadata> RecordMetadata() {
    auto m = std::make_shared<nrbf::ClassMetadata>();
    m->name = "PlayerDataSerializeable";
    m->libraryId = kLibraryId;
    for (const auto& f : kRecordFields) {
        std::visit(
            [&](auto p) {
                using T = FieldType<decltype(p), Record>;
                // The lists are .NET generic lists, which are system classes, so they are declared
                // as such even when their entries belong to the game library. The entry class and
                // its library appear inside the list's type name.
                if constexpr (std::is_same_v<T, std::vector<int>>) {
                    m->members.push_back(nrbf::SystemClassMember(f.name, nrbf::Int32ListTypeName()));
                } else if constexpr (std::is_same_v<T, std::vector<PlayerCar>>) {
                    m->members.push_back(nrbf::SystemClassMember(f.name, ListTypeOf("PlayerCar")));
                } else if constexpr (std::is_same_v<T, std::vector<PlayerEnvironment>>) {
                    m->members.push_back(nrbf::SystemClassMember(f.name, ListTypeOf("PlayerEnvironment")));
                } else {
                    m->members.push_back(nrbf::PrimitiveMember(f.name, PrimitiveOf<T>()));
                }
            },
            f.field);
    }
    return m;
}

const auto& RecordMeta() {
    // Built at the first call and then shared, unchanged, by every later encode.
    static const auto meta = RecordMetadata();
    return meta;
}
const auto& CarMeta() {
    static const auto meta = ScalarMetadata("PlayerCar", kCarFields);
    return meta;
}
const auto& EnvironmentMeta() {
    static const auto meta = ScalarMetadata("PlayerEnvironment", kEnvironmentFields);
    return meta;
}

// ---- encoding ---------------------------------------------------------------

template <class C, size_t N>
nrbf::ObjectId AddScalarObject(nrbf::GraphBuilder& b, const std::shared_ptr<const nrbf::ClassMetadata>& meta,
                               const ScalarField<C> (&fields)[N], const C& object) {
    // One value per row in table order. The values carry no names, so meta must have been built
    // from the same table as fields.
    std::vector<nrbf::Value> values;
    values.reserve(N);
    for (const auto& f : fields) std::visit([&](auto p) { values.push_back(ToValue(object.*p)); }, f.field);
    return b.AddClass(meta, std::move(values));
}

template <class C, size_t N>
nrbf::ObjectId AddObjectList(nrbf::GraphBuilder& b, const char* className,
                             const std::shared_ptr<const nrbf::ClassMetadata>& meta, const ScalarField<C> (&fields)[N],
                             const std::vector<C>& entries) {
    // Entries go into the graph before their list, because the list is made from their ids. An
    // empty vector gives an empty list, not a null member.
    std::vector<nrbf::ObjectId> ids;
    ids.reserve(entries.size());
    for (const auto& e : entries) ids.push_back(AddScalarObject(b, meta, fields, e));
    return nrbf::AddClassList(b, className, kLibraryId, kGameLibrary, ids);
}

// ---- decoding ---------------------------------------------------------------

template <class C, size_t N>
bool ReadScalarObject(const nrbf::ClassObject& o, const ScalarField<C> (&fields)[N], C& out, std::string& error) {
    for (const auto& f : fields) {
        bool ok = std::visit(
            [&](auto p) {
                // Clears the target first, so a member the stream lacks ends up zero or false.
                out.*p = {};
                return Get(o, f.name, out.*p, error);
            },
            f.field);
        // Stops at the first bad member and leaves out partly filled; ReadObjectList passes a
        // local entry and drops it on failure.
        if (!ok) return false;
    }
    return true;
}

bool ReadIntList(const nrbf::Graph& g, const nrbf::Value& member, const char* name, std::vector<int>& out,
                 std::string& error) {
    nrbf::ListView list;
    if (!nrbf::ReadList(g, member, list, error)) {
        // Puts the member's name in front, so the message tells which of the record's lists
        // failed.
        error = std::string(name) + ": " + error;
        return false;
    }
    out.clear();
    out.reserve(list.items.size());
    for (const nrbf::Value* v : list.items) {
        int32_t i;
        // One bad entry fails the whole list. Skipping it would shift the rest: level n is entry n
        // - 1, so the stars of level 5 would move to level 4.
        if (!nrbf::ToInt32(*v, i)) {
            error = std::string(name) + " holds something that is not an Int32";
            return false;
        }
        out.push_back(i);
    }
    return true;
}

template <class C, size_t N>
bool ReadObjectList(const nrbf::Graph& g, const nrbf::Value& member, const char* listName, const char* className,
                    const ScalarField<C> (&fields)[N], std::vector<C>& out, std::string& error) {
    nrbf::ListView list;
    if (!nrbf::ReadList(g, member, list, error)) {
        error = std::string(listName) + ": " + error;
        return false;
    }
    out.clear();
    out.reserve(list.items.size());
    for (const nrbf::Value* v : list.items) {
        // A value that is no reference, or whose id finds no class object, becomes null here and
        // is rejected by the next check.
        const nrbf::ClassObject* o = v->IsReference() ? g.FindClass(v->ref) : nullptr;
        // Only the class name is compared, not the library it was written under.
        if (!o || o->Name() != className) {
            error = std::string(listName) + " holds an entry that is not a " + className;
            return false;
        }
        // A fresh entry per item, so nothing carries over from the one before.
        C entry;
        if (!ReadScalarObject(*o, fields, entry, error)) return false;
        out.push_back(entry);
    }
    return true;
}

bool RecordFromGraph(const nrbf::Graph& g, Record& out, std::string& error) {
    const nrbf::ClassObject* root = g.Root();
    if (!root) {
        error = "the root object is not a class object";
        return false;
    }
    // Checked before any member is read: since absent members are accepted, an unrelated class
    // could otherwise pass as a record.
    if (root->Name() != "PlayerDataSerializeable") {
        error = "the root object is a " + root->Name() + ", not a PlayerDataSerializeable";
        return false;
    }
    // Stands for a list member the stream lacks; ReadList then receives a value in either case,
    // and the absent list comes out empty.
    static const nrbf::Value kNull;
    for (const auto& f : kRecordFields) {
        bool ok = std::visit(
            [&](auto p) {
                using T = FieldType<decltype(p), Record>;
                // Looked up by name, so the order of members in the stream does not matter and
                // undeclared ones are never visited.
                const nrbf::Value* v = root->Find(f.name);
                const nrbf::Value& member = v ? *v : kNull;
                if constexpr (std::is_same_v<T, std::vector<int>>) {
                    return ReadIntList(g, member, f.name, out.*p, error);
                } else if constexpr (std::is_same_v<T, std::vector<PlayerCar>>) {
                    return ReadObjectList(g, member, f.name, "PlayerCar", kCarFields, out.*p, error);
                } else if constexpr (std::is_same_v<T, std::vector<PlayerEnvironment>>) {
                    return ReadObjectList(g, member, f.name, "PlayerEnvironment", kEnvironmentFields, out.*p, error);
                } else {
                    // Overwrites the constructor default before reading: with BestTime absent the
                    // result is 0, not 500000.
                    out.*p = T{};
                    return Get(*root, f.name, out.*p, error);
                }
            },
            f.field);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeProgress(const PlayerDataSerializeable& record) {
    nrbf::GraphBuilder b;
    // Must stay the first addition to the graph, since the shared metadata already names id 1. The
    // variable is read only by the assert, which disappears when NDEBUG is defined.
    [[maybe_unused]] int32_t library = b.AddLibrary(std::string(kGameLibrary));
    assert(library == kLibraryId);
    // Scalars are stored in the root itself, lists as references. Visiting a list row adds its
    // entries and the list to the graph at once, and only the id is kept here.
    std::vector<nrbf::Value> values;
    values.reserve(std::size(kRecordFields));
    for (const auto& f : kRecordFields) {
        std::visit(
            [&](auto p) {
                using T = FieldType<decltype(p), Record>;
                const T& field = record.*p;
                if constexpr (std::is_same_v<T, std::vector<int>>) {
                    values.push_back(nrbf::Value::Reference(nrbf::AddInt32List(b, field)));
                } else if constexpr (std::is_same_v<T, std::vector<PlayerCar>>) {
                    values.push_back(nrbf::Value::Reference(AddObjectList(b, "PlayerCar", CarMeta(), kCarFields, field)));
                } else if constexpr (std::is_same_v<T, std::vector<PlayerEnvironment>>) {
                    values.push_back(nrbf::Value::Reference(
                        AddObjectList(b, "PlayerEnvironment", EnvironmentMeta(), kEnvironmentFields, field)));
                } else {
                    values.push_back(ToValue(field));
                }
            },
            f.field);
    }
    // The root is added last because its values hold the ids of the lists added above.
    b.SetRoot(b.AddClass(RecordMeta(), std::move(values)));
    return nrbf::Write(b.Finish());
}

bool DecodeProgress(std::span<const uint8_t> bytes, PlayerDataSerializeable& out, std::string& error) {
    nrbf::ReadResult read = nrbf::Read(bytes);
    if (!read.ok()) {
        error = "byte " + std::to_string(read.errorOffset) + ": " + read.error;
        return false;
    }
    // Decoding fills a local record that is moved out only after every member was read, so a
    // failure halfway leaves the caller's record untouched.
    Record record;
    if (!RecordFromGraph(*read.graph, record, error)) return false;
    out = std::move(record);
    return true;
}
