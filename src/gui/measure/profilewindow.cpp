/*
 * Shows the column and row profiles of a marked box in two resizable picture boxes. drawProfile is
 * static, so it can draw into any picture box. When that box belongs to a ProfileWindow, a copy of
 * the profile is kept in shown_, so the resized handler can draw it again at the new size. paint
 * builds the scale from profileScale, clears the picture and draws points, joining lines and a red
 * line at the peak.
 */
#include "gui/measure/profilewindow.hpp"

#include "gui/ui/form.hpp"
#include "gui/ui/help.hpp"

#include <QLabel>
#include <QVBoxLayout>

namespace mirov::measure {

namespace {

QLabel* axisLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(16);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

ProfileWindow::ProfileWindow(QWidget* parent) : ui::Window("Profile", "Reflection Profile", parent)
{
    ui::addStandardMenus(this);
    QWidget* w = ui::whitePage(this);
    auto* v = new QVBoxLayout(w);
    Picture1 = new ui::PictureBox("Picture1", 185, 185, w);
    Picture2 = new ui::PictureBox("Picture2", 185, 185, w);
    // Both profiles grow and shrink with the window.
    for (ui::PictureBox* picture : {Picture1, Picture2}) {
        picture->setResizable(true);
        picture->setMinimumSize(160, 120);
        // Until a profile has been drawn into this picture, a resize repaints nothing.
        connect(picture, &ui::PictureBox::resized, this, [this, picture] {
            if (const std::optional<Profile>& shown = shownIn(*picture))
                paint(*picture, *shown);
        });
    }
    v->addWidget(Picture1, 1);
    v->addWidget(axisLabel("X", w));
    v->addWidget(Picture2, 1);
    v->addWidget(axisLabel("Y", w));
    setCentralWidget(w);
}

std::optional<ProfileWindow::Profile>& ProfileWindow::shownIn(const ui::PictureBox& picture)
{
    // Any picture other than Picture1 maps to the second slot.
    return shown_[&picture == Picture1 ? 0 : 1];
}

void ProfileWindow::drawProfile(ui::PictureBox& picture, std::span<const float> P, int low,
                                const ProfilePeak& found, float peak)
{
    // At least two values are needed to draw one segment.
    if (P.size() < 2)
        return;
    Profile profile{{P.begin(), P.end()}, low, found, peak};
    paint(picture, profile);
    // qobject_cast gives null when the picture sits in another kind of window; the profile is then
    // drawn but not kept.
    if (auto* owner = qobject_cast<ProfileWindow*>(picture.window())) {
        owner->shownIn(picture) = std::move(profile);
        owner->comeForward();
    }
}

void ProfileWindow::paint(ui::PictureBox& picture, const Profile& profile)
{
    const int low = profile.low;
    // The last column index: low 10 with 5 values gives high 14, so the loop draws segments from
    // 10 to 13.
    const int high = low + static_cast<int>(profile.P.size()) - 1;
    const ProfileScale scale = profileScale(profile.found, low, high);
    // Copy mode and a cleared picture make each repaint replace the last profile rather than draw
    // over it.
    picture.setDrawMode(ui::PictureBox::DrawMode::Copy);
    picture.setUserScale(scale.left, scale.top, scale.right, scale.bottom);
    picture.cls();
    const QColor blue(0, 0, 255);
    for (int c = low; c < high; ++c) {
        const float here = profile.P[static_cast<size_t>(c - low)];
        const float next = profile.P[static_cast<size_t>(c - low + 1)];
        picture.circle(c, here, 0.2, blue);
        picture.line(c, here, c + 1, next, blue);
    }
    // The peak line runs the full height of the scale, from top to bottom.
    picture.line(profile.peak, scale.top, profile.peak, scale.bottom, QColor(255, 0, 0));
}

} // namespace mirov::measure
