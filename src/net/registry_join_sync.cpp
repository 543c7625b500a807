// The join sync: what a peer sends one that joins (or starts the scene with it),
// and how the joiner applies it. Every part is an administrative call, so it
// passes the batcher's gate.

#include <algorithm>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/instantiation_controller.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/receive_drops.hpp"
#include "net/registry.hpp"
#include "net/rpc_batcher.hpp"

// Sends the ids in batches: after index 0 and every index divisible by 100, and
// after the last, so 250 ids go as 1, 100, 100 and 49.
void SendBatches(const std::vector<NID>& list, const PID& to, const char* method) {
    std::vector<NID> batch;
    for (std::size_t i = 0; i < list.size(); ++i) {
        batch.push_back(list[i]);
        if (i % Registry::kBatchSize == 0 || i == list.size() - 1) {
            Networking::AdminRPC(to, false, RpcSignature::Static<Registry>(method), batch);
            batch.clear();
        }
    }
}

Registry::JoinSyncStates::JoinSyncStates() {
    ++Instance().joinSyncStates_;
}

Registry::JoinSyncStates::~JoinSyncStates() {
    --Instance().joinSyncStates_;
}

bool Registry::InJoinSyncStates() {
    return Instance().joinSyncStates_ > 0;
}

PID Registry::JoinSyncRequestee() {
    return Instance().joinSyncRequestee_;
}

void Registry::RequestNetworkObjectSync(PID requestee) {
    ConnectionLayer* layer = Connect::Layer();
    if (!layer) return;
    IDWrapper* rec = layer->FindPeer(requestee);
    if (!rec) {
        layer->RegisterDelayedLocalPIDSync(requestee);
        return;
    }
    if (rec->haveRequestedSyncStateFromPlayer) {
        // Answered already in this scene: the asker waits for an answer to
        // every request it sent, so this one is answered with the completion
        // call alone.
        Networking::AdminRPC(requestee, false, RpcSignature::Static<Registry>("SyncedWith"),
                             PID::MyID());
        return;
    }
    if (!layer->InitiateHandshakeForConnection(requestee)) return;
    rec = layer->FindPeer(requestee);
    if (!rec) return;
    rec->haveSentSyncStateToPlayer = true;
    // Calls made for this peer before now go first.
    RPCBatcher::ReleaseHeld(requestee);

    InstantiationController::SendInstantiatedPrefabs(requestee);
    if (Connect::IsHost()) InstantiationController::SendSceneOwnedObjects(requestee);

    Registry& r = Instance();
    std::vector<ReplacementBlock> replaced;
    std::vector<NID> destroyedBlocks;
    VantorStream states(Resolver());
    // A copy in id order: packing a state may register or sync objects. The
    // records' numbers are walked with the entries; a transform or an object is
    // never a network object, so only their components are looked at.
    std::vector<std::pair<std::uint64_t, Entry>> entries;
    entries.reserve(r.made_ - r.freed_.size());
    for (std::uint32_t i = 0; i < r.made_; ++i)
        if (const Entry& e = r.At(i); e.used) entries.emplace_back(KeyOf(e), e);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::uint64_t, Member>> members;
    for (std::uint32_t run = 0; run < r.runs_.size(); ++run) {
        const Run& shape = r.runs_[run];
        for (std::uint32_t i = shape.group; i < r.RunEnd(run); ++i)
            for (std::uint8_t k = 2; k < shape.count; ++k)
                if (!((shape.kept >> k) & 1u) && !r.Elsewhere(i, k)) {
                    const Member m{i, run, k};
                    members.push_back({r.KeyOf(m), m});
                }
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto visit = [&](engine::Object* obj, const auto& idOf) {
        auto* net = dynamic_cast<NetworkObject*>(obj);
        if (!net || !net->IsMine()) return;
        bool destroyed = false, sendsState = false, isBlock = false;
        GroundType replacement = kNoReplacementBlock;
        if (r.hooks_.blockInfo)
            isBlock = r.hooks_.blockInfo(*net, destroyed, replacement, sendsState);
        if (isBlock) {
            if (destroyed) destroyedBlocks.push_back(idOf());
            if (replacement != kNoReplacementBlock) replaced.emplace_back(idOf(), replacement);
        }
        if (!isBlock || sendsState) {
            const JoinSyncStates joinStates;
            std::vector<std::uint8_t> bytes = net->GetState();
            if (!bytes.empty()) {
                states.Serialize(idOf());
                states.Serialize(bytes);
            }
        }
    };
    struct PackingFor {
        Registry& r;
        ~PackingFor() { r.joinSyncRequestee_ = PID::NoID(); }
    } packingFor{r};
    r.joinSyncRequestee_ = requestee;
    for (std::size_t i = 0, j = 0; i < entries.size() || j < members.size();) {
        if (j == members.size() || (i < entries.size() && entries[i].first < members[j].first)) {
            const Entry& e = entries[i++].second;
            visit(e.obj.get(), [&] { return r.IdOf(e); });
        } else {
            const Member m = members[j++].second;
            visit(r.MemberObject(m), [&] { return r.IdOf(m); });
        }
    }
    // The world's lists (blocks, destroyed objects, doodads) are taken from the host
    // only, so the others send just the states of what they own.
    bool host = Connect::IsHost();
    if (host) {
        Networking::AdminRPC(requestee, false,
                             RpcSignature::Static<Registry>("ReceiveReplacementBlocks"), replaced);
        Networking::AdminRPC(requestee, false,
                             RpcSignature::Static<Registry>("RecieveDestroyedBlocks"),
                             destroyedBlocks);
    }
    Networking::AdminRPC(requestee, false, RpcSignature::Static<Registry>("RecieveSync"), states);
    if (host) {
        SendBatches(r.destroyedMapObjects_.ids(), requestee, "RecieveDestroyedMapObjectBatch");
        SendBatches(r.deadDoodads_.ids(), requestee, "RecieveDeadDoodadsBatch");
        SendBatches(r.collapsedDoodads_.ids(), requestee, "RecieveCollapsedDoodadsBatch");
    }
    if (IDWrapper* again = layer->FindPeer(requestee))
        again->haveRequestedSyncStateFromPlayer = true;
    Networking::AdminRPC(requestee, false, RpcSignature::Static<Registry>("SyncedWith"),
                         PID::MyID());
}

void Registry::ReceiveReplacementBlocks(std::vector<ReplacementBlock> replacedBlocks) {
    ReceiveDrops drops("Registry.ReceiveReplacementBlocks");
    const JoinSyncHooks& h = Hooks();
    for (const ReplacementBlock& b : replacedBlocks) {
        try {
            engine::Object* obj = GetObject(b.nid);
            if (obj && h.setReplacement) h.setReplacement(*obj, b.type);
        } catch (const std::exception& e) {
            drops.Add(e);
        }
    }
}

void Registry::RecieveDestroyedBlocks(std::vector<NID> destroyedBlocks) {
    ReceiveDrops drops("Registry.RecieveDestroyedBlocks");
    const JoinSyncHooks& h = Hooks();
    for (const NID& id : destroyedBlocks) {
        try {
            engine::Object* obj = GetObject(id);
            bool destroyed = false, falling = false;
            GroundType g = kNoReplacementBlock;
            if (obj && h.blockInfo && h.blockInfo(*obj, destroyed, g, falling) && h.destroyBlock)
                h.destroyBlock(*obj);
        } catch (const std::exception& e) {
            drops.Add(e);
        }
    }
}

void Registry::RecieveSync(VantorStream stream) {
    ReceiveDrops drops("Registry.RecieveSync");
    const JoinSyncStates joinStates;
    while (!stream.Finished()) {
        try {
            WireValue idValue = stream.DeserializeNext();
            WireValue bytes = stream.DeserializeNext();
            const NID* id = std::any_cast<NID>(&idValue);
            const auto* data = std::any_cast<std::vector<std::uint8_t>>(&bytes);
            if (!id || !data) continue;
            if (auto* net = dynamic_cast<NetworkObject*>(GetObject(*id))) {
                // The sender's states are accepted for what it owns.
                PID owner = net->Owner() == PID::TargetServer() ? Connect::HostID() : net->Owner();
                if (owner == RPCController::LastSender() ||
                    RPCController::LastSender() == PID::MyID())
                    net->SetState(*data);
            }
        } catch (const std::exception& e) {
            drops.Add(e);
            // A malformed pair ends the stream (it jumps to its end); others go on.
        }
    }
}

void Registry::RecieveDestroyedMapObjectBatch(std::vector<NID> nids) {
    ReceiveDrops drops("Registry.RecieveDestroyedMapObjectBatch");
    for (const NID& id : nids) {
        try {
            Registry& r = Instance();
            if (r.destroyedMapObjects_.Contains(id)) continue;
            auto* net = dynamic_cast<NetworkObject*>(GetObject(id));
            if (!net && r.NotMadeYet(id) && !r.destroyedBeforeMade_.Contains(id) &&
                r.destroyedBeforeMade_.size() < kMostDestroyedBeforeMade)
                r.destroyedBeforeMade_.push_back(id);
            if (!net || net->IsDestroyRequested()) continue;
            if (net->OnlyDestroyScriptOnSync)
                engine::Destroy(*net);
            else
                engine::Destroy(net->gameObject());
        } catch (const std::exception& e) {
            drops.Add(e);
        }
    }
}

void Registry::RecieveDeadDoodadsBatch(std::vector<NID> deadNIDs) {
    ReceiveDrops drops("Registry.RecieveDeadDoodadsBatch");
    const JoinSyncHooks& h = Hooks();
    for (const NID& id : deadNIDs) {
        try {
            if (Instance().deadDoodads_.Contains(id)) continue;
            engine::Object* obj = GetObject(id);
            if (obj && h.killDoodad) h.killDoodad(*obj);
        } catch (const std::exception& e) {
            drops.Add(e);
        }
    }
}

void Registry::RecieveCollapsedDoodadsBatch(std::vector<NID> collapsedNIDs) {
    ReceiveDrops drops("Registry.RecieveCollapsedDoodadsBatch");
    const JoinSyncHooks& h = Hooks();
    for (const NID& id : collapsedNIDs) {
        try {
            if (Instance().collapsedDoodads_.Contains(id)) continue;
            engine::Object* obj = GetObject(id);
            if (obj && h.collapseDoodad) h.collapseDoodad(*obj);
        } catch (const std::exception& e) {
            drops.Add(e);
        }
    }
}

void Registry::SyncedWith(PID playerPID) {
    // That peer has answered one more of this peer's requests; once it has
    // answered every one, no more of its join-sync batches are taken.
    if (ConnectionLayer* layer = Connect::Layer())
        if (IDWrapper* rec = layer->FindPeer(playerPID); rec && rec->syncAnswersAwaited > 0)
            --rec->syncAnswersAwaited;
    auto& synced = Instance().playersThatIHaveSyncedWith_;
    if (std::find(synced.begin(), synced.end(), playerPID) == synced.end())
        synced.push_back(playerPID);
}
