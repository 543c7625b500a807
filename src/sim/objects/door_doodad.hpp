#pragma once
// A plain door in a building. Closed it is fragile: a melee hit or a knife
// swings it open towards the push, knocking whoever stands just behind it
// (never the one who hit it), and moves it to the layer of open doors
// ("Movetivate"). A hero that has just passed an open door tells it so
// ("Use"); a push against the side it opened to, more than 0.1 s after it
// opened, shuts it again. Every peer opens and shuts its own copy as the same
// hits arrive, so a door sends nothing to the others. Other damage breaks it
// like any destroyable doodad.

#include "engine/math/vector.hpp"
#include "engine/object/ref.hpp"
#include "objects/doodad_destroyable.hpp"

class DoorDoodad : public DoodadDestroyable {
    KAVOX_COMPONENT(DoorDoodad, DoodadDestroyable)

  public:
    static constexpr float kCloseDelay = 0.1f;
    // The sound set of doors: "hit" as it opens, "defend" as it shuts, "death"
    // as it breaks.
    static constexpr const char* kSounds = "Door";
    // A door hangs in its frame: it never falls.
    DoorDoodad() { canFall = false; }

    bool opened = false;
    float openTime = 0.0f;
    int openedDirection = 1;
    // The closed look, taken as it starts.
    engine::Vector3 startOffset;
    engine::Vector2 startLowerLeft;
    float startWidth = 16.0f, startHeight = 32.0f;
    // The sender of the hit that opened it.
    engine::Ref<engine::Behaviour> ignoreObject;

    void Start() override;
    // Opens towards `direction` (its sign; 0 counts as +1); nothing when open.
    virtual void Open(int direction);
    virtual void Close();
    // The message "Use": a push whose xForce gives its direction.
    virtual void Use(DamageObject damage);
    bool Damage(DamageObject damage) override;
    bool DamageOptional(const DamageObject& damage, bool& showBulletHit) override;
    // Its own way with a hit decides whether it shows.
    std::optional<bool> ShotHitShows() const override { return std::nullopt; }
    void Collapse() override;
    void AttachUpwards() override;
    void MakeEffectsDeath() override;

    // Where a door of the cell (c, r) sits in its frame: +1 against a wall on
    // its left with room on its right (drawn mirrored, 4 to the right), -1 with
    // neither (4 to the left), 0 otherwise.
    static int FrameSide(int c, int r);

  protected:
    // The opening look and sounds both kinds share; `openCell` is the lower-left
    // pixel of the open picture.
    void ShowOpened(engine::Vector2 openCell);
    // The closing look and sound both kinds share.
    void ShowClosed();
    // Splinters (and the blast of one that explodes) as it breaks.
    void BreakApart();
    void TakeStartLook();
};
