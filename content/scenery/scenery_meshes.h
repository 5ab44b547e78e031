// Meshes of the world around the track: the distant mesas, islands or city
// towers in a ring round the viewer, and the clouds. Each is one mesh, so the
// whole horizon draws in one call and the clouds in another.
#pragma once

#include "platform/render/mesh.h"

#include <cstdint>

namespace scenery {

// A ring of flat-topped mesas (or, with `rounded`, soft island hills) at
// `radius` round the origin, rising from `foot` below 0 to heights between
// `low` and `high`. The texture's v runs 0 at the foot to 1 at the top.
engine::MeshPtr MakeHillRing(float radius, float low, float high, bool rounded, uint32_t seed);

// Towers in a ring between `inner` and `outer` round the origin, `low` to
// `high` tall, their feet well below 0. Each face maps the window texture
// (four window bays of 12 m by 10 m) once every 48 m across and 40 m up.
engine::MeshPtr MakeCityRing(float inner, float outer, float low, float high, int towers, uint32_t seed);

// `count` clouds, each a cluster of flattened puffs, scattered between
// `inner` and `outer` round the origin at heights of 0 to `spread`.
engine::MeshPtr MakeClouds(int count, float inner, float outer, float spread, uint32_t seed);

// A flattened ball of `radii`, `rings` by `segments` quads, centred on `at`,
// appended to `into` (its normals point outwards).
void AppendPuff(engine::Mesh& into, engine::Vec3 at, engine::Vec3 radii, int rings = 5, int segments = 8);

}  // namespace scenery
