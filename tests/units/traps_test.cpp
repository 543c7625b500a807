// What lies underfoot: ground spikes impale only a unit falling onto them fast,
// barbed wire stops a hero running into it, a nearly empty acid pool covers
// nothing, and a hero ducking still in grass hides.

#include <gtest/gtest.h>

#include <memory>

#include "character_fixture.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/spikes.hpp"
#include "peer_group.hpp"
#include "recording_world.hpp"

namespace {
using namespace units_test;

class Grass : public Doodad {
    KAVOX_COMPONENT(Grass, Doodad)

  public:
    bool SubMergesUnit() override { return true; }
};
KAVOX_REGISTER(Grass) {}

class Traps : public CharacterTest {
  protected:
    std::shared_ptr<RecordingWorld> world_ = std::make_shared<RecordingWorld>();
    void SetUp() override {
        UnitWorld::Install(world_);
        FlatLevel(40, 30);
        Map::State().acidPools.Create();
        Map::State().grassAndBlood.Create();
    }
    void TearDown() override { UnitWorld::Install(nullptr); }
    Character Hero(float x, float y = kFloor) {
        Character ch = MakeHero(engine_, x, y);
        RegisterDeterministic(ch.unit->gameObject());
        Frames(1);
        ch.unit->SetInvulnerable(false);
        ch.unit->SetInvulnerableTime(0.0f);
        return ch;
    }
    Spikes& SpikesOn(int c, bool barbedWire) {
        auto& go = engine_.CreateObject(barbedWire ? "wire" : "spikes");
        go.transform().SetPosition(Map::GetCenterPosition(c, 1));
        auto& s = go.AddComponent<Spikes>();
        s.barbedWire = barbedWire;
        RegisterDeterministic(go);  // lies on block (c, 0) once it starts
        return s;
    }
};

TEST_F(Traps, GroundSpikesImpaleOnlyAFastFall) {
    SpikesOn(5, false);
    SpikesOn(20, false);
    Character walker = Hero(40.0f);  // walks onto the spikes of column 5 ...
    walker.input->Set(Buttons(false, true));
    Character faller = Hero(320.0f, 300.0f);  // ... and falls onto those of column 20
    Frames(90);
    EXPECT_FALSE(walker.unit->impaledByTransform);
    EXPECT_GT(walker.unit->health, 0);
    EXPECT_TRUE(faller.unit->impaledByTransform);
    EXPECT_LE(faller.unit->health, 0);
    EXPECT_NEAR(faller.unit->y, kFloor + 2.5f, 0.6f);

    // A little hop down onto them lands slower than 150: no harm.
    SpikesOn(35, false);
    Character hopper = Hero(560.0f, kFloor + 5.0f);
    Frames(30);
    EXPECT_FALSE(hopper.unit->impaledByTransform);

    // An invulnerable unit falls onto them unharmed.
    SpikesOn(30, false);
    Character blessed = Hero(480.0f, 300.0f);
    blessed.unit->SetInvulnerable(true);
    blessed.unit->SetInvulnerableTime(5.0f);
    Frames(90);
    EXPECT_FALSE(blessed.unit->impaledByTransform);
}

TEST_F(Traps, AHeroRunningIntoBarbedWireIsStoppedAndThrownBackAndStainsIt) {
    // The second wire has no bloody look: it keeps the one it has.
    for (bool bloodyLook : {true, false}) {
        SCOPED_TRACE(bloodyLook);
        const int c = bloodyLook ? 8 : 28;
        Spikes& wire = SpikesOn(c, true);
        auto& sprite = wire.gameObject().AddComponent<engine::SpriteSM>();
        const auto clean =
            std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, "wire");
        sprite.SetSharedMaterial(clean);
        if (bloodyLook)
            wire.bloodyMaterial =
                std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, "bloody wire");
        Character hero = Hero(16.0f * static_cast<float>(c) - 68.0f);
        hero.input->Set(Buttons(false, true));
        bool thrownBack = false;
        for (int i = 0; i < 60 && !thrownBack; ++i) {
            const float before = hero.unit->xI;
            EXPECT_EQ(sprite.sharedMaterial().get(), clean.get())
                << "stained before the hero got there";
            Frames(1);
            thrownBack = hero.unit->xIBlast < 0.0f;
            if (thrownBack) {
                EXPECT_FLOAT_EQ(hero.unit->xIBlast, -0.4f * before) << "within a frame";
            }
        }
        EXPECT_TRUE(thrownBack);
        EXPECT_EQ(sprite.sharedMaterial().get(), (bloodyLook ? wire.bloodyMaterial : clean).get());
    }
}

TEST_F(Traps, AnAcidPoolCoversOnlyWhenMoreThanAFifthFull) {
    for (float fullness : {0.2f, 0.3f}) {
        SCOPED_TRACE(fullness);
        auto& go = engine_.CreateObject("pool");
        go.transform().SetPosition({200.0f, kFloor + 8.0f, 0.0f});
        auto& pool = go.AddComponent<DoodadAcidPool>();
        pool.fullness = fullness;
        // No blocks stand beside it: held at its level, it does not drain away.
        pool.minFullness = fullness;
        Map::State().acidPools.Add(&pool, false, false);
        Character hero = Hero(200.0f);
        Frames(2);
        EXPECT_EQ(hero.unit->HasBeenCoveredInAcid(), fullness > 0.2f);
        engine_.Destroy(hero.unit->gameObject());
        engine_.Destroy(go);
        Frames(1);
    }
}

TEST_F(Traps, AHeroDuckingStillInGrassHides) {
    for (float gx : {195.0f, 205.0f}) {
        auto& go = engine_.CreateObject("grass");
        go.transform().SetPosition({gx, kFloor, 0.0f});
        Map::RegisterGrassAndBlood(&go.AddComponent<Grass>());
    }
    Character hero = Hero(200.0f);
    Frames(5);
    EXPECT_FALSE(hero.unit->IsInStealthMode());  // standing up
    hero.input->Set(Buttons(false, false, false, true));
    Frames(5);
    EXPECT_TRUE(hero.unit->IsInStealthMode());
    Character outside = Hero(400.0f);
    outside.input->Set(Buttons(false, false, false, true));
    Frames(5);
    EXPECT_FALSE(outside.unit->IsInStealthMode());
}

TEST_F(Traps, AnImpaledUnitSpurtsAtMostSixTimesAndDripsForTwoSeconds) {
    Character hero = Hero(200.0f);
    auto& stake = engine_.CreateObject("stake");
    hero.unit->Impale(&stake.transform(), {}, 5, 0.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 600; ++i) {
        hero.unit->t = 1.0f / 60.0f;
        hero.unit->RunImpaledBlood();
    }
    EXPECT_LE(hero.unit->spurtCount, 6);
    EXPECT_GE(hero.unit->spurtCount, 1);
    EXPECT_LT(hero.unit->bloodTimeOut, 2.1f);
}

// Only spikes in the world count as spikes for the feet's rays and the bots'
// search: the pattern the level's spikes are copied from is none of them
// (every template is built once a hero is made), a copy of it is one until it
// is destroyed.
TEST_F(Traps, ASpikesTemplateIsNoSpikesUntilCopied) {
    ASSERT_FALSE(LiveCount<Spikes>::AnyAlive());
    engine_.RegisterTemplate("Spike Pattern", [](engine::GameObject& go) {
        go.AddComponent<Spikes>();
        go.CreateChild("Tip").AddComponent<Spikes>();
    });
    engine::GameObject& pattern = engine_.Template("Spike Pattern");
    EXPECT_FALSE(LiveCount<Spikes>::AnyAlive());
    engine::GameObject& copy =
        engine_.Instantiate(pattern, Map::GetCenterPosition(5, 1), engine::Quaternion::identity());
    EXPECT_TRUE(LiveCount<Spikes>::AnyAlive());
    engine_.DestroyImmediate(copy);
    EXPECT_FALSE(LiveCount<Spikes>::AnyAlive());
}

}  // namespace
