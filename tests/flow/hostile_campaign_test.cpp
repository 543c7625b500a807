// Three peers play the campaign's first level: peer 6 hosts, 7 plays and 8 lies.
// Each forged call of the liar's is refused where it lands: the honest peers'
// slots, lives, heroes, checkpoint, level, fail count and block grid stay as they
// were, and the same on both.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/console/console.hpp"
#include "flow_fixture.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "players/input_reader.hpp"
#include "players/player_slots.hpp"
#include "terrain/block.hpp"
#include "units/damage_type.hpp"
#include "units/forwarded_hits.hpp"
#include "vehicles/helicopter_kinds.hpp"

namespace {

using flow_test::CampaignPeers;

// Runs one parameterised test per entry of Forgeries(). Each run brings three engines into the
// same level, takes a World snapshot on the host with Look, and requires an equal one from peer 7.
// It then runs the entry's send function in peer 8's engine, steps all peers, looks for the
// entry's words in the host's console and compares both honest peers with the first snapshot.
// Look, SlotOf, HeroOf and CurrentLevel read the state of whichever engine is current, so they are
// called through On or from code that On runs. These constants are indexes into the peer list, not
// peer ids: id = 6 + index.
constexpr std::size_t kHost = 0, kPlayer = 1, kLiar = 2;  // peers 6, 7 and 8

// A hero as a peer sees it: its network id, its place in whole units, its health.
using HeroView = std::tuple<std::string, long, long, int>;

// What an honest peer must keep through a forged call.
struct World {
    std::vector<std::uint8_t> slots;  // each slot's peer (0 for a free slot)
    std::vector<int> lives;
    std::vector<HeroView> heroes;                     // by slot
    // Order counts in the comparison: two peers holding the same units in a different order are
    // unequal.
    std::vector<std::tuple<std::string, int>> units;  // every unit's id and health
    long checkX = 0, checkY = 0;
    int checkID = 0;
    int level = 0, failCount = 0;
    bool finished = false;
    std::string scene;
    // Cell (c, r) is entry c * height + r, so in a map 10 rows high cell (2, 3) is entry 23.
    std::vector<bool> blocks;  // a standing block in each cell, column by column
    bool explosions = false;

    // A field added to World joins the comparison by itself, but shows in a failure message only
    // once PrintTo writes it too.
    bool operator==(const World&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison of two Worlds fails. Blocks
// are written only as a count, so two worlds with equally many blocks in different cells print
// alike yet compare unequal.
void PrintTo(const World& w, std::ostream* os) {
    *os << "slots";
    // The unary plus promotes the byte to int; without it the stream would write a character, not
    // a number.
    for (auto s : w.slots) *os << ' ' << +s;
    *os << "; lives";
    for (int l : w.lives) *os << ' ' << l;
    *os << "; heroes";
    for (const auto& [id, x, y, health] : w.heroes)
        *os << " [" << id << ' ' << x << ',' << y << ' ' << health << ']';
    *os << "; units";
    for (const auto& [id, health] : w.units) *os << " [" << id << ' ' << health << ']';
    *os << "; checkpoint " << w.checkX << ',' << w.checkY << " #" << w.checkID << "; level "
        << w.level << "; fails " << w.failCount << "; finished " << w.finished << "; scene "
        << w.scene << "; standing blocks " << std::count(w.blocks.begin(), w.blocks.end(), true)
        << "; explosions " << w.explosions;
}

// Pushes exactly one entry per slot into slots, lives and heroes, also for empty slots, so that
// one slot number indexes all three.
World Look() {
    World w;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        const bool playing = HeroController::IsPlaying(p);
        w.slots.push_back(playing ? Slots().PIDS[p].AsByte() : 0);
        Player* player = HeroController::GetPlayer(p);
        // -1 marks a slot without a player, which keeps it apart from a player with 0 lives left.
        w.lives.push_back(player ? player->Lives() : -1);
        TestMarvadiAnim* hero = player ? player->character.get() : nullptr;
        // Rounding hides small differences in place between peers, but not across a half: 12.1 and
        // 12.4 both give 12, while 12.4 and 12.6 give 12 and 13.
        w.heroes.push_back(hero ? HeroView{hero->Nid().ToString(), std::lround(hero->x),
                                           std::lround(hero->y), hero->health}
                                : HeroView{"", 0, 0, 0});
    }
    auto& units = Map::State().units;
    // Exists() is tested before Count() on every pass, so a missing list gives no units. Empty
    // entries are skipped, so the result can be shorter than the list.
    for (std::size_t i = 0; units.Exists() && i < units.Count(); ++i)
        if (Unit* u = units[i].get()) w.units.emplace_back(u->Nid().ToString(), u->health);
    w.checkX = std::lround(Slots().checkPointStart.x);
    w.checkY = std::lround(Slots().checkPointStart.y);
    w.checkID = Slots().currentCheckPointID;
    w.level = LevelSelectionController::Current().CurrentLevelNum;
    w.failCount = GameModeController::campaignLevelFailCount();
    w.finished = GameModeController::IsLevelFinished();
    w.scene = engine::Engine::Current().ActiveScene().name;
    for (int c = 0; c < Map::Width(); ++c)
        for (int r = 0; r < Map::Height(); ++r) {
            // A cell without a block and one with a destroyed block both read as false.
            Block* b = Map::GetBlock(c, r);
            w.blocks.push_back(b != nullptr && !b->destroyed);
        }
    Map* map = Map::Instance();
    w.explosions = map != nullptr && map->explosionsHaveStarted;
    return w;
}

// Slots are handed out by joining, so a peer's id says nothing of its slot. Gives the first slot
// the peer plays, or -1 if it plays none.
int SlotOf(std::uint8_t peer) {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (HeroController::IsPlaying(p) && Slots().PIDS[p].AsByte() == peer) return p;
    return -1;
}

// Null while the peer has no slot, no player or no character yet. StartThree polls for this; the
// forgeries dereference the result unchecked and rely on that wait.
TestMarvadiAnim* HeroOf(std::uint8_t peer) {
    const int slot = SlotOf(peer);
    Player* player = slot >= 0 ? HeroController::GetPlayer(slot) : nullptr;
    return player ? player->character.get() : nullptr;
}

// The first standing block below the hero's feet.
Block* FloorUnder(const TestMarvadiAnim& hero) {
    const int c = Map::GetCollumn(hero.x);
    // The search starts in the hero's own row and includes row 0: from row 4 it tries 4, 3, 2, 1,
    // 0.
    for (int r = Map::GetRow(hero.y); r >= 0; --r)
        if (Block* b = Map::GetBlock(c, r); b != nullptr && !b->destroyed) return b;
    return nullptr;
}

// Fixes the static type of the argument handed to the RPC as engine::Object*, whatever component
// it points at.
engine::Object* AsObject(engine::Behaviour* b) {
    return static_cast<engine::Object*>(b);
}

// One forged call of the liar's, made in the liar's engine, and the words its
// refusal is logged with on the peer that refuses it (the host).
struct Forgery {
    // Also becomes the end of the test's name, so it must be unique in the list and hold only
    // characters GoogleTest allows there.
    const char* name;
    // Must look up heroes, blocks and the map when called, because the list is built before the
    // test's engines exist.
    std::function<void()> send;
    const char* refusal;
    // Peer 8's hero hangs on the helicopter's ladder on every peer first (the
    // finish a client may ask the host to take), so that only the rule under
    // test refuses the call.
    bool liarAtTheFinish = false;
};

// Makes GoogleTest show a parameter by its name instead of as raw bytes.
void PrintTo(const Forgery& f, std::ostream* os) {
    *os << f.name;
}

int CurrentLevel() {
    return LevelSelectionController::Current().CurrentLevelNum;
}

const std::vector<Forgery>& Forgeries() {
    static const std::vector<Forgery> list = {
        {"DestroyBlockInternal",
         [] {
             Block* floor = FloorUnder(*HeroOf(7));
             // A failed assertion here leaves only this lambda; the test goes on, but is still
             // marked as failed.
             ASSERT_NE(floor, nullptr);
             Networking::RPC(PID::TargetOthers(), RpcSignature(*floor, "DestroyBlockInternal"),
                             false, true);
         },
         "Refused the destruction of a block from peer 8"},
        {"HeadShot",
         [] {
             // The victim is peer 7's hero while the attacker named is peer 8's own. A hit let
             // through would show in the victim's health.
             TestMarvadiAnim* victim = HeroOf(7);
             Networking::RPC(PID::TargetOthers(), RpcSignature(*victim, "HeadShot"), false, 50,
                             DamageType::Bullet, 0.0f, 0.0f, 1, victim->x, victim->y,
                             AsObject(HeroOf(8)), 0.0, true);
         },
         "Refused a forwarded head shot on a unit from peer 8"},
        {"Damage",
         [] {
             TestMarvadiAnim* victim = HeroOf(7);
             // The argument order differs from HeadShot's: here the attacking hero comes before
             // the coordinates, there after them.
             Networking::RPC(PID::TargetOthers(), RpcSignature(*victim, "Damage"), false, 50,
                             DamageType::Bullet, 0.0f, 0.0f, 1, AsObject(HeroOf(8)), victim->x,
                             victim->y, 0.0, true);
         },
         "Refused a forwarded hit on a unit from peer 8"},
        {"SetPositionAndVelocity",
         [] {
             TestMarvadiAnim* victim = HeroOf(7);
             // A shift of 120 units is far more than Look's rounding can hide.
             Networking::RPC(PID::TargetOthers(), RpcSignature(*victim, "SetPositionAndVelocity"),
                             false, victim->x + 120.0f, victim->y, 0.0f, 0.0f);
         },
         "Refused a forwarded position on a unit from peer 8"},
        {"Knock",
         [] {
             Networking::RPC(PID::TargetOthers(), RpcSignature(*HeroOf(7), "Knock"), false,
                             DamageType::Explosion, 800.0f, 600.0f, true);
         },
         "Refused a forwarded knock on a unit from peer 8"},
        {"LevelFinishRPCSuccess",
         [] {
             Networking::RPC(PID::TargetOthers(),
                             RpcSignature::Static<GameModeController>("LevelFinishRPC"), false,
                             CurrentLevel(), LevelResult::Success);
         },
         "Refused GameModeController.LevelFinishRPC from peer 8"},
        {"LevelFinishRPCFail",
         [] {
             Networking::RPC(PID::TargetOthers(),
                             RpcSignature::Static<GameModeController>("LevelFinishRPC"), false,
                             CurrentLevel(), LevelResult::Fail);
         },
         "Refused GameModeController.LevelFinishRPC from peer 8"},
        {"RequestLevelFinish",
         [] {
             Networking::RPC(PID::TargetServer(),
                             RpcSignature::Static<GameModeController>("RequestLevelFinish"), false,
                             CurrentLevel(), LevelResult::Success);
         },
         "Refused a level finish from peer 8"},
        {"RequestLevelFinishOfAnotherLevel",
         [] {
             // The hero is at the finish and the result is a success, so the level number alone is
             // wrong: in level 0 this asks to finish level 1.
             Networking::RPC(PID::TargetServer(),
                             RpcSignature::Static<GameModeController>("RequestLevelFinish"), false,
                             CurrentLevel() + 1, LevelResult::Success);
         },
         "Refused a level finish from peer 8", true},
        {"RequestLevelFinishOutsideTheResults",
         [] {
             // Right level and hero at the finish, which leaves the result value as the only
             // ground for refusal.
             Networking::RPC(PID::TargetServer(),
                             RpcSignature::Static<GameModeController>("RequestLevelFinish"), false,
                             CurrentLevel(), static_cast<LevelResult>(7));
         },
         "Refused a level finish from peer 8", true},
        {"RequestLevelFinishAsLost",
         [] {
             Networking::RPC(PID::TargetServer(),
                             RpcSignature::Static<GameModeController>("RequestLevelFinish"), false,
                             CurrentLevel(), LevelResult::Fail);
         },
         "Refused a level finish from peer 8", true},
        {"OwnHeroIntoAPortalThatIsNotThere",
         [] {
             // The order matters: the first call claims the portal, the second tries to finish the
             // level on the strength of that claim. The expected words belong to the first; the
             // second shows through World's finished flag if it gets by.
             Networking::RPC(PID::TargetOthers(), RpcSignature(*HeroOf(8), "SuckIntoPortal"),
                             false);
             Networking::RPC(PID::TargetServer(),
                             RpcSignature::Static<GameModeController>("RequestLevelFinish"), false,
                             CurrentLevel(), LevelResult::Success);
         },
         "Refused a hero in the exit portal from peer 8"},
        {"OwnHeroOntoAHelicopterThatTakesNone",
         [] {
             auto helicopters = engine::Engine::Current().FindObjectsOfType<Helicopter>(true);
             // front() on an empty vector is undefined, so the list is checked first. The hero
             // sent is the liar's own, so its ownership is no ground for refusal.
             ASSERT_FALSE(helicopters.empty());
             TestMarvadiAnim* hero = HeroOf(8);
             Networking::RPC(PID::TargetOthers(),
                             RpcSignature::Static<HeroController>("AttachHeroToHelicopter"), false,
                             engine::Vector3{}, 1.0f, AsObject(hero), AsObject(helicopters.front()),
                             true);
         },
         "Refused a hero at the helicopter from peer 8"},
        {"RequestCheckpointSet",
         [] {
             Networking::RPC(PID::TargetServer(),
                             RpcSignature(*HeroController::Instance(), "RequestCheckpointSet"),
                             false, engine::Vector2{5000.0f, -400.0f}, 3);
         },
         "Refused a checkpoint from peer 8"},
        {"StartLevelEndExplosions",
         [] {
             Networking::RPC(PID::TargetOthers(),
                             RpcSignature(*Map::Instance(), "StartLevelEndExplosions"), false);
         },
         "Refused Map.StartLevelEndExplosions from peer 8"},
        {"RequestHostRestartLevel",
         [] {
             // Here the expected words report a counted request rather than a refusal: one peer's
             // asking is not enough, so level and scene must stay as they were.
             Networking::RPC(PID::TargetServer(),
                             RpcSignature::Static<GameModeController>("RequestHostRestartLevel"),
                             true);
         },
         "asks for a restart of the level; 2 more must ask"},
    };
    return list;
}

class HostileCampaign : public CampaignPeers, public ::testing::WithParamInterface<Forgery> {
  protected:
    // Peers 6, 7 and 8 in the campaign's first level, each with a player at the
    // keyboard (nobody presses a key, so the heroes stand where they landed).
    void StartThree() {
        // The order of adding gives the indexes kHost, kPlayer and kLiar.
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                app::InstallGameFlow(e);
                LevelSelectionController::RegisterBuiltInCampaign(flow_test::kCampaign,
                                                                  flow_test::ThreeLevels);
                players::RegisterTemplates(e);
                GameState& s = GameState::Current();
                s.gameMode = GameMode::Campaign;
                s.loadMode = MapLoadMode::Campaign;
                s.campaignName = flow_test::kCampaign;
                s.levelNumber = 0;
                // Every peer gets the same seed and the same state, which the later comparison of
                // their worlds builds on.
                s.randomSeed = 77;
                s.sceneToLoad = LevelSelectionController::CampaignScene;
                // The state must be applied before the scene loads, since it names the campaign
                // and level to play.
                GameFlow::Apply(s);
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < Count(); ++i) peers.Handshake(i);
        peers.Step(4);
        On(kHost, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        for (std::size_t i : {kPlayer, kLiar}) {
            peers.Step(4);
            On(i, [] {
                Networking::RPC(PID::TargetServer(),
                                RpcSignature(*HeroController::Instance(), "RequestJoinGame"), true,
                                InputReader::kKeyboardController, PID::MyID(),
                                std::string("Keyboard"));
                return 0;
            });
        }
        ASSERT_TRUE(StepUntil(900, [] {
            for (std::uint8_t id : {6, 7, 8})
                if (HeroOf(id) == nullptr) return false;
            return true;
        })) << "every peer sees three heroes";
        // The heroes land and their spawn shields wear off.
        peers.Step(400);
        // A hero still invulnerable would keep its health even if a forged hit got through, and
        // the damage cases would then prove nothing.
        On(kPlayer, [] {
            TestMarvadiAnim* hero = HeroOf(7);
            hero->SetInvulnerable(false);
            hero->SetInvulnerableTime(0.0f);
            return 0;
        });
        peers.Step(60);
    }
};

TEST_P(HostileCampaign, AForgedCallChangesNothingOnTheHonestPeers) {
    StartThree();
    // A failed ASSERT inside StartThree returns only from that method, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam().liarAtTheFinish)
        for (std::size_t i = 0; i < Count(); ++i)
            On(i, [] {
                // Set directly in each engine, not sent, and before the snapshot, so it cannot
                // count as a change made by the call.
                HeroOf(8)->isOnHelicopter = true;
                return 0;
            });
    const World before = On(kHost, Look);
    ASSERT_EQ(On(kPlayer, Look), before) << "the honest peers agree before the call";
    const int slot = On(kHost, [] { return SlotOf(7); });
    ASSERT_GE(slot, 0);
    // Health must be above zero, or a hit let through might leave nothing to see.
    ASSERT_GT(std::get<3>(before.heroes[slot]), 0) << "peer 7's hero stands";
    ASSERT_FALSE(before.finished);
    // Without a standing block the comparison of the grid would hold trivially.
    ASSERT_EQ(std::count(before.blocks.begin(), before.blocks.end(), true) > 0, true);
    for (std::uint8_t id : {6, 7, 8})
        ASSERT_GE(std::count(before.slots.begin(), before.slots.end(), id), 1) << "peer " << +id;
    // Opened after the setup and just before the call, so that earlier messages cannot satisfy the
    // check.
    engine::ConsoleCapture console(peers.engines[kHost]->console());
    On(kLiar, [] {
        GetParam().send();
        return 0;
    });
    // Long enough for the call to have left, arrived and come due everywhere.
    peers.Step(90);
    EXPECT_TRUE(console.Contains(GetParam().refusal)) << "the host logs the refusal";
    // The liar's own world is left out. Both honest peers are held against the host's earlier
    // snapshot, so passing also means they equal each other.
    for (std::size_t i : {kHost, kPlayer}) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        EXPECT_EQ(On(i, Look), before);
    }
}

// Ends each test's name with the forgery's, as in
// EachCall/HostileCampaign.AForgedCallChangesNothingOnTheHonestPeers/Knock, so a single case can
// be picked with a filter.
INSTANTIATE_TEST_SUITE_P(EachCall, HostileCampaign, ::testing::ValuesIn(Forgeries()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
