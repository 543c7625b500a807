/*
 * Steers the third gunman between following the lead and chasing an enemy. Update owns the mode:
 * in the conga it looks for a target on a timer, and in a chase it checks whether to give up,
 * before the base's Update runs. CheckInput then acts on that mode, either leaving the buttons to
 * the base or pressing them itself along a path to the target. The mode, aggroTarget and the
 * agent's current path belong together, so a change of target also clears the path.
 */
#include "heroes/roster/quarrow.hpp"

#include <cmath>

#include "ai/path_agent.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "units/unit_searches.hpp"

void Quarrow::Awake() {
    // The place and the lead flag are set after the base's Awake, and the flag again after its
    // Start, so that these values are the ones that stand.
    Sarrowin::Awake();
    position = 2;
    isLeadVek = false;
}

void Quarrow::Start() {
    // Its shots hit for 5: set on each of its own shots (Sarrowin::FireWeapon),
    // never on the template every gunman shares.
    Sarrowin::Start();
    isLeadVek = false;
}

void Quarrow::SetFollowMode(VekFollowMode mode_) {
    followMode = mode_;
    if (mode_ == VekFollowMode::Calibrate) calibrateTimer = 0.1f;
    // A dash to catch up starts just when there is no target. Update therefore has to clear
    // aggroTarget before it asks for CatchUp, or the return to the lead would begin without one.
    if (mode_ == VekFollowMode::CatchUp && !aggroTarget) ForceStartDash();
    if (mode_ == VekFollowMode::CopyCat) StopDashing();
}

void Quarrow::Update() {
    const float dt = engine::Time::deltaTime();
    if (mode == QuarrowMode::Aggro) {
        timeAggroOnThisTarget += dt;
        // An enraged hero's speed is left as it is, both here and in the conga.
        if (!enraged) speed = defaultSpeed * 1.3f;
        Unit* target = aggroTarget.get();
        if (timeAggroOnThisTarget > 4.0f || target == nullptr || target->health < 1 ||
            target->actionState() == ActionState::Dead) {
            mode = QuarrowMode::Conga;
            aggroTarget = nullptr;
            SetFollowMode(VekFollowMode::CatchUp);
            if (Sarrowin* lead = Lead()) {
                lastTargetCol = lead->collumn;
                lastTargetRow = lead->row;
            }
            Agent()->ClearCurrentPath();
            ReleaseHighFive();
            // Giving up on time waits a second before looking again, which keeps the same enemy
            // from being picked at once. When the target died or vanished the next is sought
            // immediately, and finding one puts the mode back to Aggro within this same step.
            if (timeAggroOnThisTarget > 4.0f)
                aggroCheckDelay = 1.0f;
            else
                CheckForAggroTarget();
        }
    }
    if (mode == QuarrowMode::Conga) {
        if (!enraged) speed = defaultSpeed;
        aggroCheckDelay -= dt;
        if (aggroCheckDelay < 0.0f && actionState() != ActionState::Jumping) CheckForAggroTarget();
    }
    Sarrowin::Update();
}

void Quarrow::CheckForAggroTarget() {
    Sarrowin* lead = Lead();
    if (lead == nullptr) return;
    const auto near = [&](float px, float py) {
        return MapUnitSearches::GetNearestVisibleUnitDamagebleBy(playerNum(), aggroRange, px, py,
                                                                 false);
    };
    // The first hit wins: around the lead, then 32 above it, 32 below it, and last around Quarrow
    // himself.
    Unit* target = near(lead->x, lead->y);
    if (target == nullptr) target = near(lead->x, lead->y + 32.0f);
    if (target == nullptr) target = near(lead->x, lead->y - 32.0f);
    if (target == nullptr) target = near(x, y);
    aggroTarget = target;
    aggroCheckDelay = 0.3f;
    if (target != nullptr) {
        // With the old path gone, CheckInput plots a new one to this target.
        Agent()->ClearCurrentPath();
        mode = QuarrowMode::Aggro;
        timeAggroOnThisTarget = 0.0f;
    }
}

void Quarrow::CheckInput() {
    if (mode != QuarrowMode::Aggro) {
        Sarrowin::CheckInput();
        return;
    }
    SetFollowMode(VekFollowMode::CatchUp);
    if (actionState() == ActionState::Dead) {
        ClearAllInput();
        return;
    }
    ShiftAndClearButtons();
    Unit* target = aggroTarget.get();
    if (IsMine() && target != nullptr) {
        PathAgent* agent = Agent();
        // A path is asked for when there is none in hand, so it leads to where the target stood at
        // that moment.
        if (agent->CurrentPath() == nullptr)
            agent->GetPath(Map::GetCollumn(target->x), Map::GetRow(target->y), 10.0f);
        if (agent->CurrentPath() != nullptr) {
            bool climb = false;
            agent->GetMove(left, right, up, down, buttonJump, climb);
        }
        const float dx = target->x - x, dy = target->y - y;
        const float now = static_cast<float>(Now());
        bool clearLine = false;
        // Shooting needs the target within 24 in height and on the side he faces.
        if (std::abs(dy) < 24.0f && std::abs(FacingSign() - (dx >= 0.0f ? 1.0f : -1.0f)) < 0.1f) {
            // A clear line over the ground, the layer every block sits on.
            const float dist = std::sqrt(dx * dx + dy * dy);
            const engine::Vector3 dir{dist > 0.0f ? dx / dist : 0.0f,
                                      dist > 0.0f ? dy / dist : 0.0f, 0.0f};
            clearLine =
                !Map::Collision().Raycast({x, y + 4.0f, 0.0f}, dir, dist, Map::State().groundLayer);
        }
        if (clearLine) {
            fire = true;
            // With a clear line he stands for 0.4 s and walks for 0.4 s, firing all the while.
            if (std::fmod(now, 0.8f) < 0.4f) left = right = false;
        } else if (dx * dx + dy * dy < 48.0f * 48.0f && xI < 10.0f) {
            // Close by but without a line he shuffles, left for 0.2 s and right for 0.2 s, and
            // fires if any unit is near.
            left = std::fmod(now, 0.4f) < 0.2f;
            right = !left;
            Unit* close = MapUnitSearches::GetNearestUnit(-1, 32, x, y + 6.0f, false);
            if (close != nullptr) fire = true;
        }
        TrackInputStateChanges();
    }
    if (!IsMine() && Syncronize()) RunSync();
}

void Quarrow::ReduceLives(bool /*destroyed_*/) {
    // No life is lost: the two others rage.
    if (Sarrowin* lead = Lead(); lead != nullptr && lead != this) {
        lead->SetEnraged(true);
        if (Sarrowin* partner = lead->trailingVek.get(); partner != nullptr && partner != this)
            partner->SetEnraged(true);
    }
}

KAVOX_REGISTER(Quarrow) {}
