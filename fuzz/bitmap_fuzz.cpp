// Bitmaps as the image window loads them: the file (named .bmp) through QImage, then
// converted to 32-bit RGB and measured through the pixel reader. A file that loads must
// convert to a picture of its size whose pixels read as blues of 0 to 255; one that does
// not load is refused before anything changes.

#include "fuzzcheck.hpp"

#include "core/image/imagestore.hpp"
#include "render/pixelreader.hpp"

#include <QImage>
#include <QtGlobal>

#include <cstdint>

using namespace mirov;
using namespace mirov::image;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Qt's warnings about broken files would drown libFuzzer's report.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFolder folder;
    static const ImageStore store;
    const QImage picture(folder.write("picture.bmp", data, size));
    if (picture.isNull())
        return 0;
    const QImage converted = picture.convertToFormat(QImage::Format_RGB32);
    FUZZ_CHECK(!converted.isNull() && converted.size() == picture.size());
    FUZZ_CHECK(converted.format() == QImage::Format_RGB32);

    // The ends of up to 257 scan lines spread over the picture, the last among them, and
    // of as many columns: a picture shorter or narrower than it says shows there. Every
    // pixel of a large picture would make the run too slow.
    const PixelReader pixel(&converted, store, false);
    const int width = converted.width(), height = converted.height();
    auto reads = [&pixel](int x, int y) { return pixel(x, y) >= 0 && pixel(x, y) <= 255; };
    for (int64_t i = 0; i <= 256; ++i) {
        const int y = static_cast<int>((height - 1) * i / 256), x = static_cast<int>((width - 1) * i / 256);
        FUZZ_CHECK(reads(0, y) && reads(width - 1, y) && reads(x, 0) && reads(x, height - 1));
    }
    FUZZ_CHECK(pixel(-1, 0) == -1 && pixel(0, height) == -1 && pixel(width, 0) == -1);
    return 0;
}
