/*
 * Walks a skin document's element tree and fills a CSkin through friend access. ReadIdHeader has
 * to run before Read, since ReadRecord is given that header for each record. Read stops at a
 * failed version check or a missing required element, and what was stored up to then stays in the
 * skin. Windows, controls, fonts, colours and styles pass through ReadElement, which makes a
 * record, fills it and turns inline fonts and colours into references; the default font and colour
 * are filled directly.
 */
#include "skin/document/SkinReader.h"

#include "skin/document/PropertyTables.h"
#include "skin/document/RecordReader.h"
#include "skin/document/Skin.h"
#include "skin/document/SkinVersion.h"
#include "skin/document/ValueEncoding.h"

#include <QDomElement>

namespace {

// An integer attribute into n when it holds a number.
void readIntAttribute(const QDomElement& element, const char* name, int& n)
{
    // An attribute that is absent or does not parse leaves n alone, so the skin's initial values
    // stand: 0 for the version numbers, -1 for the resolution.
    const QString key = QString::fromLatin1(name);
    if (element.hasAttribute(key))
        if (const auto value = ParseInt(element.attribute(key).toStdString()))
            n = *value;
}

// The conversion question names the skin's file; a skin read from resources
// has none, so the name is empty.
std::string conversionQuestion()
{
    std::string text = kSkinConvertQuestion;
    // The question has to keep its %s: if find came back with npos, replace would throw.
    text.replace(text.find("%s"), 2, "");
    return text;
}

}  // namespace

void CSkinReader::ReadIdHeader(std::string_view text)
{
    m_skin.m_idHeader.Read(text);
}

int CSkinReader::Read(const QDomElement& root)
{
    if (const QDomElement configuration = root.firstChildElement(QStringLiteral("Configuration"));
        !configuration.isNull())
        m_skin.m_strOpenProgram = configuration.attribute(QStringLiteral("OpenProgram")).toStdString();

    const QDomElement version = root.firstChildElement(QStringLiteral("Version"));
    if (version.isNull())
        return kSkinNoVersion;
    if (const int nResult = ReadVersion(version); nResult != kSkinLoaded)
        return nResult;

    if (const QDomElement dpi = root.firstChildElement(QStringLiteral("DPI")); !dpi.isNull())
        ReadDpi(dpi);

    const QDomElement windows = root.firstChildElement(QStringLiteral("Windows"));
    if (windows.isNull())
        return kSkinNoWindows;
    // Windows come before Resources, so while an inline font or colour of a control is interned,
    // the document's own Fonts and Colors are not in the skin yet.
    ReadWindows(windows);

    if (const QDomElement resources = root.firstChildElement(QStringLiteral("Resources")); !resources.isNull())
        ReadResources(resources);
    if (const QDomElement styles = root.firstChildElement(QStringLiteral("Styles")); !styles.isNull())
        ReadStyles(styles);
    return kSkinLoaded;
}

int CSkinReader::ReadVersion(const QDomElement& version)
{
    readIntAttribute(version, "Version", m_skin.m_nVersion);
    readIntAttribute(version, "Build", m_skin.m_nBuild);
    readIntAttribute(version, "ChangeList", m_skin.m_nChangeList);

    // A Version element without usable numbers leaves both at 0; major 0 is not 7, so that ends as
    // TooNew.
    switch (CheckSkinVersion(m_skin.m_nVersion, m_skin.m_nBuild)) {
    case ESkinVersionCheck::Accept: return kSkinLoaded;
    case ESkinVersionCheck::TooNew:
        if (m_prompt)
            m_prompt(kSkinTooNewMessage, false);
        return kSkinVersionTooNew;
    case ESkinVersionCheck::AskConversion:
        // A yes has the same result as Accept: reading goes on with the stored version numbers
        // unchanged.
        return m_prompt && m_prompt(conversionQuestion(), true) ? kSkinLoaded : kSkinConversionDeclined;
    }
    return kSkinLoaded;
}

void CSkinReader::ReadDpi(const QDomElement& dpi)
{
    readIntAttribute(dpi, "LogPixelsX", m_skin.m_nLogPixelsX);
    readIntAttribute(dpi, "LogPixelsY", m_skin.m_nLogPixelsY);
}

void CSkinReader::ReadWindows(const QDomElement& windows)
{
    for (QDomElement window = windows.firstChildElement(); !window.isNull(); window = window.nextSiblingElement()) {
        CSkinWindowDesc desc;
        // The tag of a window element is not looked at; each child is read as UIWND.
        desc.m_record = ReadElement(ESkinKind::UIWND, window);
        const QDomElement controls = window.firstChildElement(QStringLiteral("Controls"));
        // Without a Controls element, controls is a null element whose first child is null too, so
        // the window simply gets no controls.
        for (QDomElement control = controls.firstChildElement(); !control.isNull();
             control = control.nextSiblingElement())
            desc.m_controls.push_back(ReadElement(SkinKindFromName(control.tagName().toStdString()), control));
        m_skin.m_windows.push_back(std::move(desc));
    }
}

void CSkinReader::ReadResources(const QDomElement& resources)
{
    // Every child of DefaultFont and DefaultColor is read into the one default
    // record, so a later child overrides what an earlier one set.
    const QDomElement defaultFont = resources.firstChildElement(QStringLiteral("DefaultFont"));
    for (QDomElement e = defaultFont.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ReadRecord(m_skin.m_defaultFont, e, m_skin.m_idHeader);

    const QDomElement fonts = resources.firstChildElement(QStringLiteral("Fonts"));
    for (QDomElement e = fonts.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        m_skin.m_fonts.push_back(ReadElement(ESkinKind::FONT, e));

    const QDomElement defaultColor = resources.firstChildElement(QStringLiteral("DefaultColor"));
    for (QDomElement e = defaultColor.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ReadRecord(m_skin.m_defaultColor, e, m_skin.m_idHeader);

    const QDomElement colors = resources.firstChildElement(QStringLiteral("Colors"));
    for (QDomElement e = colors.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        m_skin.m_colors.push_back(ReadElement(ESkinKind::COLOR, e));
}

void CSkinReader::ReadStyles(const QDomElement& styles)
{
    for (const CStyleFamily& family : StyleFamilies()) {
        const QDomElement container = styles.firstChildElement(QString::fromLatin1(family.container));
        for (QDomElement e = container.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // A style holds its family's properties under its own kind.
            CPropertyRecord style = ReadElement(family.eFamily, e);
            style.SetKind(SkinKindFromName(e.tagName().toStdString()));
            // operator[] creates the family's list at its first style, so a family without styles
            // gets no entry in the map here.
            m_skin.m_styles[family.eFamily].push_back(std::move(style));
        }
    }
}

CPropertyRecord CSkinReader::ReadElement(ESkinKind eKind, const QDomElement& element)
{
    CPropertyRecord record = MakeRecord(eKind);
    ReadRecord(record, element, m_skin.m_idHeader);
    // The conversion comes last, as it looks for properties that reading has marked as found.
    ConvertInlineForms(record);
    return record;
}

void CSkinReader::ConvertInlineForms(CPropertyRecord& record)
{
    for (const CInlineReference& pair : InlineReferences()) {
        const CProperty* prop = record.Find(pair.inlineElement);
        if (!prop || !prop->m_bFound)
            continue;
        // Anything not encoded as Font is taken as a COLORREF; std::get throws on another type, so
        // an inline property must hold one of the two.
        const std::string id = prop->m_eEncoding == EEncoding::Font
                                   ? m_skin.InternFont(std::get<CLogFont>(prop->m_value))
                                   : m_skin.InternColor(std::get<COLORREF>(prop->m_value));
        // Written after the element was read, so when it gives both an inline form and a
        // reference, the inline form decides.
        record.SetValue(pair.referenceElement, "Value", id);
    }
}
