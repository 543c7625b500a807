#pragma once
// What the game reads of the view: the world corners of the screen through the
// main camera. The camera's own behaviour (following, shaking, zooming) comes
// with the camera work; until then the level scene's camera and whoever moves it
// decide where the screen is.

class SetResolutionCamera {
  public:
    // The world coordinates of the screen's lower-left and upper-right corners
    // (at depth 10) through the main camera; the outputs are left as they are
    // when there is no camera.
    static void GetScreenExtents(float& minX, float& maxX, float& minY, float& maxY);
    // Whether (x, y) lies in the screen's world rectangle widened by bufX on each
    // side and bufY above and below (negative buffers shrink it). Without a
    // camera everything counts as seen.
    static bool IsItSortOfVisible(float x, float y, float bufX, float bufY);
    // Whether the point lies on screen (4 units of slack at the sides); false
    // without a main camera.
    static bool IsItVisible(float x, float y);
};
