// A unit held on an impaler rides it as its parent, but no further than 3 past
// the point where it was struck against the push that impaled it; along the push
// it follows all the way.

#include <gtest/gtest.h>

#include "character_fixture.hpp"

namespace {
using namespace units_test;

class ImpaledParent : public CharacterTest {
  protected:
    void SetUp() override { FlatLevel(40, 10); }
};

TEST_F(ImpaledParent, TheImpalerDragsTheUnitAtMostThreePastWhereItStruck) {
    struct Case {
        float push;  // the impaling push's xI: its sign is the impaled direction
        float move;  // the impaler's move a frame
        float x;     // where the unit ends, struck at 200
    } cases[] = {
        {-100.0f, 5.0f, 203.0f},   // pushed left, dragged right: held at +3
        {100.0f, -5.0f, 197.0f},   // pushed right, dragged left: held at -3
        {-100.0f, -5.0f, 170.0f},  // along the push: all the way
        {100.0f, 5.0f, 230.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.push << " " << k.move);
        Character ch = MakeHero(engine_, 200.0f, kFloor);
        Frames(2);
        TestMarvadiAnim& u = *ch.unit;
        auto& spike = engine_.CreateObject("impaler");
        spike.transform().SetPosition({200.0f, kFloor, 0.0f});
        u.SetXY(200.0f, kFloor);
        u.Impale(&spike.transform(), {0.0f, 0.0f, 0.0f}, 0, k.push, 0.0f, 0.0f, 0.0f);
        Frames(1);  // the impaler becomes the parent
        for (int i = 0; i < 6; ++i) {
            const engine::Vector3 at = spike.transform().position();
            spike.transform().SetPosition({at.x + k.move, at.y, at.z});
            Frames(1);
        }
        EXPECT_NEAR(u.x, k.x, 0.5f);
        engine_.Destroy(u.gameObject());
        engine_.Destroy(spike);
        Frames(1);
    }
}

}  // namespace
