#pragma once

#include <functional>
#include <string>
#include <string_view>

// Replaces the file at strPath with bytes so that a crash or kill at any moment
// leaves either the old file or the new one, never a mix, and leaves no
// temporary file behind for good.
//
// The new text is written to a temporary file in the same directory, synced,
// then renamed over the old file. A symbolic link is followed (its target is
// replaced); the old file's permissions are kept, a new file gets those of any
// new file. A missing directory is not created.
//
// The temporary file is made without a name where the file system allows it,
// so a kill before the rename leaves nothing; it gets its name
// ("<file name>.~XXXXXX") only just before the rename and holds a lock while the
// writer lives. A process killed between those two steps leaves the named file;
// the next replacement in that directory removes every such file whose writer
// is gone (its lock released).
//
// fnBeforeReplace, when given, runs after the temporary file is named and
// synced, just before the rename; returning false abandons the write there
// (the temporary file is removed). Returns false when the file was not replaced.
bool ReplaceFileContents(const std::string& strPath, std::string_view bytes,
                         const std::function<bool()>& fnBeforeReplace = {});

// Temporary files are named "<file name>" + kReplaceTempMark + six letters or digits.
inline constexpr char kReplaceTempMark[] = ".~";
inline constexpr int kReplaceTempRandomChars = 6;

// The name pattern of the temporary files: true for "<strFileName>.~" and six
// letters or digits.
bool IsReplaceTemporaryName(const std::string& strName, const std::string& strFileName);
