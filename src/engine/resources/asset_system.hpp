#pragma once
// The content service of one engine: built-in resources from the content folder,
// the streaming-assets folder where bundles live, and the loads in flight.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/resources/asset.hpp"
#include "engine/resources/load_request.hpp"

namespace engine {

struct AssetPaths {
    std::filesystem::path content;          // built-in resources
    std::filesystem::path streamingAssets;  // "<name>.assetbundle" files
};

class AssetSystem final : public EngineService {
  public:
    explicit AssetSystem(AssetPaths paths);
    std::string_view ServiceName() const override { return "Assets"; }
    void OnBeginFrame() override;

    const std::filesystem::path& streamingAssetsPath() const { return paths_.streamingAssets; }
    // streamingAssets / "<name>.assetbundle"; raises AssetError for a name that is
    // not a plain file name (so outside text cannot reach other folders).
    std::filesystem::path BundlePath(std::string_view bundleName) const;

    // A resource by path without extension ("XML/Weapons"); null when there is none.
    std::shared_ptr<Asset> Load(std::string_view path);
    // Every resource under a folder ("" for all), ordered by path.
    std::vector<std::shared_ptr<Asset>> LoadAll(std::string_view folder);
    std::shared_ptr<ResourceRequest> LoadAsync(std::string path);
    // Forgets cached resources that nothing else holds.
    void UnloadUnusedAssets();

    // Runs a request's work at the start of a later frame.
    void Enqueue(std::shared_ptr<LoadRequest> request);

  private:
    std::filesystem::path Resolve(std::string_view path) const;
    std::shared_ptr<Asset> LoadFile(const std::filesystem::path& file, const std::string& key);

    AssetPaths paths_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache_;
    std::vector<std::shared_ptr<LoadRequest>> pending_;
};

// Built-in resources of the running engine.
class Resources {
  public:
    static std::shared_ptr<Asset> Load(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    static std::vector<std::shared_ptr<Asset>> LoadAll(std::string_view folder);
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string path);
    static void UnloadUnusedAssets();
    static std::filesystem::path streamingAssetsPath();
};

}  // namespace engine
