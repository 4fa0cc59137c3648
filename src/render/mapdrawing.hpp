#pragma once
// Paints the zone-axis map: the polar grid of the projection and the marked directions.

#include "core/zaxis/zonemap.hpp"

#include <vector>

namespace mirov::render {
class Canvas;
}

namespace mirov::zaxis {

struct MapOptions {
    bool southern = false;       // "Draw the southern semisphere"
    bool thetaAsLatitude = true; // equidistant instead of orthographic circles
};

// Clears the picture to a map from -1.2 to 1.2 both ways (y up), draws the grid in blue
// (10° steps in both angles) and the marks as dots labelled with their indices. Southern
// marks are drawn, outlined in cyan, only with options.southern.
void drawZoneAxisMap(render::Canvas& picture, const std::vector<Mark>& marks, MapOptions options);

} // namespace mirov::zaxis
