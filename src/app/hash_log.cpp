#include "app/hash_log.hpp"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/world_check.hpp"
#include "engine/engine.hpp"
#include "map/level_scene.hpp"
#include "net/connect.hpp"
#include "net/registry.hpp"
#include "net/state.hpp"
#include "rules/game_state.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "units/unit.hpp"

namespace app {

namespace {

// The level the game state plays: the file a host named, or the campaign and
// the level's number in it.
std::string LevelName() {
    const GameState& gs = GameState::Current();
    if (!gs.customLevelID.empty()) return gs.customLevelID;
    return gs.campaignName + "#" + std::to_string(gs.levelNumber);
}

std::string Lines(long second, const std::vector<WorldHashPart>& list, bool parts) {
    std::string out;
    char buf[128];
    std::snprintf(buf, sizeof buf, "world second %ld hash %016" PRIx64 "\n", second,
                  WorldHash::Combine(list));
    out += buf;
    if (parts) {
        for (const WorldHashPart& p : list) {
            std::snprintf(buf, sizeof buf, "  part %s %016" PRIx64 " items %zu\n", p.name.c_str(),
                          p.hash, p.items.size());
            out += buf;
            for (const std::string& item : p.items) out += "    " + item + "\n";
        }
    }
    return out;
}

// How long a peer keeps each object's states (a second and a half of lines
// may wait, at twelve states a second).
constexpr std::size_t kKeptStates = 48;
constexpr float kLongestWait = 1.5f;

}  // namespace

void PrintWorldHash(engine::Engine& e, long second, bool parts, bool wholeSecondTimer) {
    engine::Engine::Scope scope(e);
    const std::vector<WorldHashPart> list = WorldHash::Parts(e, parts, wholeSecondTimer);
    std::fputs(Lines(second, list, parts).c_str(), stdout);
    std::fflush(stdout);
}

LevelHashLog::LevelHashLog(engine::Engine& e, bool parts, Output output)
    : engine_(e), parts_(parts), output_(std::move(output)) {
    e.sceneLoaded.Add(this, 0, [this](engine::SceneInfo scene, engine::LoadSceneMode) {
        if (scene.name != LevelSceneLayout::kName) return;
        levelLoaded_ = true;
        next_.reset();
    });
    engine::Engine::Scope scope(e);
    WorldCheck::WatchStates(this, [this](const State& s, bool) {
        Seen& seen = states_[Registry::KeyOf(s.key)];
        seen.states.emplace_back(s.timeStamp, WorldCheck::HashState(s));
        if (seen.states.size() > kKeptStates) seen.states.pop_front();
        seen.lastSeen = Connect::Timef();
    });
}

LevelHashLog::~LevelHashLog() {
    engine_.sceneLoaded.RemoveAll(this);
    engine::Engine::Scope scope(engine_);
    WorldCheck::StopWatchingStates(this);
}

void LevelHashLog::Emit(const std::string& lines) {
    if (output_) {
        output_(lines);
        return;
    }
    std::fputs(lines.c_str(), stdout);
    std::fflush(stdout);
}

std::optional<std::vector<std::string>> LevelHashLog::SampleItems(const Pending& p, bool force) {
    std::vector<std::string> items;
    for (const Sample& u : p.samples) {
        const std::optional<float> zero = WorldCheck::LevelZeroOf(u.owner);
        if (!zero) {
            if (!force) return std::nullopt;
            items.push_back(u.head + " owner's clock unknown");
            continue;
        }
        const float at = *zero + static_cast<float>(p.second);
        const std::pair<float, std::uint64_t>* last = nullptr;
        bool later = false;
        if (auto it = states_.find(u.key); it != states_.end())
            for (const auto& state : it->second.states) {
                if (state.first <= at)
                    last = &state;
                else
                    later = true;
            }
        if (!later && !force) return std::nullopt;
        // A unit whose owner's first state came after the second was not there yet.
        if (!last && later) continue;
        char buf[96];
        if (last)
            std::snprintf(buf, sizeof buf, " state %a %016" PRIx64,
                          static_cast<double>(last->first), last->second);
        else
            std::snprintf(buf, sizeof buf, " no state");
        items.push_back(u.head + buf);
    }
    return items;
}

void LevelHashLog::PrintSettled(bool force) {
    while (!pending_.empty()) {
        Pending& p = pending_.front();
        const bool due = force || Connect::Timef() >= p.giveUpAt;
        std::optional<std::vector<std::string>> sampled = SampleItems(p, due);
        if (!sampled) return;
        for (WorldHashPart& part : p.parts) {
            if (part.name != "units") continue;
            std::vector<std::string> items = std::move(part.items);
            items.insert(items.end(), sampled->begin(), sampled->end());
            part = WorldHash::MakePart("units", std::move(items), true, true);
        }
        if (!parts_)
            for (WorldHashPart& part : p.parts) part.items.clear();
        Emit(Lines(p.second, p.parts, parts_));
        pending_.pop_front();
    }
}

void LevelHashLog::AfterFrame() {
    engine::Engine::Scope scope(engine_);
    if (engine_.ActiveScene().name != LevelSceneLayout::kName) {
        PrintSettled(true);
        return;
    }
    PrintSettled(false);
    const LevelStats* stats = StatisticsController::PeekStats();
    if (!stats || !StatisticsController::Instance() || !std::isfinite(stats->elapsedTime)) return;
    if (levelLoaded_) {
        levelLoaded_ = false;
        zeroAnnounced_ = false;
        PrintSettled(true);  // the last level's lines come before the new one's
        Emit("world level " + LevelName() + "\n");
    }
    const long second = static_cast<long>(std::floor(stats->elapsedTime));
    // A joiner that took the running level's time begins at the second it
    // took; a timer set back (a retry of the level) prints nothing twice.
    if (!next_) next_ = std::max(1L, second);
    if (second < *next_) return;
    // The others read this peer's units at its own seconds: its clock when its
    // timer stood at zero, told once a level, when its first second comes (a
    // joiner of a running level has its timer from the host by then).
    if (!zeroAnnounced_ && !Connect::IsOffline()) {
        zeroAnnounced_ = true;
        WorldCheck::AnnounceLevelZero(Connect::Timef() - stats->elapsedTime);
    }
    Pending p;
    p.second = second;
    p.giveUpAt = Connect::Timef() + kLongestWait;
    const bool sample = !Connect::IsOffline();
    p.parts = WorldHash::Parts(engine_, true, true, [&](Unit& u) -> std::optional<std::string> {
        if (!sample || !u.Syncronize() || !u.HasSyncData()) return std::nullopt;
        // What the host's group owns, the host sends.
        const PID owner = u.Owner() == PID::TargetServer() ? PID::ServerID() : u.Owner();
        p.samples.push_back(
            Sample{Registry::KeyOf(u.Nid()), owner.AsByte(), WorldHash::UnitHead(u)});
        return std::string();
    });
    pending_.push_back(std::move(p));
    next_ = second + 1;
    // What has sent nothing for longer than any line waits is gone.
    std::erase_if(states_, [](const auto& entry) {
        return Connect::Timef() - entry.second.lastSeen > 2.0f * kLongestWait;
    });
    PrintSettled(false);
}

}  // namespace app
