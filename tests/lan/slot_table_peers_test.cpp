// Three peers of one process play a level over a slow road, each printing the
// world hash once a second of the level as network play does. The host's
// player comes in as the level begins and the joiner's a little later; every
// peer's slot tables say the same of every second they print: the slots
// played, their lives and their heroes' kinds. A new hero's kind is named on
// each peer as its reading of the owner's clock reaches a moment, on a frame
// of its own; the line reads it at the owner's moment of the second.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "rules/statistics_controller.hpp"

namespace {

// Every batch waits five more deliveries: a tenth of a second each way.
constexpr int kRoad = 5;

class SlotTablePeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override { AddPeersOnASlowRoad(kRoad); }
    // The seconds whose slot tables differ from the host's, on each joiner.
    std::vector<std::string> SlotsApart() {
        std::vector<std::string> apart;
        const auto host = lan_test::PartBySecond(text[0], "slots");
        for (std::size_t i : {1u, 2u})
            for (const auto& [second, items] : lan_test::PartBySecond(text[i], "slots")) {
                const auto h = host.find(second);
                if (h == host.end() || h->second == items) continue;
                std::string say =
                    "peer " + std::to_string(6 + i) + " second " + std::to_string(second) + ":";
                for (const std::string& item : items) say += "\n  here " + item;
                for (const std::string& item : h->second) say += "\n  host " + item;
                apart.push_back(say);
            }
        return apart;
    }
};

// The second joiner reads the first joiner's clock 0.05 s behind, so it names
// the joiner's new hero's kind three frames after the joiner does, whose
// moment is a sixtieth past the joiner's second 3: before, the joiner and the
// host named it on the frame that crossed that second and showed it in their
// lines of second 3, and the second joiner's did not.
TEST_F(SlotTablePeers, EverySecondsSlotTablesAreAlikeOnEveryPeer) {
    SetClocks(1, -0.05);
    On(0, [] {
        HeroController::AutoJoinLocalHost();
        return 0;
    });
    // Chosen so that the joiner's hero is set up a frame after its second 2
    // (checked below): its kind is named a second later.
    constexpr float kAddAt = 1.55f;
    while (LevelTime(1) < kAddAt) Step(1);
    On(1, [] {
        HeroController::AddLocalPlayer(-1, 0);
        return 0;
    });
    float madeAt = -1.0f;
    for (int f = 0; f < 4 * 60; ++f) {
        Step(1);
        if (madeAt < 0.0f && HeroOn(1, 1)) madeAt = LevelTime(1);
    }
    logs.clear();  // the seconds still waiting print what is known
    std::cout << "  the joiner's hero made at " << madeAt << " s on the joiner\n";
    ASSERT_GT(madeAt, 2.0f);
    ASSERT_LT(madeAt, 2.05f);
    const auto owner = lan_test::PartBySecond(text[1], "slots");
    ASSERT_TRUE(owner.contains(3) && owner.contains(4)) << text[1];
    auto kindOfSlot1 = [](const std::vector<std::string>& items) {
        for (const std::string& item : items)
            if (item.find("slot 1 ") != std::string::npos) return item.substr(item.rfind(' ') + 1);
        return std::string("none");
    };
    EXPECT_EQ(kindOfSlot1(owner.at(3)), "-1") << "the owner names it after its second 3";
    EXPECT_NE(kindOfSlot1(owner.at(4)), "-1") << "and before its second 4";
    for (const std::string& say : SlotsApart()) ADD_FAILURE() << say;
}

}  // namespace
