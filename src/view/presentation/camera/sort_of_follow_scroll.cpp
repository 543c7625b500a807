// The camera's own scroll in the forced modes: its speed and how deaths and
// checkpoints change it, the checkpoints that turn it, the direction arrows, and
// the lead of the race mode.
#include <algorithm>

#include "engine/input/input_system.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "players/camera_framing.hpp"
#include "players/hero_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "rules/game_mode_controller.hpp"

namespace {
// The level's base scroll speed in units per second, which every checkpoint factor multiplies; 32,
// or two cells a second, while there is no map data.
float CameraSpeed() {
    MapData* record = Map::GetMapData();
    return record ? record->cameraSpeed : 32.0f;
}
void Show(engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

float SortOfFollow::ScrollSpeed() const {
    return moveSpeedSuccessM * (moveExtraSpeed + moveSpeed * (1.0f + moveSpeedBoostM));
}

void SortOfFollow::SpeedUp() {
    SortOfFollow* c = GetInstance();
    if (!c) return;
    // Taken from the speed before the raise below: 11.2 for a base of 32, where the raised 38.4
    // would give 13.44.
    c->moveExtraSpeed = 0.35f * c->moveSpeed;
    c->moveSpeed *= 1.2f;
    c->moveSpeedBoostM += 1.2f;
}

void SortOfFollow::ResetSpeed() {
    SortOfFollow* c = GetInstance();
    if (!c) return;
    // Worked out afresh from the level's speed, so raises by SpeedUp and by the speed keys are
    // dropped while the last checkpoint's factor stays.
    c->moveSpeed = CameraSpeed() * c->lastCheckPointSpeedM;
    c->moveExtraSpeed = 0;
    c->moveSpeedBoostM = 0;
}

void SortOfFollow::SetSpeedStatic(float m) {
    SortOfFollow* c = GetInstance();
    if (!c) return;
    c->lastCheckPointSpeedM = m;
    c->moveSpeed = CameraSpeed() * m;
    c->moveSpeedBoostM = m;
}

void SortOfFollow::SetSpeed(float m) {
    lastCheckPointSpeedM = m;
    moveSpeed = CameraSpeed() * m;
    moveSpeedBoostM = 0;
}

// The list holds bare pointers, and a checkpoint registered while there is no camera is not kept
// for a later one.
void SortOfFollow::RegisterExplosionRunCheckPoint(ExplosionRunCheckPoint* checkPoint) {
    if (SortOfFollow* c = GetInstance()) c->explosionRunCheckPoints.push_back(checkPoint);
}

// Has to come before the checkpoint is destroyed, as CheckCheckPoints reads through every pointer
// left in the list.
void SortOfFollow::UnregisterExplosionRunCheckPoint(ExplosionRunCheckPoint* checkPoint) {
    if (SortOfFollow* c = GetInstance()) std::erase(c->explosionRunCheckPoints, checkPoint);
}

// A tenth of the view in the direction of travel: a view 400 units wide leads by 40 to the right.
// Modes without a case lead by nothing.
engine::Vector3 SortOfFollow::GetRaceOffset() {
    const float w = S().worldScreenWidth, h = S().worldScreenHeight;
    switch (GetFollowMode()) {
        case CameraFollowMode::Normal:
        case CameraFollowMode::Horizontal:
        case CameraFollowMode::ForcedHorizontal:
            return {0.1f * w, 0, 0};
        case CameraFollowMode::Vertical:
        case CameraFollowMode::ForcedVertical:
            return {0, 0.1f * h, 0};
        case CameraFollowMode::DescendInStages:
        case CameraFollowMode::ForcedDescent:
            return {0, -0.1f * h, 0};
        default:
            return {};
    }
}

// moveOffset is the distance scrolled since the last turn and grows in every direction; a descent
// subtracts it from centerY.
void SortOfFollow::AdvanceScroll() {
    if (moveDelay > 0.0f) {
        // The scroll waits for the start countdown, then for the delay.
        if (HeroController::isCountdownFinished()) moveDelay -= t;
        return;
    }
    moveOffset += ScrollSpeed() * t;
}

void SortOfFollow::ForcedScrollUpdate() {
    const GameMode mode = GameModeController::GetGameMode();
    if (HeroController::GetPlayersOnHelicopterAmount() > 0 &&
        GameModeController::IsLevelFinished() &&
        (mode == GameMode::SuicideHorde || mode == GameMode::ExplosionRun ||
         mode == GameMode::Race)) {
        // The ride out goes back to normal following, blending for one second from the place and
        // zoom the camera has now.
        followMode = CameraFollowMode::Normal;
        snapBackTime = snapBackDuration = 1;
        snapBackFromPos = transform().position();
        snappingBackPosition = true;
        snapBackFromZoom = S().zoomLevel;
    }
    if (moveDelay <= 0.0f) {
        // Half the base speed is gained per second, so from zero the cap of 0.66 is reached in
        // 1.32 seconds. moveSpeed must not be negative, or the clamp's bounds would change places.
        moveExtraSpeed = std::clamp(moveExtraSpeed + 0.5f * moveSpeed * t, -0.99f * moveSpeed,
                                    0.66f * moveSpeed);
        if (moveSpeedBoostM > 0.0f)
            moveSpeedBoostM = std::clamp(moveSpeedBoostM - 0.5f * t, 0.0f, 2.0f);
        Show(arrowLeft, false);
        const bool huds = HeroCameraFraming::HudsShown();
        Show(arrowUp, huds && followMode == CameraFollowMode::ForcedVertical);
        Show(arrowRight, huds && followMode == CameraFollowMode::ForcedHorizontal);
        Show(arrowDown, huds && followMode == CameraFollowMode::ForcedDescent);
    }
    CheckCheckPoints();
    if (auto* in = engine::Engine::Current().FindService<engine::InputSystem>()) {
        // One press of each key cancels out (0.8 * 1.25 = 1). The change lasts until SetSpeed,
        // SetSpeedStatic or ResetSpeed works the speed out anew.
        if (in->GetKeyDown(engine::KeyCode::Minus)) moveSpeed *= 0.8f;
        if (in->GetKeyDown(engine::KeyCode::Plus) || in->GetKeyDown(engine::KeyCode::Equals))
            moveSpeed *= 1.25f;
    }
}

void SortOfFollow::CheckCheckPoints() {
    for (ExplosionRunCheckPoint* cp : explosionRunCheckPoints) {
        if (cp == nullptr || cp->explosionRunDirecitonUsed) continue;
        if (!IsItSortOfVisible(cp->position, -48.0f, -32.0f)) continue;
        const engine::Vector3 here = transform().position();
        bool turn = false;
        if (followMode == CameraFollowMode::ForcedHorizontal) {
            // A checkpoint that keeps the current direction is passed over: it neither changes the
            // speed nor counts as used. With centerX 100 and moveOffset 220 the scroll stands at
            // 320, so a turning checkpoint at 310 takes effect.
            if (cp->cameraFollowMode != CameraFollowMode::ForcedHorizontal &&
                cp->position.x < centerX + moveOffset) {
                centerX = cp->position.x;
                centerY = here.y;
                moveDelay = 0.25f;
                turn = true;
            }
        } else if ((followMode == CameraFollowMode::ForcedVertical &&
                    cp->position.y < centerY + moveOffset) ||
                   (followMode == CameraFollowMode::ForcedDescent &&
                    cp->position.y > centerY - moveOffset)) {
            if (cp->cameraFollowMode != followMode) {
                centerY = cp->position.y;
                centerX = here.x;
                moveDelay = 1.0f;
                turn = true;
            }
        }
        if (!turn) continue;
        // The centre now holds the turning point, so the old distance must go, or the new
        // direction would start that far ahead.
        moveOffset = 0;
        // Checkpoints later in this same loop are already tested against the new direction and
        // centre.
        followMode = cp->cameraFollowMode;
        cp->explosionRunDirecitonUsed = true;
        // The new direction goes on from the column where the run turned, not
        // from the map's left end.
        keepTurnColumn = true;
        SetSpeed(cp->speedM);
    }
}
