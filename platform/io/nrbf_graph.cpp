// Object graph storage and the small value helpers shared by reader, writer
// and the game's record mapping.
#include "platform/io/nrbf_graph.h"

#include <bit>
#include <cassert>

namespace engine::nrbf {

// Stores decoded objects and lets callers reach them by id, and packs primitives into the 64 bits
// of a Value. Graph keeps the objects in a vector in the order they were added, with a map from id
// to position; the typed Find methods go through Find and return null for an unknown id or another
// kind of object. GraphBuilder fills such a graph, drawing the ids of objects and libraries from
// one counter. Pointers handed out by the graph point into its vector, so a later Add may
// invalidate them.
Value Value::Reference(ObjectId id) {
    Value v;
    v.kind = Kind::Reference;
    v.ref = id;
    return v;
}

Value Value::Primitive(PrimitiveType type, uint64_t bits) {
    Value v;
    v.kind = Kind::Primitive;
    v.type = type;
    v.bits = bits;
    return v;
}

Value Value::Int32(int32_t v) {
    // Widening through int64_t fills the upper half with the sign: -1 becomes 64 one bits, the
    // same form the reader produces, so both compare equal and AsInteger returns -1.
    return Primitive(PrimitiveType::Int32, static_cast<uint64_t>(static_cast<int64_t>(v)));
}

Value Value::Single(float v) { return Primitive(PrimitiveType::Single, std::bit_cast<uint32_t>(v)); }

Value Value::Double(double v) { return Primitive(PrimitiveType::Double, std::bit_cast<uint64_t>(v)); }

std::optional<int64_t> Value::AsInteger() const {
    if (kind != Kind::Primitive || !IsIntegerPrimitive(type)) return std::nullopt;
    // UInt64 is the one integer type whose range goes past int64_t; larger values give nothing
    // instead of turning negative.
    if (type == PrimitiveType::UInt64 && bits > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(bits);
}

std::optional<double> Value::AsFloating() const {
    if (kind != Kind::Primitive) return std::nullopt;
    if (type == PrimitiveType::Single) return std::bit_cast<float>(static_cast<uint32_t>(bits));
    if (type == PrimitiveType::Double) return std::bit_cast<double>(bits);
    return std::nullopt;
}

std::optional<bool> Value::AsBool() const {
    if (kind != Kind::Primitive || type != PrimitiveType::Boolean) return std::nullopt;
    return bits != 0;
}

int ClassMetadata::IndexOf(std::string_view memberName) const {
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == memberName) return static_cast<int>(i);
    }
    return -1;
}

const Value* ClassObject::Find(std::string_view memberName) const {
    int i = metadata->IndexOf(memberName);
    if (i < 0 || static_cast<size_t>(i) >= values.size()) return nullptr;
    return &values[static_cast<size_t>(i)];
}

bool Graph::Add(Object object) {
    // The position is recorded before the push, when size() is still the new object's index. A
    // taken id leaves both containers untouched.
    auto [it, inserted] = index_.emplace(object.id, objects_.size());
    if (!inserted) return false;
    objects_.push_back(std::move(object));
    return true;
}

const Object* Graph::Find(ObjectId id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &objects_[it->second];
}

Object* Graph::FindMutable(ObjectId id) {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &objects_[it->second];
}

const ClassObject* Graph::FindClass(ObjectId id) const {
    const Object* o = Find(id);
    return o ? std::get_if<ClassObject>(&o->body) : nullptr;
}

const ArrayObject* Graph::FindArray(ObjectId id) const {
    const Object* o = Find(id);
    return o ? std::get_if<ArrayObject>(&o->body) : nullptr;
}

const StringObject* Graph::FindString(ObjectId id) const {
    const Object* o = Find(id);
    return o ? std::get_if<StringObject>(&o->body) : nullptr;
}

int32_t GraphBuilder::AddLibrary(std::string name) {
    // The same name gives the same id again, so a library is stored once however often it is
    // added.
    for (const auto& [id, existing] : graph_.libraries) {
        if (existing == name) return id;
    }
    int32_t id = Next();
    graph_.libraries.emplace(id, std::move(name));
    return id;
}

ObjectId GraphBuilder::AddString(std::string value) {
    ObjectId id = Next();
    graph_.Add(Object{id, StringObject{std::move(value)}});
    return id;
}

ObjectId GraphBuilder::AddClass(std::shared_ptr<const ClassMetadata> metadata, std::vector<Value> values) {
    // Compiled out under NDEBUG, so callers must keep the counts equal themselves.
    assert(metadata && metadata->members.size() == values.size() && "one value per member");
    ObjectId id = Next();
    graph_.Add(Object{id, ClassObject{std::move(metadata), std::move(values)}});
    return id;
}

ObjectId GraphBuilder::AddArray(ArrayObject array) {
    ObjectId id = Next();
    graph_.Add(Object{id, std::move(array)});
    return id;
}

}  // namespace engine::nrbf
