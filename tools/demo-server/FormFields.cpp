/*
 * Splits form text and Cookie headers into ordered name and value pairs through one shared
 * splitter. Form pairs are also URL-decoded and turned into UTF-8 from a process-wide character
 * set, which is set without locking and so belongs before serving starts.
 */
#include "FormFields.h"

#include "Charset.h"

#include <httplib.h>

namespace {

std::string& formCharset()
{
    static std::string strCharset = "UTF-8";
    return strCharset;
}

// The bytes read in the form character set, as UTF-8; as they are when they
// are not valid there.
std::string toUtf8(const std::string& strBytes)
{
    if (formCharset() == "UTF-8" || strBytes.empty())
        return strBytes;
    return ConvertCharset(strBytes, formCharset(), "UTF-8").value_or(strBytes);
}

// Every piece between separators counts, empty ones included, so that the log
// shows the structure exactly as it was sent.
CFieldList splitPairs(const std::string& strText, char cSeparator, bool bDecode)
{
    CFieldList fields;
    // Without this, empty text would give one pair of empty strings, since the loop always adds a
    // piece. "a=1&" does give two: a=1 and an empty pair.
    if (strText.empty())
        return fields;
    std::string::size_type nStart = 0;
    while (true) {
        const auto nEnd = strText.find(cSeparator, nStart);
        std::string strPair = strText.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
        // Cookies come as "a=1; b=2", so the second piece starts with a space that would otherwise
        // become part of its name.
        if (!bDecode)
            strPair = httplib::detail::trim_copy(strPair);
        const auto nEquals = strPair.find('=');
        std::string strName = strPair.substr(0, nEquals);
        std::string strValue = nEquals == std::string::npos ? std::string() : strPair.substr(nEquals + 1);
        if (bDecode) {
            // Decoding waits until the pair is split, so an encoded "%26" or "%3D" ends up as a
            // plain character in the value instead of acting as a separator. The character set
            // comes after that, since it applies to the decoded bytes.
            strName = toUtf8(httplib::detail::decode_url(strName, true));
            strValue = toUtf8(httplib::detail::decode_url(strValue, true));
        }
        fields.emplace_back(std::move(strName), std::move(strValue));
        if (nEnd == std::string::npos)
            return fields;
        nStart = nEnd + 1;
    }
}

}  // namespace

bool SetFormCharset(const std::string& strCharset)
{
    if (!CharsetsConvert(strCharset, "UTF-8"))
        return false;
    formCharset() = strCharset;
    return true;
}

CFieldList ParseFormText(const std::string& strText)
{
    return splitPairs(strText, '&', true);
}

CFieldList ParseCookieHeader(const std::string& strHeader)
{
    return splitPairs(strHeader, ';', false);
}

std::string FieldValue(const CFieldList& fields, const std::string& strName)
{
    for (const auto& field : fields) {
        if (field.first == strName)
            return field.second;
    }
    return std::string();
}
