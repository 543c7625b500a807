#pragma once
// Three hash-logged peers of one process on a level with one soldier the host
// owns, whose brain a test drives (the brains' own thinking is off), and words
// of the soldier's shots a test can send from any peer, a hostile one too.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "hash_logged_peers.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/character_controller.hpp"

namespace lan_test {

// Two spawn points at the left, a soldier towards the right.
inline const std::vector<std::string> kOneSoldier = {
    "........................................",
    "........................................",
    "..X.X..............M....................",
    "########################################",
};

class SoldierPeers : public HashLoggedPeers {
  protected:
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    // Three peers on the level above, its soldier made the jungle's soldier
    // of `variation` as it loads, his brain driven by the test; every player
    // plays the rifleman, and the second joiner reads the host's clock a third
    // of a frame ahead.
    void PlayWithTheSoldierAs(int variation) {
        PolymorphicAI::thinkingEnabled = false;
        for (int i = 0; i < 3; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                hero_templates::Register(e);
                players::RegisterTemplates(e);
                app::WorldCheck::Register(e);
                auto record = level_test::Draw(kOneSoldier);
                record->heroSpawnMode = HeroSpawnMode::Auto;
                for (const auto& d : record->DoodadList()) {
                    if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cage
                    if (d->type == DoodadType::Mook) d->variation = variation;
                }
                Networking::SetSeed(77);
                GameModeController::SetGameMode(GameMode::Campaign);
                LevelSelectionController::LoadFromMapData(record);
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
        EveryonePlays(HeroType::Kordath);
        SetClocks(0, 1.0 / 180.0);
        PlayTheJoinersHeroEverywhere();
    }

    // Three peers on the level above, its soldier as the level has him and
    // his brain driven by the test; every player plays the rifleman, the
    // second joiner reads the host's clock a third of a frame ahead, and each
    // peer's copy of the soldier is in `soldier`.
    void PlayBesideTheSoldier() {
        PolymorphicAI::thinkingEnabled = false;
        AddPeers(kOneSoldier, [](engine::Engine& e) { hero_templates::Register(e); });
        EveryonePlays(HeroType::Kordath);
        SetClocks(0, 1.0 / 180.0);
        PlayTheJoinersHeroEverywhere();
        FindSoldiers();
    }

    // The level's soldier on the current engine.
    static TestMarvadiAnim* TheSoldier() {
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            if (!u->gameObject().isTemplate() && !u->IsHero() && u->playerNum() < 0) return u;
        return nullptr;
    }
    // Each peer's copy of the soldier, in `soldier`.
    void FindSoldiers() {
        for (std::size_t i = 0; i < 3; ++i) soldier.emplace_back(On(i, TheSoldier));
        ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);
    }
    // The host's brain of the soldier turns him to the column `dx` cells from
    // him, has him see player `seen` when given, and fire for `seconds`.
    void HostFires(int dx, float seconds, std::optional<int> seen = std::nullopt) {
        On(0, [&] {
            TestMarvadiAnim* u = soldier[0].get();
            PolymorphicAI& brain = *u->enemyAI;
            const PolymorphicAI::Choice choice(brain);
            if (seen) brain.seenEnemyNum = *seen;
            brain.AddAction(EnemyActionType::FacePoint, GridPoint(u->collumn + dx, u->row),
                            QueueMode::Clear);
            brain.AddAction(EnemyActionType::Fire, seconds, QueueMode::Last);
            return 0;
        });
    }
    // Peer `sender` tells the others that shot `serial` (as the word says it)
    // of its copy of the soldier ended now, `dx` ahead of him.
    void TellEnd(std::size_t sender, int serial, float dx) {
        On(sender, [&] {
            TestMarvadiAnim* u = soldier[sender].get();
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("EnemyShotEndFromOwnerRPC"),
                            false, u, serial, Connect::Timef(), u->x + dx, u->y + 8.0f);
            return 0;
        });
    }

    std::vector<engine::Ref<TestMarvadiAnim>> soldier;
};

}  // namespace lan_test
