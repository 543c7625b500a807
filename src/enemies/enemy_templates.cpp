/*
 * Turns game objects that already carry an enemy component into finished enemies. Each dressing
 * function looks up its component and fills in switches, health, speed, shots and headless look,
 * then adds a path agent, a brain and the brain's bubbles. If the component is absent, the
 * settings are skipped but the agent and brain are still added. The gib sets and the flame wall
 * are templates found by name, so they have to be registered before a dressing function asks for
 * them.
 */
#include "enemies/enemy_templates.hpp"

#include "ai/big_guy_ai.hpp"
#include "ai/dog_ai.hpp"
#include "ai/mook_bazooka_ai.hpp"
#include "ai/mook_ninja_ai.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "ai/path_agent.hpp"
#include "ai/suicide_ai.hpp"
#include "effects/content/effects_templates.hpp"
#include "effects/flame_wall_explosion.hpp"
#include "effects/gibs/gib.hpp"
#include "enemies/mook_bazooka.hpp"
#include "enemies/mook_big_guy.hpp"
#include "enemies/mook_big_guy_elite.hpp"
#include "enemies/mook_dog.hpp"
#include "enemies/mook_grenadier.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "enemies/mook_jetpack.hpp"
#include "enemies/mook_riot_shield.hpp"
#include "enemies/mook_suicide.hpp"
#include "enemies/mook_trooper.hpp"
#include "engine/engine.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"

namespace enemy_templates {

namespace {
constexpr const char* kHeadGibs = "Soldier Head Gibs";
constexpr const char* kMegaDogGibs = "Mega Dog Gibs";
// How high over the feet the brain's bubbles float: above a soldier's helmet, a
// big guy's head, a dog's ears.
constexpr float kSoldierBubbles = 26.0f, kBigGuyBubbles = 32.0f, kDogBubbles = 18.0f;

// A gib set: a holder with one piece of `cell` at each offset from its middle.
void GibSet(engine::Engine& e, const char* name,
            std::initializer_list<std::pair<const char*, engine::Vector3>> pieces) {
    // A name already taken keeps its first set, so registering the gib sets twice does no harm.
    if (e.HasTemplate(name)) return;
    // An initializer list does not own its elements, and they are gone once the caller's statement
    // ends. The builder is stored with the template and may run later, so it captures a copy of
    // its own.
    std::vector<std::pair<const char*, engine::Vector3>> list(pieces);
    e.RegisterTemplate(name, [list](engine::GameObject& root) {
        // The holder sits on the root because HeadGibs and DressDog look for it there, not on the
        // pieces.
        root.AddComponent<GibHolder>();
        for (const auto& [cell, at] : list) {
            engine::GameObject& piece = root.CreateChild("Piece");
            // Offsets are local to the root: the head at {0, 20, 0} starts 20 above the holder,
            // wherever that is placed.
            piece.transform().SetLocalPosition(at);
            effects_content::BuildGibPiece(piece, cell, true);
        }
    });
}

// The head pieces every beheadable kind throws.
GibHolder* HeadGibs(engine::Engine& e);

// A soldier's path follower: he climbs ladders and jumps two cells.
void AddPathAgent(engine::GameObject& go) {
    auto& agent = go.AddComponent<PathAgent>();
    // Every kind dressed here gets this same agent, big guys and dogs included, so a new size or
    // jump height changes the routes of them all.
    agent.agentSize = 8.0f;
    agent.capabilities.jumpHeight = 2;
}
}  // namespace

void RegisterGibSets(engine::Engine& e) {
    // A head and a scrap of neck.
    GibSet(e, kHeadGibs, {{"gib_head", {0, 20, 0}}, {"gib_flesh", {1, 16, 0}}});
    // The mega dog torn apart: flesh and bone all over.
    GibSet(e, kMegaDogGibs,
           {{"gib_flesh", {-8, 6, 0}},
            {"gib_flesh", {8, 6, 0}},
            {"gib_flesh", {0, 12, 0}},
            {"gib_flesh", {-4, 2, 0}},
            {"gib_bone", {4, 2, 0}},
            {"gib_bone", {0, 8, 0}}});
}

namespace {
GibHolder* HeadGibs(engine::Engine& e) {
    // The pointer leads to the holder on the template itself, so all the kinds that throw a head
    // share one set.
    return e.Template(kHeadGibs).GetComponent<GibHolder>();
}
}  // namespace

// The common ground of the soldiers. The big guys call it first and then clear the switches for
// tumbling, bouncing and landing on the face, so those lines must stay after the call. Dogs do not
// use it.
void SoldierSwitches(Mook& m) {
    m.canTumble = m.canBackSomersault = m.canBackwardTumble = m.isBouncy = true;
    m.canLandOnFace = m.canBeAssasinated = m.canBeTearGased = true;
    m.showElectrifiedFrames = m.canBeRevived = true;
}

namespace {
// The rifle soldier's dress, with his brain of kind B.
template <class B>
void DressRifleSoldier(engine::Engine& e, engine::GameObject& go) {
    // The lookup goes by the base type, so a jet pack soldier is dressed here too and is told
    // apart by the cast below.
    auto* trooper = go.GetComponent<MookTrooper>();
    if (trooper != nullptr) {
        SoldierSwitches(*trooper);
        trooper->decapitationGib = HeadGibs(e);
        // The jet pack soldier's sheet has no headless twin: he keeps his look.
        if (!dynamic_cast<MookJetpack*>(trooper))
            trooper->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_headless");
        // A reference to the shot on the template, not to a live bullet.
        trooper->projectile =
            e.Template(projectile_templates::kMookBullet).GetComponent<Projectile>();
        trooper->speed = 60.0f;
        trooper->randomizeDancingFramesRow = true;
        DressSoldierVoice(*trooper);
    }
    AddPathAgent(go);
    // The brain is created inside the argument list, so it exists by the time the bubbles are tied
    // to it.
    AddBubbles(go, go.AddComponent<B>(), kSoldierBubbles);
}
}  // namespace

void DressTrooper(engine::Engine& e, engine::GameObject& go) {
    DressRifleSoldier<MookTrooperAI>(e, go);
}

void DressNinja(engine::Engine& e, engine::GameObject& go) {
    DressRifleSoldier<MookNinjaAI>(e, go);
}

void DressGrenadier(engine::Engine& e, engine::GameObject& go) {
    if (auto* g = go.GetComponent<MookGrenadier>()) {
        SoldierSwitches(*g);
        // Both grenade slots take the same template, so a change to it alters the long-fuse and
        // the special grenade together.
        g->longFuseGrenade = &e.Template(projectile_templates::kGrenade);
        g->specialGrenade = &e.Template(projectile_templates::kGrenade);
        g->decapitationGib = HeadGibs(e);
        g->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_headless");
        g->speed = 60.0f;
        DressSoldierVoice(*g);
    }
    AddPathAgent(go);
    // Grenadiers and riot shields run on PolymorphicAI itself, where the other kinds get a brain
    // class of their own.
    AddBubbles(go, go.AddComponent<PolymorphicAI>(), kSoldierBubbles);
}

void DressRiotShield(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookRiotShield>()) {
        SoldierSwitches(*m);
        m->speed = 50.0f;
        // The ordinary soldier's sheet stands ready as his look without the shield.
        m->unarmedMaterial = theme_templates::SheetMaterial(e, "soldier");
        DressSoldierVoice(*m);
    }
    AddPathAgent(go);
    AddBubbles(go, go.AddComponent<PolymorphicAI>(), kSoldierBubbles);
}

void DressBigGuy(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookBigGuy>()) {
        SoldierSwitches(*m);
        // Too heavy to tumble, somersault or bounce.
        m->canTumble = m->canBackSomersault = m->canBackwardTumble = m->isBouncy = false;
        m->canLandOnFace = false;
        // Health and its maximum are set together so that he starts full; changing one alone would
        // start him hurt or above his limit.
        m->health = m->maxHealth = 25;
        m->speed = 40.0f;
        m->fireRate = 0.12f;
        m->projectile = e.Template(projectile_templates::kMookBullet).GetComponent<Projectile>();
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_big_headless");
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
    }
    AddPathAgent(go);
    auto& brain = go.AddComponent<BigGuyAI>();
    AddBubbles(go, brain, kBigGuyBubbles);
    // The attack times belong to the brain, not to the soldier, which is why the brain is kept in
    // a reference here instead of being created inside the call.
    brain.attackTime = 0.5f;
    brain.delayBetweenFiring = 0.8f;
}

void DressBigGuyElite(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookBigGuyElite>()) {
        SoldierSwitches(*m);
        m->canTumble = m->canBackSomersault = m->canBackwardTumble = m->isBouncy = false;
        m->canLandOnFace = false;
        m->health = m->maxHealth = 30;
        m->speed = 40.0f;
        // Five times the plain big guy's value of 0.12, and paired with a rocket where he has the
        // soldier's bullet.
        m->fireRate = 0.6f;
        m->projectile = e.Template(projectile_templates::kRocket).GetComponent<Projectile>();
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_big_elite_headless");
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
    }
    AddPathAgent(go);
    auto& brain = go.AddComponent<BigGuyEliteAI>();
    AddBubbles(go, brain, kBigGuyBubbles);
    brain.attackTime = 0.6f;
    brain.delayBetweenFiring = 1.0f;
}

namespace {
constexpr const char* kFlameWall = "Hell Flame Wall";
}  // namespace

// Registers the wall that DressHellBigGuy fetches by the same name, so this has to run before he
// is dressed.
void RegisterFlameWall(engine::Engine& e) {
    e.RegisterTemplate(kFlameWall, [](engine::GameObject& go) {
        auto& wall = go.AddComponent<FlameWallExplosion>();
        wall.damageUnits = true;
        wall.burnBlocksInPath = true;
    });
}

// The caller names the headless sheet, so one function can dress hell big guys of different looks.
void DressHellBigGuy(engine::Engine& e, engine::GameObject& go, const char* headless) {
    if (auto* m = go.GetComponent<MookHellBigGuy>()) {
        SoldierSwitches(*m);
        m->canTumble = m->canBackSomersault = m->canBackwardTumble = m->isBouncy = false;
        m->canLandOnFace = false;
        m->health = m->maxHealth = 30;
        m->speed = 40.0f;
        // The whole template object is kept here, where the shots of the other big guys are kept
        // as a Projectile component.
        m->flameWavePrefab = &e.Template(kFlameWall);
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, headless);
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
    }
    AddPathAgent(go);
    auto& brain = go.AddComponent<BigGuyAI>();
    AddBubbles(go, brain, kBigGuyBubbles);
    // The hell big guy has the shortest attack time of the three, 0.3 against 0.5 and 0.6, but the
    // longest delay between firing, 1.6 against 0.8 and 1.0.
    brain.attackTime = 0.3f;
    brain.delayBetweenFiring = 1.6f;
}

void DressBazooka(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookBazooka>()) {
        SoldierSwitches(*m);
        m->decapitationGib = HeadGibs(e);
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_headless");
        m->rocket = &e.Template(projectile_templates::kRocketSeeking);
        m->speed = 60.0f;
        DressSoldierVoice(*m);
    }
    AddPathAgent(go);
    auto& brain = go.AddComponent<MookBazookaAi>();
    AddBubbles(go, brain, kSoldierBubbles);
    brain.attackTime = 0.1f;
    brain.delayBetweenFiring = 1.6f;
}

void DressJetpackBazooka(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookJetpackBazooka>()) {
        SoldierSwitches(*m);
        m->rocket = &e.Template(projectile_templates::kRocketSeeking);
        m->speed = 60.0f;
        DressSoldierVoice(*m);
    }
    AddPathAgent(go);
    // He carries the bazooka's seeking rocket but thinks with the trooper's brain, whose attack
    // times stay at their defaults.
    AddBubbles(go, go.AddComponent<MookTrooperAI>(), kSoldierBubbles);
}

void DressDog(engine::Engine& e, engine::GameObject& go) {
    if (auto* dog = go.GetComponent<MookDog>()) {
        // With a single point of health, any damage that gets through is enough to kill him.
        dog->health = dog->maxHealth = 1;
        // This set comes from RegisterGibSets and is separate from the soldiers' head pieces.
        dog->megaDogGibs = e.Template(kMegaDogGibs).GetComponent<GibHolder>();
    }
    AddPathAgent(go);
    AddBubbles(go, go.AddComponent<DogAI>(), kDogBubbles);
}

void DressSuicide(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookSuicide>()) {
        // No speed is set here, so he keeps the one his component starts with.
        SoldierSwitches(*m);
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_suicide_headless");
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
    }
    AddPathAgent(go);
    AddBubbles(go, go.AddComponent<SuicideAI>(), kSoldierBubbles);
}

}  // namespace enemy_templates
