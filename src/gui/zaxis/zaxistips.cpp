/*
 * Holds the Zone Axis window's tooltip table, one entry for each text box and check box named by
 * its object name, and hands it out as a span for applyToolTips. The names must match the ones set
 * in buildForm, or applyToolTips reports them with qWarning.
 */
#include "gui/zaxis/zaxistips.hpp"

namespace mirov::zaxis {

namespace {

// Static constexpr storage keeps the returned span valid for the whole run.
constexpr ui::ToolTip Tips[] = {
    {"Text1", "Largest |u| of the directions [u v w] marked on the map."},
    {"Text2", "Largest |v| of the directions marked on the map."},
    {"Text3", "Largest |w| of the directions marked on the map."},
    {"Check1", "Also mark the directions more than 90° from the zone axis, outlined in cyan."},
    {"Check2", "Distance from the centre in proportion to the angle from the zone axis; otherwise "
               "to its sine."},
    {"Text7", "Angle by which the holder's tilt axes are turned on the map, in degrees."},
    {"Text8", "Tilt of the specimen holder about its X axis, in degrees."},
    {"Text9", "Tilt of the stage about its Y axis, in degrees."},
    {"Text4", "u of a direction of your own; its φ and θ appear in this row."},
    {"Text5", "v of the direction of your own."},
    {"Text6", "w of the direction of your own."},
};

} // namespace

std::span<const ui::ToolTip> zaxisToolTips()
{
    return Tips;
}

} // namespace mirov::zaxis
