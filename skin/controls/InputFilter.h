#pragma once

#include <QString>

// What an EDIT's IsNumber, IsUpperCase and IsLowerCase let the user put into
// the field. The one-line and the multi-line edit (and a combo box's field)
// apply the same rule to what is typed, pasted or dropped; text set by the
// program is left as it is.
struct CInputFilter
{
    bool bNumber = false;  // digits only
    bool bUpper = false;   // letters become capitals; wins over bLower
    bool bLower = false;   // letters become small letters

    bool IsActive() const { return bNumber || bUpper || bLower; }
    // Whether the field may take text: without bNumber any, with it only the
    // digits 0 to 9 (and, where bLineBreaks, line breaks between them).
    bool Accepts(const QString& text, bool bLineBreaks = false) const;
    // The text in the field's case.
    QString Convert(const QString& text) const;
};
