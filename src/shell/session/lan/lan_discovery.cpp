// How devices find each other without a server. A browsing peer sends a
// one-byte discover to every broadcast address it can work out and sweeps its
// /24 subnets; a host answers every discover with an advert and broadcasts one
// every second. An advert carries the host's peer id, its port and its room
// text: "<id>|<port>|<Base64 of the room text>".

#include <algorithm>
#include <set>

#include "engine/engine.hpp"
#include "session/lan/lan_layer.hpp"

using engine::net::Endpoint;
using engine::net::IPv4;
using engine::net::PeerEvent;

namespace {
void Log(const std::string& line) {
    engine::Console::Log("[LAN] " + line);
}
void Warn(const std::string& line) {
    engine::Console::LogWarning("[LAN] " + line);
}
}  // namespace

// ---- targets ----

std::vector<IPv4> LanLayer::DirectedBroadcasts() const {
    std::vector<IPv4> out;
    for (const auto& a : network_.Interfaces()) {
        if (!a.up || a.loopback || a.address.IsLoopback()) continue;
        // Setting all host bits gives the subnet's broadcast address: with a /24 mask, a last byte
        // of 20 becomes 255.
        IPv4 b = IPv4::FromUint(a.address.AsUint() | ~a.mask.AsUint());
        // The general broadcast address is left out because BroadcastTargets adds it itself; two
        // interfaces on one subnet yield a single entry.
        if (b == IPv4::Broadcast() || std::find(out.begin(), out.end(), b) != out.end()) continue;
        out.push_back(b);
    }
    return out;
}

std::vector<Endpoint> LanLayer::BroadcastTargets(std::uint16_t port) const {
    std::vector<Endpoint> out;
    // Configured targets replace the broadcasts for discovers and adverts alike, so a list that is
    // set but empty sends nothing.
    if (settings_.discoveryTargets) {
        for (const IPv4& ip : *settings_.discoveryTargets) out.push_back(Endpoint{ip, port});
        return out;
    }
    out.push_back(Endpoint{IPv4::Broadcast(), port});
    for (const IPv4& b : DirectedBroadcasts()) out.push_back(Endpoint{b, port});
    return out;
}

std::vector<Endpoint> LanLayer::AdvertTargets() const {
    std::vector<Endpoint> out = BroadcastTargets(settings_.gamePort);
    for (const Endpoint& e : BroadcastTargets(settings_.clientPort))
        if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    return out;
}

std::vector<IPv4> LanLayer::LocalIPv4s() const {
    std::vector<IPv4> out;
    for (const auto& a : network_.Interfaces())
        if (a.up && !a.loopback && !a.address.IsLoopback() && !a.address.IsLinkLocal())
            out.push_back(a.address);
    // The fallback addresses are not filtered here, which is why SweepTargets and BuildScanTargets
    // test again for loopback and link-local ones.
    if (out.empty()) out = network_.HostAddresses();
    return out;
}

// Covers the 254 host numbers of the /24 around each address, whatever the interface's real mask
// is. The host number is the outer loop, so several subnets are probed in turn: number 1 of each,
// then number 2, and a partly finished sweep has reached them evenly.
std::vector<Endpoint> LanLayer::SweepTargets(const std::vector<IPv4>& local, std::uint16_t port) {
    std::vector<IPv4> prefixes;
    for (const IPv4& a : local) {
        if (a.IsLoopback() || a.IsLinkLocal()) continue;
        IPv4 p{{a.bytes[0], a.bytes[1], a.bytes[2], 0}};
        if (std::find(prefixes.begin(), prefixes.end(), p) == prefixes.end()) prefixes.push_back(p);
    }
    std::vector<Endpoint> out;
    for (int host = 1; host <= 254; ++host)
        for (const IPv4& p : prefixes)
            out.push_back(Endpoint{
                IPv4{{p.bytes[0], p.bytes[1], p.bytes[2], static_cast<std::uint8_t>(host)}}, port});
    return out;
}

std::size_t LanLayer::BuildScanTargets() {
    scanTargets_.clear();
    if (settings_.discoveryTargets) return 0;  // the set targets replace every sweep
    const std::vector<IPv4> local = LocalIPv4s();
    scanTargets_ = SweepTargets(local, settings_.gamePort);
    std::set<std::uint32_t> seen;
    scanAddressList_.clear();
    std::size_t prefixes = 0;
    for (const IPv4& a : local) {
        if (a.IsLoopback() || a.IsLinkLocal()) continue;
        // Keeps one entry for each /24, as SweepTargets does, so the logged subnet count agrees
        // with the targets: two subnets make 508.
        if (!seen.insert(a.AsUint() & 0xffffff00u).second) continue;
        if (prefixes++ > 0) scanAddressList_ += ", ";
        scanAddressList_ += std::to_string(a.bytes[0]) + "." + std::to_string(a.bytes[1]) + "." +
                            std::to_string(a.bytes[2]) + ".0/24 (from " + a.ToString() + ")";
    }
    Log("subnet sweep: " + std::to_string(scanTargets_.size()) + " unicast targets over " +
        std::to_string(prefixes) + " subnet(s): [" + scanAddressList_ + "]");
    return scanTargets_.size();
}

// ---- browsing ----

void LanLayer::FindLobby() {
    LobbyList().clear();
    // The peer must exist before the discover below, which does nothing without one.
    EnsurePeer(false);
    hosting_ = false;
    browsedRooms_.clear();
    browsedSeen_.clear();
    // A start time of zero or more marks a browse as running; FinishBrowse sets it to -1.
    browseStartTime_ = Now();
    matchQueryHandled() = false;
    scanSent_ = scanCursor_ = 0;
    // A zero time makes the next pump treat the sweep list as due for rebuilding.
    nextScanTime_ = nextDiscoverTime_ = 0.0f;
    scanTargets_.clear();
    discoverLogged_ = false;
    BuildScanTargets();
    SendDiscover();
}

void LanLayer::SendDiscoverTo(const Endpoint& to) {
    if (!peer_) return;
    const std::uint8_t msg[] = {MsgDiscover};
    peer_->SendUnconnected(to, msg);
}

void LanLayer::SendDiscover() {
    if (!peer_) return;
    // A send that throws ends this round and is logged, so browsing itself goes on.
    try {
        const std::vector<Endpoint> targets = BroadcastTargets(settings_.gamePort);
        for (const Endpoint& e : targets) SendDiscoverTo(e);
        // One line a browse, not one a round.
        if (!discoverLogged_)
            Log("discover sent to " + std::to_string(targets.size()) + " target(s)");
        discoverLogged_ = true;
    } catch (const std::exception& e) {
        Log(std::string("discover failed: ") + e.what());
    }
}

std::size_t LanLayer::ProbesPerStep() const {
    // Enough that the sweep is done within the first half of a browse: steps come
    // at whole frames, so fewer than BrowseDuration / DiscoverInterval of them
    // may fit, and every target must still get its probe.
    const auto steps = static_cast<std::size_t>(BrowseDuration / DiscoverInterval / 2.0f);
    // Rounds up so that no target is left over: 508 targets in 10 steps need (508 + 9) / 10 = 51
    // probes each. BrowseDuration must be at least twice DiscoverInterval, or the step count would
    // be zero and the division invalid.
    const std::size_t needed = (scanTargets_.size() + steps - 1) / steps;
    return std::max<std::size_t>(ScanBatch, needed);
}

void LanLayer::PumpSubnetScan() {
    if (!peer_ || browseStartTime_ < 0.0f) return;
    const float now = Now();
    // The list is rebuilt at intervals so that the sweep follows changes in the machine's
    // interfaces. The cursor is not reset, so probing goes on from where it was.
    if (scanTargets_.empty() || now >= nextScanTime_) {
        BuildScanTargets();
        nextScanTime_ = now + ScanResweep;
    }
    if (scanTargets_.empty()) return;
    try {
        const std::size_t n = ProbesPerStep();
        for (std::size_t i = 0; i < n; ++i) {
            // Wraps at the end of the list, and also covers a rebuilt list that is shorter than
            // the cursor. A list smaller than the batch is probed more than once in a step.
            if (scanCursor_ >= scanTargets_.size()) scanCursor_ = 0;
            SendDiscoverTo(scanTargets_[scanCursor_]);
            ++scanCursor_;
            ++scanSent_;
        }
    } catch (const std::exception& e) {
        Log(std::string("subnet sweep failed: ") + e.what());
    }
}

void LanLayer::FinishBrowse() {
    auto& list = LobbyList();
    list.clear();
    std::size_t skipped = 0;
    for (auto& [id, room] : browsedRooms_) {
        if (room && !room->invalidInfo) {
            list.push_back(room);
        } else {
            ++skipped;
        }
    }
    Log("browse done: " + std::to_string(browsedRooms_.size()) + " seen, " +
        std::to_string(list.size()) + " listed, " + std::to_string(skipped) + " invalid (" +
        std::to_string(scanSent_) + " probes sent)");
    // The browse is marked as finished before the listing is handed over, so a new browse started
    // from that call would not have its state overwritten here.
    matchQueryHandled() = true;
    browseStartTime_ = -1.0f;
    OnReceiveLobbyListing(list);
}

void LanLayer::ExpireBrowsedRooms() {
    if (browsedRooms_.empty()) return;
    const float now = Now();
    for (auto it = browsedSeen_.begin(); it != browsedSeen_.end();) {
        if (now - it->second > RoomExpiry) {
            // The room goes first because its key is read from the browsedSeen_ entry that the
            // next line erases.
            browsedRooms_.erase(it->first);
            it = browsedSeen_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- adverts ----

std::string LanLayer::PatchCount(const CFRoom& room, const std::string& info) {
    // Field 20 carries the member count and is overwritten with the actual size of the member
    // list. Short texts are padded with "0" up to kFieldCount, which must stay above 20 for that
    // index to exist.
    std::vector<std::string> pieces = RoomInfo::TokenizeEncodedData(info);
    while (pieces.size() < RoomInfo::kFieldCount) pieces.emplace_back("0");
    pieces[20] = std::to_string(room.members.size());
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += RoomInfo::kDelimiter;
        out += pieces[i];
    }
    return out;
}

// Advertises the port actually bound, which receivers store as the one for this host.
std::string LanLayer::BuildAdvertPayload(const std::string& info) const {
    return lan::EncodeAdvert(myGuid_, BoundPort(), info);
}

void LanLayer::SendAdvertTo(const Endpoint& to) {
    SendAdverts({to}, "advert-to failed: ");
}

void LanLayer::SendAdvert() {
    SendAdverts(AdvertTargets(), "advertise failed: ");
}

// Does nothing unless this peer is hosting a room. The room is encoded anew for each call, so
// adverts carry its present state, and one message is built for all targets.
void LanLayer::SendAdverts(const std::vector<Endpoint>& targets, const char* failure) {
    CFRoom* room = RoomAsCF();
    if (!room || !peer_ || !IsHost()) return;
    try {
        const std::string text = BuildAdvertPayload(PatchCount(*room, room->EncodeGameInfo()));
        std::vector<std::uint8_t> msg{MsgAdvertise};
        msg.insert(msg.end(), text.begin(), text.end());
        for (const Endpoint& e : targets) peer_->SendUnconnected(e, msg);
    } catch (const std::exception& e) {
        Log(failure + std::string(e.what()));
    }
}

void LanLayer::PushRoomInfo(CFRoom* room) {
    // Only marks an advert as due; nothing is sent from here, so several pushes in a row simply
    // leave the same mark.
    if (room && peer_ && IsHost()) nextAdvertiseTime_ = 0.0f;
}

void LanLayer::HandleUnconnected(const PeerEvent& msg) {
    if (msg.bytes.empty()) return;
    if (msg.bytes[0] == MsgDiscover) {
        // The answer goes straight back to the sender, so it does not depend on broadcasts getting
        // through. FindLobby clears hosting_, which keeps a browsing peer from answering.
        if (hosting_ && IsHost()) SendAdvertTo(msg.from);
        return;
    }
    if (msg.bytes[0] != MsgAdvertise || msg.bytes.size() < 2) return;
    const std::string text(msg.bytes.begin() + 1, msg.bytes.end());
    std::string error;
    std::optional<lan::Advert> advert = lan::ParseAdvert(text, &error);
    if (!advert) {
        if (!error.empty()) Warn("bad advert payload: " + error);
        return;
    }
    const std::string& id = advert->id;
    // A host's own broadcasts can come back to it, so adverts bearing this peer's id are dropped.
    if (!lan::IsPeerId(id) || id == myGuid_) return;
    const std::string& info = advert->roomText;
    auto room = std::make_shared<CFRoom>();
    // An advert names no peer but the host, so the member list starts with that id alone.
    const std::vector<std::string> members{id};
    room->ApplyRoom(id, info, &members);
    if (room->invalidInfo) {
        Warn("advert decoded to an invalid room: " + id);
        return;
    }
    // The limit applies to new hosts only; those already known keep being refreshed when the table
    // is full.
    if (!browsedRooms_.count(id) && browsedRooms_.size() >= kMaxBrowsedRooms) return;
    // Each advert puts a new record in place of the old one, so a holder of the earlier pointer
    // keeps an unchanged snapshot. The time stored next to it is what ExpireBrowsedRooms goes by.
    browsedRooms_[id] = room;
    browsedSeen_[id] = Now();
    // The address is taken from the packet's source, as the advert's text carries only a port.
    hostAddrByGuid_[id] = msg.from.address.ToString();
    auto port = RoomInfo::ParseInt(advert->port);
    // Text that is no number, or one outside 1 to 65535 such as 0 or 70000, falls back to the
    // configured game port.
    hostPortsByGuid_[id] = port && *port >= 1 && *port <= 65535 ? *port : settings_.gamePort;

    // Only the address is compared, not the port. The request is cleared before joining, so the
    // host's next advert does not start a second join.
    if (addressJoin_ && msg.from.address == addressJoin_->address) {
        // The room of the address asked for: join it.
        addressJoin_.reset();
        Log("room \"" + room->GameName + "\" answered; joining");
        JoinLobby(room, -1, joinPassword_);
        return;
    }
    // Outside a browse each accepted advert republishes the list at once; during one, FinishBrowse
    // does it at the end. Invalid rooms were turned away above, so the rooms are copied without
    // another check.
    if (browseStartTime_ < 0.0f) {
        auto& list = LobbyList();
        list.clear();
        for (auto& [rid, r] : browsedRooms_) list.push_back(r);
        matchQueryHandled() = true;
        OnReceiveLobbyListing(list);
    }
}
