#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The skin's identifier header: "#define NAME NUMBER" lines that give every
// window and control its number.
class CIdHeader
{
public:
    // Reads the header text. Every line that contains "#define" anywhere is a
    // definition: trailing white space is removed, the number is the text after
    // the last space or tab (read as a decimal number, 0 when it is none), and
    // the name is the text between "#define" and the number, trimmed. A line
    // that leaves no name is skipped; other lines are ignored. A later
    // definition replaces an earlier one of the same name in the name map, and
    // of the same number in the number map. The text ends at its first zero
    // byte.
    void Read(std::string_view text);

    // The number of a name; 0 for a name the header does not define.
    int NumberOf(std::string_view name) const;
    // The name of a number; empty for a number the header does not define.
    const std::string& NameOf(int nNumber) const;
    // Every definition, in header order, duplicates included.
    const std::vector<std::pair<std::string, int>>& GetDefinitions() const { return m_definitions; }

private:
    std::vector<std::pair<std::string, int>> m_definitions;
    std::map<std::string, int, std::less<>> m_nameToNumber;
    std::map<int, std::string> m_numberToName;
};
