// Which screen sizes the boot check takes for no usual screen.
#include <gtest/gtest.h>

#include "presentation/camera/screen_resolution.hpp"

TEST(ScreenResolutionCheck, SmallOrOddlyShapedSizesLookUnusual) {
    const struct {
        int w, h;
        bool unusual;
    } cases[] = {
        {600, 800, true},     // narrower than 640
        {1280, 720, false},   // 1.78
        {3200, 1080, true},   // 2.96: too wide
        {640, 480, false},    // 1.33, the smallest usual screen
        {800, 470, true},     // lower than 480
        {1000, 800, true},    // 1.25: too square
        {2600, 1000, false},  // 2.6 exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenResolution::LooksUnusual(c.w, c.h), c.unusual) << c.w << "x" << c.h;
}
