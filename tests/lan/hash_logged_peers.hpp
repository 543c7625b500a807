#pragma once
// Three peers of one process on one drawn level, each printing the world hash
// log once a second of the level as network play does, so that a test can
// compare what the peers' logs say of each second.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "app/hash_log.hpp"
#include "app/world_check.hpp"
#include "heroes/hero_templates.hpp"
#include "net/connect.hpp"
#include "rules/statistics_controller.hpp"
#include "units/unit_input_source.hpp"

namespace lan_test {

class HashLoggedPeers : public players_test::PlayerPeers {
  protected:
    // Peers 6 (the host), 7 and 8 on `level`, met and past their handshake;
    // `templates` registers what else the test's level needs on each engine.
    void AddPeers(const std::vector<std::string>& level,
                  const std::function<void(engine::Engine&)>& templates = {}) {
        for (int i = 0; i < 3; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                if (templates) templates(e);
                players::RegisterTemplates(e);
                app::WorldCheck::Register(e);
                players_test::LoadDrawnLevel(e, level);
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
    }
    // Every peer reads the others' clocks as they are, a tenth of a second
    // behind for its view of their units, but the second joiner (peer 8) reads
    // the clock of the peer at `of` (0 the host, 1 the first joiner) `ahead`
    // seconds ahead.
    void SetClocks(std::size_t of = 0, double ahead = 0.0) {
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                for (std::size_t j = 0; j < 3; ++j)
                    if (j != i)
                        Connect::SetPeerClock(PID(static_cast<std::uint8_t>(6 + j)),
                                              i == 2 && j == of ? ahead : 0.0, 0.1);
                return 0;
            });
    }
    // The three peers on the two-spawn floor over a slow road: every batch
    // waits `deliveries` more deliveries (a fiftieth of a second each way
    // each), the clocks read as SetClocks gives them, the logs kept from now.
    // The road is put back after each test (TearDown).
    void AddPeersOnASlowRoad(int deliveries) {
        AddPeers(players_test::kTwoSpawnFloor);
        SetClocks();
        peers.net.roadDeliveries = deliveries;
        KeepLogs();
    }
    void TearDown() override { peers.net.roadDeliveries = 0; }
    // The level's time on peer `i`.
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::GetTime(); });
    }
    // Every peer's players play `hero`.
    void EveryonePlays(HeroType hero) {
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                HeroController::Instance()->heroList = {
                    {hero, {"hero", hero_templates::TemplateName(hero)}}};
                return 0;
            });
    }
    // The host and the first joiner play until the joiner's hero is on every
    // peer; the logs are kept from then.
    void PlayTheJoinersHeroEverywhere() {
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(0, 1), nullptr) << "the joiner's hero is on the host";
        ASSERT_NE(HeroOn(2, 1), nullptr) << "and on the other joiner";
        KeepLogs();
    }
    // The level's first soldier on every peer, made `health` strong, the
    // heroes made untouchable so he cannot harm them; the second joiner's copy
    // of him moved `nearer` to the left. Empty where a peer has none.
    std::vector<engine::Ref<Unit>> AToughSoldier(int health, float nearer) {
        std::vector<engine::Ref<Unit>> soldier;
        for (std::size_t i = 0; i < 3; ++i)
            soldier.emplace_back(On(i, [&]() -> Unit* {
                for (Unit* u : engine::Engine::Current().FindObjectsOfType<Unit>(false))
                    if (!u->gameObject().isTemplate() && !u->IsHero() && u->playerNum() < 0) {
                        u->health = health;
                        for (int p = 0; p < 2; ++p) HeroOn(i, p)->SetInvulnerable(true);
                        return u;
                    }
                return nullptr;
            }));
        if (soldier[2])
            On(2, [&] {
                soldier[2]->SetXY(soldier[2]->x - nearer, soldier[2]->y);
                return 0;
            });
        return soldier;
    }
    // The first joiner's own hero holds its fire button down from now on.
    void HoldFireOnTheJoinersHero() {
        auto gun = std::make_shared<ScriptedUnitInput>();
        UnitButtons fire;
        fire.fire = true;
        gun->Set(fire);
        On(1, [&] {
            HeroOn(1, 1)->player = gun;
            return 0;
        });
    }
    // From now on each peer's log is written to its `text`.
    void KeepLogs() {
        for (std::size_t i = 0; i < 3; ++i)
            logs.push_back(std::make_unique<app::LevelHashLog>(
                *peers.engines[i], true, [this, i](const std::string& s) { text[i] += s; }));
    }
    // A frame on every peer, then each peer's log.
    void Step(int frames) {
        for (int f = 0; f < frames; ++f) {
            peers.Step();
            for (auto& log : logs) log->AfterFrame();
        }
    }

    std::vector<std::unique_ptr<app::LevelHashLog>> logs;
    std::string text[3];
};

}  // namespace lan_test
