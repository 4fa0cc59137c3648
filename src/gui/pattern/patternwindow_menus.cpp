// The Pattern window's menus: saving the picture, the drawing parameters asked for in
// input boxes, and showing or hiding the zone-axis map.

#include "gui/pattern/patternwindow.hpp"

#include "core/common/numtext.hpp"
#include "gui/ui/dialogs.hpp"

#include <QMenuBar>

namespace mirov::pattern {

namespace {

// Adds a menu entry with the given object name and returns it, so its triggered signal can be
// connected.
QAction* item(QMenu* menu, const QString& name, const QString& text)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}

double numberIn(const QString& text)
{
    return valueOf(text.toStdString());
}

// Beyond this a picture no longer fits any screen and costs its memory for nothing.
constexpr double largestImageTwips = 60000;
// Upper limits checked by askImageSize, askFontSize and askDiffractionSize and named in their
// status messages.
constexpr double largestFontPoints = 500;
// Spots wider than a fifth of the picture only cover each other, and thousands of them
// would take seconds to fill.
constexpr double largestSpotPercent = 20;

} // namespace

void PatternWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    patternSave = bar->addAction("PATTERN SAVE");
    patternSave->setObjectName("patternSave");
    // PATTERN SAVE sits on the bar itself rather than in a menu, and takes the platform's standard
    // Save shortcut.
    patternSave->setShortcut(QKeySequence::Save);

    QMenu* others = bar->addMenu("Others");
    diffractionSize = item(others, "diffractionSize", "Diffraction size");
    rotationPitch = item(others, "rotationPitch", "Rotation angle pitch");
    uvwIncrement = item(others, "uvwIncrement", "UVW increment");
    fontSize = item(others, "fontSize", "Font size");
    imageSize = item(others, "imageSize", "Image size");
    hklMax = item(others, "hklMax", "hkl max");
    holzMax = item(others, "holzMax", "HOLZ max");

    QMenu* map = bar->addMenu("ZaxisMap");
    zaxisShow = item(map, "zaxisShow", "Show");
    zaxisHide = item(map, "zaxisHide", "hide");

    connect(patternSave, &QAction::triggered, this, &PatternWindow::savePattern);
    connect(diffractionSize, &QAction::triggered, this, &PatternWindow::askDiffractionSize);
    connect(rotationPitch, &QAction::triggered, this, &PatternWindow::askRotationPitch);
    connect(uvwIncrement, &QAction::triggered, this, &PatternWindow::askUVWIncrement);
    connect(fontSize, &QAction::triggered, this, &PatternWindow::askFontSize);
    connect(imageSize, &QAction::triggered, this, &PatternWindow::askImageSize);
    connect(hklMax, &QAction::triggered, this, &PatternWindow::askHKLMax);
    connect(holzMax, &QAction::triggered, this, &PatternWindow::askHOLZMax);
    // The map is not part of this window; showing and hiding are only signalled.
    connect(zaxisShow, &QAction::triggered, this, [this] { emit mapVisibility(true); });
    connect(zaxisHide, &QAction::triggered, this, [this] { emit mapVisibility(false); });
}

QString PatternWindow::ask(float current, std::string_view tail, const QString& title)
{
    // The prompt shows the current value before the tail's text; callers get the typed text back,
    // and most of them treat an empty one as leaving things unchanged.
    return ui::dialogs().inputBox(this, QString::fromStdString(promptWithValue(current, tail)), title);
}

void PatternWindow::savePattern()
{
    const QString name = ui::dialogs().saveFile(this, {});
    if (name.isEmpty())
        return;
    // Always appended, so "pattern.bmp" becomes "pattern.bmp.bmp".
    const QString path = name + ".bmp";
    // A failed write leaves its reason in the status line; success clears the line.
    if (const FileWrite w = Picture1->saveBitmap(path))
        showStatus({});
    else
        showStatus(QString("The pattern could not be saved as %1 (%2).").arg(path, w.problem));
}

void PatternWindow::askDiffractionSize()
{
    // An empty answer counts too and gives Psize 0.
    const QString answer = ask(s_.Psize * 100, "] Input Diffraction spot size (% of the picture width)",
                               "Diffraction spot size");
    // The percentage is stored as a fraction: 2 becomes Psize 0.02, and the prompt multiplies back
    // to show 2.
    const double percent = numberIn(answer);
    // The negated range test also refuses a NaN answer.
    if (!(percent >= 0 && percent <= largestSpotPercent)) {
        showStatus(QString("The spot size \"%1\" must lie between 0 and %2 % of the picture width.")
                       .arg(answer)
                       .arg(largestSpotPercent));
        return;
    }
    // Redraws only when the value was taken.
    if (take(s_.Psize, percent / 100, answer))
        PatternDisp();
}

void PatternWindow::askRotationPitch()
{
    const QString answer = ask(RotPitch, "] Input Rotation Angle Minimum (deg.)", "Rotation Angle Pitch");
    // Only stored; the next turn button press reads it, and nothing is drawn now.
    if (!answer.isEmpty())
        take(RotPitch, numberIn(answer), answer);
}

void PatternWindow::askUVWIncrement()
{
    const QString answer = ask(UVWStep, "] Input UVW increment", "UVW Increments");
    // Only stored; the next zone-axis arrow press steps by it.
    if (!answer.isEmpty())
        take(UVWStep, numberIn(answer), answer);
}

void PatternWindow::askHKLMax()
{
    const QString answer = ask(s_.HKLMax, "] input HKLmax", "HKLMax input");
    if (answer.isEmpty())
        return;
    // Must fit a 16-bit integer: 40000 is refused, -5 is taken; no redraw follows.
    if (const auto n = toInt16(numberIn(answer)))
        s_.HKLMax = *n;
    else
        showStatus(QString("The hkl margin \"%1\" is beyond ±32767 and was not taken.").arg(answer));
}

void PatternWindow::askHOLZMax()
{
    const QString answer = ask(s_.HOLZMax, "] input HOLZmax", "HOLZMax input");
    // Stored as a float without a redraw; the next draw uses it.
    if (!answer.isEmpty())
        take(s_.HOLZMax, numberIn(answer), answer);
}

void PatternWindow::askFontSize()
{
    const QString answer = ask(static_cast<float>(Picture1->fontSize()), "] input font size", "Font Size");
    if (answer.isEmpty())
        return;
    const double points = numberIn(answer);
    // Refuses zero, negative, NaN and oversized answers before the picture's font is touched.
    if (!(points > 0 && points <= largestFontPoints)) {
        showStatus(QString("The font size \"%1\" must lie above 0 and up to %2 points.")
                       .arg(answer)
                       .arg(largestFontPoints));
        return;
    }
    Picture1->setFontSize(points);
    PatternDisp();
}

void PatternWindow::askImageSize()
{
    // The size is asked and shown in twips, 15 to a pixel.
    const QString answer = ask(static_cast<float>(Picture1->pictureSize().width() * 15), "] Input size of image",
                               "Image size");
    // Worked: 8145 twips is 543 pixels; the allowed 15 to 60000 twips give 1 to 4000 pixels.
    const double twips = roundHalfEven(numberIn(answer));
    // A zero answer changes nothing.
    if (twips == 0)
        return;
    if (!(twips >= 15 && twips <= largestImageTwips)) {
        showStatus(QString("The image size \"%1\" must lie between 15 and %2 twips.")
                       .arg(answer)
                       .arg(largestImageTwips));
        return;
    }
    // From now on the picture keeps this size; the window shows as much of it as it can.
    const int pixels = static_cast<int>(roundHalfEven(twips / 15));
    // After this the picture no longer follows the window's size.
    Picture1->setResizable(false);
    Picture1->resizeImage(pixels, pixels);
    // Only a visible window is fitted to the new picture.
    if (isVisible())
        resizeToContents();
    PatternDisp();
}

} // namespace mirov::pattern
