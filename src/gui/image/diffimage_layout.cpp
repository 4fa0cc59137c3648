// The controls of the image window: a strip of controls on the left, the image on the
// right.

#include "gui/image/diffimagewindow.hpp"

#include "gui/ui/form.hpp"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace mirov::image {

namespace {

// Strip boxes default to 70 wide; the two interval boxes further down pass 44, as they share their
// row with a caption and a stacked up/down pair.
ui::TextBox* box(const QString& name, QWidget* parent, int width = 70)
{
    return ui::textBox(name, parent, width);
}

// A caption, a box and a unit on one row.
QHBoxLayout* boxRow(QLabel* caption, QWidget* field, const QString& unit, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    // The stretch pushes the box (and its unit, if any) to the right edge of the strip, so the
    // boxes line up whatever the length of their captions.
    row->addStretch();
    row->addWidget(field);
    // An empty unit adds no label, as for C.C= and Image_Mag=.
    if (!unit.isEmpty())
        row->addWidget(new QLabel(unit, parent));
    return row;
}

} // namespace

void DiffimageWindow::buildForm()
{
    // Every widget is parented to w; the layouts below only place them, and the whole strip ends
    // up in stripWidget inside a scroll area.
    QWidget* w = ui::whitePage(this);
    auto* strip = new QVBoxLayout;
    strip->setSpacing(3);

    Option1 = ui::radioButton("Option1", "centre", w);
    Option2 = ui::radioButton("Option2", "Diff 1", w);
    Option3 = ui::radioButton("Option3", "Diff 2", w);
    // The group makes the three options exclusive; the marking code moves the check from centre to
    // Diff 1 to Diff 2 and back to centre after each marked box.
    auto* modes = new QButtonGroup(w);
    for (QRadioButton* o : {Option1, Option2, Option3})
        modes->addButton(o);
    Check1 = ui::checkBox("Check1", "circle", w);
    Check2 = ui::checkBox("Check2", "circle", w);
    Label1 = ui::namedLabel("Label1", "CENTER X=", w);
    Label2 = ui::namedLabel("Label2", "CENTER Y=", w);
    Label3 = ui::namedLabel("Label3", "Diff 1 X=", w);
    Label4 = ui::namedLabel("Label4", "Diff 1 Y=", w);
    Label5 = ui::namedLabel("Label5", "Diff 2 X=", w);
    Label6 = ui::namedLabel("Label6", "Diff 2 Y=", w);
    strip->addWidget(Option1);
    strip->addWidget(Label1);
    strip->addWidget(Label2);
    // Diff 1 and Diff 2 get the same rows: the option with its circle box on one line, then its X
    // and Y labels beneath.
    for (auto [option, circle, x, y] : {std::tuple{Option2, Check1, Label3, Label4},
                                        std::tuple{Option3, Check2, Label5, Label6}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(option);
        row->addWidget(circle);
        strip->addLayout(row);
        strip->addWidget(x);
        strip->addWidget(y);
    }

    // These captions are lower case until a measurement rewrites them; a marking writes d1(mm)=
    // and EXPAND writes D1(mm)= with deviations. Label15 stays empty until the angle between the
    // spacings is shown.
    Label7 = ui::namedLabel("Label7", "d1(mm)=", w);
    Label8 = ui::namedLabel("Label8", "d2(mm)=", w);
    Label9 = ui::namedLabel("Label9", "d3(mm)=", w);
    Label15 = ui::namedLabel("Label15", "", w);
    Label13 = ui::namedLabel("Label13", "d1(Å)=", w);
    Label12 = ui::namedLabel("Label12", "d2(Å)=", w);
    Label11 = ui::namedLabel("Label11", "d3(Å)=", w);
    for (QLabel* l : {Label7, Label8, Label9, Label15, Label13, Label12, Label11})
        strip->addWidget(l);

    // Text16 holds the camera length that keys the stored magnifications, and Text30 the
    // magnification in millimetres per pixel.
    Text15 = box("Text15", w);
    Text16 = box("Text16", w);
    Text36 = box("Text36", w);
    Text30 = box("Text30", w);
    strip->addLayout(boxRow(ui::namedLabel("Label17", "wavelength=", w), Text15, "Å", w));
    strip->addLayout(boxRow(ui::namedLabel("Label19", "camera length=", w), Text16, "mm", w));
    strip->addLayout(boxRow(ui::namedLabel("Label47", "C.C=", w), Text36, "", w));
    strip->addLayout(boxRow(ui::namedLabel("Label42", "Image_Mag=", w), Text30, "", w));
    // Only a hint: pressing Enter in Image_Mag= records the magnification for the camera length
    // and rewrites the start-up file.
    auto* enterSaves = ui::namedLabel("Label43", "ENT->SAVE", w);
    enterSaves->setAlignment(Qt::AlignRight);
    strip->addWidget(enterSaves);

    Command8 = ui::arrowButton("Command8", Qt::UpArrow, w);
    Command6 = ui::arrowButton("Command6", Qt::LeftArrow, w);
    Command3 = ui::arrowButton("Command3", Qt::RightArrow, w);
    Command9 = ui::arrowButton("Command9", Qt::DownArrow, w);
    // The four arrows sit in a 3 × 3 grid at (0,1), (1,0), (1,2) and (2,1), a cross with an empty
    // middle; the stretches either side centre the cross in the strip.
    auto* arrows = new QGridLayout;
    arrows->addWidget(Command8, 0, 1);
    arrows->addWidget(Command6, 1, 0);
    arrows->addWidget(Command3, 1, 2);
    arrows->addWidget(Command9, 2, 1);
    auto* arrowRow = new QHBoxLayout;
    arrowRow->addStretch();
    arrowRow->addLayout(arrows);
    arrowRow->addStretch();
    strip->addLayout(arrowRow);

    Command1 = ui::pushButton("Command1", "ZOOM UP", w);
    Command2 = ui::pushButton("Command2", "ZOOM DWN", w);
    Command7 = ui::pushButton("Command7", "Clear", w);
    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(Command1);
    zoomRow->addWidget(Command2);
    strip->addLayout(zoomRow);
    strip->addWidget(Command7);
    Check4 = ui::checkBox("Check4", "DISPLAY AREA", w);
    Check3 = ui::checkBox("Check3", "Distortion-Correct", w);
    Check5 = ui::checkBox("Check5", "Show peak profile", w);
    for (QCheckBox* c : {Check4, Check3, Check5})
        strip->addWidget(c);

    Text1 = box("Text1", w, 44);
    Text2 = box("Text2", w, 44);
    Command10 = ui::arrowButton("Command10", Qt::UpArrow, w);
    Command11 = ui::arrowButton("Command11", Qt::DownArrow, w);
    Command13 = ui::arrowButton("Command13", Qt::UpArrow, w);
    Command12 = ui::arrowButton("Command12", Qt::DownArrow, w);
    // Both interval rows are built alike; each button is fixed at 12 pixels and the pair is
    // stacked with no spacing, so it stays 24 pixels tall beside its box.
    for (auto [name, caption, field, up, down] :
         {std::tuple{"Label10", "Interval for D1=", Text1, Command10, Command11},
          std::tuple{"Label14", "Interval for D2=", Text2, Command13, Command12}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(ui::namedLabel(name, caption, w));
        row->addStretch();
        row->addWidget(field);
        auto* updown = new QVBoxLayout;
        updown->setSpacing(0);
        up->setFixedHeight(12);
        down->setFixedHeight(12);
        updown->addWidget(up);
        updown->addWidget(down);
        row->addLayout(updown);
        strip->addLayout(row);
    }

    Command14 = ui::pushButton("Command14", "Calc", w);
    Command15 = ui::pushButton("Command15", "EXPAND", w);
    Command16 = ui::pushButton("Command16", "Intensity", w);
    for (QPushButton* b : {Command14, Command15, Command16})
        strip->addWidget(b);
    // These start empty; loading a data file writes Imax= into Label22.
    Label22 = ui::namedLabel("Label22", "", w);
    Label16 = ui::namedLabel("Label16", "", w);
    Label21 = ui::namedLabel("Label21", "", w);
    for (QLabel* l : {Label22, Label16, Label21})
        strip->addWidget(l);
    // The last stretch keeps the controls packed at the top when the strip is taller than they
    // need.
    strip->addStretch();

    Picture2 = new ImagePicture("Picture2", w);
    Picture2->setBackColor(QColor(224, 224, 224));
    Picture2->cls();

    // The strip scrolls where the window is lower than its controls; the picture takes
    // the rest of the window.
    auto* stripWidget = new QWidget;
    stripWidget->setLayout(strip);
    // The strip is fixed at 214 pixels and the scroll area at that plus the scroll bar's hinted
    // width, so a vertical bar never covers the controls and no horizontal scrolling is needed.
    stripWidget->setFixedWidth(214);
    auto* scroller = new QScrollArea(w);
    scroller->setObjectName("StripScroll");
    scroller->setWidget(stripWidget);
    // A resizable widget lets the strip grow to the full height of a window taller than its
    // controls.
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFixedWidth(214 + scroller->verticalScrollBar()->sizeHint().width());
    auto* all = new QHBoxLayout(w);
    all->addWidget(scroller);
    // Stretch factor 1 gives the picture all the width the fixed-width scroll area leaves.
    all->addWidget(Picture2, 1);
    setCentralWidget(w);
}

// Room for the window's frame and title, which the window does not count in its size.
void DiffimageWindow::fitScreen()
{
    // 16 × 48 pixels are kept back for the frame and title bar. For example, an available 1920 ×
    // 1040 leaves room 1904 × 992, and a wanted 1200 × 1100 becomes 1200 × 992.
    const QSize frame(16, 48);
    const QSize wanted = sizeHint().expandedTo(minimumSizeHint());
    // Without a screen the room is the wanted size itself, so only the hints decide.
    const QSize room = screen() ? screen()->availableGeometry().size() - frame : wanted;
    // The last expandedTo keeps the window at least its minimum size even on a screen smaller than
    // that.
    resize(wanted.boundedTo(room).expandedTo(minimumSizeHint()));
}

void DiffimageWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu("File");
    // Each action gets the same object name as the member it is stored in.
    auto add = [](QMenu* menu, const char* name, const char* caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    OpenImage = add(file, "OpenImage", "Open Image...");
    file->addSeparator();
    Image_Load = add(file, "Image_Load", "Image File Load");
    // Image_Load and IntensitySave take the platform's standard Open and Save shortcuts.
    Image_Load->setShortcut(QKeySequence::Open);
    DataLoad = add(file, "DataLoad", "Data File Load");
    IntensitySave = add(file, "IntensitySave", "Save Intensity Data");
    IntensitySave->setShortcut(QKeySequence::Save);
    IntensitySaveT = add(file, "IntensitySaveT", "Save Intensity Data (Friedel pair)");
    IntensitySaveF = add(file, "IntensitySaveF", "Save Intensity Data ( four spots)");
    // Magnification and Parameters Set are actions straight on the menu bar, with no drop-down.
    Magnification = bar->addAction("Magnification");
    Magnification->setObjectName("Magnification");
    Parameters = bar->addAction("Parameters Set");
    Parameters->setObjectName("Parameters");
}

} // namespace mirov::image
