#pragma once
// The d-value and angle calculators of the Main window.

#include "core/calc/calculators.hpp"
#include "core/state/sharedstate.hpp"
#include "gui/shell/mainform.hpp"
#include "gui/ui/window.hpp"

#include <QButtonGroup>
#include <QObject>

namespace mirov::shell {

class CalculatorPanels : public QObject {
    Q_OBJECT
public:
    // The window is the parent and takes the status messages of refused inputs.
    CalculatorPanels(const MainForm& form, SharedState& state, ui::Window* window);

private:
    void indexChanged();
    void quantityEntered(TextBox* box, calc::Quantity quantity);
    void show(const calc::DValueTexts& t);
    void componentChanged(float* component, const TextBox* box);
    void Anglecalc();

    const MainForm& f_;
    SharedState& s_;
    ui::Window* window_;
    QButtonGroup* kinds_; // Option1..Option3, ids are calc::VectorKind

    int16_t DcalcH = 0, DcalcK = 0, DcalcL = 0;
    calc::Vec3 Vec1, Vec2;
};

} // namespace mirov::shell
