#pragma once
// The game's resource manager: the persistent content (bundles and resources
// loaded once at start-up and kept for the whole run), whether a scene can be
// entered yet, and a synchronous typed load.

#include <memory>
#include <string>
#include <vector>

#include "core/assets/resource_manager.hpp"
#include "engine/resources/asset.hpp"

namespace DovrinGames::Systems {

class ResourceManager : public Corvane::AssetManagement::ResourceManager {
  public:
    ResourceManager(Corvane::AssetManagement::IResourceLoader& contentLoader,
                    Corvane::AssetManagement::IAssetBundleManager& bundleManager);

    void RegisterPersistentBundle(const std::string& newBundle);
    void RegisterPersistentAsset(const std::string& newAsset);
    // Loads the persistent bundles not yet loaded, then the persistent resources.
    void LoadPersistentAssetsAsync();
    void LoadPersistentAssets();
    bool AllPersistentAssetsLoaded() const { return allPersistentAssetsLoaded_; }
    void SetAllPersistentAssetsLoaded(bool value) { allPersistentAssetsLoaded_ = value; }
    bool HasAssetsToEnterScene(const std::string& sceneName) const;

    const std::vector<std::string>& persistentBundles() const { return persistentBundles_; }
    const std::vector<std::string>& persistentResources() const { return persistentResources_; }

    // The asset of the key, loaded now: from the cache, through an idle queue, or
    // (while the queue is busy) outside it. None when the content holds no such
    // asset; raises InvalidCastError when the asset is not a T, and
    // NotLoadedException when the key's bundle is not loaded.
    template <class T>
    std::shared_ptr<T> LoadAssetSync(const std::string& resourceName) {
        std::shared_ptr<engine::Asset> asset = LoadAssetSyncUntyped(resourceName);
        if (!asset) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed)
            throw Corvane::InvalidCastError("Asset " + asset->ToString() +
                                            " is not of the type asked for.");
        return typed;
    }

  private:
    std::shared_ptr<engine::Asset> LoadAssetSyncUntyped(const std::string& resourceName);
    void LoadPersistentBundles(bool async);
    void OnPreloadBundleComplete(const std::string& bundleName);
    void CheckForCompletion();

    std::vector<std::string> persistentBundles_;
    std::vector<std::string> persistentResources_;
    bool allPersistentAssetsLoaded_ = false;
    Corvane::AssetManagement::IAssetBundleManager& bundleManager_;
    std::shared_ptr<engine::Asset> syncLoadedObject_;
};

}  // namespace DovrinGames::Systems
