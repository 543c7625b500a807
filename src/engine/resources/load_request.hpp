#pragma once
// Loads that span frames. A request made in one frame is completed by the asset
// service at the start of a later frame; code polls isDone(). The work itself runs
// on the main thread when the request completes, so completion order is the order
// the requests were made, the same on every run.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Asset;
class AssetBundle;

class LoadRequest {
  public:
    virtual ~LoadRequest() = default;
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Why the load failed (the loaded object is then null); empty when it did not.
    const std::string& error() const { return error_; }

  private:
    friend class AssetSystem;
    std::function<void()> work_;
    std::uint64_t frame_ = 0;
    bool done_ = false;

  protected:
    std::string error_;
    template <class F>
    void SetWork(F&& f) {
        work_ = std::forward<F>(f);
    }
};

class AssetBundleCreateRequest final : public LoadRequest {
  public:
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }

  private:
    friend class AssetBundle;
    std::shared_ptr<AssetBundle> bundle_;
};

class AssetBundleRequest final : public LoadRequest {
  public:
    const std::shared_ptr<Asset>& asset() const { return asset_; }
    const std::vector<std::shared_ptr<Asset>>& allAssets() const { return all_; }

  private:
    friend class AssetBundle;
    std::shared_ptr<Asset> asset_;
    std::vector<std::shared_ptr<Asset>> all_;
};

class ResourceRequest final : public LoadRequest {
  public:
    const std::shared_ptr<Asset>& asset() const { return asset_; }

  private:
    friend class AssetSystem;
    std::shared_ptr<Asset> asset_;
};

}  // namespace engine
