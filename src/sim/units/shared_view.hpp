#pragma once
// What counts as seen where what is seen changes the world: whether a mounted
// saw grinds, whether an enemy's copy looks about it, whether a bombardment
// fires, whether a crate falls.
//
// Offline this peer's camera answers, as it always has. In network play every
// peer's camera frames its own stretch of the level, so a question each peer
// answered from its own camera would part the peers. There the answer is the
// part of the level the host's word keeps awake, the map's active rectangle
// (the host's view, a view about every player's hero and the places units ask
// to keep live), which every peer switches to on one frame, less the margins
// the map keeps awake past those views. Every peer then gives the same answer
// for the same place on the same frame. Looks and sounds go on asking this
// peer's own camera.
//
// World units: 16 to a cell, x to the right, y up.

namespace shared_view {

// Whether (x, y) lies in the view widened by xBuffer on each side and yBuffer
// above and below (negative buffers shrink it). Offline: this peer's camera.
bool IsItSortOfVisible(float x, float y, float xBuffer, float yBuffer);

// Whether the box (minX, minY) to (maxX, maxY) reaches into the view (its
// edges strictly past the view's). Offline: this peer's camera's edges.
bool OverlapsView(float minX, float minY, float maxX, float maxY);

// The same question as the engine camera's screen test asks it: offline the
// screen widened by 64 pixels each way (nothing without a camera); in network
// play the shared rectangle widened by the camera's usual 28.
bool IsItSortOfVisibleOnScreen(float x, float y);

// Whether (x, y) lies below the screen: offline below the engine camera's
// bottom edge (never without a camera); in network play below the shared
// rectangle.
bool IsBelowScreen(float x, float y);

// Whether (x, y) lies within `buffer` of the screen: offline the engine
// camera's extents widened by it (everywhere without a camera); in network
// play the shared rectangle widened by it.
bool NearScreen(float x, float y, float buffer);

}  // namespace shared_view
