/*
 * Turns a spray request into Emit calls on shared particle emitters. The blood colour picks the
 * emitter, or a cutscene emitter takes its place, and each droplet then draws a direction, a size
 * and a lifetime. That one direction sets both where the droplet starts and which way it flies, so
 * sprays open outwards from their centre. Combined sprays shrink the radii, split the count and
 * call the single-part sprays, which use the numbers exactly as given. When no emitter can be
 * found a spray does nothing.
 */
#include "effects/creators/fluid_sprays.hpp"

#include "core/maths/math.hpp"
#include "core/random/effects_random.hpp"
#include "effects/cutscene_effects_controller.hpp"
#include "effects/effects_controller.hpp"
#include "engine/math/mathf.hpp"
#include "engine/particles/particle_emitter.hpp"

using EC = EffectsController;
using engine::Color;
using engine::Vector2;
using Emitter = engine::ParticleEmitter;

namespace {

// The formulas below treat a draw as lying between 0 and 1, so 2 * R() - 1 spans -1 to 1.
float R() {
    return EffectsRandom::value();
}

// The liquid emitters of a blood colour: big droplets, small droplets, dots.
struct Liquid {
    Emitter* big = nullptr;
    Emitter* small = nullptr;
    Emitter* dots = nullptr;
};

// The pointers are borrowed from the controller and can be null where an emitter is not set, so
// the spray functions test them before use.
Liquid LiquidOf(EC& c, BloodColor color) {
    switch (color) {
        case BloodColor::Green:
            return {c.GreenBloodParticlesBig.get(), c.GreenBloodParticlesSmall.get(),
                    c.GreenBloodParticlesDots.get()};
        case BloodColor::Sewerage:
            return {c.PoopParticlesBig.get(), c.PoopParticlesSmall.get(),
                    c.PoopBloodParticlesDots.get()};
        case BloodColor::Oil:
            return {c.BlackBloodParticlesBig.get(), c.BlackBloodParticlesSmall.get(),
                    c.BlackBloodParticlesDots.get()};
        // A colour without a case of its own sprays red.
        default:
            return {c.RedBloodParticlesBig.get(), c.RedBloodParticlesSmall.get(),
                    c.RedBloodParticlesDots.get()};
    }
}

// The story scenes' emitters stand in when the level's controller is missing or
// switched off.
using CutsceneEmitter = engine::Ref<Emitter> CutsceneEffectsController::*;

// Member pointers let one function serve both the big droplets and the dots. The colour counts
// only for the level's emitters: the cutscene emitter is the same for every colour. When the
// level's controller is switched off and there is no cutscene controller, the switched-off
// controller's emitter is still returned; null comes back when neither controller exists.
Emitter* WithCutsceneFallback(Emitter* Liquid::*which, CutsceneEmitter fallback, BloodColor color) {
    EC* c = EC::instance();
    const bool usable = c && c->gameObject().activeInHierarchy();
    if (!usable)
        if (CutsceneEffectsController* cut = CutsceneEffectsController::instance())
            return (cut->*fallback).get();
    if (!c) return nullptr;
    Liquid l = LiquidOf(*c, color);
    return l.*which;
}

// Directions in a square; after a leader the next droplet follows it when a draw
// is 0.6 or less (then the one after leads again). Followers of the droplet
// sprays fly 2 units a second slower on both axes; followers of the dots move
// each component 2 / force towards 0.
class Pairing {
  public:
    // The step is 2 / force because Droplet multiplies directions by force, which turns the step
    // back into 2 units of speed. With force 40 the step is 0.05: a leader at 0.5 flies at 20 and
    // its follower, at 0.45, flies at 18. The shift is signed, so a leader at -0.5 flies at -20
    // and its follower at -22.
    Pairing(float force, bool dots) : step_(2.0f / force), dots_(dots) {}
    Vector2 Next() {
        // The draw comes last in the test, so no random number is used up for the first droplet or
        // right after a follower. The lastWasFollower_ check keeps a group from growing beyond
        // two.
        if (haveLeader_ && !lastWasFollower_ && R() <= 0.6f) {
            lastWasFollower_ = true;
            if (!dots_) return {leader_.x - step_, leader_.y - step_};
            return {Toward0(leader_.x), Toward0(leader_.y)};
        }
        // Braces evaluate from left to right, so x is drawn before y.
        leader_ = {2.0f * R() - 1.0f, 2.0f * R() - 1.0f};
        haveLeader_ = true;
        lastWasFollower_ = false;
        return leader_;
    }

  private:
    // A component of exactly 0 takes the second branch and becomes +step_.
    float Toward0(float v) const { return v > 0.0f ? v - step_ : v + step_; }
    Vector2 leader_;
    float step_;
    bool dots_;
    bool haveLeader_ = false;
    bool lastWasFollower_ = false;
};

// With d = (0.5, -1), xR = 4, force = 100 and xI = 20, the droplet starts 2 units right of x and
// moves at 0.5 * 100 + 20 = 70 along x. The radii shape only the start and force only the speed;
// xI and yI are added unscaled.
void Droplet(Emitter& e, Vector2 d, float x, float y, float z, float xR, float yR, float force,
             float xI, float yI, float size, float energy, Color color) {
    e.Emit({x + d.x * xR, y + d.y * yR, z}, {d.x * force + xI, d.y * force + yI, 0.0f}, size,
           energy, color);
}

// `count` droplets in paired directions, sized and aged in range, each coloured by `colorOf`.
template <class ColorOf>
void PairedDroplets(Emitter* e, int count, float x, float y, float z, float xR, float yR,
                    float force, float xI, float yI, ColorOf colorOf) {
    // The emitter may be null here, because callers pass on whatever the controller holds.
    if (!e || count <= 0) return;
    Pairing pairs(force, false);
    for (int i = 0; i < count; ++i) {
        // Direction, size, energy and colour are drawn in this order for each droplet; the
        // separate statements fix the order of the first three, which an argument list would not.
        const Vector2 d = pairs.Next();
        const float size = engine::Mathf::LerpUnclamped(e->minSize, e->maxSize, R());
        const float energy = engine::Mathf::LerpUnclamped(e->minEnergy, e->maxEnergy, R());
        Droplet(*e, d, x, y, z, xR, yR, force, xI, yI, size, energy, colorOf());
    }
}

// One factor between 0.8 and 1 scales the whole colour, so droplets differ in brightness but not
// in hue.
Color Dimmed() {
    return Color::white() * (0.8f + 0.2f * R());
}

void Dots(Emitter* e, int count, float x, float y, float z, float xR, float yR, float force,
          float xI, float yI, float scaleM) {
    if (!e) return;
    // Half of the calls add one dot. This happens before the count is tested, so a count of 0
    // still gives a single dot about every second time.
    if (R() > 0.5f) count += 1;
    if (count < 1) return;
    Pairing pairs(force, true);
    for (int i = 0; i < count; ++i) {
        const Vector2 d = pairs.Next();
        // scaleM stretches only the size range; lifetime and speed stay as they are.
        const float size =
            engine::Mathf::LerpUnclamped(e->minSize * scaleM, e->maxSize * scaleM, R());
        const float energy = engine::Mathf::LerpUnclamped(e->minEnergy, e->maxEnergy, R());
        // Dots vary in alpha, from 0.7 up to 1.1, where the larger droplets vary in brightness.
        Droplet(*e, d, x, y, z, xR, yR, force, xI, yI, size, energy, {1, 1, 1, 0.7f + 0.4f * R()});
    }
}

}  // namespace

void FluidSprays::CreateBloodParticles(BloodColor color, float x, float y, int count, float xR,
                                       float yR, float force, float xI, float yI) {
    // The forms without a z spray at depth 1.
    CreateBloodParticles(color, x, y, 1.0f, count, xR, yR, force, xI, yI);
}

void FluidSprays::CreateBloodParticles(BloodColor color, float x, float y, float z, int count,
                                       float xR, float yR, float force, float xI, float yI) {
    // The radii are reduced here and nowhere further down, since the three part sprays take them
    // as they come. Calling a part spray directly therefore needs radii already ten times smaller
    // for the same spread.
    xR *= 0.1f;
    yR *= 0.1f;
    // A count of 10 gives 3 big droplets, 6 small ones and 6 or 7 dots. The + 1 below keeps small
    // sprays visible: a count of 1 or even 0 has no big droplet but still one small one and at
    // least one dot.
    CreateBloodParticlesBig(color, x, y, z, count / 3, xR, yR, force, xI, yI);
    CreateBloodParticlesSmall(color, x, y, z, count / 2 + 1, xR, yR, force, xI, yI);
    CreateBloodParticlesDots(color, x, y, z, count / 2 + 1, xR, yR, force, xI, yI, 1.0f);
}

void FluidSprays::CreateBloodParticlesBig(BloodColor color, float x, float y, int count, float xR,
                                          float yR, float force, float xI, float yI) {
    CreateBloodParticlesBig(color, x, y, 1.0f, count, xR, yR, force, xI, yI);
}

// Big droplets draw each direction independently, without the leader and follower pairs of the
// small ones.
void FluidSprays::CreateBloodParticlesBig(BloodColor color, float x, float y, float z, int count,
                                          float xR, float yR, float force, float xI, float yI) {
    Emitter* e =
        WithCutsceneFallback(&Liquid::big, &CutsceneEffectsController::bloodParticlesBig, color);
    if (!e || count <= 0) return;
    for (int i = 0; i < count; ++i) {
        const Vector2 d{2.0f * R() - 1.0f, 2.0f * R() - 1.0f};
        const float size = engine::Mathf::LerpUnclamped(e->minSize, e->maxSize, R());
        const float energy = engine::Mathf::LerpUnclamped(e->minEnergy, e->maxEnergy, R());
        Droplet(*e, d, x, y, z, xR, yR, force, xI, yI, size, energy, Dimmed());
    }
}

void FluidSprays::CreateBloodParticlesSmall(BloodColor color, float x, float y, int count, float xR,
                                            float yR, float force, float xI, float yI) {
    CreateBloodParticlesSmall(color, x, y, 1.0f, count, xR, yR, force, xI, yI);
}

// There is no cutscene fallback here: without a level controller no small droplets appear, even
// where the big ones and the dots still do. A controller that is merely switched off is still
// used.
void FluidSprays::CreateBloodParticlesSmall(BloodColor color, float x, float y, float z, int count,
                                            float xR, float yR, float force, float xI, float yI) {
    EC* c = EC::instance();
    if (!c) return;
    PairedDroplets(LiquidOf(*c, color).small, count, x, y, z, xR, yR, force, xI, yI, Dimmed);
}

void FluidSprays::CreateBloodParticlesDots(BloodColor color, float x, float y, int count, float xR,
                                           float yR, float force, float xI, float yI,
                                           float scaleM) {
    CreateBloodParticlesDots(color, x, y, 1.0f, count, xR, yR, force, xI, yI, scaleM);
}

// A null emitter from the lookup is passed straight on, as Dots tests for it.
void FluidSprays::CreateBloodParticlesDots(BloodColor color, float x, float y, float z, int count,
                                           float xR, float yR, float force, float xI, float yI,
                                           float scaleM) {
    Dots(WithCutsceneFallback(&Liquid::dots, &CutsceneEffectsController::bloodParticlesDots, color),
         count, x, y, z, xR, yR, force, xI, yI, scaleM);
}

// Splits like the combined blood spray but without big droplets. The colour is handed on, yet both
// part sprays ignore it.
void FluidSprays::CreateSemenParticles(BloodColor color, float x, float y, float z, int count,
                                       float xR, float yR, float force, float xI, float yI) {
    xR *= 0.1f;
    yR *= 0.1f;
    CreateSemenParticlesSmall(color, x, y, z, count / 2 + 1, xR, yR, force, xI, yI);
    CreateSemenParticlesDots(color, x, y, z, count / 2 + 1, xR, yR, force, xI, yI, 1.0f);
}

void FluidSprays::CreateSemenParticlesSmall(BloodColor, float x, float y, float z, int count,
                                            float xR, float yR, float force, float xI, float yI) {
    EC* c = EC::instance();
    if (!c) return;
    PairedDroplets(c->semenParticlesSmall.get(), count, x, y, z, xR, yR, force, xI, yI, Dimmed);
}

// While the level's controller is missing or switched off, the cutscene's blood dots are borrowed.
void FluidSprays::CreateSemenParticlesDots(BloodColor, float x, float y, float z, int count,
                                           float xR, float yR, float force, float xI, float yI,
                                           float scaleM) {
    EC* c = EC::instance();
    const bool usable = c && c->gameObject().activeInHierarchy();
    Emitter* e = nullptr;
    if (!usable)
        if (CutsceneEffectsController* cut = CutsceneEffectsController::instance())
            e = cut->bloodParticlesDots.get();
    // Reached with e still null when the level's controller is usable, or when the cutscene
    // offered no emitter; in the second case even a switched-off controller serves.
    if (!e && c) e = c->semenParticlesDots.get();
    Dots(e, count, x, y, z, xR, yR, force, xI, yI, scaleM);
}

void FluidSprays::CreateSlimeParticles(BloodColor color, float x, float y, int count, float xR,
                                       float yR, float force, float xI, float yI) {
    // The count is halved and the radii scaled once, by the form below; doing it
    // here as well would leave a two-dimensional spray a quarter of its count
    // within a hundredth of its radii.
    CreateSlimeParticles(color, x, y, 1.0f, count, xR, yR, force, xI, yI);
}

void FluidSprays::CreateSlimeParticles(BloodColor color, float x, float y, float z, int count,
                                       float xR, float yR, float force, float xI, float yI) {
    // A count of 10 becomes 6 and a radius of 5 becomes 0.5. The Color form called here uses its
    // numbers unchanged.
    CreateSlimeParticles(EC::GetBloodColor(color), x, y, z, count / 2 + 1, xR * 0.1f, yR * 0.1f,
                         force, xI, yI);
}

// The colour is used exactly as given, with no random dimming, so all droplets of a spray match.
void FluidSprays::CreateSlimeParticles(Color color, float x, float y, float z, int count, float xR,
                                       float yR, float force, float xI, float yI) {
    EC* c = EC::instance();
    if (!c) return;
    PairedDroplets(c->slimeParticles.get(), count, x, y, z, xR, yR, force, xI, yI,
                   [color] { return color; });
}

void FluidSprays::CreateSlimeParticlesSpray(BloodColor color, float x, float y, float z, int count,
                                            float xR, float yR, float force, float xI, float yI,
                                            float forceVariance) {
    // Only the colour is converted: unlike CreateSlimeParticles, this form neither halves the
    // count nor shrinks the radii.
    CreateSlimeParticlesSpray(EC::GetBloodColor(color), x, y, z, count, xR, yR, force, xI, yI,
                              forceVariance);
}

// Droplets start on a ring rather than in a square. The second radius is unnamed and unused, so xR
// sets the ring's size on both axes.
void FluidSprays::CreateSlimeParticlesSpray(Color color, float x, float y, float z, int count,
                                            float xR, float, float force, float xI, float yI,
                                            float forceVariance) {
    EC* c = EC::instance();
    if (!c || count <= 0 || !c->slimeParticles) return;
    Emitter& e = *c->slimeParticles;
    Math::SetupLookupTables();
    for (int i = 0; i < count; ++i) {
        // The draw is spread over a full turn, 2π, so droplets leave in all directions.
        const engine::Vector3 p = Math::Point3OnCircle(R() * 6.2831855f, 1.0f);
        // One factor, from 1 - forceVariance up to 1, scales both the start distance and the
        // speed, so faster droplets also start farther out. With a variance of 0.3 it runs from
        // 0.7 to 1; with 0 all droplets share one sharp ring.
        const float m = 1.0f - forceVariance + R() * forceVariance;
        const float size = engine::Mathf::LerpUnclamped(e.minSize, e.maxSize, R());
        const float energy = engine::Mathf::LerpUnclamped(e.minEnergy, e.maxEnergy, R());
        e.Emit({x + p.x * xR * m, y + p.y * xR * m, z},
               {p.x * force * m + xI, p.y * force * m + yI, 0}, size, energy, color);
    }
}
