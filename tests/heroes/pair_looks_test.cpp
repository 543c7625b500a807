// How the gunmen pair looks: the rage's red pulse on body and gun, the two
// faces on the player's display (each greyed when its gunman falls), the
// partner's second look, and the companions hidden while the lead rides.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../units/character_fixture.hpp"
#include "../units/recording_world.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/hero_faces_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/sarrowin.hpp"
#include "net/instantiation_controller.hpp"
#include "units/unit_world.hpp"

namespace {
using namespace units_test;

// What the pair asks the HUD to show, in order.
struct FaceCalls : HeroFacesFeedback {
    std::vector<std::string> calls;
    void GoToDoubleAvatarMode(int p, const std::string& a, const std::string& b) override {
        calls.push_back("double " + std::to_string(p) + " " + a + " " + b);
    }
    void SetPairAvatarCalm(int p, bool primary) override {
        calls.push_back("calm " + std::to_string(p) + (primary ? " first" : " second"));
    }
    void SetPairAvatarDead(int p, bool primary) override {
        calls.push_back("dead " + std::to_string(p) + (primary ? " first" : " second"));
    }
};

class PairLooks : public CharacterTest {
  protected:
    std::shared_ptr<RecordingWorld> world = std::make_shared<RecordingWorld>();
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    FaceCalls hud;
    Sarrowin* lead = nullptr;

    void SetUp() override {
        FlatLevel(60, 12);
        UnitWorld::Install(world);
        HeroFacesFeedback::Install(&hud);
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
    void TearDown() override {
        HeroFacesFeedback::Uninstall(&hud);
        UnitWorld::Install(nullptr);
    }
    Sarrowin* Partner() { return lead->trailingVek.get(); }
    static void Kill(Sarrowin& s) {
        s.SetInvulnerable(false);
        s.SetInvulnerableTime(0.0f);
        s.Damage(s.health + 5, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, s.x, s.y);
    }
    // A body and a gun sprite for the gunman, as its dressing gives it.
    static void GiveSprites(Sarrowin& s) {
        s.sprite = &s.gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
        s.gunSprite = &s.gameObject().CreateChild("Gun").AddComponent<engine::SpriteSM>();
    }
};

TEST_F(PairLooks, TheRagePulsesBodyAndGunRedAndTheirOwnColoursComeBack) {
    ASSERT_NE(Partner(), nullptr);
    GiveSprites(*lead);
    Kill(*Partner());
    // The pulse is (sin(25 t) x 0.33 + 0.5, 0.1, 0.1) on a tint whose grey is
    // the sprite's own colour: red from 0.34 to full, green and blue 0.2.
    float lowest = 2.0f, highest = -1.0f;
    for (int f = 0; f < 20; ++f) {
        Frames(1);
        ASSERT_TRUE(lead->enraged);
        const engine::Color body = lead->sprite->color(), gun = lead->gunSprite->color();
        EXPECT_NEAR(body.g, 0.2f, 1e-4f);
        EXPECT_NEAR(body.b, 0.2f, 1e-4f);
        EXPECT_FLOAT_EQ(gun.r, body.r) << "the gun pulses with the body";
        EXPECT_NEAR(gun.g, 0.2f, 1e-4f);
        lowest = std::min(lowest, body.r);
        highest = std::max(highest, body.r);
    }
    // 20 frames hold more than one 0.25 s beat of the pulse.
    EXPECT_LT(lowest, 0.45f);
    EXPECT_GE(lowest, 0.34f - 1e-3f);
    EXPECT_FLOAT_EQ(highest, 1.0f);
    // 5.6 s after it began the rage is over and both wear their own colours.
    Frames(330);
    EXPECT_FALSE(lead->enraged);
    EXPECT_EQ(lead->sprite->color(), lead->defaultSpriteColor);
    EXPECT_EQ(lead->gunSprite->color(), engine::Color::white());
}

TEST_F(PairLooks, TheDisplayShowsBothFacesAndGreysEachFallenGunman) {
    ASSERT_NE(Partner(), nullptr);
    ASSERT_FALSE(hud.calls.empty());
    EXPECT_EQ(hud.calls.front(), "double 0 avatar_sarrowin avatar_sarrowin_partner");
    EXPECT_TRUE(lead->usePrimaryAvatar);
    EXPECT_FALSE(Partner()->usePrimaryAvatar);
    hud.calls.clear();
    // The partner falls: its face greys, the lead's stays.
    Kill(*Partner());
    Frames(2);
    EXPECT_EQ(hud.calls, std::vector<std::string>{"dead 0 second"});
    // The special brings a new partner, who takes the second face, alive.
    hud.calls.clear();
    lead->SetSpecialAmmo(1);
    lead->UseSpecial();
    Frames(2);
    ASSERT_NE(Partner(), nullptr);
    EXPECT_EQ(hud.calls, std::vector<std::string>{"calm 0 second"});
    EXPECT_FALSE(Partner()->usePrimaryAvatar);
    // The lead falls with the partner alive: the first face greys.
    hud.calls.clear();
    Kill(*lead);
    Frames(2);
    EXPECT_EQ(hud.calls, std::vector<std::string>{"dead 0 first"});
}

TEST_F(PairLooks, ThePartnerWearsTheSecondLookAndKeepsItWhenItLeads) {
    Sarrowin* partner = Partner();
    ASSERT_NE(partner, nullptr);
    EXPECT_FALSE(lead->secondLook);
    EXPECT_TRUE(partner->secondLook);
    Kill(*lead);
    Frames(2);
    ASSERT_TRUE(partner->isLeadVek);
    EXPECT_TRUE(partner->secondLook);
}

TEST_F(PairLooks, TheLeadsRideHidesItsCompanionsAndLeavingShowsThemWithOneHealth) {
    ASSERT_NE(Partner(), nullptr);
    lead->SetSpecialAmmo(1);
    lead->UseSpecial();
    Frames(2);
    Sarrowin* q = lead->quarrowVek.get();
    ASSERT_NE(q, nullptr) << "the third gunman came";
    // The ride: both companions out of sight, out of harm's way.
    lead->StartPilotingUnit(lead);
    for (Sarrowin* s : {Partner(), q}) {
        EXPECT_EQ(s->health, 10000);
        EXPECT_TRUE(s->Invulnerable);
        EXPECT_FALSE(s->enabled());
    }
    lead->DischargePilotingUnit(lead->x, lead->y, 0.0f, 0.0f, false);
    for (Sarrowin* s : {Partner(), q}) {
        EXPECT_EQ(s->health, 1) << "the controller's discharge gives back one health";
        EXPECT_TRUE(s->enabled());
    }
}

TEST_F(PairLooks, AQuarrowRidingAloneWithTheLeadIsShownAgainToo) {
    Sarrowin* partner = Partner();
    ASSERT_NE(partner, nullptr);
    lead->SetSpecialAmmo(1);
    lead->UseSpecial();
    Frames(2);
    Sarrowin* q = lead->quarrowVek.get();
    ASSERT_NE(q, nullptr);
    // The partner died before the ride: only Quarrow is hidden.
    Kill(*partner);
    Frames(2);
    ASSERT_EQ(Partner(), nullptr);
    lead->StartPilotingUnit(lead);
    EXPECT_EQ(q->health, 10000);
    lead->DischargePilotingUnit(lead->x, lead->y, 0.0f, 0.0f, false);
    EXPECT_EQ(q->health, 1);
    EXPECT_TRUE(q->enabled());
}

}  // namespace
