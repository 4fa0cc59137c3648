#include "shell/calculatorpanels.hpp"

namespace mirov::shell {

// Keeps references to the form and shared state, which must outlive it.
CalculatorPanels::CalculatorPanels(const MainForm& form, SharedState& state, QObject* parent)
    : QObject(parent), f_(form), s_(state)
{
}

} // namespace mirov::shell
