#pragma once
// What the game reads of the view: the world corners of the screen through the
// main camera, and questions about where a world point lands on the screen in
// pixels.

#include "engine/math/vector.hpp"
#include "engine/render/camera.hpp"

class SetResolutionCamera {
  public:
    // The level's view shows 227 units either side of the middle at zoom 1, on
    // every screen.
    static constexpr float kDefaultHalfWidth = 227.0f;
    // The camera's half height that shows that width: 227 over the screen's
    // aspect (width over height, 16:9 for a camera that has no pixels yet).
    static float DefaultOrthographicSize(const engine::Camera* cam);

    // The world coordinates of the screen's lower-left and upper-right corners
    // (at depth 10) through the main camera; the outputs are left as they are
    // when there is no camera.
    static void GetScreenExtents(float& minX, float& maxX, float& minY, float& maxY) {
        engine::Vector2 low, high;
        if (!engine::Camera::MainViewWorldCorners(low, high)) return;
        minX = low.x;
        minY = low.y;
        maxX = high.x;
        maxY = high.y;
    }
    // The questions below count in the main camera's pixels: a world point is
    // taken to the pixel it lands on. Without a camera they answer false or 0
    // and leave their outputs alone.
    //
    // Whether (x, y) lands strictly inside the screen widened by bufX pixels on
    // each side and bufY above and below (negative buffers shrink it); the
    // short form widens it by 64 both ways. This is the pixel question; the
    // following camera's own (CameraFeedback) counts its margins in world units.
    static bool IsItSortOfVisible(float x, float y, float bufX, float bufY);
    static bool IsItSortOfVisible(float x, float y) {
        return IsItSortOfVisible(x, y, 64.0f, 64.0f);
    }
    // Whether the point lands on screen: 4 pixels of slack at the sides, none
    // above or below (a point on the bottom or top row's edge is off screen).
    static bool IsItVisible(float x, float y);

    // Whether the point lands below the bottom row of pixels.
    static bool IsBelowScreen(engine::Vector3 worldPos);
    // The world x of the right edge (direction 1 or more) or the left edge
    // (-1 or less) of the screen, 10 pixels up; 0 for direction 0.
    static float GetXEdge(int direction);
    // Whether both points fit on one screen: false with failedWidth when they lie
    // more than the screen's width and 4 pixels apart across, else false with
    // failedHeight when more than its height and 4 apart up and down.
    static bool AreBothVisible(engine::Vector3 worldPos1, engine::Vector3 worldPos2,
                               bool& failedWidth, bool& failedHeight);
};
