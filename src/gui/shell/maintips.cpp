/*
 * Holds the tool-tip text of the Main window's controls as a fixed table and hands it out as a
 * span. Each key is an object name that buildMainForm gives to a control. The window's constructor
 * applies the table to its central widget once. Controls with no entry, such as the result labels,
 * the buttons and the radio-less captions, get no tip from this table.
 */
#include "gui/shell/maintips.hpp"

namespace mirov::shell {

namespace {

// Entries are grouped in the order of the form's sections. The count of 230 in the List5 tip
// matches the loop in MainWindow::startUp that fills that list. The Text36 tip gives the camera
// relation. With the starting values 0.02507 Å and 1200 mm, the constant is 30.084 Å·mm, so d = 2
// Å lies about 15.04 mm from the centre. The Option3 tip describes the plane-normal case as 180°
// less the angle between the normals.
constexpr ui::ToolTip Tips[] = {
    // Cell.
    {"Text1", "a: length of the first cell edge, in Å. The crystal system of the space group "
              "fills the constants it fixes from it."},
    {"Text2", "b: length of the second cell edge, in Å."},
    {"Text3", "c: length of the third cell edge, in Å."},
    {"Text4", "α: angle between b and c, in degrees."},
    {"Text5", "β: angle between c and a, in degrees."},
    {"Text6", "γ: angle between a and b, in degrees."},
    {"Text8", "a*: length of the first reciprocal axis, in Å⁻¹ (computed from the cell)."},
    {"Text9", "b*: length of the second reciprocal axis, in Å⁻¹ (computed)."},
    {"Text10", "c*: length of the third reciprocal axis, in Å⁻¹ (computed)."},
    {"Text11", "α*: angle between b* and c*, in degrees (computed)."},
    {"Text12", "β*: angle between c* and a*, in degrees (computed)."},
    {"Text13", "γ*: angle between a* and b*, in degrees (computed)."},
    // Space group.
    {"Text7", "Space-group number, 1 to 230: shows the symbol and crystal system, sets the lattice "
              "letter and fills the cell constants the system fixes."},
    {"Combo1", "Lattice centring: which reflections the search and the calculated pattern admit."},
    {"Combo2", "Axis setting: how the axes of your cell map onto the standard setting of the space "
               "group, for its systematic absences."},
    {"List5", "The 230 space groups; click one to choose it."},
    // Camera.
    {"Text15", "Electron wavelength, in Å (0.02507 Å at 200 kV)."},
    {"Text16", "Camera length, in mm. Also puts in force the image magnification stored for it."},
    {"Text36", "Camera constant, wavelength × camera length, in Å·mm: a spacing d lies at "
               "(camera constant / d) mm from the centre of the recording."},
    // The measurement to index.
    {"Text20", "Distance tolerance of the search, in mm: a reflection matches a distance when it "
               "lies within ± this much of it."},
    {"Text30", "Ratio tolerance of the search, in %: how far the ratios observed / calculated of d1, "
               "d2 and d3 may differ from each other."},
    {"Check1", "Correct d1, d2 and d3 for a recording stretched into ellipses before the search."},
    {"Text14", "Direction of the long axis of the ellipses, in degrees."},
    {"Text29", "Long axis over short axis of the ellipses; 1 corrects nothing."},
    {"Text17", "d1: distance of the first reflection from the centre spot, in mm on the recording."},
    {"Text18", "d2: distance of the second reflection from the centre spot, in mm."},
    {"Text19", "d3: distance between the two reflections, in mm."},
    {"Text31", "Direction of d1 on the recording, in degrees counter-clockwise; the distortion "
               "correction needs it."},
    // d-value calculator.
    {"Text21", "h of the reflection; h, k and l give d*, d, D and the Bragg angles at once."},
    {"Text22", "k of the reflection."},
    {"Text23", "l of the reflection."},
    {"Text24", "d*: reciprocal spacing, in Å⁻¹. Enter computes the other values from it."},
    {"Text25", "d: lattice spacing, in Å. Enter computes the other values from it."},
    {"Text37", "D: distance from the centre on the recording, in mm (d* × camera constant). Enter "
               "computes the other values from it."},
    {"Text38", "θ: Bragg angle, in degrees. Enter computes the other values from it."},
    {"Text39", "2θ: scattering angle, in degrees. Enter computes the other values from it."},
    // Angle between two vectors.
    {"Option1", "The two vectors are lattice directions [u v w]."},
    {"Option2", "The two vectors are reciprocal-lattice vectors h k l."},
    {"Option3", "The two vectors are the normals of planes (h k l); the angle shown is 180° less "
                "the angle between the normals."},
    {"Text46", "First vector: u or h."},
    {"Text47", "First vector: v or k."},
    {"Text48", "First vector: w or l."},
    {"Text49", "Second vector: u or h."},
    {"Text50", "Second vector: v or k."},
    {"Text51", "Second vector: w or l."},
    {"Text52", "Angle between the two vectors, in degrees (computed)."},
    // Zone axis of the calculated pattern.
    {"Text26", "u of the zone axis [u v w] of the calculated pattern."},
    {"Text27", "v of the zone axis [u v w]."},
    {"Text28", "w of the zone axis [u v w]."},
};

} // namespace

// The span covers the whole array. The array has static storage, so the span stays valid for the
// whole run and callers can keep it.
std::span<const ui::ToolTip> mainToolTips()
{
    return Tips;
}

} // namespace mirov::shell
