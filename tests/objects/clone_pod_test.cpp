// The clone pod: a hero seen below it, or a shot, drops it; it shakes, lands
// hard from two blocks up (crushing each support with 5 and shaking the view
// by 1), digs through the earth to the rock, opens and throws eight soldiers
// at 125, 150, 175, 200, 100, 125, 150 and 175 across, right and left by turns
// unless one side is blocked. Supports that hold keep it closed; shot to
// pieces it pops up at 220 and lies broken; a joiner reads where it landed.

#include <algorithm>
#include <set>

#include "alien_traps_fixture.hpp"
#include "enemies/mook.hpp"
#include "engine/render/sprite_sm.hpp"
#include "net/vantor_stream.hpp"
#include "objects/clone_pod.hpp"
#include "terrain/block.hpp"

using namespace alien_traps_test;

namespace {

// Rows from the top: the ceiling (row 9), six rows of air, two of earth over
// the rock. A pod placed at row 5 hangs from the ceiling with its bottom two
// blocks over the floor.
std::vector<std::string> Vat(char floor = '#') {
    std::vector<std::string> rows = {
        "########################################",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        std::string(40, floor),
        std::string(40, floor),
        "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
    };
    return rows;
}

constexpr int kPodColumn = 10, kPodRow = 5;
constexpr float kPodX = 16.0f * kPodColumn, kPodY = 16.0f * kPodRow;

class ClonePodTest : public AlienTrapsTest {
  protected:
    ClonePod* Pod(const std::vector<std::string>& rows = Vat()) {
        Level(rows);
        return Put<ClonePod>(kPodColumn, kPodRow, DoodadType::Vehicle, 6);
    }
    // Steps until `done` or `seconds` have passed.
    template <class F>
    bool Until(F&& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    std::vector<Mook*> Soldiers() { return engine_.FindObjectsOfType<Mook>(); }
};

TEST_F(ClonePodTest, ItHangsUntilAHeroIsSeenBelowItOnScreen) {
    ClonePod* pod = Pod();
    ASSERT_NE(pod, nullptr);
    EXPECT_EQ(pod->health, 200) << "the hanging pod is tough";
    EXPECT_EQ(pod->startHealth, 20);
    // A hero 40 beside the pod's middle is out of its 24 across.
    TestMarvadiAnim& hero = Hero(kPodX + 16.0f + 40.0f, 40.0f);
    Seconds(0.5f);
    EXPECT_TRUE(pod->waitingToDrop);
    // Right below, but the view is elsewhere.
    hero.SetXY(kPodX + 20.0f, 40.0f);
    hero.SetPosition();
    camera_.minX = kPodX + 300.0f;
    camera_.maxX = kPodX + 700.0f;
    Seconds(0.5f);
    EXPECT_TRUE(pod->waitingToDrop);
    // On screen: it lets go and shakes for 0.33 s before it falls.
    camera_.minX = kPodX - 200.0f;
    camera_.maxX = kPodX + 200.0f;
    ASSERT_TRUE(Until([&] { return pod->hasDropped; }, 0.2f));
    EXPECT_TRUE(pod->disturbed);
    EXPECT_NEAR(pod->shakeDelay, 0.33f, 0.04f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(pod->y, kPodY) << "still shaking in place";
    Seconds(0.15f);
    EXPECT_LT(pod->y, kPodY) << "falling";
}

TEST_F(ClonePodTest, FromTwoBlocksUpItLandsHardCrushesItsSupportsAndDigsToTheRock) {
    ClonePod* pod = Pod();
    ASSERT_NE(pod, nullptr);
    pod->Drop();
    // The earth under its three probes (columns 10 to 12) before the landing.
    ASSERT_TRUE(Until([&] { return camera_.strongShakes > 0; }, 1.5f));
    EXPECT_EQ(camera_.strongShakes, 1) << "one hard landing";
    EXPECT_EQ(pod->health, 20) << "cut to the template's health";
    EXPECT_TRUE(pod->disturbed) << "a hard landing leaves it closed";
    // The 5 crush breaks the earth under each probe: it falls on through the
    // second layer to the rock, settles there and opens.
    ASSERT_TRUE(Until([&] { return !pod->disturbed; }, 3.0f));
    for (int c = kPodColumn; c <= kPodColumn + 2; ++c)
        for (int r : {1, 2}) {
            const Block* b = Map::GetBlock(c, r);
            EXPECT_TRUE(b == nullptr || b->destroyed) << c << ", " << r;
        }
    EXPECT_NE(Map::GetBlock(kPodColumn + 3, 2), nullptr);
    EXPECT_FLOAT_EQ(pod->y + pod->bottomYOffset, 8.0f) << "on the rock's top";
    EXPECT_TRUE(pod->opening);
    ASSERT_TRUE(Until([&] { return pod->chuckingMooks; }, 1.0f));
    EXPECT_EQ(pod->openingFrame, 5);
    // Eight soldiers, half a second apart, then no more.
    ASSERT_TRUE(Until([&] { return Soldiers().size() == 8u; }, 4.5f));
    EXPECT_FALSE(pod->chuckingMooks);
    Seconds(1.0f);
    EXPECT_EQ(Soldiers().size(), 8u);
    EXPECT_EQ(pod->mookSpawnCount, 8);
}

TEST_F(ClonePodTest, SupportsThatSurviveTheCrushKeepItClosed) {
    ClonePod* pod = Pod(Vat('T'));
    ASSERT_NE(pod, nullptr);
    pod->Drop();
    Seconds(4.0f);
    EXPECT_EQ(camera_.strongShakes, 1);
    EXPECT_TRUE(pod->disturbed);
    EXPECT_FALSE(pod->opening);
    EXPECT_EQ(pod->openingFrame, 0);
    EXPECT_TRUE(Soldiers().empty());
}

TEST_F(ClonePodTest, TheThrowsGoRightAndLeftByTurnsUnlessOneSideIsBlocked) {
    struct Case {
        int rock;  // a column of rock beside the pod at the throws' height, or -1
        std::vector<float> speeds;
    };
    const Case cases[] = {
        {-1, {125, -150, 175, -200, 100, -125, 150, -175}},
        // Rock 40 to the right of the pod's left side: all go left.
        {13, {-125, -150, -175, -200, -100, -125, -150, -175}},
        // Rock 40 to its left: all go right.
        {7, {125, 150, 175, 200, 100, 125, 150, 175}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rock);
        std::vector<std::string> rows = Vat('S');
        if (c.rock >= 0) rows[2][c.rock] = rows[3][c.rock] = 'S';
        ClonePod* pod = Pod(rows);
        ASSERT_NE(pod, nullptr);
        // Settled where it hangs, its doors open: only the throws are tested.
        pod->waitingToDrop = false;
        for (engine::GameObject* part : {pod->doorsCollider.get(), pod->ceilingCollider.get()})
            if (part) part->SetActive(false);
        std::vector<float> speeds;
        for (int i = 0; i < 8; ++i) {
            const auto before = Soldiers();
            pod->SpawnMook();
            for (Mook* m : Soldiers())
                if (std::find(before.begin(), before.end(), m) == before.end()) {
                    speeds.push_back(m->xI);
                    EXPECT_FLOAT_EQ(m->yI, 150.0f);
                    EXPECT_FLOAT_EQ(m->y, kPodY + 32.0f);
                    EXPECT_FLOAT_EQ(m->x, kPodX + 16.0f + (m->xI > 0 ? 12.0f : -12.0f));
                }
        }
        EXPECT_EQ(speeds, c.speeds);
        EXPECT_FALSE(pod->chuckingMooks);
    }
}

TEST_F(ClonePodTest, AShotDropsItAndFlashesItFor0_045s) {
    ClonePod* pod = Pod();
    ASSERT_NE(pod, nullptr);
    pod->Damage(DamageObject(30, DamageType::Bullet, 0, 0, kPodX, kPodY, nullptr));
    EXPECT_EQ(pod->health, 170);
    EXPECT_EQ(pod->CurrentMaterial(), pod->hurtMaterial);
    Frames(2);  // 0.033 s
    EXPECT_EQ(pod->CurrentMaterial(), pod->hurtMaterial);
    Frames(1);  // 0.05 s
    EXPECT_EQ(pod->CurrentMaterial(), pod->normalMaterial);
    EXPECT_TRUE(pod->hasDropped);
    // Once dropped, area hits reach it, at most one per 0.06 s.
    bool shown = false;
    const DamageObject hit(10, DamageType::Bullet, 0, 0, kPodX, kPodY, nullptr);
    Frames(5);
    pod->DamageOptional(hit, shown);
    EXPECT_TRUE(shown);
    shown = false;
    EXPECT_FALSE(pod->DamageOptional(hit, shown));
    EXPECT_FALSE(shown);
    EXPECT_EQ(pod->health, 160);
    Frames(4);  // 0.067 s
    pod->DamageOptional(hit, shown);
    EXPECT_EQ(pod->health, 150);
}

TEST_F(ClonePodTest, ShotToPiecesWhileHangingItPopsUpFallsAndLiesBrokenClosed) {
    ClonePod* pod = Pod();
    ASSERT_NE(pod, nullptr);
    pod->Damage(DamageObject(200, DamageType::Explosion, 0, 0, kPodX, kPodY, nullptr));
    EXPECT_FLOAT_EQ(pod->yI, 220.0f);
    EXPECT_FLOAT_EQ(pod->y, kPodY + 1.0f);
    ASSERT_NE(pod->sprite, nullptr);
    EXPECT_FLOAT_EQ(pod->sprite->lowerLeftPixel().x, 7.0f * 32.0f) << "the broken column";
    Frames(1);
    EXPECT_GT(pod->y, kPodY + 1.0f) << "it pops up first";
    Seconds(5.0f);
    EXPECT_LT(pod->y, kPodY) << "and then lies below";
    EXPECT_FALSE(pod->disturbed) << "landed";
    EXPECT_EQ(pod->openingFrame, 0) << "its doors never move";
    EXPECT_FLOAT_EQ(pod->sprite->lowerLeftPixel().x, 7.0f * 32.0f);
    EXPECT_TRUE(Soldiers().empty());
    // Hits on the broken shell are ignored.
    const int health = pod->health;
    pod->Damage(DamageObject(5, DamageType::Bullet, 0, 0, kPodX, kPodY, nullptr));
    EXPECT_EQ(pod->health, health);
}

TEST_F(ClonePodTest, AJoinerSeesItWhereItLandedWithItsDoorsOpening) {
    Level(Vat());
    ClonePod* landed = Put<ClonePod>(kPodColumn, kPodRow, DoodadType::Vehicle, 6);
    ClonePod* hanging = Put<ClonePod>(kPodColumn + 10, kPodRow, DoodadType::Vehicle, 6);
    ClonePod* joined = Put<ClonePod>(kPodColumn + 20, kPodRow, DoodadType::Vehicle, 6);
    ASSERT_TRUE(landed && hanging && joined);
    landed->Drop();
    ASSERT_TRUE(Until([&] { return !landed->disturbed; }, 4.0f));
    // The pod that never moved writes nothing, and a joiner's stays hanging.
    VantorStream still;
    hanging->PackState(still);
    VantorStream stillIn(still.ByteArray());
    joined->UnpackState(stillIn);
    EXPECT_FALSE(joined->hasDropped);
    EXPECT_FLOAT_EQ(joined->y, kPodY);
    VantorStream out;
    landed->PackState(out);
    VantorStream in(out.ByteArray());
    joined->UnpackState(in);
    EXPECT_TRUE(joined->hasDropped);
    EXPECT_TRUE(joined->opening);
    EXPECT_FLOAT_EQ(joined->x, landed->x);
    EXPECT_FLOAT_EQ(joined->y, landed->y);
    EXPECT_FLOAT_EQ(joined->transform().position().y, landed->y);
}

}  // namespace
