#pragma once
// An opened asset bundle (see bundle_format.hpp for the file). The bundle holds
// its file's bytes and decodes an asset the first time it is asked for; later
// requests give the same asset. Unloading without the assets keeps the assets
// already handed out; unloading with them marks them dead and frees their data.

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/asset.hpp"
#include "engine/resources/bundle_format.hpp"
#include "engine/resources/load_request.hpp"

namespace engine {

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
  public:
    // Raise AssetError naming the file when it is missing, truncated or damaged.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<std::uint8_t> bytes);
    // Complete in a later frame; a failure leaves assetBundle() null and says why in error().
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(
        const std::filesystem::path& path);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(
        std::vector<std::uint8_t> bytes);

    // The name written into the bundle by the pack tool.
    const std::string& name() const { return index_.name; }
    bool Contains(std::string_view assetName) const;
    // In the order the assets were packed.
    std::vector<std::string> GetAllAssetNames() const;

    // Raises AssetError naming the asset and the bundle when the bundle lacks it.
    std::shared_ptr<Asset> LoadAsset(std::string_view assetName);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        auto a = LoadAsset(assetName);
        auto t = std::dynamic_pointer_cast<T>(a);
        if (!t)
            throw AssetError("Asset " + std::string(assetName) + " of bundle " + name() + " is a " +
                             std::string(AssetTypeName(a->type())));
        return t;
    }
    std::vector<std::shared_ptr<Asset>> LoadAllAssets();
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string assetName);
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync();

    void Unload(bool unloadAllLoadedObjects);
    bool unloaded() const { return unloaded_; }

  private:
    AssetBundle(std::vector<std::uint8_t> bytes, const std::string& label);
    const BundleEntry* Entry(std::string_view assetName) const;
    void CheckLoaded() const;

    std::vector<std::uint8_t> bytes_;
    BundleIndex index_;
    std::string label_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loaded_;
    bool unloaded_ = false;
};

}  // namespace engine
