/*
 * Keeps the shown texts and pictures in step with the current language. At Start a component takes
 * its display object, subscribes to the manager's change event and runs its own LanguageChanged,
 * which looks the key up and writes the value into the display. SetKey and later changes of
 * language go through that same method. Where a class supports fallback fonts, its original font
 * has to be taken before the first one is put on, as WalkFonts returns to it.
 */
#include "localisation/localised.hpp"

#include <algorithm>
#include <map>

#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/text_3d.hpp"
#include "hud/text_reveals.hpp"
#include "localisation/language_manager.hpp"
#include "menus/menu_bar_item.hpp"

KAVOX_REGISTER(Localisation::LocalisedGameAsset) {}
KAVOX_REGISTER(Localisation::LocalisedString) {}
KAVOX_REGISTER(Localisation::LocalisedMenuItem) {}
KAVOX_REGISTER(Localisation::LocalisedText) {}
KAVOX_REGISTER(Localisation::LocalisedTextMesh) {}
KAVOX_REGISTER(Localisation::LocalisedText3D) {}
KAVOX_REGISTER(Localisation::LocalisedSprite) {}

namespace Localisation {

// The result is kept per engine under path and size, a failure included: a file that cannot be
// opened leaves a null font in the map, so it is tried and warned about once for that size.
std::shared_ptr<engine::Font> FallbackFont(const std::string& path, int pixelSize) {
    static engine::EngineLocal<std::map<std::pair<std::string, int>, std::shared_ptr<engine::Font>>>
        cache;
    auto& c = cache.get();
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = c.find(key); it != c.end()) return it->second;
    std::shared_ptr<engine::Font> font;
    try {
        font = std::make_shared<engine::Font>(path, pixelSize);
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("A fallback font cannot be opened: ") + e.what());
    }
    c.emplace(key, font);
    return font;
}

namespace {
// Where the text mesh's raise for a fallback font stops.
constexpr float kMaxRaisedHeight = 60.0f;
}  // namespace

void LocalisedGameAsset::SetKey(const std::string& key) {
    localizedKey = key;
    LanguageChanged();
}

// Without a manager at this point the component neither subscribes nor looks anything up. With
// lookUpOnStart off it still subscribes, so the display keeps its own content until a change of
// language or a SetKey.
void LocalisedGameAsset::Start() {
    FindDisplay();
    if (LanguageManager::InstanceExists()) {
        LanguageManager::LanguageChanged().Add(this, &LocalisedGameAsset::LanguageChanged);
        subscribed_ = true;
        if (lookUpOnStart) LanguageChanged();
    }
}

// The event is given a pointer to this component, so the subscription must end before the
// component does.
void LocalisedGameAsset::OnDestroy() {
    if (subscribed_)
        LanguageManager::LanguageChanged().Remove(this, &LocalisedGameAsset::LanguageChanged);
    subscribed_ = false;
}

bool& LocalisedString::ShowMissingKeys() {
    static engine::EngineLocal<bool> show;
    return show.get();
}

void LocalisedString::LookUp() {
    stringValue = Localise(localizedKey);
    if (stringValue.empty() && ShowMissingKeys()) stringValue = localizedKey;
}

// Compares with the key of the last TabChanged call, not of the last LookUp, and updates
// stringValue without writing to a display.
void LocalisedString::TabChanged() {
    if (localizedKey == oldLocalisedKey) return;
    oldLocalisedKey = localizedKey;
    stringValue = Localise(localizedKey);
}

// `changed` is true as soon as the manager has a fallback font, even when the current language
// needs none: that is how a display wearing a fallback gets defaultFont back after a switch to a
// language without one.
std::shared_ptr<engine::Font> LocalisedString::WalkFonts(
    const std::shared_ptr<engine::Font>& defaultFont, bool& changed) const {
    changed = false;
    LanguageManager* m = LanguageManager::Instance();
    if (!m || m->fallbackFonts.empty()) return defaultFont;
    changed = true;
    for (const LanguageFallbackFont& f : m->fallbackFonts)
        if (f.languageCode == m->currentLanguage) {
            // Opened at the default font's size, so a default of 24 gives a fallback of 24; 32
            // serves when there is no default. If the file cannot be opened the default stays in
            // use.
            auto font = FallbackFont(f.fallbackFont, defaultFont ? defaultFont->fontSize() : 32);
            return font ? font : defaultFont;
        }
    return defaultFont;
}

MenuBarItemUI* LocalisedMenuItem::TextObject() {
    if (!textObject) textObject = GetComponent<MenuBarItemUI>();
    return textObject.get();
}

void LocalisedMenuItem::FindDisplay() {
    MenuBarItemUI* item = TextObject();
    // Taken once only: a later call could find a fallback font on the text and would keep that as
    // the default.
    if (item && item->itemText && !defaultFont) defaultFont = item->itemText->font();
}

void LocalisedMenuItem::LanguageChanged() {
    LookUp();
    MenuBarItemUI* item = TextObject();
    if (item) {
        if (!defaultFont && item->itemText) defaultFont = item->itemText->font();
        bool walked = false;
        auto font = WalkFonts(defaultFont, walked);
        if (walked)
            for (engine::ui::Text* t : {item->itemText.get(), item->backdropText.get()})
                if (t) t->SetFont(font);
        if (setTextValue) item->SetText(stringValue);
    }
    // Raised even when no menu item was found, and after font and text are set, so listeners see
    // the new values.
    postLanguageChange();
}

engine::ui::Text* LocalisedText::TextObject() {
    if (!textObject) textObject = GetComponent<engine::ui::Text>();
    return textObject.get();
}

void LocalisedText::FindDisplay() {
    if (engine::ui::Text* t = TextObject(); t && !defaultFont) defaultFont = t->font();
}

void LocalisedText::LanguageChanged() {
    LookUp();
    engine::ui::Text* t = TextObject();
    if (!t) return;
    bool walked = false;
    auto font = WalkFonts(defaultFont, walked);
    if (walked && font) t->SetFont(font);
    if (setTextValue) t->SetText(stringValue);
    if (TypewriterText* typer = typeWriter.get()) typer->SetResetFinalTextFlag(true);
}

// With startOnWake the mesh is filled without waiting for Start, which still does the subscribing.
void LocalisedTextMesh::Awake() {
    if (startOnWake) {
        FindDisplay();
        LanguageChanged();
    }
}

void LocalisedTextMesh::FindDisplay() {
    if (!textObject) textObject = GetComponent<engine::TextMesh>();
    if (textObject && !defaultFont) defaultFont = textObject->font();
}

void LocalisedTextMesh::LanguageChanged() {
    LookUp();
    FindDisplay();
    engine::TextMesh* mesh = textObject.get();
    if (!mesh) return;
    bool walked = false;
    auto font = WalkFonts(defaultFont, walked);
    if (walked && font) mesh->SetFont(font);
    if (setTextValue) mesh->SetText(stringValue);
    LanguageManager* m = LanguageManager::Instance();
    if (setYOffset && m && m->CurrentlyUsingFallbackFont()) {
        engine::Transform& tr = mesh->transform();
        engine::Vector3 p = tr.position();
        p.y = std::min(p.y + yOffset, kMaxRaisedHeight);
        tr.SetPosition(p);
    }
}

void LocalisedText3D::FindDisplay() {
    if (!textObject) textObject = GetComponent<Text3D>();
}

void LocalisedText3D::LanguageChanged() {
    LookUp();
    FindDisplay();
    if (Text3D* text = textObject.get()) text->UpdateText(stringValue);
}

// A missing image, manager, value, renderer, sheet or cell ends the refresh, and the image keeps
// the sprite it had.
void LocalisedSprite::LanguageChanged() {
    if (!image) image = GetComponent<engine::ui::Image>();
    LanguageManager* m = LanguageManager::Instance();
    if (!image || !m) return;
    const auto value = m->GetLocalisedSprite(localizedKey);
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (!value || !renderer) return;
    // A failure while reading the index or the texture becomes a warning here, so that it does not
    // pass up into the raise of LanguageChanged.
    try {
        const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
        const engine::SheetInfo* sheet = index.FindSheet(value->sheet);
        const engine::SheetCell* cell = sheet ? sheet->FindCell(value->cell) : nullptr;
        if (!cell) return;
        image->SetSprite(&renderer->LoadTexture(index.SheetPath(*sheet)), cell->lowerLeftPixel,
                         sheet->cellSize());
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("A localised picture cannot be shown: ") +
                                    e.what());
    }
}

}  // namespace Localisation
