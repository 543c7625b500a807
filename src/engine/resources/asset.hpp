#pragma once
// Loaded content: what built-in resources and asset bundles hand out. Assets are
// shared; loading the same name again gives the same asset until it is unloaded.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AudioClip;
class Engine;
class GameObject;

// Raised for content that cannot be found or read; the message names it.
class AssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class AssetType : std::uint8_t {
    Text = 1,         // text and raw bytes
    Texture = 2,      // decoded RGBA pixels
    SpriteSheet = 3,  // a texture cut into cells
    AudioClip = 4,
    Template = 5,   // names a registered object template
    LevelData = 6,  // a level file's bytes
};

std::string_view AssetTypeName(AssetType type);
// The type a file of this extension holds (".png" a texture, ".wav" and ".ogg" a
// clip, ".sheet" a sprite sheet, ".template" a template, ".level" level data,
// anything else text).
AssetType AssetTypeForExtension(std::string_view extension);
// Parses the names used on the pack tool's command line ("texture", "clip", ...).
bool ParseAssetType(std::string_view name, AssetType& out);

class Asset {
  public:
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    AssetType type() const { return type_; }
    // False once the asset was unloaded with its bundle.
    bool alive() const { return alive_; }
    // "name (Type)".
    std::string ToString() const;

  protected:
    Asset(std::string name, AssetType type) : name_(std::move(name)), type_(type) {}

  private:
    friend class AssetBundle;
    virtual void Release() {}
    std::string name_;
    AssetType type_;
    bool alive_ = true;
};

class TextAsset final : public Asset {
  public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes)
        : Asset(std::move(name), AssetType::Text), bytes_(std::move(bytes)) {}
    std::string text() const { return {bytes_.begin(), bytes_.end()}; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    void Release() override { bytes_.clear(); }
    std::vector<std::uint8_t> bytes_;
};

class LevelData final : public Asset {
  public:
    LevelData(std::string name, std::vector<std::uint8_t> bytes)
        : Asset(std::move(name), AssetType::LevelData), bytes_(std::move(bytes)) {}
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    void Release() override { bytes_.clear(); }
    std::vector<std::uint8_t> bytes_;
};

class AudioClipAsset final : public Asset {
  public:
    explicit AudioClipAsset(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

  private:
    void Release() override { clip_.reset(); }
    std::shared_ptr<AudioClip> clip_;
};

// A template asset is a small JSON document: {"template": "<registered name>"}
// and any further fields the game reads itself.
class TemplateAsset final : public Asset {
  public:
    TemplateAsset(std::string name, nlohmann::json document);
    const std::string& templateName() const { return templateName_; }
    const nlohmann::json& document() const { return document_; }
    // The engine's dormant template object; raises when no such template is registered.
    GameObject& Resolve(Engine& engine) const;

  private:
    std::string templateName_;
    nlohmann::json document_;
};

// Finds another asset of the same bundle or folder (a sprite sheet's texture).
using AssetLookup = std::function<std::shared_ptr<Asset>(std::string_view name)>;

// Builds an asset of `type` from a file's bytes. Raises AssetError naming the asset.
std::shared_ptr<Asset> DecodeAsset(const std::string& name, AssetType type,
                                   std::span<const std::uint8_t> bytes, const AssetLookup& lookup);

}  // namespace engine
