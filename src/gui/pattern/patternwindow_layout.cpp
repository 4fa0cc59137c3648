// The controls of the Pattern window and their places: the zone-axis row above the
// picture, the options and buttons in a column on its right.

#include "gui/pattern/patternwindow.hpp"

#include "gui/ui/form.hpp"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mirov::pattern {

namespace {

QToolButton* arrow(const QString& name, Qt::ArrowType type, QSize size, const QString& tip, QWidget* parent)
{
    QToolButton* b = ui::arrowButton(name, type, parent);
    b->setFixedSize(size);
    b->setToolTip(tip);
    return b;
}

// One triangle for the fine turn, two for the coarse one, pointing right for clockwise.
QToolButton* turnButton(const QString& name, bool clockwise, int triangles, const QString& tip,
                        QWidget* parent)
{
    const int w = 7 * triangles, h = 10;
    QPixmap picture(w, h);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(50, 50, 50));
    for (int i = 0; i < triangles; ++i) {
        const double x0 = 7.0 * i, x1 = x0 + 7;
        const double tip = clockwise ? x1 : x0, base = clockwise ? x0 : x1;
        const QPointF corners[3] = {{base, 0}, {tip, h / 2.0}, {base, double(h)}};
        painter.drawPolygon(corners, 3);
    }
    painter.end();

    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(QIcon(picture));
    b->setIconSize(picture.size());
    b->setFixedSize(w + 14, 26);
    b->setToolTip(tip);
    return b;
}

// A zone-axis index: caption, box and its up/down pair stacked beside it.
void addIndex(QHBoxLayout* row, const QString& letter, ui::TextBox* box, QToolButton* up,
              QToolButton* down, QWidget* parent)
{
    row->addWidget(ui::inputCaption(letter + "=", parent));
    row->addWidget(box);
    auto* pair = new QVBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(up);
    pair->addWidget(down);
    row->addLayout(pair);
    row->addSpacing(14);
}

} // namespace

void PatternWindow::buildForm()
{
    QWidget* w = ui::whitePage(this);
    w->setObjectName("PatternForm");

    // Zone axis and aperture above the picture.
    const QSize step(18, 12);
    Text3 = ui::textBox("Text3", w, 60);
    Text4 = ui::textBox("Text4", w, 60);
    Text5 = ui::textBox("Text5", w, 60);
    Uup = arrow("Uup", Qt::UpArrow, step, "u + increment", w);
    Udwn = arrow("Udwn", Qt::DownArrow, step, "u − increment", w);
    Vup = arrow("Vup", Qt::UpArrow, step, "v + increment", w);
    Vdwn = arrow("Vdwn", Qt::DownArrow, step, "v − increment", w);
    Wup = arrow("Wup", Qt::UpArrow, step, "w + increment", w);
    Wdwn = arrow("Wdwn", Qt::DownArrow, step, "w − increment", w);
    Text6 = ui::textBox("Text6", w, 60);
    auto* axisRow = new QHBoxLayout;
    addIndex(axisRow, "u", Text3, Uup, Udwn, w);
    addIndex(axisRow, "v", Text4, Vup, Vdwn, w);
    addIndex(axisRow, "w", Text5, Wup, Wdwn, w);
    axisRow->addStretch(1);
    axisRow->addWidget(ui::inputCaption("aperture(Å⁻¹)=", w));
    axisRow->addWidget(Text6);

    // Larger pictures from "Image size" scroll instead of stretching the window.
    Picture1 = new ui::PictureBox("Picture1", 543, 543, w);
    pictureArea_ = new QScrollArea(w);
    pictureArea_->setFrameShape(QFrame::NoFrame);
    pictureArea_->setBackgroundRole(QPalette::Window);
    pictureArea_->setWidget(Picture1);
    pictureArea_->setMinimumSize(Picture1->size());

    auto* left = new QVBoxLayout;
    left->addLayout(axisRow);
    left->addWidget(pictureArea_, 1);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    Check1 = ui::checkBox("Check1", "Grid", w);
    Check2 = ui::checkBox("Check2", "hide extinction", w);
    Check3 = ui::checkBox("Check3", "Index", w);
    Check4 = ui::checkBox("Check4", "S(excit.Error)", w);
    Check5 = ui::checkBox("Check5", "CBED", w);
    Check6 = ui::checkBox("Check6", "Color Inverse", w);
    for (QCheckBox* c : {Check1, Check2, Check3, Check4, Check5, Check6})
        column->addWidget(c);

    // First-order Laue zone radius, with the button that draws its ring.
    auto* folz = new QFrame(w);
    folz->setObjectName("FOLZ");
    folz->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(folz);
    g->setContentsMargins(6, 4, 6, 6);
    Label8 = ui::namedLabel("Label8", "FOLZ ", folz);
    QFont bold = Label8->font();
    bold.setBold(true);
    Label8->setFont(bold);
    Label9 = ui::namedLabel("Label9", "r(Å⁻¹)=", folz);
    Label10 = ui::namedLabel("Label10", "R(mm)=", folz);
    // Narrower and flatter than the Main window's values, to fit the frame.
    Label11 = ui::resultLabel("Label11", folz, 64, 1);
    Label12 = ui::resultLabel("Label12", folz, 64, 1);
    Command4 = ui::pushButton("Command4", "DISP", folz);
    Command4->setToolTip("Draw the first-order Laue zone ring");
    g->addWidget(Label8, 0, 0, 1, 3);
    g->addWidget(Label9, 1, 0);
    g->addWidget(Label11, 1, 1);
    g->addWidget(Label10, 2, 0);
    g->addWidget(Label12, 2, 1);
    g->addWidget(Command4, 1, 2, 2, 1);
    column->addSpacing(4);
    column->addWidget(folz);

    // Results of a press on the picture; kept one line high while empty.
    Label13 = ui::namedLabel("Label13", {}, w);
    Label14 = ui::namedLabel("Label14", {}, w);
    Label15 = ui::namedLabel("Label15", {}, w);
    for (QLabel* l : {Label13, Label14, Label15}) {
        l->setMinimumHeight(l->fontMetrics().height());
        column->addWidget(l);
    }

    Command2 = ui::pushButton("Command2", "Zoom Up", w);
    Command3 = ui::pushButton("Command3", "Zoom Dwn", w);
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(Command2);
    zoom->addWidget(Command3);
    column->addLayout(zoom);

    // Fine steps left of CW and ACW, coarse steps right of them.
    Command6 = ui::pushButton("Command6", "CW", w);
    Command7 = ui::pushButton("Command7", "ACW", w);
    Command11 = turnButton("Command11", true, 1, "Clockwise by a fifth of the pitch", w);
    Command12 = turnButton("Command12", false, 1, "Anticlockwise by a fifth of the pitch", w);
    Command9 = turnButton("Command9", true, 2, "Clockwise by five pitches", w);
    Command10 = turnButton("Command10", false, 2, "Anticlockwise by five pitches", w);
    auto* turn = new QGridLayout;
    turn->setHorizontalSpacing(4);
    turn->addWidget(Command11, 0, 0);
    turn->addWidget(Command6, 0, 1);
    turn->addWidget(Command9, 0, 2);
    turn->addWidget(Command12, 1, 0);
    turn->addWidget(Command7, 1, 1);
    turn->addWidget(Command10, 1, 2);
    column->addLayout(turn);

    Text1 = ui::textBox("Text1", w, 64);
    Text2 = ui::textBox("Text2", w, 64);
    Text7 = ui::textBox("Text7", w, 64);
    auto* values = new QGridLayout;
    values->addWidget(ui::inputCaption("area(mm)=", w), 0, 0);
    values->addWidget(Text1, 0, 1);
    values->addWidget(ui::inputCaption("Smax(Å⁻¹)=", w), 1, 0);
    values->addWidget(Text2, 1, 1);
    values->addWidget(ui::inputCaption("Alpha(mrad)=", w), 2, 0);
    values->addWidget(Text7, 2, 1);
    column->addLayout(values);

    Command8 = ui::pushButton("Command8", "DRAW", w);
    Command8->setFont(bold);
    Command8->setMinimumHeight(30);
    column->addWidget(Command8);
    column->addStretch(1);

    Command1 = ui::pushButton("Command1", "close", w);
    column->addWidget(Command1, 0, Qt::AlignRight);

    auto* h = new QHBoxLayout(w);
    h->addLayout(left);
    h->addSpacing(6);
    h->addLayout(column);
    setCentralWidget(w);
}

} // namespace mirov::pattern
