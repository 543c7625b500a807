#pragma once
// What the enemies' tests share: a flat level on one engine with an enemy and
// its brain placed on it, and a flat level on every peer of a loopback session
// with the heroes' templates and the projectiles' controller.

#include <gtest/gtest.h>

#include <memory>

#include "../ai/seated_hero.hpp"
#include "../units/character_fixture.hpp"
#include "../units/recording_world.hpp"
#include "ai/path_agent.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "enemies/mook_trooper.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile_controller.hpp"

namespace enemy_test {

using namespace units_test;

// A 40 x 8 level, ground on row 0, with the sight masks the map sets.
class EnemyTest : public CharacterTest {
  protected:
    void SetUp() override {
        FlatLevel(kWidth, 8);
        Map::State().groundLayer =
            engine::LayerMask::GetMask({"Ground", "IndestructibleGround", "LargeObjects"});
        Map::State().ladderLayer = engine::LayerMask::GetMask({"Ladders"});
    }
    static constexpr int kWidth = 40;

    // An enemy U on row 0 in column c facing `facing`, with `health`, a path
    // follower and its brain B beside it, under a network id.
    template <class U, class B>
    std::pair<U*, B*> Place(int c, int facing, int health) {
        auto& go = engine_.CreateObject("enemy");
        go.transform().SetLocalScale({static_cast<float>(facing), 1.0f, 1.0f});
        auto& u = go.AddComponent<U>();
        u.health = u.maxHealth = health;
        u.SetXY(16.0f * c, kFloor);
        u.SetPosition();
        go.AddComponent<PathAgent>();
        auto& b = go.AddComponent<B>();
        Registry::RegisterDeterminsiticGameObject(go);
        return {&u, &b};
    }
    Character Hero(int c) {
        Character h = MakeHero(engine_, 16.0f * c, kFloor);
        h.unit->SetXY(16.0f * c, kFloor);
        h.unit->SetPosition();
        ai_test::SeatHero(*h.unit, 0);
        return h;
    }
    // A hero that can be hurt, with 100 health.
    static void Vulnerable(Character& h) {
        h.unit->SetInvulnerable(false);
        h.unit->health = 100;
    }
};

// The peers of `ids`, connected, each with a w x h level grounded on row 0.
inline void FightPeers(PeerGroup& peers, std::initializer_list<std::uint8_t> ids, int w, int h) {
    for (std::uint8_t id : ids) peers.Add(id);
    peers.Connect();
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
            UnitWorld::Install(std::make_shared<RecordingWorld>());
            hero_templates::Register(*peers.engines[i]);
            engine::GameObject::Create("Projectile Controller")
                .AddComponent<ProjectileController>();
            MakeLevel(w, h);
            Fill(*peers.engines[i], 0, w - 1, 0, 0);
            Map::State().groundLayer =
                engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
            return 0;
        });
}

// On the current peer: player 0's hero, a rifle hero owned by `owner`, standing
// on row 0 at x, under the next fixed-order id.
inline Wystrel& PeerHero(PID owner, float x) {
    auto& go = engine::GameObject::Create("hero");
    auto& h = go.AddComponent<Wystrel>();
    Registry::RegisterDeterminsiticGameObject(go);
    h.SetOwner(owner);
    h.SetUpHero(0, HeroType::Wystrel, false);
    ai_test::SeatHero(h, 0);
    h.SetXY(x, kFloor);
    h.SetPosition();
    return h;
}

// Every peer's copy of its hero (heroes[i] on peer i) can be hurt, with 100 health.
template <class H>
void HurtableOnEveryPeer(PeerGroup& peers, const std::vector<H*>& heroes) {
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            heroes[i]->SetInvulnerable(false);
            heroes[i]->health = 100;
            return 0;
        });
}

// On every peer: a dead soldier lying under `under[i]` (a unit on peer i), each
// under the next fixed-order id.
template <class U>
void CorpsesUnder(PeerGroup& peers, const std::vector<U>& under) {
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            auto& go = engine::GameObject::Create("corpse");
            auto& c = go.AddComponent<MookTrooper>();
            c.SetXY(under[i]->x, kFloor);
            c.SetPosition();
            RegisterDeterministic(go);
            return 0;
        });
    peers.Step(1);
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            for (MookTrooper* c : engine::Engine::Current().FindObjectsOfType<MookTrooper>()) {
                c->health = 0;
                c->SetActionState(ActionState::Dead);
            }
            return 0;
        });
}

// On every peer: a demon big guy with 30 health standing at column 30, his flame
// wall's template registered, under the next fixed-order id (demons[i] on peer
// i), two frames on.
inline std::vector<MookHellBigGuy*> DemonOnEach(PeerGroup& peers) {
    std::vector<MookHellBigGuy*> demons;
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            enemy_templates::RegisterFlameWall(*peers.engines[i]);
            auto& go = engine::GameObject::Create("demon");
            auto& m = go.AddComponent<MookHellBigGuy>();
            m.health = m.maxHealth = 30;
            m.flameWavePrefab = &peers.engines[i]->Template("Hell Flame Wall");
            m.SetXY(16.0f * 30, kFloor);
            m.SetPosition();
            RegisterDeterministic(go);
            demons.push_back(&m);
            return 0;
        });
    peers.Step(2);
    return demons;
}

}  // namespace enemy_test
