#pragma once
// A loaded level of the jungle's blocks for the terrain tests, an effects sink
// that records what the blocks show, and small helpers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "terrain/block_effects.hpp"

namespace terrain_test {

class RecordingEffects : public BlockEffectsSink {
  public:
    void Show(const BlockEffect& e) override { shown.push_back(e); }
    int Count(BlockEffect::Kind kind) const {
        int n = 0;
        for (const auto& e : shown) n += e.kind == kind;
        return n;
    }
    // The sounds of one clip kind ("death", "defend", ...).
    int Sounds(const char* clip) const {
        int n = 0;
        for (const auto& e : shown) n += e.kind == BlockEffect::Kind::Sound && e.clip == clip;
        return n;
    }
    const BlockEffect* Last(BlockEffect::Kind kind) const {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }
    std::vector<BlockEffect> shown;
};

class TerrainFixture : public level_test::LevelFixture {
  protected:
    TerrainFixture() { BlockEffects::Install(effects_); }
    ~TerrainFixture() override {
        engine::Engine::Scope scope(engine_);
        BlockEffects::Install(nullptr);
    }

    // Loads the sketch and runs the blocks' first frames. The level's effects
    // install their own sink as the scene is built; the recorder takes its place.
    Map& Level(const std::vector<std::string>& rows) {
        Map& map = Load(level_test::Draw(rows));
        BlockEffects::Install(effects_);
        engine_.Step();
        return map;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    template <class B = Block>
    static B* At(int c, int r) {
        return dynamic_cast<B*>(Map::GetBlock(c, r));
    }
    // A block of `kind` put into cell (c, r) at run time, set up and started.
    template <class B = Block>
    static B* Place(GroundType kind, int c, int r) {
        Block* b = Map::Instance()->PlaceGround(kind, c, r, *Map::State().blocks);
        if (!b) return nullptr;
        b->SetupBlock(r, c, Map::GetBlock(c, r + 1), Map::GetBlock(c, r - 1));
        b->FirstFrame();
        return dynamic_cast<B*>(b);
    }
    static DamageObject Hit(int damage, DamageType type = DamageType::Bullet, float xI = 0,
                            float yI = 0) {
        return DamageObject(damage, type, xI, yI, 0, 0, nullptr);
    }

    std::shared_ptr<RecordingEffects> effects_ = std::make_shared<RecordingEffects>();
};

}  // namespace terrain_test
