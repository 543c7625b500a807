#pragma once
// The player's layout of the touch overlay: pad mode, art style, opacity, and
// where each control sits and how big it is. One record in memory, read from the
// engine's preferences on first use ("TouchLayoutV2", one line of JSON) and
// written back only by Save and ResetToDefaults.

#include <string>
#include <vector>

#include "engine/math/vector.hpp"

namespace engine {
class Preferences;
}

struct TouchSettings {
    static constexpr int ModeJoystick = 0, ModeDpad = 1;
    static constexpr int StyleGame = 0, StyleMinimal = 1;
    static constexpr const char* PrefsKey = "TouchLayoutV2";

    struct Entry {
        std::string name;
        float x = 0, y = 0, size = 0;
    };
    struct Data {
        int mode = ModeDpad;
        int style = StyleGame;
        float opacity = 0.6f;
        std::vector<Entry> controls;
    };

    // Where the running engine's layout is kept (the app's preferences); without
    // one the layout lives in memory only.
    static void UsePreferences(engine::Preferences* prefs);
    static Data& Get();
    static void Save();
    static Entry& GetEntry(const std::string& name, engine::Vector2 fallbackPosition,
                           float fallbackSize);
    static Entry* FindEntry(const std::string& name);
    static void SetLayout(const std::string& name, engine::Vector2 position, float size);
    static void SetMode(int mode) { Get().mode = mode; }
    static void SetStyle(int style) { Get().style = style; }
    static void SetOpacity(float opacity);
    static void ResetToDefaults();

    // The stored form, and its reading (false for text that is no record).
    static std::string ToJson(const Data& data);
    static bool FromJson(const std::string& text, Data& out);
};
