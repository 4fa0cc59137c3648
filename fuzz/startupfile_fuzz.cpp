// The start-up parameter file, read from a file as at start-up. Whatever it holds, the
// magnifications taken are finite Singles, the table holds at most its capacity of
// distinct camera lengths of 1 to 32767 mm, and no table comes without a default
// magnification. What the writer makes of the result reads back as a sound file.

#include "fuzzcheck.hpp"

#include "core/state/startupfile.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <set>

using namespace mirov;

namespace {

void checkTable(const MagnificationTable& table)
{
    FUZZ_CHECK(table.MagCount() >= 0 && table.MagCount() <= MagnificationTable::Capacity);
    std::set<int16_t> lengths;
    for (int i = 1; i <= table.MagCount(); ++i) {
        FUZZ_CHECK(table.CLengthTable(i) >= 1);
        FUZZ_CHECK(lengths.insert(table.CLengthTable(i)).second);
        FUZZ_CHECK(std::isfinite(table.MagTable(i)));
    }
}

// Within the 7 digits the writer gives a Single.
bool near(float a, float b) { return std::abs(a - b) <= std::abs(b) * 1e-6f + FLT_TRUE_MIN; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFolder folder;
    const StartupFile file = readStartupFile(folder.write(StartupFileName, data, size));
    FUZZ_CHECK(file.found);
    checkTable(file.table);
    if (!file.ImageMagO) {
        FUZZ_CHECK(file.table.MagCount() == 0);
        return 0;
    }
    FUZZ_CHECK(std::isfinite(*file.ImageMagO));

    const QString rewritten = folder.path("rewritten");
    static_cast<void>(writeStartupFile(rewritten, *file.ImageMagO, file.table));
    const StartupFile again = readStartupFile(rewritten);
    FUZZ_CHECK(again.problem.isEmpty() && again.ImageMagO && near(*again.ImageMagO, *file.ImageMagO));
    FUZZ_CHECK(again.table.MagCount() == file.table.MagCount());
    for (int i = 1; i <= file.table.MagCount(); ++i) {
        FUZZ_CHECK(again.table.CLengthTable(i) == file.table.CLengthTable(i));
        FUZZ_CHECK(near(again.table.MagTable(i), file.table.MagTable(i)));
    }
    return 0;
}
