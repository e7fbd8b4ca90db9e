/*
 * Checks text for digits and converts its case, as two independent steps.
 */
#include "skin/controls/InputFilter.h"

#include <algorithm>

bool CInputFilter::Accepts(const QString& text, bool bLineBreaks) const
{
    if (!bNumber)
        return true;
    // One wrong character refuses the whole text, as in "12a"; empty text passes.
    return std::all_of(text.begin(), text.end(), [bLineBreaks](QChar c) {
        return (c >= u'0' && c <= u'9') || (bLineBreaks && (c == u'\n' || c == u'\r'));
    });
}

QString CInputFilter::Convert(const QString& text) const
{
    if (bUpper)
        return text.toUpper();
    if (bLower)
        return text.toLower();
    return text;
}
