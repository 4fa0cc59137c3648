/*
 * Checks Cellcalc, which turns a direct cell into reciprocal lengths, reciprocal angles and the
 * cell volume, and gives nothing for angles that cannot close a cell. Cubic, hexagonal and
 * monoclinic results are compared with known values and with the display patterns the program
 * uses. Cell::complete is checked to need all six constants.
 */
#include "core/common/numtext.hpp"
#include "core/crystal/cell.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace mirov;
using namespace mirov::crystal;

// Silicon: a* = 1/5.43; the right angles come out at 90.00008 through Rd and show as "90.".
TEST(CellTest, cubicReciprocalCellAsShown)
{
    const auto rec = Cellcalc(Cell::of(5.43, 5.43, 5.43, 90, 90, 90));
    ASSERT_TRUE(rec);
    EXPECT_EQ(formatPattern(rec->RecA, "##0.####"), "0.1842");
    EXPECT_EQ(formatPattern(rec->RecAlpha, "####.###"), "90.");
    EXPECT_NEAR(rec->RecAlpha, 90.00008, 1e-5);
    // 5.43 cubed is 160.103.
    EXPECT_NEAR(rec->CellVolume, 160.103, 1e-3);
    EXPECT_NEAR(rec->RecB, rec->RecA, 1e-12);
}

TEST(CellTest, hexagonalReciprocalCell)
{
    const auto rec = Cellcalc(Cell::of(3, 3, 5, 90, 90, 120));
    ASSERT_TRUE(rec);
    EXPECT_EQ(formatPattern(rec->RecA, "##0.####"), "0.3849");
    EXPECT_EQ(formatPattern(rec->RecB, "##0.####"), "0.3849");
    EXPECT_EQ(formatPattern(rec->RecC, "##0.####"), "0.2");
    EXPECT_EQ(formatPattern(rec->RecGamma, "####.###"), "60.");
}

// Monoclinic cell against the textbook forms a* = 1/(a sin β), β* = 180 - β.
TEST(CellTest, monoclinicAgreesWithClosedForm)
{
    const auto rec = Cellcalc(Cell::of(5, 6, 7, 90, 100, 90));
    ASSERT_TRUE(rec);
    // The reference uses 3.14159 for pi; the error it brings is far below the 1e-6 tolerance.
    EXPECT_NEAR(rec->RecA, 1 / (5 * std::sin(100 * 3.14159 / 180)), 1e-6);
    EXPECT_NEAR(rec->RecB, 1.0 / 6, 1e-6);
    EXPECT_NEAR(rec->RecBeta, 80, 1e-3);
}

TEST(CellTest, anglesThatAllowNoCellGiveNothing)
{
    // Three angles of 120 add up to 360 and flatten the cell; 10, 10 and 100 break the rule that
    // each angle is below the sum of the other two, and 60, 60 and 120 only meet that rule with
    // equality.
    EXPECT_FALSE(Cellcalc(Cell::of(3, 3, 3, 120, 120, 120)));
    EXPECT_FALSE(Cellcalc(Cell::of(3, 3, 3, 10, 10, 100)));
    EXPECT_FALSE(Cellcalc(Cell::of(3, 3, 3, 60, 60, 120)));
    EXPECT_TRUE(Cellcalc(Cell::of(3, 3, 3, 119.9, 119.9, 119.9)));
}

TEST(CellTest, completeNeedsAllSixNonZero)
{
    Cell cell = Cell::of(1, 2, 3, 90, 90, 90);
    EXPECT_TRUE(cell.complete());
    cell.setCellBeta(0);
    EXPECT_FALSE(cell.complete());
}
