/*
 * Turns a cell description into a checked Crystal or a one-sentence refusal. It tests the setting,
 * the group number and the lattice letter, then applies the constants the group's system fixes,
 * then builds the cell, checks its range and derives the reciprocal cell. The first failing test
 * decides the sentence, and a success returns an empty problem.
 */
#include "core/crystal/crystal.hpp"

#include "core/crystal/spacegroups.hpp"

#include <algorithm>
#include <cmath>

namespace mirov::crystal {

namespace {

// The match is exact and case-sensitive, so "abc " or "p" is refused.
template <class List> bool among(const List& list, std::string_view s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

CrystalMade refused(std::string problem)
{
    return {std::nullopt, std::move(problem)};
}

} // namespace

CrystalMade MakeCrystal(const CellDescription& d, std::optional<char> lattice)
{
    if (!among(AxisSettings, d.axisSetting))
        return refused("The axis setting \"" + d.axisSetting + "\" is not one of abc, ac-b, bca, ba-c, cab, c-ba.");
    // Group 0 passes and means no group, so it skips the constraints and the lattice lookup below.
    if (d.spaceGroup < 0 || d.spaceGroup > 230)
        return refused("The space-group number " + std::to_string(d.spaceGroup) + " is not between 1 and 230.");
    if (lattice && !among(LatticeLetters, std::string_view(&*lattice, 1)))
        return refused(std::string("The lattice letter \"") + *lattice + "\" is not one of P, A, B, C, I, F, R.");

    double b = d.b, c = d.c, alpha = d.alpha, beta = d.beta, gamma = d.gamma;
    // Constraints come before the finiteness test, so a b, c or angle that the system overwrites
    // is never tested. For group 225 with a = 4, b = c = 4 and all angles are 90, whatever was
    // typed.
    if (d.spaceGroup > 0) {
        const CellConstraint fixed = ConstraintOf(CrystalSystem(d.spaceGroup));
        if (fixed.bFromA)
            b = d.a;
        if (fixed.cFromA)
            c = d.a;
        if (fixed.alpha90)
            alpha = 90;
        if (fixed.beta90)
            beta = 90;
        if (fixed.gamma != 0)
            gamma = fixed.gamma;
    }
    for (double v : {d.a, b, c, alpha, beta, gamma})
        if (!std::isfinite(v))
            return refused("A cell constant is not a finite number.");

    Crystal x;
    x.cell = Cell::of(d.a, b, c, alpha, beta, gamma);
    if (!x.cell.complete())
        return refused("The cell needs all six constants, none of them 0.");
    if (CellOutOfRange(x.cell))
        return refused("The cell is too large or too small to compute.");
    const std::optional<ReciprocalCell> rec = Cellcalc(x.cell);
    if (!rec)
        return refused("The cell angles describe no cell.");
    x.rec = *rec;
    x.SpaceGroupNo = d.spaceGroup;
    x.AxisSetting = d.axisSetting;
    // A given letter wins over the group's. With neither, LatticeType stays P. Otherwise the group
    // symbol's first letter, its standard centring, is carried into the user's setting.
    if (lattice)
        x.LatticeType = *lattice;
    else if (d.spaceGroup > 0)
        x.LatticeType = CentringInSetting(SpaceGroupSymbol(d.spaceGroup).front(), d.axisSetting);
    return {x, {}};
}

} // namespace mirov::crystal
