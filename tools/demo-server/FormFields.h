#pragma once

#include <string>
#include <utility>
#include <vector>

// Name and value pairs in the order they arrived, duplicates kept.
using CFieldList = std::vector<std::pair<std::string, std::string>>;

// Splits "a=1&b=2" and decodes names and values ("+" is a space, "%XX" a byte).
CFieldList ParseFormText(const std::string& strText);

// Splits a Cookie header "a=1; b=2" without decoding.
CFieldList ParseCookieHeader(const std::string& strHeader);

// The value of the first field called strName; empty when there is none.
std::string FieldValue(const CFieldList& fields, const std::string& strName);
