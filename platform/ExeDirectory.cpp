/*
 * Answers from one replaceable static string while it holds a path, and otherwise asks the system
 * on each call.
 */
#include "platform/ExeDirectory.h"
#include "platform/ExeDirectorySystem.h"

namespace {
std::string& overrideDir()
{
    static std::string dir;
    return dir;
}
}  // namespace

void SetExeDirectoryOverride(const std::string& strDir)
{
    overrideDir() = strDir;
}

std::string GetExeDirectory()
{
    if (!overrideDir().empty())
        return overrideDir();
    return SystemExeDirectory();
}
