// Mapping between the promotion state and its MS-NRBF graph.
#include "services/promo/promo_codec.h"

#include "core/progress_codec.h"
#include "platform/io/nrbf_dotnet.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/nrbf_writer.h"

#include <memory>

namespace nrbf = engine::nrbf;

namespace {

// Turns the promotion state into a graph of class objects and back. Encoding adds the library
// first, then each entry with its link string, then the list and last the root, because a
// reference needs the id that the builder returned for the object it points to. Decoding walks the
// other way, from the root through the list to the entries, and checks class names before it reads
// members.
constexpr const char* kEntryClass = "PromoDataSerializeableScript";
constexpr const char* kRootClass = "PromoDataSrialized";

std::shared_ptr<const nrbf::ClassMetadata> EntryMetadata(int32_t library) {
    auto m = std::make_shared<nrbf::ClassMetadata>();
    m->name = kEntryClass;
    m->libraryId = library;
    m->members = {nrbf::PrimitiveMember("Id", nrbf::PrimitiveType::Int32), nrbf::StringMember("gameLink"),
                  nrbf::PrimitiveMember("isPromoClicked", nrbf::PrimitiveType::Boolean)};
    return m;
}

std::shared_ptr<const nrbf::ClassMetadata> RootMetadata(int32_t library) {
    auto m = std::make_shared<nrbf::ClassMetadata>();
    m->name = kRootClass;
    m->libraryId = library;
    m->members = {nrbf::SystemClassMember("PromoListList", nrbf::GenericListTypeName(kEntryClass, kGameLibrary))};
    return m;
}

}  // namespace

std::vector<uint8_t> EncodePromo(const PromoDataSrialized& state) {
    nrbf::GraphBuilder b;
    int32_t library = b.AddLibrary(std::string(kGameLibrary));
    auto entry = EntryMetadata(library);
    std::vector<nrbf::ObjectId> entries;
    entries.reserve(state.PromoListList.size());
    for (const auto& e : state.PromoListList) {
        // The values follow the member order in EntryMetadata: Id, gameLink, isPromoClicked. A
        // change to one list needs the same change in the other, or values land under the wrong
        // member.
        entries.push_back(b.AddClass(entry, {nrbf::Value::Int32(e.Id), nrbf::Value::Reference(b.AddString(e.gameLink)),
                                             nrbf::Value::Bool(e.isPromoClicked)}));
    }
    nrbf::ObjectId list = nrbf::AddClassList(b, kEntryClass, library, kGameLibrary, entries);
    b.SetRoot(b.AddClass(RootMetadata(library), {nrbf::Value::Reference(list)}));
    return nrbf::Write(b.Finish());
}

bool DecodePromo(std::span<const uint8_t> bytes, PromoDataSrialized& out, std::string& error) {
    nrbf::ReadResult read = nrbf::Read(bytes);
    if (!read.ok()) {
        error = "byte " + std::to_string(read.errorOffset) + ": " + read.error;
        return false;
    }
    const nrbf::Graph& g = *read.graph;
    const nrbf::ClassObject* root = g.Root();
    if (!root || root->Name() != kRootClass) {
        error = std::string("the root object is not a ") + kRootClass;
        return false;
    }
    // Filled separately and moved into out only at the end, so an entry that fails halfway through
    // the list leaves the caller's state as it was.
    PromoDataSrialized state;
    nrbf::ListView list;
    static const nrbf::Value kNull;
    const nrbf::Value* member = root->Find("PromoListList");
    // An absent member is passed on as a null value, so it takes the same path as a list stored as
    // null.
    if (!nrbf::ReadList(g, member ? *member : kNull, list, error)) {
        error = "PromoListList: " + error;
        return false;
    }
    for (const nrbf::Value* v : list.items) {
        // An element that is not a reference gives no object here, so one such element rejects the
        // whole file.
        const nrbf::ClassObject* o = v->IsReference() ? g.FindClass(v->ref) : nullptr;
        if (!o || o->Name() != kEntryClass) {
            error = std::string("PromoListList holds an entry that is not a ") + kEntryClass;
            return false;
        }
        PromoDataSerializeableScript e;
        if (!nrbf::GetInt32(*o, "Id", e.Id, error) || !nrbf::GetString(g, *o, "gameLink", e.gameLink, error) ||
            !nrbf::GetBool(*o, "isPromoClicked", e.isPromoClicked, error)) {
            return false;
        }
        state.PromoListList.push_back(std::move(e));
    }
    out = std::move(state);
    return true;
}
