#pragma once
// Localised components: each sits beside the thing that shows a text or a
// picture, holds the key of its value, and writes the current language's value
// into it when it starts and after every change of language.
//
//   LocalisedGameAsset
//     LocalisedString       the looked-up text
//       LocalisedMenuItem   a menu item's text and backdrop
//       LocalisedText       a canvas text
//       LocalisedTextMesh   a world text mesh
//       LocalisedText3D     a world text of one mesh per character
//     LocalisedSprite       a canvas image's cell

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/util/event.hpp"

namespace engine {
class Font;
class TextMesh;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class Text3D;
class TypewriterText;

namespace Localisation {

// A fallback language's font, opened once per file and size; none (with a
// warning) when the file cannot be opened.
std::shared_ptr<engine::Font> FallbackFont(const std::string& path, int pixelSize);

class MenuBarItemUI;

class LocalisedGameAsset : public engine::Behaviour {
    KAVOX_COMPONENT(LocalisedGameAsset, engine::Behaviour)

  public:
    bool lookUpOnStart = true;
    std::string localizedKey = "INSERT_KEY_HERE";

    const std::string& LocalizedKey() const { return localizedKey; }
    void SetLocalizedKey(std::string key) { localizedKey = std::move(key); }
    // Sets the key and refreshes at once.
    virtual void SetKey(const std::string& key);
    virtual void LanguageChanged() = 0;

    void Start() override;
    void OnDestroy() override;

  protected:
    LocalisedGameAsset() = default;
    LocalisedGameAsset(const LocalisedGameAsset& o)
        : engine::Behaviour(o), lookUpOnStart(o.lookUpOnStart), localizedKey(o.localizedKey) {}
    // Takes the display object (the text classes) before the first refresh.
    virtual void FindDisplay() {}

  private:
    bool subscribed_ = false;
};

class LocalisedString : public LocalisedGameAsset {
    KAVOX_COMPONENT(LocalisedString, LocalisedGameAsset)

  public:
    // Shown instead of the empty text for a missing key (the test build's
    // switch of the generated levels).
    static bool& ShowMissingKeys();

    bool setTextValue = true;
    std::string stringValue;
    std::string oldLocalisedKey;

    const std::string& StringValue() const { return stringValue; }
    void SetStringValue(std::string s) { stringValue = std::move(s); }
    // Refreshes only when the key differs from the last call's.
    void TabChanged();
    void LanguageChanged() override { LookUp(); }

  protected:
    LocalisedString() = default;
    LocalisedString(const LocalisedString&) = default;
    void LookUp();
    // The font of the current language: its fallback, or `defaultFont`.
    std::shared_ptr<engine::Font> WalkFonts(const std::shared_ptr<engine::Font>& defaultFont,
                                            bool& changed) const;
};

class LocalisedMenuItem final : public LocalisedString {
    KAVOX_COMPONENT(LocalisedMenuItem, LocalisedString)

  public:
    LocalisedMenuItem() = default;
    LocalisedMenuItem(const LocalisedMenuItem& o)
        : LocalisedString(o), defaultFont(o.defaultFont) {}
    engine::Ref<MenuBarItemUI> textObject;
    std::shared_ptr<engine::Font> defaultFont;
    engine::Event<> postLanguageChange;

    MenuBarItemUI* TextObject();
    void LanguageChanged() override;

  protected:
    void FindDisplay() override;
};

class LocalisedText final : public LocalisedString {
    KAVOX_COMPONENT(LocalisedText, LocalisedString)

  public:
    LocalisedText() = default;
    LocalisedText(const LocalisedText&) = default;
    engine::Ref<engine::ui::Text> textObject;
    std::shared_ptr<engine::Font> defaultFont;
    // A character-by-character reveal on the same text, or none: a change of
    // language types the new text out again from its first character.
    engine::Ref<TypewriterText> typeWriter;

    engine::ui::Text* TextObject();
    void LanguageChanged() override;

  protected:
    void FindDisplay() override;
};

class LocalisedTextMesh final : public LocalisedString {
    KAVOX_COMPONENT(LocalisedTextMesh, LocalisedString)

  public:
    LocalisedTextMesh() = default;
    LocalisedTextMesh(const LocalisedTextMesh&) = default;
    engine::Ref<engine::TextMesh> textObject;
    std::shared_ptr<engine::Font> defaultFont;
    bool setYOffset = false;
    float yOffset = 0.0f;
    bool startOnWake = false;

    void Awake() override;
    void LanguageChanged() override;

  protected:
    void FindDisplay() override;
};

// Rebuilds its text of character meshes from the looked-up value, whatever
// setTextValue says; its font is its own (no fallback fonts).
class LocalisedText3D final : public LocalisedString {
    KAVOX_COMPONENT(LocalisedText3D, LocalisedString)

  public:
    LocalisedText3D() = default;
    LocalisedText3D(const LocalisedText3D&) = default;
    engine::Ref<Text3D> textObject;

    void LanguageChanged() override;

  protected:
    void FindDisplay() override;
};

class LocalisedSprite final : public LocalisedGameAsset {
    KAVOX_COMPONENT(LocalisedSprite, LocalisedGameAsset)

  public:
    LocalisedSprite() = default;
    LocalisedSprite(const LocalisedSprite&) = default;
    engine::Ref<engine::ui::Image> image;
    void LanguageChanged() override;
};

}  // namespace Localisation
