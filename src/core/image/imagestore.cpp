/*
 * Loads headerless little-endian 16-bit or 32-bit signed files into one of two fixed Size × Size
 * stores, and reads values back. loadData checks the size against the store and the file's length,
 * then reads exactly width × height values into buffer_. storeRow then converts them row by row
 * into the chosen store at a row stride of Size. Only then is that store's extent recorded. Cells
 * beyond the loaded extent keep what earlier loads left there.
 */
#include "core/image/imagestore.hpp"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cstring>

namespace mirov::image {

namespace {

bool inside(int row, int column)
{
    return row >= 0 && row < ImageStore::Size && column >= 0 && column < ImageStore::Size;
}

// Rows are Size values apart, whatever width was loaded.
size_t at(int row, int column)
{
    return static_cast<size_t>(row) * ImageStore::Size + static_cast<size_t>(column);
}

// Little-endian two's complement, whatever the host.
template <class T> T littleEndian(const unsigned char* p)
{
    using U = std::make_unsigned_t<T>;
    // Bytes are assembled in an unsigned type and then copied into T, so FE FF read as int16_t
    // give -2.
    U v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v = static_cast<U>(v | static_cast<U>(U{p[i]} << (8 * i)));
    T out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

// Converts one file row into the store, returning the row's largest value. On a
// little-endian machine the row is copied as it is and then clamped, which the compiler
// turns into vector code.
template <class T>
int32_t storeRow(const unsigned char* bytes, int width, bool negativeToZero, T* row)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(row, bytes, static_cast<size_t>(width) * sizeof(T));
    } else {
        for (int j = 0; j < width; ++j)
            row[j] = littleEndian<T>(bytes + static_cast<size_t>(j) * sizeof(T));
    }
    // Starts at 0, so a row of only negatives returns 0.
    T largest = 0;
    for (int j = 0; j < width; ++j) {
        // Clamping works on the row already in the store, after the copy or conversion.
        const T v = negativeToZero && row[j] < 0 ? T{0} : row[j];
        row[j] = v;
        largest = std::max(largest, v);
    }
    return largest;
}

} // namespace

ImageStore::ImageStore()
    : dataI_(static_cast<size_t>(Size) * Size, 0), dataL_(static_cast<size_t>(Size) * Size, 0)
{
}

int32_t ImageStore::DataI(int row, int column) const
{
    return inside(row, column) ? dataI_[at(row, column)] : 0;
}

int32_t ImageStore::DataL(int row, int column) const
{
    return inside(row, column) ? dataL_[at(row, column)] : 0;
}

ImageStore::Load ImageStore::loadData(const QString& path, int width, int height, bool fourBytes,
                                      bool negativeToZero)
{
    Load result;
    // Refused before the file is opened, leaving both stores and extents as they were.
    if (width < 1 || height < 1 || width > Size || height > Size) {
        result.problem = QString("A data file of %1 × %2 values does not fit the %3 × %3 store.")
                             .arg(width)
                             .arg(height)
                             .arg(Size);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = "Could not open " + path + ".";
        return result;
    }
    const qint64 valueSize = fourBytes ? 4 : 2;
    const qint64 expected = static_cast<qint64>(width) * height;
    // Counts whole values only, so a trailing odd byte is ignored; 2048 × 2048 two-byte values
    // need 8,388,608 bytes.
    const qint64 held = file.size() / valueSize;
    if (held < expected) {
        result.problem = QString("%1 holds %2 values; %3 × %4 = %5 were expected.")
                             .arg(path)
                             .arg(held)
                             .arg(width)
                             .arg(height)
                             .arg(expected);
        return result;
    }
    // Read in one go into a buffer kept between loads, then spread over the store.
    const qint64 total = expected * valueSize;
    // buffer_ keeps its capacity between loads, so a load no larger than an earlier one does not
    // reallocate.
    buffer_.resize(static_cast<size_t>(total));
    // A short read stops here, before any store value changes.
    if (file.read(reinterpret_cast<char*>(buffer_.data()), total) != total) {
        result.problem = "Could not read " + path + ".";
        return result;
    }

    const unsigned char* data = buffer_.data();
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(valueSize);
    for (int i = 0; i < height; ++i) {
        const unsigned char* source = data + static_cast<size_t>(i) * rowBytes;
        const int32_t largest = fourBytes
            ? storeRow(source, width, negativeToZero, &dataL_[at(i, 0)])
            : storeRow(source, width, negativeToZero, &dataI_[at(i, 0)]);
        // The largest over all rows, at least 0 since Imax starts there.
        result.Imax = std::max(result.Imax, largest);
    }
    (fourBytes ? extentL_ : extentI_) = {width, height};
    result.ok = true;
    return result;
}

} // namespace mirov::image
