#pragma once
// The persistent object that owns the asset services for the whole run. The boot
// creates it from the "GameSystems" template; when it wakes it builds the
// content-load queue, the bundle loader and manager, the content loader, the
// resource manager and the service updater, registers the persistent content and
// reports itself ready.

#include <memory>
#include <string>
#include <vector>

#include "core/assets/asset_bundle_manager.hpp"
#include "core/assets/content_loaders.hpp"
#include "core/assets/game_resource_manager.hpp"
#include "core/boot/initializer.hpp"
#include "core/boot/service_updater.hpp"
#include "core/singletons/corvane_singleton.hpp"

namespace DovrinGames::Systems {

class GameSystems final : public Corvane::PersistentSingleton<GameSystems>,
                          public Corvane::IPreInitializationWorker {
    KAVOX_COMPONENT(GameSystems, Corvane::PersistentSingleton<GameSystems>)

  public:
    static constexpr int FN_NETWORK_VERSION = 1000;

    GameSystems() = default;
    GameSystems(const GameSystems& o);

    // The services; null before the component wakes and after it is destroyed.
    static Corvane::AssetManagement::IAssetBundleManager* BundleManager();
    static ::DovrinGames::Systems::ResourceManager* ResourceManager();
    static Corvane::ServiceUpdater* ServiceUpdater();
    // Nothing sets it: bundles load straight from their files.
    static Corvane::IO::IIoWrapper* IoWrapper() { return nullptr; }

    bool Initialized() const override { return initialized_; }
    Corvane::InitializationCompleteEvent& InitializationComplete() override {
        return initializationComplete_;
    }

    const std::string& FnServerUrl() const { return fnServerUrl; }
    const std::string& AnalyticsServerUrl() const { return analyticsServerUrl; }
    int FnVersion() const { return FN_NETWORK_VERSION; }
    int VersionNumber() const { return versionNumber; }
    const std::string& BuildDate() const { return buildDateString; }

    // Template data.
    std::string fnServerUrl;
    std::string analyticsServerUrl;
    std::vector<std::string> persistentBundles;
    std::vector<std::string> persistentResources;
    int versionNumber = 0;
    std::string buildDateString;

    void Awake() override;
    void OnDestroy() override;

  private:
    bool initialized_ = false;
    Corvane::InitializationCompleteEvent initializationComplete_;
};

}  // namespace DovrinGames::Systems
