#pragma once
// The ids every message between peers is addressed with: the peer (PID), the
// session (SID) and the network object or component (NID).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/moved_ref.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/type_info.hpp"
#include "net/wire_traits.hpp"

class ObjectResolver;

// A peer id. Ids are shared by reference like the peers' own bookkeeping expects:
// copies of MyID() are the very same id, and SetMyID changes it in place, so
// every holder sees the new value. An id made from a byte is a value of its own.
// A default-made PID is missing and counts as NoID in PID-to-PID comparisons.
class PID {
    KAVOX_TYPE(PID, void)

  public:
    static constexpr std::uint8_t defaultID = 5;

    PID() = default;
    explicit PID(std::uint8_t id) : cell_(FixedCell(id)) {}
    explicit PID(std::int32_t id) : PID(static_cast<std::uint8_t>(id)) {}

    // Fixed values that address groups of peers.
    static PID TargetServer() { return PID(std::uint8_t{0}); }
    static PID TargetOthers() { return PID(std::uint8_t{1}); }
    static PID TargetAll() { return PID(std::uint8_t{2}); }
    static PID NoID() { return PID(std::uint8_t{3}); }
    static PID MatchMakingServer() { return PID(std::uint8_t{4}); }

    // Per-peer state (kept per engine, so several peers can share a process).
    static PID MyID();
    static PID ServerID();
    static bool AreIDsSet();
    static bool MyIdHasBeenSet();
    static bool ServerHasBeenSet();
    static void SetMyIdHasBeenSet(bool value);
    static void SetServerHasBeenSet(bool value);
    static void SetMyID(std::uint8_t id);
    static void SetServerID(const PID& id);
    static void Reset();
    static std::uint8_t AllocatedIDs();
    // Raises the allocation counter to a larger one received from the host.
    static void RaiseAllocatedIDs(std::uint8_t received);
    // Hands out the next peer id (host only). Ids for which `inUse` answers true
    // (peers still connected) are skipped; throws when every id is taken.
    static PID Allocate(const std::function<bool(std::uint8_t)>& inUse = {});

    // Hooks the session hub fills: the name of a peer, and the call made when
    // both the own and the host id are known.
    static void SetNameLookup(std::function<std::string(const PID&)> lookup);
    static void SetIDsSetupHandler(std::function<void()> handler);

    bool present() const { return cell_ != nullptr; }
    std::uint8_t AsByte() const {
        if (!cell_) ThrowMissing();
        return cell_->id;
    }
    std::int32_t AsInt() const { return AsByte(); }
    std::uint8_t ID() const { return AsByte(); }
    std::string PlayerName() const;
    bool IsMine() const;
    bool IsServer() const;
    static bool IamServer();
    bool IsMatchMakingServer() const { return AsByte() == 4; }
    bool IsDefault() const { return AsByte() == defaultID; }
    // True when both hold the very same id object (not merely the same value).
    bool SameObject(const PID& o) const { return cell_ == o.cell_; }

    // Missing ids count as NoID.
    friend bool operator==(const PID& a, const PID& b) {
        return a.ValueOrNoID() == b.ValueOrNoID();
    }
    friend bool operator==(const PID& a, std::uint8_t b) { return a.AsByte() == b; }
    std::size_t GetHashCode() const { return AsByte(); }
    std::string ToString() const;

  private:
    struct Cell {
        std::uint8_t id;
    };
    explicit PID(std::shared_ptr<Cell> cell) : cell_(cell.get()), own_(std::move(cell)) {}
    [[noreturn]] static void ThrowMissing();
    // Ids made from a byte never change, so one cell per value, which lives as long
    // as the program, serves them all: copying such an id counts no references.
    // The cells are a constant table, so finding one is a plain look-up.
    static const Cell* FixedCell(std::uint8_t id) { return &kFixedCells[id]; }
    static const std::array<Cell, 256> kFixedCells;
    std::uint8_t ValueOrNoID() const { return cell_ ? cell_->id : std::uint8_t{3}; }
    struct PeerState;
    static PeerState& State();

    // The cell the id reads. A peer's own-id cell is also held by own_, so that it
    // lasts as long as an id names it, even past the engine that made it.
    const Cell* cell_ = nullptr;
    std::shared_ptr<Cell> own_;
};

// A session id: one level's run between scene loads.
class SID {
  public:
    static constexpr std::uint8_t noid = 255;
    static constexpr std::uint8_t ignoreID = 254;

    SID() = default;
    explicit SID(std::uint8_t id) : id_(id) {}
    explicit SID(std::int32_t id) : id_(static_cast<std::uint8_t>(id)) {}

    static SID NoID() { return SID(noid); }
    static SID IgnoreID() { return SID(ignoreID); }

    std::uint8_t AsByte() const { return id_; }
    std::int32_t AsInt() const { return id_; }
    std::uint8_t ID() const { return id_; }
    void Set(std::uint8_t id) { id_ = id; }
    // The next session: skips the reserved values 254 and 255.
    void Increment();

    friend bool operator==(const SID& a, const SID& b) { return a.id_ == b.id_; }
    friend bool operator==(const SID& a, std::uint8_t b) { return a.id_ == b; }
    std::size_t GetHashCode() const { return id_; }
    std::string ToString() const;

  private:
    std::uint8_t id_ = noid;
};

// A session id travels as its byte.
template <>
struct WireTraits<SID> {
    KAVOX_WIRE_TRAITS_NAMES("SID");
    static constexpr std::size_t MinBytes() { return 1; }
    static void Write(const SID& v, WireWriter& w) { w.U8(v.AsByte()); }
    static SID Read(WireReader& r) { return SID(r.U8()); }
};

// The id of a network object or one of its components. Identity is session,
// owner, object number and component number; the name and the cached object take
// no part in equality or hashing and never travel.
class NID {
  public:
    NID();
    NID(SID sid, PID owner, std::uint32_t gameObjectID);
    NID(SID sid, PID owner, std::uint32_t gameObjectID, std::uint16_t componentID)
        : sid_(sid),
          ownerID_(std::move(owner)),
          gameObjectID_(gameObjectID),
          componentID_(componentID) {}
    NID(const NID&) = default;
    // Moves without throwing, so that a call's argument list keeps an id inside
    // its value: the fields are assigned, the cached object's Ref with them.
    NID(NID&& o) noexcept : NID(SID(), PID(), 0, 0) {
        *this = std::move(o);
        engine::NoteMovedRef(obj_);
    }
    NID& operator=(const NID&) = default;
    NID& operator=(NID&&) noexcept = default;
    ~NID() = default;
    // A copy made on purpose keeps the caches and marks its name as a copy;
    // ordinary copies of the value keep the name as it is.
    static NID CopyOf(const NID& source);

    static NID NoID();

    const SID& Sid() const { return sid_; }
    const PID& OwnerID() const { return ownerID_; }
    std::uint32_t GameObjectID() const { return gameObjectID_; }
    std::uint16_t ComponentID() const { return componentID_; }
    const std::string& objName() const { return objName_; }
    void SetObjName(std::string name) { objName_ = std::move(name); }

    // The object this id names: the cached one while it lives, else the
    // resolver's answer (cached when found).
    engine::Object* Obj(const ObjectResolver& resolver) const;

    NID BaseID() const;
    NID AllocateComponentID(std::uint16_t component) const;
    void OverrideSID(SID sid) { sid_ = sid; }

    friend bool operator==(const NID& a, const NID& b);
    std::size_t GetHashCode() const;
    std::string ToString() const;

  private:
    friend struct WireTraits<NID>;

    SID sid_;
    PID ownerID_;
    std::uint32_t gameObjectID_ = 0;
    std::uint16_t componentID_ = 0;
    std::string objName_;
    mutable engine::Ref<engine::Object> obj_;
};

template <>
struct std::hash<PID> {
    std::size_t operator()(const PID& p) const { return p.present() ? p.GetHashCode() : 3; }
};
template <>
struct std::hash<SID> {
    std::size_t operator()(const SID& s) const { return s.GetHashCode(); }
};
template <>
struct std::hash<NID> {
    std::size_t operator()(const NID& n) const { return n.GetHashCode(); }
};
