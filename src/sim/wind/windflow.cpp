/*
 * Traces a path over the block grid and turns it into wind cells. Simulate has to run first, since
 * CreateWindObjects lays nothing without a path; it then asks for one cell per pair of successive
 * path points and keeps each with its generation. A cell can end and be lent out again while the
 * flow still holds it, so the later methods check Held::Valid before they change one.
 */
#include "wind/windflow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "map/map.hpp"
#include "wind/wind_controller.hpp"

namespace Wind {

Windflow::Windflow(IntPoint origin, int direction, int allowedPerturbation, int maxLength)
    : _origin(origin),
      _direction(direction),
      _allowedPerturbation(allowedPerturbation),
      _maxLength(maxLength) {}

void Windflow::AddToWindPath(IntPoint point) {
    // Two equal points in a row would give CreateWindObjects a segment of length 0, and so a cell
    // with no volume.
    if (std::find(_windPath->begin(), _windPath->end(), point) == _windPath->end())
        _windPath->push_back(point);
}

void Windflow::Simulate() {
    _windPath.emplace();
    int x = _origin.x, y = _origin.y;
    if (_maxLength < 0) return;
    for (int i = 0; i <= _maxLength; ++i) {
        if (x < 0) {
            AddToWindPath({x, y});
            return;
        }
        // From (2, 5) going right with a length of 5 in the open, pass 0 stores the origin, passes
        // 1 to 4 move x to 6 and pass 5 stores (6, 5).
        if (i == 0 || i == _maxLength) {
            AddToWindPath({x, y});
        } else if (Map::IsBlockEmpty(x, y)) {
            x += _direction;
        } else {
            // The last open cell before the obstacle, then a way over or under it.
            AddToWindPath({x - _direction, y});
            // Rows above are tried first and win even when one below is nearer; found keeps its
            // sign, so -1 means one row down.
            int found = 0;
            for (int k = 1; k <= _allowedPerturbation && found == 0; ++k)
                if (Map::IsBlockEmpty(x, y + k)) found = k;
            for (int k = -1; k >= -_allowedPerturbation && found == 0; --k)
                if (Map::IsBlockEmpty(x, y + k)) found = k;
            if (found != 0) {
                AddToWindPath({x - _direction, y + found});
                y += found;
                // Changing rows uses up length just as columns do.
                i += std::abs(found);
            }
        }
    }
}

void Windflow::CreateWindObjects(int windForce) {
    ClearWindObjects();
    if (!_windPath) return;
    const std::vector<IntPoint>& path = *_windPath;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const IntPoint a = path[i], b = path[i + 1];
        float volume = 0.0f;
        int d = 0, c = 0;
        // With a force of 3, (2, 5) to (6, 5) gives volume 4 and a sideways push of 3; (6, 5) to
        // (6, 7) gives volume 2 and an upward push of 6.
        if (a.y == b.y) {
            volume = static_cast<float>(std::abs(b.x - a.x));
            d = a.x < b.x ? 1 : -1;
        } else {
            volume = static_cast<float>(std::abs(b.y - a.y));
            c = a.y < b.y ? 1 : -1;
        }
        const float force = static_cast<float>(windForce);
        WindObject* w = WindController::AddWind(a.x, a.y, force * d, 2.0f * force * c, volume, true,
                                                1.0f, true);
        // This segment stays without wind; the others still get theirs.
        if (w == nullptr) continue;
        w->windWillSpread = true;
        w->windWillWeaken = true;
        w->willSpreadRight = false;
        w->dustParticleSpawnChance = 0.0f;
        windObjects.push_back({w, w->generation});
    }
}

bool Windflow::Held::Valid() const {
    return cell->Live() && cell->generation == generation;
}

std::vector<WindObject*> Windflow::WindObjects() const {
    std::vector<WindObject*> cells;
    for (const Held& h : windObjects)
        if (h.Valid()) cells.push_back(h.cell);
    return cells;
}

void Windflow::UpdateWindObjects(float windForce) {
    const auto sign = [](float v) { return v >= 0.0f ? 1.0f : -1.0f; };
    for (const Held& h : windObjects) {
        if (!h.Valid()) continue;
        WindObject* w = h.cell;
        // Replaces what is left of the segment's length, so regular calls keep the cell from
        // running out. The speeds keep their sign.
        w->volume = windForce;
        if (std::abs(w->xSpeed) <= 0.001f)
            w->ySpeed = 2.0f * windForce * sign(w->ySpeed);
        else if (std::abs(w->ySpeed) <= 0.001f)
            w->xSpeed = sign(w->xSpeed) * windForce;
    }
}

void Windflow::ClearWindObjects() {
    for (const Held& h : windObjects) {
        // A cell that ended on its own may already serve someone else.
        if (!h.Valid()) continue;
        WindObject* w = h.cell;
        WindController::RemoveWind(w);
        w->volume = 0.0f;
        w->EffectDie();
    }
    windObjects.clear();
}

// The cells still weaken and end by themselves; they stay listed, so they can still be refreshed
// or cleared.
void Windflow::StopWindSpreading() {
    for (const Held& h : windObjects)
        if (h.Valid()) h.cell->windWillSpread = false;
}

}  // namespace Wind
