/*
 * Shows a modal message box, or lets an installed hook answer in its place.
 */
#include "skin/windows/MessageBox.h"

#include "skin/document/ResourceStore.h"

#include <QMessageBox>

namespace {
MessageBoxHook& Hook()
{
    // Constructed on first use, so a hook can be set even during static initialisation.
    static MessageBoxHook hook;
    return hook;
}
}  // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    Hook() = std::move(hook);
}

int AfxMessageBox(const std::string& strText, UINT nType)
{
    if (Hook())
        return Hook()(strText, nType);
    std::string caption = LoadStringResource(57344);
    if (caption.empty())
        caption = "Tarvik_client";
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(strText));
    if (nType == MB_YESNO) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Any result other than Yes, including closing the box, counts as IDNO.
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}
