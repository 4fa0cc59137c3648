/*
 * Wires the Main window's calculator boxes to the d-value and angle computations. Editing h, k or
 * l recomputes every quantity, Enter in one quantity box recomputes the others from it, and
 * editing a vector component or choosing the vector kind recomputes the angle. Results go back
 * into the form's boxes and the angle's lengths into the shared state. Values that do not fit are
 * reported in the window's status line, and computing stops.
 */
#include "gui/shell/calculatorpanels.hpp"

#include "core/common/numtext.hpp"

namespace mirov::shell {

using calc::Quantity;
using calc::VectorKind;

CalculatorPanels::CalculatorPanels(const MainForm& form, SharedState& state, ui::Window* window)
    : QObject(window), f_(form), s_(state), window_(window)
{
    for (TextBox* b : {f_.Text21, f_.Text22, f_.Text23})
        connect(b, &QLineEdit::textChanged, this, &CalculatorPanels::indexChanged);
    // The quantity boxes compute on Enter only, so the results written into them start nothing.
    const std::pair<TextBox*, Quantity> quantities[] = {
        {f_.Text24, Quantity::DStar},    {f_.Text25, Quantity::D},
        {f_.Text37, Quantity::Distance}, {f_.Text38, Quantity::Theta},
        {f_.Text39, Quantity::TwoTheta},
    };
    // The pair's parts are copied into named captures, so each lambda keeps its own box and
    // quantity.
    for (auto [b, q] : quantities)
        b->setEnterRule([this, b = b, q = q] { quantityEntered(b, q); });

    kinds_ = new QButtonGroup(this);
    kinds_->setExclusive(true);
    // Button ids are the VectorKind values, so checkedId casts straight back to the kind.
    kinds_->addButton(f_.Option1, static_cast<int>(VectorKind::Direction));
    kinds_->addButton(f_.Option2, static_cast<int>(VectorKind::Reciprocal));
    kinds_->addButton(f_.Option3, static_cast<int>(VectorKind::Plane));
    connect(kinds_, &QButtonGroup::buttonClicked, this, &CalculatorPanels::Anglecalc);

    // Each box writes straight into one float of Vec1 or Vec2 through its pointer.
    const std::pair<TextBox*, float*> components[] = {
        {f_.Text46, &Vec1.x}, {f_.Text47, &Vec1.y}, {f_.Text48, &Vec1.z},
        {f_.Text49, &Vec2.x}, {f_.Text50, &Vec2.y}, {f_.Text51, &Vec2.z},
    };
    for (auto [b, c] : components)
        connect(b, &QLineEdit::textChanged, this, [this, b = b, c = c] { componentChanged(c, b); });
}

// All three indices are read again, so one refused earlier holds back every computation
// until it is corrected.
void CalculatorPanels::indexChanged()
{
    int16_t hkl[3];
    const TextBox* boxes[] = {f_.Text21, f_.Text22, f_.Text23};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int16_t> v = toInt16(boxes[i]->value());
        if (!v) {
            window_->showStatus(
                QString("The index \"%1\" is outside -32768 to 32767; nothing was computed.")
                    .arg(boxes[i]->text()));
            return;
        }
        hkl[i] = *v;
    }
    DcalcH = hkl[0];
    DcalcK = hkl[1];
    DcalcL = hkl[2];
    const calc::DValueTexts t = calc::dcalc(s_.rec, s_.Ramda, s_.Cconst, DcalcH, DcalcK, DcalcL);
    show(t);
    // The boxes already show whatever was computed before the stop.
    if (t.outOfRange)
        window_->showStatus("A spacing of these indices is out of range; the calculation stopped.");
}

void CalculatorPanels::quantityEntered(TextBox* box, Quantity quantity)
{
    const calc::DValueTexts t = calc::dcalcEnter(quantity, box->value(), s_.Ramda, s_.Cconst);
    show(t);
    if (t.outOfRange)
        window_->showStatus(QString("\"%1\" leads to a value out of range; the calculation stopped.")
                                .arg(box->text()));
}

void CalculatorPanels::show(const calc::DValueTexts& t)
{
    const std::pair<TextBox*, const std::optional<std::string>*> targets[] = {
        {f_.Text24, &t.dStar},   {f_.Text25, &t.d},        {f_.Text37, &t.distance},
        {f_.Text38, &t.theta},   {f_.Text39, &t.twoTheta},
    };
    // Only the results present are written; a missing one leaves its box's text as it was.
    for (auto [b, text] : targets)
        if (*text)
            b->setText(QString::fromStdString(**text));
}

void CalculatorPanels::componentChanged(float* component, const TextBox* box)
{
    const std::optional<float> v = toSingle(box->value());
    // A refused component keeps its old value, and no angle is computed.
    if (!v) {
        window_->showStatus(
            QString("The component \"%1\" is out of range and was not taken.").arg(box->text()));
        return;
    }
    *component = *v;
    Anglecalc();
}

void CalculatorPanels::Anglecalc()
{
    const int kind = kinds_->checkedId();
    // With no option chosen checkedId gives -1, and no angle is computed.
    if (kind < 0)
        return;
    const calc::AngleResult r =
        calc::Anglecalc(static_cast<VectorKind>(kind), Vec1, Vec2, s_.cell, s_.rec);
    // Out of range leaves D1, D2 and D1D2 from the previous angle.
    if (r.outOfRange) {
        window_->showStatus("The vectors are too long for an angle; nothing was computed.");
        return;
    }
    s_.D1 = r.D1;
    s_.D2 = r.D2;
    s_.D1D2 = r.D1D2;
    // The angle box is written only when the computation gives an angle text.
    if (r.angle)
        f_.Text52->setText(QString::fromStdString(*r.angle));
}

} // namespace mirov::shell
