// Three peers of one process play a level, each printing the world hash once a
// second of the level as network play does, and the host's hero dies while
// its player goes on pressing to run (a bot, or a player at the keys while his
// hero lies dead). A dead hero follows no states on any peer: its owner sends
// none for it, and every peer hashes it as it lies there.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "heroes/hero_templates.hpp"
#include "units/unit_input_source.hpp"

namespace {

using players_test::kTwoSpawnFloor;

class DeadHeroPeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override {
        AddPeers(kTwoSpawnFloor, [](engine::Engine& e) { hero_templates::Register(e); });
        // A hero that starts its owner's sync when it first moves.
        EveryonePlays(HeroType::Kordath);
        SetClocks();
        PlayTheJoinersHeroEverywhere();
    }
};

TEST_F(DeadHeroPeers, AHeroKilledWhileItsPlayerRunsSendsNoStatesAndEveryPeerHashesItAlike) {
    // The joiner's hero has not moved yet: its owner sends no states for it,
    // yet its sync is on there as on every copy.
    EXPECT_EQ(Each<int>([&] { return HeroOn(0, 1)->Syncronize() ? 1 : 0; }),
              (std::vector<int>{1, 1, 1}))
        << "the joiner's standing hero is synced on the host, the joiner and the other";
    EXPECT_EQ(Each<int>([&] { return HeroOn(1, 1)->Syncronize() ? 1 : 0; }),
              (std::vector<int>{1, 1, 1}));

    // The host's player holds right from now on, his hero's corpse reading
    // the same input as the hero did.
    auto run = std::make_shared<ScriptedUnitInput>();
    UnitButtons right;
    right.right = true;
    run->Set(right);
    std::vector<engine::Ref<TestMarvadiAnim>> hero;
    for (std::size_t i = 0; i < 3; ++i) hero.emplace_back(HeroOn(i, 0));
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(hero[i]) << "the host's hero on peer " << 6 + i;
    On(0, [&] {
        hero[0]->player = run;
        return 0;
    });
    Step(60);
    Kill(0, 0);
    Step(5 * 60);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(hero[i]) << "peer " << 6 + i;
        EXPECT_LT(On(i, [&] { return hero[i]->health; }), 1) << "dead on peer " << 6 + i;
        EXPECT_FALSE(On(i, [&] { return hero[i]->Syncronize(); }))
            << "a dead hero follows no states on peer " << 6 + i;
    }
    logs.clear();  // the seconds still waiting print what is known

    std::vector<std::map<long, std::vector<std::string>>> units;
    for (const std::string& t : text) units.push_back(lan_test::PartBySecond(t, "units"));
    ASSERT_FALSE(units[0].empty()) << text[0];
    const auto corpse = [](const std::vector<std::string>& items) {
        for (const std::string& item : items)
            if (item.find(" p0 ") != std::string::npos) return item;
        return std::string();
    };
    // A peer's items with the corpse's animation frame left out: its death
    // animation starts on each peer as the word of the death comes, a few
    // frames apart.
    const std::regex frame(R"((p0 at .*) frame \d+)");
    const auto withoutCorpseFrame = [&](std::vector<std::string> items) {
        for (std::string& item : items) item = std::regex_replace(item, frame, "$1");
        return items;
    };
    long died = -1;
    for (const auto& [second, items] : units[0])
        if (died < 0 && corpse(items).find(" hp 0 ") != std::string::npos) died = second;
    ASSERT_GE(died, 0) << text[0];
    int compared = 0, dead = 0;
    for (const auto& [second, items] : units[0]) {
        // The logs began within their first second.
        if (second == units[0].begin()->first) continue;
        for (std::size_t i = 0; i < 3; ++i) {
            if (!units[i].contains(second)) continue;
            if (i > 0) {
                EXPECT_EQ(withoutCorpseFrame(units[i].at(second)), withoutCorpseFrame(items))
                    << "peer " << 6 + i << " at second " << second;
                ++compared;
            }
            // Every peer hashes the corpse as it lies.
            if (second >= died) {
                EXPECT_EQ(corpse(units[i].at(second)).rfind("    Kordath p0 at ", 0), 0u)
                    << "peer " << 6 + i << " at second " << second;
                ++dead;
            }
        }
    }
    EXPECT_GE(compared, 4);  // two peers, two seconds at least
    EXPECT_GE(dead, 9);      // three peers, three seconds at least
}

}  // namespace
