/*
 * Makes and destroys game objects on all peers of a session, naming a template on the wire by a
 * key hashed from its resource name. The maker allocates an id, makes its copy and sends
 * InstantiateRPC; a receiver checks the template, the id and the owner, and both sides finish in
 * InitializeInstance. Buffered objects are recorded there, so that they can be replayed to another
 * peer with their present position. Templates have to be registered before objects are made from
 * them, and the lists and records are kept per engine.
 */
#include "net/instantiation_controller.hpp"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/parameter_list.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"

namespace {
// The templates each engine may make over the network, filled as it registers
// them: every peer of a session registers the same, but two engines in one
// process keep lists of their own. Each key is found by a hashed look-up (every
// level registers its templates again, a few hundred of them); where a list
// was set with two names of one key, the first keeps it, as a walk of the list
// would find it.
struct SpawnableList {
    std::vector<Networking::SpawnablePrefab> list;
    // Positions are kept instead of pointers, so the index stays right when the list grows.
    std::unordered_map<std::int32_t, std::size_t> byKey;

    void Index() {
        byKey.clear();
        byKey.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            byKey.emplace(InstantiationController::SpawnKey(list[i].ResourceName), i);
    }
    // The pointer leads into the list's storage and holds until the list next changes.
    const Networking::SpawnablePrefab* Find(std::int32_t key) const {
        auto it = byKey.find(key);
        return it == byKey.end() ? nullptr : &list[it->second];
    }
};
engine::EngineLocal<SpawnableList> spawnableList;
std::vector<Networking::SpawnablePrefab>& spawnables() {
    return spawnableList.get().list;
}
struct ControllerState {
    // Buffered objects this peer owns, by registry key; SendInstantiatedPrefabs replays them.
    std::map<std::uint64_t, std::pair<NID, InstantiationController::InstantiatedPrefab>> mine;
    // Buffered scene-owned objects. A peer that accepts one from the host records it too, so the
    // record is not the maker's alone.
    std::map<std::uint64_t, std::pair<NID, InstantiationController::InstantiatedPrefab>> sceneOwned;
    // Objects by their owner's byte, buffered or not, for DeregisterPlayer; scene-owned ones are
    // left out.
    std::map<std::uint8_t, std::vector<engine::Ref<engine::GameObject>>> instances;
    // The templates asked for that are not among the spawnables, each told once.
    std::set<std::string> unlisted;
};
engine::EngineLocal<ControllerState> state;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

engine::GameObject& CopyWithData(engine::GameObject& prefab, engine::Vector3 pos,
                                 engine::Quaternion rot, const std::vector<std::uint8_t>& bytes) {
    // The data is put on the template so that it is there while the copy is made, and emptied
    // afterwards so that a later copy does not start with another object's data. A template
    // without a NetworkObject is copied without data.
    NetworkObject* net = prefab.GetComponent<NetworkObject>();
    if (net) net->SetInstantiationDataBytes(bytes);
    engine::GameObject& copy = engine::Engine::Current().Instantiate(prefab, pos, rot);
    if (net) net->SetInstantiationDataBytes({});
    return copy;
}

std::string SenderText() {
    PID s = RPCController::LastSender();
    return s.present() ? s.ToString() : std::string("none");
}

// Why a received instantiation may not stand, or null when it may. A peer makes
// objects for itself under ids of its own range; the host also makes scene-owned
// objects, under its own ids or those of a peer that has left (the objects of an
// earlier host).
const char* RefusalOf(const NID& id, const PID& owner) {
    PID sender = RPCController::LastSender();
    // Without a sender, the checks run as if this peer had sent the call.
    if (!sender.present()) sender = PID::MyID();
    if (!(id.Sid() == Connect::SessionID())) return "the id is of another session";
    bool fromHost = sender == Connect::HostID();
    if (owner == PID::TargetServer()) {
        if (!fromHost) return "only the host makes scene-owned objects";
        const PID& creator = id.OwnerID();
        if (!Registry::IsInRangeOf(id, creator)) return "the id is not from a peer's range";
        // While peer 6 is connected, the host may not use an id from the range of 6; once 6 is
        // gone, it may. With no layer there is nobody to look up and the id passes.
        ConnectionLayer* layer = Connect::Layer();
        if (!(creator == sender) && layer && layer->FindPeer(creator))
            return "the id is from the range of another peer";
        return nullptr;
    }
    if (!(owner == sender)) return "it names another owner";
    if (!Registry::IsInRangeOf(id, sender)) return "the id is not from the sender's range";
    return nullptr;
}

void Replay(const PID& to, const PID& owner,
            std::map<std::uint64_t, std::pair<NID, InstantiationController::InstantiatedPrefab>>& m,
            bool removeDead) {
    // The keys of vanished objects are gathered first, because erasing an entry inside the loop
    // would invalidate the iterator it runs on.
    std::vector<std::uint64_t> dead;
    for (auto& [key, entry] : m) {
        // An entry that raises an exception is passed over, so the rest are still sent.
        try {
            NetworkObject* obj = entry.second.instance.get();
            if (!obj) {
                dead.push_back(key);
                continue;
            }
            // Position and rotation are the object's present ones, while the data is that of its
            // making. The closing true is the receiver's buffer flag.
            Networking::AdminRPC(
                to, false, RpcSignature::Static<InstantiationController>("InstantiateRPC"),
                entry.second.prefabIndex, owner, entry.first, obj->transform().position(),
                obj->transform().rotation(), entry.second.data, true);
        } catch (const std::exception&) {
        }
    }
    if (removeDead)
        for (std::uint64_t k : dead) m.erase(k);
}
}  // namespace

KAVOX_REGISTER(InstantiationController) {
    // Any peer makes objects for itself; the call itself checks the owner and the id.
    AllowedRPC(t, "InstantiateRPC", &InstantiationController::InstantiateRPC, RpcRule::Anyone);
    // Destroy_Networked sends its call under this name, so the two strings have to agree.
    AllowedRPC(t, "Destroy_Local", &InstantiationController::Destroy_Local, RpcRule::OwnerOrHost);
}

void InstantiationController::SetSpawnables(std::vector<Networking::SpawnablePrefab> list) {
    SpawnableList& spawnable = spawnableList.get();
    spawnable.list = std::move(list);
    // The old positions belong to the replaced list, so the index is rebuilt once the new one is
    // in place.
    spawnable.Index();
}

// Registering the same name again keeps the first entry and changes nothing, so a level can list
// its templates anew.
void InstantiationController::AddSpawnable(Networking::SpawnablePrefab prefab) {
    SpawnableList& spawnable = spawnableList.get();
    const std::int32_t key = SpawnKey(prefab.ResourceName);
    if (const Networking::SpawnablePrefab* s = spawnable.Find(key)) {
        if (s->ResourceName == prefab.ResourceName) return;
        // Two names with one key would make one of them on the other peers.
        throw std::logic_error("the spawnable templates \"" + s->ResourceName + "\" and \"" +
                               prefab.ResourceName + "\" share a key");
    }
    // The position is taken before the append: with three entries in the list, the new one gets 3.
    spawnable.byKey.emplace(key, spawnable.list.size());
    spawnable.list.push_back(std::move(prefab));
}

// The key depends on the name alone, so peers agree on it whatever order they registered their
// templates in.
std::int32_t InstantiationController::SpawnKey(const std::string& resourceName) {
    // FNV-1a over the name, kept to 31 bits so that a key is never negative.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : resourceName) {
        h ^= c;
        h *= 16777619u;
    }
    // The mask drops the top bit, so 0x80000001 becomes 1. That leaves -1 free to mean "not
    // listed" in GetPrefabIndex.
    return static_cast<std::int32_t>(h & 0x7fffffffu);
}

// Templates are told apart by address, so an object copied from a template gives -1 even if it
// bears the same name.
std::int32_t InstantiationController::GetPrefabIndex(const engine::GameObject& prefab) {
    engine::Engine& e = engine::Engine::Current();
    for (const auto& s : spawnables())
        if (e.HasTemplate(s.ResourceName) && &e.Template(s.ResourceName) == &prefab)
            return SpawnKey(s.ResourceName);
    return -1;
}

engine::GameObject* InstantiationController::GetPrefabFromIndex(std::int32_t index) {
    // No key is negative, so such a number from the wire is turned down without a look-up.
    if (index < 0) return nullptr;
    const Networking::SpawnablePrefab* s = spawnableList.get().Find(index);
    return s ? GetPrefabFromResourceName(s->ResourceName) : nullptr;
}

// Letter case is ignored and the first match decides, even if its template cannot be found and
// null comes back.
engine::GameObject* InstantiationController::GetPrefabFromLegacyResourceName(
    const std::string& name) {
    for (const auto& s : spawnables())
        if (Lower(s.LegacyResourceName) == Lower(name))
            return GetPrefabFromResourceName(s.ResourceName);
    return nullptr;
}

engine::GameObject* InstantiationController::GetPrefabFromResourceName(const std::string& name) {
    return engine::Engine::Current().FindTemplate(name);
}

// Makes the object here first and then tells the other peers. Null comes back when the template is
// not listed, when a peer other than the host asks for a scene-owned object, when no id is given
// out or when the registration fails, so callers have to expect it.
engine::GameObject* InstantiationController::NetworkedInstantiate(
    const PID& playerID, engine::GameObject& prefab, engine::Vector3 position,
    engine::Quaternion rotation, const std::vector<WireValue>& data, bool bufferThisRPC,
    bool executeImmediately) {
    std::int32_t index = GetPrefabIndex(prefab);
    if (index < 0) {
        // The other peers could not name it: nothing is made. A fault of the
        // game's (its template was never listed), told once for each template.
        if (state->unlisted.insert(prefab.name()).second)
            engine::Console::LogWarning(prefab.name() +
                                        " is not among the network's spawnables; it was not made.");
        return nullptr;
    }
    if (playerID == PID::TargetServer() && !Connect::IsHost()) {
        // The others would refuse it: only the host makes scene-owned objects.
        engine::Console::LogWarning("Only the host makes scene-owned objects; " + prefab.name() +
                                    " was not made.");
        return nullptr;
    }
    std::vector<TypeRef> types;
    // The data is serialised once, so the local copy and the other peers get the same bytes.
    std::vector<std::uint8_t> bytes = SerializeParameterList(types, data, Registry::Resolver());
    NID id = Registry::AllocatePlayerUniqueID();
    if (id == NID::NoID()) return nullptr;
    engine::GameObject& copy = CopyWithData(prefab, position, rotation, bytes);
    // InitializeInstance may destroy the copy at once; the reference then gives null at the end,
    // where a plain pointer would dangle.
    engine::Ref<engine::GameObject> ref(copy);
    InitializeInstance(copy, index, playerID, id, bytes, bufferThisRPC);
    Networking::RPC(
        PID::TargetOthers(), RpcSignature::Static<InstantiationController>("InstantiateRPC"),
        executeImmediately, index, playerID, id, position, rotation, bytes, bufferThisRPC);
    return ref.get();
}

void InstantiationController::InstantiateRPC(std::int32_t indexOfPrefab, PID playerID,
                                             NID networkID, engine::Vector3 position,
                                             engine::Quaternion rotation,
                                             std::vector<std::uint8_t> bytes, bool buffer) {
    engine::GameObject* prefab = GetPrefabFromIndex(indexOfPrefab);
    // An unknown template or an id already in use ends the call without a warning, so an object
    // announced twice is made once.
    if (!prefab || Registry::IsKeyInUse(networkID)) return;
    // The check comes before the copy is made, so a refused call leaves no object behind.
    if (const char* why = RefusalOf(networkID, playerID)) {
        engine::Console::LogWarning("Refused to make an object for peer " + SenderText() + ": " +
                                    why + ".");
        return;
    }
    engine::GameObject& copy = CopyWithData(*prefab, position, rotation, bytes);
    InitializeInstance(copy, indexOfPrefab, playerID, networkID, bytes, buffer);
}

void InstantiationController::InitializeInstance(engine::GameObject& obj, std::int32_t prefabIndex,
                                                 const PID& playerID, const NID& baseID,
                                                 const std::vector<std::uint8_t>& bytes,
                                                 bool buffer) {
    // An object the registry turns down is destroyed before any record here mentions it.
    if (!Registry::RegisterGameObject(baseID, obj)) {
        engine::DestroyImmediate(obj);
        return;
    }
    if (!(playerID == PID::TargetServer())) state->instances[playerID.AsByte()].emplace_back(obj);
    NetworkObject* net = obj.GetComponent<NetworkObject>();
    // Without a NetworkObject the object stays registered and listed under its owner, but it is
    // not buffered for a replay and gets no NetworkSetup.
    if (!net) return;
    net->InstantiationData();
    InstantiatedPrefab record{prefabIndex, engine::Ref<NetworkObject>(net), bytes};
    // Another peer's object fails this test on the receiving side, so each owner replays its own.
    if (buffer && playerID == PID::MyID()) state->mine[Registry::KeyOf(baseID)] = {baseID, record};
    if (buffer && playerID == PID::TargetServer())
        state->sceneOwned[Registry::KeyOf(baseID)] = {baseID, record};
    // Setup runs last, with the id registered and the records in place.
    net->NetworkSetup(playerID);
}

void InstantiationController::SendInstantiatedPrefabs(const PID& senderID) {
    Replay(senderID, PID::MyID(), state->mine, true);
}

void InstantiationController::SendSceneOwnedObjects(const PID& senderID) {
    // Dead scene-owned entries are skipped but stay in the record, so SceneOwnedCount may include
    // them.
    Replay(senderID, PID::TargetServer(), state->sceneOwned, false);
}

void InstantiationController::Destroy_Networked(engine::GameObject* go) {
    // Nothing is destroyed or forgotten here; Destroy_Local does both when the call is carried
    // out.
    if (go)
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<InstantiationController>("Destroy_Local"), false, go);
}

void InstantiationController::Destroy_Local(engine::GameObject* go) {
    if (!go) return;
    // The id is read while the object still exists, because the records below are searched by it.
    NID id = Registry::GetNID(*go);
    state->mine.erase(Registry::KeyOf(id));
    state->sceneOwned.erase(Registry::KeyOf(id));
    // 3 is the byte of NoID, used here when the owner is missing.
    auto it = state->instances.find(id.OwnerID().present() ? id.OwnerID().AsByte() : 3);
    if (it != state->instances.end())
        std::erase_if(it->second, [&](const auto& r) { return r.get() == go; });
    engine::Destroy(*go);
}

void InstantiationController::Unbuffer(engine::GameObject& go) {
    // The object lives on and stays listed under its owner; this peer just stops replaying it.
    state->mine.erase(Registry::KeyOf(Registry::GetNID(go)));
}

void InstantiationController::DeregisterPlayer(const PID& playerID) {
    auto it = state->instances.find(playerID.AsByte());
    if (it == state->instances.end()) return;
    // Destroy_Local erases from this very list, so the loop runs over a copy. Scene-owned objects
    // are not in it and outlast the peer's removal.
    auto copy = it->second;
    for (auto& r : copy)
        if (engine::GameObject* go = r.get()) Destroy_Local(go);
    state->instances.erase(playerID.AsByte());
}

// Forgets the records without destroying the objects. The set of unlisted templates is kept, so
// their warnings are not repeated.
void InstantiationController::Clear() {
    state->mine.clear();
    state->sceneOwned.clear();
    state->instances.clear();
}

std::size_t InstantiationController::BufferedCount() {
    return state->mine.size();
}
std::size_t InstantiationController::SceneOwnedCount() {
    return state->sceneOwned.size();
}

namespace Networking {
engine::GameObject* Instantiate(engine::GameObject& prefab, engine::Vector3 position,
                                engine::Quaternion rotation, const std::vector<WireValue>& data,
                                bool executeImmediately) {
    // The false leaves the object out of the buffer, so a later replay does not include it.
    return InstantiationController::NetworkedInstantiate(PID::MyID(), prefab, position, rotation,
                                                         data, false, executeImmediately);
}
engine::GameObject* InstantiateBuffered(engine::GameObject& prefab, engine::Vector3 position,
                                        engine::Quaternion rotation,
                                        const std::vector<WireValue>& data,
                                        bool executeImmediately) {
    return InstantiationController::NetworkedInstantiate(PID::MyID(), prefab, position, rotation,
                                                         data, true, executeImmediately);
}
engine::GameObject* InstantiateSceneOwned(engine::GameObject& prefab, engine::Vector3 position,
                                          engine::Quaternion rotation,
                                          const std::vector<WireValue>& data,
                                          bool executeImmediately) {
    // TargetServer as the owner makes the object scene-owned, and on a peer that is not the host
    // the call returns null.
    return InstantiationController::NetworkedInstantiate(PID::TargetServer(), prefab, position,
                                                         rotation, data, true, executeImmediately);
}
}  // namespace Networking
