#pragma once

#include "skin/document/ElementKinds.h"
#include "skin/document/PropertyRecord.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

class CSkin;
class QDomElement;

// Load results of a skin.
inline constexpr int kSkinLoaded = 0;
inline constexpr int kSkinVersionTooNew = 204;
inline constexpr int kSkinNoDocumentElement = 211;
inline constexpr int kSkinConversionDeclined = 212;
inline constexpr int kSkinNoWindows = 213;
inline constexpr int kSkinResourceMissing = 215;
inline constexpr int kSkinNoVersion = -1;

// The two messages the version check shows.
inline constexpr const char* kSkinTooNewMessage =
    "The selected file is a SkinKit skin file, but was created by a newer version of this application and "
    "cannot be opened.";
inline constexpr const char* kSkinConvertQuestion =
    "The project\r\n\r\n'%s'\r\n\r\nmust be converted to the current project format. After it has been "
    "converted,\r\nyou will not be able to edit this project in previous versions of SkinEditor.\r\nConvert and "
    "open this project?";

// Reads a skin document's element tree into a skin whose identifier header is
// already read.
// How the reader speaks to the user about a skin of another version: with
// bQuestion false it shows strText; with true it asks strText and returns
// whether the answer was yes. The kit passes its message boxes.
using SkinVersionPrompt = std::function<bool(const std::string& strText, bool bQuestion)>;

class CSkinReader
{
public:
    // Without a prompt nothing is shown and a conversion question is answered no.
    CSkinReader(CSkin& skin, SkinVersionPrompt prompt) : m_skin(skin), m_prompt(std::move(prompt)) {}

    // Reads the identifier header, which the document's identifiers are
    // numbered by; so it comes first.
    void ReadIdHeader(std::string_view text);

    // Reads the document element's children in this order, stopping at the
    // first failure: Configuration (optional); Version (required, -1 without
    // it) and its check, which may show a message and give 204 or 212; DPI
    // (optional); Windows (required, 213 without it), each child a window and
    // each child of its Controls a control; Resources (optional): DefaultFont,
    // Fonts, DefaultColor, Colors; Styles (optional), container by container.
    // Returns 0 when all is read.
    int Read(const QDomElement& root);

private:
    int ReadVersion(const QDomElement& version);
    void ReadDpi(const QDomElement& dpi);
    void ReadWindows(const QDomElement& windows);
    void ReadResources(const QDomElement& resources);
    void ReadStyles(const QDomElement& styles);
    // A record of eKind read from element, with any inline font or colour
    // turned into a resource reference.
    CPropertyRecord ReadElement(ESkinKind eKind, const QDomElement& element);
    void ConvertInlineForms(CPropertyRecord& record);

    CSkin& m_skin;
    SkinVersionPrompt m_prompt;
};
