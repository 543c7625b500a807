/*
 * Turns a hit or death into visible blood by copying randomly picked prefabs, throwing loose
 * particles and playing a squirt. The BloodCreators functions fetch the one EffectsController on
 * every call and quietly do nothing while there is none, so callers need no check of their own.
 * The prefabs and emitters stay owned by the controller; only plain pointers to them are handed on
 * here. The two EffectsController members at the end work from their own fields instead and check
 * just the prefab they copy.
 */
#include "effects/creators/blood_creators.hpp"

#include "core/random/effects_random.hpp"
#include "effects/blood/background_blood_spray.hpp"
#include "effects/effects_controller.hpp"
#include "effects/puffs/puff.hpp"
#include "effects/sound/sound.hpp"
#include "engine/particles/particle_emitter.hpp"

using EC = EffectsController;
using engine::Vector3;

namespace {

// The result indexes arrays of n entries below, so it has to stay within 0 to n - 1.
int OneOf(int n) {
    return EffectsRandom::Range(0, n);
}

// Made with the creator with scale, facing the way the blood flies.
Puff* Directed(Puff* t, BloodColor color, float x, float y, float xI) {
    // Only the sign of xI counts, not its size; an xI of 0 faces 1, the same as a positive one.
    return EC::CreateEffect(t, x, y, 0.0f, xI < 0.0f ? -1 : 1, 1, color);
}

// Rolls 0 to 3: 0 takes the first prefab, 1 the second, and 2 or 3 leave no splash. An unset
// prefab also ends in no splash, without trying the other one.
void Splash(Puff* first, Puff* second, BloodColor color, float x, float y) {
    const int k = OneOf(4);  // a splash on half of the calls
    Puff* t = k == 0 ? first : (k == 1 ? second : nullptr);
    if (t) EC::CreateEffect(t, x, y, 0.0f, 0.0f, Vector3{}, color);
}

}  // namespace

// The speed arguments are unnamed and ignored here and in the two smaller sizes: a splash has no
// direction.
void BloodCreators::CreateBloodSplashEffect(BloodColor color, float x, float y, float, float) {
    if (EC* c = EC::instance())
        Splash(c->bloodSplash1Prefab.get(), c->bloodSplash2Prefab.get(), color, x, y);
}
void BloodCreators::CreateBloodSmallSplashEffect(BloodColor color, float x, float y, float, float) {
    if (EC* c = EC::instance())
        Splash(c->bloodSmallSplash1Prefab.get(), c->bloodSmallSplash2Prefab.get(), color, x, y);
}
void BloodCreators::CreateBloodTinySplashEffect(BloodColor color, float x, float y, float, float) {
    if (EC* c = EC::instance())
        Splash(c->bloodTinySplash1Prefab.get(), c->bloodTinySplash2Prefab.get(), color, x, y);
}

// One of two sprays at even odds; from the speed only the sign of xI is used.
void BloodCreators::CreateBloodSprayExplodeEffect(BloodColor color, float x, float y, float xI,
                                                  float) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* t = OneOf(2) == 0 ? c->bloodSprayExplode1Prefab.get() : c->bloodSprayExplode2Prefab.get();
    Directed(t, color, x, y, xI);
}

// The gush and the spurt are rolled separately, so nine pairings are possible. Both face along xI,
// while the loose particles get a push of their own.
void BloodCreators::CreateBloodGushEffect(BloodColor color, float x, float y, float xI, float yI,
                                          bool dots, bool slimes) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* gushes[] = {c->bloodGush1Prefab.get(), c->bloodGush2Prefab.get(),
                      c->bloodGush3Prefab.get()};
    Puff* spurts[] = {c->bloodSpurt1Prefab.get(), c->bloodSpurt2Prefab.get(),
                      c->bloodSpurt3Prefab.get()};
    Directed(gushes[OneOf(3)], color, x, y, xI);
    Directed(spurts[OneOf(3)], color, x, y, xI);
    // Particles go back against the blow at half its speed and 40 further up: xI 100 and yI 20
    // give px -50 and py 60.
    const float px = -xI * 0.5f, py = yI + 40.0f;
    // 3 + OneOf(3) makes 3 to 5 particles; slimes and dots roll their numbers separately.
    if (slimes) EC::CreateSlimeParticles(color, x, y, 3 + OneOf(3), 4.0f, 5.0f, 90.0f, px, py);
    if (dots)
        EC::CreateBloodParticlesDots(color, x, y, 3 + OneOf(3), 4.0f, 5.0f, 90.0f, px, py, 1.0f);
}

// One sprite only, with no spurt or loose particles beside it.
void BloodCreators::CreateLargeBloodGushEffect(BloodColor color, float x, float y, float xI,
                                               float) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* gushes[] = {c->bloodLargeGush1Prefab.get(), c->bloodLargeGush2Prefab.get(),
                      c->bloodLargeGush3Prefab.get()};
    Directed(gushes[OneOf(3)], color, x, y, xI);
}

// Only the sign of direction matters: 0 squirts straight up, a negative value to the left and a
// positive one to the right.
void BloodCreators::CreateBloodArteryEffect(BloodColor color, float x, float y, int direction) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* t = OneOf(2) == 0 ? c->bloodArtery1Prefab.get() : c->bloodArtery2Prefab.get();
    // OneOf(2) gives 0 or 1, which becomes a depth of -1 or 1 and never 0.
    const float z = static_cast<float>(OneOf(2) * 2 - 1);  // in front of the unit or behind it
    Puff* p = EC::CreateEffect(t, x, y, z, 1, 1, color);
    // These values hold for direction 0, with the dots thrown upwards at 140; the side branches
    // replace all three.
    float force = 45.0f, xI = 0.0f, yI = 140.0f;
    if (direction < 0) {
        // The sprite is turned a quarter turn so that it matches the dots' sideways speed. Without
        // a sprite the dots and the sound still follow.
        if (p) p->transform().SetEulerAngles({0, 0, 90});
        force = 40.0f;
        xI = -100.0f;
        yI = 30.0f;
    } else if (direction > 0) {
        if (p) p->transform().SetEulerAngles({0, 0, -90});
        force = 40.0f;
        xI = 100.0f;
        yI = 30.0f;
    }
    EC::CreateBloodParticlesDots(color, x, y, 2 + OneOf(3), 4.0f, 5.0f, force, xI, yI, 1.0f);
    PlayBloodSquirtSound(x, y, 0.25f);
}

// Needs the controller, the sound player and the blood sound holder; if one is missing the squirt
// is silent.
void BloodCreators::PlayBloodSquirtSound(float x, float y, float volume) {
    EC* c = EC::instance();
    Sound* s = Sound::GetInstance();
    if (!c || !s || !c->bloodSoundHolder) return;
    s->PlaySoundEffectAt(c->bloodSoundHolder->effortSounds, volume, {x, y, 0.0f}, 1.0f, true, false,
                         false, 0.0f);
}

// Emits a single drop somewhere in a rectangle reaching xR and yR to each side of the point. Oil
// drips black, Green green, and every other colour falls back to red.
void BloodCreators::CreateBloodParticlesDrip(float x, float y, float xR, float yR, float scaleM,
                                             BloodColor color) {
    EC* c = EC::instance();
    if (!c) return;
    // Random values go into variables first because C++ leaves the order in which call arguments
    // are evaluated open. The two for the position are drawn even if the emitter turns out to be
    // missing.
    const float u1 = EffectsRandom::value(), u2 = EffectsRandom::value();
    engine::ParticleEmitter* e = color == BloodColor::Oil     ? c->bloodParticlesDripsBlack.get()
                                 : color == BloodColor::Green ? c->bloodParticlesDripsGreen.get()
                                                              : c->bloodParticlesDripsRed.get();
    if (!e) return;
    const float su = EffectsRandom::value(), eu = EffectsRandom::value();
    // A draw of 0 lands at x - xR, 0.5 at x and 1 at x + xR. scaleM stretches both size limits but
    // not the lifetime: sizes 2 to 4 with scaleM 1.5 become 3 to 6.
    e->Emit({(2.0f * u1 - 1.0f) * xR + x, (2.0f * u2 - 1.0f) * yR + y, 1.0f}, {},
            e->minSize * scaleM + (e->maxSize * scaleM - e->minSize * scaleM) * su,
            e->minEnergy + (e->maxEnergy - e->minEnergy) * eu, engine::Color::white());
}

// An empty list has to be caught before the roll, since OneOf(0) has no valid index to give.
engine::Transform* BloodCreators::GetBloodOverlay() {
    EC* c = EC::instance();
    if (!c || c->bloodBlockOverlayPrefabs.empty()) return nullptr;
    const auto& list = c->bloodBlockOverlayPrefabs;
    engine::SpriteSM* t =
        list[static_cast<std::size_t>(OneOf(static_cast<int>(list.size())))].get();
    engine::SpriteSM* copy = EC::InstantiateEffect(t, {});
    return copy ? &copy->transform() : nullptr;
}

// The copy is placed first and then given the same point and the speed through Setup.
void EffectsController::CreateBackgroundBloodSpray(float x, float y, float xI, float yI) {
    if (!backgroundBloodSprayPrefab) return;
    engine::Instantiate(*backgroundBloodSprayPrefab, {x, y, 0.0f}, {}).Setup(x, y, xI, yI);
}

// Unlike the spray, the decal gets no speed and no Setup call.
void EffectsController::CreateBackgroundBloodSplat(float x, float y) {
    if (bloodSplatDecalSmallPrefab)
        engine::Instantiate(*bloodSplatDecalSmallPrefab, {x, y, 0.0f}, {});
}
