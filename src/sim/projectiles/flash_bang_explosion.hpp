#pragma once
// A blast that floods outward over the block grid, one ring of cells a step,
// through the open cells around where it went off: at each cell it reaches it
// shows its template's looks and blinds, gasses, hurts, alerts, freezes or
// scares what is there, and burns the blocks around, as its template switches
// on. The flood keeps to cells beside solid ground unless it may float into
// open air, keeps out of doors unless it may go through, and now and then jumps
// a cell further.
// At most `totalExplosions` cells (40), one ring every 0.06 s.
//
// Blasts are recycled: a blast taken again starts its random stream afresh
// from the seed of its new use, so its jumps are those of a new blast with
// that seed on every peer, whatever it did before.

#include <optional>
#include <vector>

#include "core/pools/poolable_effect.hpp"
#include "core/random/randomf.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "units/damage_type.hpp"
#include "units/direction_enum.hpp"
#include "units/unit_enums.hpp"

// One cell the blast reached, and the step that reached it (both 0 for the
// starting cell, ±2 for a jump).
struct FlashBangPoint {
    int collumn = 0, row = 0;
    float time = 0.0f;
    int directionCollumn = 0, directionRow = 0;
};

// Starts a blast's looping attack sound on `source` (none: the object's own
// source, added if it has none): one of the holder's attack sounds, chosen by
// the use's seed, looping, fully spatial with a linear fall-off to 500 units.
// Returns the source, or null when the holder has no attack sound.
engine::AudioSource* StartBlastLoop(engine::GameObject& go, engine::AudioSource* source,
                                    const SoundHolder& holder, int seed, float volume, float pitch);

class FlashBangExplosion : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(FlashBangExplosion, engine::Behaviour)

  public:
    // ---- template values ----
    // The looks of each cell: its flame puff (laid along the direction of travel,
    // or along the surface beside the cell, when asked), a flash and a puff
    // picked from the lists; or, with `puffExplosionsCount` other than 1, that
    // many scattered about the cell; or a puff spawner in place of all of them.
    std::optional<BlastPuffLook> lightExplosion;
    bool rotateExplosionSprite = false, rotateExplosionSpriteToGround = false;
    std::vector<BlastFlashLook> explosionEffects{BlastFlashLook::Flame1, BlastFlashLook::Flame2,
                                                 BlastFlashLook::Flame3};
    std::vector<BlastPuffLook> explosionPuffs;
    std::optional<BlastSpawnerLook> explosionPuffSpawner;
    int puffExplosionsCount = 1;
    // The flame puff 5 further along the direction of travel.
    bool extendedExplosion = false;
    bool canMoveIntoAir = true;
    int totalExplosions = 40;
    float explosionRate = 0.06f;
    bool blindUnits = true;
    float blindTime = 9.0f;
    bool tearGasUnits = false;
    float tearGasTime = 4.0f;
    bool damageUnits = false, damageUnitsContinuously = false;
    float maxTimeOverride = 0.0f;
    bool alertUnits = false;
    DamageType damageType = DamageType::Fire;
    int damageAmount = 3;
    bool knockUnits = true, burnGround = false, screenShake = true;
    // Damage the ground at each cell: `groundDamageAmount` over `groundDamageRange`
    // (and the shots there), or below 1 the unit damage over 16.
    bool damageGround = false;
    int groundDamageAmount = 0;
    float groundDamageRange = 16.0f;
    float forceDamageGroundChance = 0.1f;
    float maxPuffDelay = 0.0f;
    float yExplosionOffset = 4.0f;
    bool moveThroughDoors = false;
    bool freezeUnits = false, isScary = false;
    bool randomExtraGrow = true;
    // Blood on the faces of the solid blocks around each cell the blast grows
    // from (the block above gets it on its bottom, and so on).
    bool bloodySurroundingBlocks = false;
    BloodColor bloodColor = BloodColor::Red;
    int seed = 1;
    // Its sounds: the holder's death sounds at each cell (or, with
    // `constantAttackSound`, one of its attack sounds looping while the flood
    // runs and its death sounds as it ends), its hit sounds when it freezes
    // someone. The holder is the one on the blast's own object.
    bool constantAttackSound = false;

    // ---- state ----
    engine::Ref<engine::Behaviour> firedBy;
    int playerNum = 5;
    int startCollumn = 0, startRow = 0;
    int minGridCollumns = 0, maxGridCollumns = 0, minGridRows = 0, maxGridRows = 0;
    DirectionEnum forceDirection = DirectionEnum::Any;
    std::vector<FlashBangPoint> activeGridPoints;
    std::optional<Randomf> random;
    engine::Ref<SoundHolder> flashBangSoundHolder;
    // The loop's source, added to the blast's object on first need and kept.
    engine::Ref<engine::AudioSource> constantAudioSource;
    float frameRate = 0.12f, counter = 0.0f, maxTime = 2.0f, damageUnitsTimer = 0.0f;
    double startTime = 0.0;
    int explosionsRemaining = 40;

    // Right after the blast is taken at its starting point, before its first frame.
    void Setup(int num, engine::Behaviour* FiredBy, DirectionEnum direction);
    virtual bool CanMoveIntoAir(int c, int r) const;
    bool HasDoor(int c, int r) const;
    bool WasUsed(int c, int r) const;
    // Every cell reached so far, in the order reached.
    const std::vector<FlashBangPoint>& Reached() const { return reached_; }

    void Update() override;
    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override;

  protected:
    virtual void RunPoints();
    virtual FlashBangPoint CreateFlashBangPoint(int collumn, int row, int directionCollumn,
                                                int directionRow);
    virtual void TryAssassinateUnits(float, float, int, int, int) {}
    // Not reached yet, no door in the way (unless it may pass) and not solid.
    bool Usable(int c, int r) const;

  private:
    void Mark(int c, int r);
    void StartLoop();
    void BloodyAround(int collumn, int row) const;
    // The cell's looks, and its flame puff, for a cell reached by the step (dc, dr).
    void ShowCell(int c, int r, int dc, int dr);
    void FlamePuff(int c, int r, int dc, int dr, float delay) const;
    float NextDelay();
    std::vector<char> used_;
    std::vector<FlashBangPoint> reached_;
};
