#pragma once
// Loads bundles by name through a bundle loader and keeps each loaded bundle
// under its name until it is unloaded.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/content_loaders.hpp"
#include "engine/util/event.hpp"

namespace Corvane::AssetManagement {

using BundleLoadedHandler =
    std::function<void(const std::string&, const std::shared_ptr<engine::AssetBundle>&)>;

class IAssetBundleManager {
  public:
    virtual ~IAssetBundleManager() = default;
    // Raises NotLoadedException when the bundle is not loaded.
    virtual std::shared_ptr<engine::AssetBundle> operator[](
        const std::string& bundleName) const = 0;
    virtual engine::Event<const std::string&, std::shared_ptr<engine::AssetBundle>>& Loaded() = 0;
    // The name, and whether the bundle's assets went with it.
    virtual engine::Event<const std::string&, bool>& Unloaded() = 0;
    virtual int Count() const = 0;
    virtual void LoadBundle(const std::string& bundleName, bool async,
                            BundleLoadedHandler onLoadComplete) = 0;
    virtual void UnloadBundle(const std::string& bundleName, bool unloadAssets) = 0;
    virtual void UnloadAllBundles() = 0;
    virtual bool IsLoaded(const std::string& bundleName) const = 0;
};

class AssetBundleManager : public IAssetBundleManager {
  public:
    explicit AssetBundleManager(IBundleLoader& bundleLoader) : bundleLoader_(bundleLoader) {}

    std::shared_ptr<engine::AssetBundle> operator[](const std::string& bundleName) const override;
    engine::Event<const std::string&, std::shared_ptr<engine::AssetBundle>>& Loaded() override {
        return loaded_;
    }
    engine::Event<const std::string&, bool>& Unloaded() override { return unloaded_; }
    int Count() const override { return static_cast<int>(loadedAssetBundles_.size()); }
    // A loaded bundle calls back at once. Every caller waiting for the same bundle
    // is called back when it arrives, in the order they asked.
    void LoadBundle(const std::string& bundleName, bool async,
                    BundleLoadedHandler onLoadComplete) override;
    void UnloadBundle(const std::string& bundleName, bool unloadAssets) override;
    void UnloadAllBundles() override;
    bool IsLoaded(const std::string& bundleName) const override;

  private:
    void OnBundleLoadComplete(const std::string& bundleName, const ContentObject& bundleObject);

    IBundleLoader& bundleLoader_;
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> loadedAssetBundles_;
    // The callers waiting for each bundle; a name is here while its load is asked for.
    std::map<std::string, std::vector<BundleLoadedHandler>> bundleLoadEvents_;
    engine::Event<const std::string&, std::shared_ptr<engine::AssetBundle>> loaded_;
    engine::Event<const std::string&, bool> unloaded_;
};

}  // namespace Corvane::AssetManagement
