/*
 * Holds the hover texts for the Calculated Pattern window, each paired with the object name of the
 * box or check box it belongs to. It hands them out as a read-only span over one static array.
 */
#include "gui/pattern/patterntips.hpp"

namespace mirov::pattern {

namespace {

// Keyed by object name, so a text follows its control wherever buildForm places it; units here
// match the captions' Å⁻¹, mm and mrad.
constexpr ui::ToolTip Tips[] = {
    {"Text3", "u of the zone axis [u v w]; need not be a whole number. DRAW draws it."},
    {"Text4", "v of the zone axis [u v w]."},
    {"Text5", "w of the zone axis [u v w]."},
    {"Text6", "Radius of an objective aperture, in Å⁻¹: Enter draws its circle over the pattern; "
              "0 or nothing draws none."},
    {"Text1", "Width of the drawn square on the recording, in mm."},
    {"Text2", "Smax: the largest excitation error of a reflection drawn as a spot, in Å⁻¹."},
    {"Text7", "Convergence semi-angle of the beam, in mrad, for the discs of CBED."},
    {"Check1", "A millimetre grid: solid lines every 10 mm, dotted ones halfway."},
    {"Check2", "Hide the reflections the space group forbids (otherwise open circles in red)."},
    {"Check3", "Write h k l at each reflection."},
    {"Check4", "Write the excitation error of each reflection, in Å⁻¹."},
    {"Check5", "Convergent-beam discs with their excess and deficiency lines instead of spots."},
    {"Check6", "White on black instead of black on white."},
};

} // namespace

std::span<const ui::ToolTip> patternToolTips()
{
    // The span views the static array itself, so callers may keep it for the program's lifetime.
    return Tips;
}

} // namespace mirov::pattern
