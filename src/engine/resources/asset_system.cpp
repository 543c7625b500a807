/*
 * Finds built-in resources by a path without extension, caches them under that path and runs the
 * queued loads of the whole resource layer. Load, LoadAll and a sheet's texture lookup all go
 * through LoadFile and form their keys alike, so one resource reached in different ways is one
 * object. Requests wait in pending_ until OnBeginFrame of a later frame calls their work on the
 * same thread as the caller of OnBeginFrame. The static Resources functions forward to the service
 * of the current engine.
 */
#include "engine/resources/asset_system.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Text from outside (keys in files, names from the network) must stay inside the folder.
bool SafeRelative(std::string_view path, bool allowSlash) {
    // A backslash separates folders on Windows, and a null character would cut the name short for
    // the system's file calls.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    // Appending an absolute path to the content folder would replace the folder instead of
    // extending it.
    if (!path.empty() && path.front() == '/') return false;
    if (!allowSlash && path.find('/') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Compares whole parts between slashes, so "a..b" passes while "a/../b" is refused. An empty
    // path or a trailing slash gives one empty last part, which is allowed.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError("Resource cannot be read: " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

AssetSystem::AssetSystem(AssetPaths paths) : paths_(std::move(paths)) {}

// The name is a single path part without the extension: "forest" gives "forest.assetbundle" in the
// streaming folder.
std::filesystem::path AssetSystem::BundlePath(std::string_view bundleName) const {
    if (bundleName.empty() || bundleName == "." || !SafeRelative(bundleName, false))
        throw AssetError("Not a bundle name: " + std::string(bundleName));
    return paths_.streamingAssets / (std::string(bundleName) + ".assetbundle");
}

// Maps a path without extension to a file, or to an empty path when the request is refused or
// nothing matches.
std::filesystem::path AssetSystem::Resolve(std::string_view path) const {
    if (path.empty() || !SafeRelative(path, true)) return {};
    std::filesystem::path rel(path);
    std::filesystem::path dir = paths_.content / rel.parent_path();
    // filename() and not stem(): the request carries no extension, so a dot belongs to the name
    // and "map.v2" finds "map.v2.level".
    std::string stem = rel.filename().string();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return {};
    std::vector<std::filesystem::path> matches;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().stem().string() == stem) matches.push_back(e.path());
    if (matches.empty()) return {};
    // Files may differ in extension only, and directory order is unspecified. Sorting makes the
    // choice repeatable: of hero.png and hero.sheet, the .png wins.
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

// `key` is the cache name and `file` the place on disk. The asset itself is named by the file's
// stem alone, so "XML/Weapons" yields an asset called "Weapons".
std::shared_ptr<Asset> AssetSystem::LoadFile(const std::filesystem::path& file,
                                             const std::string& key) {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto bytes = ReadAll(file);
    std::string folder = std::filesystem::path(key).parent_path().generic_string();
    // As in bundles, a sheet's texture is looked up among textures only, so no
    // chain of sheets can lead the lookups round in a circle.
    std::shared_ptr<Asset> asset;
    try {
        asset = DecodeAsset(
            file.stem().string(), AssetTypeForExtension(file.extension().string()), bytes,
            [this, folder](std::string_view other) -> std::shared_ptr<Asset> {
                // Texture names are relative to the sheet's own folder: "hero" named by the sheet
                // "ui/icons" becomes "ui/hero". Resolve applies the path checks to this text from
                // the file too.
                std::string path =
                    folder.empty() ? std::string(other) : folder + "/" + std::string(other);
                std::filesystem::path texture = Resolve(path);
                if (texture.empty() ||
                    AssetTypeForExtension(texture.extension().string()) != AssetType::Texture)
                    return nullptr;
                // The path serves as the key, just as in a direct Load, so both share one texture.
                return LoadFile(texture, path);
            });
    } catch (const AssetError& error) {
        // If the texture is what failed, the message collects both files, the texture's first and
        // then the sheet's.
        throw AssetError(std::string(error.what()) + " (" + file.string() + ")");
    }
    cache_.emplace(key, asset);
    return asset;
}

// A resource that does not exist gives null; one that exists but cannot be read or decoded raises
// AssetError. A cached resource is returned without looking at the disk, so a changed file goes
// unnoticed until its entry is dropped.
std::shared_ptr<Asset> AssetSystem::Load(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::filesystem::path file = Resolve(path);
    if (file.empty()) return nullptr;
    return LoadFile(file, std::string(path));
}

// A refused or missing folder gives an empty list, but a single file that cannot be decoded raises
// and ends the call.
std::vector<std::shared_ptr<Asset>> AssetSystem::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<Asset>> out;
    if (!SafeRelative(folder, true)) return out;
    std::filesystem::path root = paths_.content / std::filesystem::path(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return out;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::recursive_directory_iterator(root, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        // Relative to the content root and not to `folder`, so that the key equals the path Load
        // takes: content/ui/hero.png becomes "ui/hero", with forward slashes on every platform.
        std::filesystem::path rel = std::filesystem::relative(f, paths_.content);
        std::string key = (rel.parent_path() / rel.stem()).generic_string();
        out.push_back(LoadFile(f, key));
    }
    return out;
}

std::shared_ptr<ResourceRequest> AssetSystem::LoadAsync(std::string path) {
    auto req = std::make_shared<ResourceRequest>();
    req->SetWork([this, r = req.get(), path] {
        try {
            r->asset_ = Load(path);
            // Load reports a missing resource as null; here that becomes an error text, so the
            // caller can tell why there is no asset.
            if (!r->asset_) r->error_ = "Resource not found: " + path;
        } catch (const AssetError& e) {
            r->error_ = e.what();
        }
    });
    Enqueue(req);
    return req;
}

void AssetSystem::UnloadUnusedAssets() {
    // A count of one means that the cache is the only owner left.
    std::erase_if(cache_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void AssetSystem::Enqueue(std::shared_ptr<LoadRequest> request) {
    Engine* e = Engine::CurrentOrNull();
    // The frame stamp is what delays the work. Without a running engine it is 0, so the request is
    // due as soon as the frame count is above 0.
    request->frame_ = e ? e->time().frameCount : 0;
    pending_.push_back(std::move(request));
}

void AssetSystem::OnBeginFrame() {
    std::uint64_t now = Engine::Current().time().frameCount;
    std::vector<std::shared_ptr<LoadRequest>> due;
    // Due requests are moved out before any work runs, because work may call Enqueue and change
    // pending_. A request queued in frame 7 stays while the count is 7 and runs when it reads 8,
    // so one queued by other work waits for the next frame.
    std::erase_if(pending_, [&](std::shared_ptr<LoadRequest>& r) {
        if (r->frame_ >= now) return false;
        due.push_back(std::move(r));
        return true;
    });
    for (auto& r : due) {
        // A load that fails in any way fails alone: it says why in error(), and
        // the frame and the other requests go on.
        try {
            r->work_();
        } catch (const std::exception& e) {
            r->error_ = std::string("The load failed: ") + e.what();
        }
        // Dropping the work frees what it captured, such as the reference that kept a bundle
        // alive. Done is set last, after failures as well, so a finished request already has its
        // result or error.
        r->work_ = nullptr;
        r->done_ = true;
    }
}

// Asks for the current engine at each call and keeps no reference to a service between calls.
static AssetSystem& CurrentAssets() {
    return Engine::Current().Service<AssetSystem>();
}

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    return CurrentAssets().Load(path);
}
std::vector<std::shared_ptr<Asset>> Resources::LoadAll(std::string_view folder) {
    return CurrentAssets().LoadAll(folder);
}
std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string path) {
    return CurrentAssets().LoadAsync(std::move(path));
}
void Resources::UnloadUnusedAssets() {
    CurrentAssets().UnloadUnusedAssets();
}
std::filesystem::path Resources::streamingAssetsPath() {
    return CurrentAssets().streamingAssetsPath();
}

}  // namespace engine
