#include "skin/document/ResourceStore.h"
#include "skin/document/Skin.h"
#include "skin/document/SkinReader.h"
#include "skin/windows/MessageBox.h"
#include "skin/windows/UIKit.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <memory>

namespace {

std::unique_ptr<CSkin> g_pSkin;

// A skin document is a few tens of kilobytes. Far larger ones, or ones nested
// far deeper than windows, controls and properties need, are refused before
// the document object is built, whose time grows with the square of the depth.
constexpr qsizetype kMaxDocumentBytes = 16 * 1024 * 1024;
constexpr int kMaxDocumentDepth = 64;

bool isNestedTooDeeply(const QString& text)
{
    QXmlStreamReader reader(text);
    int nDepth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++nDepth > kMaxDocumentDepth)
                return true;
            break;
        case QXmlStreamReader::EndElement: --nDepth; break;
        default: break;
        }
    }
    return false;
}

// Finds the document resource, decodes its text after the 3-byte byte-order
// mark and parses it: 0, 211 when there is no document element (a parse error
// included) or 215 when the resource is missing, empty or too large.
int parseSkinDocument(const char* szSkinName, const char* szResourceType, QDomDocument& doc)
{
    const auto bytes = CurrentResources().Find(szResourceType, szSkinName);
    if (!bytes || bytes->isEmpty() || bytes->size() > kMaxDocumentBytes)
        return kSkinResourceMissing;
    // The byte-order mark is dropped without looking at it: a document that
    // lacks one loses its first three bytes.
    const QString text = QString::fromUtf8(bytes->mid(3));
    if (isNestedTooDeeply(text) || !doc.setContent(text) || doc.documentElement().isNull())
        return kSkinNoDocumentElement;
    return kSkinLoaded;
}

}  // namespace

int LoadSkinFromResources(const char* szSkinName, const char* szHeaderName, const char* szResourceType)
{
    g_pSkin.reset();
    if (!szSkinName || !szHeaderName || !szResourceType)
        return kSkinResourceMissing;

    // The component library that the browser needs is started with the
    // application itself on this platform and cannot be missing here, so the
    // load never ends with 210. Images are decoded on demand by QImage, which
    // needs no start.

    // Everything from here on is read from the current resources, under the
    // three names kept with the skin.
    auto pSkin = std::make_unique<CSkin>(szSkinName, szHeaderName, szResourceType);

    CSkinReader reader(*pSkin, [](const std::string& strText, bool bQuestion) {
        return AfxMessageBox(strText, bQuestion ? MB_YESNO : MB_OK) == IDYES;
    });

    // A missing identifier header leaves the identifier tables empty.
    if (const auto header = CurrentResources().Find(szResourceType, szHeaderName))
        reader.ReadIdHeader(std::string_view(header->constData(), static_cast<size_t>(header->size())));

    QDomDocument doc;
    if (const int nResult = parseSkinDocument(szSkinName, szResourceType, doc); nResult != kSkinLoaded)
        return nResult;

    const int nResult = reader.Read(doc.documentElement());
    if (nResult == kSkinLoaded)
        g_pSkin = std::move(pSkin);
    return nResult;
}

void ReleaseSkin()
{
    g_pSkin.reset();
}

const CSkin* GetLoadedSkin()
{
    return g_pSkin.get();
}
