#include "net/connection_layer.hpp"

#include <algorithm>
#include <exception>

#include "engine/engine.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/vantor_stream.hpp"

const RPCObject& BaseOf(const CallRecord& r) {
    return std::visit([](const auto& v) -> const RPCObject& { return v; }, r);
}
RPCObject& BaseOf(CallRecord& r) {
    return std::visit([](auto& v) -> RPCObject& { return v; }, r);
}

IDWrapper* ConnectionLayer::FindPeer(const PID& id) {
    if (!id.present()) return nullptr;
    auto it = peers_.find(id.AsByte());
    return it == peers_.end() ? nullptr : &it->second;
}

IDWrapper& ConnectionLayer::AddPeer(const PID& id) {
    auto [it, added] = peers_.try_emplace(id.AsByte());
    if (added) it->second.id = id;
    auto waiting = std::find(delayedSyncs_.begin(), delayedSyncs_.end(), id.AsByte());
    if (waiting != delayedSyncs_.end()) {
        delayedSyncs_.erase(waiting);
        Registry::RequestNetworkObjectSync(id);
    }
    return peers_.at(id.AsByte());
}

void ConnectionLayer::RemovePeer(const PID& id) {
    if (id.present()) peers_.erase(id.AsByte());
}

PID ConnectionLayer::AllocatePID() {
    return PID::Allocate([this](std::uint8_t id) { return peers_.count(id) > 0; });
}

void ConnectionLayer::RecieveBytes(const PID& from, const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > kMaxBatchBytes) {
        ++malformed_;
        engine::Console::LogWarning("Dropped a batch of " + std::to_string(bytes.size()) +
                                    " bytes from peer " + from.ToString() + ": too large.");
        return;
    }
    std::vector<CallRecord> batch;
    try {
        VantorStream stream(bytes);
        while (!stream.Finished()) {
            if (batch.size() == kMaxRecordsPerBatch) {
                engine::Console::LogWarning(
                    "A batch from peer " + from.ToString() + " holds more than " +
                    std::to_string(kMaxRecordsPerBatch) + " calls; the rest are dropped.");
                break;
            }
            WireValue v = stream.DeserializeNext();
            if (auto* n = std::any_cast<NonStaticRPCObject>(&v)) {
                batch.emplace_back(std::move(*n));
            } else if (auto* s = std::any_cast<StaticRPCObject>(&v)) {
                batch.emplace_back(std::move(*s));
            } else {
                throw std::runtime_error("a batch holds something that is not a call");
            }
        }
    } catch (const std::exception& e) {
        ++malformed_;
        engine::Console::LogWarning("Dropped a malformed batch from peer " + from.ToString() +
                                    ": " + e.what());
        return;
    }
    for (CallRecord& r : batch) {
        RPCObject& base = BaseOf(r);
        if (!(base.messageInfo.sender == from)) {
            ++forged_;
            engine::Console::LogWarning("Peer " + from.ToString() + " sent a call to " +
                                        base.methodName + " in the name of peer " +
                                        (base.messageInfo.sender.present()
                                             ? base.messageInfo.sender.ToString()
                                             : std::string("none")) +
                                        "; it counts as its own.");
        }
        base.messageInfo.sender = from;
        base.isAdminRPC = false;
        received_.push_back(std::move(r));
    }
}

std::optional<CallRecord> ConnectionLayer::RecieveNext() {
    if (received_.empty()) return std::nullopt;
    CallRecord r = std::move(received_.front());
    received_.pop_front();
    return r;
}

bool ConnectionLayer::InitiateHandshakeForConnection(const PID& target) {
    for (auto& [id, rec] : peers_)
        if (!rec.id.IsMine() && (target == PID::TargetOthers() || rec.id == target))
            rec.receivingSyncStateFromPlayer = true;
    Networking::AdminRPC(target, false, RpcSignature::Static<Registry>("RequestNetworkObjectSync"),
                         PID::MyID());
    return true;
}

void ConnectionLayer::RegisterDelayedLocalPIDSync(const PID& peer) {
    if (std::find(delayedSyncs_.begin(), delayedSyncs_.end(), peer.AsByte()) == delayedSyncs_.end())
        delayedSyncs_.push_back(peer.AsByte());
}
