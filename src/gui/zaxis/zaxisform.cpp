// The controls of the Zone Axis window: the map on the left; ranges, projection, tilts and
// the angle table on the right.

#include "gui/zaxis/zaxiswindow.hpp"

#include "gui/ui/form.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace mirov::zaxis {

namespace {

// Creates a named text box of the given width and puts its starting text in it.
ui::TextBox* box(const char* name, const QString& text, int width, QWidget* parent)
{
    ui::TextBox* b = ui::textBox(name, parent, width);
    b->setText(text);
    return b;
}

// Right alignment makes the numbers in the 64-wide shaded cells line up by their last digit.
QLabel* angleCell(const QString& name, QWidget* parent)
{
    QLabel* l = ui::shadedLabel(name, parent, 64);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

void ZaxisWindow::buildForm()
{
    QWidget* w = ui::whitePage(this);

    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(8, 8, 8, 8); // 120 twips
    h->setSpacing(12);
    // 7200 twips at first; the map grows and shrinks with the window.
    Picture1 = new ui::PictureBox("Picture1", 480, 480, w);
    Picture1->setResizable(true, true);
    Picture1->setMinimumSize(300, 300);
    // Stretch factor 1 gives the map all extra width, while the side column keeps its own size.
    h->addWidget(Picture1, 1);
    auto* side = new QVBoxLayout;
    h->addLayout(side);

    // Ranges, projection and tilts in one grid, so that all boxes line up.
    auto* settings = new QGridLayout;
    Text1 = box("Text1", "1", 50, w);
    Text2 = box("Text2", "1", 50, w);
    Text3 = box("Text3", "1", 50, w);
    Text7 = box("Text7", {}, 50, w);
    Text8 = box("Text8", {}, 50, w);
    Text9 = box("Text9", {}, 50, w);
    Check1 = ui::checkBox("Check1", "Draw the southern semisphere", w);
    Check2 = ui::checkBox("Check2", "Theta as latitude", w);
    Check2->setChecked(true);
    Command1 = ui::pushButton("Command1", "Calc", w);
    // The null pair marks where the two projection check boxes and a separator go between the
    // ranges and the tilts. The rows count on from there: the ranges take grid rows 0 to 2, the
    // projection rows 3 to 5 and the tilts rows 6 to 8, so Command1 lands in row 9.
    const std::pair<const char*, ui::TextBox*> boxRows[] = {
        {"U Max=", Text1}, {"V Max=", Text2}, {"W Max=", Text3}, {nullptr, nullptr},
        {"tilt axis rotation angle (°)=", Text7}, {"holder(X)-tilt (°)=", Text8},
        {"stage(Y)-tilt (°)=", Text9}};
    int row = 0;
    for (auto [text, b] : boxRows) {
        if (!b) { // the projection between ranges and tilts
            settings->addWidget(Check1, row++, 0, 1, 2);
            settings->addWidget(Check2, row++, 0, 1, 2);
            settings->addWidget(ui::separator(w), row++, 0, 1, 2);
            continue;
        }
        settings->addWidget(ui::caption(text, w), row, 0);
        settings->addWidget(b, row++, 1);
    }
    settings->addWidget(Command1, row, 0, 1, 2);
    side->addLayout(settings);
    side->addWidget(ui::separator(w));

    auto* table = new QGridLayout;
    table->setHorizontalSpacing(6);
    table->setVerticalSpacing(3);
    Label4 = ui::namedLabel("Label4", "[uvw]", w);
    Label5 = ui::namedLabel("Label5", "Phi", w);
    Label6 = ui::namedLabel("Label6", "Theta", w);
    Label5->setAlignment(Qt::AlignCenter);
    Label6->setAlignment(Qt::AlignCenter);
    table->addWidget(Label4, 0, 0);
    table->addWidget(Label5, 0, 1);
    table->addWidget(Label6, 0, 2);
    // Pointers to the members let the loop below assign Label7 to Label12 by index.
    QLabel** rowNames[] = {&Label7, &Label8, &Label9, &Label10, &Label11, &Label12};
    const char* directions[] = {"[100]", "[010]", "[001]", "[110]", "[101]", "[011]"};
    // There are seven table rows at grid rows 1 to 7. The first six get a fixed direction name in
    // column 0. The seventh gets only its φ and θ cells, and its column 0 is filled by the u, v
    // and w boxes added after the loop.
    for (int i = 0; i < 7; ++i) {
        if (i < 6) {
            *rowNames[i] = ui::namedLabel(QString("Label%1").arg(7 + i), directions[i], w);
            table->addWidget(*rowNames[i], i + 1, 0);
        }
        // These object names follow the array index 0 to 6, not the numbers of the row labels.
        Label_phi[i] = angleCell(QString("Label_phi%1").arg(i), w);
        Label_theta[i] = angleCell(QString("Label_theta%1").arg(i), w);
        table->addWidget(Label_phi[i], i + 1, 1);
        table->addWidget(Label_theta[i], i + 1, 2);
    }
    auto* typed = new QHBoxLayout;
    typed->setSpacing(2);
    Text4 = box("Text4", {}, 30, w);
    Text5 = box("Text5", {}, 30, w);
    Text6 = box("Text6", {}, 30, w);
    for (auto [letter, b] : {std::pair{"u", Text4}, {"v", Text5}, {"w", Text6}}) {
        QLabel* caption = ui::caption(letter, w);
        caption->setBuddy(b);
        typed->addWidget(caption);
        typed->addWidget(b);
    }
    table->addLayout(typed, 7, 0);
    side->addLayout(table);
    // The stretch keeps the settings and the table at the top of the side column.
    side->addStretch(1);

    setCentralWidget(w);

    SAVE = menuBar()->addAction("SAVE");
    SAVE->setObjectName("SAVE");
    // QKeySequence::Save gives the platform's standard save shortcut.
    SAVE->setShortcut(QKeySequence::Save);
    utilityshow = menuBar()->addAction("Utility");
    utilityshow->setObjectName("utilityshow");
}

} // namespace mirov::zaxis
