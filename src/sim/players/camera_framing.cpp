/*
 * Picks the point the camera follows by growing a box around the framed heroes and taking its
 * middle, and keeps the state that choice needs. GetGetFollowPosition tries its answers in order:
 * a finished level, the hold after the last death, then the box of heroes and extra targets or,
 * with neither, the start location. The first two lean on lastCameraFollowPos, which the box
 * answer renews, so the view carries on from where it stood. The reposition delay is separate:
 * CanLookForReposition sets it and Tick must run for it to end.
 */
#include "players/camera_framing.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

namespace {
engine::EngineLocal<HeroCameraFraming::State> g_state;

void Grow(engine::Vector3 p, float& minX, float& maxX, float& minY, float& maxY) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
}

// Tests one axis by the span the box would have with v in it. With lo 100, hi 300, screen 400 and
// buffer 64 the limit is 336: v = 420 gives 320 and fits, v = 440 gives 340 and does not. A point
// already inside passes even when the box is wider than that.
bool Fits(float v, float lo, float hi, float screen, float buffer) {
    if (lo <= v && v <= hi) return true;
    if (v > hi) return v - lo < screen - buffer;
    return hi - v < screen - buffer;
}

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}
}  // namespace

HeroCameraFraming::State& HeroCameraFraming::S() {
    return g_state.get();
}

// Leaves the follow list, the temporary targets, the reposition delay and the last point as they
// stand.
void HeroCameraFraming::Reset() {
    State& s = S();
    s.timeSinceFinish = 0;
    s.wasFollowingExtra = false;
}

bool HeroCameraFraming::CanFollow(engine::Vector3 other, float minX, float maxX, float minY,
                                  float maxY, float requiredBuffer) {
    const float w = CameraFeedback::Get().WorldScreenWidth(),
                h = CameraFeedback::Get().WorldScreenHeight();
    return Fits(other.x, minX, maxX, w, requiredBuffer) &&
           Fits(other.y, minY, maxY, h, requiredBuffer);
}

void HeroCameraFraming::AddToExtents(engine::Vector3 pos, float& minX, float& maxX, float& minY,
                                     float& maxY) {
    Grow(pos, minX, maxX, minY, maxY);
}

// A transform is listed once, and its place counts: later entries get the first try at joining the
// box.
void HeroCameraFraming::TryFollow(engine::Transform* trans) {
    auto& list = S().extraFollowPositions;
    for (auto& r : list)
        if (r.get() == trans) return;
    list.emplace_back(trans);
}

void HeroCameraFraming::StopFollowing(engine::Transform* trans) {
    auto& list = S().extraFollowPositions;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& r) { return r.get() == trans; }),
               list.end());
}

void HeroCameraFraming::AddTemporaryPlayerTarget(int playerNum, engine::Transform* target) {
    if (playerNum >= 0 && playerNum < 4 && HeroController::GetPlayer(playerNum))
        S().playerTemporaryTarget[static_cast<std::size_t>(playerNum)] = target;
}

// Needs no player in the slot, unlike adding, so a target can still be cleared after its player
// has gone.
void HeroCameraFraming::RemoveTemporaryPlayerTarget(int playerNum) {
    if (playerNum >= 0 && playerNum < 4)
        S().playerTemporaryTarget[static_cast<std::size_t>(playerNum)] = nullptr;
}

bool HeroCameraFraming::IsHelicopterVictory() {
    return GameModeController::IsLevelFinished() &&
           HeroController::GetPlayersOnHelicopterAmount() > 0;
}

void HeroCameraFraming::Tick(float clampedDeltaTime) {
    if (S().repositionDelay > 0.0f) S().repositionDelay -= clampedDeltaTime;
}

bool HeroCameraFraming::CanLookForReposition() {
    State& s = S();
    // Each blocked call starts the 0.6 s again, so the wait runs from the last blocked call, not
    // the first.
    if (CameraFeedback::Get().ControlledByTriggerAction() ||
        GameModeController::GetGameMode() == GameMode::ExplosionRun) {
        s.repositionDelay = 0.6f;
        return false;
    }
    if (s.repositionDelay > 0.0f) return false;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = HeroController::GetPlayer(p);
            player && player->Exists() && s.playerTemporaryTarget[static_cast<std::size_t>(p)]) {
            s.repositionDelay = 0.6f;
            return false;
        }
    return true;
}

bool HeroCameraFraming::GetGetFollowPosition(engine::Vector3& pos) {
    State& s = S();
    const float dt = engine::Time::deltaTime();
    // Capped at a thirtieth of a second, so even the fast glide below covers at most about half
    // the remaining way in one frame.
    const float c = std::clamp(dt, 0.0f, 0.0333334f);
    const GameMode mode = GameModeController::GetGameMode();

    if (GameModeController::IsLevelFinished()) {
        if (HeroController::GetPlayersOnHelicopterAmount() < 1) {
            pos = s.lastCameraFollowPos;
            return true;
        }
        engine::Vector3 b = s.lastCameraFollowPos;
        // With several heroes aboard, the highest slot is the one followed.
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            if (HeroController::PlayerIsOnHelicopter(p))
                b = HeroController::GetPlayer(p)->character->transform().position();
        const engine::Vector3 goal{b.x + 192.0f, b.y + 32.0f, b.z};
        s.timeSinceFinish += dt;
        // For half a second the caller's own point drifts up, about 6 units in all; then the glide
        // starts from there, slowly until 2 s and faster after.
        if (s.timeSinceFinish < 0.5f)
            pos.y += 12.0f * dt;
        else
            pos =
                Lerp(s.lastCameraFollowPos, goal, s.timeSinceFinish < 2.0f ? 2.0f * c : 15.0f * c);
        s.lastCameraFollowPos = pos;
        return true;
    }

    // A reference, so the countdown is written back to the shared slots.
    if (float& hold = Slots().cameraHoldAfterLastHeroDeathTime; hold > 0.0f) {
        hold -= dt;
        pos = s.lastCameraFollowPos;
        return true;
    }

    // The box starts inside out, so the first point sets both edges, and CanFollow accepts any
    // first point since the span comes out negative.
    float minX = 100000, minY = 100000, maxX = 0, maxY = 0, topY = -10000;
    int n = 0;
    bool found = false;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        Player* player = HeroController::GetPlayer(p);
        // IsPlaying is also true for a taken slot whose player is not made yet, hence the null
        // test.
        if (!HeroController::IsPlaying(p) || player == nullptr) continue;
        const auto& temp = s.playerTemporaryTarget[static_cast<std::size_t>(p)];
        if (!temp && !player->HasFollowPosition()) continue;
        if (mode == GameMode::DeathMatch && player->character && player->character->isOnHelicopter)
            continue;
        const engine::Vector3 f = temp ? temp->position() : player->GetFollowPosition();
        Grow(f, minX, maxX, minY, maxY);
        topY = std::max(topY, f.y);
        ++n;
        found = true;
    }

    bool followingExtra = false;
    // Each target that joins widens the box, so an older one may no longer fit.
    for (auto it = s.extraFollowPositions.rbegin(); it != s.extraFollowPositions.rend(); ++it) {
        engine::Transform* tr = it->get();
        if (tr == nullptr || !tr->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 e = tr->position();
        if (!CanFollow(e, minX, maxX, minY, maxY, 64.0f)) continue;
        Grow(e, minX, maxX, minY, maxY);
        ++n;
        found = true;
        followingExtra = true;
        if (!s.wasFollowingExtra) CameraFeedback::Get().ForceSlowSnapBack(1);
    }

    // Nobody is framed: the start location serves only while no player is past the first
    // deployment.
    if (n == 0 && Map::GetMapData()) {
        bool allFirst = true;
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            if (Player* player = HeroController::GetPlayer(p); player && !player->firstDeployment)
                allFirst = false;
        if (allFirst) {
            const engine::Vector3 start = Map::FindStartLocation();
            if (CanFollow(start, minX, maxX, minY, maxY, 64.0f)) {
                Grow(start, minX, maxX, minY, maxY);
                found = true;
            }
        }
    }

    if (followingExtra != s.wasFollowingExtra) CameraFeedback::Get().ForceSlowSnapBack(1);
    s.wasFollowingExtra = followingExtra;

    if (found) {
        pos = {(minX + maxX) / 2.0f, (minY + maxY) / 2.0f, 20.0f};
        // Keeps the highest hero within 100 above the centre: heroes at y 100 and 400 give 250,
        // raised to 300. Extra targets do not count towards topY.
        if (pos.y < topY - 100.0f) pos.y = topY - 100.0f;
        s.lastCameraFollowPos = pos;
    }
    if (mode == GameMode::Race) {
        // Stored with the offset, so a later hold keeps the shifted view.
        pos = pos + CameraFeedback::Get().RaceOffset();
        s.lastCameraFollowPos = pos;
    }
    return found;
}
