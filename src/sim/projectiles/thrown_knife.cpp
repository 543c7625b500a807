#include "projectiles/thrown_knife.hpp"

#include <vector>

#include "enemies/mook.hpp"
#include "feedback/template_dressing.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(ThrowingKnife) {}

namespace {

// A short blade thrown by hand, silent as a stab from behind (a soldier
// standing still when it kills him sinks in his assassination frames, which
// the stuck hilt follows); it falls after a short flight.
constexpr int kKnifeDamage = 5;
constexpr float kKnifeLife = 0.6f;
constexpr float kKnifeSize = 6.0f;
constexpr float kKnifeReach = 5.0f;

void RegisterKnife(engine::Engine& e, const char* name) {
    // The hilt carries nothing of the world's: the effects dress it with its
    // sprite and the timer that takes it away again.
    e.RegisterTemplate(projectile_templates::kThrowingKnifeHilt, [](engine::GameObject& go) {
        template_dressing::Dress(projectile_templates::kThrowingKnifeHilt, go);
    });
    e.RegisterTemplate(name, [&e](engine::GameObject& go) {
        auto& knife = go.AddComponent<ThrowingKnife>();
        knife.damage = kKnifeDamage;
        knife.damageType = DamageType::SilencedBullet;
        knife.life = kKnifeLife;
        knife.projectileSize = kKnifeSize;
        knife.hiltPrefab = &e.Template(projectile_templates::kThrowingKnifeHilt);
        auto& art = go.CreateChild("Sprite");
        theme_templates::AddSprite(art, {"thrown_knife", "knife"});
    });
}

}  // namespace

// Made on one peer: a hero's knife in network play on its owner's, and on the
// others by its word.
KAVOX_PROJECTILE(projectile_templates::kThrowingKnife, projectile_registry::Spawn::Local,
                 RegisterKnife);

void ThrowingKnife::HitUnits() {
    if (hasHit) return;
    std::vector<Unit*> none;
    Unit* unit = MapUnitSearches::GetFirstUnit(firedBy.get(), playerNum, kKnifeReach, x, y, true,
                                               true, none);
    if (!unit) return;
    // The knife goes with this call; the blow and the hilt follow in it.
    MakeEffects(false, x, y, false, {}, {});
    DestroyShot();
    hasHit = true;
    engine::Ref<Unit> struck(unit);
    MapUnitHits::KnockAndDamageUnit(firedBy.get(), unit, damage, damageType, xI, yI,
                                    static_cast<int>(Sigma()), false, x, y, false);
    auto* soldier = dynamic_cast<Mook*>(struck.get());
    if (!soldier || !soldier->canBeAssasinated || !hiltPrefab) return;
    EmbedHilt(*hiltPrefab, soldier->transform(), transform().position(), transform().rotation());
    if (wordHero != 0) ProjectileController::SendKnifeHilt(*this, *soldier);
}

void ThrowingKnife::EmbedHilt(engine::GameObject& hilt, engine::Transform& soldier,
                              engine::Vector3 at, engine::Quaternion turned) {
    engine::GameObject& stuck = engine::Engine::Current().Instantiate(hilt, at, turned);
    stuck.transform().SetParent(&soldier, false);
    stuck.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    stuck.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    stuck.SetActive(true);
}
