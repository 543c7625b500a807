/*
 * Serves texts, sprites, materials and bubble layouts in the current language from four banks read
 * out of JSON resources. On Awake the manager reads its config and loads the system language, or
 * the first listed one if that is unsupported. Create then adds the text rule and applies the
 * language saved in the options. Each change goes through LoadLanguage, which raises
 * LanguageChanged once all four banks are in place. Lookups read the banks directly, and the free
 * function Localise lets the HUD, world and platform texts reach them without holding the manager.
 */
#include "localisation/language_manager.hpp"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/resources/asset.hpp"
#include "engine/resources/asset_system.hpp"
#include "feedback/world_texts.hpp"
#include "hud/hud_texts.hpp"
#include "persistence/platform/platform.hpp"
#include "persistence/player_options.hpp"

KAVOX_REGISTER(Localisation::LanguageManager) {}

namespace Localisation {

namespace {

// One event per engine rather than per manager, so listeners can subscribe before a manager
// exists.
engine::EngineLocal<engine::Event<>> g_languageChanged;

// The HUD's texts come from the manager of the running engine.
class ManagerTexts final : public HudTexts {
  public:
    std::string Localise(const std::string& key) override { return Localisation::Localise(key); }
};
// Has no state of its own: each call finds the manager anew, so this static object can stay
// installed whichever manager is current.
ManagerTexts g_hudTexts;
class ManagerWorldTexts final : public WorldTexts {
  public:
    std::string Localise(const std::string& key) override { return Localisation::Localise(key); }
};
ManagerWorldTexts g_worldTexts;

// Works byte by byte, so the length never changes. The unsigned char parameter matters because
// tolower is undefined for negative values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The text of a resource, or nothing when the game has no such resource.
std::optional<std::string> ResourceText(const std::string& name) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e || name.empty()) return std::nullopt;
    auto* assets = e->FindService<engine::AssetSystem>();
    if (!assets) return std::nullopt;
    try {
        auto text = std::dynamic_pointer_cast<engine::TextAsset>(assets->Load(name));
        if (!text) return std::nullopt;
        return text->text();
    } catch (const std::exception& ex) {
        engine::Console::LogWarning(std::string("A language resource cannot be read: ") +
                                    ex.what());
        return std::nullopt;
    }
}

std::string BankName(const std::string& folder, const std::string& code) {
    return PathHelpers::GetResourcesRelativePath(folder + "/" + code);
}

// Shared reader of the four bank kinds; read turns one JSON value into a V or refuses it. Text
// that is no object, or a list that is no array, gives nothing, whereas an object without the list
// gives a valid empty bank.
template <class V, class Read>
std::optional<LanguageBank<V>> ParseBank(const std::string& json, Read read) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    LanguageBank<V> bank;
    if (doc.contains("languageValues")) {
        const nlohmann::json& list = doc["languageValues"];
        if (!list.is_array()) return std::nullopt;
        for (const nlohmann::json& pair : list) {
            if (!pair.is_object() || !pair.contains("key") || !pair["key"].is_string() ||
                !pair.contains("value"))
                continue;
            // A refused pair never enters the list, so a later pair with the same key can still
            // supply the value.
            std::optional<V> value = read(pair["value"]);
            if (!value) continue;
            bank.languageValues.push_back({pair["key"].get<std::string>(), std::move(*value)});
        }
    }
    // The map must be built here, because Find looks only in the map and not in the list.
    bank.Init();
    return bank;
}

std::optional<std::string> ReadText(const nlohmann::json& v) {
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

// An absent or non-numeric field reads as 0.
float Num(const nlohmann::json& o, const char* key) {
    return o.contains(key) && o[key].is_number() ? o[key].get<float>() : 0.0f;
}

}  // namespace

std::optional<StringLanguageBank> ParseStringBank(const std::string& json) {
    return ParseBank<std::string>(json, ReadText);
}
std::optional<RawImageMaterialLanguageBank> ParseMaterialBank(const std::string& json) {
    return ParseBank<std::string>(json, ReadText);
}
std::optional<SpriteLanguageBank> ParseSpriteBank(const std::string& json) {
    return ParseBank<LocalisedSpriteValue>(
        json, [](const nlohmann::json& v) -> std::optional<LocalisedSpriteValue> {
            if (!v.is_object() || !v.contains("sheet") || !v["sheet"].is_string() ||
                !v.contains("cell") || !v["cell"].is_string())
                return std::nullopt;
            return LocalisedSpriteValue{v["sheet"].get<std::string>(),
                                        v["cell"].get<std::string>()};
        });
}
// More lenient than the sprite reader: any object is accepted, and its bad or absent fields keep
// zero or empty values.
std::optional<ReactionBubbleConfigLanguageBank> ParseReactionBubbleBank(const std::string& json) {
    return ParseBank<ReactionBubbleConfig>(
        json, [](const nlohmann::json& v) -> std::optional<ReactionBubbleConfig> {
            if (!v.is_object()) return std::nullopt;
            ReactionBubbleConfig c;
            c.bubbleConfig.width = Num(v, "width");
            c.bubbleConfig.height = Num(v, "height");
            c.bubbleConfig.lowerLeftPixel = {Num(v, "lowerLeftX"), Num(v, "lowerLeftY")};
            c.bubbleConfig.pixelDimensions = {Num(v, "pixelWidth"), Num(v, "pixelHeight")};
            if (v.contains("material") && v["material"].is_string())
                c.bubbleConfig.material = v["material"].get<std::string>();
            if (v.contains("variantColors") && v["variantColors"].is_array())
                for (const auto& m : v["variantColors"])
                    if (m.is_string()) c.bubbleConfig.variantColors.push_back(m.get<std::string>());
            return c;
        });
}

// Only text that is no JSON object fails. Absent destinations become empty strings, and entries of
// the language list that are no strings are skipped.
std::optional<LanguageManagerConfig> LanguageManagerConfigHelper::ParseConfig(
    const std::string& json) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    LanguageManagerConfig c;
    if (doc.contains("languages") && doc["languages"].is_array())
        for (const auto& l : doc["languages"])
            if (l.is_string()) c.languages.push_back(l.get<std::string>());
    auto text = [&doc](const char* key) {
        return doc.contains(key) && doc[key].is_string() ? doc[key].get<std::string>()
                                                         : std::string();
    };
    c.loadDestination = text("loadDestination");
    c.spriteBankLoadDestination = text("spriteBankLoadDestination");
    c.rawImageMaterialLoadDestination = text("rawImageMaterialLoadDestination");
    c.reactionBubbleLoadDestination = text("reactionBubbleLoadDestination");
    return c;
}

std::optional<LanguageManagerConfig> LanguageManagerConfigHelper::GetConfig() {
    std::string name = LANGUAGE_MANAGER_CONFIG_FILE;
    // Cuts the six characters of the extension, as the resource is looked up without it. The
    // constant has to end in ".asset", since the cut is made by length and not by a search.
    name.erase(name.size() - std::string_view(".asset").size());
    std::optional<std::string> text = ResourceText(name);
    if (!text) return std::nullopt;
    return ParseConfig(*text);
}

// Gives the part of a path after the resources folder, without outer spaces and one leading slash.
// Were the folder constant "Resources", "Assets/Resources/Text/en" would give "Text/en". A path
// that does not contain the folder comes back unchanged, and one that ends there gives an empty
// string.
std::string PathHelpers::GetResourcesRelativePath(const std::string& path) {
    const std::string lower = Lower(path);
    // The search ignores case, but the cut is made in the original path; the position fits both
    // because lowering keeps the length.
    const std::size_t at = lower.find(Lower(RESOURCES_FOLDER));
    if (at == std::string::npos) return path;
    std::string rest = path.substr(at + std::string_view(RESOURCES_FOLDER).size());
    const auto notSpace = [](unsigned char ch) { return !std::isspace(ch); };
    rest.erase(rest.begin(), std::find_if(rest.begin(), rest.end(), notSpace));
    // The base of the reverse iterator is the position just after the last character that is no
    // space, so the erase starts there.
    rest.erase(std::find_if(rest.rbegin(), rest.rend(), notSpace).base(), rest.end());
    if (rest.empty()) return {};
    if (rest.front() != '/') return rest;
    if (rest == "/") return {};
    return rest.substr(1);
}

engine::Event<>& LanguageManager::LanguageChanged() {
    return g_languageChanged.get();
}

LanguageManager& LanguageManager::Create(engine::Engine& e) {
    // A second call returns the existing manager, so the replacer rule is not added twice.
    if (LanguageManager* m = Instance()) return *m;
    auto& go = e.CreateObject("LanguageManager");
    e.DontDestroyOnLoad(go);
    auto& m = go.AddComponent<LanguageManager>();
    m.rules.push_back(std::make_shared<GlobeCharacterReplacer>());
    // The platform's presence texts are looked up in the current language.
    Utility::Platforms::Platform::localisedText = [](const std::string& key) {
        return Localise(key);
    };
    // The options load before the manager is made: their language applies now.
    ApplySavedLanguage();
    return m;
}

// Does nothing until the options are loaded and name a language. It is therefore harmless to call
// early, but has to be called again once the options are there.
void LanguageManager::ApplySavedLanguage() {
    LanguageManager* m = Instance();
    if (!m || !PlayerOptions::IsLoaded()) return;
    const std::string saved = PlayerOptions::Instance().overrideLanguage;
    if (saved.empty()) return;
    ChangeLanguage(saved);
    // ChangeLanguage reports no result, so success is read from currentLanguage. LoadLanguage
    // stores codes in lower case, hence a saved "FR" is compared as "fr".
    if (m->currentLanguage != Lower(saved))
        engine::Console::LogWarning("The saved language \"" + saved +
                                    "\" cannot be shown; the game stays in \"" +
                                    m->currentLanguage + "\".");
}

void LanguageManager::Awake() {
    Super::Awake();
    // Only the instance that holds the singleton loads a language and installs the text sources; a
    // duplicate stops here.
    if (Instance() != this) return;
    SetCurrentLanguage();
    HudTexts::Install(&g_hudTexts);
    WorldTexts::Install(&g_worldTexts);
}

void LanguageManager::SetCurrentLanguage() {
    config = LanguageManagerConfigHelper::GetConfig();
    // Without a config the list keeps its earlier content, but LoadLanguage refuses every code
    // until a config exists.
    if (config) languages = config->languages;
    const std::string system = GetSystemLanguage();
    // The match here is exact, case included, unlike in LoadLanguage, which lowers the code first.
    if (IsLanguageSupported(system)) {
        LoadLanguage(system);
    } else {
        SetDefaultLanguage();
    }
}

int LanguageManager::NumberOfSupportedLanguages() {
    LanguageManager* m = Instance();
    return m ? static_cast<int>(m->languages.size()) : 0;
}

void LanguageManager::ChangeLanguage(const std::string& newLanguage) {
    if (LanguageManager* m = Instance()) m->LoadLanguage(newLanguage);
}

void LanguageManager::SetDefaultLanguage() {
    // The order of the config's list matters: its first language is the default.
    if (!languages.empty()) LoadLanguage(languages.front());
}

bool LanguageManager::IsLanguageSupported(const std::string& languageCode) const {
    return std::find(languages.begin(), languages.end(), languageCode) != languages.end();
}

// Loads texts, sprites, materials and bubbles in that order, each from its own folder under the
// language code. The code is lowered before the support check, so the configured list must hold
// lower-case codes to match. Loading the current language again rereads the banks and raises the
// event again.
void LanguageManager::LoadLanguage(const std::string& newLanguage) {
    const std::string code = Lower(newLanguage);
    asyncLoadString = code;
    if (!IsLanguageSupported(code) || !config) return;
    // Each bank replaces the manager's as soon as it loads; the first that is
    // missing stops the change with the language unchanged.
    auto strings = ResourceText(BankName(config->loadDestination, code));
    auto parsedStrings = strings ? ParseStringBank(*strings) : std::nullopt;
    if (!parsedStrings) return;
    // A new bank object is made instead of changing the old one, so whoever still shares the old
    // bank keeps its content.
    stringBank = std::make_shared<StringLanguageBank>(std::move(*parsedStrings));
    auto sprites = ResourceText(BankName(config->spriteBankLoadDestination, code));
    auto parsedSprites = sprites ? ParseSpriteBank(*sprites) : std::nullopt;
    if (!parsedSprites) return;
    spriteBank = std::make_shared<SpriteLanguageBank>(std::move(*parsedSprites));
    auto materials = ResourceText(BankName(config->rawImageMaterialLoadDestination, code));
    auto parsedMaterials = materials ? ParseMaterialBank(*materials) : std::nullopt;
    if (!parsedMaterials) return;
    rawImageMaterialBank =
        std::make_shared<RawImageMaterialLanguageBank>(std::move(*parsedMaterials));
    auto bubbles = ResourceText(BankName(config->reactionBubbleLoadDestination, code));
    auto parsedBubbles = bubbles ? ParseReactionBubbleBank(*bubbles) : std::nullopt;
    if (!parsedBubbles) return;
    reactionBubbleConfigLanguageBank =
        std::make_shared<ReactionBubbleConfigLanguageBank>(std::move(*parsedBubbles));
    // Set before the event, so that listeners asking for the language or its texts already get the
    // new ones.
    currentLanguage = code;
    LanguageChanged()();
}

// The rules run in list order, each on the result of the one before. They also run when the key is
// unknown, receiving an empty optional, so a rule may supply a text of its own. If there is still
// none at the end, the result is an empty string.
std::string LanguageManager::GetLocalisedString(const std::string& key) const {
    if (!stringBank) return {};
    std::optional<std::string> text;
    if (const std::string* found = stringBank->Find(key)) text = *found;
    for (const auto& rule : rules) text = rule->ProcessRule(text);
    return text.value_or(std::string());
}

std::optional<LocalisedSpriteValue> LanguageManager::GetLocalisedSprite(
    const std::string& key) const {
    const LocalisedSpriteValue* v = spriteBank ? spriteBank->Find(key) : nullptr;
    // An entry with an empty sheet name counts as absent, so a bank can list a key without giving
    // it a sprite.
    if (!v || v->sheet.empty()) return std::nullopt;
    return *v;
}

std::optional<std::string> LanguageManager::GetLocalisedRawImageMaterial(
    const std::string& key) const {
    const std::string* v = rawImageMaterialBank ? rawImageMaterialBank->Find(key) : nullptr;
    if (!v || v->empty()) return std::nullopt;
    return *v;
}

// Returns a copy, which stays valid when a language change replaces the bank. Unlike the sprite
// and material lookups, it does not treat an entry with empty fields as absent.
std::optional<ReactionBubbleConfig> LanguageManager::GetLocalisedReactionBubbleConfig(
    const std::string& key) const {
    const ReactionBubbleConfig* v =
        reactionBubbleConfigLanguageBank ? reactionBubbleConfigLanguageBank->Find(key) : nullptr;
    if (!v) return std::nullopt;
    return *v;
}

bool LanguageManager::CurrentlyUsingFallbackFont() const {
    return std::any_of(
        fallbackFonts.begin(), fallbackFonts.end(),
        [this](const LanguageFallbackFont& f) { return f.languageCode == currentLanguage; });
}

// Fills fallback from the first entry for the code and leaves it untouched when the result is
// false. The code is compared exactly, so it should be in the form the entries use.
bool LanguageManager::RequiresFallbackFont(const std::string& langCode,
                                           LanguageFallbackFont& fallback) const {
    for (const LanguageFallbackFont& f : fallbackFonts)
        if (f.languageCode == langCode) {
            fallback = f;
            return true;
        }
    return false;
}

// Gives an empty string while no manager exists, so callers need no check of their own.
std::string Localise(const std::string& key) {
    LanguageManager* m = LanguageManager::Instance();
    return m ? m->GetLocalisedString(key) : std::string();
}

}  // namespace Localisation
