// The cell parameter file. A refused file gives a reason and no description (the Main
// window then changes nothing); an accepted one holds finite constants, a known letter
// and setting, and writes a file that reads back to the same text.

#include "fuzzcheck.hpp"

#include "core/common/numtext.hpp"
#include "core/crystal/cellfile.hpp"
#include "core/crystal/spacegroups.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

using namespace mirov;
using namespace mirov::crystal;

namespace {

bool sound(const CellDescription& d)
{
    const double numbers[] = {d.a, d.b, d.c, d.alpha, d.beta, d.gamma};
    return std::all_of(std::begin(numbers), std::end(numbers), [](double v) { return std::isfinite(v); }) &&
           std::find(LatticeLetters.begin(), LatticeLetters.end(), std::string_view(&d.lattice, 1)) !=
               LatticeLetters.end() &&
           std::find(AxisSettings.begin(), AxisSettings.end(), d.axisSetting) != AxisSettings.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const CellFileRead read = ReadCellFile(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(read.description.has_value() == read.problem.empty());
    if (!read.description)
        return 0;
    const CellDescription& d = *read.description;
    FUZZ_CHECK(sound(d));

    const std::string written = CellFileText(d);
    const CellFileRead again = ReadCellFile(written);
    FUZZ_CHECK(again.description && again.problem.empty());
    const CellDescription& e = *again.description;
    FUZZ_CHECK(e.lattice == d.lattice && e.spaceGroup == d.spaceGroup && e.axisSetting == d.axisSetting);
    FUZZ_CHECK(e.a == valueOf(plainText(d.a)) && e.gamma == valueOf(plainText(d.gamma)));
    FUZZ_CHECK(CellFileText(e) == written);
    return 0;
}
