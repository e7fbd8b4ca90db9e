// The identifier header reader on arbitrary text: every definition it keeps
// has a name, and the two maps agree with the definitions in header order.

#include "FuzzCheck.h"

#include "skin/document/IdHeader.h"

#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CIdHeader header;
    header.Read(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    std::map<std::string, int> lastByName;
    std::map<int, std::string> lastByNumber;
    for (const auto& [name, nNumber] : header.GetDefinitions()) {
        FUZZ_CHECK(!name.empty());
        lastByName[name] = nNumber;
        lastByNumber[nNumber] = name;
    }
    for (const auto& [name, nNumber] : lastByName)
        FUZZ_CHECK(header.NumberOf(name) == nNumber);
    for (const auto& [nNumber, name] : lastByNumber)
        FUZZ_CHECK(header.NameOf(nNumber) == name);
    return 0;
}
