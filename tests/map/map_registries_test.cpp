// The registries of live level objects: order, duplicates, lifetime and lookups.

#include "ai/polymorphic_ai.hpp"
#include "enemies/field/citizen.hpp"
#include "map_fixture.hpp"
#include "objects/level_object_kinds.hpp"
#include "projectiles/projectile_kinds.hpp"
#include "triggers/trigger.hpp"
#include "units/unit.hpp"

using map_test::MapFixture;

namespace {

// Records which call a brain received.
class RecordingBrain : public PolymorphicAI {
    KAVOX_COMPONENT(RecordingBrain, PolymorphicAI)

  public:
    // Keeps the latest call only; an empty string means that the brain has not been called.
    std::string last;
    void TryLaughAtDeadPlayer(int p) override { last = "laugh " + std::to_string(p); }
    void TryLooseSightOfPlayer(int p) override { last = "lose " + std::to_string(p); }
    void TryForgetPlayer(int p) override { last = "forget " + std::to_string(p); }
};

// Stands in the hero watcher registry. -1 cannot be mistaken for a player, as the slots start at
// 0.
class Watcher : public KavoxObject {
    KAVOX_COMPONENT(Watcher, KavoxObject)

  public:
    int forgotten = -1;
    void ForgetPlayer(int p, bool, bool) override { forgotten = p; }
};

// Appends to a log shared by several triggers, so its length counts the calls across them. The log
// is not owned and must outlive the trigger.
struct CountingTrigger : Trigger {
    std::vector<Unit*>* log;
    explicit CountingTrigger(std::vector<Unit*>* l) : log(l) {}
    void EvaluateEnemyDeathEvent(Unit* unit) override { log->push_back(unit); }
};

// Adds a live Map to the engine, because lists such as the one for units exist only while there is
// one. The map is a member, so it wakes before the test body registers anything.
class RegistryFixture : public MapFixture {
  protected:
    Map& map_ = engine_.CreateObject("map").AddComponent<Map>();

    template <class C>
    C& Make(float x = 0, float y = 0) {
        auto& go = engine_.CreateObject("thing");
        // The position is set before the component is added, so a component that registers itself
        // on waking already stands in its place.
        go.transform().SetPosition({x, y, 0});
        return go.AddComponent<C>();
    }
};

}  // namespace

// The bodies are empty because the tests reach these classes through virtual calls and need no
// method exposed by name.
KAVOX_REGISTER(RecordingBrain) {}
KAVOX_REGISTER(Watcher) {}

// The registries do not share one rule: grenades accept the same entry twice, citizens and ground
// doodads do not. Some objects also sit in two lists, which removal has to keep in step.
TEST_F(RegistryFixture, DuplicatesFollowEachRegistrysRule) {
    auto& grenade = Make<Grenade>();
    Map::RegisterGrenade(&grenade);
    Map::RegisterGrenade(&grenade);
    EXPECT_EQ(Map::State().grenades.Count(), 2u);
    // Removal takes out one entry, not each copy, so a grenade registered twice must be removed
    // twice.
    Map::RemoveGrenade(&grenade);
    EXPECT_EQ(Map::State().grenades.Count(), 1u);

    auto& citizen = Make<Citizen>();
    Map::RegisterCitizen(&citizen);
    Map::RegisterCitizen(&citizen);
    EXPECT_EQ(Map::State().citizens.Count(), 1u);
    Map::RemoveCitizen(&Make<Citizen>());  // not registered: nothing happens
    EXPECT_EQ(Map::State().citizens.Count(), 1u);

    auto& pool = Make<DoodadAcidPool>();
    Map::RegisterGrassAndBlood(&pool);
    // An acid pool is entered in the general list and in its own list, and the duplicate is
    // refused in both.
    Map::RegisterGrassAndBlood(&pool);
    EXPECT_EQ(Map::State().grassAndBlood.Count(), 1u);
    EXPECT_EQ(Map::State().acidPools.Count(), 1u);
    Map::RemoveGrassOrBlood(&pool);
    EXPECT_EQ(Map::State().acidPools.Count(), 0u);

    auto& rocket = Make<Projectile>();
    Map::RegisterProjectile(&rocket);
    Map::RegisterDamageableProjectile(&rocket);
    // One call takes the rocket out of both lists; otherwise the damageable list would keep an
    // entry for a projectile already removed.
    Map::RemoveProjectile(&rocket);
    // The counts are unsigned, so a sum of zero means that both lists are empty.
    EXPECT_EQ(Map::State().projectiles.Count() + Map::State().damageableProjectiles.Count(), 0u);
}

TEST_F(RegistryFixture, CheckpointIdsAndSpawnPoints) {
    CheckPoint* points[3];
    for (auto*& p : points) p = &Make<CheckPoint>();  // each registers as it wakes
    // Ids are handed out in the order of waking, from 0, and serve as the index for GetCheckPoint.
    EXPECT_EQ(points[2]->checkPointID, 2);
    EXPECT_EQ(Map::GetCheckPoint(1), points[1]);
    EXPECT_EQ(Map::GetCheckPoint(3), nullptr);
    // An id with no checkpoint gives 16 rather than failing.
    EXPECT_EQ(Map::GetCheckPointAirHeight(-1), 16.0f);
    points[0]->airDropCheckPoint = true;
    points[0]->airDropExtraHeight = 40;
    EXPECT_TRUE(Map::IsCheckPointAnAirdrop(0));
    EXPECT_EQ(Map::GetCheckPointAirHeight(0), 40.0f);

    // With no spawn points the result is a place far outside the level, not an error, so callers
    // have to recognise it.
    EXPECT_EQ(Map::GetSpawnPointPosition(0), (engine::Vector3{-1000, -1000, -1000}));
    SpawnPoint* spawns[5];
    for (int i = 0; i < 5; ++i) {
        spawns[i] = &Make<SpawnPoint>(16.0f * i, 0);
    }
    Map::State().spawnPointOffset = 7;
    // The slot plus the offset wraps round the five points: (0 + 7) % 5 = 2. Slot 1 gives 3, at x
    // = 16 * 3 = 48, and slot 3 gives 0.
    EXPECT_EQ(Map::GetSpawnPoint(0), spawns[2]);
    EXPECT_EQ(Map::GetSpawnPointPosition(1), (engine::Vector3{48, 0, 0}));
    EXPECT_EQ(Map::GetSpawnPoint(-1), nullptr);
    // The slots are 0 to 3: player number 4 has no spawn point.
    EXPECT_EQ(Map::GetSpawnPoint(3), spawns[0]);
    EXPECT_EQ(Map::GetSpawnPoint(4), nullptr);
}

TEST_F(RegistryFixture, NearestInterestPointAndDoor) {
    auto& a = Make<ScoutMookInterestPoint>();
    auto& b = Make<ScoutMookInterestPoint>();
    a.collumn = 2;
    b.row = 2;  // both two cells from the origin
    Map::RegisterMookInterestPoint(&a);
    Map::RegisterMookInterestPoint(&b);
    // The search has to replace its best find on an equal distance for the later point to win.
    EXPECT_EQ(Map::GetNearestMookInterestPoint(0, 0), &b);  // the later one wins a tie

    EXPECT_EQ(Map::GetNearestMookDoor(0, 0), nullptr);
    auto& far = Make<MookDoor>();
    auto& first = Make<MookDoor>();
    auto& second = Make<MookDoor>();
    // The doors are compared by cell, so the cells are set by hand: far is nine cells away, first
    // and second one cell each, and first is marked destroyed.
    far.collumn = 9;
    first.collumn = 1;
    second.row = 1;
    first.isDestroyed = true;
    for (auto* d : {&far, &first, &second}) Map::RegisterMookDoor(d);
    EXPECT_EQ(Map::GetNearestMookDoor(0, 0), &second);

    auto& chain = Make<Doodad>();
    chain.collumn = 4;
    chain.row = 5;
    Map::RegisterStaticDoodad(&chain);
    EXPECT_EQ(Map::GetStaticDoodad(4, 5), &chain);
    // The column comes first in the lookup; swapped numbers name another cell.
    EXPECT_EQ(Map::GetStaticDoodad(5, 4), nullptr);
}

// Units are registered, but the message goes to the brain on the same game object. The two flags
// choose it: both set makes it laugh, the first alone makes it lose sight, and neither makes it
// forget.
TEST_F(RegistryFixture, ForgettingAPlayer) {
    auto& unit = Make<Unit>(10, 10);
    auto& brain = unit.gameObject().AddComponent<RecordingBrain>();
    auto& far = Make<Unit>(500, 10);
    auto& farBrain = far.gameObject().AddComponent<RecordingBrain>();
    Map::RegisterUnit(&unit, true);
    Map::RegisterUnit(&far, true);
    Map::RegisterUnit(&Make<Unit>(), false);  // no brain: skipped
    auto& watcher = Make<Watcher>();
    Map::RegisterHeroWatcher(&watcher);

    // A player number outside the slots must reach neither brains nor watchers.
    Map::ForgetPlayer(4, false, false);  // slots are 0 to 3
    EXPECT_EQ(brain.last, "");
    EXPECT_EQ(watcher.forgotten, -1);
    Map::ForgetPlayer(2, true, true);
    EXPECT_EQ(brain.last, "laugh 2");
    EXPECT_EQ(watcher.forgotten, 2);
    // The near unit stands exactly on the corner (10, 10) and is reached; the far one at x = 500
    // keeps its earlier message.
    Map::ForgetPlayer(1, 0, 0, 10, 10, true, false);  // a box: edge counts as inside
    EXPECT_EQ(brain.last, "lose 1");
    EXPECT_EQ(farBrain.last, "laugh 2");
    // The shorter form takes a place and one range, here 1 around the far unit.
    Map::ForgetPlayer(3, 500, 10, 1, false, false);
    EXPECT_EQ(farBrain.last, "forget 3");
    EXPECT_EQ(watcher.forgotten, 2);  // the box forms do not reach hero watchers
    Map::ForgetPlayer(4, 500, 10, 1, false, true);
    EXPECT_EQ(farBrain.last, "forget 3");
}

// Listeners are held by shared pointer and removed by the same pointer. The first death adds two
// entries to the log, and after t1 is removed the second death adds one more, making three.
TEST_F(RegistryFixture, EnemyDeathListenersInOrder) {
    std::vector<Unit*> log;
    auto t1 = std::make_shared<CountingTrigger>(&log);
    auto t2 = std::make_shared<CountingTrigger>(&log);
    Map::RegisterEnemyDeathListener(t1);
    Map::RegisterEnemyDeathListener(t2);
    auto& unit = Make<Unit>();
    Map::EnemyDeathEvent(&unit);
    EXPECT_EQ(log.size(), 2u);
    Map::RemoveEnemyDeathListener(t1);
    Map::EnemyDeathEvent(&unit);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(RegistryFixture, TaggedObjectsIgnoreCaseAndDoodadsComeFirst) {
    // The level supplies the record whose doodad list is filled below; tagged objects are kept
    // apart from that list.
    MapData& record = MakeLevel(4, 4);
    auto& tagged = engine_.CreateObject("tagged");
    auto& other = engine_.CreateObject("other");
    Map::AddTaggedObject(&tagged, std::string("boss door"));
    Map::AddTaggedObject(&other, std::string("BOSS DOOR"));  // refused: the first stays
    Map::AddTaggedObject(&other, std::string(""));
    EXPECT_EQ(Map::GetDoodadByTag(std::string("Boss Door")), &tagged);
    EXPECT_EQ(Map::GetDoodadByTag(std::string("nothing")), nullptr);
    EXPECT_TRUE(Map::GetDoodadsByTag(std::string("nothing")).empty());

    auto doodad = std::make_shared<DoodadInfo>(GridPoint::New(1, 1), DoodadType::Mook);
    doodad->tag = "Boss door";
    auto& entity = engine_.CreateObject("entity");
    doodad->entity = &entity;
    record.DoodadList().push_back(doodad);
    // The record's doodads are searched before the tagged objects, so this entity now hides the
    // object found earlier under the same tag.
    EXPECT_EQ(Map::GetDoodadByTag(std::string("BOSS DOOR")), &entity);
    auto all = Map::GetDoodadsByTag(std::string("boss door"));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &entity);
    EXPECT_EQ(all[1], &tagged);
    engine::Destroy(entity);
    engine_.Step();
    all = Map::GetDoodadsByTag(std::string("boss door"));
    ASSERT_EQ(all.size(), 2u);
    // The doodad's entry remains in the record after its object is gone, so the count stays at two
    // and callers must test each pointer.
    EXPECT_EQ(all[0], nullptr);  // gone: an empty entry
}

// A tag sent by a peer is at most 64 bytes; a longer one is refused.
TEST_F(RegistryFixture, ATagFromAPeerIsBounded) {
    MakeLevel(4, 4);
    auto& fits = engine_.CreateObject("fits");
    auto& long_ = engine_.CreateObject("long");
    Map::AddTaggedObjectRPC(&fits, std::string(64, 'a'));
    Map::AddTaggedObjectRPC(&long_, std::string(65, 'b'));
    // 64 bytes is still accepted, and the lookup ignores case for such a tag as well.
    EXPECT_EQ(Map::GetDoodadByTag(std::string(64, 'A')), &fits);
    EXPECT_EQ(Map::GetDoodadByTag(std::string(65, 'B')), nullptr);
}

TEST_F(RegistryFixture, RegistriesStartEmptyWithEachLevelButTeleportDoorsLive) {
    auto& door = Make<TeleportDoor>();
    // The flag is set before registering because that is when the door is also entered in the list
    // of entrance doors.
    door.entranceDoor = true;
    Map::RegisterTeleportDoor(&door);
    Map::RegisterUnit(&Make<Unit>(), false);
    Map::RegisterSwitch(&Make<Switch>());
    EXPECT_EQ(Map::State().entranceDoors.Count(), 1u);

    engine::Destroy(map_.gameObject());
    // The map goes away at the end of the frame; without this step its lists would still exist
    // below.
    engine_.Step();
    EXPECT_FALSE(Map::State().units.Exists());
    Map::RegisterUnit(&Make<Unit>(), false);  // between levels: lost
    // Unlike the unit list, this one is made on demand, so the switch is held for now. The next
    // map's waking still empties it.
    Map::RegisterSwitch(&Make<Switch>());     // creates its list
    EXPECT_EQ(Map::Instance(), nullptr);

    engine_.CreateObject("next map").AddComponent<Map>();
    EXPECT_EQ(Map::State().units.Count(), 0u);
    EXPECT_EQ(Map::State().switches.Count(), 0u);
    // The door registered during the first level is still listed, so a door has to be removed
    // explicitly, which also clears it from the entrance list.
    EXPECT_EQ(Map::State().teleportDoors.Count(), 1u);
    Map::RemoveTeleportDoor(&door);
    EXPECT_EQ(Map::State().entranceDoors.Count(), 0u);
}

// Destroying an object does not take it out of its registry. The count stays the same and the
// entry reads as null, so each loop over a registry has to test its entries.
TEST_F(RegistryFixture, DestroyedEntriesReadAsAbsent) {
    auto& unit = Make<Unit>();
    Map::RegisterUnit(&unit, false);
    engine::Destroy(unit.gameObject());
    engine_.Step();
    ASSERT_EQ(Map::State().units.Count(), 1u);
    EXPECT_EQ(Map::State().units[0].get(), nullptr);
    Map::ForgetPlayer(0, false, false);  // skips it
}
