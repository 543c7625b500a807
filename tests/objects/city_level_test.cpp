// The shipped city, played by one hero: a blow on the house's door knocks the
// soldier behind it, the shaft's switch lifts the hero to the ledge, an earth
// block shot out of the shaft's roof drops the lift, the paid teleport takes
// the money once and brings the hero back, and the giant lift wins the level;
// the sign by the start greets a hero who comes within 24 and keeps its box
// open out to 36, a shot scaffold brings the awning down, and the platform
// hung on anchored chains in the shaft drops at the third landing on it or
// at a shot link, and the house's roof drips inside.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "objects/chain_anchor.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/door_doodad.hpp"
#include "objects/elevator.hpp"
#include "objects/mook_door_sliding.hpp"
#include "objects/props.hpp"
#include "objects/static_decorations.hpp"
#include "objects/step_on_surfaces.hpp"
#include "objects/switches.hpp"
#include "objects/teleport_door.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_inventory.hpp"
#include "players/player_templates.hpp"
#include "rules/mode_state.hpp"
#include "terrain/block.hpp"
#include "terrain/ceiling_drips.hpp"
#include "units/character_controller.hpp"

namespace {

class City : public level_test::LevelFixture {
  protected:
    TestMarvadiAnim* hero = nullptr;

    void SetUp() override {
        RunSeeds::Fix(1059);
        players::RegisterTemplates(engine_);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/10_city.bytes"));
        HeroController::AutoJoinLocalHost();
        Seconds(1.0f);
        Player* player = HeroController::GetPlayer(0);
        ASSERT_TRUE(player && player->character);
        hero = player->character.get();
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine_.Step();
    }
    template <class T>
    static T* At(DoodadType type, int c, int r) {
        for (const auto& d : Map::GetMapData()->DoodadList())
            if (d->type == type && d->position->collumn == c && d->position->row == r &&
                d->entity.get())
                return d->entity.get()->GetComponent<T>();
        return nullptr;
    }
    void Place(float x, float feet) {
        hero->SetXY(x, feet);
        hero->SetPosition();
        hero->xI = hero->yI = 0.0f;
    }
};

TEST_F(City, AKickedDoorKnocksTheSoldierBehindIt) {
    DoorDoodad* door = At<DoorDoodad>(DoodadType::Door, 10, 3);
    TestMarvadiAnim* soldier = At<TestMarvadiAnim>(DoodadType::Mook, 17, 3);
    ASSERT_TRUE(door && soldier);
    ASSERT_FALSE(door->opened);
    soldier->SetXY(door->x + 6.0f, soldier->y);
    soldier->SetPosition();
    const int health = soldier->health;
    door->Damage(DamageObject(1, DamageType::Melee, 100, 0, door->x, door->y, hero));
    EXPECT_TRUE(door->opened);
    EXPECT_EQ(door->openedDirection, 1);
    EXPECT_LT(soldier->health, health);
}

TEST_F(City, TheSwitchLiftsTheHeroALedgeAndAShotRoofBlockDropsTheLift) {
    Elevator* lift = At<Elevator>(DoodadType::Elevator, 24, 3);
    Switch* sw = At<Switch>(DoodadType::Switch, 22, 3);
    ASSERT_TRUE(lift && sw);
    const float start = lift->y;
    Place(lift->x, lift->y + lift->elevatorTop - 25.0f);
    Seconds(0.3f);
    const float standing = hero->y;
    sw->Press(hero);
    Seconds(2.0f);
    // Level with the ledge two columns right: four rows up.
    EXPECT_FLOAT_EQ(lift->y, start + 64.0f);
    EXPECT_GT(hero->y, standing + 48.0f);
    // The earth block over the lift is shot out of the shaft's roof.
    engine::Ref<engine::GameObject> liftObject(&lift->gameObject());
    Block* roof = Front(23, 12);
    ASSERT_TRUE(roof);
    roof->Damage(DamageObject(100, DamageType::Bullet, 0, 0, roof->x, roof->y, hero));
    Seconds(0.1f);
    EXPECT_TRUE(lift->falling);
    Seconds(3.0f);
    EXPECT_FALSE(liftObject.get()) << "the lift smashed on the floor";
}

TEST_F(City, ThePaidTeleportTakesTheMoneyOnceAndBringsTheHeroBack) {
    TeleportDoor* entrance = At<TeleportDoor>(DoodadType::MookDoor, 37, 3);
    TeleportDoor* exit = At<TeleportDoor>(DoodadType::MookDoor, 46, 9);
    MookDoorSliding* soldiers = At<MookDoorSliding>(DoodadType::MookDoor, 48, 9);
    ASSERT_TRUE(entrance && exit && soldiers);
    // The room's enemy door would send a suicide soldier at the hero while he
    // waits for the way back, and a dead hero falls through the blast's throw
    // as well: it lets no one out here, so the hero must live to the end.
    soldiers->spawning = false;
    // Nor may the big soldier who keeps the room shoot the hero while he is
    // there: what is played here is the trip, not a fight.
    TestMarvadiAnim* keeper = At<TestMarvadiAnim>(DoodadType::Mook, 50, 9);
    ASSERT_TRUE(keeper);
    engine_.Destroy(keeper->gameObject());
    PlayerInventory::Reset();
    PlayerInventory::AddDollars(8);
    Place(entrance->x - 8.0f, hero->y);
    Seconds(0.2f);
    ASSERT_TRUE(entrance->Activate(hero));
    EXPECT_EQ(PlayerInventory::Dollars(), 8 - entrance->cost) << "paid on use";
    // The trip comes a second after the use.
    Seconds(0.9f);
    EXPECT_EQ(Map::GetCollumn(hero->x), 37) << "not gone yet";
    Seconds(0.4f);
    EXPECT_EQ(PlayerInventory::Dollars(), 8 - entrance->cost);
    // In the sealed room up the tower.
    EXPECT_EQ(Map::GetCollumn(hero->x), 48);
    EXPECT_EQ(Map::GetRow(hero->y + 8.0f), 9);
    EXPECT_FALSE(entrance->Activate(hero));
    Place(exit->x - 8.0f, hero->y);
    Seconds(0.2f);
    ASSERT_TRUE(exit->Activate(hero));
    // The way back: the exit's teleport waits its exit time (2 s) on top of the
    // second after the use, and at that moment the ground at the entrance
    // blasts and throws the hero up at 150.
    int backAt = -1, thrownAt = -1;
    for (int f = 1; f <= 240 && (backAt < 0 || thrownAt < 0); ++f) {
        engine_.Step();
        if (backAt < 0 && Map::GetCollumn(hero->x) == 37) backAt = f;
        if (thrownAt < 0 && hero->yI > 149.0f && hero->yI < 151.0f) thrownAt = f;
    }
    EXPECT_NEAR(backAt, 180, 3) << "back 3 s after the use";
    EXPECT_NEAR(thrownAt, 180, 3) << "thrown up at 150 by the blast";
    EXPECT_TRUE(entrance->isDestroyed) << "the entrance burst open";
    EXPECT_EQ(PlayerInventory::Dollars(), 8 - entrance->cost);
    EXPECT_EQ(soldiers->numMooksSpawned, 0);
    EXPECT_GT(hero->health, 0) << "the hero came back alive";
}

TEST_F(City, TheGiantLiftWinsTheLevel) {
    GiantElevator* lift = At<GiantElevator>(DoodadType::Elevator, 59, 10);
    Switch* sw = At<Switch>(DoodadType::Switch, 56, 10);
    ASSERT_TRUE(lift && sw);
    Place(sw->x, lift->y - 8.0f);
    Seconds(0.2f);
    sw->Press(hero);
    Seconds(0.3f);
    EXPECT_TRUE(lift->moving);
    EXPECT_FALSE(Modes().levelFinished);
    Seconds(1.0f);
    EXPECT_TRUE(Modes().levelFinished);
}

TEST_F(City, TheSignReadsToAHeroNearItAndAShotScaffoldDropsTheAwning) {
    auto* sign = At<DoodadSignPost>(DoodadType::Signpost, 5, 3);
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->ShownText(), "WELCOME TO THE CITY");
    const float feet = hero->y;
    // 30 beside it: too far to open it (24), near enough to keep it open (36).
    struct Step {
        float dx;
        bool reading;
    } steps[] = {{30.0f, false}, {20.0f, true}, {30.0f, true}, {40.0f, false}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.dx);
        Place(sign->x + st.dx, feet);
        Seconds(0.25f);
        EXPECT_EQ(sign->reading, st.reading);
    }
    // The lower scaffold under the awning is shot: the one on it goes 0.25 s
    // later, and the awning block it held after it.
    auto* lower = At<DoodadScaffolding>(DoodadType::IndoorDoodad, 7, 3);
    auto* upper = At<DoodadScaffolding>(DoodadType::IndoorDoodad, 7, 4);
    ASSERT_TRUE(lower && upper);
    ASSERT_EQ(lower->aboveDoodad.get(), upper);
    ASSERT_TRUE(Front(7, 5));
    bool shown = false;
    lower->DamageOptional(DamageObject(1, DamageType::Bullet, 0, 0, lower->x, lower->y, hero),
                          shown);
    EXPECT_TRUE(lower->collapsed);
    Seconds(0.2f);
    EXPECT_FALSE(upper->collapsed);
    Seconds(0.1f);
    EXPECT_TRUE(upper->collapsed);
    Seconds(2.0f);
    Block* awning = Front(7, 5);
    EXPECT_TRUE(!awning || !awning->NotBroken()) << "the awning block came down";
}

// The shaft's platform hangs from the shaft's roof (row 12) by two anchored
// chains of links 6 apart; each landing on it strains both chains; the second
// landing cracks each chain's weak link, the third snaps it, and the break
// runs down the links below (0.05 s a link) to the platform, which drops onto
// the ledge under it and takes the hero with it.
TEST_F(City, TheShaftsChainedPlatformStrainsItsChainsAtEachLandingAndDropsAtTheThird) {
    auto* platform = At<Bouncy>(DoodadType::IndoorDoodad, 27, 10);
    ASSERT_TRUE(platform);
    ASSERT_EQ(platform->chains.size(), 2u);
    const engine::Vector3 hung = platform->transform().position();
    for (auto& ref : platform->chains) {
        ChainAnchor* chain = ref.get();
        ASSERT_TRUE(chain && chain->links.size() >= 2u);
        for (std::size_t i = 1; i < chain->links.size(); ++i)
            EXPECT_FLOAT_EQ(chain->links[i]->transform().position().y -
                                chain->links[i - 1]->transform().position().y,
                            6.0f);
        ASSERT_TRUE(chain->links.back()->aboveBock);
        EXPECT_EQ(chain->links.back()->aboveBock->row, 12) << "hung from the shaft's roof";
        ASSERT_TRUE(chain->weakLink);
    }
    EXPECT_NE(platform->chains[0]->links.front()->transform().position().x,
              platform->chains[1]->links.front()->transform().position().x)
        << "one chain near each end";
    for (int landing = 1; landing <= 3; ++landing) {
        SCOPED_TRACE(landing);
        // Dropped onto it from a cell above, once more than 0.3 s after the last.
        Place(hung.x, hung.y + 16.0f);
        Seconds(0.5f);
        for (auto& ref : platform->chains) {
            ChainAnchor* chain = ref.get();
            EXPECT_EQ(chain->strainCount, landing);
            EXPECT_EQ(chain->weakLink->weakened, landing >= 2);
            EXPECT_EQ(chain->weakLink->collapsed, landing >= 3);
        }
        if (landing < 3) {
            EXPECT_NEAR(hero->y, platform->transform().position().y + 4.0f, 3.0f)
                << "the hero stands on the hung platform";
        }
    }
    Seconds(1.5f);
    for (auto& ref : platform->chains) {
        ChainAnchor* chain = ref.get();
        const float weakY = chain->weakLink->transform().position().y;
        for (auto& l : chain->links) {
            const float y = l->transform().position().y;
            if (y < weakY) {
                EXPECT_TRUE(l->collapsed) << "the break ran down to the platform";
            }
            if (y > weakY) {
                EXPECT_FALSE(l->collapsed) << "the links above the break hang on";
            }
        }
    }
    auto* body = platform->GetComponent<DoodadDestroyable>();
    ASSERT_TRUE(body);
    // The ledge under it (rows 3..6 of columns 26..28) tops out at 6 * 16 + 8,
    // and a fallen doodad rests 8 above what it lands on.
    EXPECT_NEAR(body->y, 104.0f + 8.0f, 1.0f) << "the platform fell onto the ledge";
    EXPECT_LT(hero->y, hung.y - 16.0f) << "and the hero came down with it";
}

// A shot that breaks the third link of the platform's second chain is enough:
// the break runs down the two links below it, 0.05 s a link, and when it
// reaches the platform the platform lets go of its other chain too and drops
// onto the ledge. The links above the break stay hung from the roof.
TEST_F(City, AShotLinkInTheShaftPlatformsSecondChainDropsIt) {
    auto* platform = At<Bouncy>(DoodadType::IndoorDoodad, 27, 10);
    ASSERT_TRUE(platform);
    ASSERT_EQ(platform->chains.size(), 2u);
    ChainAnchor* first = platform->chains[0].get();
    ChainAnchor* second = platform->chains[1].get();
    ASSERT_TRUE(first && second && second->links.size() >= 4u);
    auto* body = platform->GetComponent<DoodadDestroyable>();
    ASSERT_TRUE(body);
    const float hungY = body->y;
    DoodadChainLink* shot = second->links[2].get();
    bool hit = false;
    shot->DamageOptional(DamageObject(1, DamageType::Bullet, 0, 0, shot->x, shot->y, nullptr), hit);
    ASSERT_TRUE(shot->collapsed);
    Seconds(1.0f / 60.0f);
    EXPECT_FALSE(second->links[0]->collapsed) << "the break has not reached the platform yet";
    EXPECT_FLOAT_EQ(body->y, hungY);
    Seconds(0.25f);  // past the two 0.05 s steps down to the bottom link
    EXPECT_TRUE(second->links[1]->collapsed);
    EXPECT_TRUE(second->links[0]->collapsed);
    EXPECT_TRUE(first->links[0]->collapsed) << "the platform let its other chain go";
    for (std::size_t i = 3; i < second->links.size(); ++i)
        EXPECT_FALSE(second->links[i]->collapsed) << "link " << i << " stays hung";
    Seconds(1.5f);
    EXPECT_NEAR(body->y, 104.0f + 8.0f, 1.0f) << "the platform fell onto the ledge";
}

// The house's stone roof (row 7 over columns 10..18) drips inside: every drip
// hangs under one of the house's own blocks, and each lets a drop fall within
// the slowest drip's 4 s.
TEST_F(City, TheHousesRoofDripsInside) {
    const auto drips = engine_.FindObjectsOfType<CeilingDripSpawner>();
    ASSERT_FALSE(drips.empty());
    std::size_t underTheHouse = 0;
    for (int c = 10; c <= 18; ++c)
        for (int r = 5; r <= 7; ++r)
            if (Block* b = Map::GetBlock(c, r); b && ceiling_drips::DripOf(*b)) ++underTheHouse;
    EXPECT_EQ(underTheHouse, drips.size()) << "every drip hangs under the house";
    std::vector<int> before;
    for (CeilingDripSpawner* d : drips) before.push_back(d->drops);
    Seconds(4.5f);
    for (std::size_t i = 0; i < drips.size(); ++i) EXPECT_GT(drips[i]->drops, before[i]);
}

// The junction box in the street takes a point off its two for each landing
// faster than 250 downward, the hero who landed its sender: at 250 exactly, or
// slower, it is untouched; a hero dropped on it from high above lands fast
// enough.
TEST_F(City, AJunctionBoxLosesAPointToALandingFasterThan250AndNoneAt250) {
    auto* box = At<TelephoneTransfomerBox>(DoodadType::IndoorDoodad, 34, 3);
    ASSERT_TRUE(box);
    auto* body = box->GetComponent<DoodadDestroyable>();
    ASSERT_TRUE(body);
    ASSERT_EQ(body->health, 2);
    const engine::Vector3 top = box->transform().position();
    struct Landing {
        float yI;
        int health;
    } landings[] = {{-100.0f, 2}, {-249.9f, 2}, {-250.0f, 2}, {-250.1f, 1}};
    for (const Landing& l : landings) {
        SCOPED_TRACE(l.yI);
        Place(top.x, top.y + 6.0f);
        hero->yI = l.yI;
        box->StepOn(hero);
        EXPECT_EQ(body->health, l.health);
    }
    ASSERT_TRUE(body->lastDamageObject.has_value());
    auto* sender = dynamic_cast<TestMarvadiAnim*>(body->lastDamageObject->damageSender.get());
    ASSERT_NE(sender, nullptr) << "the unit that landed sent it";
    EXPECT_EQ(sender->Nid(), hero->Nid());
    EXPECT_NE(hero->Nid(), NID::NoID());
    // Dropped from six cells above it, he comes down far faster than 250.
    engine::Ref<engine::GameObject> boxObject(&box->gameObject());
    auto whole = [&] { return boxObject.get() && body->health > 0; };
    Place(top.x, top.y + 96.0f);
    float fastest = 0.0f;
    for (int f = 0; f < 60 && whole(); ++f) {
        engine_.Step();
        fastest = std::min(fastest, hero->yI);
    }
    EXPECT_LT(fastest, -250.0f);
    EXPECT_FALSE(whole()) << "the second hard landing broke it";
}

}  // namespace
