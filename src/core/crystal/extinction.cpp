#include "core/crystal/extinction.hpp"

#include <array>
#include <bit>

namespace mirov::crystal {

namespace {

// Zones and rows of reflections, named as in the reflection conditions of the International
// Tables. Indices are int so that sums of 16-bit indices cannot overflow.
using Zone = bool (*)(int h, int k, int l);

constexpr bool in_0kl(int h, int, int) { return h == 0; }
constexpr bool in_h0l(int, int k, int) { return k == 0; }
constexpr bool in_hk0(int, int, int l) { return l == 0; }
constexpr bool in_h00(int, int k, int l) { return k == 0 && l == 0; }
constexpr bool in_0k0(int h, int, int l) { return h == 0 && l == 0; }
constexpr bool in_00l(int h, int k, int) { return h == 0 && k == 0; }
// hhl and its image hh̄l under the 4-fold
constexpr bool in_hhl(int h, int k, int) { return h == k || h == -k; }
// hh2̄hl and its images under the 3-fold, in three-index form
constexpr bool in_hh2hl(int h, int k, int) { return h == k || h == -2 * k || k == -2 * h; }
// hh̄0l and its images under the 3-fold, in three-index form
constexpr bool in_hh0l(int h, int k, int) { return h == -k || h == 0 || k == 0; }

// A reflection of the zone is present only when h·H + k·K + l·L is a multiple of n.
struct Condition {
    int h, k, l, n;
    constexpr bool holds(int H, int K, int L) const { return (h * H + k * K + l * L) % n == 0; }
};

constexpr Condition h2n{1, 0, 0, 2};
constexpr Condition k2n{0, 1, 0, 2};
constexpr Condition l2n{0, 0, 1, 2};
constexpr Condition hk2n{1, 1, 0, 2};   // h + k = 2n
constexpr Condition hl2n{1, 0, 1, 2};   // h + l = 2n
constexpr Condition kl2n{0, 1, 1, 2};   // k + l = 2n
constexpr Condition hk4n{1, 1, 0, 4};   // h + k = 4n
constexpr Condition hl4n{1, 0, 1, 4};   // h + l = 4n
constexpr Condition kl4n{0, 1, 1, 4};   // k + l = 4n
constexpr Condition l3n{0, 0, 1, 3};
constexpr Condition l4n{0, 0, 1, 4};
constexpr Condition l6n{0, 0, 1, 6};
constexpr Condition hhl4n{2, 0, 1, 4};  // 2h + l = 4n

struct Row {
    Zone zone;
    Condition present;
    std::array<uint8_t, 20> groups; // zero-padded
};

// Zonal and serial conditions of the standard settings (unique axis b, hexagonal axes).
// Centring conditions are left out: callers drop those reflections themselves.
// A cubic group's rows hold equally for klh and lhk (3-fold along [111]).
constexpr Row Rows[] = {
    // monoclinic
    {in_h0l, l2n, {7, 9, 13, 14, 15}},
    {in_0k0, k2n, {4, 11, 14}},

    // orthorhombic
    {in_0kl, k2n, {32, 39, 45, 50, 55, 57, 60, 61, 72, 73}},
    {in_0kl, l2n, {27, 29, 37, 39, 45, 49, 54, 56, 66, 68, 72, 73}},
    {in_0kl, kl2n, {30, 33, 34, 48, 52, 58, 62}},
    {in_0kl, kl4n, {43, 70}},
    {in_h0l, h2n, {28, 29, 32, 33, 40, 45, 46, 50, 55, 72, 73}},
    {in_h0l, l2n, {26, 27, 30, 36, 37, 45, 46, 49, 54, 56, 57, 60, 61, 63, 64, 66, 68, 72, 73}},
    {in_h0l, hl2n, {31, 34, 48, 52, 53, 58}},
    {in_h0l, hl4n, {43, 70}},
    {in_hk0, h2n, {51, 52, 53, 54, 61, 62, 64, 67, 68, 73, 74}},
    {in_hk0, k2n, {64, 67, 68, 73}},
    {in_hk0, hk2n, {48, 50, 56, 59, 60}},
    {in_hk0, hk4n, {70}},
    {in_h00, h2n, {18, 19, 24}},
    {in_0k0, k2n, {18, 19, 24}},
    {in_00l, l2n, {17, 19, 20, 24, 26, 29, 31, 33, 36}},
    // Aba2: b-glide ⊥ a and a-glide ⊥ b; the other indices are even by the A-centring
    {in_0kl, k2n, {41}},
    {in_h0l, h2n, {41}},

    // tetragonal
    {in_hk0, h2n, {88, 141, 142}},
    {in_hk0, k2n, {88, 141, 142}},
    {in_hk0, hk2n, {85, 86, 125, 126, 129, 130, 133, 134, 137, 138}},
    {in_h0l, h2n, {100, 106, 108, 110, 117, 120, 125, 127, 133, 135, 140, 142}},
    {in_h0l, l2n, {101, 103, 108, 110, 116, 120, 124, 130, 132, 138, 140, 142}},
    {in_h0l, hl2n, {102, 104, 118, 126, 128, 134, 136}},
    {in_0kl, k2n, {100, 106, 108, 110, 117, 120, 125, 127, 133, 135, 140, 142}},
    {in_0kl, l2n, {101, 103, 108, 110, 116, 120, 124, 130, 132, 138, 140, 142}},
    {in_0kl, kl2n, {102, 104, 118, 126, 128, 134, 136}},
    {in_hhl, l2n, {103, 104, 105, 106, 112, 114, 124, 126, 128, 130, 131, 133, 135, 137}},
    {in_hhl, hhl4n, {109, 110, 122, 141, 142}},
    // 2₁ along a and b
    {in_h00, h2n, {90, 92, 94, 96, 113, 114}},
    {in_0k0, k2n, {90, 92, 94, 96, 113, 114}},
    {in_00l, l2n, {77, 84, 86, 93, 94, 101, 102, 105, 106, 131, 132, 133, 134, 135, 136, 137, 138}},
    {in_00l, l4n, {76, 78, 80, 88, 91, 92, 95, 96, 98, 109, 110, 141, 142}},

    // trigonal and hexagonal
    {in_hh2hl, l2n, {159, 163, 184, 186, 190, 192, 194}},
    {in_hh0l, l2n, {158, 161, 165, 167, 184, 185, 188, 192, 193}},
    {in_00l, l2n, {173, 176, 182}},
    {in_00l, l3n, {144, 145, 151, 152, 153, 154, 171, 172, 180, 181}},
    {in_00l, l6n, {169, 170, 178, 179}},

    // cubic
    {in_0kl, k2n, {205, 206, 230}},
    // Pa3 has only the b-glide ⊥ a; the body-centred groups have glides both ways
    {in_0kl, l2n, {206, 230}},
    {in_0kl, kl2n, {201, 222, 224}},
    {in_0kl, kl4n, {203, 227, 228}},
    // hh̄l is equivalent to hhl in the classes 4̄3m and m3̄m
    {in_hhl, l2n, {218, 219, 222, 223, 226, 228}},
    {in_hhl, h2n, {219, 226, 228}},
    {in_hhl, hhl4n, {220, 230}},
    {in_00l, l2n, {198, 199, 205, 208}},
    {in_00l, l4n, {210, 212, 213, 214}},
};

constexpr int RowCount = static_cast<int>(std::size(Rows));
static_assert(RowCount <= 64, "one bit per row");

// Bit i of a group's set is row i.
constexpr std::array<uint64_t, 231> RowsOfGroup = [] {
    std::array<uint64_t, 231> sets{};
    for (int i = 0; i < RowCount; ++i)
        for (uint8_t g : Rows[i].groups)
            if (g != 0)
                sets[g] |= uint64_t{1} << i;
    return sets;
}();

constexpr bool Fires(const Row& row, int h, int k, int l)
{
    return row.zone(h, k, l) && !row.present.holds(h, k, l);
}

} // namespace

int16_t Extinction(int16_t H, int16_t K, int16_t L, int16_t Sg)
{
    if (Sg < 1 || Sg > 230)
        return 0;
    const bool cubic = Sg >= 195;
    for (uint64_t set = RowsOfGroup[Sg]; set != 0; set &= set - 1) {
        const Row& row = Rows[std::countr_zero(set)];
        if (Fires(row, H, K, L) || (cubic && (Fires(row, K, L, H) || Fires(row, L, H, K))))
            return 1;
    }
    return 0;
}

} // namespace mirov::crystal
