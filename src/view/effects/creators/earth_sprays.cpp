/*
 * Throws bursts of particles into emitters that the current theme or the effects controller
 * supplies. A spray takes a centre, a count, a radius, a force and a drift (xI, yI), then shares
 * them out over one or more emitter layers, each with its own fraction of the count and its own
 * scale on the force. Layers that ask for a colour particle by particle run through Scatter; white
 * and two-colour layers are handed to EffectsController. The code keeps no state of its own
 * between calls, but reordering layers also reorders the random draws.
 */
#include "effects/creators/earth_sprays.hpp"

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "effects/effects_holder_theme.hpp"
#include "engine/math/mathf.hpp"
#include "engine/particles/particle_emitter.hpp"

using EC = EffectsController;
using H = EffectsHolderTheme;
using engine::Color;
using engine::Vector2;

namespace {

// Particles in directions drawn inside the unit circle, offset by (xR, yR) and
// pushed by (xForce, yForce) along them, each coloured by `colorOf`: size and
// energy drawn apart.
template <class ColorOf>
void Scatter(engine::ParticleEmitter* e, float x, float y, int count, float xR, float yR,
             float xForce, float yForce, float xI, float yI, ColorOf colorOf) {
    // A missing emitter only drops its own layer, and the return comes before any random draw is
    // spent.
    if (!e) return;
    for (int i = 0; i < count; ++i) {
        // One draw sets both the start and the push, so particles fly away from the centre and
        // those starting further out go faster. With xR 10, xForce 50 and u.x 0.5, a particle
        // starts 5 to the right and moves at 25 + xI.
        const Vector2 u = EffectsRandom::insideUnitCircle();
        // Size and energy sit in locals to fix the order of their draws: C++ leaves the evaluation
        // order of function arguments open, so inside the Emit call the two could swap.
        const float size =
            engine::Mathf::LerpUnclamped(e->minSize, e->maxSize, EffectsRandom::value());
        const float energy =
            engine::Mathf::LerpUnclamped(e->minEnergy, e->maxEnergy, EffectsRandom::value());
        // colorOf runs once per particle and after the other draws, so it may itself use random
        // numbers without disturbing them. Depth is fixed at 1, with no push along z.
        e->Emit({x + u.x * xR, y + u.y * yR, 1.0f}, {u.x * xForce + xI, u.y * yForce + yI, 0.0f},
                size, energy, colorOf());
    }
}

// The first primitive: one radius and one force for both axes.
template <class ColorOf>
void Spray(engine::ParticleEmitter* e, float x, float y, int count, float r, float force, float xI,
           float yI, ColorOf colorOf) {
    Scatter(e, x, y, count, r, r, force, force, xI, yI, colorOf);
}

// A white layer: the one-radius colour form with no spin.
void White(engine::ParticleEmitter* e, float x, float y, int count, float r, float force, float xI,
           float yI) {
    // Unlike Spray, this makes no check of the emitter; a missing one is passed on to
    // EffectsController as it is.
    EC::CreateParticles(e, x, y, count, r, force, xI, yI, Color::white(), 0.0f, 0.0f);
}

// The white sprays' layers: the two-colour form at depth speed 0 without spin.
void Blend(engine::ParticleEmitter* e, float x, float y, int count, float r, float force, float xI,
           float yI, Color c1, Color c2) {
    // The radius goes in twice because this form takes one for each axis, while the force stays
    // single.
    EC::CreateParticles(e, x, y, 0.0f, count, r, r, force, xI, yI, c1, c2, 0.0f, 0.0f);
}

}  // namespace

// ---- material primitives ----

void EarthSprays::CreateBoneParticles(Emitter* e, float x, float y, int count, float r, float force,
                                      float xI, float yI) {
    // The lambda asks the theme again for each particle instead of once per burst, so shades can
    // mix within one spray.
    Spray(e, x, y, count, r, force, xI, yI, [] { return H::GetRandomBoneColor(); });
}
void EarthSprays::CreateFleshDustParticles(Emitter* e, float x, float y, int count, float r,
                                           float force, float xI, float yI) {
    Spray(e, x, y, count, r, force, xI, yI, [] { return H::GetRandomFleshColor(); });
}
void EarthSprays::CreateDustParticles(Emitter* e, float x, float y, int count, float r, float force,
                                      float xI, float yI) {
    Spray(e, x, y, count, r, force, xI, yI, [] { return H::GetRandomDirtColor(); });
}
void EarthSprays::CreateDustParticles(Emitter* e, float x, float y, int count, float r, float force,
                                      float xI, float yI, Color color) {
    // The colour is captured by value and returned unchanged, so the whole burst has one shade.
    Spray(e, x, y, count, r, force, xI, yI, [color] { return color; });
}

void EarthSprays::CreateDustParticlesRow(Emitter* e, float x, float y, int count, float xR,
                                         float xForce, float yForce, float xI, float yI,
                                         Color color) {
    // A y radius of 0 puts every start point on the line through y, between x - xR and x + xR. The
    // circle's y part still feeds yForce, so the row spreads up and down once it moves.
    Scatter(e, x, y, count, xR, 0.0f, xForce, yForce, xI, yI, [color] { return color; });
}

// ---- sprays ----

void EarthSprays::CreateSandDots(float x, float y, int count, float r, float force, float xI,
                                 float yI) {
    EC::CreateSandParticles(H::GetDotsSandEmitter(), x, y, count, r, force * 1.4f, xI, yI);
}

void EarthSprays::CreateGreySandParticles(float x, float y, int count, float r, float force,
                                          float xI, float yI) {
    // The emitter as first argument selects the primitive above. The overload without an emitter
    // calls back into this method, so dropping that argument would make the two call each other
    // forever.
    CreateBoneParticles(H::GetDotsBoneEmitter(), x, y, count, r, force * 1.4f, xI, yI);
    // Integer division: a count below 3 gives this layer nothing. A count of 10 asks for 10 dots
    // and 3 here.
    White(H::GetSmallBoneEmitter(), x, y, count / 3, r, force, xI, yI);
}

void EarthSprays::CreateBoneParticles(float x, float y, int count, float r, float force, float xI,
                                      float yI) {
    CreateGreySandParticles(x, y, count, r, force, xI, yI);
}

void EarthSprays::CreateAlienParticles(float x, float y, int count, float r, float force, float xI,
                                       float yI) {
    H* h = H::Instance();
    // The emitter is read straight from the instance here, so the instance has to be checked
    // first; the other sprays get theirs through static getters.
    if (!h) return;
    EC::CreateParticles(h->particlesAlienEarthDots.get(), x, y, count / 2, r, force * 1.4f, xI, yI);
}

void EarthSprays::CreateFleshParticles(float x, float y, int count, float r, float force, float xI,
                                       float yI) {
    // The fractions are shares of the count per layer and need not add up to it. A count of 10
    // asks for 5 dots, 2 from the medium layer and 3 from each small one, 16 in all.
    CreateFleshDustParticles(H::GetDotsFleshEmitter(), x, y, count / 2, r, force * 1.4f, xI, yI);
    White(H::GetMediumFleshEmitter(), x, y, count / 5, r * 0.6f, force * 0.7f, xI * 0.5f,
          yI * 0.5f);
    White(H::GetSmallFleshEmitter1(), x, y, count / 3, r, force, xI, yI);
    White(H::GetSmallFleshEmitter2(), x, y, count / 3, r, force, xI, yI);
    // The third small layer gets a tenth more force, so it spreads a little wider than its two
    // siblings.
    White(H::GetSmallFleshEmitter3(), x, y, count / 3, r, force * 1.1f, xI, yI);
}

void EarthSprays::CreateDirtParticles(float x, float y, int count, float r, float force, float xI,
                                      float yI) {
    // A count of 10 asks for 5 + 3 + 3 + 3 = 14 particles; a count of 1 rounds every layer down to
    // none.
    CreateDustParticles(H::GetDotsDirtEmitter(), x, y, count / 2, r, force * 1.4f, xI, yI);
    White(H::GetSmallDirtEmitter1(), x, y, count / 3, r, force, xI, yI);
    White(H::GetSmallDirtEmitter2(), x, y, count / 3, r, force, xI, yI);
    White(H::GetSmallDirtEmitter3(), x, y, count / 3, r, force * 1.1f, xI, yI);
}

void EarthSprays::CreateDustParticles(float x, float y, int count, float r, float force, float xI,
                                      float yI) {
    CreateDustParticles(H::GetDotsDirtEmitter(), x, y, count, r, force, xI, yI);
}

void EarthSprays::CreateDustParticles(float x, float y, int count, float r, float force, float xI,
                                      float yI, Color color) {
    CreateDustParticles(H::GetDotsDirtEmitter(), x, y, count, r, force, xI, yI, color);
}

void EarthSprays::CreateDustParticlesRow(float x, float y, int count, float r, float xForce,
                                         float yForce, float xI, float yI, Color color) {
    CreateDustParticlesRow(H::GetDotsDirtEmitter(), x, y, count, r, xForce, yForce, xI, yI, color);
}

void EarthSprays::CreateDirtWhiteParticles(float x, float y, int count, float r, float force,
                                           float xI, float yI, Color c1, Color c2) {
    Blend(H::GetDotsDirtEmitter(), x, y, count / 2, r, force * 1.4f, xI, yI, c1, c2);
    // Multiplying before dividing keeps the rounding loss small: a count of 5 gives 10 / 3 = 3,
    // where 2 * (5 / 3) would give 2.
    Blend(H::GetSmallDirtWhiteEmitter(), x, y, (2 * count) / 3, r, force, xI, yI, c1, c2);
    Blend(H::GetSmallerDirtWhiteEmitter(), x, y, count / 3, r, force * 1.1f, xI, yI, c1, c2);
}

void EarthSprays::CreateSandWhiteParticles(float x, float y, int count, float r, float force,
                                           float xI, float yI, Color c1, Color c2) {
    // The dots take the full count here, not half as in the dirt version, so fine grains dominate:
    // 10 asks for 10 dots and 3 larger ones.
    Blend(H::GetDotsDirtEmitter(), x, y, count, r, force * 1.4f, xI, yI, c1, c2);
    Blend(H::GetSmallDirtWhiteEmitter(), x, y, count / 3, r, force, xI, yI, c1, c2);
}

void EarthSprays::CreateSmallWhiteParticles(float x, float y, int count, float r, float force,
                                            float xI, float yI, Color c1, Color c2) {
    Blend(H::GetSmallerWhiteEmitter(), x, y, count / 4, r, force, xI, yI, c1, c2);
    // Three quarters, again multiplied first. With a count of 10 the layers get 2 and 7, so
    // rounding can leave the total below the count.
    Blend(H::GetDotsDirtEmitter(), x, y, (3 * count) / 4, r, force * 1.1f, xI, yI, c1, c2);
}

void EarthSprays::CreateEvilFloatParticle(float x, float y, float force, float xI, float yI) {
    EC* c = EC::instance();
    if (!c) return;
    static constexpr float kGreys[] = {0.023529412f, 0.10980392f, 0.23137255f};
    // Black or one of three greys, all alike likely.
    Color color = Color::black();
    // The upper bound must be exclusive: k runs from 0 to 3, 0 keeps black, and k - 1 stays within
    // the three greys. A k of 3 picks kGreys[2], about 0.23.
    if (const int k = EffectsRandom::Range(0, 4); k > 0) {
        const float g = kGreys[k - 1];
        color = {g, g, g, 1};
    }
    EC::CreateParticle(c->evilFloatParticles.get(), x, y, force, xI, yI, color);
}
