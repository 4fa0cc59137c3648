// The controls of the Pattern window and their places: the zone-axis row above the
// picture, the options and buttons in a column on its right.

#include "pattern/patternwindow.hpp"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mirov::pattern {

namespace {

// Input captions are red, result captions black, as in the Main window.
QLabel* caption(const QString& text, bool input, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The red style is applied only to input captions; result captions keep the default colour.
    if (input)
        label->setStyleSheet("QLabel { color: rgb(255,0,0); }");
    // Right alignment puts each caption against the box or value that follows it.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* named(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel* result(const QString& name, QWidget* parent)
{
    // Starts empty. The minimum width and frame keep the result field visible before a value is
    // written into it.
    QLabel* label = named(name, {}, parent);
    label->setMinimumWidth(64);
    label->setStyleSheet("QLabel { border: 1px solid rgb(200,200,200); background: rgb(248,248,248);"
                         " padding: 1px 4px; }");
    return label;
}

ui::TextBox* box(const QString& name, QWidget* parent, int width)
{
    // Object names passed here match the member names, so the widgets can be found by name.
    auto* b = new ui::TextBox(name, parent);
    b->setFixedWidth(width);
    return b;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // The button does not become the default button when it takes focus.
    b->setAutoDefault(false);
    return b;
}

QToolButton* arrow(const QString& name, Qt::ArrowType type, QSize size, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(type);
    b->setFixedSize(size);
    b->setToolTip(tip);
    return b;
}

// One triangle for the fine turn, two for the coarse one, pointing right for clockwise.
QToolButton* turnButton(const QString& name, bool clockwise, int triangles, const QString& tip,
                        QWidget* parent)
{
    // Each triangle gets a 7-pixel slot. Two triangles give a 14×10 pixmap on a 28×26 button,
    // because the button adds 14 pixels of margin.
    const int w = 7 * triangles, h = 10;
    QPixmap picture(w, h);
    // A transparent fill means only the triangles show on the button.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(50, 50, 50));
    for (int i = 0; i < triangles; ++i) {
        const double x0 = 7.0 * i, x1 = x0 + 7;
        // A clockwise triangle points right: its tip is on the slot's right edge and its base on
        // the left.
        const double tip = clockwise ? x1 : x0, base = clockwise ? x0 : x1;
        const QPointF corners[3] = {{base, 0}, {tip, h / 2.0}, {base, double(h)}};
        painter.drawPolygon(corners, 3);
    }
    // Painting is ended before the pixmap is turned into the icon.
    painter.end();

    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(QIcon(picture));
    b->setIconSize(picture.size());
    b->setFixedSize(w + 14, 26);
    b->setToolTip(tip);
    return b;
}

QCheckBox* check(const QString& name, const QString& text, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

// A zone-axis index: caption, box and its up/down pair stacked beside it.
void addIndex(QHBoxLayout* row, const QString& letter, ui::TextBox* box, QToolButton* up,
              QToolButton* down, QWidget* parent)
{
    row->addWidget(caption(letter + "=", true, parent));
    row->addWidget(box);
    // Zero spacing stacks the up and down arrows tightly beside the box.
    auto* pair = new QVBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(up);
    pair->addWidget(down);
    row->addLayout(pair);
    // The gap keeps each index group apart from the next.
    row->addSpacing(14);
}

} // namespace

void PatternWindow::buildForm()
{
    auto* w = new QWidget(this);
    w->setObjectName("PatternForm");
    // Auto-fill with a white Window colour paints the whole form white behind the controls.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);

    // Zone axis and aperture above the picture.
    const QSize step(18, 12);
    // The u, v and w boxes of the zone axis, each with an up/down arrow pair.
    Text3 = box("Text3", w, 60);
    Text4 = box("Text4", w, 60);
    Text5 = box("Text5", w, 60);
    Uup = arrow("Uup", Qt::UpArrow, step, "u + increment", w);
    Udwn = arrow("Udwn", Qt::DownArrow, step, "u − increment", w);
    Vup = arrow("Vup", Qt::UpArrow, step, "v + increment", w);
    Vdwn = arrow("Vdwn", Qt::DownArrow, step, "v − increment", w);
    Wup = arrow("Wup", Qt::UpArrow, step, "w + increment", w);
    Wdwn = arrow("Wdwn", Qt::DownArrow, step, "w − increment", w);
    Text6 = box("Text6", w, 60);
    auto* axisRow = new QHBoxLayout;
    addIndex(axisRow, "u", Text3, Uup, Udwn, w);
    addIndex(axisRow, "v", Text4, Vup, Vdwn, w);
    addIndex(axisRow, "w", Text5, Wup, Wdwn, w);
    axisRow->addStretch(1);
    axisRow->addWidget(caption("aperture(A-1)=", true, w));
    axisRow->addWidget(Text6);

    // Larger pictures from "Image size" scroll instead of stretching the window.
    Picture1 = new ui::PictureBox("Picture1", 543, 543, w);
    pictureArea_ = new QScrollArea(w);
    pictureArea_->setFrameShape(QFrame::NoFrame);
    pictureArea_->setBackgroundRole(QPalette::Window);
    pictureArea_->setWidget(Picture1);
    // The scroll area starts large enough to show the 543×543 picture without scrolling.
    pictureArea_->setMinimumSize(Picture1->size());

    auto* left = new QVBoxLayout;
    left->addLayout(axisRow);
    // Stretch factor 1 gives the picture any extra height of the window.
    left->addWidget(pictureArea_, 1);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    Check1 = check("Check1", "Grid", w);
    Check2 = check("Check2", "hide extinction", w);
    Check3 = check("Check3", "Index", w);
    Check4 = check("Check4", "S(excit.Error)", w);
    Check5 = check("Check5", "CBED", w);
    Check6 = check("Check6", "Color Inverse", w);
    for (QCheckBox* c : {Check1, Check2, Check3, Check4, Check5, Check6})
        column->addWidget(c);

    // First-order Laue zone radius, with the button that draws its ring.
    auto* folz = new QFrame(w);
    folz->setObjectName("FOLZ");
    folz->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(folz);
    g->setContentsMargins(6, 4, 6, 6);
    Label8 = named("Label8", "FOLZ ", folz);
    // This bold font is reused for the DRAW button further down.
    QFont bold = Label8->font();
    bold.setBold(true);
    Label8->setFont(bold);
    Label9 = named("Label9", "r(A-1)=", folz);
    Label10 = named("Label10", "R(mm)=", folz);
    Label11 = result("Label11", folz);
    Label12 = result("Label12", folz);
    Command4 = button("Command4", "DISP", folz);
    Command4->setToolTip("Draw the first-order Laue zone ring");
    g->addWidget(Label8, 0, 0, 1, 3);
    g->addWidget(Label9, 1, 0);
    g->addWidget(Label11, 1, 1);
    g->addWidget(Label10, 2, 0);
    g->addWidget(Label12, 2, 1);
    // DISP spans both result rows, beside r and R.
    g->addWidget(Command4, 1, 2, 2, 1);
    column->addSpacing(4);
    column->addWidget(folz);

    // Results of a press on the picture; kept one line high while empty.
    Label13 = named("Label13", {}, w);
    Label14 = named("Label14", {}, w);
    Label15 = named("Label15", {}, w);
    for (QLabel* l : {Label13, Label14, Label15}) {
        // Without a minimum height, an empty label would collapse and shift the controls below it
        // when text arrives.
        l->setMinimumHeight(l->fontMetrics().height());
        column->addWidget(l);
    }

    Command2 = button("Command2", "Zoom Up", w);
    Command3 = button("Command3", "Zoom Dwn", w);
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(Command2);
    zoom->addWidget(Command3);
    column->addLayout(zoom);

    // Fine steps left of CW and ACW, coarse steps right of them.
    Command6 = button("Command6", "CW", w);
    Command7 = button("Command7", "ACW", w);
    Command11 = turnButton("Command11", true, 1, "Clockwise by a fifth of the pitch", w);
    Command12 = turnButton("Command12", false, 1, "Anticlockwise by a fifth of the pitch", w);
    Command9 = turnButton("Command9", true, 2, "Clockwise by five pitches", w);
    Command10 = turnButton("Command10", false, 2, "Anticlockwise by five pitches", w);
    // Row 0 turns clockwise and row 1 anticlockwise. Column 0 holds the fine step, column 1 the
    // labelled button and column 2 the coarse step.
    auto* turn = new QGridLayout;
    turn->setHorizontalSpacing(4);
    turn->addWidget(Command11, 0, 0);
    turn->addWidget(Command6, 0, 1);
    turn->addWidget(Command9, 0, 2);
    turn->addWidget(Command12, 1, 0);
    turn->addWidget(Command7, 1, 1);
    turn->addWidget(Command10, 1, 2);
    column->addLayout(turn);

    Text1 = box("Text1", w, 64);
    Text2 = box("Text2", w, 64);
    Text7 = box("Text7", w, 64);
    // Captions and boxes share a grid so that the three input boxes line up.
    auto* values = new QGridLayout;
    values->addWidget(caption("area(mm)=", true, w), 0, 0);
    values->addWidget(Text1, 0, 1);
    values->addWidget(caption("Smax(A-1)=", true, w), 1, 0);
    values->addWidget(Text2, 1, 1);
    values->addWidget(caption("Alpha(mrd)=", true, w), 2, 0);
    values->addWidget(Text7, 2, 1);
    column->addLayout(values);

    Command8 = button("Command8", "DRAW", w);
    Command8->setFont(bold);
    Command8->setMinimumHeight(30);
    column->addWidget(Command8);
    // The stretch takes the spare height, so the close button sits at the bottom of the column.
    column->addStretch(1);

    Command1 = button("Command1", "close", w);
    column->addWidget(Command1, 0, Qt::AlignRight);

    // Installing the layout on w puts the picture side on the left and the control column on the
    // right.
    auto* h = new QHBoxLayout(w);
    h->addLayout(left);
    h->addSpacing(6);
    h->addLayout(column);
    // The window takes ownership of the form as its central widget.
    setCentralWidget(w);
}

} // namespace mirov::pattern
