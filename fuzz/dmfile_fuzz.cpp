// DigitalMicrograph files (DM3, DM4) as the image window opens them, each input read as its
// first three pages. A read is refused exactly when it gives no image, always with a
// sentence; an image has sides of 1 to MaxImageSide and all its pixels, and its page is one
// the file holds. A file that does not look like DigitalMicrograph is always refused.

#include "fuzzcheck.hpp"

#include "core/image/dmfile.hpp"

#include <cstdint>
#include <string>
#include <string_view>

using namespace mirov::image;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool looksLike = looksLikeDigitalMicrograph(bytes);
    for (int page = 0; page < 3; ++page) {
        const ImageRead read = readDigitalMicrograph(bytes, page, "fuzz.dm3");
        FUZZ_CHECK(read.image.has_value() == read.problem.empty());
        if (!read.image)
            continue;
        const ImageData& image = *read.image;
        FUZZ_CHECK(looksLike);
        FUZZ_CHECK(page < read.pages);
        FUZZ_CHECK(image.width >= 1 && image.width <= MaxImageSide);
        FUZZ_CHECK(image.height >= 1 && image.height <= MaxImageSide);
        FUZZ_CHECK(image.pixels.size() == static_cast<std::size_t>(image.width) *
                                              static_cast<std::size_t>(image.height) * bytesPerPixel(image.type));
        FUZZ_CHECK(image.pixels.size() <= size);
    }
    return 0;
}
