/*
 * Turns raw file bytes into typed assets. DecodeAsset is the entry point: it picks a decoder by
 * type, and whatever standard exception that decoder raises leaves as an AssetError, so callers
 * have one type to catch. A sprite sheet needs a second asset, its texture, and gets it through
 * the caller's lookup function, which lets the same code serve bundles and loose files. The type
 * names are kept in one table that is searched in both directions.
 */
#include "engine/resources/asset.hpp"

#include <algorithm>
#include <cctype>

#include "engine/audio/audio_clip.hpp"
#include "engine/engine.hpp"
#include "engine/resources/sprite_sheet.hpp"
#include "engine/resources/texture.hpp"
#include "engine/util/json_fields.hpp"

namespace engine {

namespace {
struct TypeName {
    AssetType type;
    std::string_view name;
};
// A new asset type needs a row here, a case in DecodeAsset and a wider type range in
// ReadBundleIndex.
constexpr TypeName kTypeNames[] = {
    {AssetType::Text, "text"},
    {AssetType::Texture, "texture"},
    {AssetType::SpriteSheet, "spritesheet"},
    {AssetType::AudioClip, "clip"},
    {AssetType::Template, "template"},
    {AssetType::LevelData, "level"},
};
// A grid sheet of more cells than this is refused (a 1 x 1 cell over a large
// texture would otherwise make millions of frames).
constexpr std::size_t kMaxSheetFrames = 65536;

// Builds the sheet in one of two ways: from an explicit "frames" list, or, without one, by cutting
// the texture into a grid of equal cells.
std::shared_ptr<SpriteSheet> DecodeSpriteSheet(const std::string& name, const nlohmann::json& doc,
                                               const AssetLookup& lookup) {
    auto fail = [&](const std::string& why) {
        return AssetError("Sprite sheet " + name + " " + why);
    };
    // A missing or non-string "texture" raises a JSON exception, which passes through here and is
    // turned into an AssetError by DecodeAsset.
    std::string textureName = doc.at("texture").get<std::string>();
    // An empty lookup, an unknown name and an asset of another type all end as null here, so the
    // one check below covers them.
    auto texture = std::dynamic_pointer_cast<Texture2D>(lookup ? lookup(textureName) : nullptr);
    if (!texture)
        throw fail("needs the texture " + textureName + ", which is missing or not a texture");
    const int tw = texture->width(), th = texture->height();
    std::vector<SpriteFrame> frames;
    int cw = 0, ch = 0;
    try {
        cw = JsonInt(doc, "cellWidth", 1, Texture2D::kMaxSize, tw);
        ch = JsonInt(doc, "cellHeight", 1, Texture2D::kMaxSize, th);
        // Must come before the grid code: a zero cell size would divide by zero there. The
        // AssetError thrown here is not a JsonFieldError, so the handler below lets it pass.
        if (cw < 1 || ch < 1) throw fail("has an empty cell size");
        if (doc.contains("frames")) {
            for (auto& f : doc.at("frames")) {
                SpriteFrame frame{f.value("name", std::string()), JsonInt(f, "x", 0, tw),
                                  JsonInt(f, "y", 0, th), JsonInt(f, "w", 1, tw, cw),
                                  JsonInt(f, "h", 1, th, ch)};
                // A frame may touch the edge but not cross it: in a texture 64 wide, x 48 with
                // width 16 fits, x 49 does not.
                if (frame.x + frame.width > tw || frame.y + frame.height > th)
                    throw fail("has a frame \"" + frame.name + "\" outside its " +
                               std::to_string(tw) + " x " + std::to_string(th) + " texture");
                frames.push_back(std::move(frame));
            }
        } else {
            // Whole cells only, so a partial column or row at the right or bottom is left out: 100
            // x 64 with 32 x 32 cells gives 3 * 2 = 6. Both factors are widened before multiplying
            // so that the product cannot overflow int, and the limit is checked before a single
            // frame is made.
            std::size_t count =
                static_cast<std::size_t>(tw / cw) * static_cast<std::size_t>(th / ch);
            if (count > kMaxSheetFrames)
                throw fail("would have " + std::to_string(count) + " cells, more than " +
                           std::to_string(kMaxSheetFrames));
            // Frames are named by a running number, left to right and then down; in the 100 x 64
            // example frame "3" starts the second row at x 0, y 32.
            int n = 0;
            for (int y = 0; y + ch <= th; y += ch)
                for (int x = 0; x + cw <= tw; x += cw)
                    frames.push_back({std::to_string(n++), x, y, cw, ch});
        }
    } catch (const JsonFieldError& e) {
        throw fail(std::string("is damaged: ") + e.what());
    }
    return std::make_shared<SpriteSheet>(name, std::move(texture), cw, ch, std::move(frames));
}

}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view AssetTypeName(AssetType type) {
    for (auto& t : kTypeNames)
        if (t.type == type) return t.name;
    return "unknown";
}

// The match is exact, including case; on failure `out` keeps its old value.
bool ParseAssetType(std::string_view name, AssetType& out) {
    for (auto& t : kTypeNames)
        if (t.name == name) {
            out = t.type;
            return true;
        }
    return false;
}

// The dot is part of the extension: ".PNG" gives a texture, "png" gives text.
AssetType AssetTypeForExtension(std::string_view ext) {
    std::string e(ext);
    // The character goes in as unsigned char because tolower is undefined for negative values
    // other than EOF.
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (e == ".png") return AssetType::Texture;
    if (e == ".wav" || e == ".ogg") return AssetType::AudioClip;
    if (e == ".sheet") return AssetType::SpriteSheet;
    if (e == ".template") return AssetType::Template;
    if (e == ".level") return AssetType::LevelData;
    return AssetType::Text;
}

std::string Asset::ToString() const {
    return name_ + " (" + std::string(AssetTypeName(type_)) + ")";
}

// A null clip is accepted and gives an empty name. The base is initialised first, so the name is
// read before the clip is moved into the member.
AudioClipAsset::AudioClipAsset(std::shared_ptr<AudioClip> clip)
    : Asset(clip ? clip->name() : std::string(), AssetType::AudioClip), clip_(std::move(clip)) {}

TemplateAsset::TemplateAsset(std::string name, nlohmann::json document)
    : Asset(std::move(name), AssetType::Template), document_(std::move(document)) {
    // The order of the tests matters: indexing by key raises on anything but an object or null,
    // and on an object it would insert a missing key. The message uses this->name() because the
    // parameter `name` has already been moved from.
    if (!document_.is_object() || !document_.contains("template") ||
        !document_["template"].is_string())
        throw AssetError("Template asset " + this->name() + " has no \"template\" name");
    templateName_ = document_["template"].get<std::string>();
}

// The name is looked up at each call and not at load time, so the template only has to be
// registered before the first Resolve.
GameObject& TemplateAsset::Resolve(Engine& engine) const {
    if (!engine.HasTemplate(templateName_))
        throw AssetError("Template asset " + name() + " names the unknown template " +
                         templateName_);
    return engine.Template(templateName_);
}

std::shared_ptr<Asset> DecodeAsset(const std::string& name, AssetType type,
                                   std::span<const std::uint8_t> bytes, const AssetLookup& lookup) {
    // Text and level assets own their bytes, since the buffer behind `bytes` may go away first, as
    // a bundle's does on Unload.
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    try {
        switch (type) {
            case AssetType::Text:
                return std::make_shared<TextAsset>(name, std::move(copy));
            case AssetType::LevelData:
                return std::make_shared<LevelData>(name, std::move(copy));
            case AssetType::Texture:
                return Texture2D::FromPng(name, bytes);
            case AssetType::AudioClip:
                return std::make_shared<AudioClipAsset>(AudioClip::FromBytes(name, bytes));
            case AssetType::Template:
                return std::make_shared<TemplateAsset>(
                    name, nlohmann::json::parse(bytes.begin(), bytes.end()));
            case AssetType::SpriteSheet:
                return DecodeSpriteSheet(name, nlohmann::json::parse(bytes.begin(), bytes.end()),
                                         lookup);
        }
    } catch (const AssetError&) {
        // Already names its asset. This handler has to stand before the std::exception one, which
        // would otherwise catch it and wrap the message again.
        throw;
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and fields that are absent or of the wrong kind both arrive here.
        throw AssetError("Asset " + name + " is not valid JSON: " + e.what());
    } catch (const AudioFormatError& e) {
        throw AssetError(e.what());
    } catch (const std::exception& e) {
        // Whatever else goes wrong while decoding is still this asset's fault.
        throw AssetError("Asset " + name + " cannot be decoded: " + e.what());
    }
    // Each case above returns or throws, so only a value outside the enum gets here; it has no
    // name, hence the number.
    throw AssetError("Asset " + name + " has an unknown type " +
                     std::to_string(static_cast<int>(type)));
}

}  // namespace engine
