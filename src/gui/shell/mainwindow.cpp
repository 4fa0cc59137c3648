/*
 * Sets up the Main window in its constructor, in this order: build the form, apply tool tips and
 * standard menus, wire the handlers, create the calculator panels, then load the defaults. The
 * image and utility windows are created on first use by diffimage() and utility() and kept as
 * separate top-level children. The image window's camera boxes mirror the Main ones, and its
 * signals feed measured distances, the direction of d1 and calculation requests back into this
 * window. Bad numeric input is refused with a status message instead of being stored.
 */
#include "gui/shell/mainwindow.hpp"

#include "core/common/degrees.hpp"
#include "core/common/filestore.hpp"
#include "core/common/numtext.hpp"
#include "core/crystal/spacegroups.hpp"
#include "core/state/defaults.hpp"
#include "core/state/startupfile.hpp"
#include "gui/calc/utilitywindow.hpp"
#include "gui/image/diffimagewindow.hpp"
#include "gui/shell/calculatorpanels.hpp"
#include "gui/shell/maintips.hpp"
#include "gui/ui/dialogs.hpp"
#include "gui/ui/help.hpp"

#include <QApplication>
#include <QCloseEvent>

namespace mirov::shell {

// The member initialiser builds the form before the body runs, so every connect call finds its
// controls. CalculatorPanels is parented to this window and lives as long as it does. startUp
// comes last, so the handlers connected above are in place when the defaults are set.
MainWindow::MainWindow(QWidget* parent)
    : ui::Window("Main", "MIROV", parent), f_(buildMainForm(this))
{
    ui::applyToolTips(centralWidget(), mainToolTips());
    ui::addStandardMenus(this);
    connectCell();
    connectCamera();
    connectEnterRules();
    connectCommands();
    connectPattern();
    new CalculatorPanels(f_, s_, this);
    startUp();
}

MainWindow::~MainWindow() = default;

// Every default of the program, in the order the change handlers expect them.
void MainWindow::startUp()
{
    for (std::string_view letter : crystal::LatticeLetters)
        f_.Combo1->addItem(QString::fromLatin1(letter.data(), letter.size()));
    // Combo1_Change is called directly, so the lattice letter takes effect whether or not a change
    // signal fires for the selection.
    f_.Combo1->setCurrentText("P");
    Combo1_Change();
    for (std::string_view setting : crystal::AxisSettings)
        f_.Combo2->addItem(QString::fromLatin1(setting.data(), setting.size()));
    f_.Combo2->setCurrentText("abc");
    // The axis setting is stored directly without calling a handler, unlike the lattice letter.
    s_.AxisSetting = "abc";

    s_.Smax = defaults::Smax;
    s_.Iangle = defaults::Iangle;
    s_.Rangle = 0;
    s_.Psize = defaults::Psize;
    s_.HKLMax = defaults::HKLMax;
    s_.HOLZMax = defaults::HOLZMax;

    f_.Text15->setText("0.02507");
    f_.Text16->setText("1200");
    f_.Text30->setText(QString::number(defaults::RError));

    // This has to follow the setting of Text16, because the startup file's table is searched by
    // the current camera length.
    readStartupFile();

    // The list is filled in number order, so row n − 1 holds space group n.
    for (int n = 1; n <= 230; ++n) {
        const std::string line = spacedText(n) + " " + std::string(crystal::SpaceGroupSymbol(n));
        f_.List5->addItem(QString::fromStdString(line));
    }
}

void MainWindow::readStartupFile()
{
    const QString path = parameterFilePath(StartupFileName);
    StartupFile file = mirov::readStartupFile(path);
    // Without an ImageMagO in the file, both magnifications keep their earlier values. With one,
    // it becomes the current magnification too and appears in the image window, which diffimage()
    // creates if needed.
    if (file.ImageMagO) {
        s_.ImageMagO = *file.ImageMagO;
        diffimage().Text30->setText(QString::fromStdString(spacedText(s_.ImageMagO)));
        s_.ImageMag = s_.ImageMagO;
    }
    // The whole table is replaced, not merged.
    s_.magnifications = file.table;
    // The camera length was set before the table was read.
    if (const std::optional<float> stored = s_.magnifications.find(f_.Text16->value())) {
        // A magnification stored for the current camera length overrides the default just set. For
        // example, an entry for 1200 wins over ImageMagO.
        s_.ImageMag = *stored;
        diffimage().Text30->setText(QString::fromStdString(plainText(*stored)));
    }
    // A problem is only reported; whatever the file did provide stays in force.
    if (!file.problem.isEmpty())
        showStatus(QString("%1: %2.").arg(path, file.problem));
}

image::DiffimageWindow& MainWindow::diffimage()
{
    // The window is created once and reused. Qt::Window makes it a separate top-level window even
    // though this window is its parent and deletes it.
    if (diffimage_)
        return *diffimage_;
    diffimage_ = new image::DiffimageWindow(s_, this);
    diffimage_->setWindowFlag(Qt::Window);
    // The texts are copied before the connections are made, so this first copy does not echo back.
    diffimage_->Text15->setText(f_.Text15->text());
    diffimage_->Text16->setText(f_.Text16->text());
    diffimage_->Text36->setText(f_.Text36->text());
    // The image window's copies write back; an unchanged text stops the echo.
    connect(diffimage_->Text15, &QLineEdit::textChanged, f_.Text15, &QLineEdit::setText);
    connect(diffimage_->Text16, &QLineEdit::textChanged, f_.Text16, &QLineEdit::setText);
    connect(diffimage_->Text36, &QLineEdit::textChanged, f_.Text36, &QLineEdit::setText);
    connect(diffimage_, &image::DiffimageWindow::magnificationRequested, this,
            &MainWindow::Magnification_Click);
    connect(diffimage_, &image::DiffimageWindow::observedDistances, this,
            [this](const QString& d1, const QString& d2, const QString& d3, const QString& derror) {
                f_.Text17->setText(d1);
                f_.Text18->setText(d2);
                f_.Text19->setText(d3);
                f_.Text20->setText(derror);
                // Marks that the distances came from the image window rather than from typing.
                s_.ImageUsed = 1;
                // Now the recorded side of d2 counts.
                if (distortionReady())
                    Distortion();
            });
    connect(diffimage_, &image::DiffimageWindow::observedDirection, this, [this](float radians) {
        // The direction arrives in radians and is shown in degrees by dividing by RdDouble, while
        // the unconverted radians are kept in AngleObserved.
        f_.Text31->setText(QString::fromStdString(plainText(static_cast<float>(radians / RdDouble))));
        s_.AngleObserved = radians;
    });
    // The results of the search are here: this window comes forward with them.
    connect(diffimage_, &image::DiffimageWindow::calcRequested, this, [this] {
        comeForward();
        Calcstart_Click();
    });
    return *diffimage_;
}

void MainWindow::connectEnterRules()
{
    // Each pair sends Enter from the first box to the second in reading order. The chains run
    // through the cell a to gamma, the zone axis u to w, d1 to d3 and on into the distance
    // tolerance, h to l, and both angle vectors, where w of vector 1 leads to u of vector 2.
    const std::pair<TextBox*, TextBox*> moves[] = {
        {f_.Text1, f_.Text2},   {f_.Text2, f_.Text3},   {f_.Text3, f_.Text4},
        {f_.Text4, f_.Text5},   {f_.Text5, f_.Text6},   {f_.Text26, f_.Text27},
        {f_.Text27, f_.Text28}, {f_.Text48, f_.Text49}, {f_.Text50, f_.Text51},
        {f_.Text17, f_.Text18}, {f_.Text18, f_.Text19}, {f_.Text19, f_.Text20},
        {f_.Text21, f_.Text22}, {f_.Text22, f_.Text23}, {f_.Text46, f_.Text47},
        {f_.Text47, f_.Text48}, {f_.Text49, f_.Text50},
    };
    for (auto [from, to] : moves)
        from->setEnterMovesTo(to);
}

void MainWindow::connectCommands()
{
    connect(f_.DATA_SAVE, &QAction::triggered, this, &MainWindow::DATA_SAVE_Click);
    connect(f_.DATA_LOAD, &QAction::triggered, this, &MainWindow::DATA_LOAD_Click);
    connect(f_.end2, &QAction::triggered, this, &QWidget::close);
    connect(f_.Calcstart, &QPushButton::clicked, this, &MainWindow::Calcstart_Click);
    connect(f_.IMAGEANALYSIS, &QAction::triggered, this, &MainWindow::showImageWindow);
    connect(f_.utilityshow, &QAction::triggered, this, &MainWindow::showUtilityWindow);
}

calc::UtilityWindow& MainWindow::utility()
{
    // Created on first use like the image window, and likewise made a separate top-level child.
    if (!utility_) {
        utility_ = new calc::UtilityWindow(this);
        utility_->setWindowFlag(Qt::Window);
    }
    return *utility_;
}

void MainWindow::showUtilityWindow()
{
    utility().show();
    utility().raise();
}

// The default image magnification, put in force at once: the image window's box shows it.
void MainWindow::Magnification_Click()
{
    const QString answer = ui::dialogs().inputBox(
        this, QString::fromStdString(promptWithValue(s_.ImageMagO, "] Image Magnification")),
        "Image Magnification");
    // An empty answer is taken as a cancel and changes nothing.
    if (answer.isEmpty())
        return;
    // Text that gives no value, or a value outside the float range, is refused with a status
    // message, and both magnifications stay as they were.
    const std::optional<float> v = toSingle(valueOf(answer.toStdString()));
    if (!v) {
        showStatus("The magnification \"" + answer + "\" is out of range and was not taken.");
        return;
    }
    s_.ImageMagO = s_.ImageMag = *v;
    diffimage().Text30->setText(QString::fromStdString(plainText(*v)));
}

void MainWindow::showImageWindow()
{
    diffimage().show();
    diffimage().raise();
}

// Closing the Main window, by "End" or by its frame, ends the program at once.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // Accepting lets the close go ahead, and quit ends the event loop even while the image or
    // utility window is still open.
    event->accept();
    QCoreApplication::quit();
}

// Returns the box's value as a float, or else reports the refused text in the status bar and
// returns nullopt. The argument names the quantity; for example, "wavelength" with the text 1e99
// gives: The wavelength "1e99" is out of range and was not taken.
std::optional<float> MainWindow::singleOf(const TextBox* box, const QString& what)
{
    if (const std::optional<float> v = toSingle(box->value()))
        return v;
    showStatus(QString("The %1 \"%2\" is out of range and was not taken.").arg(what, box->text()));
    return std::nullopt;
}

} // namespace mirov::shell
