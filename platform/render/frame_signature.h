// A fingerprint of the 3D picture a frame list draws: equal fingerprints mean
// the same pixels, so a frame whose fingerprint matches the last one can show
// the last 3D image again and only the UI need be drawn (the menus' showroom
// stands still most of the time; a software rasteriser spends most of a
// frame on it).
//
// It covers everything the backend reads while drawing the 3D scene: the
// size, quality, sun, ambient light, fog and sky colours, each camera pass
// (matrices, clear, background) and each draw (mesh and texture by id and
// edit version, material, shader, transform, colour, index range, shadow
// flags) and the particle vertices. Meshes and textures are named by their
// process-unique ids, so an object freed and another made at its address
// never look alike.
#pragma once

#include "platform/render/render_frame.h"

#include <cstddef>
#include <cstdint>

namespace engine {

uint64_t SceneSignature(const FrameList& frame);

// The same hash over raw bytes, for other parts of the picture (the UI).
class SignatureHash {
public:
    void Bytes(const void* data, size_t size);
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

}  // namespace engine
