// Three peers whose cameras stand apart, and level things that once asked each
// peer's own camera: a propane tank set loose below one peer's screen took off
// on that peer alone, a wide boulder come to rest over a gap ground the earth
// under it only on the peers whose screens were near, and a spawn-point cage
// showed its prisoner just out of view only where that peer looked. What counts
// as seen is now the view every peer shares, so every peer does the same on the
// same frame. The level's end blasts fall about the host's screen on every
// peer (a joiner's own blast is refused), and a scripted camera move protects
// the same heroes on every peer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../map/level_fixture.hpp"
#include "../players/players_fixture.hpp"
#include "engine/render/camera.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/doodad_info.hpp"
#include "map/level_end_blasts.hpp"
#include "map/level_rules.hpp"
#include "map/set_resolution_camera.hpp"
#include "net/networking.hpp"
#include "objects/hidden_explosives.hpp"
#include "objects/level_components.hpp"
#include "peer_group.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/boulder_block.hpp"
#include "terrain/cage.hpp"
#include "terrain/propane_block.hpp"
#include "triggers/actions/camera_action_info.hpp"
#include "triggers/trigger_factory.hpp"
#include "triggers/trigger_manager.hpp"
#include "view_at.hpp"

namespace {

constexpr std::size_t kPeers = 3;

// 40 columns, 30 rows: earth on rows 1 and 2 over steel, with a gap in row 2
// at column 6.
std::vector<std::string> TallLevel() {
    std::vector<std::string> rows(30, std::string(40, '.'));
    rows[27] = std::string(40, '#');
    rows[27][6] = '.';
    rows[28] = std::string(40, '#');
    rows[29] = std::string(40, 'T');
    return rows;
}

struct ApartPeers : PeerGroup {
    void Start(const std::vector<std::string>& level = TallLevel()) {
        for (std::uint8_t id : {6, 7, 8})
            PeerGroup::Add(id, [&level](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(57);
                auto data = level_test::Draw(level);
                data->propaneTankSpawnProbability = 0;
                LevelSelectionController::LoadFromMapData(data);
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < kPeers; ++i) Handshake(i);
        Step(4);
    }
    // Peer i's screen held at (x, y): its following camera stands still (and
    // the host's word on the awake cells stays the whole level).
    void HoldCamera(std::size_t i, float x, float y) {
        On(i, [&] {
            if (SortOfFollow* cam = SortOfFollow::GetInstance()) cam->SetEnabled(false);
            if (engine::Camera* main = engine::Camera::main())
                main->transform().SetPosition({x, y, -10.0f});
            return 0;
        });
    }
    // A tank of `kind` put in at cell (c, r) on every peer, under one number.
    template <class B>
    std::vector<B*> TankOnEvery(GroundType kind, int c, int r) {
        std::vector<B*> out;
        for (std::size_t i = 0; i < kPeers; ++i)
            On(i, [&] {
                Block* b = Map::Instance()->PlaceGround(kind, c, r, *Map::State().blocks);
                EXPECT_NE(b, nullptr);
                b->SetupBlock(r, c, Map::GetBlock(c, r + 1), Map::GetBlock(c, r - 1));
                b->FirstFrame();
                b->RegisterBlockOnNetwork();
                out.push_back(dynamic_cast<B*>(b));
                return 0;
            });
        return out;
    }
    // What f gives for peer i's own one of `each` (each[i] lives on peer i).
    template <class T, class F>
    static auto Mine(const std::vector<T*>& each, F&& f) {
        for (T* t : each)
            if (&t->gameObject().engine() == &engine::Engine::Current()) return f(*t);
        return f(*each.front());
    }
};

// The host's camera and joiner 7's look at the tank on the floor; joiner 8's
// stands 400 above, with the tank below its screen. Set loose on every peer on
// one frame, the tank does the same on every peer on every frame after.
TEST(CameraApartTerrain, APropaneTankSetLooseBelowOnePeersScreenDoesTheSameEverywhere) {
    ApartPeers peers;
    peers.Start();
    peers.HoldCamera(0, 240.0f, 120.0f);
    peers.HoldCamera(1, 240.0f, 120.0f);
    peers.HoldCamera(2, 240.0f, 520.0f);
    peers.Step(30);
    ASSERT_TRUE(peers.On(2, [] {
        return SetResolutionCamera::IsBelowScreen({80.0f, 32.0f, 0.0f});
    })) << "joiner 8's screen stands above the tank";
    ASSERT_FALSE(peers.On(0, [] {
        return SetResolutionCamera::IsBelowScreen({80.0f, 32.0f, 0.0f});
    })) << "the host's screen shows it";
    auto tanks = peers.TankOnEvery<PropaneBlock>(GroundType::PropaneBarrel, 5, 3);
    ASSERT_EQ(tanks.size(), kPeers);
    for (PropaneBlock* t : tanks) ASSERT_NE(t, nullptr);
    peers.Step(2);
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            tanks[i]->disturbed = true;
            return 0;
        });
    for (int f = 0; f < 20; ++f) {
        peers.Step(1);
        const auto flying = peers.Collect(
            [&] { return ApartPeers::Mine(tanks, [](PropaneBlock& t) { return t.flying; }); });
        EXPECT_EQ(flying, std::vector<bool>(kPeers, flying[0])) << "frame " << f;
    }
}

// A two-by-two boulder has come down to rest on columns 5 and 6, earth under
// its left column and the gap under its right. The host's and joiner 7's
// screens are near it, joiner 8's 400 above: every peer's boulder grinds the
// earth under it alike.
TEST(CameraApartTerrain, AWideBoulderRestingOverAGapGrindsTheEarthAlikeOnEveryPeer) {
    ApartPeers peers;
    peers.Start();
    peers.HoldCamera(0, 240.0f, 120.0f);
    peers.HoldCamera(1, 240.0f, 120.0f);
    peers.HoldCamera(2, 240.0f, 520.0f);
    peers.Step(30);
    auto boulders = peers.TankOnEvery<BoulderBlock>(GroundType::BoulderBig, 5, 3);
    ASSERT_EQ(boulders.size(), kPeers);
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            BoulderBlock* b = boulders[i];
            EXPECT_NE(b, nullptr);
            b->hasAddedSelfToMapGrid = true;
            b->startRow = 5;  // placed higher, it has come down here
            b->AssignBlockToMap();
            b->invulnerable = false;
            return 0;
        });
    auto under = [&] { return peers.Collect([] { return Map::GetBlock(5, 2)->health; }); };
    ASSERT_EQ(under(), std::vector<int>(kPeers, 5)) << "the earth under it is whole";
    peers.Step(2);
    const auto early = under();
    EXPECT_LT(early[0], 5) << "the host's boulder grinds it";
    EXPECT_EQ(early, std::vector<int>(kPeers, early[0]));
}

// 150 columns of floor, 8 rows.
std::vector<std::string> LongLevel() {
    std::vector<std::string> rows(8, std::string(150, '.'));
    rows[7] = std::string(150, '#');
    return rows;
}

// In the campaign a spawn-point cage just out of view shows its prisoner while
// a partner is dead. The host's view and joiner 7's stand at the left end, the
// cage 400 right of their middle; joiner 8's stands far off. Every peer shows
// the prisoner.
TEST(CameraApartTerrain, ACagesPrisonerJustOutOfViewShowsOnEveryPeer) {
    std::vector<test_views::ViewAt> views(kPeers);
    views[0].cx = views[1].cx = 240.0f;
    views[2].cx = 2000.0f;
    for (auto& v : views) v.cy = 64.0f;
    ApartPeers peers;
    peers.Start(LongLevel());
    std::vector<engine::GameObject*> prisoners;
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            CameraFeedback::Install(&views[i]);
            LevelRules::Current().gameMode = GameMode::Campaign;
            // A spawn point, with its cage, at column 40.
            DoodadInfo d(GridPoint::New(40, 1), DoodadType::SpawnPoint, 0);
            engine::GameObject* placed = Map::Instance()->PlaceDoodad(d);
            CageTemporary* cage = placed ? placed->GetComponent<SpawnPoint>()->cage.get() : nullptr;
            EXPECT_NE(cage, nullptr);
            auto& vek = engine::GameObject::Create("prisoner");
            if (cage) cage->rescueVek = &vek.AddComponent<RescueVek>();
            vek.SetActive(false);
            prisoners.push_back(&vek);
            // Two play; player 1 is dead: no hero, no life left, none on its way.
            auto& deadGo = engine::GameObject::Create("dead player");
            deadGo.SetActive(false);
            Player& dead = deadGo.AddComponent<Player>();
            dead.firstDeployment = false;
            dead.SetLivesRPC(0);
            Slots().playersPlaying = {true, true, false, false};
            Slots().players[1] = engine::Ref<Player>(&dead);
            return 0;
        });
    peers.Step(60);
    std::vector<bool> shown;
    for (engine::GameObject* p : prisoners) shown.push_back(p->activeSelf());
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [] {
            CameraFeedback::Install(nullptr);
            Slots().playersPlaying.fill(false);
            Slots().players.fill({});
            return 0;
        });
    EXPECT_EQ(shown, std::vector<bool>(kPeers, true));
}

// Where this peer's level-end blasts have gone off so far, in order.
std::vector<std::pair<float, float>> Blasts() {
    std::vector<std::pair<float, float>> out;
    for (const auto& e : Map::State().LevelEndExplosionActiveList)
        if (e) out.emplace_back(e->transform().position().x, e->transform().position().y);
    return out;
}

// The level ends in blasts about the screen. The host's screen and joiner 7's
// stand at the left end, joiner 8's far to the right: every peer's blasts go
// off at the host's places on the same frames.
TEST(CameraApartTerrain, TheLevelEndsBlastsFallAtTheSamePlacesOnEveryPeer) {
    ApartPeers peers;
    peers.Start(LongLevel());
    peers.HoldCamera(0, 240.0f, 120.0f);
    peers.HoldCamera(1, 240.0f, 120.0f);
    peers.HoldCamera(2, 2000.0f, 120.0f);
    peers.Step(2);
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [] {
            Map::Instance()->StartLevelEndExplosions();
            return 0;
        });
    std::size_t most = 0;
    for (int f = 0; f < 90; ++f) {
        peers.Step(1);
        const auto blasts = peers.Collect(Blasts);
        most = std::max(most, blasts[0].size());
        ASSERT_EQ(blasts[1], blasts[0]) << "frame " << f;
        ASSERT_EQ(blasts[2], blasts[0]) << "frame " << f;
    }
    EXPECT_GE(most, 3u) << "blasts went off";
    for (const auto& [x, y] : peers.On(0, Blasts))
        EXPECT_LT(x, 600.0f) << "about the host's screen";
    // Joiner 8 names a blast of its own for the others: refused.
    peers.On(2, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<LevelEndBlasts>("BlastRPC"),
                        false, 300.0f, 16.0f);
        return 0;
    });
    peers.Step(30);
    for (std::size_t i = 0; i < 2; ++i)
        for (const auto& [x, y] : peers.On(i, Blasts))
            EXPECT_FALSE(x == 300.0f && y == 16.0f) << "the forged blast went off on peer " << i;
}

// 150 columns of floor with the spawn points at the left end.
std::vector<std::string> SpawnsLeft() {
    std::vector<std::string> rows(7, std::string(150, '.'));
    rows[5][2] = 'X';
    rows[5][4] = 'X';
    rows[6] = std::string(150, '#');
    return rows;
}

class CameraApartMove : public players_test::PlayerPeers {};

// The host's hero stands at the left end, joiner 7's at x 1500, each peer's
// camera on its own hero. A scripted camera move to the left end protects the
// heroes it leaves off screen: every peer protects the same ones (none: both
// stand in the view every peer shares).
TEST_F(CameraApartMove, ACameraMoveProtectsTheSameHeroesOnEveryPeer) {
    StartLevel(SpawnsLeft(), 3);
    HostAndJoinerPlay(60);
    ASSERT_NE(HeroOn(0, 1), nullptr) << "joiner 7's hero is in";
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        hero->SetXY(1500.0f, 16.0f);
        hero->SetPosition();
        return 0;
    });
    peers.Step(60 * 4);
    // The spawn protection over, on every peer's copy of each hero.
    for (std::size_t i = 0; i < 3; ++i)
        for (int p = 0; p < 2; ++p)
            On(i, [&] {
                if (TestMarvadiAnim* h = HeroOn(i, p)) {
                    h->SetInvulnerable(false);
                    h->SetInvulnerableTime(0.0f);
                }
                return 0;
            });
    auto move = std::make_shared<CameraActionInfo>();
    move->targetPoint = GridPoint::New(10, 2);
    move->time = 2.0f;
    std::vector<std::shared_ptr<TriggerAction>> actions;
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            actions.push_back(TriggerFactory::CreateAction(move));
            TriggerManager::Instance()->activeActions.push_back(actions.back());
            return 0;
        });
    peers.Step(30);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        std::vector<bool> guarded;
        for (std::size_t i = 0; i < 3; ++i)
            guarded.push_back(On(i, [&] {
                TestMarvadiAnim* h = HeroOn(i, p);
                return h != nullptr && h->invulnerable();
            }));
        EXPECT_EQ(guarded, std::vector<bool>(3, false));
    }
}

}  // namespace
