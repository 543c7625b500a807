/*
 * Holds the touch layout as a single record per engine, filled by the first Get and edited in
 * place from then on. The setters and lookups all go through Get, so any of them may trigger that
 * first read. They change memory only; Save and ResetToDefaults carry the record to the
 * preferences as JSON. UsePreferences drops the cached record, and edits not yet saved go with it.
 */
#include "input/touch_settings.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/storage/preferences.hpp"

namespace {
struct Store {
    engine::Preferences* prefs = nullptr;
    // Empty until the first Get, which tells "not read yet" apart from a layout with no controls.
    std::optional<TouchSettings::Data> data;
};
engine::EngineLocal<Store> g_store;
}  // namespace

void TouchSettings::UsePreferences(engine::Preferences* prefs) {
    g_store->prefs = prefs;
    g_store->data.reset();
}

std::string TouchSettings::ToJson(const Data& d) {
    nlohmann::ordered_json j;
    j["mode"] = d.mode;
    j["style"] = d.style;
    j["opacity"] = d.opacity;
    j["controls"] = nlohmann::ordered_json::array();
    for (const Entry& e : d.controls)
        j["controls"].push_back({{"name", e.name}, {"x", e.x}, {"y", e.y}, {"size", e.size}});
    return j.dump();
}

// Builds the result in a local record and moves it out at the end, so a failed read leaves out
// untouched. An absent field keeps its default, while a field of the wrong type makes value()
// throw and rejects the whole text.
bool TouchSettings::FromJson(const std::string& text, Data& out) {
    try {
        const auto j = nlohmann::json::parse(text);
        // The contains test must come before the const operator[], which may not be used with an
        // absent key.
        if (!j.is_object() || !j.contains("controls") || !j["controls"].is_array()) return false;
        Data d;
        d.mode = j.value("mode", d.mode);
        d.style = j.value("style", d.style);
        d.opacity = j.value("opacity", d.opacity);
        for (const auto& c : j["controls"]) {
            Entry e;
            e.name = c.value("name", std::string());
            e.x = c.value("x", 0.0f);
            e.y = c.value("y", 0.0f);
            e.size = c.value("size", 0.0f);
            d.controls.push_back(std::move(e));
        }
        out = std::move(d);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TouchSettings::Data& TouchSettings::Get() {
    Store& s = g_store.get();
    if (s.data) return *s.data;
    Data d;
    if (s.prefs) {
        const std::string text = s.prefs->GetString(PrefsKey);
        // A saved layout that cannot be read is left in the preferences as it
        // is (until the next save) and the default layout is used.
        if (!text.empty() && !FromJson(text, d))
            engine::Console::LogWarning(
                "The saved touch layout could not be read; the default layout is used.");
    }
    // The negated test also catches NaN. A stored 0 or -1 becomes 0.6, while 0.1 stays as it is,
    // because the clamp in SetOpacity is not applied to loaded data.
    if (!(d.opacity > 0.0f)) d.opacity = 0.6f;
    s.data = std::move(d);
    return *s.data;
}

void TouchSettings::Save() {
    Data& d = Get();
    engine::Preferences* prefs = g_store->prefs;
    if (!prefs) return;
    try {
        prefs->SetString(PrefsKey, ToJson(d));
        prefs->Save();
    } catch (const std::exception&) {
        // The layout stays in memory; the next save tries again.
    }
}

TouchSettings::Entry* TouchSettings::FindEntry(const std::string& name) {
    auto& list = Get().controls;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; });
    return it == list.end() ? nullptr : &*it;
}

// Returns the stored entry, or appends one made from the fallback values. The reference points
// into the controls vector, so adding another control or resetting the layout can invalidate it.
TouchSettings::Entry& TouchSettings::GetEntry(const std::string& name,
                                              engine::Vector2 fallbackPosition,
                                              float fallbackSize) {
    if (Entry* e = FindEntry(name)) return *e;
    Get().controls.push_back({name, fallbackPosition.x, fallbackPosition.y, fallbackSize});
    return Get().controls.back();
}

void TouchSettings::SetLayout(const std::string& name, engine::Vector2 position, float size) {
    Entry& e = GetEntry(name, position, size);
    e.x = position.x;
    e.y = position.y;
    e.size = size;
}

void TouchSettings::SetOpacity(float opacity) {
    // A request of 0.05 is stored as 0.2, which keeps the overlay visible.
    Get().opacity = std::clamp(opacity, 0.2f, 1.0f);
}

void TouchSettings::ResetToDefaults() {
    g_store->data = Data{};
    Save();
}
