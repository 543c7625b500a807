#include "enemies/hell/undead_suicide.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/hell/undead_ghosts.hpp"
#include "engine/audio/audio_source.hpp"
#include "feedback/slime_shot_feedback.hpp"
#include "map/grid_point.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"

KAVOX_REGISTER(MookSuicideUndead) {}
KAVOX_REGISTER(UndeadSuicideAI) {}
KAVOX_ENEMY(MookSuicideUndead, "Hell Undead Suicide Mook", "Hell", &ThemeHolder::mookSuicide,
            {"soldier_suicide_undead", "idle"}, enemy_templates::DressUndeadSuicide);

namespace {
// A hero this far ahead (and 24 up or down) is leapt at.
constexpr float kLeapReachX = 54.0f, kLeapReachY = 24.0f;
}  // namespace

void MookSuicideUndead::Start() {
    MookSuicide::Start();
    deathCounter = 0.6f + 0.2f * OwnRandomValue();
}

void MookSuicideUndead::Update() {
    MookSuicide::Update();
    if (frontSomersaulting && undead_ghosts::Due(fadeTrailDelay, t)) CreateFaderTrailInstance();
}

void MookSuicideUndead::CreateFaderTrailInstance() {
    undead_ghosts::Leave(transform(), sprite.get(), faderCount);
}

void MookSuicideUndead::GetEnemyMovement() {
    MookSuicide::GetEnemyMovement();
    // His brain's special is the leap, once for each press.
    if (usingSpecial && !wasSpecial_) Leap();
    wasSpecial_ = usingSpecial;
}

void MookSuicideUndead::Leap() {
    if (health <= 0 || !IsOnGround()) return;
    xI = FacingSign() * speed * 1.2f;
    yI = jumpForce() * 0.9f;
    y += 1.0f;
    SetActionStateToJumping(true);
    Tumble();
    ++leaps;
    PlayDashSound(0.4f);
}

void MookSuicideUndead::Land() {
    MookSuicide::Land();
    // Once he has screamed, the first landing sets him off (his owner's blast,
    // told to the others).
    if (hasCharged && !exploded && IsMine()) Explode();
}

// His blast: red slime that sets nothing alight; it cuts his dazed groan.
void MookSuicideUndead::QuietBeforeBlast() {
    if (engine::AudioSource* groan = fallenAudio.get()) {
        groan->Stop();
        groan->gameObject().engine().Destroy(groan->gameObject());
    }
    fallenAudio = nullptr;
}

void MookSuicideUndead::ShowBlast() {
    SlimeShotFeedback::Get().SlimeExplosion(x, y, 15.0f, 15.0f, 140.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0,
                                            20, 120.0f, 0.0f, {0.0f, 1.0f, 0.0f}, BloodColor::Red);
}

// Torn apart before his blast: a blast at 0.55 of its force that spares the heroes.
void MookSuicideUndead::Gib(DamageType type, float xI_, float yI_) {
    if (!exploded) blastForce *= 0.55f;
    MookSuicide::Gib(type, xI_, yI_);
}

// No head comes off: the hit is taken whole, and a hard one from below flips him.
void MookSuicideUndead::HeadShot(int damage, DamageType type, float xI_, float yI_, int direction,
                                 float xHit, float yHit, engine::Behaviour* sender) {
    Damage(damage, type, xI_, yI_, direction, sender, xHit, yHit);
    if (yI_ > 400.0f) {
        Knock(DamageType::Knock, xI_, yI_, false);
        yI = std::max(yI, yI_ * 0.6f);
        BackSomersault(true);
    }
}

void MookSuicideUndead::Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) {
    Mook::Knock(damageType, xI_, yI_, forceTumble);
    usingSpecial2 = usingSpecial3 = usingSpecial4 = false;
}

// Knocked onto his face he lies dazed: his brain stops, and 1.75 s later he bursts.
void MookSuicideUndead::FallOnFace() {
    Mook::FallOnFace();
    if (enemyAI && health > 0) enemyAI->SetEnabled(false);
    fallenTime = 2.0f;
}

void MookSuicideUndead::RunFallen() {
    if (fallenTime > 0.6f) {
        fallenTime -= t;
        if (fallenTime <= 0.6f) fallenAudio = PlayDizzieSound(0.66f, 1.33f);
    } else if (fallenTime > 0.0f) {
        fallenTime -= t;
        if (fallenTime <= 0.25f && !exploded && IsMine()) Explode();
    }
    if (y < groundHeight + 0.5f) xI = 0.0f;
}

void MookSuicideUndead::AnimateFallen() {
    TestMarvadiAnim::AnimateFallen();
    frameRate = 0.045f;
    DeactivateGun();
    if (fallenTime > 0.0f) {
        if (frame() <= 5) {
            SetCell(18 + frame(), 4);
        } else {
            frameRate = 0.025f;
            SetCell(24 + (frame() - 6) % 8, 4);
        }
        return;
    }
    AnimateGettingUp();
}

// ---- held in a portal ----

void MookSuicideUndead::StartSummoningAnimation() {
    summoningFrames = 14;
    ChangeFrame();
}

void MookSuicideUndead::ChangeFrame() {
    if (summoningFrames < 0) return MookSuicide::ChangeFrame();
    ShowSummoningFrame(summoningFrames, summonToDirection);
}

void MookSuicideUndead::FullyAlert(float alertX, float alertY, int playerNum_) {
    if (PlayingSummoningAnimation()) return;
    MookSuicide::FullyAlert(alertX, alertY, playerNum_);
}

void MookSuicideUndead::BurnInternal(int damage, int direction) {
    if (summoningFrames >= 1) return;
    MookSuicide::BurnInternal(damage, direction);
}

void UndeadSuicideAI::DoAlertedThink() {
    SuicideAI::DoAlertedThink();
    // A drop two cells ahead: he leaps off it.
    if (!unit) return;
    const int c = Map::GetCollumn(unit->x) + 2 * walkDirection, r = Map::GetRow(unit->y);
    if (!Map::IsBlockSolid(c, r - 1)) AddAction(EnemyActionType::UseSpecial, 0.1f);
}

void UndeadSuicideAI::GetInput(UnitBrainButtons& b) {
    const bool fuseOut = suicideTimer <= 0.0f;
    SuicideAI::GetInput(b);
    if (!IsMine() || fuseOut || !IsAlerted() || seenEnemyNum < 0) return;
    // Beside a hero he does not go off: within reach ahead he leaps at him.
    b.fire = false;
    const int p = PlayerQueries::GetActualNearestPlayer(
        unit->x + walkDirection * kLeapReachX * 0.5f, unit->y, kLeapReachX * 0.5f, kLeapReachY);
    float px = 0.0f, py = 0.0f;
    if (p >= 0 && PlayerPosition(p, px, py) && (px - unit->x) * walkDirection > 0.0f)
        b.usingSpecial = true;
}
