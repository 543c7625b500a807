#pragma once
// What every theme's enemy soldiers carry, in one place: their brains, their
// shots and their brain's values.

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class Mook;
class PolymorphicAI;
class EnemyAI;

namespace enemy_templates {

// The names of the looks what is shown dresses the soldiers in (see
// feedback/template_dressing.hpp): the clips of a soldier's voice sets (the part
// is his Mook), the brain's bubbles (the part is the brain, the value their
// height), and each gib set's holder and pieces (one dressing per set, named as
// its template).
inline constexpr const char* kSoldierVoiceDressing = "Soldier Voice";
inline constexpr const char* kBubblesDressing = "Soldier Bubbles";
inline constexpr const char* kHeadGibs = "Soldier Head Gibs";
inline constexpr const char* kMegaDogGibs = "Mega Dog Gibs";
inline constexpr const char* kBodyGibs = "Soldier Body Gibs";
inline constexpr const char* kBigBodyGibs = "Big Soldier Body Gibs";
// The suit a supply drop brings down.
inline constexpr const char* kSupplyDropSuit = "Jungle Armoured Mook";

// The gib sets of the soldiers and dogs: a torn soldier's body pieces ("Soldier
// Body Gibs", "Big Soldier Body Gibs"), a beheaded soldier's head pieces
// ("Soldier Head Gibs") and the mega dog's ("Mega Dog Gibs"). Their holders and
// pieces are looks (dressings named as the sets); without them a set is empty
// and a soldier is torn apart without pieces. Registered once per engine, before
// the soldiers' templates are built.
void RegisterGibSets(engine::Engine& e);

// What every soldier can do: tumble, somersault, bounce, land on its face, be
// killed quietly, choke on gas, show electrified frames, be raised.
void SoldierSwitches(Mook& m);

// A soldier's voice in the voice holder the look gave him: the greeting, the
// puzzled and lured calls, the laugh, the panic, the shout out of hiding and
// his rifle; a rifle soldier also gets his two other voice sets (their holders
// made here, their clips a look).
void DressSoldierVoice(Mook& m);
// The brain's "!" and "?" bubbles over the unit's head, `height` above its feet.
void AddBubbles(engine::GameObject& go, PolymorphicAI& brain, float height);
// The same bubbles for a soldier on the older brain.
void AddBubbles(engine::GameObject& go, EnemyAI& brain, float height);

// A rifle soldier (its unit a MookTrooper, or a MookJetpack, on the object): his
// brain and a path follower beside him, and the soldiers' rifle bullet.
void DressTrooper(engine::Engine& e, engine::GameObject& go);
// A ninja (a MookNinja): the rifle soldier's dress with the ninja's brain.
void DressNinja(engine::Engine& e, engine::GameObject& go);
// A grenadier (a MookGrenadier on the object): the plain brain, a path
// follower and the long-fuse grenade he lobs.
void DressGrenadier(engine::Engine& e, engine::GameObject& go);
// A riot shield soldier (a MookRiotShield): the plain brain, a path follower and
// the plain soldier sheet to show once the shield is lost.
void DressRiotShield(engine::Engine& e, engine::GameObject& go);
// A big guy (a MookBigGuy): his own brain, a path follower, the rifle bullet
// and the headless sheet.
void DressBigGuy(engine::Engine& e, engine::GameObject& go);
// An elite big guy (a MookBigGuyElite): the big guy's dress with his own brain,
// his cannon (the rocket) and his own headless sheet.
void DressBigGuyElite(engine::Engine& e, engine::GameObject& go);
// The flame wall a demon big guy rolls ("Hell Flame Wall"): it hurts, blinds
// and scorches what it passes.
void RegisterFlameWall(engine::Engine& e);
// A demon big guy (a MookHellBigGuy) or his armoured kind (a
// MookHellArmouredBigGuy): the big guy's brain and path follower, the flame
// wall for a gun and the headless sheet `headless`.
void DressHellBigGuy(engine::Engine& e, engine::GameObject& go, const char* headless);
// A bazooka soldier (a MookBazooka): his own brain, a path follower and the
// seeking rocket.
void DressBazooka(engine::Engine& e, engine::GameObject& go);
// A jet pack soldier with a rocket launcher (a MookJetpackBazooka): the
// trooper's brain and path follower, and the rocket.
void DressJetpackBazooka(engine::Engine& e, engine::GameObject& go);
// A dog (a MookDog on the object): the dog's brain and a path follower.
void DressDog(engine::Engine& e, engine::GameObject& go);
// A suicide soldier (a MookSuicide on the object): his brain and a path follower.
void DressSuicide(engine::Engine& e, engine::GameObject& go);
// The general (a MookGeneral): the plain brain and a path follower, the
// soldier's body and voice; his call is his third special sound.
void DressGeneral(engine::Engine& e, engine::GameObject& go);
// A mortar soldier (a MookMortar): the older mortar brain, holding each shot
// 1.25 s so that it sends up one shell (he loads one in 1.2 s), his shell (the
// rocket, fired straight up), the soldier's body and voice.
void DressMortar(engine::Engine& e, engine::GameObject& go);
// The armoured suit (a MookArmouredGuy): the big guy's body with 50 health, the
// suit's brain, a path follower and the minigun (the rifle bullet, fast).
void DressArmouredSuit(engine::Engine& e, engine::GameObject& go);
// The miniboss soldier (a KarskevSoldier): his brain and a path follower, the
// rocket for his launcher, the grenade he tosses, 120 health until he starts.
void DressKarskev(engine::Engine& e, engine::GameObject& go);
// The scout (a ScoutMook): his brain and a path follower, the soldier's body
// and voice and the sheet he shows unarmed; no shot (he waves).
void DressScout(engine::Engine& e, engine::GameObject& go);

// The hell's undead rifle soldier (an UndeadTrooper): the rifle soldier's
// dress with the undead brain. The hell dog (a HellDog): the dog's dress with
// the hell dog's brain.
void DressUndeadTrooper(engine::Engine& e, engine::GameObject& go);
void DressHellDog(engine::Engine& e, engine::GameObject& go);
// The undead suicide soldier (a MookSuicideUndead): the suicide soldier's
// dress with the undead one's brain.
void DressUndeadSuicide(engine::Engine& e, engine::GameObject& go);
// The skinned mook (a SkinnedMook): a soldier's switches, pieces and voice
// with the skinless brain.
void DressSkinnedMook(engine::Engine& e, engine::GameObject& go);
// The devil (a Satan): a soldier's switches and voice with the devil's brain.
void DressSatan(engine::Engine& e, engine::GameObject& go);

}  // namespace enemy_templates
