/*
 * Turns each block effect record into calls on the effect creators, the camera or the sound
 * player. Show is the entry, and the record's kind decides how its shared fields are read: count
 * may be a number of particles or of columns, and size a blast class or a number of rows. The
 * helpers resolve the names in a record to templates and clip lists, with a fallback or silence
 * where a name leads nowhere. Nothing is remembered from one record to the next.
 */
#include "effects/content/block_effects_shown.hpp"

#include <memory>

#include "core/random/effects_random.hpp"
#include "effects/creators/explosion_creators.hpp"
#include "effects/effects_controller.hpp"
#include "effects/sound/sound.hpp"
#include "effects/sound/sound_holders.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "engine/engine.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "projectiles/shrapnel.hpp"

namespace effects_content {

namespace {

using EC = EffectsController;
using K = BlockEffect::Kind;

// The component of a named template, or null when the engine has no such
// template (the blocks name templates the themes may not have yet).
template <class T>
T* Named(const std::string& name) {
    engine::GameObject* t = engine::Engine::Current().FindTemplate(name);
    // Also null when the template exists but has no such component, so callers need only one test.
    return t ? t->GetComponent<T>() : nullptr;
}

// Maps the record's clip word to a list inside the holder, without copying it. An unknown word
// gives null, which PlaySound treats as silence.
const ClipArray* Clips(const SoundHolder& h, const std::string& clip) {
    if (clip == "death") return &h.deathSounds;
    if (clip == "defend") return &h.defendSounds;
    if (clip == "hit") return &h.hitSounds;
    if (clip == "effort") return &h.effortSounds;
    if (clip == "splash") return &h.splashGunkSound;
    if (clip == "special") return &h.specialSounds;
    if (clip == "attack") return &h.attackSounds;
    if (clip == "special2") return &h.special2Sounds;
    if (clip == "greeting") return &h.greeting;
    return nullptr;
}

void PlaySound(const EC& c, const BlockEffect& e) {
    const auto it = c.blockSoundHolders.find(e.name);
    // A name registered with an empty holder is treated like an unknown name.
    if (it == c.blockSoundHolders.end() || !it->second) return;
    const ClipArray* clips = Clips(*it->second, e.clip);
    Sound* sound = Sound::GetInstance();
    if (clips && !clips->empty() && sound)
        sound->PlaySoundEffectAt(*clips, e.volume, {e.x, e.y, 0.0f}, e.pitch);
}

void Flicker(const EC& c, const BlockEffect& e) {
    FlickerFader* fire = Named<FlickerFader>(e.name);
    if (!fire) {
        // The theme's own fuse flames until a block names its own.
        FlickerFader* flames[3] = {c.flame1Prefab.get(), c.flame2Prefab.get(),
                                   c.flame3Prefab.get()};
        // A slot is null when the theme leaves that flame unset; the test below then shows nothing
        // for this record.
        fire = flames[EffectsRandom::Range(0, 3)];
    }
    if (fire) EC::CreateEffect(fire, e.x, e.y, e.delay, {0.0f, 0.0f, 0.0f});
}

}  // namespace

void BlockEffectsShown::Show(const BlockEffect& e) {
    EC* c = EC::instance();
    // This drops every kind of record, including the camera shakes, which do not use the
    // controller themselves.
    if (!c) return;
    switch (e.kind) {
        case K::DirtParticles:
            // The blood colour doubles as the mark for sand: Quicksand turns the same dirt record
            // into sand particles.
            if (e.bloodColor == BloodColor::Quicksand)
                EC::CreateSandParticles(e.x, e.y, e.count, e.radius, e.force, e.xI, e.yI);
            else
                EC::CreateDirtParticles(e.x, e.y, e.count, e.radius, e.force, e.xI, e.yI);
            break;
        case K::WhiteDirtParticles:
            EC::CreateDirtWhiteParticles(e.x, e.y, e.count, e.radius, e.force, e.xI, e.yI,
                                         e.colour1, e.colour2);
            break;
        case K::AlienParticles:
            EC::CreateAlienParticles(e.x, e.y, e.count, e.radius, e.force, e.xI, e.yI);
            break;
        case K::WoodParticles:  // the delay carries the spin
            EC::CreateWoodParticles(e.x, e.y, e.count, e.radius, e.force, e.xI, e.yI, e.delay);
            break;
        case K::MetalParticles:
            // The delay fills the last argument here too, as for wood.
            EC::CreateMetalParticles(e.x, e.y, e.count, e.radius, e.force, e.xI, e.yI, e.delay);
            break;
        case K::SparkShower:
            EC::CreateSparkShower(e.x, e.y, e.count, e.radius, e.force, e.xI, e.yI, 0.65f, 0.25f);
            break;
        case K::BloodGush:
            EC::CreateBloodGushEffect(e.bloodColor, e.x, e.y, e.xI, e.yI, false, false);
            break;
        case K::SlimeParticles:
            EC::CreateSlimeParticles(e.bloodColor, e.x, e.y, e.count, e.radius, e.radius, e.force,
                                     e.xI, e.yI);
            break;
        case K::Shrapnel:
            // The stone fallback uses only the place, radius and count; the record's force and
            // velocity are dropped. Count is a whole number in the record and is converted for
            // both creators.
            if (Shrapnel* s = Named<Shrapnel>(e.name))
                EC::CreateShrapnel(s, e.x, e.y, e.radius, e.force, static_cast<float>(e.count),
                                   e.xI, e.yI);
            else
                EC::CreateStoneShrapnel(e.x, e.y, e.radius, static_cast<float>(e.count));
            break;
        case K::Flame:
            EC::CreateFlameEffect(e.x, e.y, e.delay, {e.xI, e.yI, 0.0f});
            break;
        case K::OilyFlame:
            EC::CreateOilyFlameEffect(e.x, e.y, e.delay, {e.xI, e.yI, 0.0f});
            break;
        case K::Flicker:
            Flicker(*c, e);
            break;
        case K::RangePop:
            EC::CreateExplosionRangePop(e.x, e.y, e.z, e.radius);
            break;
        case K::Plumes:
            EC::CreatePlumes(e.x, e.y, e.count, e.radius, e.force, e.xI, e.yI);
            break;
        case K::ShaderExplosion:
            // A size of 2 or more gives the large blast; 0, 1 or less gives the medium one.
            EC::CreateShaderExplosion(e.size >= 2 ? ExplosionSize::Large : ExplosionSize::Medium,
                                      {e.x, e.y, e.z}, e.delay);
            break;
        case K::Explosion:
            // Fire, smoke, a shake and the boom; the block deals its own damage,
            // so no ground wave, and what the blast stirs is the simulation's.
            EC::CreateExplosion(e.x, e.y, e.radius, e.radius, 64.0f, 0.0f, e.force, 0.5f, 0.5f);
            break;
        case K::PuffRing:
            EC::CreatePuffDisappearRingEffect(e.x, e.y, 0.0f, 0.0f);
            break;
        case K::CameraShake:
            // For this kind the force is the strength of the shake, centred on the record's place.
            SortOfFollow::Shake(e.force, engine::Vector3{e.x, e.y, 0.0f});
            break;
        case K::Sound:
            PlaySound(*c, e);
            break;
        case K::ExplosionRectangle: {
            // Here count is the number of columns and size the number of rows, with the record's
            // place at the centre of the first block.
            ExplosionCreators::CreateExplosionInRectangle({e.x, e.y, e.z}, e.count, e.size,
                                                          e.radius, 0.0f, e.force, e.xI, e.yI, 0.0f,
                                                          e.volume, false, false);
            // The middle of the rectangle, with blocks 16 apart: 3 columns and 2 rows from (100,
            // 50) give 100 + 8 * 2 = 116 and 50 + 8 * 1 = 58. A single block gives its own centre.
            const float cx = e.x + 8.0f * static_cast<float>(e.count - 1);
            const float cy = e.y + 8.0f * static_cast<float>(e.size - 1);
            // The sound and shake come once from the middle, however many blocks burst. A volume
            // of zero silences the boom but leaves the shake.
            if (e.volume > 0.0f) ExplosionCreators::PlayExplosionSound(cx, cy, e.volume);
            SortOfFollow::Shake(1.0f, engine::Vector3{cx, cy, 0.0f});
            break;
        }
    }
}

void ShowBlockEffects() {
    // The sink holds no state, so installing a fresh one loses nothing.
    BlockEffects::Install(std::make_shared<BlockEffectsShown>());
}

}  // namespace effects_content
