#include "net/registry.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "net/instantiation_controller.hpp"
#include "net/network_object.hpp"
#include "net/rpc_security.hpp"
#include "session/connect.hpp"
#include "session/connection_layer.hpp"

namespace {
engine::EngineLocal<Registry> registry;

class RegistryResolver : public ObjectResolver {
  public:
    engine::Object* GetObject(const NID& id) const override { return Registry::GetObject(id); }
    NID GetNID(const engine::Object& o) const override {
        return Registry::GetNID(const_cast<engine::Object&>(o));
    }
};
const RegistryResolver resolver;

}  // namespace

bool Registry::IdList::Contains(const NID& id) {
    if (ids.size() < indexed) {  // emptied from outside: index it anew
        keys.clear();
        indexed = 0;
    }
    for (; indexed < ids.size(); ++indexed) keys.insert(KeyOf(ids[indexed]));
    return keys.count(KeyOf(id)) != 0;
}

void Registry::IdList::Clear() {
    ids.clear();
    keys.clear();
    indexed = 0;
}

NID Registry::IdOf(const Entry& e) const {
    NID id(e.sid, e.owner, e.gameObjectID, e.componentID);
    id.SetObjName(texts_[e.text]);
    return id;
}

const Registry::SlotKey* Registry::KeyOfObject(const engine::Object& o) const {
    if (o.slot() >= keys_.size()) return nullptr;
    const SlotKey& k = keys_[o.slot()];
    return k.generation == o.generation() ? &k : nullptr;
}

KAVOX_REGISTER(Registry) {
    AllowedRPC(t, "RequestNetworkObjectSync", &Registry::RequestNetworkObjectSync);
    AllowedRPC(t, "ReceiveReplacementBlocks", &Registry::ReceiveReplacementBlocks);
    AllowedRPC(t, "RecieveDestroyedBlocks", &Registry::RecieveDestroyedBlocks);
    AllowedRPC(t, "RecieveSync", &Registry::RecieveSync);
    AllowedRPC(t, "RecieveDestroyedMapObjectBatch", &Registry::RecieveDestroyedMapObjectBatch);
    AllowedRPC(t, "RecieveDeadDoodadsBatch", &Registry::RecieveDeadDoodadsBatch);
    AllowedRPC(t, "RecieveCollapsedDoodadsBatch", &Registry::RecieveCollapsedDoodadsBatch);
    AllowedRPC(t, "SyncedWith", &Registry::SyncedWith);
}

Registry& Registry::Instance() {
    return registry.get();
}

const ObjectResolver* Registry::Resolver() {
    return &resolver;
}

std::uint64_t Registry::KeyOf(const NID& id) {
    std::uint8_t owner = id.OwnerID().present() ? id.OwnerID().AsByte() : 3;
    return (static_cast<std::uint64_t>(id.Sid().AsByte()) << 56) |
           (static_cast<std::uint64_t>(owner) << 48) |
           (static_cast<std::uint64_t>(id.GameObjectID()) << 16) | id.ComponentID();
}

NID Registry::AllocateDeterministicID() {
    Registry& r = Instance();
    NID id(Connect::SessionID(), PID::TargetServer(), r.deterministicCount_++, 0);
    id.SetObjName("base");
    return id;
}

std::uint32_t Registry::GetNewDynnamicID() {
    Registry& r = Instance();
    return r.dynamicCount_++ + 10000u * PID::MyID().AsByte();
}

NID Registry::AllocatePlayerUniqueID() {
    NID id(Connect::SessionID(), PID::MyID(), GetNewDynnamicID(), 0);
    id.SetObjName("base");
    return id;
}

void Registry::ResetIDs() {
    Instance().deterministicCount_ = 0;
    Instance().dynamicCount_ = 0;
}

bool Registry::RegisterObject(const NID& id, engine::Object* comp) {
    Registry& r = Instance();
    std::uint64_t key = KeyOf(id);
    auto it = r.components_.find(key);
    if (it != r.components_.end() && !it->second.obj) {
        r.components_.erase(it);
        it = r.components_.end();
    }
    if (!comp) return false;
    if (it != r.components_.end() || r.KeyOfObject(*comp)) return false;
    // The text form, written into one buffer: most are there already.
    std::string& text = r.textScratch_;
    text.clear();
    if (comp->IsComponent()) {
        auto* c = static_cast<engine::Component*>(comp);
        text.append(c->gameObject().name()).append(" (").append(c->GetType().name()).append(")");
    } else if (comp->IsGameObject()) {
        text.append(static_cast<engine::GameObject*>(comp)->name());
    }
    auto named = r.textIndex_.find(text);
    if (named == r.textIndex_.end()) {
        named = r.textIndex_.emplace(text, static_cast<std::uint32_t>(r.texts_.size())).first;
        r.texts_.push_back(text);
    }
    r.components_.emplace(key, Entry{engine::Ref<engine::Object>(comp), id.OwnerID(),
                                     id.GameObjectID(), named->second, id.ComponentID(), id.Sid()});
    if (comp->slot() >= r.keys_.size()) r.keys_.resize(comp->slot() + 1);
    r.keys_[comp->slot()] = SlotKey{comp->generation(), key};
    r.registationOrder_.push_back(named->second);
    return true;
}

bool Registry::RegisterGameObject(const NID& baseID, engine::GameObject& go) {
    if (!RegisterObject(baseID, &go)) return false;
    std::vector<engine::Component*> all = go.GetComponentsInChildren<engine::Component>(true);
    std::uint16_t n = 1;
    for (engine::Component* c : all) {
        // Parts that only draw take no number (renderers and their mesh data).
        std::string_view type = c->GetType().name();
        if (type.find("Renderer") != std::string_view::npos || type == "engine.MeshFilter")
            continue;
        if (all.size() > 250 && (type.find("Collider") != std::string_view::npos ||
                                 type.find("Sprite") != std::string_view::npos))
            continue;
        // The component's id (named anew when it is registered).
        const NID id(baseID.Sid(), baseID.OwnerID(), baseID.GameObjectID(), n);
        if (!RegisterObject(id, c)) return false;
        ++n;
    }
    return true;
}

void Registry::RegisterDeterminsiticGameObject(engine::GameObject& go) {
    RegisterGameObject(AllocateDeterministicID(), go);
}
void Registry::RegisterDeterminsiticObject(engine::Object& obj) {
    RegisterObject(AllocateDeterministicID(), &obj);
}

void Registry::SetOwnerShip(engine::GameObject& go, const PID& pid) {
    for (NetworkObject* n : go.GetComponentsInChildren<NetworkObject>(true)) n->NetworkSetup(pid);
}

void Registry::SetSceneSingletons(std::vector<SingletonFinder> inOrder) {
    Instance().singletons_ = std::move(inOrder);
}

void Registry::RegisterDeterministicObjects() {
    Reset();
    for (const SingletonFinder& find : Instance().singletons_)
        if (engine::GameObject* go = find ? find() : nullptr) RegisterDeterminsiticGameObject(*go);
}

void Registry::OnFirstFrame() {
    if (ConnectionLayer* layer = Connect::Layer())
        for (auto& [id, rec] : layer->PlayerIDPairs())
            rec.haveRequestedSyncStateFromPlayer = rec.haveSentSyncStateToPlayer = false;
}

void Registry::Reset() {
    Registry& r = Instance();
    r.components_.clear();
    r.keys_.clear();
    r.componentsToSync_.clear();
    InstantiationController::Clear();
    r.registationOrder_.clear();
    r.texts_.clear();
    r.textIndex_.clear();
    r.destroyedMapObjects_.Clear();
    r.deadDoodads_.Clear();
    r.collapsedDoodads_.Clear();
    r.playersThatIHaveSyncedWith_.clear();
    ResetIDs();
}

NID Registry::GetNID(engine::Object& comp) {
    Registry& r = Instance();
    const SlotKey* k = r.KeyOfObject(comp);
    if (!k) return NID::NoID();
    auto c = r.components_.find(k->key);
    if (c == r.components_.end() || !c->second.obj) return NID::NoID();
    return r.IdOf(c->second);
}

engine::Object* Registry::GetObject(NID key) {
    Registry& r = Instance();
    if (r.destroyedMapObjects_.Contains(key)) return nullptr;
    auto it = r.components_.find(KeyOf(key));
    return it == r.components_.end() ? nullptr : it->second.obj.get();
}

bool Registry::IsKeyInUse(const NID& key) {
    Registry& r = Instance();
    auto it = r.components_.find(KeyOf(key));
    return it != r.components_.end() && it->second.obj;
}

bool Registry::IsDestroyed(const NID& key) {
    Registry& r = Instance();
    if (r.destroyedMapObjects_.Contains(key)) return true;
    auto it = r.components_.find(KeyOf(key));
    return it != r.components_.end() && !it->second.obj;
}

std::size_t Registry::Count() {
    return Instance().components_.size();
}

std::map<std::uint64_t, std::pair<NID, engine::Ref<NetworkObject>>>& Registry::ComponentsToSync() {
    return Instance().componentsToSync_;
}
std::vector<NID>& Registry::DestroyedMapObjects() {
    return Instance().destroyedMapObjects_.ids;
}
std::vector<NID>& Registry::DeadDoodads() {
    return Instance().deadDoodads_.ids;
}
std::vector<NID>& Registry::CollapsedDoodads() {
    return Instance().collapsedDoodads_.ids;
}

const std::vector<PID>& Registry::PlayersThatIHaveSyncedWith() {
    return Instance().playersThatIHaveSyncedWith_;
}
void Registry::AddDeadDoodad(const NID& id) {
    if (!Instance().deadDoodads_.Contains(id)) DeadDoodads().push_back(id);
}
void Registry::AddCollapsedDoodad(const NID& id) {
    if (!Instance().collapsedDoodads_.Contains(id)) CollapsedDoodads().push_back(id);
}
bool& Registry::IsExiting() {
    return Instance().isExiting_;
}
void Registry::SetJoinSyncHooks(JoinSyncHooks hooks) {
    Instance().hooks_ = std::move(hooks);
}
const JoinSyncHooks& Registry::Hooks() {
    return Instance().hooks_;
}
