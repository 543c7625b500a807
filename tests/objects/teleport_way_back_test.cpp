// The teleport's way back, timed on a bare floor (no enemy near to spoil the
// trip): the hero goes through the entrance a second after its use and arrives
// at the door by the exit; going back through the exit, the entrance bursts
// open a second after the exit's use (when the exit's own teleport runs), and
// the exit's time (2 s) after that the hero is back at the entrance, the ground
// about it blasts and the hero is thrown up at 150.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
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

class TeleportWayBack : public level_test::LevelFixture {
  protected:
    TestMarvadiAnim* hero = nullptr;
    TeleportDoor* entrance = nullptr;
    TeleportDoor* exit = nullptr;

    void SetUp() override {
        players::RegisterTemplates(engine_);
        std::vector<std::string> rows(10, std::string(64, '.'));
        rows.push_back(std::string(64, '#'));
        rows.push_back(std::string(64, '#'));
        rows[9][2] = 'X';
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
    // One second after the use, the exit's teleport: the entrance gives way.
    EXPECT_NEAR(burstAt, 60, 1);
    // The exit's time later the hero is back and the entrance's ground blasts.
    EXPECT_NEAR(backAt, 180, 3) << "the trigger's teleport, a frame or two on its way";
    EXPECT_NEAR(thrownAt, 180, 1) << "thrown up at 150 by the blast";
    EXPECT_GT(hero->health, 0);
    EXPECT_TRUE(exit->used);
    EXPECT_FALSE(exit->Activate(hero)) << "a plain door goes once";
}
