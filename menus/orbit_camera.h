// The garage camera: circles the vehicle on show, turned by dragging a finger,
// by itself when auto-rotation is on (the "r" key toggles it, Left Shift
// holds a fast turn in developer builds), zoomed by the mouse wheel.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/transform.h"

class OrbitCamera : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;  // what the camera circles
    bool autoRotateOn = false;
    bool autoRotateReverse = false;
    float autoRotateSpeed = 1;      // degrees of yaw velocity added per second
    float autoRotateSpeedFast = 5;
    float distance = 1.5f;
    float distanceMin = 1;
    float distanceMax = 3;
    float speed = 1;  // horizontal drag only
    float xSpeed = 1;
    float ySpeed = 1;
    float yMinLimit = -20;  // pitch, degrees
    float yMaxLimit = 80;
    float xMinLimit = -20;  // yaw, degrees
    float xMaxLimit = 80;
    float smoothTime = 2;   // damping rate of the turning velocity
    bool collision = false; // pull the camera in front of obstacles

    // Run time.
    float rotationXAxis = 0;  // pitch
    float rotationYAxis = 0;  // yaw
    float velocityX = 0;
    float velocityY = 0;
    float originalAutoRotateSpeed = 1;
    float autoRotateValue = 1;
    bool faster = false;
    bool rkeyActive = false;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Brings an angle into (-360, 360] once, then clamps it.
    static float ClampAngle(float angle, float min, float max);
};
