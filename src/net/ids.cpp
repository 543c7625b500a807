/*
 * Keeps each engine's own peer id, host id and allocation counter, and gives the peer, session and
 * object ids their comparisons, hashes and texts. The state is reached through State(), and the
 * own id lives in one shared cell, so changing it reaches the ids copied from MyID(). The own id
 * and the host id may be set in either order; the second to arrive sets off the setup handler.
 * Object ids build on the other two and find their object through a resolver.
 */
#include "net/ids.hpp"

#include <array>
#include <stdexcept>

#include "engine/engine.hpp"
#include "net/object_resolver.hpp"
#include "net/rpc_security.hpp"

// ---- PID ------------------------------------------------------------------------

KAVOX_REGISTER(PID) {
    // The host tells a joiner who hosts.
    AllowedRPC(t, "SetServerID", &PID::SetServerID, RpcRule::HostOnly);
}

// Declaration order matters: the cell is made first, myID points at it and serverID copies myID.
// Until a host is named, an engine therefore counts as its own host.
struct PID::PeerState {
    std::shared_ptr<Cell> myCell = std::make_shared<Cell>(Cell{defaultID});
    PID myID{myCell};
    PID serverID{myID};
    bool myIdHasBeenSet = false;
    bool serverHasBeenSet = false;
    std::uint8_t allocatedIDs = 0;
    std::function<std::string(const PID&)> nameLookup;
    std::function<void()> idsSetup;
};

PID::PeerState& PID::State() {
    static engine::EngineLocal<PeerState> state;
    return state.get();
}

// The table is filled at compile time, so ids made while other static objects are initialised
// already find their cells.
constinit const std::array<PID::Cell, 256> PID::kFixedCells = [] {
    std::array<Cell, 256> a{};
    for (int i = 0; i < 256; ++i) a[i].id = static_cast<std::uint8_t>(i);
    return a;
}();

void PID::ThrowMissing() {
    throw std::invalid_argument("The peer id is missing.");
}

PID PID::MyID() {
    return State().myID;
}
PID PID::ServerID() {
    return State().serverID;
}
bool PID::AreIDsSet() {
    return State().myIdHasBeenSet && State().serverHasBeenSet;
}
bool PID::MyIdHasBeenSet() {
    return State().myIdHasBeenSet;
}
bool PID::ServerHasBeenSet() {
    return State().serverHasBeenSet;
}
std::uint8_t PID::AllocatedIDs() {
    return State().allocatedIDs;
}

void PID::SetMyIdHasBeenSet(bool value) {
    PeerState& s = State();
    // The notification runs before the flag is stored, once per completed pair.
    if (value && !s.myIdHasBeenSet && s.serverHasBeenSet && s.idsSetup) s.idsSetup();
    s.myIdHasBeenSet = value;
}

void PID::SetServerHasBeenSet(bool value) {
    PeerState& s = State();
    if (value && !s.serverHasBeenSet && s.myIdHasBeenSet && s.idsSetup) s.idsSetup();
    s.serverHasBeenSet = value;
}

void PID::SetMyID(std::uint8_t id) {
    // The cell changes before the flag, so the setup handler already sees the new id.
    State().myCell->id = id;
    SetMyIdHasBeenSet(true);
}

void PID::SetServerID(const PID& id) {
    State().serverID = id;
    SetServerHasBeenSet(true);
}

void PID::Reset() {
    PeerState& s = State();
    s.allocatedIDs = 0;
    SetMyID(defaultID);
    s.myIdHasBeenSet = false;
    // The host id shares the own id's cell again, so IamServer() holds until another host id is
    // set, even if the own id changes meanwhile.
    s.serverID = s.myID;
    s.serverHasBeenSet = false;
}

void PID::RaiseAllocatedIDs(std::uint8_t received) {
    if (received > State().allocatedIDs) State().allocatedIDs = received;
}

PID PID::Allocate(const std::function<bool(std::uint8_t)>& inUse) {
    PeerState& s = State();
    // At most one full turn of the counter: 250 real ids exist (5 to 254).
    for (int attempt = 0; attempt < 256; ++attempt) {
        // With the counter at 0, the loop below lifts c over the reserved 0 to 4 up to 5. If 5 is
        // the own id, c becomes 6, the counter is stored as 7 and 6 is handed out.
        std::uint8_t c = s.allocatedIDs;
        for (std::uint8_t fixed = 0; fixed <= 4; ++fixed)
            if (c == fixed) ++c;
        if (c == s.myCell->id) ++c;
        // The counter moves on before the id is checked, so the next attempt starts past a refused
        // one. After 254 it returns to 0.
        s.allocatedIDs = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c + 1) % 255);
        // After the counter wraps it would hand out ids that peers still hold.
        if (c == 255 || (inUse && inUse(c))) continue;
        return PID(c);
    }
    throw std::runtime_error("No free peer id is left to allocate.");
}

void PID::SetNameLookup(std::function<std::string(const PID&)> lookup) {
    State().nameLookup = std::move(lookup);
}
void PID::SetIDsSetupHandler(std::function<void()> handler) {
    State().idsSetup = std::move(handler);
}

std::string PID::PlayerName() const {
    const PeerState& s = State();
    return s.nameLookup ? s.nameLookup(*this) : std::string();
}

bool PID::IsMine() const {
    if (*this == MyID()) return true;
    // On the host, the value that addresses the server counts as its own as well.
    return *this == TargetServer() && IamServer();
}

bool PID::IsServer() const {
    return AsByte() == ServerID().AsByte();
}
bool PID::IamServer() {
    return MyID() == ServerID();
}

std::string PID::ToString() const {
    if (*this == NoID()) return "NoID";
    if (*this == TargetAll()) return "TargetAll";
    if (*this == TargetOthers()) return "TargetOthers";
    if (*this == MatchMakingServer()) return "MatchMakingServer";
    std::string out = std::to_string(AsByte()) + " " + PlayerName();
    if (*this == ServerID()) out += " (Server)";
    return out;
}

// ---- SID ------------------------------------------------------------------------

void SID::Increment() {
    do {
        // The byte wraps, so 253 is followed by 0 once both reserved values are passed.
        ++id_;
    } while (id_ == ignoreID || id_ == noid);
}

std::string SID::ToString() const {
    return id_ == noid ? "NoID" : std::to_string(id_);
}

// ---- NID ------------------------------------------------------------------------

NID::NID() : NID(SID::NoID(), PID::NoID(), 0) {}

NID::NID(SID sid, PID owner, std::uint32_t gameObjectID)
    : sid_(sid), ownerID_(std::move(owner)), gameObjectID_(gameObjectID), objName_("Not Set") {}

NID NID::CopyOf(const NID& source) {
    NID out = source;
    out.objName_ += "  Copy of key";
    return out;
}

NID NID::NoID() {
    return NID(SID::NoID(), PID::NoID(), 0);
}

engine::Object* NID::Obj(const ObjectResolver& resolver) const {
    if (engine::Object* cached = obj_.get()) return cached;
    engine::Object* found = resolver.GetObject(*this);
    // A miss stores an empty reference, so the next call asks the resolver again.
    obj_ = engine::Ref<engine::Object>(found);
    return found;
}

NID NID::BaseID() const {
    // The new id has component 0, an empty cache and the name "Not Set".
    return NID(sid_, ownerID_, gameObjectID_);
}

NID NID::AllocateComponentID(std::uint16_t component) const {
    NID out = CopyOf(*this);
    out.componentID_ = component;
    return out;
}

bool operator==(const NID& a, const NID& b) {
    return a.sid_ == b.sid_ && a.ownerID_.AsByte() == b.ownerID_.AsByte() &&
           a.gameObjectID_ == b.gameObjectID_ && a.componentID_ == b.componentID_;
}

std::size_t NID::GetHashCode() const {
    std::int32_t h =
        static_cast<std::int32_t>(ownerID_.AsByte()) ^ static_cast<std::int32_t>(gameObjectID_) ^
        static_cast<std::int32_t>(componentID_) ^ static_cast<std::int32_t>(sid_.AsByte());
    // Going through 32 unsigned bits keeps a negative value from being sign-extended into a 64-bit
    // size. Session 1, owner 5, object 9 and component 0 give 13.
    return static_cast<std::size_t>(static_cast<std::uint32_t>(h));
}

std::string NID::ToString() const {
    return "[" + sid_.ToString() + " " +
           (ownerID_.present() ? ownerID_.ToString() : std::string()) + " " +
           std::to_string(gameObjectID_) + " " + std::to_string(componentID_) + " " + objName_ +
           "]";
}
