// A zipline on two peers: the joiner's hero falls onto the cable and slides
// down it; only its owner moves it along, the host's copy follows the hero's
// own sync (not moved twice), and both peers see it let go near the low end.

#include "../players/players_fixture.hpp"

#include <cmath>
#include <vector>

#include "objects/zip_line.hpp"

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
};

TEST_F(ZiplinePeers, OnlyTheOwnerSlidesItsHeroAndTheOtherPeerFollows) {
    // The joiner drops its hero just above the grab height at x 150 (114).
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        hero->SetXY(150.0f, 117.0f);
        hero->SetPosition();
        hero->yI = -20.0f;
        return 0;
    });
    peers.Step(2);
    ASSERT_TRUE(lines[1]->IsRiding(HeroOn(1, 1))) << "the owner's cable holds it";
    const float start = HeroOn(1, 1)->x;

    // Half a second of sliding at 200 a second along a cable 0.98 level.
    peers.Step(30);
    const float slid = HeroOn(1, 1)->x - start;
    const float dirX = 300.0f / std::hypot(300.0f, 60.0f);
    EXPECT_NEAR(slid, 30 * 200.0f / 60.0f * dirX, 12.0f);
    // The host's copy goes where the owner put it, a few frames late as the
    // hero's sync goes, and never ahead of it: the host does not move it too.
    std::vector<float> path;
    for (int f = 0; f < 20; ++f) {
        peers.Step(1);
        path.push_back(HeroOn(1, 1)->x);
        const float copy = HeroOn(0, 1)->x;
        EXPECT_LE(copy, path.back() + 0.01f) << f;
        if (path.size() > 8) EXPECT_GE(copy, path[path.size() - 9] - 0.01f) << f;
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
