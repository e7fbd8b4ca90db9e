#pragma once

#include <string>

// The running executable's full path as the system gives it, read into a buffer
// of nInitialSize characters that grows until the path fits; empty when the
// system cannot tell. Windows only; tests start it small to see it grow.
std::wstring ModuleFileName(unsigned nInitialSize);
