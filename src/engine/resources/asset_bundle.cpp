/*
 * Opens asset bundles and decodes their contents on demand. The constructor parses the index once;
 * LoadAsset then finds an entry by name, decodes its slice of the file's bytes and remembers the
 * result. The asynchronous calls add no loading code of their own: they queue a request with the
 * AssetSystem whose work calls the synchronous method in a later frame. After Unload the index is
 * still there, so names can be listed, but loading raises.
 */
#include "engine/resources/asset_bundle.hpp"

#include <fstream>
#include <iterator>

#include "engine/resources/asset_system.hpp"

namespace engine {

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    // With the error_code a file system failure counts as "not a file" and ends in the AssetError,
    // not in a filesystem_error. A directory is refused here too.
    if (!std::filesystem::is_regular_file(path, ec))
        throw AssetError("Asset bundle not found: " + path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError("Asset bundle cannot be read: " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

AssetSystem& Assets() {
    return Engine::Current().Service<AssetSystem>();
}

}  // namespace

// Members are initialised in the order the class declares them, so bytes_ must stay declared
// before index_, which is read from it. The parameter `label` is passed on because label_ does not
// exist yet at that point.
AssetBundle::AssetBundle(std::vector<std::uint8_t> bytes, const std::string& label)
    : bytes_(std::move(bytes)), index_(ReadBundleIndex(bytes_, label)), label_(label) {
    for (std::size_t i = 0; i < index_.entries.size(); ++i)
        byName_.emplace(index_.entries[i].name, i);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    // The constructor is private, out of make_shared's reach. The shared_ptr is required, since
    // the asynchronous loads call shared_from_this.
    return std::shared_ptr<AssetBundle>(new AssetBundle(ReadFile(path), path.string()));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes) {
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(bytes), "in memory"));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(
    const std::filesystem::path& path) {
    auto req = std::make_shared<AssetBundleCreateRequest>();
    // The work holds its request by plain pointer: a shared_ptr would make the request own itself
    // and never be freed. The queue keeps the request alive until the work has run.
    req->SetWork([r = req.get(), path] {
        try {
            r->bundle_ = LoadFromFile(path);
        } catch (const AssetError& e) {
            r->error_ = e.what();
        }
    });
    Assets().Enqueue(req);
    return req;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(
    std::vector<std::uint8_t> bytes) {
    auto req = std::make_shared<AssetBundleCreateRequest>();
    // The lambda is mutable so that it can move the bytes out, which means the work can run only
    // once.
    req->SetWork([r = req.get(), b = std::move(bytes)]() mutable {
        try {
            r->bundle_ = LoadFromMemory(std::move(b));
        } catch (const AssetError& e) {
            r->error_ = e.what();
        }
    });
    Assets().Enqueue(req);
    return req;
}

// The pointer leads into index_.entries and stays valid because the index is not changed after
// construction.
const BundleEntry* AssetBundle::Entry(std::string_view assetName) const {
    auto it = byName_.find(assetName);
    return it == byName_.end() ? nullptr : &index_.entries[it->second];
}

void AssetBundle::CheckLoaded() const {
    if (unloaded_) throw AssetError("Asset bundle " + name() + " has been unloaded");
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return !unloaded_ && Entry(assetName) != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (auto& e : index_.entries) out.push_back(e.name);
    return out;
}

// Looks among the decoded assets first, then in the index.
std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName) {
    CheckLoaded();
    if (auto it = loaded_.find(assetName); it != loaded_.end()) return it->second;
    const BundleEntry* e = Entry(assetName);
    if (!e)
        throw AssetError("Asset " + std::string(assetName) + " is not in asset bundle " + name());
    // ReadBundleIndex has checked that each entry lies inside the file, so no range test is needed
    // here.
    std::span<const std::uint8_t> bytes(bytes_.data() + e->offset,
                                        static_cast<std::size_t>(e->size));
    // A sheet's texture is looked up among the bundle's textures only: a texture
    // names nothing itself, so a sheet naming itself or another sheet cannot
    // lead the lookups round in a circle.
    std::shared_ptr<Asset> asset;
    try {
        asset = DecodeAsset(
            e->name, e->type, bytes, [this](std::string_view other) -> std::shared_ptr<Asset> {
                // The nested LoadAsset stores the texture as well, so asking for it by name later
                // gives the very object the sheet was built with. A null answer makes the sheet's
                // decoding fail.
                const BundleEntry* t = Entry(other);
                return t && t->type == AssetType::Texture ? LoadAsset(other) : nullptr;
            });
    } catch (const AssetError& error) {
        // Name the file too (once: a sheet's texture comes from the same bundle).
        const std::string where = " (asset bundle " + label_ + ")";
        std::string what = error.what();
        if (what.ends_with(where)) throw;
        throw AssetError(what + where);
    }
    // Reached only on success, so an asset that failed is decoded afresh at the next request.
    loaded_.emplace(e->name, asset);
    return asset;
}

// The first asset that fails ends the whole call; those decoded before it stay in loaded_.
std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets() {
    std::vector<std::shared_ptr<Asset>> out;
    for (auto& e : index_.entries) out.push_back(LoadAsset(e.name));
    return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string assetName) {
    auto req = std::make_shared<AssetBundleRequest>();
    // `self` keeps the bundle alive until the work has run. If the bundle is unloaded in the
    // meantime, LoadAsset raises and the request ends with an error.
    req->SetWork([r = req.get(), this, self = shared_from_this(), assetName] {
        try {
            r->asset_ = LoadAsset(assetName);
            r->all_ = {r->asset_};
        } catch (const AssetError& e) {
            r->error_ = e.what();
        }
    });
    Assets().Enqueue(req);
    return req;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync() {
    auto req = std::make_shared<AssetBundleRequest>();
    req->SetWork([r = req.get(), this, self = shared_from_this()] {
        try {
            r->all_ = LoadAllAssets();
            // An empty bundle is no error: the list is empty and the single asset stays null.
            if (!r->all_.empty()) r->asset_ = r->all_.front();
        } catch (const AssetError& e) {
            r->error_ = e.what();
        }
    });
    Assets().Enqueue(req);
    return req;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        // Must run before loaded_ is cleared, as that map is the only record of the assets handed
        // out. For the same reason Unload(true) after Unload(false) no longer reaches the earlier
        // ones.
        for (auto& [n, a] : loaded_) {
            a->alive_ = false;
            a->Release();
        }
    }
    loaded_.clear();
    bytes_.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    bytes_.shrink_to_fit();
    unloaded_ = true;
}

}  // namespace engine
