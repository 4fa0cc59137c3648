// The image window: loading a large data file, redrawing the shown area, and one marking
// release. Targets: data load no slower than twice reading the file's bytes; a redraw of
// 827 × 691 from a 2048 × 2048 bitmap under 10 ms; a marking release under 1 ms.

#include "core/common/filestore.hpp"
#include "core/image/intensityfiles.hpp"
#include "gui/image/diffimagewindow.hpp"
#include "gui/image/paramwindow.hpp"
#include "gui/shell/mainwindow.hpp"

#include <QFile>
#include <QTemporaryDir>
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
