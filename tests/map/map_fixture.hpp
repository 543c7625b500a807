#pragma once
// A running engine with an empty level map of a given size, and helpers that put
// blocks into its cells.

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "terrain/block.hpp"

namespace map_test {

class MapFixture : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};

    // A record of w x h empty cells as the map's record, and empty grids.
    MapData& MakeLevel(int w, int h) {
        Map::SetMapData(std::make_shared<MapData>(w, h));
        Map::CreateGrids();
        return *Map::GetMapData();
    }

    Block& MakeBlock(GroundType kind) {
        auto& go = engine_.CreateObject("block");
        auto& block = go.AddComponent<Block>();
        block.groundType = kind;
        return block;
    }

    // A block of this kind in the foreground cell (and the record's terrain).
    Block& Put(int c, int r, GroundType kind, TerrainType terrain = TerrainType::Earth) {
        Block& block = MakeBlock(kind);
        block.collumn = c;
        block.row = r;
        (*Map::State().blocks)(c, r) = &block;
        (*Map::GetMapData()->foregroundBlocks)(c, r) = terrain;
        return block;
    }

    Block& PutBackground(int c, int r, GroundType kind) {
        Block& block = MakeBlock(kind);
        auto& s = Map::State();
        if (!s.backGroundBlocks) s.backGroundBlocks = BlockGrid(s.Width, s.Height);
        (*s.backGroundBlocks)(c, r) = &block;
        return block;
    }
};

}  // namespace map_test
