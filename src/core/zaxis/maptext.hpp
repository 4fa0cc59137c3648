#pragma once
// Texts of the zone-axis map and its table, and how a range box becomes a range.

#include <cstdint>
#include <string>
#include <string_view>

namespace mirov::zaxis {

// The label of a mark: each index as spaced number text and one blank, " 1  0 -1 ".
std::string markText(int u, int v, int w);

// An angle of the table: radians shown in degrees, rounded down to one decimal
// (-0.05° gives "-0.1"; φ is not brought into 0 to 360).
std::string tableAngleText(float radians);

// A redraw of 31³ directions with every mark drawn takes about 0.4 s, 41³ about 0.9 s;
// larger ranges would freeze the window and only pile up marks on a 480-pixel map.
inline constexpr int16_t RangeLimit = 15;

struct Range {
    int16_t value;
    bool limited; // the text asked for more than ±RangeLimit
};

// The range of a box: its value rounded half to even, 1 when the box is empty (0 for a
// non-numeric text), held to ±RangeLimit.
Range rangeOfText(std::string_view text);

} // namespace mirov::zaxis
