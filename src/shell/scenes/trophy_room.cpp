/*
 * Builds the tally screen and runs its counters. The scene callback creates an inactive row for
 * each entry of kLooks and stores its tally text in the controller through a pointer to member.
 * Start then launches a coroutine for each entry of kRows, which shows the row if its kind was
 * killed, waits until OnScreen finds the text in view, and counts up in timed steps.
 * TrophyRoomCamera moves the view down, so its speed and stopping height decide when the lower
 * counters begin. A field listed in kLooks but not in kRows keeps its row hidden.
 */
#include "scenes/trophy_room.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "flow/fader.hpp"
#include "localisation/localised.hpp"
#include "map/level_selection.hpp"
#include "menus/menu_scene.hpp"
#include "menus/victory_menus.hpp"
#include "rules/campaign_tally.hpp"
#include "rules/game_state.hpp"
#include "rules/world_map_progress.hpp"
#include "worldmap/world_map_progress_controller.hpp"

KAVOX_REGISTER(TrophyRoomController) {}

using T = TrophyRoomController;

// Pointers to members let this one constant table serve any instance: Start resolves each against
// its own object. The size 15 is fixed in the declaration too, and a shorter list would still
// compile but leave null member pointers at the end.
const TrophyRoomController::Row TrophyRoomController::kRows[15] = {
    {&T::mookTrooper, MookType::Trooper},
    {&T::bigMook, campaign_tally::BigGuy},
    {&T::suicideMook, MookType::Suicide},
    {&T::dog, MookType::Dog},
    {&T::vehicle, MookType::Vehicle},
    {&T::armouredMook, MookType::ArmouredGuy},
    {&T::mookGeneral, campaign_tally::General},
    {&T::alienMook, campaign_tally::Alien},
    {&T::facehugger, campaign_tally::FaceHugger},
    {&T::melter, MookType::Melter},
    {&T::hellTrooper, campaign_tally::UndeadTrooper},
    {&T::warlock, campaign_tally::Warlock},
    {&T::undeadSuicide, campaign_tally::UndeadSuicide},
    // The boomer of the tally is the game's hell boomer.
    {&T::boomer, MookType::HellBoomer},
    {&T::villager, campaign_tally::Villager},
};

// With no slot in play, or no entry for the kind, the count is 0. The first matching entry is
// returned and later ones are not added to it.
int TrophyRoomController::GetMookDeathCount(MookType kind) {
    const GameState& s = GameState::Current();
    if (!s.currentWorldmapSave) return 0;
    for (const MookDeathCounter& c : s.currentWorldmapSave->mookDeathsCampaign)
        if (c.mookType == kind) return c.deaths;
    return 0;
}

std::string TrophyRoomController::GetMookDeathCountString(MookType kind) {
    const int n = GetMookDeathCount(kind);
    return n < 1 ? std::string() : std::to_string(n);
}

// With TimeToTickUp at 1.5 the divisor is 37.5: a total of 37 gives 0 + 1 = 1, and 100 gives 2 + 1
// = 3, which takes 34 steps of 0.04 s, about 1.4 s. The added one keeps the step above zero,
// without which small totals would never finish counting.
int TrophyRoomController::StepFor(int total) const {
    return static_cast<int>(std::floor(static_cast<float>(total) / (TimeToTickUp * 25.0f))) + 1;
}

void TrophyRoomController::Start() {
    for (const Row& row : kRows) StartCoroutine(SetTallyText(this->*row.text, row.kind));
    WorldMapProgressController::FinishCampaign();
}

// The text is taken by value so that the coroutine keeps its own reference across the waits. It is
// tested again after each wait, because the object may be gone by then.
engine::Routine TrophyRoomController::SetTallyText(engine::Ref<engine::TextMesh> text,
                                                   MookType kind) {
    const int total = GetMookDeathCount(kind);
    if (total < 1 || !text) co_return;
    // Counted only after the early return above, so that each increment is matched by the
    // decrement at the end.
    ++running_;
    // The tally's parent is its row, which the scene leaves inactive; activating it shows the
    // label as well. This must come before the wait below, since OnScreen is false for an inactive
    // object.
    if (engine::Transform* parent = text->transform().parent())
        parent->gameObject().SetActive(true);
    int count = 0;
    text->SetText("0");
    // A text just shown has not been drawn yet: it is seen from the next frame.
    do {
        co_await engine::NextFrame();
    } while (text && !OnScreen(text->gameObject()));
    const int step = StepFor(total);
    // If the text vanished during the wait, this loop is skipped and the running count is still
    // lowered.
    while (text && count < total) {
        // The last step is cut to land on the total: with a total of 100 and a step of 3, 99 is
        // followed by 100, not 102.
        count = std::min(count + step, total);
        text->SetText(std::to_string(count));
        co_await engine::WaitForSeconds(kStepTime);
    }
    --running_;
}

// Tests the object's position, a single point, not the extent of its text. Points on the edge of
// the view count as inside, and without a main camera nothing is on screen.
bool OnScreen(engine::GameObject& go) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || !go.activeInHierarchy()) return false;
    const engine::Vector3 v = cam->WorldToViewportPoint(go.transform().position());
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

namespace {

// The rows' labels, in the room's order from the top, with the field of each.
struct RowLook {
    engine::Ref<engine::TextMesh> TrophyRoomController::*text;
    const char* key;
};
// The order here sets the rows' places from top to bottom. The brute and the pig take a place
// although their rows stay hidden, so the rows after the brute sit one step lower.
constexpr RowLook kLooks[17] = {
    {&T::mookTrooper, "TROPHY_TROOPER"},
    {&T::bigMook, "TROPHY_BIG_GUY"},
    {&T::suicideMook, "TROPHY_SUICIDE"},
    {&T::dog, "TROPHY_DOG"},
    {&T::vehicle, "TROPHY_VEHICLE"},
    {&T::armouredMook, "TROPHY_ARMOURED"},
    {&T::mookGeneral, "TROPHY_GENERAL"},
    {&T::alienMook, "TROPHY_ALIEN"},
    {&T::facehugger, "TROPHY_FACEHUGGER"},
    {&T::melter, "TROPHY_MELTER"},
    {&T::brute, "TROPHY_BRUTE"},
    {&T::hellTrooper, "TROPHY_UNDEAD_TROOPER"},
    {&T::warlock, "TROPHY_WARLOCK"},
    {&T::undeadSuicide, "TROPHY_UNDEAD_SUICIDE"},
    {&T::boomer, "TROPHY_BOOMER"},
    {&T::villager, "TROPHY_VILLAGER"},
    {&T::pig, "TROPHY_PIG"},
};

constexpr float kRowStep = 34.0f;
constexpr float kTop = 90.0f;
// Used both as the camera's orthographic size and in working out where the glide stops, so the two
// stay in agreement.
constexpr float kViewHalfHeight = 135.0f;

engine::TextMesh& WorldText(engine::GameObject& go, float size, engine::Color colour,
                            engine::TextAnchor anchor) {
    auto& mesh = go.AddComponent<engine::TextMesh>();
    // Without a renderer no font is loaded, and a font that fails to load is passed over; the text
    // component is still made and can be counted on.
    if (go.engine().FindService<engine::Renderer>()) {
        try {
            mesh.SetFont(std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 48));
        } catch (const std::exception&) {
        }
    }
    mesh.SetCharacterSize(size);
    mesh.SetAnchor(anchor);
    mesh.SetColor(colour);
    return mesh;
}

engine::TextMesh& LocalisedWorldText(engine::GameObject& go, const char* key, float size,
                                     engine::Color colour, engine::TextAnchor anchor) {
    auto& mesh = WorldText(go, size, colour, anchor);
    auto& loc = go.AddComponent<Localisation::LocalisedTextMesh>();
    // The localised component is given its target before its key, so the text it has to fill is
    // already known when the key is set.
    loc.textObject = engine::Ref<engine::TextMesh>(mesh);
    loc.SetLocalizedKey(key);
    return mesh;
}

}  // namespace

// The camera glides down past the rows once the first ones have had a moment.
class TrophyRoomCamera : public engine::Behaviour {
    KAVOX_COMPONENT(TrophyRoomCamera, engine::Behaviour)

  public:
    float wait = 1.5f;
    float speed = 24.0f;
    float lowest = 0.0f;

    void Update() override {
        // The frame that uses up the wait still returns, so the glide begins on the following one.
        if (wait > 0.0f) {
            wait -= engine::Time::deltaTime();
            return;
        }
        engine::Vector3 p = transform().position();
        // Clamping to the lowest height stops the glide exactly there, even when a long frame
        // would carry it past.
        p.y = std::max(lowest, p.y - speed * engine::Time::deltaTime());
        transform().SetPosition(p);
    }
};
KAVOX_REGISTER(TrophyRoomCamera) {}

void RegisterTrophyRoomScene(engine::Engine& engine) {
    engine.RegisterScene(campaign_tally::kTrophyRoomScene, [](engine::Engine& e) {
        auto& cam = e.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        auto& camera = cam.AddComponent<engine::Camera>();
        camera.SetBackgroundColor({0.09f, 0.06f, 0.03f, 1});
        camera.SetOrthographicSize(kViewHalfHeight);
        cam.transform().SetPosition({0, 0, -10});
        auto& glide = cam.AddComponent<TrophyRoomCamera>();

        auto& room = e.CreateObject("Trophy Room");
        auto& title = e.CreateObject("Title");
        title.transform().SetParent(&room.transform(), false);
        title.transform().SetPosition({0, kTop + 10.0f, 0});
        LocalisedWorldText(title, "TROPHY_ROOM_TITLE", 0.5f, {1.0f, 0.8f, 0.3f, 1},
                           engine::TextAnchor::MiddleCenter);
        auto& trophies = room.AddComponent<TrophyRoomController>();
        float y = kTop - 20.0f;
        // The first row is at 70 and the view starts from -135 to 135, so the first seven places,
        // down to -134, are in view before the camera moves.
        for (const RowLook& look : kLooks) {
            auto& row = e.CreateObject(std::string("Row ") + look.key);
            row.transform().SetParent(&room.transform(), false);
            row.transform().SetPosition({0, y, 0});
            auto& label = e.CreateObject("Label");
            label.transform().SetParent(&row.transform(), false);
            label.transform().SetLocalPosition({-8, 0, 0});
            LocalisedWorldText(label, look.key, 0.3f, engine::Color::white(),
                               engine::TextAnchor::MiddleRight);
            auto& tally = e.CreateObject("Tally");
            tally.transform().SetParent(&row.transform(), false);
            tally.transform().SetLocalPosition({8, 0, 0});
            trophies.*look.text = engine::Ref<engine::TextMesh>(
                WorldText(tally, 0.36f, {1.0f, 0.85f, 0.2f, 1}, engine::TextAnchor::MiddleLeft));
            // Hidden until the controller finds a kill for it. The controller sits on the room,
            // not on the row, so its coroutines do not depend on the rows being active.
            row.SetActive(false);
            // After 17 rows y is 70 - 17 x 34 = -508, one step below the last row at -474. The
            // stop below is then -508 + 135 - 60 = -433, where the view reaches down to -568 and
            // the last row is 94 above its lower edge.
            y -= kRowStep;
        }
        // The camera stops where the last row sits above the menu.
        glide.lowest = std::min(0.0f, y + kViewHalfHeight - 60.0f);

        auto& root = e.CreateObject("Victory Menu Canvas");
        root.AddComponent<engine::ui::Canvas>().SetSortingOrder(10);
        auto& menuRt = menu_scene::MenuElement(root, "Victory Menu", -240);
        auto& menu = menuRt.gameObject().AddComponent<VictoryMenu>();
        menu.itemNames = {{"MAIN MENU", "TROPHY_ROOM_MAIN_MENU", "GoToMainMenu", 5}};
        menu.menuSheet = menu_scene::MenuSheet(e);
        menuRt.gameObject().SetActive(true);
        engine::Console::Log("The campaign is won: the trophy room opens.");
        Fader::AddToScene(e);
    });
}
