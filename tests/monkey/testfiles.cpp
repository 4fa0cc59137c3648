/*
 * Builds a temporary tree with a "files" folder, which holds generated good and bad answers plus
 * two copied example files, and a "params" folder seeded from the good startup and analysis files.
 * The constructor does all the writing and folds every failure into ok_; the short-circuiting &&
 * stops all further writes after the first failure. Afterwards openName and saveName draw dialog
 * answers with Dice, and path turns an answer into a location under the files folder. The
 * QTemporaryDir removes the whole tree when the object goes.
 */
#include "testfiles.hpp"

#include "core/crystal/cellfile.hpp"
#include "core/image/analysisparameters.hpp"
#include "core/state/startupfile.hpp"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <array>
#include <cmath>
#include <random>

namespace mirov::test {

namespace {

constexpr int Side = 64; // of the small bitmap and the raw data

// A lattice of round spots around the centre, 0 .. 1.
double spots(int x, int y)
{
    double v = 0;
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k) {
            // Spot centres form a skewed lattice, cx = 32 + 12h + 5k and cy = 32 + 11k. Each adds
            // a Gaussian exp(-r²/4): weight 1 at the centre spot (32, 32) and 0.5 elsewhere, so
            // (44, 32) peaks near 0.5.
            const double cx = Side / 2 + 12 * h + 5 * k, cy = Side / 2 + 11 * k;
            const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            v += (h == 0 && k == 0 ? 1.0 : 0.5) * std::exp(-r2 / 4);
        }
    // Clipping keeps overlapping tails within 0..1, the range that rawSpots and spotsBitmap scale
    // from.
    return std::min(v, 1.0);
}

template <class T> QByteArray rawSpots(double scale)
{
    QByteArray bytes;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            // The value is 10 + scale·spots, so 2-byte data with scale 20000 peaks at 20010, below
            // 32767. 4-byte data with scale 2e9 peaks at 2000000010, below 2147483647. The bytes
            // are little-endian on any host.
            const T v = qToLittleEndian(static_cast<T>(10 + scale * spots(x, y)));
            bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
        }
    return bytes;
}

QByteArray spotsBitmap()
{
    QImage picture(Side, Side, QImage::Format_RGB32);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const int g = static_cast<int>(20 + 235 * spots(x, y));
            picture.setPixel(x, y, qRgb(g, g, g));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

// A bitmap header that claims 60000 × 60000 pixels and holds none.
QByteArray absurdBitmap()
{
    // The first 54 bytes are the BMP file and info headers. Width and height sit at offsets 18 and
    // 22, so this header promises a huge picture with no pixel data behind it.
    QByteArray b = spotsBitmap().left(54);
    const qint32 side = qToLittleEndian<qint32>(60000);
    b.replace(18, 4, reinterpret_cast<const char*>(&side), 4);
    b.replace(22, 4, reinterpret_cast<const char*>(&side), 4);
    return b;
}

QByteArray garbage()
{
    QByteArray b;
    // A fixed seed gives the same garbage in every run.
    std::mt19937 bytes(7);
    for (int i = 0; i < 4096; ++i)
        b.append(static_cast<char>(bytes() & 0xff));
    return b;
}

QByteArray cellFile(double a, double b, double c, double alpha, double beta, double gamma, char letter,
                    int16_t group)
{
    return QByteArray::fromStdString(
        crystal::CellFileText({a, b, c, alpha, beta, gamma, letter, group, "abc"}));
}

struct Named {
    const char* name;
    QByteArray bytes;
};

std::vector<Named> goodFiles()
{
    image::AnalysisParameters small;
    // The analysis parameters name Side × Side data, the size of both raw files.
    small.Nwidth = small.Nheight = Side;
    return {
        {"al.cell", cellFile(4.05, 4.05, 4.05, 90, 90, 90, 'F', 225)},
        {"triclinic.cell", cellFile(5.1, 6.2, 7.3, 80, 95, 105, 'P', 2)},
        {"spots.bmp", spotsBitmap()},
        {"spots-2byte.raw", rawSpots<qint16>(20000)},
        {"spots-4byte.raw", rawSpots<qint32>(2e9)},
        {"startup.txt", "0.1\n1000,0.1\n1200,0.12\n"},
        {"analysis.txt", QByteArray::fromStdString(image::analysisParameterFileText(small))},
    };
}

std::vector<Named> badFiles()
{
    const QByteArray bitmap = spotsBitmap();
    return {
        {"garbage.bin", garbage()},
        {"empty.txt", {}},
        {"absurd.bmp", absurdBitmap()},
        {"truncated.bmp", bitmap.left(bitmap.size() / 2)},
        {"overflow.cell", "1e39,1e39,1e39,90,90,90,\"P\",1,\"abc\"\n"},
        {"huge.cell", cellFile(30000, 30000, 30000, 90, 90, 90, 'P', 1)},
        {"tiny.cell", cellFile(1e-30, 1e-30, 1e-30, 90, 90, 90, 'P', 1)},
        {"flat.cell", cellFile(4, 5, 6, 0, 180, 0, 'C', 12)},
        {"negative.cell", cellFile(-4.05, 0, 3, -90, 400, 90, 'I', 229)},
    };
}

QStringList names(const std::vector<Named>& files)
{
    QStringList n;
    for (const Named& f : files)
        n << f.name;
    return n;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

TestFiles::TestFiles()
{
    QDir root(root_.path());
    // ok_ turns false if the temporary directory could not be made or either folder exists or
    // fails.
    ok_ = root_.isValid() && root.mkdir("files") && root.mkdir("params");
    const std::vector<Named> good = goodFiles(), bad = badFiles();
    // The loop iterates over pointers to the two vectors, so they are not copied.
    for (const auto* files : {&good, &bad})
        for (const Named& f : *files)
            ok_ = ok_ && write(path(f.name), f.bytes);
    for (const char* sample : {"al_0-11.bmp", "al_0-11_1024x1024.raw"})
        ok_ = ok_ && QFile::copy(QString(MIROV_EXAMPLES) + "/" + sample, path(sample));
    good_ = names(good) + QStringList{"al_0-11.bmp", "al_0-11_1024x1024.raw"};
    // "." names the files folder itself (see path), so a folder is offered as a file.
    // no-such-file.cell is never written.
    bad_ = names(bad) + QStringList{"no-such-file.cell", "."};
    // The program starts with sound parameter files: magnifications, and data of Side × Side.
    ok_ = ok_ && QFile::copy(path("startup.txt"), parameterFolder() + "/" + StartupFileName) &&
          QFile::copy(path("analysis.txt"), parameterFolder() + "/" + image::AnalysisParameterFileName);
}

QString TestFiles::path(const QString& name) const
{
    return name == "." ? root_.filePath("files") : root_.filePath("files/" + name);
}

QString TestFiles::openName(Dice& dice, const QString& filter) const
{
    static const QStringList pictures{"spots.bmp", "al_0-11.bmp"};
    // A picture name needs the filter to mention bmp and both chance calls to hold. Otherwise the
    // first chance decides between any good name and any bad one.
    if (dice.chance(0.6))
        return filter.contains("bmp") && dice.chance(0.7) ? pictures[dice.below(2)]
                                                          : good_[dice.below(static_cast<int>(good_.size()))];
    return bad_[dice.below(static_cast<int>(bad_.size()))];
}

QString TestFiles::saveName(Dice& dice) const
{
    static const QStringList good{"saved.txt", "saved.bmp", "saved"};
    static const QStringList bad{".", "no-such-folder/saved.txt", "spots.bmp/saved.txt"};
    // The bad names are the folder itself, a path under a folder that does not exist, and a path
    // that treats the file spots.bmp as a folder.
    return dice.chance(0.7) ? good[dice.below(3)] : bad[dice.below(3)];
}

} // namespace mirov::test
