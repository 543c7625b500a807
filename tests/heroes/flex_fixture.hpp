#pragma once
// A hero of player 0 standing on a long floor, with its buttons scripted, and
// enemy soldiers to hit: the ground the flex, perk and drone tests stand on.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "ground_wave_log.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/perks/value_orchestrator.hpp"
#include "net/registry.hpp"
#include "players/player_inventory.hpp"
#include "units/unit_input_source.hpp"

namespace flex_test {

// What the effects are asked to show.
class EffectLog : public EffectFeedback {
  public:
    std::vector<int> flexEffects;
    int flexGone = 0;
    void FlexEffectMade(engine::Transform&, int kind) override { flexEffects.push_back(kind); }
    void FlexEffectGone(engine::Transform&) override { ++flexGone; }
};

class HeroFixture : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    VekBase* hero = nullptr;
    EffectLog effects;
    hero_test::GroundWaveLog groundWaves;  // the shock waves started, noted every frame

    HeroFixture() {
        PlayerInventory::Reset();
        ValueOrchestrator::Reset();
        LevelRules::Current() = LevelRules{};
        Load(level_test::Draw({std::string(60, '.'), std::string(60, '.'), std::string(60, '.'),
                               std::string(60, '.'), std::string(60, '#')}));
        EffectFeedback::Install(&effects);
    }
    ~HeroFixture() override { EffectFeedback::Install(nullptr); }

    void MakeHero(float atX = 100.0f) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Vintrell)),
                                {atX, 8.0f, 0.0f}, engine::Quaternion::identity());
        // A network id of its own, as a hero made over the network has.
        Registry::RegisterDeterminsiticGameObject(go);
        hero = go.GetComponent<VekBase>();
        hero->SetUpHero(0, HeroType::Vintrell, false);
        hero->player = input;
        Frames(20);
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
    }
    // An enemy soldier at (x, y) with `health`, open to harm.
    TestMarvadiAnim& Soldier(float atX, int health) {
        auto& go = engine_.CreateObject("mook");
        go.transform().SetPosition({atX, hero->y, 0.0f});
        auto& mook = go.AddComponent<TestMarvadiAnim>();
        mook.SetPlayerNum(-1);
        Frames(2);
        mook.health = health;
        mook.SetInvulnerable(false);
        mook.SetInvulnerableTime(0.0f);
        return mook;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    void Step() {
        engine_.Step();
        groundWaves.Poll(engine_);
    }
    // Steps until `done` holds, at most `n` frames; true when it did.
    template <class F>
    bool FramesUntil(int n, F&& done) {
        for (int i = 0; i < n; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    static void GivePower(PickupType power) { PlayerInventory::flexPowers()[0] = power; }
    static void GivePerk(PerkKind kind) { PlayerInventory::items()[0].AddItem(HeroPerk(kind)); }
    // The hero in the air at height `h` above the floor, moving at `yI_`.
    void InAir(float h, float yI_) {
        hero->SetXY(hero->x, hero->groundHeight + h);
        hero->yI = yI_;
        hero->SetActionState(ActionState::Jumping);
    }
};

}  // namespace flex_test
