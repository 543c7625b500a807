#pragma once
// Keeps, per level number, the remote calls that ran while a level was played,
// so that a later level can run them again at its start and begin with the same
// destruction done. A level opts in through its record: `recordDestruction`
// clears the recording as the level starts and saves it under the level's
// number as it ends; `applyDestruction` runs the recording saved under
// `applyDestructionFromIndex` as the level starts (never in the editor).
//
// The recording hook keeps nothing, so every saved recording is empty and a
// replay only refreshes the edges of the earth blocks. The recordings live in
// memory for the length of the run, one recorder per engine: the first made
// stays across scene loads, and one made while it lives is destroyed at once.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "net/connection_layer.hpp"

class MapData;

namespace World {

class PlayedLevelSaver : public engine::Behaviour {
    KAVOX_COMPONENT(PlayedLevelSaver, engine::Behaviour)

  public:
    // The engine's recorder; null before one is made (or once it is gone).
    static PlayedLevelSaver* Instance();

    // Offered each call the remote-call controller runs: keeps nothing.
    static void AddRcpObject(const CallRecord& call);

    // Empties the current level's recording.
    void ClearRPCs();
    // The current recording becomes the one saved under `levelIdx` (replacing an
    // earlier one), and the current recording is emptied.
    void SaveRPCs(std::int32_t levelIdx);
    // Runs the recording saved under `levelIdx` in order, then shows the edges
    // of the earth blocks that face open or broken cells. Nothing at all when
    // nothing was saved under that number.
    void ReplayRPCS(std::int32_t levelIdx);

    // The recording saved under a number, or null when none was.
    const std::vector<CallRecord>* Saved(std::int32_t levelIdx) const;
    // The calls recorded in the current level.
    const std::vector<CallRecord>& Recording() const { return rpcObjects_; }

    // The level start's guard around a replay: marks the blocks in the
    // rectangle of every trigger that holds a protect record (both corner cells
    // included, the rectangle area triggers test) as spared by the replay, and
    // returns the cells marked; EndProtection takes the mark off the blocks that
    // stand in those cells afterwards.
    static std::vector<std::pair<int, int>> ProtectAreas(const MapData& data);
    static void EndProtection(const std::vector<std::pair<int, int>>& cells);

    void Awake() override;
    void OnDestroy() override;

  private:
    static void RefreshDirtBlockEdges();

    std::map<std::int32_t, std::vector<CallRecord>> savedRPCObjects_;
    std::vector<CallRecord> rpcObjects_;
};

}  // namespace World
