// The skin document on arbitrary bytes, loaded through the program's own
// entry (LoadSkinFromResources) with the program's identifier header and
// bitmaps: a load ends with one of the documented result codes, leaves a skin
// in place only when it succeeded, and never crashes, hangs or leaks.

#include "FuzzCheck.h"

#include "skin/document/ResourceStore.h"
#include "skin/document/Skin.h"
#include "skin/document/SkinReader.h"
#include "skin/windows/MessageBox.h"
#include "skin/windows/UIKit.h"

#include <QApplication>

#include <cstdlib>

namespace {

// The program's resources with the document replaced by the input.
class CFuzzResources : public CResourceStore
{
public:
    std::optional<QByteArray> Find(std::string_view type, std::string_view name) const override
    {
        if (ResourceKey(type, name) == ResourceKey("SkinKitSkin", "the.xui"))
            return m_document;
        return m_program.Find(type, name);
    }
    QByteArray m_document;

private:
    CProgramResourceStore m_program;
};

CFuzzResources* g_pResources = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*pArgc, *pArgv);
    g_pResources = new CFuzzResources;
    SetCurrentResources(g_pResources);
    // A load may ask (a skin of an older version) or tell (one too new): the
    // answer is yes, which reads on, and nothing waits for a user.
    SetMessageBoxHook([](const std::string&, UINT) { return IDYES; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    g_pResources->m_document = QByteArray(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    const int nResult = LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin");
    FUZZ_CHECK(nResult == kSkinLoaded || nResult == kSkinNoVersion || nResult == kSkinVersionTooNew
               || nResult == kSkinNoDocumentElement || nResult == kSkinConversionDeclined || nResult == kSkinNoWindows
               || nResult == kSkinResourceMissing);
    // Only a whole load leaves a skin in place.
    FUZZ_CHECK((GetLoadedSkin() != nullptr) == (nResult == kSkinLoaded));
    ReleaseSkin();
    return 0;
}
