/*
 * Splits the header text into lines and stores each definition three times: in a list that keeps
 * duplicates and in two maps, one for each direction of lookup. Read clears nothing, so a second
 * call adds to the first and its definitions win in the maps.
 */
#include "skin/document/IdHeader.h"

#include "skin/document/ValueEncoding.h"

namespace {

constexpr std::string_view kDefine = "#define";

bool isBlank(char c)
{
    // Listed by hand, so the result depends on neither the locale nor the sign of char.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

void CIdHeader::Read(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);

        const size_t define = line.find(kDefine);
        if (define == std::string_view::npos)
            continue;
        // Trimming also drops the carriage return of a CRLF line, which would otherwise end the
        // number text.
        line = trim(line.substr(define + kDefine.size()));
        // "IDC_OK   12" splits at the last space into "IDC_OK" and 12; a bare "GUARD_H" has no
        // space and is skipped.
        const size_t lastSpace = line.find_last_of(" \t");
        if (lastSpace == std::string_view::npos)
            continue;
        const std::string name(trim(line.substr(0, lastSpace)));
        if (name.empty())
            continue;
        const int nNumber = ParseIntOrZero(line.substr(lastSpace + 1));

        m_definitions.emplace_back(name, nNumber);
        m_nameToNumber[name] = nNumber;
        m_numberToName[nNumber] = name;
    }
}

int CIdHeader::NumberOf(std::string_view name) const
{
    auto it = m_nameToNumber.find(name);
    return it == m_nameToNumber.end() ? 0 : it->second;
}

const std::string& CIdHeader::NameOf(int nNumber) const
{
    // Static because the caller receives a reference that must outlive the call.
    static const std::string kNone;
    auto it = m_numberToName.find(nNumber);
    return it == m_numberToName.end() ? kNone : it->second;
}
