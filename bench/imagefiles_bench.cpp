// Opening camera files: a 4096 × 4096 16-bit TIFF against reading its bytes. Target: the
// load takes no more than twice the read.

#include "core/image/camerafiles.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <vector>

using namespace mirov;

namespace {

// Times opening a 4096 × 4096 16-bit TIFF through the camera-file reader beside a plain read of
// the same file's bytes, so the load can be set against the read. Both benchmarks take their path
// from tiffFile, whose static lambda writes the file into a temporary folder on the first call
// only and reuses it after.
constexpr int Side = 4096;

// A 16-bit grey TIFF in strips of 16 rows, as cameras write them, made once.
const QString& tiffFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("pattern.tif");
        TIFF* tif = TIFFOpen(p.toLocal8Bit().constData(), "w");
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, Side);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, Side);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        // Rows of 16 give 256 strips for the 4096 rows.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
        std::vector<uint16_t> row(Side);
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x)
                row[x] = static_cast<uint16_t>((x * 7 + y * 13) & 0xffff);
            TIFFWriteScanline(tif, row.data(), y, 0);
        }
        TIFFClose(tif);
        return p;
    }();
    return path;
}

void BM_ReadTiffBytes4096(benchmark::State& state)
{
    const QString& path = tiffFile();
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll().constData());
    }
}
BENCHMARK(BM_ReadTiffBytes4096)->Unit(benchmark::kMillisecond);

void BM_LoadTiff4096(benchmark::State& state)
{
    const QString& path = tiffFile();
    for (auto _ : state) {
        // Page 0 is asked for, the only page written.
        const std::optional<image::ImageRead> read = image::readCameraImageFile(path, 0);
        if (!read || !read->image)
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(read->image->pixels.data());
    }
}
BENCHMARK(BM_LoadTiff4096)->Unit(benchmark::kMillisecond);

} // namespace
