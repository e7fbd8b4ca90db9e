#pragma once

#include "app/ProfileFile.h"

#include <optional>
#include <string>

// The code pages around Setting.ini. The program keeps its text in UTF-8; the
// file may hold the bytes of another code page (a file written on Chinese
// Windows holds GBK), and the servers may expect another code page again.

// [Setting] "CodePage": the code page the servers expect for form values and
// tracking-address values, by its Windows number (936, 65001, ...). Read as the
// other numbers of the file are (leading digits, as atoi does); missing, empty
// or 0 is kSystemCodePage. A number the system does not know makes every post
// fail rather than send other bytes.
int ConfiguredCodePage(const CProfileFile& file);

// The code page the file's values are read and written in: UTF-8 for a text
// that starts with a UTF-8 byte-order mark, or that holds other characters than
// ASCII and is valid UTF-8 (a file edited on Linux, or saved by a current
// Windows editor); otherwise the configured code page when the file names one,
// else the system's narrow encoding. A plain ASCII file is in the configured
// code page, so values go in as the servers' Windows clients write them; UTF-8
// without the key, or with a code page that reads ASCII otherwise.
int FileCodePage(const CProfileFile& file);

// A value read from a file of nFileCodePage as UTF-8; the bytes as they are when
// they are not valid in that code page.
std::string DecodeFileValue(const std::string& strBytes, int nFileCodePage);

// A UTF-8 value as bytes of nFileCodePage; nothing when it cannot be
// represented there.
std::optional<std::string> EncodeFileValue(const std::string& strUtf8, int nFileCodePage);
