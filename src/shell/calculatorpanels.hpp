#pragma once
// The d-value and angle calculators of the Main window.

#include "shell/mainform.hpp"
#include "state/sharedstate.hpp"

#include <QObject>

namespace mirov::shell {

class CalculatorPanels : public QObject {
    Q_OBJECT
public:
    CalculatorPanels(const MainForm& form, SharedState& state, QObject* parent);

private:
    const MainForm& f_;
    SharedState& s_;
};

} // namespace mirov::shell
