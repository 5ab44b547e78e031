// MS-NRBF reader. One pass over the bytes: records are decoded as they come,
// objects written inline (strings, nested class records) are given their own
// graph entries, and references (which may point forward) are checked once
// the closing MessageEnd record has been read.
#include "platform/io/nrbf_reader.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace engine::nrbf {
namespace {

// Turns the bytes of one stream into a Graph with a single forward cursor, pos_. Run reads the
// header, then decodes records until MessageEnd, and last resolves ids across the whole graph.
// ObjectRecord and ValueRecord lead into each other for objects nested in members and array slots,
// with depth limiting the recursion; each finished object goes into the graph through AddObject.
// Read methods return false on failure and the callers pass that up at once, so the first Fail
// ends the run. Sizes from the stream are checked against the remaining bytes or the limits before
// memory is reserved.
class Reader {
public:
    Reader(std::span<const uint8_t> data, const ReadLimits& limits) : data_(data), limits_(limits) {}

    ReadResult Run() {
        ReadResult result;
        if (data_.size() > limits_.maxInputBytes) {
            Fail("stream of " + std::to_string(data_.size()) + " bytes is larger than the limit of " +
                 std::to_string(limits_.maxInputBytes));
        } else if (Header() && Records() && CheckGraph()) {
            // The graph is handed over only when all three stages pass; on failure the caller gets
            // the message and offset, never a half-built graph.
            result.graph = std::move(graph_);
            return result;
        }
        result.error = error_;
        result.errorOffset = errorAt_;
        return result;
    }

private:
    bool Fail(std::string message) {
        // Only the first message is kept, along with the cursor at that moment, so a later, less
        // exact failure cannot overwrite it.
        if (error_.empty()) {
            error_ = std::move(message);
            errorAt_ = pos_;
        }
        return false;
    }
    // Cannot wrap below zero, because pos_ moves only in Bytes and String, each time after a test
    // against Left().
    size_t Left() const { return data_.size() - pos_; }

    // ---- raw values --------------------------------------------------------

    bool Bytes(size_t n, uint64_t& out) {
        if (Left() < n) return Fail("stream ends inside a value");
        out = 0;
        // Little-endian: the bytes 2C 01 give 0x2C + 0x01 * 256 = 300. With n at most 8 the shift
        // stays within 56 bits.
        for (size_t i = 0; i < n; ++i) out |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return true;
    }
    bool U8(uint8_t& out) {
        uint64_t v;
        if (!Bytes(1, v)) return false;
        out = static_cast<uint8_t>(v);
        return true;
    }
    bool I32(int32_t& out) {
        uint64_t v;
        if (!Bytes(4, v)) return false;
        out = static_cast<int32_t>(static_cast<uint32_t>(v));
        return true;
    }
    // A count or length: never negative.
    bool Count(int32_t& out, const char* what) {
        if (!I32(out)) return false;
        if (out < 0) return Fail(std::string("negative ") + what);
        return true;
    }

    // LengthPrefixedString: 7 bits of length per byte, at most 5 bytes.
    bool String(std::string& out) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!U8(b)) return false;
            // Four bytes give 28 bits, so the fifth may add only three more: at most 7, for a
            // largest length of 0x7FFFFFFF. A set continuation bit in it is refused by the same
            // test.
            if (i == 4 && b > 0x07) return Fail("string length out of range");
            // The low seven bits come first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
            length |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) return Fail("string length out of range");
        }
        // The announced length can be anything up to 2 GB; the test keeps assign inside the
        // buffer.
        if (length > Left()) return Fail("string of " + std::to_string(length) + " bytes runs past the end");
        out.assign(reinterpret_cast<const char*>(data_.data() + pos_), length);
        pos_ += length;
        return true;
    }

    // A Char is one UTF-8 encoded character.
    bool Char(uint64_t& out) {
        uint8_t lead;
        if (!U8(lead)) return false;
        // The lead byte's high bits tell how many continuation bytes follow; a lead byte such as
        // 0x80 or 0xFF matches no pattern and gives -1.
        int extra = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : (lead & 0xf8) == 0xf0 ? 3 : -1;
        if (extra < 0) return Fail("bad UTF-8 lead byte in a Char");
        // The mask narrows with the length: 0x1f, 0x0f, 0x07 for one, two or three extra bytes. E2
        // 82 AC starts as 2, becomes 0x82 after the second byte and 0x20AC after the third.
        uint32_t cp = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int i = 0; i < extra; ++i) {
            uint8_t b;
            if (!U8(b)) return false;
            if ((b & 0xc0) != 0x80) return Fail("bad UTF-8 continuation byte in a Char");
            cp = (cp << 6) | (b & 0x3f);
        }
        out = cp;
        return true;
    }

    bool Primitive(PrimitiveType type, Value& out) {
        out = Value::Primitive(type, 0);
        switch (type) {
            // Char and Decimal have no fixed width (PrimitiveSize gives 0), so they must leave
            // before the size test below would refuse them.
            case PrimitiveType::Char: return Char(out.bits);
            case PrimitiveType::Decimal: return String(out.decimal);
            default: break;
        }
        int size = PrimitiveSize(type);
        if (size <= 0) return Fail("primitive type code " + std::to_string(int(type)) + " carries no value");
        if (!Bytes(static_cast<size_t>(size), out.bits)) return false;
        // Keep signed integers sign-extended so AsInteger needs no type switch.
        switch (type) {
            // Bytes leaves the upper bits zero, so an SByte of FE arrives as 254 and turns into -2
            // here. Int64 already fills all 64 bits and unsigned types need the zeros.
            case PrimitiveType::SByte: out.bits = static_cast<uint64_t>(int64_t(int8_t(out.bits))); break;
            case PrimitiveType::Int16: out.bits = static_cast<uint64_t>(int64_t(int16_t(out.bits))); break;
            case PrimitiveType::Int32: out.bits = static_cast<uint64_t>(int64_t(int32_t(out.bits))); break;
            case PrimitiveType::Boolean: out.bits = out.bits != 0; break;
            default: break;
        }
        return true;
    }

    bool PrimitiveCode(PrimitiveType& out) {
        uint8_t code;
        if (!U8(code)) return false;
        out = static_cast<PrimitiveType>(code);
        if (!IsValuePrimitive(out)) return Fail("bad primitive type code " + std::to_string(code));
        return true;
    }

    // Minimum stream bytes one element of this primitive type needs.
    static size_t MinSize(PrimitiveType type) {
        int s = PrimitiveSize(type);
        // Char takes at least its lead byte and Decimal at least its length byte, so 1 is a true
        // lower bound for both.
        return s > 0 ? static_cast<size_t>(s) : 1;
    }

    // ---- budgets -----------------------------------------------------------

    bool TakeCells(size_t n) {
        // Written as a subtraction because cells_ + n could overflow, while cells_ never exceeds
        // the limit. With a limit of 100 and 90 taken, 20 more is refused since 20 > 10.
        if (n > limits_.maxTotalCells - cells_) return Fail("graph holds more values than the limit allows");
        cells_ += n;
        return true;
    }
    bool AddObject(Object object) {
        if (++objectCount_ > limits_.maxObjects) return Fail("more objects than the limit allows");
        ObjectId id = object.id;
        if (!graph_.Add(std::move(object))) return Fail("object id " + std::to_string(id) + " used twice");
        return true;
    }

    // ---- records -----------------------------------------------------------

    bool Header() {
        uint8_t code;
        if (Left() == 0) return Fail("empty stream");
        U8(code);
        if (code != uint8_t(RecordType::SerializedStreamHeader)) return Fail("stream does not start with a header record");
        int32_t headerId, major, minor;
        if (!I32(graph_.rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        return true;
    }

    bool Records() {
        for (;;) {
            uint8_t code;
            if (Left() == 0) return Fail("stream ends before the MessageEnd record");
            U8(code);
            auto type = static_cast<RecordType>(code);
            if (type == RecordType::MessageEnd) return true;  // bytes after it are not part of the message
            if (type == RecordType::BinaryLibrary) {
                if (!Library()) return false;
                continue;
            }
            ObjectId ignored;
            if (!ObjectRecord(type, 0, ignored)) return false;
        }
    }

    bool Library() {
        int32_t id;
        std::string name;
        if (!I32(id) || !String(name)) return false;
        if (++objectCount_ > limits_.maxObjects) return Fail("more objects than the limit allows");
        if (!graph_.libraries.emplace(id, std::move(name)).second) return Fail("library id " + std::to_string(id) + " used twice");
        return true;
    }

    // Records that define an object; the object's id is returned.
    bool ObjectRecord(RecordType type, int depth, ObjectId& id) {
        // ValueRecord passes depth + 1 for each nested object, so this bounds the use of the C++
        // call stack. References cost no depth, however long the chain.
        if (depth > limits_.maxDepth) return Fail("records nested too deeply");
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: return ClassRecord(type, depth, id);
            case RecordType::BinaryObjectString: {
                StringObject s;
                if (!I32(id) || !String(s.value)) return false;
                return AddObject(Object{id, std::move(s)});
            }
            case RecordType::ArraySinglePrimitive: return SinglePrimitiveArray(id);
            case RecordType::ArraySingleObject: return SingleArray(ArrayKind::SingleObject, depth, id);
            case RecordType::ArraySingleString: return SingleArray(ArrayKind::SingleString, depth, id);
            case RecordType::BinaryArray: return GeneralArray(depth, id);
            default: return Fail("unexpected record type " + std::to_string(int(type)));
        }
    }

    bool ClassRecord(RecordType type, int depth, ObjectId& id) {
        std::shared_ptr<const ClassMetadata> metadata;
        if (type == RecordType::ClassWithId) {
            int32_t metadataId;
            if (!I32(id) || !I32(metadataId)) return false;
            auto it = metadataById_.find(metadataId);
            // Unlike object references, metadata ids cannot point forward: without the member
            // types the bytes that follow cannot be split into values.
            if (it == metadataById_.end()) return Fail("class record refers to unknown metadata id " + std::to_string(metadataId));
            metadata = it->second;
        } else {
            auto m = std::make_shared<ClassMetadata>();
            m->isSystem = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
            m->hasMemberTypes = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
            if (!ClassInfo(*m, id)) return false;
            // Without member types the members keep their default type Object, which makes
            // MemberValues read each one as a record.
            if (m->hasMemberTypes && !MemberTypes(*m)) return false;
            if (!m->isSystem && !I32(m->libraryId)) return false;
            metadata = m;
            // Registered before the values are read, because a member may hold an object of the
            // same class, written as ClassWithId with this id. A list node whose next node is
            // nested inline needs that.
            metadataById_[id] = metadata;
        }
        ClassObject object{metadata, {}};
        // Nested objects are added while the values are read, so they precede the enclosing object
        // in Graph::objects().
        if (!MemberValues(*metadata, object.values, depth)) return false;
        return AddObject(Object{id, std::move(object)});
    }

    bool ClassInfo(ClassMetadata& m, ObjectId& id) {
        int32_t count;
        if (!I32(id) || !String(m.name) || !Count(count, "member count")) return false;
        // Each name takes at least its length byte, so more members than remaining bytes cannot be
        // real: a count of 1000000 with 40 bytes left fails before the resize.
        if (static_cast<size_t>(count) > limits_.maxMembers || static_cast<size_t>(count) > Left())
            return Fail("class " + m.name + " declares too many members (" + std::to_string(count) + ")");
        m.members.resize(static_cast<size_t>(count));
        for (auto& member : m.members) {
            if (!String(member.name)) return false;
        }
        return true;
    }

    bool MemberTypes(ClassMetadata& m) {
        for (auto& member : m.members) {
            uint8_t code;
            if (!U8(code)) return false;
            if (code > uint8_t(BinaryType::PrimitiveArray)) return Fail("bad member type code " + std::to_string(code));
            member.type = static_cast<BinaryType>(code);
        }
        // A second pass is needed because the stream holds all type codes first and the extra
        // information after them. For Primitive, String, Class that is three codes, then one
        // primitive code, then a type name and library id.
        for (auto& member : m.members) {
            if (!TypeInfo(member)) return false;
        }
        return true;
    }

    // The additional type information that follows some binary type codes.
    bool TypeInfo(MemberInfo& info) {
        switch (info.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: return PrimitiveCode(info.primitive);
            case BinaryType::SystemClass: return String(info.typeName);
            case BinaryType::Class:
                if (!String(info.typeName) || !I32(info.libraryId)) return false;
                // Checked in CheckGraph, since the library's own record may still be ahead.
                classTypeLibraries_.push_back(info.libraryId);
                return true;
            default: return true;
        }
    }

    bool MemberValues(const ClassMetadata& m, std::vector<Value>& values, int depth) {
        if (!TakeCells(m.members.size())) return false;
        // A ClassWithId record is a few bytes long but can stand for a class with many members; as
        // each value takes at least one byte, Left() caps the reservation.
        values.reserve(std::min(m.members.size(), Left()));
        for (const auto& member : m.members) {
            Value v;
            // Typed primitives stand in the stream without a record code, so reading one as a
            // record would take its first byte for a code.
            if (member.type == BinaryType::Primitive) {
                if (!Primitive(member.primitive, v)) return false;
            } else {
                int32_t unused = -1;
                if (!ValueRecord(depth, v, nullptr, unused)) return false;
            }
            values.push_back(std::move(v));
        }
        return true;
    }

    // A value written as a record: member of an untyped or reference-typed
    // member, or an element of an object array. In arrays (nullRunAllowed),
    // a null-run record sets nullRun to the number of nulls it stands for;
    // other records leave it alone.
    bool ValueRecord(int depth, Value& out, const bool* nullRunAllowed, int32_t& nullRun) {
        // Library records may stand in front of a value; the loop stores them and goes on until a
        // record yields a value.
        for (;;) {
            uint8_t code;
            if (Left() == 0) return Fail("stream ends inside an object");
            U8(code);
            auto type = static_cast<RecordType>(code);
            switch (type) {
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    continue;
                case RecordType::ObjectNull: out = Value::Null(); return true;
                case RecordType::MemberReference: {
                    int32_t id;
                    if (!I32(id)) return false;
                    // The target may not have been read yet, so its existence is left to
                    // CheckGraph.
                    out = Value::Reference(id);
                    return true;
                }
                case RecordType::MemberPrimitiveTyped: {
                    PrimitiveType pt;
                    return PrimitiveCode(pt) && Primitive(pt, out);
                }
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // Only the pointer is tested, not the bool behind it. A member stands for
                    // exactly one value, so a run there would shift all members after it.
                    if (!nullRunAllowed) return Fail("null-run record outside an array");
                    if (type == RecordType::ObjectNullMultiple256) {
                        uint8_t n;
                        if (!U8(n)) return false;
                        nullRun = n;
                    } else if (!Count(nullRun, "null count")) {
                        return false;
                    }
                    out = Value::Null();
                    return true;
                }
                default: {
                    ObjectId id;
                    if (!ObjectRecord(type, depth + 1, id)) return false;
                    out = Value::Reference(id);
                    return true;
                }
            }
        }
    }

    bool ArrayLength(int32_t length) {
        if (static_cast<size_t>(length) > limits_.maxArrayLength) return Fail("array of " + std::to_string(length) + " elements is too long");
        // Charged before any element is read, which covers null runs too: five bytes there can
        // stand for a very long array.
        return TakeCells(static_cast<size_t>(length));
    }

    bool SinglePrimitiveArray(ObjectId& id) {
        ArrayObject a;
        a.kind = ArrayKind::SinglePrimitive;
        int32_t length;
        if (!I32(id) || !Count(length, "array length") || !PrimitiveCode(a.element.primitive)) return false;
        a.element.type = BinaryType::Primitive;
        a.lengths = {length};
        if (!ArrayLength(length)) return false;
        if (!PrimitiveElements(a, static_cast<size_t>(length))) return false;
        return AddObject(Object{id, std::move(a)});
    }

    bool PrimitiveElements(ArrayObject& a, size_t count) {
        // Dividing avoids an overflow that count * size could have. Ten Int32 with 39 bytes left
        // fail, since 39 / 4 = 9. After this the resize is bounded by the input size.
        if (count > Left() / MinSize(a.element.primitive)) return Fail("array runs past the end of the stream");
        a.elements.resize(count);
        for (auto& v : a.elements) {
            if (!Primitive(a.element.primitive, v)) return false;
        }
        return true;
    }

    bool RecordElements(ArrayObject& a, size_t count, int depth) {
        a.elements.reserve(std::min(count, Left()));
        const bool allowed = true;
        while (a.elements.size() < count) {
            Value v;
            int32_t nulls = -1;
            if (!ValueRecord(depth, v, &allowed, nulls)) return false;
            if (nulls < 0) {
                a.elements.push_back(std::move(v));
                continue;
            }
            // With 5 slots and 1 filled, a run of 4 just fits and 5 is refused. A run of 0 adds
            // nothing and the loop goes on with the next record.
            if (static_cast<size_t>(nulls) > count - a.elements.size()) return Fail("null run goes past the end of the array");
            a.elements.resize(a.elements.size() + static_cast<size_t>(nulls));
        }
        return true;
    }

    bool SingleArray(ArrayKind kind, int depth, ObjectId& id) {
        ArrayObject a;
        a.kind = kind;
        a.element.type = kind == ArrayKind::SingleString ? BinaryType::String : BinaryType::Object;
        int32_t length;
        if (!I32(id) || !Count(length, "array length")) return false;
        a.lengths = {length};
        if (!ArrayLength(length) || !RecordElements(a, static_cast<size_t>(length), depth)) return false;
        return AddObject(Object{id, std::move(a)});
    }

    bool GeneralArray(int depth, ObjectId& id) {
        ArrayObject a;
        a.kind = ArrayKind::General;
        uint8_t shape;
        int32_t rank;
        if (!I32(id) || !U8(shape) || !I32(rank)) return false;
        if (shape > uint8_t(BinaryArrayType::RectangularOffset)) return Fail("bad array shape code " + std::to_string(shape));
        a.shape = static_cast<BinaryArrayType>(shape);
        if (rank < 1 || rank > limits_.maxRank) return Fail("bad array rank " + std::to_string(rank));
        if (static_cast<size_t>(rank) * 4 > Left()) return Fail("array header runs past the end of the stream");
        size_t total = 1;
        a.lengths.resize(static_cast<size_t>(rank));
        for (auto& length : a.lengths) {
            if (!Count(length, "array length")) return false;
            // Checked multiply: the product must stay within the array limit.
            if (length != 0 && total > limits_.maxArrayLength / static_cast<size_t>(length)) {
                // With a limit of 100 and lengths 3, 4, 9 the total is 12 at the third: 100 / 9 =
                // 11, and 12 > 11 refuses what would be 108.
                return Fail("array has too many elements");
            }
            // A zero length makes the total zero for good, and an array with such a rank has no
            // elements to read.
            total *= static_cast<size_t>(length);
        }
        bool offset = a.shape == BinaryArrayType::SingleOffset || a.shape == BinaryArrayType::JaggedOffset ||
                      a.shape == BinaryArrayType::RectangularOffset;
        // Lower bounds are in the stream only for the offset shapes; reading them for others would
        // swallow the element type code.
        if (offset) {
            a.lowerBounds.resize(static_cast<size_t>(rank));
            for (auto& bound : a.lowerBounds) {
                if (!I32(bound)) return false;
            }
        }
        uint8_t code;
        if (!U8(code)) return false;
        if (code > uint8_t(BinaryType::PrimitiveArray)) return Fail("bad element type code " + std::to_string(code));
        a.element.type = static_cast<BinaryType>(code);
        if (!TypeInfo(a.element)) return false;
        if (!ArrayLength(static_cast<int32_t>(total))) return false;
        bool ok = a.element.type == BinaryType::Primitive ? PrimitiveElements(a, total) : RecordElements(a, total, depth);
        return ok && AddObject(Object{id, std::move(a)});
    }

    // ---- whole-graph checks ------------------------------------------------

    bool CheckRef(const Value& v) {
        if (v.IsReference() && !graph_.Find(v.ref)) return Fail("reference to missing object id " + std::to_string(v.ref));
        return true;
    }

    bool CheckGraph() {
        // Errors from here on carry the offset just after MessageEnd, as the cursor no longer
        // moves. The root may be any kind of object.
        if (!graph_.Find(graph_.rootId)) return Fail("root object id " + std::to_string(graph_.rootId) + " is not in the stream");
        for (const auto& object : graph_.objects()) {
            if (auto* c = std::get_if<ClassObject>(&object.body)) {
                if (!c->metadata->isSystem && !graph_.libraries.count(c->metadata->libraryId))
                    return Fail("class " + c->Name() + " names missing library id " + std::to_string(c->metadata->libraryId));
                for (const auto& v : c->values) {
                    if (!CheckRef(v)) return false;
                }
            } else if (auto* a = std::get_if<ArrayObject>(&object.body)) {
                for (const auto& v : a->elements) {
                    if (!CheckRef(v)) return false;
                }
            }
        }
        // Covers classes named only as member or element types, of which no object need exist.
        for (int32_t lib : classTypeLibraries_) {
            if (!graph_.libraries.count(lib)) return Fail("type information names missing library id " + std::to_string(lib));
        }
        return true;
    }

    std::span<const uint8_t> data_;
    ReadLimits limits_;
    size_t pos_ = 0;
    std::string error_;
    size_t errorAt_ = 0;
    Graph graph_;
    // Keyed by the id of the object whose record spelled out the class.
    std::unordered_map<ObjectId, std::shared_ptr<const ClassMetadata>> metadataById_;
    std::vector<int32_t> classTypeLibraries_;
    size_t cells_ = 0;
    size_t objectCount_ = 0;
};

}  // namespace

// A Reader serves one run only: cursor, error and budgets are never reset.
ReadResult Read(std::span<const uint8_t> bytes, const ReadLimits& limits) { return Reader(bytes, limits).Run(); }

}  // namespace engine::nrbf
