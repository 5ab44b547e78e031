// CameraTriggerOut: the volume after a jump's landing that ends the player's
// stunt camera shot (not in the race against opponents). Its own Go flag
// drives an authored-only return to CameraIn's ReturnCamera.
#pragma once

#include "platform/runtime/behaviour.h"
#include "vehicle/camera_in_trigger.h"

class CameraTriggerOut : public engine::Behaviour {
public:
    CameraInTrigger* CameraIn = nullptr;  // authored-only return: its ReturnCamera
    bool Go = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
};
