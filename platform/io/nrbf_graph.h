// A decoded MS-NRBF object graph: class objects with named members, arrays
// and strings, addressed by object id. The reader produces it, the writer
// consumes it, and game code maps its own records to and from it.
#pragma once

#include "platform/io/nrbf_format.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine::nrbf {

using ObjectId = int32_t;

// One member or array slot: nothing, an inline primitive, or a reference to
// another object of the graph (strings included).
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;
    // Primitive payload: integers two's complement, Single/Double as IEEE
    // bits, Boolean 0 or 1, Char as its code point, DateTime/TimeSpan raw.
    uint64_t bits = 0;
    ObjectId ref = 0;
    std::string decimal;  // Decimal values travel as text in the format

    static Value Null() { return {}; }
    static Value Reference(ObjectId id);
    static Value Primitive(PrimitiveType type, uint64_t bits);
    static Value Bool(bool v) { return Primitive(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Int32(int32_t v);
    static Value Single(float v);
    static Value Double(double v);

    bool IsNull() const { return kind == Kind::Null; }
    bool IsPrimitive() const { return kind == Kind::Primitive; }
    bool IsReference() const { return kind == Kind::Reference; }
    // The value as a signed integer, for the integer primitives only.
    std::optional<int64_t> AsInteger() const;
    // The value as a double, for Single and Double only.
    std::optional<double> AsFloating() const;
    std::optional<bool> AsBool() const;

    bool operator==(const Value&) const = default;
};

// Type information of one member (or of an array's elements).
struct MemberInfo {
    std::string name;
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
    std::string typeName;                           // SystemClass, Class
    int32_t libraryId = 0;                          // Class

    bool operator==(const MemberInfo&) const = default;
};

// A class description shared by every object of that class in one stream.
struct ClassMetadata {
    std::string name;
    bool isSystem = false;  // lives in the runtime library: no library record
    int32_t libraryId = 0;
    bool hasMemberTypes = true;
    std::vector<MemberInfo> members;

    int IndexOf(std::string_view memberName) const;
};

struct ClassObject {
    std::shared_ptr<const ClassMetadata> metadata;
    std::vector<Value> values;  // one per metadata member, same order

    const std::string& Name() const { return metadata->name; }
    const Value* Find(std::string_view memberName) const;
};

// Which array record the array came in (and goes out as).
enum class ArrayKind : uint8_t { SinglePrimitive, SingleObject, SingleString, General };

struct ArrayObject {
    ArrayKind kind = ArrayKind::SingleObject;
    BinaryArrayType shape = BinaryArrayType::Single;  // General arrays only
    std::vector<int32_t> lengths;                     // one per rank
    std::vector<int32_t> lowerBounds;                 // offset shapes only
    MemberInfo element;                               // element type; name unused
    std::vector<Value> elements;                      // all ranks flattened, row-major
};

struct StringObject {
    std::string value;
};

struct Object {
    ObjectId id = 0;
    std::variant<ClassObject, ArrayObject, StringObject> body;
};

class Graph {
public:
    ObjectId rootId = 0;
    std::map<int32_t, std::string> libraries;

    // False when the id is taken already.
    bool Add(Object object);
    const Object* Find(ObjectId id) const;
    const ClassObject* FindClass(ObjectId id) const;
    const ArrayObject* FindArray(ObjectId id) const;
    const StringObject* FindString(ObjectId id) const;
    const ClassObject* Root() const { return FindClass(rootId); }
    // Editable access, for code that adjusts a decoded graph before writing it.
    Object* FindMutable(ObjectId id);
    const std::vector<Object>& objects() const { return objects_; }

private:
    std::vector<Object> objects_;
    std::unordered_map<ObjectId, size_t> index_;
};

// Builds a graph for writing: hands out object ids in creation order.
class GraphBuilder {
public:
    int32_t AddLibrary(std::string name);
    ObjectId AddString(std::string value);
    ObjectId AddClass(std::shared_ptr<const ClassMetadata> metadata, std::vector<Value> values);
    ObjectId AddArray(ArrayObject array);
    void SetRoot(ObjectId id) { graph_.rootId = id; }
    Graph Finish() { return std::move(graph_); }

private:
    ObjectId Next() { return nextId_++; }
    Graph graph_;
    ObjectId nextId_ = 1;
};

}  // namespace engine::nrbf
