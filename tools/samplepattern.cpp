/*
 * Builds the sample pattern in memory and writes it. spots lists the direct beam and the
 * reflections, each placed by spot through the optional Stretch. make sums their Gaussian profiles
 * onto a flat background, adds seeded counting noise and fills both the bitmap and the raw bytes.
 * write saves both files through QSaveFile.
 */
#include "samplepattern.hpp"

#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace mirov::sample {

namespace {

constexpr double Sigma = 2.2; // spot width, pixels
constexpr double Background = 120;

// Counts of a unit-amplitude Gaussian spot over a pixel, integrated on a 4 × 4 grid so
// that the sub-pixel centre is honest.
double spotCounts(double dx, double dy)
{
    double sum = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // The offsets (i − 1.5)/4 are −0.375, −0.125, 0.125 and 0.375, the centres of four
            // sub-pixels, so the mean of the 16 samples approximates the pixel's integral.
            const double x = dx + (i - 1.5) / 4, y = dy + (j - 1.5) / 4;
            sum += std::exp(-(x * x + y * y) / (2 * Sigma * Sigma));
        }
    return sum / 16;
}

struct Spot {
    double x, y, height;
};

// The direct beam and the reflections h k k of the zone (h, k of one parity for the F
// lattice) that lie on the picture.
std::vector<Spot> spots(const Stretch& stretch)
{
    std::vector<Spot> out{{Centre.x(), Centre.y(), 9000}};
    for (int h = -12; h <= 12; ++h)
        for (int k = -12; k <= 12; ++k) {
            if ((h == 0 && k == 0) || (h + k) % 2 != 0)
                continue;
            const QPointF p = spot(h, k, stretch);
            // Keeping spots 10 pixels inside lets make add a 19 × 19 window without leaving the
            // picture: x0 ≤ 1014 gives x0 + 9 ≤ 1023.
            if (p.x() < 10 || p.y() < 10 || p.x() > Size - 10 || p.y() > Size - 10)
                continue;
            // g2 is 1/d² of h k k in a cubic cell, so heights fall with angle; for 2 0 0, g2 ≈
            // 0.244 and the height ≈ 4613.
            const double g2 = (h * h + 2.0 * k * k) / (A * A);
            out.push_back({p.x(), p.y(), 5000 * std::exp(-0.8 * g2) + 500});
        }
    return out;
}

bool save(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QPointF Stretch::apply(QPointF p) const
{
    const double t = degrees * M_PI / 180;
    const QPointF axis(std::cos(t), std::sin(t));
    const QPointF d = p - Centre;
    const double along = d.x() * axis.x() + d.y() * axis.y();
    // Only the component along the axis is scaled: with ratio 1.1 and 0 degrees, a point 100
    // pixels right of the centre moves to 110.
    return p + (ratio - 1) * along * axis;
}

QPointF spot(int h, int k, const Stretch& stretch)
{
    // step ≈ 61.9, so 2 0 0 lies 123.8 pixels out, near (629.7, 461.4) unstretched; y is
    // subtracted because the picture's y runs down.
    const double step = Cconst / A / ImageMag; // pixels per 1/a
    const double turn = TurnDegrees * M_PI / 180;
    const double u = h * step, v = k * std::sqrt(2.0) * step;
    const QPointF p(Centre.x() + u * std::cos(turn) - v * std::sin(turn),
                    Centre.y() - (u * std::sin(turn) + v * std::cos(turn)));
    return stretch.apply(p);
}

Files make(const Stretch& stretch)
{
    std::vector<double> counts(static_cast<size_t>(Size) * Size, Background);
    for (const Spot& s : spots(stretch)) {
        const int x0 = static_cast<int>(s.x), y0 = static_cast<int>(s.y);
        for (int y = y0 - 9; y <= y0 + 9; ++y)
            for (int x = x0 - 9; x <= x0 + 9; ++x)
                counts[static_cast<size_t>(y) * Size + static_cast<size_t>(x)] +=
                    s.height * spotCounts(x - s.x, y - s.y);
    }

    // Counting noise from a fixed seed; the normal deviates are made here (Box–Muller)
    // because the standard library's distributions differ between implementations.
    std::mt19937 random(20141230);
    // Adding 0.5 keeps the value strictly between 0 and 1, so log never sees zero.
    auto uniform = [&random] { return (random() + 0.5) / 4294967296.0; };
    Files files{QImage(Size, Size, QImage::Format_Grayscale8), QByteArray(Size * Size * 2, Qt::Uninitialized)};
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const double mean = counts[static_cast<size_t>(y) * Size + static_cast<size_t>(x)];
            const double normal = std::sqrt(-2 * std::log(uniform())) * std::cos(2 * M_PI * uniform());
            // Clamping keeps the value non-negative, so value >> 8 is the high byte, stored after
            // the low one for little-endian order on any host.
            const auto value = static_cast<int16_t>(
                std::clamp(std::lround(mean + std::sqrt(mean) * normal), 0L, 32767L));
            const size_t at = (static_cast<size_t>(y) * Size + static_cast<size_t>(x)) * 2;
            files.raw[static_cast<qsizetype>(at)] = static_cast<char>(value & 0xff);
            files.raw[static_cast<qsizetype>(at + 1)] = static_cast<char>(value >> 8);
            // The background of 120 shows as grey 29, and counts of 9000 or more show as 255.
            files.bitmap.scanLine(y)[x] =
                static_cast<uchar>(std::min(255.0, std::round(255 * std::sqrt(value / 9000.0))));
        }
    }
    return files;
}

bool write(const Files& files, const QString& folder)
{
    QSaveFile bitmap(folder + "/al_0-11.bmp");
    if (!bitmap.open(QIODevice::WriteOnly) || !files.bitmap.save(&bitmap, "BMP") || !bitmap.commit())
        return false;
    return save(folder + QString("/al_0-11_%1x%1.raw").arg(Size), files.raw);
}

} // namespace mirov::sample
