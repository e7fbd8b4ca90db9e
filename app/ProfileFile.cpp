#include "app/ProfileFile.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Blanks that the profile functions ignore around names and values. Line
// breaks never reach them: they end the line first.
constexpr std::string_view kBlanks = " \t\v";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t nFirst = text.find_first_not_of(kBlanks);
    if (nFirst == std::string_view::npos)
        return {};
    const std::size_t nLast = text.find_last_not_of(kBlanks);
    return text.substr(nFirst, nLast - nFirst + 1);
}

// The functions take names with surrounding spaces (only spaces) as if they
// had none.
std::string_view TrimSpaces(std::string_view text)
{
    const std::size_t nFirst = text.find_first_not_of(' ');
    if (nFirst == std::string_view::npos)
        return {};
    return text.substr(nFirst, text.find_last_not_of(' ') - nFirst + 1);
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

struct CLineSpan
{
    std::size_t nBegin;  // first byte of the line
    std::size_t nEnd;    // end of the line's text, where its line end starts
    std::size_t nNext;   // first byte after the line end (nEnd when it has none)
};

// A UTF-8 byte-order mark is the narrow encoding's own signature here, not
// text: reading starts after it, writing keeps it.
std::size_t BodyStart(std::string_view text)
{
    return text.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
}

std::vector<CLineSpan> SplitLines(std::string_view text)
{
    std::vector<CLineSpan> lines;
    std::size_t nPos = BodyStart(text);
    while (nPos < text.size()) {
        std::size_t nEnd = text.find_first_of("\r\n", nPos);
        if (nEnd == std::string_view::npos) {
            lines.push_back({nPos, text.size(), text.size()});
            break;
        }
        const std::size_t nNext =
            (text[nEnd] == '\r' && nEnd + 1 < text.size() && text[nEnd + 1] == '\n') ? nEnd + 2 : nEnd + 1;
        lines.push_back({nPos, nEnd, nNext});
        nPos = nNext;
    }
    return lines;
}

enum class ELineKind { Blank, Section, Comment, Key, Other };

struct CParsedLine
{
    ELineKind eKind = ELineKind::Other;
    std::string_view name;        // section name or key, without blanks
    std::size_t nValueBegin = 0;  // for keys: the bytes after '=' up to the line end
    std::size_t nValueEnd = 0;
};

CParsedLine ParseLine(std::string_view text, const CLineSpan& span)
{
    CParsedLine parsed;
    const std::string_view line = text.substr(span.nBegin, span.nEnd - span.nBegin);
    const std::string_view content = TrimBlanks(line);
    if (content.empty())
        parsed.eKind = ELineKind::Blank;
    else if (content.front() == '[') {
        // The name ends at the first ']' or, when there is none, at the line end.
        const std::string_view rest = content.substr(1);
        parsed.eKind = ELineKind::Section;
        parsed.name = TrimBlanks(rest.substr(0, rest.find(']')));
    } else if (content.front() == ';')
        parsed.eKind = ELineKind::Comment;
    else if (const std::size_t nEquals = line.find('='); nEquals != std::string_view::npos) {
        parsed.eKind = ELineKind::Key;
        parsed.name = TrimBlanks(line.substr(0, nEquals));
        parsed.nValueBegin = span.nBegin + nEquals + 1;
        parsed.nValueEnd = span.nEnd;
    }
    return parsed;
}

// The line index of the first section of that name, or lines.size().
std::size_t FindSection(std::string_view text, const std::vector<CLineSpan>& lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CParsedLine parsed = ParseLine(text, lines[i]);
        if (parsed.eKind == ELineKind::Section && EqualsNoCase(parsed.name, section))
            return i;
    }
    return lines.size();
}

// The line index where the section that starts at nHeader ends (the next
// section header, or lines.size()).
std::size_t SectionEnd(std::string_view text, const std::vector<CLineSpan>& lines, std::size_t nHeader)
{
    std::size_t i = nHeader + 1;
    while (i < lines.size() && ParseLine(text, lines[i]).eKind != ELineKind::Section)
        ++i;
    return i;
}

// The first key line of that name in the section's lines, or nEnd.
std::size_t FindKey(std::string_view text, const std::vector<CLineSpan>& lines, std::size_t nHeader, std::size_t nEnd,
                    std::string_view key)
{
    for (std::size_t i = nHeader + 1; i < nEnd; ++i) {
        const CParsedLine parsed = ParseLine(text, lines[i]);
        if (parsed.eKind == ELineKind::Key && EqualsNoCase(parsed.name, key))
            return i;
    }
    return nEnd;
}

// What the C buffer of that size would hold: up to a NUL byte, at most
// nBufferSize - 1 bytes.
std::string CutToBuffer(std::string_view value, std::size_t nBufferSize)
{
    if (nBufferSize == 0)
        return {};
    value = value.substr(0, value.find('\0'));
    return std::string(value.substr(0, nBufferSize - 1));
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The line end that new lines get: the text's first one, CR LF in a text
// without any (Windows writes CR LF).
std::string_view LineEndOf(std::string_view text)
{
    const std::size_t nPos = text.find_first_of("\r\n");
    if (nPos == std::string_view::npos)
        return "\r\n";
    if (text[nPos] == '\n')
        return "\n";
    return (nPos + 1 < text.size() && text[nPos + 1] == '\n') ? "\r\n" : "\r";
}

bool HasLineBreakOrNul(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsWritableName(std::string_view section, std::string_view key, std::string_view value)
{
    if (section.empty() || key.empty() || HasLineBreakOrNul(section) || HasLineBreakOrNul(key)
        || HasLineBreakOrNul(value))
        return false;
    // Blanks around names are dropped on reading, so a name with a tab or
    // vertical tab at its edge would never be found again, and a key that starts
    // with ';' or '[' would read as a comment or a section.
    if (TrimBlanks(section) != section || TrimBlanks(key) != key || key.front() == ';' || key.front() == '[')
        return false;
    return section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos;
}

}  // namespace

std::string CProfileFile::GetString(const std::string& strSection, const std::string& strKey,
                                    const std::string& strDefault, std::size_t nBufferSize) const
{
    const std::string_view text = m_strText;
    const std::vector<CLineSpan> lines = SplitLines(text);
    const std::size_t nHeader = FindSection(text, lines, TrimSpaces(strSection));
    if (nHeader < lines.size()) {
        const std::size_t nEnd = SectionEnd(text, lines, nHeader);
        const std::size_t nLine = FindKey(text, lines, nHeader, nEnd, TrimSpaces(strKey));
        if (nLine < nEnd) {
            const CParsedLine parsed = ParseLine(text, lines[nLine]);
            const std::string_view value = text.substr(parsed.nValueBegin, parsed.nValueEnd - parsed.nValueBegin);
            return CutToBuffer(Unquote(TrimBlanks(value)), nBufferSize);
        }
    }
    std::string_view fallback = strDefault;
    fallback = fallback.substr(0, fallback.find_last_not_of(' ') + 1);
    return CutToBuffer(fallback, nBufferSize);
}

bool CProfileFile::SetString(const std::string& strSection, const std::string& strKey, const std::string& strValue)
{
    const std::string_view section = TrimSpaces(strSection);
    const std::string_view key = TrimSpaces(strKey);
    if (!IsWritableName(section, key, strValue))
        return false;

    const std::string_view text = m_strText;
    const std::string_view lineEnd = LineEndOf(text);
    const std::vector<CLineSpan> lines = SplitLines(text);
    const std::size_t nHeader = FindSection(text, lines, section);
    if (nHeader == lines.size()) {
        std::string strAdd;
        if (m_strText.size() > BodyStart(text) && m_strText.back() != '\n' && m_strText.back() != '\r')
            strAdd += lineEnd;
        strAdd.append("[").append(section).append("]").append(lineEnd);
        strAdd.append(key).append("=").append(strValue).append(lineEnd);
        m_strText += strAdd;
        return true;
    }

    const std::size_t nEnd = SectionEnd(text, lines, nHeader);
    const std::size_t nLine = FindKey(text, lines, nHeader, nEnd, key);
    if (nLine < nEnd) {
        // Keep the key, the '=' and the blanks after it; replace the rest of the line's text.
        const CParsedLine parsed = ParseLine(text, lines[nLine]);
        const std::string_view oldValue = text.substr(parsed.nValueBegin, parsed.nValueEnd - parsed.nValueBegin);
        const std::size_t nLead = std::min(oldValue.find_first_not_of(kBlanks), oldValue.size());
        const std::size_t nStart = parsed.nValueBegin + nLead;
        m_strText.replace(nStart, parsed.nValueEnd - nStart, strValue);
        return true;
    }

    // A new key goes after the section's last non-blank line, so blank lines
    // that separate it from the next section stay where they are.
    std::size_t nAfter = nEnd - 1;
    while (nAfter > nHeader && ParseLine(text, lines[nAfter]).eKind == ELineKind::Blank)
        --nAfter;
    const CLineSpan& anchor = lines[nAfter];
    std::string strAdd;
    if (anchor.nNext == anchor.nEnd)
        strAdd += lineEnd;  // the file's last line had no line end
    strAdd.append(key).append("=").append(strValue).append(lineEnd);
    m_strText.insert(anchor.nNext, strAdd);
    return true;
}
