// Far from the camera nothing needs to run: the map keeps a rectangle of active
// cells around the view (widened by a margin and by the places units ask to keep
// live) and switches the blocks outside it off, walking only the cells whose
// side of the edge changed. The blocks of the cells shown for the first time
// make their pieces.
//
// In network play each peer's camera frames its own stretch, and a block awake
// on one peer and asleep on another would fall, burn or regrow on one only. So
// what simulates there is the host's word: it takes the views about every
// player's hero (a view of its camera's size about each, 227 by 128 each way
// without a camera) with its own view and the units' requests, and tells every
// peer the rectangle, which each switches to the decision delay after the host
// gave it (the host too), on one frame everywhere. Which cells are shown, and
// make their pieces, stays each peer's own camera.

#include <algorithm>

#include "engine/render/camera.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/awake_margins.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"

void Map::InitializeDeactivationOffscreen() {
    MapState& s = State();
    s.minCollumnActive = 0;
    s.maxCollumnActive = s.Width - 1;
    s.minRowActive = 0;
    s.maxRowActive = s.Height - 1;
    s.minUnitX = s.maxUnitX = s.minUnitY = s.maxUnitY = 0.0f;
    s.runDeactivationOffscreenIsSetup = true;
    // A new level: the host gives its first word at its next run.
    s.activeCellsSentAt = -1.0;
}

void Map::ExtendDisableToUnitPosition(float x, float y, float buffer) {
    MapState& s = State();
    // The left, right and top tests compare the bare coordinate, the bottom one
    // the coordinate less the buffer.
    if (x < s.minUnitX) s.minUnitX = x - buffer;
    if (x > s.maxUnitX) s.maxUnitX = x + buffer;
    if (y - buffer < s.minUnitY) s.minUnitY = y - buffer;
    if (y > s.maxUnitY) s.maxUnitY = y + buffer;
}

namespace {
// How far past the view the cells stay awake, left and right, below and above.
constexpr float kAwakeX = awake_margins::kX, kAwakeY = awake_margins::kY;

// How often the host gives a word that changes nothing, for the peers that
// missed the last one (a joiner, a level loaded a frame later).
constexpr double kWordAgain = 1.0;

// The cell of a coordinate (toward zero; the callers clip it to the grid).
int CellOf(float p) {
    return static_cast<int>((p + 8.0f) / 16.0f);
}

// A rectangle of cells, inclusive (empty when a minimum passes its maximum).
struct Cells {
    int minC, maxC, minR, maxR;
    bool operator==(const Cells&) const = default;
};

// The cells of a world rectangle, clipped to the grid.
Cells CellsOf(const MapState& s, float left, float right, float bottom, float top) {
    return {std::max(0, CellOf(left)), std::min(CellOf(right), s.Width - 1),
            std::max(0, CellOf(bottom)), std::min(CellOf(top), s.Height - 1)};
}

void SetCellActive(MapState& s, int c, int r, bool inside) {
    if (s.blocks)
        if (Block* b = (*s.blocks)(c, r).get()) b->SetActive(inside);
    if (s.backGroundBlocks)
        if (Block* b = (*s.backGroundBlocks)(c, r).get()) b->SetActive(inside);
}
}  // namespace

bool Map::IsCellShown(int c, int r) {
    const MapState& s = State();
    return c >= s.minCollumnShown && c <= s.maxCollumnShown && r >= s.minRowShown &&
           r <= s.maxRowShown;
}

void Map::ShowCells(int minC, int maxC, int minR, int maxR) {
    MapState& s = State();
    minC = std::max(minC, 0);
    minR = std::max(minR, 0);
    maxC = std::min(maxC, s.Width - 1);
    maxR = std::min(maxR, s.Height - 1);
    if (minC == s.minCollumnShown && maxC == s.maxCollumnShown && minR == s.minRowShown &&
        maxR == s.maxRowShown)
        return;
    // Only the cells new to the rectangle can hold blocks still waiting.
    for (int c = minC; c <= maxC; ++c)
        for (int r = minR; r <= maxR; ++r) {
            if (IsCellShown(c, r)) {
                r = s.maxRowShown;
                continue;
            }
            if (s.blocks)
                if (Block* b = (*s.blocks)(c, r).get()) b->MakePieces();
            if (s.backGroundBlocks)
                if (Block* b = (*s.backGroundBlocks)(c, r).get()) b->MakePieces();
        }
    s.minCollumnShown = minC;
    s.maxCollumnShown = maxC;
    s.minRowShown = minR;
    s.maxRowShown = maxR;
}

void Map::ShowFirstView() {
    MapState& s = State();
    // The blocks around the first view make their pieces now, with the margins
    // the following camera keeps awake; the rest as that camera comes to them.
    // Without such a camera (the editor among others) every cell is shown.
    engine::Camera* cam = engine::Camera::main();
    if (s.isEditing || !cam || !CameraFeedback::Get().KeepsOffScreenCellsAsleep()) {
        ShowCells(0, s.Width - 1, 0, s.Height - 1);
        return;
    }
    const engine::Rect v = cam->ViewRect();
    ShowCells(CellOf(v.xMin() - kAwakeX), CellOf(v.xMax() + kAwakeX), CellOf(v.yMin() - kAwakeY),
              CellOf(v.yMax() + kAwakeY));
}

void Map::MakePiecesAround(int c, int r) {
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
            if (Block* b = GetBlock(c + dc, r + dr)) b->MakePieces();
            if (Block* b = GetBackgroundBlock(c + dc, r + dr)) b->MakePieces();
        }
}

namespace {
// The new active rectangle: the blocks whose cells changed side are switched.
void SwitchActiveCells(MapState& s, const Cells& n) {
    const int minC = n.minC, maxC = n.maxC, minR = n.minR, maxR = n.maxR;
    if (minC == s.minCollumnActive && maxC == s.maxCollumnActive && minR == s.minRowActive &&
        maxR == s.maxRowActive)
        return;
    // The cells inside both rectangles keep their state and are skipped.
    const int keepC0 = std::max(minC, s.minCollumnActive),
              keepC1 = std::min(maxC, s.maxCollumnActive);
    const int keepR0 = std::max(minR, s.minRowActive), keepR1 = std::min(maxR, s.maxRowActive);
    const int c0 = std::max(0, std::min(minC, s.minCollumnActive));
    const int c1 = std::min(s.Width - 1, std::max(maxC, s.maxCollumnActive));
    const int r0 = std::max(0, std::min(minR, s.minRowActive));
    const int r1 = std::min(s.Height - 1, std::max(maxR, s.maxRowActive));
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) {
            const bool inside = c >= minC && c <= maxC && r >= minR && r <= maxR;
            SetCellActive(s, c, r, inside);
            // Jump over the shared cells (their lowest row is still visited).
            if (c >= keepC0 && c <= keepC1 && r >= keepR0 && r < keepR1) r = keepR1;
        }
    s.minCollumnActive = minC;
    s.maxCollumnActive = maxC;
    s.minRowActive = minR;
    s.maxRowActive = maxR;
}

// The host's rectangle: its own view and the units' requests (`own`), and a
// view about every player's hero as the host has him, each widened by the
// margins kept awake.
Cells SharedCells(const MapState& s, float left, float right, float bottom, float top) {
    CameraFeedback& camera = CameraFeedback::Get();
    const float w = camera.WorldScreenWidth(), h = camera.WorldScreenHeight();
    const float halfW = w > 0.0f ? 0.5f * w : 227.0f, halfH = h > 0.0f ? 0.5f * h : 128.0f;
    for (int p = 0; p < HeroController::kSlots; ++p) {
        Player* player = HeroController::GetPlayer(p);
        if (player == nullptr || !player->Exists() || !player->character->enabled()) continue;
        const engine::Vector3 pos = player->GetCharacterPosition();
        left = std::min(left, pos.x - halfW - kAwakeX);
        right = std::max(right, pos.x + halfW + kAwakeX);
        bottom = std::min(bottom, pos.y - halfH - kAwakeY);
        top = std::max(top, pos.y + halfH + kAwakeY);
    }
    return CellsOf(s, left, right, bottom, top);
}

// The host gives its rectangle when it changes, and again once a second.
void GiveActiveCells(MapState& s, const Cells& n) {
    const double now = static_cast<double>(Connect::Timef());
    const Cells sent{s.sentMinC, s.sentMaxC, s.sentMinR, s.sentMaxR};
    if (s.activeCellsSentAt >= 0.0 && n == sent && now - s.activeCellsSentAt < kWordAgain) return;
    s.sentMinC = n.minC;
    s.sentMaxC = n.maxC;
    s.sentMinR = n.minR;
    s.sentMaxR = n.maxR;
    s.activeCellsSentAt = now;
    MapState::ActiveCellsWord word;
    word.moment.DecideNow();
    word.minC = n.minC;
    word.maxC = n.maxC;
    word.minR = n.minR;
    word.maxR = n.maxR;
    s.activeCellsWords.push_back(word);
    // Sent to run on arrival: each peer then holds it until its estimate of
    // the host's clock reaches the moment.
    Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Map>("SetActiveCellsRPC"), true,
                    n.minC, n.maxC, n.minR, n.maxR);
}

// The words whose moment has come, in the order given.
void SwitchToDueWords(MapState& s) {
    std::size_t due = 0;
    while (due < s.activeCellsWords.size() && s.activeCellsWords[due].moment.Due()) {
        const MapState::ActiveCellsWord& w = s.activeCellsWords[due++];
        SwitchActiveCells(s, {w.minC, w.maxC, w.minR, w.maxR});
    }
    s.activeCellsWords.erase(s.activeCellsWords.begin(),
                             s.activeCellsWords.begin() + static_cast<std::ptrdiff_t>(due));
}
}  // namespace

void Map::SetActiveCellsRPC(int minC, int maxC, int minR, int maxR) {
    MapState& s = State();
    // Kept to the grid: a rectangle past an edge switches nothing beyond it.
    MapState::ActiveCellsWord word;
    word.moment.DecideFromCall();
    word.minC = std::clamp(minC, 0, std::max(s.Width, 0));
    word.maxC = std::clamp(maxC, -1, s.Width - 1);
    word.minR = std::clamp(minR, 0, std::max(s.Height, 0));
    word.maxR = std::clamp(maxR, -1, s.Height - 1);
    s.activeCellsWords.push_back(word);
}

void Map::RunDeactivationOffscreen() {
    MapState& s = State();
    if (!s.runDeactivationOffscreenIsSetup || s.Width <= 0 || s.Height <= 0) return;
    float left = CameraFeedback::Get().MinX() - kAwakeX,
          right = CameraFeedback::Get().MaxX() + kAwakeX;
    float bottom = CameraFeedback::Get().MinY() - kAwakeY,
          top = CameraFeedback::Get().MaxY() + kAwakeY;
    if (s.minUnitX < 100000.0f) {
        left = std::min(left, s.minUnitX);
        bottom = std::min(bottom, s.minUnitY);
        right = std::max(right, s.maxUnitX);
        top = std::max(top, s.maxUnitY);
        s.minUnitX = s.minUnitY = 100001.0f;
        s.maxUnitX = s.maxUnitY = -100001.0f;
    }
    const Cells own = CellsOf(s, left, right, bottom, top);
    ShowCells(own.minC, own.maxC, own.minR, own.maxR);
    if (Connect::IsOffline()) {
        SwitchActiveCells(s, own);
        return;
    }
    if (Connect::IsHost()) GiveActiveCells(s, SharedCells(s, left, right, bottom, top));
    SwitchToDueWords(s);
}

void Map::DeactivateHalfTheMap() {
    MapState& s = State();
    if (!s.blocks) return;
    for (int c = (s.Width - 1) / 2; c <= s.Width - 3; ++c)
        for (int r = 0; r <= s.Height - 3; ++r)
            if (Block* b = (*s.blocks)(c, r).get()) b->gameObject().SetActive(false);
}
