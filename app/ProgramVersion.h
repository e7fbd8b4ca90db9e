#pragma once

#include <string>

// The product version from the program's version record (resource VERSION 1,
// "ProductVersion=..."), for example "1.0.0.1"; empty when there is none.
std::string ProgramVersion();
