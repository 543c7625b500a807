/*
 * Dresses a unit for acid by choosing a material, skeleton or slime from the effects controller
 * according to the unit's kind. Skeleton and slime become children of the unit and are remembered
 * on it, in instantiatedSkeleton and meltingSprite. BurstSkeleton and SkeletonFallenApart work on
 * the skeleton that MakeSkeleton stored, and do nothing or answer false when there is none.
 */
#include "effects/acid_looks.hpp"

#include "effects/effects_controller.hpp"
#include "effects/gibs/gib.hpp"
#include "enemies/mook_dog.hpp"
#include "engine/render/render_component.hpp"
#include "units/character_controller.hpp"
#include "units/kind_names.hpp"

namespace acid_looks {

namespace {

// A MookSuicide counts as big only above a width of 10; at exactly 10 it gets the ordinary looks.
bool IsBigMook(const TestMarvadiAnim& u) {
    return IsKindNamed(u, "MookBigGuy") || (IsKindNamed(u, "MookSuicide") && u.width > 10.0f);
}

bool IsMegaDog(const TestMarvadiAnim& u) {
    const auto* dog = dynamic_cast<const MookDog*>(&u);
    return dog != nullptr && dog->isMegaDog;
}

using MaterialRef = EffectsController::MaterialRef;

// The first matching test wins, and the plain mook material is the fallback. The result may be
// empty when the controller has no such material, which CoverInAcid checks.
MaterialRef AcidMaterial(const TestMarvadiAnim& u, EffectsController& fx) {
    if (IsKindNamed(u, "MookHellBoomer")) return fx.hellBoomerCoveredInAcidMaterial;
    if (IsBigMook(u)) return fx.bigMookCoveredInAcidMaterial;
    if (IsKindNamed(u, "MookGrenadier")) return fx.grenadierMookCoveredInAcidMaterial;
    if (IsKindNamed(u, "MookDog"))
        return IsMegaDog(u) ? fx.bigDogCoveredInAcidMaterial : fx.dogCoveredInAcidMaterial;
    if (u.IsHero()) return fx.vekCoveredInAcidMaterial;
    return fx.mookCoveredInAcidMaterial;
}

}  // namespace

void CoverInAcid(TestMarvadiAnim& unit) {
    EffectsController* fx = EffectsController::instance();
    auto* body = unit.GetComponent<engine::RenderComponent>();
    if (fx == nullptr || body == nullptr) return;
    // Saved only while nothing is saved yet; otherwise a second covering would store the acid
    // material as the unit's own.
    if (!unit.defaultMaterial) unit.defaultMaterial = body->sharedMaterial();
    if (MaterialRef m = AcidMaterial(unit, *fx)) body->SetSharedMaterial(m);
}

void MakeSkeleton(TestMarvadiAnim& unit, bool dead) {
    // An existing skeleton stays as it is, even if the unit has died since: a standing one is not
    // swapped for a lying one.
    if (unit.instantiatedSkeleton) return;
    EffectsController* fx = EffectsController::instance();
    if (fx == nullptr) return;
    engine::Ref<GibHolder> prefab = dead ? fx->corpseSkeletonPrefab : fx->unitSkeletonPrefab;
    // The mega dog is tested before MookDog, since one that answers to that name too would get the
    // ordinary dog's skeleton. The lost soul has a single skeleton, alive or dead.
    if (IsBigMook(unit))
        prefab = dead ? fx->deadBigMookSkeletonPrefab : fx->bigMookSkeletonPrefab;
    else if (IsKindNamed(unit, "HellLostSoul"))
        prefab = fx->lostSoulSkeletonPrefab;
    else if (IsKindNamed(unit, "MookGrenadier"))
        prefab = dead ? fx->deadGrenadierSkeletonPrefab : fx->grenadierSkeletonPrefab;
    else if (IsMegaDog(unit))
        prefab = dead ? fx->deadBigDogSkeletonPrefab : fx->bigDogSkeletonPrefab;
    else if (IsKindNamed(unit, "MookDog"))
        prefab = dead ? fx->deadDogSkeletonPrefab : fx->dogSkeletonPrefab;
    GibHolder* p = prefab.get();
    if (p == nullptr) return;
    auto& go = engine::Engine::Current().Instantiate(p->gameObject(), {unit.x, unit.y, 15.0f},
                                                     engine::Quaternion::identity());
    go.transform().SetParent(&unit.transform(), true);
    // Set after parenting, so that the skeleton ends up at exactly the unit's scale.
    go.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    unit.instantiatedSkeleton = go.GetComponent<GibHolder>();
}

void BurstSkeleton(TestMarvadiAnim& unit, float hitX, float hitY, float hitXI, float hitYI) {
    if (GibHolder* skeleton = dynamic_cast<GibHolder*>(unit.instantiatedSkeleton.get())) {
        // Let go first, so that the flying pieces do not follow the unit. The unit's reference is
        // kept, which lets SkeletonFallenApart go on counting them.
        skeleton->transform().SetParent(nullptr, true);
        skeleton->ExplodeFromPoint({hitX, hitY, 0.0f}, hitXI, hitYI, 1.0f);
    }
}

bool SkeletonFallenApart(const TestMarvadiAnim& unit) {
    const GibHolder* skeleton = dynamic_cast<GibHolder*>(unit.instantiatedSkeleton.get());
    return skeleton != nullptr && skeleton->GibCount() == 0;
}

void MakeMelting(TestMarvadiAnim& unit, bool dead) {
    EffectsController* fx = EffectsController::instance();
    if (fx == nullptr) return;
    engine::Ref<engine::GameObject> prefab = dead ? fx->meltingCorpsePrefab : fx->unitMeltingPrefab;
    // A lost soul has no slime of its own and keeps the general pair chosen above.
    if (IsBigMook(unit))
        prefab = dead ? fx->meltingBigMookCorpsePrefab : fx->bigMookMeltingPrefab;
    else if (IsKindNamed(unit, "MookGrenadier"))
        prefab = dead ? fx->meltingGrenadierCorpsePrefab : fx->acidMeltGrenadier;
    else if (IsMegaDog(unit))
        prefab = dead ? fx->acidMeltDeadBigDog : fx->acidMeltBigDog;
    else if (IsKindNamed(unit, "MookDog"))
        prefab = dead ? fx->acidMeltDeadDog : fx->acidMeltDog;
    if (engine::GameObject* p = prefab.get()) {
        auto& e = engine::Engine::Current();
        auto& melting = e.Instantiate(*p, {unit.x, unit.y, 0.0f}, engine::Quaternion::identity());
        melting.transform().SetParent(&unit.transform(), true);
        melting.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        unit.meltingSprite = &melting;
    }
}

}  // namespace acid_looks
