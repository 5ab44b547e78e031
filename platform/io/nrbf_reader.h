// Reads an MS-NRBF stream (as written by .NET's BinaryFormatter) into a
// Graph. Nothing in the input is trusted: every length, count and id is
// checked against the bytes left and the limits below before use, and a bad
// stream yields an error message instead of a graph.
#pragma once

#include "platform/io/nrbf_graph.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::nrbf {

// Caps on what one stream may ask for; the defaults are far above any save
// file the game writes (a few kilobytes) and keep a hostile file's memory use
// to a few megabytes.
struct ReadLimits {
    size_t maxInputBytes = 4u << 20;
    size_t maxObjects = 1u << 16;      // objects plus library records
    size_t maxMembers = 1024;          // members of one class
    size_t maxArrayLength = 1u << 20;  // elements of one array, all ranks
    size_t maxTotalCells = 1u << 18;   // member values and array slots of the whole graph
    int maxDepth = 64;                 // nesting of records written inline
    int maxRank = 32;
};

struct ReadResult {
    std::optional<Graph> graph;
    std::string error;       // empty when graph is set
    size_t errorOffset = 0;  // byte offset the error was found at

    bool ok() const { return graph.has_value(); }
};

ReadResult Read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
