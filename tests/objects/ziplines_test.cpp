// Ziplines: a falling hero grabs a cable, slides down a sloped one at 200 a
// second and lets go 16 before the low end with a push along the cable; on a
// level cable it rides the way it faced, stops when it presses back and then
// climbs at 60 a second; a telephone wire throws it up; heroes pressing down,
// dead ones and ones below the cable never grab; two poles make one cable from
// the higher one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../ai/seated_hero.hpp"
#include "../units/character_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "heroes/roster/ulgarth.hpp"
#include "map/doodad_info.hpp"
#include "objects/hanging_things.hpp"
#include "objects/zip_line.hpp"

namespace {
using namespace units_test;

// A hero that notes the pushes it is given.
class PushedHero : public TestMarvadiAnim {
    KAVOX_COMPONENT(PushedHero, TestMarvadiAnim)

  public:
    struct Push {
        float xI, xIBlast, yIBlast;
    };
    std::vector<Push> pushes;
    void SetVelocity(DamageType type, float a, float b, float c) override {
        pushes.push_back({a, b, c});
        TestMarvadiAnim::SetVelocity(type, a, b, c);
    }
};
KAVOX_REGISTER(PushedHero) {}

constexpr float kStep = 1.0f / 60.0f;

class Ziplines : public CharacterTest {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();

    void SetUp() override { MakeLevel(60, 40); }

    ZipLine& Cable(engine::Vector3 from, engine::Vector3 to, bool telephone = false) {
        auto& line = engine_.CreateObject("cable").AddComponent<ZipLine>();
        line.fromAnchorPoint = from;
        line.toAnchorPoint = to;
        line.isTelephoneLine = telephone;
        return line;
    }
    // Player 0's hero at (x, y), falling at `yI`, facing `facing`; when `run`,
    // after a first frame of its own far off (heroes ride by their own frame
    // time, set in their first frame).
    template <class H = PushedHero>
    H& Hero(float x, float y, float yI = -20.0f, int facing = 1, bool run = true) {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({x, y, 0.0f});
        go.transform().SetLocalScale({static_cast<float>(facing), 1.0f, 1.0f});
        auto& hero = go.AddComponent<H>();
        hero.SetUpHero(0, false);
        hero.player = input;
        ai_test::SeatHero(hero, 0);
        if (run) {
            hero.SetXY(-500.0f, y);
            Frames(1);
        }
        hero.SetXY(x, y);
        hero.SetPosition();
        hero.yI = yI;
        return hero;
    }
    void Hold(bool left, bool right, bool fire = false, bool down = false) {
        UnitButtons b = Buttons(left, right, false, down);
        b.fire = fire;
        input->Set(b);
    }
};

TEST_F(Ziplines, ASlopedCableIsSlidDownAndLeftSixteenBeforeItsLowEnd) {
    // From (100, 300) down to (420, 220): the grab height at x 200 is 259.
    ZipLine& line = Cable({100, 300, 0}, {420, 220, 0});
    PushedHero& hero = Hero(200.0f, 262.0f);
    Frames(1);
    ASSERT_EQ(hero.attachedToZipline.get(), &line);
    const float len = std::hypot(320.0f, 80.0f);
    const float start = line.ziplineProgress.at(0);
    // Taken on where it touched, then one frame of sliding.
    EXPECT_NEAR(start, 100.0f / 320.0f * len + 200.0f * kStep, 0.05f);
    Frames(10);
    EXPECT_NEAR(line.ziplineProgress.at(0) - start, 10 * 200.0f * kStep, 0.05f);
    EXPECT_TRUE(hero.slidingOnZipline);
    EXPECT_EQ(hero.xI, 0.0f);

    // Hanging below the cable, lower at mid-cable than at the ends.
    while (hero.attachedToZipline && line.ziplineProgress.at(0) < len / 2) Frames(1);
    Frames(6);
    const float straight = 300.0f - 80.0f * (hero.x - 100.0f) / 320.0f;
    EXPECT_LT(hero.y, straight - 16.0f - 12.0f);

    float last = 0.0f;
    while (hero.attachedToZipline) {
        last = line.ziplineProgress.at(0);
        Frames(1);
    }
    // Let go in the frame that finds it past 16 before the end.
    EXPECT_GT(last, len - 16.0f);
    EXPECT_LT(last - 200.0f * kStep, len - 16.0f);
    ASSERT_FALSE(hero.pushes.empty());
    const float dx = 320.0f / len, dy = -80.0f / len;
    EXPECT_NEAR(hero.pushes.front().xI, dx * 200.0f * 0.33f, 0.01f);
    EXPECT_NEAR(hero.pushes.front().xIBlast, dx * 200.0f * 0.66f, 0.01f);
    EXPECT_NEAR(hero.pushes.front().yIBlast, dy * 200.0f, 0.01f);
    EXPECT_TRUE(line.attachedUnits.empty());
}

TEST_F(Ziplines, ALevelCableIsRiddenTheWayTheHeroFacesAndClimbedByHand) {
    ZipLine& line = Cable({100, 300, 0}, {500, 300, 0});
    PushedHero& hero = Hero(300.0f, 287.0f, -20.0f, -1);  // faces left
    Frames(1);
    ASSERT_TRUE(hero.attachedToZipline);
    EXPECT_EQ(line.ziplineDirection.at(0), -1.0f);
    float p = line.ziplineProgress.at(0);
    Frames(6);
    EXPECT_NEAR(line.ziplineProgress.at(0), p - 6 * 200.0f * kStep, 0.05f);

    // Pressing the other way stops it; from then on it climbs where it is held.
    const struct {
        bool left, right, fire;
        float perFrame;
    } steps[] = {
        {false, true, false, 60.0f * kStep},  // stops, then climbs right
        {false, true, true, 0.0f},            // fire held: it hangs still
        {true, false, false, -60.0f * kStep},
        {false, false, false, 0.0f},  // let go of the pad: direction 0, no slide
    };
    for (const auto& s : steps) {
        Hold(s.left, s.right, s.fire);
        Frames(2);  // the first press may turn the direction to 0
        p = line.ziplineProgress.at(0);
        Frames(5);
        EXPECT_NEAR(line.ziplineProgress.at(0), p + 5 * s.perFrame, 0.05f)
            << s.left << s.right << s.fire;
    }
    EXPECT_EQ(line.ziplineDirection.at(0), 0.0f);

    // Climbing within 8 of the start lets go.
    Hold(true, false);
    while (hero.attachedToZipline && line.ziplineProgress.at(0) > 0.0f) Frames(1);
    EXPECT_FALSE(hero.attachedToZipline);
    EXPECT_NEAR(hero.x, 108.0f, 2.0f);
}

TEST_F(Ziplines, ClimbingASteepCableCountsItsLengthNotItsSpan) {
    // Down to the left, 100 across and 200 along: a hero 150 along climbing
    // back up is still on it (within 8 of the span would have let it go).
    const float rise = std::sqrt(200.0f * 200.0f - 100.0f * 100.0f);
    ZipLine& line = Cable({300, 300 + rise, 0}, {200, 300, 0});
    const float x = 300.0f - 75.0f, cableY = 300.0f + rise * 0.25f;
    PushedHero& hero = Hero(x, cableY - 16.0f + 3.0f);
    Frames(1);
    ASSERT_TRUE(hero.attachedToZipline);
    EXPECT_NEAR(line.ziplineProgress.at(0), 150.0f + 200.0f * kStep, 0.05f);
    Hold(false, true);
    Frames(10);
    EXPECT_TRUE(hero.attachedToZipline);
    EXPECT_LT(line.ziplineProgress.at(0), 150.0f);
}

TEST_F(Ziplines, ATelephoneWireThrowsTheHeroUpTheWayItFaces) {
    ZipLine& line = Cable({100, 300, 0}, {500, 300, 0}, true);
    PushedHero& hero = Hero(300.0f, 287.0f, -20.0f, -1);
    Frames(1);
    ASSERT_TRUE(hero.attachedToZipline);
    line.DetachUnit(&hero);
    ASSERT_EQ(hero.pushes.size(), 1u);
    EXPECT_NEAR(hero.pushes[0].xI, -200.0f * 0.33f, 0.01f);
    EXPECT_EQ(hero.pushes[0].xIBlast, -5.0f);
    EXPECT_EQ(hero.pushes[0].yIBlast, 280.0f);
    EXPECT_FALSE(hero.attachedToZipline);
    // A second release of a hero no longer on it does nothing.
    line.DetachUnit(&hero);
    EXPECT_EQ(hero.pushes.size(), 1u);
}

TEST_F(Ziplines, OnlyAFallingLiveHeroNotPressingDownGrabs) {
    // The grab height of a level cable at 300 is 284.
    const struct {
        const char* what;
        float y, yI;
        bool down, dead, grabs;
    } cases[] = {
        {"just above, falling", 287.0f, -20.0f, false, false, true},
        {"crossing it this frame", 290.0f, -600.0f, false, false, true},
        {"just above, rising", 287.0f, 40.0f, false, false, false},
        {"too far above", 295.0f, -20.0f, false, false, false},
        {"below it", 280.0f, -20.0f, false, false, false},
        {"pressing down", 287.0f, -20.0f, true, false, false},
        {"dead", 287.0f, -20.0f, false, true, false},
    };
    ZipLine& line = Cable({100, 300, 0}, {500, 300, 0});
    Frames(1);  // the cable starts
    for (const auto& c : cases) {
        PushedHero& hero = Hero(300.0f, c.y, c.yI, 1, false);
        hero.down = c.down;
        if (c.dead) hero.health = 0;
        EXPECT_EQ(line.ShouldUnitAttach(&hero) && hero.health > 0, c.grabs) << c.what;
        // Attaching refuses only the dead.
        line.AttachUnit(&hero);
        EXPECT_EQ(line.IsRiding(&hero), !c.dead) << c.what;
        line.DetachUnit(&hero);
        EXPECT_FALSE(line.IsRiding(&hero));
        engine_.DestroyImmediate(hero.gameObject());
    }
}

TEST_F(Ziplines, TheSwordHeroFallsThroughACableWhileHisSlamRuns) {
    ZipLine& line = Cable({100, 300, 0}, {500, 300, 0});
    for (const bool slamming : {true, false}) {
        Ulgarth& hero = Hero<Ulgarth>(300.0f, 287.0f);
        // Coming down from the leap, the slam waiting for the ground.
        hero.usingSpecial = hero.readyForBlast = slamming;
        Frames(1);
        EXPECT_EQ(line.IsRiding(&hero), !slamming) << slamming;
        EXPECT_EQ(hero.attachedToZipline.get() == &line, !slamming) << slamming;
        line.DetachUnit(&hero);
        engine_.DestroyImmediate(hero.gameObject());
    }
}

TEST_F(Ziplines, TwoPolesMakeOneCableFromTheHigherOne) {
    zipline_templates::Register(engine_, "Pole", "Cable");
    auto pole = [&](int c, int r) {
        auto info = std::make_shared<DoodadInfo>(GridPoint::New(c, r), DoodadType::Zipline, 0);
        auto& go = engine_.Instantiate(engine_.Template("Pole"), {16.0f * c, 16.0f * r, 5.0f},
                                       engine::Quaternion::identity());
        info->entity = &go;
        Map::GetMapData()->DoodadList().push_back(info);
        return go.GetComponent<ZiplinePoint>();
    };
    ZiplinePoint* low = pole(30, 4);
    ZiplinePoint* high = pole(10, 12);
    ZiplinePoint* alone = pole(40, 4);
    Map::ResetZiplines();
    ASSERT_TRUE(low->zipLine);
    EXPECT_EQ(low->zipLine, high->zipLine);
    EXPECT_EQ(low->otherPoint.get(), high);
    EXPECT_TRUE(high->isStartPoint);
    EXPECT_FALSE(low->isStartPoint);
    EXPECT_FALSE(alone->zipLine);
    const ZipLine& line = *high->zipLine;
    // The from anchor is the high pole's, the cable's ends 7 in from the poles.
    EXPECT_EQ(line.fromAnchorPoint.x, 160.0f + 7.0f);
    EXPECT_EQ(line.toAnchorPoint.x, 480.0f - 7.0f);
    EXPECT_GT(line.fromAnchorPoint.y, line.toAnchorPoint.y);

    // Relinking leaves one cable; a pole taken away takes it with it.
    Map::ResetZiplines();
    Frames(1);
    EXPECT_EQ(engine_.FindObjectsOfType<ZipLine>().size(), 1u);
    engine_.DestroyImmediate(low->gameObject());
    Frames(1);
    EXPECT_FALSE(high->zipLine);
    EXPECT_FALSE(high->otherPoint);
    EXPECT_TRUE(engine_.FindObjectsOfType<ZipLine>().empty());
}

// A washing line: washing pegged from the left anchor every 8 or 16 up to 15
// short of the right one, hanging at the line's height (2 above it) with its
// top along the slope; a hero riding the line drags the washing near him down.
TEST_F(Ziplines, WashingHangsAlongItsLineAndSagsUnderARider) {
    for (const char* name : {"Test Shirt", "Test Sock"})
        engine_.RegisterTemplate(name, [](engine::GameObject& go) {
            go.AddComponent<WashingLineHangingItem>();
            go.AddComponent<engine::SpriteSM>().SetSize(8.0f, 12.0f);
        });
    auto washing = [&](const ZipLine& line) {
        std::vector<WashingLineHangingItem*> out;
        for (auto* item : engine_.FindObjectsOfType<WashingLineHangingItem>())
            if (item->zipLine.get() == &line) out.push_back(item);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
            return a->transform().position().x < b->transform().position().x;
        });
        return out;
    };
    // Too short for any: the first would lie past the right anchor less 15.
    ZipLine& shortLine = Cable({100, 200, 0}, {122, 200, 0});
    shortLine.hangingObjects = {"Test Shirt"};
    // Rising 1 in 5 to the left.
    ZipLine& line = Cable({100, 300, 0}, {400, 240, 0});
    line.hangingObjects = {"Test Shirt", "Test Sock"};
    Frames(2);
    EXPECT_TRUE(washing(shortLine).empty());
    const auto items = washing(line);
    ASSERT_GE(items.size(), 18u);
    ASSERT_LE(items.size(), 36u);
    float last = 100.0f;
    for (WashingLineHangingItem* item : items) {
        const engine::Vector3 p = item->transform().position();
        const float gap = p.x - last;
        EXPECT_TRUE(std::abs(gap - 8.0f) < 1e-3f || std::abs(gap - 16.0f) < 1e-3f) << gap;
        last = p.x;
        EXPECT_NEAR(p.y, 300.0f - 0.2f * (p.x - 100.0f) + 2.0f, 1e-3f);
        // Half the line's drop across its 8 wide.
        EXPECT_NEAR(item->GetComponent<engine::SpriteSM>()->skewY(), -0.8f, 1e-3f);
    }
    EXPECT_LE(last, 400.0f - 15.0f);

    // A hero grabs the line at x 250 (grab height 254) and drags it down there.
    PushedHero& hero = Hero(250.0f, 257.0f);
    Frames(2);
    ASSERT_EQ(hero.attachedToZipline.get(), &line);
    const auto nearest = *std::min_element(items.begin(), items.end(), [&](auto* a, auto* b) {
        return std::abs(a->transform().position().x - hero.x) <
               std::abs(b->transform().position().x - hero.x);
    });
    const engine::Vector3 p = nearest->transform().position();
    EXPECT_LT(p.y, 300.0f - 0.2f * (p.x - 100.0f) + 2.0f - 4.0f);
    EXPECT_NEAR(p.y, line.GetYPos(p.x) + 2.0f, 1e-3f);
}

}  // namespace
