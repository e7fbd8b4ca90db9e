#pragma once

#include <QByteArray>

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Resources looked up by type and name, both without regard to case, as the
// executable's resource directory does it ("SkinKitSkin"/"the.xui",
// "BITMAP"/"I6D61696E5F6267.bmp", "STRING"/"128", "ICON"/"128").
class CResourceStore
{
public:
    virtual ~CResourceStore() = default;
    virtual std::optional<QByteArray> Find(std::string_view type, std::string_view name) const = 0;
};

// Resources held in memory; tests build small skins with it.
class CMemoryResourceStore : public CResourceStore
{
public:
    void Add(std::string_view type, std::string_view name, QByteArray bytes);
    void Remove(std::string_view type, std::string_view name);
    std::optional<QByteArray> Find(std::string_view type, std::string_view name) const override;

private:
    std::map<std::string, QByteArray> m_items;  // key: upper-case "TYPE/NAME"
};

// The executable's own resources, compiled in through the Qt resource system
// under ":/res/<type>/<name>". The index is built on first use.
class CProgramResourceStore : public CResourceStore
{
public:
    std::optional<QByteArray> Find(std::string_view type, std::string_view name) const override;

private:
    void BuildIndex() const;
    mutable bool m_bIndexed = false;
    mutable std::map<std::string, std::string> m_index;  // upper-case "TYPE/NAME" -> resource path
};

// The store that the kit and the program read from: the executable's resources
// unless a test put another in place.
const CResourceStore& CurrentResources();
void SetCurrentResources(const CResourceStore* pStore);  // nullptr: the executable's again

// A string resource of the program (for example 128 and 57344, "Tarvik_client");
// empty when it is missing.
std::string LoadStringResource(unsigned nID);

// Key under which a resource is indexed: upper-case "TYPE/NAME".
std::string ResourceKey(std::string_view type, std::string_view name);
