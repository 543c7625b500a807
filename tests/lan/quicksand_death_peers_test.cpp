// Three peers of one process with a soldier the host owns, who drops into a
// pit of quicksand and chokes there. Each copy counts the time it has sunk
// from its own first frame in the pit, and each peer's copy reaches the pit on
// a frame of its own (in network play the copies stand a unit or two apart,
// and each peer begins the level on its own frame). When every copy choked by
// its own count, the copies died as many frames apart as they had sunk, and
// their corpses' animations stood that far apart for the rest of the level.
// The soldier's owner now decides the choke and it lands at one moment on
// every peer, the decision delay after the owner's count ran out.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "hash_logged_peers.hpp"
#include "map/map.hpp"
#include "units/character_controller.hpp"

namespace {

// Spawn points at the left, a soldier on firm ground and a pit of quicksand
// three cells wide to his right.
const std::vector<std::string> kSoldierByAPit = {
    "........................................", "........................................",
    "..X.X.........M.........................", "##################QQQ###################",
    "##################QQQ###################", "########################################",
};

// The pit's middle column.
constexpr int kPit = 19;
// A soldier chokes once he has sunk half a second (30 frames); the choke
// lands the decision delay, 0.1 s (6 frames), after his owner's count ran out.
constexpr float kChoke = 0.5f;
constexpr int kDecisionFrames = 6;

class QuicksandDeathPeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override {
        PolymorphicAI::thinkingEnabled = false;
        AddPeers(kSoldierByAPit, [](engine::Engine& e) { hero_templates::Register(e); });
        EveryonePlays(HeroType::Kordath);
        SetClocks(0, 1.0 / 180.0);
        PlayTheJoinersHeroEverywhere();
        for (std::size_t i = 0; i < 3; ++i)
            soldier.emplace_back(On(i, [] {
                for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                    if (!u->gameObject().isTemplate() && !u->IsHero() && u->playerNum() < 0)
                        return u;
                return static_cast<TestMarvadiAnim*>(nullptr);
            }));
        ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);
        ASSERT_GT(On(0, [&] { return soldier[0]->health; }), 0);
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    // Peer i's copy of the soldier stands over the middle of the pit.
    void IntoThePit(std::size_t i) {
        On(i, [&] {
            TestMarvadiAnim* u = soldier[i].get();
            const engine::Vector3 top = Map::GetCenterPosition(kPit, 3);
            u->SetXY(top.x, u->y);
            u->xI = 0.0f;
            return 0;
        });
    }
    // Peer i's copy, none once it is torn apart.
    TestMarvadiAnim* Copy(std::size_t i) {
        return On(i, [&] {
            TestMarvadiAnim* u = soldier[i].get();
            return u != nullptr && !u->destroyed ? u : nullptr;
        });
    }
    bool Dead(std::size_t i) {
        TestMarvadiAnim* u = Copy(i);
        return u == nullptr || On(i, [&] { return u->actionState() == ActionState::Dead; });
    }

    std::vector<engine::Ref<TestMarvadiAnim>> soldier;
};

TEST_F(QuicksandDeathPeers, ASoldierChokingInQuicksandDiesOnOneFrameOnEveryPeer) {
    // The frame each peer's copy is put over the pit: the second joiner's
    // three frames before the host's, the first joiner's two after it.
    const int dropsOn[3] = {3, 5, 0};
    std::vector<int> diedOn(3, -1);
    int ranOut = -1;  // the frame the host's count of his sinking ran out
    for (int f = 0; f < 180; ++f) {
        for (std::size_t i = 0; i < 3; ++i)
            if (f == dropsOn[i]) IntoThePit(i);
        Step(1);
        if (ranOut < 0 && On(0, [&] {
                const TestMarvadiAnim& u = *soldier[0];
                return u.isInQuicksand && u.quicksandChokeCounter >= kChoke;
            }))
            ranOut = f;
        for (std::size_t i = 0; i < 3; ++i)
            if (diedOn[i] < 0 && Dead(i)) diedOn[i] = f;
    }
    ASSERT_GE(ranOut, 0) << "he sank in the pit on the host";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        EXPECT_EQ(diedOn[i], ranOut + kDecisionFrames) << "died on the host's frame";
        TestMarvadiAnim* u = Copy(i);
        ASSERT_NE(u, nullptr) << "choked once: a corpse, not torn apart";
        EXPECT_TRUE(On(i, [&] { return u->isInQuicksand; })) << "in the quicksand";
        EXPECT_EQ(On(i, [&] { return u->health; }), 0) << "choked once";
    }
}

}  // namespace
