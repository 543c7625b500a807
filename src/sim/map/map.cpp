#include "map/map.hpp"

#include <algorithm>

#include "map/level_rules.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "net/rpc_security.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/block.hpp"
#include "terrain/quicksand_controller.hpp"
#include "units/character_controller.hpp"

KAVOX_REGISTER(Map) {
    // The host makes the objects it tags.
    AllowedRPC(t, "AddTaggedObject", &Map::AddTaggedObjectRPC, RpcRule::HostOnly);
    // Only the host starts the explosions everywhere; a client's hero that grabs
    // the helicopter's ladder starts them through its attachment, which every
    // peer checks against its own world.
    AllowedRPC(t, "StartLevelEndExplosions", &Map::StartLevelEndExplosions, RpcRule::HostOnly);
    // The host calls the level's way in, once, at the start it found; every
    // peer enters it there.
    AllowedRPC(t, "CallInTransport_RPC", &Map::CallInTransport_RPC, RpcRule::HostOnly);
    // The host alone sets the called-in way in off, when its players are in.
    AllowedRPC(t, "SetOffTransport_RPC", &Map::SetOffTransport_RPC, RpcRule::HostOnly);
    // The hero's owner loads it into the transport (checked against the hero).
    AllowedRPC(t, "AddVekToHeroTransport", &Map::AddVekToHeroTransport, RpcRule::Anyone);
    // Which cells simulate is the host's word, the same on every peer.
    AllowedRPC(t, "SetActiveCellsRPC", &Map::SetActiveCellsRPC, RpcRule::HostOnly);
}

Map* Map::FindInstance(MapState& s) {
    s.inst = engine::Engine::Current().FindObjectOfType<Map>();
    return s.inst.get();
}

void Map::SetMapData(std::shared_ptr<MapData> data) {
    MapState& s = State();
    s.mapData = std::move(data);
    s.Width = s.mapData ? s.mapData->Width() : 0;
    s.Height = s.mapData ? s.mapData->Height() : 0;
}

void Map::ClearSuperCheckpointStatus() {
    MapState& s = State();
    s.startFromSuperCheckPoint = false;
    s.superCheckpointStartPos->collumn = -1;
    s.superCheckpointStartPos->row = -1;
    s.nextXLoadOffset = 0;
    s.nextYLoadOffset = 0;
}

void Map::CreateGrids() {
    MapState& s = State();
    s.blocks = BlockGrid(s.Width, s.Height);
    // The back grid is made with the level's first block behind (see
    // Map::PlaceGround): a level with nothing behind keeps none.
    s.backGroundBlocks.reset();
    s.groundTypes = Grid2D<GroundTypeCell>(s.Width, s.Height, GroundType::Empty);
    QuicksandController::Setup(s.Width, s.Height);
}

MapCollision& Map::Collision() {
    return engine::Engine::Current().Service<MapCollision>();
}

namespace {

// The block of a grid cell, null outside the grid, before the grids exist, or
// once the block's destruction has taken effect.
Block* CellOf(const std::optional<BlockGrid>& grid, int c, int r) {
    if (!grid || !grid->Contains(c, r)) return nullptr;
    return (*grid)(c, r).get();
}

}  // namespace

Block* Map::GetBackgroundBlock(int collumn, int row) {
    const MapState& s = State();
    if (collumn < 0 || collumn >= s.Width || row < 0 || row >= s.Height) return nullptr;
    return CellOf(s.backGroundBlocks, collumn, row);
}

Block* Map::GetBlock(engine::Vector2 worldXY) {
    return GetBlock(GetCollumn(worldXY.x), GetRow(worldXY.y));
}

Block* Map::GetBlockExcludingDestroyed(engine::Vector2 worldXY) {
    Block* block = GetBlock(worldXY);
    return block != nullptr && !block->destroyed ? block : nullptr;
}

GroundType Map::GetGroundType(int collumn, int row, GroundType currentGroundType) {
    Block* block = GetBlock(collumn, row);
    return block != nullptr ? GroundType(block->groundType) : currentGroundType;
}

GroundType Map::GetBackgroundGroundType(int collumn, int row, GroundType currentGroundType) {
    if (Block* back = GetBackgroundBlock(collumn, row)) return back->groundType;
    if (Block* front = GetBlock(collumn, row)) return front->groundType;
    return currentGroundType;
}

bool Map::IsForegroundBlock(int collumn, int row) {
    return GetBlock(collumn, row) != nullptr;
}

bool Map::IsBackgroundBlock(int collumn, int row) {
    return GetBackgroundBlock(collumn, row) != nullptr;
}

bool Map::IsBlockEmpty(int collumn, int row) {
    return GetBlock(collumn, row) == nullptr;
}

bool Map::IsOverBackground(float x, float y) {
    return IsBackgroundBlock(GetCollumn(x), GetRow(y));
}

float Map::GetUnitXOffset() {
    // The counter wraps like a 32-bit int, without signed overflow.
    int& count = State().unitOffsetCount;
    count = static_cast<int>(static_cast<unsigned>(count) + 1u);
    return UnitXOffset(count);
}

float Map::UnitXOffset(int n) {
    return static_cast<float>(n % 25) / 24.0f * 2.0f + static_cast<float>(n % 7) * 0.125f * 2.0f +
           static_cast<float>(n % 4) / 3.0f * 6.0f - 5.0f;
}

float Map::GetAmmoCrateFrequency() {
    const MapData* data = GetMapData();
    const float m = data ? data->ammoCrateFrequencyMultiplier : 1.0f;
    const LevelRules& rules = LevelRules::Current();
    if (rules.hardcoreMode) return 23.0f * m;
    if (GameModeController::IsDeathMatchMode()) return 15.0f * m;
    if (rules.inWorldMapCampaign) {
        // Only the reduction for unlocked pickups is scaled.
        const int reduction = std::min(std::max(2 * rules.unlockedPickupCount, 0), 15);
        return 30.0f - static_cast<float>(reduction) * m;
    }
    return 23.0f * m;
}
