#include "session/rooms/join_entry.hpp"

#include <algorithm>
#include <cctype>

#include "effects/content/sound_content.hpp"
#include "effects/sound/sound.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "map/level_selection.hpp"
#include "menus/main_menu.hpp"
#include "menus/menu_animators.hpp"
#include "session/rooms/lobby.hpp"

namespace {
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
void EraseAll(std::string& s, const std::string& what) {
    for (std::size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}
// The texts of the entries' kinds of room, in the player's language.
std::string Said(const char* key, const char* english) {
    return WorldTexts::Text(key, english);
}
// The focused row's colour, into which its flash turns.
const engine::Color kFocusColour{1.0f, 0.85f, 0.2f, 1.0f};
// The menu's second drum hit: the main menu's when it is there, else the
// same clip on the sound player (the lobby has a scene of its own).
void PlayLandingDrum() {
    if (MainMenu* menu = MainMenu::Instance(); menu && menu->drumSounds) {
        menu->PlayDrumSound(1);
        return;
    }
    Sound* sound = Sound::GetInstance();
    if (AudioClipRef clip = effects_content::GeneratedClip("menu_drum_act"); sound && clip)
        sound->PlaySoundEffect(clip, 0.25f);
}
// The number of arcade levels the built-in campaign has.
constexpr int kArcadeLevels = 64;
}  // namespace

KAVOX_REGISTER(JoinEntry) {}

std::string JoinEntry::ClampTextLength(const std::string& text, int max) {
    if (max < 2 || static_cast<int>(text.size()) <= max - 2) return text;
    return text.substr(0, static_cast<std::size_t>(max - 2)) + "...";
}

void JoinEntry::Setup(std::shared_ptr<RoomInfo> info) {
    roomInfo = std::move(info);
    const RoomInfo& r = *roomInfo;
    HostName = Upper(ClampTextLength(r.HostName, 18));
    GameName = Upper(ClampTextLength(r.GameName, 12));
    Progress = Said("LOBBY_N_A", "N/A");
    lockIcon = r.PrivateGame();
    liberatedAreas = r.liberatedAreas;
    isArcade = isWorldMap = false;
    const std::string mode = Lower(r.gameMode);
    if (mode != "campaign") {
        GameMode = ClampTextLength(r.gameMode, 14);
    } else if (r.returnToWorldMap) {
        Progress = std::to_string(r.liberatedAreas) + "/22";
        GameMode = Said("LOBBY_WORLD_CAMPAIGN", "WORLD CAMPAIGN");
        isWorldMap = true;
    } else if (Lower(r.campaignName) != Lower(LevelSelectionController::OfflineCampaign)) {
        GameMode = Said("LOBBY_CUSTOM_MAP", "CUSTOM MAP");
    } else {
        Progress = std::to_string(r.levelNumber) + "/" + std::to_string(kArcadeLevels);
        GameMode = Said("LOBBY_ARCADE", "ARCADE");
        isArcade = true;
        liberatedAreas = r.levelNumber;
    }
    if (isArcade) {
        MapName = Said("LOBBY_MISSION", "MISSION") + " " + std::to_string(r.levelNumber + 1);
    } else {
        std::string map = Lower(r.campaignName);
        EraseAll(map, "wm_");
        EraseAll(map, "_");
        EraseAll(map, "(mouse)");
        MapName = Upper(ClampTextLength(map, 18));
        if (isWorldMap && MapName.empty()) MapName = Said("STEAM_WORKSHOP_MAP", "WORKSHOP MAP");
    }
    Slots = std::to_string(r.PlayerCount()) + "/" + std::to_string(r.Capacity());
    Progress += "  ";
    hardmodeIcon = r.hardMode;
    hardcoreIcon = r.hardcoreMode;
}

void JoinEntry::LerpIn(float delay, int index_) {
    lerp = delay + 1.0f;
    index = index_;
}

bool JoinEntry::HasMoreProgressThanMe() const {
    // The player's progress is not kept yet: every arcade room past the first
    // level counts as further on.
    constexpr int maxLevelFinished = 0;
    return isArcade && roomInfo && maxLevelFinished < roomInfo->levelNumber - 1;
}

void JoinEntry::TakeFlashes() {
    for (FlashColor* f : gameObject().GetComponentsInChildren<FlashColor>(true))
        flash.emplace_back(f);
    if (!flash.empty()) return;
    for (auto& column : columns) {
        engine::ui::Text* text = column.get();
        if (!text) continue;
        auto& f = text->gameObject().AddComponent<FlashColor>();
        f.graphic = engine::Ref<engine::ui::Graphic>(text);
        f.color1 = colour_;
        f.color2 = kFocusColour;
        f.Stop();
        // A row the lobby focused before it had its flashes flashes now.
        if (focused) f.Reset();
        flash.emplace_back(f);
    }
}

void JoinEntry::SetFocused(bool f) {
    if (f != focused)
        for (auto& each : flash)
            if (FlashColor* c = each.get()) f ? c->Reset() : c->Stop();
    focused = f;
}

void JoinEntry::SetColor(engine::Color colour) {
    colour_ = colour;
    for (auto& each : flash)
        if (FlashColor* c = each.get()) {
            c->color1 = colour;
            c->Stop();
        }
}

void JoinEntry::Update() {
    if (skipframe_) {
        skipframe_ = false;
        TakeFlashes();
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (lerp > 0.0f) {
        lerp -= dt * 15.0f;
        // A row that lands shakes the lobby's border with a drum hit; rows past
        // the first thirteen land silently.
        if (lerp <= 0.0f && index <= 12)
            if (Lobby* lobby = Lobby::instance(); lobby && lobby->HasEntered) {
                lobby->BorderShake();
                PlayLandingDrum();
                ++landingDrums;
            }
    }
    // The row glides toward where the lobby wants it, shifted right by what is
    // left of its flight, and grows as it lands.
    const float c = std::clamp(lerp, 0.0f, 1.0f);
    settled_ = settled_ + (targetPosition - settled_) * std::clamp(dt * 25.0f, 0.0f, 1.0f);
    if (auto* rt = gameObject().GetComponent<engine::ui::RectTransform>()) {
        rt->SetAnchoredPosition({settled_.x + kFlyInOffset * c, settled_.y});
        gameObject().transform().SetLocalScale({1.0f - c, 1.0f - c, 1.0f});
    }
    if (!columns[NameColumn]) return;
    const std::string texts[kColumns] = {
        (lockIcon ? "[L] " : "") + GameName,
        HostName,
        GameMode,
        MapName,
        Progress,
        Slots + (hardcoreIcon   ? " HC"
                 : hardmodeIcon ? " HM"
                                : ""),
    };
    // A room further on than the player greys while the lobby says so.
    const engine::Color own =
        greyedOut && HasMoreProgressThanMe() ? engine::Color::gray() : engine::Color::white();
    if (!(own == colour_)) SetColor(own);
    for (int i = 0; i < kColumns; ++i)
        if (engine::ui::Text* text = columns[i].get()) text->SetText(texts[i]);
}
