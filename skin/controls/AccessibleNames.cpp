#include "skin/controls/AccessibleNames.h"

#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMultiEdit.h"
#include "skin/controls/SkinStatic.h"
#include "skin/drawing/FieldLabel.h"
#include "skin/windows/UIWnd.h"

#include <QWidget>

namespace {

bool isField(const QWidget* pWidget)
{
    return qobject_cast<const CSkinEdit*>(pWidget) || qobject_cast<const CSkinMultiEdit*>(pWidget)
           || qobject_cast<const CSkinComboBox*>(pWidget);
}

}  // namespace

void SetControlAccessibleName(QWidget* pCtrl, const QString& name)
{
    if (!pCtrl)
        return;
    pCtrl->setAccessibleName(name);
    if (auto* pCombo = qobject_cast<CSkinComboBox*>(pCtrl); pCombo && pCombo->Edit())
        pCombo->Edit()->setAccessibleName(name);
}

void NameFieldsByLabels(const std::vector<CLayoutRecord>& layout)
{
    std::vector<FieldLabelItem> items;
    items.reserve(layout.size());
    for (const CLayoutRecord& rec : layout) {
        const auto* pStatic = qobject_cast<const CSkinStatic*>(rec.pWidget);
        const bool bTakesPart = rec.pWidget && !rec.pWidget->isHidden();
        items.push_back({bTakesPart ? rec.item.skinRect : QRect(), pStatic && !pStatic->Text().isEmpty()});
    }
    for (std::size_t i = 0; i < layout.size(); ++i) {
        QWidget* pField = layout[i].pWidget;
        if (!isField(pField) || !pField->accessibleName().isEmpty())
            continue;
        const int nLabel = FindFieldLabel(items, i);
        if (nLabel < 0)
            continue;
        auto* pLabel = qobject_cast<CSkinStatic*>(layout[static_cast<std::size_t>(nLabel)].pWidget);
        pLabel->AddLabelledField(pField);
        SetControlAccessibleName(pField, pLabel->Text());
    }
}
