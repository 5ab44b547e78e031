// The wheels' anti-stuck fans: many short rays from a few origins inside a
// small box, cast against the objects and mesh triangles gathered in that box
// once, with each mesh triangle's exact test given only to the rays that may
// cross it. The hits are those of each ray cast alone.
#include "platform/physics/filtered_ray.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// What the broadphase holds inside a box.
struct ObjectsInBox : public btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// The triangles of a mesh that reach into a box, in the mesh's own frame.
struct TrianglesInBox : public btTriangleCallback {
    struct Triangle {
        btVector3 corners[3];
        int part, index;
    };
    std::vector<Triangle>* out = nullptr;  // appended to
    void processTriangle(btVector3* t, int part, int index) override {
        out->push_back({{t[0], t[1], t[2]}, part, index});
    }
};

// A triangle's plane in world space, to pass over the rays that surely stay
// on one side of it: Bullet's own test rejects a ray whose two ends lie on one
// side, so such a ray can never hit the triangle. The slack is far above the
// rounding of Bullet's single-precision plane distances at these coordinates,
// so a ray that only grazes the plane still gets the exact test, and the hits
// are the very ones a ray-by-ray cast reports.
struct TrianglePlane {
    bool known = false;  // false for a sliver: it always gets the exact test
    double normal[3] = {0, 0, 0};  // unit
    double offset = 0;             // normal . any corner
    double scale = 0;              // the largest coordinate Bullet works with, for the slack
    double corner[3][3];           // world space
    double lo[3], hi[3];           // world box of the corners
    double edgeTolerance = 0;      // how far outside its edges Bullet still counts a hit
    double ab[3], ac[3];           // its edges from corner 0
    double abab, abac, acac;       // and their products

    TrianglePlane(const TrianglesInBox::Triangle& t, const btTransform& meshToWorld) {
        double w[3][3];
        for (int c = 0; c < 3; ++c) {
            const btVector3 p = meshToWorld * t.corners[c];
            for (int i = 0; i < 3; ++i) {
                w[c][i] = p[i];
                scale = std::max({scale, double(std::fabs(t.corners[c][i])), double(std::fabs(p[i]))});
            }
        }
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 3; ++i) corner[c][i] = w[c][i];
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min({w[0][i], w[1][i], w[2][i]});
            hi[i] = std::max({w[0][i], w[1][i], w[2][i]});
            // Bullet's edge test lets a point a ten-thousandth of the
            // triangle's height outside an edge through; twice that over the
            // box's widest side covers it.
            edgeTolerance = std::max(edgeTolerance, 2e-4 * (hi[i] - lo[i]));
        }
        for (int i = 0; i < 3; ++i) scale = std::max(scale, double(std::fabs(meshToWorld.getOrigin()[i])));
        const double e1[3] = {w[1][0] - w[0][0], w[1][1] - w[0][1], w[1][2] - w[0][2]};
        const double e2[3] = {w[2][0] - w[0][0], w[2][1] - w[0][1], w[2][2] - w[0][2]};
        for (int i = 0; i < 3; ++i) {
            ab[i] = e1[i];
            ac[i] = e2[i];
        }
        abab = e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2];
        abac = e1[0] * e2[0] + e1[1] * e2[1] + e1[2] * e2[2];
        acac = e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2];
        const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                             e1[0] * e2[1] - e1[1] * e2[0]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (!(length > 1e-9)) return;
        known = true;
        for (int i = 0; i < 3; ++i) normal[i] = n[i] / length;
        offset = normal[0] * w[0][0] + normal[1] * w[0][1] + normal[2] * w[0][2];
    }
    double Height(const Vec3& p) const { return normal[0] * p.x + normal[1] * p.y + normal[2] * p.z - offset; }
    // Whether a ray that starts `start` above the plane and ends `end` above
    // it (below when negative) surely stays on one side of it.
    bool Misses(double start, double end, double slack) const {
        return known && ((start > slack && end > slack) || (start < -slack && end < -slack));
    }
    // rayScale: the largest coordinate of the rays.
    double Slack(double rayScale) const { return 1e-4 + 1e-5 * (scale + rayScale); }
    // Whether a ray of length `length` from p may reach the triangle at all:
    // it stays inside the ball around p, which must touch the plane, the
    // triangle's box and the triangle itself (each grown by Bullet's edge
    // tolerance and the slack).
    bool InReach(const Vec3& p, double height, double length, double slack) const {
        const double at[3] = {p.x, p.y, p.z};
        return InReach(at, height, length, slack);
    }
    double Height(const double p[3]) const { return normal[0] * p[0] + normal[1] * p[1] + normal[2] * p[2] - offset; }
    bool InReach(const double at[3], double height, double length, double slack) const {
        if (!known) return true;
        const double reach = Reach(length, slack);
        if (std::fabs(height) > reach) return false;
        double outside = 0;
        for (int i = 0; i < 3; ++i) {
            const double gap = std::max({lo[i] - at[i], at[i] - hi[i], 0.0});
            outside += gap * gap;
        }
        if (outside > reach * reach) return false;
        return SquaredDistance(at) <= reach * reach;
    }
    // The distance from p to the triangle when a ray from some point no
    // further than `spread` from p may reach it (as InReach finds it), less
    // than zero for a sliver; otherwise no number (NaN).
    double DistanceInReach(const double at[3], double length, double spread, double slack) const {
        if (!known) return -1;
        const double reach = Reach(length, slack) + spread;
        constexpr double kOut = std::numeric_limits<double>::quiet_NaN();
        if (std::fabs(Height(at)) > reach) return kOut;
        double outside = 0;
        for (int i = 0; i < 3; ++i) {
            const double gap = std::max({lo[i] - at[i], at[i] - hi[i], 0.0});
            outside += gap * gap;
        }
        if (outside > reach * reach) return kOut;
        const double squared = SquaredDistance(at);
        return squared <= reach * reach ? std::sqrt(squared) : kOut;
    }
    // How far from a point InReach lets the triangle lie.
    double Reach(double length, double slack) const { return length + slack + edgeTolerance; }

private:
    // From p to the nearest point of the triangle (the region test of
    // Ericson's Real-Time Collision Detection, 5.1.5), with the edges and
    // their products found once for the triangle: p - b and p - c are p - a
    // less an edge, so their products with the edges follow from p - a's.
    double SquaredDistance(const double p[3]) const {
        auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
        const double ap[3] = {p[0] - corner[0][0], p[1] - corner[0][1], p[2] - corner[0][2]};
        double q[3];
        auto at = [&](double u, double v) {  // corner 0 + u ab + v ac
            for (int i = 0; i < 3; ++i) q[i] = corner[0][i] + u * ab[i] + v * ac[i];
        };
        const double d1 = dot(ab, ap), d2 = dot(ac, ap);
        const double d3 = d1 - abab, d4 = d2 - abac;
        const double d5 = d1 - abac, d6 = d2 - acac;
        const double vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
        if (d1 <= 0 && d2 <= 0) at(0, 0);
        else if (d3 >= 0 && d4 <= d3) at(1, 0);
        else if (vc <= 0 && d1 >= 0 && d3 <= 0) at(d1 / (d1 - d3), 0);
        else if (d6 >= 0 && d5 <= d6) at(0, 1);
        else if (vb <= 0 && d2 >= 0 && d6 <= 0) at(0, d2 / (d2 - d6));
        else if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
            const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
            at(1 - w, w);
        } else {
            const double denom = 1 / (va + vb + vc);
            at(vb * denom, vc * denom);
        }
        const double gap[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
        return dot(gap, gap);
    }
};

// A ray against a few triangles of a mesh, reporting as Bullet's own mesh
// raycast does (the hit normal turned into world space).
struct RayAgainstTriangles : public btTriangleRaycastCallback {
    RayAgainstTriangles() : btTriangleRaycastCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)) {}
    btCollisionWorld::RayResultCallback* result = nullptr;
    const btCollisionObject* object = nullptr;
    btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int part, int index) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = part;
        info.m_triangleIndex = index;
        const btVector3 normal = object->getWorldTransform().getBasis() * normalLocal;
        btCollisionWorld::LocalRayResult hit(object, &info, normal, fraction);
        return result->addSingleResult(hit, true);
    }
};

// An object the fan may hit; for a static mesh, the range of its triangles
// in the box within the fan's flat lists.
struct FanTarget {
    const btCollisionObject* object;
    btTransform toLocal;  // world to the mesh's frame
    bool mesh = false;
    size_t firstPlane = 0, endPlane = 0;
    bool startsInside = false;  // whether the origin being cast lies strictly inside its box
};

// One ray of the fan made ready for Bullet's exact tests, set up exactly as
// a ray cast alone is.
struct FanRay {
    btVector3 inverse{0, 0, 0};
    unsigned signs[3] = {0, 0, 0};
    btScalar lambdaMax = 0;
    bool aimed = false;  // whether inverse, signs and lambdaMax are made for this ray

    void Begin(FilteredRay& cb, Vec3 origin, Vec3 unit, float len) {
        const Vec3 end = origin + unit * len;
        cb.from = ToBt(origin);
        cb.to = ToBt(end);
        cb.length = Vec3::Distance(origin, end);  // as CastFiltered measures it
        aimed = false;
    }
    // The broadphase's own ray walk, leaf by leaf, so the same objects
    // get the exact test as when each ray is cast alone.
    void Aim(const FilteredRay& cb) {
        btVector3 dir = cb.to - cb.from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            signs[i] = inverse[i] < btScalar(0);
        }
        lambdaMax = dir.dot(cb.to - cb.from);
        aimed = true;
    }
    // The world's broadphase is a btDbvtBroadphase (made above).
    bool MayReach(const FilteredRay& cb, const btCollisionObject& o) {
        if (!aimed) Aim(cb);
        const auto* proxy = static_cast<const btDbvtProxy*>(o.getBroadphaseHandle());
        btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
        btScalar tmin = 1, lambdaMin = 0;
        return btRayAabb2(cb.from, inverse, signs, bounds, tmin, lambdaMin, lambdaMax);
    }
    // Whether every ray of some length from `from` surely reaches o's box,
    // as it does when it starts strictly inside it: each slab is then entered
    // before the start and left after it (distinct floats never differ by
    // zero, and no product by an inverse, at least 1 in size, loses that
    // sign), so the walk above lets it through.
    static bool StartsInside(const btVector3& from, const btCollisionObject& o) {
        const auto* proxy = static_cast<const btDbvtProxy*>(o.getBroadphaseHandle());
        const btVector3& lo = proxy->leaf->volume.Mins();
        const btVector3& hi = proxy->leaf->volume.Maxs();
        return lo.x() < from.x() && from.x() < hi.x() && lo.y() < from.y() && from.y() < hi.y() && lo.z() < from.z() &&
               from.z() < hi.z();
    }
    // Whether this ray is long enough for that: its length along its own
    // direction comes out above zero (an end a mere rounding from its start
    // could make the direction no number at all).
    static bool LongEnough(const FilteredRay& cb) {
        const btVector3 d = cb.to - cb.from;
        return std::max({std::fabs(d.x()), std::fabs(d.y()), std::fabs(d.z())}) > btScalar(1e-10);
    }
};

// The lists one fan fills, kept between fans: each wheel casts one every
// frame, and their memory would otherwise be asked for and given back each
// time. One set per thread, as a cast never starts another.
struct FanScratch {
    ObjectsInBox inBox;
    ObjectsInBox around;  // over a cache's box, for the solids it keeps
    std::vector<FanTarget> targets;
    // Every mesh triangle in the box, target after target: where it and its
    // plane lie in the cache's lists (or in the fan's own, without a cache),
    // and the plane's slack.
    std::vector<uint32_t> picked;
    const TrianglesInBox::Triangle* triangleSource = nullptr;
    const TrianglePlane* planeSource = nullptr;
    std::vector<TrianglesInBox::Triangle> ownTriangles;
    std::vector<TrianglePlane> ownPlanes;
    const TrianglePlane& Plane(size_t p) const { return planeSource[picked[p]]; }
    const TrianglesInBox::Triangle& Triangle(size_t p) const { return triangleSource[picked[p]]; }
    std::vector<double> slack;
    // The planes some origin of the fan may reach; every origin looks among
    // these alone.
    std::vector<uint32_t> screened;
    // Per screened plane, its distance from the origins' middle (below zero
    // when unknown: each origin then tests it in full), and that middle.
    std::vector<double> fromMiddle;
    double middle[3] = {0, 0, 0};
    std::vector<size_t> owner;  // per plane: its target
    // Per plane, where its normal . direction for every direction of the
    // fan starts in `along` (found when first needed: alongFor holds the fan
    // it was found for), and the least and greatest of them.
    uint64_t fan = 0;
    std::vector<uint64_t> alongFor;
    std::vector<size_t> alongAt;
    std::vector<double> along, leastAlong, mostAlong;
    size_t alongUsed = 0;  // how much of `along` this fan has filled
    // Per plane, how its products run over the fan's directions in order:
    // falling to the turn then rising (a valley), rising then falling (a
    // peak), or neither; a fan's directions sweep an arc of one plane, so
    // they are nearly always one of the first two.
    enum Shape : unsigned char { kValley, kPeak, kUneven };
    std::vector<size_t> turn;
    std::vector<Shape> shape;
    std::vector<float> unitX, unitY, unitZ;  // the fan's directions made unit
    Vec3 Unit(size_t k) const { return {unitX[k], unitY[k], unitZ[k]}; }
    // Per origin: the planes in reach and its height over each; per
    // direction, which of up to 64 of them its ray may cross (all clear
    // between origins: each is cleared as it is read).
    std::vector<size_t> near;
    std::vector<double> heights;
    std::vector<uint64_t> crossing;
};

double LargestCoordinate(const Vec3& a) {
    return std::max({std::fabs(double(a.x)), std::fabs(double(a.y)), std::fabs(double(a.z))});
}

// How far p lies outside a world box (zero inside it).
double OutsideBox(const Vec3& p, const btVector3& lo, const btVector3& hi) {
    const double at[3] = {p.x, p.y, p.z};
    double outside = 0;
    for (int i = 0; i < 3; ++i) {
        const double gap = std::max({double(lo[i]) - at[i], at[i] - double(hi[i]), 0.0});
        outside += gap * gap;
    }
    return std::sqrt(outside);
}

// Whether the segment from `at` along `unit` for `length` may meet the box
// [lo, hi]: false only when it surely stays outside (slab by slab).
bool SegmentMayMeet(const double at[3], const Vec3& unit, double length, const double lo[3], const double hi[3]) {
    double enter = 0, leave = length;
    const double d[3] = {unit.x, unit.y, unit.z};
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (at[i] < lo[i] || at[i] > hi[i]) return false;
            continue;
        }
        double t0 = (lo[i] - at[i]) / d[i], t1 = (hi[i] - at[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

// The meshes' triangles in a box around where the caster last looked, each
// mesh's as it stood then. Valid while the caster's box stays inside it, the
// world's collider objects are the ones it was made with, and each mesh
// stands where it stood.
struct RaycastFanCache::State {
    struct Mesh {
        const btCollisionObject* object;
        btTransform worldTransform, toLocal;  // toLocal: its inverse
        size_t first, end;  // its triangles and planes
    };
    // What a fan needs to pass over a triangle outside its box, kept together
    // so the pass reads little.
    struct Bounds {
        double lo[3], hi[3];
        double edgeTolerance, scale;
    };
    uint64_t generation = 0;
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};
    // Where the caster's last box stood, and how far it moved since the one
    // before: the searched box reaches further the way it goes.
    btVector3 last{0, 0, 0}, moved{0, 0, 0};
    bool seen = false;
    std::vector<Mesh> meshes;
    std::vector<TrianglesInBox::Triangle> triangles;
    std::vector<TrianglePlane> planes;
    std::vector<Bounds> bounds;
    // The solid static objects whose broadphase bounds touched a box (from
    // solidsLo to solidsHi) while the world's solid layout was solidsFor.
    uint64_t solidsFor = 0;
    btVector3 solidsLo{0, 0, 0}, solidsHi{0, 0, 0};
    std::vector<const btCollisionObject*> solids;

    static State& Of(RaycastFanCache& cache) {
        if (!cache.state_) cache.state_ = std::make_unique<State>();
        return *cache.state_;
    }
    static void CountSearch(RaycastFanCache& cache) { ++cache.searches_; }
};

RaycastFanCache::RaycastFanCache() = default;
RaycastFanCache::~RaycastFanCache() = default;
RaycastFanCache::RaycastFanCache(const RaycastFanCache&) {}
RaycastFanCache& RaycastFanCache::operator=(const RaycastFanCache& other) {
    if (this != &other) state_.reset();
    return *this;
}

uint64_t NextObjectGeneration() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

namespace {

// How far around the caster's box the meshes are searched when the cache is
// filled. A wider box holds more triangles to pass over in every fan, a
// narrower one is left sooner and searched again. A caster on the move is
// searched a little way around and far ahead, the way it went since its last
// fan (a wheel rolls on along nearly the same line for many frames); one that
// stood still, or is first seen, all round. (Over the ladders 0.25 m around
// and twelve frames ahead cost least of 0 to 2 m and 8 to 25 frames; 2 m all
// round was the cheapest box that ignored the motion.)
constexpr float kCacheMargin = 2.0f;         // for a caster standing still
constexpr float kCacheAround = 0.25f;        // for a caster on the move, every way
constexpr float kCacheAheadFrames = 12.0f;   // and this many of its last moves ahead
constexpr float kCacheAheadMost = 6.0f;      // but no further than this
constexpr float kStandingStill = 0.01f;      // the most a caster standing still moves a frame, per axis

// The fan, done in two halves: the objects and mesh triangles in the box are
// gathered once (Gather), then each origin casts every direction (Cast).
// A mesh triangle gets Bullet's exact test from a ray only when the ray may
// cross its plane, which is decided per origin for all directions at once
// where it can be; any other shape gets it from every ray that may reach its
// box. The hits are those of each ray cast alone, in no particular order.
struct FanCast {
    PhysicsWorld::Impl& impl;
    FanScratch& s;
    FilteredRay cb;
    float len = 0;

    FanCast(PhysicsWorld::Impl& world, FanScratch& scratch, std::vector<RaycastHit>& hits, const Rigidbody* skipBody,
        int32_t layerMask, bool hitTriggers)
        : impl(world), s(scratch) {
        cb.impl = &impl;
        cb.mask = layerMask;
        cb.hitTriggers = hitTriggers;
        cb.skipBody = nullptr;
        if (skipBody)
            if (auto it = impl.bodies.find(const_cast<Rigidbody*>(skipBody)); it != impl.bodies.end())
                cb.skipBody = it->second.get();
        cb.all = &hits;
    }

    // rayScale: the largest coordinate of the rays' origins plus their length.
    // False when nothing in the box can be hit.
    bool Gather(Vec3 boxMin, Vec3 boxMax, float maxDistance, double rayScale, RaycastFanCache* cache = nullptr) {
        len = std::min(maxDistance, kLongestRay);
        s.inBox.objects.clear();
        // Triggers are left out of a kept list, so it serves only fans that
        // never hit them.
        RaycastFanCache::State* c = cache && !cb.hitTriggers ? &RaycastFanCache::State::Of(*cache) : nullptr;
        const bool kept = c && FromKeptSolids(*c, boxMin, boxMax);
        if (!kept) impl.world->getBroadphase()->aabbTest(ToBt(boxMin), ToBt(boxMax), s.inBox);
        if (cache) Prepare(RaycastFanCache::State::Of(*cache), boxMin, boxMax);
        if (c && !kept) KeepSolids(*c);
        GatherTargets(boxMin, boxMax, cache);
        if (s.targets.empty()) return false;
        s.slack.clear();
        s.owner.clear();
        for (size_t t = 0; t < s.targets.size(); ++t)
            for (size_t p = s.targets[t].firstPlane; p < s.targets[t].endPlane; ++p) {
                s.slack.push_back(s.Plane(p).Slack(rayScale));
                s.owner.push_back(t);
            }
        s.screened.resize(s.picked.size());
        for (size_t p = 0; p < s.picked.size(); ++p) s.screened[p] = uint32_t(p);
        s.fromMiddle.assign(s.picked.size(), -1);
        return true;
    }

    // Passes over, for every origin at once, the planes none of them can
    // reach, and keeps each other one's distance from the origins' middle.
    // Height, the distance to a box and the distance to a triangle each
    // change by no more than a point moves, so a plane out of reach of the
    // middle by more than the origins' spread is out of reach of each of
    // them; and an origin whose distance from the middle, added to or taken
    // from the plane's, leaves it surely in or out of reach needs no test of
    // its own (see Cast). The planes each origin tries are the same as
    // without this.
    void Screen(std::span<const Vec3> origins) {
        if (origins.size() < 2 || s.picked.empty()) return;
        double* middle = s.middle;
        middle[0] = middle[1] = middle[2] = 0;
        for (Vec3 o : origins) {
            middle[0] += o.x;
            middle[1] += o.y;
            middle[2] += o.z;
        }
        for (int i = 0; i < 3; ++i) middle[i] /= double(origins.size());
        double spread = 0;
        for (Vec3 o : origins) spread = std::max(spread, FromMiddle(o));
        size_t kept = 0;
        for (const uint32_t p : s.screened) {
            const double distance = s.Plane(p).DistanceInReach(middle, double(len), spread, s.slack[p]);
            if (std::isnan(distance)) continue;
            s.fromMiddle[kept] = distance;
            s.screened[kept++] = p;
        }
        s.screened.resize(kept);
    }

    // How far an origin lies from the origins' middle, grown far above the
    // rounding of these sums and distances (as the fan's other margins are).
    double FromMiddle(Vec3 o) const {
        const double d[3] = {o.x - s.middle[0], o.y - s.middle[1], o.z - s.middle[2]};
        return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + 1e-3 +
               1e-5 * (LargestCoordinate(o) + double(len));
    }

    // The broadphase's objects in the box, as its own query finds them, from
    // the solids the cache keeps and the bodies: false (and none) when the
    // kept solids may not be all of them. A solid static object's bounds
    // change only as the world's solid layout does (the broadphase may
    // later shrink a leaf to the object's bounds, never grow it), so one
    // that missed the kept box then misses every box inside it now. Bodies
    // and triggers move by themselves; triggers are never hit here, and the
    // bodies are tested as they stand.
    bool FromKeptSolids(const RaycastFanCache::State& c, Vec3 boxMin, Vec3 boxMax) {
        const btVector3 lo = ToBt(boxMin), hi = ToBt(boxMax);
        if (c.solidsFor != impl.solidLayout || !Within(lo, hi, c.solidsLo, c.solidsHi)) return false;
        const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        const auto touches = [&](const btCollisionObject& o) {
            const auto* proxy = static_cast<const btDbvtProxy*>(o.getBroadphaseHandle());
            return proxy && Intersect(proxy->leaf->volume, box);
        };
        for (const btCollisionObject* o : c.solids)
            if (touches(*o)) s.inBox.objects.push_back(o);
        for (const BodySlot* b : impl.bodyOrder)
            if (b->inWorld && b->body && touches(*b->body)) s.inBox.objects.push_back(b->body.get());
        return true;
    }

    // Keeps the solid static objects in the cache's box, for the fans after
    // this one.
    void KeepSolids(RaycastFanCache::State& c) {
        s.around.objects.clear();
        impl.world->getBroadphase()->aabbTest(c.lo, c.hi, s.around);
        c.solids.clear();
        for (const btCollisionObject* o : s.around.objects)
            if (o->getUserIndex() == kOwnerCollider && !static_cast<const ColliderSlot*>(o->getUserPointer())->isTrigger)
                c.solids.push_back(o);
        c.solidsFor = impl.solidLayout;
        c.solidsLo = c.lo;
        c.solidsHi = c.hi;
    }

    static bool Within(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi) {
        return lo.x() >= outerLo.x() && lo.y() >= outerLo.y() && lo.z() >= outerLo.z() && hi.x() <= outerHi.x() &&
               hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
    }

    // Starts the cache afresh, before the fan takes anything from it, when
    // the box left the searched one, the world's objects changed or a mesh
    // in the box moved; a mesh first met inside a still good cache is added
    // to it later.
    void Prepare(RaycastFanCache::State& c, Vec3 boxMin, Vec3 boxMax) {
        const btVector3 lo = ToBt(boxMin), hi = ToBt(boxMax);
        const btVector3 now = (lo + hi) * 0.5f;
        c.moved = c.seen ? now - c.last : btVector3(0, 0, 0);
        c.last = now;
        c.seen = true;
        const bool inside = lo.x() >= c.lo.x() && lo.y() >= c.lo.y() && lo.z() >= c.lo.z() && hi.x() <= c.hi.x() &&
                            hi.y() <= c.hi.y() && hi.z() <= c.hi.z();
        bool fresh = c.generation != impl.objectGeneration || !inside;
        for (const btCollisionObject* o : s.inBox.objects)
            for (const RaycastFanCache::State::Mesh& m : c.meshes)
                if (m.object == o && !SameBits(m.worldTransform, o->getWorldTransform())) fresh = true;  // its inverse is kept
        if (!fresh) return;
        c.generation = impl.objectGeneration;
        const bool still = std::fabs(c.moved.x()) < kStandingStill && std::fabs(c.moved.y()) < kStandingStill &&
                           std::fabs(c.moved.z()) < kStandingStill;
        const float around = still ? kCacheMargin : kCacheAround;
        c.lo = lo - btVector3(around, around, around);
        c.hi = hi + btVector3(around, around, around);
        if (!still)
            for (int a = 0; a < 3; ++a) {
                const float ahead = std::min(kCacheAheadFrames * std::fabs(c.moved[a]), kCacheAheadMost);
                if (c.moved[a] > 0) c.hi[a] += ahead;
                else c.lo[a] -= ahead;
            }
        c.meshes.clear();
        c.triangles.clear();
        c.planes.clear();
        c.bounds.clear();
    }

    // The objects in the box the fan may hit, and their triangles in it.
    void GatherTargets(Vec3 boxMin, Vec3 boxMax, RaycastFanCache* cache) {
        s.targets.clear();
        s.picked.clear();
        s.ownTriangles.clear();
        s.ownPlanes.clear();
        RaycastFanCache::State* c = cache ? &RaycastFanCache::State::Of(*cache) : nullptr;
        // A mesh is searched once for the triangles in the box; each ray is
        // then tested against those alone (every triangle a ray in the box
        // can cross reaches into the box).
        const btVector3 centre = ToBt((boxMin + boxMax) * 0.5f), half = ToBt((boxMax - boxMin) * 0.5f);
        TrianglesInBox found;
        found.out = &s.ownTriangles;
        for (const btCollisionObject* o : s.inBox.objects) {
            if (!cb.needsCollision(const_cast<btCollisionObject*>(o)->getBroadphaseHandle())) continue;
            // A collider of its own whose hits would all be dropped (most
            // often a trigger) is not cast against at all.
            if (o->getUserIndex() == kOwnerCollider &&
                cb.Rejects(*static_cast<const ColliderSlot*>(o->getUserPointer())))
                continue;
            FanTarget target{o, btTransform::getIdentity(), false, s.picked.size(), s.picked.size()};
            if (o->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && c) {
                const RaycastFanCache::State::Mesh* mesh = CachedTriangles(*cache, *c, *o, boxMin, boxMax);
                if (s.picked.size() == target.firstPlane) continue;
                target.toLocal = mesh->toLocal;
                target.mesh = true;
                target.endPlane = s.picked.size();
            } else if (o->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
                const btTransform toLocal = o->getWorldTransform().inverse();
                target.toLocal = toLocal;
                const btVector3 localCentre = toLocal * centre;
                const btVector3 localHalf = toLocal.getBasis().absolute() * half;
                const size_t first = s.ownTriangles.size();
                static_cast<const btBvhTriangleMeshShape*>(o->getCollisionShape())
                    ->processAllTriangles(&found, localCentre - localHalf, localCentre + localHalf);
                if (s.ownTriangles.size() == first) continue;
                for (size_t i = first; i < s.ownTriangles.size(); ++i) {
                    s.ownPlanes.emplace_back(s.ownTriangles[i], o->getWorldTransform());
                    s.picked.push_back(uint32_t(i));
                }
                target.mesh = true;
                target.endPlane = s.picked.size();
            }
            s.targets.push_back(target);
        }
        if (c) {
            s.triangleSource = c->triangles.data();
            s.planeSource = c->planes.data();
        } else {
            s.triangleSource = s.ownTriangles.data();
            s.planeSource = s.ownPlanes.data();
        }
    }

    // Whether two transforms hold the very same numbers.
    static bool SameBits(const btTransform& a, const btTransform& b) {
        for (int r = 0; r < 3; ++r)
            for (int i = 0; i < 3; ++i)
                if (std::bit_cast<uint32_t>(a.getBasis()[r][i]) != std::bit_cast<uint32_t>(b.getBasis()[r][i]))
                    return false;
        for (int i = 0; i < 3; ++i)
            if (std::bit_cast<uint32_t>(a.getOrigin()[i]) != std::bit_cast<uint32_t>(b.getOrigin()[i])) return false;
        return true;
    }

    // The triangles of mesh o that reach into the box, from the cache (the
    // mesh searched first when the cache does not hold it), picked for the fan. Those the cache holds
    // beyond the box are left out when their corners' box stays clear of it
    // by more than any hit could lie outside a triangle; the rest are
    // harmless, as a ray that cannot cross a triangle never hits it.
    const RaycastFanCache::State::Mesh* CachedTriangles(RaycastFanCache& cache, RaycastFanCache::State& c,
                                                        const btCollisionObject& o, Vec3 boxMin, Vec3 boxMax) {
        const btVector3 lo = ToBt(boxMin), hi = ToBt(boxMax);
        // Prepare has made the cache hold this mesh as it stands, if at all.
        RaycastFanCache::State::Mesh* mesh = nullptr;
        for (RaycastFanCache::State::Mesh& m : c.meshes)
            if (m.object == &o) mesh = &m;
        if (!mesh) {
            RaycastFanCache::State::CountSearch(cache);
            const btTransform toLocal = o.getWorldTransform().inverse();
            const btVector3 centre = (c.lo + c.hi) * 0.5f, half = (c.hi - c.lo) * 0.5f;
            const btVector3 localCentre = toLocal * centre;
            const btVector3 localHalf = toLocal.getBasis().absolute() * half;
            const size_t first = c.triangles.size();
            TrianglesInBox found;
            found.out = &c.triangles;
            static_cast<const btBvhTriangleMeshShape*>(o.getCollisionShape())
                ->processAllTriangles(&found, localCentre - localHalf, localCentre + localHalf);
            for (size_t i = first; i < c.triangles.size(); ++i) {
                const TrianglePlane& plane = c.planes.emplace_back(c.triangles[i], o.getWorldTransform());
                c.bounds.push_back({{plane.lo[0], plane.lo[1], plane.lo[2]},
                                    {plane.hi[0], plane.hi[1], plane.hi[2]},
                                    plane.edgeTolerance,
                                    plane.scale});
            }
            c.meshes.push_back({&o, o.getWorldTransform(), toLocal, first, c.triangles.size()});
            mesh = &c.meshes.back();
        }
        const double boxScale = LargestCoordinate(boxMin) + LargestCoordinate(boxMax);
        const double boxLo[3] = {lo.x(), lo.y(), lo.z()}, boxHi[3] = {hi.x(), hi.y(), hi.z()};
        for (size_t i = mesh->first; i < mesh->end; ++i) {
            const RaycastFanCache::State::Bounds& b = c.bounds[i];
            // As TrianglePlane::Slack gives it for the box.
            const double gap = 1e-3 + b.edgeTolerance + (1e-4 + 1e-5 * (b.scale + boxScale));
            bool apart = false;
            for (int a = 0; a < 3; ++a) apart = apart || b.lo[a] > boxHi[a] + gap || b.hi[a] < boxLo[a] - gap;
            if (!apart) s.picked.push_back(uint32_t(i));
        }
        return mesh;
    }

    // The directions every origin casts, each made unit once (one of no
    // length casts nothing, as a single ray of no length does not), and each
    // plane's products with them forgotten.
    void SetDirections(const Vec3* directions, size_t count) {
        s.unitX.resize(count);
        s.unitY.resize(count);
        s.unitZ.resize(count);
        size_t kept = 0;
        const auto keep = [&](Vec3 unit) {
            s.unitX[kept] = unit.x;
            s.unitY[kept] = unit.y;
            s.unitZ[kept] = unit.z;
            ++kept;
        };
        size_t k = 0;
#if defined(__SSE2__)
        // Four at a time with the very operations Vec3::Normalized and
        // SqrMagnitude do one by one (IEEE square roots and quotients round
        // alike in every lane).
        static_assert(sizeof(Vec3) == 3 * sizeof(float));
        for (; k + 4 <= count; k += 4) {
            // Four directions are twelve floats: x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3.
            const float* at = &directions[k].x;
            const __m128 a = _mm_loadu_ps(at), b = _mm_loadu_ps(at + 4), c = _mm_loadu_ps(at + 8);
            const __m128 vx = _mm_shuffle_ps(a, _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 3, 0));
            const __m128 vy = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)),
                                             _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0));
            const __m128 vz = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)),
                                             _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)), _MM_SHUFFLE(2, 0, 2, 0));
            const __m128 squared = _mm_add_ps(_mm_add_ps(_mm_mul_ps(vx, vx), _mm_mul_ps(vy, vy)), _mm_mul_ps(vz, vz));
            const __m128 length = _mm_sqrt_ps(squared);
            const __m128 longEnough = _mm_cmpgt_ps(length, _mm_set1_ps(1e-5f));
            const __m128 ux = _mm_and_ps(longEnough, _mm_div_ps(vx, length));
            const __m128 uy = _mm_and_ps(longEnough, _mm_div_ps(vy, length));
            const __m128 uz = _mm_and_ps(longEnough, _mm_div_ps(vz, length));
            const __m128 unitSquared =
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(ux, ux), _mm_mul_ps(uy, uy)), _mm_mul_ps(uz, uz));
            const int kept4 = _mm_movemask_ps(_mm_cmpneq_ps(unitSquared, _mm_setzero_ps()));
            if (kept4 == 15) {
                _mm_storeu_ps(s.unitX.data() + kept, ux);
                _mm_storeu_ps(s.unitY.data() + kept, uy);
                _mm_storeu_ps(s.unitZ.data() + kept, uz);
                kept += 4;
                continue;
            }
            alignas(16) float x[4], y[4], z[4];
            _mm_store_ps(x, ux);
            _mm_store_ps(y, uy);
            _mm_store_ps(z, uz);
            for (int j = 0; j < 4; ++j)
                if (kept4 & (1 << j)) keep({x[j], y[j], z[j]});
        }
#endif
        for (; k < count; ++k) {
            const Vec3 unit = directions[k].Normalized();
            if (unit.SqrMagnitude() != 0) keep(unit);
        }
        s.unitX.resize(kept);
        s.unitY.resize(kept);
        s.unitZ.resize(kept);
        // Each plane's products are found afresh for this fan; what an
        // earlier fan left behind is told apart by its stamp.
        ++s.fan;
        if (s.alongFor.size() < s.picked.size()) s.alongFor.resize(s.picked.size(), 0);
        if (s.alongAt.size() < s.picked.size()) {
            s.alongAt.resize(s.picked.size());
            s.leastAlong.resize(s.picked.size());
            s.mostAlong.resize(s.picked.size());
            s.turn.resize(s.picked.size());
            s.shape.resize(s.picked.size());
        }
        s.alongUsed = 0;
        if (s.crossing.size() < kept) s.crossing.resize(kept, 0);
    }

    // Every direction from one origin.
    void Cast(Vec3 origin) {
        const size_t count = s.unitX.size();
        if (count == 0) return;
        FanRay ray;
        // Shapes other than meshes: every ray that may reach the object's box
        // gets the exact test. A ray stays within its length of the origin,
        // so an object whose box is further away than that is passed over.
        const double ballSlack = 1e-3 + 1e-5 * (LargestCoordinate(origin) + double(len));
        for (const FanTarget& target : s.targets) {
            if (target.mesh) continue;
            const btCollisionObject* o = target.object;
            const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
            if (OutsideBox(origin, proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()) > double(len) + ballSlack)
                continue;
            // Most directions pass far from a small object's box: a
            // segment test against the box grown by far more than the
            // rounding of the ray's own set-up passes over them before that
            // set-up is made.
            const btVector3 lo = proxy->leaf->volume.Mins(), hi = proxy->leaf->volume.Maxs();
            double grownLo[3], grownHi[3];
            for (int i = 0; i < 3; ++i) {
                const double scale = std::max(std::fabs(double(lo[i])), std::fabs(double(hi[i])));
                const double margin = 1e-3 + 1e-5 * (scale + LargestCoordinate(origin) + double(len));
                grownLo[i] = double(lo[i]) - margin;
                grownHi[i] = double(hi[i]) + margin;
            }
            const double at[3] = {origin.x, origin.y, origin.z};
            for (size_t k = 0; k < count; ++k) {
                if (!SegmentMayMeet(at, s.Unit(k), double(len), grownLo, grownHi)) continue;
                ray.Begin(cb, origin, s.Unit(k), len);
                if (!ray.MayReach(cb, *o)) continue;
                btTransform from, to;
                from.setIdentity();
                to.setIdentity();
                from.setOrigin(cb.from);
                to.setOrigin(cb.to);
                btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                                o->getWorldTransform(), cb);
            }
        }
        if (s.picked.empty()) return;
        // The triangles in reach of this origin and its height over each.
        s.near.clear();
        s.heights.clear();
        // A plane whose distance from the middle is known is in reach of
        // this origin when that distance and this origin's from the middle
        // make it so either way, and out of it when they leave it out either way.
        const double fromMiddle = FromMiddle(origin);
        for (size_t i = 0; i < s.screened.size(); ++i) {
            const uint32_t p = s.screened[i];
            const TrianglePlane& plane = s.Plane(p);
            const double height = plane.Height(origin);
            const double distance = s.fromMiddle[i];
            if (distance >= 0) {
                const double reach = plane.Reach(double(len), s.slack[p]);
                if (distance - fromMiddle > reach) continue;
                if (distance + fromMiddle > reach && !plane.InReach(origin, height, double(len), s.slack[p])) continue;
            } else if (!plane.InReach(origin, height, double(len), s.slack[p])) {
                continue;
            }
            s.near.push_back(p);
            s.heights.push_back(height);
        }
        // A ray's end lies height + length x (normal . direction) over a
        // plane; a plane every direction stays on one side of (by the least
        // or greatest of those products) is passed over for the whole origin.
        const btVector3 from = ToBt(origin);
        for (FanTarget& target : s.targets)
            if (target.mesh) target.startsInside = FanRay::StartsInside(from, *target.object);
        RayAgainstTriangles meshRay;
        meshRay.result = &cb;
        for (size_t first = 0; first < s.near.size(); first += 64) {
            const size_t last = std::min(s.near.size(), first + 64);
            size_t lowest = count, highest = 0;  // the directions that cross anything
            for (size_t j = first; j < last; ++j) {
                const size_t p = s.near[j];
                const double a = s.heights[j], slack = s.slack[p];
                const TrianglePlane& tri = s.Plane(p);
                const double* along = Along(p);
                if (tri.Misses(a, a + double(len) * s.leastAlong[p], slack) && a > 0) continue;
                if (tri.Misses(a, a + double(len) * s.mostAlong[p], slack) && a < 0) continue;
                const uint64_t bit = uint64_t(1) << (j - first);
                const auto crosses = [&](size_t k) { return !tri.Misses(a, a + double(len) * along[k], slack); };
                const auto mark = [&](size_t k) {
                    s.crossing[k] |= bit;
                    lowest = std::min(lowest, k);
                    highest = std::max(highest, k);
                };
                // Above the plane a ray crosses it when its product is small
                // enough, below when it is large enough: the test only ever
                // grows or only ever shrinks with the product (rounding keeps
                // that order). Over a run of directions whose products rise
                // or fall throughout, the crossing ones are therefore one end
                // of it, found by walking in from that end until a direction
                // fails; the rest of the run need not be tested.
                const size_t turn = s.turn[p];
                const FanScratch::Shape shape = s.shape[p];
                const bool small = a > slack, large = a < -slack;
                if (shape == FanScratch::kUneven || !(small || large)) {
                    for (size_t k = 0; k < count; ++k)
                        if (crosses(k)) mark(k);
                } else if ((small && shape == FanScratch::kValley) || (large && shape == FanScratch::kPeak)) {
                    // The crossing directions surround the turn.
                    if (!crosses(turn)) continue;
                    mark(turn);
                    for (size_t k = turn; k-- > 0 && crosses(k);) mark(k);
                    for (size_t k = turn + 1; k < count && crosses(k); ++k) mark(k);
                } else {
                    // The crossing directions lie at the two ends.
                    for (size_t k = 0; k <= turn && crosses(k); ++k) mark(k);
                    for (size_t k = count; k-- > turn + 1 && crosses(k);) mark(k);
                }
            }
            for (size_t k = lowest; k <= highest && k < count; ++k) {
                uint64_t bits = s.crossing[k];
                if (!bits) continue;
                s.crossing[k] = 0;
                ray.Begin(cb, origin, s.Unit(k), len);
                // The planes come target by target: each mesh's box is tested
                // once, then the ray is tried on its crossed triangles alone.
                size_t at = s.targets.size();
                bool reaches = false;
                while (bits) {
                    const size_t p = s.near[first + size_t(__builtin_ctzll(bits))];
                    bits &= bits - 1;
                    if (s.owner[p] != at) {
                        at = s.owner[p];
                        const FanTarget& target = s.targets[at];
                        reaches = (target.startsInside && FanRay::LongEnough(cb)) || ray.MayReach(cb, *target.object);
                        if (reaches) {
                            // As Bullet casts against a mesh: the ray in the mesh's frame.
                            meshRay.m_from = target.toLocal * cb.from;
                            meshRay.m_to = target.toLocal * cb.to;
                            meshRay.m_flags = cb.m_flags;
                            meshRay.m_hitFraction = cb.m_closestHitFraction;
                            meshRay.object = target.object;
                        }
                    }
                    if (!reaches) continue;
                    const TrianglesInBox::Triangle& t = s.Triangle(p);
                    btVector3 corners[3] = {t.corners[0], t.corners[1], t.corners[2]};
                    meshRay.processTriangle(corners, t.part, t.index);
                }
            }
        }
    }

    // Plane p's normal . direction for every direction, made when first needed
    // and shared by the origins.
    const double* Along(size_t p) {
        if (s.alongFor[p] != s.fan) {
            const size_t count = s.unitX.size(), at = s.alongUsed;
            s.alongFor[p] = s.fan;
            s.alongAt[p] = at;
            // Grown only, never cleared: every product is written before it is read.
            s.alongUsed = at + count;
            if (s.along.size() < s.alongUsed) s.along.resize(std::max(s.alongUsed, 2 * s.along.size()));
            double* out = s.along.data() + at;
            const TrianglePlane& plane = s.Plane(p);
            const double nx = plane.normal[0], ny = plane.normal[1], nz = plane.normal[2];
            const float *ux = s.unitX.data(), *uy = s.unitY.data(), *uz = s.unitZ.data();
            for (size_t k = 0; k < count; ++k) out[k] = nx * double(ux[k]) + ny * double(uy[k]) + nz * double(uz[k]);
            // Where the products stop falling (or rising), and whether they
            // only rise (or fall) from there on. Falling to the turn and
            // rising after it, the least of them is the one at the turn and
            // the greatest one of the two ends (and the other way round for
            // a peak), so only an uneven run is searched for them.
            size_t turn = 0;
            while (turn + 1 < count && out[turn + 1] <= out[turn]) ++turn;
            size_t k = turn;
            while (k + 1 < count && out[k + 1] >= out[k]) ++k;
            FanScratch::Shape shape = k + 1 >= count ? FanScratch::kValley : FanScratch::kUneven;
            if (shape == FanScratch::kUneven) {
                turn = 0;
                while (turn + 1 < count && out[turn + 1] >= out[turn]) ++turn;
                k = turn;
                while (k + 1 < count && out[k + 1] <= out[k]) ++k;
                if (k + 1 >= count) shape = FanScratch::kPeak;
            }
            double least, most;
            if (shape == FanScratch::kValley) {
                least = out[turn];
                most = std::max(out[0], out[count - 1]);
            } else if (shape == FanScratch::kPeak) {
                most = out[turn];
                least = std::min(out[0], out[count - 1]);
            } else {
                least = Mathf::Infinity;
                most = -Mathf::Infinity;
                for (size_t j = 0; j < count; ++j) {
                    least = std::min(least, out[j]);
                    most = std::max(most, out[j]);
                }
            }
            s.leastAlong[p] = least;
            s.mostAlong[p] = most;
            s.turn[p] = turn;
            s.shape[p] = shape;
        }
        return s.along.data() + s.alongAt[p];
    }
};

}  // namespace

void PhysicsWorld::RaycastAllInBox(Vec3 boxMin, Vec3 boxMax, const std::vector<Ray>& rays, float maxDistance,
                                   std::vector<RaycastHit>& hits, const Rigidbody* skipBody, int32_t layerMask,
                                   bool hitTriggers) {
    if (rays.empty() || !(maxDistance > 0)) return;
    impl_->Flush();
    static thread_local FanScratch scratch;
    FanCast fan(*impl_, scratch, hits, skipBody, layerMask, hitTriggers);
    const double len = double(std::min(maxDistance, kLongestRay));
    double rayScale = 0;
    for (const Ray& ray : rays) rayScale = std::max(rayScale, LargestCoordinate(ray.origin) + len);
    if (!fan.Gather(boxMin, boxMax, maxDistance, rayScale)) return;
    // Rays of any shape: each is a fan of one direction from its origin.
    for (const Ray& ray : rays) {
        fan.SetDirections(&ray.direction, 1);
        fan.Cast(ray.origin);
    }
}

void PhysicsWorld::RaycastFanInBox(Vec3 boxMin, Vec3 boxMax, std::span<const Vec3> origins,
                                   std::span<const Vec3> directions, float maxDistance,
                                   std::vector<RaycastHit>& hits, const Rigidbody* skipBody, int32_t layerMask,
                                   bool hitTriggers, RaycastFanCache* cache) {
    if (origins.empty() || directions.empty() || !(maxDistance > 0)) return;
    impl_->Flush();
    static thread_local FanScratch scratch;
    FanCast fan(*impl_, scratch, hits, skipBody, layerMask, hitTriggers);
    const double len = double(std::min(maxDistance, kLongestRay));
    double rayScale = 0;
    for (Vec3 o : origins) rayScale = std::max(rayScale, LargestCoordinate(o) + len);
    if (!fan.Gather(boxMin, boxMax, maxDistance, rayScale, cache)) return;
    // The directions are made unit once and each plane's products with
    // them found once, for all the origins.
    fan.Screen(origins);
    fan.SetDirections(directions.data(), directions.size());
    for (Vec3 o : origins) fan.Cast(o);
}

void Physics::RaycastFanInBox(Vec3 boxMin, Vec3 boxMax, std::span<const Vec3> origins,
                              std::span<const Vec3> directions, float maxDistance, std::vector<RaycastHit>& hits,
                              const Rigidbody* skipBody, int32_t mask, bool hitTriggers, RaycastFanCache* cache) {
    if (PhysicsWorld* w = world())
        w->RaycastFanInBox(boxMin, boxMax, origins, directions, maxDistance, hits, skipBody, mask, hitTriggers, cache);
}

}  // namespace engine
