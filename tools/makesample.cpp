// Writes the sample recorded pattern of examples/: aluminium (Fm3m, a = 4.05 Å) along
// [0 1 -1] at 200 kV and a 1000 mm camera length, 0.1 mm on the recording per pixel.
// Gaussian spots on a flat background with noise, from a fixed seed, so the files are
// the same on every machine:
//   <folder>/al_0-11.bmp            8-bit grey bitmap (square root of the counts)
//   <folder>/al_0-11_1024x1024.raw  2-byte little-endian counts, row by row
//
//   mirov_makesample <folder>

#include <QImage>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int Size = 1024;
constexpr double A = 4.05;            // cell constant, Å
constexpr double Cconst = 25.07;      // camera constant, Å·mm
constexpr double ImageMag = 0.1;      // mm per pixel
constexpr double CentreX = 511.3, CentreY = 497.6; // direct beam, pixels
constexpr double Turn = 17.0 * M_PI / 180;         // azimuth of 2 0 0, counter-clockwise
constexpr double Sigma = 2.2;         // spot width, pixels
constexpr double Background = 120;

// Counts of a unit-amplitude Gaussian spot over a pixel, integrated on a 4 × 4 grid so
// that the sub-pixel centre is honest.
double spot(double dx, double dy)
{
    double sum = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const double x = dx + (i - 1.5) / 4, y = dy + (j - 1.5) / 4;
            sum += std::exp(-(x * x + y * y) / (2 * Sigma * Sigma));
        }
    return sum / 16;
}

struct Spot {
    double x, y, height;
};

// Reflections h k k of the zone (h, k of one parity for the F lattice): 2 0 0 along the
// turned +x axis, 0 1 1 at 90° to it, y of the picture downwards.
std::vector<Spot> spots()
{
    std::vector<Spot> out{{CentreX, CentreY, 9000}};
    const double step = Cconst / A / ImageMag; // pixels per 1/a
    for (int h = -12; h <= 12; ++h)
        for (int k = -12; k <= 12; ++k) {
            if ((h == 0 && k == 0) || (h + k) % 2 != 0)
                continue;
            const double u = h * step, v = k * std::sqrt(2.0) * step;
            const double x = CentreX + u * std::cos(Turn) - v * std::sin(Turn);
            const double y = CentreY - (u * std::sin(Turn) + v * std::cos(Turn));
            if (x < 10 || y < 10 || x > Size - 10 || y > Size - 10)
                continue;
            const double g2 = (h * h + 2.0 * k * k) / (A * A);
            out.push_back({x, y, 5000 * std::exp(-0.8 * g2) + 500});
        }
    return out;
}

bool save(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirov_makesample <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    std::vector<double> counts(static_cast<size_t>(Size) * Size, Background);
    for (const Spot& s : spots()) {
        const int x0 = static_cast<int>(s.x), y0 = static_cast<int>(s.y);
        for (int y = y0 - 9; y <= y0 + 9; ++y)
            for (int x = x0 - 9; x <= x0 + 9; ++x)
                counts[static_cast<size_t>(y) * Size + static_cast<size_t>(x)] +=
                    s.height * spot(x - s.x, y - s.y);
    }

    // Counting noise from a fixed seed; the normal deviates are made here (Box–Muller)
    // because the standard library's distributions differ between implementations.
    std::mt19937 random(20141230);
    auto uniform = [&random] { return (random() + 0.5) / 4294967296.0; };
    QByteArray raw(Size * Size * 2, Qt::Uninitialized);
    QImage bitmap(Size, Size, QImage::Format_Grayscale8);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const double mean = counts[static_cast<size_t>(y) * Size + static_cast<size_t>(x)];
            const double normal = std::sqrt(-2 * std::log(uniform())) * std::cos(2 * M_PI * uniform());
            const auto value = static_cast<int16_t>(
                std::clamp(std::lround(mean + std::sqrt(mean) * normal), 0L, 32767L));
            const size_t at = (static_cast<size_t>(y) * Size + static_cast<size_t>(x)) * 2;
            raw[static_cast<qsizetype>(at)] = static_cast<char>(value & 0xff);
            raw[static_cast<qsizetype>(at + 1)] = static_cast<char>(value >> 8);
            bitmap.scanLine(y)[x] =
                static_cast<uchar>(std::min(255.0, std::round(255 * std::sqrt(value / 9000.0))));
        }
    }

    {
        QSaveFile file(folder + "/al_0-11.bmp");
        if (!file.open(QIODevice::WriteOnly) || !bitmap.save(&file, "BMP") || !file.commit()) {
            std::fprintf(stderr, "could not write the bitmap\n");
            return 1;
        }
    }
    if (!save(folder + QString("/al_0-11_%1x%1.raw").arg(Size), raw)) {
        std::fprintf(stderr, "could not write the data file\n");
        return 1;
    }
    return 0;
}
