#pragma once
// The base of every object with a place in the level that can be hurt or
// destroyed: blocks, doodads, projectiles, pickups and units. It holds the world
// position, the speed and the health.

#include <vector>

#include "engine/engine.hpp"
#include "net/network_object.hpp"
#include "units/event_handler.hpp"

class XandruTarget;
class ChainAnchor;

class KavoxObject : public NetworkObject {
    KAVOX_COMPONENT(KavoxObject, NetworkObject)

  public:
    engine::Ref<XandruTarget> xandruTarget;
    std::vector<engine::Ref<engine::GameObject>> otherAttachments;
    bool collapsed = false;
    int health = 3;
    int maxHealth = -1;
    float x = 0.0f, y = 0.0f;
    float xI = 0.0f, yI = 0.0f;
    engine::Ref<ChainAnchor> chainAnchor;
    bool destroyed = false;
    bool protectedFromDestruction = false;
    EventHandler OnDisturb;
    EventHandler OnCrumbleBridge;

    float X() const { return x; }
    void SetX(float v) { x = v; }
    float Y() const { return y; }
    void SetY(float v) { y = v; }

    virtual void Disturb();
    virtual void AttachMe(engine::Transform& t);
    virtual void CrumbleBridge(float chance);
    virtual void SetSpeed(float xi, float yi);
    // Moves the transform to (pos.x, pos.y) keeping its depth, then reads x, y back.
    virtual void SetPosition(engine::Vector3 pos);
    virtual void SetXY(float x_, float y_);
    virtual bool IsAlive() { return health > 0; }
    // Units that watch heroes drop what they know of player `playerNum`.
    virtual void ForgetPlayer(int playerNum, bool confuseMooks, bool amuseMooks);
    virtual float GetHealthPercentage();

    void SetXY(engine::Transform& t);
    // Sends "Collapse" to each attachment that still exists and switches it off.
    void HideOtherAttachments();
};
