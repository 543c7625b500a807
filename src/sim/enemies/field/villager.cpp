/*
 * Civilians change sides through one path: ArmVillager, ArmVillagerRPC and SetSpawnState all end
 * in ArmLocal, which does the arming on this peer alone. The callers decide who may arm and who
 * tells the other peers, and the hasGun flag makes a repeated arming harmless. Arming gives the
 * villager a player number and registers it as that player's follower, and Death undoes both. Most
 * other behaviour is the soldier's, with fire hits, firing and the choice of bullet intercepted
 * first.
 */
#include "enemies/field/villager.hpp"

#include "ai/civilian_ai.hpp"
#include "ai/follower_minion.hpp"
#include "ai/path_agent.hpp"
#include "core/assets/generated_sounds.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/field/fire_bank.hpp"
#include "engine/console/console.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/roster_looks_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "feedback/template_dressing.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/unit_looks.hpp"

KAVOX_REGISTER(Villager) {
    t.Method("ArmVillager", &Villager::ArmVillager);
    // The sender is checked against the player it names.
    AllowedRPC(t, "ArmVillagerRPC", &Villager::ArmVillagerRPC, RpcRule::Anyone);
    // The map's spawner (the host, whose scene owns what it spawns) sets it up.
    AllowedRPC(t, "SetSpawnState",
               static_cast<void (Villager::*)(float, float, bool, bool, bool, bool, bool, int)>(
                   &Villager::SetSpawnState),
               RpcRule::OwnerOnly);
}

void Villager::Awake() {
    Mook::Awake();
    // When no armed look was supplied, the body's own material stands in, so arming then leaves
    // the look as it was at this point.
    if (engine::SpriteSM* body = Sprite(); body && !armedMaterial)
        armedMaterial = body->sharedMaterial();
    isHero = false;
    SetPlayerNum(hasGun ? playerNum() : kNeutral);
    if (invulnerableOnPost) SetInvulnerable(true);
}

void Villager::Start() {
    Mook::Start();
    if (!hasGun) {
        SetPlayerNum(kNeutral);
        DeactivateGun();
    }
    firingPlayerNum = -1;
}

void Villager::RegisterUnit() {
    Map::RegisterUnit(this, false);
}

void Villager::MakeVulnerable() {
    invulnerableOnPost = false;
    SetInvulnerable(false);
}

void Villager::ArmVillager(Unit* activatingUnit) {
    // ArmLocal checks the gun again, but testing it here also keeps a second activation from
    // sending another message.
    if (hasGun || !activatingUnit) return;
    const int p = activatingUnit->playerNum();
    if (p < 0 || p > 3) return;
    // Every peer arms its own copy: the arming hero's peer decided it.
    ArmLocal(p);
    // Only the peer that owns the activating unit sends, so the same activation run on several
    // peers gives one message. A peer that has already armed its copy drops the message in
    // ArmLocal.
    if (!Connect::IsOffline() && activatingUnit->IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "ArmVillagerRPC"), false, p);
}

void Villager::SetSpawnState(float xI_, float yI_, bool tumble, bool useParachuteDelay,
                             bool useParachute, bool onFire, bool isAlert, int armedPlayerNum) {
    // The soldier's set-up burns, tumbles, opens the parachute and alerts the
    // brain; the speed comes last, after the arming's hop.
    Mook::SetSpawnState(0.0f, 0.0f, tumble, useParachuteDelay, useParachute, onFire, isAlert);
    // Every peer has this call from the spawner, so each arms its own copy.
    if (armedPlayerNum >= 0 && armedPlayerNum <= 3)
        if (Player* player = HeroController::GetPlayer(armedPlayerNum); player && player->IsAlive())
            ArmLocal(armedPlayerNum);
    xI = xI_;
    yI = yI_;
}

void Villager::ArmVillagerRPC(int playerNum_) {
    if (playerNum_ < 0 || playerNum_ > 3) return;
    const PID sender = RPCController::LastSender();
    // A call with no sender, or from this peer itself, skips the ownership check.
    if (sender.present() && sender != PID::MyID()) {
        // The peer that plays the player is the one its hero answers to.
        Player* player = HeroController::GetPlayer(playerNum_);
        // The owner of the player's character decides when there is one; the player object's owner
        // counts only while no character exists. An unknown player is refused.
        const bool plays = player && (player->character ? player->character->Owner() == sender
                                                        : player->Owner() == sender);
        if (!plays) {
            engine::Console::LogWarning(gameObject().name() + ": arming for player " +
                                        std::to_string(playerNum_) + " from peer " +
                                        std::to_string(sender.AsByte()) +
                                        " that does not play it was refused");
            return;
        }
    }
    ArmLocal(playerNum_);
}

void Villager::ArmLocal(int playerNum_) {
    // A second arming stops here, so it can't change the player, add another hop or register the
    // follower twice.
    if (hasGun || playerNum_ < 0 || playerNum_ > 3) return;
    // A villager with no health left is raised to 1, the same as the maximum its dressing sets.
    if (health < 1) health = 1;
    MakeVulnerable();
    SetPlayerNum(playerNum_);
    firingPlayerNum = playerNum_;
    if (engine::SpriteSM* body = Sprite(); body && armedMaterial)
        body->SetSharedMaterial(armedMaterial);
    hasGun = true;
    ActivateGun();
    if (armVillagerSwitch) {
        engine::Destroy(*armVillagerSwitch);
        // Clearing the reference leaves nothing pointing at the destroyed switch. Villagers
        // without a switch skip this block.
        armVillagerSwitch = nullptr;
    }
    // A hop added to the present vertical speed: falling at -50, it would leave at 100.
    // SetSpawnState overwrites it with the spawner's speed.
    yI += 150.0f;
    if (auto* brain = GetComponent<VillagerAI>()) brain->EnterMinionMode();
    FollowerMinion::RegisterWith(playerNum_, *this);
}

void Villager::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                      engine::Behaviour* damageSender, float hitX, float hitY) {
    // A true result means the fire code has dealt with the hit, so the soldier's damage must not
    // run as well.
    if (fire_bank::TakeFireHit(*this, damage, damageType, xI_, yI_, direction, damageSender, hitX,
                               hitY))
        return;
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void Villager::StopBurning() {
    fire_bank::StopBurning(*this);
}

void Villager::Death(float xI_, float yI_, const DamageObject* damage) {
    // Read before the number turns neutral; afterwards the player it was armed for could no longer
    // be found for deregistering.
    const int armedFor = playerNum();
    SetPlayerNum(kNeutral);
    // Death may be called more than once for a body; the flag lets deregistering and the killer's
    // credit happen only the first time.
    if (!hasDied) {
        hasDied = true;
        if (auto* follower = GetComponent<FollowerMinion>();
            follower && follower->LeaderIndex() >= 0 && follower->LeaderIndex() <= 3)
            FollowerMinion::DeRegisterFrom(follower->LeaderIndex(), *this);
        // The follower's leader and the player number are separate values and may differ, so the
        // villager is taken off both lists.
        if (armedFor >= 0 && armedFor <= 3) FollowerMinion::DeRegisterFrom(armedFor, *this);
        // The cast gives null for a sender that is not a TestMarvadiAnim, such as some other
        // behaviour, and then nobody is credited.
        if (damage != nullptr)
            if (auto* killer = dynamic_cast<TestMarvadiAnim*>(damage->damageSender.get()))
                killer->YouKilledMe(this);
    }
    blindTime = scaredTime = 0.0f;
    // A villager's death is no enemy's: the soldier's death reports are left out.
    TestMarvadiAnim::Death(xI_, yI_, damage);
}

void Villager::Gib(DamageType type, float xI_, float yI_) {
    SetPlayerNum(kNeutral);
    hasDied = true;
    Mook::Gib(type, xI_, yI_);
}

void Villager::YouKilledMe(Unit* unit) {
    Mook::YouKilledMe(unit);
    if (promotedOnce_ || health <= 0) return;
    // Used up by the first kill made while alive. A villager playing for no one is promoted too,
    // but returns below without the bubble or the sound.
    promotedOnce_ = true;
    isPromoted = true;
    if (playerNum() < 0 || playerNum() > 3) return;
    RosterLooksFeedback::Get().PromotedBubble(x, y + 8.0f);
    PlaySpecialAttackSound(0.3f);
}

void Villager::PlayAttackSound() {
    Mook::PlayAttackSound();
}

void Villager::UseFire() {
    if (!hasGun) return;
    Mook::UseFire();
}

Projectile* Villager::SpawnPrimaryProjectile(Projectile* prefab, float x_, float y_, float xSpeed,
                                             float ySpeed) {
    // Promotion alone is not enough: with no upgraded projectile set, the bullet passed in is
    // still used.
    Projectile* shot = isPromoted && upgradedProjectile ? upgradedProjectile : prefab;
    return Mook::SpawnPrimaryProjectile(shot, x_, y_, xSpeed, ySpeed);
}

void GiveCivilianVoice(TestMarvadiAnim& unit, const char* panic, const char* hurt,
                       const char* death, const char* special) {
    SoundHolder* voice = unit.soundHolder.get();
    // The clips are replaced inside the holder the unit already has, so anything else sharing that
    // holder changes voice too.
    if (!voice) return;
    auto clips = [](const char* name) {
        ClipArray out;
        if (name && *name)
            if (auto c = generated_sounds::Clip(name)) out.push_back(std::move(c));
        return out;
    };
    // One set of clips serves both panic and the freezing scream. A name that yields no clip
    // leaves the old sounds in place, just as an empty name does.
    if (auto c = clips(panic); !c.empty()) voice->panic = voice->freezeScreamSounds = c;
    if (auto c = clips(hurt); !c.empty()) voice->hurtSounds = c;
    if (auto c = clips(death); !c.empty()) voice->hitSounds = c;
    if (auto c = clips(special); !c.empty()) voice->specialAttackSounds = c;
}

namespace {
// A villager's path follower, its brain and the follower it becomes once armed,
// the soldier's body and voice, and the soldiers' bullet for the gun it is given.
void DressVillager(engine::Engine& e, engine::GameObject& go) {
    if (auto* v = go.GetComponent<Villager>()) {
        enemy_templates::SoldierSwitches(*v);
        if (e.HasTemplate(enemy_templates::kBodyGibs))
            v->gibs = template_dressing::FirstPart(e.Template(enemy_templates::kBodyGibs));
        if (e.HasTemplate(projectile_templates::kMookBullet))
            v->projectile =
                e.Template(projectile_templates::kMookBullet).GetComponent<Projectile>();
        v->speed = 55.0f;
        v->health = v->maxHealth = 1;
        v->mookType = MookType::None;
        // The soldier's voice goes on first, since GiveCivilianVoice does nothing without a holder
        // and its cries must replace the soldier's.
        enemy_templates::DressSoldierVoice(*v);
        GiveCivilianVoice(*v, "scream_villager", "hurt_villager", "death_villager", "");
        // An alarm a player raised drops villagers under parachutes.
        unit_looks::AddParachute(go, *v);
    }
    auto& agent = go.AddComponent<PathAgent>();
    agent.agentSize = 8.0f;
    agent.capabilities.jumpHeight = 2;
    // ArmLocal looks this brain up to switch it to minion mode, and Death looks up the follower
    // below to find its leader.
    go.AddComponent<VillagerAI>();
    go.AddComponent<FollowerMinion>();
}
}  // namespace

KAVOX_ENEMY(Villager, "Jungle Villager Man", "Jungle", nullptr, {"villager", "idle"},
            DressVillager);
// Shares the man's class and dressing; only the template name and the sprite differ.
KAVOX_ENEMY(Villager, "Jungle Villager Woman", "Jungle", nullptr, {"villager_woman", "idle"},
            DressVillager);
