// "The breach" played headless with its camera, as the game loads it: at the
// plateau's edge the alien-attack doodad's face huggers come up the cliff face
// from under the view, the hollow's mosquitoes drop in from above the view and
// its xenomorphs from beyond its right edge, and past the checkpoint the
// rising-undead doodad opens portals around the hero.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/aliens/alien_mosquito.hpp"
#include "enemies/aliens/alien_xenomorph.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "feedback/camera_feedback.hpp"
#include "played_level.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/face_hugger.hpp"

namespace {

class Breach : public trigger_test::PlayedLevel {
  protected:
    void SetUp() override { Play("40_the_breach.bytes"); }
    static bool Fired(const std::string& name) {
        for (const auto& t : TriggerManager::Instance()->triggers)
            if (t && t->info && t->info->name == name) return t->hasBeenTriggered;
        ADD_FAILURE() << "no trigger " << name;
        return false;
    }
    // Puts the hero at a cell, standing on its floor.
    void Stand(int c, int r) {
        TestMarvadiAnim* hero = Hero();
        ASSERT_NE(hero, nullptr);
        hero->SetPosition({16.0f * c, 16.0f * r - 8.0f, 0.0f});
        hero->SetSpeed(0.0f, 0.0f);
    }
};

}  // namespace

TEST_F(Breach, EachAttackComesFromItsSideAndTheDeadRise) {
    ASSERT_NE(Hero(), nullptr) << "the player's hero plays";
    // On the plateau, then into the face huggers' trigger at its edge (built
    // by the doodad there), the view having caught up.
    Stand(36, 12);
    e.StepFrames(60);
    Stand(42, 12);
    // Where each arrives, and the view's lowest edge then.
    std::vector<engine::Vector3> huggersAt;
    float viewBottom = 0.0f, highest = -1000.0f;
    for (int f = 0; f < 60 * 4; ++f) {
        e.Step();
        const auto huggers = e.FindObjectsOfType<AlienFaceHugger>();
        for (auto* h : huggers) highest = std::max(highest, h->y);
        if (huggers.size() > huggersAt.size()) {
            huggersAt.push_back(huggers.back()->transform().position());
            if (huggersAt.size() == 1) viewBottom = CameraFeedback::Get().MinY();
        }
    }
    EXPECT_TRUE(Fired("Alien Spawn at 44, 12"));
    ASSERT_EQ(e.FindObjectsOfType<AlienFaceHugger>().size(), 3u) << "three, 1.5 s apart";
    ASSERT_FALSE(huggersAt.empty());
    EXPECT_FLOAT_EQ(huggersAt.front().x, 16.0f * 48) << "out of the cell beside the cliff face";
    EXPECT_LT(huggersAt.front().y, viewBottom) << "it comes from under the view";
    EXPECT_GE(highest, 16.0f * 12 - 8.0f) << "up the cliff face onto the plateau";

    // Down in the hollow: mosquitoes from above, xenomorphs from the right.
    Stand(55, 2);
    float mosquitoY = 0.0f;
    for (int f = 0; f < 60 && mosquitoY == 0.0f; ++f) {
        e.Step();
        for (auto* m : e.FindObjectsOfType<AlienMosquito>()) mosquitoY = m->y;
    }
    EXPECT_GT(mosquitoY, CameraFeedback::Get().MaxY()) << "it drops in from over the view";
    Stand(67, 2);
    float xenomorphX = 0.0f;
    for (int f = 0; f < 60 && xenomorphX == 0.0f; ++f) {
        e.Step();
        for (auto* x : e.FindObjectsOfType<AlienXenomorph>()) xenomorphX = x->x;
    }
    EXPECT_GT(xenomorphX, CameraFeedback::Get().MaxX()) << "it comes in from beyond the right";

    // Past the checkpoint the dead rise around the hero.
    Stand(88, 2);
    std::size_t portals = 0;
    for (int f = 0; f < 60 && portals == 0; ++f) {
        e.Step();
        portals = e.FindObjectsOfType<WarlockPortal>().size();
    }
    EXPECT_TRUE(Fired("Switch at 88, 2"));
    EXPECT_GT(portals, 0u) << "portals open for the rising dead";
}
