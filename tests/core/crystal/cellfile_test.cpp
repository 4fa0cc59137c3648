/*
 * Tests the cell file. CellFileText writes a CellDescription as one list line: six constants, the
 * lattice letter, the space group number and the axis setting. ReadCellFile parses such a line
 * back or gives a problem text explaining the refusal.
 */
#include "core/crystal/cellfile.hpp"

#include <gtest/gtest.h>

using namespace mirov::crystal;

TEST(CellFileTest, aluminiumLine)
{
    CellDescription d{4.05, 4.05, 4.05, 90, 90, 90, 'F', 225, "abc"};
    EXPECT_EQ(CellFileText(d), "4.05,4.05,4.05,90,90,90,\"F\",225,\"abc\"\r\n");
}

TEST(CellFileTest, roundTrip)
{
    const CellDescription d{5.1234567, 6, 7.25, 89.5, 101.25, 90, 'C', 15, "ac-b"};
    const CellFileRead back = ReadCellFile(CellFileText(d));
    ASSERT_TRUE(back.description) << back.problem;
    // Exact equality works here because every value needs fewer than fifteen significant digits.
    EXPECT_EQ(back.description->a, 5.1234567);
    EXPECT_EQ(back.description->beta, 101.25);
    EXPECT_EQ(back.description->lattice, 'C');
    EXPECT_EQ(back.description->spaceGroup, 15);
    EXPECT_EQ(back.description->axisSetting, "ac-b");
}

TEST(CellFileTest, unsoundFilesAreRefused)
{
    // Each text breaks one rule: too few items, an unknown lattice letter, a group number outside
    // the tables, an unknown axis setting, a non-number, an infinite constant, or noise. Every
    // refusal must also carry a problem text.
    for (const char* text : {"", "4.05,4.05", "4.05,4.05,4.05,90,90,90,\"F\"",
                             "4.05,4.05,4.05,90,90,90,\"Q\",225,\"abc\"",
                             "4.05,4.05,4.05,90,90,90,\"F\",99999,\"abc\"",
                             "4.05,4.05,4.05,90,90,90,\"F\",225,\"xyz\"",
                             "4.05,x,4.05,90,90,90,\"F\",225,\"abc\"",
                             "1e999,4.05,4.05,90,90,90,\"F\",225,\"abc\"", "\x01\x02garbage"}) {
        const CellFileRead r = ReadCellFile(text);
        EXPECT_FALSE(r.description) << text;
        EXPECT_FALSE(r.problem.empty()) << text;
    }
}
