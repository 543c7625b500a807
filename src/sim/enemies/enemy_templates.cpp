/*
 * Fits out enemy soldiers, dogs and demons: each Dress function takes an object that already
 * carries its unit, fills in that unit's values, then adds the brain that drives it. The unit's
 * part is skipped when the expected unit is not on the object, but the brain is added either way.
 * Shots, torn pieces and the flame wall are looked up as templates by name, so those templates
 * have to be registered before a soldier that uses them is dressed. Speeds, health and firing
 * times set here replace whatever the unit or brain was built with.
 */
#include "enemies/enemy_templates.hpp"

#include "ai/big_guy_ai.hpp"
#include "ai/dog_ai.hpp"
#include "ai/karskov_ai.hpp"
#include "ai/mook_bazooka_ai.hpp"
#include "ai/mook_ninja_ai.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "ai/mortar_ai.hpp"
#include "ai/path_agent.hpp"
#include "ai/scout_ai.hpp"
#include "ai/suicide_ai.hpp"
#include "core/assets/generated_sounds.hpp"
#include "enemies/field/karskev_soldier.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemies/field/mook_mortar.hpp"
#include "enemies/field/scout_mook.hpp"
#include "enemies/hell/hell_dog.hpp"
#include "enemies/hell/satan.hpp"
#include "enemies/hell/skinned_mook.hpp"
#include "enemies/hell/undead_suicide.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "enemies/mook_bazooka.hpp"
#include "enemies/mook_big_guy.hpp"
#include "enemies/mook_big_guy_elite.hpp"
#include "enemies/mook_dog.hpp"
#include "enemies/mook_general.hpp"
#include "enemies/mook_grenadier.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "enemies/mook_jetpack.hpp"
#include "enemies/mook_riot_shield.hpp"
#include "enemies/mook_suicide.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemies/step_on_mook_platform.hpp"
#include "engine/engine.hpp"
#include "feedback/sound_holders.hpp"
#include "feedback/template_dressing.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit_looks.hpp"

namespace enemy_templates {

namespace {
// How high over the feet the brain's bubbles float: above a soldier's helmet, a
// big guy's head, a dog's ears.
constexpr float kSoldierBubbles = 26.0f, kBigGuyBubbles = 32.0f, kDogBubbles = 18.0f;

// A soldier's path follower (he climbs ladders and jumps two cells), the
// platform over his head for quicksand, and his brain of kind B with its
// bubbles at the given height.
template <class B>
B& AddBrain(engine::GameObject& go, float bubbleHeight) {
    // The brain has to exist before AddBubbles, which takes it by reference. B decides at compile
    // time which AddBubbles overload is used, so it must derive from PolymorphicAI or EnemyAI.
    auto& agent = go.AddComponent<PathAgent>();
    agent.agentSize = 8.0f;
    agent.capabilities.jumpHeight = 2;
    StepOnMookPlatform::AddTo(go);
    auto& brain = go.AddComponent<B>();
    AddBubbles(go, brain, bubbleHeight);
    // Handed back so that the caller can set this soldier's firing times; a caller that drops it
    // keeps the times the brain class starts with.
    return brain;
}
}  // namespace

void RegisterGibSets(engine::Engine& e) {
    // A torn soldier's pieces, a big guy's, a head with a scrap of neck, and the
    // mega dog's flesh and bone: each set's holder and pieces are its look.
    for (const char* name : {kBodyGibs, kBigBodyGibs, kHeadGibs, kMegaDogGibs}) {
        // A name already registered is passed over, so a second call on the same engine leaves the
        // first set in place.
        if (e.HasTemplate(name)) continue;
        // The lambda keeps only the pointer to the name. That is enough because the four names are
        // string literals, which live as long as the program, however late the template is built.
        e.RegisterTemplate(
            name, [name](engine::GameObject& root) { template_dressing::Dress(name, root); });
    }
}

namespace {
// The holder a gib set's look put at the root of its template (the root's first
// component past its transform), or null when the set was not dressed.
engine::Component* SetHolder(engine::Engine& e, const char* name) {
    return template_dressing::FirstPart(e.Template(name));
}
engine::Component* HeadGibs(engine::Engine& e) {
    return SetHolder(e, kHeadGibs);
}
// May give null, as SetHolder does, and the unit's gibs field is then null too.
engine::Component* BodyGibs(engine::Engine& e, bool big) {
    return SetHolder(e, big ? kBigBodyGibs : kBodyGibs);
}
}  // namespace

// Only ever switches things on. A unit that must not do one of them has to clear it after this
// call, as BigGuyBody does; clearing it before would be undone here.
void SoldierSwitches(Mook& m) {
    m.canTumble = m.canBackSomersault = m.canBackwardTumble = m.isBouncy = true;
    m.canLandOnFace = m.canBeAssasinated = m.canBeTearGased = true;
    m.showElectrifiedFrames = m.canBeRevived = true;
}

namespace {
// A big guy's body: a soldier's switches, but too heavy to tumble, somersault,
// bounce or land on his face, and the larger pieces when torn apart.
void BigGuyBody(engine::Engine& e, Mook& m) {
    // Must come before the lines that clear flags. Of the nine switches it turns on, five go off
    // again below, which leaves the quiet kill, the gas, the electrified frames and the revival.
    SoldierSwitches(m);
    m.gibs = BodyGibs(e, true);
    m.canTumble = m.canBackSomersault = m.canBackwardTumble = m.isBouncy = false;
    m.canLandOnFace = false;
}
}  // namespace

namespace {
// The rifle soldier's dress, with his brain of kind B.
template <class B>
void DressRifleSoldier(engine::Engine& e, engine::GameObject& go) {
    // Finds the jet pack soldier as well, because MookJetpack is a kind of MookTrooper; the casts
    // below tell the two apart.
    auto* trooper = go.GetComponent<MookTrooper>();
    if (trooper != nullptr) {
        SoldierSwitches(*trooper);
        trooper->gibs = BodyGibs(e, false);
        trooper->decapitationGib = HeadGibs(e);
        // The jet pack soldier's sheet has no headless twin: he keeps his look.
        if (!dynamic_cast<MookJetpack*>(trooper))
            trooper->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_headless");
        // On foot he may lie in wait in the grass; the jet pack soldier hovers.
        trooper->canHideInGrass = !dynamic_cast<MookJetpack*>(trooper);
        // Takes the Projectile component on the bullet's template and spawns nothing. Units that
        // throw or launch a whole object, such as the grenadier and the bazooka soldier, are given
        // the address of the template object instead.
        trooper->projectile =
            e.Template(projectile_templates::kMookBullet).GetComponent<Projectile>();
        trooper->speed = 60.0f;
        trooper->randomizeDancingFramesRow = true;
        // Does nothing if the unit has no sound holder yet. For a MookTrooper it also creates two
        // child objects for the other voice sets, and does so at each call, so it should run once
        // per object.
        DressSoldierVoice(*trooper);
        // He may be called in from the sky (a general's or an alarm's
        // reinforcements).
        unit_looks::AddParachute(go, *trooper);
    }
    // Outside the test above, so the object gets its path follower and brain even when no
    // MookTrooper was found on it.
    AddBrain<B>(go, kSoldierBubbles);
}
}  // namespace

// This soldier, the ninja and the undead trooper share DressRifleSoldier and differ only in the
// brain type passed to it, so a change to that dress reaches all three.
void DressTrooper(engine::Engine& e, engine::GameObject& go) {
    DressRifleSoldier<MookTrooperAI>(e, go);
}

void DressNinja(engine::Engine& e, engine::GameObject& go) {
    DressRifleSoldier<MookNinjaAI>(e, go);
}

void DressGrenadier(engine::Engine& e, engine::GameObject& go) {
    if (auto* g = go.GetComponent<MookGrenadier>()) {
        SoldierSwitches(*g);
        g->gibs = BodyGibs(e, false);
        // The long-fuse and the special grenade point at one template, so changing that template
        // changes both throws.
        g->longFuseGrenade = &e.Template(projectile_templates::kGrenade);
        g->specialGrenade = &e.Template(projectile_templates::kGrenade);
        g->decapitationGib = HeadGibs(e);
        g->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_headless");
        g->speed = 60.0f;
        DressSoldierVoice(*g);
    }
    // PolymorphicAI itself is used as the brain, with its own firing times, since nothing is set
    // on it here. The riot shield soldier and the general are driven the same way.
    AddBrain<PolymorphicAI>(go, kSoldierBubbles);
}

void DressRiotShield(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookRiotShield>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->speed = 50.0f;
        m->unarmedMaterial = theme_templates::SheetMaterial(e, "soldier");
        DressSoldierVoice(*m);
    }
    AddBrain<PolymorphicAI>(go, kSoldierBubbles);
}

void DressBigGuy(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookBigGuy>()) {
        BigGuyBody(e, *m);
        // Both values are set together so that he starts at full health; raising health alone
        // would put him above his own maximum.
        m->health = m->maxHealth = 25;
        m->speed = 40.0f;
        m->fireRate = 0.12f;
        m->projectile = e.Template(projectile_templates::kMookBullet).GetComponent<Projectile>();
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_big_headless");
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
    }
    // The firing times are set here and not in BigGuyAI because the demon big guy uses the same
    // brain with others: 0.5 and 0.8 here, 0.3 and 1.6 there.
    auto& brain = AddBrain<BigGuyAI>(go, kBigGuyBubbles);
    brain.attackTime = 0.5f;
    brain.delayBetweenFiring = 0.8f;
}

void DressBigGuyElite(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookBigGuyElite>()) {
        BigGuyBody(e, *m);
        m->health = m->maxHealth = 30;
        m->speed = 40.0f;
        // Five times the big guy's 0.12, to go with a rocket in place of his rifle bullet.
        m->fireRate = 0.6f;
        m->projectile = e.Template(projectile_templates::kRocket).GetComponent<Projectile>();
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_big_elite_headless");
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
    }
    auto& brain = AddBrain<BigGuyEliteAI>(go, kBigGuyBubbles);
    brain.attackTime = 0.6f;
    brain.delayBetweenFiring = 1.0f;
}

namespace {
// One constant for both the registration and the lookup in DressHellBigGuy, so the two names can't
// drift apart.
constexpr const char* kFlameWall = "Hell Flame Wall";
}  // namespace

// Has to run before DressHellBigGuy, which takes the address of this template.
void RegisterFlameWall(engine::Engine& e) {
    e.RegisterTemplate(kFlameWall, [](engine::GameObject& go) {
        auto& wall = go.AddComponent<FlameWallExplosion>();
        wall.damageUnits = true;
        wall.burnBlocksInPath = true;
        AddFlameWallSounds(wall);
    });
}

// Serves two kinds of demon: the caller picks the headless sheet, while health, speed, flame wall
// and firing times are the same for both.
void DressHellBigGuy(engine::Engine& e, engine::GameObject& go, const char* headless) {
    if (auto* m = go.GetComponent<MookHellBigGuy>()) {
        BigGuyBody(e, *m);
        m->health = m->maxHealth = 30;
        m->speed = 40.0f;
        // Given as a whole template object, not as a Projectile; no projectile is set for him
        // here.
        m->flameWavePrefab = &e.Template(kFlameWall);
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, headless);
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
    }
    auto& brain = AddBrain<BigGuyAI>(go, kBigGuyBubbles);
    brain.attackTime = 0.3f;
    brain.delayBetweenFiring = 1.6f;
}

void DressBazooka(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookBazooka>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->decapitationGib = HeadGibs(e);
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_headless");
        m->rocket = &e.Template(projectile_templates::kRocketSeeking);
        m->speed = 60.0f;
        DressSoldierVoice(*m);
    }
    auto& brain = AddBrain<MookBazookaAi>(go, kSoldierBubbles);
    brain.attackTime = 0.1f;
    brain.delayBetweenFiring = 1.6f;
}

void DressJetpackBazooka(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookJetpackBazooka>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->rocket = &e.Template(projectile_templates::kRocketSeeking);
        m->speed = 60.0f;
        DressSoldierVoice(*m);
    }
    // He flies with the rifle soldier's brain and its own firing times, not with MookBazookaAi and
    // the 0.1 and 1.6 that the bazooka soldier on foot is given.
    AddBrain<MookTrooperAI>(go, kSoldierBubbles);
}

void DressDog(engine::Engine& e, engine::GameObject& go) {
    if (auto* dog = go.GetComponent<MookDog>()) {
        // SoldierSwitches is not called for a dog, so tumbling, reviving and the other flags stay
        // as MookDog has them.
        dog->health = dog->maxHealth = 1;
        dog->megaDogGibs = SetHolder(e, kMegaDogGibs);
    }
    AddBrain<DogAI>(go, kDogBubbles);
}

void DressSuicide(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookSuicide>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_suicide_headless");
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
        // As with the rifle soldier, this lets him be dropped in from the sky. It needs the unit,
        // so it sits inside the test.
        unit_looks::AddParachute(go, *m);
    }
    AddBrain<SuicideAI>(go, kSoldierBubbles);
}

// ---- the general and the mortar soldier ----

void DressGeneral(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookGeneral>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->speed = 50.0f;
        DressSoldierVoice(*m);
    }
    AddBrain<PolymorphicAI>(go, kSoldierBubbles);
}

void DressMortar(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookMortar>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->projectile = e.Template(projectile_templates::kRocket).GetComponent<Projectile>();
        // Keep this below the brain's attackTime. At 1.2 against 1.25 a press outlasts one load by
        // 0.05 s, and a second shell would need 2.4 s, so exactly one goes up per press.
        m->fireRate = 1.2f;
        m->speed = 50.0f;
        DressSoldierVoice(*m);
    }
    // His brain holds the trigger a little longer than a shell takes to load,
    // so that each of its shots sends one shell up (a rifle's short burst would
    // have to be pressed twenty times over before he fired).
    auto& brain = go.AddComponent<MortarAI>();
    brain.attackTime = 1.25f;
    // The brain is added directly and not through AddBrain, so this function gives him neither a
    // path follower nor the platform over his head.
    AddBubbles(go, brain, kSoldierBubbles);
}

void DressArmouredSuit(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookArmouredGuy>()) {
        BigGuyBody(e, *m);
        m->health = m->maxHealth = 50;
        m->speed = 40.0f;
        // The shortest fireRate set in these functions: the suit uses the same bullet as the big
        // guy but fires it at 0.08 against his 0.12.
        m->fireRate = 0.08f;
        m->projectile = e.Template(projectile_templates::kMookBullet).GetComponent<Projectile>();
        DressSoldierVoice(*m);
    }
    auto& brain = AddBrain<ArmouredMookAI>(go, kBigGuyBubbles);
    brain.attackTime = 0.6f;
    brain.delayBetweenFiring = 0.8f;
}

void DressKarskev(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<KarskevSoldier>()) {
        BigGuyBody(e, *m);
        // Asked of the unit's own revival rule instead of being written out, so his starting
        // health follows any change made there.
        m->health = m->maxHealth = KarskevSoldier::ReviveHealth(1);
        m->speed = 60.0f;
        m->fireRate = 0.35f;
        m->projectile = e.Template(projectile_templates::kRocket).GetComponent<Projectile>();
        m->specialGrenade = &e.Template(projectile_templates::kGrenade);
        DressSoldierVoice(*m);
    }
    auto& brain = AddBrain<KarskovAI>(go, kBigGuyBubbles);
    brain.attackTime = 1.2f;
}

void DressScout(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<ScoutMook>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->speed = 60.0f;
        m->disarmedMaterial = theme_templates::SheetMaterial(e, "soldier_headless");
        DressSoldierVoice(*m);
    }
    auto& brain = AddBrain<ScoutAI>(go, kSoldierBubbles);
    // Must stay after AddBrain, which dresses the brain with its bubbles; before that there is no
    // "!" to share. Both fields then refer to the same bubble.
    brain.kordathBubble = brain.exclamationMark;
}

void DressUndeadTrooper(engine::Engine& e, engine::GameObject& go) {
    DressRifleSoldier<UndeadTrooperAI>(e, go);
}

void DressHellDog(engine::Engine&, engine::GameObject& go) {
    // The hell dog is found through its base, MookDog. No mega dog pieces are set for it, which is
    // why the engine is not needed.
    if (auto* dog = go.GetComponent<MookDog>()) dog->health = dog->maxHealth = 1;
    AddBrain<HellDogAI>(go, kDogBubbles);
}

void DressUndeadSuicide(engine::Engine& e, engine::GameObject& go) {
    // Finds the undead kind through MookSuicide. The values repeat those in DressSuicide, so a
    // change to one body has to be made in the other too if they are to stay alike.
    if (auto* m = go.GetComponent<MookSuicide>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_suicide_headless");
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
        unit_looks::AddParachute(go, *m);
    }
    AddBrain<UndeadSuicideAI>(go, kSoldierBubbles);
}

void DressSkinnedMook(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<SkinnedMook>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->decapitationGib = HeadGibs(e);
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_skinned_headless");
        // Half as fast again as the rifle soldier's 60, and the highest speed set in these
        // functions.
        m->speed = 90.0f;
        DressSoldierVoice(*m);
        // Has to follow DressSoldierVoice, whose clips would otherwise replace these. The holder
        // can be null, in which case that call did nothing either.
        if (SoundHolder* voice = m->soundHolder.get()) {
            // A clip that can't be had leaves the list as the soldier's voice made it, so he falls
            // back on the common sounds instead of going silent.
            if (auto murmur = generated_sounds::Clip("skinned_murmur"))
                voice->special4Sounds = {murmur};
            // One scream fills both lists, and each is replaced outright, so none of the soldier's
            // clips remain in them.
            if (auto scream = generated_sounds::Clip("skinned_scream"))
                voice->attackSounds = voice->specialSounds = {scream};
        }
    }
    AddBrain<SkinlessMookAI>(go, kSoldierBubbles);
}

void DressSatan(engine::Engine&, engine::GameObject& go) {
    if (auto* satan = go.GetComponent<Satan>()) {
        SoldierSwitches(*satan);
        satan->health = satan->maxHealth = 3;
        satan->speed = 55.0f;
        DressSoldierVoice(*satan);
        // The laugh replaces the soldier's own under the same rules as the skinned mook's clips:
        // after the common voice, and only if both holder and clip exist.
        if (SoundHolder* voice = satan->soundHolder.get())
            if (auto laugh = generated_sounds::Clip("satan_laugh")) voice->laughSounds = {laugh};
    }
    AddBrain<SatanAI>(go, kSoldierBubbles);
}

}  // namespace enemy_templates
