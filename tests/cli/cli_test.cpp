// mirov-cli run as a process: its results, its refusals and its exit status.

#include "clirun.hpp"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

using namespace mirov::test;

namespace {

// An invalid JSON text gives an empty object, so later key lookups fail the checks instead of
// crashing.
QJsonObject json(const CliRun& run)
{
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

} // namespace

TEST(Cli, everyCommandHasItsHelp)
{
    EXPECT_EQ(runCli({"--help"}).status, 0);
    // Each subcommand's help must exit with 0, list its options and write nothing to stderr.
    for (const char* command : {"cell", "index", "simulate", "map", "measure"}) {
        const CliRun run = runCli({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_TRUE(run.out.contains("Options:")) << command;
        EXPECT_TRUE(run.err.isEmpty()) << command;
    }
}

// Bad arguments: status 2, one line on stderr, nothing on stdout.
TEST(Cli, badArgumentsAreRefusedInOneLine)
{
    const QStringList al = aluminium();
    const struct {
        QStringList args;
        const char* said;
    } cases[] = {
        {{}, "no command"},
        {{"bake"}, "unknown command"},
        {QStringList{"index"} + al + QStringList{"--zone", "1", "0", "0"}, "Unknown option --zone"},
        {QStringList{"index"} + al + QStringList{"--d", "10.7", "12.4"}, "--d needs 3 values"},
        {QStringList{"index"} + al + QStringList{"--d", "10.7", "x", "10.7", "--d-error", "0.2"}, "\"x\" is not one"},
        {QStringList{"index"} + al + QStringList{"--d", "10.7", "12.4", "10.7"}, "d-error limit is 0"},
        {QStringList{"index"} + al + QStringList{"--d", "1e39", "12.4", "10.7", "--d-error", "0.2"}, "beyond the range"},
        {{"cell", "--cell", "4", "4", "4", "90", "90", "90", "--setting", "xyz"}, "axis setting \"xyz\""},
        {{"cell", "--cell", "4", "4", "4", "90", "90", "90", "--sg", "231"}, "space-group number 231"},
        {{"cell", "--cell", "4", "0", "4", "90", "90", "90"}, "all six constants"},
        {{"cell", "--cell", "4", "4", "4", "120", "120", "120"}, "describe no cell"},
        {{"cell", "--cell", "4", "4", "4", "90", "90", "90", "--cell", "5", "5", "5", "90", "90", "90"}, "given twice"},
        {{"simulate", "--cell", "4", "4", "4", "90", "90", "90", "--zone", "0", "0", "1"}, "camera constant"},
        {{"simulate", "--cell", "4", "4", "4", "90", "90", "90", "--cconst", "20", "--zone", "0", "0", "0"},
         "zone axis has no length"},
    };
    // Argument errors must exit with 2, print exactly one stderr line containing the expected
    // phrase, and leave stdout empty.
    for (const auto& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        // Exactly one newline means the message is a single terminated line.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

// Files that cannot be read or written: status 1, and nothing half-written.
TEST(Cli, unreadableAndUnwritableFiles)
{
    // The folder and everything in it are removed when the test ends.
    QTemporaryDir folder;
    QFile garbage(folder.filePath("garbage.cel"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("4.05,4.05,\"F\"\n");
    garbage.close();
    // The png goes into a folder that does not exist, so writing it must fail.
    const QString png = folder.filePath("missing/pattern.png");
    const struct {
        QStringList args;
        const char* said;
    } cases[] = {
        {{"cell", "--cell-file", folder.filePath("none.cel")}, "Cannot read the cell file"},
        {{"cell", "--cell-file", garbage.fileName()}, "cannot be read"},
        {QStringList{"simulate"} + aluminium() + QStringList{"--zone", "0", "0", "1", "--png", png}, "Could not write"},
    };
    // File errors must exit with 1, which keeps them apart from argument errors with 2.
    for (const auto& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.status, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
    // A failed write must leave no partial file behind.
    EXPECT_FALSE(QFile::exists(png));
}

TEST(Cli, cellSpacingAndAngle)
{
    // For aluminium, a = 4.05, so d(111) = 4.05/√3 = 2.338 Å and D = 25.07/2.338 = 10.72 mm. The
    // planes (1 1 1) and (-1 -1 1) have cos = -1/3, which is 109.47°, so the reported 70.529 is
    // the acute angle between them.
    CliRun run = runCli({"cell", "--cell", "4.05", "4.05", "4.05", "90", "90", "90", "--sg", "225", "--hkl", "1", "1",
                         "1", "--cconst", "25.07", "--planes", "1", "1", "1", "-1", "-1", "1"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("space group 225 Fm3m")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("0.2469  0.2469  0.2469")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("d (A) 2.338   D (mm) 10.72")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("angle between the planes (deg.) 70.529")) << run.out.toStdString();

    // The group fixes b, c and the angles, as typing a into the Main window does.
    run = runCli({"cell", "--cell", "3", "1", "1", "1", "1", "1", "--sg", "221", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject o = json(run);
    EXPECT_EQ(o["cell"].toArray(), (QJsonArray{3.0, 3.0, 3.0, 90.0, 90.0, 90.0}));
    EXPECT_EQ(o["lattice"].toString(), "P");
    EXPECT_NEAR(o["reciprocal_cell"].toArray()[0].toDouble(), 1 / 3.0, 1e-6);
}

// A CIF file gives the crystal; a setting the program cannot express is converted and said.
TEST(Cli, cellFromCif)
{
    CliRun run = runCli({"cell", "--cif", QString(MIROV_EXAMPLES) + "/aluminium.cif", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(json(run)["space_group"].toInt(), 225);
    EXPECT_EQ(json(run)["lattice"].toString(), "F");
    // A CIF file already in a setting the program uses produces no notes on stderr.
    EXPECT_EQ(run.err, "");

    QTemporaryDir folder;
    QFile cif(folder.filePath("two.cif"));
    ASSERT_TRUE(cif.open(QIODevice::WriteOnly));
    // Two data blocks: the first is monoclinic in the P 1 21/n 1 setting of group 14, the second
    // is cubic group 229.
    cif.write("data_first\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
              "_cell_angle_beta 100\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1 21/n 1'\n"
              "data_second\n_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n_cell_angle_alpha 90\n"
              "_cell_angle_beta 90\n_cell_angle_gamma 90\n_space_group_IT_number 229\n");
    cif.close();
    run = runCli({"cell", "--cif", cif.fileName(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(json(run)["space_group"].toInt(), 14);
    // Without --block the first block is used, and both that choice and the setting conversion are
    // reported on stderr.
    EXPECT_TRUE(run.err.contains("block first is taken")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("converted to the standard setting P 1 21/c 1")) << run.err.toStdString();
    run = runCli({"cell", "--cif", cif.fileName(), "--block", "second", "--json"});
    EXPECT_EQ(json(run)["lattice"].toString(), "I");

    const struct {
        QStringList args;
        int status;
        const char* said;
    } refused[] = {
        {{"cell", "--cif", cif.fileName(), "--block", "third"}, 1, "no block named third"},
        {{"cell", "--cif", folder.filePath("none.cif")}, 1, "Cannot read"},
        {{"cell", "--cif", QString(MIROV_EXAMPLES) + "/al_0-11.bmp"}, 1, "cannot be read as a CIF file"},
        {{"cell", "--cif", cif.fileName(), "--cell-file", cif.fileName()}, 2, "--cif FILE"},
        {{"cell", "--cell", "4", "4", "4", "90", "90", "90", "--block", "first"}, 2, "--block names"},
    };
    for (const auto& c : refused) {
        run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
}

TEST(Cli, indexAluminiumAsJson)
{
    // At 25.07 mm·Å, 10.7 mm matches the eight {111} reflections (D 10.72) and 12.4 mm matches the
    // six {200} (D 25.07/2.025 = 12.38). This explains the expected candidate counts.
    const CliRun run = runCli(QStringList{"index"} + aluminium()
                              + QStringList{"--d", "10.7", "12.4", "10.7", "--d-error", "0.2", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject o = json(run);
    EXPECT_EQ(o["d1_candidates"].toArray().size(), 8);
    EXPECT_EQ(o["d2_candidates"].toArray().size(), 6);
    const QJsonArray solutions = o["solutions"].toArray();
    ASSERT_EQ(solutions.size(), 24);
    EXPECT_EQ(solutions[0].toObject()["zone"].toArray(), (QJsonArray{0, 1, -1}));
    // The camera constant read back from the output is compared within four float ULPs.
    EXPECT_FLOAT_EQ(static_cast<float>(o["camera_constant"].toDouble()), 25.07f);
}

// Negative numbers are values; the spots come as CSV, and as a picture of the size asked.
TEST(Cli, simulateSpotsAndPicture)
{
    CliRun run = runCli(QStringList{"simulate"} + aluminium() + QStringList{"--zone", "0", "1", "-1"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.lines();
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines[0], "h,k,l,x_mm,y_mm,S,absent");
    // 2 0 0 and 1 0 0 both lie in zone [0 1 -1] (0·h + 1·k - 1·l = 0), but F centring forbids
    // mixed parity, so only 2 0 0 appears, with absent 0.
    EXPECT_TRUE(lines.contains(QRegularExpression("^2,0,0,[-0-9.e]+,[-0-9.e]+,[-0-9.e]+,0$")));
    EXPECT_FALSE(lines.contains(QRegularExpression("^1,0,0,"))); // F centring

    QTemporaryDir folder;
    const QString png = folder.filePath("al.png");
    // --size sets both sides of the picture, and drawing the indices must add nothing to stderr.
    run = runCli(QStringList{"simulate"} + aluminium()
                 + QStringList{"--zone", "0", "1", "-1", "--png", png, "--size", "300", "--indices"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(QImage(png).size(), QSize(300, 300));
}

// Directions around [0 1 -1]: [-1 1 -1] lies 35.26° from it and [1 1 1] at right angles;
// negative tilts are values.
TEST(Cli, mapDirectionsAndPicture)
{
    const QStringList cell = {"--cell", "4.05", "4.05", "4.05", "90", "90", "90", "--sg", "225"};
    CliRun run = runCli(QStringList{"map"} + cell + QStringList{"--zone", "0", "1", "-1", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    std::map<QString, double> theta;
    // Each direction's polar angle is keyed by its indices joined with spaces, such as "1 1 1".
    for (const QJsonValue v : json(run)["directions"].toArray()) {
        const QJsonObject d = v.toObject();
        QStringList uvw;
        for (const QJsonValue i : d["uvw"].toArray())
            uvw << QString::number(i.toInt());
        theta[uvw.join(' ')] = d["theta"].toDouble();
    }
    // [-1 1 -1]·[0 1 -1] = 2 and the lengths are √3 and √2, so cos = 2/√6 gives 35.26°. [1 1 1]·[0
    // 1 -1] = 0 gives 90°.
    EXPECT_NEAR(theta["-1 1 -1"], 35.264, 0.01);
    EXPECT_NEAR(theta["1 1 1"], 90, 0.01);
    double tilted111 = 0;
    run = runCli(QStringList{"map"} + cell + QStringList{"--zone", "0", "1", "-1", "--tilt", "-120", "5", "0"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // In the CSV output the polar angle is the fourth field, after u, v and w.
    for (const QString& line : run.lines())
        if (line.startsWith("1,1,1,"))
            tilted111 = line.section(',', 3, 3).toDouble();
    EXPECT_GT(std::abs(tilted111 - 90), 1); // the tilt moved it

    EXPECT_EQ(runCli(QStringList{"map"} + cell + QStringList{"--zone", "0", "1", "-1", "--ranges", "16", "1", "1"}).status, 2);
    QTemporaryDir folder;
    const QString png = folder.filePath("map.png");
    run = runCli(QStringList{"map"} + cell + QStringList{"--zone", "0", "1", "-1", "--png", png});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Without --size the map picture is 480 × 480.
    EXPECT_EQ(QImage(png).size(), QSize(480, 480));
}

// The sample pattern from its raw data: the distances of aluminium 1 1 1 and 2 0 0.
TEST(Cli, measureTheSampleData)
{
    const QString data = QString(MIROV_EXAMPLES) + "/al_0-11_1024x1024.raw";
    const QStringList marks = {"--magnification", "0.1", "--centre", "511.3", "497.6", "--spot1", "544.9", "395.8",
                               "--spot2", "629.7", "461.4", "--refine", "--json"};
    // The marks give D(111) of about 10.72 and D(200) of about 12.38. The angle between 1 1 1 and
    // 2 0 0 is arccos(1/√3) = 54.74°.
    CliRun run = runCli(QStringList{"measure", "--data", data, "--data-size", "1024", "1024"} + marks);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonArray d = json(run)["distances"].toArray();
    EXPECT_NEAR(d[0].toDouble(), 10.722, 0.01);
    EXPECT_NEAR(d[1].toDouble(), 12.380, 0.01);
    EXPECT_NEAR(json(run)["angle"].toDouble(), 54.74, 0.05);

    // The expansion with parameters from a file: a reflection range of ±2 measures at most 25.
    QTemporaryDir folder;
    QFile parameters(folder.filePath("params"));
    ASSERT_TRUE(parameters.open(QIODevice::WriteOnly));
    // The test expects a reflection range of ±2, which gives 5 × 5 = 25 index pairs at most. That
    // is why found is capped at 25.
    parameters.write("1024\n1024\n25\n1\n-2\n-2\n2\n2\n");
    parameters.close();
    run = runCli(QStringList{"measure", "--data", data, "--data-size", "1024", "1024", "--expand", "--parameters",
                             parameters.fileName()}
                 + marks);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject e = json(run)["expand"].toObject();
    EXPECT_NEAR(e["d1"].toObject()["mean"].toDouble(), 10.722, 0.02);
    const qsizetype found = e["reflections"].toArray().size();
    EXPECT_GT(found, 5);
    EXPECT_LE(found, 25);
    const QString unwritable = folder.filePath("missing/intensities.txt");

    const struct {
        QStringList args;
        int status;
        const char* said;
    } refused[] = {
        {QStringList{"measure", "--data", data} + marks, 2, "--data-size"},
        {QStringList{"measure", "--data", data, "--data-size", "2048", "2048"} + marks, 1, "cannot be read"},
        {QStringList{"measure", "--bitmap", data} + marks, 1, "cannot be read"},
        {QStringList{"measure", "--data", data, "--data-size", "1024", "1024", "--expand", "--parameters", "/none"} + marks,
         1, "Cannot read the analysis parameter file"},
        {{"measure", "--bitmap", QString(MIROV_EXAMPLES) + "/al_0-11.bmp", "--magnification", "0.1", "--centre", "5000",
          "5000", "--spot1", "1", "1", "--spot2", "2", "2"},
         2, "outside the recording"},
        {QStringList{"measure", "--data", data, "--data-size", "1024", "1024", "--layout", "four"} + marks, 2,
         "belong to --intensities"},
        {QStringList{"measure", "--data", data, "--data-size", "1024", "1024", "--intensities", unwritable} + marks, 2,
         "camera"},
        {QStringList{"measure", "--data", data, "--data-size", "1024", "1024", "--cconst", "25", "--intensities",
                     unwritable, "--layout", "pairs"} + marks,
         2, "plain, friedel or four"},
        {QStringList{"measure", "--data", data, "--data-size", "1024", "1024", "--cconst", "25", "--intensities",
                     unwritable} + marks,
         1, "Could not write"},
    };
    // Unlike the earlier tables, these refusals are not required to fit on one line.
    for (const auto& c : refused) {
        run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
    }
    // Even an intensities write that fails must leave no file behind.
    EXPECT_FALSE(QFile::exists(unwritable));
}

// The same recording as a camera image gives the same numbers: the raw data as an MRC file
// (its first row at the bottom), the bitmap as a PNG picture.
TEST(Cli, measureCameraImages)
{
    QTemporaryDir folder;
    const QString raw = QString(MIROV_EXAMPLES) + "/al_0-11_1024x1024.raw";
    QFile data(raw);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    // The raw data holds 1024 × 1024 two-byte values, so each row is 2048 bytes.
    const QByteArray values = data.read(1024 * 1024 * 2);
    QByteArray mrc(1024, '\0');
    // An MRC header starts with the column, row and section counts and the mode. In the MRC
    // standard, mode 1 means 16-bit signed integers.
    const int32_t header[] = {1024, 1024, 1, 1};
    std::memcpy(mrc.data(), header, sizeof header);
    std::memcpy(mrc.data() + 208, "MAP \x44\x44", 6);
    // MRC stores its first row at the bottom, so the raw rows are appended last to first to show
    // the same picture.
    for (int row = 1023; row >= 0; --row)
        mrc += values.mid(row * 2048, 2048);
    QFile mrcFile(folder.filePath("sample.mrc"));
    ASSERT_TRUE(mrcFile.open(QIODevice::WriteOnly));
    mrcFile.write(mrc);
    mrcFile.close();
    const QString bitmap = QString(MIROV_EXAMPLES) + "/al_0-11.bmp";
    // The bitmap is saved as an 8-bit grey PNG, which the Qt path copies without colour
    // conversion.
    ASSERT_TRUE(QImage(bitmap).convertToFormat(QImage::Format_Grayscale8).save(folder.filePath("sample.png")));

    const QStringList marks = {"--magnification", "0.1", "--centre", "511.3", "497.6", "--spot1", "544.9", "395.8",
                               "--spot2", "629.7", "461.4", "--refine", "--expand", "--json"};
    const struct {
        QStringList camera, original;
    } cases[] = {
        {{"--image", mrcFile.fileName()}, {"--data", raw, "--data-size", "1024", "1024"}},
        {{"--image", folder.filePath("sample.png")}, {"--bitmap", bitmap}},
    };
    for (const auto& c : cases) {
        const CliRun camera = runCli(QStringList{"measure"} + c.camera + marks);
        const CliRun original = runCli(QStringList{"measure"} + c.original + marks);
        ASSERT_EQ(camera.status, 0) << camera.err.toStdString();
        ASSERT_EQ(original.status, 0) << original.err.toStdString();
        // The camera image and its original format must give byte-identical JSON, expansion
        // included.
        EXPECT_EQ(camera.out.toStdString(), original.out.toStdString()) << c.camera.join(' ').toStdString();
    }
    // A headerless raw file is claimed by no reader, so it reaches the Qt path and is refused with
    // 1.
    const CliRun refused = runCli(QStringList{"measure", "--image", raw} + marks);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("is not an image the program reads")) << refused.err.toStdString();
    // --page 2 asks for a second section of a one-section MRC file, which is refused with 1.
    const CliRun page = runCli(QStringList{"measure", "--image", mrcFile.fileName(), "--page", "2"} + marks);
    EXPECT_EQ(page.status, 1);
    EXPECT_TRUE(page.err.contains("it has 1 section, not a section 2")) << page.err.toStdString();
}
