// .NET type names, List<T> layout and typed member access for MS-NRBF graphs.
#include "platform/io/nrbf_dotnet.h"

#include <cstdint>
#include <limits>

namespace engine::nrbf {

// Maps between plain C++ values and the way .NET lays out List<T> and class members in a graph. On
// the way out, the list builders first add the backing array to the GraphBuilder, then a list
// object whose _items member refers to that array's id, with metadata and values put together in
// the same member order. On the way in, ReadList follows the references back to the array slots,
// while the typed getters look a member up by name and convert its Value. Readers return false for
// a bad value.
std::string GenericListTypeName(std::string_view elementType, std::string_view elementAssembly) {
    std::string name = "System.Collections.Generic.List`1[[";
    name += elementType;
    name += ", ";
    name += elementAssembly;
    name += "]]";
    return name;
}

std::string Int32ListTypeName() { return GenericListTypeName("System.Int32", kCoreLibrary); }

MemberInfo PrimitiveMember(std::string name, PrimitiveType type) {
    MemberInfo m;
    m.name = std::move(name);
    m.type = BinaryType::Primitive;
    m.primitive = type;
    return m;
}

MemberInfo StringMember(std::string name) {
    MemberInfo m;
    m.name = std::move(name);
    m.type = BinaryType::String;
    return m;
}

MemberInfo SystemClassMember(std::string name, std::string typeName) {
    MemberInfo m;
    m.name = std::move(name);
    m.type = BinaryType::SystemClass;
    m.typeName = std::move(typeName);
    return m;
}

namespace {

std::shared_ptr<ClassMetadata> ListMetadata(std::string listTypeName, MemberInfo items) {
    auto m = std::make_shared<ClassMetadata>();
    m->name = std::move(listTypeName);
    m->isSystem = true;
    items.name = "_items";
    // This order has to match ListValues, because values are paired with members by position
    // alone. Moving _items here but not there would pair the array reference with an integer
    // member.
    m->members = {std::move(items), PrimitiveMember("_size", PrimitiveType::Int32),
                  PrimitiveMember("_version", PrimitiveType::Int32)};
    return m;
}

// _version is the list's change counter; a list filled by Add() calls has
// seen one change per entry.
std::vector<Value> ListValues(ObjectId items, size_t count) {
    // The count goes in as _size and again as _version. For three entries in array object 5 the
    // values are a reference to 5, then 3 and 3.
    return {Value::Reference(items), Value::Int32(static_cast<int32_t>(count)), Value::Int32(static_cast<int32_t>(count))};
}

}  // namespace

ObjectId AddInt32List(GraphBuilder& builder, std::span<const int32_t> values) {
    MemberInfo items;
    items.type = BinaryType::PrimitiveArray;
    items.primitive = PrimitiveType::Int32;
    ArrayObject array;
    array.kind = ArrayKind::SinglePrimitive;
    array.element = PrimitiveMember("", PrimitiveType::Int32);
    array.lengths = {static_cast<int32_t>(values.size())};
    array.elements.reserve(values.size());
    for (int32_t v : values) array.elements.push_back(Value::Int32(v));
    ObjectId arrayId = builder.AddArray(std::move(array));
    return builder.AddClass(ListMetadata(Int32ListTypeName(), items), ListValues(arrayId, values.size()));
}

ObjectId AddClassList(GraphBuilder& builder, std::string_view className, int32_t libraryId,
                      std::string_view libraryName, std::span<const ObjectId> elements) {
    MemberInfo items;
    items.type = BinaryType::Class;
    // The member's type is the array, so the element class name gets the [] suffix, while the
    // array's own element type further down carries the bare name.
    items.typeName = std::string(className) + "[]";
    items.libraryId = libraryId;
    ArrayObject array;
    array.kind = ArrayKind::General;
    array.shape = BinaryArrayType::Single;
    array.lengths = {static_cast<int32_t>(elements.size())};
    array.element.type = BinaryType::Class;
    array.element.typeName = std::string(className);
    array.element.libraryId = libraryId;
    array.elements.reserve(elements.size());
    for (ObjectId e : elements) array.elements.push_back(Value::Reference(e));
    ObjectId arrayId = builder.AddArray(std::move(array));
    return builder.AddClass(ListMetadata(GenericListTypeName(className, libraryName), std::move(items)),
                            ListValues(arrayId, elements.size()));
}

bool ReadList(const Graph& graph, const Value& member, ListView& out, std::string& error) {
    out = {};
    if (member.IsNull()) return true;
    const ClassObject* list = member.IsReference() ? graph.FindClass(member.ref) : nullptr;
    if (!list) {
        error = "list member does not refer to a list object";
        return false;
    }
    const Value* items = list->Find("_items");
    const Value* size = list->Find("_size");
    int32_t count = 0;
    if (!items || !size || !ToInt32(*size, count)) {
        error = list->Name() + " lacks _items or _size";
        return false;
    }
    out.present = true;
    // A list without a backing array is accepted only while it claims no entries; it reads as
    // present and empty, unlike a null member.
    if (items->IsNull() && count == 0) return true;
    const ArrayObject* array = items->IsReference() ? graph.FindArray(items->ref) : nullptr;
    if (!array || array->lengths.size() != 1) {
        error = list->Name() + " _items is not a one-dimensional array";
        return false;
    }
    // Slots beyond _size are spare capacity, so a list with _size 3 over 4 slots yields 3 entries.
    // The negative test comes first because the cast would turn -1 into a huge number.
    if (count < 0 || static_cast<size_t>(count) > array->elements.size()) {
        error = list->Name() + " _size " + std::to_string(count) + " does not fit its " +
                std::to_string(array->elements.size()) + " slots";
        return false;
    }
    out.items.reserve(static_cast<size_t>(count));
    // The entries are pointers into the graph's own array, valid only while that graph lives and
    // the array is left unchanged.
    for (int32_t i = 0; i < count; ++i) out.items.push_back(&array->elements[static_cast<size_t>(i)]);
    return true;
}

bool ToInt32(const Value& v, int32_t& out) {
    auto i = v.AsInteger();
    // Any integer primitive is accepted if its value fits: a Byte of 200 gives 200, an Int64 of
    // 3000000000 is refused and `out` stays as it was.
    if (!i || *i < std::numeric_limits<int32_t>::min() || *i > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(*i);
    return true;
}

bool ToSingle(const Value& v, float& out) {
    auto d = v.AsFloating();
    if (!d) return false;
    out = static_cast<float>(*d);
    return true;
}

namespace {

// Returns false in every case so that callers can report and fail in one expression.
bool TypeError(const ClassObject& object, std::string_view name, const char* expected, std::string& error) {
    error = object.Name() + "." + std::string(name) + " is not " + expected;
    return false;
}

}  // namespace

bool GetInt32(const ClassObject& object, std::string_view name, int32_t& out, std::string& error) {
    const Value* v = object.Find(name);
    if (!v) return true;
    return ToInt32(*v, out) || TypeError(object, name, "an Int32", error);
}

bool GetSingle(const ClassObject& object, std::string_view name, float& out, std::string& error) {
    const Value* v = object.Find(name);
    if (!v) return true;
    return ToSingle(*v, out) || TypeError(object, name, "a Single", error);
}

bool GetBool(const ClassObject& object, std::string_view name, bool& out, std::string& error) {
    const Value* v = object.Find(name);
    if (!v) return true;
    auto b = v->AsBool();
    if (!b) return TypeError(object, name, "a Boolean", error);
    out = *b;
    return true;
}

bool GetString(const Graph& graph, const ClassObject& object, std::string_view name, std::string& out,
               std::string& error) {
    const Value* v = object.Find(name);
    if (!v) return true;
    if (v->IsNull()) {
        out.clear();
        return true;
    }
    // Strings are separate objects, so the member holds only an id; the id of an array or class
    // object gives null here and ends in the type error.
    const StringObject* s = v->IsReference() ? graph.FindString(v->ref) : nullptr;
    if (!s) return TypeError(object, name, "a String", error);
    out = s->value;
    return true;
}

}  // namespace engine::nrbf
