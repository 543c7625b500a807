// While the triggers (a camera move, the helicopter boss) say so, the game's
// own world tells a hero's owner to gib him once he falls 30 behind the left
// of the screen; otherwise he waits there for the camera. In network play the
// screen is the scripted camera's view, the same on every peer.

#include "engine/render/camera.hpp"
#include "players_fixture.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "triggers/actions/camera_action_info.hpp"
#include "triggers/trigger_factory.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

using players_test::PlayerPeers;

class OffscreenHeroes : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel({"..............................", "..X...........................",
                    "##############################"},
                   1);
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        peers.Step(120);
        ASSERT_NE(HeroOn(0, 0), nullptr);
    }
    void TearDown() override {
        On(0, [] {
            TriggerManager::SetDestroyOffscreenPlayers(false);
            return 0;
        });
    }
};

TEST_F(OffscreenHeroes, AHeroLeftBehindTheScreenIsGibbedOnlyWhileTheTriggersSaySo) {
    for (bool destroy : {false, true}) {
        engine::Ref<TestMarvadiAnim> hero(HeroOn(0, 0));
        ASSERT_TRUE(hero);
        On(0, [&] {
            hero->SetXY(hero->screenMinX - 40.0f, hero->y);
            hero->SetPosition();
            TriggerManager::SetDestroyOffscreenPlayers(destroy);
            return 0;
        });
        peers.Step(1);
        EXPECT_EQ(!hero || hero->health <= 0, destroy) << "destroy " << destroy;
    }
}

}  // namespace

namespace {

// Two peers whose windows show very different stretches: the host's camera
// shows 500 above and below its middle at a wide aspect, the joiner's 40 at
// a square one, both held on the scripted camera's goal. Which heroes a
// camera move leaves behind is measured from the game's own view about that
// goal (227 either side and 128 above and below at zoom 1, times the zoom),
// 30 past its left or bottom edge, by each hero's owner: every peer sees the
// same heroes gibbed whatever its window shows.
struct LeftBehindCase {
    const char* name;
    float zoom;
    int row;               // the goal's cell: column 40, this row
    float hostX, joinerX;  // where slot 0's and slot 1's heroes stand
    bool hostGibbed, joinerGibbed;
};

// The goal is column 40's and the row's point, (16 x 40 - 8, 16 x row - 8) =
// (632, 16 x row - 8); the heroes stand on the floor at the level's bottom, a
// few units up.
const LeftBehindCase kLeftBehind[] = {
    // Zoom 1: the left edge at 632 - 227 = 405; 31 past it is behind, 29 is not.
    {"ThirtyOnePastTheLeftEdgeIsBehindTwentyNineIsNot", 1.0f, 4, 405.0f - 31, 405.0f - 29, true,
     false},
    // Zoom 0.5: the left edge at 632 - 113.5 = 518.5.
    {"AHalfZoomHalvesTheViewsWidth", 0.5f, 4, 518.5f - 29, 518.5f - 31, false, true},
    // Zoom 2: the left edge at 632 - 454 = 178; right of the view is no rule.
    {"InsideAWideViewOrRightOfItNobodyIsBehind", 2.0f, 4, 178.0f - 20, 632.0f + 454 + 100, false,
     false},
    // Zoom 1 with the goal at row 12 (y 184): the bottom edge at 184 - 128 =
    // 56, and the floor more than 30 below it.
    {"BelowTheViewsBottomEdgeEveryoneIsBehind", 1.0f, 12, 632.0f, 700.0f, true, true},
};

void PrintTo(const LeftBehindCase& c, std::ostream* os) {
    *os << c.name;
}

class LeftBehindPeers : public PlayerPeers, public ::testing::WithParamInterface<LeftBehindCase> {
  protected:
    void TearDown() override {
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            On(i, [] {
                TriggerManager::SetDestroyOffscreenPlayers(false);
                return 0;
            });
    }
};

TEST_P(LeftBehindPeers, EveryPeerGibsTheHeroesTheScriptedViewLeavesBehind) {
    const LeftBehindCase& c = GetParam();
    StartLevel({std::string(90, '.'), std::string(90, '.'), "..X.X" + std::string(85, '.'),
                std::string(90, '#')},
               2);
    HostAndJoinerPlay(60);
    ASSERT_NE(HeroOn(0, 1), nullptr) << "the joiner's hero is in";
    peers.Step(60 * 4);
    // Each window held still on the goal, showing its own stretch.
    const float sizes[] = {500.0f, 40.0f}, aspects[] = {21.0f / 9.0f, 1.0f};
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [&] {
            if (SortOfFollow* cam = SortOfFollow::GetInstance()) cam->SetEnabled(false);
            engine::Camera* main = engine::Camera::main();
            EXPECT_NE(main, nullptr);
            if (main) {
                main->transform().SetPosition({632.0f, 16.0f * c.row - 8.0f, -10.0f});
                main->SetOrthographicSize(sizes[i]);
                main->SetAspect(aspects[i]);
            }
            return 0;
        });
    // Each hero put in place by its owner, unguarded everywhere.
    const float xs[] = {c.hostX, c.joinerX};
    for (int p = 0; p < 2; ++p)
        On(static_cast<std::size_t>(p), [&] {
            TestMarvadiAnim* h = HeroOn(static_cast<std::size_t>(p), p);
            h->SetXY(xs[p], h->y);
            h->SetPosition();
            return 0;
        });
    for (std::size_t i = 0; i < 2; ++i)
        for (int p = 0; p < 2; ++p)
            On(i, [&] {
                TestMarvadiAnim* h = HeroOn(i, p);
                h->SetInvulnerable(false);
                h->SetInvulnerableTime(0.0f);
                return 0;
            });
    peers.Step(10);
    std::vector<std::vector<engine::Ref<TestMarvadiAnim>>> heroes(2);
    for (std::size_t i = 0; i < 2; ++i)
        for (int p = 0; p < 2; ++p) heroes[i].emplace_back(HeroOn(i, p));
    // A cut to the goal at the case's zoom, then a slow move holding it there
    // that gibs whoever it leaves behind.
    auto cut = std::make_shared<CameraActionInfo>();
    cut->targetPoint = GridPoint::New(40, c.row);
    cut->zoom = c.zoom;
    cut->time = 0.0f;
    auto hold = std::make_shared<CameraActionInfo>(*cut);
    hold->time = 10.0f;
    hold->killOffscreenPlayers = true;
    std::vector<std::shared_ptr<TriggerAction>> actions;
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [&] {
            for (const auto& info : {cut, hold}) {
                actions.push_back(TriggerFactory::CreateAction(info));
                TriggerManager::Instance()->activeActions.push_back(actions.back());
            }
            return 0;
        });
    // Long enough for the owner's gib to reach the other peer.
    peers.Step(30);
    const bool expected[] = {c.hostGibbed, c.joinerGibbed};
    for (std::size_t i = 0; i < 2; ++i)
        for (int p = 0; p < 2; ++p) {
            const engine::Ref<TestMarvadiAnim>& h = heroes[i][static_cast<std::size_t>(p)];
            const bool gibbed = On(i, [&] { return !h || h->health <= 0; });
            EXPECT_EQ(gibbed, expected[p]) << "slot " << p << "'s hero on peer " << 6 + i;
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftBehindPeers, ::testing::ValuesIn(kLeftBehind),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
