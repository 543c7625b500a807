// The bunker, a shipped level, played on three peers with the host's hero run by
// scripted keys: reaching the crates fires the wave (the camera looks ahead with
// the players' displays hidden and shakes, the info bar warns, three soldiers
// come out), and once the yard is clear the level is won.
// Every peer sees the same soldiers once and fires the same triggers in the same
// order.

#include <gtest/gtest.h>

#include <filesystem>

#include "../players/players_fixture.hpp"
#include "engine/input/input_system.hpp"
#include "hud/game_hud.hpp"
#include "hud/info_bar.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "soldier_count.hpp"
#include "triggers/actions/snap_camera_move_action.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

class ShippedTriggers : public players_test::PlayerPeers {
  protected:
    void StartShipped(const char* file, int peerCount) {
        const auto path = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / file;
        for (int i = 0; i < peerCount; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                players::RegisterTemplates(e);
                std::shared_ptr<MapData> record = LevelFile::Read(path);
                for (const auto& d : record->DoodadList())
                    if (d->type == DoodadType::SpawnPoint) d->variation = 1;
                Networking::SetSeed(77);
                LevelSelectionController::LoadFromMapData(record);
                e.LoadScene(LevelSceneLayout::kName);
                GameHud::AddToLevel(e);
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
    }
    template <class F>
    bool StepUntil(int frames, F&& done) {
        return peers.StepUntilOnEvery(frames, std::forward<F>(done));
    }
    // The host's keyboard player joins and his hero appears.
    bool HostsHeroIsOut() {
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        return StepUntil(400, [] {
            Player* p = HeroController::GetPlayer(0);
            return p && p->character.get() != nullptr;
        });
    }
    int Soldiers(std::size_t i) { return On(i, triggers_test::JungleSoldiers); }
    std::vector<std::string> Fired(std::size_t i) {
        return On(i, [] {
            std::vector<std::string> names;
            for (const std::string& entry : TriggerManager::History())
                names.push_back(entry.substr(0, entry.find(" @ ")));
            return names;
        });
    }
};

}  // namespace

TEST_F(ShippedTriggers, TheBunkersWaveComesOnceAndClearingTheYardWinsOnThreePeers) {
    StartShipped("04_bunker.bytes", 3);
    engine::InputSystem* keys = On(0, [] {
        return &engine::Engine::Current().AddService(std::make_unique<engine::InputSystem>());
    });
    ASSERT_TRUE(HostsHeroIsOut());
    const int before = Soldiers(0);
    EXPECT_TRUE(Fired(0).empty());

    // The host runs right until the hero reaches the crates' column.
    bool looked = false;
    keys->script().KeyDown(engine::KeyCode::RightArrow);
    for (int f = 0; f < 400 && Fired(2).empty(); ++f) peers.Step();
    keys->script().KeyUp(engine::KeyCode::RightArrow);
    ASSERT_EQ(Fired(2), std::vector<std::string>{"wave"})
        << "the client hears of the firing; the hero stands at column " << HeroOn(0, 0)->collumn
        << ", the host fired " << Fired(0).size();
    float shake = 0;
    bool hidden = false, warned = false;
    for (int f = 0; f < 90; ++f) {
        peers.Step();
        looked = looked || On(1, [] { return SortOfFollow::ControlledByTriggerAction(); });
        hidden = hidden || On(1, [] { return !GameHud::PlayerHudsEnabled(); });
        warned = warned || On(2, [] { return InfoBar::Instance()->gameObject().activeSelf(); });
        shake = std::max(shake, On(2, [] { return SortOfFollow::S().shakeM; }));
    }
    EXPECT_TRUE(looked) << "the camera looked ahead on a client too";
    EXPECT_TRUE(hidden) << "with the displays hidden";
    EXPECT_TRUE(warned) << "the info bar warned";
    EXPECT_GT(shake, 0.0f) << "and shook";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Soldiers(i), before + 3) << "peer " << i;
    // The camera is the players' again once the look is over.
    ASSERT_TRUE(StepUntil(200, [] {
        return !SortOfFollow::ControlledByTriggerAction() && GameHud::PlayerHudsEnabled();
    }));

    // The yard is cleared (its owner, the host, ends every enemy).
    On(0, [] {
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            if (!u->IsHero() && u->health > 0) u->Death(0, 0, nullptr);
        return 0;
    });
    ASSERT_TRUE(StepUntil(600, [] {
        return GameModeController::IsLevelFinished() &&
               GameModeController::GetLevelResult() == LevelResult::Success;
    }));
    const std::vector<std::string> expected = {"wave", "yard cleared"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Fired(i), expected) << "peer " << i;
        EXPECT_EQ(On(i, [] { return TriggerManager::History(); }),
                  On(0, [] { return TriggerManager::History(); }))
            << "the same ids on peer " << i;
    }
}

// The valley: walking up to the mesa the camera looks ahead along the zipline
// on both peers (3.2 s); the host's hero up the ladder half a second in makes
// the host spawn the camera snap, every peer gets its copy, and each peer's
// camera is back with the players at once.
TEST_F(ShippedTriggers, TheValleysLookAheadEndsOnceAHeroIsUpTheMesa) {
    StartShipped("05_valley.bytes", 2);
    ASSERT_TRUE(HostsHeroIsOut());
    auto put = [&](int c, int r) {
        On(0, [&] {
            TestMarvadiAnim* hero = HeroOn(0, 0);
            hero->SetXY(16.0f * c, 16.0f * r - 7.0f);
            hero->SetPosition();
            return 0;
        });
    };
    put(35, 5);  // at the foot of the mesa
    ASSERT_TRUE(StepUntil(60, [] { return SortOfFollow::ControlledByTriggerAction(); }));
    peers.Step(30);
    put(41, 10);  // on top
    EXPECT_TRUE(StepUntil(20, [] { return !SortOfFollow::ControlledByTriggerAction(); }))
        << "cut short on every peer";
    for (std::size_t i = 0; i < 2; ++i) {
        // The spring by the start fires as the heroes arrive.
        EXPECT_EQ(Fired(i), (std::vector<std::string>{"spring", "mesa look", "mesa top"}))
            << "peer " << i;
        EXPECT_EQ(On(i,
                     [] {
                         return engine::Engine::Current()
                             .FindObjectsOfType<SnapCameraMoveAction>()
                             .size();
                     }),
                  1u)
            << "one snap on peer " << i;
    }
}
