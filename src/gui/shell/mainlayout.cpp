/*
 * Builds every control of the Main window, places it in nested grid and box layouts, and returns
 * the pointers in a MainForm for the rest of the shell to use. buildMainForm stacks the rows from
 * top to bottom: a title row; the cell, space group and camera side by side; the indexing inputs;
 * the search results; and the three calculators, with separator lines between them. It then adds
 * the menus and sets the page as the window's central widget. The helpers in the anonymous
 * namespace create boxes, bold headings, fixed-pitch lists and caption/widget pairs, so each build
 * function only chooses names and grid cells. Each control's object name is its MainForm field
 * name, and the tool-tip table uses the same names as its keys.
 */
#include "gui/shell/mainform.hpp"

#include "core/indexing/search.hpp"
#include "gui/ui/columnheader.hpp"
#include "gui/ui/form.hpp"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

namespace mirov::shell {

namespace {

// Input boxes are 76 wide unless the caller asks for less, as the Miller-index and zone-axis boxes
// do with 50 and the space-group number does with 60.
TextBox* box(const QString& name, QWidget* parent, int width = 76)
{
    return ui::textBox(name, parent, width);
}

// Copies the label's current font and changes only the weight, so the size and family still follow
// the application style.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Works for both QListView and QListWidget, because QListWidget derives from QListView. The system
// fixed-width font keeps the columns of result lines aligned under their headers, and uniform item
// sizes let the view skip measuring each line.
template <class List> List* fixedPitchList(const QString& name, QWidget* parent)
{
    auto* list = new List(parent);
    list->setObjectName(name);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setUniformItemSizes(true);
    return list;
}

// A fixed-pitch list whose lines come from a model.
QListView* resultList(const QString& name, ui::LinesModel*& model, QWidget* parent)
{
    // The model is parented to the list, so it is deleted with the list. The caller's pointer is
    // written through the reference, which is how lines1, lines2 and lines3 of the form get set.
    auto* list = fixedPitchList<QListView>(name, parent);
    model = new ui::LinesModel(list);
    list->setModel(model);
    // The lines are output only, so editing is turned off.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// Puts "caption box" pairs into a grid row starting at column col.
void pair(QGridLayout* grid, int row, int col, QLabel* label, QWidget* widget)
{
    grid->addWidget(label, row, col);
    grid->addWidget(widget, row, col + 1);
}

void buildCell(MainForm& f, QGridLayout* g, QWidget* w)
{
    // a, b and c go on row 0 and the three angles on row 1, each caption/box pair taking two grid
    // columns.
    f.Text1 = box("Text1", w);
    f.Text2 = box("Text2", w);
    f.Text3 = box("Text3", w);
    f.Text4 = box("Text4", w);
    f.Text5 = box("Text5", w);
    f.Text6 = box("Text6", w);
    pair(g, 0, 0, ui::inputCaption("a=", w), f.Text1);
    pair(g, 0, 2, ui::inputCaption("b=", w), f.Text2);
    pair(g, 0, 4, ui::inputCaption("c=", w), f.Text3);
    pair(g, 1, 0, ui::inputCaption("alpha=", w), f.Text4);
    pair(g, 1, 2, ui::inputCaption("beta=", w), f.Text5);
    pair(g, 1, 4, ui::inputCaption("gamma=", w), f.Text6);

    // The six reciprocal results are made in one loop through pointers to the form fields. i / 3
    // picks row 2 or 3 and 2 * (i % 3) picks the column pair. For example, i = 4 (beta*) lands at
    // row 3, columns 2 and 3, straight under beta.
    TextBox** results[] = {&f.Text8, &f.Text9, &f.Text10, &f.Text11, &f.Text12, &f.Text13};
    const char* names[] = {"Text8", "Text9", "Text10", "Text11", "Text12", "Text13"};
    const char* captions[] = {"a*=", "b*=", "c*=", "alpha*=", "beta*=", "gamma*="};
    for (int i = 0; i < 6; ++i) {
        *results[i] = ui::resultBox(names[i], w, 76);
        pair(g, 2 + i / 3, 2 * (i % 3), ui::resultCaption(captions[i], w), *results[i]);
    }
}

void buildSpaceGroup(MainForm& f, QGridLayout* g, QWidget* w)
{
    f.Label40 = ui::resultLabel("Label40", w);
    f.Label40->setTextFormat(Qt::RichText); // subscripts and bars of the symbol
    f.Label40->setMinimumWidth(150);
    f.Combo2 = new QComboBox(w);
    f.Combo2->setObjectName("Combo2");
    f.Combo1 = new QComboBox(w);
    f.Combo1->setObjectName("Combo1");
    f.Text7 = box("Text7", w, 60);
    f.List5 = fixedPitchList<QListWidget>("List5", w);
    f.List5->setFixedWidth(160);
    f.List5->setFixedHeight(110);

    // The symbol label spans both columns of row 0, and the list spans rows 0 to 3 in column 2, to
    // the right of the three pairs.
    g->addWidget(f.Label40, 0, 0, 1, 2);
    pair(g, 1, 0, ui::inputCaption("axis change=", w), f.Combo2);
    pair(g, 2, 0, ui::inputCaption("lattice=", w), f.Combo1);
    pair(g, 3, 0, ui::inputCaption("   S.G=", w), f.Text7);
    g->addWidget(f.List5, 0, 2, 4, 1);
}

// One above the other, beside the space group: the camera takes no row of its own.
QLayout* buildCamera(MainForm& f, QWidget* w)
{
    auto* g = new QGridLayout;
    f.Text15 = box("Text15", w);
    f.Text16 = box("Text16", w);
    f.Text36 = box("Text36", w);
    pair(g, 0, 0, ui::inputCaption("wavelength (Å) =", w), f.Text15);
    pair(g, 1, 0, ui::inputCaption("camera length (mm) =", w), f.Text16);
    pair(g, 2, 0, ui::inputCaption("camera const (Å·mm) =", w), f.Text36);
    // The empty stretching row 3 keeps the three pairs at the top when the space-group grid beside
    // them is taller.
    g->setRowStretch(3, 1);
    return g;
}

QLayout* buildIndexingInputs(MainForm& f, QWidget* w)
{
    auto* g = new QGridLayout;
    f.Text20 = box("Text20", w);
    f.Text30 = box("Text30", w);
    f.Check1 = ui::checkBox("Check1", "ellipsoid distort. ", w);
    ui::showAsInput(f.Check1);
    f.Text14 = box("Text14", w);
    f.Text29 = box("Text29", w);
    f.Text17 = box("Text17", w);
    f.Text18 = box("Text18", w);
    f.Text19 = box("Text19", w);
    f.Text31 = box("Text31", w);
    f.Label29 = ui::resultLabel("Label29", w);
    f.Label44 = ui::resultLabel("Label44", w);
    f.Label45 = ui::resultLabel("Label45", w);
    f.Label41 = ui::resultLabel("Label41", w);
    f.Label46 = ui::resultLabel("Label46", w);
    // A fixed width keeps the grid columns steady when the computed texts change length.
    for (QLabel* label : {f.Label29, f.Label44, f.Label45, f.Label41, f.Label46})
        label->setFixedWidth(76);

    // Row 0 holds the two tolerances, the check box alone in column 5, then the long-axis
    // direction and the ratio. Row 1 holds d1 to d3 and the direction of d1, and row 2 holds the
    // results.
    pair(g, 0, 0, ui::inputCaption(" d-error limit (mm)=", w), f.Text20);
    pair(g, 0, 2, ui::inputCaption("d-Ratio limit (%) =", w), f.Text30);
    g->addWidget(f.Check1, 0, 5);
    // These captions are kept in variables so that they can join distortionControls below.
    auto* longAxis = ui::inputCaption("long-axis direc.(°)=", w);
    auto* ratio = ui::inputCaption("long/short =", w);
    pair(g, 0, 6, longAxis, f.Text14);
    pair(g, 0, 8, ratio, f.Text29);

    pair(g, 1, 0, ui::inputCaption("d1 (mm)=", w), f.Text17);
    pair(g, 1, 2, ui::inputCaption("d2 (mm)=", w), f.Text18);
    pair(g, 1, 4, ui::inputCaption("d3 (mm)=", w), f.Text19);
    auto* angle = ui::inputCaption("angle (°)= ", w);
    pair(g, 1, 6, angle, f.Text31);

    auto* corrected = ui::resultCaption("corrected d (mm):", w);
    g->addWidget(corrected, 2, 0);
    // The corrected d1, d2 and d3 use columns 1, 3 and 5, the same columns as the boxes of d1, d2
    // and d3 in row 1, so each result sits under its input.
    g->addWidget(f.Label29, 2, 1);
    g->addWidget(f.Label44, 2, 3);
    g->addWidget(f.Label45, 2, 5);
    auto* directions = ui::resultCaption("direc. of d2, d3 (°):", w);
    g->addWidget(directions, 2, 6);
    // The directions of d2 and d3 go in columns 7 and 9, under the direction of d1 and the column
    // after it.
    g->addWidget(f.Label41, 2, 7);
    g->addWidget(f.Label46, 2, 9);
    // Column 10 takes all the spare width, so the used columns keep their natural size.
    g->setColumnStretch(10, 1);

    // The list holds every distortion input, result and caption but not Check1 itself, so the
    // check box stays usable to turn them back on.
    f.distortionControls = {f.Text14, f.Text29, f.Text31, longAxis, ratio, angle,
                            f.Label41, f.Label46, f.Label29, f.Label44, f.Label45,
                            corrected, directions};
    return g;
}

QLayout* buildSearch(MainForm& f, QWidget* w)
{
    // The fixed font is used to size the lists by lines and characters, matching the font
    // fixedPitchList gives them.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* v = new QVBoxLayout;
    auto* top = new QHBoxLayout;

    auto* counts = new QGridLayout;
    f.Calcstart = ui::pushButton("Calcstart", "CALC", w);
    // Yellow in every theme, so its text stays black.
    QPalette yellow = f.Calcstart->palette();
    yellow.setColor(QPalette::Button, QColor(255, 255, 0));
    yellow.setColor(QPalette::ButtonText, Qt::black);
    f.Calcstart->setPalette(yellow);
    QFont bold = f.Calcstart->font();
    bold.setBold(true);
    f.Calcstart->setFont(bold);
    f.Calcstart->setMinimumHeight(f.Calcstart->sizeHint().height() + 6);
    f.Label26 = ui::resultLabel("Label26", w);
    f.Label28 = ui::resultLabel("Label28", w);
    // The button spans both columns above the two count pairs, and row 3 stretches to push them to
    // the top.
    counts->addWidget(f.Calcstart, 0, 0, 1, 2);
    pair(counts, 1, 0, ui::resultCaption("No. of Candidates for d1=", w), f.Label26);
    pair(counts, 2, 0, ui::resultCaption("No. of Candidates for d2=", w), f.Label28);
    counts->setRowStretch(3, 1);
    top->addLayout(counts);

    // Besides the views, these calls also set f.lines2 and f.lines3.
    f.List2 = resultList("List2", f.lines2, w);
    f.List3 = resultList("List3", f.lines3, w);
    // Lists are sized in lines of the fixed font. For example, a line spacing of 15 gives a height
    // of 5 × 15 + 8 = 83.
    const int line = QFontMetrics(fixed).lineSpacing();
    for (QListView* list : {f.List2, f.List3}) {
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        // Over lines such as " -1 -1 -1   2.338   10.72".
        col->addWidget(new ui::ColumnHeader({}, QString::fromLatin1(indexing::CandidateHeader), {2, 5, 8, 14, 26}, w));
        list->setFixedHeight(5 * line + 8);
        // The minimum width is thirty fixed-pitch characters, measured with zeros.
        list->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(30, '0')));
        col->addWidget(list);
        top->addLayout(col);
    }
    // The trailing stretch keeps the counts and the two candidate lists packed to the left.
    top->addStretch(1);
    v->addLayout(top);

    // Each word of the header ends where its column of the solution lines ends.
    f.Label30 = new ui::ColumnHeader(
        "Label30", QString::fromLatin1(indexing::SolutionHeader),
        {1, 4, 8, 12, 13, 17, 21, 25, 30, 34, 38, 46, 53, 60, 67, 74, 80, 86, 94, 102}, w);
    f.List1 = resultList("List1", f.lines1, w);
    f.List1->setMinimumHeight(5 * line + 8);
    // The 4 added above and the −4 added below pull the solution list up against its header, so
    // the header reads as the list's first line.
    v->addSpacing(4);
    v->addWidget(f.Label30);
    v->addSpacing(-4);
    // Stretch 1 gives the solution list the extra height of this block, and buildMainForm gives
    // the whole block stretch 1 as well.
    v->addWidget(f.List1, 1);
    return v;
}

QWidget* buildDValue(MainForm& f, QWidget* w)
{
    auto* frame = new QWidget(w);
    // Zero margins line the heading up with the headings of the other two calculator frames in the
    // same row.
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(heading("d-value calculation", frame), 0, 0, 1, 6);
    // Row 4 stretches, so the rows stay at the top when a neighbouring frame is taller.
    g->setRowStretch(4, 1);
    f.Text21 = box("Text21", frame, 50);
    f.Text22 = box("Text22", frame, 50);
    f.Text23 = box("Text23", frame, 50);
    f.Text24 = box("Text24", frame);
    f.Text25 = box("Text25", frame);
    f.Text37 = box("Text37", frame);
    f.Text38 = box("Text38", frame);
    f.Text39 = box("Text39", frame);
    pair(g, 1, 0, ui::inputCaption("h=", frame), f.Text21);
    pair(g, 1, 2, ui::inputCaption("k=", frame), f.Text22);
    pair(g, 1, 4, ui::inputCaption("l=", frame), f.Text23);
    pair(g, 2, 0, ui::inputCaption("d*=", frame), f.Text24);
    pair(g, 2, 2, ui::inputCaption("d =", frame), f.Text25);
    pair(g, 2, 4, ui::inputCaption("D=", frame), f.Text37);
    pair(g, 3, 0, ui::inputCaption("Theta=", frame), f.Text38);
    pair(g, 3, 2, ui::inputCaption("2-theta=", frame), f.Text39);
    return frame;
}

// The two vectors in rows under their kind, the angle beside the second.
QWidget* buildAngle(MainForm& f, QWidget* w)
{
    auto* frame = new QWidget(w);
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(heading("angle between two vectors", frame), 0, 0, 1, 6);
    f.Option1 = ui::radioButton("Option1", "[u,v,w]", frame);
    f.Option2 = ui::radioButton("Option2", " h,k,l", frame);
    f.Option3 = ui::radioButton("Option3", "(h,k,l)", frame);
    // The three kinds share one row spanning all six columns above the vectors.
    auto* kinds = new QHBoxLayout;
    for (QRadioButton* o : {f.Option1, f.Option2, f.Option3})
        kinds->addWidget(o);
    g->addLayout(kinds, 1, 0, 1, 6);
    // The boxes are created in order, so each name number follows i. Row 2 holds vector 1 and row
    // 3 holds vector 2, in columns 1 to 3; for example, i = 3 makes Text49 at row 3, column 1.
    TextBox** vec[] = {&f.Text46, &f.Text47, &f.Text48, &f.Text49, &f.Text50, &f.Text51};
    for (int i = 0; i < 6; ++i) {
        *vec[i] = box(QString("Text%1").arg(46 + i), frame, 50);
        g->addWidget(*vec[i], 2 + i / 3, 1 + i % 3);
    }
    g->addWidget(ui::inputCaption("1:", frame), 2, 0);
    g->addWidget(ui::inputCaption("2:", frame), 3, 0);
    f.Text52 = ui::resultBox("Text52", frame, 76);
    // The angle result shares row 3 with vector 2, in columns 4 and 5.
    pair(g, 3, 4, ui::resultCaption("Angle(°)=", frame), f.Text52);
    g->setRowStretch(4, 1);
    return frame;
}

// u, v and w one above the other, the button that draws their pattern beside them.
QWidget* buildZoneAxis(MainForm& f, QWidget* w)
{
    auto* frame = new QWidget(w);
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(heading("zone axis", frame), 0, 0, 1, 3);
    f.Text26 = box("Text26", frame, 50);
    f.Text27 = box("Text27", frame, 50);
    f.Text28 = box("Text28", frame, 50);
    pair(g, 1, 0, ui::inputCaption("u=", frame), f.Text26);
    pair(g, 2, 0, ui::inputCaption("v=", frame), f.Text27);
    pair(g, 3, 0, ui::inputCaption("w=", frame), f.Text28);
    f.Command2 = ui::pushButton("Command2", "Pattern", frame);
    // The button spans rows 1 to 3 of column 2, centred vertically. The column's minimum width is
    // the button's natural width plus 12, so the grid cannot squeeze it.
    g->addWidget(f.Command2, 1, 2, 3, 1, Qt::AlignVCenter);
    g->setColumnMinimumWidth(2, f.Command2->sizeHint().width() + 12);
    g->setRowStretch(4, 1);
    return frame;
}

void buildMenus(MainForm& f, QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    // File holds load, save and End, with the platform's Open and Save shortcuts and Ctrl+Q. The
    // other two actions sit directly on the menu bar, so a single click triggers them.
    QMenu* file = bar->addMenu("File");
    f.DATA_LOAD = file->addAction("Cell Parameters Load");
    f.DATA_LOAD->setObjectName("DATA_LOAD");
    f.DATA_LOAD->setShortcut(QKeySequence::Open);
    f.DATA_SAVE = file->addAction("Cell Parameters Save");
    f.DATA_SAVE->setObjectName("DATA_SAVE");
    f.DATA_SAVE->setShortcut(QKeySequence::Save);
    file->addSeparator();
    f.end2 = file->addAction("End");
    f.end2->setObjectName("end2");
    f.end2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    f.IMAGEANALYSIS = bar->addAction("Observed Pattern Analysis");
    f.IMAGEANALYSIS->setObjectName("IMAGEANALYSIS");
    f.utilityshow = bar->addAction("Utility");
    f.utilityshow->setObjectName("utilityshow");
}

} // namespace

MainForm buildMainForm(QMainWindow* window)
{
    // The form is value-initialised, so any pointer that no build function sets is null rather
    // than indeterminate.
    MainForm f{};
    QWidget* w = ui::whitePage(window);
    w->setObjectName("MainForm");

    auto* v = new QVBoxLayout(w);

    auto* title = new QHBoxLayout;
    title->addWidget(heading("Cell constants", w));
    title->addSpacing(16);
    title->addWidget(ui::resultCaption("cell file:", w));
    // The label starts empty and has no text until a cell file name is put in it.
    f.Label49 = ui::namedLabel("Label49", {}, w);
    title->addWidget(f.Label49, 1);
    f.Label60 = ui::namedLabel("Label60", "Ver 10.00 (14/12/30)", w);
    title->addWidget(f.Label60);
    v->addLayout(title);

    auto* crystal = new QHBoxLayout;
    auto* cellGrid = new QGridLayout;
    buildCell(f, cellGrid, w);
    crystal->addLayout(cellGrid);
    crystal->addSpacing(24);
    auto* sgGrid = new QGridLayout;
    buildSpaceGroup(f, sgGrid, w);
    crystal->addLayout(sgGrid);
    crystal->addSpacing(24);
    crystal->addLayout(buildCamera(f, w));
    crystal->addStretch(1);
    v->addLayout(crystal);

    v->addWidget(ui::separator(w));
    v->addLayout(buildIndexingInputs(f, w));
    v->addWidget(ui::separator(w));
    // Only the search block stretches, so extra window height goes to the candidate and solution
    // lists.
    v->addLayout(buildSearch(f, w), 1);
    v->addWidget(ui::separator(w));

    auto* calculators = new QHBoxLayout;
    calculators->addWidget(buildDValue(f, w));
    calculators->addSpacing(12);
    calculators->addWidget(buildAngle(f, w));
    calculators->addSpacing(12);
    calculators->addWidget(buildZoneAxis(f, w));
    calculators->addStretch(1);
    v->addLayout(calculators);

    // Menus go on the window's own menu bar, outside the page, before the page becomes the central
    // widget.
    buildMenus(f, window);
    window->setCentralWidget(w);
    return f;
}

} // namespace mirov::shell
