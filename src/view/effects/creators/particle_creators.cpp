/*
 * Turns effect requests into emissions on particle emitters and systems held by the effects
 * controller or the sand theme. Named creators look up the controller, pick an emitter and pass it
 * to the CreateParticle and CreateParticles overloads, which roll the random values and call Emit.
 * A null controller or emitter means nothing is drawn, so callers need no checks of their own.
 * Shader explosions work differently: they instantiate a copy of a prototype system. Random
 * choices here come from EffectsRandom, so adding, removing or reordering a draw changes the
 * values that later effects receive.
 */
#include "effects/creators/particle_creators.hpp"

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "effects/effects_holder_theme.hpp"
#include "effects/sound/sound.hpp"
#include "engine/math/mathf.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/particles/particle_system.hpp"

using EC = EffectsController;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Picks a size between the emitter's limits with one random draw. With limits 4 and 8, a draw of
// 0.25 gives 5.
float DrawSize(const engine::ParticleEmitter& e) {
    return engine::Mathf::LerpUnclamped(e.minSize, e.maxSize, EffectsRandom::value());
}
// Makes a draw of its own, so a particle that uses both helpers can be large and short-lived or
// small and long-lived.
float DrawEnergy(const engine::ParticleEmitter& e) {
    return engine::Mathf::LerpUnclamped(e.minEnergy, e.maxEnergy, EffectsRandom::value());
}

// The emitter-held spray shared by the sand and the other material sprays: the
// same point u sets the offset and the flight, so particles fly out from the
// centre.
template <class ColorOf>
void ColouredSpray(engine::ParticleEmitter* e, float x, float y, int count, float offsetRadius,
                   float force, float xI, float yI, ColorOf colorOf) {
    // Checked here because DrawSize and DrawEnergy dereference the emitter. A zero or negative
    // count also emits nothing, since the loop never starts.
    if (!e) return;
    for (int i = 0; i < count; ++i) {
        const Vector2 u = EffectsRandom::insideUnitCircle();
        // Size and energy are drawn in separate declarators, which fixes their order. As arguments
        // of Emit they would be evaluated in an unspecified order, and the random sequence could
        // differ between builds.
        const float size = DrawSize(*e), energy = DrawEnergy(*e);
        // With x 10, offsetRadius 4, force 50, xI 20 and u.x 0.5, the particle starts at 12 and
        // moves at 45. An offsetRadius of zero starts them all at the centre but still spreads
        // their flight. colorOf runs once for each particle, so colours can vary within a spray.
        e->Emit({x + u.x * offsetRadius, y + u.y * offsetRadius, 1.0f},
                {u.x * force + xI, u.y * force + yI, 0.0f}, size, energy, colorOf());
    }
}

}  // namespace

// ---- single particles ----

void ParticleCreators::CreateParticle(Emitter* e, float x, float y, float z) {
    // Emits one white particle with no push or drift. The flame creators below end up here.
    if (!e) return;
    const float size = DrawSize(*e), energy = DrawEnergy(*e);
    e->Emit({x, y, z}, {}, size, energy, Color::white());
}

// The third float is force, not z: this overload has no z argument, and the coloured version it
// calls starts the particle at z 1.
void ParticleCreators::CreateParticle(Emitter* e, float x, float y, float force, float xI,
                                      float yI) {
    CreateParticle(e, x, y, force, xI, yI, Color::white());
}

// Fills in a z speed of zero. The neighbouring overload has one more float, zI, placed before
// lifeM, so count the arguments when editing a call.
void ParticleCreators::CreateParticle(Emitter* e, float x, float y, float z, float force, float xI,
                                      float yI, float lifeM, float sizeM) {
    CreateParticle(e, x, y, z, force, xI, yI, 0.0f, lifeM, sizeM);
}

// The random push acts on x and y only, and zI is passed on as given. lifeM and sizeM scale the
// rolled energy and size, so a rolled size of 5 with sizeM 1.5 emits at 7.5, which may exceed the
// emitter's own maximum.
void ParticleCreators::CreateParticle(Emitter* e, float x, float y, float z, float force, float xI,
                                      float yI, float zI, float lifeM, float sizeM) {
    if (!e) return;
    const Vector2 u = EffectsRandom::insideUnitCircle();
    const float size = DrawSize(*e) * sizeM, energy = DrawEnergy(*e) * lifeM;
    e->Emit({x, y, z}, {u.x * force + xI, u.y * force + yI, zI}, size, energy, Color::white());
}

// force sets the largest random speed around the drift (xI, yI). With force 0 the velocity is
// exactly the drift, although the random point is still drawn.
void ParticleCreators::CreateParticle(Emitter* e, float x, float y, float force, float xI, float yI,
                                      Color color) {
    if (!e) return;
    const Vector2 u = EffectsRandom::insideUnitCircle();
    const float size = DrawSize(*e), energy = DrawEnergy(*e);
    e->Emit({x, y, 1.0f}, {u.x * force + xI, u.y * force + yI, 0.0f}, size, energy, color);
}

void ParticleCreators::CreateParticle(Emitter* e, float x, float y, float z, Color color) {
    if (!e) return;
    const float size = DrawSize(*e), energy = DrawEnergy(*e);
    e->Emit({x, y, z}, {}, size, energy, color);
}

// radius is written to startSize as it stands, with no random roll, unlike the emitter overloads.
void ParticleCreators::CreateParticle(System* s, Vector3 position, float radius, Vector3 velocity) {
    if (!s) return;
    engine::ParticleEmitParams p;
    p.position = position;
    p.startSize = radius;
    p.velocity = velocity;
    s->Emit(p);
}

void ParticleCreators::CreateParticle(System* s, float x, float y, float z) {
    CreateParticle(s, Vector3{x, y, z});
}

// Sets the position alone, leaving size and velocity at the defaults of ParticleEmitParams.
void ParticleCreators::CreateParticle(System* s, Vector3 position) {
    if (!s) return;
    engine::ParticleEmitParams p;
    p.position = position;
    s->Emit(p);
}

// ---- flames, plumes and trails ----

void ParticleCreators::CreateBackgroundFlameParticle(float x, float y) {
    CreateBackgroundFlameParticle(x, y, -12.0f);
}

void ParticleCreators::CreateBackgroundFlameParticle(float x, float y, float z) {
    EC* c = EC::instance();
    if (!c) return;
    // Any entry may be null. If the chosen one is, CreateParticle returns and this call draws
    // nothing; no other sheet is tried.
    engine::ParticleEmitter* sheets[] = {
        c->flameSheetBackgroundParticle1.get(), c->flameSheetBackgroundParticle2.get(),
        c->flameSheetBackgroundParticle3.get(), c->flameSheetBackgroundParticle4.get()};
    // Relies on Range leaving out its upper bound, giving 0 to 3. Change the 4 together with the
    // number of sheets, or the index can run past the array or miss a new sheet.
    CreateParticle(sheets[EffectsRandom::Range(0, 4)], x, y, z);
}

void ParticleCreators::CreateFlameParticle(float x, float y) {
    CreateFlameParticle(x, y, -12.0f);
}
void ParticleCreators::CreateFlameParticle(float x, float y, float z) {
    if (EC* c = EC::instance()) CreateParticle(c->FlameLicks.get(), x, y, z);
}
void ParticleCreators::CreateOilyFlameParticle(float x, float y) {
    CreateOilyFlameParticle(x, y, -12.0f);
}
void ParticleCreators::CreateOilyFlameParticle(float x, float y, float z) {
    if (EC* c = EC::instance()) CreateParticle(c->OilyFlameLicks.get(), x, y, z);
}

// The 0.0f is the force, not a z position, so the particle moves at exactly (xI, yI) with no
// random spread.
void ParticleCreators::CreateSummonMagicParticle(float x, float y, float xI, float yI) {
    if (EC* c = EC::instance()) CreateParticle(c->summonMagicParticle.get(), x, y, 0.0f, xI, yI);
}

// The second and third parameters are unnamed and ignored: the size is fixed at 32 and the
// velocity is the default, whatever the caller passes.
void ParticleCreators::CreateExplosionParticle(Vector2 position, float, Vector2) {
    if (EC* c = EC::instance())
        CreateParticle(c->ExplodeParticle.get(), {position.x, position.y, 0.0f}, 32.0f, {});
}

namespace {
// Small plumes below size factor 2; big ones at half the factor from 2 on.
void PlumeLike(engine::ParticleEmitter* small1, engine::ParticleEmitter* small2,
               engine::ParticleEmitter* big1, engine::ParticleEmitter* big2,
               engine::ParticleEmitter* big3, float x, float y, float z, float force, float xI,
               float yI, float lifeM, float sizeM) {
    // Can end up null if the chosen emitter is unset; CreateParticle checks for that, so no branch
    // has to.
    engine::ParticleEmitter* e;
    // A factor of 1.9 uses a small sprite at 1.9, while a factor of 3 uses a big one at 1.5. Only
    // the size is halved, and lifeM keeps its full value.
    if (sizeM < 2.0f) {
        e = EffectsRandom::value() > 0.5f ? small1 : small2;
    } else if (!big3) {
        // Taken when big3 is null, either because the caller has only two big emitters or because
        // the third is unset. Without this case some picks would land on null and draw nothing.
        e = EffectsRandom::value() > 0.5f ? big1 : big2;
        sizeM *= 0.5f;
    } else {
        // The inner test makes a fresh draw, so the picks are weighted: with even draws, about 34%
        // big1, 44% big2 and 22% big3.
        if (EffectsRandom::value() > 0.66f)
            e = big1;
        else
            e = EffectsRandom::value() > 0.33f ? big2 : big3;
        sizeM *= 0.5f;
    }
    ParticleCreators::CreateParticle(e, x, y, z, force, xI, yI, lifeM, sizeM);
}
}  // namespace

void ParticleCreators::CreatePlumeParticle(float x, float y, float force, float xI, float yI,
                                           float lifeM, float sizeM) {
    CreatePlumeParticle(x, y, 0.0f, force, xI, yI, lifeM, sizeM);
}
// Passes nullptr for the third big emitter, which makes PlumeLike choose between the two big
// plumes.
void ParticleCreators::CreatePlumeParticle(float x, float y, float z, float force, float xI,
                                           float yI, float lifeM, float sizeM) {
    if (EC* c = EC::instance())
        PlumeLike(c->plumePuffParticle1.get(), c->plumePuffParticle2.get(),
                  c->plumePuffBigParticle1.get(), c->plumePuffBigParticle2.get(), nullptr, x, y, z,
                  force, xI, yI, lifeM, sizeM);
}
void ParticleCreators::CreateSlimeTrailParticle(float x, float y, float force, float xI, float yI,
                                                float lifeM, float sizeM) {
    CreateSlimeTrailParticle(x, y, 0.0f, force, xI, yI, lifeM, sizeM);
}
void ParticleCreators::CreateSlimeTrailParticle(float x, float y, float z, float force, float xI,
                                                float yI, float lifeM, float sizeM) {
    if (EC* c = EC::instance())
        PlumeLike(c->slimeTrailPuffParticle1.get(), c->slimeTrailPuffParticle2.get(),
                  c->slimeTrailPuffBigParticle1.get(), c->slimeTrailPuffBigParticle2.get(),
                  c->slimeTrailPuffBigParticle3.get(), x, y, z, force, xI, yI, lifeM, sizeM);
}
void ParticleCreators::CreateBloodTrailParticle(float x, float y, float force, float xI, float yI,
                                                float lifeM, float sizeM) {
    CreateBloodTrailParticle(x, y, 0.0f, force, xI, yI, lifeM, sizeM);
}
void ParticleCreators::CreateBloodTrailParticle(float x, float y, float z, float force, float xI,
                                                float yI, float lifeM, float sizeM) {
    if (EC* c = EC::instance())
        PlumeLike(c->bloodTrailPuffParticle1.get(), c->bloodTrailPuffParticle2.get(),
                  c->bloodTrailPuffBigParticle1.get(), c->bloodTrailPuffBigParticle2.get(),
                  c->bloodTrailPuffBigParticle3.get(), x, y, z, force, xI, yI, lifeM, sizeM);
}

// Does not go through PlumeLike, so sizeM is applied in full and large factors do not switch to
// another sprite.
void ParticleCreators::CreateBlackPlumeParticle(float x, float y, float z, float force, float xI,
                                                float yI, float lifeM, float sizeM) {
    EC* c = EC::instance();
    if (!c) return;
    // Range(0, 2) gives 0 or 1, an even choice between the two black emitters.
    Emitter* e = EffectsRandom::Range(0, 2) == 0 ? c->plumePuffParticleBlack1.get()
                                                 : c->plumePuffParticleBlack2.get();
    CreateParticle(e, x, y, z, force, xI, yI, 0.0f, lifeM, sizeM);
}
// The 1.0f is a fixed speed along z, added whatever the force. The hell, purple and pink plumes
// use 0.3 in the same place.
void ParticleCreators::CreatePitchBlackPlumeParticle(float x, float y, float z, float force,
                                                     float xI, float yI, float lifeM, float sizeM) {
    if (EC* c = EC::instance())
        CreateParticle(c->plumePuffParticlePitchBlack.get(), x, y, z, force, xI, yI, 1.0f, lifeM,
                       sizeM);
}
void ParticleCreators::CreateHellPlumeParticle(float x, float y, float z, float force, float xI,
                                               float yI, float lifeM, float sizeM) {
    if (EC* c = EC::instance())
        CreateParticle(c->plumePuffParticleHell.get(), x, y, z, force, xI, yI, 0.3f, lifeM, sizeM);
}
void ParticleCreators::CreatePurplePlumeParticle(float x, float y, float z, float force, float xI,
                                                 float yI, float lifeM, float sizeM) {
    if (EC* c = EC::instance())
        CreateParticle(c->plumePuffParticlePurple.get(), x, y, z, force, xI, yI, 0.3f, lifeM,
                       sizeM);
}
void ParticleCreators::CreatePinkPlumeParticle(float x, float y, float z, float force, float xI,
                                               float yI, float lifeM, float sizeM) {
    if (EC* c = EC::instance())
        CreateParticle(c->plumePuffParticlePink.get(), x, y, z, force, xI, yI, 0.3f, lifeM, sizeM);
}

// ---- shader explosions ----

void ParticleCreators::CreateShaderExplosion(ExplosionSize size, Vector3 position, float delay) {
    EC* c = EC::instance();
    if (!c) return;
    // Stays null for a value outside the switch or an unset prototype, and both cases are caught
    // by the one check after it.
    System* s = nullptr;
    switch (size) {
        case ExplosionSize::Small:
            s = c->ExplosionSmall.get();
            break;
        case ExplosionSize::Medium:
            s = c->Explosion.get();
            break;
        case ExplosionSize::Large:
            s = c->ExplosionLarge.get();
            break;
        case ExplosionSize::Massive:
            s = c->ExplosionMassive.get();
            break;
        case ExplosionSize::Tiny:
            s = c->ExplosionTiny.get();
            break;
        case ExplosionSize::LargeNoWhite:
            s = c->ExplosionLargeNoWhite.get();
            break;
    }
    if (!s) return;
    // Works on a copy, so the delay below never reaches the shared prototype and cannot build up
    // from one explosion to the next.
    System& copy = engine::Instantiate(*s, position, {});
    // Added to each system's own startDelay, not assigned, so the stages keep their spacing:
    // delays of 0 and 0.2 with an extra 0.5 become 0.5 and 0.7. Zero or a negative delay changes
    // nothing.
    if (delay > 0.0f)
        for (System* child : copy.GetComponentsInChildren<System>(true)) child->startDelay += delay;
}

void ParticleCreators::PlaySmallExplosionSound(float x, float y, float volume) {
    EC* c = EC::instance();
    Sound* s = Sound::GetInstance();
    // All three are needed, since the clips come from the holder and the playing from Sound. If
    // one is null the call is silent.
    if (!c || !s || !c->explosionSoundHolder) return;
    s->PlaySoundEffectAt(c->explosionSoundHolder->attack2Sounds, volume, {x, y, 0.0f}, 1.0f, true,
                         false, false, 0.0f);
}

// The sound helper returns quietly when it cannot play, so the tiny explosion is still attempted
// without audio.
void ParticleCreators::CreateDepletedUraniumExplosion(Vector2 position) {
    PlaySmallExplosionSound(position.x, position.y, 0.6f);
    CreateShaderExplosion(ExplosionSize::Tiny, {position.x, position.y, 0.0f}, 0.0f);
}

// ---- theme-coloured sprays ----

void ParticleCreators::CreateSandParticles(Emitter* e, float x, float y, int count,
                                           float offsetRadius, float force, float xI, float yI) {
    // The colour function is called inside the loop, so grains in one burst can differ in colour.
    ColouredSpray(e, x, y, count, offsetRadius, force, xI, yI,
                  [] { return EffectsHolderTheme::GetRandomSandColor(); });
}

void ParticleCreators::CreateSandParticles(float x, float y, int count, float offsetRadius,
                                           float force, float xI, float yI) {
    // Two layers make up the burst: coloured dots at 1.4 times the force, then white grains at the
    // plain force. Each call checks its own emitter, so one layer can appear without the other.
    CreateSandParticles(EffectsHolderTheme::GetDotsSandEmitter(), x, y, count, offsetRadius,
                        force * 1.4f, xI, yI);
    // count / 3 is integer division: a count of 10 adds 3 grains, and a count below 3 adds none.
    // The two zeros make both spin values passed to Emit zero.
    CreateParticles(EffectsHolderTheme::GetSmallSandEmitter1(), x, y, count / 3, offsetRadius,
                    force, xI, yI, Color::white(), 0.0f, 0.0f);
}

// ---- emission primitives ----

void ParticleCreators::CreateParticles(Emitter* e, float x, float y, int count, float offsetRadius,
                                       float force, float xI, float yI) {
    // Rolls size and energy independently and passes no spin, unlike the overloads that take a
    // colour, so adding Color::white() to a call changes more than the tint.
    ColouredSpray(e, x, y, count, offsetRadius, force, xI, yI, [] { return Color::white(); });
}

// Uses one radius for both axes, giving a round start area. The next overload takes xR and yR for
// an ellipse.
void ParticleCreators::CreateParticles(Emitter* e, float x, float y, int count, float offsetRadius,
                                       float force, float xI, float yI, Color color, float avMin,
                                       float avMax) {
    if (!e) return;
    CreateParticles(e, x, y, count, offsetRadius, offsetRadius, force, xI, yI, color, avMin, avMax);
}

void ParticleCreators::CreateParticles(Emitter* e, float x, float y, int count, float xR, float yR,
                                       float force, float xI, float yI, Color color, float avMin,
                                       float avMax) {
    CreateParticles(e, x, y, 0.0f, count, xR, yR, force, xI, yI, color, avMin, avMax);
}

// Passing the same colour twice switches off blending in the overload below.
void ParticleCreators::CreateParticles(Emitter* e, float x, float y, float z, int count, float xR,
                                       float yR, float force, float xI, float yI, Color color,
                                       float avMin, float avMax) {
    CreateParticles(e, x, y, z, count, xR, yR, force, xI, yI, color, color, avMin, avMax);
}

// The coloured CreateParticles overloads all end here. The z argument becomes the velocity along
// z, while the start position always has z 1.
void ParticleCreators::CreateParticles(Emitter* e, float x, float y, float z, int count, float xR,
                                       float yR, float force, float xI, float yI, Color color1,
                                       Color color2, float avMin, float avMax) {
    if (!e) return;
    // Also decides how many random values are used: a single-colour spray skips the blend draw for
    // each particle.
    const bool blend = color1 != color2;
    for (int i = 0; i < count; ++i) {
        const Vector2 u = EffectsRandom::insideUnitCircle();
        // One roll feeds both of the last Emit arguments, the first at a fifth of the second, so
        // they keep the same sign. With limits of -100 and 100, a draw of 0.75 gives 50, passed as
        // 10 and 50.
        const float a = engine::Mathf::LerpUnclamped(avMin, avMax, EffectsRandom::value());
        // With sizes 2 to 6 and energies 0.5 to 1.5, an f of 0.75 gives size 5 and energy 1.25.
        // Separate draws would break that link.
        const float f = EffectsRandom::value();  // bigger particles last longer
        const Color c = blend ? Color::Lerp(color1, color2, EffectsRandom::value()) : color1;
        // The same u sets offset and push, so particles move away from the centre before drift is
        // added. Different xR and yR stretch only the start area; the push stays round.
        e->Emit({x + u.x * xR, y + u.y * yR, 1.0f}, {u.x * force + xI, u.y * force + yI, z},
                engine::Mathf::LerpUnclamped(e->minSize, e->maxSize, f),
                engine::Mathf::LerpUnclamped(e->minEnergy, e->maxEnergy, f), c, 0.2f * a, a);
    }
}
