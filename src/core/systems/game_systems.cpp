/*
 * Builds the asset services when the component wakes and publishes three of them through
 * per-engine slots that the static getters read. Awake wires them from the queue upwards,
 * registers the persistent content and then signals completion. OnDestroy only empties the slots;
 * the services themselves stay alive in the kept list.
 */
#include "core/systems/game_systems.hpp"

namespace DovrinGames::Systems {

namespace {

using Corvane::AssetManagement::AssetBundleManager;
using Corvane::AssetManagement::Loaders::BundlesContentLoader;
using Corvane::AssetManagement::Loaders::LoadQueue;
using Corvane::AssetManagement::Loaders::StreamingAssetsBundleLoader;

// Everything the wake step builds. The queue and the updater outlive the
// component (their "ServiceUpdater" object survives it), so each set is kept for
// the engine's life; the three public slots are what readers see.
struct ServiceSet {
    std::unique_ptr<LoadQueue> queue;
    std::unique_ptr<StreamingAssetsBundleLoader> bundleLoader;
    std::unique_ptr<AssetBundleManager> bundleManager;
    std::unique_ptr<BundlesContentLoader> contentLoader;
    std::unique_ptr<::DovrinGames::Systems::ResourceManager> resourceManager;
    std::unique_ptr<Corvane::ServiceUpdater> serviceUpdater;
    // Tears down in the reverse of the build order, since the later services were constructed over
    // references to the earlier ones.
    ~ServiceSet() {
        // The updater first: it stops ticking the queue before the queue goes.
        serviceUpdater.reset();
        resourceManager.reset();
        contentLoader.reset();
        bundleManager.reset();
        bundleLoader.reset();
        queue.reset();
    }
};

struct Slots {
    // These three pointers own nothing; they refer to services inside a set held by `kept`.
    Corvane::AssetManagement::IAssetBundleManager* bundleManager = nullptr;
    ::DovrinGames::Systems::ResourceManager* resourceManager = nullptr;
    Corvane::ServiceUpdater* serviceUpdater = nullptr;
    // A component that wakes after an earlier one was destroyed adds its own set here beside the
    // old one.
    std::vector<std::unique_ptr<ServiceSet>> kept;
};

engine::EngineLocal<Slots> g_slots;

}  // namespace

// Only the template data is copied: the copy starts uninitialised, with a completion event of its
// own.
GameSystems::GameSystems(const GameSystems& o)
    : Corvane::PersistentSingleton<GameSystems>(o),
      fnServerUrl(o.fnServerUrl),
      analyticsServerUrl(o.analyticsServerUrl),
      persistentBundles(o.persistentBundles),
      persistentResources(o.persistentResources),
      versionNumber(o.versionNumber),
      buildDateString(o.buildDateString) {}

Corvane::AssetManagement::IAssetBundleManager* GameSystems::BundleManager() {
    return g_slots->bundleManager;
}

::DovrinGames::Systems::ResourceManager* GameSystems::ResourceManager() {
    return g_slots->resourceManager;
}

Corvane::ServiceUpdater* GameSystems::ServiceUpdater() {
    return g_slots->serviceUpdater;
}

void GameSystems::Awake() {
    Corvane::PersistentSingleton<GameSystems>::Awake();
    // Going on would build a second set and point the slots away from the registered component's
    // services.
    if (Instance() != this) return;  // a duplicate: on its way out

    auto set = std::make_unique<ServiceSet>();
    set->queue = std::make_unique<LoadQueue>();
    set->bundleLoader = std::make_unique<StreamingAssetsBundleLoader>(*set->queue, IoWrapper());
    set->bundleManager = std::make_unique<AssetBundleManager>(*set->bundleLoader);
    set->contentLoader = std::make_unique<BundlesContentLoader>(*set->bundleManager, *set->queue);
    set->resourceManager = std::make_unique<DovrinGames::Systems::ResourceManager>(
        *set->contentLoader, *set->bundleManager);
    set->serviceUpdater = std::make_unique<Corvane::ServiceUpdater>();
    set->serviceUpdater->RegisterService(*set->queue);

    Slots& slots = g_slots.get();
    slots.bundleManager = set->bundleManager.get();
    slots.resourceManager = set->resourceManager.get();
    slots.serviceUpdater = set->serviceUpdater.get();
    for (const auto& name : persistentBundles)
        slots.resourceManager->RegisterPersistentBundle(name);
    for (const auto& key : persistentResources) slots.resourceManager->RegisterPersistentAsset(key);
    // Moving the unique_ptr leaves the set where it is on the heap, so the raw pointers stored
    // above stay valid.
    slots.kept.push_back(std::move(set));

    // Set before the event fires, so a listener that asks Initialized() already gets true.
    initialized_ = true;
    initializationComplete_(*this);
}

void GameSystems::OnDestroy() {
    // A duplicate must leave the live services published. The test has to precede the base step,
    // which clears Instance().
    if (Instance() == this) {
        Slots& slots = g_slots.get();
        slots.bundleManager = nullptr;
        slots.resourceManager = nullptr;
        slots.serviceUpdater = nullptr;
    }
    Corvane::PersistentSingleton<GameSystems>::OnDestroy();
}

}  // namespace DovrinGames::Systems

KAVOX_REGISTER(DovrinGames::Systems::GameSystems) {}
