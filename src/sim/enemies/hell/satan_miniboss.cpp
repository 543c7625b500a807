/*
 * Runs a boss fight as a state machine: each alerted thought queues the actions of the current
 * pattern, then picks the pattern the next thought will play. Jumping slams lead to blasts, and
 * blasts to a shield or, in the second stage, to a summoning of worms. The body holds the stage
 * flag and the brain holds the pattern; each reads the other's through a cast or reference that
 * may be null. A pattern changes while its own actions are still queued, so it names what comes
 * next rather than what he is doing now.
 */
#include "enemies/hell/satan_miniboss.hpp"

#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "map/grid_point.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"

KAVOX_REGISTER(SatanMiniboss) {}
KAVOX_REGISTER(SatanMinibossAI) {}

namespace {
using T = EnemyActionType;
// Jumps before the blasts, and blasts before the shield or the worms.
constexpr int kJumpsPastFirst = 4, kBlasts = 2;
constexpr float kShieldTime = 15.0f;
constexpr float kWormSummonHard = 4.5f, kWormSummon = 9.1f;
}  // namespace

// ---- the miniboss ----

void SatanMiniboss::StartStage2Transformation() {
    // The stage flag stays on the body, where later thoughts read it to put the worms in the
    // shield's place.
    isStage2Satan = true;
    if (auto* brain = dynamic_cast<SatanMinibossAI*>(enemyAI.get())) brain->ResetPattern();
}

SatanBossPattern SatanMiniboss::CurrentPattern() const {
    // With no brain, or a brain of another type, the cast gives null and the answer is Idle.
    if (const auto* brain = dynamic_cast<const SatanMinibossAI*>(enemyAI.get()))
        return brain->GetSatanPattern();
    return SatanBossPattern::Idle;
}

// ---- his brain ----

void SatanMinibossAI::Awake() {
    PolymorphicAI::Awake();
    satan = engine::Ref<SatanMiniboss>(GetComponent<SatanMiniboss>());
    centerStageX = transform().position().x;
}

bool SatanMinibossAI::IsHardMode() const {
    return LevelRules::Current().hardMode;
}

engine::Vector3 SatanMinibossAI::GetTargetPosition() {
    if (pattern == SatanBossPattern::Shielded) return PlayerQueries::GetRandomPlayerPos();
    const engine::Vector3 at = transform().position();
    return PlayerQueries::GetNearestPlayerPos(at.x, at.y);
}

void SatanMinibossAI::Land() {
    if (pattern == SatanBossPattern::Idle) ClearActionQueue(true);
}

void SatanMinibossAI::FullyAlert(float x, float y, int playerNum) {
    if (mentalState == MentalState::Alerted) return;
    pattern = SatanBossPattern::Idle;
    // A negative number means the caller named no hero, so the nearest one within 1000 units each
    // way is taken before the base class is alerted.
    if (playerNum < 0) {
        seenEnemyNum = PlayerQueries::GetNearestPlayer(x, y, 1000.0f, 1000.0f);
        playerNum = seenEnemyNum;
    }
    PolymorphicAI::FullyAlert(x, y, playerNum);
}

void SatanMinibossAI::TryLaughAtDeadPlayer(int) {
    // He laughs where he stands, a moment after the hero falls; no laugh is
    // queued, so the fight goes on.
    ++laughsStarted;
    const Satan* body = satan.get();
    if (!body || !body->soundHolder || !SoundFeedback::Get().HasPlayer()) return;
    SoundFeedback::Get().PlaySoundEffectAt(body->soundHolder->laughSounds, 0.66f,
                                           transform().position(), 1.0f, true, false, false, 0.3f);
}

void SatanMinibossAI::DoAlertedThink() {
    const engine::Vector3 at = transform().position();
    const engine::Vector3 p = PlayerQueries::GetNearestPlayerPos(at.x, at.y);
    // A height of zero or less is taken to mean that no hero was found.
    const bool heroFound = p.y > 0.0f;
    // The cell is fixed when the thought runs, so the turn, the jump and the stomp all go for
    // where the hero was then, even if he moves on.
    const GridPoint g(Map::GetCollumn(p.x), Map::GetRow(p.y));
    const SatanMiniboss* body = satan.get();
    const bool stage2 = body && body->isStage2Satan;
    switch (pattern) {
        case SatanBossPattern::Idle:
            repeatPatternCount = 0;
            pattern = stage2 ? SatanBossPattern::HellWormSummon : SatanBossPattern::Jumping;
            // Only a short wait is queued, so the pattern just chosen plays from the next thought.
            AddAction(T::Wait, 0.5f);
            break;
        case SatanBossPattern::Taunting:
            break;
        case SatanBossPattern::Shielded:
            AddAction(T::Wait, 0.4f);
            AddAction(T::UseSpecial, kShieldTime);
            pattern = SatanBossPattern::Idle;
            break;
        case SatanBossPattern::Jumping:
            if (!heroFound) {
                AddAction(T::Wait, 2.0f);
                break;
            }
            // Counting from zero, jumps 1 to 4 keep the pattern; the fifth makes 5 > 4 and hands
            // over to the blasts, but is still queued below.
            if (++repeatPatternCount > kJumpsPastFirst) {
                pattern = SatanBossPattern::Blasting;
                repeatPatternCount = 0;
            }
            AddAction(T::Wait, 0.3f);
            AddAction(T::FacePoint, g, 0.1f);
            AddAction(T::Jump, g, 0.6f);
            AddAction(T::Stomp, g, 4.2f);
            AddAction(T::Wait, 0.3f);
            break;
        case SatanBossPattern::Blasting:
            if (!heroFound) {
                AddAction(T::Wait, 2.0f);
                break;
            }
            ++repeatPatternCount;
            AddAction(T::Wait, 0.3f);
            AddAction(T::FacePoint, g, 0.1f);
            AddAction(T::Wait, 0.4f);
            AddAction(T::Fire, attackTime);
            // The first blast leaves the count at 1 and adds a pause; the second reaches 2 and
            // moves on without one.
            if (repeatPatternCount >= kBlasts)
                pattern = stage2 ? SatanBossPattern::HellWormSummon : SatanBossPattern::Shielded;
            else
                AddAction(T::Wait, 0.45f);
            break;
        case SatanBossPattern::HellWormSummon:
            AddAction(T::Wait, 0.4f);
            AddAction(T::UseSpecial2, IsHardMode() ? kWormSummonHard : kWormSummon);
            AddAction(T::Wait, 3.5f);
            pattern = SatanBossPattern::Jumping;
            break;
    }
}
