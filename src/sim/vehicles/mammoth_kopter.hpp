#pragma once
// The heavy helicopter boss. It is the enemy's attack helicopter grown big: it
// flies by velocity on its brain's buttons (never by a target point), never
// turns, fires a chaingun that unfolds from its hull, drops bombs from a bay
// whose doors open first, and lobs grenades from a launcher underneath. No
// weapon brings it down: it shrugs off every hit but a crush, and dies only to
// five flying propane tanks the heroes launch into it. Each hit throws
// debris, jolts it upwards and sets off a string of explosions; it smokes
// more as it weakens. Dead, it hangs and burns for five seconds, then the
// level is won and the wreck falls. It can hold the camera at an offset from
// itself, scrolling the stage with it.
//
// Every peer flies its own copy from the same trigger commands. A propane hit
// is the tank's owner's word (the host owns the level's tanks): it lands on
// every peer on one frame, once per tank, and a call without a tank or from
// anyone else is refused, so no peer can bring the boss down or win the level
// on its own.
// Only the host ends the level; the others hear the end from it.

#include <vector>

#include "net/ids.hpp"
#include "vehicles/mookopter.hpp"

class MammothKopterAI;
class HelicopterMookLauncher;
class PropaneBlock;
namespace engine {
class Material;
}

class MammothKopter : public Mookopter {
    KAVOX_COMPONENT(MammothKopter, Mookopter)

  public:
    MammothKopter();

    engine::Ref<MammothKopterAI> mamKopAI;
    bool playerIsAhead = false;
    // The holder of the pieces it breaks into (null where nothing is shown).
    engine::Ref<engine::Component> helicopterGibs;
    std::string bombDoorOpenClip = "mammoth_bomb_doors";
    bool hasPlayedBombOpenClip = false;
    engine::Ref<engine::SpriteSM> bombBayDoorsSprite;
    bool hasPlayedBombIntro = false;
    int bombDoorsFrames = 11;
    int currentBombDoorFrame = 0;
    float bombDoorAnimDelay = 0.0f;
    int bombDoorFrameWidth = 96;
    float deathRattleTime = 5.0f;
    int propaneHitsLeft = 5;
    engine::Ref<HelicopterMookLauncher> mookLauncher;
    float plumeDelay = 0.0f;
    engine::Vector3 deathPos{};
    bool grenadeLauncherEnabled = false;
    std::vector<engine::Ref<engine::SpriteSM>> spritesToSwapOnDamage;
    std::shared_ptr<engine::Material> damagedMaterial, completelyFuckedMaterial;
    std::vector<engine::Ref<engine::Transform>> smokePoints;
    float painAnimExplosionDelay = 0.0f;
    int painAnimExplosions = 0;
    // The network ids of the tanks that have counted, and of those whose hit
    // waits for its moment here.
    std::vector<NID> tanksThatHaveAlreadyHit, tankHitsWaiting;
    bool hasWarned = false;
    // Whether a warning waits for its moment here.
    bool warningWaits = false;
    bool controllingCamera = false;
    bool allowPlayerToMoveAhead = false;
    bool helicopterIsOnBottomLeft = false;
    engine::Vector3 cameraOffset{};
    // Set once the level's end has been asked for (the host's world only).
    bool finishedLevel = false;
    // Explosions and debris counted for the tests (on every peer, shown or not).
    int painExplosionsShown = 0;
    int debrisThrown = 0, debrisPiecesThrown = 0;

    // The live boss of this peer's level (each peer's engine has its own).
    static MammothKopter* Instance();
    static bool MammothKopterExists() { return Instance() != nullptr; }

    void Awake() override;
    void Start() override;
    void Update() override;
    float GetHealthPercentage() override;
    void AnimateRolling() override {}
    void AnimateIdle() override {}
    void AnimateTurning() override {}
    void UseSpecial() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void SetUnhurtMaterial() override {}
    void SetHurtMaterial() override { hurtCounter = 0.0334f; }
    void SetDeathFrame() override;
    void RunStanding() override;
    void RunSmoke() override;
    void RotorHitUnits() override;
    bool CanFire() const override { return true; }
    void StartTurnLeft() override {}
    void StartTurnRight() override {}
    void RunAI() override;
    void RunInput() override {}
    void RunMovement() override;
    bool TurnsToFace() const override { return false; }

    void SetSpeed(float speed) { verticalSpeed = speed; }
    void StartZipline(engine::Vector3) {}
    void EnableGrenadeLauncher() { grenadeLauncherEnabled = true; }
    void TeleportTo(int row, int col);
    void LockCamera(bool onBottomLeft, bool allowAhead);
    void UnlockCamera();

    // On a flying tank's owner: the tank is about to meet the boss (the world
    // slows, once), or it has met it. Every peer, this one too, carries it out
    // the decision delay after, on the clock of the tank's owner, in network
    // play; offline at once.
    static void ReportPropaneHit(PropaneBlock* propaneTank);
    static void ReportPropaneHitWarning(PropaneBlock* propaneTank);
    // The owner's words of them, on the others, with that moment `at`: a hit
    // counts once a tank, a warning once a boss.
    static void PropaneHit(PropaneBlock* propaneTank, double at);
    static void PropaneHitWarning(PropaneBlock* propaneTank, double at);
    // What a counted hit does to this boss.
    void TakePropaneHit();
    void WarnOfPropane();

  private:
    void RunDamageSmoke();
    void RunPainExplosions();
    void RunCameraLock();
    engine::Vector3 RandomSmokePoint();
    // The debris of a hit (every piece) and of the burning wreck (one piece).
    void ThrowDebris();
    void ThrowDebrisPiece();
    int RandomWhole(int lo, int hi);
};

namespace vehicle_templates {

inline constexpr const char* kMammothKopter = "Mammoth Kopter";
inline constexpr const char* kMammothKopterGibs = "Mammoth Kopter Gibs";

// The helicopter boss (a level's miniboss cell of variation 1 places it), from
// the generated "mammoth_kopter" sheet.
void RegisterMammothKopter(engine::Engine& e);

}  // namespace vehicle_templates
