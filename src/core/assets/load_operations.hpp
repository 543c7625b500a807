#pragma once
// Load operations: one request for content, run by the content-load queue. Each
// raises LoadStarted when it begins and LoadCompleted with each loaded asset;
// loads of several assets also raise AllLoadsCompleted with the whole set.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/content_object.hpp"
#include "core/assets/io_wrapper.hpp"
#include "engine/engine.hpp"
#include "engine/resources/load_request.hpp"

namespace Corvane::AssetManagement::Loaders {

using LoadStartHandler = std::function<void(const std::string&)>;
using LoadCompleteHandler = std::function<void(const std::string&, const ContentObject&)>;
using AllLoadsCompleteHandler =
    std::function<void(const std::string&, const std::vector<ContentObject>&)>;

class ContentLoadOperation {
  public:
    ContentLoadOperation(std::string resourceName, bool async, LoadStartHandler onLoadStart,
                         LoadCompleteHandler onLoadComplete);
    virtual ~ContentLoadOperation() = default;

    const bool Async;
    const std::string ResourceName;
    std::vector<LoadStartHandler> LoadStarted;
    std::vector<LoadCompleteHandler> LoadCompleted;

    virtual ContentObject LoadedAsset() const = 0;
    virtual bool IsDone() const = 0;
    virtual void Tick() = 0;
    virtual void StartLoad();
    virtual void CompleteLoad();
    virtual void OnLoadStarted(const std::string& resourceName);
    virtual void OnLoadCompleted(const std::string& resourceName, const ContentObject& loadedAsset);
};

class ContentMultiLoadOperation : public ContentLoadOperation {
  public:
    // A single load.
    ContentMultiLoadOperation(std::string resourceName, bool async, LoadStartHandler onLoadStart,
                              LoadCompleteHandler onLoadComplete);
    // A load of every asset of a location.
    ContentMultiLoadOperation(std::string resourceLocation, bool async,
                              LoadStartHandler onLoadStart,
                              AllLoadsCompleteHandler onAllLoadsComplete);

    const bool DoingMultiLoad;
    std::vector<AllLoadsCompleteHandler> AllLoadsCompleted;

    virtual std::vector<ContentObject> LoadedAssets() const = 0;
    virtual void OnAllLoadsCompleted(const std::string& resourceName,
                                     const std::vector<ContentObject>& loadedAssets);
    void CompleteLoad() override;
};

// One named asset of a loaded bundle, or all of its assets.
class BundleContentLoadOperation final : public ContentMultiLoadOperation {
  public:
    BundleContentLoadOperation(std::shared_ptr<engine::AssetBundle> bundle,
                               std::string resourceName, std::string assetName, bool async,
                               LoadStartHandler onLoadStart, LoadCompleteHandler onLoadComplete);
    BundleContentLoadOperation(std::shared_ptr<engine::AssetBundle> bundle, std::string bundleName,
                               bool async, LoadStartHandler onLoadStart,
                               AllLoadsCompleteHandler onAllLoadsComplete);

    const std::string& assetName() const { return assetName_; }
    ContentObject LoadedAsset() const override;
    std::vector<ContentObject> LoadedAssets() const override { return loadedAssets_; }
    bool IsDone() const override;
    void Tick() override;
    void StartLoad() override;

  private:
    void FillFrom(const std::vector<std::shared_ptr<engine::Asset>>& assets);

    std::shared_ptr<engine::AssetBundle> bundle_;
    std::string assetName_;
    std::shared_ptr<engine::AssetBundleRequest> request_;
    bool isDone_ = false;
    ContentObject loadedAsset_;
    std::vector<ContentObject> loadedAssets_;
};

// A built-in resource by path, or every resource under a path.
class ResourceContentLoadOperation final : public ContentMultiLoadOperation {
  public:
    using ContentMultiLoadOperation::ContentMultiLoadOperation;

    ContentObject LoadedAsset() const override;
    std::vector<ContentObject> LoadedAssets() const override { return loadedAssets_; }
    bool IsDone() const override;
    void Tick() override {}
    void StartLoad() override;

  private:
    std::shared_ptr<engine::ResourceRequest> request_;
    bool isDone_ = false;
    ContentObject loadedAsset_;
    std::vector<ContentObject> loadedAssets_;
};

// A bundle file, straight from disk. A file that cannot be opened completes with
// no bundle and says why on the console.
class BundleFileLoadOperation final : public ContentLoadOperation {
  public:
    BundleFileLoadOperation(std::string bundlePath, std::string bundleName, bool async,
                            LoadStartHandler onLoadStart, LoadCompleteHandler onLoadComplete);

    const std::string& bundlePath() const { return bundlePath_; }
    ContentObject LoadedAsset() const override;
    bool IsDone() const override;
    void Tick() override {}
    void StartLoad() override;

  private:
    std::string bundlePath_;
    std::shared_ptr<engine::AssetBundle> loadedBundle_;
    std::shared_ptr<engine::AssetBundleCreateRequest> request_;
    bool isDone_ = false;
};

// A bundle file read into memory through an IO wrapper first.
class BundleMemoryLoadOperation final : public ContentLoadOperation {
  public:
    BundleMemoryLoadOperation(IO::IIoWrapper& ioWrapper, std::string bundlePath,
                              std::string bundleName, bool async, LoadStartHandler onLoadStart,
                              LoadCompleteHandler onLoadComplete);

    ContentObject LoadedAsset() const override;
    bool IsDone() const override;
    void Tick() override {}
    void StartLoad() override;

  private:
    IO::IIoWrapper& ioWrapper_;
    std::string bundlePath_;
    std::shared_ptr<engine::AssetBundle> loadedBundle_;
    std::shared_ptr<engine::AssetBundleCreateRequest> request_;
    bool isDone_ = false;
};

// A scene by name, replacing the loaded scenes. Its loaded asset is always none.
class SceneManagerSceneLoadOperation final : public ContentLoadOperation {
  public:
    using ContentLoadOperation::ContentLoadOperation;

    ContentObject LoadedAsset() const override { return {}; }
    bool IsDone() const override;
    void Tick() override {}
    void StartLoad() override;

  private:
    std::shared_ptr<engine::AsyncOperation> request_;
    bool isDone_ = false;
};

}  // namespace Corvane::AssetManagement::Loaders
