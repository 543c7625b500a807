// The gunmen pair in one world: the partner replays the lead's steps 0.15 s
// later; a partner's death enrages the lead for 5.6 s (a quarter of the fire
// rate, half again the speed, invulnerable) and costs no life; the lead dying
// with the partner alive hands the lead on, also without a life; only the last
// gunman's death costs one.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "../units/recording_world.hpp"
#include "engine/render/sprite_sm.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/sarrowin.hpp"
#include "net/instantiation_controller.hpp"
#include "units/unit_world.hpp"

namespace {
using namespace units_test;

class SarrowinPair : public CharacterTest {
  protected:
    std::shared_ptr<RecordingWorld> world = std::make_shared<RecordingWorld>();
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    Sarrowin* lead = nullptr;

    void SetUp() override {
        FlatLevel(60, 12);
        UnitWorld::Install(world);
        hero_templates::Register(engine_);
        auto* go = Networking::InstantiateBuffered(
            engine_.Template(hero_templates::TemplateName(HeroType::Sarrowins)),
            {200.0f, kFloor, 0.0f}, {}, {}, false);
        lead = go->GetComponent<Sarrowin>();
        lead->SetUpHero(0, HeroType::Sarrowins, false);
        lead->player = input;
        Frames(5);
        for (Sarrowin* s : engine_.FindObjectsOfType<Sarrowin>()) {
            s->SetInvulnerable(false);
            s->SetInvulnerableTime(0.0f);
        }
    }
    void TearDown() override { UnitWorld::Install(nullptr); }
    Sarrowin* Partner() { return lead->trailingVek.get(); }
    static void Kill(Sarrowin& s) {
        s.SetInvulnerable(false);
        s.SetInvulnerableTime(0.0f);
        s.Damage(s.health + 5, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, s.x, s.y);
    }
};

TEST_F(SarrowinPair, ThePartnerReplaysTheLeadsStepsAMomentLater) {
    ASSERT_NE(Partner(), nullptr) << "the lead's owner spawned the partner";
    EXPECT_EQ(Partner()->position, 1);
    EXPECT_FALSE(Partner()->isLeadVek);
    EXPECT_EQ(Partner()->playerNum(), 0);
    input->Queue(Buttons(false, true), 30);
    int leadFrame = -1, partnerFrame = -1;
    for (int f = 0; f < 40 && partnerFrame < 0; ++f) {
        Frames(1);
        if (leadFrame < 0 && lead->right) leadFrame = f;
        if (partnerFrame < 0 && Partner()->right) partnerFrame = f;
    }
    ASSERT_GE(leadFrame, 0);
    ASSERT_GE(partnerFrame, 0) << "the partner walked as the lead did";
    // 0.15 s at 60 frames a second.
    EXPECT_NEAR(partnerFrame - leadFrame, 9, 1);
}

// A gunman dying of a face-hugger shows the hugger's frames on row 7 of his
// sheet from column 24: none (column 23) with 0.495 s or more to go, then a
// frame further every 0.045 s up to the eighth.
TEST_F(SarrowinPair, AHuggedGunmanShowsTheHuggersFramesOnRowSevenFromColumn24) {
    struct Case {
        float remaining;
        int column;
    } cases[] = {{0.5f, 23}, {0.44f, 24}, {0.3f, 27}, {0.1f, 31}};
    // The body's quad (this run draws no pictures of its own).
    auto& body = lead->gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
    body.Setup(32, 32, {0, 32}, {32, 32});
    for (const Case& c : cases) {
        lead->inseminatedCounter = c.remaining;
        lead->inseminationFrame = 0;
        lead->AnimateDeath();
        const engine::Vector2 shown = body.lowerLeftPixel();
        EXPECT_FLOAT_EQ(shown.x, static_cast<float>(c.column * lead->spritePixelWidth))
            << c.remaining;
        EXPECT_FLOAT_EQ(shown.y, static_cast<float>(7 * lead->spritePixelHeight)) << c.remaining;
    }
}

TEST_F(SarrowinPair, APartnersDeathEnragesTheLeadAndCostsNoLife) {
    ASSERT_NE(Partner(), nullptr);
    const float rate = lead->defaultFireRate, speed = lead->defaultSpeed;
    Kill(*Partner());
    Frames(2);
    EXPECT_TRUE(lead->enraged);
    EXPECT_NEAR(lead->enragedTimer, 5.6f, 0.1f);
    EXPECT_FLOAT_EQ(lead->fireRate, rate * 0.25f);
    EXPECT_FLOAT_EQ(lead->speed, speed * 1.5f);
    EXPECT_TRUE(lead->Invulnerable);
    EXPECT_TRUE(world->deaths.empty()) << "no life lost";
    EXPECT_EQ(lead->trailingVek.get(), nullptr);
    // The rage runs out after 5.6 s, back to the defaults.
    Frames(6 * 60);
    EXPECT_FALSE(lead->enraged);
    EXPECT_FLOAT_EQ(lead->fireRate, rate);
    EXPECT_FLOAT_EQ(lead->speed, speed);
    // The last gunman's death costs the life.
    Kill(*lead);
    Frames(2);
    EXPECT_EQ(world->deaths, std::vector<int>{0});
}

TEST_F(SarrowinPair, TheLeadDyingHandsTheLeadToThePartner) {
    Sarrowin* partner = Partner();
    ASSERT_NE(partner, nullptr);
    Kill(*lead);
    Frames(2);
    EXPECT_TRUE(partner->isLeadVek);
    EXPECT_FALSE(lead->isLeadVek);
    EXPECT_EQ(partner->leadingVek.get(), partner);
    EXPECT_TRUE(partner->enraged);
    EXPECT_TRUE(world->deaths.empty()) << "no life lost";
}

}  // namespace
