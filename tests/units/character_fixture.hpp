#pragma once
// A running engine with a small level grid built cell by cell, and characters on
// it driven by scripted buttons. Frames are 1/60 s.

#include <gtest/gtest.h>

#include <memory>

#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/physics/layers.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/grid_map_collision.hpp"

namespace units_test {

// A ground row's top: the feet of a unit standing on row 0.
constexpr float kFloor = 8.0f;

inline void MakeLevel(int w, int h) {
    Map::SetMapData(std::make_shared<MapData>(w, h));
    Map::CreateGrids();
    Map::State().units.Create();  // as the map makes it when it wakes
}

// Buttons held for a frame of scripted input.
inline UnitButtons Buttons(bool left, bool right, bool jump = false, bool down = false,
                           bool up = false) {
    UnitButtons b;
    b.left = left;
    b.right = right;
    b.buttonJump = jump;
    b.down = down;
    b.up = up;
    return b;
}

// The collision layer a block of `kind` lies on, as the theme's templates put it.
inline const char* LayerOf(GroundType kind) {
    if (Map::IsLadderKind(kind)) return "Ladders";
    if (kind == GroundType::Steel) return "IndestructibleGround";
    if (kind == GroundType::Bridge) return "Platform";
    if (kind == GroundType::BigBlock) return "LargeObjects";
    return "Ground";
}

// A block of `kind` at (c, r) on its kind's layer, with the level record saying
// `terrain` there.
inline Block& Put(engine::Engine& e, int c, int r, GroundType kind = GroundType::Earth,
                  TerrainType terrain = TerrainType::Earth) {
    game_layers::Register();
    auto& go = e.CreateObject("block");
    go.SetLayer(engine::LayerMask::NameToLayer(LayerOf(kind)));
    go.transform().SetPosition(Map::GetCenterPosition(c, r));
    auto& block = go.AddComponent<Block>();
    block.groundType = kind;
    block.collumn = c;
    block.row = r;
    (*Map::State().blocks)(c, r) = &block;
    (*Map::GetMapData()->foregroundBlocks)(c, r) = terrain;
    return block;
}

inline void Fill(engine::Engine& e, int c0, int c1, int r0, int r1) {
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) Put(e, c, r);
}

// Peers 6, 7 and 8 of a peer group, connected, each with a level of w x h cells
// on a floor of earth along its bottom row and the grid's own collision.
template <class Peers>
void ThreePeersOnAFloor(Peers& peers, int w, int h) {
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
            MakeLevel(w, h);
            Fill(*peers.engines[i], 0, w - 1, 0, 0);
            return 0;
        });
}

struct Character {
    TestMarvadiAnim* unit = nullptr;
    std::shared_ptr<ScriptedUnitInput> input;
};

// A hero of player 0 at (x, y), reading `input`.
inline Character MakeHero(engine::Engine& e, float x, float y) {
    Character ch;
    auto& go = e.CreateObject("hero");
    go.transform().SetPosition({x, y, 0.0f});
    ch.unit = &go.AddComponent<TestMarvadiAnim>();
    ch.unit->SetUpHero(0, false);
    ch.input = std::make_shared<ScriptedUnitInput>();
    ch.unit->player = ch.input;
    return ch;
}

class CharacterTest : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    CharacterTest() { engine_.AddService(std::make_unique<GridMapCollision>()); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    // Ground across the whole bottom row of a w x h level.
    void FlatLevel(int w, int h) {
        MakeLevel(w, h);
        Fill(engine_, 0, w - 1, 0, 0);
    }
};

}  // namespace units_test
