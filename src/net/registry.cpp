/*
 * Gives objects their network ids and finds either one from the other. An id is packed into a
 * 64-bit key that a hash table maps to a numbered entry in chunked storage, and a second table
 * leads from an object's slot to the same entry. The records of blocks are asked only when no
 * entry answers, so an entry takes precedence over a record. Fixed-order ids come from plain
 * counters, so a scene has to reset first, then number its singletons, then its level's objects,
 * and peers agree only if they number the same things in the same order.
 */
#include "net/registry.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/instantiation_controller.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"

namespace {
engine::EngineLocal<Registry> registry;

// Holds no state of its own: both look-ups go to the static functions, which pick the registry of
// the engine that is running. One constant resolver can therefore serve every engine in the
// process.
class RegistryResolver : public ObjectResolver {
  public:
    engine::Object* GetObject(const NID& id) const override { return Registry::GetObject(id); }
    NID GetNID(const engine::Object& o) const override {
        return Registry::GetNID(const_cast<engine::Object&>(o));
    }
};
const RegistryResolver resolver;

}  // namespace

// Set before anything runs (the address of a constant), so calls' arguments
// written from the first on find it without a call.
const ObjectResolver* const Networking::detail::ArgumentBytes::kRegistryResolver = &resolver;

// Takes duplicates: the same id added twice stands twice in `ids_` but once in `keys_`. Callers
// that want it listed once ask Contains first, as AddDeadDoodad does.
void IdList::push_back(const NID& id) {
    ids_.push_back(id);
    keys_.insert(Registry::KeyOf(id));
}

void IdList::Remove(const NID& id) {
    const std::uint64_t key = Registry::KeyOf(id);
    // The key set answers first, so removing an id that is not listed costs no walk over the
    // vector.
    if (keys_.erase(key) == 0) return;
    std::erase_if(ids_, [key](const NID& listed) { return Registry::KeyOf(listed) == key; });
}

void IdList::clear() {
    ids_.clear();
    keys_.clear();
}

bool IdList::Contains(const NID& id) const {
    return keys_.count(Registry::KeyOf(id)) != 0;
}

// Rebuilds the id from the entry's parts. A component called "Crate" reads as "Crate (its class)";
// once the component has died its class can't be asked for and the bare name is left.
NID Registry::IdOf(const Entry& e) const {
    NID id(e.sid, owners_[e.owner], e.gameObjectID, e.componentID);
    // A copy, because the view points into `textChars_`, which may move when a later name is
    // appended.
    std::string text(TextAt(e.text));
    if (e.ofComponent)
        if (auto* c = static_cast<engine::Component*>(e.obj.get()))
            text.append(" (").append(c->GetType().name()).append(")");
    id.SetObjName(std::move(text));
    return id;
}

// Name `index` runs from the end of the name before it to its own end. With "Map" and "Hero"
// stored, the ends are 3 and 7, so index 1 starts at 3 and is 4 characters long.
std::string_view Registry::TextAt(std::uint32_t index) const {
    const std::uint32_t begin = index == 0 ? 0 : textEnds_[index - 1];
    return std::string_view(textChars_).substr(begin, textEnds_[index] - begin);
}

std::uint16_t Registry::OwnerIndex(const PID& owner) {
    // A plain walk will do, as there are few owners. Entries hold the index found here, so owners
    // must keep their places until the reset.
    for (std::size_t i = 0; i < owners_.size(); ++i)
        if (owners_[i].SameObject(owner)) return static_cast<std::uint16_t>(i);
    owners_.push_back(owner);
    return static_cast<std::uint16_t>(owners_.size() - 1);
}

// Must lay out the bits just as the KeyOf for an NID does, or an entry could not be found under
// its own key.
std::uint64_t Registry::KeyOf(const Entry& e) {
    return (static_cast<std::uint64_t>(e.sid.AsByte()) << 56) |
           (static_cast<std::uint64_t>(e.ownerByte) << 48) |
           (static_cast<std::uint64_t>(e.gameObjectID) << 16) | e.componentID;
}

namespace {
// The host's fixed-order ids of whole objects, which the level's objects take,
// of the main count (the numbers a record of blocks can take; the scenery's
// count lies far above them).
bool IsFixedOrder(const NID& id) {
    return id.ComponentID() == 0 && id.OwnerID().present() && id.OwnerID().AsByte() == 0 &&
           id.GameObjectID() < Registry::kSceneryFirst;
}
}  // namespace

// Answers the entry's number plus one, so that 0 can mean none; callers subtract one before
// calling At.
std::uint32_t Registry::Find(const NID& id) const {
    if (others_.empty()) return 0;
    auto it = others_.find(KeyOf(id));
    return it == others_.end() ? 0 : it->second;
}

void Registry::Index(const NID& id, std::uint32_t number) {
    // Keeps the end one past the largest number seen: registering object number 41 makes it at
    // least 42. Unindex does not lower it, so it is an upper bound and not an exact end.
    if (IsFixedOrder(id))
        entriesFixedOrderEnd_ = std::max(entriesFixedOrderEnd_, id.GameObjectID() + 1);
    // `emplace` leaves an existing key as it is, so the id must be free by now; RegisterObject
    // unindexes a dead entry before it comes here.
    others_.emplace(KeyOf(id), number + 1);
}

void Registry::Unindex(const NID& id) {
    others_.erase(KeyOf(id));
}

// The slot bit turns away most unregistered objects without a hash look-up. The slot's mapping may
// be stale, since freeing an entry leaves it in `bySlot_`, so the entry must be in use and match
// both slot and generation.
const Registry::Entry* Registry::EntryOfObject(const engine::Object& o) const {
    if (!entrySlots_.Has(o.slot())) return nullptr;
    auto it = bySlot_.find(o.slot());
    if (it == bySlot_.end()) return nullptr;
    const Entry& e = At(it->second - 1);
    return e.used && e.obj.slot() == o.slot() && e.obj.generation() == o.generation() ? &e
                                                                                      : nullptr;
}

KAVOX_REGISTER(Registry) {
    // The join sync. A request names the peer that asks; its answers are taken
    // only while this peer waits for them, and the world's lists only from the host.
    AllowedRPC(t, "RequestNetworkObjectSync", &Registry::RequestNetworkObjectSync, RpcRule::Self);
    AllowedRPC(t, "ReceiveReplacementBlocks", &Registry::ReceiveReplacementBlocks,
               RpcRule::HostDuringJoinSync);
    AllowedRPC(t, "RecieveDestroyedBlocks", &Registry::RecieveDestroyedBlocks,
               RpcRule::HostDuringJoinSync);
    AllowedRPC(t, "RecieveSync", &Registry::RecieveSync, RpcRule::OwnersDuringJoinSync);
    AllowedRPC(t, "RecieveDestroyedMapObjectBatch", &Registry::RecieveDestroyedMapObjectBatch,
               RpcRule::HostDuringJoinSync);
    AllowedRPC(t, "RecieveDeadDoodadsBatch", &Registry::RecieveDeadDoodadsBatch,
               RpcRule::HostDuringJoinSync);
    AllowedRPC(t, "RecieveCollapsedDoodadsBatch", &Registry::RecieveCollapsedDoodadsBatch,
               RpcRule::HostDuringJoinSync);
    AllowedRPC(t, "SyncedWith", &Registry::SyncedWith, RpcRule::SelfDuringJoinSync);
}

Registry& Registry::Instance() {
    return registry.get();
}

const ObjectResolver* Registry::Resolver() {
    return &resolver;
}

// Session in the top 8 bits, then 8 for the owner, 32 for the object number and 16 for the
// component. Owner 5, object 50000, component 2 gives (5 << 48) | (50000 << 16) | 2. An id with no
// owner counts as 3, the same value RegisterObject stores in `ownerByte`. The name takes no part,
// so ids that differ only in name are the same key.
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

NID Registry::AllocateSceneryID() {
    Registry& r = Instance();
    NID id(Connect::SessionID(), PID::TargetServer(), kSceneryFirst + r.sceneryCount_++, 0);
    id.SetObjName("base");
    return id;
}

// Makes no check of the range's end; AllocatePlayerUniqueID does that before it calls here. Peer 5
// gets 50000 first and 50001 next.
std::uint32_t Registry::GetNewDynnamicID() {
    Registry& r = Instance();
    return r.dynamicCount_++ + 10000u * PID::MyID().AsByte();
}

NID Registry::AllocatePlayerUniqueID() {
    Registry& r = Instance();
    // Checked before the count moves: for peer 5 a count of 9999 still gives 59999, while 10000
    // would give 60000, the first number of peer 6.
    if (r.dynamicCount_ >= kIdsPerPeer) {
        if (!r.warnedRangeEnd_)
            engine::Console::LogWarning("This peer has used all " + std::to_string(kIdsPerPeer) +
                                        " ids of its range in this scene; nothing more is made "
                                        "over the network until the next scene.");
        r.warnedRangeEnd_ = true;
        return NID::NoID();
    }
    NID id(Connect::SessionID(), PID::MyID(), GetNewDynnamicID(), 0);
    id.SetObjName("base");
    return id;
}

bool Registry::IsInRangeOf(const NID& id, const PID& peer) {
    if (!peer.present() || peer.AsByte() < 5 || peer.AsByte() == 255) return false;
    if (!id.OwnerID().present() || !(id.OwnerID() == peer)) return false;
    // Whole division finds the range: 59999 / 10000 is 5 and belongs to peer 5, 60000 / 10000 is 6
    // and does not.
    return id.GameObjectID() / kIdsPerPeer == peer.AsByte();
}

void Registry::ResetIDs() {
    Instance().deterministicCount_ = 0;
    Instance().sceneryCount_ = 0;
    Instance().dynamicCount_ = 0;
    Instance().warnedRangeEnd_ = false;
}

// Clears away a dead holder of the id before it looks at `comp`, so a call with a null object
// still frees the id and answers false. It also refuses an id whose object lives and an object
// that already has an id, in an entry or in a record.
bool Registry::RegisterObject(const NID& id, engine::Object* comp) {
    Registry& r = Instance();
    std::uint32_t found = r.Find(id);
    if (found && !r.At(found - 1).obj) {
        // A dead object's id is free again.
        r.Unindex(id);
        // Blanking the entry clears `used`, which makes EntryOfObject reject the mapping the old
        // slot still has to this number.
        r.At(found - 1) = Entry{};
        r.freed_.push_back(found - 1);
        found = 0;
    }
    Member m;
    if (!found && r.FindMember(id, m)) {
        if (r.MemberObject(m)) return false;
        // So is a record's number whose part died: it is an entry from now on.
        r.elsewhere_.insert(std::uint64_t{m.group} * kGroupNumbers + m.offset);
        --r.groupMembers_;
    }
    if (!comp) return false;
    if (found || r.EntryOfObject(*comp) || r.MemberOfObject(*comp, m)) return false;
    // The text form is the object's name as it is now, and a component's class
    // after it; the name is written onto the end of the names unless it is the
    // last one written.
    const bool ofComponent = comp->IsComponent();
    std::string_view name;
    if (ofComponent)
        name = static_cast<engine::Component*>(comp)->gameObject().name();
    else if (comp->IsGameObject())
        name = static_cast<engine::GameObject*>(comp)->name();
    // An object and its components are registered in a row, so comparing with the last name alone
    // is enough for them to share one copy.
    if (r.textEnds_.empty() ||
        r.TextAt(static_cast<std::uint32_t>(r.textEnds_.size() - 1)) != name) {
        r.textChars_.append(name);
        r.textEnds_.push_back(static_cast<std::uint32_t>(r.textChars_.size()));
    }
    std::uint32_t number;
    if (!r.freed_.empty()) {
        number = r.freed_.back();
        r.freed_.pop_back();
    } else {
        number = r.made_++;
        // Numbers 0 to 1023 fit the first chunk and 1024 asks for the second. Adding a chunk moves
        // the pointers but not the entries, so references to entries stay good until the reset.
        if (number / kChunk >= r.chunks_.size())
            r.chunks_.push_back(std::make_unique<Entry[]>(kChunk));
    }
    Entry& e = r.At(number);
    e.obj = engine::Ref<engine::Object>(comp);
    e.gameObjectID = id.GameObjectID();
    e.text = static_cast<std::uint32_t>(r.textEnds_.size() - 1);
    e.componentID = id.ComponentID();
    e.owner = r.OwnerIndex(id.OwnerID());
    e.ownerByte = id.OwnerID().present() ? id.OwnerID().AsByte() : 3;
    e.sid = id.Sid();
    e.ofComponent = ofComponent;
    e.used = true;
    r.Index(id, number);
    r.bySlot_[comp->slot()] = number + 1;
    r.entrySlots_.Set(comp->slot());
    // An id destroyed in play and taken again (a peer that left frees its id,
    // and the next to join counts that id's range from its start) names the
    // new object: it finds it here, and a peer that joins is not told to
    // destroy it.
    r.destroyedMapObjects_.Remove(id);
    return true;
}

// The object itself is component 0 and its parts count from 1 in the order the engine lists them,
// so peers must have the same parts in the same order. The first refusal ends the walk, and what
// was registered before it stays registered.
bool Registry::RegisterGameObject(const NID& baseID, engine::GameObject& go) {
    if (!RegisterObject(baseID, &go)) return false;
    std::vector<engine::Component*> all = go.GetComponentsInChildren<engine::Component>(true);
    std::uint16_t n = 1;
    for (engine::Component* c : all) {
        // Parts that only draw take no number (renderers and their mesh data).
        std::string_view type = c->GetType().name();
        if (type.find("Renderer") != std::string_view::npos || type == "engine.MeshFilter")
            continue;
        // The limit is on all the components found, those skipped above included. A skipped part
        // uses no number: the next one registered takes it.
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

// The number is used up even if registering is refused, so the ids that follow do not shift.
void Registry::RegisterDeterminsiticGameObject(engine::GameObject& go) {
    RegisterGameObject(AllocateDeterministicID(), go);
}
void Registry::RegisterSceneryGameObject(engine::GameObject& go) {
    RegisterGameObject(AllocateSceneryID(), go);
}
void Registry::RegisterDeterminsiticObject(engine::Object& obj) {
    // The id's name takes no part in registering.
    RegisterObject(
        NID(Connect::SessionID(), PID::TargetServer(), Instance().deterministicCount_++, 0), &obj);
}

void Registry::SetOwnerShip(engine::GameObject& go, const PID& pid) {
    for (NetworkObject* n : go.GetComponentsInChildren<NetworkObject>(true)) n->NetworkSetup(pid);
}

// Singletons are numbered before the level's objects, so adding, removing or moving a name here
// can shift the ids of all that comes after it, and every peer needs the same list.
const std::vector<std::string_view>& Registry::SceneSingletonOrder() {
    static const std::vector<std::string_view> order = {"Connect",
                                                        "JoinScreen",
                                                        "HeroController",
                                                        "EffectsController",
                                                        "GameModeController",
                                                        "ProjectileController",
                                                        "Map",
                                                        "MissionScreenController",
                                                        "Helicopter2D",
                                                        "SmoothSyncingTest",
                                                        "NewCustomCampaignMenu",
                                                        "HeroSelectController"};
    return order;
}

namespace {
// The first object, active or not, with a component of the named class.
engine::GameObject* SceneObjectOf(std::string_view className) {
    // The hub is asked for directly, without a search of the scene, so it is found in every case
    // and takes the first number.
    if (className == "Connect") return &Connect::HubObject();
    const engine::TypeInfo* type = engine::TypeInfo::Find(className);
    if (!type) return nullptr;
    for (engine::GameObject* go : engine::Engine::Current().AllObjects())
        for (const auto& c : go->components())
            if (c && c->GetType().IsA(*type)) return go;
    return nullptr;
}
}  // namespace

void Registry::RegisterDeterministicObjects() {
    // Has to come first: it sets the counter back to 0 and empties the tables, so that old entries
    // cannot refuse the new ones.
    Reset();
    for (std::string_view name : SceneSingletonOrder())
        if (engine::GameObject* go = SceneObjectOf(name)) RegisterDeterminsiticGameObject(*go);
}

void Registry::OnFirstFrame() {
    if (ConnectionLayer* layer = Connect::Layer())
        for (auto& [id, rec] : layer->PlayerIDPairs())
            rec.haveRequestedSyncStateFromPlayer = rec.haveSentSyncStateToPlayer = false;
}

// Forgets the scene but keeps what outlives it: the join sync hooks, the exiting flag and the
// marks of a join sync under way. Pointers to entries are invalid afterwards, as the chunks are
// released.
void Registry::Reset() {
    Registry& r = Instance();
    r.chunks_.clear();
    r.made_ = 0;
    r.freed_.clear();
    r.others_.clear();
    r.bySlot_.clear();
    r.entrySlots_.Clear();
    r.entriesFixedOrderEnd_ = 0;
    r.groupChunks_.clear();
    r.groups_ = 0;
    r.runs_.clear();
    r.groupMembers_ = 0;
    r.elsewhere_.clear();
    r.groupFinder_ = nullptr;
    r.groupSlots_.Clear();
    r.componentsToSync_.clear();
    InstantiationController::Clear();
    r.textChars_.clear();
    r.textEnds_.clear();
    r.owners_.clear();
    r.destroyedMapObjects_.clear();
    r.destroyedBeforeMade_.clear();
    r.deadDoodads_.clear();
    r.collapsedDoodads_.clear();
    r.playersThatIHaveSyncedWith_.clear();
    ResetIDs();
}

NID Registry::GetNID(engine::Object& comp) {
    Registry& r = Instance();
    // An entry whose object has died gives no id here, even though its number is still taken.
    if (const Entry* e = r.EntryOfObject(comp); e && e->obj) return r.IdOf(*e);
    Member m;
    return r.MemberOfObject(comp, m) ? r.IdOf(m) : NID::NoID();
}

// The destroyed list is asked first, so an id on it names nothing even while its object is still
// alive here.
engine::Object* Registry::GetObject(NID key) {
    Registry& r = Instance();
    if (r.destroyedMapObjects_.Contains(key)) return nullptr;
    if (const std::uint32_t found = r.Find(key)) return r.At(found - 1).obj.get();
    Member m;
    return r.FindMember(key, m) ? r.MemberObject(m) : nullptr;
}

// Unlike GetObject this ignores the destroyed list: it tells whether a living object holds the id,
// which is what would make RegisterObject refuse it.
bool Registry::IsKeyInUse(const NID& key) {
    Registry& r = Instance();
    if (const std::uint32_t found = r.Find(key)) return static_cast<bool>(r.At(found - 1).obj);
    Member m;
    return r.FindMember(key, m) && r.MemberObject(m);
}

// An id that was never registered and is not on the list is unknown, not destroyed, and answers
// false.
bool Registry::IsDestroyed(const NID& key) {
    Registry& r = Instance();
    if (r.destroyedMapObjects_.Contains(key)) return true;
    if (const std::uint32_t found = r.Find(key)) return !r.At(found - 1).obj;
    Member m;
    return r.FindMember(key, m) && !r.MemberObject(m);
}

std::size_t Registry::Count() {
    const Registry& r = Instance();
    // With 10 entries made, 2 of them freed and 300 record members this is 308. An object that has
    // died still counts until its id is taken again or the registry resets.
    return r.made_ - r.freed_.size() + r.groupMembers_;
}

std::size_t Registry::Records() {
    return Instance().groups_;
}

std::map<std::uint64_t, std::pair<NID, engine::Ref<NetworkObject>>>& Registry::ComponentsToSync() {
    return Instance().componentsToSync_;
}
IdList& Registry::DestroyedMapObjects() {
    return Instance().destroyedMapObjects_;
}

// The counters stand at the next number to give out: with 120 given, 119 has been made and 120 has
// not. Scenery numbers are compared after taking off kSceneryFirst. Only the host's ids can
// qualify.
bool Registry::NotMadeYet(const NID& id) const {
    if (!id.OwnerID().present() || !(id.OwnerID() == PID::TargetServer())) return false;
    const std::uint32_t n = id.GameObjectID();
    return n < kSceneryFirst ? n >= deterministicCount_ : n - kSceneryFirst >= sceneryCount_;
}

// Call it after the object is registered: a network object without an id is passed over.
bool Registry::DestroyedBeforeItWasMade(engine::GameObject& go) {
    IdList& kept = Instance().destroyedBeforeMade_;
    if (kept.empty()) return false;
    bool named = false;
    for (NetworkObject* net : go.GetComponentsInChildren<NetworkObject>(true)) {
        const NID id = GetNID(*net);
        if (id == NID::NoID() || !kept.Contains(id)) continue;
        // The walk goes on after a match, so that every id of this object leaves the list and none
        // is left to name a later one.
        kept.Remove(id);
        named = true;
    }
    return named;
}

std::size_t Registry::DestroyedBeforeMadeCount() {
    return Instance().destroyedBeforeMade_.size();
}
IdList& Registry::DeadDoodads() {
    return Instance().deadDoodads_;
}
IdList& Registry::CollapsedDoodads() {
    return Instance().collapsedDoodads_;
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
// Handed out by reference so that callers can set it; Reset does not clear it.
bool& Registry::IsExiting() {
    return Instance().isExiting_;
}
// Replaces the whole set, so a hook left empty in `hooks` is empty from now on, whatever was set
// before.
void Registry::SetJoinSyncHooks(JoinSyncHooks hooks) {
    Instance().hooks_ = std::move(hooks);
}
const JoinSyncHooks& Registry::Hooks() {
    return Instance().hooks_;
}
