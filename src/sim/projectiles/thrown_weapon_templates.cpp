// The templates of the thrown blades, the fire shots, the flare and the arrow:
// their damage, life and size, and the cell of the "thrown_weapons" sheet each
// is drawn with.

#include "projectiles/thrown_weapon_templates.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "projectiles/arrow.hpp"
#include "projectiles/flame_shots.hpp"
#include "projectiles/flare.hpp"
#include "projectiles/machete.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/spear.hpp"
#include "projectiles/thrown_sword.hpp"
#include "projectiles/thrown_weapon_looks.hpp"

namespace {

using projectile_registry::Spawn;

// Registers a builder under `name` that adds a P, writes the shared numbers and sprite, and last
// runs `more`, so a weapon's own settings win over the shared ones. `more` is a plain function
// pointer, so the lambdas passed for it must capture nothing. Each call names P outright, because
// P could not be deduced from a lambda.
template <class P>
void Shot(engine::Engine& e, const char* name, int damage, float life, float size, const char* cell,
          float scale, void (*more)(engine::GameObject&, P&) = nullptr) {
    // Copies of the arguments go into the builder, so it does not depend on this call's stack. For
    // `cell` only the pointer is copied: the text must outlive the template, as a string literal
    // does.
    e.RegisterTemplate(name, [=](engine::GameObject& go) {
        auto& p = go.AddComponent<P>();
        p.damage = damage;
        p.life = life;
        p.projectileSize = size;
        thrown_weapon_looks::Dress(go, cell, scale);
        // Null for the flame pellet and the arrow, which pass no extra step.
        if (more) more(go, p);
    });
}

}  // namespace

// The sword cuts a soldier down in two passes and never runs out.
KAVOX_PROJECTILE(thrown_weapon_templates::kHaldornSword, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     // The numbers after the name are damage, life, projectile size, sheet cell
                     // and drawing scale: here 5, 1000, 10, "sword" and 0.75.
                     Shot<HaldornSword>(e, n, 5, 1000.0f, 10.0f, "sword", 0.75f,
                                        [](engine::GameObject&, HaldornSword& s) {
                                            // Shot has no parameter for the damage type, so each
                                            // weapon that needs one sets it in its own step.
                                            s.damageType = DamageType::Melee;
                                        });
                 });

// The machete spins clockwise as it flies and leaves afterimages.
KAVOX_PROJECTILE(thrown_weapon_templates::kJeskanMachete, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     // A life of 0.6 against the sword's 1000 makes this a short throw, for one
                     // point less damage.
                     Shot<JeskanMachete>(e, n, 4, 0.6f, 8.0f, "machete", 0.5f,
                                         [](engine::GameObject&, JeskanMachete& m) {
                                             m.damageType = DamageType::Melee;
                                             m.superMachete = true;
                                             m.rotationSpeed = 1440.0f;
                                         });
                 });

KAVOX_PROJECTILE(thrown_weapon_templates::kFalvorenKnife, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     Shot<FalvorenSpecialKnife>(e, n, 4, 0.8f, 6.0f, "falling_knife", 0.5f,
                                                [](engine::GameObject&, FalvorenSpecialKnife& k) {
                                                    k.damageType = DamageType::Melee;
                                                    // The knife and the flare are the two templates here
                                                    // that clear this flag; the others keep their
                                                    // component's own value.
                                                    k.horizontalProjectile = false;
                                                });
                 });

// The stuck spear is a platform a hand wide.
KAVOX_PROJECTILE(thrown_weapon_templates::kXandruSpear, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     Shot<XandruSpear>(
                         e, n, 6, 1.2f, 8.0f, "spear", 0.75f,
                         [](engine::GameObject& go, XandruSpear& s) {
                             s.damageType = DamageType::Melee;
                             // The platform is a child object so that it can have a layer of its
                             // own while the spear keeps its layer.
                             auto& platform = go.CreateChild("Platform");
                             // The layer is looked up by its name, so renaming it in the engine's
                             // layers means changing this text too.
                             platform.SetLayer(engine::LayerMask::NameToLayer("Platform"));
                             auto& box = platform.AddComponent<engine::BoxCollider>();
                             box.SetSize({16.0f, 3.0f, 8.0f});
                             // The box starts disabled, so a spear in flight carries no surface to
                             // stand on; it has to be enabled once the spear is stuck.
                             box.SetEnabled(false);
                         });
                 });

KAVOX_PROJECTILE(thrown_weapon_templates::kFlameBullet, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     // The weakest shot here, with damage 2 and a life of 0.35.
                     Shot<FlameBullet>(e, n, 2, 0.35f, 6.0f, "flame", 0.5f,
                                       [](engine::GameObject&, FlameBullet& f) {
                                           f.damageType = DamageType::Fire;
                                       });
                 });

KAVOX_PROJECTILE(thrown_weapon_templates::kFlameShotgun, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     // No extra step is passed, so the damage type stays the one the component
                     // starts with.
                     Shot<FlameShotgunProjectile>(e, n, 3, 0.3f, 8.0f, "flame_pellet", 0.5f);
                 });

// Lusette's flare arcs over and burns where it lands.
KAVOX_PROJECTILE(thrown_weapon_templates::kLusetteFlare, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     Shot<Flare>(e, n, 6, 1.6f, 4.0f, "flare", 0.5f,
                                 [](engine::GameObject&, Flare& f) {
                                     f.damageType = DamageType::Fire;
                                     // Written after the shared numbers: the flare has a
                                     // projectile size of 4 but a range of 16.
                                     f.range = 16.0f;
                                     f.horizontalProjectile = false;
                                 });
                 });

KAVOX_PROJECTILE(thrown_weapon_templates::kArrow, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     // Like the flame pellet, the arrow takes only the shared numbers and keeps
                     // its component's other defaults.
                     Shot<Arrow>(e, n, 4, 1.5f, 6.0f, "arrow", 0.5f);
                 });
