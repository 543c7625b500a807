#pragma once
// Peers in one process playing one level: each loads the same drawn level with
// the same seed, the players' templates are there, and the peers have run
// their join sync, so slots, heroes and deaths travel as in a real game.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "peer_group.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_templates.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

namespace players_test {

// A flat floor with two spawn points near its left end.
inline const std::vector<std::string> kTwoSpawnFloor = {
    "................................",
    "................................",
    "..X.X...........................",
    "################################",
};

// The same floor 64 cells wide.
inline const std::vector<std::string> kLongTwoSpawnFloor = {
    "................................................................",
    "................................................................",
    "..X.X...........................................................",
    "################################################################",
};

// Loads the level drawn by `rows` on `e` as every peer of these tests does:
// the network's seed 77, no start cage, in `mode`, the heroes arriving by
// `spawn`.
inline void LoadDrawnLevel(engine::Engine& e, const std::vector<std::string>& rows,
                           GameMode mode = GameMode::Campaign,
                           HeroSpawnMode spawn = HeroSpawnMode::Auto) {
    auto record = level_test::Draw(rows);
    record->heroSpawnMode = spawn;
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cage
    Networking::SetSeed(77);
    GameModeController::SetGameMode(mode);
    LevelSelectionController::LoadFromMapData(record);
    e.LoadScene(LevelSceneLayout::kName);
}

// Loads a shipped level (a file name in content/levels) on `e`, set up for a
// level already, as every peer of these tests does: the run's seeds fixed to
// `runSeed` and the network's to `netSeed`, no start cage; `adjust` may change
// the record before it loads.
inline void LoadShippedLevelOnSetUpEngine(engine::Engine& e, const std::string& file,
                                          std::int32_t runSeed, std::int32_t netSeed,
                                          const std::function<void(MapData&)>& adjust = {}) {
    players::RegisterTemplates(e);
    RunSeeds::Fix(runSeed);
    std::shared_ptr<MapData> record =
        LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / file);
    if (adjust) adjust(*record);
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::SpawnPoint) d->variation = 1;
    Networking::SetSeed(netSeed);
    LevelSelectionController::LoadFromMapData(record);
    e.LoadScene(LevelSceneLayout::kName);
}

// The same on a fresh engine.
inline void LoadShippedLevel(engine::Engine& e, const std::string& file, std::int32_t runSeed,
                             std::int32_t netSeed,
                             const std::function<void(MapData&)>& adjust = {}) {
    level_test::SetUpLevelEngine(e);
    LoadShippedLevelOnSetUpEngine(e, file, runSeed, netSeed, adjust);
}

class PlayerPeers : public ::testing::Test {
  protected:
    PeerGroup peers;

    // The game mode every peer plays the level in (set before the level loads).
    GameMode startMode = GameMode::Campaign;
    // How the heroes arrive (set before the level loads).
    HeroSpawnMode spawnMode = HeroSpawnMode::Auto;

    // Peers 6 (the host), 7, ... each with the level drawn by `rows`.
    void StartLevel(const std::vector<std::string>& rows, int peerCount) {
        for (int i = 0; i < peerCount; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                players::RegisterTemplates(e);
                LoadDrawnLevel(e, rows, startMode, spawnMode);
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
    }
    // Peers 6 (the host), 7, ... each with a shipped level (a file name in
    // content/levels), the run's seeds fixed to `runSeed` and the network's to
    // `netSeed`, no start cage; `adjust` may change the record before it loads,
    // `loaded` runs on each peer once it has. Slot 0 is then the host's and
    // slot 1 the first joiner's, with both heroes in.
    void StartShippedLevel(const std::string& file, std::int32_t runSeed, std::int32_t netSeed,
                           int peerCount, std::function<void(MapData&)> adjust = {},
                           std::function<void()> loaded = {}) {
        for (int i = 0; i < peerCount; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
                LoadShippedLevel(e, file, runSeed, netSeed, adjust);
                if (loaded) loaded();
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 1) && HeroOn(1, 1));
    }
    template <class F>
    auto On(std::size_t i, F&& f) {
        return peers.On(i, std::forward<F>(f));
    }
    // What `f` gives on each peer, in peer order.
    template <class T, class F>
    std::vector<T> Each(F&& f) {
        std::vector<T> out;
        for (std::size_t i = 0; i < peers.engines.size(); ++i) out.push_back(On(i, f));
        return out;
    }
    // Slot p's player on peer i (null when there is none).
    Player* PlayerOn(std::size_t i, int p) {
        return On(i, [&] { return HeroController::GetPlayer(p); });
    }
    TestMarvadiAnim* HeroOn(std::size_t i, int p) {
        Player* player = PlayerOn(i, p);
        return player ? player->character.get() : nullptr;
    }
    // Each slot's owner as peer i sees it ("-" for none), e.g. "6 6 7 -".
    std::string Owners(std::size_t i) {
        return On(i, [] {
            std::string out;
            for (int p = 0; p < PlayerSlots::kSlots; ++p) {
                if (!out.empty()) out += ' ';
                out += Slots().PIDS[p] == PID::NoID() ? std::string("-")
                                                      : std::to_string(Slots().PIDS[p].AsByte());
            }
            return out;
        });
    }
    // Slot `slot`'s hero dies on its owner's peer `owner`.
    void Kill(std::size_t owner, int slot) {
        On(owner, [&] {
            HeroOn(owner, slot)->Death(0.0f, 0.0f, nullptr);
            return 0;
        });
    }
    // Which slots have a Player on peer i, e.g. "1101".
    std::string Players(std::size_t i) {
        std::string out;
        for (int p = 0; p < PlayerSlots::kSlots; ++p) out += PlayerOn(i, p) ? '1' : '0';
        return out;
    }
    // Slot 0 the host's keyboard, slot 1 the first joiner's; then `frames` pass.
    void HostAndJoinerPlay(int frames) {
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        peers.Step(6);
        On(1, [] {
            HeroController::AddLocalPlayer(-1, 0);
            return 0;
        });
        peers.Step(frames);
    }
};

}  // namespace players_test
