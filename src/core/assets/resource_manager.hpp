#pragma once
// Loads assets by key through a content loader and keeps each loaded asset under
// its key until it is unloaded. Forgets a bundle's assets when the bundle is
// unloaded with them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/assets/asset_bundle_manager.hpp"

namespace Corvane::AssetManagement {

using AssetLoadedHandler = std::function<void(const std::string&, const ContentObject&)>;
using AllAssetsLoadedHandler =
    std::function<void(const std::string&, const std::vector<ContentObject>&)>;

class IResourceManager {
  public:
    virtual ~IResourceManager() = default;
    virtual ContentObject operator[](const std::string& resourceName) const = 0;
    virtual int Count() const = 0;
    virtual void Unload(const std::string& resourceName, bool suppressUnloadUnused) = 0;
    virtual void Unload(const ContentObject& asset, bool suppressUnloadUnused) = 0;
    virtual void UnloadAllAssets() = 0;
    virtual void Load(const std::string& resourceName, bool async,
                      AssetLoadedHandler onLoadComplete) = 0;
    virtual void LoadAll(const std::string& resourceLocation, bool async,
                         AllAssetsLoadedHandler onLoadComplete) = 0;
    virtual void LoadScene(const std::string& sceneName, bool async,
                           AssetLoadedHandler onLoadComplete) = 0;
    virtual void CancelLoad(const std::string& resourceName) = 0;
    virtual bool IsLoaded(const std::string& resourceName) const = 0;
};

class ResourceManager : public IResourceManager {
  public:
    // With a bundle manager, the assets of a bundle unloaded with its assets are forgotten.
    ResourceManager(IResourceLoader& contentLoader, IAssetBundleManager* bundleManager);
    ~ResourceManager() override;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Raises NotLoadedException "Asset with name <key> has not been loaded.".
    ContentObject operator[](const std::string& resourceName) const override;
    int Count() const override { return static_cast<int>(loadedAssets_.size()); }
    void Unload(const std::string& resourceName, bool suppressUnloadUnused) override;
    void Unload(const ContentObject& asset, bool suppressUnloadUnused) override;
    void UnloadAllAssets() override;
    // A loaded key calls back at once. Every caller waiting for the same key is
    // called back when it arrives, in the order they asked; the key is asked of the
    // loader once however many wait.
    void Load(const std::string& resourceName, bool async,
              AssetLoadedHandler onLoadComplete) override;
    void LoadAll(const std::string& resourceLocation, bool async,
                 AllAssetsLoadedHandler onLoadComplete) override;
    void LoadScene(const std::string& sceneName, bool async,
                   AssetLoadedHandler onLoadComplete) override;
    void CancelLoad(const std::string& resourceName) override;
    bool IsLoaded(const std::string& resourceName) const override;
    virtual void Dispose();

    const std::map<std::string, ContentObject>& LoadedAssets() const { return loadedAssets_; }

  protected:
    void OnAssetLoadComplete(const std::string& resourceName, const ContentObject& asset);
    IResourceLoader& contentLoader() const { return contentLoader_; }

  private:
    void OnBundleUnloaded(const std::string& bundleName, bool unloadedAssets);
    void Forget(const std::string& resourceName);
    void Detach();

    std::map<std::string, ContentObject> loadedAssets_;
    std::map<const void*, std::string> loadedKeys_;
    std::map<std::string, std::vector<AssetLoadedHandler>> events_;
    std::map<std::string, AssetLoadedHandler> loadSceneEvents_;
    std::map<std::string, std::vector<AllAssetsLoadedHandler>> loadAllEvents_;
    IResourceLoader& contentLoader_;
    IAssetBundleManager* bundleManager_;
    bool attached_ = false;
};

}  // namespace Corvane::AssetManagement
