// The nearest sample of a short stretch of a race circuit to a car, found
// without measuring most of the stretch. The HUD follows every car of a race
// along the circuit each frame, sampling a metre at a time round its last
// reading; only the few samples near the car can be the nearest one. A point
// on the route moves no further than the route does, so a sample s metres
// along from a measured one lies at least (that one's gap - s) from the car:
// runs of samples that cannot come under the nearest gap measured are
// passed over, with a margin far above the rounding of the route's
// positions. The answer is the very sample the plain walk would pick.
#pragma once

#include "platform/runtime/math.h"
#include "platform/vehicle/waypoints.h"

#include <cstddef>
#include <vector>

class CircuitWindowSearch {
public:
    // What circuit.NearestSample(position, from, to, step) gives; `guess` is
    // a distance that is likely near the answer (last frame's), measured first.
    engine::WaypointCircuit::Sample Nearest(const engine::WaypointCircuit& circuit, engine::Vec3 position, float from,
                                            float to, float step, float guess);

private:
    struct Mark {  // a measured sample
        float distance;
        float sqrGap;
        double gap;
    };
    // The stretch's sample distances and the marks every few samples, kept
    // to spare allocations per search.
    std::vector<float> samples_;
    std::vector<Mark> marks_;
};
