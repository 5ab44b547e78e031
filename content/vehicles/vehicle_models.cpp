// The five vehicles' shapes. A car's body and cabin are lofted through a few
// stations from tail to nose; arches sit over wheels that stand proud of the
// body, and each design adds its own pieces (a wing, a ducktail, a roof rack
// and bull bar). A bike is tubes, lofted tank, seat and tail, and a rider
// built round the seat so that he can lean.
#include "content/vehicles/vehicle_models.h"

#include "content/vehicles/mesh_shapes.h"
#include "content/vehicles/vehicle_prefabs.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"

#include <array>

namespace content {

namespace {

using atlas::Swatch;
using engine::Mesh;
using engine::MeshPtr;
using engine::Quat;
using engine::Vec3;
using shapes::Pose;
using shapes::Section;

// What sets one car's silhouette apart, in metres.
struct CarShape {
    float top;           // height of the body's waist line
    // The drop is spread over the last three stations of the body. With Striker's top of 0.80 and
    // nose of 0.20 the bonnet line falls through 0.74 and 0.63 to 0.54, the last step taking a
    // further 0.06.
    float nose;          // how far the bonnet drops to the nose
    float roundness;     // of the body's sections
    float tumblehome;    // top width share
    // Measured from the middle of the body, so negative is behind it. They must increase from left
    // to right: the cabin is lofted through them in this order, and LiveryFor divides by the
    // distance from first to last.
    float cabinRear, roofRear, roofFront, cabinFront;  // along z, as shares of the body's length
    float roofHeight;    // above the waist
    int spokes;
};

// Rows are for vehicles 1 to 3, in that order, and are filled by position, so a new field in
// CarShape has to be added to each row in the same place.
const CarShape kCarShapes[3] = {
    {0.80f, 0.20f, 4.0f, 0.92f, -0.30f, -0.19f, 0.01f, 0.15f, 0.47f, 5},  // Striker: a hatch with a wing
    {0.74f, 0.26f, 3.2f, 0.86f, -0.31f, -0.21f, -0.06f, 0.12f, 0.40f, 6}, // Viper: long, low and round
    {1.00f, 0.08f, 6.0f, 0.96f, -0.44f, -0.40f, 0.08f, 0.20f, 0.62f, 6},  // Titan: a square truck
};

// One row per vehicle number, starting at 1. The roof's extent is not given here, because for cars
// LiveryFor works it out from the shape table.
const Livery kLiveries[kVehicleCount] = {
    {{0.85f, 0.15f, 0.10f, 1}, {0.95f, 0.95f, 0.93f, 1}, {0.80f, 0.80f, 0.83f, 1}, LiveryPattern::TwinStripes},
    {{0.10f, 0.55f, 0.20f, 1}, {1.00f, 0.85f, 0.10f, 1}, {0.25f, 0.26f, 0.28f, 1}, LiveryPattern::SideFlash},
    {{0.15f, 0.30f, 0.85f, 1}, {0.70f, 0.72f, 0.75f, 1}, {0.92f, 0.92f, 0.90f, 1}, LiveryPattern::TwoTone},
    {{0.95f, 0.70f, 0.10f, 1}, {0.08f, 0.08f, 0.09f, 1}, {0.90f, 0.20f, 0.10f, 1}, LiveryPattern::TankBand},
    {{0.60f, 0.10f, 0.70f, 1}, {1.00f, 0.45f, 0.05f, 1}, {0.85f, 0.70f, 0.20f, 1}, LiveryPattern::Flames},
};

// Turns a vehicle number, counted from 1, into an array index. Numbers out of range go to the
// nearest end, so 0 gives the first vehicle's index.
int Index(int vehicle) { return std::clamp(vehicle, 1, kVehicleCount) - 1; }

// Only meaningful for cars: a bike's number would be held at the last row and get Titan's shape,
// so callers test isBike first.
const CarShape& ShapeOf(int vehicle) { return kCarShapes[std::min(Index(vehicle), 2)]; }

// The livery with the cabin's roof placed where this car's roof is.
Livery LiveryFor(int vehicle) {
    Livery l = kLiveries[Index(vehicle)];
    if (!VehicleDesignOf(vehicle).isBike) {
        const CarShape& c = ShapeOf(vehicle);
        const float span = c.cabinFront - c.cabinRear;
        // The roof's ends as shares of the cabin's own length, so the body's length cancels out.
        // For Striker the span is 0.45, and the roof runs from 0.11 / 0.45 = 0.24 to 0.31 / 0.45 =
        // 0.69.
        l.roofFrom = (c.roofRear - c.cabinRear) / span;
        l.roofTo = (c.roofFront - c.cabinRear) / span;
    }
    return l;
}

// The piece is turned before it is moved, so `turn` acts about the piece's own origin and `at`
// stays where it was put.
void Box(Mesh& m, Vec3 size, Vec3 at, Swatch s, Quat turn = Quat::identity()) {
    shapes::AddSwatch(m, *engine::MeshBuilder::Box(size), atlas::At(s), {at, turn});
}
void Tube(Mesh& m, Vec3 a, Vec3 b, float radius, Swatch s) {
    shapes::AddSwatch(m, *shapes::Tube(a, b, radius), atlas::At(s));
}
void Blob(Mesh& m, Vec3 half, Vec3 at, Swatch s, Quat turn = Quat::identity()) {
    shapes::AddSwatch(m, *shapes::Ellipsoid(half), atlas::At(s), {at, turn});
}
// Options for a loft that shows the livery: its skin is spread over the atlas's body region, while
// both end caps take one flat swatch.
shapes::LoftOptions Livered(Swatch cap = Swatch::Paint) {
    shapes::LoftOptions o;
    o.u0 = atlas::kBodyU0, o.u1 = atlas::kBodyU1, o.v0 = atlas::kV0, o.v1 = atlas::kV1;
    o.cap = atlas::At(cap);
    return o;
}
// Options for a loft in one flat colour. The texture range is shrunk to a single point, so the
// skin and caps all read the same swatch and the result can go through plain Add.
shapes::LoftOptions Plain(Swatch s) {
    const engine::Vec2 at = atlas::At(s);
    shapes::LoftOptions o;
    o.u0 = o.u1 = at.x, o.v0 = o.v1 = at.y, o.cap = at;
    return o;
}

// The wheel is centred on its axle, so the same mesh serves every position on the vehicle. Bikes
// are sorted out before ShapeOf is asked for spokes, as the shape table has rows for cars only.
MeshPtr WheelOf(int vehicle) {
    const VehicleDesign& d = VehicleDesignOf(vehicle);
    shapes::WheelOptions w;
    w.radius = d.wheelRadius;
    w.width = d.isBike ? 0.14f : (vehicle == 3 ? 0.34f : 0.28f);
    w.rimShare = d.isBike ? 0.74f : 0.66f;
    w.spokes = d.isBike ? (vehicle == 4 ? 6 : 3) : ShapeOf(vehicle).spokes;
    w.tyre = atlas::At(Swatch::Tyre), w.rim = atlas::At(Swatch::Rim), w.hub = atlas::At(Swatch::Hub);
    return shapes::Wheel(w);
}

// Tail lamps as the lit lamps cover them: the lens in the body, the glow a
// touch larger and further out.
struct Lamp {
    Vec3 at, size;
};

// Builds in car space: y = 0 is the ground, z = 0 the middle of the body and +z the front. All the
// painted parts go into one mesh. The road wheels are left out, but the arches assume they stand
// at half the track and half the wheelbase, with their axles at wheel radius height.
void BuildCar(int vehicle, VehicleModel& out) {
    const VehicleDesign& d = VehicleDesignOf(vehicle);
    const CarShape& c = ShapeOf(vehicle);
    // The body's half width stops 0.1 short of the wheel centres, which is what makes the wheels
    // stand proud. A track of 1.6 gives hw = 0.7 with the wheels at 0.8.
    const float L = d.body.z, half = L * 0.5f, hw = d.track * 0.5f - 0.1f, r = d.wheelRadius;
    const float bottom = r * 0.45f, top = c.top;
    auto body = std::make_shared<Mesh>("CarShell");

    // The end stations are narrower and shallower, which rounds off tail and nose. The offsets
    // from each end are fixed lengths, so the body must be longer than 1.15 for the second and
    // third stations to stay in increasing z.
    const std::vector<Section> shell = {
        {-half, hw * 0.9f, bottom + 0.12f, top - 0.08f, c.roundness, c.tumblehome},
        {-half + 0.25f, hw, bottom, top, c.roundness, c.tumblehome},
        {half - 0.9f, hw, bottom, top - c.nose * 0.3f, c.roundness, c.tumblehome},
        {half - 0.25f, hw * 0.97f, bottom + 0.02f, top - c.nose * 0.85f, c.roundness, c.tumblehome},
        {half, hw * 0.88f, bottom + 0.1f, top - c.nose - 0.06f, c.roundness, c.tumblehome},
    };
    shapes::Add(*body, *shapes::Loft(shell, Livered()));

    // The cabin: glass round a painted roof (the atlas's cabin region).
    const float zr = c.cabinRear * L, zrr = c.roofRear * L, zrf = c.roofFront * L, zf = c.cabinFront * L;
    // The cabin starts 0.12 below the waist line so that its lower edge is buried in the body and
    // no gap shows at the join.
    const float roof = top + c.roofHeight, base = top - 0.12f;
    shapes::LoftOptions glass;
    glass.u0 = atlas::kCabinU0, glass.u1 = atlas::kCabinU1, glass.v0 = atlas::kV0, glass.v1 = atlas::kV1;
    glass.cap = atlas::At(Swatch::Glass);
    // The two middle stations are alike, which gives a level roof. The outer two rise barely above
    // the body, so the skin between them and the roof forms the sloping rear window and
    // windscreen. The front one sits lower to follow the falling bonnet.
    const std::vector<Section> cabin = {
        {zr, hw * 0.86f, base, top + 0.01f, 4, 0.85f},
        {zrr, hw * 0.8f, base, roof, 4, 0.78f},
        {zrf, hw * 0.8f, base, roof, 4, 0.78f},
        {zf, hw * 0.86f, base - 0.05f, top - c.nose * 0.2f, 4, 0.85f},
    };
    shapes::Add(*body, *shapes::Loft(cabin, glass));

    // Arches over the wheels, which stand proud of the body, and sills between them.
    const float hz = d.wheelBase * 0.5f, hx = d.track * 0.5f;
    // The inside clears the tyre by 0.05. The widths follow WheelOf: 0.4 over a 0.34 tyre and 0.34
    // over a 0.28 one, an overhang of 0.03 on each side in both cases.
    const MeshPtr arch = shapes::Arch(r + 0.05f, 0.05f, vehicle == 3 ? 0.4f : 0.34f, 8, 172);
    // These centres must agree with the wheel positions in AddStillModel, or the wheels will sit
    // off centre in their arches.
    for (float x : {-hx, hx})
        for (float z : {-hz, hz}) shapes::AddSwatch(*body, *arch, atlas::At(Swatch::Paint), {{x, r, z}});
    // The sill's length leaves r + 0.1 free at each axle, which is the outer radius of the arch
    // (0.05 clearance plus 0.05 thickness), so the sill ends where the arches begin.
    for (float x : {-1.0f, 1.0f})
        Box(*body, {0.14f, 0.16f, d.wheelBase - 2 * r - 0.2f}, {x * (hw + 0.05f), bottom + 0.1f, 0}, Swatch::Trim);

    // Nose: bumper, grille, headlamps. Tail: bumper, lenses, exhaust.
    const float noseTop = top - c.nose - 0.06f, noseBottom = bottom + 0.1f;
    Box(*body, {hw * 1.86f, 0.17f, 0.22f}, {0, bottom + 0.08f, half - 0.04f}, Swatch::Trim);
    // Sized from the height of the nose's end face, so it adapts to each car: 45% of that height,
    // centred 45% of the way up, thus covering from 22.5% to 67.5%.
    Box(*body, {hw * 0.95f, (noseTop - noseBottom) * 0.45f, 0.04f}, {0, noseBottom + (noseTop - noseBottom) * 0.45f, half + 0.005f},
        Swatch::Grille);
    for (float x : {-1.0f, 1.0f})
        Box(*body, {0.34f, 0.11f, 0.08f}, {x * hw * 0.62f, noseTop - 0.07f, half - 0.01f}, Swatch::HeadLight);
    const float tailTop = top - 0.08f;
    Box(*body, {hw * 1.86f, 0.17f, 0.22f}, {0, bottom + 0.1f, -half + 0.04f}, Swatch::Trim);
    std::vector<Lamp> lamps;
    for (float x : {-1.0f, 1.0f}) {
        const Vec3 at{x * hw * 0.62f, tailTop - 0.1f, -half};
        Box(*body, {0.36f, 0.11f, 0.04f}, at, Swatch::TailLens);
        // The lens's rear face is at -half - 0.02. The glow reaches from -half - 0.015 to -half -
        // 0.035, so it begins inside the lens and covers its face without the two surfaces
        // coinciding.
        lamps.push_back({at + Vec3{0, 0, -0.025f}, {0.38f, 0.13f, 0.02f}});
    }
    // Striker has a pair of pipes near the middle, the other cars a single one to the side.
    for (float x : vehicle == 1 ? std::vector<float>{-0.16f, 0.16f} : std::vector<float>{hw * 0.55f})
        Tube(*body, {x, bottom + 0.05f, -half + 0.2f}, {x, bottom + 0.05f, -half - 0.1f}, 0.045f, Swatch::Chrome);
    // Door mirrors at the foot of the windscreen.
    for (float x : {-1.0f, 1.0f})
        Box(*body, {0.16f, 0.09f, 0.1f}, {x * (hw * 0.86f + 0.05f), top + 0.1f, zf - 0.12f}, Swatch::Paint);

    if (vehicle == 1) {  // a wing on two posts
        Box(*body, {hw * 1.9f, 0.05f, 0.3f}, {0, top + 0.26f, -half + 0.22f}, Swatch::Second, Quat::Euler(-6, 0, 0));
        // The posts run from just under the waist line to 0.25 above it, ending inside the wing,
        // whose centre is at 0.26, so neither end shows a gap.
        for (float x : {-1.0f, 1.0f}) Box(*body, {0.05f, 0.26f, 0.1f}, {x * hw * 0.6f, top + 0.12f, -half + 0.24f}, Swatch::Trim);
    } else if (vehicle == 2) {  // a ducktail and side intakes
        Box(*body, {hw * 1.7f, 0.06f, 0.24f}, {0, top + 0.02f, -half + 0.2f}, Swatch::Paint, Quat::Euler(-12, 0, 0));
        for (float x : {-1.0f, 1.0f}) Box(*body, {0.05f, 0.14f, 0.5f}, {x * hw, (bottom + top) * 0.5f, -0.45f}, Swatch::Grille);
    } else {  // a roof rack, a bull bar and a spare wheel on the tail
        for (float x : {-1.0f, 1.0f})
            Tube(*body, {x * hw * 0.6f, roof + 0.06f, zrr + 0.05f}, {x * hw * 0.6f, roof + 0.06f, zrf - 0.05f}, 0.03f,
                 Swatch::Trim);
        for (float z : {zrr + 0.15f, zrf - 0.15f})
            Tube(*body, {-hw * 0.62f, roof + 0.06f, z}, {hw * 0.62f, roof + 0.06f, z}, 0.025f, Swatch::Trim);
        // Far enough forward to clear the bumper, whose front face is at half + 0.07, while the
        // back of these tubes is at half + 0.105.
        const float barZ = half + 0.14f;
        for (float x : {-0.35f, 0.35f}) Tube(*body, {x, bottom + 0.1f, barZ}, {x, noseTop + 0.08f, barZ}, 0.035f, Swatch::Chrome);
        for (float y : {noseTop + 0.08f, (bottom + noseTop) * 0.5f})
            Tube(*body, {-0.45f, y, barZ}, {0.45f, y, barZ}, 0.035f, Swatch::Chrome);
        // A wheel's axle lies along x, so a quarter turn about y lays it flat against the tail.
        // Scaled to 0.85, its half width is about 0.145, which the 0.17 offset keeps behind the
        // tail's end face. Plain Add is used because the wheel already carries its own swatches.
        shapes::Add(*body, *WheelOf(vehicle), {{0, (bottom + tailTop) * 0.55f, -half - 0.17f}, Quat::Euler(0, 90, 0), {0.85f, 0.85f, 0.85f}});
    }
    body->name = std::string(d.name) + "Shell";
    out.body = body;

    // The glow is a mesh of its own, in the same space as the body, so it can be shown apart from
    // the paintwork.
    auto glow = std::make_shared<Mesh>("BrakeLamps");
    for (const Lamp& l : lamps) shapes::Add(*glow, *engine::MeshBuilder::Box(l.size), {l.at});
    out.brakeLamps = glow;
}

// Builds in bike space: the origin is the rear axle, the front axle is at z = wheelbase, and the
// ground lies one wheel radius below. Rider and handlebar are separate meshes, each built about
// its own pivot so that it can turn there, and their pivots are given in bike space.
void BuildBike(int vehicle, VehicleModel& out) {
    const VehicleDesign& d = VehicleDesignOf(vehicle);
    const float base = d.wheelBase, mid = base * 0.5f, r = d.wheelRadius;
    const bool dart = vehicle == 4;
    auto frame = std::make_shared<Mesh>(std::string(d.name) + "Frame");

    // The frame from the steering head, the engine in it, the swingarm to the rear axle.
    const Vec3 head{0, 0.82f, base - 0.3f}, seatNode{0, 0.45f, mid - 0.25f};
    const Swatch tubes = dart ? Swatch::Second : Swatch::Chrome;
    Tube(*frame, head, seatNode, 0.035f, tubes);
    Tube(*frame, head, {0, 0.05f, mid + 0.2f}, 0.04f, tubes);
    Tube(*frame, seatNode, {0, 0.02f, mid - 0.2f}, 0.035f, tubes);
    for (float x : {-0.1f, 0.1f}) Tube(*frame, {x, 0, 0}, {x, 0.06f, mid - 0.2f}, 0.035f, Swatch::Trim);
    Tube(*frame, {-0.12f, 0, 0}, {0.12f, 0, 0}, 0.03f, Swatch::Chrome);  // the rear axle
    Box(*frame, {0.3f, 0.3f, 0.42f}, {0, 0.13f, mid - 0.02f}, Swatch::Engine);
    Box(*frame, {0.34f, 0.07f, 0.3f}, {0, 0.31f, mid + 0.02f}, Swatch::Chrome);
    for (float x : {-0.2f, 0.2f}) Box(*frame, {0.12f, 0.04f, 0.06f}, {x, 0.12f, mid - 0.22f}, Swatch::Trim);  // pegs

    // Tank, seat and tail.
    const std::vector<Section> tank = {
        {mid - 0.25f, 0.13f, 0.44f, 0.62f, 2.6f},
        {mid + 0.05f, 0.2f, 0.4f, 0.73f, 2.6f},
        {mid + 0.36f, 0.15f, 0.46f, 0.78f, 2.6f},
    };
    shapes::Add(*frame, *shapes::Loft(tank, Livered()));
    const std::vector<Section> seat = {{mid - 0.8f, 0.12f, 0.52f, 0.62f, 3}, {mid - 0.22f, 0.15f, 0.5f, 0.63f, 3}};
    shapes::Add(*frame, *shapes::Loft(seat, Plain(Swatch::Seat)));
    // Both caps take the lens colour, and the rear one is the tail lamp. The first station is
    // fixed near the axle and the second depends on the wheelbase, which must exceed 1.14 to keep
    // them in increasing z.
    const std::vector<Section> tail = {{0.02f, 0.06f, 0.54f, 0.63f, 3}, {mid - 0.55f, 0.15f, 0.44f, 0.6f, 3}};
    shapes::Add(*frame, *shapes::Loft(tail, Livered(Swatch::TailLens)));
    // The rear mudguard and the exhaust.
    shapes::AddSwatch(*frame, *shapes::Arch(r + 0.04f, 0.03f, 0.17f, 60, 160), atlas::At(Swatch::Trim));
    Tube(*frame, {0.12f, 0.1f, mid + 0.05f}, {0.2f, 0.24f, 0.15f}, 0.04f, Swatch::Chrome);
    // The silencer. The thinner pipe above ends inside it, which hides the open ends of both tubes
    // at the join.
    Tube(*frame, {0.2f, 0.22f, 0.25f}, {0.2f, 0.32f, -0.12f}, 0.07f, Swatch::Chrome);
    // Centred on the height of the tail's rear cap, (0.54 + 0.63) / 2 = 0.585, with its front face
    // on the cap's plane at z = 0.02 and the rest standing out behind.
    std::vector<Lamp> lamps = {{{0, 0.585f, 0.005f}, {0.13f, 0.07f, 0.03f}}};
    out.body = frame;

    // The rider, about his seat: legs to the pegs, a crouched back, arms to the grips.
    out.riderPivot = {0, 0.58f, mid - 0.42f};
    out.handlebarPivot = {0, 0.95f, base - 0.18f};
    // The right-hand grip's place on the bar, carried over into the rider's space, so moving
    // either pivot moves the hands along with it. Both pivots must be set before this. The height
    // comes to 0.95 - 0.58 + 0.02 = 0.39.
    const Vec3 grip = out.handlebarPivot - out.riderPivot + Vec3{0.34f, 0.02f, 0.02f};
    auto rider = std::make_shared<Mesh>("Rider");
    for (float x : {-1.0f, 1.0f}) {
        // All relative to the seat pivot. In bike space the foot comes to y = 0.16 and z = mid -
        // 0.2, right by the peg at y = 0.12 and z = mid - 0.22, so pegs and feet have to be moved
        // together.
        const Vec3 hip{x * 0.13f, 0.06f, 0}, knee{x * 0.2f, 0.1f, 0.42f}, foot{x * 0.2f, -0.42f, 0.22f};
        Tube(*rider, hip, knee, 0.075f, Swatch::Suit);
        Tube(*rider, knee, foot, 0.065f, Swatch::Suit);
        Box(*rider, {0.1f, 0.1f, 0.24f}, foot + Vec3{0, -0.03f, 0.05f}, Swatch::Trim);
        const Vec3 shoulder{x * 0.2f, 0.56f, 0.3f}, hand{x * grip.x, grip.y, grip.z};
        // Halfway along the arm, then pushed outwards, up and back, so that the arm bends instead
        // of running straight to the grip.
        const Vec3 elbow = Vec3::Lerp(shoulder, hand, 0.5f) + Vec3{x * 0.06f, 0.04f, -0.04f};
        Tube(*rider, shoulder, elbow, 0.058f, Swatch::Suit);
        Tube(*rider, elbow, hand, 0.05f, Swatch::Suit);
        Box(*rider, {0.08f, 0.08f, 0.1f}, hand, Swatch::Glove);
    }
    Blob(*rider, {0.2f, 0.3f, 0.14f}, {0, 0.34f, 0.12f}, Swatch::Suit, Quat::Euler(35, 0, 0));
    Blob(*rider, {0.12f, 0.22f, 0.05f}, {0, 0.36f, 0.02f}, Swatch::Paint, Quat::Euler(35, 0, 0));  // a back panel
    Blob(*rider, {0.15f, 0.16f, 0.17f}, {0, 0.78f, 0.4f}, Swatch::Paint);
    Blob(*rider, {0.11f, 0.06f, 0.08f}, {0, 0.78f, 0.52f}, Swatch::Visor);
    out.rider = rider;

    // The handlebar, about the steering head: bar, fork to the front axle, lamp, mudguard.
    auto bar = std::make_shared<Mesh>("Handlebar");
    // The front axle as seen from the handlebar's pivot, 0.95 below and 0.18 ahead. Fork and
    // mudguard are hung from it, so they swing with the bar when it is turned.
    const Vec3 axle = Vec3{0, 0, base} - out.handlebarPivot;
    Tube(*bar, {-0.36f, 0.02f, 0.02f}, {0.36f, 0.02f, 0.02f}, 0.025f, Swatch::Trim);
    for (float x : {-1.0f, 1.0f}) {
        Tube(*bar, {x * 0.3f, 0.02f, 0.02f}, {x * 0.4f, 0.02f, 0.02f}, 0.035f, Swatch::Trim);
        Tube(*bar, {x * 0.08f, 0.05f, 0}, axle + Vec3{x * 0.08f, 0, 0}, 0.035f, Swatch::Chrome);
    }
    Blob(*bar, {0.17f, 0.19f, 0.08f}, {0, -0.12f, 0.12f}, Swatch::Paint);
    Blob(*bar, {0.1f, 0.1f, 0.05f}, {0, -0.14f, 0.18f}, Swatch::HeadLight);
    shapes::AddSwatch(*bar, *shapes::Arch(r + 0.04f, 0.03f, 0.15f, 20, 130), atlas::At(Swatch::Paint), {axle});
    out.handlebar = bar;

    auto glow = std::make_shared<Mesh>("BrakeLamp");
    for (const Lamp& l : lamps) shapes::Add(*glow, *engine::MeshBuilder::Box(l.size), {l.at});
    out.brakeLamps = glow;
}

// For a car, rider, handlebar and their pivots are left as VehicleModel sets them, so users of the
// model have to check isBike before touching them.
VehicleModel Build(int vehicle) {
    VehicleModel m;
    if (VehicleDesignOf(vehicle).isBike)
        BuildBike(vehicle, m);
    else
        BuildCar(vehicle, m);
    m.wheel = WheelOf(vehicle);
    return m;
}

engine::MeshRenderer* Show(engine::GameObject& o, const MeshPtr& mesh, const engine::MaterialPtr& paint) {
    return engine::AddMeshRenderer(o, mesh, paint);
}

}  // namespace

// The first call builds every vehicle's model, and later calls only look one up. The reference
// stays good for the rest of the run, and all users share the same meshes.
const VehicleModel& VehicleModelOf(int vehicle) {
    static const std::array<VehicleModel, kVehicleCount> models = [] {
        std::array<VehicleModel, kVehicleCount> all;
        for (int v = 1; v <= kVehicleCount; ++v) all[size_t(v - 1)] = Build(v);
        return all;
    }();
    return models[size_t(Index(vehicle))];
}

const Livery& LiveryOf(int vehicle) {
    static const std::array<Livery, kVehicleCount> liveries = [] {
        std::array<Livery, kVehicleCount> all;
        for (int v = 1; v <= kVehicleCount; ++v) all[size_t(v - 1)] = LiveryFor(v);
        return all;
    }();
    return liveries[size_t(Index(vehicle))];
}

// Materials are made on first request and then shared, so a change to one shows on every vehicle
// wearing it. Players' paints fill the first half of the array and rivals' the second: with five
// vehicles, number 2 is in slot 1, or slot 6 as an opponent.
engine::MaterialPtr VehiclePaint(int vehicle, bool opponent) {
    static std::array<engine::MaterialPtr, 2 * kVehicleCount> paints;
    // A reference into the cache, so that assigning to it below is what stores the new material.
    engine::MaterialPtr& slot = paints[size_t(Index(vehicle) + (opponent ? kVehicleCount : 0))];
    if (!slot) {
        // A copy, because the rival's recolouring must not reach the shared livery.
        Livery l = LiveryOf(vehicle);
        if (opponent) {
            // A rival in graphite with the design's colour as its stripes.
            l.second = l.paint;
            // Has to come after the design's colour has been saved as the second one, or the
            // stripes would turn graphite too.
            l.paint = {0.25f, 0.25f, 0.28f, 1};
        }
        slot = std::make_shared<engine::Material>(nullptr, std::string(VehicleDesignOf(vehicle).name) +
                                                               (opponent ? "RivalPaint" : "Paint"));
        slot->mainTexture = PaintLivery(l);
    }
    return slot;
}

engine::MaterialPtr BrakeLightGlow() {
    static const engine::MaterialPtr glow = [] {
        auto m = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"), "BrakeLight");
        m->color = {1.0f, 0.08f, 0.05f, 1};
        return m;
    }();
    return glow;
}

// Puts the model together as child objects of `root`, whose origin ends up on the ground midway
// between the axles for cars and bikes alike. The brake lamps are not added.
void AddStillModel(engine::GameObject& root, int vehicle) {
    const VehicleDesign& d = VehicleDesignOf(vehicle);
    const VehicleModel& m = VehicleModelOf(vehicle);
    const engine::MaterialPtr paint = VehiclePaint(vehicle);
    if (!d.isBike) {
        Show(*root.CreateChild("Body"), m.body, paint);
        const float hz = d.wheelBase * 0.5f, hx = d.track * 0.5f;
        for (float x : {-hx, hx})
            for (float z : {-hz, hz}) {
                engine::GameObject* wheel = root.CreateChild("Wheel");
                wheel->transform.SetLocalPosition({x, d.wheelRadius, z});
                Show(*wheel, m.wheel, paint);
            }
        return;
    }
    engine::GameObject* body = root.CreateChild("MainBody");
    // The bike's mesh has its origin at the rear axle. Raising it by the wheel radius sets the
    // tyres on the ground, and moving it back half a wheelbase centres the bike on the root.
    body->transform.SetLocalPosition({0, d.wheelRadius, -d.wheelBase * 0.5f});
    Show(*body, m.body, paint);
    // Rider, bar and wheels are children of the body, so their positions are in bike space and
    // they follow whenever the body moves or tilts.
    engine::GameObject* rider = body->CreateChild("Rider");
    rider->transform.SetLocalPosition(m.riderPivot);
    Show(*rider, m.rider, paint);
    engine::GameObject* bar = body->CreateChild("Handlebar");
    bar->transform.SetLocalPosition(m.handlebarPivot);
    Show(*bar, m.handlebar, paint);
    // The two axles in bike space, the rear one at the origin, which is why z > 0 is enough to
    // tell the front wheel.
    for (float z : {0.0f, d.wheelBase}) {
        engine::GameObject* wheel = body->CreateChild(z > 0 ? "FrontWheel" : "RearWheel");
        wheel->transform.SetLocalPosition({0, 0, z});
        Show(*wheel, m.wheel, paint);
    }
}

}  // namespace content
