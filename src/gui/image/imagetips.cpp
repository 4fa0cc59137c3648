/*
 * Holds two constant tables of tooltip texts keyed by control names, one for the Diffraction Image
 * window and one for the Parameters window, and hands each out as a span. A key must equal the
 * object name given when the control is built: ParamWindow::buildForm names its boxes "Text1" to
 * "Text19", its options "Option1" to "Option7" and its check box "Check1", and then passes its
 * central widget and paramToolTips to ui::applyToolTips. The two tables are separate because the
 * same name, such as Text1 or Option1, means a different control in each window.
 */
#include "gui/image/imagetips.hpp"

namespace mirov::image {

namespace {

// Names of the Diffraction Image window's controls; Text1 and Text2 here are lattice-step counts,
// not data-file sizes.
constexpr ui::ToolTip DiffimageTips[] = {
    {"Option1", "Next box dragged on the image marks the centre spot."},
    {"Option2", "Next box dragged on the image marks the first reflection (d1)."},
    {"Option3", "Next box dragged on the image marks the second reflection (d2)."},
    {"Check1", "Draw a red ring through the first reflection about the centre."},
    {"Check2", "Draw a green ring through the second reflection about the centre."},
    {"Text15", "Electron wavelength, in Å; the same value as in the Main window."},
    {"Text16", "Camera length, in mm; the same value as in the Main window."},
    {"Text36", "Camera constant, in Å·mm; the same value as in the Main window."},
    {"Text30", "Image magnification: mm on the recording per pixel of the loaded image. Enter "
               "stores it for the present camera length."},
    {"Check4", "The arrow buttons change the size of the image area instead of moving the image."},
    {"Check3", "Undo the stretch set in \"Parameters Set\" (axis and ratio) for marking and EXPAND."},
    {"Check5", "Show the window with the column and row profiles of the last marked box."},
    {"Text1", "Lattice steps between the centre and the first marked reflection: mark a far "
              "reflection n steps out for a more precise d1."},
    {"Text2", "Lattice steps between the centre and the second marked reflection."},
};

// Listed in the form's order, which is why Text15, the least-squares box at stored index 13, comes
// before Text14, the edge box at index 15.
constexpr ui::ToolTip ParamTips[] = {
    {"Text1", "Values in one row of a raw data file (image pixels)."},
    {"Text2", "Rows of a raw data file (image pixels)."},
    {"Check1", "Negative values of a data file are read as 0."},
    {"Option1", "Raw data files hold 2-byte signed little-endian integers."},
    {"Option2", "Raw data files hold 4-byte signed little-endian integers."},
    {"Text3", "The axis along which the recording is stretched: degrees clockwise from the "
              "horizontal of the shown image."},
    {"Text4", "How much the recording is stretched along that axis (long over short axis of a "
              "ring). Marking and EXPAND divide the component of each offset from the centre "
              "along the axis by it; 1 corrects nothing."},
    {"Text5", "Smallest h of the reflection lattice that EXPAND and Intensity visit (−50 or more)."},
    {"Text6", "Smallest k of the reflection lattice (−50 or more)."},
    {"Text7", "Largest h of the reflection lattice (50 or less)."},
    {"Text8", "Largest k of the reflection lattice (50 or less)."},
    {"Text9", "EXPAND rejects a peak on a bitmap below this value (0 to 255)."},
    {"Text10", "EXPAND rejects a peak on a bitmap above this value."},
    {"Text11", "EXPAND rejects a peak in a data file below this value."},
    {"Text12", "EXPAND rejects a peak in a data file above this value."},
    {"Text13", "A peak must exceed its box's background this many times to be accepted."},
    {"Text15", "Least-squares fit of the peak positions: 0 off (whole pixels), 1 on (sub-pixel)."},
    {"Text14", "A peak closer than this many pixels to the edge of its box is rejected."},
    {"Text16", "How far one arrow button moves the image, in image pixels."},
    {"Option3", "Intensity prints the background-subtracted sum of each box."},
    {"Option4", "Intensity prints the background-subtracted average of each box, per pixel."},
    {"Option5", "Intensity prints the highest pixel value of each box."},
    {"Text17", "Io of the scaling I / Io × N; while Io or N is 0 the values print unscaled."},
    {"Text18", "N of the scaling I / Io × N."},
    {"Option6", "Print the intensities in black."},
    {"Option7", "Print the intensities in white."},
    {"Text19", "Font size of the printed intensities, in points."},
};

} // namespace

// The arrays are constexpr at namespace scope and so live for the whole program; the returned span
// never dangles and takes its length from the array bound.
std::span<const ui::ToolTip> diffimageToolTips()
{
    return DiffimageTips;
}

std::span<const ui::ToolTip> paramToolTips()
{
    // Same as above for the Parameters table, so a caller gets all of its entries.
    return ParamTips;
}

} // namespace mirov::image
