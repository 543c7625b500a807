#pragma once
// The enemy's airship. It hovers with a slow bob, sinks toward the heroes
// while its brain holds down and, while it holds fire, drops soldiers from
// its gondola one every 0.5 s to alternate sides. Shot down, its balloon
// burns and it sinks at no more than 100 units a second, with blasts along
// its hull, a trail of flames, its sandbags dropping off and a last ten
// soldiers bailing out; it blows up in a huge blast when it meets the ground.
//
// Every peer flies its own copy from the brain's shared queue, as the troop
// helicopter is flown; the soldiers are made by the host alone, and every
// draw of its looks comes from the vehicle's own stream.

#include <string>
#include <vector>

#include "vehicles/tank.hpp"

class Shrapnel;
namespace engine {
class AudioSource;
}

class MookBlimp : public Tank {
    KAVOX_COMPONENT(MookBlimp, Tank)

  public:
    MookBlimp();

    float bobCounter = 0.0f;
    float targetY = 0.0f;
    float blimpSpeed = 24.0f;
    float fireCounter = 0.0f;
    float mookSpawnInterval = 0.5f;
    // The soldier dropped, by template, and where soldiers leave the gondola.
    std::string mookPrefab = "Jungle Mook";
    engine::Ref<engine::Transform> mookLaunchPos;
    int spawnCount = 0;
    bool wasFire = false;
    engine::Ref<engine::SpriteSM> foregroundSpriteRenderer, backgroundSpriteRenderer;
    int destroyedLeftPixelPosition = 256;
    // The balloon; its cell x is 128 while hurt, else 0.
    engine::Ref<engine::SpriteSM> balloonSpriteRenderer;
    float maxFallSpeed = -100.0f;
    float fallingAcceleration = -300.0f;
    float flameCounter = 0.0f, explosionCounter = 0.0f;
    engine::Ref<Shrapnel> clothPieceShrapnel1, clothPieceShrapnel2;
    std::vector<engine::Ref<engine::GameObject>> balloonGibs;
    std::vector<engine::Ref<engine::GameObject>> disableOnDestroy;
    std::vector<engine::Ref<engine::GameObject>> sandBagDoodads;
    float sandbagDropCounter = 0.0f;
    engine::Ref<engine::GameObject> balloonPristine, balloonBurning;
    // Its engines' drone, started once it flies.
    engine::Ref<engine::AudioSource> engineAudio;
    // Blown up (the object's destroyed flag): once only.
    bool destroyed = false;
    // What this peer has seen of it (the tests read them): soldiers it made,
    // hull blasts, flames, sandbags dropped.
    int mooksDropped = 0, hullExplosions = 0, flamesMade = 0, sandbagsDropped = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    bool DrivenByOwner() const override { return false; }
    void SetToGroundHeight() override {}
    void RunAI() override;
    void RunInput() override;
    void RunMovement() override;
    void FireWeapon() override;
    void AddFallingSpeed() override;
    void Land() override;
    void StopFallOnDamagingGround() override;
    void SetHurtMaterial() override;
    void SetUnhurtMaterial() override;
    void SetDeathFrame() override {}
    void HearSound(float, float) override {}
    bool UsingJetpack() override { return health > 0; }
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType damageType, float xI_, float yI_) override;

    void ExplodeBlimp();
    void MakeFlame(float fx, float fy);

  private:
    void RunShotDown();
    static void ShowCellX(engine::SpriteSM* s, float cellX);
    bool shotDown_ = false;
};

// A piece let go of by the airship (a sandbag, a scrap of its balloon): it
// falls under gravity until it meets the ground, then lies there.
class BlimpFallingPiece : public engine::Behaviour {
    KAVOX_COMPONENT(BlimpFallingPiece, engine::Behaviour)

  public:
    float yI = 0.0f, xI = 0.0f;
    bool landed = false;
    void Update() override;
};
