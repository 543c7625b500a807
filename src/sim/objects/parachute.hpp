#pragma once
// The parachute of a unit, a block or a vehicle. A hit (except a melee blow)
// closes it and sends its owner tumbling; something landing on it squashes it
// for as long as it keeps pressing, and it springs back in two short steps once
// released. Without an owner it removes itself.

#include "engine/engine.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"

class TestMarvadiAnim;
class Block;
struct DamageObject;

class Parachute : public engine::Behaviour {
    KAVOX_COMPONENT(Parachute, engine::Behaviour)

  public:
    engine::Ref<TestMarvadiAnim> tvd;
    engine::Ref<Block> block;
    // A vehicle (or villager) owner, known by its object: its parachute object
    // is switched off by a hit.
    engine::Ref<engine::GameObject> otherOwner;
    bool deformed = false, wasDeformed = false;
    float deformCounter = 0.0f;
    int deformFrame = 0;
    engine::Ref<engine::SpriteSM> sprite;

    void Awake() override;
    void Update() override;
    // The message "Damage" of area damage that reaches the parachute's collider.
    void Damage(DamageObject damage);
    // Something lands on it (the barrier check of a unit that stands on it).
    virtual void Deform();
    bool IsDeformed() const { return deformFrame > 0; }
    // The canopy squashed: a soft flap at 0.2 where it is.
    virtual void PlayDeformSound();

  private:
    void ShowCell(float x);
};
