// The join screen's slots over three peers: the host alone decides them, every
// request is answered, a leave keeps its place before a later join, the host
// starts the game however far the countdown was sped up, and a late joiner gets
// the same table.

#include <gtest/gtest.h>

#include "engine/input/input_system.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/text.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_state.hpp"
#include "rules/world_map_progress.hpp"
#include "session/rooms/join_screen.hpp"
#include "session_fixture.hpp"

namespace {

constexpr std::size_t kHost = 0, kAnn = 1, kBo = 2;  // peers 6, 7, 8

std::string SlotsOf(PeerGroup& p, std::size_t i) {
    return p.On(i, [] {
        std::string out;
        const auto& s = HeroController::Tables();
        for (int n = 0; n < 4; ++n)
            out += (s.playersPlaying[n] ? std::to_string(s.PIDS[n].AsInt()) : std::string("-")) +
                   "/" + std::to_string(s.playerControllerIDs[n]) + " ";
        return out;
    });
}

class JoinScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(10);
        for (std::size_t i = 0; i < 3; ++i) AddScreen(i);
        peers.Step(2);
    }
    void AddScreen(std::size_t i) {
        screens.push_back(peers.On(i, [] {
            auto& go = engine::GameObject::Create("JoinScreen");
            auto& s = go.AddComponent<JoinScreen>();
            Registry::RegisterDeterminsiticGameObject(go);
            return &s;
        }));
    }
    // What the screen sends when a controller of peer i presses join.
    void PressJoin(std::size_t i, int controller) {
        peers.On(i, [&] {
            JoinScreen::IncrementJoinRequests();
            Networking::RPC(PID::TargetServer(), RpcSignature::Static<JoinScreen>("RequestJoin"),
                            true, controller, PID::MyID(), std::string("p"));
        });
    }
    void ExpectAllEqual() {
        EXPECT_EQ(SlotsOf(peers, kAnn), SlotsOf(peers, kHost));
        EXPECT_EQ(SlotsOf(peers, kBo), SlotsOf(peers, kHost));
    }

    PeerGroup peers;
    std::vector<JoinScreen*> screens;
};

}  // namespace

TEST_F(JoinScreenTest, EveryRequestIsAnsweredEvenWhenAllSlotsAreTaken) {
    PressJoin(kAnn, 0);
    PressJoin(kAnn, 0);  // the same controller again: refused
    PressJoin(kBo, 0);
    PressJoin(kBo, 1);
    PressJoin(kAnn, 2);
    peers.Step(6);  // the host takes Ann's calls first, in the order sent
    EXPECT_EQ(SlotsOf(peers, kHost), "7/0 7/2 8/0 8/1 ");
    ExpectAllEqual();
    EXPECT_EQ(peers.On(kAnn, [] { return JoinScreen::ActiveJoinRequests(); }), 0);

    PressJoin(kBo, 3);  // no slot is free
    peers.Step(6);
    EXPECT_EQ(peers.On(kBo, [] { return JoinScreen::ActiveJoinRequests(); }), 0);
    EXPECT_EQ(SlotsOf(peers, kHost), "7/0 7/2 8/0 8/1 ");
}

TEST_F(JoinScreenTest, ALeaveAndALaterJoinOfOneSlotKeepTheirOrderOnEveryPeer) {
    PressJoin(kAnn, 0);
    peers.Step(6);
    // Ann leaves slot 0 and Bo asks for a slot in the same frame: the host frees
    // slot 0, then gives it to Bo.
    peers.On(kAnn, [] {
        Networking::RPC(PID::TargetServer(), RpcSignature::Static<JoinScreen>("RequestUnJoin"),
                        true, 0);
    });
    PressJoin(kBo, 1);
    peers.Step(20);
    EXPECT_EQ(SlotsOf(peers, kHost), "8/1 -/-1 -/-1 -/-1 ");
    ExpectAllEqual();
}

TEST_F(JoinScreenTest, OnlyTheHostDecidesSlotsAndOnlyOwnersLeaveThem) {
    PressJoin(kAnn, 0);
    peers.Step(6);
    engine::ConsoleCapture hostLog(peers.engines[kHost]->console());
    engine::ConsoleCapture annLog(peers.engines[kAnn]->console());
    const std::string before = SlotsOf(peers, kHost);
    peers.On(kBo, [&] {
        PID bo = PID::MyID();
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<JoinScreen>("Join"), true, 1, 0, bo,
                        std::string("x"));
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<JoinScreen>("UnJoin"), true, 0);
        Networking::RPC(PID::TargetServer(), RpcSignature::Static<JoinScreen>("RequestUnJoin"),
                        true, 0);
        Networking::RPC(PID::TargetAll(), RpcSignature(*screens[kBo], "StartGame"), true);
    });
    peers.Step(10);
    EXPECT_EQ(SlotsOf(peers, kHost), before);
    EXPECT_EQ(SlotsOf(peers, kAnn), before);
    EXPECT_TRUE(annLog.Contains("Refused JoinScreen.Join from peer 8"));
    EXPECT_TRUE(annLog.Contains("Refused JoinScreen.UnJoin from peer 8"));
    EXPECT_TRUE(annLog.Contains("Refused JoinScreen.StartGame from peer 8"));
    EXPECT_TRUE(hostLog.Contains("asked to free slot 0, which is not its own"));
}

TEST_F(JoinScreenTest, TheHostStartsTheGameEvenWhenSpeedUpsSkipPastZero) {
    PressJoin(kHost, 0);
    peers.Step(2);
    peers.On(kHost, [&] { screens[kHost]->increasedTimeReduction = 20 * JoinScreen::kSpeedUp; });
    peers.Step(1);
    EXPECT_TRUE(screens[kHost]->_gameStarted);
    EXPECT_LE(screens[kHost]->gameStartDelay, 0.0f);
    EXPECT_FALSE(screens[kAnn]->_gameStarted);
}

TEST_F(JoinScreenTest, APeerThatJoinsLaterGetsTheHostsSlots) {
    PressJoin(kAnn, 0);
    PressJoin(kBo, 0);
    PressJoin(kHost, 1);
    peers.Step(6);
    peers.Add(9);
    AddScreen(3);
    peers.Handshake(3);
    peers.Step(20);
    EXPECT_EQ(SlotsOf(peers, 3), SlotsOf(peers, kHost));
    EXPECT_EQ(SlotsOf(peers, kHost), "6/1 7/0 8/0 -/-1 ");
}

namespace {

// Each slot taken beats a drum on every peer, and from 5.8 the announcer's
// three, two, one and go come 0.53, 1.2, 1.87 and 2.53 s into the countdown,
// each with a drum hit of its own.
TEST_F(JoinScreenTest, EachSlotAndEachCountOfTheStartBeatsADrum) {
    PressJoin(kAnn, 0);
    int frames = 0, started = -1;
    std::vector<float> beats;
    int heard = 0;
    while (frames < 60 * 3) {
        peers.Step(1);
        ++frames;
        JoinScreen& host = *screens[kHost];
        if (started < 0 && host.gameStartDelay < JoinScreen::kStartDelay) started = frames - 1;
        if (heard == 0 && host.drumSoundNum == 1) heard = 1;
        while (host.drumSoundNum > heard + static_cast<int>(beats.size()))
            beats.push_back(static_cast<float>(frames - started) / 60.0f);
        if (started >= 0 && frames - started >= 60 * 2 + 45) break;  // before the start at 3.2 s
    }
    ASSERT_EQ(heard, 1);
    ASSERT_EQ(beats.size(), 4u);
    const float at[] = {0.53f, 1.2f, 1.87f, 2.53f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(beats[i], at[i], 0.02f) << i;
    // Every peer heard the slot taken and counts in by itself.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(screens[i]->drumSoundNum, 5) << i;
}

// In a hardcore campaign only one player joins: once a slot is taken, a join
// press sends nothing; outside hardcore the same press takes the next slot.
TEST_F(JoinScreenTest, AHardcoreCampaignTakesOnePlayerOnly) {
    PressJoin(kHost, 1);
    peers.Step(6);
    peers.On(kAnn, [] {
        engine::Engine& e = engine::Engine::Current();
        auto& input = e.AddService(std::make_unique<engine::InputSystem>());
        input.DefineButton("Fire1", {{engine::KeyCode::X}, {}, {}});
        GameState& gs = GameState::Current();
        gs.returnToWorldMap = true;
        gs.currentWorldmapSave = WorldMapProgressSaveSlot{};
        gs.currentWorldmapSave->worldMapIsHardcoreCampaign = true;
    });
    auto press = [&] {
        peers.On(kAnn, [] {
            engine::Engine::Current().Service<engine::InputSystem>().script().PressKey(
                engine::KeyCode::X, 1);
        });
        peers.Step(8);
    };
    press();
    EXPECT_EQ(SlotsOf(peers, kHost), "6/1 -/-1 -/-1 -/-1 ");
    EXPECT_EQ(peers.On(kAnn, [] { return JoinScreen::ActiveJoinRequests(); }), 0);
    peers.On(kAnn, [] { GameState::Current().currentWorldmapSave.reset(); });
    press();
    EXPECT_EQ(SlotsOf(peers, kHost), "6/1 7/0 -/-1 -/-1 ");
}

}  // namespace

// A slot display plays its clip forward while joined and back once freed,
// held at the clip's ends, over the frames' time; its label and border take
// the player colour while joined and the default colour otherwise.
TEST(JoinScreenPlayerEntry, JoiningPlaysTheClipForwardAndLeavingPlaysItBack) {
    engine::Engine e;  // 1/60 s a frame
    engine::Engine::Scope scope(e);
    auto& go = e.CreateObject("Slot");
    auto& label = go.AddComponent<engine::ui::Text>();
    auto& border = e.CreateObject("Border").AddComponent<engine::ui::Image>();
    auto& entry = go.AddComponent<JoinScreenPlayerEntry>();
    entry.playerName1 = engine::Ref<engine::ui::Text>(label);
    entry.BorderImage = engine::Ref<engine::ui::Image>(border);
    entry.shrinkClip = engine::AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 2.0f);
    e.Step();
    EXPECT_FLOAT_EQ(entry.ticker, 0.0f) << "a free slot stays at the clip's start";
    EXPECT_EQ(label.color(), engine::Color::white());

    entry.joined = true;
    e.StepFrames(15);  // a quarter second
    EXPECT_NEAR(entry.ticker, 0.25f, 1e-4f);
    EXPECT_NEAR(go.transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_EQ(label.color(), engine::Color::red());
    EXPECT_EQ(border.color(), engine::Color::red());
    e.StepFrames(60);
    EXPECT_FLOAT_EQ(entry.ticker, 0.5f) << "held at the clip's end";

    entry.joined = false;
    e.StepFrames(6);  // a tenth of a second back
    EXPECT_NEAR(entry.ticker, 0.4f, 1e-4f);
    EXPECT_NEAR(go.transform().localScale().x, 1.8f, 1e-3f);
    EXPECT_EQ(border.color(), engine::Color::white());
    e.StepFrames(60);
    EXPECT_FLOAT_EQ(entry.ticker, 0.0f);
    EXPECT_NEAR(go.transform().localScale().x, 1.0f, 1e-4f);

    entry.SetPlayerName("");
    entry.SetPlayerName("P3");
    entry.SetPlayerName("");
    EXPECT_EQ(label.text(), "P3") << "an empty name leaves the label";
}

// The particle component hands its material to every particle system beneath
// it (an inactive one too) once, on its next frame.
TEST(JoinParticles, GivesTheSystemsBeneathItsMaterialOnceOnTheNextFrame) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& root = e.CreateObject("Join Particles");
    auto& near = root.CreateChild("Near").AddComponent<engine::ParticleSystem>();
    auto& far = root.CreateChild("Far").CreateChild("Farther");
    auto& farSystem = far.AddComponent<engine::ParticleSystem>();
    far.SetActive(false);
    auto& particles = root.AddComponent<JoinParticles>();
    particles.material = std::make_shared<engine::Material>();
    particles.UpdateMaterial = true;
    e.Step();
    EXPECT_FALSE(particles.UpdateMaterial);
    EXPECT_EQ(near.sharedMaterial(), particles.material);
    EXPECT_EQ(farSystem.sharedMaterial(), particles.material);
    near.SetSharedMaterial(nullptr);
    e.Step();
    EXPECT_EQ(near.sharedMaterial(), nullptr) << "once only";
}

// The chat hint shows on a drawn join screen in a network game, and not in one
// played offline.
TEST(JoinScreenHints, TheChatHintShowsOnlineAndNotOffline) {
    auto drawnScreen = [] {
        engine::Engine& e = engine::Engine::Current();
        e.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
        auto& go = engine::GameObject::Create("JoinScreen");
        auto& s = go.AddComponent<JoinScreen>();
        Registry::RegisterDeterminsiticGameObject(go);
        return &s;
    };
    {
        PeerGroup peers;
        peers.Add(6);
        peers.Add(7);
        peers.Handshake(1);
        peers.Step(10);
        JoinScreen* screen = peers.On(1, drawnScreen);
        peers.Step(2);
        peers.On(1, [&] {
            ASSERT_FALSE(Connect::IsOffline());
            ASSERT_NE(screen->ChatText(), nullptr);
            EXPECT_TRUE(screen->ChatText()->gameObject().activeSelf());
            ASSERT_NE(screen->InviteFriendMessage(), nullptr);
            EXPECT_FALSE(screen->InviteFriendMessage()->gameObject().activeSelf())
                << "the local network cannot invite friends";
        });
    }
    engine::Engine e;
    engine::Engine::Scope scope(e);
    ASSERT_TRUE(Connect::IsOffline());
    JoinScreen* screen = drawnScreen();
    e.StepFrames(2);
    ASSERT_NE(screen->ChatText(), nullptr);
    EXPECT_FALSE(screen->ChatText()->gameObject().activeSelf());
}
