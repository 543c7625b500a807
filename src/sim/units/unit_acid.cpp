// Acid on a character: it sticks on every peer, keeps the unit from fighting,
// turns every further hit into its skeleton flying apart, and melts the unit
// down unless a hero reaches a checkpoint first and is washed clean.

#include <algorithm>
#include <cmath>

#include "engine/render/render_component.hpp"
#include "feedback/animation_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "terrain/cage.hpp"
#include "units/bust_cage.hpp"
#include "units/character_controller.hpp"
#include "units/damage_object.hpp"
#include "units/kind_names.hpp"

void TestMarvadiAnim::CoverInAcid() {
    if (invulnerable() || !canBeCoveredInAcid || hasBeenCoverInAcid) return;
    if (IsHero() && !IsMine()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "CoverInAcidRPC"), false);
}

void TestMarvadiAnim::CoverInAcidRPC() {
    // A hero's acid is its owner's word.
    if (IsKindNamed(*this, "Alien") || !MayAnnounceMyEnd()) return;
    if (!hasBeenCoverInAcid) {
        hasBeenCoverInAcid = true;
        if (IsKindNamed(*this, "Mook")) Panic(OwnRandomValue() < 0.5f ? -1 : 1, 4.0f, true);
        DeactivateGun();
        if (IsKindNamed(*this, "HellLostSoul")) {
            CreateSkeleton();
        } else {
            if (IsHero()) usingSpecial = usingPockettedSpecial = doingMelee = false;
            EffectFeedback::Get().CoveredInAcid(*this);
        }
    }
    acidMeltTimer = 1.0f;
}

void TestMarvadiAnim::RemoveAcid() {
    if (!hasBeenCoverInAcid || (IsHero() && !IsMine())) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "RemoveAcidRPC"), false);
}

void TestMarvadiAnim::RemoveAcidRPC() {
    if (!hasBeenCoverInAcid || !MayAnnounceMyEnd()) return;
    hasBeenCoverInAcid = false;
    if (auto* body = GetComponent<engine::RenderComponent>(); body != nullptr && defaultMaterial)
        body->SetSharedMaterial(defaultMaterial);
    ActivateGun();
    EffectFeedback::Get().SlimeParticles(BloodColor::Green, x + std::clamp(xI, -12.0f, 12.0f),
                                         y + 8.0f, 0.0f, 200, 8.0f, 8.0f, 60.0f, 0.5f * xI, 80.0f);
}

namespace {
// The cage the unit faces, as its fire step looks for one: a ray of 16 from 4
// behind it at (x, y + 4) along its facing, on its ground layers, hitting a
// cage or a part of one. The hit and its distance from the ray's start.
std::optional<std::pair<MapRayHit, float>> CageAhead(const TestMarvadiAnim& u, float facing) {
    if (!u.gameObject().engine().FindService<MapCollision>()) return std::nullopt;
    const engine::Vector3 from{u.x - 4.0f * facing, u.y + 4.0f, 0.0f};
    auto hit = Map::Collision().Raycast(from, {facing, 0.0f, 0.0f}, 16.0f, u.groundLayer);
    if (!hit || !hit->object) return std::nullopt;
    const engine::Transform* parent = hit->object->transform().parent();
    if (!hit->object->GetComponent<Cage>() &&
        !(parent && parent->gameObject().GetComponent<Cage>()))
        return std::nullopt;
    return std::make_pair(*hit, std::abs(hit->point.x - from.x));
}
}  // namespace

bool CheckBustCage(const TestMarvadiAnim& unit) {
    return CageAhead(unit, unit.FacingSign()).has_value();
}

void TestMarvadiAnim::RunCoveredInAcid() {
    if (!hasBeenCoverInAcid) return;
    // Acid eats the cage it presses against.
    if (auto cage = CageAhead(*this, FacingSign()); cage && cage->second < halfWidth + 3.0f) {
        MapController::Damage_Networked(this, cage->first.object, 10, DamageType::Acid, 0.0f, 10.0f,
                                        cage->first.point.x, cage->first.point.y);
        acidMeltTimer += 0.3f;
    }
    // A hero at a checkpoint is washed clean (at most every 1.5 s).
    if (playerNum() >= 0 && Now() - lastRecoveredFromAcidTime > 1.5 &&
        Map::GetNearbyCheckPoint(26.0f, x, y) != nullptr) {
        lastRecoveredFromAcidTime = Now();
        RemoveAcid();
        return;
    }
    if (hasMelted) {
        // The melted body goes once its slime has run and its skeleton has
        // fallen apart.
        if (meltingSprite && AnimationFeedback::Get().OnLastFrame(*meltingSprite) &&
            instantiatedSkeleton && EffectFeedback::Get().SkeletonFallenApart(*this))
            DestroyUnit();
        return;
    }
    const float frame = engine::Time::deltaTime();
    acidParticleTimer -= frame;
    if (acidParticleTimer < 0.0f) {
        acidParticleTimer = 0.1f;
        EffectFeedback::Get().SlimeParticles(BloodColor::Green, x, y + 14.0f, 32.0f, 2, 30.0f,
                                             65.0f, 5.0f, 0.5f * xI,
                                             std::clamp(yI + 5.0f, -2.0f, 2.0f));
    }
    const bool jumping = actionState() == ActionState::Jumping;
    if (instantiatedSkeleton && !jumping) {
        Melt();
        return;
    }
    acidMeltTimer -= frame;
    if (acidMeltTimer > 0.0f) {
        // Standing nearly still, the acid works faster.
        if (std::abs(xI) <= 1.0f && acidMeltTimer < meltDuration) {
            acidMeltTimer = 0.0f;
            Melt();
        }
    } else if (!jumping) {
        Melt();
    }
}

void TestMarvadiAnim::Melt() {
    hasMelted = true;
    const bool dead = actionState() == ActionState::Dead;
    CreateSkeleton();
    if (auto* body = GetComponent<engine::RenderComponent>()) body->SetEnabled(false);
    EffectFeedback::Get().Melting(*this, dead);
    DamageObject acid(1, DamageType::Acid, 0.0f, 0.0f, 0.0f, 0.0f, this);
    Death(0.0f, 0.0f, &acid);
}

void TestMarvadiAnim::CreateSkeleton() {
    if (instantiatedSkeleton) return;
    EffectFeedback::Get().SkeletonMade(*this, actionState() == ActionState::Dead);
}

void TestMarvadiAnim::ExplodeSkeleton(float hitX, float hitY, float hitXI, float hitYI) {
    // The bones fly apart; the body keeps its health and melts on its own.
    CreateSkeleton();
    EffectFeedback::Get().SkeletonBurst(*this, hitX, hitY, hitXI, hitYI);
}
