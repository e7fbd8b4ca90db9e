#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// A Windows profile (INI) file, read and written with the rules of the Windows
// profile functions, so that files written or edited with Windows tools mean
// the same here. The text is kept as the file's bytes; only the value of a
// written key changes, every other byte of the file stays as it was.
//
// Reading rules (as the Windows functions behave):
// - Lines end with CR LF, LF or CR alone; the last line needs no line end.
// - A section starts at a line whose first non-blank character is '['; its name
//   runs to the first ']' (or the line end), blanks around it are ignored and
//   text after the ']' is ignored. Lines before the first section belong to none.
// - A line whose first non-blank character is ';' is a comment. '#' is not.
// - A key line is split at its first '='; blanks (space, tab, vertical tab)
//   around the key and around the value are ignored. A line without '=' is no
//   key. A value enclosed in a matching pair of double or single quotes loses
//   that one pair (blanks inside the quotes stay).
// - Section and key names match without regard to case (ASCII letters).
// - Of duplicate sections only the first counts; of duplicate keys in it, the
//   first. A write changes that same first occurrence.
// - A value is copied into a buffer of a given size, so it is cut to one byte
//   less than that size, and it ends at a NUL byte as a C string does.
// - A missing file reads as empty: every lookup gives its default.
class CProfileFile
{
public:
    // The buffer size the program reads every value into.
    static constexpr std::size_t kValueBufferSize = 255;

    CProfileFile() = default;
    explicit CProfileFile(std::string strText) : m_strText(std::move(strText)) {}

    // The file's contents; an empty document when there is no file. Nothing
    // when a file is there but cannot be read (a directory, no permission, an
    // I/O error), so that a caller never writes an empty document over it.
    static std::optional<CProfileFile> Load(const std::string& strPath);

    // The value of the key, or strDefault (less its trailing spaces, as Windows
    // returns it) when the file, section or key is missing; cut to
    // nBufferSize - 1 bytes.
    std::string GetString(const std::string& strSection, const std::string& strKey,
                          const std::string& strDefault = std::string(),
                          std::size_t nBufferSize = kValueBufferSize) const;

    // Sets the key's value. An existing key keeps its line, its spelling and
    // line end; only the bytes of the value change. A missing key is added after
    // the last non-blank line of its section, a missing section is appended at
    // the end of the text. New lines use the text's first line end (CR LF in an
    // empty text). Returns false and changes nothing for a section name with ']',
    // a key with '=' or a leading ';' or '[', an empty name, or any name or value
    // with a line break or NUL byte, since those would change other lines; and
    // for a name with a tab or vertical tab at its edge (after the spaces taken
    // off as usual), since reading drops those and would never find it again.
    bool SetString(const std::string& strSection, const std::string& strKey, const std::string& strValue);

    // Replaces the file at strPath with the text through ReplaceFileContents: a
    // temporary file in the same directory is written and synced, then renamed
    // over the old one, so a crash leaves either the old or the new file and no
    // temporary file outlives the next write. A missing file is created; a
    // missing directory is not. Returns false when the file was not replaced.
    bool Save(const std::string& strPath) const;

    const std::string& Text() const { return m_strText; }

    // Test seam: called after the temporary file is written, synced and named,
    // just before it replaces the target; returning false abandons the write there.
    // An empty function removes the hook.
    static void SetBeforeReplaceHook(std::function<bool()> fnHook);

private:
    std::string m_strText;
};
