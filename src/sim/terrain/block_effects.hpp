#pragma once
// What the blocks show and play beside themselves: debris, sparks, flames,
// blasts, camera shakes and sounds. Blocks describe each effect as a record and
// hand it to the engine's effects sink; the level's effects install the sink
// that draws and plays them (effects/content/block_effects_shown.hpp). Until one
// is installed nothing is shown. Effects are looks only: nothing a
// block decides depends on them, so each peer shows its own.

#include <memory>
#include <string>

#include "engine/math/color.hpp"
#include "units/unit_enums.hpp"

struct BlockEffect {
    enum class Kind {
        DirtParticles,       // count, radius (offset), force, speed
        WhiteDirtParticles,  // tinted colour1 / colour2
        AlienParticles,
        WoodParticles,
        MetalParticles,
        SparkShower,
        BloodGush,       // bloodColor, speed
        SlimeParticles,  // bloodColor
        Shrapnel,        // name: the shrapnel template
        Flame,           // delay, speed
        OilyFlame,       // delay, speed: the flame of burning oil
        Flicker,         // name: the flicker template, delay
        RangePop,        // radius: the range
        Plumes,
        ShaderExplosion,  // size: 1 medium, 2 large; delay
        Explosion,        // a standard explosion (the acid barrel)
        PuffRing,
        CameraShake,  // force: strength
        Sound,        // name: sound holder, clip: which clips, volume, pitch
        // Explosions over a rectangle of cells from its bottom-left (x, y):
        // count cells across, size cells up, radius the random offset, force
        // the puff speed, (xI, yI) their drift, volume the boom's.
        ExplosionRectangle,
    };
    explicit BlockEffect(Kind k) : kind(k) {}
    Kind kind;
    float x = 0, y = 0, z = 0;
    int count = 0;
    float radius = 0, force = 0, xI = 0, yI = 0;
    float delay = 0;
    int size = 0;
    BloodColor bloodColor = BloodColor::Red;
    engine::Color colour1 = engine::Color::white(), colour2 = engine::Color::white();
    std::string name;
    std::string clip;  // "death", "defend", "hit", "effort", "splash", "greeting"
    float volume = 0, pitch = 1;
};

class BlockEffectsSink {
  public:
    virtual ~BlockEffectsSink() = default;
    virtual void Show(const BlockEffect& effect) = 0;
};

namespace BlockEffects {
// This engine's sink; null removes it.
void Install(std::shared_ptr<BlockEffectsSink> sink);
void Show(const BlockEffect& effect);
// Shortcuts for the common records (`name`: the template of the pieces, for the
// kinds that take one).
void Particles(BlockEffect::Kind kind, float x, float y, int count, float radius, float force,
               float xI, float yI, const std::string& name = "");
void Sound(const std::string& holder, const char* clip, float x, float y, float volume,
           float pitch = 1.0f);
void Shake(float strength, float x, float y);
}  // namespace BlockEffects
