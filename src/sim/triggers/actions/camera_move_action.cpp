/*
 * Drives a scripted camera move as a chain of segments, from the camera's present place to the
 * first target and then through the further cells. Start records the start points and takes the
 * camera over; each Update turns time, or the heroes' progress on a rail, into a share from 0 to 1
 * and places both the camera and the shared off-screen view by it. When a segment ends, Update
 * either sets up the next one or calls Finish, which settles zoom and locks and gives the camera
 * back. currentPos ties these together, since it selects the cell, the time and the zoom in use.
 */
#include "triggers/actions/camera_move_action.hpp"

#include <algorithm>

#include "core/maths/math.hpp"
#include "engine/engine.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/letter_box_feedback.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "players/input_reader.hpp"
#include "players/player.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"
#include "units/cutscene_state.hpp"

namespace {

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Where the living heroes stand on average; the camera's follow point when none does.
engine::Vector3 HeroesPoint() {
    engine::Vector3 sum{0, 0, 0};
    int n = 0;
    for (int p = 0; p < HeroController::kSlots; ++p) {
        Player* player = HeroController::GetPlayer(p);
        TestMarvadiAnim* hero = player ? player->character.get() : nullptr;
        // A hero below 1 health is left out, so one lying far behind does not pull the average
        // back.
        if (!hero || hero->health < 1) continue;
        sum.x += hero->x;
        sum.y += hero->y;
        ++n;
    }
    if (n == 0) return CameraFeedback::Get().FollowPos();
    return {sum.x / n, sum.y / n, CameraFeedback::Get().FollowPos().z};
}

}  // namespace

// The record's cells are stored without the load offsets, so these come off before the cell turns
// into a world position. The caller's z passes through unchanged.
engine::Vector3 CameraMoveAction::CellPoint(const GridPoint& cell, float z) {
    return {Map::GetBlocksX(cell.collumn - Map::lastXLoadOffset()),
            Map::GetBlocksY(cell.row - Map::lastYLoadOffset()), z};
}

// The first segment uses the record's single zoom. Later ones index zooms, and an index past its
// end holds the last entry: with zooms 2 and 3, positions 0, 1 and 2 give 2, 3 and 3. Finish
// relies on this, as currentPos has by then moved past the last segment.
float CameraMoveAction::CurrentZoom() const {
    if (currentPos < 0 || !info->zooms || info->zooms->empty()) return info->zoom;
    const auto i = static_cast<std::size_t>(currentPos);
    return i < info->zooms->size() ? (*info->zooms)[i] : info->zooms->back();
}

float CameraMoveAction::SegmentTime(int i) const {
    // A stored record has a time for every further cell; one made in code that
    // has not cuts to the cell.
    const auto k = static_cast<std::size_t>(i);
    return info->times && k < info->times->size() ? (*info->times)[k] : 0.0f;
}

void CameraMoveAction::Reset() {
    state = TriggerActionState::Waiting;
    currentPos = -1;
}

void CameraMoveAction::Start() {
    timeStart = engine::Time::time();
    startPos = CameraFeedback::Get().Position();
    targetPos = CellPoint(*info->targetPoint, startPos.z);
    timeLeft = info->time;
    startZoom = CameraFeedback::Get().ZoomLevel();
    viewStartZoom = 1;
    if (!TriggerManager::OffscreenView(viewStart, viewStartZoom)) viewStart = HeroesPoint();
    currentPos = -1;
    lerpAmt = lastLerpAmt = 0;
    state = TriggerActionState::Busy;
    CameraFeedback::Get().SetControlledByTriggerAction(true);
    if (info->letterbox) {
        // With the letter box flag set, an amount of 0 means taking the bars away and bringing the
        // displays back, over the move's time held to at most 4 seconds.
        if (info->letterboxAmount != 0) {
            LetterBoxFeedback::Get().ShowLetterBox(info->letterboxAmount, info->time);
            HudFeedback::Get().SetPlayerHudsEnabled(false);
        } else {
            LetterBoxFeedback::Get().ClearLetterBox(std::clamp(info->time, 0.0f, 4.0f));
            HudFeedback::Get().SetPlayerHudsEnabled(true);
        }
    }
    // This covers the first segment and one second more; HoldPlayers renews it on later frames.
    if (info->holdPlayersInCutscene) HeroController::SetAllHeroesInvulnerable(timeLeft + 1);
}

void CameraMoveAction::Update() {
    // A pause returns before timeLeft is lowered, so the move resumes where it stood. The hold or
    // the off-screen rule is still applied, and a snap asked for meanwhile is dropped.
    if (TriggerManager::PauseCameraMovements()) {
        if (info->holdPlayersInCutscene)
            CutsceneState::HoldPlayersStill(true);
        else if (info->killOffscreenPlayers)
            TriggerManager::SetDestroyOffscreenPlayers(true);
        endInNextUpdate = false;
        return;
    }
    const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, TriggerManager::kMaxFrameTime);
    const bool snap = endInNextUpdate;
    if (!snap) CameraFeedback::Get().SetControlledByTriggerAction(true);
    const engine::Vector3 heroPos = HeroesPoint();
    timeLeft -= dt;
    float a = 0;
    if (snap) {
        timeLeft = 0;
        lerpAmt = a = 1;
    } else if (info->rail && currentPos != -1) {
        // How far along the rail the heroes stand; a rail segment without length
        // is passed at once.
        const bool hasLength = targetPos.x != startPos.x || targetPos.y != startPos.y;
        const float p = hasLength ? Math::ProgressOfPointAlongLine({startPos.x, startPos.y},
                                                                   {targetPos.x, targetPos.y},
                                                                   {heroPos.x, heroPos.y})
                                  : 1;
        // Progress on a rail never runs backwards within a segment: if the heroes reach 0.6 and
        // walk back to 0.4, the share stays 0.6.
        a = std::max(std::clamp(p, 0.0f, 1.0f), lastLerpAmt);
        lerpAmt = lastLerpAmt = a;
    } else if (currentPos != -1) {
        const float t = SegmentTime(currentPos);
        // A segment of 4 seconds with 1 left gives 0.75. A zero time gives 1 at once, which also
        // avoids dividing by zero; an overrun gives more than 1, so the share is clamped where it
        // is used.
        lerpAmt = a = t == 0 ? 1 : (t - timeLeft) / t;
    } else {
        lerpAmt = a = info->time == 0 ? 1 : (info->time - timeLeft) / info->time;
    }
    const engine::Vector3 goal = Lerp(startPos, targetPos, std::clamp(a, 0.0f, 1.0f));
    const engine::Vector3 viewGoal = Lerp(viewStart, targetPos, std::clamp(a, 0.0f, 1.0f));
    CameraFeedback& camera = CameraFeedback::Get();
    // Smoothed movement closes only part of the gap to the goal each frame, 4 percent at a delta
    // time of 0.02, so the camera trails behind the goal.
    camera.SetFollowPos(
        info->smootherCamMovement
            ? Lerp(camera.FollowPos(), goal, std::clamp(2 * engine::Time::deltaTime(), 0.0f, 1.0f))
            : goal);
    CameraFeedback::Get().SetZoomLevel(startZoom + (CurrentZoom() - startZoom) *
                                                       std::clamp(lerpAmt, 0.0f, 1.0f));
    const float viewZoom =
        viewStartZoom + (CurrentZoom() - viewStartZoom) * std::clamp(lerpAmt, 0.0f, 1.0f);
    TriggerManager::SetOffscreenView(viewGoal, viewZoom);
    // A rail move ends by its share, not by the clock. Its first segment is still timed, but there
    // the share reaches 1 just as timeLeft reaches 0.
    const bool ends = (timeLeft <= 0 && !info->rail) || (info->rail && lerpAmt >= 1) || snap;
    if (!ends) {
        if (info->holdPlayersInCutscene) HoldPlayers();
        if (info->killOffscreenPlayers)
            TriggerManager::SetDestroyOffscreenPlayers(true);
        else
            HeroController::SetOffscreenHeroesInvulnerable(1.5f);
        return;
    }
    ++currentPos;
    // A snap skips to the last zoom entry, so that Finish applies the final zoom; an empty list
    // gives -1 and so the record's single zoom.
    if (snap && info->zooms) currentPos = static_cast<int>(info->zooms->size()) - 1;
    engine::Time::SetTimeScale(1);
    if (info->posList && currentPos < static_cast<int>(info->posList->size()) && !snap) {
        lerpAmt = lastLerpAmt = 0;
        timeLeft = SegmentTime(currentPos);
        // The next segment starts from the exact cell, not from a camera that may still trail it.
        // From here the camera's goal and the view's goal are the same point.
        startPos = viewStart = targetPos;
        targetPos = CellPoint(*(*info->posList)[static_cast<std::size_t>(currentPos)], startPos.z);
        startZoom = CameraFeedback::Get().ZoomLevel();
        viewStartZoom = viewZoom;
        return;
    }
    Finish(snap);
}

void CameraMoveAction::HoldPlayers() {
    CutsceneState::HoldPlayersStill(true);
    HeroController::SetAllHeroesInvulnerable(timeLeft + 1);
    // Fire held by any player, half a second in, plays the move up to three
    // times as fast.
    if (engine::Time::time() - timeStart <= 0.5f) return;
    if (InputReader::GetControllerHoldingFire() >= 0) {
        const float scale = engine::Time::timeScale();
        // Eases towards triple speed: at a delta time of 0.02 the step is 0.36 of the gap, so a
        // scale of 1 becomes 1.72. Letting go returns to 1 without easing.
        const float k = std::clamp(18.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
        engine::Time::SetTimeScale(scale + (3.0f - scale) * k);
    } else {
        engine::Time::SetTimeScale(1);
    }
}

void CameraMoveAction::Finish(bool snapped) {
    if (!info->smootherCamMovement) CameraFeedback::Get().SetFollowPos(targetPos);
    if (info->lockZoomLevel) {
        CameraFeedback::Get().LockCameraZoom(CurrentZoom());
    } else {
        CameraFeedback::Get().SetZoomLevel(CurrentZoom());
        CameraFeedback::Get().UnlockZoomLevel();
    }
    if (info->unlockMapExtentsClaming)
        CameraFeedback::Get().SetFollowMode(CameraFollowMode::Normal);
    if (!info->holdLetterBox) LetterBoxFeedback::Get().ClearLetterBox(1.25f);
    CameraFeedback::Get().LockCameraPosition(info->lockCameraX, info->lockCameraY);
    state = TriggerActionState::Done;
    CameraFeedback::Get().SetControlledByTriggerAction(false);
    // With two or more further cells the zoom goes back to 1, overriding the level set above,
    // unless the zoom is locked. The view gets the same final zoom, since a later move may start
    // from it.
    const bool backToOne = info->posList && info->posList->size() >= 2 && !info->lockZoomLevel;
    if (backToOne) CameraFeedback::Get().SetZoomLevel(1);
    TriggerManager::SetOffscreenView(targetPos, backToOne ? 1.0f : CurrentZoom());
    if (info->holdPlayersInCutscene) CutsceneState::HoldPlayersStill(false);
    if (snapped) CameraFeedback::Get().CancelSnappingBackPosition();
}
