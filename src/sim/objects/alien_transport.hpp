#pragma once
// The mouths of alien tubes and what they carry. A mouth sits beyond each open
// end of a tube; it swallows units and shots that come into it, carries each
// through the tube block by block in a carrier and spits it out of the mouth at
// the far end, pushed hard along that mouth's outward direction.
//
// The peer that owns an object decides its swallowing and tells every peer with
// `ConsumeRPC`, naming a free id of its own range for the carrier; a call from
// any other peer, or with an id already taken or outside the sender's range, is
// refused. Every peer carries its own copy along the same path (the tube's way
// at a junction is the same everywhere); the carrier's owner announces the
// arrival once with `ExitAssMouth`, and each carrier exits once.

#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "net/ids.hpp"
#include "net/network_object.hpp"

class AssMouthBlock;
class KavoxObject;

class AssMouthOrifice : public engine::Behaviour {
    KAVOX_COMPONENT(AssMouthOrifice, engine::Behaviour)

  public:
    // The end-cap block the mouth belongs to (the cell behind it).
    engine::Ref<AssMouthBlock> root;
    // Objects spat out, with the time: not swallowed again for 0.5 s.
    std::vector<std::pair<engine::Ref<KavoxObject>, double>> recentlyExpelledObjects;
    std::vector<engine::Ref<KavoxObject>> consumedThisFrame;
    float openess = 0.0f;
    bool open = false;
    bool playSwallowAnim = false;
    float closeTimer = 0.0f;
    int idleFrame = 0, swallowFrame = 0;
    float idleFrameTimer = 0.0f, swallowFrameTimer = 0.0f;
    // The mouth's sheet: one strip of idle (0 to 6), open (7, 8) and swallow (9 to 12).
    static constexpr const char* kSheet = "tube_mouth";

    engine::Vector3 Up() const;
    // True when the object is swallowed now or was by this mouth this frame.
    bool TryConsumeObject(KavoxObject* object);
    // A remote call from the object's owner: swallow it on this peer under `networkID`.
    void ConsumeRPC(KavoxObject* object, NID networkID);
    void Expel(KavoxObject* object);
    // Whether `nid` is an id of `sender`'s own range that nothing holds.
    static bool IsFreeIdOf(const NID& nid, const PID& sender);

    void Start() override;
    void Update() override;

  private:
    // Objects asked for and not yet swallowed (the call may come next frame).
    std::vector<engine::Ref<KavoxObject>> pending_;
    engine::Vector2 firstCell_;
    bool haveFirstCell_ = false;
    void ShowFrame(int cell);
    void RunAnimations(float dt);
    bool RecentlyExpelled(const KavoxObject* o) const;
};

// Owned by the peer that swallowed: its arrival call comes from that peer only.
class AssMouthTransportWrapper : public NetworkObject {
    KAVOX_COMPONENT(AssMouthTransportWrapper, NetworkObject)

  public:
    engine::Ref<AssMouthBlock> CurrentAssMouthBlock, PrevAssMouthBlock, start;
    float assMouthmoverTimer = 0.0f;
    engine::Vector2 startPos;
    engine::Ref<KavoxObject> transportedObject;
    float digestSpeed = 1.0f;
    bool exited = false;
    bool notified = false;
    // The arrival has been announced (once, by the carrier's owner).
    bool exitSent = false;
    float timer = 2.3561945f;

    void Setup(KavoxObject* object, AssMouthBlock* entry);
    void RunAssMouthMovement(float dt);
    AssMouthOrifice* CheckForUpComingOrifice(int checkDist) const;
    // A remote call from the carrier's owner: the trip ends on this peer.
    void ExitAssMouth(AssMouthOrifice* endPoint);
    // The speed an object leaves a mouth facing `up` with.
    static engine::Vector2 ExitSpeed(engine::Vector3 up, float digestSpeed);

    void Update() override;
};
