#pragma once

#include <string>
#include <utility>
#include <vector>

// Name and value pairs in the order they arrived, duplicates kept.
using CFieldList = std::vector<std::pair<std::string, std::string>>;

// The character set of form and query values, by its iconv name: "UTF-8" by
// default, "GBK" for a server that expects the bytes of Chinese Windows' code
// page. Set once at start-up, before any request is served; false (and
// unchanged) for a name the system does not know.
bool SetFormCharset(const std::string& strCharset);

// Splits "a=1&b=2" and decodes names and values ("+" is a space, "%XX" a byte);
// the bytes are then read in the form character set and given as UTF-8. Bytes
// that are not valid there are given as they are (they match no account).
CFieldList ParseFormText(const std::string& strText);

// Splits a Cookie header "a=1; b=2" without decoding.
CFieldList ParseCookieHeader(const std::string& strHeader);

// The value of the first field called strName; empty when there is none.
std::string FieldValue(const CFieldList& fields, const std::string& strName);
