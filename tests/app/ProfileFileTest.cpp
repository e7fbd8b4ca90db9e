/*
 * Checks reading and writing of profile text in memory, without touching the disk. Two tables
 * drive the parameterized tests: a read case parses a text and looks up one key, and a write case
 * sets one value, compares the whole resulting text and reads the value back. The separate tests
 * cover cutting to a buffer size, damaged input, names or values that must be refused with the
 * text unchanged, and blanks inside names.
 */
#include "app/ProfileFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct CReadCase
{
    const char* pName;
    // A std::string, since a case may contain a NUL byte, at which a char pointer's text would
    // end.
    std::string strContent;
    const char* pSection;
    const char* pKey;
    std::string strExpected;  // "DEF" is the default given to the lookup
};

// GoogleTest finds this function through the argument's namespace and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const CReadCase& c, std::ostream* pStream)
{
    *pStream << c.pName;
}

class ProfileRead : public ::testing::TestWithParam<CReadCase>
{};

TEST_P(ProfileRead, FindsValueAsWindowsDoes)
{
    const CReadCase& c = GetParam();
    // A result of DEF means that the key was not found; a key that is present with nothing after
    // its equals sign gives an empty string instead.
    EXPECT_EQ(CProfileFile(c.strContent).GetString(c.pSection, c.pKey, "DEF"), c.strExpected);
}

// Blanks around a value go first, then one pair of matching quotes: a quoted v with two spaces on
// each side keeps those spaces, and single quotes inside double ones stay. Only the first section
// of a name is searched, so in KeyOnlyInSecondDuplicate the k under the second [s] is not found.
// CR, LF and any mix of them end a line, and a header counts even without its closing bracket.
const CReadCase kReadCases[] = {
    {"Plain", "[s]\r\nk=v\r\n", "s", "k", "v"},
    {"SectionCase", "[Setting]\r\nk=v\r\n", "SETTING", "k", "v"},
    {"KeyCase", "[s]\r\nUserName=v\r\n", "s", "username", "v"},
    {"ValueCaseKept", "[s]\r\nk=MiXeD\r\n", "s", "k", "MiXeD"},
    {"BlanksAroundEquals", "[s]\r\n  \t k   =   v   \r\n", "s", "k", "v"},
    {"TabsAroundValue", "[s]\r\nk=\tv\t\r\n", "s", "k", "v"},
    {"InnerBlanksKept", "[s]\r\nk=two  words\r\n", "s", "k", "two  words"},
    {"BlanksInSectionHeader", "  [  s \t]\r\nk=v\r\n", "s", "k", "v"},
    {"SpacesAroundLookupNames", "[s]\r\nk=v\r\n", "  s ", " k ", "v"},
    {"DoubleQuotes", "[s]\r\nk=  \"  v  \"  \r\n", "s", "k", "  v  "},
    {"SingleQuotes", "[s]\r\nk='v'\r\n", "s", "k", "v"},
    {"OnlyOuterQuotes", "[s]\r\nk=\"'v'\"\r\n", "s", "k", "'v'"},
    {"MismatchedQuotes", "[s]\r\nk=\"v'\r\n", "s", "k", "\"v'"},
    {"LoneQuote", "[s]\r\nk=\"\r\n", "s", "k", "\""},
    {"EmptyQuotes", "[s]\r\nk=\"\"\r\n", "s", "k", ""},
    {"InnerQuotesKept", "[s]\r\nk=a\"b\"c\r\n", "s", "k", "a\"b\"c"},
    {"EmptyValue", "[s]\r\nk=\r\n", "s", "k", ""},
    {"EqualsInValue", "[s]\r\nk==a=b\r\n", "s", "k", "=a=b"},
    {"SemicolonInValue", "[s]\r\nk=a ; b\r\n", "s", "k", "a ; b"},
    {"DuplicateKeyFirstWins", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
    {"DuplicateSectionFirstWins", "[s]\r\nk=1\r\n[t]\r\n[S]\r\nk=2\r\n", "s", "k", "1"},
    {"KeyOnlyInSecondDuplicate", "[s]\r\na=1\r\n[s]\r\nk=2\r\n", "s", "k", "DEF"},
    {"LfLineEnds", "[s]\nk=v\n", "s", "k", "v"},
    {"CrLineEnds", "[s]\rk=\"v\"\r[t]\rk=w\r", "t", "k", "w"},
    {"MixedLineEnds", "[s]\n\rk=v\r\r\nj=w", "s", "j", "w"},
    {"NoLastLineEnd", "[s]\r\nk=last", "s", "k", "last"},
    {"LineWithoutEquals", "[s]\r\nk\r\n", "s", "k", "DEF"},
    {"CommentLine", "[s]\r\n;k=v\r\n", "s", "k", "DEF"},
    {"IndentedComment", "[s]\r\n \t;k=v\r\nk=real\r\n", "s", "k", "real"},
    {"HashIsNoComment", "[s]\r\n#k=v\r\n", "s", "#k", "v"},
    {"KeyBeforeAnySection", "k=v\r\n[s]\r\nj=w\r\n", "s", "k", "DEF"},
    {"TextAfterBracketIgnored", "[s]k=v\r\n", "s", "k", "DEF"},
    {"HeaderWithoutClosingBracket", "[s\r\nk=v\r\n", "s", "k", "v"},
    {"KeyInOtherSection", "[s]\r\nk=v\r\n[t]\r\n", "t", "k", "DEF"},
    {"MissingSection", "[s]\r\nk=v\r\n", "x", "k", "DEF"},
    {"EmptyText", "", "s", "k", "DEF"},
    {"NulEndsValue", "[s]\r\nk=ab\0cd\r\n"s, "s", "k", "ab"},
    {"Utf8BomSkipped", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "v"},
    {"Utf8Value", "[s]\r\nk=\xE7\xAE\xA1\xE7\x90\x86\xE5\x91\x98\r\n", "s", "k",
     "\xE7\xAE\xA1\xE7\x90\x86\xE5\x91\x98"},
};

// The case name becomes part of the test name, so it must be unique within the table and consist
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRead, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<CReadCase>& info) { return std::string(info.param.pName); });

TEST(ProfileReadBuffer, ValuesAreCutToTheBuffer)
{
    const std::string strLong(300, 'x');
    const CProfileFile file("[s]\r\nk=" + strLong + "\r\nexact=" + std::string(254, 'y') + "\r\nq=\"" + strLong
                            + "\"\r\n");
    // The default size is 255 including the terminator: 300 characters are cut to 254, while a
    // value of exactly 254 stays whole.
    EXPECT_EQ(file.GetString("s", "k"), std::string(254, 'x'));
    EXPECT_EQ(file.GetString("s", "exact"), std::string(254, 'y'));
    // Quotes are removed before the cut. Cutting first would lose the closing quote, and the
    // opening one would then stay in the result as mismatched.
    EXPECT_EQ(file.GetString("s", "q"), std::string(254, 'x'));
    // A size of 5 leaves room for four characters and the terminator; a size of 0 gives an empty
    // string rather than wrapping round to a huge length.
    EXPECT_EQ(file.GetString("s", "k", "", 5), "xxxx");
    EXPECT_EQ(file.GetString("s", "k", "", 0), "");
}

TEST(ProfileReadBuffer, DefaultLosesTrailingSpacesAndIsCut)
{
    const CProfileFile file;
    // Only trailing spaces are dropped from the default, unlike a value from the file, which loses
    // blanks on both sides.
    EXPECT_EQ(file.GetString("s", "k", "  def  "), "  def");
    EXPECT_EQ(file.GetString("s", "k", "default", 4), "def");
}

// Damaged or foreign files are read as far as they go.
TEST(ProfileReadRobustness, OddFilesReadWithoutFailing)
{
    std::string strBinary;
    // The fixed start value gives the same bytes on every run, so a failure can be repeated.
    // Unsigned arithmetic wraps by definition, and the shift by 16 skips the low bits, which
    // repeat quickly in a generator of this kind.
    unsigned nSeed = 12345;
    for (int i = 0; i < 65536; ++i) {
        nSeed = nSeed * 1103515245u + 12345u;
        strBinary.push_back(static_cast<char>(nSeed >> 16));
    }
    EXPECT_EQ(CProfileFile(strBinary).GetString("s", "k", "DEF"), "DEF");
    // The leading line feed ends whatever line the random bytes left open, so that [s] starts a
    // line and is seen as a header.
    EXPECT_EQ(CProfileFile(strBinary + "\n[s]\nk=found\n").GetString("s", "k"), "found");
    EXPECT_EQ(CProfileFile(std::string(4096, '\0')).GetString("s", "k", "DEF"), "DEF");
    // An entry of two million characters must not keep the reader from the key after it.
    EXPECT_EQ(CProfileFile("[s]\r\nk=" + std::string(2000000, 'a') + "\r\nj=after").GetString("s", "j"), "after");
    EXPECT_EQ(CProfileFile(std::string(100000, '[')).GetString("s", "k", "DEF"), "DEF");
    EXPECT_EQ(CProfileFile("no sections at all\r\nk=v").GetString("s", "k", "DEF"), "DEF");
    EXPECT_EQ(CProfileFile("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0v\0"s).GetString("s", "k", "DEF"),
              "DEF");  // UTF-16: not understood
}

struct CWriteCase
{
    const char* pName;
    std::string strBefore;
    const char* pSection;
    const char* pKey;
    const char* pValue;
    std::string strAfter;
};

void PrintTo(const CWriteCase& c, std::ostream* pStream)
{
    *pStream << c.pName;
}

class ProfileWrite : public ::testing::TestWithParam<CWriteCase>
{};

TEST_P(ProfileWrite, ChangesOnlyItsValue)
{
    const CWriteCase& c = GetParam();
    CProfileFile file(c.strBefore);
    ASSERT_TRUE(file.SetString(c.pSection, c.pKey, c.pValue));
    EXPECT_EQ(file.Text(), c.strAfter);
    // This holds only for values without outer blanks or quotes, which reading would strip; a new
    // table entry has to respect that.
    EXPECT_EQ(file.GetString(c.pSection, c.pKey), c.pValue);
}

// Replacing touches only the value and the blanks after it: "  KEY = old  " becomes "  KEY = new",
// with its spelling and indentation kept. A new key goes after the section's last line that is not
// blank, comments included, and a new section goes to the end of the text. Added lines use the
// line end already found in the text, or CRLF when there is none, and an unfinished last line is
// ended first: "[s]\na=1" becomes "[s]\na=1\nk=v\n".
const CWriteCase kWriteCases[] = {
    {"ReplaceKeepsEverythingElse",
     "; operator's file\r\n\r\n[URL]\r\nlogin=/a\r\n\r\n[Setting]\r\n; "
     "server\r\nServer=old\r\nUserName=u\r\n\r\n[Other]\r\nx\r\n",
     "Setting", "Server", "new",
     "; operator's file\r\n\r\n[URL]\r\nlogin=/a\r\n\r\n[Setting]\r\n; "
     "server\r\nServer=new\r\nUserName=u\r\n\r\n[Other]\r\nx\r\n"},
    {"ReplaceKeepsLfLineEnds", "[s]\na=1\nb=2\n", "s", "a", "longer value", "[s]\na=longer value\nb=2\n"},
    {"ReplaceKeepsKeySpellingAndBlanks", "[S]\r\n  KEY = old  \r\n", "s", "key", "new", "[S]\r\n  KEY = new\r\n"},
    {"ReplaceWithEmpty", "[s]\r\nk=secret\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
    {"ReplaceFirstDuplicateKey", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "9", "[s]\r\nk=9\r\nk=2\r\n"},
    {"ReplaceInFirstDuplicateSection", "[s]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", "k", "9", "[s]\r\nk=9\r\n[s]\r\nk=2\r\n"},
    {"ReplaceLastLineWithoutLineEnd", "[s]\r\nk=1", "s", "k", "22", "[s]\r\nk=22"},
    {"ReplaceQuotedValue", "[s]\r\nk=\"a b\"\r\n", "s", "k", "c", "[s]\r\nk=c\r\n"},
    {"AddKeyAfterLastEntryBeforeBlankLines", "[s]\r\na=1\r\n\r\n[t]\r\nb=2\r\n", "s", "k", "v",
     "[s]\r\na=1\r\nk=v\r\n\r\n[t]\r\nb=2\r\n"},
    {"AddKeyAfterCommentAtSectionEnd", "[s]\r\na=1\r\n; note\r\n[t]\r\n", "s", "k", "v",
     "[s]\r\na=1\r\n; note\r\nk=v\r\n[t]\r\n"},
    {"AddKeyToLastSectionWithoutLineEnd", "[s]\na=1", "s", "k", "v", "[s]\na=1\nk=v\n"},
    {"AddKeyToEmptySection", "[s]\r\n[t]\r\n", "s", "k", "v", "[s]\r\nk=v\r\n[t]\r\n"},
    {"AddKeyUsesCrLineEnds", "[s]\ra=1\r", "s", "k", "v", "[s]\ra=1\rk=v\r"},
    {"AddSectionAtEnd", "[t]\r\nb=2\r\n", "s", "k", "v", "[t]\r\nb=2\r\n[s]\r\nk=v\r\n"},
    {"AddSectionAfterLastLineWithoutLineEnd", "[t]\nb=2", "s", "k", "v", "[t]\nb=2\n[s]\nk=v\n"},
    {"AddSectionWhenOnlyInComment", "; [s]\r\n", "s", "k", "v", "; [s]\r\n[s]\r\nk=v\r\n"},
    {"NewTextUsesCrLf", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
    {"BomKept", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", "2", "\xEF\xBB\xBF[s]\r\nk=2\r\n"},
    {"LookupNamesTrimmed", "", " s ", " k ", "v", "[s]\r\nk=v\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWrite, ::testing::ValuesIn(kWriteCases),
                         [](const ::testing::TestParamInfo<CWriteCase>& info) {
                             return std::string(info.param.pName);
                         });

// Names and values that would add or change other lines are refused.
TEST(ProfileWriteRefused, LeavesTextUnchanged)
{
    const std::string strBefore = "[s]\r\nk=1\r\n";
    // A line end in a value would start an entry of its own, here UserType=1, and a NUL would cut
    // the value when it is read. In names, a closing bracket or an equals sign would end the name
    // early, a leading semicolon would make the line a comment, and a leading bracket would make
    // it a header. Names that are empty once trimmed are refused too.
    const struct
    {
        std::string strSection, strKey, strValue;
    } refused[] = {
        {"s", "k", "1\r\nUserType=1"},
        {"s", "k", "a\rb"},
        {"s", "k", "a\0b"s},
        {"s]x", "k", "v"},
        {"s\n", "k", "v"},
        {"s", "a=b", "v"},
        {"s", ";k", "v"},
        {"s", "[k", "v"},
        {"", "k", "v"},
        {"s", "  ", "v"},
        // Reading drops tabs and vertical tabs around names: these would be
        // written but never found again.
        {"s", "\tk", "v"},
        {"s", "k\v", "v"},
        {"s", " \tk ", "v"},
        {"\ts", "k", "v"},
        {"s\v", "k", "v"},
        {"s", "\t;k", "v"},
    };
    for (const auto& r : refused) {
        // A fresh object for each case, so that one wrongly accepted change can't affect the cases
        // after it.
        CProfileFile file(strBefore);
        EXPECT_FALSE(file.SetString(r.strSection, r.strKey, r.strValue)) << r.strSection << "/" << r.strKey;
        EXPECT_EQ(file.Text(), strBefore);
    }
}

TEST(ProfileWriteAccepted, InnerBlanksInNamesReadBack)
{
    CProfileFile file;
    ASSERT_TRUE(file.SetString("my\tsection", "a\tkey", "v"));
    // Spaces around names are trimmed before writing, so the lookup below finds the entry under
    // the bare names; tabs are accepted only inside a name.
    ASSERT_TRUE(file.SetString(" s ", " k ", "w"));
    EXPECT_EQ(file.GetString("my\tsection", "a\tkey"), "v");
    EXPECT_EQ(file.GetString("s", "k"), "w");
}

}  // namespace
