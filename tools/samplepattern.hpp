#pragma once
// The sample recorded pattern: aluminium (Fm3m, a = 4.05 Å) along [0 1 -1] at 200 kV and
// a 1000 mm camera length, 0.1 mm on the recording per pixel. Gaussian spots on a flat
// background with noise from a fixed seed, so the files are the same on every machine.
// A stretched copy imitates an elliptically distorted recording.

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>

namespace mirov::sample {

constexpr int Size = 1024;              // pixels across and down
constexpr double A = 4.05;              // cell constant, Å
constexpr double Cconst = 25.07;        // camera constant, Å·mm
constexpr double ImageMag = 0.1;        // mm per pixel
constexpr double TurnDegrees = 17;      // azimuth of 2 0 0, counter-clockwise from +x
const QPointF Centre(511.3, 497.6);     // direct beam, pixels

// An elliptical distortion: offsets from the centre stretched by `ratio` along the axis
// `degrees` clockwise from the horizontal (y of the picture downwards).
struct Stretch {
    double ratio = 1, degrees = 0;
    QPointF apply(QPointF p) const;
};

// Where reflection h k k of the zone lies on the picture (y down).
QPointF spot(int h, int k, const Stretch& stretch = {});

struct Files {
    QImage bitmap; // 8-bit grey, the square root of the counts
    QByteArray raw; // 2-byte little-endian counts, row by row
};
Files make(const Stretch& stretch = {});

// Writes <folder>/al_0-11.bmp and <folder>/al_0-11_1024x1024.raw; false when it cannot.
bool write(const Files& files, const QString& folder);

} // namespace mirov::sample
