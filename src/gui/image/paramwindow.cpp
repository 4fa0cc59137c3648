/*
 * Binds the Param form to an AnalysisParameters object held by reference. The sixteen stored boxes
 * are filled from it when the window is built and written back only on OK or SAVE, through
 * takeBoxes, which returns the indices it refused. Io, N and the picture's font size are applied
 * instead on each edit of their boxes. Refusals and write failures are reported on the status
 * line, and the window then stays open.
 */
#include "gui/image/paramwindow.hpp"

#include "core/common/numtext.hpp"
#include "gui/image/imagetips.hpp"
#include "gui/image/paramform.hpp"
#include "gui/ui/help.hpp"

#include <QStringList>

namespace mirov::image {

ParamWindow::ParamWindow(AnalysisParameters& params, QWidget* parent)
    : ui::Window("Param", "Parameters", parent), p_(params)
{
    // After the menus, the form is built, and the tooltips come next because the controls they
    // name exist only after buildForm.
    ui::addStandardMenus(this); // first, so the window's size counts the menu bar
    buildForm();
    ui::applyToolTips(centralWidget(), paramToolTips());
    fillBoxes();
    connect(Text17, &QLineEdit::textChanged, this, &ParamWindow::Text17_Change);
    connect(Text18, &QLineEdit::textChanged, this, &ParamWindow::Text18_Change);
    connect(Text19, &QLineEdit::textChanged, this, &ParamWindow::Text19_Change);
    connect(Command1, &QPushButton::clicked, this, &ParamWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ParamWindow::Command2_Click);
}

IntensityKind ParamWindow::intensityKind() const
{
    // The three options are exclusive; Sum is the result when Option3 is checked.
    if (Option4->isChecked())
        return IntensityKind::Ave;
    if (Option5->isChecked())
        return IntensityKind::Peak;
    return IntensityKind::Sum;
}

std::array<ui::TextBox*, StoredCount> ParamWindow::storedBoxes() const
{
    // Text15 sits at index 13 and Text14 at index 15, so entry i always lines up with
    // StoredLabels[i].
    return {Text1, Text2,  Text3,  Text4,  Text5,  Text6,  Text7,  Text8,
            Text9, Text10, Text11, Text12, Text13, Text15, Text16, Text14};
}

void ParamWindow::fillBoxes()
{
    const auto boxes = storedBoxes();
    for (int i = 0; i < StoredCount; ++i)
        boxes[i]->setText(QString::fromStdString(storedText(p_, i)));
}

bool ParamWindow::takeBoxesOrReport()
{
    const auto boxes = storedBoxes();
    std::array<std::string, StoredCount> texts;
    for (int i = 0; i < StoredCount; ++i)
        texts[i] = boxes[i]->text().toStdString();
    // Every box is offered at once; each refused index keeps its old value in p_, and the others
    // are taken.
    const std::vector<int> refused = takeBoxes(p_, texts);
    if (refused.empty())
        return true;
    QStringList named;
    for (int i : refused)
        named << QString("%1 \"%2\"").arg(QString(StoredLabels[i]).simplified(), boxes[i]->text());
    showStatus("Out of range for its variable, not taken (the old value stays): " + named.join(", ") + ".");
    return false;
}

void ParamWindow::Text17_Change()
{
    // Taken as soon as the text parses within float range; otherwise Izero keeps its last accepted
    // value.
    if (const std::optional<float> v = toSingle(Text17->value()))
        p_.Izero = *v;
    else
        showStatus(QString("Io \"%1\" is out of range and was not taken.").arg(Text17->text()));
}

void ParamWindow::Text18_Change()
{
    if (const std::optional<float> v = toSingle(Text18->value()))
        p_.NforMax = *v;
    else
        showStatus(QString("N \"%1\" is out of range and was not taken.").arg(Text18->text()));
}

void ParamWindow::Text19_Change()
{
    // An accepted size clears any earlier complaint and goes out through fontSizeChanged; a
    // refused one leaves the picture's font as it was.
    if (const std::optional<double> size = pictureFontSize(Text19->value())) {
        showStatus({});
        emit fontSizeChanged(*size);
    } else {
        showStatus(QString("The font size \"%1\" is not above 0 and up to 200; the image keeps its font.")
                       .arg(Text19->text()));
    }
}

// A refused box keeps the window open, so the message is seen and the box can be mended.
void ParamWindow::Command1_Click()
{
    if (!takeBoxesOrReport())
        return;
    showStatus({});
    hide();
}

void ParamWindow::Command2_Click()
{
    if (!takeBoxesOrReport())
        return;
    const QString path = analysisParameterFilePath();
    // The boxes were already taken into p_, so a failed write leaves the new values in memory
    // while the window stays open to show the problem.
    if (const FileWrite w = saveAnalysisParameters(path, p_); !w) {
        showStatus(QString("The values were taken, but the file %1 could not be written (%2).").arg(path, w.problem));
        return;
    }
    showStatus({});
    hide();
}

} // namespace mirov::image
