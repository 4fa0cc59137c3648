// Cell constants, reciprocal cell and space group of the Main window.

#include "gui/shell/mainwindow.hpp"

#include "core/common/numtext.hpp"
#include "core/crystal/spacegroups.hpp"
#include "core/crystal/symbolmarkup.hpp"

#include <cmath>

namespace mirov::shell {

namespace {

// Box 0..5 is a, b, c, alpha, beta, gamma.
void setConstant(crystal::Cell& cell, int box, double v)
{
    switch (box) {
    case 0: cell.setCellA(v); break;
    case 1: cell.setCellB(v); break;
    case 2: cell.setCellC(v); break;
    case 3: cell.setCellAlpha(v); break;
    case 4: cell.setCellBeta(v); break;
    case 5: cell.setCellGamma(v); break;
    }
}

} // namespace

void MainWindow::connectCell()
{
    TextBox* boxes[] = {f_.Text1, f_.Text2, f_.Text3, f_.Text4, f_.Text5, f_.Text6};
    for (int i = 0; i < 6; ++i)
        connect(boxes[i], &QLineEdit::textChanged, this, [this, i] { cellBoxChanged(i); });
    connect(f_.Text7, &QLineEdit::textChanged, this, &MainWindow::Text7_Change);
    // A click on the line already selected changes no selection but counts as a click.
    connect(f_.List5, &QListWidget::itemSelectionChanged, this, &MainWindow::List5_Click);
    connect(f_.List5, &QListWidget::itemClicked, this, &MainWindow::List5_Click);
    connect(f_.Combo1, &QComboBox::currentTextChanged, this, &MainWindow::Combo1_Change);
    connect(f_.Combo2, &QComboBox::currentTextChanged, this, &MainWindow::Combo2_Click);
}

// Box 0..5 is a, b, c, alpha, beta, gamma.
void MainWindow::cellBoxChanged(int box)
{
    static const char* const what[] = {"a", "b", "c", "alpha", "beta", "gamma"};
    TextBox* const boxes[] = {f_.Text1, f_.Text2, f_.Text3, f_.Text4, f_.Text5, f_.Text6};
    const double v = boxes[box]->value();
    if (!std::isfinite(v)) {
        showStatus(QString("The cell constant %1 is out of range and was not taken.").arg(what[box]));
        return;
    }
    crystal::Cell cell = s_.cell;
    setConstant(cell, box, v);
    // A volume beyond the numbers would show as INF or NaN in the reciprocal cell; a
    // crystal system that copies a into b and c counts.
    if (box == 0 && s_.SpaceGroupNo > 0) {
        const crystal::CellConstraint fixed = crystal::ConstraintOf(crystal::CrystalSystem(s_.SpaceGroupNo));
        if (fixed.bFromA)
            cell.setCellB(v);
        if (fixed.cFromA)
            cell.setCellC(v);
    }
    if (crystal::CellOutOfRange(cell)) {
        showStatus(QString("With %1 = %2 the cell is too large or too small to compute; the value was not taken.")
                       .arg(what[box], boxes[box]->text()));
        return;
    }
    setConstant(s_.cell, box, v);
    if (box == 0)
        CellConstrain(); // b, c and the angles follow through their own boxes
    if (s_.cell.complete())
        Cellcalc();
}

void MainWindow::Cellcalc()
{
    const std::optional<crystal::ReciprocalCell> rec = crystal::Cellcalc(s_.cell);
    if (!rec)
        return;
    s_.rec = *rec;
    auto show = [](TextBox* box, double v, const char* pattern) {
        box->setText(QString::fromStdString(formatPattern(v, pattern)));
    };
    show(f_.Text8, rec->RecA, "##0.####");
    show(f_.Text9, rec->RecB, "##0.####");
    show(f_.Text10, rec->RecC, "##0.####");
    show(f_.Text11, rec->RecAlpha, "####.###");
    show(f_.Text12, rec->RecBeta, "####.###");
    show(f_.Text13, rec->RecGamma, "####.###");
}

void MainWindow::Text7_Change()
{
    const std::optional<int16_t> n = toInt16(f_.Text7->value());
    if (!n) {
        showStatus(QString("The space-group number \"%1\" is out of range and was not taken.")
                       .arg(f_.Text7->text()));
        return;
    }
    s_.SpaceGroupNo = *n;
    if (*n <= 0 || *n > 230)
        return;
    const std::string symbol(crystal::SpaceGroupSymbol(*n));
    f_.Label40->setText(QString::fromStdString(crystal::symbolMarkup(symbol).value_or(symbol) + " "
                                               + std::string(crystal::CrystalSystem(*n))));
    showLatticeOfSpaceGroup();
    CellConstrain();
}

// The centring letter of the space group in the axis setting in force; a letter the
// user picks afterwards wins until the group or the setting changes again.
void MainWindow::showLatticeOfSpaceGroup()
{
    if (s_.SpaceGroupNo <= 0 || s_.SpaceGroupNo > 230)
        return;
    const char letter = crystal::CentringInSetting(crystal::SpaceGroupSymbol(s_.SpaceGroupNo).front(),
                                                   s_.AxisSetting);
    f_.Combo1->setCurrentText(QString(QChar(letter)));
}

void MainWindow::List5_Click()
{
    for (int i = 0; i < f_.List5->count(); ++i) {
        if (!f_.List5->item(i)->isSelected())
            continue;
        const QString number = QString::fromStdString(spacedText(i + 1));
        // The group shown already is set again: its letter and fixed constants come back.
        if (f_.Text7->text() == number)
            Text7_Change();
        else
            f_.Text7->setText(number);
    }
}

void MainWindow::Combo1_Change()
{
    const QString text = f_.Combo1->currentText();
    s_.LatticeType = text.isEmpty() ? ' ' : text.front().toLatin1();
}

void MainWindow::Combo2_Click()
{
    s_.AxisSetting = f_.Combo2->currentText().toStdString();
    showLatticeOfSpaceGroup();
}

// Fills the cell boxes that the crystal system of the space group fixes; numbers
// without a crystal system (0, negative, above 250) fix nothing.
void MainWindow::CellConstrain()
{
    if (s_.SpaceGroupNo <= 0)
        return;
    const crystal::CellConstraint c = crystal::ConstraintOf(crystal::CrystalSystem(s_.SpaceGroupNo));
    if (c.bFromA)
        f_.Text2->setText(f_.Text1->text());
    if (c.cFromA)
        f_.Text3->setText(f_.Text1->text());
    if (c.alpha90)
        f_.Text4->setText("90");
    if (c.beta90)
        f_.Text5->setText("90");
    if (c.gamma != 0)
        f_.Text6->setText(QString::number(c.gamma));
}

} // namespace mirov::shell
