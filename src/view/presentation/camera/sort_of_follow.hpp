#pragma once
// The level's one game camera. In the late phase of every frame it asks the
// heroes' framing for the point to follow, smooths towards it, places itself by
// the level's follow mode (following, fixed on an axis, or scrolling by itself),
// keeps to the level's edges, adds the shake and sets the zoom. Scripts take it
// over by writing the follow point and hand it back through a timed snap-back.
// Everything else asks it about the visible world rectangle.
//
// World units: 16 to a cell, x to the right, y up. o is the camera's
// orthographic size (half the visible height), a its aspect.

#include <vector>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/environment_types.hpp"
#include "net/network_object.hpp"

// A network object of the default owner: every peer runs the same follow logic
// from the synced heroes, and a peer sent the camera's state takes its two
// targets (the eased point and the follow point) from it.
class SortOfFollow : public NetworkObject {
    KAVOX_COMPONENT(SortOfFollow, NetworkObject)

  public:
    SortOfFollow() = default;
    ~SortOfFollow() override;

    // The state shared by the class (one set per engine): it outlives a scene.
    struct Statics {
        engine::Vector3 followPos;
        float x = 0, y = 0;
        engine::Vector2 minWorldPoint, maxWorldPoint;
        bool controlledByTriggerAction = false;
        float zoomLevel = 1.0f;
        bool zoomLevelLocked = false;
        float sinXRate = 0, sinYRate = 0, sinXCounter = 0, sinYCounter = 0, shakeM = 0;
        float minY = -1000, maxY = 1000, minX = -1000, maxX = 1000;
        float worldScreenWidth = 0, worldScreenHeight = 0;
        bool showingSpeed = false;
        // Rumble and light flashes of strong shakes (the pads' rumble is the
        // players' business; this counts them for whoever listens).
        float lastRumble = 0;
        int flashes = 0;
    };
    static Statics& S();
    // Told of each strong shake's light flash (the keyboard lights' request,
    // set by the shell); null: nobody listens.
    static inline void (*flashListener)() = nullptr;

    // ---- instance fields ----
    engine::Vector3 followPosLerp;
    float snapBackTime = 0;
    engine::Vector3 snapBackFromPos;
    bool snappingBackPosition = true;
    float snapBackFromZoom = 0;
    float snapBackDuration = 1;
    std::vector<ExplosionRunCheckPoint*> explosionRunCheckPoints;
    engine::Ref<engine::GameObject> arrowUp, arrowDown, arrowLeft, arrowRight;
    bool runningDeactivateOffScreen = true;
    int runningDeactivateOffScreenFrames = 0;
    bool lockedCameraX = false, lockedCameraY = false;
    float lockedCameraXPos = 0, lockedCameraYPos = 0;
    bool hasTriggeredAZoomAction = false;
    float shakeXOffset = 0, shakeYOffset = 0;
    bool hasFollowed = false;
    float moveSpeed = 30;
    float moveSpeedBoostM = 0, moveExtraSpeed = 0, moveSpeedSuccessM = 1, moveOffset = 0,
          moveDelay = 1;
    float centerX = -1, centerY = 160;
    float descentOffset = 100, currentDescentOffset = 100;
    engine::Vector3 defaultPosition;
    CameraFollowMode followMode = CameraFollowMode::Normal;
    float lastCheckPointSpeedM = 1;
    int lastHighestGroundHeight = 0;
    float descentOffsetOffset = 0;
    float t = 0.01f;
    bool haveZoomed = false;
    bool ignoreTimescale = false;
    // A run that turned from a horizontal scroll to a vertical one keeps the
    // column of the checkpoint where it turned.
    bool keepTurnColumn = false;
    // Where the highest solid row comes from in the descending mode (the map's
    // collapse lowers it); unset: the map's height.
    int (*highestSolidRow)() = nullptr;

    // ---- queries ----
    static SortOfFollow* GetInstance();
    static float GetWorldScreenWidth() { return S().worldScreenWidth; }
    static float GetWorldScreenHeight() { return S().worldScreenHeight; }
    static float GetScreenMinX() { return S().minX; }
    static float GetScreenMaxX() { return S().maxX; }
    static float GetScreenMinY() { return S().minY; }
    static float GetScreenMaxY() { return S().maxY; }
    float GetMinY() const { return S().minY; }
    // Short forms the effects use.
    static float minX() { return S().minX; }
    static float maxX() { return S().maxX; }
    static float minY() { return S().minY; }
    static float maxY() { return S().maxY; }
    // The follow target (the camera's place once it has caught up).
    static engine::Vector3 followPos() { return S().followPos; }

    static bool IsItSortOfVisible(float x, float y, float xBuffer, float yBuffer);
    static bool IsItSortOfVisible(float x, float y) { return IsItSortOfVisible(x, y, 28, 28); }
    static bool IsItSortOfVisible(engine::Vector3 p) { return IsItSortOfVisible(p.x, p.y, 28, 28); }
    static bool IsItSortOfVisible(engine::Vector3 p, float xBuffer, float yBuffer) {
        return IsItSortOfVisible(p.x, p.y, xBuffer, yBuffer);
    }
    static bool IsItSortOfVisible(engine::Vector3 p, float xBuffer, float yBuffer, float& xOffSet,
                                  float& yOffSet);
    static bool IsZooming();
    static bool ControlledByTriggerAction() { return S().controlledByTriggerAction; }
    static bool CameraXPositionIsLocked();
    static CameraFollowMode GetFollowMode();
    static void SetFollowMode(CameraFollowMode mode);
    static engine::Vector3 GetFollowOffset();
    static engine::Vector2 GetShakeOffset();
    engine::Vector3 GetStartPosition() const;
    float currentOrthographicSize() const;
    void SetCurrentOrthographicSize(float size);

    // ---- scripted control ----
    static void SetControlledByTriggerAction(bool value);
    static void ForcePosition(engine::Vector3 newPos);
    static void SetZoomLevel(float zoom);
    static void LockCameraZoom(float zoom);
    static void UnlockZoomLevel() { S().zoomLevelLocked = false; }
    static void ForceSlowSnapBack(float time, float zoom);
    static void ForceSlowSnapBack(float time);
    static void ForceSlowSnapBackZoom(float time, float zoom);
    static void ReturnToNormal(float time);
    void CancelSnappingBackPosition() { snappingBackPosition = false; }
    static void LockCameraPosition(bool lockCameraX, bool lockCameraY);

    // ---- shake ----
    static void Shake(float m);
    static void Shake(float m, float speedM);
    static void Shake(float m, engine::Vector3 position);
    static void Shake(float m, float speedM, engine::Vector3 position);

    // ---- forced scrolling and the run ----
    static void SpeedUp();
    static void ResetSpeed();
    static void SetSpeedStatic(float m);
    static void RegisterExplosionRunCheckPoint(ExplosionRunCheckPoint* checkPoint);
    static void UnregisterExplosionRunCheckPoint(ExplosionRunCheckPoint* checkPoint);
    static engine::Vector3 GetRaceOffset();
    void SetSpeed(float m);
    void CheckCheckPoints();
    // The effective scroll speed in units per second.
    float ScrollSpeed() const;

    // ---- network state: followPosLerp, then followPos ----
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // Reads the view's edges from where the camera stands now.
    void CheckScreenExtents();

  private:
    engine::Camera* Cam() const { return GetComponent<engine::Camera>(); }
    float O() const;
    float A() const;
    void StartSnapBack(float time, float duration, engine::Vector3 from);
    float SnapFraction() const;
    float BlendedZoom() const;
    void DecayShake();
    void DescentTarget();
    void ForcedScrollUpdate();
    void AdvanceScroll();
    void Zoom();
    void Follow();
    void SetPosition();
    engine::Vector3 ClampPosition(engine::Vector3 p) const;
    void SetRoundedPosition(engine::Vector3 p);
    void RunActiveCells();
    static void FlashAndRumble(float m);
};
