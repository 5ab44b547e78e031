// MS-NRBF writer; see nrbf_writer.h for the layout it produces.
#include "platform/io/nrbf_writer.h"

#include <cassert>
#include <deque>
#include <string_view>
#include <unordered_map>

namespace engine::nrbf {
namespace {

// Turns a graph into bytes by working through a first-in, first-out queue of objects. Run gives
// the root an id and queues it, and writing an object may queue the objects it refers to, until
// none are left. Ids are handed out when an object is first met, so a reference can be written
// before the record it points to. Strings met as values skip the queue and are written on the
// spot. Objects and libraries draw ids from one counter. An instance serves one Run, which moves
// the output buffer out.
class Writer {
public:
    explicit Writer(const Graph& graph) : graph_(graph) {}

    std::vector<uint8_t> Run() {
        out_.reserve(4096);
        // Scheduled before the header because the header carries the root's new id.
        ObjectId root = Schedule(graph_.rootId);
        U8(uint8_t(RecordType::SerializedStreamHeader));
        I32(root);
        I32(-1);  // header id, as .NET writes it
        I32(1);
        I32(0);
        // WriteObject may add to the queue, so emptiness is tested afresh on each round.
        while (!queue_.empty()) {
            ObjectId source = queue_.front();
            queue_.pop_front();
            WriteObject(source);
        }
        U8(uint8_t(RecordType::MessageEnd));
        return std::move(out_);
    }

private:
    // ---- raw values --------------------------------------------------------

    void U8(uint8_t v) { out_.push_back(v); }
    // Writes the low bytes first whatever the host's byte order: 0x0102 with size 2 gives 02 01.
    void Raw(uint64_t bits, int size) {
        for (int i = 0; i < size; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    void String(std::string_view s) {
        uint32_t length = static_cast<uint32_t>(s.size());
        // The length goes out in groups of seven bits, lowest first, with the top bit set while
        // more follow: 300 gives AC 02. Testing at the end makes an empty string still write its
        // one zero byte.
        do {
            uint8_t b = length & 0x7f;
            length >>= 7;
            U8(length ? b | 0x80 : b);
        } while (length);
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // UTF-8 without a length in front, since the first byte tells how many follow: 0x20AC gives E2
    // 82 AC.
    void Char(uint32_t cp) {
        if (cp < 0x80) {
            U8(uint8_t(cp));
        } else if (cp < 0x800) {
            U8(uint8_t(0xc0 | (cp >> 6)));
            U8(uint8_t(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            U8(uint8_t(0xe0 | (cp >> 12)));
            U8(uint8_t(0x80 | ((cp >> 6) & 0x3f)));
            U8(uint8_t(0x80 | (cp & 0x3f)));
        } else {
            U8(uint8_t(0xf0 | (cp >> 18)));
            U8(uint8_t(0x80 | ((cp >> 12) & 0x3f)));
            U8(uint8_t(0x80 | ((cp >> 6) & 0x3f)));
            U8(uint8_t(0x80 | (cp & 0x3f)));
        }
    }
    // Writes the bare value with no type tag, so the type must already be in the stream, from the
    // class metadata, the array header or a byte just before. A decimal goes out as text, the
    // other types outside Char at their fixed size.
    void Primitive(PrimitiveType type, const Value& v) {
        assert(v.IsPrimitive() && v.type == type && "primitive member holds a value of its type");
        switch (type) {
            case PrimitiveType::Char: Char(static_cast<uint32_t>(v.bits)); return;
            case PrimitiveType::Decimal: String(v.decimal); return;
            default: Raw(v.bits, PrimitiveSize(type)); return;
        }
    }

    // ---- ids ---------------------------------------------------------------

    // The output id of a graph object, given on first sight; true if new.
    bool Assign(ObjectId source, ObjectId& id) {
        // emplace leaves an existing entry alone, and the counter moves only on a real insert, so
        // repeated references use up no ids.
        auto [it, inserted] = ids_.emplace(source, nextId_);
        if (inserted) ++nextId_;
        id = it->second;
        return inserted;
    }
    ObjectId Schedule(ObjectId source) {
        ObjectId id;
        // Queued only on first sight, so shared objects get one record and cycles in the graph
        // come to an end.
        if (Assign(source, id)) queue_.push_back(source);
        return id;
    }
    // Emits a whole record on first use, so it may only be called between records, never once a
    // class or array header has begun.
    int32_t Library(int32_t source) {
        auto it = libraries_.find(source);
        if (it != libraries_.end()) return it->second;
        // Taken from the objects' counter, so a library id can't equal an object id.
        int32_t id = nextId_++;
        libraries_.emplace(source, id);
        auto name = graph_.libraries.find(source);
        assert(name != graph_.libraries.end() && "class names a library of the graph");
        U8(uint8_t(RecordType::BinaryLibrary));
        I32(id);
        String(name != graph_.libraries.end() ? name->second : std::string());
        return id;
    }
    void LibrariesOf(const MemberInfo& info) {
        if (info.type == BinaryType::Class) Library(info.libraryId);
    }

    // ---- records -----------------------------------------------------------

    void WriteObject(ObjectId source) {
        const Object* object = graph_.Find(source);
        assert(object && "scheduled objects exist");
        ObjectId id = ids_.at(source);
        if (auto* c = std::get_if<ClassObject>(&object->body)) {
            WriteClass(id, *c);
        } else if (auto* a = std::get_if<ArrayObject>(&object->body)) {
            WriteArray(id, *a);
        } else {
            WriteString(id, std::get<StringObject>(object->body));
        }
    }

    void WriteString(ObjectId id, const StringObject& s) {
        U8(uint8_t(RecordType::BinaryObjectString));
        I32(id);
        String(s.value);
    }

    // Same class name, library and members: the metadata can be reused.
    const ClassMetadata* SameMetadata(const ClassMetadata& m, ObjectId& firstId) const {
        // The pointer test settles objects sharing one metadata instance quickly. Otherwise the
        // contents are compared, with libraries matched by name because two ids may stand for the
        // same one. firstId is set only on a match.
        for (const auto& [meta, first] : writtenMetadata_) {
            if (meta == &m || (meta->name == m.name && meta->isSystem == m.isSystem &&
                               (m.isSystem || LibraryName(meta->libraryId) == LibraryName(m.libraryId)) &&
                               meta->members == m.members)) {
                firstId = first;
                return meta;
            }
        }
        return nullptr;
    }
    std::string_view LibraryName(int32_t source) const {
        auto it = graph_.libraries.find(source);
        return it == graph_.libraries.end() ? std::string_view() : std::string_view(it->second);
    }

    void WriteClass(ObjectId id, const ClassObject& c) {
        const ClassMetadata& m = *c.metadata;
        ObjectId firstId;
        if (SameMetadata(m, firstId)) {
            // Names the earlier object whose record holds the metadata; only this object's id and
            // values follow.
            U8(uint8_t(RecordType::ClassWithId));
            I32(id);
            I32(firstId);
        } else {
            int32_t library = 0;
            // Library records must be out before this record's tag, or they would land in the
            // middle of it.
            if (!m.isSystem) library = Library(m.libraryId);
            for (const auto& member : m.members) LibrariesOf(member);
            U8(uint8_t(m.isSystem ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
            I32(id);
            String(m.name);
            I32(static_cast<int32_t>(m.members.size()));
            // Three separate passes, because the layout is all names, then all type bytes, then
            // all extra type details.
            for (const auto& member : m.members) String(member.name);
            for (const auto& member : m.members) U8(uint8_t(member.type));
            for (const auto& member : m.members) TypeInfo(member);
            if (!m.isSystem) I32(library);
            writtenMetadata_.emplace_back(&m, id);
        }
        // Values follow member order, one per member. Primitives go untagged because the metadata
        // gives their type.
        for (size_t i = 0; i < m.members.size(); ++i) {
            if (m.members[i].type == BinaryType::Primitive) {
                Primitive(m.members[i].primitive, c.values[i]);
            } else {
                ValueRecord(c.values[i]);
            }
        }
    }

    void TypeInfo(const MemberInfo& info) {
        switch (info.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: U8(uint8_t(info.primitive)); break;
            case BinaryType::SystemClass: String(info.typeName); break;
            case BinaryType::Class:
                String(info.typeName);
                // at() relies on LibrariesOf having run for this member or element; an
                // unregistered library would throw here.
                I32(libraries_.at(info.libraryId));
                break;
            default: break;
        }
    }

    // A value written as a record: strings go inline the first time, other
    // objects are referenced and written later.
    void ValueRecord(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Null: U8(uint8_t(RecordType::ObjectNull)); return;
            case Value::Kind::Primitive:
                // Unlike a primitive member, this value's type is not declared elsewhere, so a
                // type byte goes in front.
                U8(uint8_t(RecordType::MemberPrimitiveTyped));
                U8(uint8_t(v.type));
                Primitive(v.type, v);
                return;
            case Value::Kind::Reference: break;
        }
        if (const StringObject* s = graph_.FindString(v.ref)) {
            ObjectId id;
            // Assign, not Schedule: the string is written right here, and queueing it too would
            // write it twice.
            if (Assign(v.ref, id)) {
                WriteString(id, *s);
                return;
            }
            U8(uint8_t(RecordType::MemberReference));
            I32(id);
            return;
        }
        U8(uint8_t(RecordType::MemberReference));
        I32(Schedule(v.ref));
    }

    void Elements(const ArrayObject& a) {
        if (a.element.type == BinaryType::Primitive) {
            for (const auto& v : a.elements) Primitive(a.element.primitive, v);
            return;
        }
        // No step in the loop header, since one round consumes either one value or a whole run of
        // nulls.
        for (size_t i = 0; i < a.elements.size();) {
            if (!a.elements[i].IsNull()) {
                ValueRecord(a.elements[i++]);
                continue;
            }
            size_t run = 0;
            while (i + run < a.elements.size() && a.elements[i + run].IsNull()) ++run;
            // Picks the shortest form: one null takes one byte, 2 to 255 take two, and longer runs
            // take five, so 300 nulls become the tag and 2C 01 00 00.
            if (run == 1) {
                U8(uint8_t(RecordType::ObjectNull));
            } else if (run < 256) {
                U8(uint8_t(RecordType::ObjectNullMultiple256));
                U8(static_cast<uint8_t>(run));
            } else {
                U8(uint8_t(RecordType::ObjectNullMultiple));
                I32(static_cast<int32_t>(run));
            }
            i += run;
        }
    }

    void WriteArray(ObjectId id, const ArrayObject& a) {
        int32_t length = static_cast<int32_t>(a.elements.size());
        switch (a.kind) {
            case ArrayKind::SinglePrimitive:
                U8(uint8_t(RecordType::ArraySinglePrimitive));
                I32(id);
                I32(length);
                U8(uint8_t(a.element.primitive));
                break;
            case ArrayKind::SingleObject:
            case ArrayKind::SingleString:
                U8(uint8_t(a.kind == ArrayKind::SingleObject ? RecordType::ArraySingleObject : RecordType::ArraySingleString));
                I32(id);
                I32(length);
                break;
            case ArrayKind::General: {
                // Before the tag, for the same reason as in WriteClass.
                LibrariesOf(a.element);
                U8(uint8_t(RecordType::BinaryArray));
                I32(id);
                U8(uint8_t(a.shape));
                // An array without stored lengths is written as one dimension holding all its
                // elements.
                std::vector<int32_t> lengths = a.lengths.empty() ? std::vector<int32_t>{length} : a.lengths;
                I32(static_cast<int32_t>(lengths.size()));
                for (int32_t l : lengths) I32(l);
                if (a.shape == BinaryArrayType::SingleOffset || a.shape == BinaryArrayType::JaggedOffset ||
                    a.shape == BinaryArrayType::RectangularOffset) {
                    // Only the offset shapes carry lower bounds; missing ones are written as 0 so
                    // that there is one per dimension.
                    for (size_t r = 0; r < lengths.size(); ++r) I32(r < a.lowerBounds.size() ? a.lowerBounds[r] : 0);
                }
                U8(uint8_t(a.element.type));
                TypeInfo(a.element);
                break;
            }
        }
        // Elements follow as one flat list whatever the rank, so lengths 2 and 3 go with six
        // elements.
        Elements(a);
    }

    const Graph& graph_;
    std::vector<uint8_t> out_;
    std::deque<ObjectId> queue_;
    // From the graph's object ids to output ids.
    std::unordered_map<ObjectId, ObjectId> ids_;
    std::unordered_map<int32_t, int32_t> libraries_;
    // Points into the graph, which must outlive the writer; each id is the object whose record
    // carries that metadata.
    std::vector<std::pair<const ClassMetadata*, ObjectId>> writtenMetadata_;
    ObjectId nextId_ = 1;
};

}  // namespace

std::vector<uint8_t> Write(const Graph& graph) { return Writer(graph).Run(); }

}  // namespace engine::nrbf
