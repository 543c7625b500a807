// How the serum looks on the medic: green wisps rising off him and a green
// tint on his rifle while the frenzy runs; both go when it ends.
#include "core/random/effects_random.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/hero_gun_looks_feedback.hpp"
#include "heroes/roster/andrevo.hpp"

namespace {
// A wisp every 0.04 s of the frenzy.
constexpr float kWispGap = 0.04f;
constexpr engine::Color kSerumGun{0.55f, 1.0f, 0.55f, 1.0f};
}  // namespace

void Andrevo::ShowSerum() {
    if (serumFrenzy) {
        serumParticleCounter_ += t;
        while (serumParticleCounter_ >= kWispGap) {
            serumParticleCounter_ -= kWispGap;
            HeroGunLooksFeedback::Get().SerumParticle(x - 6.0f + 12.0f * EffectsRandom::value(),
                                                      y + 4.0f + 14.0f * EffectsRandom::value(),
                                                      -10.0f + 20.0f * EffectsRandom::value(),
                                                      30.0f + 30.0f * EffectsRandom::value());
        }
    } else {
        serumParticleCounter_ = 0.0f;
    }
    if (serumFrenzy == gunTinted_) return;
    gunTinted_ = serumFrenzy;
    if (engine::SpriteSM* g = gunSprite.get())
        g->SetColor(serumFrenzy ? kSerumGun : engine::Color::white());
}
