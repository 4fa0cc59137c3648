// The image window: loading a large data file, redrawing the shown area, one marking
// release, and one wheel step. Targets: data load no slower than twice reading the file's
// bytes; a redraw of 827 × 691 from a 2048 × 2048 bitmap under 10 ms; a marking release
// under 1 ms; a wheel step with its redraw under 16 ms.

#include "core/common/filestore.hpp"
#include "core/image/contrast.hpp"
#include "core/image/intensityfiles.hpp"
#include "gui/image/diffimagewindow.hpp"
#include "gui/image/paramwindow.hpp"
#include "gui/shell/mainwindow.hpp"
#include "render/viewdrawing.hpp"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace mirov;

namespace {

constexpr int Side = 2048;

// A 4-byte data file of a spot pattern, written once.
const QString& dataFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QByteArray bytes(Side * Side * 4, Qt::Uninitialized);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                const double dx = std::fmod(x, 19.0) - 9.3, dy = std::fmod(y, 19.0) - 9.6;
                const auto v = static_cast<int32_t>(100 + 3000 * std::exp(-(dx * dx + dy * dy) / 8));
                const qsizetype at = (static_cast<qsizetype>(y) * Side + x) * 4;
                for (int i = 0; i < 4; ++i)
                    bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
            }
        const QString p = dir.filePath("spots.raw");
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }();
    return path;
}

void BM_ReadFileBytes(benchmark::State& state)
{
    const QString& path = dataFile();
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll().constData());
    }
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

void BM_DataLoad4Byte(benchmark::State& state)
{
    const QString& path = dataFile();
    image::ImageStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.loadData(path, Side, Side, true, true).Imax);
}
BENCHMARK(BM_DataLoad4Byte)->Unit(benchmark::kMillisecond);

void BM_ImageDisp(benchmark::State& state)
{
    SharedState s;
    image::DiffimageWindow window(s);
    window.Picture1 = QImage(Side, Side, QImage::Format_RGB32);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            window.Picture1.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    window.ZoomRatio = 1.7f; // a shrunken view, the usual case for a large image
    for (auto _ : state)
        window.ImageDisp();
}
BENCHMARK(BM_ImageDisp)->Unit(benchmark::kMillisecond);

// One release over a 41 × 41 box of the data image with the least-squares refinement on,
// the distances handed to the Main window included.
void BM_MarkSpot(benchmark::State& state)
{
    shell::MainWindow main;
    image::DiffimageWindow& d = main.diffimage();
    d.parameters().Nwidth = Side;
    d.parameters().Nheight = Side;
    d.parameters().LsmRange = 1;
    d.param().Option2->setChecked(true);
    if (!const_cast<image::ImageStore&>(d.store()).loadData(dataFile(), Side, Side, true, true).ok)
        state.SkipWithError("no data");
    d.ImageKind = 1;
    for (auto _ : state) {
        d.Picture2->setDrawMode(ui::PictureBox::DrawMode::Xor);
        d.Dragging = true;
        d.BoxX1 = 300;
        d.BoxY1 = 300;
        d.pictureReleased(340, 340);
    }
    state.counters["x"] = d.CenterX;
}
BENCHMARK(BM_MarkSpot)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// EXPAND over the full lattice of 101 × 101 reflections of the data image, 19 pixels
// apart, with 15 × 15 boxes, refinement on and the image area enlarged to 2048 pixels.
// Target: under 150 ms.
void BM_Expand101(benchmark::State& state)
{
    shell::MainWindow main;
    image::DiffimageWindow& d = main.diffimage();
    d.Picture2->resizeImage(Side, Side);
    d.parameters().LsmRange = 1;
    d.param().Option2->setChecked(true);
    if (!const_cast<image::ImageStore&>(d.store()).loadData(dataFile(), Side, Side, true, true).ok)
        state.SkipWithError("no data");
    d.ImageKind = 1;
    measure::ReflectionLattice& L = d.lattice();
    L.SpotX(0, 0) = 959.3f;
    L.SpotY(0, 0) = 959.6f;
    L.SpotX(1, 0) = 978.3f;
    L.SpotY(1, 0) = 959.6f;
    L.SpotX(0, 1) = 959.3f;
    L.SpotY(0, 1) = 978.6f;
    d.CenterBoxX1 = d.CenterBoxY1 = 952;
    d.CenterBoxX2 = d.CenterBoxY2 = 966;
    for (auto _ : state)
        d.Command15->click();
    int found = 0;
    for (int h = -50; h <= 50; ++h)
        for (int k = -50; k <= 50; ++k)
            found += L.SpotState(h, k) == measure::ReflectionLattice::PositionFound;
    state.counters["found"] = found;
}
BENCHMARK(BM_Expand101)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The four-spot intensity file of a fully measured lattice (10 201 reflections), made
// and written. Target: under 30 ms.
void BM_IntensitySave(benchmark::State& state)
{
    auto lattice = std::make_unique<measure::ReflectionLattice>();
    for (int h = -50; h <= 50; ++h)
        for (int k = -50; k <= 50; ++k) {
            lattice->SpotState(h, k) = measure::ReflectionLattice::PositionFound;
            lattice->SpotSum(h, k) = 1523.5f + static_cast<float>(h * 101 + k);
        }
    const image::IndexFrame frame = *image::intensityStartFrame(25.07f, 10.72f, 12.38f, 10.72f);
    QTemporaryDir dir;
    const QString path = dir.filePath("four.txt");
    for (auto _ : state) {
        const image::IntensityFile file =
            image::intensityFile(*lattice, frame, image::IntensityLayout::FourSpots);
        writeFileAtomically(path, QByteArray::fromStdString(file.contents));
    }
}
BENCHMARK(BM_IntensitySave)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// One wheel notch on a 4096 × 4096 image of 2-byte data shown in a 1600 × 1000 view,
// alternately in and out about the same point: the new zoom and pan and the redraw of the
// shown picture through the automatic contrast's table. The window's store holds at most
// 2049 × 2049 values, so this runs the window's display path on a source of its own.
// Target: under 16 ms.
void BM_ImageViewWheelZoom(benchmark::State& state)
{
    constexpr int Source = 4096, W = 1600, H = 1000;
    std::vector<int16_t> values(static_cast<size_t>(Source) * Source);
    for (int y = 0; y < Source; ++y)
        for (int x = 0; x < Source; ++x) {
            const double dx = std::fmod(x, 61.0) - 30.3, dy = std::fmod(y, 61.0) - 30.6;
            values[static_cast<size_t>(y) * Source + static_cast<size_t>(x)] =
                static_cast<int16_t>(100 + (x * 7 + y * 13) % 17 + 3000 * std::exp(-(dx * dx + dy * dy) / 8));
        }
    const image::Raster<int16_t> source{values.data(), Source, Source, Source};
    image::DisplayContrast contrast;
    contrast.range = image::ContrastRange::Automatic;
    const image::DisplayCurve curve = contrast.curve(image::ValueHistogram::of(source), 0, 0);
    const image::ToneTable tones = image::toneTable(curve, image::ColourMap::Viridis, -32768, 1, 65536);
    QImage shown(W, H, QImage::Format_RGB32);
    image::ViewPlacement at = image::ImageView::fitting(W, H, Source, Source);
    const float step = 1.4142f;
    bool in = true;
    for (auto _ : state) {
        at = image::ImageView::zoomedAbout(W, H, at, in ? at.ZoomRatio / step : at.ZoomRatio * step, 611, 397);
        in = !in;
        const image::ImageView view = image::ImageView::of(W, H, at.ZoomRatio, at.ShiftX, at.ShiftY);
        render::drawView(source, tones, view, {shown, shown.rect(), 1, 0xFFE0E0E0});
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_ImageViewWheelZoom)->Unit(benchmark::kMillisecond);

// The same on the window itself: a wheel event on a 1600 × 1000 picture showing the
// 2048 × 2048 4-byte data, the picture box's redraw included.
void BM_ImageViewWheelZoomWindow(benchmark::State& state)
{
    SharedState s;
    image::DiffimageWindow d(s);
    d.parameters().Nwidth = Side;
    d.parameters().Nheight = Side;
    d.param().Option2->setChecked(true);
    d.Picture2->resizeArea({1600, 1000});
    d.ShowData->setEnabled(true);
    if (!const_cast<image::ImageStore&>(d.store()).loadData(dataFile(), Side, Side, true, true).ok)
        state.SkipWithError("no data");
    d.ImageKind = 1;
    d.ShowData->setChecked(true);
    d.FitToWindow->trigger();
    int notches = 1;
    for (auto _ : state) {
        QWheelEvent turn(QPointF(611, 397), QPointF(611, 397), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(d.Picture2, &turn);
        notches = -notches;
    }
    state.counters["zoom"] = d.ZoomRatio;
}
BENCHMARK(BM_ImageViewWheelZoomWindow)->Unit(benchmark::kMillisecond);

} // namespace
