// Raw data files as the image window loads them. The first five bytes are the load's
// settings: width and height (16-bit little-endian, signed), then bit 0 four-byte values
// and bit 1 negatives to zero; the rest is the file. Each input first loads a small known
// file into the same store, so a refused load can be seen to leave it as it was; the
// other store must never change. A load is refused exactly when the size does not fit
// the store or the file is short, and an accepted one holds the file's values.

#include "fuzzcheck.hpp"

#include "core/image/imagestore.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace mirov;
using namespace mirov::image;

namespace {

struct Values {
    ImageStore::Extent extent;
    std::vector<int32_t> values; // row by row
};

Values snapshot(const ImageStore& store, bool fourBytes)
{
    Values s{store.extent(fourBytes), {}};
    for (int row = 0; row < s.extent.height; ++row)
        for (int column = 0; column < s.extent.width; ++column)
            s.values.push_back(store.value(row, column, fourBytes));
    return s;
}

bool holds(const ImageStore& store, bool fourBytes, const Values& expected)
{
    const ImageStore::Extent& e = store.extent(fourBytes);
    return e.width == expected.extent.width && e.height == expected.extent.height &&
           snapshot(store, fourBytes).values == expected.values &&
           store.value(e.height, 0, fourBytes) == 0 && store.value(0, e.width, fourBytes) == 0 &&
           store.value(-1, 0, fourBytes) == 0 && store.value(0, -1, fourBytes) == 0;
}

// The values a file of little-endian integers gives, as the load should store them.
Values decoded(const uint8_t* bytes, int width, int height, bool fourBytes, bool negativeToZero)
{
    Values v{{width, height}, {}};
    const int valueSize = fourBytes ? 4 : 2;
    for (int i = 0; i < width * height; ++i) {
        const uint8_t* p = bytes + static_cast<std::size_t>(i) * valueSize;
        int32_t value = fourBytes ? static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24)
                                  : static_cast<int16_t>(p[0] | p[1] << 8);
        v.values.push_back(negativeToZero ? std::max(value, 0) : value);
    }
    return v;
}

// A 3 × 2 file of distinct values, negatives among them, loaded before each input.
constexpr uint8_t Known[] = {1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 3, 1, 0, 0, 4, 0, 0, 0x80, 5, 0, 0, 0, 6, 0x7f, 0, 0};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFolder folder;
    static const QString knownPath = folder.write("known", Known, sizeof Known);
    static ImageStore store;
    if (size < 5)
        return 0;
    const int width = static_cast<int16_t>(data[0] | data[1] << 8);
    const int height = static_cast<int16_t>(data[2] | data[3] << 8);
    const bool fourBytes = data[4] & 1;
    const bool negativeToZero = data[4] & 2;
    const uint8_t* bytes = data + 5;
    const std::size_t fileSize = size - 5;

    FUZZ_CHECK(store.loadData(knownPath, 3, 2, fourBytes, false).ok);
    const Values before = snapshot(store, fourBytes);
    const Values other = snapshot(store, !fourBytes);

    const ImageStore::Load load =
        store.loadData(folder.write("data.raw", bytes, fileSize), width, height, fourBytes, negativeToZero);
    const int valueSize = fourBytes ? 4 : 2;
    const bool fits = width >= 1 && height >= 1 && width <= ImageStore::Size && height <= ImageStore::Size &&
                      static_cast<int64_t>(fileSize / valueSize) >= int64_t{width} * height;
    FUZZ_CHECK(load.ok == fits);
    FUZZ_CHECK(load.problem.isEmpty() == load.ok);
    FUZZ_CHECK(holds(store, !fourBytes, other));
    if (!load.ok) {
        FUZZ_CHECK(holds(store, fourBytes, before));
        return 0;
    }
    const Values expected = decoded(bytes, width, height, fourBytes, negativeToZero);
    FUZZ_CHECK(holds(store, fourBytes, expected));
    FUZZ_CHECK(load.Imax == std::max(0, *std::max_element(expected.values.begin(), expected.values.end())));
    return 0;
}
