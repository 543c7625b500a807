/*
 * Sets up the templates of the village's blocks and of the crates, brazier and fire bin placed as
 * decorations. Each entry pairs a block class with a sheet cell and a setup function, which runs
 * for every copy once BlockTemplate has added the block, its sprite and its box. RegisterBlock
 * picks the entry by ground kind and reports whether it had one, while RegisterDecorations adds
 * its fixed set in one go.
 */
#include "terrain/village_blocks.hpp"

#include "engine/render/sprite_sm.hpp"
#include "objects/level_object_kinds.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/barb_shooter.hpp"
#include "terrain/beehive_block.hpp"
#include "terrain/brazier_block.hpp"
#include "terrain/doodad_crate.hpp"
#include "terrain/roof_block.hpp"
#include "terrain/sandbag_block.hpp"
#include "terrain/statue_block.hpp"
#include "terrain/tent_block.hpp"
#include "terrain/theme_templates.hpp"

namespace village_blocks {

namespace {

using G = GroundType;
using theme_templates::BlockTemplate;
using theme_templates::Look;

// The common values of wooden blocks. A setup function that needs another value must set it after
// this call, or it is overwritten here.
template <class B>
void Wooden(B& b) {
    b.flamable = true;
    b.health = 3;
    b.Settings().soundHolder = "Wood";
}

}  // namespace

bool RegisterBlock(engine::Engine& e, const std::string& name, GroundType kind, const char* cell,
                   const char* layer, bool persist) {
    // The look keeps the pointer to the cell's name, not a copy, and the template reads it
    // whenever a block is made. The text behind `cell`, like that behind `layer`, must therefore
    // outlive this call. Kinds with a sheet of their own ignore `cell`.
    const Look ground{"ground", cell};
    switch (kind) {
        case G::Roof:
            BlockTemplate<RoofBlock>(e, name, kind, ground, layer, persist,
                                     [](RoofBlock& b) { Wooden(b); });
            return true;
        case G::ThatchRoof:
            BlockTemplate<ThatchRoofBlock>(e, name, kind, {"thatch", "thatch"}, layer, persist,
                                           [](ThatchRoofBlock& b) {
                                               Wooden(b);
                                               b.shakeAmount = 0.3f;
                                           });
            return true;
        case G::WoodBackground:
            BlockTemplate<WoodenBackgroundBlock>(e, name, kind, ground, layer, persist,
                                                 [](WoodenBackgroundBlock& b) { Wooden(b); });
            return true;
        case G::HutScaffolding:
            BlockTemplate<HutScaffoldingBlock>(
                e, name, kind, ground, layer, persist, [](HutScaffoldingBlock& b) {
                    Wooden(b);
                    // The scaffold piece it is dressed with, in front of it.
                    auto& piece = b.gameObject().CreateChild("Scaffolding");
                    piece.transform().SetLocalPosition({0.0f, 0.0f, -0.05f});
                    theme_templates::AddSprite(piece, {"hut_scaffold", "top_left"});
                    piece.AddComponent<RoofScaffolding>();
                });
            return true;
        case G::TentRoof:
            BlockTemplate<TentBlock>(e, name, kind, ground, layer, persist, [](TentBlock& b) {
                b.health = 6;
                b.flamable = true;
                b.Settings().soundHolder = "Tent";
            });
            return true;
        case G::Sandbag: {
            // Both sandbag templates share one kind, so the template's name alone tells which cell
            // to show: a name containing "Top" gets "sandbag_top".
            const bool top = name.find("Top") != std::string::npos;
            BlockTemplate<SandbagBlock>(e, name, kind, {"sandbag", top ? "sandbag_top" : "sandbag"},
                                        layer, persist, [](SandbagBlock& b) {
                                            b.health = 6;
                                            b.Settings().soundHolder = "Sandbag";
                                        });
            return true;
        }
        case G::Statue:
            // This cell is only the starting picture; StatueBlock moves the sprite to the right
            // part of the sheet when it draws itself.
            BlockTemplate<StatueBlock>(e, name, kind, {"statue", "statue"}, layer, persist,
                                       [](StatueBlock& b) {
                                           b.health = 10;
                                           b.Settings().soundHolder = "Statue";
                                       });
            return true;
        case G::Beehive:
            BlockTemplate<DoodadBeehive>(
                e, name, kind, ground, layer, persist, [](DoodadBeehive& b) {
                    b.health = 2;
                    // The rope, up from the hive's top.
                    auto& rope = b.gameObject().CreateChild("Rope");
                    rope.transform().SetLocalPosition({0, 6, 0.05f});
                    // Anchored at its feet, the rope rises from a point 6 units above the hive's
                    // centre instead of being centred there. Its depth of 0.05 puts it behind the
                    // hive.
                    theme_templates::AddSprite(rope, {"hive_rope", "rope"}, true);
                    // AddSprite adds nothing without a renderer or the art, so the rope's sprite
                    // can be absent here.
                    b.beehiveRope = rope.GetComponent<engine::SpriteSM>();
                });
            return true;
        case G::AlienBarbShooter:
            BlockTemplate<AlienBarbShooter>(
                e, name, kind, ground, layer, persist, [](AlienBarbShooter& b) {
                    b.alienBarbProjectile = projectile_templates::kMookBullet;
                    // The aliens' wave wakes it: it fires its barb.
                    b.gameObject().AddComponent<AlienTelepathyTrigger>();
                });
            return true;
        default:
            // Nothing has been registered at this point, so the caller can register the name
            // itself without a clash.
            return false;
    }
}

void RegisterDecorations(engine::Engine& e) {
    // The first template stands for all four: they are registered together, so finding this one
    // means that the others are there too, and a second call does nothing.
    if (e.HasTemplate(kDoodadCrate)) return;
    BlockTemplate<DoodadCrate>(e, kDoodadCrate, G::WoodenBlock, {"doodad_crate", "crate"}, "Ground",
                               false, [](DoodadCrate& b) {
                                   Wooden(b);
                                   b.canSpawnAmmo = true;
                                   b.canSpawnFlexPower = true;
                               });
    BlockTemplate<DoodadCrate>(e, kExplosiveAmmunitionCrate, G::WoodenBlock,
                               {"doodad_crate", "ammunition"}, "Ground", false, [](DoodadCrate& b) {
                                   Wooden(b);
                                   b.canSpawnAmmo = false;
                                   b.fullOfExplosiveAmmunition = true;
                                   b.explosiveAmmunitionTotal = 5;
                                   b.explosiveAmmunitionProjectile =
                                       projectile_templates::kMookBullet;
                                   b.ammoCrateLowerLeftY = 16;
                                   // This replaces the "Wood" that Wooden has just set, so it must
                                   // come after that call.
                                   b.Settings().soundHolder = "Ammunition";
                               });
    // The brazier and the fire bin do not go through Wooden, so nothing here makes them flammable.
    // Their footstep tag still comes from the wooden kind they are registered with, although their
    // sound holder is "Metal".
    BlockTemplate<BrazierBlock>(e, kBrazier, G::WoodenBlock, {"doodad_crate", "brazier"}, "Ground",
                                false, [](BrazierBlock& b) {
                                    b.health = 3;
                                    b.Settings().soundHolder = "Metal";
                                });
    BlockTemplate<FireBinDoodad>(e, kFireBin, G::WoodenBlock, {"doodad_crate", "fire_bin"},
                                 "Ground", false, [](FireBinDoodad& b) {
                                     b.health = 4;
                                     b.Settings().soundHolder = "Metal";
                                 });
}

}  // namespace village_blocks
