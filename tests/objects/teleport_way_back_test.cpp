// The teleport doors, timed on a bare floor (no enemy near to spoil the trip):
// the hero walks to the door, slips behind it (drawn 11 deeper) and goes
// through once two cells on, or a second after the use when he cannot get
// there; the paid door's chains unwind in nine steps 0.05 s apart, 64 pixels
// each; the bubble shows while a hero is near and no enemy, with the purse for
// a paid door. Going back through the exit, the entrance bursts open when the
// exit's own teleport runs, and the exit's time (2 s) after that the hero is
// back at the entrance, the ground about it blasts and the hero is thrown up at
// 150.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "map/doodad_info.hpp"
#include "objects/teleport_door.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_inventory.hpp"
#include "players/player_templates.hpp"
#include "units/character_controller.hpp"

namespace {

// The theme's door templates by variation: a plain enemy door, the teleport
// entrance and its exit.
constexpr int kPlainDoor = 0, kEntrance = 2, kExit = 3;

// What the door asks to be shown: its bubble shown and sent away, the purse.
struct SignsSeen : EffectFeedback, HudFeedback {
    int shown = 0, sentAway = 0, dollars = 0;
    void ShowBubble(engine::Object*) override { ++shown; }
    void SendBubbleAway(engine::Object*) override { ++sentAway; }
    bool IsBubbleAtRest(engine::Object*) override { return true; }
    void ShowDollars() override { ++dollars; }
};

class TeleportWayBack : public level_test::LevelFixture {
  protected:
    TestMarvadiAnim* hero = nullptr;
    TeleportDoor* entrance = nullptr;
    TeleportDoor* exit = nullptr;
    // A wall between the start and the entrance (column 9, up to the top).
    bool walled = false;

    void SetUp() override {
        players::RegisterTemplates(engine_);
        std::vector<std::string> rows(10, std::string(64, '.'));
        rows.push_back(std::string(64, '#'));
        rows.push_back(std::string(64, '#'));
        rows[9][2] = 'X';
        if (walled)
            for (int r = 0; r < 10; ++r) rows[static_cast<std::size_t>(r)][9] = '#';
        auto record = level_test::Draw(rows);
        for (auto [c, v] :
             {std::pair{10, kEntrance}, std::pair{44, kExit}, std::pair{48, kPlainDoor}})
            record->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(c, 2), DoodadType::MookDoor, v));
        Load(record);
        // The door the heroes arrive by lets no soldier out.
        for (MookDoor* d : engine_.FindObjectsOfType<MookDoor>())
            if (!dynamic_cast<TeleportDoor*>(d)) d->spawning = d->collapseWhenNear = false;
        HeroController::AutoJoinLocalHost();
        Frames(60);
        Player* player = HeroController::GetPlayer(0);
        ASSERT_TRUE(player && player->character);
        hero = player->character.get();
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
        for (TeleportDoor* d : engine_.FindObjectsOfType<TeleportDoor>())
            (d->entranceDoor ? entrance : exit) = d;
        ASSERT_TRUE(entrance && exit);
        ASSERT_EQ(entrance->connectedDoor.get(), exit) << "the two paired themselves";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60);
    }
    void Place(float x) {
        hero->SetXY(x, hero->y);
        hero->SetPosition();
        hero->xI = hero->yI = 0.0f;
    }
};

}  // namespace

TEST_F(TeleportWayBack, TheEntranceBurstsOpenASecondAfterTheExitsUseAndTheBlastComesTwoLater) {
    // The city's entrance is a paid door.
    PlayerInventory::Reset();
    PlayerInventory::AddDollars(entrance->cost);
    Place(entrance->x - 8.0f);
    Frames(12);
    ASSERT_TRUE(entrance->Activate(hero));
    Frames(66);
    EXPECT_LE(std::abs(hero->x - 16.0f * 48), 16.0f) << "at the door by the exit";
    EXPECT_FALSE(entrance->isDestroyed);

    Place(exit->x - 8.0f);
    Frames(12);
    ASSERT_TRUE(exit->Activate(hero));
    int burstAt = -1, backAt = -1, thrownAt = -1;
    for (int f = 1; f <= 240 && (thrownAt < 0 || backAt < 0); ++f) {
        engine_.Step(1.0f / 60);
        if (burstAt < 0 && entrance->isDestroyed) burstAt = f;
        if (backAt < 0 && std::abs(hero->x - entrance->x) <= 16.0f) backAt = f;
        if (thrownAt < 0 && hero->yI == 150.0f) thrownAt = f;
    }
    // The exit's teleport, behind the door or a second after the use at the
    // latest: the entrance gives way.
    ASSERT_GT(burstAt, 0);
    EXPECT_LE(burstAt, 61);
    // The exit's time later the hero is back and the entrance's ground blasts.
    EXPECT_NEAR(backAt, burstAt + 120, 3) << "the trigger's teleport, a frame or two on its way";
    EXPECT_NEAR(thrownAt, burstAt + 120, 1) << "thrown up at 150 by the blast";
    EXPECT_GT(hero->health, 0);
    EXPECT_TRUE(exit->used);
    EXPECT_FALSE(exit->Activate(hero)) << "a plain door goes once";
}

namespace {

TEST_F(TeleportWayBack, TheHeroWalksBehindTheDoorAndGoesThroughTwoCellsOn) {
    PlayerInventory::Reset();
    PlayerInventory::AddDollars(entrance->cost);
    Place(entrance->x - 24.0f);
    Frames(12);
    ASSERT_TRUE(entrance->Activate(hero));
    float behindAtX = 0.0f, lastBehindX = 0.0f;
    int behindAt = -1, throughAt = -1;
    for (int f = 1; f <= 70 && throughAt < 0; ++f) {
        engine_.Step(1.0f / 60);
        if (hero->zOffset == 11.0f) {
            if (behindAt < 0) behindAt = f, behindAtX = hero->x;
            lastBehindX = hero->x;
        }
        if (entrance->used) throughAt = f;
    }
    ASSERT_GT(behindAt, 0) << "he reached the door and slipped behind it";
    EXPECT_LT(std::abs(behindAtX - entrance->x), 6.0f + 3.0f) << "within 6 of the door";
    ASSERT_GT(throughAt, behindAt);
    EXPECT_LT(throughAt, 60) << "through on reaching the spot, before the second is up";
    EXPECT_NEAR(lastBehindX, entrance->x + 12.0f, 4.0f + 3.0f) << "two cells on, within 4";
    EXPECT_EQ(hero->zOffset, 0.0f) << "drawn at his own depth again";
    EXPECT_FALSE(hero->beingControlledByTriggerAction);
}

TEST_F(TeleportWayBack, APaidDoorsChainsUnwindInNineStepsOf64Pixels) {
    engine::SpriteSM* chains = entrance->chainsAnim.get();
    ASSERT_NE(chains, nullptr);
    EXPECT_EQ(exit->chainsAnim.get(), nullptr) << "the free way back has none";
    const float x0 = chains->lowerLeftPixel().x;
    PlayerInventory::Reset();
    PlayerInventory::AddDollars(entrance->cost);
    Place(entrance->x - 24.0f);
    Frames(12);
    EXPECT_EQ(chains->lowerLeftPixel().x, x0) << "shut until paid";
    ASSERT_TRUE(entrance->Activate(hero));  // offline the use is granted at once
    // 0.05 s a step: four steps by 0.233 s, all nine by 0.5 s and no more.
    Frames(14);
    EXPECT_EQ(chains->lowerLeftPixel().x, x0 + 4 * 64.0f);
    Frames(16);
    EXPECT_EQ(chains->lowerLeftPixel().x, x0 + 9 * 64.0f);
    Frames(30);
    EXPECT_EQ(chains->lowerLeftPixel().x, x0 + 9 * 64.0f);
}

TEST_F(TeleportWayBack, TheBubbleShowsWhileAHeroIsNearWithThePurseForAPaidDoor) {
    SignsSeen seen;
    EffectFeedback::Install(&seen);
    HudFeedback::Install(&seen);
    entrance->bubble = entrance;  // any object stands for the sign here
    exit->bubble = nullptr;
    Place(entrance->x - 200.0f);
    Frames(10);
    EXPECT_EQ(seen.shown, 0) << "no hero within 48";
    EXPECT_GT(seen.sentAway, 0);
    Place(entrance->x - 40.0f);
    Frames(10);
    EXPECT_GE(seen.shown, 9);
    EXPECT_GE(seen.dollars, 9) << "the price: the purse shows";
    entrance->used = true;
    const int shown = seen.shown;
    Frames(10);
    EXPECT_EQ(seen.shown, shown) << "a used door shows none";
    EffectFeedback::Uninstall(&seen);
    HudFeedback::Uninstall(&seen);
}

class TeleportBehindAWall : public TeleportWayBack {
  protected:
    void SetUp() override {
        walled = true;
        TeleportWayBack::SetUp();
    }
};

TEST_F(TeleportBehindAWall, AHeroWhoCannotReachTheDoorGoesThroughASecondAfterTheUse) {
    PlayerInventory::Reset();
    PlayerInventory::AddDollars(entrance->cost);
    Place(entrance->x - 32.0f);
    Frames(12);
    ASSERT_TRUE(entrance->Activate(hero));
    int throughAt = -1;
    for (int f = 1; f <= 90 && throughAt < 0; ++f) {
        engine_.Step(1.0f / 60);
        EXPECT_NE(hero->zOffset, 11.0f) << "never behind the door";
        if (entrance->used) throughAt = f;
    }
    // The use is granted at once offline; the teleport a second later.
    EXPECT_NEAR(throughAt, 60, 1);
}

}  // namespace
