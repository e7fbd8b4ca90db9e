#include "skin/controls/AccessibleFactory.h"

#include "skin/controls/AccessibleButton.h"
#include "skin/controls/AccessibleComboBox.h"
#include "skin/controls/AccessibleEdit.h"
#include "skin/controls/AccessibleMultiEdit.h"
#include "skin/controls/AccessibleStatic.h"
#include "skin/controls/AccessibleWindow.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMultiEdit.h"
#include "skin/controls/SkinStatic.h"
#include "skin/windows/UIWndHost.h"

#include <QAccessible>

namespace {

// Qt asks for each class of the object from the most derived one up, so a
// skin class is met before the Qt class it derives from.
QAccessibleInterface* skinInterface(const QString& className, QObject* pObject)
{
    if (className == QLatin1StringView("CUIWndHost"))
        return new CAccessibleWindow(static_cast<CUIWndHost*>(pObject));
    if (className == QLatin1StringView("CSkinButton"))
        return new CAccessibleButton(static_cast<CSkinButton*>(pObject));
    if (className == QLatin1StringView("CSkinStatic"))
        return new CAccessibleStatic(static_cast<CSkinStatic*>(pObject));
    if (className == QLatin1StringView("CSkinComboBox"))
        return new CAccessibleComboBox(static_cast<CSkinComboBox*>(pObject));
    // The fields have the kit's interfaces too, which report their labels.
    if (className == QLatin1StringView("CSkinEdit"))
        return new CAccessibleEdit(static_cast<CSkinEdit*>(pObject));
    if (className == QLatin1StringView("CSkinMultiEdit"))
        return new CAccessibleMultiEdit(static_cast<CSkinMultiEdit*>(pObject));
    return nullptr;
}

}  // namespace

void InstallSkinAccessibility()
{
    static const bool bInstalled = [] {
        QAccessible::installFactory(skinInterface);
        return true;
    }();
    (void)bInstalled;
}
