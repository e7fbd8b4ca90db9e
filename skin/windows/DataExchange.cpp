/*
 * Moves values between a window's controls and its fields, in the direction m_bSaveAndValidate
 * selects. Each function looks its control up by ID and type, then either reads it into the field
 * or writes the field to it. A failed lookup marks the exchange failed and leaves the field
 * unchanged.
 */
#include "skin/windows/DataExchange.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMultiEdit.h"
#include "skin/windows/UIWnd.h"

namespace {
template <class T>
T* control(CDataExchange* pDX, UINT nIDC)
{
    // qobject_cast gives null both for a missing control and for one of another class, so either
    // fails the exchange.
    T* p = qobject_cast<T*>(pDX->m_pDlgWnd->GetDlgItem(nIDC));
    if (!p)
        pDX->Fail();
    return p;
}
}  // namespace

void DDX_Text(CDataExchange* pDX, UINT nIDC, std::string& value)
{
    // A multi-line field exchanges its text as a one-line one does.
    QWidget* pItem = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    // Tried without control(), which would call Fail() for an ordinary one-line edit.
    if (auto* pMulti = qobject_cast<CSkinMultiEdit*>(pItem)) {
        if (pDX->m_bSaveAndValidate)
            value = pMulti->text().toStdString();
        else
            pMulti->setText(QString::fromStdString(value));
        return;
    }
    auto* pEdit = control<CSkinEdit>(pDX, nIDC);
    if (!pEdit)
        return;
    if (pDX->m_bSaveAndValidate)
        value = pEdit->text().toStdString();
    else
        pEdit->setText(QString::fromStdString(value));
}

void DDX_Check(CDataExchange* pDX, UINT nIDC, int& value)
{
    auto* pButton = control<CSkinButton>(pDX, nIDC);
    if (!pButton)
        return;
    // Loading treats every nonzero value as checked, so a field holding 5 is saved back as 1.
    if (pDX->m_bSaveAndValidate)
        value = pButton->isChecked() ? 1 : 0;
    else
        pButton->setChecked(value != 0);
}

void DDX_CBString(CDataExchange* pDX, UINT nIDC, std::string& value)
{
    auto* pCombo = control<CSkinComboBox>(pDX, nIDC);
    if (!pCombo)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = pCombo->GetWindowText().toStdString();
        return;
    }
    const QString text = QString::fromStdString(value);
    if (pCombo->SelectString(-1, text) < 0)
        pCombo->SetWindowText(text);
}
