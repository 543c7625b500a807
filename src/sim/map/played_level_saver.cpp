#include "map/played_level_saver.hpp"

#include <algorithm>
#include <memory>

#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/rpc_controller.hpp"
#include "terrain/block.hpp"
#include "terrain/dirt_block.hpp"
#include "triggers/trigger_info.hpp"

KAVOX_REGISTER(World::PlayedLevelSaver) {}

namespace World {

namespace {
engine::EngineLocal<engine::Ref<PlayedLevelSaver>> g_instance;
}  // namespace

PlayedLevelSaver* PlayedLevelSaver::Instance() {
    return g_instance->get();
}

void PlayedLevelSaver::AddRcpObject(const CallRecord&) {}

void PlayedLevelSaver::Awake() {
    // The first recorder keeps the run's recordings; a later one (each level
    // scene brings one) goes at once.
    if (PlayedLevelSaver* first = Instance(); first != nullptr && first != this) {
        gameObject().engine().Destroy(gameObject());
        return;
    }
    g_instance.get() = this;
    gameObject().engine().DontDestroyOnLoad(gameObject());
    RPCController::SetRunCallHook(&PlayedLevelSaver::AddRcpObject);
}

void PlayedLevelSaver::OnDestroy() {
    if (Instance() != this) return;
    g_instance.get() = nullptr;
    RPCController::SetRunCallHook(nullptr);
}

void PlayedLevelSaver::ClearRPCs() {
    rpcObjects_.clear();
}

void PlayedLevelSaver::SaveRPCs(std::int32_t levelIdx) {
    savedRPCObjects_[levelIdx] = rpcObjects_;
    rpcObjects_.clear();
}

const std::vector<CallRecord>* PlayedLevelSaver::Saved(std::int32_t levelIdx) const {
    auto it = savedRPCObjects_.find(levelIdx);
    return it == savedRPCObjects_.end() ? nullptr : &it->second;
}

void PlayedLevelSaver::ReplayRPCS(std::int32_t levelIdx) {
    auto it = savedRPCObjects_.find(levelIdx);
    if (it == savedRPCObjects_.end()) return;
    // A copy: a call that runs may reach the recorder. The controller skips a
    // call whose method is gone, as it does for any call it is handed.
    const std::vector<CallRecord> calls = it->second;
    for (const CallRecord& call : calls) RPCController::Execute(call);
    RefreshDirtBlockEdges();
}

std::vector<std::pair<int, int>> PlayedLevelSaver::ProtectAreas(const MapData& data) {
    using World::LevelEdit::Triggers::ProtectAreaFromReplayedDestructionActionInfo;
    std::vector<std::pair<int, int>> marked;
    for (const std::shared_ptr<TriggerInfo>& trigger : data.TriggerList()) {
        if (!trigger || !trigger->actions || !trigger->bottomLeft || !trigger->upperRight) continue;
        const bool protects =
            std::any_of(trigger->actions->begin(), trigger->actions->end(), [](const auto& action) {
                return dynamic_cast<const ProtectAreaFromReplayedDestructionActionInfo*>(
                           action.get()) != nullptr;
            });
        if (!protects) continue;
        // Only the cells of the grid: a rectangle may reach past the level.
        const int c0 = std::max(trigger->bottomLeft->CollumnAdjusted(), 0);
        const int r0 = std::max(trigger->bottomLeft->RowAdjusted(), 0);
        const int c1 = std::min(trigger->upperRight->CollumnAdjusted(), Map::Width() - 1);
        const int r1 = std::min(trigger->upperRight->RowAdjusted(), Map::Height() - 1);
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r)
                if (Block* b = Map::GetBlock(c, r)) {
                    b->protectedFromDestruction = true;
                    marked.emplace_back(c, r);
                }
    }
    return marked;
}

void PlayedLevelSaver::EndProtection(const std::vector<std::pair<int, int>>& cells) {
    for (const auto& [c, r] : cells)
        if (Block* b = Map::GetBlock(c, r)) b->protectedFromDestruction = false;
}

void PlayedLevelSaver::RefreshDirtBlockEdges() {
    const MapState& s = Map::State();
    if (!s.blocks) return;
    for (int c = 0; c < s.Width; ++c)
        for (int r = 0; r < s.Height; ++r) {
            auto* dirt = dynamic_cast<DirtBlock*>(Map::GetBlock(c, r));
            if (dirt == nullptr || dirt->destroyed) continue;
            // A side shows its edge where the cell beyond is not solid ground for
            // this block or holds a broken block (outside the level counts as
            // solid but also as broken, so a border side shows its edge too).
            const GroundType g = dirt->groundType;
            auto open = [g](int col, int row) {
                return !Map::IsBlockSolidTerrain(g, col, row) || Map::IsBlockDestroyed(col, row);
            };
            if (open(c, r + 1)) dirt->ShowTopEdge();
            if (open(c, r - 1)) dirt->ShowBottomEdge();
            if (open(c - 1, r)) dirt->ShowLeftEdge();
            if (open(c + 1, r)) dirt->ShowRightEdge();
        }
}

}  // namespace World
