// The teleport flex in play: the first flex launches the marker 15 above the
// hero, the direction buttons push it, and the second flex brings the hero to
// 10 below it; with a soldier beside the marker the hero lands on him and
// crushes him for 41. Straying more than 98 from the hero teleports him at
// once. The marker passes through walls.

#include <algorithm>
#include <string>
#include <vector>

#include "flex_fixture.hpp"
#include "projectiles/bullets/remote_bullets.hpp"

namespace {
using namespace flex_test;

// What the teleport shows and sounds like, beside the flex effects.
class TeleportLog : public EffectLog {
  public:
    std::vector<std::string> sounds;
    int flashesOut = 0, bursts = 0;
    void PlaySound(const std::string& clip, float, engine::Vector3, float) override {
        sounds.push_back(clip);
    }
    void TeleportFlexOut(float, float) override { ++flashesOut; }
    void ShowTeleportFlexExplosion(float, float) override { ++bursts; }
};

class TeleportFlex : public HeroFixture {
  protected:
    TeleportLog seen;
    TeleportFlex() {
        EffectFeedback::Install(&seen);
        MakeHero();
        GivePower(PickupType::FlexTeleport);
    }
    // A fresh press of the flex button, held for `frames` frames, then let go.
    void Flex(int frames = 3) {
        UnitButtons press;
        press.buttonGesture = true;
        input->Queue(press, frames);
        input->Queue(UnitButtons{}, 2);
        Frames(frames + 2);
    }
    RemoteTeleportTarget* Marker() {
        auto all = engine_.FindObjectsOfType<RemoteTeleportTarget>();
        return all.size() == 1 ? all[0] : nullptr;
    }
};

TEST_F(TeleportFlex, TheSecondFlexBringsTheHeroBelowTheMarker) {
    Flex();
    engine::Ref<RemoteTeleportTarget> marker = Marker();
    ASSERT_TRUE(marker);
    EXPECT_EQ(hero->remoteProjectile.get(), marker.get());
    EXPECT_NEAR(marker->y, hero->y + 12.0f, 0.01f);
    // Up for a few frames: the marker climbs at 120 and then drifts to a stop.
    UnitButtons up;
    up.up = true;
    input->Queue(up, 20);
    input->Queue(UnitButtons{}, 10);
    Frames(30);
    ASSERT_TRUE(marker);
    EXPECT_FLOAT_EQ(marker->yI, 0.0f);
    const float mx = marker->x, my = marker->y;
    EXPECT_GT(my, hero->y + 40.0f);
    Flex();
    EXPECT_FALSE(marker);
    EXPECT_FALSE(hero->remoteProjectile);
    // Seen and heard once: the flash where he left, the burst where he lands.
    EXPECT_EQ(seen.flashesOut, 1);
    EXPECT_EQ(seen.bursts, 1);
    EXPECT_EQ(std::count(seen.sounds.begin(), seen.sounds.end(), "teleport_zap"), 1);
    // Where it was put, less the frames it fell since.
    EXPECT_NEAR(hero->x, mx, 0.01f);
    EXPECT_LT(hero->y, my - 10.0f + 0.01f);
    EXPECT_GT(hero->y, my - 20.0f);
}

TEST_F(TeleportFlex, TheHeroLandsOnASoldierBesideTheMarkerAndCrushesHim) {
    auto& soldier = Soldier(hero->x + 40.0f, 100);
    Flex();
    RemoteTeleportTarget* marker = Marker();
    ASSERT_NE(marker, nullptr);
    marker->SetXY(soldier.x - 6.0f, soldier.y + 8.0f);
    soldier.SetInvulnerable(false);
    soldier.SetInvulnerableTime(0.0f);
    const int before = soldier.health;
    marker->Death();
    EXPECT_NEAR(hero->x, soldier.x, 0.01f);
    EXPECT_EQ(soldier.health, before - 41);
}

TEST_F(TeleportFlex, StrayingPastTheLeashTeleportsAtOnce) {
    Flex();
    engine::Ref<RemoteTeleportTarget> marker = Marker();
    ASSERT_TRUE(marker);
    marker->SetXY(hero->x + 99.0f, hero->y);
    Frames(1);
    EXPECT_FALSE(marker);
    EXPECT_NEAR(hero->x, 100.0f + 99.0f, 2.0f);
}

// Pushed along inside the floor, the marker flies on; the ground is unhurt.
TEST_F(TeleportFlex, TheMarkerPassesThroughWalls) {
    Flex();
    engine::Ref<RemoteTeleportTarget> marker = Marker();
    ASSERT_TRUE(marker);
    const int c = Map::GetCollumn(hero->x + 20.0f), r = 0;
    ASSERT_TRUE(Map::IsBlockSolid(c, r));
    Block* ground = Front(c, r);
    const int health = ground->health;
    const float x0 = hero->x - 10.0f;
    marker->SetXY(x0, 0.0f);
    marker->SetSpeed(120.0f, 0.0f);
    Frames(8);
    ASSERT_TRUE(marker);
    EXPECT_GT(marker->x, x0 + 5.0f);
    EXPECT_EQ(ground->health, health);
}

}  // namespace
