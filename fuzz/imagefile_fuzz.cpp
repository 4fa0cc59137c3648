// TIFF and MRC images. Whatever the bytes, each reader returns an image whose pixels fill
// its size, or a sentence; never both, never neither.

#include "fuzzcheck.hpp"

#include "core/image/mrcfile.hpp"
#include "core/image/tifffile.hpp"

#include <cstdint>
#include <string_view>

using namespace mirov::image;

namespace {

void check(const ImageRead& r)
{
    FUZZ_CHECK(r.image.has_value() == r.problem.empty());
    if (!r.image)
        return;
    const ImageData& im = *r.image;
    FUZZ_CHECK(im.width >= 1 && im.height >= 1 && im.width <= MaxImageSide && im.height <= MaxImageSide);
    FUZZ_CHECK(im.pixels.size() == std::size_t(im.width) * std::size_t(im.height) * bytesPerPixel(im.type));
    FUZZ_CHECK(r.pages >= 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The last byte picks the page, so that later pages and sections are read too.
    const int page = size > 0 ? data[size - 1] % 3 : 0;
    if (looksLikeTiff(bytes))
        check(readTiff(bytes, page, "fuzz.tif"));
    else
        check(readMrc(bytes, page, "fuzz.mrc"));
    return 0;
}
