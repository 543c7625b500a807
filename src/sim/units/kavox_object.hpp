#pragma once
// The base of every object with a place in the level that can be hurt or
// destroyed: blocks, doodads, projectiles, pickups and units. It holds the world
// position, the speed and the health.

#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "net/network_object.hpp"
#include "units/event_handler.hpp"

class XandruTarget;
class ChainAnchor;

class KavoxObject : public NetworkObject {
    KAVOX_COMPONENT(KavoxObject, NetworkObject)

  public:
    KavoxObject() = default;
    // A copy carries the links of the original, subscribers included.
    KavoxObject(const KavoxObject& o);
    ~KavoxObject() override;

    // The flags come first: they fill the bytes the base classes leave over.
    bool collapsed = false;
    bool destroyed = false;
    bool protectedFromDestruction = false;
    int health = 3;
    int maxHealth = -1;
    float x = 0.0f, y = 0.0f;
    float xI = 0.0f, yI = 0.0f;

    // ---- links to other objects ----
    // Few objects ever have them, so they live in a record of their own made by
    // the first write; reading them makes nothing.
    const engine::Ref<XandruTarget>& xandruTarget() const;
    void SetXandruTarget(engine::Ref<XandruTarget> target);
    const engine::Ref<ChainAnchor>& chainAnchor() const;
    void SetChainAnchor(engine::Ref<ChainAnchor> anchor);
    const std::vector<engine::Ref<engine::GameObject>>& otherAttachments() const;
    void AddOtherAttachment(engine::GameObject& go);
    // Subscribing and unsubscribing go through these; Disturb and CrumbleBridge
    // raise them (without making the record when nobody has subscribed).
    EventHandler& OnDisturb();
    EventHandler& OnCrumbleBridge();
    // Whether the links' record has been made.
    bool HasLinks() const { return links_ != nullptr; }

    float X() const { return x; }
    void SetX(float v) { x = v; }
    float Y() const { return y; }
    void SetY(float v) { y = v; }

    virtual void Disturb();
    // The remote "Disturb": runs Disturb when the sender may have seen what
    // shook the object (MayTellOfDisturbance); refused and logged otherwise.
    void DisturbFromPeer();
    // Whether `peer`'s word that this object was disturbed is taken: it owns
    // the object (the host for the level's), or it owns a unit within a shot's
    // reach of it, whose step, shot or thrown ring could have shaken it there;
    // `slack` further for the way a call from it has come.
    bool MayTellOfDisturbance(const PID& peer, float slack) const;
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

  private:
    struct Links {
        engine::Ref<XandruTarget> xandruTarget;
        engine::Ref<ChainAnchor> chainAnchor;
        std::vector<engine::Ref<engine::GameObject>> otherAttachments;
        EventHandler onDisturb;
        EventHandler onCrumbleBridge;
    };
    Links& EditLinks();

    std::unique_ptr<Links> links_;
};
