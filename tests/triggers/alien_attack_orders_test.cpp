// The orders an alien of a trigger's attack arrives with. From below it comes
// out of the nearest open cell under the view beside something solid (the left
// one of a pair at the same distance), holds on to the wall beside it and makes
// for the target; from a side, with no player to go for, it faces its way,
// turns alert at the target and walks on three cells; a mosquito from above
// flies down into the view, wary, on every peer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/aliens/alien_mosquito.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "triggers/actions/creature_actions.hpp"
#include "units/face_hugger.hpp"

namespace {

class AlienAttack : public level_test::LevelFixture {
  protected:
    // Open air over a floor of two rows; `bottom` is the lowest row, where '.'
    // leaves a hollow under the floor.
    void LoadOver(const std::string& bottom) {
        std::vector<std::string> rows(10, std::string(30, '.'));
        rows.push_back(std::string(30, '#'));
        rows.push_back(bottom);
        Load(level_test::Draw(rows));
        engine_.Step();
    }
    static std::vector<std::pair<EnemyActionType, float>> Queue(TestMarvadiAnim* alien) {
        std::vector<std::pair<EnemyActionType, float>> out;
        if (auto* brain = alien->gameObject().GetComponent<PolymorphicAI>())
            for (const auto& a : brain->actionQueue) out.emplace_back(a->type, a->duration);
        return out;
    }
    static std::optional<GridPoint> CellOf(TestMarvadiAnim* alien, std::size_t i) {
        return alien->gameObject().GetComponent<PolymorphicAI>()->actionQueue.at(i)->gridPoint;
    }
};

std::string Bottom(std::initializer_list<int> hollows) {
    std::string row(30, '#');
    for (int c : hollows) row[static_cast<std::size_t>(c)] = '.';
    return row;
}

}  // namespace

TEST_F(AlienAttack, FromBelowItClimbsOutOfTheNearestHollowAndMakesForTheTarget) {
    struct Case {
        const char* name;
        std::initializer_list<int> hollows;
        int expectedCollumn;  // -1: none spawns
    };
    // The target is column 10; the view's lowest row is under the level, so
    // the search is the level's bottom row.
    const Case cases[] = {
        {"two to the right and two to the left: the left", {12, 8}, 8},
        {"one to the right beats two to the left", {11, 8}, 11},
        {"nine away is still in reach", {19}, 19},
        {"ten away is not", {20, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadOver(Bottom(c.hollows));
        TestMarvadiAnim* alien = AlienSpawnAction::CreateAlienSpawnAttack(
            10, 5, DirectionEnum::Up, true, false, false, 0.5f, false, 0.0f);
        if (c.expectedCollumn < 0) {
            EXPECT_EQ(alien, nullptr);
            continue;
        }
        ASSERT_NE(alien, nullptr);
        EXPECT_FLOAT_EQ(alien->transform().position().x, 16.0f * c.expectedCollumn);
        EXPECT_FLOAT_EQ(alien->transform().position().y, 0.0f);
        using T = EnemyActionType;
        EXPECT_EQ(Queue(alien),
                  (std::vector<std::pair<T, float>>{
                      {T::FollowPath, 5.0f}, {T::Reassess, 0.1f}, {T::LookForEnemy, 0.1f}}));
        EXPECT_EQ(CellOf(alien, 0), GridPoint(10, 5)) << "it makes for the target";
        auto* hugger = alien->gameObject().GetComponent<AlienFaceHugger>();
        ASSERT_NE(hugger, nullptr);
        // A hollow walled in on both sides and roofed: the left wall is taken,
        // and the roof above.
        EXPECT_TRUE(hugger->climbButton);
        EXPECT_TRUE(hugger->left);
        EXPECT_FALSE(hugger->right);
        EXPECT_TRUE(hugger->up);
    }
}

TEST_F(AlienAttack, FromASideWithNoPlayerItTurnsAlertAtTheTargetAndWalksOnThreeCells) {
    struct Case {
        DirectionEnum direction;
        int row;  // of the target: on the floor, or two cells over it
    };
    for (const Case c : {Case{DirectionEnum::Left, 2}, Case{DirectionEnum::Right, 2},
                         Case{DirectionEnum::Left, 4}}) {
        const bool left = c.direction == DirectionEnum::Left;
        SCOPED_TRACE(std::string(left ? "left" : "right") + ", row " + std::to_string(c.row));
        LoadOver(std::string(30, '#'));
        TestMarvadiAnim* alien = AlienSpawnAction::CreateAlienSpawnAttack(
            15, c.row, c.direction, true, false, false, 0.5f, false, 0.0f);
        ASSERT_NE(alien, nullptr);
        EXPECT_FLOAT_EQ(alien->transform().position().x, 16.0f * 15 - 8.0f);
        EXPECT_FLOAT_EQ(alien->transform().position().y, 24.0f) << "on the floor's top";
        using T = EnemyActionType;
        EXPECT_EQ(Queue(alien),
                  (std::vector<std::pair<T, float>>{{T::BecomeAlert, 0.1f}, {T::Move, 1.0f}}));
        EXPECT_EQ(CellOf(alien, 0), GridPoint(15, c.row));
        EXPECT_EQ(CellOf(alien, 1), GridPoint(left ? 12 : 18, c.row));
        EXPECT_EQ(alien->gameObject().GetComponent<PolymorphicAI>()->FacingDirection(),
                  left ? -1 : 1);
    }
}

TEST_F(AlienAttack, AMosquitoFromAboveFliesDownWary) {
    LoadOver(std::string(30, '#'));
    // With none of the other kinds chosen a mosquito comes.
    TestMarvadiAnim* alien = AlienSpawnAction::CreateAlienSpawnAttack(
        15, 4, DirectionEnum::Down, false, false, false, 0.5f, false, 0.0f);
    ASSERT_NE(alien, nullptr);
    auto* mosquito = alien->gameObject().GetComponent<AlienMosquito>();
    ASSERT_NE(mosquito, nullptr);
    EXPECT_FLOAT_EQ(mosquito->forcedFlyingDownwardsTime, 1.25f);
    EXPECT_EQ(alien->gameObject().GetComponent<PolymorphicAI>()->mentalState,
              MentalState::Suspicious);
}

namespace {

std::vector<AlienMosquito*> Mosquitoes() {
    return engine::Engine::Current().FindObjectsOfType<AlienMosquito>();
}

}  // namespace

// Three peers each run the attack, as the trigger runtime does: the host's one
// mosquito arrives on every peer flying down and wary; a joiner's forged word
// on its mood is refused where it lands.
TEST(AlienAttackPeers, TheHostsMosquitoFliesDownWaryOnEveryPeerAndAJoinerCannotChangeItsMood) {
    PeerGroup peers;
    std::vector<std::string> rows(10, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    rows.push_back(std::string(40, '#'));
    for (int i = 0; i < 3; ++i)
        peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(12);
            LevelSelectionController::LoadFromMapData(level_test::Draw(rows));
            e.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
    peers.Step(4);
    std::vector<std::unique_ptr<AlienSpawnAction>> actions;
    for (std::size_t i = 0; i < 3; ++i) {
        auto a = std::make_unique<AlienSpawnAction>();
        a->info->targetPoint = GridPoint::New(20, 6);
        a->info->faceHuggers = false;
        a->info->spawnCount = 1;
        a->info->direction = DirectionEnum::Down;
        peers.On(i, [&] {
            a->AssignDeterministicIDs();
            a->Start();
            a->Update();
            return 0;
        });
        actions.push_back(std::move(a));
    }
    peers.Step(8);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            SCOPED_TRACE("peer " + std::to_string(i));
            EXPECT_EQ(actions[i]->state, TriggerActionState::Done);
            const auto mosquitoes = Mosquitoes();
            EXPECT_EQ(mosquitoes.size(), 1u) << "the host's one, on every peer";
            for (AlienMosquito* m : mosquitoes) {
                EXPECT_GT(m->forcedFlyingDownwardsTime, 1.0f) << "flying down for 1.25 s";
                EXPECT_EQ(m->gameObject().GetComponent<PolymorphicAI>()->mentalState,
                          MentalState::Suspicious);
            }
            return 0;
        });
    // A joiner tells the host's mosquito it has seen a hero.
    peers.On(1, [&] {
        for (AlienMosquito* m : Mosquitoes())
            Networking::RPC(
                PID::TargetOthers(),
                RpcSignature(*m->gameObject().GetComponent<PolymorphicAI>(), "SetMentalState"),
                true, MentalState::Alerted);
        return 0;
    });
    peers.Step(3);
    for (std::size_t i : {std::size_t{0}, std::size_t{2}})
        peers.On(i, [&] {
            SCOPED_TRACE("peer " + std::to_string(i));
            for (AlienMosquito* m : Mosquitoes())
                EXPECT_EQ(m->gameObject().GetComponent<PolymorphicAI>()->mentalState,
                          MentalState::Suspicious);
            return 0;
        });
}
