// Land mines: a mine-field sign plants its mines in the open ground beside it,
// never in steel or in a block that holds one; a hero stepping on one clicks it
// and it goes off 0.3 s later, once; a block broken under it sets it off at once.

#include <gtest/gtest.h>

#include <climits>

#include "character_fixture.hpp"
#include "objects/mine.hpp"
#include "objects/mine_field_sign.hpp"
#include "peer_group.hpp"

namespace {
using namespace units_test;

class Mines : public CharacterTest {
  protected:
    void SetUp() override {
        FlatLevel(40, 10);
        engine_.RegisterTemplate("Mine", [](engine::GameObject& go) { go.AddComponent<Mine>(); });
    }
    Block* At(int c) { return (*Map::State().blocks)(c, 0).get(); }
    MineFieldSign& Sign(int c, int mines) {
        auto& go = engine_.CreateObject("sign");
        go.transform().SetPosition(Map::GetCenterPosition(c, 1));
        auto& sign = go.AddComponent<MineFieldSign>();
        sign.numberOfMines = mines;
        return sign;
    }
    Mine& PlantAt(int c) {
        auto& go = engine_.Instantiate(engine_.Template("Mine"), At(c)->transform().position(),
                                       engine::Quaternion::identity());
        RegisterDeterministic(go);
        Mine& m = *go.GetComponent<Mine>();
        Mine::PlantIn(*At(c), m);
        return m;
    }
    Character Hero(float x) {
        Character ch = MakeHero(engine_, x, kFloor);
        RegisterDeterministic(ch.unit->gameObject());
        Frames(1);
        ch.unit->SetInvulnerable(false);
        ch.unit->SetInvulnerableTime(0.0f);
        return ch;
    }
};

TEST_F(Mines, ASignOnOpenGroundPlantsOneMineInEachOfFiveColumns) {
    MineFieldSign& sign = Sign(10, 5);
    Frames(1);
    EXPECT_EQ(sign.plantedMines.size(), 5u);
    for (int c = 6; c <= 14; ++c) {
        Mine* m = Mine::InBlock(At(c));
        EXPECT_EQ(m != nullptr, c >= 8 && c <= 12) << "column " << c;
        if (m) EXPECT_EQ(m->randomSeed, sign.seed) << "one layout for the sign's mines";
    }
}

TEST_F(Mines, SteelAndABlockWithAMineAreSkippedAndTheNextCandidateTaken) {
    Put(engine_, 9, 0, GroundType::Steel);
    Mine& earlier = PlantAt(11);
    MineFieldSign& sign = Sign(10, 5);
    Frames(1);
    // Of the five candidates, steel (9) and the mined block (11) plant nothing.
    EXPECT_EQ(sign.plantedMines.size(), 3u);
    EXPECT_EQ(Mine::InBlock(At(9)), nullptr);
    EXPECT_EQ(Mine::InBlock(At(11)), &earlier);
    for (int c : {8, 10, 12}) EXPECT_NE(Mine::InBlock(At(c)), nullptr) << "column " << c;
}

TEST_F(Mines, ASignsSeedIsTheLevelSeedPlusItsSquaredDistanceWrappingIn32Bits) {
    EXPECT_EQ(MineFieldSign::SeedAt(7, 3.0f, 4.0f), 32);
    EXPECT_EQ(MineFieldSign::SeedAt(INT_MAX, 0.0f, 1.0f), INT_MIN);
    // Far out in a big level the squared length passes 2^31: it still wraps.
    EXPECT_EQ(MineFieldSign::SeedAt(0, 65536.0f, 0.0f), 0);
    EXPECT_NE(MineFieldSign::SeedAt(5, 160.0f, 16.0f), MineFieldSign::SeedAt(5, 176.0f, 16.0f));
}

TEST_F(Mines, AHeroSteppingOnAMineClicksItAndItBlows0Point3sLater) {
    Mine& mine = PlantAt(10);
    Character hero = Hero(120.0f);
    engine::Ref<TestMarvadiAnim> body = hero.unit;  // the blast may tear it apart
    hero.input->Set(Buttons(false, true));
    int clicked = -1, blew = -1;
    for (int f = 0; f < 120 && blew < 0; ++f) {
        Frames(1);
        if (clicked < 0 && mine.detonated) clicked = f;
        if (mine.exploded) blew = f;
    }
    ASSERT_GE(clicked, 0) << "the hero walked over the mine";
    ASSERT_GE(blew, 0);
    EXPECT_NEAR(blew - clicked, 18, 1) << "a 0.3 s fuse at 60 frames a second";
    EXPECT_TRUE(!body || body->health <= 0) << "killed within the blast's kill range";
    EXPECT_FALSE(mine.gameObject().activeSelf());
}

TEST_F(Mines, ASecondClickNeitherRestartsTheFuseNorBlowsAgain) {
    Mine& mine = PlantAt(20);
    mine.Detonate(false);
    Frames(10);
    mine.Detonate(false);
    EXPECT_FALSE(mine.exploded);
    Frames(9);  // 19 frames since the first click: past 0.3 s
    EXPECT_TRUE(mine.exploded);
}

TEST_F(Mines, ABlockBrokenUnderAMineSetsItOffAtOnceEvenDuringItsFuse) {
    for (bool fuseRunning : {false, true}) {
        SCOPED_TRACE(fuseRunning);
        Mine& mine = PlantAt(fuseRunning ? 25 : 30);
        if (fuseRunning) mine.Detonate(false);
        At(fuseRunning ? 25 : 30)->DestroyBlockInternal(false);
        EXPECT_TRUE(mine.detonated);
        EXPECT_TRUE(mine.exploded);
    }
}

TEST_F(Mines, ATrapLeftToChanceIsAMineFieldInTheMineOddsAboveTheSpikeOdds) {
    struct Case {
        float draw, spikes, mines;
        int placed, kind;
    };
    // Mine odds smaller than the spike odds: a draw between them is still a mine
    // field, not the level's own pick.
    const Case cases[] = {
        {0.3f, 0.6f, 0.4f, 2, 0}, {0.8f, 0.6f, 0.4f, 2, 1}, {0.6f, 0.6f, 0.4f, 2, 1},
        {0.2f, 0.1f, 0.4f, 2, 1}, {1.0f, 0.6f, 0.4f, 2, 2}, {0.0f, 0.0f, 0.0f, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MineFieldSign::DrawnTrapKind(c.draw, c.spikes, c.mines, c.placed), c.kind)
            << c.draw << " with odds " << c.spikes << " / " << c.mines;
}

}  // namespace
