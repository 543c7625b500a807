// The followers of the gunmen pair replay their lead's input: each change of
// the lead's buttons is recorded with where the lead was and how it moved, and
// replayed 0.15 s later, so the partner walks, jumps, dashes and fires like the
// lead a moment after it. A follower that strays more than 6 from where the
// lead was jumps halfway back; after an idle spell it first walks to the spot
// of the next change (calibrating); Quarrow, back from a chase, runs a path to
// the lead. All of it runs on the owning peer; the others see the followers
// through their synced state.

#include <cmath>

#include "ai/path_agent.hpp"
#include "heroes/roster/sarrowin.hpp"

namespace {
float DistanceSquared(const engine::Vector3& a, float x, float y) {
    const float dx = a.x - x, dy = a.y - y;
    return dx * dx + dy * dy;
}
bool Jumping(const TestMarvadiAnim& u) {
    return u.actionState() == ActionState::Jumping;
}
}  // namespace

// The agent is added the first time it is asked for, so callers can use the result without a null
// test.
PathAgent* Sarrowin::Agent() {
    PathAgent* a = GetComponent<PathAgent>();
    return a != nullptr ? a : &gameObject().AddComponent<PathAgent>();
}

// A change of mode carries its entry work: calibrating starts with a short wait, catching up
// starts a dash, and copying ends whatever dash is running.
void Sarrowin::SetFollowMode(VekFollowMode mode) {
    followMode = mode;
    switch (mode) {
        case VekFollowMode::Calibrate:
            calibrateTimer = 0.1f;
            break;
        case VekFollowMode::CatchUp:
            VekBase::StartDashing();
            break;
        case VekFollowMode::CopyCat:
            StopDashing();
            break;
    }
}

// Runs before this frame's buttons are written. The was-flags then hold the last frame's state,
// and a press is a button that is down now but was up before. Calling it twice in a frame would
// lose those edges.
void Sarrowin::ShiftAndClearButtons() {
    wasButtonJump = buttonJump, wasButtonTaunt = buttonTaunt, wasUp = up, wasDown = down;
    wasLeft = left, wasRight = right, wasFire = fire, wasSpecial = special, wasHighFive = highFive;
    buttonJump = buttonHighFive = special = fire = up = down = left = right = false;
}

// A living follower on the owning peer goes through fixed steps: shift the old buttons, record the
// lead's changes, apply those that are due, then let the follow mode turn the tracked state into
// buttons. A zombie or a lead takes the ordinary input path instead.
void Sarrowin::CheckInput() {
    if (isZombie || isLeadVek) return PistolWhipVek::CheckInput();
    if (health < 1) {
        ClearAllInput();
        return;
    }
    if (actionState() == ActionState::Dead) return;
    Sarrowin* lead = Lead();
    // The goal cell moves only while the lead is not jumping, so a chase never aims at a spot in
    // mid-jump. A follower that is itself jumping notes the new cell but asks for no new path.
    if (IsMine() && lead != nullptr && !Jumping(*lead) &&
        (lead->collumn != lastTargetCol || lead->row != lastTargetRow)) {
        lastTargetCol = lead->collumn;
        lastTargetRow = lead->row;
        if (!Jumping(*this)) needPathRecompute = true;
    }
    ShiftAndClearButtons();
    if (IsMine() && lead != nullptr && !lead->isOnHelicopter) {
        special = lead->special;
        highFive = lead->highFive;
        if (highFive && !wasHighFive) PressHighFiveMelee(false);
        TrackInputStateChanges();
        CopyInputStateChanges(inputChanges);
        CopyInputStateChanges(fireInputChanges);
        fire = trackedInputState.fire;
        switch (FollowMode()) {
            case VekFollowMode::CopyCat:
                GetCopyCatInput();
                break;
            case VekFollowMode::Calibrate:
                GetCalibrateInput();
                break;
            case VekFollowMode::CatchUp:
                GetCatchupInput();
                break;
        }
    }
    if (!IsMine() && Syncronize()) RunSync();
}

// Records edges, not held buttons, each with the lead's position and speed at that moment. Fire
// and dash go into a list of their own because each list is drained strictly from its front: a
// shot with a longer delay would otherwise hold up the moves behind it.
void Sarrowin::TrackInputStateChanges() {
    Sarrowin* lead = Lead();
    if (lead == nullptr || lead == this || lead->isOnHelicopter) return;
    const engine::Vector3 at = lead->transform().position();
    const auto change = [&](std::vector<InputStateChange>& list, InputKey key, bool state,
                            float due) {
        list.push_back({due, key, state, at, lead->xI, lead->yI});
    };
    // The random part grows with the follower's place in line and is zero at position 0, so gunmen
    // further back do not fire in step.
    const auto fireDue = [&] { return fireRate * 0.4f + OwnRandomValue() * position * 0.1f; };

    // While the lead moves, a sample of where it is every 0.02 s.
    if (lead->up || lead->down || lead->left || lead->right || lead->buttonJump) {
        // The sample is an Up entry that repeats Up's current state; what matters is its position,
        // which feeds the distance check on replay. At most one is taken a frame: with t at 0.016
        // the delay goes 0.02, 0.004, -0.012, so every second frame gives one.
        arbitraryTrackingDelay -= t;
        if (arbitraryTrackingDelay < 0.0f) {
            arbitraryTrackingDelay = 0.02f;
            change(inputChanges, InputKey::Up, lead->up, inputDelay);
        }
    }
    struct Key {
        InputKey key;
        bool now, was;
    };
    const Key keys[] = {{InputKey::Up, lead->up, lead->wasUp},
                        {InputKey::Down, lead->down, lead->wasDown},
                        {InputKey::Left, lead->left, lead->wasLeft},
                        {InputKey::Right, lead->right, lead->wasRight},
                        {InputKey::Jump, lead->buttonJump, lead->wasButtonJump}};
    for (const Key& k : keys)
        if (k.now && !k.was) change(inputChanges, k.key, true, inputDelay);
    if (lead->fire && !lead->wasFire) change(fireInputChanges, InputKey::Fire, true, fireDue());
    if (lead->dashing && !leadVekWasDashing) {
        change(fireInputChanges, InputKey::Dash, true, inputDelay);
        leadVekWasDashing = true;
    }
    for (const Key& k : keys)
        if (!k.now && k.was) change(inputChanges, k.key, false, inputDelay);
    if (!lead->fire && lead->wasFire) change(fireInputChanges, InputKey::Fire, false, fireDue());
    if (!lead->dashing && leadVekWasDashing) {
        change(fireInputChanges, InputKey::Dash, false, inputDelay);
        leadVekWasDashing = false;
    }
}

// Entries age even while calibrating, when none is applied, so their time can run below zero;
// GetCalibrateInput shifts them back. Only the front is tested, so a release with a short random
// delay still waits for the press before it.
void Sarrowin::CopyInputStateChanges(std::vector<InputStateChange>& list) {
    for (InputStateChange& c : list) c.timeLeft -= t;
    if (list.empty() || followMode == VekFollowMode::Calibrate) return;
    while (!list.empty() && list.front().timeLeft <= 0.0f) {
        const InputStateChange c = list.front();
        switch (c.key) {
            case InputKey::Up:
                trackedInputState.up = c.newState;
                break;
            case InputKey::Down:
                trackedInputState.down = c.newState;
                break;
            case InputKey::Left:
                trackedInputState.left = c.newState;
                break;
            case InputKey::Right:
                trackedInputState.right = c.newState;
                break;
            case InputKey::Jump:
                trackedInputState.jump = c.newState;
                break;
            case InputKey::Fire:
                trackedInputState.fire = c.newState;
                break;
            case InputKey::Dash:
                trackedInputState.dashing = c.newState;
                break;
        }
        // A shot changes no position, so it skips the distance check and leaves the idle clock
        // alone.
        if (c.key == InputKey::Fire) {
            list.erase(list.begin());
            continue;
        }
        // Compares where the follower is now with where the lead was at the change. The entry must
        // still be in the list here, as DoCatchup takes its goal from the front of inputChanges.
        if (DistanceSquared(c.pos, x, y) > copyCatDistanceSquared) {
            DoCatchup();
            Agent()->ClearCurrentPath();
        }
        list.erase(list.begin());
        repositionDelay = 0.2f;
    }
}

void Sarrowin::GetCopyCatInput() {
    up = trackedInputState.up;
    down = trackedInputState.down;
    left = trackedInputState.left;
    right = trackedInputState.right;
    buttonJump = trackedInputState.jump;
    Sarrowin* lead = Lead();
    if (lead != nullptr) buttonHighFive = lead->buttonHighFive;
    if (trackedInputState.dashing && !dashing) VekBase::StartDashing();
    if (!trackedInputState.dashing && dashing) StopDashing();
    if (up || down || left || right || buttonJump || Jumping(*this)) return;
    if (inputChanges.empty()) {
        // The idle clock runs only while no move is queued, and each replayed move or dash sets it
        // back to 0.2 s.
        repositionDelay -= t;
        if (repositionDelay >= 0.0f || lead == nullptr || std::abs(lead->xI * lead->yI) >= 20.0f)
            return;
        // Idle: the follower takes its place behind the lead.
        const float behind = static_cast<float>(position) * 4.0f + 2.0f;
        // The place in line is 2 behind the lead at position 0 and 6 at position 1. With the lead
        // at x 100 facing right, a follower at position 1 walks left while its x is above 94.
        const float face = lead->FacingSign();
        const bool tooFar = face > 0.0f ? x > lead->x - behind : x < lead->x + behind;
        if (tooFar) {
            // Limits the walk back, so a blocked follower does not push for ever; calibrating
            // refills it to half a second.
            repositionTimeLeft -= t;
            if (repositionTimeLeft > 0.0f) {
                (face > 0.0f ? left : right) = true;
                return;
            }
        }
        auto s = transform().localScale();
        s.x = face > 0.0f ? 1.0f : -1.0f;
        transform().SetLocalScale(s);
        xI = face > 0.0f ? 0.0001f : -0.0001f;
    } else if (repositionDelay < 0.0f) {
        // A move has arrived after the idle clock ran out, so the follower may have left the
        // lead's track and must first reach the spot where that move began.
        SetFollowMode(VekFollowMode::Calibrate);
    }
}

void Sarrowin::GetCalibrateInput() {
    if (inputChanges.empty()) {
        SetFollowMode(VekFollowMode::CopyCat);
        return;
    }
    const engine::Vector3 target = inputChanges.front().pos;
    const float d2 = DistanceSquared(target, x, y);
    // More than 4 away, the wait is dropped and the walk starts at once.
    if (d2 > 16.0f) calibrateTimer = 0.0f;
    calibrateTimer -= t;
    if (calibrateTimer > 0.0f) return;
    repositionTimeLeft = 0.5f;
    if (target.x - x < 1.0f)
        left = true;
    else
        right = true;
    if (target.y - y < 1.0f)
        down = true;
    else
        buttonJump = up = true;
    // The second test looks one step ahead, so a fast follower does not run past the spot: at
    // speed 100 and t 0.02 a step is 2, and 3.5 short already counts as there.
    if (std::abs(x - target.x) < 2.0f || std::abs(x + xI * t - target.x) < 2.0f) {
        SetFollowMode(VekFollowMode::CopyCat);
        // The front becomes due now and the rest keep their spacing: times of -0.04 and -0.01
        // become 0 and 0.03. The delay takes the same shift, from 0.15 to 0.19, so changes
        // recorded later stay in step with those already queued.
        const float t0 = inputChanges.front().timeLeft;
        inputDelay -= t0;
        for (std::size_t i = 1; i < inputChanges.size(); ++i) inputChanges[i].timeLeft -= t0;
        inputChanges.front().timeLeft = 0.0f;
    }
    if (d2 > 32.0f * 32.0f) DoCatchup();
}

void Sarrowin::GetCatchupInput() {
    PathAgent* agent = Agent();
    // A path is kept until the lead's cell changes, which saves a search every frame.
    if (agent->CurrentPath() == nullptr || needPathRecompute) {
        needPathRecompute = false;
        agent->GetPath(lastTargetCol, lastTargetRow, 15.0f);
    }
    if (agent->CurrentPath() != nullptr) {
        bool climb = false;
        agent->GetMove(left, right, up, down, buttonJump, climb);
    }
    Sarrowin* lead = Lead();
    // Half the squared limit is about 0.7 of the distance, so 4.2 for a limit of 6. Ending the
    // chase well inside the limit keeps the follower from switching to and fro at its edge.
    if (lead != nullptr &&
        DistanceSquared(lead->transform().position(), x, y) < copyCatDistanceSquared * 0.5f) {
        SetFollowMode(VekFollowMode::CopyCat);
        agent->ClearCurrentPath();
    }
}

// Quarrow only changes mode here and then runs. Any other follower moves to the midpoint, so a gap
// of 10 becomes 5, takes over the lead's recorded speed, and has the queue shifted until its front
// is due. With nothing queued there is no goal and it stays put.
void Sarrowin::DoCatchup() {
    if (IsQuarrow()) {
        followMode = VekFollowMode::CatchUp;
        return;
    }
    if (inputChanges.empty()) return;
    InputStateChange& first = inputChanges.front();
    SetXY((x + first.pos.x) * 0.5f, (y + first.pos.y) * 0.5f);
    xI = first.xI;
    yI = first.yI;
    const float t0 = first.timeLeft;
    first.timeLeft = 0.0f;
    for (std::size_t i = 1; i < inputChanges.size(); ++i) inputChanges[i].timeLeft -= t0;
}
