/*
 * Routes each hit by its damage type: soaked-up kinds get a disturbance, a sound and a gush here,
 * and every second one continues into the falling block's damage; other kinds go there directly.
 */
#include "terrain/sandbag_block.hpp"

#include "engine/render/sprite_sm.hpp"
#include "terrain/block_effects.hpp"

bool SandbagBlock::Absorbs(DamageType type) {
    switch (type) {
        case DamageType::Bullet:
        case DamageType::Melee:
        case DamageType::Chainsaw:
        case DamageType::Bite:
        case DamageType::Blade:
        case DamageType::Disembowel:
            return true;
        default:
            return false;
    }
}

void SandbagBlock::SetupBlock(int row_, int collumn_, Block* above, Block* below) {
    FallingBlock::SetupBlock(row_, collumn_, above, below);
    engine::SpriteSM* s = sprite.get();
    if (!s) s = gameObject().GetComponent<engine::SpriteSM>();
    if (!s) return;
    sprite = s;
    // Even columns start at pixel row 16 and odd ones at 32; the x offset is kept.
    s->SetLowerLeftPixel(s->lowerLeftPixel().x, 16.0f + 16.0f * static_cast<float>(collumn % 2));
}

void SandbagBlock::Damage(DamageObject d) {
    if (!Absorbs(d.damageType)) {
        FallingBlock::Damage(d);
        return;
    }
    Disturb();
    BlockEffects::Sound(settings().soundHolder, "defend", x, y, 0.8f);
    BlockEffect gush{BlockEffect::Kind::BloodGush};
    gush.bloodColor = BloodColor::Quicksand;
    gush.x = x;
    gush.y = y;
    gush.xI = 0.2f * d.xForce;
    gush.yI = 0.5f * d.yForce + 24.0f;
    BlockEffects::Show(gush);
    ++bulletHitCount;
    // The count has already gone up, so hits 1, 3 and 5 stop here, leaving only their record,
    // while 2, 4 and 6 go on.
    if (bulletHitCount % 2 == 1) {
        Extras().lastDamageObject = d;
        return;
    }
    d.damage = 1;
    FallingBlock::Damage(d);
}

KAVOX_REGISTER(SandbagBlock) {}
