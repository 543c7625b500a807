// Every stored action kind: its bytes written by hand from the stored form, the
// record written to exactly those bytes, read back by the trigger reader's
// dispatch and written again unchanged; and the records the reader refuses.

#include <gtest/gtest.h>

#include <functional>

#include "../map/record_test_support.hpp"
#include "map/level_record_error.hpp"
#include "map/record_io.hpp"
#include "triggers/actions/camera_action_info.hpp"
#include "triggers/actions/character_action_info.hpp"
#include "triggers/actions/creature_action_infos.hpp"
#include "triggers/actions/destruction_action_infos.hpp"
#include "triggers/actions/environment_action_infos.hpp"
#include "triggers/actions/level_event_action_info.hpp"
#include "triggers/actions/player_action_infos.hpp"
#include "triggers/actions/spawn_action_infos.hpp"
#include "triggers/trigger_manager.hpp"

using map_test::Hex;
using map_test::Write;

namespace {

// R can't be deduced from a lambda through std::function, so each caller names it, as in
// Make<BurnActionInfo>. The record starts with its defaults and `set` changes just the fields a
// case is about. The result is the base pointer, so one table can hold records of different kinds.
template <class R>
std::shared_ptr<TriggerActionInfo> Make(const std::function<void(R&)>& set) {
    auto record = std::make_shared<R>();
    set(*record);
    return record;
}

// A trigger holding the one action, read back from bytes.
std::shared_ptr<TriggerInfo> ReadTrigger(const std::string& bytes) {
    auto trigger = std::make_shared<TriggerInfo>();
    // Read fills a default-built trigger in place. A LevelRecordError it throws is not caught here
    // but goes on to the caller, which ErrorOf relies on.
    map_test::Read(*trigger, bytes);
    return trigger;
}

// The default trigger's 42 bytes before its action count.
const std::string kTriggerHead =
    Hex("00000000 00000000 00000000 00000000 01 0000803F 00 01 00 00 00000000 00000000 00"
        "00 0100 00 00000000");

// Turns the outcome of a read into text: the message if the reader threw a LevelRecordError, an
// empty string if the trigger was read. Other exception types pass through and fail the test that
// called it.
std::string ErrorOf(const std::string& bytes) {
    try {
        ReadTrigger(bytes);
    } catch (const LevelRecordError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Each case is checked in three steps: the record alone must give the handwritten bytes, a trigger
// holding it must give the head, count, type and the same bytes, and that trigger read back must
// hold the same class and write the same bytes again. The handwritten bytes matter because a
// writer and reader that were wrong in the same way would still agree with each other.
TEST(TriggerRecords, EveryActionKindWritesItsStoredFormAndReadsBackTheSame) {
    struct Case {
        const char* what;
        std::shared_ptr<TriggerActionInfo> record;
        std::string bytes;  // the action record, from its common part on
    };
    // Numbers are stored low byte first. The common part is the time offset as a float, a byte for
    // hard mode, the name and then the type as four bytes. An unset name is a single 00, so the
    // shortest common part is 00000000 00 00 and the type.
    const Case cases[] = {
        {"camera move", Make<CameraActionInfo>([](auto& a) {
             // A set string is a 01, its length in one byte and its characters, so "cam" becomes
             // 01 03 63616D.
             a.name = "cam";
             // 2.0f is 0x40000000, which gives the leading 00000040. The later `time` of 2 gives
             // the same four bytes again after the zoom.
             a.timeOffset = 2;
             a.targetPoint = GridPoint::New(3, 4);
             a.zoom = 0.5f;
             a.time = 2;
             a.letterbox = true;
             a.letterboxAmount = 1;
             a.holdPlayersInCutscene = true;
             a.rail = true;
             a.posList = std::vector{GridPoint::New(5, 6)};
             // Each list is a four-byte count followed by its elements: one position gives
             // 01000000 05000000 06000000, one time gives 01000000 0000C03F. The closing 00000000
             // is the count of a list left unset.
             a.times = std::vector{1.5f};
         }),
         Hex("00000040 00 01 03 63616D 00000000"
             "03000000 04000000 0000003F 00000040 01 0000803F 01 00 00 00 00 00 00 00 01 00"
             "01000000 05000000 06000000 01000000 0000C03F 00000000")},
        {"explosion", Make<ExplosionActionInfo>([](auto& a) {
             // Of the three equal groups 01000000 in the bytes, the first is the action type and
             // the other two are column and row of the cell.
             a.targetPoint = GridPoint::New(1, 1);
             a.damage = 5;
         }),
         Hex("00000000 00 00 01000000 01000000 01000000 05000000")},
        {"system", Make<SystemActionInfo>([](auto& a) {
             a.systemType = SystemActionType::HighlightPlayer;
             a.playernum = 2;
         }),
         Hex("00000000 00 00 02000000 02000000 00 01000000")},
        {"collapse", Make<CollapseActionInfo>([](auto& a) { a.targetPoint->row = 7; }),
         Hex("00000000 00 00 03000000 00000000 07000000 00000000")},
        {"burn", Make<BurnActionInfo>([](auto& a) { a.damage = -1; }),
         Hex("00000000 00 00 04000000 00000000 00000000 FFFFFFFF")},
        {"spawn resource", Make<SpawnResourceActionInfo>([](auto& a) {
             a.targetPoint = GridPoint::New(1, 2);
             a.resourceName = "crate";
             a.newObjectTag = "BOX";
         }),
         Hex("00000000 00 00 05000000 01000000 02000000 01 05 6372617465 01 00 01 03 424F58")},
        {"spawn mooks", Make<SpawnMooksActionInfo>([](auto& a) {
             // This flag belongs to the common part, so it shows up before the type, as the 01
             // right after the time offset.
             a.onlyOnHardMode = true;
             a.targetPoint = GridPoint::New(10, 2);
             a.mooksCount = 3;
             // Counts are signed: -1 is stored as FFFFFFFF. The limits tested further down also
             // let negative counts through.
             a.mooksSuicideCount = -1;
             a.parachute = true;
             a.xRange = 32;
         }),
         Hex("00000000 01 00 06000000 0A000000 02000000 03000000 FFFFFFFF 00 01 00 00"
             "20000000 00000000 00 00 00 00")},
        {"level event", Make<LevelEventActionInfo>([](auto& a) {
             a.levelActionType = LevelEventActionType::CameraShake;
             a.value1 = 1;
             a.value2 = 2;
             // The cells of a level event may be missing, so each has a flag byte before it: this
             // one is 01 04000000 05000000, while the second cell, left null, is a lone 00.
             a.pos = GridPoint::New(4, 5);
         }),
         Hex("00000000 00 00 07000000 01 04000000 05000000 00 00000000 0000803F 00000040"
             "00000000 00 01 00 00 00 23000000 00000000")},
        {"bombardment", Make<BombardmentActionInfo>([](auto& a) {
             a.targetPoint = GridPoint::New(2, 2);
             a.repeat = true;
             a.fireBallVertical = true;
         }),
         Hex("00000000 00 00 08000000 02000000 02000000 01 00 01 00000000")},
        {"spawn block", Make<SpawnBlockActionInfo>([](auto& a) {
             a.targetPoint = GridPoint::New(7, 8);
             // 73 is 0x49, stored as 49000000 after the cell.
             a.groundType = 73;
             a.disturbed = true;
         }),
         Hex("00000000 00 00 09000000 07000000 08000000 49000000 01")},
        {"variable", Make<VariableActionInfo>([](auto& a) {
             a.variableName = "timer";
             a.manipulation = VariableActionInfo::VariableManipulation::Set;
             // The stored order is not the order of these assignments: the value comes first
             // (12.5f is 00004841), then the name, then the manipulation.
             a.alterByValue = 12.5f;
         }),
         Hex("00000000 00 00 0A000000 00004841 01 05 74696D6572 02000000")},
        {"weather", Make<WeatherActionInfo>([](auto& a) {
             a.weatherType = WeatherType::Night;
             a.rainType = RainType::Raining;
             a.ambienceType = AmbienceType::Jungle;
         }),
         Hex("00000000 00 00 0B000000 03000000 02000000 03000000")},
        {"execute function", Make<ExecuteFunctionActionInfo>([](auto& a) {
             a.callFunctionOnVeks = true;
             a.function = "Wave";
             // The parameter is text even when it looks like a number: "3" is stored as 01 01 33,
             // a flag, a length of one and the character.
             a.parameter = "3";
         }),
         Hex("00000000 00 00 0C000000 00 01 00 01 04 57617665 00 01 01 33")},
        {"character", Make<CharacterActionInfo>([](auto& a) {
             a.characterTag = "guard";
             CharacterCommand move;
             move.target = GridPoint(2, 3);
             move.hasTarget = true;
             CharacterCommand ai;
             ai.type = CharacterCommandType::AICommand;
             ai.maxTime = 0.5f;
             ai.aiCommandType = EnemyActionType::FollowPath;
             // The commands follow a count of 2 and differ in length. The first has a target, so
             // flag, cell and four more numbers make 25 bytes; the second has a lone 00 in place
             // of flag and cell and takes 17. The first one's untouched maxTime is the default 5,
             // stored as 0000A040.
             a.commands = {move, ai};
         }),
         Hex("00000000 00 00 0D000000 00 01 05 6775617264 02000000"
             "01 02000000 03000000 00000000 0000A040 00000000 00000000"
             "00 00000000 0000003F 02000000 0D000000")},
        {"alien spawn, defaults", std::make_shared<AlienSpawnActionInfo>(),
         Hex("00000000 00 00 0E000000 00000000 00000000 0000C03F 03000000 01 00 00 00 00 00"
             "02000000")},
        {"hero change", Make<VekChangeActionInfo>([](auto& a) {
             a.playerNumAffected = 5;
             a.specialsCount = 0;
             a.changeLives = 3;
             a.heroType = static_cast<HeroType>(2);
         }),
         Hex("00000000 00 00 0F000000 05000000 00000000 03000000 02000000")},
        {"sand worm without a target", std::make_shared<SandwormCallActionInfo>(),
         Hex("00000000 00 00 10000000 00 05000000")},
        {"sand worm with a target",
         Make<SandwormCallActionInfo>([](auto& a) { a.targetGridPoint = GridPoint::New(3, 1); }),
         Hex("00000000 00 00 10000000 01 03000000 01000000 05000000")},
        {"helicopter boss", Make<MammothKopterCommandActionInfo>([](auto& a) {
             a.point = GridPoint::New(9, 9);
             a.allowPlayerToMoveAhead = true;
             a.commandType = KopterCommandType::Move;
             // The list closes the record: a count of 1, then column 1 and row 2.
             a.posList = std::vector{GridPoint::New(1, 2)};
         }),
         Hex("00000000 00 00 11000000 09000000 09000000 00000000 01 02000000"
             "01000000 01000000 02000000")},
        {"hero pool", Make<ChangeAvailableVeksActionInfo>([](auto& a) {
             // Heroes are stored as plain numbers after their count, here 2, then 0 and 4.
             a.allowableHeros = {static_cast<HeroType>(0), static_cast<HeroType>(4)};
         }),
         Hex("00000000 00 00 12000000 02000000 00000000 04000000")},
        {"protect area",
         std::make_shared<
             World::LevelEdit::Triggers::ProtectAreaFromReplayedDestructionActionInfo>(),
         Hex("00000000 00 00 13000000")},
        // The delay 2.5 as the eight-byte double 0x4004000000000000.
        {"sandstorm", Make<SandStormActionInfo>([](auto& a) { a.sandStormDelay = 2.5f; }),
         Hex("00000000 00 00 14000000 01 00 04000000 0000000000000440 2C010000 00")},
        {"roguelike bombardment", std::make_shared<ZandrelBombardmentActionInfo>(),
         Hex("00000000 00 00 15000000 00 01")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Write(*c.record), c.bytes) << c.what;
        // In a trigger: the count, the type once more before the record.
        TriggerInfo trigger;
        // The trigger shares the record with the table. Its other fields stay at their defaults,
        // since the expected bytes begin with kTriggerHead.
        trigger.actions->push_back(c.record);
        // The types here run from 0 to 21, so one byte and three zeros make the whole number: 21
        // becomes 15000000. The string is built with an explicit length of 1 so that type 0, the
        // camera move, still gives a zero byte.
        const auto t = static_cast<char>(c.record->type);
        const std::string type = std::string(1, t) + Hex("000000");
        const std::string stored = kTriggerHead + Hex("01000000") + type + c.bytes;
        EXPECT_EQ(Write(trigger), stored) << c.what;
        auto back = ReadTrigger(stored);
        ASSERT_EQ(back->actions->size(), 1u) << c.what;
        // Dereferencing both pointers makes typeid give the class of the object itself; on the
        // pointers it would compare the base type and match for any kind.
        EXPECT_EQ(typeid(*(*back->actions)[0]), typeid(*c.record)) << c.what;
        EXPECT_EQ(Write(*back), stored) << c.what;
    }
}

TEST(TriggerRecords, ReadingFillsTheRecordsOwnCellsAndKeepsMissingOnesMissing) {
    // A level event without cells keeps none; a camera move without further
    // positions keeps no lists; a command stored without a target keeps none.
    auto back = ReadTrigger(Write([] {
        TriggerInfo t;
        t.actions->push_back(std::make_shared<LevelEventActionInfo>());
        t.actions->push_back(std::make_shared<CameraActionInfo>());
        auto ch = std::make_shared<CharacterActionInfo>();
        // Adds one command with default values: no target and a maxTime of 5.
        ch->commands.resize(1);
        t.actions->push_back(ch);
        return t;
    }()));
    auto& actions = *back->actions;
    ASSERT_EQ(actions.size(), 3u);
    auto* event = dynamic_cast<LevelEventActionInfo*>(actions[0].get());
    EXPECT_EQ(event->pos, nullptr);
    EXPECT_EQ(event->pos2, nullptr);
    EXPECT_TRUE(event->transitionInstantly);
    auto* camera = dynamic_cast<CameraActionInfo*>(actions[1].get());
    // An unset list is stored as a count of zero, and that must come back as no list, not as an
    // empty one.
    EXPECT_FALSE(camera->posList.has_value());
    EXPECT_FALSE(camera->times.has_value());
    auto* character = dynamic_cast<CharacterActionInfo*>(actions[2].get());
    ASSERT_EQ(character->commands.size(), 1u);
    EXPECT_FALSE(character->commands[0].hasTarget);
    EXPECT_EQ(character->commands[0].maxTime, 5.0f);
}

// A type number outside 0 to 21 adds no action and takes no bytes: the next
// four bytes are the next type number. Here two entries: 99, then a protected
// area (19) with its common part.
TEST(TriggerRecords, AnUnknownActionTypeAddsNothingAndReadingGoesOn) {
    // 99 lies well outside the range, 0x16 is 22, the first number past the end, and FFFFFFFF is
    // -1, just below the start.
    for (const char* unknown : {"63000000", "16000000", "FFFFFFFF"}) {
        // The count of 2 includes the unknown entry, so the list that is read ends up shorter than
        // the stored count.
        const std::string stored = kTriggerHead + Hex(std::string("02000000 ") + unknown +
                                                      " 13000000 00000000 00 00 13000000");
        auto back = ReadTrigger(stored);
        ASSERT_EQ(back->actions->size(), 1u) << unknown;
        EXPECT_EQ((*back->actions)[0]->type, TriggerActionType::ProtectAreaFromReplayedDestruction)
            << unknown;
    }
    // Nothing but unknown numbers: an empty list.
    EXPECT_TRUE(ReadTrigger(kTriggerHead + Hex("02000000 63000000 64000000"))->actions->empty());
}

TEST(TriggerRecords, BadRecordsFailTheTriggerWithAMessageNamingIt) {
    TriggerInfo inverted;
    inverted.name = "door";
    inverted.bottomLeft->collumn = 5;
    inverted.upperRight->collumn = 4;
    // Write accepts a record that breaks the rules, which is how the test gets bad bytes; the
    // complaint comes when they are read. Here column 5 lies right of column 4.
    EXPECT_NE(ErrorOf(Write(inverted)).find("the trigger \"door\": its lower-left corner lies"),
              std::string::npos);
    // With both columns at 4 the row is the one thing wrong: 2 is above the upper corner's default
    // 0.
    inverted.bottomLeft->collumn = 4;
    inverted.bottomLeft->row = 2;
    EXPECT_NE(ErrorOf(Write(inverted)), "");
    inverted.bottomLeft->row = 0;
    EXPECT_EQ(ErrorOf(Write(inverted)), "");  // one cell wide is fine

    TriggerInfo camera;
    camera.name = "pan";
    auto move = std::make_shared<CameraActionInfo>();
    move->posList = std::vector{GridPoint::New(1, 1), GridPoint::New(2, 2)};
    move->times = std::vector{1.0f};
    move->zooms = std::vector{1.0f};  // a short zoom list is allowed
    camera.actions->push_back(move);
    // The message counts actions from one, so the entry at index 0 is "action 1". Trigger, action
    // and fault are joined in that order.
    EXPECT_NE(ErrorOf(Write(camera))
                  .find("the trigger \"pan\": action 1 (CameraMove): its camera "
                        "move has 2 further positions but only 1 times"),
              std::string::npos)
        << ErrorOf(Write(camera));
    // The trigger holds the same object as `move`, so this also changes what is written next. Two
    // positions now have two times, and the single zoom still raises no error.
    move->times->push_back(2.0f);
    EXPECT_EQ(ErrorOf(Write(camera)), "");

    TriggerInfo heroes;
    auto pool = std::make_shared<ChangeAvailableVeksActionInfo>();
    pool->allowableHeros = {static_cast<HeroType>(77)};
    heroes.actions->push_back(pool);
    EXPECT_EQ(ErrorOf(Write(heroes)), "");  // kept as stored; it forces no hero
}

TEST(TriggerRecords, CountsAreClampedOnLoadKeepingTheKindTheyChoose) {
    struct Case {
        std::int32_t mooks, suicide, expectMooks, expectSuicide;
    };
    // The hundreds of a mook count choose the kind and survive the limit, which applies to what is
    // left over: 150 is 100 and 50, and the 50 is cut to 30, giving 130. Likewise 99 becomes 30,
    // and a million ends in the highest kind as 200 + 30. Negative counts are held at -30.
    const Case cases[] = {
        {1000000, 1000000, 230, 30},  // agents, at most 30
        {150, -3, 130, -3},           // strong soldiers; three dogs
        {-500, -8, -30, -8},          // animals; the giant mech's vehicle number
        {99, 0, 30, 0},
    };
    for (const auto& c : cases) {
        TriggerInfo t;
        auto spawn = std::make_shared<SpawnMooksActionInfo>();
        spawn->mooksCount = c.mooks;
        spawn->mooksSuicideCount = c.suicide;
        t.actions->push_back(spawn);
        auto alien = std::make_shared<AlienSpawnActionInfo>();
        alien->spawnCount = 100000;
        t.actions->push_back(alien);
        auto lives = std::make_shared<VekChangeActionInfo>();
        lives->changeLives = 5000;
        t.actions->push_back(lives);
        // The limits are checked on the copy that was read, with the three actions at the indexes
        // in which they were added.
        auto back = ReadTrigger(Write(t));
        auto* s = dynamic_cast<SpawnMooksActionInfo*>((*back->actions)[0].get());
        EXPECT_EQ(s->mooksCount, c.expectMooks) << c.mooks;
        EXPECT_EQ(s->mooksSuicideCount, c.expectSuicide) << c.suicide;
        EXPECT_EQ(dynamic_cast<AlienSpawnActionInfo*>((*back->actions)[1].get())->spawnCount, 50);
        EXPECT_EQ(dynamic_cast<VekChangeActionInfo*>((*back->actions)[2].get())->changeLives, 99);
    }
}

TEST(TriggerRecords, TextForms) {
    LevelEventActionInfo event;
    event.levelActionType = LevelEventActionType::GoToLevelSilent;
    EXPECT_EQ(event.ToString(), "Level Event (GoToLevelSilent)");
    VariableActionInfo variable;
    EXPECT_EQ(variable.ToString(), "Variable (Increment)");
    CharacterCommand ai;
    ai.type = CharacterCommandType::AICommand;
    ai.aiCommandType = EnemyActionType::FollowPath;
    // The blank before the comma is part of the form: the target text goes between it and the
    // comma, and is empty here. The 5 is the default maxTime.
    EXPECT_EQ(ai.ToString(), "AI: FollowPath , 5");
    ai.hasTarget = true;
    ai.target = GridPoint(3, 4);
    // The target text brings its own leading blank, hence the two before "to".
    EXPECT_EQ(ai.ToString(), "AI: FollowPath  to C:3 R:4, 5");
    EXPECT_EQ(ExplosionActionInfo().ToString(), "Explosion");
    MammothKopterCommandActionInfo kopter;
    EXPECT_EQ(kopter.ToString(), "MammothKopterCommand, Teleport");
    kopter.commandType = KopterCommandType::LockCameraToLowerRight;
    EXPECT_EQ(kopter.ToString(), "MammothKopterCommand, LockCameraToLowerRight");
    // The once-only key of a trigger: name, kind and both corners.
    TriggerInfo door;
    door.name = "Door";
    door.bottomLeft = GridPoint::New(3, 4);
    door.upperRight = GridPoint::New(5, 6);
    // The parts are joined without separators: "Door", the default kind "Area", then "C:3 R:4" and
    // "C:5 R:6". Renaming a trigger or moving a corner therefore changes its key.
    EXPECT_EQ(TriggerManager::GetDeterministicUniqueTriggerName(door), "DoorAreaC:3 R:4C:5 R:6");
}
