#include "terrain/block_effects.hpp"

#include "engine/engine.hpp"
#include "map/map.hpp"

namespace {
engine::EngineLocal<std::shared_ptr<BlockEffectsSink>> g_sink;
// How far a block's fire explosion is heard by animals and units.
constexpr float kBlockBlastStirRange = 64.0f;
}  // namespace

namespace BlockEffects {

void Install(std::shared_ptr<BlockEffectsSink> sink) {
    g_sink.get() = std::move(sink);
}

void Show(const BlockEffect& effect) {
    if (auto& sink = g_sink.get()) sink->Show(effect);
    // A fire explosion stirs trees, animals and eggs whether or not it is shown.
    if (effect.kind == BlockEffect::Kind::Explosion)
        Map::StirAroundBlast(effect.x, effect.y, kBlockBlastStirRange);
}

void Particles(BlockEffect::Kind kind, float x, float y, int count, float radius, float force,
               float xI, float yI, const std::string& name) {
    BlockEffect e{kind};
    e.name = name;
    e.x = x;
    e.y = y;
    e.count = count;
    e.radius = radius;
    e.force = force;
    e.xI = xI;
    e.yI = yI;
    Show(e);
}

void Sound(const std::string& holder, const char* clip, float x, float y, float volume,
           float pitch) {
    if (holder.empty()) return;
    BlockEffect e{BlockEffect::Kind::Sound};
    e.name = holder;
    e.clip = clip;
    e.x = x;
    e.y = y;
    e.volume = volume;
    e.pitch = pitch;
    Show(e);
}

void Shake(float strength, float x, float y) {
    BlockEffect e{BlockEffect::Kind::CameraShake};
    e.force = strength;
    e.x = x;
    e.y = y;
    Show(e);
}

}  // namespace BlockEffects
