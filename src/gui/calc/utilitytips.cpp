/*
 * Holds the tooltip texts of the Utility window in a static array and hands them out as a span
 * that stays valid for the whole run.
 */
#include "gui/calc/utilitytips.hpp"

namespace mirov::calc {

namespace {

// The keys are the object names that buildForm gives the six boxes.
constexpr ui::ToolTip Tips[] = {
    {"Text1", "φ of the first direction: its azimuth about the polar axis, in degrees."},
    {"Text2", "θ of the first direction: its angle from the polar axis, in degrees."},
    {"Text3", "φ of the second direction, in degrees."},
    {"Text4", "θ of the second direction, in degrees."},
    {"Text5", "Accelerating voltage, in V (200000 for 200 kV); gives the electron wavelength."},
    {"Text6", "Electron wavelength, in Å; gives the accelerating voltage."},
};

} // namespace

std::span<const ui::ToolTip> utilityToolTips()
{
    return Tips;
}

} // namespace mirov::calc
