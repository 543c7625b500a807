// Acid on a character: it sticks on every peer, keeps the unit from fighting,
// turns every further hit into its skeleton flying apart, and melts the unit
// down unless a hero reaches a checkpoint first and is washed clean.

#include <algorithm>
#include <cmath>

#include "effects/creators/fluid_sprays.hpp"
#include "effects/effects_controller.hpp"
#include "effects/gibs/gib.hpp"
#include "engine/render/render_component.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "presentation/animated_texture.hpp"
#include "units/character_controller.hpp"
#include "units/damage_object.hpp"
#include "units/kind_names.hpp"

namespace {

bool IsBigMook(const TestMarvadiAnim& u) {
    return IsKindNamed(u, "MookBigGuy") || (IsKindNamed(u, "MookSuicide") && u.width > 10.0f);
}

using MaterialRef = EffectsController::MaterialRef;

MaterialRef AcidMaterial(const TestMarvadiAnim& u, EffectsController& fx) {
    if (IsKindNamed(u, "MookHellBoomer")) return fx.hellBoomerCoveredInAcidMaterial;
    if (IsBigMook(u)) return fx.bigMookCoveredInAcidMaterial;
    if (IsKindNamed(u, "MookGrenadier")) return fx.grenadierMookCoveredInAcidMaterial;
    if (IsKindNamed(u, "MookDog")) return fx.dogCoveredInAcidMaterial;
    if (u.IsHero()) return fx.vekCoveredInAcidMaterial;
    return fx.mookCoveredInAcidMaterial;
}

}  // namespace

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
            EffectsController* fx = EffectsController::instance();
            auto* body = GetComponent<engine::RenderComponent>();
            if (fx != nullptr && body != nullptr) {
                if (!defaultMaterial) defaultMaterial = body->sharedMaterial();
                if (MaterialRef m = AcidMaterial(*this, *fx)) body->SetSharedMaterial(m);
            }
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

void TestMarvadiAnim::RunCoveredInAcid() {
    if (!hasBeenCoverInAcid) return;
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
        const AnimatedTexture* slime =
            meltingSprite ? meltingSprite->GetComponent<AnimatedTexture>() : nullptr;
        if (slime && slime->OnLastFrame() && instantiatedSkeleton &&
            instantiatedSkeleton->GibCount() == 0)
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
    if (EffectsController* fx = EffectsController::instance()) {
        engine::Ref<engine::GameObject> prefab =
            dead ? fx->meltingCorpsePrefab : fx->unitMeltingPrefab;
        if (IsBigMook(*this))
            prefab = dead ? fx->meltingBigMookCorpsePrefab : fx->bigMookMeltingPrefab;
        else if (IsKindNamed(*this, "MookGrenadier"))
            prefab = dead ? fx->meltingGrenadierCorpsePrefab : fx->acidMeltGrenadier;
        else if (IsKindNamed(*this, "MookDog"))
            prefab = dead ? fx->acidMeltDeadDog : fx->acidMeltDog;
        if (engine::GameObject* p = prefab.get()) {
            auto& e = engine::Engine::Current();
            auto& melting = e.Instantiate(*p, {x, y, 0.0f}, engine::Quaternion::identity());
            melting.transform().SetParent(&transform(), true);
            melting.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            meltingSprite = &melting;
        }
    }
    DamageObject acid(1, DamageType::Acid, 0.0f, 0.0f, 0.0f, 0.0f, this);
    Death(0.0f, 0.0f, &acid);
}

void TestMarvadiAnim::CreateSkeleton() {
    if (instantiatedSkeleton) return;
    EffectsController* fx = EffectsController::instance();
    if (fx == nullptr) return;
    const bool dead = actionState() == ActionState::Dead;
    engine::Ref<GibHolder> prefab = dead ? fx->corpseSkeletonPrefab : fx->unitSkeletonPrefab;
    if (IsBigMook(*this))
        prefab = dead ? fx->deadBigMookSkeletonPrefab : fx->bigMookSkeletonPrefab;
    else if (IsKindNamed(*this, "HellLostSoul"))
        prefab = fx->lostSoulSkeletonPrefab;
    else if (IsKindNamed(*this, "MookGrenadier"))
        prefab = dead ? fx->deadGrenadierSkeletonPrefab : fx->grenadierSkeletonPrefab;
    else if (IsKindNamed(*this, "MookDog"))
        prefab = dead ? fx->deadDogSkeletonPrefab : fx->dogSkeletonPrefab;
    GibHolder* p = prefab.get();
    if (p == nullptr) return;
    auto& go = engine::Engine::Current().Instantiate(p->gameObject(), {x, y, 15.0f},
                                                     engine::Quaternion::identity());
    go.transform().SetParent(&transform(), true);
    go.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    instantiatedSkeleton = go.GetComponent<GibHolder>();
}

void TestMarvadiAnim::ExplodeSkeleton(float hitX, float hitY, float hitXI, float hitYI) {
    CreateSkeleton();
    if (GibHolder* skeleton = instantiatedSkeleton.get()) {
        skeleton->transform().SetParent(nullptr, true);
        skeleton->ExplodeFromPoint({hitX, hitY, 0.0f}, hitXI, hitYI, 1.0f);
    }
    Gib(DamageType::Acid, hitXI, hitYI);
}
