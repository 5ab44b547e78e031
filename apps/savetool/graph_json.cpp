// Graph to JSON. An object met again below itself (a cycle) is shown as
// {"$ref": id} instead of being expanded forever.
#include "apps/savetool/graph_json.h"

#include "platform/io/nrbf_dotnet.h"

#include <bit>
#include <set>

namespace nrbf = engine::nrbf;
using json = nlohmann::ordered_json;

namespace {

class Renderer {
public:
    explicit Renderer(const nrbf::Graph& g) : g_(g) {}

    json Value(const nrbf::Value& v) {
        switch (v.kind) {
            case nrbf::Value::Kind::Null: return nullptr;
            case nrbf::Value::Kind::Primitive: return Primitive(v);
            case nrbf::Value::Kind::Reference: return Object(v.ref);
        }
        return nullptr;
    }

private:
    json Primitive(const nrbf::Value& v) {
        if (auto b = v.AsBool()) return *b;
        if (auto f = v.AsFloating()) return *f;
        if (auto i = v.AsInteger()) return *i;
        if (v.type == nrbf::PrimitiveType::UInt64) return v.bits;
        if (v.type == nrbf::PrimitiveType::Decimal) return v.decimal;
        if (v.type == nrbf::PrimitiveType::Char) return json{{"$char", v.bits}};
        return json{{"$" + std::string(nrbf::PrimitiveTypeName(v.type)), static_cast<int64_t>(v.bits)}};
    }

    json Object(nrbf::ObjectId id) {
        if (const auto* s = g_.FindString(id)) return s->value;
        if (!path_.insert(id).second) return json{{"$ref", id}};
        json out;
        if (const auto* c = g_.FindClass(id)) {
            out = Class(*c);
        } else if (const auto* a = g_.FindArray(id)) {
            out = json::array();
            for (const auto& e : a->elements) out.push_back(Value(e));
        }
        path_.erase(id);
        return out;
    }

    json Class(const nrbf::ClassObject& c) {
        if (c.Name().rfind("System.Collections.Generic.List`1[[", 0) == 0) {
            nrbf::ListView list;
            std::string error;
            if (nrbf::ReadList(g_, nrbf::Value::Reference(IdOf(c)), list, error)) {
                json items = json::array();
                for (const auto* v : list.items) items.push_back(Value(*v));
                return items;
            }
        }
        json out = json::object();
        out["$class"] = c.Name();
        for (size_t i = 0; i < c.values.size(); ++i) out[c.metadata->members[i].name] = Value(c.values[i]);
        return out;
    }

    nrbf::ObjectId IdOf(const nrbf::ClassObject& c) const {
        for (const auto& o : g_.objects()) {
            if (std::get_if<nrbf::ClassObject>(&o.body) == &c) return o.id;
        }
        return 0;
    }

    const nrbf::Graph& g_;
    std::set<nrbf::ObjectId> path_;
};

}  // namespace

json GraphToJson(const nrbf::Graph& graph) { return Renderer(graph).Value(nrbf::Value::Reference(graph.rootId)); }
