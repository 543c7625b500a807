#pragma once
// One language's values of one kind: texts, canvas sprites, materials or speech
// bubble layouts, each under an upper-case key. A bank is a JSON resource,
//
//   {"languageValues": [{"key": "MENU_BACK", "value": "BACK"}, ...]}
//
// read into the authored list and then into a map where the first pair of a key
// wins. Keys compare exactly.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.hpp"

namespace Localisation {

template <class V>
struct LanguageKeyValuePair {
    std::string key;
    V value{};
    const std::string& Key() const { return key; }
    const V& Value() const { return value; }
};

template <class V>
class LanguageBank {
  public:
    using Pair = LanguageKeyValuePair<V>;
    std::vector<Pair> languageValues;
    std::map<std::string, V> languageValuesDictionary;

    // Builds the map from the authored list (the first pair of a key wins).
    void Init() {
        for (const Pair& p : languageValues) languageValuesDictionary.try_emplace(p.key, p.value);
    }
    // The value of a key, or nothing.
    const V* Find(const std::string& key) const {
        auto it = languageValuesDictionary.find(key);
        return it == languageValuesDictionary.end() ? nullptr : &it->second;
    }
};

// A cell of a sheet from the art folder, as a canvas image shows it.
struct LocalisedSpriteValue {
    std::string sheet;  // the sheet's name in the art index
    std::string cell;   // the cell's name in that sheet
    bool operator==(const LocalisedSpriteValue&) const = default;
};

// The world size of a speech bubble and the cell of its sheet.
struct SpriteSMConfig {
    float width = 0.0f, height = 0.0f;
    engine::Vector2 lowerLeftPixel{0, 0};
    engine::Vector2 pixelDimensions{0, 0};
    std::string material;
    std::vector<std::string> variantColors;
};
struct ReactionBubbleConfig {
    SpriteSMConfig bubbleConfig;
};

using StringLanguageBank = LanguageBank<std::string>;
using SpriteLanguageBank = LanguageBank<LocalisedSpriteValue>;
// A material is named by the shader-and-texture name the renderer knows it by.
using RawImageMaterialLanguageBank = LanguageBank<std::string>;
using ReactionBubbleConfigLanguageBank = LanguageBank<ReactionBubbleConfig>;

// Reads a bank from its JSON text; nothing when the text is not a bank. A pair
// whose value has the wrong form is skipped.
std::optional<StringLanguageBank> ParseStringBank(const std::string& json);
std::optional<SpriteLanguageBank> ParseSpriteBank(const std::string& json);
std::optional<RawImageMaterialLanguageBank> ParseMaterialBank(const std::string& json);
std::optional<ReactionBubbleConfigLanguageBank> ParseReactionBubbleBank(const std::string& json);

}  // namespace Localisation
