// The trigger runtime in play, on peers in one process: conditions fire once on
// every peer, actions start by their time offsets counted in clamped frame time,
// a failing action is retired, the host alone spawns, the block spawn makes one
// block under one id everywhere, and a level handler outside the allow-list is
// refused with one line.

#include <gtest/gtest.h>

#include "../players/players_fixture.hpp"
#include "enemies/mook_bazooka.hpp"
#include "engine/console/console.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/game_hud.hpp"
#include "hud/info_bar.hpp"
#include "hud/player_hud.hpp"
#include "map/map.hpp"
#include "map/set_resolution_camera.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "objects/hidden_explosives.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "projectiles/fireball.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "rules/statistics_controller.hpp"
#include "soldier_count.hpp"
#include "terrain/block.hpp"
#include "triggers/actions/camera_action_info.hpp"
#include "triggers/actions/destruction_action_infos.hpp"
#include "triggers/actions/level_event_action.hpp"
#include "triggers/actions/player_action_infos.hpp"
#include "triggers/actions/player_actions.hpp"
#include "triggers/actions/spawn_actions.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/cutscene_state.hpp"
#include "vehicles/drill_carrier.hpp"
#include "vehicles/goliath_mech.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/mook_blimp.hpp"
#include "vehicles/mook_truck.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {

const std::vector<std::string> kFlat = {
    "........................................",
    "........................................",
    "..X.X...................................",
    "########################################",
};

std::shared_ptr<TriggerInfo> VariableTrigger(const char* name, const char* variable) {
    auto t = std::make_shared<TriggerInfo>();
    t->name = name;
    t->type = TriggerType::Variable;
    t->variableName = variable;
    return t;
}

template <class R>
std::shared_ptr<R> Action(float timeOffset = 0) {
    auto a = std::make_shared<R>();
    a->timeOffset = timeOffset;
    return a;
}

std::shared_ptr<VariableActionInfo> SetVariable(const char* name, float value, float offset = 0) {
    auto a = Action<VariableActionInfo>(offset);
    a->variableName = name;
    a->manipulation = VariableActionInfo::VariableManipulation::Set;
    a->alterByValue = value;
    return a;
}

// An action whose start throws, every time it is started.
class Throwing : public TriggerActionOf<VariableActionInfo> {
  public:
    int starts = 0;
    void Start() override {
        ++starts;
        throw std::runtime_error("boom");
    }
};

class TriggerPeers : public players_test::PlayerPeers {
  protected:
    float Var(std::size_t i, const char* name) {
        return On(i, [&] { return TriggerManager::GetVariableValue(name); });
    }
    std::shared_ptr<Trigger> Register(std::size_t i, std::shared_ptr<TriggerInfo> info) {
        return On(i, [&] { return TriggerManager::RegisterEntityTrigger(info); });
    }
    int Soldiers(std::size_t i) { return On(i, triggers_test::JungleSoldiers); }
    void Set(std::size_t i, const char* name, float v) {
        On(i, [&] {
            TriggerManager::SetVariable(name, v);
            return 0;
        });
    }
};

}  // namespace

TEST_F(TriggerPeers, ActionsStartByTheirOffsetsAndAFailingOneIsRetired) {
    StartLevel(kFlat, 1);
    auto go = VariableTrigger("go", "start");
    go->actions->push_back(SetVariable("now", 5));
    go->actions->push_back(SetVariable("later", 1, 0.5f));
    auto hard = SetVariable("hard", 1);
    hard->onlyOnHardMode = true;
    go->actions->push_back(hard);
    auto never = std::make_shared<TriggerInfo>();
    never->type = TriggerType::Time;
    never->actions->push_back(SetVariable("time", 1));
    Register(0, go);
    Register(0, never);
    auto throwing = std::make_shared<Throwing>();
    engine::ConsoleCapture* log = On(0, [&] {
        TriggerManager::Instance()->activeActions.push_back(throwing);
        return new engine::ConsoleCapture();
    });
    std::unique_ptr<engine::ConsoleCapture> owned(log);

    peers.Step(3);
    EXPECT_EQ(Var(0, "now"), -1) << "the condition does not hold yet";
    EXPECT_EQ(throwing->starts, 1) << "told once and retired, not started every frame";
    Set(0, "start", 1);
    // The firing call reaches this peer, and the zero-offset action runs in that frame.
    for (int f = 0; f < 10 && Var(0, "now") < 0; ++f) peers.Step();
    EXPECT_EQ(Var(0, "now"), 5) << "later actions run beside a failing one";
    EXPECT_EQ(Var(0, "later"), -1);
    // Half a second of frame time (60 frames a second), then the late one starts.
    peers.Step(25);
    EXPECT_EQ(Var(0, "later"), -1);
    peers.Step(10);
    EXPECT_EQ(Var(0, "later"), 1);
    peers.Step(60);
    EXPECT_EQ(Var(0, "hard"), -1) << "hard-mode actions are dropped outside hard mode";
    EXPECT_EQ(Var(0, "time"), -1) << "a time trigger never fires";
    EXPECT_EQ(throwing->starts, 1);
    std::size_t told = 0;
    for (const auto& text : log->Texts(engine::LogChannel::Warning))
        told += text.find("failed and is retired: boom") != std::string::npos;
    EXPECT_EQ(told, 1u);
    EXPECT_EQ(On(0, [] { return TriggerManager::History().size(); }), 1u) << "fired once";
}

TEST_F(TriggerPeers, LevelEventsArmStopAndFormatByTheirRules) {
    StartLevel(kFlat, 1);
    // "DOOR" re-armed by "door": its actions run again from their full offsets.
    auto door = VariableTrigger("DOOR", "open");
    auto count = Action<VariableActionInfo>();
    count->variableName = "doors";
    door->actions->push_back(count);
    auto ticker = Action<VariableActionInfo>();
    ticker->name = "TICK";
    ticker->variableName = "ticks";
    ticker->manipulation = VariableActionInfo::VariableManipulation::IncrementOverTime;
    ticker->alterByValue = 60;
    door->actions->push_back(ticker);
    Register(0, door);
    Set(0, "open", 1);
    peers.Step(5);
    EXPECT_EQ(Var(0, "doors"), 1);
    const float ticking = Var(0, "ticks");
    EXPECT_GT(ticking, 0);
    On(0, [] {
        TriggerManager::StopTriggerAction("tick");  // not the same name
        TriggerManager::ActivateTrigger("door");
        return 0;
    });
    peers.Step(5);
    EXPECT_EQ(Var(0, "doors"), 2);
    EXPECT_EQ(On(0,
                 [] {
                     return TriggerManager::Instance()
                         ->GetActiveActions(TriggerActionType::Variable)
                         .size();
                 }),
              1u)
        << "the ticker still running is not scheduled twice";
    On(0, [] {
        TriggerManager::StopTriggerAction("TICK");
        return 0;
    });
    peers.Step(1);
    const float stopped = Var(0, "ticks");
    peers.Step(5);
    EXPECT_EQ(Var(0, "ticks"), stopped);

    struct Case {
        const char* text;
        bool decimals;
        const char* expected;
    };
    const Case cases[] = {
        {"%timer seconds left!", false, "13 seconds left!"},
        {"%timer seconds left!", true, "12.6 seconds left!"},
        {"left: %timer", false, "left: 13"},
        {"%none seconds left!", false, " seconds left!"},
        {"%timer and %timer", false, "13 and %timer"},
        {"no reference", false, "no reference"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(On(0,
                     [&] {
                         TriggerManager::SetVariable("timer", 12.6f);
                         return LevelEventAction::FormatString(c.text, c.decimals, false);
                     }),
                  c.expected)
            << c.text;
}

TEST_F(TriggerPeers, ABlockSpawnMakesOneBlockUnderOneIdOnEveryPeer) {
    StartLevel(kFlat, 2);
    std::vector<std::shared_ptr<Trigger>> built;
    for (std::size_t i = 0; i < 2; ++i) {
        auto t = VariableTrigger("crate", "drop");
        auto block = Action<SpawnBlockActionInfo>();
        block->targetPoint = GridPoint::New(20, 1);
        block->groundType = static_cast<int>(GroundType::Steel);
        t->actions->push_back(block);
        // A repeating bombardment: its spread is drawn alike on both peers.
        auto shelling = Action<BombardmentActionInfo>();
        shelling->targetPoint = GridPoint::New(30, 1);
        shelling->repeat = true;
        t->actions->push_back(shelling);
        built.push_back(Register(i, t));
    }
    EXPECT_EQ(built[0]->id, built[1]->id) << "ids in build order";
    // A hostile client names this level's own trigger and block spawn, and the
    // condition holds on it alone: only the host's word fires or makes blocks.
    auto* spawn = dynamic_cast<SpawnBlockAction*>(built[1]->actions[0].get());
    ASSERT_NE(spawn, nullptr);
    const NID trigger = built[1]->id, action = spawn->actionNID;
    On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<TriggerManager>("CreateBlockRPC"),
                        false, action);
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<TriggerManager>("ExecuteTrigger_Local"), false,
                        trigger);
        return 0;
    });
    Set(1, "drop", 1);
    peers.Step(8);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(On(i, [] { return Map::GetBlock(20, 1); }), nullptr) << "peer " << i;
        EXPECT_TRUE(On(i, [] { return TriggerManager::History().empty(); })) << "peer " << i;
    }
    // Held on the host too, its firing reaches both.
    Set(0, "drop", 1);
    peers.Step(8);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < 2; ++i) {
        Block* b = On(i, [] { return Map::GetBlock(20, 1); });
        ASSERT_NE(b, nullptr) << "peer " << i;
        EXPECT_EQ(b->groundType, GroundType::Steel);
        ids.push_back(On(i, [&] { return Registry::GetNID(b->gameObject()).ToString(); }));
    }
    EXPECT_EQ(ids[0], ids[1]);
    const auto seed = [&](std::size_t i) {
        return On(i, [] {
            const auto& repeats = TriggerManager::Bombardments();
            return repeats.size() == 1 ? repeats[0].random.seed() : -1;
        });
    };
    EXPECT_NE(seed(0), -1);
    EXPECT_EQ(seed(0), seed(1));
    // Fired again, it makes no second block.
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [] {
            TriggerManager::ActivateTrigger("crate");
            return 0;
        });
    peers.Step(8);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(
            On(i, [] { return engine::Engine::Current().FindObjectsOfType<Block>().size(); }),
            On(0, [] { return engine::Engine::Current().FindObjectsOfType<Block>().size(); }));
    EXPECT_EQ(On(0, [] { return TriggerManager::History().size(); }), 2u);
    EXPECT_EQ(On(1, [] { return TriggerManager::History(); }),
              On(0, [] { return TriggerManager::History(); }));
}

TEST_F(TriggerPeers, OnlyTheHostSpawnsSoldiersAndEveryPeerSeesEachOnce) {
    StartLevel(kFlat, 3);
    for (std::size_t i = 0; i < 3; ++i) {
        auto t = VariableTrigger("wave", "wave");
        auto squad = Action<SpawnMooksActionInfo>();
        squad->targetPoint = GridPoint::New(25, 1);
        squad->mooksCount = 3;
        squad->xRange = 32;
        t->actions->push_back(squad);
        Register(i, t);
    }
    const int before = Soldiers(0);
    Set(2, "wave", 1);  // a client sees the condition first; the host's firing counts
    Set(0, "wave", 1);
    for (int f = 0; f < 20 && Soldiers(0) < before + 3; ++f) peers.Step();
    // As they come: in a row across the spread, at X - 16, X and X + 16.
    std::vector<float> xs = On(0, [] {
        std::vector<float> out;
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            if (u->gameObject().name().find("Jungle Mook") != std::string::npos)
                out.push_back(u->transform().position().x);
        std::sort(out.begin(), out.end());
        return out;
    });
    ASSERT_GE(xs.size(), 3u);
    EXPECT_NEAR(xs[xs.size() - 3], 16 * 25 - 8 - 16, 4.0f);
    EXPECT_NEAR(xs[xs.size() - 2], 16 * 25 - 8, 4.0f);
    EXPECT_NEAR(xs[xs.size() - 1], 16 * 25 - 8 + 16, 4.0f);
    peers.Step(20);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Soldiers(i), before + 3) << "peer " << i;
}

TEST_F(TriggerPeers, AHandlerOutsideTheAllowListIsRefusedWithOneLineAndTheLevelRuns) {
    auto record = level_test::Draw(kFlat);
    record->levelDescription = "Handlers";
    auto t = VariableTrigger("calls", "call");
    auto quit = Action<ExecuteFunctionActionInfo>();
    quit->entity = "boom";
    quit->function = "Quit";
    t->actions->push_back(quit);
    auto wrongArgument = Action<ExecuteFunctionActionInfo>();
    wrongArgument->entity = "boom";
    wrongArgument->function = "Explode";
    wrongArgument->parameter = "now";  // Explode takes no text
    t->actions->push_back(wrongArgument);
    auto explode = Action<ExecuteFunctionActionInfo>();
    explode->entity = "boom";
    explode->function = "Explode";
    t->actions->push_back(explode);
    record->TriggerList().push_back(t);

    engine::Engine& e = peers.Add(6);
    level_test::SetUpLevelEngine(e);
    std::unique_ptr<engine::ConsoleCapture> log;
    On(0, [&] {
        players::RegisterTemplates(e);
        log = std::make_unique<engine::ConsoleCapture>();
        LevelSelectionController::LoadFromMapData(record);
        e.LoadScene(LevelSceneLayout::kName);
        return 0;
    });
    std::vector<std::string> refusals;
    for (const auto& text : log->Texts(engine::LogChannel::Warning))
        if (text.find("which levels may not call") != std::string::npos) refusals.push_back(text);
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0],
              "Level 'Handlers': the trigger \"calls\" calls the handler 'Quit' with no argument, "
              "which levels may not call; it is left out");
    EXPECT_NE(refusals[1].find("'Explode' with a text"), std::string::npos);

    HiddenExplosives* charge = On(0, [] {
        auto& go = engine::Engine::Current().CreateObject("Charge");
        go.transform().SetPosition({200, 200, 0});
        auto* c = &go.AddComponent<HiddenExplosives>();
        Map::AddTaggedObject(&go, std::string("BOOM"));
        TriggerManager::SetVariable("call", 1);
        return c;
    });
    peers.Step(5);
    EXPECT_TRUE(charge->exploded) << "the allowed handler ran";
    EXPECT_EQ(On(0, [] { return TriggerManager::History().size(); }), 1u);
}

// Every player's hero changed by one trigger that both peers run: each slot's
// owner makes the new hero, and both peers end with the same two heroes of the
// new type, under the same ids, the old ones gone; slots nobody plays stay empty.
TEST_F(TriggerPeers, AHeroChangeForEveryPlayerGivesBothPeersTheSameNewHeroes) {
    StartLevel(kFlat, 2);
    HostAndJoinerPlay(60);
    const HeroType next = static_cast<HeroType>(7);
    std::vector<TestMarvadiAnim*> old;
    for (int p : {0, 1}) {
        old.push_back(HeroOn(0, p));
        ASSERT_NE(old.back(), nullptr) << p;
        ASSERT_NE(On(0, [&] { return HeroController::GetCurrentHeroType(p); }), next);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        auto t = VariableTrigger("swap", "swap");
        auto change = Action<VekChangeActionInfo>();
        change->playerNumAffected = 5;
        change->heroType = next;
        change->specialsCount = 2;
        t->actions->push_back(change);
        Register(i, t);
    }
    for (std::size_t i : {1, 0}) Set(i, "swap", 1);
    const auto changed = [&](std::size_t i) {
        return On(i, [&] {
            return HeroController::GetCurrentHeroType(0) == next &&
                   HeroController::GetCurrentHeroType(1) == next;
        });
    };
    for (int f = 0; f < 30 && !(changed(0) && changed(1)); ++f) peers.Step();
    peers.Step(10);
    std::vector<std::string> ids[2];
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(changed(i));
        EXPECT_EQ(
            On(i,
               [] {
                   return engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>().size();
               }),
            2u)
            << "one hero a slot, the old ones gone";
        EXPECT_EQ(Players(i), "1100");
        for (int p : {0, 1}) {
            TestMarvadiAnim* hero = HeroOn(i, p);
            ASSERT_NE(hero, nullptr) << p;
            ids[i].push_back(
                On(i, [&] { return Registry::GetNID(hero->gameObject()).ToString(); }));
        }
    }
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_NE(HeroOn(0, 0), old[0]);
    EXPECT_NE(HeroOn(0, 1), old[1]);
}

// A scripted scene: a camera move with a letter box that holds the players. While
// it runs the players' displays are hidden and the host's hero, its key held
// right, neither moves nor takes harm, and fire held plays it faster; when it
// ends the displays come back and the key moves the hero again.
TEST_F(TriggerPeers, ACameraMoveWithALetterBoxHidesTheHudsAndHoldsThePlayersStill) {
    StartLevel(kFlat, 1);
    engine::InputSystem* keys = On(0, [] {
        engine::Engine& e = engine::Engine::Current();
        GameHud::AddToLevel(e);
        HeroController::AutoJoinLocalHost();
        return &e.AddService(std::make_unique<engine::InputSystem>());
    });
    peers.Step(60);
    TestMarvadiAnim* hero = HeroOn(0, 0);
    ASSERT_NE(hero, nullptr);
    PlayerHUD* hud = On(0, [] { return GameHud::HudOf(0); });
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->hidden);

    auto t = VariableTrigger("scene", "scene");
    auto move = Action<CameraActionInfo>();
    move->targetPoint = GridPoint::New(30, 2);
    move->time = 1.0f;
    move->letterbox = true;
    move->letterboxAmount = 0.2f;
    move->holdPlayersInCutscene = true;
    t->actions->push_back(move);
    Register(0, t);
    Set(0, "scene", 1);
    peers.Step(3);
    keys->script().KeyDown(engine::KeyCode::RightArrow);
    const float x = hero->x;
    bool hidden = true, held = true, unhurt = true;
    // Half the move: the key is held all through.
    for (int f = 0; f < 30; ++f) {
        peers.Step();
        hidden = hidden && hud->hidden;
        held = held && !On(0, [] { return CutsceneState::PlayersCanMove(); });
        unhurt = unhurt && On(0, [&] { return hero->invulnerable(); });
    }
    EXPECT_TRUE(hidden) << "the displays stay hidden through the move";
    EXPECT_TRUE(held);
    EXPECT_TRUE(unhurt);
    EXPECT_NEAR(hero->x, x, 0.5f) << "the held key does not move the hero";
    ASSERT_TRUE(On(0, [] { return SortOfFollow::ControlledByTriggerAction(); }));
    // Fire held past half a second plays the rest of the move faster.
    keys->script().KeyDown(engine::KeyCode::X);
    float fastest = 1;
    for (int f = 0; f < 60 && On(0, [] { return SortOfFollow::ControlledByTriggerAction(); });
         ++f) {
        peers.Step();
        fastest = std::max(fastest, On(0, [] { return engine::Time::timeScale(); }));
    }
    keys->script().KeyUp(engine::KeyCode::X);
    EXPECT_GT(fastest, 2.0f);
    EXPECT_EQ(On(0, [] { return engine::Time::timeScale(); }), 1.0f) << "and normal time after it";
    peers.Step(20);
    EXPECT_FALSE(hud->hidden);
    EXPECT_TRUE(On(0, [] { return CutsceneState::PlayersCanMove(); }));
    EXPECT_GT(hero->x, x + 8) << "the key moves the hero again";
    keys->script().KeyUp(engine::KeyCode::RightArrow);
}

// Level events that reach the rest of the level: the centre text and the system
// text on the info bar (black and grey bars), the decoy helicopter called in and
// moved to a cell, and the heroes teleported side by side.
TEST_F(TriggerPeers, LevelEventsShowTextsAndMoveTheHelicopterAndTheHeroes) {
    StartLevel(kFlat, 1);
    InfoBar* bar = On(0, [] {
        GameHud::AddToLevel(engine::Engine::Current());
        HeroController::AutoJoinLocalHost();
        return InfoBar::Instance();
    });
    ASSERT_NE(bar, nullptr);
    peers.Step(60);
    ASSERT_NE(HeroOn(0, 0), nullptr);
    const auto event = [](LevelEventActionType type, int column = 0, int row = 0) {
        auto e = Action<LevelEventActionInfo>();
        e->levelActionType = type;
        e->triggerName = "%doors open";
        e->pos = GridPoint::New(column, row);
        return e;
    };
    const auto fire = [&](const char* name, std::shared_ptr<TriggerActionInfo> a) {
        auto t = VariableTrigger(name, name);
        t->actions->push_back(std::move(a));
        Register(0, t);
        Set(0, name, 1);
        peers.Step(3);
    };

    fire("centre", event(LevelEventActionType::TextDisplayCenter));
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->color.a, 1.0f) << "a black bar";
    peers.Step(180);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    auto system = Action<SystemActionInfo>();
    system->text = "ON YOUR OWN";
    fire("system", system);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->color.a, 0.5f) << "a grey bar";

    fire("decoy", event(LevelEventActionType::CallFakeHelicopter, 20, 3));
    HelicopterFake* fake = On(0, [] { return Map::State().helicopterFake.get(); });
    ASSERT_NE(fake, nullptr);
    EXPECT_NEAR(fake->targetX, 16 * 20, 0.5f);
    fire("move heli", event(LevelEventActionType::TeleportHelicopter, 12, 6));
    // Placed there, it flies on towards its hover point from there.
    EXPECT_NEAR(fake->x, 16 * 12 - 8, 24.0f);
    EXPECT_NEAR(fake->y, 16 * 6 - 8, 24.0f);

    fire("teleport", event(LevelEventActionType::TeleportVeks, 10, 2));
    TestMarvadiAnim* hero = HeroOn(0, 0);
    EXPECT_NEAR(hero->x, 16 * 10 - 8, 1.0f) << "slot 0 stands on the point's column";
}

// The HUD hears the level's texts through the simulation's HUD feedback: the
// peer with a HUD shows the system text on its info bar, and the peer without
// one plays the same trigger through to its end.
TEST_F(TriggerPeers, TheInfoBarTextReachesTheHudAndAPeerWithoutOnePlaysTheSame) {
    StartLevel(kFlat, 2);
    InfoBar* bar = On(0, [] {
        GameHud::AddToLevel(engine::Engine::Current());
        return InfoBar::Instance();
    });
    ASSERT_NE(bar, nullptr);
    HostAndJoinerPlay(60);
    ASSERT_EQ(On(1, [] { return InfoBar::Instance(); }), nullptr);
    for (std::size_t i = 0; i < 2; ++i) {
        auto t = VariableTrigger("notice", "notice");
        auto system = Action<SystemActionInfo>();
        system->text = "HOLD THE BRIDGE";
        t->actions->push_back(system);
        t->actions->push_back(SetVariable("noticed", 1, 0.1f));
        Register(i, t);
    }
    for (std::size_t i = 0; i < 2; ++i) Set(i, "notice", 1);
    peers.Step(3);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    ASSERT_NE(bar->textMesh.get(), nullptr);
    EXPECT_EQ(bar->textMesh->text(), "HOLD THE BRIDGE");
    peers.Step(20);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Var(i, "noticed"), 1.0f) << i;
}

// A tagged resource: the host alone makes it, and every
// peer holds the one object under the same id and finds it by its tag.
TEST_F(TriggerPeers, ATaggedResourceIsMadeOnceAndFoundByItsTagOnEveryPeer) {
    StartLevel(kFlat, 3);
    const int before = Soldiers(0);
    for (std::size_t i = 0; i < 3; ++i) {
        auto t = VariableTrigger("guard", "guard");
        auto guard = Action<SpawnResourceActionInfo>();
        guard->targetPoint = GridPoint::New(22, 1);
        guard->resourceName = "jungle mook";  // names are matched without case
        guard->newObjectTag = "guard";
        t->actions->push_back(guard);
        Register(i, t);
    }
    for (std::size_t i : {1, 2, 0}) Set(i, "guard", 1);
    peers.Step(20);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Soldiers(i), before + 1);
        engine::GameObject* tagged =
            On(i, [] { return Map::GetDoodadByTag(std::string("Guard")); });
        ASSERT_NE(tagged, nullptr);
        EXPECT_NEAR(tagged->transform().position().x, 16 * 22 - 8, 4.0f);
        ids.push_back(On(i, [&] { return Registry::GetNID(*tagged).ToString(); }));
    }
    EXPECT_EQ(ids[1], ids[0]);
    EXPECT_EQ(ids[2], ids[0]);
}

// Damage by tag reaches the placed soldier carrying the tag, in any case, and
// nothing else; a tag nobody carries hurts nobody.
TEST_F(TriggerPeers, DamageByTagHurtsTheTaggedSoldierOnly) {
    auto record = level_test::Draw({
        "........................................",
        "..X.......M....M........................",
        "########################################",
    });
    int tagged = 0;
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::Mook && tagged++ == 0) d->tag = "Sentry";
    auto t = VariableTrigger("hurt", "hurt");
    for (const char* tag : {"SENTRY", "nobody"}) {
        auto hurt = Action<LevelEventActionInfo>();
        hurt->levelActionType = LevelEventActionType::DamageUnit;
        hurt->triggerName = tag;
        hurt->integerValue1 = 1;
        t->actions->push_back(hurt);
    }
    record->TriggerList().push_back(t);
    engine::Engine& e = peers.Add(6);
    level_test::SetUpLevelEngine(e);
    On(0, [&] {
        players::RegisterTemplates(e);
        LevelSelectionController::LoadFromMapData(record);
        e.LoadScene(LevelSceneLayout::kName);
        return 0;
    });
    peers.Step(2);
    const auto healths = [&] {
        return On(0, [] {
            std::vector<int> out;
            for (const auto& d : Map::GetMapData()->DoodadList())
                if (d->type == DoodadType::Mook && d->entity)
                    out.push_back(d->entity->GetComponent<TestMarvadiAnim>()->health);
            return out;
        });
    };
    const std::vector<int> before = healths();
    ASSERT_EQ(before.size(), 2u);
    Set(0, "hurt", 1);
    peers.Step(3);
    EXPECT_EQ(healths(), (std::vector<int>{before[0] - 1, before[1]}));
}

// A spawn filtered by the Vektality meter stays away while the meter is low and
// comes once kills have raised it past the first bar (above 12).
TEST_F(TriggerPeers, ASpawnFilteredByVektalityComesOnceTheMeterHasRisen) {
    StartLevel(kFlat, 1);
    auto wave = [this](const char* variable) {
        auto t = VariableTrigger(variable, variable);
        t->useDefaultVektality = true;
        auto squad = Action<SpawnMooksActionInfo>();
        squad->targetPoint = GridPoint::New(25, 1);
        squad->mooksCount = 2;
        squad->xRange = 32;
        t->actions->push_back(squad);
        Register(0, t);
    };
    wave("calm");
    wave("wild");
    const int before = Soldiers(0);
    Set(0, "calm", 1);
    peers.Step(20);
    EXPECT_EQ(Soldiers(0), before) << "meter level 0: no reinforcements";
    On(0, [] {
        StatisticsController::AddVektality(20);
        return 0;
    });
    peers.Step(2);
    ASSERT_EQ(On(0, [] { return StatisticsController::GetVektalityLevel(); }), 1);
    Set(0, "wild", 1);
    peers.Step(20);
    EXPECT_EQ(Soldiers(0), before + 2);
}

// ---- vehicles called in by a spawn ----

TEST_F(TriggerPeers, AVehicleSpawnCallsInOneRocketTankThatEveryPeerSeesOnce) {
    StartLevel(kFlat, 2);
    for (std::size_t i = 0; i < 2; ++i) {
        auto t = VariableTrigger("armour", "armour");
        auto call = Action<SpawnMooksActionInfo>();
        call->targetPoint = GridPoint::New(25, 1);
        call->spawnTruck = true;
        call->mooksSuicideCount = -1;  // the rocket tank
        t->actions->push_back(call);
        Register(i, t);
    }
    Set(1, "armour", 1);  // the client's condition alone makes nothing
    Set(0, "armour", 1);
    peers.Step(30);
    for (std::size_t i = 0; i < 2; ++i) {
        auto kinds = On(i, [] {
            std::vector<bool> rockets;
            for (Tank* tank : engine::Engine::Current().FindObjectsOfType<Tank>())
                rockets.push_back(dynamic_cast<TankrocketBattery*>(tank->weapon.get()) != nullptr);
            return rockets;
        });
        EXPECT_EQ(kinds, std::vector<bool>{true}) << "peer " << i;
    }
}

// The troop truck (a suicide count of 0 or more), the airship with its two
// rocket soldiers (-2), the drill carrier (-3) and the goliath (-8): each
// called in once by the host, the same object under one id on every peer.
TEST_F(TriggerPeers, VehicleSpawnsCallInTheTruckAirshipDrillCarrierAndGoliathOnce) {
    StartLevel(kFlat, 2);
    struct Call {
        const char* variable;
        int suicideCount;
        int column, row;
    };
    const Call calls[] = {
        {"truck", 0, 30, 1}, {"airship", -2, 8, 3}, {"carrier", -3, 18, 1}, {"goliath", -8, 36, 1}};
    for (std::size_t i = 0; i < 2; ++i)
        for (const Call& c : calls) {
            auto t = VariableTrigger(c.variable, c.variable);
            auto call = Action<SpawnMooksActionInfo>();
            call->targetPoint = GridPoint::New(c.column, c.row);
            call->spawnTruck = true;
            call->mooksSuicideCount = c.suicideCount;
            t->actions->push_back(call);
            Register(i, t);
        }
    auto vehicles = [&](std::size_t i) {
        return On(i, [] {
            std::vector<std::uint32_t> out;
            for (Tank* u : engine::Engine::Current().FindObjectsOfType<Tank>())
                out.push_back(Registry::GetNID(u->gameObject()).GameObjectID());
            return out;
        });
    };
    auto count = [&](std::size_t i, auto* kind) {
        using T = std::remove_pointer_t<decltype(kind)>;
        return On(i, [] { return engine::Engine::Current().FindObjectsOfType<T>().size(); });
    };
    for (const Call& c : calls) Set(1, c.variable, 1);  // a client's word makes nothing
    peers.Step(30);
    EXPECT_TRUE(vehicles(0).empty()) << "nothing on the client's word";
    for (const Call& c : calls) Set(0, c.variable, 1);
    peers.Step(30);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(count(i, static_cast<MookBlimp*>(nullptr)), 1u) << "peer " << i;
        EXPECT_EQ(count(i, static_cast<DrillCarrier*>(nullptr)), 1u) << "peer " << i;
        EXPECT_EQ(count(i, static_cast<GoliathMech*>(nullptr)), 1u) << "peer " << i;
        EXPECT_EQ(count(i, static_cast<MookTruck*>(nullptr)), 2u)
            << "the troop truck and the drill carrier on peer " << i;
        EXPECT_EQ(vehicles(i), vehicles(0)) << "the same vehicles under the same ids on " << i;
    }
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(count(i, static_cast<MookBazooka*>(nullptr)), 2u)
            << "the airship's two rocket soldiers on peer " << i;
    auto* goliath = On(0, [] { return engine::Engine::Current().FindObjectOfType<GoliathMech>(); });
    ASSERT_NE(goliath, nullptr);
    EXPECT_FALSE(goliath->levelVictoryOnDeath) << "called in, it leaves the level running";
    EXPECT_EQ(goliath->facingDirection, -1);
}

// A repeating bombardment shoots only while its target lands within 64 pixels
// of the main camera's screen: 90 pixels beyond the right edge it does not
// shoot, 40 beyond it does, however many world units a pixel is.
TEST_F(TriggerPeers, ARepeatingBombardmentShootsOnlyWithinSixtyFourPixelsOfTheScreen) {
    StartLevel(kFlat, 1);
    auto shells = [&] {
        return On(0, [] {
            return static_cast<int>(
                engine::Engine::Current().FindObjectsOfType<ShellBombardment>().size());
        });
    };
    for (const float beyond : {90.0f, 40.0f}) {
        SCOPED_TRACE(beyond);
        const bool added = On(0, [&] {
            const engine::Camera* cam = engine::Camera::main();
            if (cam == nullptr) return false;
            const engine::Vector3 target =
                cam->ScreenToWorldPoint({static_cast<float>(cam->pixelWidth()) + beyond,
                                         static_cast<float>(cam->pixelHeight()) / 2.0f, 10.0f});
            TriggerManager::AddRepeatingBombardment({target.x, target.y, 0.0f}, 7, false, false);
            return true;
        });
        ASSERT_TRUE(added) << "a main camera";
        const int before = shells();
        // A repeat's first shot is due 3 s after it is added.
        peers.Step(190);
        EXPECT_EQ(shells() - before, beyond < 64.0f ? 1 : 0);
    }
}

// Whether a repeating bombardment shoots is the host's view's to decide, even
// for the fireballs every peer fires itself: with the last joiner's camera
// gone from the level, every peer fires the host's shot on one frame, from the
// same draws of the repeat's stream (the countdown's and the shot's place). A
// joiner's word fires nothing.
TEST_F(TriggerPeers, ARepeatingBombardmentsShotIsTheHostsViewsOnEveryPeer) {
    StartLevel(kFlat, 3);
    const engine::Vector3 target = On(0, [] {
        const engine::Camera* cam = engine::Camera::main();
        return cam == nullptr ? engine::Vector3{}
                              : cam->ScreenToWorldPoint(
                                    {0.5f * cam->pixelWidth(), 0.5f * cam->pixelHeight(), 10.0f});
    });
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            TriggerManager::AddRepeatingBombardment({target.x, target.y, 0.0f}, 7, false, true);
            return 0;
        });
    On(2, [] {
        if (engine::Camera* cam = engine::Camera::main()) cam->gameObject().SetTag("Untagged");
        return 0;
    });
    auto seen = [&](std::size_t i) {
        return On(i, [&] { return SetResolutionCamera::IsItSortOfVisible(target.x, target.y); });
    };
    ASSERT_TRUE(seen(0));
    ASSERT_FALSE(seen(2)) << "the last joiner's camera is set apart";
    auto draws = [&] {
        return peers.Collect(
            [] { return TriggerManager::Bombardments().at(0).random.NoOfCalls(); });
    };
    auto fireballs = [&](std::size_t i) {
        return On(i, [] {
            return engine::Engine::Current().FindObjectsOfType<FireballBombardment>().size();
        });
    };
    On(1, [&] {
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<TriggerManager>("BombardmentShotRPC"), true, 0,
                        target.x, target.y, 0.0f, false, true);
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(draws(), std::vector<int>(3, 0)) << "a joiner's word draws nothing";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(fireballs(i), 0u) << "peer " << i;
    // The first shot falls due 3 s after the repeat came.
    std::vector<int> firedAt(3, -1);
    for (int f = 0; f < 200; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (firedAt[i] < 0 && fireballs(i) > 0) firedAt[i] = f;
    }
    ASSERT_GT(firedAt[0], 0) << "the host's view saw the target";
    EXPECT_EQ(firedAt, std::vector<int>(3, firedAt[0]));
    EXPECT_EQ(draws(), std::vector<int>(3, 2));
}
