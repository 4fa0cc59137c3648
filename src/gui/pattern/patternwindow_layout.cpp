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

// One triangle for the fine turn, two for the coarse one, pointing right for clockwise,
// in the button's text colour.
class TurnButton : public QToolButton {
public:
    TurnButton(const QString& name, bool clockwise, int triangles, const QString& tip, QWidget* parent)
        : QToolButton(parent), clockwise_(clockwise), triangles_(triangles)
    {
        setObjectName(name);
        setFixedSize(7 * triangles + 14, 26);
        setToolTip(tip);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QToolButton::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        const double h = 10, left = (width() - 7.0 * triangles_) / 2, top = (height() - h) / 2;
        for (int i = 0; i < triangles_; ++i) {
            const double x0 = left + 7.0 * i, x1 = x0 + 7;
            const double tip = clockwise_ ? x1 : x0, base = clockwise_ ? x0 : x1;
            const QPointF corners[3] = {{base, top}, {tip, top + h / 2}, {base, top + h}};
            painter.drawPolygon(corners, 3);
        }
    }

private:
    bool clockwise_;
    int triangles_;
};

QToolButton* turnButton(const QString& name, bool clockwise, int triangles, const QString& tip,
                        QWidget* parent)
{
    return new TurnButton(name, clockwise, triangles, tip, parent);
}

// The picture's area asks for the picture's size, yet may become smaller and scroll.
class PictureArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

// The smallest the pattern becomes with its window.
constexpr int SmallestPicture = 300;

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

    // The pattern grows and shrinks with the window; a size set by "Image size" stays,
    // and scrolls where the window is smaller.
    Picture1 = new ui::PictureBox("Picture1", 543, 543, w);
    Picture1->setResizable(true, true);
    Picture1->setMinimumSize(SmallestPicture, SmallestPicture);
    auto* pictureArea = new PictureArea(w);
    pictureArea->setFrameShape(QFrame::NoFrame);
    pictureArea->setBackgroundRole(QPalette::Base);
    pictureArea->setWidgetResizable(true);
    pictureArea->setAlignment(Qt::AlignCenter);
    pictureArea->setWidget(Picture1);

    auto* left = new QVBoxLayout;
    left->addLayout(axisRow);
    left->addWidget(pictureArea, 1);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    Check1 = ui::checkBox("Check1", "Grid", w);
    Check2 = ui::checkBox("Check2", "hide extinction", w);
    Check3 = ui::checkBox("Check3", "Index", w);
    Check4 = ui::checkBox("Check4", "S(excit.Error)", w);
    Check5 = ui::checkBox("Check5", "CBED", w);
    Check6 = ui::checkBox("Check6", "Color Inverse", w);
    // Two by two, so the column stays short enough for a laptop's screen.
    auto* checks = new QGridLayout;
    checks->setVerticalSpacing(4);
    QCheckBox* const order[] = {Check1, Check2, Check3, Check4, Check5, Check6};
    for (int i = 0; i < 6; ++i)
        checks->addWidget(order[i], i / 2, i % 2);
    column->addLayout(checks);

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
