// A character's second chances: invulnerability, the blessing that brings a hero
// back, revival as a hero or as a zombie, and the ends that are not hits
// (a zombie whose reviver is gone, choking in quicksand, a recalled hero).

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/forwarded_hits.hpp"
#include "units/unit_components.hpp"
#include "units/unit_world.hpp"

// ---- invulnerability and blessing ----

void TestMarvadiAnim::SetInvulnerable(float time, bool restartBubble, bool showHalo) {
    firedWhileInvulnerable = false;
    _invulnerableTime = std::max(_invulnerableTime, time);
    SetInvulnerable(true);
    if (restartBubble && UnitWorld::Current().MustShowHUDS()) RestartBubble(time);
    if (showHalo && halo) halo->Show();
}

void TestMarvadiAnim::SetWillComebackToLife(float time) {
    willComeBackToLife = true;
    willComebackToLifeTime = std::max(willComebackToLifeTime, time);
    if (halo && !halo->Shown()) halo->Show();
}

// ---- revival ----

bool TestMarvadiAnim::Revive(int playerNum_, bool, TestMarvadiAnim* source) {
    if (health >= 1 || std::abs(xI) >= 100.0f) return false;
    impaledBy = nullptr;
    impaledByTransform = nullptr;
    if (impalementCollider) {
        engine::Engine::Current().Destroy(*impalementCollider);
        impalementCollider = nullptr;
        SetInvulnerable(0.25f, true, false);
    }
    EffectFeedback::Get().ReviveZombie(x, y);
    deathNotificationSent = false;
    // A new life ends in a death of its own: credited, scored and costing a life
    // once more (only the announcement was cleared before, so a revived hero
    // died the second time without losing a life).
    hasReportedKill = addedDeathMatchScore = hasNotifiedDeathType = false;
    deathType = DeathType::Unassigned;
    reviveZombieTime = 0.4f + 0.7f * OwnRandomValue();
    yI = 120.0f;
    SetActionState(ActionState::Jumping);
    if (enemyAI) enemyAI->StopPanicking();
    UnitWorld& world = UnitWorld::Current();
    const int own = playerNum();
    const bool asZombie = GameModeController::GetGameMode() == GameMode::DeathMatch ||
                          !Map::IsPlayerSlot(own) || !world.IsPlaying(own) ||
                          world.PlayerIsAlive(own);
    if (asZombie) {
        if (source != nullptr) SetOwner(source->Owner());
        reviveSource = source;
        isZombie = true;
        if (playerNum_ != own) isHero = false;
        SetPlayerNum(playerNum_);
    } else {
        ShowStartBubble();
        reviveSource = nullptr;
        isZombie = false;
        world.AssignPlayerCharacter(own, this);
        if (reducedLife) world.AddLife(own);
        reducedLife = false;
        world.SetAvatarCalm(own, true);
        SetSyncingInternal(true);
        SetInvulnerable(0.5f, true, false);
    }
    health = maxHealth;
    return true;
}

void TestMarvadiAnim::Unrevive() {
    const float facing = transform().localScale().x;
    Damage(health + 1, DamageType::Crush, -50.0f * facing, 30.0f, static_cast<int>(-facing), this,
           x, y + 3.0f);
}

// ---- ends that are not hits ----

void TestMarvadiAnim::CheckForQuicksandDeath() {
    if (health <= 0 || !Map::IsBlockQuicksand(x, y + 16.0f)) return;
    isInQuicksand = true;
    quicksandChokeCounter += engine::Time::deltaTime();
    if (quicksandChokeCounter >= 2.0f)
        ForwardedHits::OwnersHarm(*this, health, DamageType::Crush, nullptr);
}

void TestMarvadiAnim::RecallVek() {
    recalling = true;
    if (y > groundHeight)
        SetActionState(ActionState::Jumping);
    else
        SetActionstateToIdle();
    // The fade to nothing comes with the unit's drawing.
    SetActionState(ActionState::Recalling);
    health = 0;
    Map::RemoveUnit(this);
    specialDown = buttonJump = up = down = left = right = false;
    xI = 0.0f;
    SetPlayerNum(5);
}
