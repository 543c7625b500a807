// The shipped city played by three peers: the joiner's switch sends the lift up
// the shaft on every peer to the same ledge, the joiner's hero walking into the
// house's door opens it on every peer, and the joiner's trip through the paid
// teleport takes the money once from every peer's purse; and the joiner's
// switch sends the giant lift off the city's edge, which makes every peer's
// heroes safe from falling out and ends the level on every peer, ended by the
// host alone.

#include "../players/players_fixture.hpp"

#include <filesystem>

#include "core/random/run_seeds.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "objects/door_doodad.hpp"
#include "objects/elevator.hpp"
#include "objects/switches.hpp"
#include "objects/teleport_door.hpp"
#include "players/player_inventory.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

using players_test::PlayerPeers;

class CityPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartShippedLevel(
            "10_city.bytes", 5959, 77, 3,
            [](MapData& record) { record.propaneTankSpawnProbability = 0; },
            [] {
                PlayerInventory::Reset();
                PlayerInventory::AddDollars(8);
            });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(HeroOn(2, 1));
    }
    template <class T>
    static T* At(DoodadType type, int c, int r) {
        for (const auto& d : Map::GetMapData()->DoodadList())
            if (d->type == type && d->position->collumn == c && d->position->row == r &&
                d->entity.get())
                return d->entity.get()->GetComponent<T>();
        return nullptr;
    }
    // The joiner's own peer puts its hero at (x, feet).
    void PlaceJoinersHero(float x, float feet) {
        On(1, [&] {
            TestMarvadiAnim* hero = HeroOn(1, 1);
            hero->SetXY(x, feet);
            hero->SetPosition();
            hero->xI = hero->yI = 0.0f;
            return 0;
        });
    }
};

TEST_F(CityPeers, TheJoinersSwitchDoorAndTeleportAgreeOnEveryPeer) {
    // The lift: the joiner presses the shaft's switch.
    const float start = On(0, [] { return At<Elevator>(DoodadType::Elevator, 24, 3)->y; });
    On(1, [&] {
        At<Switch>(DoodadType::Switch, 22, 3)->Press(HeroOn(1, 1));
        return 0;
    });
    peers.Step(20);
    peers.StepUntil(
        [&] {
            for (bool m :
                 Each<bool>([] { return At<Elevator>(DoodadType::Elevator, 24, 3)->moving; }))
                if (m) return false;
            return true;
        },
        300);
    EXPECT_EQ(Each<float>([] { return At<Elevator>(DoodadType::Elevator, 24, 3)->y; }),
              (std::vector<float>(3, start + 64.0f)));

    // The door: the joiner's hero walks into it from the street.
    ASSERT_EQ(Each<bool>([] { return At<DoorDoodad>(DoodadType::Door, 10, 3)->opened; }),
              (std::vector<bool>(3, false)));
    const float doorX = On(0, [] { return At<DoorDoodad>(DoodadType::Door, 10, 3)->x; });
    PlaceJoinersHero(doorX - 40.0f, 40.0f);
    auto walk = std::make_shared<ScriptedUnitInput>();
    UnitButtons right;
    right.right = true;
    walk->Set(right);
    std::shared_ptr<UnitInputSource> own;
    On(1, [&] {
        own = HeroOn(1, 1)->player;
        HeroOn(1, 1)->player = walk;
        return 0;
    });
    peers.Step(60);
    On(1, [&] {
        HeroOn(1, 1)->player = own;
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(Each<bool>([] { return At<DoorDoodad>(DoodadType::Door, 10, 3)->opened; }),
              (std::vector<bool>(3, true)));

    // The teleport: the joiner's hero goes through the paid entrance.
    ASSERT_EQ(Each<int>([] { return PlayerInventory::Dollars(); }), (std::vector<int>(3, 8)));
    const float entranceX = On(0, [] { return At<TeleportDoor>(DoodadType::MookDoor, 37, 3)->x; });
    PlaceJoinersHero(entranceX - 8.0f, 40.0f);
    peers.Step(20);
    ASSERT_TRUE(On(
        1, [&] { return At<TeleportDoor>(DoodadType::MookDoor, 37, 3)->Activate(HeroOn(1, 1)); }));
    peers.Step(100);
    const int cost = On(0, [] { return At<TeleportDoor>(DoodadType::MookDoor, 37, 3)->cost; });
    EXPECT_EQ(Each<int>([] { return PlayerInventory::Dollars(); }),
              (std::vector<int>(3, 8 - cost)));
    EXPECT_EQ(Each<bool>([] { return At<TeleportDoor>(DoodadType::MookDoor, 37, 3)->used; }),
              (std::vector<bool>(3, true)));
}

TEST_F(CityPeers, TheJoinersGiantLiftEndsTheLevelOnEveryPeerItsRidersSafe) {
    auto finished = [&] {
        return Each<bool>([] { return GameModeController::IsLevelFinished(); });
    };
    auto safe = [&](int slot) {
        return Each<bool>([&] {
            Player* player = HeroController::GetPlayer(slot);
            return player && player->character && player->character->immuneToOutOfBounds;
        });
    };
    ASSERT_EQ(finished(), (std::vector<bool>(3, false)));
    const float x = On(0, [] { return At<Switch>(DoodadType::Switch, 56, 10)->x; });
    const float feet = On(0, [] { return At<GiantElevator>(DoodadType::Elevator, 59, 10)->y; });
    PlaceJoinersHero(x, feet - 8.0f);
    peers.Step(20);
    On(1, [&] {
        At<Switch>(DoodadType::Switch, 56, 10)->Press(HeroOn(1, 1));
        return 0;
    });
    peers.StepUntil(
        [&] {
            for (bool f : finished())
                if (!f) return false;
            return true;
        },
        240);
    EXPECT_EQ(finished(), (std::vector<bool>(3, true)));
    EXPECT_EQ(
        Each<bool>([] { return At<GiantElevator>(DoodadType::Elevator, 59, 10)->hasDoneVictory; }),
        (std::vector<bool>(3, true)));
    EXPECT_EQ(safe(0), (std::vector<bool>(3, true)));
    EXPECT_EQ(safe(1), (std::vector<bool>(3, true)));
    EXPECT_EQ(Each<LevelResult>([] { return GameModeController::GetLevelResult(); }),
              (std::vector<LevelResult>(3, LevelResult::Success)));
}

}  // namespace
