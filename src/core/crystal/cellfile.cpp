/*
 * Writes a cell description as one list line and reads it back, value by value in the same order:
 * six finite constants, a lattice letter, a space-group number and an axis setting. The first
 * value that is missing or not accepted ends the reading with a sentence naming it.
 */
#include "core/crystal/cellfile.hpp"

#include "core/common/listfile.hpp"
#include "core/common/numtext.hpp"
#include "core/crystal/spacegroups.hpp"

#include <algorithm>
#include <cmath>

namespace mirov::crystal {

std::string CellFileText(const CellDescription& d)
{
    return ListLine()
        .num(d.a)
        .num(d.b)
        .num(d.c)
        .num(d.alpha)
        .num(d.beta)
        .num(d.gamma)
        .text(std::string(1, d.lattice))
        .num(static_cast<int>(d.spaceGroup))
        .text(d.axisSetting)
        .str();
}

CellFileRead ReadCellFile(std::string contents)
{
    ListReader reader(std::move(contents));
    CellDescription d;
    // Pointers into d let one loop fill the six constants in file order; a NaN or infinity is
    // refused like a missing value.
    double* numbers[] = {&d.a, &d.b, &d.c, &d.alpha, &d.beta, &d.gamma};
    for (double* n : numbers) {
        const std::optional<double> v = reader.number();
        if (!v || !std::isfinite(*v))
            return {std::nullopt, "a cell constant is missing or not a number"};
        *n = *v;
    }
    const std::optional<std::string> letter = reader.text();
    // Only the first character is checked and kept, so a text such as "Fm" is taken as the letter
    // F when "F" is among LatticeLetters.
    if (!letter || letter->empty()
        || std::find(LatticeLetters.begin(), LatticeLetters.end(), letter->substr(0, 1))
            == LatticeLetters.end())
        return {std::nullopt, "the lattice letter is missing or unknown"};
    d.lattice = letter->front();

    const std::optional<double> group = reader.number();
    // toInt16 rounds half to even and refuses anything outside 16 bits: 225.5 becomes 226, while
    // 40000 is refused.
    const std::optional<int16_t> sg = group ? toInt16(*group) : std::nullopt;
    if (!sg)
        return {std::nullopt, "the space-group number is missing or out of range"};
    d.spaceGroup = *sg;

    const std::optional<std::string> setting = reader.text();
    // The setting must match a known one as a whole text, not just by its start.
    if (!setting || std::find(AxisSettings.begin(), AxisSettings.end(), *setting) == AxisSettings.end())
        return {std::nullopt, "the axis setting is missing or unknown"};
    d.axisSetting = *setting;
    return {d, {}};
}

} // namespace mirov::crystal
