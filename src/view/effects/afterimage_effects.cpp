// Afterimages: a fader from the controller's template, placed where the live
// quad stands, turned and scaled as its unit, with the quad's material and
// current cell queued for its first update.

#include "effects/afterimage_effects.hpp"

#include "effects/effects_controller.hpp"
#include "effects/sprites/fader_sprite.hpp"
#include "engine/render/sprite_sm.hpp"

namespace {

template <class F>
F* CopyOf(const engine::Ref<F>& original, const engine::Transform& unit,
          const engine::SpriteSM& sprite) {
    F* f =
        EffectFactory::InstantiateEffect(original, sprite.transform().position(), unit.rotation());
    if (!f) return nullptr;
    f->transform().SetLocalScale(unit.localScale());
    f->SetMaterial(sprite.sharedMaterial(), sprite.lowerLeftPixel(), sprite.pixelDimensions(),
                   sprite.offset());
    return f;
}

}  // namespace

AfterimageEffects& AfterimageEffects::Shared() {
    static AfterimageEffects sink;
    return sink;
}

void AfterimageEffects::Afterimage(const engine::Transform& unit, const engine::SpriteSM& sprite,
                                   const AfterimageFade& fade) {
    EffectsController* c = EffectsController::instance();
    if (!c || !c->faderSpritePrefab) return;
    FaderSprite* f = CopyOf(c->faderSpritePrefab, unit, sprite);
    if (!f) return;
    // One pool serves every hero: a copy takes its caller's fade, or the
    // template's, never the one it had when it was last used.
    const FaderSprite& own = *c->faderSpritePrefab;
    f->maxLife = fade.maxLife.value_or(own.maxLife);
    f->fadeM = fade.fadeM.value_or(own.fadeM);
    f->moveForwards = fade.moveForwards.value_or(own.moveForwards);
}

void AfterimageEffects::GhostImage(const engine::Transform& unit, const engine::SpriteSM& sprite,
                                   float growToSize, engine::Color tint) {
    EffectsController* c = EffectsController::instance();
    if (!c || !c->faderSpriteHaldornPrefab) return;
    FaderSpriteHaldorn* f = CopyOf(c->faderSpriteHaldornPrefab, unit, sprite);
    if (!f) return;
    f->growToSize = growToSize;
    f->SetColor(tint);
}
