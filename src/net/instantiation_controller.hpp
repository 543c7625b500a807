#pragma once
// Objects that appear during play are made on every peer from the same template
// under the same id. A template travels as its key, a hash of its name: the
// spawnable list grows as levels load, so a peer that played other levels
// first holds the same templates in another order than one that joined fresh.
// Buffered instantiations are replayed to peers that join later: by their
// creator for its own objects, by the host for scene-owned ones.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/type_info.hpp"
#include "net/ids.hpp"
#include "net/wire_value.hpp"

class NetworkObject;

namespace Networking {
// One template of the spawnable list.
struct SpawnablePrefab {
    std::string ResourceName;        // the engine template's name
    std::string LegacyResourceName;  // the older name level data uses
};
}  // namespace Networking

class InstantiationController {
    KAVOX_TYPE(InstantiationController, void)

  public:
    struct InstantiatedPrefab {
        std::int32_t prefabIndex = -1;
        engine::Ref<NetworkObject> instance;
        std::vector<std::uint8_t> data;
    };

    // The spawnable list, the same on every peer. Legacy names must be unique
    // ignoring case.
    static void SetSpawnables(std::vector<Networking::SpawnablePrefab> list);
    // Adds one template at the end unless the list names it already.
    static void AddSpawnable(Networking::SpawnablePrefab prefab);
    // The key a template travels as (never negative), the same on every peer.
    static std::int32_t SpawnKey(const std::string& resourceName);
    // A spawnable template's key, or -1; the template a key names, or null.
    static std::int32_t GetPrefabIndex(const engine::GameObject& prefab);
    static engine::GameObject* GetPrefabFromIndex(std::int32_t index);
    static engine::GameObject* GetPrefabFromLegacyResourceName(const std::string& name);
    static engine::GameObject* GetPrefabFromResourceName(const std::string& name);

    static engine::GameObject* NetworkedInstantiate(const PID& playerID, engine::GameObject& prefab,
                                                    engine::Vector3 position,
                                                    engine::Quaternion rotation,
                                                    const std::vector<WireValue>& data,
                                                    bool bufferThisRPC, bool executeImmediately);
    static void InstantiateRPC(std::int32_t indexOfPrefab, PID playerID, NID networkID,
                               engine::Vector3 position, engine::Quaternion rotation,
                               std::vector<std::uint8_t> instantiationDataAsBytes, bool buffer);
    static void InitializeInstance(engine::GameObject& obj, std::int32_t prefabIndex,
                                   const PID& playerID, const NID& baseID,
                                   const std::vector<std::uint8_t>& bytes, bool buffer);
    static void SendInstantiatedPrefabs(const PID& senderID);
    static void SendSceneOwnedObjects(const PID& senderID);
    static void DeregisterPlayer(const PID& playerID);
    static void Destroy_Networked(engine::GameObject* go);
    static void Destroy_Local(engine::GameObject* go);
    // An object of this peer's that has left play though it stays (a pickup
    // taken and hidden): peers joining later are no longer given it.
    static void Unbuffer(engine::GameObject& go);
    static void Clear();

    static std::size_t BufferedCount();
    static std::size_t SceneOwnedCount();
};

namespace Networking {
// Local copy under a fresh id of this peer, made on every other peer too.
engine::GameObject* Instantiate(engine::GameObject& prefab, engine::Vector3 position,
                                engine::Quaternion rotation,
                                const std::vector<WireValue>& data = {},
                                bool executeImmediately = false);
// The same, replayed to peers that join later.
engine::GameObject* InstantiateBuffered(engine::GameObject& prefab, engine::Vector3 position,
                                        engine::Quaternion rotation,
                                        const std::vector<WireValue>& data = {},
                                        bool executeImmediately = false);
// Owned by the host, whoever it is; replayed by the host.
engine::GameObject* InstantiateSceneOwned(engine::GameObject& prefab, engine::Vector3 position,
                                          engine::Quaternion rotation,
                                          const std::vector<WireValue>& data = {},
                                          bool executeImmediately = false);
}  // namespace Networking
