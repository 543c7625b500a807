// Breakable scenery and spikes.

#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/time/time.hpp"
#include "objects/parachute.hpp"
#include "objects/spikes.hpp"
#include "terrain/block.hpp"

void Spikes::AttachTo(Block& block) {
    block.Extras().spikes = this;
    collumn = block.collumn;
    row = block.row;
    attached_ = true;
}

void Spikes::Start() {
    // The block's cell set in AttachTo is kept aside and put back, so whatever Doodad::Start
    // leaves in the two fields, attached spikes stay in their block's cell.
    const int c = collumn, r = row;
    Doodad::Start();
    if (!attached_) return;
    collumn = c;
    row = r;
}
