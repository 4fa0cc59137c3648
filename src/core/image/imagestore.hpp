#pragma once
// The raw values of a recorded pattern: headerless files of 16-bit or 32-bit signed
// little-endian integers, row by row, held in stores of 2049 × 2049 values.

#include "core/image/raster.hpp"

#include <QString>
#include <cstdint>
#include <vector>

namespace mirov::image {

class ImageStore {
public:
    static constexpr int Size = 2049; // rows and columns of each store

    ImageStore();

    // Value at (row, column) of the 2-byte or the 4-byte store; 0 outside the store.
    int32_t DataI(int row, int column) const;
    int32_t DataL(int row, int column) const;

    // The values of the last load into the 2-byte or the 4-byte store: width × height,
    // 0 × 0 before any load.
    struct Extent {
        int width = 0, height = 0;
        bool holds(int row, int column) const
        {
            return row >= 0 && row < height && column >= 0 && column < width;
        }
    };
    const Extent& extent(bool fourBytes) const { return fourBytes ? extentL_ : extentI_; }

    // A loaded value; 0 outside the values of the last load, whatever the store holds there.
    int32_t value(int row, int column, bool fourBytes) const
    {
        if (!extent(fourBytes).holds(row, column))
            return 0;
        return fourBytes ? DataL(row, column) : DataI(row, column);
    }

    // The values of the last load, for the display.
    Raster<int16_t> rasterI() const { return {dataI_.data(), Size, extentI_.width, extentI_.height}; }
    Raster<int32_t> rasterL() const { return {dataL_.data(), Size, extentL_.width, extentL_.height}; }

    struct Load {
        bool ok = false;
        int32_t Imax = 0;   // largest stored value (after the negative rule), at least 0
        QString problem;    // why nothing was loaded
    };
    // Reads width × height values in one go. A size beyond the store, or a file shorter
    // than width × height values, is refused before anything is stored; the store then
    // keeps its values. Bytes after the values are ignored.
    Load loadData(const QString& path, int width, int height, bool fourBytes, bool negativeToZero);

private:
    std::vector<int16_t> dataI_;
    std::vector<int32_t> dataL_;
    std::vector<unsigned char> buffer_; // the file's bytes of the last load
    Extent extentI_, extentL_;
};

} // namespace mirov::image
