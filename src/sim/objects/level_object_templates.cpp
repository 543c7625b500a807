/*
 * Registers the templates that level objects are made from: a function gives the engine a name and
 * a lambda that fills a game object with components, sprites and children. The checkpoints share
 * FlagPost and differ in class, tint and a small set-up step. Some templates refer to others by
 * name, as the hanging body does to its four pieces, so those strings must stay in step. Money is
 * also put in the spawnable list once its templates are registered.
 */
#include "objects/level_object_templates.hpp"

#include <functional>

#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "net/instantiation_controller.hpp"
#include "objects/check_point.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/hanging_things.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/switches.hpp"
#include "objects/tortured_villager.hpp"
#include "terrain/theme_templates.hpp"
#include "units/disable_when_off_camera.hpp"

namespace level_object_templates {

namespace {

// C is the checkpoint class and must have the flag and flagRaiseSound members that are set below.
// An empty setUp means there is nothing more to set.
template <class C>
void FlagPost(engine::Engine& e, const std::string& name, engine::Color tint,
              std::function<void(C&)> setUp = {}) {
    // The tint and the set-up step are captured by value, so the lambda does not depend on this
    // call's arguments still being there when it runs.
    e.RegisterTemplate(name, [tint, setUp](engine::GameObject& go) {
        auto& cp = go.AddComponent<C>();
        // Runs before the flag and its sound are set, so a set-up step that changed those two
        // would be overwritten.
        if (setUp) setUp(cp);
        // The bare post shows where it stands; the bright flag rises over it.
        theme_templates::AddSprite(go, {"terrain", "flag", {0.45f, 0.45f, 0.5f, 0.6f}});
        auto& flagGo = go.CreateChild("Flag");
        theme_templates::AddSprite(flagGo, {"terrain", "flag", tint});
        auto& flag = flagGo.AddComponent<FlagFlap>();
        // The generated flag has one picture: it rises without flapping.
        flag.sprite = nullptr;
        flag.frameCount = 1;
        // The flag is a component of the child, not of the post, so the checkpoint has to be given
        // it here.
        cp.flag = &flag;
        cp.flagRaiseSound = "Wood";
    });
}

}  // namespace

void CheckPointTemplate(engine::Engine& e, const std::string& name) {
    FlagPost<CheckPoint>(e, name, engine::Color::white());
}

void SuperCheckpointTemplate(engine::Engine& e, const std::string& name) {
    FlagPost<SuperCheckpoint>(e, name, {1.0f, 0.85f, 0.3f, 1.0f});
}

namespace {
// The scroll direction is the one thing in which the three run checkpoints differ. It reaches the
// checkpoint's run settings through the set-up step.
void RunCheckPoint(engine::Engine& e, const std::string& name, CameraFollowMode mode) {
    FlagPost<CheckPointExplosionRun>(
        e, name, {1.0f, 0.45f, 0.2f, 1.0f},
        [mode](CheckPointExplosionRun& cp) { cp.run.cameraFollowMode = mode; });
}
}  // namespace

void RunCheckPointHorizontalTemplate(engine::Engine& e, const std::string& name) {
    RunCheckPoint(e, name, CameraFollowMode::ForcedHorizontal);
}
void RunCheckPointVerticalTemplate(engine::Engine& e, const std::string& name) {
    RunCheckPoint(e, name, CameraFollowMode::ForcedVertical);
}
void RunCheckPointDescentTemplate(engine::Engine& e, const std::string& name) {
    RunCheckPoint(e, name, CameraFollowMode::ForcedDescent);
}

void AirdropCheckPointTemplate(engine::Engine& e, const std::string& name) {
    // An ordinary CheckPoint with one flag set, not a class of its own, so code that looks for
    // checkpoints by type finds it too.
    FlagPost<CheckPoint>(e, name, {0.55f, 0.8f, 1.0f, 1.0f},
                         [](CheckPoint& cp) { cp.airDropCheckPoint = true; });
}

void FenceTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
        auto& fence = go.AddComponent<DoodadDestroyable>();
        fence.health = 2;
        fence.willExplode = false;
        fence.createWoodParticlesOnDeath = true;
        fence.createGlassFragmentsOnDeath = false;
        fence.destroyOnDeath = true;
        fence.soundHolder = "Wood";
        // The width is given twice, here to the doodad and below as the collider's first size,
        // both 14. Changing one does not change the other.
        fence.width = 14.0f;
        go.AddComponent<engine::BoxCollider>().SetSize({14.0f, 16.0f, 16.0f});
        theme_templates::AddSprite(go, {"terrain", "bridge", {0.75f, 0.55f, 0.35f, 1.0f}, 12});
        go.AddComponent<DisableWhenOffCamera>();
    });
}

void SwitchTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& sw = go.AddComponent<Switch>();
        sw.soundEffect = "Brick";
        // The lever up; a press shows it pulled (the next cell) until it re-arms.
        // Awake off screen too: every peer's switch re-arms at the same moment.
        theme_templates::AddSprite(go, {"objects", "switch"});
    });
}

void HangingThingTemplates(engine::Engine& e, const std::string& prefix) {
    // The names begin with a space because they are appended to the prefix: "Jungle" and " Skull"
    // make "Jungle Skull".
    const struct {
        const char* name;
        const char* cell;
    } things[] = {{" Burnt Body", "burnt_body"},
                  {" Burning Body", "burning_body"},
                  {" Burning Skull", "burning_skull"},
                  {" Skull", "skull"}};
    // The lambda copies only the pointer to the cell name. That is a string literal and lasts as
    // long as the program, whereas the table and the loop's reference end with this function.
    for (const auto& thing : things)
        e.RegisterTemplate(prefix + thing.name, [cell = thing.cell](engine::GameObject& go) {
            auto& d = go.AddComponent<Doodad>();
            // Hung from the block above it.
            d.attachToTopAsWell = true;
            theme_templates::AddSprite(go, {"objects", cell});
        });
    // The spawner holds template names, not objects, built from the prefix just as in the loop
    // above: "Jungle" gives "Jungle Burnt Body". A piece renamed in the table must be renamed here
    // as well, since the compiler cannot tie the two together.
    e.RegisterTemplate(prefix + " Hanging Body", [prefix](engine::GameObject& go) {
        auto& spawner = go.AddComponent<HangingDudeSpawner>();
        spawner.burntDude = prefix + " Burnt Body";
        spawner.burningDude = prefix + " Burning Body";
        spawner.burningSkull = prefix + " Burning Skull";
        spawner.otherSkull = prefix + " Skull";
    });
}

void TorturePostTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [name](engine::GameObject& go) {
        // The post is an ordinary damageable doodad with 3 health; the captive and the ropes hang
        // on it as two children with separate roles, one a picture and the other a switch.
        auto& post = go.AddComponent<Doodad>();
        post.isDamageable = true;
        post.health = 3;
        post.soundHolder = "Wood";
        theme_templates::AddSprite(go, {"objects", "torture_post"});
        auto& captive = go.CreateChild("Captive");
        theme_templates::AddSprite(captive, {"objects", "captive"});
        auto& tortured = go.AddComponent<TorturedVillager>();
        // The level's own villagers, held captive.
        tortured.maleVillagerPrefab = "Jungle Villager Man";
        tortured.femaleVillagerPrefab = "Jungle Villager Woman";
        tortured.spawnOffsetY = -16.0f;  // down from the post's top to its foot
        // The picture is a child of its own, so the villager component can be given it apart from
        // the post's sprite.
        tortured.turturedSprite = &captive;
        // Its switch: a hero at the post cuts the ropes.
        auto& ropes = go.CreateChild("Ropes");
        auto& sw = ropes.AddComponent<MobileSwitch>();
        // The switch sits on the child but acts on the post, which carries the villager component.
        // The method is named by a string, so renaming it elsewhere would not fail to compile
        // here.
        sw.affectedGameObject = &go;
        sw.methodName = "ArmVillager";
    });
}

// The template names are the constants of PickupCreators, so code that uses those constants and
// this registration cannot drift apart. Both kinds are dollars with the same sound and differ in
// picture and movement.
void MoneyTemplates(engine::Engine& e) {
    const struct {
        const char* name;
        const char* cell;
        bool flutters;
    } money[] = {{PickupCreators::kCoinTemplate, "coin", false},
                 {PickupCreators::kCashTemplate, "cash", true}};
    for (const auto& m : money) {
        // The table entry is copied into the lambda, because the table is gone once this function
        // returns.
        e.RegisterTemplate(m.name, [m](engine::GameObject& go) {
            auto& p = go.AddComponent<Pickupable>();
            p.pickupType = PickupType::Dollars;
            p.collectSound = "coin";
            // Notes drift down like leaves; coins drop.
            p.flutterMovement = m.flutters;
            theme_templates::AddSprite(go, {"objects", m.cell});
        });
    }
    // Comes after the loop, so the two names already have templates when they are listed.
    AddMoneySpawnables();
}

// Works from the names alone, so the list can be filled again without registering the templates a
// second time. Both fields of an entry take the same template name.
void AddMoneySpawnables() {
    for (const char* name : {PickupCreators::kCoinTemplate, PickupCreators::kCashTemplate})
        InstantiationController::AddSpawnable({name, name});
}

}  // namespace level_object_templates
