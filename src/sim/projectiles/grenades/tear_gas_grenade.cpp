/*
 * Ends two kinds of grenade in a blast released on the grid, and builds the templates for both.
 * Each Death marks the grenade dead, runs MakeEffects, which releases the blast through
 * ReleaseGridBlast, and destroys the grenade last, because the effects still read its place, side
 * and thrower. GrenadeTearGas::Bounce decides which contacts end the flight, while FlashBang
 * leaves bouncing to the base grenade. Each grenade finds its blast by name, so the blast template
 * is registered first.
 */
#include "projectiles/grenades/tear_gas_grenade.hpp"

#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "projectiles/flash_bang_explosion.hpp"
#include "projectiles/grenades/grenade_looks.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"

FlashBangExplosion* grenade_blasts::ReleaseGridBlast(Grenade& g, engine::GameObject* blast) {
    if (!blast) return nullptr;
    const engine::Vector3 at = g.transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f};
    auto& go = engine::Engine::Current().Instantiate(*blast, at, engine::Quaternion::identity());
    auto* b = go.GetComponent<FlashBangExplosion>();
    // The template knows neither side nor thrower, so they are handed over right after it is made.
    // If it carries no FlashBangExplosion the object still appears, but the caller gets null.
    if (b) b->Setup(g.playerNum, g.firedBy.get(), DirectionEnum::Any);
    return b;
}

// ---- tear gas ----

void GrenadeTearGas::Bounce(bool bounceX, bool bounceY) {
    // The flags are read in order and this one wins over the other. With both false, as they
    // start, any contact ends the grenade.
    if (bounceLikeRegularGrenade) {
        Grenade::Bounce(bounceX, bounceY);
        return;
    }
    if (!bounceOffWallsAndCeilings) {
        Death();
        return;
    }
    // A corner that sets both flags counts as a wall, so the grenade bounces there even though it
    // also touched a floor.
    if (bounceX) {
        Grenade::Bounce(bounceX, bounceY);
        return;
    }
    // A floor or a ceiling: a ceiling lies right above the grenade.
    const bool ceiling =
        Map::Collision()
            .Raycast({x, y + 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 8.0f, groundLayer | fragileLayer)
            .has_value();
    // The ray runs from 2 to 10 above the grenade: at y = 100 it looks from 102 to 110. Finding
    // nothing there is taken as a floor, and a contact with neither flag set goes through the same
    // test.
    if (ceiling)
        Grenade::Bounce(bounceX, bounceY);
    else
        Death();
}

void GrenadeTearGas::Death() {
    if (isDead) return;
    // Set before the effects, so a second call, say from a bounce and the fuse in one step, does
    // not burst it twice.
    isDead = true;
    if (isHolyWater) {
        grenade_looks::Play(holyWaterClip, 0.3f, x, y);
        grenade_looks::Play(holyWaterSplashClip, 0.05f, x, y);
    }
    MakeEffects();
    DestroyGrenade();
}

void GrenadeTearGas::MakeEffects() {
    grenade_blasts::ReleaseGridBlast(*this, tearGasExplosion.get());
    int row = 0, collumn = 0;
    Map::GetRowCollumn(x, y, row, collumn);
    // The cloud is centred on its cell, not on the grenade: a cell whose corner is at (160, 48)
    // puts it at (168, 56). The blast above starts from the grenade's own position.
    puffAt = {Map::GetBlocksX(collumn) + 8.0f, Map::GetBlocksY(row) + 8.0f};
    EffectFeedback::Get().TearGasPuff(puffAt.x, puffAt.y);
    grenade_looks::Play(deathClip, 0.3f, x, y);
}

// ---- flash bang ----

void FlashBang::Death() {
    if (isDead) return;
    isDead = true;
    MakeEffects();
    DestroyGrenade();
}

void FlashBang::MakeEffects() {
    EffectFeedback::Get().GrenadeShrapnel(x, y, 3.0f, 200.0f, 40, 0.0f, 250.0f);
    EffectFeedback::Get().WhiteFlashPop(x, y);
    // With no blast template this returns null and the debris, pop, shake and sound still play.
    grenade_blasts::ReleaseGridBlast(*this, flashBangExplosion.get());
    CameraFeedback::Get().Shake(0.4f, engine::Vector3{x, y, 0.0f});
    grenade_looks::Play(deathClip, 0.6f, x, y);
    Map::DisturbWildLife(x, y, 120.0f, 5);
}

namespace {

void Dress(engine::GameObject& go, const char* cell) {
    auto& art = go.CreateChild("Sprite");
    // The scale sits on the child, so the picture shrinks while the grenade object keeps its own
    // scale.
    art.transform().SetLocalScale({0.75f, 0.75f, 1.0f});
    theme_templates::AddSprite(art, {"grenades", cell});
}

// The gas: a short flood that chokes and does not blind.
void TearGasBlast(engine::GameObject& go) {
    auto& b = go.AddComponent<FlashBangExplosion>();
    b.blindUnits = false;
    b.tearGasUnits = true;
    b.canMoveIntoAir = true;
    b.totalExplosions = 30;
    b.knockUnits = false;
    b.screenShake = false;
    // A cloud of gas hangs over each cell it reaches.
    b.explosionPuffSpawner = BlastSpawnerLook::TearGasCloud;
}

// The flash: a wide flood that blinds and alerts.
void FlashBlast(engine::GameObject& go) {
    // Unlike the gas, this leaves totalExplosions, knockUnits and screenShake at the component's
    // defaults.
    auto& b = go.AddComponent<FlashBangExplosion>();
    b.blindUnits = true;
    b.alertUnits = true;
    b.canMoveIntoAir = true;
    // A white pop at each cell it reaches, and no flames.
    b.lightExplosion = BlastPuffLook::WhiteFlashPopSmall;
    b.explosionEffects.clear();
}

}  // namespace

// The tear-gas grenade bursts on any contact.
KAVOX_PROJECTILE(projectile_templates::kTearGasGrenade, projectile_registry::Spawn::Networked,
                 [](engine::Engine& e, const char* name) {
                     const std::string blast = std::string(name) + " Blast";
                     e.RegisterTemplate(blast, TearGasBlast);
                     // This function outlives the one that registers it, so the blast's name is
                     // copied in; the engine is held by reference and must last as long as the
                     // template.
                     e.RegisterTemplate(name, [&e, blast](engine::GameObject& go) {
                         auto& g = go.AddComponent<GrenadeTearGas>();
                         g.tearGasExplosion = e.FindTemplate(blast);
                         Dress(go, "tear_gas");
                     });
                 });

// The flash bang bursts at the end of its fuse.
KAVOX_PROJECTILE(projectile_templates::kFlashBang, projectile_registry::Spawn::Networked,
                 [](engine::Engine& e, const char* name) {
                     const std::string blast = std::string(name) + " Blast";
                     e.RegisterTemplate(blast, FlashBlast);
                     e.RegisterTemplate(name, [&e, blast](engine::GameObject& go) {
                         // No Bounce of its own and no flags to set: a contact is handled by
                         // Grenade, and Death here replaces only the ending.
                         auto& g = go.AddComponent<FlashBang>();
                         g.flashBangExplosion = e.FindTemplate(blast);
                         Dress(go, "flash_bang");
                     });
                 });

// Neither type registers a remote call, so nothing in their bursts may count on one.
KAVOX_REGISTER(GrenadeTearGas) {}
KAVOX_REGISTER(FlashBang) {}
