// Tube mouths: a soldier standing in a mouth is swallowed, carried through the
// tube and spat out of the far mouth once, at 350 along its outward direction
// and 8 lower from a sideways mouth; a swallow under a taken id is refused.

#include <cmath>

#include "../terrain/terrain_fixture.hpp"
#include "net/registry.hpp"
#include "objects/alien_transport.hpp"
#include "terrain/mouth_block.hpp"
#include "units/character_controller.hpp"

using terrain_test::TerrainFixture;

TEST(TubeExit, ASlowObjectLeavesAt350AndAFastShotKeepsItsSpeed) {
    const struct {
        engine::Vector3 up;
        float digest, xI, yI;
    } cases[] = {{{1, 0, 0}, 80.0f, 350.0f, 0.0f},
                 {{0, 1, 0}, 100.0f, 0.0f, 350.0f},
                 {{-1, 0, 0}, 500.0f, -500.0f, 0.0f}};
    for (const auto& k : cases) {
        const engine::Vector2 v = AssMouthTransportWrapper::ExitSpeed(k.up, k.digest);
        EXPECT_FLOAT_EQ(v.x, k.xI);
        EXPECT_FLOAT_EQ(v.y, k.yI);
    }
}

class TubeMouths : public TerrainFixture {
  protected:
    // A tube along row 2 from column 3 to 7, over stone; mouths at 2 and 8.
    void Tube() {
        Level({"...........", "...........", "...JJJJJ...", "SSSSSSSSSSS"});
        for (int c = 3; c <= 7; ++c) ASSERT_NE(At<AssMouthBlock>(c, 1), nullptr) << c;
        Frames(2);
    }
    static AssMouthOrifice* Mouth(int c) {
        auto* b = At<AssMouthBlock>(c, 1);
        return b && b->orificeInstance ? b->orificeInstance->GetComponent<AssMouthOrifice>()
                                       : nullptr;
    }
    TestMarvadiAnim* SoldierAt(int c, int r) {
        DoodadInfo info(GridPoint::New(c, r), DoodadType::Mook, 0);
        EXPECT_NE(Map::Instance()->PlaceDoodad(info), nullptr);
        Frames(1);
        for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            if (std::abs(u->x - Map::GetCenterPosition(c, r).x) < 8.0f) return u;
        return nullptr;
    }
    int Carriers() {
        return static_cast<int>(engine_.FindObjectsOfType<AssMouthTransportWrapper>().size());
    }
};

TEST_F(TubeMouths, ASoldierInTheMouthRidesThroughAndIsSpatOutOfTheFarEndOnce) {
    Tube();
    AssMouthOrifice* in = Mouth(3);
    AssMouthOrifice* out = Mouth(7);
    ASSERT_TRUE(in && out);
    EXPECT_NEAR(in->Up().x, -1.0f, 1e-4f);
    EXPECT_NEAR(out->Up().x, 1.0f, 1e-4f);
    engine::Ref<TestMarvadiAnim> soldier = SoldierAt(2, 1);
    ASSERT_TRUE(soldier);
    soldier->xI = soldier->yI = 0.0f;
    ASSERT_TRUE(in->TryConsumeObject(soldier.get()));
    Frames(1);
    EXPECT_EQ(Carriers(), 1);
    EXPECT_FALSE(soldier->enabled()) << "carried, its own steps stopped";
    bool hidden = false;
    int frames = 0;
    for (; frames < 60 * 4 && Carriers() > 0; ++frames) {
        Frames(1);
        hidden = hidden || (soldier && !soldier->gameObject().activeSelf());
    }
    ASSERT_TRUE(soldier);
    EXPECT_TRUE(hidden) << "hidden between two cells";
    EXPECT_EQ(Carriers(), 0) << "the carrier goes at the exit";
    EXPECT_TRUE(soldier->enabled());
    EXPECT_TRUE(soldier->gameObject().activeSelf());
    // Out of the right mouth, moving right; the mouth will not take it back at once.
    EXPECT_GT(soldier->x, out->transform().position().x - 8.0f);
    int carriersAfter = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        carriersAfter = std::max(carriersAfter, Carriers());
    }
    EXPECT_EQ(carriersAfter, 0);
}

TEST_F(TubeMouths, AUnitWalkingOutOfTheMouthIsNotSwallowed) {
    Tube();
    // Placed out of the mouth's reach, then stood in it.
    engine::Ref<TestMarvadiAnim> soldier = SoldierAt(0, 1);
    ASSERT_TRUE(soldier);
    AssMouthOrifice* in = Mouth(3);
    const engine::Vector3 q = in->transform().position() - in->Up();
    soldier->SetXY(q.x, q.y - 8.0f);
    soldier->xI = -60.0f;  // away from the tube, along the mouth's outward direction
    soldier->yI = 0.0f;
    EXPECT_FALSE(in->TryConsumeObject(soldier.get()));
    soldier->xI = 0.0f;
    EXPECT_TRUE(in->TryConsumeObject(soldier.get())) << "standing still it is";
}

TEST_F(TubeMouths, ASwallowUnderATakenIdMakesNoCarrier) {
    Tube();
    engine::Ref<TestMarvadiAnim> soldier = SoldierAt(0, 1);
    ASSERT_TRUE(soldier);
    // The soldier's own id is taken.
    const NID taken = Registry::GetNID(soldier->gameObject());
    Mouth(3)->ConsumeRPC(soldier.get(), taken);
    Frames(1);
    EXPECT_EQ(Carriers(), 0);
    EXPECT_TRUE(soldier->enabled());
    // A free id of this peer's own range is accepted.
    Mouth(3)->ConsumeRPC(soldier.get(), Registry::AllocatePlayerUniqueID());
    Frames(1);
    EXPECT_EQ(Carriers(), 1);
}
