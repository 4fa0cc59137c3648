/*
 * Checks the analysis parameter set: how each of the StoredCount values is shown as text, written
 * to a file of CRLF lines, and read back from such a file or from the edit boxes. Reading keeps
 * the default for any item that fails and reports that item's index. The tests therefore compare
 * both the resulting values and the list of skipped or refused indices. ImaxD is the value whose
 * shown text needs more digits in the file to round-trip. The disk test checks the byte layout and
 * that saving into a missing folder fails without creating the folder.
 */
#include "core/image/analysisparameters.hpp"

#include "core/common/numtext.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <random>

using namespace mirov::image;

namespace {

// The defaults as written to the file. ImaxD needs more than 7 digits (see below).
const std::string DefaultFile = "1344\r\n1030\r\n25\r\n0.982\r\n-50\r\n-50\r\n50\r\n50\r\n"
                                "0\r\n256\r\n0\r\n4294962700\r\n2\r\n0\r\n32\r\n0\r\n"
                                "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";

// Starts from the defaults and applies one lambda, so each expected value names only the fields
// that differ.
AnalysisParameters changed(const std::function<void(AnalysisParameters&)>& change)
{
    AnalysisParameters p;
    change(p);
    return p;
}

// The text each box shows for the defaults, as storedText gives it. takingTheBoxes overwrites only
// the typed indices.
std::array<std::string, StoredCount> defaultTexts()
{
    std::array<std::string, StoredCount> texts;
    for (int i = 0; i < StoredCount; ++i)
        texts[i] = storedText(AnalysisParameters{}, i);
    return texts;
}

} // namespace

TEST(AnalysisParametersTest, defaultsAsTextAndFile)
{
    const char* shown[StoredCount] = {"1344", "1030", "25", "0.982", "-50", "-50", "50",  "50",
                                      "0",    "256",  "0",  "4.294963E+09", "2", "0", "32", "0"};
    for (int i = 0; i < StoredCount; ++i)
        EXPECT_EQ(storedText(AnalysisParameters{}, i), shown[i]) << i;
    EXPECT_EQ(AnalysisParameters{}.Izero, 0.0f);
    EXPECT_EQ(AnalysisParameters{}.NforMax, 0.0f);
    EXPECT_EQ(analysisParameterFileText({}), DefaultFile);

    // Why ImaxD gets more digits: its 7-digit text reads back as the next float up.
    EXPECT_EQ(static_cast<float>(mirov::valueOf("4.294963E+09")), 4294962944.0f);
    EXPECT_EQ(static_cast<float>(mirov::valueOf("4294962700")), 4294962688.0f);
}

// Any finite single and any 16-bit integer comes back from the file exactly.
TEST(AnalysisParametersTest, fileRoundTripsEveryValue)
{
    // Seed 7 keeps the 20000 cases the same on every run. The random bit patterns reach any finite
    // float, and NaN or infinity is simply drawn again.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> int16(-32768, 32767);
    for (int n = 0; n < 20000; ++n) {
        AnalysisParameters p;
        float single;
        do
            single = std::bit_cast<float>(static_cast<uint32_t>(random()));
        while (!std::isfinite(single));
        p.ImaxD = single;
        // Distratio walks up from just above 1 in steps of 1e-7, close to the float spacing there,
        // so neighbouring values must keep distinct texts.
        p.Distratio = std::nextafter(1.0f, 2.0f) + static_cast<float>(n) * 1e-7f;
        p.HMin = static_cast<int16_t>(int16(random));
        p.MoveStep = static_cast<int16_t>(int16(random));
        // Compares the whole struct, so a field written to the wrong line also fails.
        ASSERT_EQ(readAnalysisParameters(analysisParameterFileText(p)).values, p)
            << "ImaxD " << single << " file " << analysisParameterFileText(p);
    }
}

// Items separated by commas or line ends, as the list form reads them; an item that is
// there but not taken keeps its default and is listed as skipped.
TEST(AnalysisParametersTest, readerKeepsDefaultsForWhatFails)
{
    const struct {
        const char* name;
        std::string contents;
        AnalysisParameters expected;
        std::vector<int> skipped;
    } cases[] = {
        {"empty", "", {}, {}},
        {"first two lines", "640\r\n480\r\n", changed([](auto& p) { p.Nwidth = 640; p.Nheight = 480; }), {}},
        {"LF only, no last line end", "640\n480", changed([](auto& p) { p.Nwidth = 640; p.Nheight = 480; }), {}},
        {"garbage keeps its place, a blank line holds no item",
         "abc\r\n480\r\n12x\r\n\r\n\"7\"\r\n-7\r\n",
         changed([](auto& p) { p.Nheight = 480; p.HMin = -7; }), {0, 2, 3}},
        {"items on one line", "100,200,30\r\n",
         changed([](auto& p) { p.Nwidth = 100; p.Nheight = 200; p.Distangle = 30; }), {}},
        {"commas and line ends mixed, an empty item keeps its place", "100,,30\r\n0.99\r\n-20, 5\r\n",
         changed([](auto& p) { p.Nwidth = 100; p.Distangle = 30; p.Distratio = 0.99f; p.HMin = -20; p.KMin = 5; }),
         {1}},
        {"beyond 16 bits or a single", "40000\r\n-32769\r\n1E+39\r\n", {}, {0, 1, 2}},
        {"16-bit ends, halves to even", "32767\r\n-32768\r\n2.5\r\n0.5\r\n2.5\r\n3.5\r\n",
         changed([](auto& p) {
             p.Nwidth = 32767; p.Nheight = -32768; p.Distangle = 2.5f; p.Distratio = 0.5f;
             // HMin and KMin take 2.5 and 3.5 as 2 and 4, because halves go to the even integer,
             // while the real fields keep 2.5 and 0.5.
             p.HMin = 2; p.KMin = 4;
         }), {}},
        {"not limited", "1\r\n1\r\n1\r\n1\r\n-60\r\n-51\r\n51\r\n70\r\n",
         changed([](auto& p) {
             p.Nwidth = p.Nheight = 1; p.Distangle = p.Distratio = 1;
             // -60 and 70 lie outside ±50 yet are read as written: the file reader does not apply
             // the limit that the boxes do.
             p.HMin = -60; p.KMin = -51; p.HMax = 51; p.KMax = 70;
         }), {}},
        {"lines after 16 ignored", DefaultFile.substr(0, DefaultFile.size() - 3) + "9\r\nx\r\n", {}, {}},
    };
    for (const auto& c : cases) {
        // Each case checks both the values and the skipped indices, so an item taken at the wrong
        // position shows in one or the other.
        const AnalysisParameterFile file = readAnalysisParameters(c.contents);
        EXPECT_EQ(file.values, c.expected) << c.name;
        EXPECT_EQ(file.skipped, c.skipped) << c.name;
    }
}

TEST(AnalysisParametersTest, takingTheBoxes)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, const char*>> typed; // stored index, text
        AnalysisParameters expected;
        // Indices whose text could not be stored; those fields keep the value they had.
        std::vector<int> refused;
    } cases[] = {
        {"unchanged texts", {}, {}, {}},
        {"range limited", {{4, "-60"}, {7, "70"}}, {}, {}},
        {"limits only outward", {{4, "49"}, {5, "-51"}, {6, "-49"}, {7, "51"}},
         changed([](auto& p) { p.HMin = 49; p.HMax = -49; }), {}},
        {"halves to even", {{14, "2.5"}, {15, "3.5"}, {13, "-0.5"}},
         changed([](auto& p) { p.MoveStep = 2; p.EdgeAvoid = 4; p.LsmRange = 0; }), {}},
        {"value of a text", {{2, " 12.5deg"}, {3, "abc"}, {12, ""}},
         changed([](auto& p) { p.Distangle = 12.5f; p.Distratio = 0; p.Rmin = 0; }), {}},
        {"refused keep their value, the rest are taken", {{0, "70000"}, {1, "640"}, {11, "1e39"}, {15, "-40000"}},
         changed([](auto& p) { p.Nheight = 640; }), {0, 11, 15}},
    };
    // In these cases the four bounds at indices 4 to 7 are held within -50..50. -60 and 70 come
    // back as -50 and 50, and -51 leaves KMin at -50. 49 and -49 are taken as typed even though
    // the minimum then exceeds the maximum.
    for (const auto& c : cases) {
        // Each case starts from the default texts, so only the typed indices differ from what the
        // boxes would show.
        std::array<std::string, StoredCount> texts = defaultTexts();
        for (const auto& [i, text] : c.typed)
            texts[i] = text;
        AnalysisParameters p;
        // p starts at the value the default ImaxD text reads back as, so an untouched box leaves p
        // unchanged.
        p.ImaxD = 4294962944.0f; // what the default's box text gives
        AnalysisParameters expected = c.expected;
        // A case that leaves ImaxD at its default expects the box value instead. The shown
        // 4.294963E+09 reads as 4294962944, not as the default 4294962688.
        if (expected.ImaxD == AnalysisParameters{}.ImaxD)
            expected.ImaxD = 4294962944.0f;
        EXPECT_EQ(takeBoxes(p, texts), c.refused) << c.name;
        EXPECT_EQ(p, expected) << c.name;
    }
}

TEST(AnalysisParametersTest, fileOnDisk)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(AnalysisParameterFileName);
    // A missing file yields the defaults rather than a failure.
    EXPECT_EQ(loadAnalysisParameters(path).values, AnalysisParameters{}); // no file

    // 65535 is exact in a float, so its file text can be compared byte for byte below.
    const AnalysisParameters p = changed([](auto& p) { p.Nwidth = 2048; p.Distratio = 1.01f; p.ImaxD = 65535; });
    ASSERT_TRUE(saveAnalysisParameters(path, p));
    EXPECT_EQ(loadAnalysisParameters(path).values, p);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("2048\r\n1030\r\n25\r\n1.01\r\n")) << bytes.toStdString();
    // 25 lines in all, each ended by CRLF: the 16 stored items followed by nine zero lines.
    EXPECT_EQ(bytes.count("\r\n"), 25);
    EXPECT_TRUE(bytes.endsWith("\r\n65535\r\n2\r\n0\r\n32\r\n0\r\n" + QByteArray("0\r\n").repeated(9)));

    // Saving into a folder that does not exist fails, and the next check shows the folder is not
    // created along the way.
    EXPECT_FALSE(saveAnalysisParameters(folder.filePath("missing/") + AnalysisParameterFileName, p));
    EXPECT_FALSE(QDir(folder.filePath("missing")).exists());
}

TEST(AnalysisParametersTest, pictureFontSize)
{
    // Usable sizes run from just above 0 up to 200 inclusive. 200.5 and 1e300 are refused, as are
    // 0 and negative sizes.
    const std::pair<double, bool> cases[] = {{-3, false}, {0, false}, {0.5, true}, {12, true},
                                             {200, true}, {200.5, false}, {1e300, false}};
    for (auto [size, usable] : cases)
        EXPECT_EQ(pictureFontSize(size).has_value(), usable) << size;
}
