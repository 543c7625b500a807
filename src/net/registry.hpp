#pragma once
// Network ids to objects and back, the same on every peer: the scene singletons
// and the level's objects take numbers in a fixed order, objects made during play
// take numbers from their peer's own range (10000 x peer id + counter).
//
// It also keeps the scene's lists of destroyed objects and of dead and collapsed
// doodads that a joining peer is sent, and answers join requests (see
// registry_join_sync.cpp). Each engine (peer) has its own registry.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/type_info.hpp"
#include "net/object_resolver.hpp"
#include "net/replacement_block.hpp"
#include "net/vantor_stream.hpp"

class NetworkObject;

// The game areas that own blocks and doodads (terrain, level objects) answer the
// join sync through these hooks; without them those parts of the sync are empty.
struct JoinSyncHooks {
    // Block state of a registered object, or false when it is not a block.
    std::function<bool(engine::Object& obj, bool& destroyed, GroundType& replacement,
                       bool& isFallingBlock)>
        blockInfo;
    // Replacement information received for a block. Returns false when the id is
    // not a block here.
    std::function<bool(engine::Object& obj, GroundType type)> setReplacement;
    // Destroys a block without collapsing its neighbours.
    std::function<void(engine::Object& obj)> destroyBlock;
    // Runs a doodad's death or collapse; false when the object is not a doodad.
    std::function<bool(engine::Object& obj)> killDoodad;
    std::function<bool(engine::Object& obj)> collapseDoodad;
};

class Registry {
    KAVOX_TYPE(Registry, void)

  public:
    // This engine's registry.
    static Registry& Instance();

    // ---- ids ----
    static NID AllocateDeterministicID();
    // A run-time id from this peer's own range: object numbers 10000 x peer id up
    // to 10000 x peer id + 9999. Past the range's end there is none (NID::NoID(),
    // with one warning a scene): ranges never overlap, and the next scene starts
    // the count again.
    static NID AllocatePlayerUniqueID();
    static std::uint32_t GetNewDynnamicID();
    static void ResetIDs();
    static constexpr std::uint32_t kIdsPerPeer = 10000;
    // Whether `id` is a run-time id from `peer`'s own range.
    static bool IsInRangeOf(const NID& id, const PID& peer);

    // ---- registration ----
    static void RegisterDeterminsiticGameObject(engine::GameObject& go);
    static void RegisterDeterminsiticObject(engine::Object& obj);
    static bool RegisterGameObject(const NID& baseID, engine::GameObject& go);
    static bool RegisterObject(const NID& id, engine::Object* comp);
    static void SetOwnerShip(engine::GameObject& go, const PID& pid);

    // The scene singletons in their fixed order, by class name. Each one that is
    // in the scene (woken or not) takes the next fixed-order number; a missing one
    // takes none. The session hub is always there.
    static const std::vector<std::string_view>& SceneSingletonOrder();
    // Resets and numbers the scene singletons. The scene's registry does this when
    // it wakes, before the level's objects take their numbers.
    static void RegisterDeterministicObjects();
    // The scene's first frame: every peer gets a join sync of its own again.
    static void OnFirstFrame();
    static void Reset();

    // ---- look-ups ----
    static NID GetNID(engine::Object& comp);
    static engine::Object* GetObject(NID key);
    static bool IsKeyInUse(const NID& key);
    static bool IsDestroyed(const NID& key);
    static std::size_t Count();
    // Objects whose property sync is on, in id order.
    static std::map<std::uint64_t, std::pair<NID, engine::Ref<NetworkObject>>>& ComponentsToSync();
    static std::vector<NID>& DestroyedMapObjects();
    static std::vector<NID>& DeadDoodads();
    static std::vector<NID>& CollapsedDoodads();
    static const std::vector<PID>& PlayersThatIHaveSyncedWith();
    static void AddDeadDoodad(const NID& id);
    static void AddCollapsedDoodad(const NID& id);
    static bool& IsExiting();

    static void SetJoinSyncHooks(JoinSyncHooks hooks);
    static const JoinSyncHooks& Hooks();

    // ---- join sync (remote calls) ----
    static void RequestNetworkObjectSync(PID requestee);
    static void ReceiveReplacementBlocks(std::vector<ReplacementBlock> replacedBlocks);
    static void RecieveDestroyedBlocks(std::vector<NID> destroyedBlocks);
    static void RecieveSync(VantorStream stream);
    static void RecieveDestroyedMapObjectBatch(std::vector<NID> nids);
    static void RecieveDeadDoodadsBatch(std::vector<NID> deadNIDs);
    static void RecieveCollapsedDoodadsBatch(std::vector<NID> collapsedNIDs);
    static void SyncedWith(PID playerPID);
    static constexpr std::size_t kBatchSize = 100;

    // The wire's view of this engine's registry (objects travel as their ids).
    static const ObjectResolver* Resolver();

    static std::uint64_t KeyOf(const NID& id);

  private:
    struct Entry {
        NID id;
        engine::Ref<engine::Object> obj;
    };
    std::map<std::uint64_t, Entry> components_;
    std::unordered_map<std::uint64_t, NID> keys_;  // by object slot and generation
    std::map<std::uint64_t, std::pair<NID, engine::Ref<NetworkObject>>> componentsToSync_;
    std::vector<PID> playersThatIHaveSyncedWith_;
    std::vector<std::string> registationOrder_;
    std::vector<NID> destroyedMapObjects_;
    std::vector<NID> deadDoodads_;
    std::vector<NID> collapsedDoodads_;
    std::uint32_t deterministicCount_ = 0;
    std::uint32_t dynamicCount_ = 0;
    bool isExiting_ = false;
    bool warnedRangeEnd_ = false;
    JoinSyncHooks hooks_;

    friend void SendBatches(const std::vector<NID>& list, const PID& to, const char* method);
};
