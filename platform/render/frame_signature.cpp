// The fingerprint of a frame's 3D picture (see frame_signature.h).
#include "platform/render/frame_signature.h"

#include <cstring>

namespace engine {

// Eight bytes at a time (a UI's vertices run to hundreds of kilobytes); the
// tail byte by byte. Not a cryptographic hash: frames are not adversaries.
void SignatureHash::Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    constexpr uint64_t kPrime = 1099511628211ull;
    while (size >= 8) {
        uint64_t word;
        // Copying allows input at any alignment, which a direct 64-bit read would not.
        std::memcpy(&word, p, 8);
        h_ = (h_ ^ word) * kPrime;
        // Multiplication carries changes only towards higher bits; this shift folds the high bits
        // back down so they affect the low ones too.
        h_ ^= h_ >> 29;
        p += 8;
        size -= 8;
    }
    while (size--) h_ = (h_ ^ *p++) * kPrime;
}

namespace {

void HashColor(SignatureHash& h, const Color& c) {
    h.Value(c.r);
    h.Value(c.g);
    h.Value(c.b);
    h.Value(c.a);
}

// A missing texture hashes as two zeros. The version is there so that new content under the same
// id changes the result.
void HashTexture(SignatureHash& h, const Texture2D* t) {
    h.Value(t ? t->id() : 0);
    h.Value(t ? t->version() : 0);
}

// Mesh content is represented by id and version rather than by its vertices, which keeps the cost
// per item small.
void HashItem(SignatureHash& h, const DrawItem& d) {
    h.Value(d.mesh ? d.mesh->id() : 0);
    h.Value(d.mesh ? d.mesh->version() : 0);
    h.Value(d.material);
    h.Value(d.shader);
    HashTexture(h, d.texture);
    h.Value(d.model);
    HashColor(h, d.color);
    h.Value(d.firstIndex);
    h.Value(d.indexCount);
    h.Value(d.castShadows);
    h.Value(d.receiveShadows);
    // The material's address stays the same when its tiling or offset is edited in place, so those
    // values are hashed themselves. The colour is already covered by d.color.
    if (d.material) {
        h.Value(d.material->mainTextureScale.x);
        h.Value(d.material->mainTextureScale.y);
        h.Value(d.material->mainTextureOffset.x);
        h.Value(d.material->mainTextureOffset.y);
    }
}

void HashSky(SignatureHash& h, const Material* sky) {
    h.Value(sky);
    if (!sky) return;
    h.Value(sky->shader());
    for (const char* name : {"_TopColor", "_HorizonColor", "_BottomColor"}) HashColor(h, sky->GetColor(name));
    // An absent exponent is hashed as -1, so it differs from one that is set to 0.
    h.Value(sky->HasProperty("_Exponent") ? sky->GetFloat("_Exponent") : -1.0f);
}

}  // namespace

// Feeds the picture's inputs into one hash in a fixed order. Addresses of cameras, materials and
// shaders take part, so a signature can be compared within one run of the program but not stored
// for another. A new setting that changes the picture has to be added here, or a change to it
// leaves the signature as it was.
uint64_t SceneSignature(const FrameList& frame) {
    SignatureHash h;
    h.Value(frame.width);
    h.Value(frame.height);
    h.Value(frame.qualityLevel);
    const QualityLevel& q = frame.quality;
    h.Value(q.antiAliasing);
    h.Value(q.shadows);
    h.Value(q.shadowResolution);
    h.Value(q.shadowDistance);
    h.Value(q.resolutionScale);
    h.Value(q.pixelLighting);

    const SunLight& sun = frame.sun;
    h.Value(sun.present);
    h.Value(sun.direction);
    HashColor(h, sun.color);
    h.Value(sun.intensity);
    h.Value(sun.shadows);
    h.Value(sun.shadowStrength);

    const RenderSettings& s = frame.settings;
    HashSky(h, s.skybox.get());
    HashColor(h, s.ambientLight);
    h.Value(s.fog);
    HashColor(h, s.fogColor);
    h.Value(s.fogMode);
    h.Value(s.fogStartDistance);
    h.Value(s.fogEndDistance);
    h.Value(s.fogDensity);

    h.Value(frame.passCount);
    // Stops at passCount, because reused passes beyond it would bring stale data into the hash.
    for (int i = 0; i < frame.passCount; ++i) {
        const CameraPass& p = frame.passes[size_t(i)];
        h.Value(p.camera);
        h.Value(p.view);
        h.Value(p.projection);
        h.Value(p.position);
        h.Value(p.forward);
        h.Value(p.clearFlags);
        HashColor(h, p.background);
        // The size goes in before the items and marks where each list ends, so moving an item from
        // opaque to transparent changes the hash.
        h.Value(p.opaque.size());
        for (const DrawItem& d : p.opaque) HashItem(h, d);
        h.Value(p.transparent.size());
        for (const DrawItem& d : p.transparent) HashItem(h, d);
        h.Value(p.particles.size());
        for (const ParticleDraw& d : p.particles) {
            HashTexture(h, d.texture);
            h.Value(d.firstVertex);
            h.Value(d.vertexCount);
        }
        // Vertices are hashed as raw memory, so particles that move or change colour give a new
        // signature even when the draw ranges stay equal.
        if (!p.particleVertices.empty())
            h.Bytes(p.particleVertices.data(), p.particleVertices.size() * sizeof(ParticleVertex));
    }
    return h.value();
}

}  // namespace engine
