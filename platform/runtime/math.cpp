// Quaternion, angle and noise maths of the engine layer.
#include "platform/runtime/math.h"

namespace engine {

// The cosine is the dot product over the product of the lengths, so the inputs need not be unit
// vectors. A zero-length input gives 0.
float Vec3::Angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    float d = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

// Angle() gives the size and the cross product the side. Only the sign of the dot is used, so axis
// may have any length. From forward to right about up, the cross is (0, 1, 0), the dot is 1 and
// the result +90.
float Vec3::SignedAngle(Vec3 a, Vec3 b, Vec3 axis) {
    float angle = Angle(a, b);
    return Dot(axis, Cross(a, b)) < 0 ? -angle : angle;
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to carry a direction; dividing by it would give huge or NaN components.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// Stores the axis times sin(half angle) and cos(half angle): 90 degrees about y gives (0, 0.707,
// 0, 0.707). The axis may have any length; one too short for Vec3::Normalized() yields identity.
Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0) return identity();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // In a product the right-hand factor acts on the vector first, so reordering these factors
    // changes the result and breaks EulerAngles(), which inverts exactly this order.
    return AngleAxis(yDeg, Vec3::up()) * AngleAxis(xDeg, Vec3::right()) *
           AngleAxis(zDeg, Vec3::forward());
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): rotation = Ry * Rx * Rz.
    Quat q = Normalized();
    // This is the rotation matrix entry that holds only sin(x). The clamp below keeps rounding
    // from sending asin out of its domain.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sinX);
    // In both atan2 calls the arguments share a factor cos(x), which cancels. Beyond about 89.2
    // degrees that factor nears zero and the quotients turn to noise; there the y and z turns
    // share an axis, so only their combination is defined.
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: put the whole yaw into y.
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0;
    }
    auto wrap = [](float r) {
        float d = r * Mathf::Rad2Deg;
        // fmod keeps the sign, so -90 stays -90 and the next line makes it 270.
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // A tiny negative angle such as -0.00001 would otherwise read as almost 360; snapping also
        // keeps the result below 360.
        if (d >= 360.0f - 1e-4f) d = 0;
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

// Builds three perpendicular unit axes with z along forward, then converts that matrix to a
// quaternion. up only fixes the roll and need not be perpendicular to forward.
Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0) {
        // forward parallel to up: pick any perpendicular right.
        r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vec3::up() : Vec3::forward(), f).Normalized();
    }
    // f and r are perpendicular unit vectors, so u has unit length without normalising.
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns: r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch computes s as four times one component and divides by it, choosing a component
    // that is well away from zero. Here s is 4w: the identity matrix has trace 3, so s = 4 and w =
    // 1. The other branches use x, y and z in turn.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite vectors the cross product vanishes and any perpendicular axis gives a valid
    // half turn. Right is tried first, then up in case a lies along right.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::Cross(Vec3::right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle); their ratio is tan(angle /
    // 2), so normalising yields the half-angle form without trigonometry. At 90 degrees both are
    // 1, giving 0.707 each.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation, so flipping b makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near d = 1 the sine below approaches zero and the division loses precision; over so small an
    // arc the straight blend is practically the same.
    if (d > 0.9995f) return Lerp(a, b, t);
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

// Blends the components along a straight line and normalises the result back to unit length, so
// the turning speed is not quite even, unlike Slerp().
Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // The dot is the cosine of half the angle, hence the doubling. Float acos is coarse near 1, so
    // turns under roughly 0.16 degrees count as exactly 0, which RotateTowards() tests for.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    // The allowed step becomes a fraction of the whole turn: 30 degrees out of 90 gives t = 1/3.
    // The zero test above keeps this division valid.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

namespace Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Rational approximation of exp(-x): for x = 0.1 it gives 0.90495 against 0.90484. It stays
    // between 0 and 1 for any non-negative x, so a long frame cannot blow up the spring.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed; t below is the correspondingly
    // nearer target. With the default infinite maxSpeed nothing is cut.
    change = Clamp(change, -maxChange, maxChange);
    float t = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = t + (change + temp) * e;
    // Passing the target from either side snaps to it. As out has just been set to target, the
    // velocity becomes 0; the floor on deltaTime avoids 0 / 0.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / std::max(deltaTime, 1e-6f);
    }
    return out;
}

namespace {
// Fixed permutation so the noise is the same on every run and platform.
int Perm(int i) {
    static const unsigned char p[256] = {
        151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,
        103, 30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,
        0,   26,  197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149,
        56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166,
        77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,
        245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187,
        208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186,
        3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212,
        207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213, 119, 248,
        152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
        19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
        242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107,
        49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,
        150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,
        215, 61,  156, 180};
    // The mask wraps any int, negative ones included (-1 reads entry 255), so the noise repeats
    // every 256 cells along each axis.
    return p[i & 255];
}
// Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible seams.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// Dot product of the offset (x, y) with one of eight fixed directions, picked by the low three
// bits of the hash.
float Grad(int h, float x, float y) {
    switch (h & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}
}  // namespace

float PerlinNoise(float x, float y) {
    // floor rather than a cast, so negative coordinates work: -0.3 lies in cell -1 at fraction
    // 0.7.
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float xf = x - std::floor(x), yf = y - std::floor(y);
    float u = Fade(xf), v = Fade(yf);
    // Hashes of the cell's four corners. Adjacent cells compute the same hash for a shared corner,
    // which makes the noise continuous. At whole coordinates the offset to the corner is zero, so
    // the result is 0.5.
    int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
    float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
    float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
    // Gradients above give values in about [-1, 1]; map to [0, 1].
    return Clamp01((LerpUnclamped(x1, x2, v) + 1.0f) * 0.5f);
}

}  // namespace Mathf
}  // namespace engine
