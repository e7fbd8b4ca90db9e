/*
 * Scans the VERSION record line by line and returns the text after the first "ProductVersion="
 * key.
 */
#include "app/ProgramVersion.h"

#include "skin/document/ResourceStore.h"

#include <QList>

std::string ProgramVersion()
{
    const std::optional<QByteArray> record = CurrentResources().Find("VERSION", "1");
    if (!record)
        return {};
    for (const QByteArray& line : record->split('\n')) {
        // Also drops the '\r' that a CRLF record leaves after the split.
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("ProductVersion="))
            return trimmed.mid(static_cast<int>(sizeof("ProductVersion=") - 1)).toStdString();
    }
    return {};
}
