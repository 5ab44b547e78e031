// Writes a Graph as an MS-NRBF stream the way .NET's BinaryFormatter lays one
// out: header, then the root and every object reachable from it in first-seen
// order, each library record just before its first use, a class's metadata
// written once and reused by id, strings inline, other objects by reference,
// runs of nulls in arrays compressed, and MessageEnd. Object ids are given
// afresh in writing order, so the output depends only on the graph's shape.
#pragma once

#include "platform/io/nrbf_graph.h"

#include <cstdint>
#include <vector>

namespace engine::nrbf {

// The graph must be consistent (references resolve, one value per member,
// primitive members hold primitives); a graph from Read or GraphBuilder is.
std::vector<uint8_t> Write(const Graph& graph);

}  // namespace engine::nrbf
