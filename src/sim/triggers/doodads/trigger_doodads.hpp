#pragma once
// Marker doodads that each place a ready-made trigger: in the first frame of
// play the doodad builds one action and one trigger around its own cell, hands
// the trigger to the level's trigger runtime and switches itself off. Every
// peer places the same doodads in the same order, so the triggers take the
// same ids everywhere; the runtime's rules decide who runs their actions (the
// host spawns).
//
// Placed as the level's quick-trigger doodads, by variation: 0 paradrop, 1 air
// drop, 2 bombardment, 3 rising undead, 4 alien attack, 5 sand worm. The sand
// worm waits for its creature.

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "triggers/trigger_info.hpp"
#include "units/direction_enum.hpp"

class TriggerBuildingDoodad : public engine::Behaviour {
    KAVOX_COMPONENT(TriggerBuildingDoodad, engine::Behaviour)

  public:
    std::shared_ptr<TriggerInfo> triggerInfo;
    bool firstFrame = true;
    int collumn = 0, row = 0;

    void OnEnable() override;
    void Update() override;
    // Builds the trigger and hands it over (the first frame does it).
    void SetupTrigger();

  protected:
    // The row the doodad counts as standing in.
    virtual int RowOf(float y) const;
    // The doodad's action and its trigger's kind, name and rectangle.
    virtual std::shared_ptr<TriggerActionInfo> MakeAction() { return nullptr; }
    virtual void Shape(TriggerInfo& trigger) const = 0;
    void Rect(TriggerInfo& t, int c0, int r0, int c1, int r1) const;
    std::string Named(const char* what) const;
};

class UndeadMooksDoodad : public TriggerBuildingDoodad {
    KAVOX_COMPONENT(UndeadMooksDoodad, TriggerBuildingDoodad)

  public:
    int collumnSize = 3, rowSize = 9, collumnOffset = 0;
    int suicideCount = 5, trooperCount = 0;
    bool spawnBoomer = false, spawnSatan = false;
    float delay = 0.0f;

  protected:
    std::shared_ptr<TriggerActionInfo> MakeAction() override;
    void Shape(TriggerInfo& t) const override;
};

class ParadropDooadad : public TriggerBuildingDoodad {
    KAVOX_COMPONENT(ParadropDooadad, TriggerBuildingDoodad)

  public:
    int collumnOffset = 0;
    int mooksCount = 3, suicideMooksCount = 0, mooksStrongCount = 0, dogsMookCount = 0,
        pigsCount = 0;
    int spawnXRange = 32, spawnYRange = 16;
    bool paradrop = true;
    bool onScreenTrigger = false;

  protected:
    std::shared_ptr<TriggerActionInfo> MakeAction() override;
    void Shape(TriggerInfo& t) const override;
};

class AirdropTriggerDoodad : public TriggerBuildingDoodad {
    KAVOX_COMPONENT(AirdropTriggerDoodad, TriggerBuildingDoodad)

  public:
    int collumnOffset = 0, rowOffset = 12;
    bool ammoCrate = true, cage = false;

  protected:
    std::shared_ptr<TriggerActionInfo> MakeAction() override;
    void Shape(TriggerInfo& t) const override;
};

class AlienTriggerSpawnDoodad : public TriggerBuildingDoodad {
    KAVOX_COMPONENT(AlienTriggerSpawnDoodad, TriggerBuildingDoodad)

  public:
    int collumnOffset = 0;
    bool faceHuggers = true, melters = false, xenomorphs = false;
    int collumnWidth = 6, rowHeight = 4, spawnCount = 3;
    float spawnRate = 1.5f;
    DirectionEnum direction = DirectionEnum::Up;
    bool checkScreenExtents = false, spawnOffScreen = false;

  protected:
    int RowOf(float y) const override;
    std::shared_ptr<TriggerActionInfo> MakeAction() override;
    void Shape(TriggerInfo& t) const override;
};

class BombardmentDoodad : public TriggerBuildingDoodad {
    KAVOX_COMPONENT(BombardmentDoodad, TriggerBuildingDoodad)

  public:
    int collumnOffset = 0;
    bool fireballDiagonal = false, fireballVertical = false;

  protected:
    std::shared_ptr<TriggerActionInfo> MakeAction() override;
    void Shape(TriggerInfo& t) const override;
};

class CallSandwormDoodad : public TriggerBuildingDoodad {
    KAVOX_COMPONENT(CallSandwormDoodad, TriggerBuildingDoodad)

  public:
    int triggerCollumnWidth = 4, triggerRowHeight = 12;
    DirectionEnum direction = DirectionEnum::Right;

  protected:
    std::shared_ptr<TriggerActionInfo> MakeAction() override;
    void Shape(TriggerInfo& t) const override;
};

namespace trigger_doodads {
// The templates, by variation, as the quick-trigger doodads' list names them.
inline constexpr const char* kTemplates[] = {"Paradrop Doodad",    "Airdrop Doodad",
                                             "Bombardment Doodad", "Undead Mooks Doodad",
                                             "Alien Spawn Doodad", "Call Sandworm Doodad"};
// The level's alarm: it wails every 3 s and each wail floods its flash.
inline constexpr const char* kAlarm = "Jungle Alarm";
void RegisterTemplates(engine::Engine& e);
}  // namespace trigger_doodads
