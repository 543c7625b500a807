#pragma once
// What the simulation asks the level's following camera and what it orders it
// to do. The camera installs its sink when it wakes
// (view/presentation/camera/camera_feedback_sink.hpp) and takes it out when it
// goes.
//
// The questions decide things in the world (whether an enemy wakes, whether a
// trigger sees its area, where the crumbling world falls): their default
// answers are the ones the camera gives before any camera has woken, so a run
// with no camera plays the same game. The orders (shakes, zooms, the follow
// mode, scripted moves) do nothing without a camera.
//
// World units: 16 to a cell, x to the right, y up.

#include "engine/math/vector.hpp"
#include "feedback/feedback_sink.hpp"
#include "map/environment_types.hpp"

// What a run checkpoint tells the scrolling camera: the mode to turn to and the
// speed factor from then on. The level object that carries it registers it
// and takes it out when it goes.
struct ExplosionRunCheckPoint {
    engine::Vector3 position;
    CameraFollowMode cameraFollowMode = CameraFollowMode::ForcedHorizontal;
    float speedM = 1.0f;
    bool explosionRunDirecitonUsed = false;
};

class CameraFeedback : public FeedbackSink<CameraFeedback> {
  public:
    // ---- questions ----

    // Whether (x, y) lies in the visible world rectangle widened by xBuffer on
    // each side and yBuffer above and below (negative buffers shrink it).
    // Without a camera everything counts as seen.
    virtual bool IsItSortOfVisible(float /*x*/, float /*y*/, float /*xBuffer*/, float /*yBuffer*/) {
        return true;
    }
    bool IsItSortOfVisible(float x, float y) { return IsItSortOfVisible(x, y, 28, 28); }
    bool IsItSortOfVisible(engine::Vector3 p) { return IsItSortOfVisible(p.x, p.y, 28, 28); }

    // The edges of the visible world rectangle.
    virtual float MinX() { return -1000; }
    virtual float MaxX() { return 1000; }
    virtual float MinY() { return -1000; }
    virtual float MaxY() { return 1000; }
    // The width and height of the visible world rectangle.
    virtual float WorldScreenWidth() { return 0; }
    virtual float WorldScreenHeight() { return 0; }
    // The point the camera follows (where it stands once it has caught up).
    virtual engine::Vector3 FollowPos() { return {}; }
    // Where the camera stands now; the follow point without one.
    virtual engine::Vector3 Position() { return FollowPos(); }
    // Where the camera frames the start of the level; the follow point without one.
    virtual engine::Vector3 StartPosition() { return FollowPos(); }
    virtual CameraFollowMode FollowMode() { return CameraFollowMode::Normal; }
    virtual bool ControlledByTriggerAction() { return false; }
    // The zoom the camera is asked for (1: the level's normal view).
    virtual float ZoomLevel() { return 1; }
    // Whether the main camera keeps the map's cells off screen asleep (and wakes
    // them as it comes to them); without such a camera every cell is shown.
    virtual bool KeepsOffScreenCellsAsleep() { return false; }
    // How far ahead of the framed heroes a race looks.
    virtual engine::Vector3 RaceOffset() { return {}; }

    // ---- orders ----

    // A shake of strength m, optionally faster by speedM, and fading with the
    // distance of the position from the view.
    virtual void Shake(float /*m*/) {}
    virtual void Shake(float /*m*/, float /*speedM*/) {}
    virtual void Shake(float /*m*/, engine::Vector3 /*position*/) {}
    virtual void Shake(float /*m*/, float /*speedM*/, engine::Vector3 /*position*/) {}

    // Scripts take the camera over and hand it back through a timed snap-back.
    virtual void SetControlledByTriggerAction(bool /*value*/) {}
    virtual void SetFollowPos(engine::Vector3 /*pos*/) {}
    virtual void ForcePosition(engine::Vector3 /*pos*/) {}
    virtual void SetZoomLevel(float /*zoom*/) {}
    virtual void LockCameraZoom(float /*zoom*/) {}
    virtual void UnlockZoomLevel() {}
    virtual void SetFollowMode(CameraFollowMode /*mode*/) {}
    virtual void LockCameraPosition(bool /*lockX*/, bool /*lockY*/) {}
    virtual void ForceSlowSnapBack(float /*time*/) {}
    virtual void ForceSlowSnapBackZoom(float /*time*/, float /*zoom*/) {}
    // The snap-back that also eases the zoom to `zoom` over the same time.
    virtual void ForceSlowSnapBack(float /*time*/, float /*zoom*/) {}
    virtual void ReturnToNormal(float /*time*/) {}
    virtual void CancelSnappingBackPosition() {}

    // The forced scroll of a run speeds up, and goes back to the checkpoint's speed.
    virtual void SpeedUp() {}
    virtual void ResetSpeed() {}
    // A run checkpoint the camera turns at when it comes into view.
    virtual void RegisterExplosionRunCheckPoint(ExplosionRunCheckPoint* /*checkPoint*/) {}
    virtual void UnregisterExplosionRunCheckPoint(ExplosionRunCheckPoint* /*checkPoint*/) {}

    // A save-slot thumbnail of the next drawn frame.
    virtual void TakeSaveSlotSnapshot() {}
};
