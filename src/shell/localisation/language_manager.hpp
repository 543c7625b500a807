#pragma once
// The language manager: the supported language codes, the current language,
// one bank of each kind for it (texts, sprites, materials, speech bubbles) and
// the chain of text rules. Every text the game shows outside the level data is
// looked up here by key; a missing key gives the empty text. Every change of
// language is announced through LanguageChanged, so that the localised
// components and the menus refresh.
//
// The configuration is the resource "LanguageManagerConfig" (a JSON object with
// "languages" and the four bank folders); the banks are resources under those
// folders named by the language code alone. The manager lives on an object that
// survives scene loads; the app makes it at start-up.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/corvane_singleton.hpp"
#include "engine/util/event.hpp"
#include "localisation/language_bank.hpp"

namespace Localisation {

struct LanguageManagerConfig {
    std::vector<std::string> languages;
    std::string loadDestination;
    std::string spriteBankLoadDestination;
    std::string rawImageMaterialLoadDestination;
    std::string reactionBubbleLoadDestination;
};

// A rule that every looked-up text passes through, in the manager's order.
class LocalisationRule {
  public:
    virtual ~LocalisationRule() = default;
    virtual std::string ProcessRule(const std::optional<std::string>& stringToProcess) = 0;
};

// The one rule: an absent or empty text is the empty text, any other comes
// back as it was.
class GlobeCharacterReplacer final : public LocalisationRule {
  public:
    std::string ProcessRule(const std::optional<std::string>& stringToProcess) override {
        return stringToProcess.value_or(std::string());
    }
};

// A language whose glyphs need another font, by the font file's path.
struct LanguageFallbackFont {
    std::string languageCode;
    std::string fallbackFont;
};

class LanguageManagerConfigHelper {
  public:
    static constexpr const char* LANGUAGE_MANAGER_CONFIG_FILE = "LanguageManagerConfig.asset";
    // The configuration resource; nothing when it is missing or malformed.
    static std::optional<LanguageManagerConfig> GetConfig();
    static std::optional<LanguageManagerConfig> ParseConfig(const std::string& json);
};

class PathHelpers {
  public:
    static constexpr const char* RESOURCES_FOLDER = "Resources";
    // What follows "Resources/" in an asset path (found ignoring case), or the
    // path itself when it holds no such folder.
    static std::string GetResourcesRelativePath(const std::string& path);
};

class LanguageManager : public Corvane::Singleton<LanguageManager> {
    KAVOX_COMPONENT(LanguageManager, Corvane::Singleton<LanguageManager>)

  public:
    LanguageManager() = default;

    std::optional<LanguageManagerConfig> config;
    std::vector<std::string> languages;
    std::string currentLanguage;
    std::string asyncLoadString;
    std::shared_ptr<StringLanguageBank> stringBank;
    std::shared_ptr<SpriteLanguageBank> spriteBank;
    std::shared_ptr<RawImageMaterialLanguageBank> rawImageMaterialBank;
    std::shared_ptr<ReactionBubbleConfigLanguageBank> reactionBubbleConfigLanguageBank;
    std::vector<std::shared_ptr<LocalisationRule>> rules;
    std::vector<LanguageFallbackFont> fallbackFonts;

    // Raised after each successful change of language (one event per engine).
    static engine::Event<>& LanguageChanged();

    // Makes the manager on an object that survives scene loads (once), in the
    // start-up language, or in the options' saved language when they are
    // loaded and name one.
    static LanguageManager& Create(engine::Engine& e);
    // Changes to the language the loaded options saved (`overrideLanguage`),
    // when there is a manager and the options name one; a language the game
    // cannot show is reported and the current one kept.
    static void ApplySavedLanguage();

    const std::string& CurrentLanguage() const { return currentLanguage; }
    bool HasCurrentLanguage() const { return !currentLanguage.empty(); }
    const std::vector<std::string>& Languages() const { return languages; }
    static int NumberOfSupportedLanguages();

    // Switches the manager to a language (lower-cased); an unlisted code or a
    // missing bank changes nothing and announces nothing.
    static void ChangeLanguage(const std::string& newLanguage);
    void SetDefaultLanguage();
    void LoadDependencies() { SetDefaultLanguage(); }
    bool IsLanguageSupported(const std::string& languageCode) const;
    // Only a store client's language would count, and there is none: "en".
    static std::string GetSystemLanguage() { return "en"; }
    // Reads the configuration and chooses the start-up language.
    void SetCurrentLanguage();

    std::string GetLocalisedString(const std::string& key) const;
    std::optional<LocalisedSpriteValue> GetLocalisedSprite(const std::string& key) const;
    std::optional<std::string> GetLocalisedRawImageMaterial(const std::string& key) const;
    std::optional<ReactionBubbleConfig> GetLocalisedReactionBubbleConfig(
        const std::string& key) const;

    bool CurrentlyUsingFallbackFont() const;
    bool RequiresFallbackFont(const std::string& langCode, LanguageFallbackFont& fallback) const;

    void Awake() override;

  private:
    void LoadLanguage(const std::string& code);
};

// The text of a key in the current language, or the empty text without a
// manager.
std::string Localise(const std::string& key);

}  // namespace Localisation
