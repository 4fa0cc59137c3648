// Saving and loading the crystal description of the Main window.

#include "gui/shell/mainwindow.hpp"

#include "core/common/filestore.hpp"
#include "core/common/numtext.hpp"
#include "core/crystal/cellfile.hpp"
#include "gui/ui/dialogs.hpp"

namespace mirov::shell {

namespace {

QString spaced(double v) { return QString::fromStdString(spacedText(v)); }

} // namespace

// Writes the stored values, not the box texts.
void MainWindow::DATA_SAVE_Click()
{
    const QString name = ui::dialogs().saveFile(this, {});
    if (name.isEmpty())
        return;
    const crystal::Cell& c = s_.cell;
    const crystal::CellDescription d{c.CellA(),     c.CellB(),      c.CellC(),
                                     c.CellAlpha(), c.CellBeta(),   c.CellGamma(),
                                     s_.LatticeType, s_.SpaceGroupNo, s_.AxisSetting};
    if (const FileWrite w = writeFileAtomically(name, QByteArray::fromStdString(crystal::CellFileText(d))); !w) {
        showStatus("Could not write " + name + " (" + w.problem + "); nothing was saved.");
        return;
    }
    f_.Label49->setText(name.right(30));
    showStatus("Cell parameters saved in " + name + ".");
}

void MainWindow::DATA_LOAD_Click()
{
    const QString name = ui::dialogs().openFile(this, {});
    if (name.isEmpty())
        return;
    QByteArray bytes;
    if (!readWholeFile(name, bytes, 1 << 16)) {
        showStatus("Could not read " + name + "; nothing was changed.");
        return;
    }
    const crystal::CellFileRead read = crystal::ReadCellFile(bytes.toStdString());
    if (!read.description) {
        showStatus(QString("%1 is not a cell parameter file (%2); nothing was changed.")
                       .arg(name, QString::fromStdString(read.problem)));
        return;
    }
    const crystal::CellDescription& d = *read.description;
    if (crystal::CellOutOfRange(crystal::Cell::of(d.a, d.b, d.c, d.alpha, d.beta, d.gamma))) {
        showStatus(name + " holds a cell too large or too small to compute; nothing was changed.");
        return;
    }

    // The space group is in force before a is set, so its crystal system applies first;
    // the file's own values then overwrite what it filled in.
    s_.SpaceGroupNo = d.spaceGroup;
    s_.AxisSetting = d.axisSetting;
    f_.Text1->setText(spaced(d.a));
    f_.Text2->setText(spaced(d.b));
    f_.Text3->setText(spaced(d.c));
    f_.Text4->setText(spaced(d.alpha));
    f_.Text5->setText(spaced(d.beta));
    f_.Text6->setText(spaced(d.gamma));
    f_.Text7->setText(QString::fromStdString(spacedText(static_cast<int>(d.spaceGroup))));
    f_.Combo2->setCurrentText(QString::fromStdString(d.axisSetting));
    Combo2_Click();
    // The file records the user's choice of letter, which wins over the symbol's; the
    // setting goes first because it sets the symbol's letter again.
    f_.Combo1->setCurrentText(QString(QChar(d.lattice)));
    Combo1_Change();
    f_.Label49->setText(name);
    showStatus("Cell parameters loaded from " + name + ".");
}

} // namespace mirov::shell
