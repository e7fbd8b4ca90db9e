#pragma once

#include <optional>
#include <string>

// Text converted from one character set to another (iconv names); nothing when
// a set is unknown or the text does not convert whole.
std::optional<std::string> ConvertCharset(const std::string& strText, const std::string& strFrom,
                                          const std::string& strTo);

// Whether iconv converts from strFrom to strTo.
bool CharsetsConvert(const std::string& strFrom, const std::string& strTo);
