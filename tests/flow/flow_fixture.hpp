#pragma once
// Peers in one process playing a campaign of three shipped levels through the
// game's flow as the app installs it: the level-over screen, the host's level
// switch through the loading screen, the retry of a lost level and the victory
// scene at the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "app/game_flow_setup.hpp"
#include "flow/game_flow.hpp"
#include "heroes/hero_templates.hpp"
#include "map/campaign.hpp"
#include "map/level_file.hpp"
#include "peer_group.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_templates.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "scenes/level_over_screen.hpp"
#include "units/character_controller.hpp"

namespace flow_test {

inline constexpr const char* kCampaign = "flow-test";

// The first three shipped levels.
inline std::shared_ptr<Campaign> ThreeLevels() {
    auto c = std::make_shared<Campaign>();
    c->name = kCampaign;
    c->header->name = kCampaign;
    const auto files = app::ShippedLevels();
    for (std::size_t i = 0; i < 3 && i < files.size(); ++i)
        c->levels.push_back(LevelFile::Read(files[i]));
    return c;
}

// The players play the heroes of the roster that fight, each with its own gun,
// in every level, as the game gives them (left alone, the players' controller
// has only the bare hero, who carries no gun).
inline void PlayTheRoster(engine::Engine& e) {
    e.sceneLoaded.Add(
        &e, reinterpret_cast<std::uintptr_t>(&PlayTheRoster),
        [&e](engine::SceneInfo scene, engine::LoadSceneMode) {
            if (scene.name != LevelSceneLayout::kName) return;
            engine::Engine::Scope scope(e);
            HeroController* c = HeroController::Instance();
            if (c == nullptr) return;
            c->heroList.clear();
            for (HeroType t : hero_templates::Roster())
                c->heroList.push_back({t, {HeroTypeName(t), hero_templates::TemplateName(t)}});
        });
}

// One peer's engine set up for level `level` of the campaign `campaign`, the
// game's flow installed, and its level scene loaded.
inline void SetUpCampaignPeer(engine::Engine& e, const char* campaign = kCampaign, int level = 0) {
    level_test::SetUpLevelEngine(e);
    app::InstallGameFlow(e);
    LevelSelectionController::RegisterBuiltInCampaign(kCampaign, ThreeLevels);
    players::RegisterTemplates(e);
    PlayTheRoster(e);
    GameState& s = GameState::Current();
    s.gameMode = GameMode::Campaign;
    s.loadMode = MapLoadMode::Campaign;
    s.campaignName = campaign;
    s.levelNumber = level;
    s.randomSeed = 77;
    s.sceneToLoad = LevelSelectionController::CampaignScene;
    GameFlow::Apply(s);
    e.LoadScene(LevelSceneLayout::kName);
}

class CampaignPeers : public ::testing::Test {
  protected:
    PeerGroup peers;

    // Peers 6 (the host), 7, ... in the campaign's first level (or the level
    // `level` of the built-in campaign `campaign`). Slot 0 is the host's
    // keyboard, slot 1 a bot on peer `botPeer` (the host's by default); the
    // other peers watch.
    void Start(int peerCount, std::size_t botPeer = 0, const char* campaign = kCampaign,
               int level = 0) {
        for (int i = 0; i < peerCount; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i),
                      [&](engine::Engine& e) { SetUpCampaignPeer(e, campaign, level); });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
        peers.On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        peers.Step(4);
        peers.On(botPeer, [] {
            HeroController::AddLocalBot();
            return 0;
        });
        peers.Step(240);
    }
    template <class F>
    auto On(std::size_t i, F&& f) {
        return peers.On(i, std::forward<F>(f));
    }
    std::size_t Count() const { return peers.engines.size(); }
    TestMarvadiAnim* HeroOn(std::size_t i, int p) {
        return On(i, [&]() -> TestMarvadiAnim* {
            Player* player = HeroController::GetPlayer(p);
            return player ? player->character.get() : nullptr;
        });
    }
    std::string SceneOn(std::size_t i) {
        return On(i, [] { return engine::Engine::Current().ActiveScene().name; });
    }
    int LevelOn(std::size_t i) {
        return On(i, [] { return LevelSelectionController::Current().CurrentLevelNum; });
    }
    // Steps until `done` holds on every peer, at most `frames` frames; true when
    // it did.
    template <class F>
    bool StepUntil(int frames, F&& done) {
        return peers.StepUntilOnEvery(frames, std::forward<F>(done));
    }
    // The level-over screen shows on every peer with this title.
    bool ScreenShows(const std::string& title) {
        return StepUntil(400, [&] {
            LevelOverScreen* s = LevelOverScreen::Instance();
            return s && !s->hold && s->panel.shown[0] == title;
        });
    }
    // Every peer is in the level scene playing level `n` with both heroes out.
    bool InLevel(int n) {
        return StepUntil(600, [&] {
            return engine::Engine::Current().ActiveScene().name == "Level" &&
                   LevelSelectionController::Current().CurrentLevelNum == n &&
                   !GameModeController::IsLevelFinished() && HeroController::GetPlayer(1) &&
                   HeroController::GetPlayer(1)->character.get() != nullptr;
        });
    }
};

}  // namespace flow_test
