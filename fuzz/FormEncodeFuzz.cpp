// Form encoding of arbitrary bytes: the result holds only the characters the
// form rules allow, and a form decoder gives the bytes back.

#include "FuzzCheck.h"

#include "login/FormEncode.h"

#include <QByteArray>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string strValue(reinterpret_cast<const char*>(pData), nSize);
    const std::string strEncoded = FormEncode(strValue);
    for (char c : strEncoded) {
        const bool bAllowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                              || std::string_view("*-._+%").find(c) != std::string_view::npos;
        FUZZ_CHECK(bAllowed);
    }
    // Decoding: "+" is a space, "%XX" a byte.
    QByteArray decoded = QByteArray::fromStdString(strEncoded);
    decoded.replace('+', ' ');
    decoded = QByteArray::fromPercentEncoding(decoded);
    FUZZ_CHECK(decoded.toStdString() == strValue);
    return 0;
}
