/*
 * Stages explosions by combining puffs, flames, sparks, camera shake, sound, screen flash and
 * blood on terrain. Each creator fetches the EffectsController for its prefabs and does nothing
 * visible when there is none. Larger effects then spawn their main puff first, scatter random
 * extras around it, and add shake, sound and flash, mostly behind checks that the matching
 * strength is above zero. Variants share helpers: the huge and massive blasts run through
 * BigExplosion, the small splats through SmallSplat, and the sounds through PlayFrom. Several
 * creators end by resetting the controller's accident ticker, which is the state they touch beyond
 * the effects themselves.
 */
#include "effects/creators/explosion_creators.hpp"

#include "core/maths/math.hpp"
#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "effects/explosions/explosion_pack.hpp"
#include "effects/explosions/explosion_range_pop.hpp"
#include "effects/explosions/full_screen_flash.hpp"
#include "effects/puffs/puff.hpp"
#include "effects/sound/sound.hpp"
#include "effects/sprites/distortion_grow.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "engine/particles/particle_system.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/block.hpp"

using EC = EffectsController;
using V3 = engine::Vector3;
using engine::Vector2;

namespace {

float U() {
    return EffectsRandom::value();
}
Vector2 InCircle() {
    return EffectsRandom::insideUnitCircle();
}
void Shake(float m, float x, float y) {
    SortOfFollow::Shake(m, V3{x, y, 0.0f});
}
Puff* MainPuff(Puff* t, float x, float y) {
    // The cast gives the null a real pointer type, so the call resolves to the form that takes a
    // Transform.
    return EC::CreateEffect(t, x, y, 0.0f, 0.0f, V3{}, static_cast<engine::Transform*>(nullptr));
}
void Ring(DistortionGrow* t, float x, float y) {
    EC::CreateEffect(t, x, y, 0.0f, 0.0f);
}
void ResetTicker(EC& c) {
    c.ResetAccidentTicker();
}
engine::AudioSource* PlayFrom(SoundHolder* holder, const ClipArray SoundHolder::*set, float x,
                              float y, float volume, float pitch, bool bypassEffects) {
    // Null comes back when there is no holder or no Sound instance, so callers that go on to use
    // the source must test it. The member pointer lets one function serve every clip set of a
    // holder.
    Sound* s = Sound::GetInstance();
    if (!holder || !s) return nullptr;
    return s->PlaySoundEffectAt(holder->*set, volume, {x, y, 0.0f}, pitch, true, bypassEffects,
                                false, 0.0f);
}

// The huge and the massive explosion, which differ in their main puff and sound.
template <class PlaySound>
void BigExplosion(EC& c, Puff* main, PlaySound playSound, float x, float y, float offsetXRadius,
                  float offsetYRadius, float /*disturbRange*/, float puffSpeed, float shakeM,
                  float volume, int extraExplosionsCount, int shrapnelCount, float shrapnelForce,
                  float lowPassFrequencyLossM, float flashEffectM) {
    MainPuff(main, x, y);
    for (int i = 0; i < extraExplosionsCount; ++i) {
        // The same draw places the puff and sets its velocity, so extras drift outward and the
        // outer ones move faster. With offsetXRadius 20, puffSpeed 40 and v.x 0.5, a puff starts
        // 10 to the right and moves at 20. The two radii stretch the circle into an ellipse.
        const Vector2 v = InCircle();
        // Drawn into a local ahead of the call; it staggers the extras, as u * 0.5 is the delay of
        // each.
        const float u = U();
        EC::CreateEffect(c.explosion.get(), x + v.x * offsetXRadius, y + v.y * offsetYRadius, 0.0f,
                         u * 0.5f, V3{v.x * puffSpeed, v.y * puffSpeed, 0.0f},
                         static_cast<engine::Transform*>(nullptr));
    }
    // Sparks use one round radius taken from both axes: 30 and 15 give 45 / 3 = 15. With equal
    // radii it comes to two thirds of either, which keeps the sparks inside the area of the extra
    // puffs.
    EC::CreateSparkShower(x, y, shrapnelCount, (offsetXRadius + offsetYRadius) / 3.0f,
                          shrapnelForce, 0.0f, shrapnelForce, 0.65f, 0.25f);
    Shake(shakeM, x, y);
    // The low pass starts before the blast sound is played, and the same condition then makes that
    // sound bypass effects, so the blast itself is kept out of the filtering.
    if (lowPassFrequencyLossM > 0.0f) Sound::SuddenLowPass(lowPassFrequencyLossM, {x, y, 0.0f});
    if (volume > 0.0f) {
        engine::AudioSource* s = playSound(x, y, volume, lowPassFrequencyLossM > 0.0f);
        // playSound returns null when the holder or the Sound instance is missing, so the source
        // is tested before it is changed.
        if (s && lowPassFrequencyLossM > 0.0f) {
            s->SetBypassEffects(true);
            s->SetBypassListenerEffects(true);
        }
    }
    if (flashEffectM > 0.0f) FullScreenFlashEffect::FlashHot(flashEffectM, {x, y, 0.0f});
    Ring(c.muzzleFlashHugeGlowPrefab.get(), x, y);
    ResetTicker(c);
}

}  // namespace

void ExplosionCreators::CreateSmallExplosion(float x, float y, float z, float shakeM,
                                             float volume) {
    EC* c = EC::instance();
    if (!c) return;
    static constexpr ExplosionSize kSizes[] = {ExplosionSize::Small, ExplosionSize::Large,
                                               ExplosionSize::Medium};
    // Range's upper bound is exclusive, so the index stays within 0 to 2 and each size is equally
    // likely.
    EC::CreateShaderExplosion(kSizes[EffectsRandom::Range(0, 3)], {x, y, z}, 0.0f);
    const Vector2 v = InCircle();
    // Five equal outcomes choose the flames: 0 adds none, 1 a pair, 2 a single one, and 3 and 4
    // all three. The full set therefore comes up two times in five.
    const int k = EffectsRandom::Range(0, 5);
    FlickerFader* f1 = c->flame1Prefab.get();
    FlickerFader* f2 = c->flame2Prefab.get();
    FlickerFader* f3 = c->flame3Prefab.get();
    if (k == 1) {
        EC::CreateEffect(f1, x + 5 * v.x, y + 5 * v.y, z, U() * 0.3f, V3{v.x, v.y, 0});
        // The second flame mirrors the first across the centre, but closer in height. With v (0.6,
        // 0.5) the first sits at (x + 3, y + 2.5) and this one at (x - 3, y - 1.5), each moving
        // away from the middle.
        EC::CreateEffect(f2, x - 5 * v.x, y - 3 * v.y, z, U() * 0.3f, V3{-v.x, -v.y, 0});
    } else if (k == 2) {
        EC::CreateEffect(f3, x + 6 * v.x, y + 6 * v.y, z, U() * 0.3f, V3{v.x, v.y, 0});
    } else if (k >= 3) {
        EC::CreateEffect(f1, x + 5 * v.x, y + 5 * v.y, z, U() * 0.4f, V3{v.x, v.y, 0});
        EC::CreateEffect(f2, x - 5 * v.x, y - 3 * v.y, z, U() * 0.4f, V3{-v.x, -v.y, 0});
        // Only the vertical part of the draw is used, so this flame stays in the column of the
        // blast, between the other two.
        EC::CreateEffect(f3, x, y + 6 * v.y, z, U() * 0.5f, V3{0, v.y, 0});
    }
    Shake(shakeM, x, y);
    if (volume > 0.0f) PlayExplosionSound(x, y, volume);
    ResetTicker(*c);
}

void ExplosionCreators::CreateExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                        float disturbRange, float delayM, float puffSpeed,
                                        float shakeM, float volume) {
    // The last argument turns the white pop on, which gives the Large shader blast and the glow
    // ring.
    CreateExplosion(x, y, offsetXRadius, offsetYRadius, disturbRange, delayM, puffSpeed, shakeM,
                    volume, false, 0, true);
    if (EC* c = EC::instance()) ResetTicker(*c);
}

void ExplosionCreators::CreateExplosion(float x, float y, float, float, float, float, float,
                                        float shakeM, float volume, bool, int, bool whitePop) {
    EC* c = EC::instance();
    if (!c) return;
    // whitePop decides two things that belong together: the shader size here and the glow ring
    // further down. Passing false takes away both.
    EC::CreateShaderExplosion(whitePop ? ExplosionSize::Large : ExplosionSize::LargeNoWhite,
                              {x, y, 0.0f}, 0.0f);
    if (shakeM > 0.0f) Shake(shakeM, x, y);
    if (volume > 0.0f) PlayExplosionSound(x, y, volume);
    if (whitePop) Ring(c->muzzleFlashBigGlowPrefab.get(), x, y);
    ResetTicker(*c);
}

void ExplosionCreators::CreateExplosionInRectangle(V3 bottonLeft, int widthInBlocks,
                                                   int heightInBlocks, float randomOffset, float,
                                                   float puffSpeed, float xi, float yi, float,
                                                   float, bool, bool) {
    EC* c = EC::instance();
    if (!c) return;
    for (int i = 0; i < widthInBlocks; ++i)
        for (int j = 0; j < heightInBlocks; ++j) {
            // Puffs stand on a grid 16 units apart, starting at the given corner itself, then
            // shift by up to randomOffset. A 3 by 2 area makes six puffs, with x at 0, 16 and 32
            // from the corner; a width or height of 0 makes none.
            const Vector2 o = InCircle() * randomOffset;
            const float px = bottonLeft.x + 16.0f * static_cast<float>(i) + o.x;
            const float py = bottonLeft.y + 16.0f * static_cast<float>(j) + o.y;
            const float delay = U() * 0.2f;
            // A fresh draw, separate from the offset, so a puff may move in any direction whatever
            // its shift. Half of puffSpeed bounds the random part, and (xi, yi) is added in full
            // as a common drift.
            const Vector2 v = InCircle() * puffSpeed * 0.5f;
            EC::CreateEffect(c->explosion.get(), px, py, 0.0f, delay, V3{v.x + xi, v.y + yi, 0.0f},
                             static_cast<engine::Transform*>(nullptr));
        }
    ResetTicker(*c);
}

void ExplosionCreators::CreateHugeExplosion(float x, float y, float oxr, float oyr, float disturb,
                                            float, float puffSpeed, float shakeM, float volume,
                                            int extra, int shrapnelCount, float shrapnelForce,
                                            float lowPassM, float flashM) {
    if (EC* c = EC::instance())
        BigExplosion(*c, c->explosionHuge.get(), &PlayExplosionHugeSound, x, y, oxr, oyr, disturb,
                     puffSpeed, shakeM, volume, extra, shrapnelCount, shrapnelForce, lowPassM,
                     flashM);
}

void ExplosionCreators::CreateMassiveExplosion(float x, float y, float oxr, float oyr,
                                               float disturb, float, float puffSpeed, float shakeM,
                                               float volume, int extra, int shrapnelCount,
                                               float shrapnelForce, float lowPassM, float flashM) {
    if (EC* c = EC::instance())
        BigExplosion(*c, c->explosionMassive.get(), &PlayExplosionMassiveSound, x, y, oxr, oyr,
                     disturb, puffSpeed, shakeM, volume, extra, shrapnelCount, shrapnelForce,
                     lowPassM, flashM);
}

namespace {
void SmallSplat(Puff* main, BloodColor color, float x, float y, float oxr, float oyr,
                float disturbRange, float shakeM, float volume, int shrapnelCount,
                float shrapnelForce) {
    // A splat is the light version of CreateSlimeExplosion: a puff, particles, shake, and then
    // sound and wildlife only when their values are above zero. It adds no flash, glow ring or
    // blood on blocks.
    MainPuff(main, x, y);
    EC::CreateSlimeParticles(color, x, y, shrapnelCount, oxr, oyr, shrapnelForce, 0.0f,
                             shrapnelForce);
    Shake(shakeM, x, y);
    if (volume > 0.0f) EC::PlaySmallSlimeExplosionSound(x, y, volume, false);
    if (disturbRange > 0.0f) Map::DisturbWildLife(x, y, disturbRange, 5);
}
}  // namespace

void ExplosionCreators::CreateSlimeExplosionSmall(float x, float y, float oxr, float oyr,
                                                  float disturbRange, float, float, float shakeM,
                                                  float volume, int shrapnelCount,
                                                  float shrapnelForce, V3) {
    if (EC* c = EC::instance())
        SmallSplat(c->slimeExplosionSmall.get(), BloodColor::Green, x, y, oxr, oyr, disturbRange,
                   shakeM, volume, shrapnelCount, shrapnelForce);
}

void ExplosionCreators::CreateBloodExplosionSmall(float x, float y, float oxr, float oyr,
                                                  float disturbRange, float, float, float shakeM,
                                                  float volume, int shrapnelCount,
                                                  float shrapnelForce, V3) {
    EC* c = EC::instance();
    if (!c) return;
    // All three prefabs are gathered first so that one draw from 0 to 2 can index them evenly.
    Puff* gushes[] = {c->bloodGush1Prefab.get(), c->bloodGush2Prefab.get(),
                      c->bloodGush3Prefab.get()};
    SmallSplat(gushes[EffectsRandom::Range(0, 3)], BloodColor::Red, x, y, oxr, oyr, disturbRange,
               shakeM, volume, shrapnelCount, shrapnelForce);
}

void ExplosionCreators::CreateSlimeExplosion(float x, float y, float oxr, float oyr,
                                             float disturbRange, float, float, float shakeM,
                                             float volume, int extra, int shrapnelCount,
                                             float shrapnelForce, float flashM, V3 normal,
                                             BloodColor bloodColor) {
    EC* c = EC::instance();
    if (!c) return;
    // Only red and green have a main puff. Any other colour goes without one but still gets its
    // particles and its spray on the blocks.
    if (bloodColor == BloodColor::Red) MainPuff(c->bloodExplosion.get(), x, y);
    if (bloodColor == BloodColor::Green) MainPuff(c->slimeExplosion.get(), x, y);
    for (int i = 0; i < extra; ++i) {
        const Vector2 v = InCircle();
        EC::CreateBloodGushEffect(BloodColor::Green, x + v.x * oxr, y + v.y * oyr, shrapnelForce,
                                  shrapnelForce, false, true);
    }
    EC::CreateSlimeParticles(bloodColor, x, y, shrapnelCount, oxr, oyr, shrapnelForce, 0.0f,
                             shrapnelForce);
    Shake(shakeM, x, y);
    if (volume > 0.0f) PlaySlimeExplosionSound(x, y, volume, false);
    if (disturbRange > 0.0f) Map::DisturbWildLife(x, y, disturbRange, 5);
    if (flashM > 0.0f) FullScreenFlashEffect::FlashHot(flashM, {x, y, 0.0f});
    // The rays start 7 units along the normal, which moves them off the surface that was hit. From
    // (100, 50) with normal (0, 1) the centre becomes (100, 57); a zero normal leaves it where it
    // was.
    SprayBlood(bloodColor, 24, x + 7.0f * normal.x, y + 7.0f * normal.y, 40.0f);
    Ring(c->muzzleFlashHugeGlowPrefab.get(), x, y);
}

void ExplosionCreators::SprayBlood(BloodColor bloodColor, int rays, float x, float y, float range) {
    // Guards the divisions by rays below. It also means that a call without rays leaves the
    // doodads alone.
    if (rays <= 0) return;
    auto* collision = engine::Engine::Current().FindService<MapCollision>();
    Math::SetupLookupTables();
    // 24 rays lie 15 degrees apart, and the random start turns the whole fan back by up to one
    // step, so repeated bursts do not mark the same spots. With a draw of 0.5 the fan starts at
    // -7.5 degrees, its first ray points to 7.5 and its last to 352.5.
    const float step = 6.2831855f / static_cast<float>(rays);
    const float start = -U() * 6.2831855f / static_cast<float>(rays);
    // Exactly `rays` rays: the angle is counted from the start, so the last one
    // never comes round again onto the first.
    for (int i = 1; i <= rays; ++i) {
        const float a = start + step * static_cast<float>(i);
        const V3 dir = Math::Point3OnCircle(a, 1.0f);
        // Without map collision no block is stained, but the loop still ends normally so that red
        // blood can reach the doodads below.
        if (!collision) continue;
        // Rays leave 1 unit above the given point and look only at the ground layer, up to range.
        auto hit = collision->Raycast({x, y + 1.0f, 0.0f}, dir, range, EC::groundLayer());
        if (!hit || !hit->object) continue;
        // Only an object that carries a Block itself takes blood, and the hit normal is passed
        // along to tell which face was struck. A block met by several rays gets one call for each.
        if (Block* b = hit->object->GetComponent<Block>()) b->FullBloody(hit->normal, bloodColor);
    }
    if (bloodColor == BloodColor::Red) Map::BloodyDoodads(x, y, range);
}

void ExplosionCreators::CreateNuclearExplosion(float x, float y, float z) {
    EC* c = EC::instance();
    // Both the controller and the prefab may be absent, in which case nothing is spawned.
    if (c && c->ExplosionNuclear) engine::Instantiate(*c->ExplosionNuclear, {x, y, z}, {});
}

namespace {
engine::ParticleSystem* FireTrailOf(engine::ParticleSystem* t, engine::Transform* parent,
                                    V3 localOffset) {
    if (!t || !parent) return nullptr;
    // The whole game object of the template is copied under the parent, leaving the template as it
    // was. The offset is set afterwards as a local position, so it is measured from the parent and
    // the trail moves with it.
    engine::GameObject& copy =
        engine::Engine::Current().Instantiate(t->gameObject(), parent, false);
    copy.transform().SetLocalPosition(localOffset);
    // The component comes from the copy, so a caller can stop or change this trail without
    // affecting others. Null means that the template or the parent was missing.
    return copy.GetComponent<engine::ParticleSystem>();
}
}  // namespace

engine::ParticleSystem* ExplosionCreators::CreateFireTrail(engine::Transform* parent, V3 offset) {
    EC* c = EC::instance();
    return c ? FireTrailOf(c->FireTrail.get(), parent, offset) : nullptr;
}

engine::ParticleSystem* ExplosionCreators::CreateSmallFireTrail(engine::Transform* parent,
                                                                V3 offset) {
    EC* c = EC::instance();
    return c ? FireTrailOf(c->FireTrailSmall.get(), parent, offset) : nullptr;
}

void ExplosionCreators::CreateGroundWavePoof(bool shock, float x, float y, float crop, bool inAir) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* kind = shock ? c->shockWaveExplodePoofPrefab.get() : c->groundExplodePoofPrefab.get();
    // A coin toss between -1 and 1 varies which way the poof faces from one call to the next.
    const int side = EffectsRandom::Range(0, 2) == 0 ? -1 : 1;
    if (Puff* puff = EC::CreateGroundExplodePoofEffect(kind, x, y, side)) {
        puff->CropBottom(crop);
        if (inAir) {
            // The position is read back from the puff, so x and y stay where the creation placed
            // them and only the depth changes to -5.
            const V3 p = puff->transform().position();
            puff->transform().SetPosition({p.x, p.y, -5.0f});
        }
    }
}

ExplosionRangePop* ExplosionCreators::CreateExplosionRangePop(float x, float y, float z,
                                                              float range) {
    EC* c = EC::instance();
    if (!c) return nullptr;
    ExplosionRangePop* pop = EC::InstantiateEffect(c->explosionRangePrefab, {x, y, z});
    // The pop is sized only if it was created, while the ticker is reset either way. The result
    // may be null even when the controller exists.
    if (pop) pop->Setup(range);
    ResetTicker(*c);
    return pop;
}

void ExplosionCreators::SpawnExplosion(Vector2 position, float size, bool spawnExtras) {
    EC* c = EC::instance();
    // The position is passed on in its own type, so the spawner's Vector2 overload is the one that
    // runs.
    if (c && c->ExplosionSpawner) c->ExplosionSpawner->SpawnExplosion(position, size, spawnExtras);
}
void ExplosionCreators::SpawnExplosion(V3 position, float size, bool spawnExtras) {
    EC* c = EC::instance();
    if (c && c->ExplosionSpawner) c->ExplosionSpawner->SpawnExplosion(position, size, spawnExtras);
}
void ExplosionCreators::SpawnExplosion(Vector2 position, float size, bool spawnExtras,
                                       std::vector<V3>& positions, std::vector<float>& sizes) {
    // Lifts the point to depth 0 and uses the V3 overload, so both forms share one check for the
    // spawner.
    SpawnExplosion(V3{position.x, position.y, 0.0f}, size, spawnExtras, positions, sizes);
}
void ExplosionCreators::SpawnExplosion(V3 position, float size, bool spawnExtras,
                                       std::vector<V3>& positions, std::vector<float>& sizes) {
    EC* c = EC::instance();
    // positions and sizes are passed by reference for the spawner to use. With no controller or no
    // spawner they keep whatever they held, so a caller should not take their contents as new
    // results.
    if (c && c->ExplosionSpawner)
        c->ExplosionSpawner->SpawnExplosion(position, size, spawnExtras, positions, sizes);
}

void ExplosionCreators::PlayExplosionSound(float x, float y, float volume) {
    if (EC* c = EC::instance())
        PlayFrom(c->explosionSoundHolder.get(), &SoundHolder::deathSounds, x, y, volume, 1.0f,
                 false);
}
engine::AudioSource* ExplosionCreators::PlayExplosionHugeSound(float x, float y, float volume,
                                                               bool ignoreFilters) {
    EC* c = EC::instance();
    // ignoreFilters becomes the bypass flag of PlayFrom; BigExplosion sets it whenever its low
    // pass is active.
    return c ? PlayFrom(c->explosionHugeSoundHolder.get(), &SoundHolder::deathSounds, x, y, volume,
                        1.0f, ignoreFilters)
             : nullptr;
}
engine::AudioSource* ExplosionCreators::PlayExplosionMassiveSound(float x, float y, float volume,
                                                                  bool ignoreFilters) {
    EC* c = EC::instance();
    return c ? PlayFrom(c->explosionMassiveSoundHolder.get(), &SoundHolder::deathSounds, x, y,
                        volume, 1.0f, ignoreFilters)
             : nullptr;
}
engine::AudioSource* ExplosionCreators::PlaySmallSlimeExplosionSound(float x, float y, float volume,
                                                                     bool ignoreFilters) {
    EC* c = EC::instance();
    // Shares its holder with the full slime explosion but takes the greeting clips at pitch 0.7,
    // so it sounds lower and slower.
    return c ? PlayFrom(c->explosionSlimeSoundHolder.get(), &SoundHolder::greeting, x, y, volume,
                        0.7f, ignoreFilters)
             : nullptr;
}
engine::AudioSource* ExplosionCreators::PlaySlimeExplosionSound(float x, float y, float volume,
                                                                bool ignoreFilters) {
    EC* c = EC::instance();
    // Uses the deathSounds clips of the same holder at normal pitch.
    return c ? PlayFrom(c->explosionSlimeSoundHolder.get(), &SoundHolder::deathSounds, x, y, volume,
                        1.0f, ignoreFilters)
             : nullptr;
}
