// Renders a decoded MS-NRBF graph as JSON for people: class objects as JSON
// objects keyed by member name (with "$class"), .NET generic lists as arrays
// of their entries, arrays flattened, strings and primitives as values.
#pragma once

#include "platform/io/nrbf_graph.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json GraphToJson(const engine::nrbf::Graph& graph);
