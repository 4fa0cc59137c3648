// CIF files. Whatever the bytes, the reader returns: a file without a crystal says why, a
// block without a crystal says why, and a crystal is one the Main window would take.

#include "fuzzcheck.hpp"

#include "core/crystal/cif.hpp"
#include "core/crystal/crystal.hpp"

#include <cmath>
#include <cstdint>
#include <string_view>

using namespace mirov::crystal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const CifRead read = ReadCif(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.cif");
    FUZZ_CHECK(read.blocks.empty() != read.problem.empty());
    for (const CifBlock& block : read.blocks) {
        FUZZ_CHECK(block.crystal.has_value() == block.problem.empty());
        if (!block.crystal)
            continue;
        FUZZ_CHECK(MakeCrystal(block.crystal->description, block.crystal->description.lattice).crystal);
        for (const Atom& atom : block.crystal->atoms)
            for (double v : atom.position)
                FUZZ_CHECK(!std::isinf(v));
    }
    return 0;
}
