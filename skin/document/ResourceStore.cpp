/*
 * Finds resource bytes by type and name through a common store interface, with one store in memory
 * and one over the program's Qt resources. Both index by ResourceKey, which makes their lookups
 * ignore case in the same way. CurrentResources picks the store in force, and LoadStringResource
 * reads through it, so a replaced store affects strings as well.
 */
#include "skin/document/ResourceStore.h"

#include <QDirIterator>
#include <QResource>

#include <cctype>

std::string ResourceKey(std::string_view type, std::string_view name)
{
    std::string key;
    key.reserve(type.size() + name.size() + 1);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // "Bitmap" and "a.bmp" become "BITMAP/A.BMP".
    for (char c : type)
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    key += '/';
    for (char c : name)
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

void CMemoryResourceStore::Add(std::string_view type, std::string_view name, QByteArray bytes)
{
    m_items[ResourceKey(type, name)] = std::move(bytes);
}

void CMemoryResourceStore::Remove(std::string_view type, std::string_view name)
{
    m_items.erase(ResourceKey(type, name));
}

std::optional<QByteArray> CMemoryResourceStore::Find(std::string_view type, std::string_view name) const
{
    auto it = m_items.find(ResourceKey(type, name));
    if (it == m_items.end())
        return std::nullopt;
    return it->second;
}

void CProgramResourceStore::BuildIndex() const
{
    // Set before the walk, so a tree without files is not searched again on each Find.
    m_bIndexed = true;
    const QString root = QStringLiteral(":/res/");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = path.mid(root.size());
        // ":/res/BITMAP/a.bmp" leaves "BITMAP/a.bmp", with the slash at 6, so the type is "BITMAP"
        // and the name "a.bmp". A file directly under the root has no slash, gives -1 and is
        // skipped. Further slashes stay in the name.
        const qsizetype slash = rel.indexOf(u'/');
        if (slash <= 0)
            continue;
        const QByteArray type = rel.left(slash).toUtf8();
        const QByteArray name = rel.mid(slash + 1).toUtf8();
        m_index[ResourceKey(type.toStdString(), name.toStdString())] = path.toStdString();
    }
}

std::optional<QByteArray> CProgramResourceStore::Find(std::string_view type, std::string_view name) const
{
    if (!m_bIndexed)
        BuildIndex();
    auto it = m_index.find(ResourceKey(type, name));
    if (it == m_index.end())
        return std::nullopt;
    const QResource resource(QString::fromStdString(it->second));
    if (!resource.isValid())
        return std::nullopt;
    // Stored uncompressed, the bytes are used where they lie in the program.
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    return resource.uncompressedData();
}

namespace {
const CResourceStore* g_pCurrent = nullptr;
}

const CResourceStore& CurrentResources()
{
    static const CProgramResourceStore program;
    return g_pCurrent ? *g_pCurrent : program;
}

// Only the pointer is kept, so the caller still owns the store and must keep it alive until
// another is set.
void SetCurrentResources(const CResourceStore* pStore)
{
    g_pCurrent = pStore;
}

std::string LoadStringResource(unsigned nID)
{
    // String resources are stored under their decimal number as the name; white space around the
    // text, such as a final line break, is trimmed off.
    auto bytes = CurrentResources().Find("STRING", std::to_string(nID));
    if (!bytes)
        return {};
    return bytes->trimmed().toStdString();
}
