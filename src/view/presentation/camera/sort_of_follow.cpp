/*
 * Moves the game camera after the point worth watching, within the rules of the map's follow mode.
 * LateUpdate runs a fixed chain: shake and scroll state, zoom, view extents, then Follow, which
 * eases followPosLerp towards the shared followPos and leaves mode, shake, clamping and snap-back
 * to SetPosition. Apart from ForcePosition, the scripted calls place nothing themselves; they
 * change the zoom, lock and snap-back values that this chain reads. The shared Statics sit per
 * engine beside the reference to the follower, so the static queries can still answer when there
 * is no follower.
 */
#include "presentation/camera/sort_of_follow.hpp"

#include <algorithm>
#include <cmath>

#include "effects/sound/sound.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/state_fields.hpp"
#include "players/camera_framing.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/camera_feedback_sink.hpp"
#include "rules/game_mode_controller.hpp"

KAVOX_REGISTER(SortOfFollow) {}

namespace {
// The follower of each engine and what it shares with the game, kept together:
// the visibility questions read both, many times a frame.
struct Kept {
    engine::Ref<SortOfFollow> instance;
    SortOfFollow::Statics statics;
};
engine::EngineLocal<Kept> g_kept;

// The follower, found once and kept while it lives.
SortOfFollow* InstanceIn(Kept& kept) {
    // While no follower exists, each call searches the engine again, so one that appears later is
    // picked up without being announced.
    if (SortOfFollow* c = kept.instance.get()) return c;
    kept.instance = engine::Engine::Current().FindObjectOfType<SortOfFollow>();
    return kept.instance.get();
}

bool Editing() {
    return Map::State().isEditing;
}
float Lerp(float a, float b, float f) {
    return a + (b - a) * f;
}
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float f) {
    return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f), Lerp(a.z, b.z, f)};
}
}  // namespace

SortOfFollow::Statics& SortOfFollow::S() {
    return g_kept.get().statics;
}

SortOfFollow::~SortOfFollow() = default;

SortOfFollow* SortOfFollow::GetInstance() {
    return InstanceIn(g_kept.get());
}

// Half the height of the view in world units. Much of the placing below relies on it: a camera
// centred at this height has its lower edge at zero.
float SortOfFollow::O() const {
    engine::Camera* c = Cam();
    return c ? c->orthographicSize() : CameraController::DefaultOrthographicSize();
}
float SortOfFollow::A() const {
    engine::Camera* c = Cam();
    return c ? c->aspect() : 16.0f / 9.0f;
}

// ---------------------------------------------------------------- queries

bool SortOfFollow::IsItSortOfVisible(float x, float y, float xBuffer, float yBuffer) {
    Kept& kept = g_kept.get();
    if (!InstanceIn(kept)) return true;  // without a camera everything counts as seen
    const Statics& s = kept.statics;
    return s.minWorldPoint.x - xBuffer <= x && x <= s.maxWorldPoint.x + xBuffer &&
           s.minWorldPoint.y - yBuffer <= y && y <= s.maxWorldPoint.y + yBuffer;
}

bool SortOfFollow::IsItSortOfVisible(engine::Vector3 p, float xBuffer, float yBuffer,
                                     float& xOffSet, float& yOffSet) {
    Kept& kept = g_kept.get();
    if (!InstanceIn(kept)) {
        xOffSet = yOffSet = 0.0f;
        return true;
    }
    const Statics& s = kept.statics;
    const float left = s.minWorldPoint.x - xBuffer, right = s.maxWorldPoint.x + xBuffer;
    const float bottom = s.minWorldPoint.y - yBuffer, top = s.maxWorldPoint.y + yBuffer;
    // The offsets are signed distances past the buffered edge, negative to the left and below, and
    // zero inside it.
    xOffSet = p.x < left ? p.x - left : (p.x > right ? p.x - right : 0.0f);
    yOffSet = p.y < bottom ? p.y - bottom : (p.y > top ? p.y - top : 0.0f);
    if (xOffSet == 0.0f && yOffSet == 0.0f) return true;
    // A point past the buffered edge still counts while it is less than one more buffer away. With
    // the view ending at x 500 and a buffer of 32, the edge is 532: x 550 is 18 past it and
    // passes, x 570 is 38 past it and does not. A zero buffer on either axis makes this test fail.
    return std::abs(xOffSet) < xBuffer && std::abs(yOffSet) < yBuffer;
}

bool SortOfFollow::IsZooming() {
    SortOfFollow* c = GetInstance();
    return c == nullptr || c->snapBackTime > 0.0f;
}
bool SortOfFollow::CameraXPositionIsLocked() {
    SortOfFollow* c = GetInstance();
    return c != nullptr && c->lockedCameraX;
}
CameraFollowMode SortOfFollow::GetFollowMode() {
    SortOfFollow* c = GetInstance();
    return c ? c->followMode : CameraFollowMode::Normal;
}
void SortOfFollow::SetFollowMode(CameraFollowMode mode) {
    if (SortOfFollow* c = GetInstance()) c->followMode = mode;
}
// How far the eased point still has to travel to reach its target; zero once it has caught up.
engine::Vector3 SortOfFollow::GetFollowOffset() {
    SortOfFollow* c = GetInstance();
    return c ? S().followPos - c->followPosLerp : engine::Vector3{};
}
engine::Vector2 SortOfFollow::GetShakeOffset() {
    SortOfFollow* c = GetInstance();
    return c ? engine::Vector2{c->shakeXOffset, c->shakeYOffset} : engine::Vector2{};
}
engine::Vector3 SortOfFollow::GetStartPosition() const {
    return {centerX, O(), 0};
}
float SortOfFollow::currentOrthographicSize() const {
    return O();
}
void SortOfFollow::SetCurrentOrthographicSize(float size) {
    if (engine::Camera* c = Cam()) c->SetOrthographicSize(size);
}

// ---------------------------------------------------------------- scripted control

float SortOfFollow::SnapFraction() const {
    // A zero or negative duration counts as finished, which also keeps the division from meeting
    // zero.
    if (snapBackDuration <= 0.0f) return 1.0f;
    // The clamp is what lets the time exceed the duration. With time 3 and duration 1 the fraction
    // stays 0 until one second is left, and at time 0.5 it is 0.5.
    return std::clamp((snapBackDuration - snapBackTime) / snapBackDuration, 0.0f, 1.0f);
}
float SortOfFollow::BlendedZoom() const {
    if (snapBackTime <= 0.0f) return S().zoomLevel;
    return Lerp(snapBackFromZoom, S().zoomLevel, SnapFraction());
}

// A running snap-back first leaves the zoom where it has got to.
void SortOfFollow::StartSnapBack(float time, float duration, engine::Vector3 from) {
    // Must come before the timer and the starting zoom are overwritten, because BlendedZoom reads
    // them. Halfway from zoom 2 to zoom 1 the level becomes 1.5, and the new blend starts there
    // without a jump.
    if (snapBackTime > 0.0f) S().zoomLevel = BlendedZoom();
    snapBackTime = time;
    snapBackDuration = duration;
    snapBackFromPos = from;
    snappingBackPosition = true;
    snapBackFromZoom = S().zoomLevel;
}

void SortOfFollow::SetControlledByTriggerAction(bool value) {
    SortOfFollow* c = GetInstance();
    // Only the change from controlled to free starts a snap-back, lasting one second from the
    // point the trigger last followed. Repeating false does not restart it.
    if (c && S().controlledByTriggerAction && !value) c->StartSnapBack(1, 1, S().followPos);
    S().controlledByTriggerAction = value;
}

// Puts the camera at a point at once. The eased point is set along with the target, since
// otherwise the next Follow would ease on from the old place. SetPosition still has its say
// afterwards, so the follow mode, the locks and a running snap-back can move the result away from
// the requested point.
void SortOfFollow::ForcePosition(engine::Vector3 newPos) {
    SortOfFollow* c = GetInstance();
    if (!c) return;
    Statics& s = S();
    s.followPos = newPos;
    if (!Editing()) {
        s.followPos.y = std::max(s.followPos.y, c->O());
        s.followPos.x = std::max(s.followPos.x, 227.0f);
    }
    c->followPosLerp = s.followPos;
    const float z = c->transform().position().z;
    c->transform().SetPosition(c->ClampPosition({s.followPos.x, s.followPos.y, z}));
    c->SetPosition();
    s.x = c->transform().position().x;
    s.y = c->transform().position().y;
}

void SortOfFollow::SetZoomLevel(float zoom) {
    if (!S().zoomLevelLocked) S().zoomLevel = zoom;
}

void SortOfFollow::LockCameraZoom(float zoom) {
    S().zoomLevel = zoom;
    // Makes both ends of a running blend equal, so BlendedZoom gives this zoom at every fraction.
    if (SortOfFollow* c = GetInstance()) c->snapBackFromZoom = zoom;
    S().zoomLevelLocked = true;
}

void SortOfFollow::ForceSlowSnapBack(float time, float zoom) {
    SortOfFollow* c = GetInstance();
    if (!c) return;
    // The snap-back has to start before the new zoom is stored, because it takes the present level
    // as the zoom to blend from.
    c->StartSnapBack(time, time, c->transform().position());
    // Frees the single-screen and staged-descent modes from the fixed width that Zoom otherwise
    // gives them.
    c->hasTriggeredAZoomAction = true;
    S().zoomLevel = zoom;
}

void SortOfFollow::ForceSlowSnapBack(float time) {
    SortOfFollow* c = GetInstance();
    if (!c) return;
    c->StartSnapBack(time, time, c->transform().position());
    c->hasTriggeredAZoomAction = true;
}

void SortOfFollow::ForceSlowSnapBackZoom(float time, float zoom) {
    SortOfFollow* c = GetInstance();
    if (!c) return;
    // The lock has to go, or Zoom would return before applying the blend.
    S().zoomLevelLocked = false;
    c->snapBackTime = c->snapBackDuration = time;
    // Blends the zoom alone; SetPosition then leaves the position to the follow mode.
    c->snappingBackPosition = false;
    c->snapBackFromZoom = S().zoomLevel;
    c->hasTriggeredAZoomAction = true;
    S().zoomLevel = zoom;
}

// Gives the camera back from scripted control: locks off, zoom to 1, blending from where it stands
// now. A time of 0 skips the blend, since every reader asks for a time above zero. The shared
// values are reset even without a follower.
void SortOfFollow::ReturnToNormal(float time) {
    SortOfFollow* c = GetInstance();
    if (c) {
        // The fraction is measured against one second whatever the time: a
        // longer time holds the old view first.
        c->StartSnapBack(time, 1, c->transform().position());
        c->lockedCameraX = c->lockedCameraY = false;
    }
    S().controlledByTriggerAction = false;
    S().zoomLevel = 1;
}

void SortOfFollow::LockCameraPosition(bool lockCameraX, bool lockCameraY) {
    SortOfFollow* c = GetInstance();
    if (!c) return;
    c->lockedCameraX = lockCameraX;
    c->lockedCameraY = lockCameraY;
    // The lock holds the target of this moment, not the camera's place, which may still be easing
    // towards it or be off it by the shake.
    c->lockedCameraXPos = S().followPos.x;
    c->lockedCameraYPos = S().followPos.y;
}

// ---------------------------------------------------------------- life

void SortOfFollow::Awake() {
    Statics& s = S();
    s.minY = -1000;
    s.maxY = 1000;
    s.minX = -1000;
    s.maxX = 1000;
    s.zoomLevelLocked = false;
    s.controlledByTriggerAction = false;
    defaultPosition = {227, CameraController::DefaultOrthographicSize(), 0};
    // Registers this follower straight away, replacing one found earlier, so static calls reach it
    // without a search.
    g_kept.get().instance = this;
    CameraFeedbackSink::InstallFor(*this);
    // An explosion run that keeps failing scrolls more slowly.
    if (GameModeController::GetGameMode() == GameMode::ExplosionRun) {
        const float failed = GameModeController::GetExplosionRunFailM();
        // Below three attempts a failure value of 0.5 gives 0.9. From three on the line starts
        // higher and falls faster: 0.5 gives 1.0 and 1 gives 0.75.
        moveSpeedSuccessM = GameModeController::GetExplosionRunTotalAttempts() < 3
                                ? 1.0f - 0.2f * failed
                                : 1.25f - 0.5f * failed;
    }
    HeroCameraFraming::Reset();
    s.followPos = defaultPosition;
    const float z = transform().position().z;
    transform().SetPosition({s.followPos.x, s.followPos.y, z});
    CheckScreenExtents();
}

void SortOfFollow::Start() {
    MapData* record = Map::GetMapData();
    if (!record) return;
    // A stored mode the game does not know plays as the normal one.
    followMode = static_cast<int>(record->cameraFollowMode) >= 0 &&
                         record->cameraFollowMode <= CameraFollowMode::NoChange
                     ? record->cameraFollowMode
                     : CameraFollowMode::Normal;
    // Order matters here: the size must be set before the extents are measured, and the extents
    // before the centre column is worked out from the view's width.
    CameraController::SetOrthographicSize(CameraController::DefaultOrthographicSize());
    CheckScreenExtents();
    S().worldScreenWidth = S().maxWorldPoint.x - S().minWorldPoint.x;
    centerX = S().worldScreenWidth * 0.5f + 32.0f;
    centerY = GameModeController::GetGameMode() == GameMode::Race ? 170.0f : O();
    if (followMode == CameraFollowMode::SingleScreen) centerY += 48.0f;
    const GameMode mode = GameModeController::GetGameMode();
    if (mode == GameMode::ExplosionRun || mode == GameMode::SuicideHorde)
        moveSpeed = record->cameraSpeed;
    // Depends on the speed taken from the map just above: a moveSpeed of 50 gives an extra speed
    // of -40.
    if (mode == GameMode::ExplosionRun && followMode == CameraFollowMode::ForcedVertical)
        moveExtraSpeed = -0.8f * moveSpeed;
}

void SortOfFollow::OnDestroy() {
    ReturnToNormal(0);
    // A follower that has already been replaced must not clear its successor's registration or
    // take away its feedback sink.
    if (g_kept.get().instance.get() == this) {
        CameraFeedbackSink::UninstallFor(*this);
        g_kept.get().instance = nullptr;
    }
    NetworkObject::OnDestroy();
}

namespace {
// Where the camera eases towards and where it follows.
struct FollowState {
    engine::Vector3 followPosLerp{}, followPos{};
    template <class F>
    void Fields(F& f) {
        f("followPosLerp", followPosLerp);
        f("followPos", followPos);
    }
};
bool IsFinite(const engine::Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
}  // namespace

// Writes its own fields ahead of the base class's; UnpackState has to read them in the same order.
VantorStream& SortOfFollow::PackState(VantorStream& stream) {
    PackStateFields(stream, FollowState{followPosLerp, S().followPos});
    return NetworkObject::PackState(stream);
}

VantorStream& SortOfFollow::UnpackState(VantorStream& stream) {
    // A record of another type, or a point off every map (not a finite number),
    // leaves the target as it was.
    const FollowState s = UnpackStateFields(stream, FollowState{followPosLerp, S().followPos},
                                            StateRead::KeepOnMismatch, "the camera's");
    // Each point is checked by itself, so a bad one does not cost the other its update.
    if (IsFinite(s.followPosLerp)) followPosLerp = s.followPosLerp;
    if (IsFinite(s.followPos)) S().followPos = s.followPos;
    return NetworkObject::UnpackState(stream);
}

void SortOfFollow::LateUpdate() {
    NetworkObject::LateUpdate();
    // Dividing by the time scale gives back real time: at scale 0.5 a delta of 0.008 becomes
    // 0.016. At scale 0 there is nothing to divide by, and the scaled delta is used.
    const float dt = ignoreTimescale && engine::Time::timeScale() > 0.0f
                         ? engine::Time::deltaTime() / engine::Time::timeScale()
                         : engine::Time::deltaTime();
    // A hitch of 0.2 seconds counts as 0.0334, so easing, scrolling and blends slow down instead
    // of leaping.
    t = std::clamp(dt, 0.0f, 0.0334f);
    HeroCameraFraming::Tick(t);
    DecayShake();
    if (followMode == CameraFollowMode::DescendInStages && !Editing()) DescentTarget();
    if (followMode == CameraFollowMode::ForcedVertical ||
        followMode == CameraFollowMode::ForcedHorizontal ||
        followMode == CameraFollowMode::ForcedDescent)
        ForcedScrollUpdate();
    if (!Editing()) Zoom();
    // Zoom may just have changed the size, and Follow needs the centre column that belongs to the
    // new width.
    CheckScreenExtents();
    Follow();
    S().x = transform().position().x;
    S().y = transform().position().y;
    // The follow may have moved the view: the blocks kept awake are the ones
    // around where this frame is drawn.
    CheckScreenExtents();
    if (runningDeactivateOffScreen && !Editing()) RunActiveCells();
}

// ---------------------------------------------------------------- the late step

void SortOfFollow::DescentTarget() {
    // A supplied highestSolidRow decides the height of the ground; without one the map's full
    // height stands in.
    const int h = highestSolidRow ? highestSolidRow() : Map::Height();
    if (h != lastHighestGroundHeight) {
        lastHighestGroundHeight = h;
        descentOffsetOffset = std::min(descentOffsetOffset + 6.0f, 64.0f);
    }
    // With the ground at row 40, a half height of 128 and an extra of 6, the target is 640 - 208 +
    // 128 + 6 = 566. The extra grows by 6 at each change of ground height, up to 64.
    descentOffset = 16.0f * static_cast<float>(h) - 208.0f + O() + descentOffsetOffset;
    if (currentDescentOffset > descentOffset)
        currentDescentOffset = std::max(currentDescentOffset - 100.0f * t, descentOffset);
    else if (currentDescentOffset < descentOffset)
        currentDescentOffset = std::max(currentDescentOffset + 100.0f * t, descentOffset);
    currentDescentOffset = std::min(currentDescentOffset, 1000000.0f);
}

// Sets the camera's size in one of two ways: modes with a fixed column get a fixed width once, the
// others follow the blended zoom on each call.
void SortOfFollow::Zoom() {
    const bool horizontalOnce = followMode == CameraFollowMode::Vertical ||
                                followMode == CameraFollowMode::ForcedVertical ||
                                followMode == CameraFollowMode::ForcedDescent ||
                                ((followMode == CameraFollowMode::SingleScreen ||
                                  followMode == CameraFollowMode::DescendInStages) &&
                                 !hasTriggeredAZoomAction);
    if (horizontalOnce) {
        if (haveZoomed) return;
        haveZoomed = true;
        // Fixes half the width at about 227.56 units whatever the screen's shape; at 16:9 the half
        // height comes to 128.
        float size = 227.55556f / A();
        if (snapBackTime > 0.0f) size *= BlendedZoom();
        SetCurrentOrthographicSize(size);
        return;
    }
    // While locked, the camera keeps the size it has, whatever zoomLevel says.
    if (S().zoomLevelLocked) return;
    CameraController::SetOrthographicSize(CameraController::DefaultOrthographicSize() *
                                          BlendedZoom());
}

void SortOfFollow::CheckScreenExtents() {
    Statics& s = S();
    const engine::Vector3 p = transform().position();
    // With a half height of 128 at 16:9 the half width is 227.56, so the view is about 455 by 256
    // units.
    const float halfH = O(), halfW = halfH * A();
    s.minWorldPoint = {p.x - halfW, p.y - halfH};
    s.maxWorldPoint = {p.x + halfW, p.y + halfH};
    s.worldScreenWidth = s.maxWorldPoint.x - s.minWorldPoint.x;
    s.worldScreenHeight = s.maxWorldPoint.y - s.minWorldPoint.y;
    const bool middleColumn = followMode == CameraFollowMode::DescendInStages ||
                              followMode == CameraFollowMode::SingleScreen;
    // These modes centre on the map's middle column and not on the view's width. The halving drops
    // a remainder: a map 101 columns wide gives column 50 and x 808.
    if (middleColumn && Map::GetMapData())
        centerX = 16.0f * static_cast<float>(Map::Width() / 2) + 8.0f;
    else if (!keepTurnColumn)
        centerX = s.worldScreenWidth * 0.5f + 32.0f;
    s.minY = s.minWorldPoint.y;
    s.maxY = s.maxWorldPoint.y;
    s.minX = s.minWorldPoint.x;
    s.maxX = s.maxWorldPoint.x;
}

void SortOfFollow::Follow() {
    Statics& s = S();
    const bool controlled = s.controlledByTriggerAction;
    // The framing is not asked while a trigger is in control, so it cannot replace the point the
    // trigger has set.
    const bool target = !controlled && HeroCameraFraming::GetGetFollowPosition(s.followPos);
    const engine::Vector3 here = transform().position();
    // With nobody to follow, the target is drawn to where the camera stands, so a later target is
    // eased to from here and not from a stale point. SetPosition is skipped, so the snap-back
    // timer does not run down here.
    if (!controlled && !target) {
        followPosLerp = s.followPos = here;
        return;
    }
    // A point with neither coordinate above zero counts as no point, and the camera is not sent to
    // it.
    const bool somewhere = s.followPos.x > 0.0f || s.followPos.y > 0.0f;
    // The first follow and a trigger's control jump straight to the point; later follows ease.
    if (!hasFollowed || controlled) {
        if (somewhere) {
            if (!controlled && !Editing()) {
                s.followPos.y = std::max(s.followPos.y, O());
                s.followPos.x = std::max(s.followPos.x, 227.0f);
            }
            followPosLerp = s.followPos;
            transform().SetPosition({s.followPos.x, s.followPos.y, here.z});
        }
        if (controlled) SetPosition();
    } else if (somewhere) {
        if (!Editing()) {
            // Keeps the target itself out of the area the camera cannot reach at the left and
            // bottom, so the eased point does not lag behind there when the hero comes back.
            s.followPos.y = std::max(s.followPos.y, O());
            s.followPos.x = std::max(s.followPos.x, 227.0f);
        }
        // Closes a share of the gap that grows with the step: 0.02 seconds closes a fifth, so 100
        // units become 80, then 64.
        followPosLerp = Lerp(followPosLerp, s.followPos, std::clamp(10.0f * t, 0.0f, 1.0f));
        SetPosition();
    }
    hasFollowed = true;
}

// Turns the eased point into the camera's place: shake first, then the locks and the follow mode,
// then the map's limits, and last the snap-back, which blends from the old place to the one just
// found. Editing skips modes and limits; a trigger skips modes and locks but keeps the limits.
void SortOfFollow::SetPosition() {
    Statics& s = S();
    shakeXOffset = std::sin(s.sinXCounter) * s.shakeM * 6.0f;
    shakeYOffset = std::sin(s.sinYCounter) * s.shakeM * 6.0f;
    const float sx = shakeXOffset, sy = shakeYOffset;
    const engine::Vector3 P = transform().position();
    const float z = P.z;
    if (Editing()) {
        transform().SetPosition({followPosLerp.x + sx, followPosLerp.y + sy, z});
    } else if (s.controlledByTriggerAction) {
        SetRoundedPosition(ClampPosition({followPosLerp.x + sx, followPosLerp.y + sy, z}));
    } else {
        // Written again on each call because CheckScreenExtents may recompute centerX. Setting
        // both values makes the lock hold in modes that follow the hero and in modes that use the
        // centre.
        if (lockedCameraX) followPosLerp.x = centerX = lockedCameraXPos;
        if (lockedCameraY) followPosLerp.y = centerY = lockedCameraYPos;
        const engine::Vector3 L = followPosLerp;
        bool place = true;
        engine::Vector3 at{0, 0, z};
        switch (followMode) {
            case CameraFollowMode::Normal:
            case CameraFollowMode::MapWidth:
            case CameraFollowMode::MapExtents:
                at = {L.x + sx, L.y + sy, z};
                break;
            case CameraFollowMode::Vertical:
                at = {centerX + sx, L.y + sy, z};
                break;
            case CameraFollowMode::Horizontal:
                at = {L.x + sx, centerY + sy, z};
                break;
            case CameraFollowMode::Zoom:
            case CameraFollowMode::NoChange:
                place = false;
                break;
            case CameraFollowMode::ForcedVertical:
                // The scroll advances before the place is worked out, so this frame already shows
                // the new offset.
                AdvanceScroll();
                at = {centerX + sx, centerY + moveOffset + sy, z};
                break;
            case CameraFollowMode::ForcedHorizontal:
                AdvanceScroll();
                at = {centerX + moveOffset + sx, centerY + sy, z};
                break;
            case CameraFollowMode::SingleScreen:
                // A centre at half the view's height puts the lower edge at zero, whatever the
                // zoom.
                at = {centerX + sx, O() + sy, z};
                break;
            case CameraFollowMode::PanUpward:
                // Starts from the camera's own place, not the followed point, so the hero has no
                // effect on the climb.
                at = {P.x + sx, P.y + 2.0f * moveSpeed * t + sy, z};
                break;
            case CameraFollowMode::DescendInStages:
                at = {centerX + sx, std::max(currentDescentOffset, O()) + sy, z};
                break;
            case CameraFollowMode::ForcedDescent:
                AdvanceScroll();
                at = {centerX + sx, centerY - moveOffset + sy, z};
                break;
        }
        if (place) SetRoundedPosition(ClampPosition(at));
    }
    // Runs down in whichever mode is active and may pass below zero, which reads as no snap-back.
    snapBackTime -= t;
    if (snapBackTime > 0.0f && snappingBackPosition)
        transform().SetPosition(Lerp(snapBackFromPos, transform().position(), SnapFraction()));
}

// Limits the centre so that the view stays inside the map on the sides each mode cares about.
// Cells are 16 units wide; modes that fall to the default are not limited, and neither is a camera
// in the editor or without a map.
engine::Vector3 SortOfFollow::ClampPosition(engine::Vector3 p) const {
    if (Editing() || !Map::GetMapData()) return p;
    const float o = O(), oa = o * A();
    const float W = static_cast<float>(Map::Width()), H = static_cast<float>(Map::Height());
    // The right limit leaves out the columns counted by lastXLoadOffset: 100 columns with an
    // offset of 10 give 1432.
    const float R = 16.0f * (W - static_cast<float>(Map::lastXLoadOffset())) - 8.0f;
    // The lower bound is applied last and wins when the two cross. On a map of 20 columns with no
    // offset the right limit is 312; with a half width of 227.56 the upper bound is 84.44, so x
    // settles at 227.56.
    auto clampX = [&](float lo, float hi) { p.x = std::max(lo, std::min(p.x, hi)); };
    auto clampY = [&](float lo, float hi) { p.y = std::max(lo, std::min(p.y, hi)); };
    if (S().controlledByTriggerAction) {
        clampX(oa, 16.0f * W - 8.0f - oa);
        clampY(o, 10000.0f);
        return p;
    }
    switch (followMode) {
        case CameraFollowMode::Normal:
            clampX(oa, HeroCameraFraming::IsHelicopterVictory() ? 8000.0f : R - oa);
            clampY(o, 10000.0f);
            break;
        case CameraFollowMode::MapWidth:
            clampX(oa, R - oa);
            clampY(o, 10000.0f);
            break;
        case CameraFollowMode::MapExtents:
            clampX(oa, R - oa);
            // This mode also has a ceiling: 50 rows and a half height of 128 stop the centre at
            // 656, with the view's top at 784.
            clampY(o, 16.0f * H - 16.0f - o);
            break;
        case CameraFollowMode::ForcedVertical:
        case CameraFollowMode::SingleScreen:
        case CameraFollowMode::ForcedDescent:
            clampY(o, 10000.0f);
            break;
        default:
            break;
    }
    return p;
}

void SortOfFollow::SetRoundedPosition(engine::Vector3 p) {
    // Outside the editor a point is refused unless both coordinates are above zero, and the camera
    // and the sound position stay where they were.
    if (!(p.x > 0.0f && p.y > 0.0f) && !Editing()) return;
    transform().SetPosition(p);
    Sound::SetPosition(p);
}

// The map keeps the cells around the view awake (the view widened by 256 units
// left and right and 160 below and above) and switches the blocks outside them
// off: set up at the second frame, moved with the view from the third on.
void SortOfFollow::RunActiveCells() {
    // Calls without map data are not counted, so the set-up waits for the second call that has a
    // map.
    if (!Map::GetMapData()) return;
    ++runningDeactivateOffScreenFrames;
    if (runningDeactivateOffScreenFrames == 2)
        Map::InitializeDeactivationOffscreen();
    else if (runningDeactivateOffScreenFrames > 2)
        Map::RunDeactivationOffscreen();
}
