#pragma once
// The mouths of alien tubes and what they carry. A mouth sits beyond each open
// end of a tube; it swallows units, shots, grenades, satchel charges and falling
// blocks that come into it, carries each through the tube block by block in a
// carrier and spits it out of the mouth at the far end, pushed hard along that
// mouth's outward direction. The mouth can be destroyed: shots leaving the tube
// pass it unharmed, other shots (all but flames) are swallowed, and when it dies
// the tube cell behind it collapses.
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
#include "objects/doodad_destroyable.hpp"

class AssMouthBlock;
class KavoxObject;

class AssMouthOrifice : public DoodadDestroyable {
    KAVOX_COMPONENT(AssMouthOrifice, DoodadDestroyable)

  public:
    AssMouthOrifice();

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
    // Its wobble: a kick when hit, a softer one when something is about to
    // come out. Only its picture moves.
    struct Wobble {
        float amplitude = 0.0f, frequency = 0.0f, counter = 0.0f, damping = 2.0f;
        bool applyDamping = true;
    } shake;
    // The mouth's sheet: one strip of idle (0 to 6), open (7, 8) and swallow (9 to 12).
    static constexpr const char* kSheet = "tube_mouth";

    engine::Vector3 Up() const;
    // How near the point one unit inside the mouth an object must come, across
    // and up, and whether coming near opens the mouth.
    struct Reach {
        float x = 48.0f, y = 48.0f;
        bool opens = false;
    };
    static Reach ReachOf(const KavoxObject* object, engine::Vector3 up);
    // True when the object is swallowed now or was by this mouth this frame.
    bool TryConsumeObject(KavoxObject* object);
    // A remote call from the object's owner: swallow it on this peer under `networkID`.
    void ConsumeRPC(KavoxObject* object, NID networkID);
    void Expel(KavoxObject* object);
    // Whether `nid` is an id of `sender`'s own range that nothing holds.
    static bool IsFreeIdOf(const NID& nid, const PID& sender);

    // A kick of the wobble (hit) and a softer one (something on its way out).
    void Quiver();
    void Quiver2();

    void Start() override;
    void Update() override;
    bool Damage(DamageObject damage) override;
    bool DamageOptional(const DamageObject& damage, bool& showBulletHit) override;
    // Its own way with a hit decides whether it shows.
    std::optional<bool> ShotHitShows() const override { return std::nullopt; }
    void Death() override;

  private:
    // A hit by a shot leaving the tube, or by one it swallows: no harm done.
    bool ShotPassesOrIsSwallowed(const DamageObject& damage);
    void RunWobble(float dt);
    // The swallow itself, on this peer: a carrier owned by `owner`, under
    // `networkID` when the object is shared, this peer's own otherwise.
    void Swallow(KavoxObject* object, const PID& owner, const NID* networkID);
    // Objects asked for and not yet swallowed (the call may come next frame).
    std::vector<engine::Ref<KavoxObject>> pending_;
    engine::Vector2 firstCell_;
    engine::Vector3 restOffset_;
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
    // Carries this peer's own copy of a shot: no id, no calls, it exits here.
    bool local = false;
    // It came in by a city mouth: its steps squelch with the city pipes' clips.
    bool isCityAssMouth = false;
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
