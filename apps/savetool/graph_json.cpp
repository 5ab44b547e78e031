// Graph to JSON text, written as it is walked, in the layout of
// nlohmann::json's dump(2) so that the game's own files read the same as
// they always have. See graph_json.h for what a hostile file gets.
//
// The walk is depth first with an explicit stack of open JSON objects and
// arrays. A first pass counts the references to every object reachable from
// the root; an object with two or more is shared and carries "$id" where it is
// printed. A dry run (no output) tells whether anything nests past the depth
// limit, which decides between the plain layout and the "$root"/"$objects" one.
#include "apps/savetool/graph_json.h"

#include "platform/io/nrbf_dotnet.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace nrbf = engine::nrbf;
using json = nlohmann::ordered_json;

namespace {

// Shared strings up to this length are repeated where they are used: a name
// or an address reads better in place than as a reference.
constexpr size_t kRepeatedStringBytes = 32;

bool IsListClass(const nrbf::ClassObject& c) {
    return c.Name().rfind("System.Collections.Generic.List`1[[", 0) == 0;
}

using RefCounts = std::unordered_map<nrbf::ObjectId, int>;

// References to each object reachable from the root; the root counts one
// more, for being the root. Iterative: the graph may be one long chain.
RefCounts CountReferences(const nrbf::Graph& g) {
    RefCounts refs;
    std::vector<nrbf::ObjectId> todo;
    auto see = [&](const nrbf::Value& v) {
        if (v.IsReference() && g.Find(v.ref) && refs[v.ref]++ == 0) todo.push_back(v.ref);
    };
    see(nrbf::Value::Reference(g.rootId));
    while (!todo.empty()) {
        const nrbf::Object* o = g.Find(todo.back());
        todo.pop_back();
        if (const auto* c = std::get_if<nrbf::ClassObject>(&o->body)) {
            for (const auto& v : c->values) see(v);
        } else if (const auto* a = std::get_if<nrbf::ArrayObject>(&o->body)) {
            for (const auto& v : a->elements) see(v);
        }
    }
    return refs;
}

std::string Text(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }
std::string Quote(const std::string& s) { return Text(json(s)); }

json PrimitiveJson(const nrbf::Value& v) {
    if (auto b = v.AsBool()) return *b;
    if (auto f = v.AsFloating()) return *f;
    if (auto i = v.AsInteger()) return *i;
    if (v.type == nrbf::PrimitiveType::UInt64) return v.bits;
    if (v.type == nrbf::PrimitiveType::Decimal) return v.decimal;
    if (v.type == nrbf::PrimitiveType::Char) return json{{"$char", v.bits}};
    return json{{"$" + std::string(nrbf::PrimitiveTypeName(v.type)), static_cast<int64_t>(v.bits)}};
}

class Printer {
public:
    Printer(const nrbf::Graph& g, const RefCounts& refs, const GraphJsonLimits& limits, std::ostream* out,
            bool wrapped)
        : g_(g), refs_(refs), limits_(limits), out_(out), wrapped_(wrapped) {}

    GraphJsonReport Run() {
        if (wrapped_) {
            Frame top;
            top.object = true;
            top.body = Body::Top;
            Push(std::move(top));
        } else {
            Emit(nrbf::Value::Reference(g_.rootId));
        }
        while (!stack_.empty()) {
            if (bytes_ >= limits_.maxBytes) {
                CloseAllCapped();
                break;
            }
            if (!Next()) Close();
        }
        return {capped_, bytes_};
    }

    bool deferredAny() const { return !deferred_.empty(); }

private:
    // What an open JSON object or array is walking through.
    enum class Body {
        Members,   // a class object's members, by name
        Items,     // the entries of a generic list
        Elements,  // the slots of an array
        Values,    // {"$id", "$values"} around a shared list or array
        Top,       // {"$root", "$objects"}
        Deferred,  // the "$objects" array: objects that nested too deep
    };
    struct Frame {
        bool object = false;
        Body body = Body::Members;
        const nrbf::ClassObject* cls = nullptr;
        const nrbf::ArrayObject* array = nullptr;
        std::vector<const nrbf::Value*> items;
        std::vector<std::pair<std::string, std::string>> head;  // members written first, as JSON text
        size_t next = 0;                                        // head entries, then body entries
        size_t written = 0;
    };

    void Write(std::string_view s) {
        bytes_ += s.size();
        if (out_) out_->write(s.data(), static_cast<std::streamsize>(s.size()));
    }
    void Indent(size_t level) {
        static const std::string spaces(256, ' ');
        for (size_t n = level * 2; n > 0;) {
            size_t k = std::min(n, spaces.size());
            Write(std::string_view(spaces).substr(0, k));
            n -= k;
        }
    }

    // The line break and indent before an entry of the innermost frame.
    void StartEntry() {
        Frame& f = stack_.back();
        if (f.written++ > 0) Write(",");
        Write("\n");
        Indent(stack_.size());
    }
    void Key(const std::string& name) {
        Write(Quote(name));
        Write(": ");
    }

    void Push(Frame f) {
        Write(f.object ? "{" : "[");
        stack_.push_back(std::move(f));
    }
    void Close() {
        const bool object = stack_.back().object;
        const bool empty = stack_.back().written == 0;
        stack_.pop_back();
        if (!empty) {
            Write("\n");
            Indent(stack_.size());
        }
        Write(object ? "}" : "]");
    }

    // A one-member object such as {"$ref": 7}, as a value at the current depth.
    void SmallObject(const std::string& key, const std::string& text) {
        Write("{\n");
        Indent(stack_.size() + 1);
        Key(key);
        Write(text);
        Write("\n");
        Indent(stack_.size());
        Write("}");
    }

    // Writes the next entry of the innermost frame; false when it has none left.
    // Emit may push a frame, so nothing here touches `f` after calling it.
    bool Next() {
        Frame& f = stack_.back();
        if (f.next < f.head.size()) {
            auto [key, text] = f.head[f.next++];
            StartEntry();
            Key(key);
            Write(text);
            return true;
        }
        const size_t i = f.next++ - f.head.size();
        switch (f.body) {
            case Body::Members: {
                const auto& members = f.cls->metadata->members;
                if (i >= members.size() || i >= f.cls->values.size()) return false;
                const nrbf::Value& v = f.cls->values[i];
                const std::string& key = KeysOf(*f.cls->metadata)[i];
                StartEntry();
                Key(key);
                Emit(v);
                return true;
            }
            case Body::Items: {
                if (i >= f.items.size()) return false;
                const nrbf::Value& v = *f.items[i];
                StartEntry();
                Emit(v);
                return true;
            }
            case Body::Elements: {
                if (i >= f.array->elements.size()) return false;
                const nrbf::Value& v = f.array->elements[i];
                StartEntry();
                Emit(v);
                return true;
            }
            case Body::Values: {
                if (i > 0) return false;
                Frame inner;
                inner.body = f.array ? Body::Elements : Body::Items;
                inner.array = f.array;
                inner.items = std::move(f.items);
                StartEntry();
                Key("$values");
                Push(std::move(inner));
                return true;
            }
            case Body::Top: {
                if (i > 1) return false;
                StartEntry();
                if (i == 0) {
                    Key("$root");
                    Emit(nrbf::Value::Reference(g_.rootId));
                } else {
                    Key("$objects");
                    Frame deferred;
                    deferred.body = Body::Deferred;
                    Push(std::move(deferred));
                }
                return true;
            }
            case Body::Deferred: {
                if (i >= deferred_.size()) return false;
                const nrbf::ObjectId id = deferred_[i];
                StartEntry();
                Open(id, *g_.Find(id), true);
                return true;
            }
        }
        return false;
    }

    // The JSON keys of a class's members: its names, with a "$" more in front
    // of one that starts with "$" (so that it never passes for one of the
    // print's own keys), and a name met again in the same class (the format
    // allows it) written "$2:name", "$3:name": a JSON reader keeps only one
    // of two equal keys, and the other member's value would be lost.
    const std::vector<std::string>& KeysOf(const nrbf::ClassMetadata& m) {
        auto [it, made] = keys_.try_emplace(&m);
        if (!made) return it->second;
        std::unordered_map<std::string_view, int> seen;
        for (const auto& member : m.members) {
            const int n = ++seen[member.name];
            std::string key = member.name.starts_with('$') ? "$" + member.name : member.name;
            if (n > 1) key = "$" + std::to_string(n) + ":" + key;
            it->second.push_back(std::move(key));
        }
        return it->second;
    }

    int RefsTo(nrbf::ObjectId id) const {
        auto it = refs_.find(id);
        return it == refs_.end() ? 0 : it->second;
    }
    std::string IdText(nrbf::ObjectId id) const { return std::to_string(id); }

    // One value: a scalar, a reference to an object printed elsewhere, or the
    // opening of an object printed here.
    void Emit(const nrbf::Value& v) {
        switch (v.kind) {
            case nrbf::Value::Kind::Null: Write("null"); return;
            case nrbf::Value::Kind::Primitive: Write(Text(PrimitiveJson(v))); return;
            case nrbf::Value::Kind::Reference: break;
        }
        const nrbf::Object* o = g_.Find(v.ref);
        if (!o) {
            Write("null");
            return;
        }
        if (const auto* s = std::get_if<nrbf::StringObject>(&o->body)) {
            if (RefsTo(v.ref) < 2 || s->value.size() <= kRepeatedStringBytes) {
                Write(Quote(s->value));
            } else if (!placed_.insert(v.ref).second) {
                SmallObject("$ref", IdText(v.ref));
            } else {
                Frame f;
                f.object = true;
                f.body = Body::Items;  // no body entries: only the head
                f.head = {{"$id", IdText(v.ref)}, {"$value", Quote(s->value)}};
                Push(std::move(f));
            }
            return;
        }
        if (placed_.count(v.ref)) {
            SmallObject("$ref", IdText(v.ref));
        } else if (static_cast<int>(stack_.size()) >= limits_.maxDepth - 2) {
            // Too deep to open here (a shared array takes two levels, its
            // "$values" one and a reference in it one more): printed later
            // under "$objects".
            placed_.insert(v.ref);
            deferred_.push_back(v.ref);
            SmallObject("$ref", IdText(v.ref));
        } else {
            Open(v.ref, *o, false);
        }
    }

    // Opens the JSON object or array that prints object `id`.
    void Open(nrbf::ObjectId id, const nrbf::Object& o, bool forceId) {
        placed_.insert(id);
        const bool withId = forceId || RefsTo(id) >= 2;
        Frame f;
        if (const auto* c = std::get_if<nrbf::ClassObject>(&o.body)) {
            nrbf::ListView list;
            std::string error;
            if (IsListClass(*c) && nrbf::ReadList(g_, nrbf::Value::Reference(id), list, error) &&
                ListOwnsItems(*c)) {
                // The _items array is this list's alone: shown as the list's entries.
                if (const auto* items = c->Find("_items"); items && items->IsReference()) placed_.insert(items->ref);
                f.items = std::move(list.items);
                f.body = Body::Items;
            } else {
                f.object = true;
                f.cls = c;
                if (withId) f.head.emplace_back("$id", IdText(id));
                f.head.emplace_back("$class", Quote(c->Name()));
                Push(std::move(f));
                return;
            }
        } else if (const auto* a = std::get_if<nrbf::ArrayObject>(&o.body)) {
            f.array = a;
            f.body = Body::Elements;
        } else {
            // A string reached as a deferred object cannot happen (strings never
            // nest), but print it rather than nothing.
            Write(Quote(std::get<nrbf::StringObject>(o.body).value));
            return;
        }
        if (withId) {
            f.object = true;
            f.body = Body::Values;
            f.head.emplace_back("$id", IdText(id));
        }
        Push(std::move(f));
    }

    // A list's items are shown in place of the list only when no other object
    // refers to the same array; a shared array is printed once, by id.
    bool ListOwnsItems(const nrbf::ClassObject& c) const {
        const nrbf::Value* items = c.Find("_items");
        return !items || !items->IsReference() || RefsTo(items->ref) == 1;
    }

    // Closes every open frame with a note that the output stops here.
    void CloseAllCapped() {
        capped_ = true;
        const std::string note = Quote("output capped at " + std::to_string(limits_.maxBytes) + " bytes");
        while (!stack_.empty()) {
            StartEntry();
            if (stack_.back().object) {
                Key("$capped");
                Write(note);
            } else {
                SmallObject("$capped", note);
            }
            Close();
        }
    }

    const nrbf::Graph& g_;
    const RefCounts& refs_;
    GraphJsonLimits limits_;
    std::ostream* out_;
    bool wrapped_;
    std::vector<Frame> stack_;
    std::unordered_set<nrbf::ObjectId> placed_;  // printed, being printed, or waiting under "$objects"
    std::vector<nrbf::ObjectId> deferred_;
    std::unordered_map<const nrbf::ClassMetadata*, std::vector<std::string>> keys_;
    size_t bytes_ = 0;
    bool capped_ = false;
};

}  // namespace

GraphJsonReport WriteGraphJson(const nrbf::Graph& graph, std::ostream& out, const GraphJsonLimits& given) {
    GraphJsonLimits limits = given;
    limits.maxDepth = std::max(limits.maxDepth, 5);  // room for "$root", "$objects" and one shared array
    const RefCounts refs = CountReferences(graph);
    Printer dry(graph, refs, limits, nullptr, false);
    dry.Run();
    return Printer(graph, refs, limits, &out, dry.deferredAny()).Run();
}

std::string GraphJsonText(const nrbf::Graph& graph, const GraphJsonLimits& limits, GraphJsonReport* report) {
    std::ostringstream out;
    GraphJsonReport r = WriteGraphJson(graph, out, limits);
    if (report) *report = r;
    return out.str();
}
