// Renders a decoded MS-NRBF graph as JSON for people: class objects as JSON
// objects keyed by member name (with "$class"), .NET generic lists as arrays
// of their entries, arrays flattened, strings and primitives as values.
//
// A file is not trusted to be small once expanded. An object met a second
// time (shared, or a cycle) is printed once, with "$id", and later as
// {"$ref": id}; a shared list or array is {"$id": id, "$values": [...]}. The
// walk keeps its own stack, so a chain of any length is no danger to the
// tool's. Objects nested deeper than the depth limit are printed afterwards:
// the output is then {"$root": <root>, "$objects": [<deeper objects>]}. Once
// the output passes the byte limit every open object and array is closed with
// a "$capped" note, so the text stays valid JSON and says it is incomplete.
// Keys starting with "$" are the print's own: a member whose name starts with
// "$" gets one more in front ("$id" is shown as "$$id"), and a member name
// repeated in one class is shown as "$2:name" (JSON readers keep only one of
// two equal keys).
#pragma once

#include "platform/io/nrbf_graph.h"

#include <cstddef>
#include <ostream>
#include <string>

struct GraphJsonLimits {
    size_t maxBytes = 8u << 20;  // the note goes in after the first value past this
    int maxDepth = 32;           // JSON objects and arrays open at once
};

struct GraphJsonReport {
    bool capped = false;
    size_t bytes = 0;  // written, notes included
};

GraphJsonReport WriteGraphJson(const engine::nrbf::Graph& graph, std::ostream& out, const GraphJsonLimits& limits = {});

// The same, as a string.
std::string GraphJsonText(const engine::nrbf::Graph& graph, const GraphJsonLimits& limits = {},
                          GraphJsonReport* report = nullptr);
