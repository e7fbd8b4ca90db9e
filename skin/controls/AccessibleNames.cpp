/*
 * Links edits and combo boxes to the statics that label them. NameFieldsByLabels finds the static
 * for each unnamed field, stores it on the field as a property and copies its text into the
 * field's name. FieldLabelRelations reads that link back, from the field or from the static. The
 * link counts only while name and text agree, so renaming a field ends the relation without the
 * property being cleared.
 */
#include "skin/controls/AccessibleNames.h"

#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMultiEdit.h"
#include "skin/controls/SkinStatic.h"
#include "skin/drawing/FieldLabel.h"
#include "skin/windows/UIWnd.h"

#include <QPointer>
#include <QWidget>

namespace {

// The static a field took its name from, kept on the field.
constexpr const char* kFieldLabel = "SKIN_FIELD_LABEL";

// The static that labels pField, or nullptr.
const CSkinStatic* labelOf(const QWidget* pField)
{
    // The QPointer turns null when the static is deleted, so a deleted static and a property that
    // was not set both end in nullptr.
    const auto* pLabel = qobject_cast<const CSkinStatic*>(pField->property(kFieldLabel).value<QPointer<QWidget>>());
    if (!pLabel || pLabel->Text().isEmpty() || pField->accessibleName() != pLabel->Text())
        return nullptr;
    return pLabel;
}

// qobject_cast gives nullptr for a null pointer, so a layout record without a widget is simply no
// field.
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
    // The text field of a combo box is a widget of its own with its own name, so it has to be
    // given the name too.
    if (auto* pCombo = qobject_cast<CSkinComboBox*>(pCtrl); pCombo && pCombo->Edit())
        pCombo->Edit()->setAccessibleName(name);
}

void NameFieldsByLabels(const std::vector<CLayoutRecord>& layout)
{
    std::vector<FieldLabelItem> items;
    items.reserve(layout.size());
    for (const CLayoutRecord& rec : layout) {
        const auto* pStatic = qobject_cast<const CSkinStatic*>(rec.pWidget);
        // isHidden is false for a control that only waits for its window to be shown, so naming
        // also works before the first show.
        const bool bTakesPart = rec.pWidget && !rec.pWidget->isHidden();
        // Records that take no part still get an item, with an empty rectangle, so that an index
        // into items is also an index into layout.
        items.push_back({bTakesPart ? rec.item.skinRect : QRect(), pStatic && !pStatic->Text().isEmpty()});
    }
    for (std::size_t i = 0; i < layout.size(); ++i) {
        QWidget* pField = layout[i].pWidget;
        // Names already given are kept, which also makes a second run pass over the fields named
        // by the first.
        if (!isField(pField) || !pField->accessibleName().isEmpty())
            continue;
        const int nLabel = FindFieldLabel(items, i);
        if (nLabel < 0)
            continue;
        auto* pLabel = qobject_cast<CSkinStatic*>(layout[static_cast<std::size_t>(nLabel)].pWidget);
        pLabel->AddLabelledField(pField);
        pField->setProperty(kFieldLabel, QVariant::fromValue(QPointer<QWidget>(pLabel)));
        SetControlAccessibleName(pField, pLabel->Text());
    }
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> FieldLabelRelations(const QWidget* pCtrl,
                                                                               QAccessible::Relation match)
{
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations;
    if (!pCtrl)
        return relations;
    if (match & QAccessible::Label) {
        if (const CSkinStatic* pLabel = labelOf(pCtrl))
            relations.append(
                {QAccessible::queryAccessibleInterface(const_cast<CSkinStatic*>(pLabel)), QAccessible::Label});
    }
    // A label and its fields are children of the same window.
    if ((match & QAccessible::Labelled) && qobject_cast<const CSkinStatic*>(pCtrl) && pCtrl->parentWidget()) {
        // The siblings are tested with the same labelOf as the other direction, so a field and its
        // static report the relation together or not at all.
        for (QWidget* pSibling : pCtrl->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (isField(pSibling) && labelOf(pSibling) == pCtrl)
                relations.append({QAccessible::queryAccessibleInterface(pSibling), QAccessible::Labelled});
    }
    return relations;
}
