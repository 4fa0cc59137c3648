/*
 * Moves the analysis parameters between the struct, the Param window's box texts and the parameter
 * file. StoredParameters holds the sixteen stored members as pointers to members, each either
 * int16_t or float. Every indexed access visits that variant, so the one table fixes the file
 * order: storedText, setStored, takeBoxes, the writer and the reader. Writing gives one list-form
 * line per member, with singles given as many digits as they need to read back exactly, then spare
 * zero lines. Reading lays the items that fit over the defaults and records the refused ones in
 * skipped. expandSettings copies what the peak expansion needs, choosing the bitmap or data
 * limits.
 */
#include "core/image/analysisparameters.hpp"

#include "core/common/filestore.hpp"
#include "core/common/listfile.hpp"
#include "core/common/numtext.hpp"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace mirov::image {

using P = AnalysisParameters;

// Index i here is line i of the file and box i of the Param window, so inserting or moving an
// entry changes which value every later line of an existing file is read into.
const std::array<StoredMember, StoredCount> StoredParameters = {
    &P::Nwidth, &P::Nheight, &P::Distangle, &P::Distratio,
    &P::HMin,   &P::KMin,    &P::HMax,      &P::KMax,
    &P::IminI,  &P::ImaxI,   &P::IminD,     &P::ImaxD,
    &P::Rmin,   &P::LsmRange, &P::MoveStep, &P::EdgeAvoid,
};

namespace {

// The file then has 16 + 9 = 25 lines; the reader stops after StoredCount items and never reaches
// these.
constexpr int SpareLines = 9;

// The value of one list-form line, as the reader takes it.
std::optional<double> lineValue(std::string_view line)
{
    return ListReader(std::string(line)).number();
}

// True only when the line reads as a number that narrows to exactly this float; a line that reads
// as no number, or rounds to another float, fails.
bool readsBackAs(const std::string& line, float v)
{
    const std::optional<double> read = lineValue(line);
    return read && toSingle(*read) == v;
}

// v rounded to `digits` significant decimal digits.
double decimalOf(float v, int digits)
{
    char buffer[32];
    // Scientific notation with digits - 1 fraction digits gives exactly `digits` significant
    // digits. The text is parsed back so that ListLine formats this rounded decimal rather than
    // the float itself.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, digits - 1);
    // Starts as v, so a failed parse leaves the unrounded value.
    double d = v;
    std::from_chars(buffer, written.ptr, d);
    return d;
}

// Plain number text of 7 digits where it reads back as v (4294962688 does not: its
// 4.294963E+09 is nearer 4294962944), else the decimal of 8 or 9 digits, which does.
std::string singleLine(float v)
{
    std::string line = ListLine().num(v).str();
    // Tries 8 digits, then 9, and stops at the first that reads back; 9 significant digits bring
    // back any finite float.
    for (int digits = 8; digits <= 9 && !readsBackAs(line, v); ++digits)
        line = ListLine().num(decimalOf(v, digits)).str();
    return line;
}

} // namespace

std::string storedText(const AnalysisParameters& p, int i)
{
    // at() throws std::out_of_range for i outside 0..15. The visited pointer's type picks
    // plainText's overload for int16_t or float.
    return std::visit([&p](auto member) { return plainText(p.*member); }, StoredParameters.at(i));
}

bool setStored(AnalysisParameters& p, int i, double v)
{
    return std::visit(
        [&p, v](auto member) {
            using T = std::remove_reference_t<decltype(p.*member)>;
            std::optional<T> value;
            if constexpr (std::is_same_v<T, float>)
                value = toSingle(v);
            else
                value = toInt16(v);
            // The member is written only when the conversion fitted, so a refused value leaves the
            // old one in place.
            if (value)
                p.*member = *value;
            return value.has_value();
        },
        StoredParameters.at(i));
}

std::vector<int> takeBoxes(AnalysisParameters& p, const std::array<std::string, StoredCount>& texts)
{
    std::vector<int> refused;
    // Each text is converted on its own, so one bad box does not stop the others. The range limit
    // comes after all are taken, so an out-of-range H or K box is clamped rather than refused.
    for (int i = 0; i < StoredCount; ++i)
        if (!setStored(p, i, valueOf(texts[i])))
            refused.push_back(i);
    limitReflectionRange(p);
    return refused;
}

// Only the minima's lower ends and the maxima's upper ends are touched: HMin -70 becomes -50,
// while HMin 70 stays 70.
void limitReflectionRange(AnalysisParameters& p)
{
    if (p.HMin < -50)
        p.HMin = -50;
    if (p.KMin < -50)
        p.KMin = -50;
    if (p.HMax > 50)
        p.HMax = 50;
    if (p.KMax > 50)
        p.KMax = 50;
}

std::string analysisParameterFileText(const AnalysisParameters& p)
{
    std::string text;
    for (const StoredMember& stored : StoredParameters) {
        // Not a float means the member is int16_t; that branch widens it to int for ListLine's
        // num.
        if (const auto* single = std::get_if<float P::*>(&stored))
            text += singleLine(p.**single);
        else
            text += ListLine().num(static_cast<int>(p.*std::get<int16_t P::*>(stored))).str();
    }
    for (int i = 0; i < SpareLines; ++i)
        text += ListLine().num(0.0f).str();
    return text;
}

AnalysisParameterFile readAnalysisParameters(std::string_view contents)
{
    AnalysisParameterFile file;
    ListReader reader{std::string(contents)};
    // Stops at sixteen items or at the end of the contents; a short file leaves the later
    // parameters at their defaults without listing them in skipped.
    for (int i = 0; i < StoredCount && !reader.atEnd(); ++i) {
        const std::optional<double> v = reader.number();
        if (!v)
            reader.text(); // past the item that is no number
        // An item that is no number, or a number outside its type's range, keeps the default and
        // puts its index in skipped.
        if (!v || !setStored(file.values, i, *v))
            file.skipped.push_back(i);
    }
    return file;
}

QString analysisParameterFilePath()
{
    return parameterFilePath(AnalysisParameterFileName);
}

AnalysisParameterFile loadAnalysisParameters(const QString& path)
{
    QByteArray bytes;
    if (!readWholeFile(path, bytes, 1 << 20))
        return {};
    return readAnalysisParameters(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::variant<AnalysisParameterFile, std::string> readAnalysisParameterFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "Cannot read the analysis parameter file " + path.toStdString() + ": " + file.errorString().toStdString()
            + ".";
    AnalysisParameterFile read = readAnalysisParameters(file.read(1 << 20).toStdString());
    // Unlike readAnalysisParameters alone, this path clamps the reflection range, as takeBoxes
    // does.
    limitReflectionRange(read.values);
    return read;
}

FileWrite saveAnalysisParameters(const QString& path, const AnalysisParameters& p)
{
    return writeFileAtomically(path, QByteArray::fromStdString(analysisParameterFileText(p)));
}

std::optional<double> pictureFontSize(double v)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(v > 0 && v <= 200))
        return std::nullopt;
    return v;
}

measure::ExpandSettings expandSettings(const AnalysisParameters& p, bool data, const measure::Box& centreBox,
                                       int width, int height, bool correct, float M)
{
    // The range is clamped again to the lattice's own ±Limit, whatever range the parameters carry.
    auto withinLattice = [](int v) {
        return std::clamp(v, -measure::ReflectionLattice::Limit, measure::ReflectionLattice::Limit);
    };
    measure::ExpandSettings s;
    s.HMin = withinLattice(p.HMin);
    s.HMax = withinLattice(p.HMax);
    s.KMin = withinLattice(p.KMin);
    s.KMax = withinLattice(p.KMax);
    s.Rmin = p.Rmin;
    s.EdgeAvoid = p.EdgeAvoid;
    // data picks the peak limits for a data file; otherwise the bitmap limits are used.
    s.Imin = data ? p.IminD : p.IminI;
    s.Imax = data ? p.ImaxD : p.ImaxI;
    s.LsmRange = p.LsmRange;
    s.centreX1 = static_cast<float>(centreBox.x1);
    s.centreY1 = static_cast<float>(centreBox.y1);
    s.centreX2 = static_cast<float>(centreBox.x2);
    s.centreY2 = static_cast<float>(centreBox.y2);
    s.width = width;
    s.height = height;
    s.correct = correct;
    s.Distangle = p.Distangle;
    s.Distratio = p.Distratio;
    s.M = M;
    return s;
}

} // namespace mirov::image
