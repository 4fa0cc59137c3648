// The analysis parameter file, read from a file as the image window does, and the
// sixteen boxes of the Param window (the input's first sixteen lines as their texts).
// Items not taken keep their defaults and are listed; every value taken fits its
// variable; the written file reads back exactly. Boxes that are refused keep their
// values, the others take their numbers, and the reflection range stays within +-50.

#include "fuzzcheck.hpp"

#include "core/common/numtext.hpp"
#include "core/image/analysisparameters.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using namespace mirov;
using namespace mirov::image;

namespace {

double stored(const AnalysisParameters& p, int i)
{
    return std::visit([&p](auto member) { return static_cast<double>(p.*member); }, StoredParameters.at(i));
}

bool isSingle(int i) { return std::holds_alternative<float AnalysisParameters::*>(StoredParameters.at(i)); }

void checkFile(std::string_view contents, const AnalysisParameterFile& file)
{
    const AnalysisParameters defaults;
    FUZZ_CHECK(std::is_sorted(file.skipped.begin(), file.skipped.end()));
    FUZZ_CHECK(std::adjacent_find(file.skipped.begin(), file.skipped.end()) == file.skipped.end());
    for (int i : file.skipped) {
        FUZZ_CHECK(i >= 0 && i < StoredCount);
        FUZZ_CHECK(stored(file.values, i) == stored(defaults, i));
    }
    for (int i = 0; i < StoredCount; ++i)
        FUZZ_CHECK(std::isfinite(stored(file.values, i)));
    FUZZ_CHECK(file.values.Izero == defaults.Izero && file.values.NforMax == defaults.NforMax);
    if (contents.find_first_not_of(" \t\r\n") == std::string_view::npos)
        FUZZ_CHECK(file.values == defaults && file.skipped.empty());

    const AnalysisParameterFile again = readAnalysisParameters(analysisParameterFileText(file.values));
    FUZZ_CHECK(again.values == file.values && again.skipped.empty());
}

void checkBoxes(const AnalysisParameters& before, std::string_view input)
{
    std::array<std::string, StoredCount> texts;
    for (std::string& text : texts) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        text = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    AnalysisParameters p = before;
    const std::vector<int> refused = takeBoxes(p, texts);
    AnalysisParameters limited = before;
    limitReflectionRange(limited);
    for (int i = 0; i < StoredCount; ++i) {
        const double v = valueOf(texts[i]);
        if (std::find(refused.begin(), refused.end(), i) != refused.end()) {
            FUZZ_CHECK(stored(p, i) == stored(limited, i));
            FUZZ_CHECK(!std::isfinite(v) || std::abs(v) > (isSingle(i) ? 3e38 : 32767));
        } else if (isSingle(i)) {
            FUZZ_CHECK(stored(p, i) == static_cast<float>(v));
        } else if (i < 4 || i >= 8) { // the reflection range is limited afterwards
            FUZZ_CHECK(std::abs(stored(p, i) - v) <= 0.5);
        }
    }
    FUZZ_CHECK(p.HMin >= -50 && p.KMin >= -50 && p.HMax <= 50 && p.KMax <= 50);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFolder folder;
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const AnalysisParameterFile file = loadAnalysisParameters(folder.write(AnalysisParameterFileName, data, size));
    const AnalysisParameterFile direct = readAnalysisParameters(contents);
    FUZZ_CHECK(file.values == direct.values && file.skipped == direct.skipped);
    checkFile(contents, file);
    checkBoxes(file.values, contents);
    return 0;
}
