/*
 * Passes the simulation's camera questions and orders on to SortOfFollow and keeps nothing between
 * calls. Most members call a static of SortOfFollow directly; Position, StartPosition and
 * CancelSnappingBackPosition need the live camera object and so allow for there being none.
 * KeepsOffScreenCellsAsleep looks at the engine's main camera instead, and TakeSaveSlotSnapshot
 * goes to CameraSaveSlotSnapShot.
 */
#include "presentation/camera/camera_feedback_sink.hpp"

#include "engine/render/camera.hpp"
#include "presentation/camera/save_slot_snapshot.hpp"
#include "presentation/camera/sort_of_follow.hpp"

namespace {
// The sink keeps no state of its own: it speaks to the engine's camera, so one
// serves every engine.
CameraFeedbackSink g_sink;
}  // namespace

// The argument is unused: the one shared g_sink is installed whichever camera asks.
void CameraFeedbackSink::InstallFor(SortOfFollow& /*camera*/) {
    CameraFeedback::Install(&g_sink);
}

// Hands over the same address that InstallFor gave, so both calls speak of one object.
void CameraFeedbackSink::UninstallFor(SortOfFollow& /*camera*/) {
    CameraFeedback::Uninstall(&g_sink);
}

bool CameraFeedbackSink::IsItSortOfVisible(float x, float y, float xBuffer, float yBuffer) {
    return SortOfFollow::IsItSortOfVisible(x, y, xBuffer, yBuffer);
}
float CameraFeedbackSink::MinX() {
    return SortOfFollow::minX();
}
float CameraFeedbackSink::MaxX() {
    return SortOfFollow::maxX();
}
float CameraFeedbackSink::MinY() {
    return SortOfFollow::minY();
}
float CameraFeedbackSink::MaxY() {
    return SortOfFollow::maxY();
}
float CameraFeedbackSink::WorldScreenWidth() {
    return SortOfFollow::GetWorldScreenWidth();
}
float CameraFeedbackSink::WorldScreenHeight() {
    return SortOfFollow::GetWorldScreenHeight();
}
engine::Vector3 CameraFeedbackSink::FollowPos() {
    return SortOfFollow::followPos();
}
// With no live camera the follow position stands in, so a caller gets a point either way and has
// no null to check.
engine::Vector3 CameraFeedbackSink::Position() {
    SortOfFollow* camera = SortOfFollow::GetInstance();
    return camera ? camera->transform().position() : SortOfFollow::followPos();
}
// Falls back as Position does: without a live camera the answer is the follow position, not a
// start position.
engine::Vector3 CameraFeedbackSink::StartPosition() {
    const SortOfFollow* camera = SortOfFollow::GetInstance();
    return camera ? camera->GetStartPosition() : SortOfFollow::followPos();
}
CameraFollowMode CameraFeedbackSink::FollowMode() {
    return SortOfFollow::GetFollowMode();
}
bool CameraFeedbackSink::ControlledByTriggerAction() {
    return SortOfFollow::ControlledByTriggerAction();
}
float CameraFeedbackSink::ZoomLevel() {
    return SortOfFollow::S().zoomLevel;
}
// Asks the component on the engine's main camera, not GetInstance(). No main camera, or one
// without a SortOfFollow, answers false.
bool CameraFeedbackSink::KeepsOffScreenCellsAsleep() {
    engine::Camera* cam = engine::Camera::main();
    const SortOfFollow* follow = cam ? cam->GetComponent<SortOfFollow>() : nullptr;
    return follow && follow->runningDeactivateOffScreen;
}
engine::Vector3 CameraFeedbackSink::RaceOffset() {
    return SortOfFollow::GetRaceOffset();
}

void CameraFeedbackSink::Shake(float m) {
    SortOfFollow::Shake(m);
}
void CameraFeedbackSink::Shake(float m, float speedM) {
    SortOfFollow::Shake(m, speedM);
}
// The second argument's type picks the overload: a float there is speedM, while a Vector3 gives a
// place and leaves speedM out.
void CameraFeedbackSink::Shake(float m, engine::Vector3 position) {
    SortOfFollow::Shake(m, position);
}
void CameraFeedbackSink::Shake(float m, float speedM, engine::Vector3 position) {
    SortOfFollow::Shake(m, speedM, position);
}
void CameraFeedbackSink::SetControlledByTriggerAction(bool value) {
    SortOfFollow::SetControlledByTriggerAction(value);
}
// Writes the field directly, where ForcePosition goes through a method of SortOfFollow; the two
// are separate orders.
void CameraFeedbackSink::SetFollowPos(engine::Vector3 pos) {
    SortOfFollow::S().followPos = pos;
}
void CameraFeedbackSink::ForcePosition(engine::Vector3 pos) {
    SortOfFollow::ForcePosition(pos);
}
void CameraFeedbackSink::SetZoomLevel(float zoom) {
    SortOfFollow::SetZoomLevel(zoom);
}
void CameraFeedbackSink::LockCameraZoom(float zoom) {
    SortOfFollow::LockCameraZoom(zoom);
}
void CameraFeedbackSink::UnlockZoomLevel() {
    SortOfFollow::UnlockZoomLevel();
}
void CameraFeedbackSink::SetFollowMode(CameraFollowMode mode) {
    SortOfFollow::SetFollowMode(mode);
}
void CameraFeedbackSink::LockCameraPosition(bool lockX, bool lockY) {
    SortOfFollow::LockCameraPosition(lockX, lockY);
}
void CameraFeedbackSink::ForceSlowSnapBack(float time) {
    SortOfFollow::ForceSlowSnapBack(time);
}
// Takes the same two floats as the two-argument ForceSlowSnapBack but reaches a different
// SortOfFollow method, so the compiler will not notice one used for the other.
void CameraFeedbackSink::ForceSlowSnapBackZoom(float time, float zoom) {
    SortOfFollow::ForceSlowSnapBackZoom(time, zoom);
}
void CameraFeedbackSink::ForceSlowSnapBack(float time, float zoom) {
    SortOfFollow::ForceSlowSnapBack(time, zoom);
}
void CameraFeedbackSink::ReturnToNormal(float time) {
    SortOfFollow::ReturnToNormal(time);
}
// Without a live camera the order is dropped silently.
void CameraFeedbackSink::CancelSnappingBackPosition() {
    if (SortOfFollow* camera = SortOfFollow::GetInstance()) camera->CancelSnappingBackPosition();
}
void CameraFeedbackSink::SpeedUp() {
    SortOfFollow::SpeedUp();
}
void CameraFeedbackSink::ResetSpeed() {
    SortOfFollow::ResetSpeed();
}
void CameraFeedbackSink::RegisterExplosionRunCheckPoint(ExplosionRunCheckPoint* checkPoint) {
    SortOfFollow::RegisterExplosionRunCheckPoint(checkPoint);
}
void CameraFeedbackSink::UnregisterExplosionRunCheckPoint(ExplosionRunCheckPoint* checkPoint) {
    SortOfFollow::UnregisterExplosionRunCheckPoint(checkPoint);
}
void CameraFeedbackSink::TakeSaveSlotSnapshot() {
    CameraSaveSlotSnapShot::TakeSnapShot();
}
