#include "app/hash_log.hpp"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/engine.hpp"
#include "map/level_scene.hpp"
#include "rules/game_state.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"

namespace app {

namespace {

// The level the game state plays: the file a host named, or the campaign and
// the level's number in it.
std::string LevelName() {
    const GameState& gs = GameState::Current();
    if (!gs.customLevelID.empty()) return gs.customLevelID;
    return gs.campaignName + "#" + std::to_string(gs.levelNumber);
}

}  // namespace

void PrintWorldHash(engine::Engine& e, long second, bool parts, bool wholeSecondTimer) {
    engine::Engine::Scope scope(e);
    const std::vector<WorldHashPart> list = WorldHash::Parts(e, parts, wholeSecondTimer);
    std::printf("world second %ld hash %016" PRIx64 "\n", second, WorldHash::Combine(list));
    if (parts) {
        for (const WorldHashPart& p : list) {
            std::printf("  part %s %016" PRIx64 " items %zu\n", p.name.c_str(), p.hash,
                        p.items.size());
            for (const std::string& item : p.items) std::printf("    %s\n", item.c_str());
        }
    }
    std::fflush(stdout);
}

LevelHashLog::LevelHashLog(engine::Engine& e, bool parts) : engine_(e), parts_(parts) {
    e.sceneLoaded.Add(this, 0, [this](engine::SceneInfo scene, engine::LoadSceneMode) {
        if (scene.name != LevelSceneLayout::kName) return;
        levelLoaded_ = true;
        next_.reset();
    });
}

LevelHashLog::~LevelHashLog() {
    engine_.sceneLoaded.RemoveAll(this);
}

void LevelHashLog::AfterFrame() {
    engine::Engine::Scope scope(engine_);
    if (engine_.ActiveScene().name != LevelSceneLayout::kName) return;
    const LevelStats* stats = StatisticsController::PeekStats();
    if (!stats || !StatisticsController::Instance() || !std::isfinite(stats->elapsedTime)) return;
    if (levelLoaded_) {
        levelLoaded_ = false;
        std::printf("world level %s\n", LevelName().c_str());
        std::fflush(stdout);
    }
    const long second = static_cast<long>(std::floor(stats->elapsedTime));
    // A joiner that took the running level's time begins at the second it
    // took; a timer set back (a retry of the level) prints nothing twice.
    if (!next_) next_ = std::max(1L, second);
    if (second < *next_) return;
    PrintWorldHash(engine_, second, parts_, true);
    next_ = second + 1;
}

}  // namespace app
