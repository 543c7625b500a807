#pragma once
// Network ids to objects and back, the same on every peer: the scene singletons
// and the level's objects take numbers in a fixed order, objects made during play
// take numbers from their peer's own range (10000 x peer id + counter).
//
// It also keeps the scene's lists of destroyed objects and of dead and collapsed
// doodads that a joining peer is sent, and answers join requests (see
// registry_join_sync.cpp). Each engine (peer) has its own registry.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/type_info.hpp"
#include "net/object_resolver.hpp"
#include "net/replacement_block.hpp"
#include "net/vantor_stream.hpp"

class NetworkObject;

// A list of ids in the order they were added, with a set of their keys so that
// asking whether it holds an id costs no walk over it.
class IdList {
  public:
    void push_back(const NID& id);
    // Takes every entry of the id off the list (none: nothing changes).
    void Remove(const NID& id);
    void clear();
    bool Contains(const NID& id) const;
    std::size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }
    const NID& operator[](std::size_t i) const { return ids_[i]; }
    std::vector<NID>::const_iterator begin() const { return ids_.begin(); }
    std::vector<NID>::const_iterator end() const { return ids_.end(); }
    const std::vector<NID>& ids() const { return ids_; }

  private:
    std::vector<NID> ids_;
    std::unordered_set<std::uint64_t> keys_;
};

// The game areas that own blocks and doodads (terrain, level objects) answer the
// join sync through these hooks; without them those parts of the sync are empty.
struct JoinSyncHooks {
    // Block state of a registered object, or false when it is not a block;
    // `sendsState` says whether its state goes in the join sync.
    std::function<bool(engine::Object& obj, bool& destroyed, GroundType& replacement,
                       bool& sendsState)>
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

// One bit for each object slot: whether an object of the slot may be in a
// hashed or searched look-up. A bit set stays set until the registry resets
// (the slot's next object may be looked for in vain); a bit clear is a sure no.
class SlotBits {
  public:
    void Set(std::uint32_t slot) {
        const std::size_t word = slot / 64;
        if (word >= words_.size()) words_.resize(std::max(word + 1, 2 * words_.size()));
        words_[word] |= std::uint64_t{1} << (slot % 64);
    }
    bool Has(std::uint32_t slot) const {
        const std::size_t word = slot / 64;
        return word < words_.size() && ((words_[word] >> (slot % 64)) & 1u) != 0;
    }
    // Keeps the room: the next level takes about as many slots.
    void Clear() { std::fill(words_.begin(), words_.end(), std::uint64_t{0}); }

  private:
    std::vector<std::uint64_t> words_;
};

class Registry {
    KAVOX_TYPE(Registry, void)

  public:
    // This engine's registry.
    static Registry& Instance();

    // ---- ids ----
    static NID AllocateDeterministicID();
    // A fixed-order id from the level dressing's own count, which starts at
    // kSceneryFirst: the pictures a level stands about its play take their ids
    // from here, so that how much scenery a level carries moves no other
    // object's id, nor any draw seeded by one. Every peer places the same
    // pictures in the same order, so these ids agree too.
    static NID AllocateSceneryID();
    static constexpr std::uint32_t kSceneryFirst = 0x40000000u;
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
    // Registers a picture of the level's dressing under AllocateSceneryID.
    static void RegisterSceneryGameObject(engine::GameObject& go);
    static bool RegisterGameObject(const NID& baseID, engine::GameObject& go);
    static bool RegisterObject(const NID& id, engine::Object* comp);
    static void SetOwnerShip(engine::GameObject& go, const PID& pid);

    // A game object's own parts numbered one after another from the fixed-order
    // counter and kept as one record instead of an entry each (a level's blocks,
    // nearly all of its ids). `parts` are, in number order, the object's
    // transform, the object, then components on it; a null part is a number kept
    // for later that the record never answers for (it can be registered on its
    // own). `firstOf` tells, for a game object, its record's first number + 1
    // (0: none): the game area that makes records keeps that number with the
    // object. Parts that do not fit a record (one on another object, more than
    // two components, the object registered already, ...) are registered one by
    // one under the same numbers. Answers the first number's id.
    using GroupFinder = std::uint32_t (*)(const engine::GameObject& go);
    static NID RegisterDeterministicGroup(engine::GameObject& go,
                                          std::span<engine::Object* const> parts,
                                          GroupFinder firstOf);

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
    // The objects whose ids are kept as one record each (a level's blocks).
    static std::size_t Records();
    // Objects whose property sync is on, in id order.
    static std::map<std::uint64_t, std::pair<NID, engine::Ref<NetworkObject>>>& ComponentsToSync();
    static IdList& DestroyedMapObjects();
    // The ids of the host's list of destroyed objects that named nothing here
    // when it came, of level objects this peer has not made yet (a late copy's
    // palm grows its coconuts after the join sync). An object made later under
    // one of them is gone on the host already: whether one of `go`'s network
    // objects is named there (it is taken off the list then).
    static bool DestroyedBeforeItWasMade(engine::GameObject& go);
    // The most such ids kept; the host's list past them names nothing more here.
    static constexpr std::size_t kMostDestroyedBeforeMade = 4096;
    static std::size_t DestroyedBeforeMadeCount();
    static IdList& DeadDoodads();
    static IdList& CollapsedDoodads();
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
    // Whether the states being packed or applied now are the join sync's (its
    // `RecieveSync`), not a state asked for or sent in play: what only a
    // joiner's first copy of an object needs travels there alone.
    static bool InJoinSyncStates();
    // The peer whose join sync this peer is packing the states of now (no
    // peer outside it, and for a state packed in the join sync's form in play).
    static PID JoinSyncRequestee();
    // The states packed or applied while one lives are the join sync's.
    class JoinSyncStates {
      public:
        JoinSyncStates();
        ~JoinSyncStates();
        JoinSyncStates(const JoinSyncStates&) = delete;
        JoinSyncStates& operator=(const JoinSyncStates&) = delete;
    };

    // The wire's view of this engine's registry (objects travel as their ids).
    static const ObjectResolver* Resolver();

    static std::uint64_t KeyOf(const NID& id);

  private:
    // One registered object and its id, kept in parts: a level registers every
    // block with its components, so an entry is kept small.
    struct Entry {
        engine::Ref<engine::Object> obj;
        std::uint32_t gameObjectID = 0;
        std::uint32_t text = 0;  // index of the object's name in textEnds_
        std::uint16_t componentID = 0;
        std::uint16_t owner = 0;     // index of the owner in owners_
        std::uint8_t ownerByte = 0;  // the owner's value when it was registered
        SID sid;
        bool ofComponent = false;  // the text form adds the component's class
        bool used = false;         // false once its id is free again
    };
    // The owners of the ids, each the very id object it was registered with
    // (the own id can change in place), kept once each: there are a few.
    std::vector<PID> owners_;
    std::uint16_t OwnerIndex(const PID& owner);
    // The id an entry was registered under, named with the object's text form.
    NID IdOf(const Entry& e) const;
    static std::uint64_t KeyOf(const Entry& e);

    // The entries lie in chunks that never move, numbered in the order they
    // were made; a freed entry's number is taken again by the next one made.
    static constexpr std::uint32_t kChunk = 1024;
    std::vector<std::unique_ptr<Entry[]>> chunks_;
    std::uint32_t made_ = 0;
    std::vector<std::uint32_t> freed_;
    Entry& At(std::uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }
    const Entry& At(std::uint32_t index) const { return chunks_[index / kChunk][index % kChunk]; }
    // The entries by id's key and by the registered object's slot, each the
    // entry's number + 1; the entry's reference tells a later object of the slot
    // apart. Few objects are entries (the level's blocks are records).
    std::unordered_map<std::uint64_t, std::uint32_t> others_;
    std::unordered_map<std::uint32_t, std::uint32_t> bySlot_;
    SlotBits entrySlots_;  // the slots bySlot_ has held since the reset
    // Past the largest object number of an entry with a host's fixed-order id:
    // a record's numbers from here on are nobody's entry.
    std::uint32_t entriesFixedOrderEnd_ = 0;
    // The entry's number + 1 of an id, or 0.
    std::uint32_t Find(const NID& id) const;
    void Index(const NID& id, std::uint32_t number);
    void Unindex(const NID& id);
    const Entry* EntryOfObject(const engine::Object& o) const;

    // A record of one game object's fixed-order ids (see
    // RegisterDeterministicGroup), 32 bytes. Its transform and the object take
    // the first two numbers; its components (a block and its collider) are known
    // by their slots and generations. What its numbers are is its run's.
    static constexpr std::size_t kGroupComponents = 2;
    static constexpr std::size_t kGroupNumbers = 8;
    struct Group {
        engine::Ref<engine::GameObject> go;  // its slot and generation as registered
        std::array<std::uint32_t, kGroupComponents> slots{};
        std::array<std::uint32_t, kGroupComponents> generations{};
    };
    // Records made one after another that share a session, a count of numbers
    // and the numbers kept with no part, each taking the numbers right after
    // the one before (a level's earth blocks, nearly all of its records, make
    // a few long runs): record `group + i` of the run has its numbers from
    // `first + i * count`.
    struct Run {
        std::uint32_t group = 0;  // the run's first record
        std::uint32_t first = 0;  // that record's first number
        SID sid;
        std::uint8_t count = 0;
        std::uint8_t kept = 0;  // bit k: number first + k was kept, no part
    };
    // A number of a record that has a part: the record's place, its run's and
    // the offset.
    struct Member {
        std::uint32_t group = 0;
        std::uint32_t run = 0;
        std::uint8_t offset = 0;
    };
    // The records lie in chunks that never move, in the order of their numbers.
    std::vector<std::unique_ptr<Group[]>> groupChunks_;
    std::uint32_t groups_ = 0;
    std::vector<Run> runs_;           // in the order of their records
    std::uint32_t groupMembers_ = 0;  // numbers of records that have a part
    // The numbers of records whose part died and that are entries now, each as
    // its record's place times kGroupNumbers plus its offset (few: a number
    // taken again after its part died).
    std::unordered_set<std::uint64_t> elsewhere_;
    bool Elsewhere(std::uint32_t group, std::uint8_t offset) const {
        return !elsewhere_.empty() &&
               elsewhere_.count(std::uint64_t{group} * kGroupNumbers + offset) != 0;
    }
    GroupFinder groupFinder_ = nullptr;
    // The slots of the records' objects: only an object of one of them asks
    // the finder (a doodad's dozens of parts are registered one by one and
    // each would ask it otherwise).
    SlotBits groupSlots_;
    Group& GroupAt(std::uint32_t i) { return groupChunks_[i / kChunk][i % kChunk]; }
    const Group& GroupAt(std::uint32_t i) const { return groupChunks_[i / kChunk][i % kChunk]; }
    // The first number of record `group` of run `run`.
    std::uint32_t FirstOf(std::uint32_t group, std::uint32_t run) const {
        const Run& r = runs_[run];
        return r.first + (group - r.group) * r.count;
    }
    // The place past the last record of run `run`.
    std::uint32_t RunEnd(std::uint32_t run) const {
        return run + 1 < runs_.size() ? runs_[run + 1].group : groups_;
    }
    bool AddGroup(engine::GameObject& go, std::span<engine::Object* const> parts,
                  GroupFinder firstOf, std::uint32_t first, SID sid);
    // The record holding `number`, with its run, as a member of offset 0
    // (false: none).
    bool GroupOf(std::uint32_t number, Member& m) const;
    bool FindMember(const NID& id, Member& m) const;
    bool MemberOfObject(const engine::Object& o, Member& m) const;
    // The part a member number names while it lives, else null.
    engine::Object* MemberObject(const Member& m) const;
    NID IdOf(const Member& m) const;
    std::uint64_t KeyOf(const Member& m) const;

    std::map<std::uint64_t, std::pair<NID, engine::Ref<NetworkObject>>> componentsToSync_;
    std::vector<PID> playersThatIHaveSyncedWith_;
    int joinSyncStates_ = 0;               // the join sync's states being packed or applied
    PID joinSyncRequestee_ = PID::NoID();  // the peer they are packed for
    // The names of the registered objects as they were registered, end to end
    // in one buffer, each ending at its entry of textEnds_. A level's blocks
    // are named by their cells, so nearly every name is new; an object and its
    // components, registered one after another, share theirs.
    std::string textChars_;
    std::vector<std::uint32_t> textEnds_;
    std::string_view TextAt(std::uint32_t index) const;
    // Whether `id` is a fixed-order id (the main count's or the scenery's)
    // this peer has not given out yet.
    bool NotMadeYet(const NID& id) const;
    IdList destroyedMapObjects_;
    IdList destroyedBeforeMade_;
    IdList deadDoodads_;
    IdList collapsedDoodads_;
    std::uint32_t deterministicCount_ = 0;
    std::uint32_t sceneryCount_ = 0;
    std::uint32_t dynamicCount_ = 0;
    bool isExiting_ = false;
    bool warnedRangeEnd_ = false;
    JoinSyncHooks hooks_;

    friend void SendBatches(const std::vector<NID>& list, const PID& to, const char* method);
};
