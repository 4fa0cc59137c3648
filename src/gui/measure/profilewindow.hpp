#pragma once
// The Reflection Profile window: the column and row sums of the last marked box, with
// the peak that was found.

#include "core/measure/peaksearch.hpp"
#include "gui/ui/picturebox.hpp"
#include "gui/ui/window.hpp"

#include <array>
#include <optional>
#include <vector>

namespace mirov::measure {

class ProfileWindow : public ui::Window {
    Q_OBJECT
public:
    explicit ProfileWindow(QWidget* parent = nullptr);

    ui::PictureBox* Picture1; // along x: the column sums
    ui::PictureBox* Picture2; // along y: the row sums

    // Draws profile P(c), c = low.., as blue points joined by lines, and a red line at
    // the peak. A one-pixel profile draws nothing. Drawn into one of this window's
    // pictures, the profile stays for redrawing at another size, and the window, when
    // shown, comes forward with it.
    static void drawProfile(ui::PictureBox& picture, std::span<const float> P, int low,
                            const ProfilePeak& found, float peak);

private:
    struct Profile {
        std::vector<float> P;
        int low = 0;
        ProfilePeak found;
        float peak = 0;
    };
    static void paint(ui::PictureBox& picture, const Profile& profile);
    std::optional<Profile>& shownIn(const ui::PictureBox& picture);

    std::array<std::optional<Profile>, 2> shown_; // in Picture1, Picture2
};

} // namespace mirov::measure
