/*
 * Draws each statue cell with its share of the picture and ties it to neighbours that are pulled
 * down with it. When a cell is drawn, it measures the rectangle of Statue cells around it, Choose
 * turns that shape into a sheet position and a list of linked cells, and the list is resolved into
 * block references. Those references are kept until the cell collapses, when the linked cells that
 * still have health are collapsed too. Rows count upwards, so the top row has the larger number.
 */
#include "terrain/statue_block.hpp"

#include <algorithm>

#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"

StatueBlock::Look StatueBlock::Choose(const Shape& s) {
    const int c = s.c, r = s.r, t = s.top, bt = s.bottom;
    const int w = s.last - s.first + 1, h = t - bt + 1;
    const int dc = c - s.first, dr = t - r;
    const int side = dc % 2 == 0 ? c + 1 : c - 1;  // the side partner's column
    const int vertical = dr % 2 == 0 ? r + 1 : r - 1;
    Look look{0, 0, {}};
    auto link = [&](int col, int row) { look.linked.emplace_back(col, row); };
    if (w == 1 && h == 1) {
        look = {48, 32, {}};
    } else if (w == 1) {
        look = {48, 64 + 16 * (dr % 2), {}};
        link(c, vertical);
    } else if (h == 1) {
        look = {48 + 16 * (dc % 2), 16, {}};
        link(side, r);
    } else if (w == 2 && h == 2 && (s.openLeft || s.openRight)) {
        // An open right side uses a picture 32 pixels further along the sheet. The lower right
        // cell of such a statue has dc = 1 and dr = 1, so it shows 16 + 32 = 48 across and 112 +
        // 16 = 128.
        look = {16 * (dc % 2) + (s.openRight ? 32 : 0), 112 + 16 * (dr % 2), {}};
        link(side, r);
        link(side, vertical);
        link(c, vertical);
    } else if (h > 3) {
        look = {16 * (dc % 2), 16 + 16 * (dr % 4), {}};
        link(side, r);
        // Vertical links stay inside a group of four rows: the first row links only down and the
        // fourth only up, so they carry no collapse into the next group. The bottom check serves a
        // last group that is cut short.
        switch (dr % 4) {
            case 0:
                if (r > bt) link(c, r - 1);
                break;
            case 1:
            case 2:
                if (r > bt) link(c, r - 1);
                if (r < t) link(c, r + 1);
                break;
            default:
                link(c, r + 1);
                break;
        }
    } else if (dr % 3 == 2) {
        look = {16 * (dc % 2), 64, {}};
        link(side, r);
        link(c, r + 1);
    } else {
        look = {16 * (dc % 2), 16 + 16 * (dr % 3), {}};
        link(side, r);
        if (dr % 3 == 0) {
            link(c, r + 1);
        } else {
            link(c, r - 1);
            if (r < t) link(c, r + 1);
        }
    }
    return look;
}

void StatueBlock::OpenSide(const bool leftSolid[2], const bool rightSolid[2],
                           const bool leftBack[2], const bool rightBack[2], bool& openLeft,
                           bool& openRight) {
    openLeft = openRight = false;
    // A side is open only when both of its cells are free of solid terrain. If both sides or
    // neither are open, the background decides, and a mixed background leaves both flags false.
    const bool rightOpen = !rightSolid[0] && !rightSolid[1];
    const bool leftOpen = !leftSolid[0] && !leftSolid[1];
    if (rightOpen && !leftOpen) {
        openRight = true;
    } else if (leftOpen && !rightOpen) {
        openLeft = true;
    } else if (!rightBack[0] && !rightBack[1] && leftBack[0] && leftBack[1]) {
        openRight = true;
    } else if (!leftBack[0] && !leftBack[1] && rightBack[0] && rightBack[1]) {
        openLeft = true;
    }
}

StatueBlock::Shape StatueBlock::Measure() const {
    const GroundType g = GroundType::Statue;
    Shape s{collumn,
            row,
            FindBigBlockFirstCollumn(collumn, g),
            FindBigBlockLastCollumn(collumn, g),
            FindBigBlockTopRow(collumn, row, g),
            0};
    if (s.first == collumn && s.last == collumn) {
        s.bottom = FindBigBlockBottomRow(collumn, row, g);
    } else {
        // The statue is drawn in pairs of columns.
        const int p = (collumn - s.first) % 2 == 0 ? collumn + 1 : collumn - 1;
        // The pair keeps only the rows its two columns share: tops 12 and 10 with bottoms 5 and 6
        // give rows 10 down to 6.
        s.top = std::min(s.top, FindBigBlockTopRow(p, row, g));
        s.bottom =
            std::max(FindBigBlockBottomRow(collumn, row, g), FindBigBlockBottomRow(p, row, g));
    }
    if (s.last - s.first == 1 && s.top - s.bottom == 1) {
        const int rows[2] = {s.top, s.bottom};
        bool ls[2], rs[2], lb[2], rb[2];
        for (int i = 0; i < 2; ++i) {
            ls[i] = Map::IsBlockSolidTerrain(s.first - 1, rows[i]);
            rs[i] = Map::IsBlockSolidTerrain(s.last + 1, rows[i]);
            lb[i] = Map::IsBackgroundBlock(s.first - 1, rows[i]);
            rb[i] = Map::IsBackgroundBlock(s.last + 1, rows[i]);
        }
        OpenSide(ls, rs, lb, rb, s.openLeft, s.openRight);
    }
    return s;
}

void StatueBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    BrickBlock::FirstFrame();
    // The cells learn of each other as they draw: they draw at once.
    MakePieces();
    if (Map::TryingToReduceLoadingTimes()) isSetup = true;
}

void StatueBlock::ShowForeground(bool isEarth, bool isBrick, bool) {
    const Look look = Choose(Measure());
    if (engine::SpriteSM* s = sprite.get())
        s->SetLowerLeftPixel(static_cast<float>(look.sheetX), static_cast<float>(look.sheetY));
    // The links are rebuilt at each draw, so they follow the map and do not pile up.
    otherBigBlockPieces.clear();
    for (const auto& [c, r] : look.linked)
        if (Block* b = Map::GetBlock(c, r)) otherBigBlockPieces.emplace_back(b);
    DirtBlock::ShowForeground(isEarth, isBrick, true);
    if (settings().rememberOriginalSurrounds) AssignOriginalSurrounds();
}

void StatueBlock::DelayedCollapseAbove() {
    // A linked cell may list this one in turn, so cells without health are passed over.
    for (auto& ref : otherBigBlockPieces)
        if (Block* b = ref.get(); b && b->health > 0) b->Collapse(0, 0, 1.1f);
    SetCollapseChance(0.001f);
    Block::DelayedCollapseAbove();
}

KAVOX_REGISTER(StatueBlock) {}
