/*
 * Builds the title screen in code whenever the engine loads the registered scene. Build makes the
 * camera, the star field, one canvas and its screens, then joins the screens by plain pointers:
 * forward links for the rows that open another screen, PrevMenu for the way back. The canvas root
 * stays inactive until the links, the drums and the sound player are in place. One texture sheet
 * is shared by the screens, and the backdrop and the logo fall back to flat colours without it.
 */
#include "menus/menu_scene.hpp"

#include "effects/content/effects_art.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/fader.hpp"
#include "hud/mesh_font.hpp"
#include "hud/scaling_box.hpp"
#include "hud/text_3d.hpp"
#include "localisation/localised.hpp"
#include "map/level_selection.hpp"
#include "menus/campaign_menus.hpp"
#include "menus/logo_anims.hpp"
#include "menus/main_menu.hpp"
#include "menus/make_online_menu.hpp"
#include "menus/menu.hpp"
#include "menus/menu_animators.hpp"
#include "menus/menu_sounds.hpp"
#include "menus/online_or_offline_menu.hpp"
#include "menus/options_menus.hpp"
#include "menus/options_scene.hpp"
#include "menus/save_slots_menu.hpp"
#include "menus/save_slots_scene.hpp"
#include "menus/small_screens.hpp"
#include "menus/versus_menus.hpp"
#include "persistence/platform/platform.hpp"
#include "presentation/backdrop/starfield_texture.hpp"

namespace menu_scene {

// Gives null in three cases: there is no renderer, the index has no sheet named "menu", or reading
// the index or the texture throws. Only the last is logged, and the scene is built in all three.
engine::Texture* MenuSheet(engine::Engine& e) {
    auto* renderer = e.FindService<engine::Renderer>();
    if (!renderer) return nullptr;
    try {
        const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
        const engine::SheetInfo* sheet = index.FindSheet("menu");
        return sheet ? &renderer->LoadTexture(index.SheetPath(*sheet)) : nullptr;
    } catch (const std::exception& ex) {
        engine::Console::LogWarning(std::string("The menus draw without their art: ") + ex.what());
        return nullptr;
    }
}

engine::ui::RectTransform& MenuElement(engine::GameObject& canvas, const std::string& name,
                                       float top) {
    auto& rt = engine::ui::CreateElement(canvas, name);
    // The anchor is the middle of the canvas and the pivot is the element's top edge. With a top
    // of 150 the element starts 150 units above the middle and, being 620 high, ends 470 units
    // below it.
    rt.Set({0.5f, 0.5f}, {0.5f, 1.0f}, {0, top}, {1000, 620});
    rt.gameObject().SetActive(false);
    return rt;
}

// The middle pivot puts the text's centre on the anchor; a caller that wants a corner has to
// change the pivot afterwards. With an empty key no localising component is added, so the text is
// whatever the caller or another component sets.
engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& key,
                        float size, engine::Vector2 anchor, engine::Vector2 extent) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Set(anchor, {0.5f, 0.5f}, {0, 0}, extent);
    auto& text = rt.gameObject().AddComponent<engine::ui::Text>();
    text.SetFont(Menu::MenuFont());
    text.SetFontSize(size);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetSupportRichText(false);
    // A label is no pointer target, so it does not take the pointer from the rows it overlaps.
    text.SetRaycastTarget(false);
    text.SetShadow(true);
    text.SetShadowColor({0, 0, 0, 0.8f});
    text.SetShadowDistance({3, -3});
    if (!key.empty())
        rt.gameObject().AddComponent<Localisation::LocalisedText>().localizedKey = key;
    return text;
}

namespace {

// The letters the mesh titles can spell, in every shipped language (a space
// has no mesh: it leaves its advance).
constexpr const char* kTitleLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?.,:-'\"&()/\u00C4\u00D6\u00DC\u00C9\u00C8\u00C0"
    "\u00C7";

// One piece of a title's frame: a flat-coloured quad in the star field.
engine::Ref<engine::SpriteSM> FramePiece(engine::GameObject& box, const char* name, float w,
                                         float h, engine::Color color, int order) {
    engine::GameObject& go = box.CreateChild(name);
    go.SetLayer(starfield::kMenuStarLayer);
    engine::SpriteSM* s = EffectsArt::Get().AddSprite(go, "backdrop", "sky", 1);
    // Without the sprite the frame gets an empty reference for this piece, and the others are
    // still made.
    if (!s) return {};
    s->SetSize(w, h);
    // The sky sprite only supplies the quad; the flat shader draws the colour set below instead of
    // its picture.
    s->material().SetShader(engine::ShaderKind::FlatColor);
    s->SetColor(color);
    s->SetSortingOrder(order);
    return s;
}

// The host set-up's title: "HOST A GAME" in the language in use, spelt in
// character meshes drawn into the star field's picture below the rows, in a
// frame of nine pieces that grows to fit it each time the set-up opens.
void BuildHostTitle(engine::Engine& e, MakeOnlineMenu& host) {
    // The title is an object of its own and not a child of the canvas, so switching on the menus'
    // root does not show it. It reaches the host set-up through the pointers stored at the end,
    // and stays off until something switches it on.
    engine::GameObject& title = e.CreateObject("Host Title");
    title.SetLayer(starfield::kMenuStarLayer);
    title.transform().SetPosition({0, -64, 40});

    engine::GameObject& textGo = title.CreateChild("Host Title Text");
    textGo.SetLayer(starfield::kMenuStarLayer);
    auto& text = textGo.AddComponent<Text3D>();
    text.Anchor = Text3D::AnchorPoint::Middle;
    // The row runs toward negative x: mirrored, it reads left to right.
    textGo.transform().SetLocalScale({-16, 16, 16});
    textGo.transform().SetLocalPosition({0, 0, -1});
    auto font = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), Text3D::kFontSize);
    mesh_font::Use(text, font, kTitleLetters, e.FindService<engine::Renderer>());
    text.FontMaterial->SetColor("_TintColor", {1.0f, 0.78f, 0.3f, 1});
    textGo.AddComponent<engine::MeshRenderer>().SetSortingOrder(5);
    // The text is left to this key, so the title has no fixed wording here. A language whose
    // wording needs a new letter also needs that letter in kTitleLetters.
    textGo.AddComponent<Localisation::LocalisedText3D>().localizedKey = "MENU_HOST_TITLE";

    engine::GameObject& boxGo = title.CreateChild("Host Title Frame");
    boxGo.SetLayer(starfield::kMenuStarLayer);
    auto& box = boxGo.AddComponent<ScalingBox>();
    // From back to front the title is drawn as the middle at order 2, the edges at 3, the corners
    // at 4 and the letters at 5. The corners therefore cover the ends of the edges, and the
    // letters stay readable over the dark middle.
    const engine::Color edge{1.0f, 0.55f, 0.2f, 1};
    const float t = 2.5f;
    box.top = FramePiece(boxGo, "Top", 10, t, edge, 3);
    box.bot = FramePiece(boxGo, "Bottom", 10, t, edge, 3);
    box.left = FramePiece(boxGo, "Left", t, 10, edge, 3);
    box.right = FramePiece(boxGo, "Right", t, 10, edge, 3);
    // Each pair holds the address of a corner field and its object's name, so one call fills the
    // four fields in turn.
    for (auto [piece, name] : {std::pair{&box.topLeft, "Top Left"},
                               {&box.topRight, "Top Right"},
                               {&box.botLeft, "Bottom Left"},
                               {&box.botRight, "Bottom Right"}})
        *piece = FramePiece(boxGo, name, 6, 6, edge, 4);
    box.middle = FramePiece(boxGo, "Middle", 10, 10, {0.05f, 0.03f, 0.12f, 0.85f}, 2);
    box.minimumSize = {24, 12};
    box.growSpeed = 8.0f;

    host.Title = &title;
    host.titleText = &text;
    host.titleBox = &box;
    title.SetActive(false);
}

void Build(engine::Engine& e) {
    auto& cam = e.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& mainCam = cam.AddComponent<engine::Camera>();
    mainCam.SetBackgroundColor({0.05f, 0.04f, 0.12f, 1});
    // The mask has every bit set but the star layer's: for a layer 3, 1 << 3 is 8 and ~8 clears
    // just that bit. The main camera so leaves out the stars and the host title, which are seen
    // through the picture on the backdrop instead.
    mainCam.SetCullingMask(~(1 << starfield::kMenuStarLayer));

    auto& root = e.CreateObject("Menus");
    // While the root is off, the components added below it can be given their fields and links
    // first. It is switched on as the last step of the build.
    root.SetActive(false);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(10);
    engine::Texture* sheet = MenuSheet(e);

    auto& backdrop = engine::ui::CreateElement(root, "Backdrop");
    backdrop.Stretch();
    auto& back = backdrop.gameObject().AddComponent<engine::ui::Image>();
    back.SetRaycastTarget(false);
    if (sheet) {
        back.SetSprite(sheet, {0, 128}, {512, 64});
    } else {
        back.SetColor({0.1f, 0.08f, 0.2f, 1});
    }
    // The backdrop shows the star field's picture once it is drawn.
    StarFieldAnimation& stars = starfield::BuildMenuStarField(e, &back);

    auto& logo = engine::ui::CreateElement(root, "Logo");
    logo.Stretch();
    auto& logoGo = logo.gameObject();
    // The glow breathes behind the title; the shine sweeps over it.
    auto& glow = engine::ui::CreateElement(logoGo, "Logo Glow");
    // The glow, the title and the shine share the anchor (0.5, 0.86), so they stay centred on each
    // other at any canvas size. They are created from back to front, and changing that order would
    // change which one covers the others.
    glow.Set({0.5f, 0.86f}, {0.5f, 0.5f}, {0, 0}, {1400, 260});
    auto& glowImage = glow.gameObject().AddComponent<engine::ui::Image>();
    glowImage.SetRaycastTarget(false);
    if (sheet)
        glowImage.SetSprite(sheet, {512, 192}, {512, 64});
    else
        glowImage.SetColor({1.0f, 0.55f, 0.2f, 0.15f});
    auto& bloom = glow.gameObject().AddComponent<MenuBloom>();
    auto& title = Label(logoGo, "Title", "", 120, {0.5f, 0.86f}, {1200, 160});
    title.SetText("KAVOX");
    title.gameObject().AddComponent<ZoomIn>().speed = 3.0f;
    auto& shine = engine::ui::CreateElement(logoGo, "Logo Shine");
    shine.Set({0.5f, 0.86f}, {0.5f, 0.5f}, {0, 0}, {190, 150});
    auto& shineImage = shine.gameObject().AddComponent<engine::ui::Image>();
    shineImage.SetRaycastTarget(false);
    if (sheet)
        shineImage.SetSprite(sheet, {192, 192}, {128, 64});
    else
        shineImage.SetColor({1, 1, 1, 0.35f});
    auto& logoShine = logoGo.AddComponent<LogoShine>();
    logoShine.shine = &shine;
    logoShine.width = 700.0f;
    logoGo.AddComponent<MainMenuBloomAnim>().bloom = &bloom;
    // The opening: a screech, then the title spoken as the view pushes in.
    auto& voice = logoGo.AddComponent<engine::AudioSource>();
    voice.SetVolume(0.7f);
    auto& opening = logoGo.AddComponent<LogoAnim>();
    opening.eagleScream = menu_sounds::EagleScream();
    opening.kavoxAnnounce = menu_sounds::Announce();
    opening.mainCam = &logoGo.AddComponent<TitleCameraPush>();
    auto& explanation = Label(root, "Explanation", "", 22, {0.5f, 0.08f}, {1200, 80});
    // The version line slides up into the lower-left corner a while after the
    // title shows; the out-of-date notice waits above it.
    auto& version = Label(root, "Version", "", 16, {0.0f, 0.0f}, {520, 30});
    version.SetAlignment(engine::TextAnchor::MiddleLeft);
    auto& versionRt = *version.GetComponent<engine::ui::RectTransform>();
    // Label centres its text on the anchor; a pivot of (0, 0) makes the position count from the
    // lower-left corner instead. The line is 30 high and starts at 10, so it ends at 40, just
    // where the out-of-date notice begins.
    versionRt.SetPivot({0, 0});
    versionRt.SetAnchoredPosition({14, 10});
    // Moved 60 down from its place at 10, the line lies between -50 and -20, wholly below the
    // screen's edge.
    version.gameObject().AddComponent<LerpInOut>().lerpOutOffset = {0, -60};
    version.gameObject().AddComponent<DisplayVersionNumber>();
    auto& outOfDate = Label(root, "Out Of Date", "MENU_OUT_OF_DATE", 18, {0.0f, 0.0f}, {700, 30});
    outOfDate.SetAlignment(engine::TextAnchor::MiddleLeft);
    auto& outOfDateRt = *outOfDate.GetComponent<engine::ui::RectTransform>();
    outOfDateRt.SetPivot({0, 0});
    outOfDateRt.SetAnchoredPosition({14, 40});
    // The component sits on the root and not on the notice, so switching the notice off does not
    // switch off the component that controls it.
    root.AddComponent<OutOfDateObject>().outOfDateObject = &outOfDate.gameObject();

    // Objects made here are still inactive. A new screen must also be added to the loop at the end
    // of Build, or it never becomes active.
    auto make = [&](const char* name) -> engine::GameObject& {
        return MenuElement(root, name, 150).gameObject();
    };

    // The host set-up, before the main menu that offers it.
    auto& hostGo = make("Host Menu");
    auto& host = hostGo.AddComponent<MakeOnlineMenu>();
    // The object itself is activated with the others at the end; this flag keeps the set-up from
    // opening at that moment.
    host.startActive = false;
    host.menuSheet = sheet;
    host.characterSizes = 6;
    // The status line shows with the rows; the heading is a mesh text in
    // the star field's picture, in a frame that grows around it.
    auto& hostHolder = engine::ui::CreateElement(hostGo, "Host Texts");
    hostHolder.Stretch();
    BuildHostTitle(e, host);
    // A negative anchor lies outside the holder: 5% of its 620 units puts the status line's centre
    // 31 units below the bottom edge, clear of the rows.
    host.statusText = &Label(hostHolder.gameObject(), "Status", "", 24, {0.5f, -0.05f}, {1000, 50});
    host.menuHolder = &hostHolder.gameObject();

    // After a mode start: play it offline or host it.
    auto& choiceGo = make("Online Or Offline Menu");
    // No screen is given a pointer to this one: it is found through its static Instance, which its
    // Awake sets. PrevMenu is left empty, and then cancel goes back to the main menu.
    auto& choice = choiceGo.AddComponent<OnlineOrOfflineMenu>();
    choice.startActive = false;
    choice.menuSheet = sheet;
    choice.characterSizes = 6;
    choice.initialVerticalOffset = 160.0f;

    auto& mainGo = make("Main Menu");
    auto& main = mainGo.AddComponent<MainMenu>();
    main.starFieldAnimation = &stars;
    // Each row holds the name it is looked up by, the key of its text, the name of the method it
    // calls and its character size. The start and the continue row call the same method, so they
    // differ only in what they say.
    main.desktopItems = {
        {"PLAY CAMPAIGN", "MENU_MAIN_PLAY_CAMPAIGN", "GoToCampaignMenu", 6},
        {"START ARCADE CAMPAIGN ^", "MENU_MAIN_START_ARCADE", "StartArcade", 6},
        {"CONTINUE ARCADE CAMPAIGN ^", "MENU_MAIN_CONTINUE_ARCADE", "StartArcade", 6},
        {"OPTIONS", "MENU_MAIN_OPTIONS", "GoToOptions", 6},
        {"RESET UNLOCKS", "MENU_MAIN_RESET_UNLOCKS", "ClearUnlocks", 6},
        {"EXPLOSION RUN", "MENU_MAIN_EXPLOSION_RUN", "StartExplosionRun", 6},
        {"HOST A GAME", "MENU_MAIN_HOST", "HostAGame", 6},
        {"JOIN A LOCAL GAME", "MENU_MAIN_JOIN_LOCAL", "FindALocalGameToJoin", 6},
        {"EXIT GAME", "MENU_MAIN_EXIT", "ExitGame", 6},
    };
    main.menuSheet = sheet;
    main.logo = &logo.gameObject();
    main.makeOnlineMenu = &host;
    Utility::Platforms::Platform::Instance().SetPresenceText(-1, "PRESENCE_PLAYING");

    auto& modeGo = make("Campaign Mode Menu");
    auto& mode = modeGo.AddComponent<WorldMapOrArcadeMenu>();
    mode.startActive = false;
    mode.menuSheet = sheet;
    // The mode screen and the versus screens are given this same text element, so whichever wrote
    // to it last decides what it shows.
    mode.explanationText = &explanation;

    auto& difficultyGo = make("Difficulty Menu");
    auto& difficulty = difficultyGo.AddComponent<DifficultyMenu>();
    difficulty.startActive = false;
    difficulty.menuSheet = sheet;
    difficulty.desktopItems = {
        {"NORMAL", "MENU_DIFFICULTY_NORMAL", "Normal", 6},
        {"HARD", "MENU_DIFFICULTY_HARD", "Hard", 6},
        {"BACK", "MENU_BACK", "BackToMainMenu", 6},
    };
    auto& warning = Label(root, "Hard Warning", "", 22, {0.5f, 0.16f}, {1200, 80});
    // The warning hangs from the root and not from the difficulty screen, so left on it would show
    // as soon as the root is activated.
    warning.gameObject().SetActive(false);
    difficulty.hardModeWarningText = &warning;

    auto& continueGo = make("Continue Menu");
    auto& cont = continueGo.AddComponent<ContinueMenu>();
    // The heading, the arrows, the level number and the locked notice hang from one element, so
    // the continue screen can show or hide them together.
    auto& anchor = engine::ui::CreateElement(continueGo, "Continue");
    anchor.Stretch();
    Label(anchor.gameObject(), "Heading", "MENU_CONTINUE_HEADING", 40, {0.5f, 0.85f}, {900, 60});
    auto& arrows = Label(anchor.gameObject(), "Arrows", "", 60, {0.5f, 0.6f}, {500, 90});
    // The gap leaves room for the level number, which is a separate text at the same anchor and so
    // sits between the arrows.
    arrows.SetText("<        >");
    cont.arrows = &arrows.gameObject().AddComponent<LerpToInitialPosition>();
    cont.levelText = &Label(anchor.gameObject(), "Level", "", 72, {0.5f, 0.6f}, {300, 100});
    auto& locked =
        Label(anchor.gameObject(), "Locked", "MENU_CONTINUE_LOCKED", 32, {0.5f, 0.4f}, {600, 60});
    cont.lockedText = &locked.gameObject();
    cont.anchor = &anchor.gameObject();
    cont.PrevMenu = &difficulty;
    difficulty.continueMenu = &cont;

    // The links form a chain: the main menu opens the mode screen, which leads to the difficulty
    // screen and from there to the continue screen. PrevMenu runs the same way back, one screen at
    // a time.
    main.worldMapOrArcadeMenu = &mode;
    mode.mainMenu = &main;
    mode.PrevMenu = &main;
    mode.difficultyMenu = &difficulty;
    difficulty.PrevMenu = &mode;

    main.optionsMenu = options_scene::Build(root, main, sheet);
    versus_scene::Build(root, main, sheet, explanation);
    SaveSlotsMenu* slots = save_slots_scene::Build(root, sheet);
    slots->PrevMenu = &mode;
    mode.saveSlotsMenu = slots;

    // Every screen drums as its highlight moves and its items are chosen; the
    // title lands with a boom.
    menu_sounds::AddDrums(root);
    main.impactSound = menu_sounds::Impact();
    menu_sounds::EnsureSoundPlayer(e);

    Fader::AddToScene(e);
    // The root is still off here, so these objects do not come alive one by one. They do so
    // together when the root is switched on, with the links between them already set.
    for (engine::GameObject* go :
         {&hostGo, &choiceGo, &mainGo, &modeGo, &difficultyGo, &continueGo})
        go->SetActive(true);
    root.SetActive(true);
}

}  // namespace

void Register(engine::Engine& e) {
    e.RegisterScene(LevelSelectionController::MainMenuScene, [](engine::Engine& en) { Build(en); });
}

}  // namespace menu_scene
