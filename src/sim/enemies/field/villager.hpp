#pragma once
// The civilian: it stands around, panics and flees from danger, burns and
// spreads fire, can be armed by a hero and then fights at that hero's side as
// a minion, and is promoted after its first kill. Unarmed it plays for no one
// (player number 5); armed, for the arming hero's player; dead or gibbed, for
// no one again. It carries the soldier's body (panics, burning, blindness,
// falls) but is no enemy: its death is no enemy's death.

#include <memory>

#include "enemies/mook.hpp"

class Switch;

class Villager : public Mook {
    KAVOX_COMPONENT(Villager, Mook)

  public:
    // The player number of a villager who plays for no one.
    static constexpr int kNeutral = 5;

    bool hasGun = false;
    bool isPromoted = false;
    // The switch a hero uses to arm it (destroyed once armed).
    engine::Ref<engine::GameObject> armVillagerSwitch;
    std::shared_ptr<engine::Material> armedMaterial, upgradedGunMaterial;
    Projectile* upgradedProjectile = nullptr;
    // Kept while a villager waits on a post: nothing can hurt it there.
    bool invulnerableOnPost = false;

    // Arms it for the activating unit's player, on every peer (nothing when
    // armed already, or for a unit of no player).
    void ArmVillager(Unit* activatingUnit);
    // The arming itself. Received from the peer of the player it names only.
    void ArmVillagerRPC(int playerNum);
    // The arming on this peer alone, for a caller that checked who decided it
    // (the post's freeing, taken from the freeing unit's owner).
    void ArmLocal(int playerNum);
    // Set up on every peer when the map spawns it (the spawner's immediate
    // call): burning, tumbling, on a parachute, alerted, armed for the player
    // `armedPlayerNum` when that player's hero lives (-1: unarmed), then its
    // speed. Received from its owner only.
    using Mook::SetSpawnState;
    void SetSpawnState(float xI_, float yI_, bool tumble, bool useParachuteDelay, bool useParachute,
                       bool onFire, bool isAlert, int armedPlayerNum);
    // The post broke: the villager can be hurt from now on.
    void MakeVulnerable();
    // A villager is no enemy of the level's: the statistics leave it out.
    void RegisterUnit() override;

    void Awake() override;
    void Start() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    void YouKilledMe(Unit* unit) override;
    void Alert(float, float) override {}
    void PlayAttackSound() override;
    void StopBurning() override;
    Projectile* SpawnPrimaryProjectile(Projectile* prefab, float x_, float y_, float xSpeed,
                                       float ySpeed) override;
    void UseFire() override;
    bool IsEvil() override { return false; }

  protected:
    bool promotedOnce_ = false;
};

// Gives a civilian or an animal its own cries in the voice its look gave it:
// its panic, its hurt and death cries, and its special attack (empty names
// keep what it had).
void GiveCivilianVoice(TestMarvadiAnim& unit, const char* panic, const char* hurt,
                       const char* death, const char* special);
