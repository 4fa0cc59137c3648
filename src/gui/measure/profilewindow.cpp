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
    v->addWidget(Picture1, 0, Qt::AlignHCenter);
    v->addWidget(axisLabel("X", w));
    v->addWidget(Picture2, 0, Qt::AlignHCenter);
    v->addWidget(axisLabel("Y", w));
    setCentralWidget(w);
}

void ProfileWindow::drawProfile(ui::PictureBox& picture, std::span<const float> P, int low,
                                const ProfilePeak& found, float peak)
{
    const int high = low + static_cast<int>(P.size()) - 1;
    if (low >= high)
        return;
    const ProfileScale scale = profileScale(found, low, high);
    picture.setDrawMode(ui::PictureBox::DrawMode::Copy);
    picture.setUserScale(scale.left, scale.top, scale.right, scale.bottom);
    picture.cls();
    const QColor blue(0, 0, 255);
    for (int c = low; c < high; ++c) {
        const float here = P[static_cast<size_t>(c - low)];
        const float next = P[static_cast<size_t>(c - low + 1)];
        picture.circle(c, here, 0.2, blue);
        picture.line(c, here, c + 1, next, blue);
    }
    picture.line(peak, scale.top, peak, scale.bottom, QColor(255, 0, 0));
}

} // namespace mirov::measure
