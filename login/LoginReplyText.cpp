/*
 * Settles on one code page for a login answer and then converts all of its bytes in one call. The
 * choice runs from the mark at the start of the bytes, through the charset cut out of the
 * Content-Type and looked up in a table of labels, to the caller's fallback. The functions keep no
 * state between calls, so nothing has to be called first.
 */
#include "login/LoginReplyText.h"

#include "platform/CodePage.h"

#include <string_view>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool startsWithUtf8Mark(const std::string& strText)
{
    // substr clamps its count, so an answer shorter than the mark, even an empty one, compares
    // unequal instead of reading past its end.
    return std::string_view(strText).substr(0, kUtf8Mark.size()) == kUtf8Mark;
}

// Changes A to Z by hand, so the result does not depend on the locale and bytes above 0x7F stay as
// they are.
std::string lowerAscii(std::string_view text)
{
    std::string strLower(text);
    for (char& c : strLower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return strLower;
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view trimmed(std::string_view text)
{
    const auto nFirst = text.find_first_not_of(" \t");
    if (nFirst == std::string_view::npos)
        return {};
    const auto nLast = text.find_last_not_of(" \t");
    return text.substr(nFirst, nLast - nFirst + 1);
}

}  // namespace

std::optional<int> CharsetCodePage(const std::string& strCharset)
{
    struct CLabel
    {
        const char* pszName;
        int nCodePage;
    };
    // GB2312 and its aliases are read as GBK, its superset: servers that say
    // GB2312 write GBK, as browsers know.
    static constexpr CLabel labels[] = {
        {"utf-8", 65001},
        {"utf8", 65001},
        {"unicode-1-1-utf-8", 65001},
        {"gbk", 936},
        {"x-gbk", 936},
        {"cp936", 936},
        {"ms936", 936},
        {"windows-936", 936},
        {"gb2312", 936},
        {"gb_2312", 936},
        {"gb_2312-80", 936},
        {"csgb2312", 936},
        {"chinese", 936},
        {"iso-ir-58", 936},
        {"csiso58gb231280", 936},
        {"gb18030", 54936},
        {"big5", 950},
        {"cn-big5", 950},
        {"csbig5", 950},
        {"x-x-big5", 950},
        {"cp950", 950},
        {"shift_jis", 932},
        {"shift-jis", 932},
        {"sjis", 932},
        {"ms_kanji", 932},
        {"csshiftjis", 932},
        {"windows-31j", 932},
        {"cp932", 932},
        {"euc-jp", 20932},
        {"euc-kr", 949},
        {"ks_c_5601-1987", 949},
        {"windows-949", 949},
        {"cp949", 949},
        {"us-ascii", 20127},
        {"ascii", 20127},
        {"iso-8859-1", 28591},
        {"latin1", 28591},
        {"iso-8859-2", 28592},
        {"iso-8859-5", 28595},
        {"iso-8859-7", 28597},
        {"iso-8859-9", 28599},
        {"iso-8859-15", 28605},
        {"koi8-r", 20866},
        {"koi8-u", 21866},
    };
    // The table holds lower-case labels only, so the name is lowered before the lookup; a label
    // added with a capital would never match.
    const std::string strName = lowerAscii(trimmed(strCharset));
    for (const CLabel& label : labels)
        if (strName == label.pszName)
            return label.nCodePage;
    // windows-1250 to windows-1258, also as cp1250 and x-cp1250.
    for (const std::string_view prefix : {"windows-", "x-cp", "cp"}) {
        // With exactly four characters left, the text comparison below lets through only "125"
        // followed by 0 to 8, so stoi always gets digits. "x-cp1251" passes (4 + 4 characters) and
        // gives 1251; "cp12520" fails on its length.
        if (strName.size() == prefix.size() + 4 && strName.compare(0, prefix.size(), prefix) == 0) {
            const std::string strNumber = strName.substr(prefix.size());
            if (strNumber >= "1250" && strNumber <= "1258")
                return std::stoi(strNumber);
        }
    }
    return std::nullopt;
}

std::string ContentTypeCharset(const std::string& strContentType)
{
    std::string_view rest(strContentType);
    // The parameters follow the media type, each after a semicolon; the first
    // charset counts.
    for (auto nSemicolon = rest.find(';'); nSemicolon != std::string_view::npos; nSemicolon = rest.find(';')) {
        // Dropping the semicolon too shortens the rest on every round, so the loop ends.
        rest.remove_prefix(nSemicolon + 1);
        const std::string_view parameter = rest.substr(0, rest.find(';'));
        const auto nEquals = parameter.find('=');
        if (nEquals == std::string_view::npos || lowerAscii(trimmed(parameter.substr(0, nEquals))) != "charset")
            continue;
        std::string_view value = trimmed(parameter.substr(nEquals + 1));
        // A lone quote is both front and back; the length test leaves it as it is.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return {};
}

int ReplyCodePage(const std::string& strAnswer, const std::string& strContentType, int nCodePage)
{
    if (startsWithUtf8Mark(strAnswer))
        return kUtf8CodePage;
    // A missing charset arrives as an empty name, which matches no label, so it takes the fallback
    // just as an unknown name does.
    return CharsetCodePage(ContentTypeCharset(strContentType)).value_or(nCodePage);
}

std::optional<std::string> LoginReplyTextToUtf8(const std::string& strAnswer, const std::string& strContentType,
                                                int nCodePage)
{
    if (startsWithUtf8Mark(strAnswer))
        return CodePageToUtf8(strAnswer.substr(kUtf8Mark.size()), kUtf8CodePage);
    return CodePageToUtf8(strAnswer, ReplyCodePage(strAnswer, strContentType, nCodePage));
}
