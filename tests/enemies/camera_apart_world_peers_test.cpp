// Three peers whose cameras stand apart (the last joiner's sees nothing) and
// what every peer runs for itself near what is seen: a crate losing its
// support falls, a revived general takes his harm, a demon's spray fires. Each
// happens alike on every peer, since what counts as seen in network play is
// the host's word on which part of the level is awake, not each peer's camera.
// On a long level with the cameras held on stretches of their own, that word
// counts the host's view and the view about each hero as seen on every peer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/karskov_ai.hpp"
#include "enemies/field/karskev_soldier.hpp"
#include "enemies/hell/hell_boomer.hpp"
#include "enemy_fixture.hpp"
#include "fixed_view.hpp"
#include "map/map.hpp"
#include "objects/doodad_destroyable.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "units/shared_view.hpp"

namespace {
using namespace enemy_test;
using test_views::FixedView;

constexpr std::size_t kPeers = 3;

class CameraApartWorld : public ::testing::Test {
  protected:
    std::vector<FixedView> views{FixedView(true), FixedView(true), FixedView(false)};
    PeerGroup peers;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 40, 10);
        PolymorphicAI::thinkingEnabled = false;
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] { return CameraFeedback::Install(&views[i]), 0; });
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    // A unit U with brain B at column c on every peer under one id, owned by
    // the host.
    template <class U, class B>
    std::vector<U*> Everywhere(int c, int health) {
        std::vector<U*> out;
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("enemy");
                auto& u = go.AddComponent<U>();
                u.health = u.maxHealth = health;
                u.SetXY(16.0f * c, kFloor);
                u.SetPosition();
                go.AddComponent<PathAgent>();
                go.AddComponent<B>();
                RegisterDeterministic(go);
                out.push_back(&u);
                return 0;
            });
        peers.Step(2);
        return out;
    }
    // Runs f(i) on every peer in its engine.
    template <class F>
    void OnEvery(F&& f) {
        for (std::size_t i = 0; i < kPeers; ++i) peers.On(i, [&] { return f(i), 0; });
    }
};

// A crate on a block at row 1 loses the block on every peer on one frame: it
// shakes, falls a cell and breaks on the ground on the same frame everywhere.
TEST_F(CameraApartWorld, ACrateLosingItsSupportFallsAlikeOnEveryPeer) {
    std::vector<DoodadDestroyable*> crates;
    std::vector<Block*> support;
    OnEvery([&](std::size_t i) {
        Map::State().destroyableDoodads.Create();
        support.push_back(&Put(*peers.engines[i], 5, 1));
        auto& go = engine::GameObject::Create("crate");
        go.transform().SetPosition({80.0f, 32.0f, 5.0f});
        crates.push_back(&go.AddComponent<DoodadDestroyable>());
        crates.back()->willExplode = false;
        RegisterDeterministic(go);
    });
    peers.Step(2);
    OnEvery([&](std::size_t i) {
        support[i]->DestroyBlockInternal(false);
        (*Map::State().blocks)(5, 1) = nullptr;
    });
    std::vector<int> landed(kPeers, -1);
    for (int f = 0; f < 90; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            if (landed[i] < 0 && crates[i]->y == 16.0f) landed[i] = f;
    }
    ASSERT_GT(landed[0], 0) << "the host's crate fell onto the ground row";
    EXPECT_EQ(landed, std::vector<int>(kPeers, landed[0]));
    for (std::size_t i = 0; i < kPeers; ++i)
        EXPECT_TRUE(crates[i]->isDead) << "broken by the landing on peer " << i;
}

// The same hits reach every peer's copy of the general (as a blast every peer
// runs would): every copy loses the same health.
TEST_F(CameraApartWorld, TheGeneralTakesTheSameHarmOnEveryPeer) {
    auto bosses = Everywhere<KarskevSoldier, KarskovAI>(10, 120);
    OnEvery([&](std::size_t i) {
        bosses[i]->Damage(10, DamageType::Bullet, 0, 0, 1, nullptr, bosses[i]->x, bosses[i]->y);
    });
    peers.Step(2);
    const auto health = peers.Collect([&] {
        for (KarskevSoldier* b : bosses)
            if (&b->gameObject().engine() == &engine::Engine::Current()) return b->health;
        return -1;
    });
    EXPECT_EQ(health, std::vector<int>(kPeers, 110));
}

// Every peer fires the demon's spray itself: each copy counts the same shots.
TEST_F(CameraApartWorld, ADemonsSprayFiresAlikeOnEveryPeer) {
    auto demons = Everywhere<MookHellBoomer, BoomerAI>(10, 20);
    OnEvery([&](std::size_t i) {
        for (int shot = 0; shot < 3; ++shot) demons[i]->UseFire();
    });
    std::vector<int> shots;
    for (MookHellBoomer* d : demons) shots.push_back(d->bulletCount);
    EXPECT_EQ(shots, std::vector<int>(kPeers, 3));
}

// The host's hero drifts down under his parachute, well in every player's
// view: no peer's copy of him turns untouchable for being off its own camera.
TEST_F(CameraApartWorld, AHeroUnderHisParachuteStaysTouchableOnEveryPeer) {
    std::vector<Wystrel*> heroes;
    OnEvery([&](std::size_t) {
        Wystrel& h = PeerHero(PID(std::uint8_t{6}), 160.0f);
        h.SetXY(160.0f, kFloor + 120.0f);
        h.SetPosition();
        heroes.push_back(&h);
    });
    peers.Step(2);
    OnEvery([&](std::size_t i) {
        heroes[i]->parachute = &engine::GameObject::Create("parachute");
        heroes[i]->SetInvulnerable(false);
        heroes[i]->SetInvulnerableTime(0.0f);
        heroes[i]->SetIsParachuteActive(true);
    });
    peers.Step(3);
    const auto untouchable = peers.Collect([&] {
        for (Wystrel* h : heroes)
            if (&h->gameObject().engine() == &engine::Engine::Current()) return h->invulnerable();
        return true;
    });
    EXPECT_EQ(untouchable, std::vector<bool>(kPeers, false));
}

// 150 columns of floor with the spawn points at the left end.
std::vector<std::string> LongLevel() {
    std::vector<std::string> rows(7, std::string(150, '.'));
    rows[5][2] = 'X';
    rows[5][4] = 'X';
    rows[6] = std::string(150, '#');
    return rows;
}

class SharedViewPeers : public players_test::PlayerPeers {};

// The host's camera and peer 8's look at the left end, peer 7's at its hero at
// x 1500. Every peer counts the host's view and the view about peer 7's hero
// as seen (227 units either side of each, the level's normal view), and the
// far end beyond both as not, whatever its own camera shows.
TEST_F(SharedViewPeers, WhatCountsAsSeenIsTheSameOnEveryPeer) {
    StartLevel(LongLevel(), 3);
    HostAndJoinerPlay(60);
    ASSERT_NE(HeroOn(0, 1), nullptr) << "peer 7's hero is in";
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        hero->SetXY(1500.0f, 16.0f);
        hero->SetPosition();
        return 0;
    });
    for (const auto& [peer, x] :
         {std::pair<std::size_t, float>{0, 200.0f}, {1, 1500.0f}, {2, 200.0f}})
        On(peer, [x = x] {
            SortOfFollow::SetControlledByTriggerAction(true);
            SortOfFollow::S().followPos = {x, 64.0f, -10.0f};
            if (SortOfFollow* cam = SortOfFollow::GetInstance())
                cam->transform().SetPosition({x, 64.0f, -10.0f});
            return 0;
        });
    peers.Step(60 * 3);
    struct Case {
        float x;
        bool seen;
    };
    for (const Case& c : {Case{200.0f, true}, Case{1500.0f, true}, Case{2300.0f, false}}) {
        SCOPED_TRACE(c.x);
        const auto shared =
            peers.Collect([&] { return shared_view::IsItSortOfVisible(c.x, 64.0f, 0.0f, 0.0f); });
        EXPECT_EQ(shared, std::vector<bool>(kPeers, c.seen));
    }
    // Each camera alone answers otherwise.
    EXPECT_FALSE(
        On(1, [] { return CameraFeedback::Get().IsItSortOfVisible(200.0f, 64.0f, 0, 0); }));
    EXPECT_FALSE(
        On(0, [] { return CameraFeedback::Get().IsItSortOfVisible(1500.0f, 64.0f, 0, 0); }));
}

}  // namespace
