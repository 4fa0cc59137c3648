/*
 * Answers lookups by space-group number (short symbol, crystal-system word) and by centring letter
 * or axis setting. ToStandardSetting is the one place where the six axis settings are written out
 * as index permutations. CentringInSetting reuses it on unit vectors to carry an A, B or C letter
 * into the user's setting. ConstraintOf reads the system words that CrystalSystem returns.
 */
#include "core/crystal/spacegroups.hpp"

namespace mirov::crystal {

namespace {

// Numbering and short symbols of the International Tables, subscripts inline, a bar as
// "-" before its digit and no bar in the cubic symbols.
constexpr std::array<std::string_view, 230> Symbols{
    "P1", "P-1", "P2", "P21", "C2", "Pm", "Pc", "Cm", "Cc", "P2/m", "P21/m", "C2/m", "P2/c",
    "P21/c", "C2/c", "P222", "P2221", "P21212", "P212121", "C2221", "C222", "F222", "I222",
    "I212121", "Pmm2", "Pmc21", "Pcc2", "Pma2", "Pca21", "Pnc2", "Pmn21", "Pba2", "Pna21",
    "Pnn2", "Cmm2", "Cmc21", "Ccc2", "Amm2", "Abm2", "Ama2", "Aba2", "Fmm2", "Fdd2", "Imm2",
    "Iba2", "Ima2", "Pmmm", "Pnnn", "Pccm", "Pban", "Pmma", "Pnna", "Pmna", "Pcca", "Pbam",
    "Pccn", "Pbcm", "Pnnm", "Pmmn", "Pbcn", "Pbca", "Pnma", "Cmcm", "Cmca", "Cmmm", "Cccm",
    "Cmma", "Ccca", "Fmmm", "Fddd", "Immm", "Ibam", "Ibca", "Imma", "P4", "P41", "P42", "P43",
    "I4", "I41", "P-4", "I-4", "P4/m", "P42/m", "P4/n", "P42/n", "I4/m", "I41/a", "P422",
    "P4212", "P4122", "P41212", "P4222", "P42212", "P4322", "P43212", "I422", "I4122", "P4mm",
    "P4bm", "P42cm", "P42nm", "P4cc", "P4nc", "P42mc", "P42bc", "I4mm", "I4cm", "I41md",
    "I41cd", "P-42m", "P-42c", "P-421m", "P-421c", "P-4m2", "P-4c2", "P-4b2", "P-4n2", "I-4m2",
    "I-4c2", "I-42m", "I-42d", "P4/mmm", "P4/mcc", "P4/nbm", "P4/nnc", "P4/mbm", "P4/mnc",
    "P4/nmm", "P4/ncc", "P42/mmc", "P42/mcm", "P42/nbc", "P42/nnm", "P42/mbc", "P42/mnm",
    "P42/nmc", "P42/ncm", "I4/mmm", "I4/mcm", "I41/amd", "I41/acd", "P3", "P31", "P32", "R3",
    "P-3", "R-3", "P312", "P321", "P3112", "P3121", "P3212", "P3221", "R32", "P3m1", "P31m",
    "P3c1", "P31c", "R3m", "R3c", "P-31m", "P-31c", "P-3m1", "P-3c1", "R-3m", "R-3c", "P6",
    "P61", "P65", "P62", "P64", "P63", "P-6", "P6/m", "P63/m", "P622", "P6122", "P6522",
    "P6222", "P6422", "P6322", "P6mm", "P6cc", "P63cm", "P63mc", "P-6m2", "P-6c2", "P-62m",
    "P-62c", "P6/mmm", "P6/mcc", "P63/mcm", "P63/mmc", "P23", "F23", "I23", "P213", "I213",
    "Pm3", "Pn3", "Fm3", "Fd3", "Im3", "Pa3", "Ia3", "P432", "P4232", "F432", "F4132", "I432",
    "P4332", "P4132", "I4132", "P-43m", "F-43m", "I-43m", "P-43n", "F-43c", "I-43d", "Pm3m",
    "Pn3n", "Pm3n", "Pn3m", "Fm3m", "Fm3c", "Fd3m", "Fd3c", "Im3m", "Ia3d"
};

bool odd(int n) { return n % 2 != 0; }

} // namespace

std::string_view SpaceGroupSymbol(int n)
{
    // Group numbers start at 1, while the table starts at 0.
    return n >= 1 && n <= 230 ? Symbols[n - 1] : std::string_view{};
}

std::string_view CrystalSystem(int n)
{
    // The upper bound is 250, not 230, so 231..250 fall through to CUBIC.
    if (n < 1 || n > 250)
        return {};
    if (n <= 2)
        return "TRIC";
    if (n <= 15)
        return "MONO";
    if (n <= 74)
        return "ORTHO";
    if (n <= 142)
        return "TETRA";
    if (n <= 167)
        return "TRIGO";
    if (n <= 194)
        return "HEXA";
    return "CUBIC";
}

bool LatticeAdmits(char letter, int h, int k, int l)
{
    switch (letter) {
    case 'A': return !odd(k + l);
    case 'B': return !odd(l + h);
    case 'C': return !odd(h + k);
    case 'I': return !odd(h + k + l);
    case 'F': return !odd(h + k) && !odd(k + l) && !odd(l + h);
    // This is the obverse condition −h + k + l = 3n. A negative remainder is still nonzero, so (1
    // 0 0) gives −1 and is refused, while (1 0 1) gives 0 and passes.
    case 'R': return (k + l - h) % 3 == 0;
    default: return true;
    }
}

// Each branch returns the standard indices as a signed permutation of the user's. For "cab", (1 2
// 3) becomes (2 3 1).
Indices ToStandardSetting(std::string_view setting, int h, int k, int l, bool* known)
{
    if (known)
        *known = true;
    if (setting == "ac-b")
        return {h, -l, k};
    if (setting == "bca")
        return {l, h, k};
    if (setting == "ba-c")
        return {k, h, -l};
    if (setting == "cab")
        return {k, l, h};
    if (setting == "c-ba")
        return {l, -k, h};
    // known is cleared only for settings outside the six. "abc" is the identity and stays known.
    if (known && setting != "abc")
        *known = false;
    return {h, k, l};
}

char CentringInSetting(char standardLetter, std::string_view setting)
{
    // A, B, C name the axis left out of the centring translation; find the user's axis
    // whose index becomes the standard index of that axis.
    constexpr std::string_view axisLetters = "ABC";
    const std::size_t standardAxis = axisLetters.find(standardLetter);
    if (standardAxis == std::string_view::npos)
        return standardLetter;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // A unit index on one user axis shows which standard axis that axis becomes. For Cmcm in
        // "cab", standardAxis is 2 and (1 0 0) maps to (0 0 1), so user axis a takes the C and the
        // letter becomes A.
        const Indices s = ToStandardSetting(setting, axis == 0, axis == 1, axis == 2);
        const int index[] = {s.h, s.k, s.l};
        if (index[standardAxis] != 0)
            return axisLetters[axis];
    }
    // Never reached, because every result of ToStandardSetting, including the identity for unknown
    // settings, is a permutation, so some axis always matches.
    return standardLetter;
}

// The fields are bFromA, cFromA, alpha90, beta90 and gamma, in that order. Trigonal shares the
// hexagonal cell (b = a, γ = 120). Monoclinic fixes α and γ and leaves β free, matching unique
// axis b. TRIC and any unknown word fix nothing.
CellConstraint ConstraintOf(std::string_view system)
{
    if (system == "CUBIC")
        return {true, true, true, true, 90};
    if (system == "HEXA" || system == "TRIGO")
        return {true, false, true, true, 120};
    if (system == "TETRA")
        return {true, false, true, true, 90};
    if (system == "ORTHO")
        return {false, false, true, true, 90};
    if (system == "MONO")
        return {false, false, true, false, 90};
    return {};
}

} // namespace mirov::crystal
