#pragma once
// The Reflection Profile window: the column and row sums of the last marked box, with
// the peak that was found.

#include "core/measure/peaksearch.hpp"
#include "gui/ui/picturebox.hpp"
#include "gui/ui/window.hpp"

namespace mirov::measure {

class ProfileWindow : public ui::Window {
    Q_OBJECT
public:
    explicit ProfileWindow(QWidget* parent = nullptr);

    ui::PictureBox* Picture1; // along x: the column sums
    ui::PictureBox* Picture2; // along y: the row sums

    // Draws profile P(c), c = low.., as blue points joined by lines, and a red line at
    // the peak. A one-pixel profile draws nothing.
    static void drawProfile(ui::PictureBox& picture, std::span<const float> P, int low,
                            const ProfilePeak& found, float peak);
};

} // namespace mirov::measure
