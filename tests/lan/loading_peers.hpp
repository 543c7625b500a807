#pragma once
// Three peers of one process (6 the host, 7 and 8) that meet before any level,
// their clocks running together, and go to a drawn level as the game's flow
// sends them with the host: each begins its load, asking the others for their
// state and holding the calls it receives, and its load ends when a test says.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "enemies/mook.hpp"
#include "enemies/mook_general.hpp"
#include "engine/render/camera.hpp"
#include "net/connect.hpp"
#include "net/level_zero.hpp"
#include "net/networking.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"

namespace lan_test {

// A soldier and the general, standing.
inline const std::vector<std::string> kSoldierAndGeneral = {
    "................................",
    "................................",
    "..X.X.......M.......E...........",
    "################################",
};

// Two spawn points at the left end and a soldier far out at the right, out of
// any view about them.
inline const std::vector<std::string> kFarSoldier = {
    std::string(100, '.'),
    std::string(100, '.'),
    "..X.X" + std::string(87, '.') + "M.......",
    std::string(100, '#'),
};

// A camera that looks at the level's left end, held there as a scene's
// trigger holds it (on the engine in scope).
inline void HoldACameraAtTheLeftEnd() {
    auto& cam = engine::GameObject::Create("Main Camera");
    cam.AddComponent<engine::Camera>().SetOrthographicSize(64.0f);
    cam.GetComponent<engine::Camera>()->SetAspect(16.0f / 9.0f);
    cam.AddComponent<SortOfFollow>();
    SortOfFollow::SetControlledByTriggerAction(true);
    SortOfFollow::S().followPos = {64, 64, -10};
    cam.transform().SetPosition({64, 64, -10});
}

// The late copy (the third peer, 8) and the others learn each other's clocks
// as they stand (its own began later).
inline void LearnTheLateCopysClocks(PeerGroup& peers) {
    double clocks[3];
    for (std::size_t i = 0; i < 3; ++i)
        clocks[i] = peers.On(i, [] { return double{::Connect::Timef()}; });
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            for (std::size_t j = 0; j < 3; ++j)
                if (j != i && (i == 2 || j == 2))
                    ::Connect::SetPeerClock(PID(static_cast<std::uint8_t>(6 + j)),
                                            clocks[j] - clocks[i], 0.1);
            return 0;
        });
}

class LoadingPeers : public players_test::PlayerPeers {
  protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                players::RegisterTemplates(e);
            });
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(4);
        // Each knows the others' clocks as they are.
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                for (std::size_t j = 0; j < 3; ++j)
                    if (j != i)
                        ::Connect::SetPeerClock(PID(static_cast<std::uint8_t>(6 + j)), 0.0, 0.1);
                return 0;
            });
    }
    // Peer i is sent to the level (a joiner knows the host goes there too).
    void BeginLoad(std::size_t i) {
        On(i, [] {
            HostsLevelZero::ExpectHostsZero();
            StartHandshake();
            Networking::SetPauseStream(true);
            return 0;
        });
    }
    // Peer i's load of `rows` ends: the scene is built, with no start cage and
    // every soldier a plain one unless `dress` (called with the drawn level
    // before it loads) makes him another.
    template <class Dress = void (*)(MapData&)>
    void LoadRows(
        std::size_t i, const std::vector<std::string>& rows, Dress dress = [](MapData&) {}) {
        On(i, [&] {
            std::shared_ptr<MapData> record = level_test::Draw(rows);
            for (const auto& d : record->DoodadList()) {
                if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cage
                if (d->type == DoodadType::Mook) d->variation = 0;
            }
            dress(*record);
            Networking::SetSeed(77);
            GameModeController::SetGameMode(GameMode::Campaign);
            LevelSelectionController::LoadFromMapData(record);
            engine::Engine::Current().LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::GetTime(); });
    }
    // Every peer plays `rows` from the host's zero, half a second in; from
    // there the joiners' engines' fixed steps fall 0.01 and 0.005 s after the
    // host's, as they do where the engines' clocks began apart.
    void PlayWithFixedStepsApart(const std::vector<std::string>& rows) {
        for (std::size_t i = 0; i < 3; ++i) BeginLoad(i);
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i) LoadRows(i, rows);
        ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(0) > 0.5f; }, 120));
        for (std::size_t i = 1; i < 3; ++i)
            On(i, [&] {
                engine::Engine::Current().time().fixedTime -= i == 1 ? 0.01 : 0.005;
                return 0;
            });
        peers.Step();
    }
    bool Waiting(std::size_t i) {
        return On(i, [] { return HostsLevelZero::Waiting(); });
    }
    // The soldiers of peer i's level (the general and a dog among them), from
    // left to right.
    std::vector<Mook*> Soldiers(std::size_t i) {
        return On(i, [] {
            std::vector<Mook*> found;
            for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
                if (!m->gameObject().isTemplate()) found.push_back(m);
            std::sort(found.begin(), found.end(), [](Mook* a, Mook* b) { return a->x < b->x; });
            return found;
        });
    }
    // Each peer's soldiers of `kSoldierAndGeneral`: the soldier, then the general.
    void ExpectTheSoldierAndTheGeneral(const std::vector<Mook*> (&units)[3]) {
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_EQ(units[i].size(), 2u) << "peer " << 6 + i;
            EXPECT_NE(dynamic_cast<MookGeneral*>(units[i][1]), nullptr) << "peer " << 6 + i;
        }
    }
    // Steps `frames` frames, counting for each joiner the frames on which its
    // soldier's frame, its general's and its level time differ from the
    // host's, and expects none.
    void ExpectTheHostsFramesFor(int frames, const std::vector<Mook*> (&units)[3]) {
        int apart[3][3] = {};
        for (int f = 0; f < frames; ++f) {
            peers.Step();
            for (std::size_t i = 1; i < 3; ++i) {
                if (std::fabs(LevelTime(i) - LevelTime(0)) > 1e-4f) ++apart[i][2];
                for (std::size_t u = 0; u < 2; ++u)
                    if (On(i, [&] { return units[i][u]->frame(); }) !=
                        On(0, [&] { return units[0][u]->frame(); }))
                        ++apart[i][u];
            }
        }
        const char* what[3] = {"the soldier's frame", "the general's frame", "the level time"};
        for (std::size_t i = 1; i < 3; ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(apart[i][k], 0) << "peer " << 6 + i << ": " << what[k];
        // The standing units' animations ran.
        EXPECT_NE(On(0, [&] { return units[0][0]->frame(); }), 0);
        EXPECT_NE(On(0, [&] { return units[0][1]->frame(); }), 0);
    }
};

}  // namespace lan_test
