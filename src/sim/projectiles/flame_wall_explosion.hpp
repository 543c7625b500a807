#pragma once
// A band of fire a few cells high that rolls sideways over the block grid, one
// column a step, from where it was started: it climbs and drops with the
// ground inside its band, blinds, burns and hurts what it passes, breaks doors
// behind it and scorches the ground it runs into. A zone that turns shots back
// may take it over once and send it back the way it came. The hell big guy
// fires one with each press of his trigger.
//
// Every peer runs its own copy (made locally where it was fired); its hits go
// through the map's queries and the damage rules like any shot; its flames and
// the camera's shake go to the effect and camera feedback. It destroys itself
// when it ends.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "projectiles/flash_bang_explosion.hpp"
#include "units/damage_type.hpp"
#include "units/direction_enum.hpp"

class ProjectileReturnZone;

class FlameWallExplosion : public engine::Behaviour {
    KAVOX_COMPONENT(FlameWallExplosion, engine::Behaviour)

  public:
    // A cell the wall reached, and the step that brought it there: the grid
    // blast's own cell record.
    using Point = FlashBangPoint;

    FlameWallExplosion() = default;

    // ---- template values ----
    int maxCollumns = 16, maxRows = 3;
    int totalExplosions = 40;
    float explosionRate = 0.06f;
    bool blindUnits = true, damageUnits = false, damageProjectiles = false, alertUnits = false;
    DamageType damageType = DamageType::Fire;
    int damageAmount = 3;
    bool knockUnits = true, burnGround = false, damageDoodads = true, screenShake = true;
    float forceDamageGroundChance = 0.1f;
    float maxPuffDelay = 0.0f;
    float yExplosionOffset = 4.0f;
    bool burnBlocksInPath = false;
    int burnBlocksInPathDamage = 3;
    bool canReverse = false;
    int seed = 1;
    // Its sounds, from the holder on its own object: a death sound at each
    // cell it reaches, or, with `constantAttackSound`, one of its attack
    // sounds looping while it rolls and its death sounds as it ends.
    bool constantAttackSound = false;
    float constantSoundVolumeM = 1.0f, constantSoundPitchM = 1.0f;

    // ---- state ----
    int playerNum = 5;
    engine::Ref<engine::Behaviour> firedBy;
    int collumn = 0, row = 0;
    int minGridCollumns = 0, maxGridCollumns = 0, minGridRows = 0, maxGridRows = 0;
    DirectionEnum forceDirection = DirectionEnum::Any;
    bool reversing = false;
    int explosionsRemaining = 40;
    float maxTime = 2.0f, frameRate = 0.12f, counter = 0.0f;
    double startTime = 0.0;
    std::vector<Point> activeGridPoints;
    std::vector<std::pair<int, int>> burnBlocksInPathList;
    engine::Ref<SoundHolder> flashBangSoundHolder;
    // The loop's source; a takeover adds a second one and the first keeps
    // looping until the wall is gone.
    engine::Ref<engine::AudioSource> constantAudioSource;

    // Right after the copy is made, before its first frame. As a remote call it
    // counts only from the peer that owns the firer, and never for a wall this
    // peer has set up itself: anyone else's call is dropped.
    void Setup(int num, engine::Behaviour* FiredBy, DirectionEnum direction);
    // Whether the wall has been set up (by its own peer or its firer's owner).
    bool IsSetUp() const { return setUp_; }
    bool WasUsed(int c, int r) const;

    void Start() override;
    void Update() override;

  private:
    void Launch();
    void RunPoints();
    // One try on one side: true when the cell was free and a point was made.
    bool TryCell(const Point& from, int c, int r, int dc, int dr, std::vector<Point>& grown);
    void CheckReverse(int c, int r);
    void DamageDoors(int c, int r);
    Point CreateFlashBangPoint(int c, int r, int dc, int dr);
    void Grow(const std::vector<Point>& ring, std::vector<Point>& grown);
    void End();

    std::optional<engine::SeededStream> random_;
    std::vector<std::uint8_t> used_;
    bool launched_ = false;
    bool setUp_ = false;
};

// The flame walls' sounds: a roar looping while the wall rolls and a fizzle as
// it dies down (generated clips), on the wall's own holder.
void AddFlameWallSounds(FlameWallExplosion& wall);
