#include "enemies/hell/skinned_mook.hpp"

#include <cmath>

#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "engine/time/time.hpp"
#include "map/grid_point.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(SkinnedMook) {
    // The rider's hero's peer decides the ride; the call checks it owns the hero.
    AllowedRPC(t, "JumpOnBack", &SkinnedMook::JumpOnBackFromPeer, RpcRule::Anyone);
}
KAVOX_REGISTER(SkinlessMookAI) {}
KAVOX_ENEMY(SkinnedMook, "Hell Skinned Mook", "Hell", &ThemeHolder::skinnedMook,
            {"soldier", "idle", {0.95f, 0.45f, 0.4f, 1.0f}}, enemy_templates::DressSkinnedMook);

namespace {
bool InHell() {
    MapData* data = Map::GetMapData();
    return data != nullptr && data->theme == LevelTheme::Hell;
}
}  // namespace

void SkinnedMook::Start() {
    ++startsRun;
    Mook::Start();
    // Outside hell he is scenery: a corpse from the start.
    if (!InHell()) {
        health = 0;
        SetActionState(ActionState::Dead);
        DeactivateGun();
    }
}

TestMarvadiAnim* SkinnedMook::Ridden() const {
    return dynamic_cast<TestMarvadiAnim*>(onBackOf.get());
}

void SkinnedMook::JumpOnBackFromPeer(engine::Object* hero) {
    const PID sender = RPCController::LastSender();
    if (sender.present() && !(sender == PID::MyID()) &&
        !Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, sender, hero)) {
        Networking::RPCSecurity::LogRefusal(sender, "a ride on a hero's back",
                                            gameObject().name() + ": it does not own the hero.");
        return;
    }
    JumpOnBack(dynamic_cast<TestMarvadiAnim*>(hero));
}

void SkinnedMook::JumpOnBack(TestMarvadiAnim* hero) {
    if (hero == nullptr || health <= 0 || onBackOf || hero->skinnedMookOnMyBack) return;
    onBackMurmurTime = static_cast<float>(engine::Time::time());
    onBackOfOnGround = hero->IsOnGround();
    onBackOf = hero;
    hero->skinnedMookOnMyBack = this;
    SetPlayerNum(5);
    PlayAttackSound();
}

void SkinnedMook::GetOffBack() {
    if (TestMarvadiAnim* hero = Ridden()) {
        if (hero->skinnedMookOnMyBack.get() == this) hero->skinnedMookOnMyBack = nullptr;
        SetPlayerNum(-1);
    }
    onBackOf = nullptr;
}

void SkinnedMook::Update() {
    Mook::Update();
    if (health > 0) RunJumpOnBack();
}

void SkinnedMook::RunJumpOnBack() {
    TestMarvadiAnim* hero = Ridden();
    if (hero == nullptr) {
        const bool walking =
            actionState() == ActionState::Idle || actionState() == ActionState::Running;
        if (!walking) return;
        const int facing = FacingSign() < 0.0f ? -1 : 1;
        auto* near = dynamic_cast<TestMarvadiAnim*>(
            MapUnitSearches::GetNearestHero(this, facing, 8, 16, x, y, false));
        // Face to face, with nobody on his back, and his peer's to decide.
        if (near == nullptr || !near->IsMine() || near->skinnedMookOnMyBack ||
            near->FacingSign() == FacingSign())
            return;
        // At once, so that the next frame does not ask again.
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "JumpOnBack"), true,
                        static_cast<engine::Object*>(near));
        return;
    }
    if (hero->health <= 0) {
        xI = hero->xI;
        yI = hero->yI;
        GetOffBack();
        return;
    }
    const float dir = hero->FacingSign();
    float ny = hero->y + 2.0f;
    if (hero->actionState() == ActionState::Running)
        ny += static_cast<float>(((hero->frame() + testOffset) % 4) / 2);
    if (hero->actionState() == ActionState::Jumping) {
        if (hero->yI > 50.0f) ny -= 1.0f;
        if (hero->yI < -50.0f) ny += 1.0f;
    }
    SetXY(hero->x - 5.0f * dir, ny);
    SetPosition();
    xI = yI = 0.0f;
    auto s = transform().localScale();
    transform().SetLocalScale({dir, s.y, s.z});
    const bool onGround = hero->IsOnGround();
    if (onGround != onBackOfOnGround) {
        onBackOfOnGround = onGround;
        const float now = static_cast<float>(engine::Time::time());
        if (!onGround && hero->yI > 50.0f && now - onBackMurmurTime > 0.6f) {
            PlaySpecial4Sound(0.16f);
            onBackMurmurTime = now;
        }
    }
}

void SkinnedMook::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                         engine::Behaviour* damageSender, float hitX, float hitY) {
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // Hurt on a hero's back, he falls off dead.
    if (onBackOf) {
        GetOffBack();
        Mook::Death();
    }
}

void SkinnedMook::ThrowMook(bool thrownByVelkis, int throwingPlayerNum) {
    Mook::ThrowMook(thrownByVelkis, throwingPlayerNum);
    GetOffBack();
    hanging = false;
}

void SkinnedMook::AnimateRunning() {
    speed = enemyAI && enemyAI->IsAlerted() ? 140.0f : 90.0f;
    Mook::AnimateRunning();
}

// ---- the brain ----

void SkinlessMookAI::DoAlertedThink() {
    if (!unit) return;
    if (seenEnemyNum >= 0) {
        int seen = -1;
        if (PlayerQueries::CanSeePlayer(unit->x, unit->y + 2.0f, static_cast<float>(sightRangeX),
                                        static_cast<float>(sightRangeY), seen)) {
            seenEnemyNum = seen;
            float px = 0.0f, py = 0.0f;
            if (PlayerPosition(seen, px, py)) walkDirection = px - unit->x < 0.0f ? -1 : 1;
            thoughtsSincePlayerSeen = 0;
        } else {
            ++thoughtsSincePlayerSeen;
        }
    } else if (RandomValue() < 0.2f) {
        walkDirection = -walkDirection;
    }
    AddAction(EnemyActionType::Move,
              GridPoint(Map::GetCollumn(unit->x) + walkDirection, Map::GetRow(unit->y)));
}

void SkinlessMookAI::ForgetPlayer() {
    if (!IsAlerted()) PolymorphicAI::ForgetPlayer();
}

void SkinlessMookAI::TryForgetPlayer(int deadPayerNum) {
    if (!IsAlerted()) PolymorphicAI::TryForgetPlayer(deadPayerNum);
}

void SkinlessMookAI::HearSound(float alertX, float alertY) {
    if (!IsAlerted()) PolymorphicAI::HearSound(alertX, alertY);
}
