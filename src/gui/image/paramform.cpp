// The Param window's form: the parameter groups of the image on the left; the intensity
// display, the image movements, OK and SAVE on the right, so it fits a laptop's screen.

#include "gui/image/paramform.hpp"
#include "gui/image/paramwindow.hpp"
#include "gui/ui/form.hpp"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mirov::image {

// Indexed by stored parameter in file order, the same order as ParamWindow::storedBoxes. Index 13
// is the LSM box Text15, 14 the movement step Text16 and 15 the edge box Text14. The captions keep
// their spacing and punctuation as written; messages collapse the blanks with simplified().
const std::array<const char*, StoredCount> StoredLabels = {
    "Horizontal pixel for data file",
    "Vertical pixel for data file",
    "Angle of the axis (degree, clockwise from the horizontal)",
    "Amount of correction (Ratio, 0.9 <R <1.1)",
    "h-min. (-51 < h)",
    "k-min.  (-51 < k)",
    "h-max .  ( h < 51)",
    "k-max.   ( k < 51)",
    "Minimum Intensity for Image File (0 <= I <256)",
    "Maximum Intensity for Image File (0 < I <= 256)",
    "Minimum Intensity for Data Only File",
    "Maximum Intensity for Data Only File",
    "Minimum Peak to Background Ratio",
    "LSM Fitting               0 : not execute          1 : execute",
    "Step for Image Movements",
    "Pixel to avoid the peak",
};

namespace {

constexpr int BoxWidth = 104;    // room for 4.294963E+09
constexpr int PairBoxWidth = 48; // the h and k boxes

// Plain text, so the runs of blanks in the given captions stay as they are.
QLabel* label(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    // Whatever horizontal alignment is asked for, the text is also centred vertically in its row.
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QLabel* caption(int stored, QWidget* parent)
{
    // Right-aligned so each caption ends next to its box.
    return label(StoredLabels[stored], parent, Qt::AlignRight);
}

ui::TextBox* box(const char* name, QWidget* parent, int width = BoxWidth)
{
    return ui::textBox(name, parent, width);
}

QRadioButton* option(const char* name, const QString& text, QButtonGroup* group, QWidget* parent)
{
    // The button group, not the parent, makes the options exclusive, so a frame or group box may
    // hold more than one set.
    QRadioButton* o = ui::radioButton(name, text, parent);
    group->addButton(o);
    return o;
}

// A caption spanning the first three columns, its box in the last.
void addRow(QGridLayout* grid, int stored, ui::TextBox* b)
{
    // QGridLayout reports one row even when empty, so without the isEmpty test the first caption
    // would land on row 1; each later call appends one row below the last.
    const int row = grid->isEmpty() ? 0 : grid->rowCount(); // an empty grid counts one row
    grid->addWidget(caption(stored, b->parentWidget()), row, 0, 1, 3);
    grid->addWidget(b, row, 3);
}

QGroupBox* group(const QString& title, QWidget* parent)
{
    auto* g = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(g);
    // Columns 0 and 2 take the spare width; in the peak group these hold the h and k captions, so
    // the boxes in columns 1 and 3 keep their size.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return g;
}

QGridLayout* gridOf(QGroupBox* g)
{
    // The cast holds because group() always gives the box a QGridLayout.
    return static_cast<QGridLayout*>(g->layout());
}

QFrame* frame(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken); // in the palette's shades, like the groups beside it
    return f;
}

} // namespace

void ParamWindow::buildForm()
{
    QWidget* w = ui::whitePage(this);

    QGroupBox* data = group(" Data Only Format File Information", w);
    Text1 = box("Text1", data);
    Text2 = box("Text2", data);
    // Stored indices 0 and 1 take grid rows 0 and 1, so the fixed rows 2 and 3 below follow them.
    addRow(gridOf(data), 0, Text1);
    addRow(gridOf(data), 1, Text2);
    Check1 = ui::checkBox("Check1", "If the value in the data file is minus, set 0 ", data);
    // By default negative values become 0 and data files are read as 2-byte values.
    Check1->setChecked(true);
    auto* dataType = new QButtonGroup(data);
    Option1 = option("Option1", "2 bytes signed ", dataType, data);
    Option2 = option("Option2", "4 bytes signed", dataType, data);
    Option1->setChecked(true);
    gridOf(data)->addWidget(Check1, 2, 0, 1, 4);
    gridOf(data)->addWidget(Option1, 3, 0, 1, 2);
    gridOf(data)->addWidget(Option2, 3, 2, 1, 2);

    QGroupBox* distortion = group(" Distortion Correction", w);
    Text3 = box("Text3", distortion);
    Text4 = box("Text4", distortion);
    addRow(gridOf(distortion), 2, Text3);
    addRow(gridOf(distortion), 3, Text4);

    QGroupBox* peaks = group("Parameters for Peak Search", w);
    QGridLayout* pg = gridOf(peaks);
    Text5 = box("Text5", peaks, PairBoxWidth);
    Text6 = box("Text6", peaks, PairBoxWidth);
    Text7 = box("Text7", peaks, PairBoxWidth);
    Text8 = box("Text8", peaks, PairBoxWidth);
    // The four h and k boxes share two rows: i = 0 goes to row 0, columns 0 and 1; i = 1 to row 0,
    // columns 2 and 3; i = 2 and 3 fill row 1 the same way.
    const std::pair<int, ui::TextBox*> pairs[] = {{4, Text5}, {5, Text6}, {6, Text7}, {7, Text8}};
    for (int i = 0; i < 4; ++i) {
        const auto [stored, b] = pairs[i];
        pg->addWidget(caption(stored, peaks), i / 2, (i % 2) * 2);
        pg->addWidget(b, i / 2, (i % 2) * 2 + 1, Qt::AlignLeft);
    }
    Text9 = box("Text9", peaks);
    Text10 = box("Text10", peaks);
    Text11 = box("Text11", peaks);
    Text12 = box("Text12", peaks);
    Text13 = box("Text13", peaks);
    Text15 = box("Text15", peaks);
    Text14 = box("Text14", peaks);
    // These rows are appended from row 2, after the h and k rows. Text15 takes caption 13 and
    // Text14 caption 15 to match storedBoxes.
    const std::pair<int, ui::TextBox*> rows[] = {{8, Text9},   {9, Text10},  {10, Text11}, {11, Text12},
                                                 {12, Text13}, {13, Text15}, {15, Text14}};
    for (const auto& [stored, b] : rows)
        addRow(pg, stored, b);

    // Built here with its parent page, but laid out in the right column under the intensity
    // frames, not in the left list.
    QGroupBox* movements = group("  Image Movements", w);
    Text16 = box("Text16", movements);
    addRow(gridOf(movements), 14, Text16);

    auto* left = new QVBoxLayout;
    for (QGroupBox* g : {data, distortion, peaks})
        left->addWidget(g);
    left->addStretch(1);

    QFrame* kind = frame(w);
    auto* kindGroup = new QButtonGroup(kind);
    Option3 = option("Option3", "I-sum", kindGroup, kind);
    Option4 = option("Option4", "I-ave", kindGroup, kind);
    Option5 = option("Option5", "I-peak", kindGroup, kind);
    Option3->setChecked(true);
    // The Io and N boxes are narrower than the default BoxWidth.
    Text17 = box("Text17", kind, 80);
    Text18 = box("Text18", kind, 80);
    auto* kg = new QGridLayout(kind);
    kg->addWidget(Option3, 0, 0, 1, 2);
    kg->addWidget(Option4, 1, 0, 1, 2);
    kg->addWidget(Option5, 2, 0, 1, 2);
    kg->addWidget(label("I / Io *N", kind), 3, 0, 1, 2);
    kg->addWidget(label("Io =", kind, Qt::AlignRight), 4, 0);
    kg->addWidget(Text17, 4, 1);
    kg->addWidget(label("N =", kind, Qt::AlignRight), 5, 0);
    kg->addWidget(Text18, 5, 1);

    QFrame* colour = frame(w);
    auto* colourGroup = new QButtonGroup(colour);
    Option6 = option("Option6", "Black", colourGroup, colour);
    Option7 = option("Option7", "White", colourGroup, colour);
    // Printed intensities default to white, and Option3 makes I-sum the default kind.
    Option7->setChecked(true);
    Text19 = box("Text19", colour, 80);
    auto* cg = new QGridLayout(colour);
    cg->addWidget(Option6, 0, 0, 1, 2);
    cg->addWidget(Option7, 1, 0, 1, 2);
    cg->addWidget(label("font size", colour, Qt::AlignRight), 2, 0);
    cg->addWidget(Text19, 2, 1);

    Command1 = ui::pushButton("Command1", "OK", w);
    Command2 = ui::pushButton("Command2", "SAVE", w);
    // The standard Save shortcut triggers SAVE as a click would.
    Command2->setShortcut(QKeySequence::Save);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto* right = new QVBoxLayout;
    right->addWidget(label("   Intensity Display Data Type", w));
    right->addWidget(kind);
    right->addWidget(colour);
    right->addWidget(movements);
    right->addStretch(1);
    right->addLayout(buttons);

    auto* grid = new QGridLayout(w);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    // Only the left column takes extra width when the window grows.
    grid->setColumnStretch(0, 1);

    setCentralWidget(w);
    resize(sizeHint().expandedTo(QSize(519, 622))); // 7785 x 9330 twips, or what the captions need
}

} // namespace mirov::image
