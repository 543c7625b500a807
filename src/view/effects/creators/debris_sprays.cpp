/*
 * Breaks one request for debris into several particle layers, each with its own emitter and its
 * own share of the count and force. Wood, metal and scrap take their emitters from the theme
 * holder and go through Layer or the controller's particle functions. Background wood is thrown as
 * shrapnel from the controller's prefabs. Sparks are emitted one at a time here, with a random
 * place, colour, size and lifetime. The shorter overloads only fill in arguments and hand over to
 * a fuller one, so a change belongs in the fullest version.
 */
#include "effects/creators/debris_sprays.hpp"

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "effects/effects_holder_theme.hpp"
#include "engine/math/mathf.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "projectiles/shrapnel.hpp"

using EC = EffectsController;
using H = EffectsHolderTheme;
using engine::Color;
using engine::Vector2;

namespace {

// One layer: the two-radius one-colour primitive with depth speed 0.
void Layer(engine::ParticleEmitter* e, float x, float y, int count, float xR, float yR, float force,
           float xI, float yI, Color color, float spin) {
    // Spin becomes a range around zero: 90 lets pieces turn at -90 to 90, and 0 keeps them from
    // turning.
    EC::CreateParticles(e, x, y, 0.0f, count, xR, yR, force, xI, yI, color, -spin, spin);
}

}  // namespace

// redM shifts the mix: at 0 every spark is pale yellow, at 1 they spread evenly up to red, and at
// 2 about half are fully red. With redM 2 a draw of 0.25 gives 1.5, which the clamp cuts to 1. A
// mix of 0.5 is the orange (1, 0.5, 0.15).
engine::Color DebrisSprays::SparkColor(float redM) {
    const float f = std::clamp((1.0f - EffectsRandom::value()) * redM, 0.0f, 1.0f);
    return Color::Lerp({1, 1, 0.3f, 1}, {1, 0, 0, 1}, f);
}

// ---- wood, metal and scrap ----

void DebrisSprays::CreateWoodParticles(float x, float y, int count, float r, float force, float xI,
                                       float yI, float a) {
    // Uses the one radius for both axes.
    CreateWoodParticles(x, y, count, r, r, force, xI, yI, a);
}

// count is a base for the layers, not the total. Integer division gives 3, 3, 5 and 5 pieces for a
// count of 10, 16 in all, and nothing for a count of 1.
void DebrisSprays::CreateWoodParticles(float x, float y, int count, float xR, float yR, float force,
                                       float xI, float yI, float a) {
    const Color white = Color::white();
    // The layers get different forces so that they spread apart: a force of 100 becomes 120, 110
    // and 100 for the splinters and 200 for the dots. The dots' fixed 40 remains even when force
    // is 0.
    Layer(H::GetWoodEmitter1(), x, y, count / 3, xR, yR, force * 1.2f, xI, yI, white, a);
    Layer(H::GetWoodEmitter2(), x, y, count / 3, xR, yR, force * 1.1f, xI, yI, white, a);
    Layer(H::GetWoodEmitter3(), x, y, count / 2, xR, yR, force, xI, yI, white, a);
    // One shade for every dot of this call.
    Layer(H::GetWoodEmitterDots(), x, y, count / 2, xR, yR, force * 1.6f + 40.0f, xI, yI,
          H::GetRandomWoodColor(), 0.0f);
}

void DebrisSprays::CreateWoodDarkParticles(float x, float y, int count, float r, float force,
                                           float xI, float yI, float a) {
    CreateWoodDarkParticles(x, y, count, r, r, force, xI, yI, a);
}

// Four splinter layers and no dots: a count of 10 gives 5, 5, 3 and 3.
void DebrisSprays::CreateWoodDarkParticles(float x, float y, int count, float xR, float yR,
                                           float force, float xI, float yI, float a) {
    const Color white = Color::white();
    Layer(H::GetWoodDarkEmitter1(), x, y, count / 2, xR, yR, force * 1.2f, xI, yI, white, a);
    Layer(H::GetWoodDarkEmitter2(), x, y, count / 2, xR, yR, force * 1.1f, xI, yI, white, a);
    Layer(H::GetWoodDarkEmitter3(), x, y, count / 3, xR, yR, force, xI, yI, white, a);
    Layer(H::GetWoodDarkEmitter4(), x, y, count / 3, xR, yR, force, xI, yI, white, a);
}

// This overload has no spin argument and draws on other emitters than the ones below, so adding an
// angular velocity to a call changes the look as well as the turning.
void DebrisSprays::CreateMetalParticles(float x, float y, int count, float r, float force, float xI,
                                        float yI) {
    EC::CreateSandParticles(H::GetDotsDirtEmitter(), x, y, count / 2, r, force * 1.4f, xI, yI);
    EC::CreateParticles(H::GetSmallMetalEmitter1(), x, y, count / 2, r, force, xI, yI,
                        Color::white(), 0.0f, 0.0f);
}

// Passing r twice selects the two-radius overload, not this one again.
void DebrisSprays::CreateMetalParticles(float x, float y, int count, float r, float force, float xI,
                                        float yI, float a) {
    CreateMetalParticles(x, y, count, r, r, force, xI, yI, a);
}

// The extra piece in the first layer keeps small counts visible: 0 or 1 still gives one flake, and
// 10 gives 6 and 5.
void DebrisSprays::CreateMetalParticles(float x, float y, int count, float xR, float yR,
                                        float force, float xI, float yI, float a) {
    const Color white = Color::white();
    Layer(H::GetMetalEmitter1(), x, y, count / 2 + 1, xR, yR, force * 1.2f, xI, yI, white, a);
    Layer(H::GetMetalEmitter2(), x, y, count / 2, xR, yR, force * 1.1f, xI, yI, white, a);
}

// Both layers get the extra piece, so even a count of 0 asks for two glints.
void DebrisSprays::CreateShinyMetalParticles(float x, float y, int count, float xR, float yR,
                                             float force, float xI, float yI, float a) {
    const Color white = Color::white();
    Layer(H::GetShinyMetalEmitter1(), x, y, count / 2 + 1, xR, yR, force * 1.2f, xI, yI, white, a);
    Layer(H::GetShinyMetalEmitter2(), x, y, count / 2 + 1, xR, yR, force * 1.2f, xI, yI, white, a);
}

// The count is halved here and again for the glints: 10 gives 5 light grey specks and two layers
// of 5 / 2 + 1 = 3 glints, 11 pieces in all.
void DebrisSprays::CreateBarbedWireParticles(float x, float y, int count, float r, float force,
                                             float xI, float yI, float a) {
    Layer(H::GetSmallerDirtWhiteEmitter(), x, y, count / 2, r, r, force * 1.6f, xI, yI,
          {0.8f, 0.8f, 0.8f, 1}, a);
    CreateShinyMetalParticles(x, y, count / 2, r, r, force, xI, yI, a);
}

// Ten layers share the count, and only the first is sure to show. A count of 4 gives a single
// piece, since every other division ends at 0; a count of 42 gives 67.
void DebrisSprays::CreateScrapParticles(float x, float y, int count, float xR, float yR,
                                        float force, float xI, float yI, float a) {
    const Color white = Color::white();
    Layer(H::GetScrapEmitter1(), x, y, count / 7 + 1, xR, yR, force, xI, yI, white, a);
    // The second scrap layer turns half as fast again as the others.
    Layer(H::GetScrapEmitter2(), x, y, count / 7, xR, yR, force * 1.1f, xI, yI, white, a * 1.5f);
    Layer(H::GetScrapEmitter3(), x, y, count / 6, xR, yR, force, xI, yI, white, a);
    Layer(H::GetScrapEmitter4(), x, y, count / 6, xR, yR, force, xI, yI, white, a);
    Layer(H::GetScrapEmitter5(), x, y, count / 6, xR, yR, force, xI, yI, white, a);
    // Grey dots fill in between the larger scraps and do not turn.
    Layer(H::GetDotsDirtEmitter(), x, y, count / 6, xR, yR, force * 1.4f, xI, yI,
          {0.5f, 0.5f, 0.5f, 1}, 0.0f);
    Layer(H::GetScrapEmitterTiny1(), x, y, count / 5, xR, yR, force * 1.6f, xI, yI, white, a);
    Layer(H::GetScrapEmitterTiny2(), x, y, count / 5, xR, yR, force * 1.6f, xI, yI, white, a);
    Layer(H::GetMetalEmitter1(), x, y, count / 8, xR, yR, force * 1.6f, xI, yI, white, a);
    Layer(H::GetMetalEmitter2(), x, y, count / 8, xR, yR, force * 1.6f, xI, yI, white, a);
}

// Same shares as the ordinary scrap but without the dots and the metal: a count of 42 gives 50
// pieces. The emitters are read straight from the holder's fields, hence the check for the holder
// itself.
void DebrisSprays::CreateAlienScrapParticles(float x, float y, int count, float xR, float yR,
                                             float force, float xI, float yI, float a) {
    H* h = H::Instance();
    if (!h) return;
    const Color white = Color::white();
    Layer(h->alienScrapParticles1.get(), x, y, count / 7 + 1, xR, yR, force, xI, yI, white, a);
    Layer(h->alienScrapParticles2.get(), x, y, count / 7, xR, yR, force * 1.1f, xI, yI, white,
          a * 1.5f);
    Layer(h->alienScrapParticles3.get(), x, y, count / 6, xR, yR, force, xI, yI, white, a);
    Layer(h->alienScrapParticles4.get(), x, y, count / 6, xR, yR, force, xI, yI, white, a);
    Layer(h->alienScrapParticles5.get(), x, y, count / 6, xR, yR, force, xI, yI, white, a);
    Layer(h->alienScrapParticlesTiny1.get(), x, y, count / 5, xR, yR, force * 1.6f, xI, yI, white,
          a);
    Layer(h->alienScrapParticlesTiny2.get(), x, y, count / 5, xR, yR, force * 1.6f, xI, yI, white,
          a);
}

void DebrisSprays::CreateBackgroundWoodParticles(float x, float y, int count, float r, float force,
                                                 float xI, float yI) {
    EC* c = EC::instance();
    if (!c) return;
    // The first two kinds get one piece more than the others: a count of 10 makes n 2 and throws
    // 3, 3, 2 and 2. Counts below 4 still throw one of each of the first two.
    const int n = count / 4;
    EC::CreateShrapnel(c->backgroundWoodShrapnel1.get(), x, y, r, force, static_cast<float>(n + 1),
                       xI, yI);
    EC::CreateShrapnel(c->backgroundWoodShrapnel2.get(), x, y, r, force, static_cast<float>(n + 1),
                       xI, yI);
    EC::CreateShrapnel(c->backgroundWoodShrapnel3.get(), x, y, r, force, static_cast<float>(n), xI,
                       yI);
    EC::CreateShrapnel(c->backgroundWoodShrapnel4.get(), x, y, r, force, static_cast<float>(n), xI,
                       yI);
}

// ---- sparks ----

void DebrisSprays::CreateSparkParticles(Emitter* e, float x, float y, int count, float r,
                                        float force, float xI, float yI, float redM, float lifeM) {
    // Callers may pass an unset emitter or a count that rounded down to 0; both end here without a
    // spark.
    if (!e || count < 1) return;
    for (int i = 0; i < count; ++i) {
        // The same random point sets both the start and the speed, so sparks fan outwards and
        // those starting further out fly faster. With u (0.5, 0), r 10, force 100 and xI 20, a
        // spark starts 5 to the right and moves at 70.
        const Vector2 u = EffectsRandom::insideUnitCircle();
        const Color c = SparkColor(redM);
        const float size =
            engine::Mathf::LerpUnclamped(e->minSize, e->maxSize, EffectsRandom::value());
        // lifeM scales the lifetime after it is picked between the emitter's limits; size is left
        // alone.
        const float energy =
            engine::Mathf::LerpUnclamped(e->minEnergy, e->maxEnergy, EffectsRandom::value()) *
            lifeM;
        e->Emit({x + u.x * r, y + u.y * r, 1.0f}, {u.x * force + xI, u.y * force + yI, 0.0f}, size,
                energy, c);
    }
}

// Keeps the emitter's own lifetimes by passing a lifeM of 1.
void DebrisSprays::CreateSparkParticles(Emitter* e, float x, float y, int count, float r,
                                        float force, float xI, float yI, float redM) {
    if (!e) return;
    CreateSparkParticles(e, x, y, count, r, force, xI, yI, redM, 1.0f);
}

void DebrisSprays::CreateFireSparks(float x, float y, int count, float r, float force, float xI,
                                    float yI, float redM) {
    if (EC* c = EC::instance())
        CreateSparkParticles(c->sparkParticleFire.get(), x, y, count, r, force, xI, yI, redM, 1.0f);
}

// The lifetime factor is drawn once per call and lies between 0.2 and 0.4, so the whole burst is
// short-lived together: a draw of 0.5 gives 0.3.
void DebrisSprays::CreateSuddenSparkShower(float x, float y, int count, float r, float force,
                                           float xI, float yI, float redM) {
    if (EC* c = EC::instance())
        CreateSparkParticles(c->sparkParticleFloat.get(), x, y, count, r, force, xI, yI, redM,
                             0.2f + 0.2f * EffectsRandom::value());
}

// Same short lifetimes as the sudden shower, but from the shower emitter instead of the floating
// one.
void DebrisSprays::CreateGrindingSparkShower(float x, float y, int count, float r, float force,
                                             float xI, float yI, float redM) {
    if (EC* c = EC::instance())
        CreateSparkParticles(c->sparkParticleShower.get(), x, y, count, r, force, xI, yI, redM,
                             0.2f + 0.2f * EffectsRandom::value());
}

// Splits the count between falling-style and floating emitters by particlesFloatM. Both parts are
// cut to whole numbers, so one spark can be lost: 10 at 0.25 gives 7 and 2.
void DebrisSprays::CreateSparkShower(float x, float y, int count, float r, float force, float xI,
                                     float yI, float redM, float particlesFloatM) {
    EC* c = EC::instance();
    if (!c) return;
    const auto n = static_cast<float>(count);
    CreateSparkParticles(c->sparkParticleShower.get(), x, y,
                         static_cast<int>(n * (1.0f - particlesFloatM)), r, force, xI, yI, redM,
                         1.0f);
    CreateSparkParticles(c->sparkParticleFloat.get(), x, y, static_cast<int>(n * particlesFloatM),
                         r, force, xI, yI, redM, 1.0f);
}

// Picks the colour here; passing a Color rather than a float selects the overload that does the
// emitting.
void DebrisSprays::CreateSparkParticle(float x, float y, float z, float r, float force, float xI,
                                       float yI, float redM, float lifeM) {
    CreateSparkParticle(x, y, z, r, force, xI, yI, SparkColor(redM), lifeM);
}

void DebrisSprays::CreateSparkParticle(float x, float y, float z, float r, float force, float xI,
                                       float yI, float redM) {
    CreateSparkParticle(x, y, z, r, force, xI, yI, redM, 1.0f);
}

// Both redM versions end here, and a caller with a fixed colour can come in directly. The spark
// comes from the floating emitter, and without it nothing happens.
void DebrisSprays::CreateSparkParticle(float x, float y, float z, float r, float force, float xI,
                                       float yI, Color color, float lifeM) {
    EC* c = EC::instance();
    if (!c || !c->sparkParticleFloat) return;
    engine::ParticleEmitter& e = *c->sparkParticleFloat;
    const Vector2 u = EffectsRandom::insideUnitCircle();
    const float size = engine::Mathf::LerpUnclamped(e.minSize, e.maxSize, EffectsRandom::value());
    const float energy =
        engine::Mathf::LerpUnclamped(e.minEnergy, e.maxEnergy, EffectsRandom::value()) * lifeM;
    // The depth is the caller's z, whereas the versions that take an emitter put their sparks at
    // 1.
    e.Emit({x + u.x * r, y + u.y * r, z}, {u.x * force + xI, u.y * force + yI, 0.0f}, size, energy,
           color);
}

// Each pass draws its own colour, place and lifetime. A count of 0 or less makes no sparks.
void DebrisSprays::CreateSparkParticles(float x, float y, float z, int count, float r, float force,
                                        float xI, float yI, float redM, float lifeM) {
    for (int i = 0; i < count; ++i) CreateSparkParticle(x, y, z, r, force, xI, yI, redM, lifeM);
}

// Without a z the sparks lie at depth 0.
void DebrisSprays::CreateSparkParticles(float x, float y, int count, float r, float force, float xI,
                                        float yI, float redM, float lifeM) {
    CreateSparkParticles(x, y, 0.0f, count, r, force, xI, yI, redM, lifeM);
}
