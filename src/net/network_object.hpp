#pragma once
// The base of every networked component. Every peer holds its own copy and runs
// the whole simulation; the owner decides for the object, sends its synced
// properties, and the others interpolate the states it sends.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"
#include "net/ids.hpp"
#include "net/state.hpp"
#include "net/vantor_stream.hpp"

class NetworkObject : public engine::Behaviour {
    KAVOX_COMPONENT(NetworkObject, engine::Behaviour)

  public:
    NetworkObject() = default;
    NetworkObject(const NetworkObject& o);

    // ---- ownership ----
    const PID& Owner() const;
    // Sets the owner here; sends nothing.
    void SetOwner(PID newPID);
    // The host's group id counts as this peer's on whichever peer hosts.
    bool IsMine() const;
    bool Syncronize() const { return syncronize; }
    const NID& Nid();
    engine::Vector3 Position() const;

    // ---- network life ----
    void NetworkSetup(PID newOwner);
    void EnableSyncing(bool enabled, bool executeImmediately);
    void SetSyncingInternal(bool enabled);
    void RequestStateSync(PID requestee);
    std::vector<std::uint8_t> GetState();
    void SetState(std::vector<std::uint8_t> bytes);
    const std::vector<WireValue>& InstantiationData();
    // Set while the object is made over the network, before it wakes.
    const std::vector<std::uint8_t>& InstantiationDataBytes() const;
    void SetInstantiationDataBytes(std::vector<std::uint8_t> bytes);
    // Whether the sync data below has been made (the level's blocks never make it).
    bool HasSyncData() const { return sync_ != nullptr; }

    // ---- property sync ----
    const std::vector<const engine::PropertyInfo*>& Props();
    const std::vector<bool>& PropsToTryInterpolate();
    // Keeps at most kMaxStates, in order of time stamp; past that the oldest goes.
    // States more than kMostBehind older than the newest go too (but the last of
    // them, which the copy moves on from).
    void AddState(State state);
    static constexpr std::size_t kMaxStates = 32;
    // The furthest a copy stands behind the newest state its owner sent.
    static constexpr double kMostBehind = 1.0;
    const std::vector<State>& States() const;
    // Applies the received states. The late step rests while none wait, so an
    // override that does more each frame also overrides the late step.
    virtual void RunSync();
    virtual bool ReadyTobeSynced() { return true; }

    static int CompareStates(const State& a, const State& b);
    static WireValue TryInterpolateValue(const WireValue& prev, const WireValue& next,
                                         bool interpolate, float lerp);

    // ---- full state ----
    virtual VantorStream& PackState(VantorStream& stream) { return stream; }
    virtual VantorStream& UnpackState(VantorStream& stream) { return stream; }

    // ---- destruction ----
    void DestroyNetworked();
    void DestroyNetworkedGameObject();

    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    // What only an object that takes part in the sync, is made over the
    // network, is named in a call or has a peer's own id as its owner needs,
    // made on first use: the many blocks of a level never need it. It comes
    // first, so that the flags below and a subclass's first small fields share
    // the last word.
    struct SyncData;
    std::unique_ptr<SyncData> sync_;

  public:
    bool SyncDestroy = false;
    bool syncronize = false;
    bool OnlyDestroyScriptOnSync = false;
    bool UpdateHasRunAtleastOnce : 1 = false;

  private:
    // Whether the late step's class is this one (a subclass that does more in
    // it never lets it rest), and whether that was asked yet: it is asked once,
    // at the first late step, and kept in the byte of the flag above.
    bool lateStepAsked_ : 1 = false;
    bool lateStepPlain_ : 1 = false;
    // The owner, when it is an id made from a byte (one that never changes);
    // any other owner is kept whole in the sync data.
    std::uint8_t ownerByte_ = 0;

  protected:
    void DiscardElapsedSerializedStates(double interpTime);
    std::vector<WireValue> GetInterpolatedValues(const State& prev, const State& next, float f);
    void ApplyState(const std::vector<WireValue>& values);

  private:
    struct SyncData {
        std::vector<State> states;
        std::vector<const engine::PropertyInfo*> props;
        std::vector<bool> interpolate;
        bool propsBuilt = false;
        NID nid;
        std::vector<std::uint8_t> instantiationDataBytes;
        std::vector<WireValue> instantiationData;
        bool instantiationDecoded = false;
        bool warnedStates = false;
        std::optional<PID> owner;
    };
    SyncData& Sync();
    bool HasStates() const { return sync_ && !sync_->states.empty(); }
    void BuildProps();
};

// The values of the marked properties of `obj`, in order.
std::vector<WireValue> GetPropertyValues(const std::vector<const engine::PropertyInfo*>& props,
                                         const engine::Object& obj);
// A snapshot of the object's synced properties now.
State CaptureState(const NID& key, NetworkObject& netObj);
