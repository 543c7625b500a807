// A zipline on two peers: the joiner's hero falls onto the cable and slides
// down it; only its owner moves it along, the host's copy follows the hero's
// own sync (not moved twice) and hangs on the host's cable as the owner says,
// and both peers see it let go near the low end or on a jump.

#include "../players/players_fixture.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/mesh.hpp"
#include "objects/zip_line.hpp"
#include "units/unit_input_source.hpp"

namespace {

using players_test::PlayerPeers;

class ZiplinePeers : public PlayerPeers {
  protected:
    std::vector<ZipLine*> lines;

    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, 2);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 1) && HeroOn(1, 1));
        // The same cable on each peer, from (100, 140) down to (400, 80).
        for (std::size_t i : {0u, 1u})
            lines.push_back(On(i, [] {
                auto& line =
                    engine::Engine::Current().CreateObject("cable").AddComponent<ZipLine>();
                line.fromAnchorPoint = {100, 140, 0};
                line.toAnchorPoint = {400, 80, 0};
                return &line;
            }));
        peers.Step(2);
    }

    // The joiner drops its hero just above the grab height at x 150 (114).
    void JoinerGrabs() {
        On(1, [&] {
            TestMarvadiAnim* hero = HeroOn(1, 1);
            hero->SetXY(150.0f, 117.0f);
            hero->SetPosition();
            hero->yI = -20.0f;
            return 0;
        });
        peers.Step(2);
    }
    // The host's copy of the joiner's hero: on which cable it hangs, and how far along.
    float HostsCopyProgress() {
        return On(0, [&] {
            TestMarvadiAnim* copy = HeroOn(0, 1);
            ZipLine* line = lines[0];
            for (std::size_t i = 0; i < line->attachedUnits.size(); ++i)
                if (line->attachedUnits[i].get() == copy) return line->ziplineProgress[i];
            return -1.0f;
        });
    }
};

TEST_F(ZiplinePeers, OnlyTheOwnerSlidesItsHeroAndTheOtherPeerFollows) {
    JoinerGrabs();
    ASSERT_TRUE(lines[1]->IsRiding(HeroOn(1, 1))) << "the owner's cable holds it";
    // Within the sync's delay the host's copy hangs on the host's cable too,
    // is drawn hanging (the cable bends down to its hands) and slides.
    for (int f = 0; f < 30 && !lines[0]->IsRiding(HeroOn(0, 1)); ++f) peers.Step(1);
    ASSERT_TRUE(lines[0]->IsRiding(HeroOn(0, 1))) << "the copy hangs on the host's cable";
    EXPECT_EQ(HeroOn(0, 1)->attachedToZipline.get(), lines[0]);
    peers.Step(6);
    EXPECT_TRUE(HeroOn(0, 1)->slidingOnZipline);
    On(0, [&] {
        auto* cable = lines[0]->GetComponent<engine::LineRenderer>();
        EXPECT_EQ(cable->positionCount(), 3);
        EXPECT_NEAR(cable->GetPosition(1).x, HeroOn(0, 1)->x, 6.0f) << "the hands' point";
        return 0;
    });

    // Half a second of sliding at 200 a second along a cable 0.98 level.
    const float start = HeroOn(1, 1)->x;
    peers.Step(30);
    const float slid = HeroOn(1, 1)->x - start;
    const float dirX = 300.0f / std::hypot(300.0f, 60.0f);
    EXPECT_NEAR(slid, 30 * 200.0f / 60.0f * dirX, 12.0f);
    // The host's copy goes where the owner put it, a few frames late as the
    // hero's sync goes, and never ahead of it: the host does not move it too.
    // Its place along the host's cable is the owner's, as late.
    const float distance = std::hypot(300.0f, 60.0f);
    std::vector<float> path;
    for (int f = 0; f < 20; ++f) {
        peers.Step(1);
        path.push_back(HeroOn(1, 1)->x);
        const float copy = HeroOn(0, 1)->x;
        EXPECT_LE(copy, path.back() + 0.01f) << f;
        if (path.size() > 8) {
            EXPECT_GE(copy, path[path.size() - 9] - 0.01f) << f;
        }
        const float along = (copy - 100.0f) * distance / 300.0f;
        EXPECT_NEAR(HostsCopyProgress(), along, 8.0f) << f;
    }

    // Down at the low end both let it go; the hero lands past the cable's end.
    for (int f = 0; f < 240 && lines[1]->IsRiding(HeroOn(1, 1)); ++f) peers.Step(1);
    EXPECT_FALSE(lines[1]->IsRiding(HeroOn(1, 1)));
    peers.Step(60);
    EXPECT_FALSE(lines[0]->IsRiding(HeroOn(0, 1)));
    EXPECT_GT(HeroOn(1, 1)->x, 400.0f - 16.0f - 8.0f);
    EXPECT_NEAR(HeroOn(0, 1)->x, HeroOn(1, 1)->x, 1.0f) << "at rest, in one place";
}

}  // namespace

TEST_F(ZiplinePeers, AJumpLetsGoOnBothPeersAndABrokenRideChangesNothing) {
    auto input = std::make_shared<ScriptedUnitInput>();
    On(1, [&] {
        HeroOn(1, 1)->player = input;
        return 0;
    });
    JoinerGrabs();
    for (int f = 0; f < 30 && !lines[0]->IsRiding(HeroOn(0, 1)); ++f) peers.Step(1);
    ASSERT_TRUE(lines[0]->IsRiding(HeroOn(0, 1)));

    // Rides that are not the owner's word in its right form leave the copy
    // hanging where it is: too short, not finite, a cable that is not there.
    On(0, [&] {
        TestMarvadiAnim* copy = HeroOn(0, 1);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        for (const std::vector<float>& ride :
             {std::vector<float>{100, 140, 400}, std::vector<float>{100, 140, 400, 80, nan, 1},
              std::vector<float>{0, 0, 50, 50, 10, 1}}) {
            ZipLine::FollowRide(*copy, ride);
            EXPECT_TRUE(lines[0]->IsRiding(copy)) << ride.size();
        }
        return 0;
    });

    // Mid-cable the owner jumps off: both peers let go, and the copy rises
    // above where it hung.
    peers.Step(20);
    const float hung = HeroOn(0, 1)->y;
    UnitButtons jump;
    jump.buttonJump = true;
    input->Queue(jump, 3);
    input->Queue(UnitButtons{}, 1);
    peers.Step(4);
    EXPECT_FALSE(lines[1]->IsRiding(HeroOn(1, 1)));
    for (int f = 0; f < 30 && lines[0]->IsRiding(HeroOn(0, 1)); ++f) peers.Step(1);
    EXPECT_FALSE(lines[0]->IsRiding(HeroOn(0, 1)));
    EXPECT_EQ(HeroOn(0, 1)->attachedToZipline.get(), nullptr);
    float highest = HeroOn(0, 1)->y;
    for (int f = 0; f < 20; ++f) {
        peers.Step(1);
        highest = std::max(highest, HeroOn(0, 1)->y);
    }
    EXPECT_GT(highest, hung + 10.0f);
}
