#include "skin/document/IdHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IdHeaderTest, ReadsTheWritersLayoutWithCrLf)
{
    CIdHeader header;
    header.Read("//WARNING: DO NOT EDIT OR DELETE THIS HEADER FILE!\r\n\r\n#pragma once\r\n\r\n"
                "#define IDW_MAIN                       1000\r\n"
                "#define IDC_RAD_MEBU_ZHUANGLIAO        1009\r\n"
                "#define IDC_A_NAME_LONGER_THAN_THIRTY_EIGHT_CHARS 1042\r\n");
    EXPECT_EQ(header.NumberOf("IDW_MAIN"), 1000);
    EXPECT_EQ(header.NumberOf("IDC_RAD_MEBU_ZHUANGLIAO"), 1009);
    EXPECT_EQ(header.NumberOf("IDC_A_NAME_LONGER_THAN_THIRTY_EIGHT_CHARS"), 1042);
    EXPECT_EQ(header.NameOf(1000), "IDW_MAIN");
    EXPECT_EQ(header.GetDefinitions().size(), 3u);
}

TEST(IdHeaderTest, UnknownNamesAndNumbersGiveNothing)
{
    CIdHeader header;
    header.Read("#define IDW_MAIN 1000\n");
    EXPECT_EQ(header.NumberOf("IDW_LOGIN"), 0);
    EXPECT_EQ(header.NumberOf("idw_main"), 0) << "names are compared exactly";
    EXPECT_EQ(header.NameOf(1031), "");
}

TEST(IdHeaderTest, LaterDuplicatesReplaceEarlierOnesInEachMap)
{
    CIdHeader header;
    header.Read("#define IDC_FIRST 1001\n"
                "#define IDC_SECOND 1001\n"  // same number, another name
                "#define IDC_MOVED 1002\n"
                "#define IDC_MOVED 1003\n");  // same name, another number
    EXPECT_EQ(header.NameOf(1001), "IDC_SECOND");
    EXPECT_EQ(header.NumberOf("IDC_FIRST"), 1001);
    EXPECT_EQ(header.NumberOf("IDC_SECOND"), 1001);
    EXPECT_EQ(header.NumberOf("IDC_MOVED"), 1003);
    EXPECT_EQ(header.NameOf(1002), "IDC_MOVED") << "the number map keeps the earlier number";
    EXPECT_EQ(header.GetDefinitions().size(), 4u);
}

TEST(IdHeaderTest, LinesAreTakenAsTheyCome)
{
    CIdHeader header;
    header.Read("#define NOT_A_NUMBER abc\n"  // a number that is none gives 0
                "#define TRAILING 77   \t\n"  // trailing white space is dropped
                "  // #define COMMENTED 5\n"  // "#define" anywhere counts
                "#define\tTABBED\t12\n"
                "#define LEADING_DIGITS 3x\n"
                "#define NO_NUMBER\n"  // leaves no name: skipped
                "#define\n"
                "int x = 1;\n"
                "#define AFTER_LAST_LINE 9");  // no line end
    EXPECT_EQ(header.NumberOf("NOT_A_NUMBER"), 0);
    EXPECT_EQ(header.NameOf(0), "NOT_A_NUMBER");
    EXPECT_EQ(header.NumberOf("TRAILING"), 77);
    EXPECT_EQ(header.NumberOf("COMMENTED"), 5);
    EXPECT_EQ(header.NumberOf("TABBED"), 12);
    EXPECT_EQ(header.NumberOf("LEADING_DIGITS"), 3);
    EXPECT_EQ(header.NumberOf("AFTER_LAST_LINE"), 9);
    EXPECT_EQ(header.GetDefinitions().size(), 6u);
}

TEST(IdHeaderTest, TextEndsAtTheFirstZeroByte)
{
    CIdHeader header;
    header.Read(std::string("#define BEFORE 1\n\0#define AFTER 2\n", 34));
    EXPECT_EQ(header.NumberOf("BEFORE"), 1);
    EXPECT_EQ(header.NumberOf("AFTER"), 0);
}

}  // namespace
