#pragma once
// A doodad: a level object the level data puts on the block grid (decorations,
// props, traps, doors, switches). Every peer makes the same doodads from the
// same level and runs their damage itself; the one thing a doodad tells the
// other peers is that it collapsed. The simple damage model swaps looks: the
// first counted hit shows the damaged look, a second at half health the heavier
// one, and the next hit (or any hit of health + 4 or more) kills. A dead doodad
// with a skeleton look stays where it is; any other collapses: it throws its
// debris, drops out of the map's lists and switches its object off.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "map/level_kinds.hpp"
#include "map/map_collision.hpp"
#include "objects/doodad_gibs_type.hpp"
#include "units/damage_object.hpp"
#include "units/kavox_object.hpp"

class Block;
struct DamageObject;
namespace engine {
class Material;
}

class Doodad : public KavoxObject {
    KAVOX_COMPONENT(Doodad, KavoxObject)

  public:
    using MaterialRef = std::shared_ptr<engine::Material>;

    // Its kind, from its template: trees and bushes throw leaves when hit.
    DoodadType doodadType = DoodadType::Empty;
    // Debris pieces held as hidden children; dropped on collapse, burst on death.
    std::vector<engine::Ref<engine::GameObject>> gibs;
    // On collapse its whole picture also drops as one piece of this kind.
    bool createWholeGib = false;
    DoodadGibsType gibsType = DoodadGibsType::None;
    int collumn = 0;
    int row = 0;
    // The box the map's area effects test, centred on the position plus the offset.
    float width = 16.0f, height = 16.0f, offsetX = 0.0f, offsetY = 0.0f;
    bool isImpenetrable = false, immuneToHeroDamage = false, canBeDamagedByMooks = true;
    // Registers in the map's list of doodads that hits reach.
    bool isDamageable = false;
    MaterialRef damageStateMaterial, damageGreaterStateMaterial, skeletonMaterial, bloodyMaterial;
    float damageDelay = 0.33f;
    bool canBloody = false, onlyBloodyFromGround = false;
    bool attatchToTerrain = true, attachToTopAsWell = false, attachToSides = false;
    bool attachToGroundNoMatterHowFarDownItIs = false;
    bool rotate90 = false, flipToClosestSurface = false;
    bool destroyAttachedBlockOnCollapse = false;
    bool unparentSelf = false;
    std::optional<DamageObject> lastDamageObject;
    // The sound set ("defend" on damage, "death" on death); empty: silent.
    std::string soundHolder;
    bool alwaysDropGibs = false, flipXRandom = false;
    float lastDamageTime = 0.0f;
    engine::Vector2 initialXY;
    // The pieces it breaks into (a gib holder), or none.
    engine::Ref<engine::Component> gibHolder;
    bool gibHolderIsChild = false, explodeGibsFromHolder = false;
    bool isScorched = false;
    Block* attachedToBlock = nullptr;
    Block* attachedToSideBlock = nullptr;
    bool isDead = false;
    float collapseDelay = -1.0f;
    std::vector<engine::Ref<Doodad>> otherConnectedDoodads;
    bool firstFrame = true;
    bool disableOnDeath = true;
    bool isJiggly = false;
    bool GibsHaveBeenDropped = false;
    // Blood and grass doodads are drawn by the doodads' own code; these are
    // what the map's area effects ask of them.
    bool isBlood = false;

    // A peer that joins runs the deaths and collapses the others recorded; false
    // when the object is no doodad.
    static bool KillFromJoinSync(engine::Object& obj);
    static bool CollapseFromJoinSync(engine::Object& obj);
    // The mirroring shared by every doodad: it alternates in the order they start.
    static int& flipCount();

    float centerX() const { return x + offsetX; }
    float centerY() const { return y + offsetY; }
    virtual bool CanBeDamagedByMooks() const { return canBeDamagedByMooks; }
    // |centerX - x| <= width / 2 + range, and the same vertically.
    bool IsPointInRange(float x, float y, float range) const;
    void CollapseDelayed(float delay) { collapseDelay = delay; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual void FlipXRandom();
    virtual void SetupFirstFrame();
    virtual void AttachDoodadToGround();
    virtual void AttachUpwards();
    virtual void AttachSideways();
    virtual void AttachDownwards();
    // Also the remote call: the peer where it collapsed tells the others once.
    virtual void Collapse();
    virtual void DropGibs();
    // The message "Damage": nothing in the base.
    virtual bool Damage(DamageObject damage);
    // Takes a blood stain; a doodad that took it leaves the decal list.
    virtual void Bloody();
    // A blood decal landing on the block below at `decalX`.
    virtual void Bloody(float decalX);
    // Stains the doodad whatever its flags say (barbed wire a unit cuts itself
    // on); a doodad without a bloody look keeps the one it has.
    void ForceBloody();
    // A hit the map's damage query passes on; true when the doodad died.
    virtual bool DamageOptional(const DamageObject& damage, bool& showBulletHit);
    // Whether a shot's hit (DamageOptional) shows, when that does not hang on
    // the hit or the doodad's state; none when it does.
    virtual std::optional<bool> ShotHitShows() const { return std::nullopt; }
    // A plain doodad that dies here tells the others once (a copy of the shot
    // that killed it here may find it already fallen there); kinds with a
    // death of their own say theirs themselves.
    virtual void Death();
    // The remote call of that death: the doodad dies here without telling on.
    void DeathRPC();
    // Grass, blood and dead or damaged pools hide what stands in them.
    virtual bool SubMergesUnit() { return !isDead; }
    virtual void ApplyForce(float /*x*/, float /*y*/, float /*xI*/, float /*yI*/) {}
    virtual void TouchGrass(int /*playerNum*/) {}
    virtual void ApplyForce(float /*xM*/, float /*yM*/, float /*force*/) {}
    virtual void ApplyForce(float /*xOffset*/) {}
    virtual void ApplyForce(float /*x*/, float /*y*/, float /*xForce*/, float /*yForce*/,
                            float /*m*/) {}
    virtual void ShakeEffects(float /*x*/, float /*y*/) {}

    // The look it shows now (the renderer's material when it has one).
    const MaterialRef& CurrentMaterial() const { return currentMaterial_; }
    void ShowMaterial(const MaterialRef& material);

  protected:
    void DamageEffects(float xForce, float yForce);
    // Seven leaves from a tree's or a bush's crown, flung by a hit's forces.
    void LeafBurst(float xForce, float yForce);
    std::optional<MapRayHit> GroundRay(engine::Vector3 direction, float length) const;

  private:
    MaterialRef currentMaterial_;
    bool deathFromElsewhere_ = false;  // a death the call or the join sync brought
};
