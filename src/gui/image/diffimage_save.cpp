// Writing the measured intensities of the reflection lattice.

#include "gui/image/diffimagewindow.hpp"

#include "core/common/filestore.hpp"
#include "core/common/numtext.hpp"
#include "core/image/intensityfiles.hpp"
#include "gui/ui/dialogs.hpp"

#include <cstdlib>

namespace mirov::image {

namespace {

// Shows an input box whose prompt is built by promptWithValue from the current value and the tail,
// and returns the typed text, which is empty when nothing was typed.
QString ask(ui::Window& window, float current, std::string_view tail, const QString& title)
{
    return ui::dialogs().inputBox(&window, QString::fromStdString(promptWithValue(current, tail)), title);
}

// Reports a refused answer in the status line, naming the question; every caller then returns
// false, which ends the save before any file is made.
void refuse(ui::Window& window, const QString& answer, const QString& title)
{
    window.showStatus("The answer \"" + answer + "\" to \"" + title + "\" is out of range; nothing was saved.");
}

// An empty answer keeps the value. False when the answer is beyond a single.
bool askSingle(ui::Window& window, float& value, std::string_view tail, const QString& title)
{
    const QString answer = ask(window, value, tail, title);
    if (answer.isEmpty())
        return true;
    // valueOf reads the text as a number and toSingle yields nothing when that number cannot be
    // held as a float; only then is the answer refused, and value keeps what it had.
    const std::optional<float> typed = toSingle(valueOf(answer.toStdString()));
    if (!typed) {
        refuse(window, answer, title);
        return false;
    }
    value = *typed;
    return true;
}

// Rounded half to even; refused where the partner indices would leave 16 bits.
bool askCentreIndex(ui::Window& window, int16_t& value, std::string_view tail, const QString& title)
{
    const QString answer = ask(window, value, tail, title);
    if (answer.isEmpty())
        return true;
    const std::optional<int16_t> typed = toInt16(valueOf(answer.toStdString()));
    // The test uses the magnitude, so a negative index is refused exactly where its positive twin
    // would be.
    if (!typed || std::abs(*typed) > MaxCentreIndex) {
        refuse(window, answer, title);
        return false;
    }
    value = *typed;
    return true;
}

// The five questions are asked in order, each offering the start frame's value; the || chain stops
// at the first refusal, so later questions are not asked and nothing is written.
void saveIntensities(DiffimageWindow& window, const SharedState& s, IntensityLayout layout)
{
    // No start frame comes back when intensityStartFrame cannot build one from the camera constant
    // and the measured spacings; the save ends there, with a status message.
    const std::optional<IndexFrame> start = intensityStartFrame(s.Cconst, s.D1, s.D2, s.D1D2);
    if (!start) {
        window.showStatus("d1 and d2 must be measured before intensities are saved; nothing was saved.");
        return;
    }
    IndexFrame frame = *start; // hc and kc start at 0 every time
    if (!askSingle(window, frame.d10, "] d(10)", "d(10) input")
        || !askSingle(window, frame.d01, "] d(01)", "d(01) input")
        || !askSingle(window, frame.gamma, "] [10]^[01] (deg.)", "Angle")
        || !askCentreIndex(window, frame.hc, "] H FOR CENTER", "H FOR CENTER")
        || !askCentreIndex(window, frame.kc, "] K FOR CENTER", "K FOR CENTER"))
        return;

    // Made before the dialog, so a file that cannot be made costs no path.
    const IntensityFile file = intensityFile(window.lattice(), frame, layout);
    if (!file.problem.empty()) {
        window.showStatus(QString::fromStdString(file.problem) + "; nothing was saved.");
        return;
    }
    // An empty name returns without a status message and without writing.
    const QString name = ui::dialogs().saveFile(&window, window.DialogFilter);
    if (name.isEmpty())
        return;
    // The FileWrite tests false on failure and carries the reason shown in the status line.
    if (const FileWrite w = writeFileAtomically(name, QByteArray::fromStdString(file.contents)); !w) {
        window.showStatus("Could not write " + name + " (" + w.problem + "); nothing was saved.");
        return;
    }
    // The two-argument arg fills %2 and %3 together; for example 1 row into a.txt reads "1 row of
    // intensities saved in a.txt.", and 3 rows reads "3 rows …".
    window.showStatus(QString("%1 %2 of intensities saved in %3.")
                          .arg(file.rows)
                          .arg(file.rows == 1 ? "row" : "rows", name));
}

} // namespace

// The three menu entries differ only in the layout handed to saveIntensities.
void DiffimageWindow::IntensitySave_Click() { saveIntensities(*this, s_, IntensityLayout::Plain); }
void DiffimageWindow::IntensitySaveT_Click() { saveIntensities(*this, s_, IntensityLayout::FriedelPair); }
void DiffimageWindow::IntensitySaveF_Click() { saveIntensities(*this, s_, IntensityLayout::FourSpots); }

} // namespace mirov::image
