#pragma once
// The following camera's answers to the simulation's questions and its
// carrying out of the simulation's orders (sim/feedback/camera_feedback.hpp).
// The level's SortOfFollow installs it on its engine when it wakes and takes it
// out when it goes.

#include "feedback/camera_feedback.hpp"

class SortOfFollow;

class CameraFeedbackSink : public CameraFeedback {
  public:
    // Installs the sink for the camera's engine; the camera that goes takes it out.
    static void InstallFor(SortOfFollow& camera);
    static void UninstallFor(SortOfFollow& camera);

    bool IsItSortOfVisible(float x, float y, float xBuffer, float yBuffer) override;
    float MinX() override;
    float MaxX() override;
    float MinY() override;
    float MaxY() override;
    float WorldScreenWidth() override;
    float WorldScreenHeight() override;
    engine::Vector3 FollowPos() override;
    engine::Vector3 Position() override;
    engine::Vector3 StartPosition() override;
    CameraFollowMode FollowMode() override;
    bool ControlledByTriggerAction() override;
    float ZoomLevel() override;
    bool KeepsOffScreenCellsAsleep() override;
    engine::Vector3 RaceOffset() override;

    void Shake(float m) override;
    void Shake(float m, float speedM) override;
    void Shake(float m, engine::Vector3 position) override;
    void Shake(float m, float speedM, engine::Vector3 position) override;
    void SetControlledByTriggerAction(bool value) override;
    void SetFollowPos(engine::Vector3 pos) override;
    void ForcePosition(engine::Vector3 pos) override;
    void SetZoomLevel(float zoom) override;
    void LockCameraZoom(float zoom) override;
    void UnlockZoomLevel() override;
    void SetFollowMode(CameraFollowMode mode) override;
    void LockCameraPosition(bool lockX, bool lockY) override;
    void ForceSlowSnapBack(float time) override;
    void ForceSlowSnapBackZoom(float time, float zoom) override;
    void ForceSlowSnapBack(float time, float zoom) override;
    void ReturnToNormal(float time) override;
    void CancelSnappingBackPosition() override;
    void SpeedUp() override;
    void ResetSpeed() override;
    void RegisterExplosionRunCheckPoint(ExplosionRunCheckPoint* checkPoint) override;
    void UnregisterExplosionRunCheckPoint(ExplosionRunCheckPoint* checkPoint) override;
    void TakeSaveSlotSnapshot() override;
};
