/*
 * Builds the set of native dialogs that answer what pages ask for, and hands it out as one shared,
 * changeable object. The first call of BrowserDialogs() fills it through realDialogs(); callers
 * then invoke its members, and a member replaced through the returned reference stays replaced for
 * later callers. Messages and yes/no questions go through showBox(), file choices through
 * chooseFiles() with filters from nameFilters(). Each dialog runs modally, so a call returns only
 * once the user has answered.
 */
#include "browser/BrowserDialogs.h"

#include "browser/BrowserTexts.h"
#include "skin/document/ResourceStore.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>

namespace {

QMessageBox::StandardButton showBox(QWidget* pParent, QMessageBox::Icon icon, const QString& strText,
                                    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, DialogCaption(), strText, buttons, pParent);
    // A page's text is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    // exec() returns the pressed standard button as an int. Escape counts as Cancel or No where
    // the box has one, so confirm and allowFeature then answer false.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// File dialog filters for what an <input type=file> accepts: extensions
// (".csv") and MIME types ("application/pdf", "image/*").
QString nameFilters(const QStringList& acceptedTypes)
{
    QStringList patterns;
    const QMimeDatabase db;
    for (const QString& type : acceptedTypes) {
        if (type.startsWith(u'.')) {
            patterns << u'*' + type;
        } else if (type.endsWith(QStringLiteral("/*"))) {
            const QString strMajor = type.chopped(1);
            for (const QMimeType& mime : db.allMimeTypes())
                if (mime.name().startsWith(strMajor))
                    patterns << mime.globPatterns();
        } else {
            // An unknown type name gives an invalid QMimeType without patterns, so it adds
            // nothing.
            patterns << db.mimeTypeForName(type).globPatterns();
        }
    }
    patterns.removeDuplicates();
    const QString strAll = QString::fromUtf8(kTextAllFiles);
    if (patterns.isEmpty())
        return strAll;
    // Two filters separated by ";;": ".csv" alone gives "(*.csv)" first, which the dialog starts
    // with, and all files second.
    return QStringLiteral("(%1);;%2").arg(patterns.join(u' '), strAll);
}

QStringList chooseFiles(QWidget* pParent, QWebEnginePage::FileSelectionMode mode, const QStringList& oldFiles,
                        const QStringList& acceptedTypes)
{
    const QString strCaption = DialogCaption();
    // value(0) gives an empty string when the page names no earlier file, where at(0) would need a
    // non-empty list.
    const QString strStart = oldFiles.value(0);
    switch (mode) {
    case QWebEnginePage::FileSelectOpenMultiple:
        return QFileDialog::getOpenFileNames(pParent, strCaption, strStart, nameFilters(acceptedTypes));
    case QWebEnginePage::FileSelectUploadFolder: {
        const QString strFolder =
            QFileDialog::getExistingDirectory(pParent, QString::fromUtf8(kTextChooseFolder), strStart);
        // Cancelling must give an empty list; a list holding one empty path would pass for a
        // choice.
        return strFolder.isEmpty() ? QStringList() : QStringList{strFolder};
    }
    case QWebEnginePage::FileSelectSave: {
        const QString strFile = QFileDialog::getSaveFileName(pParent, strCaption, strStart);
        return strFile.isEmpty() ? QStringList() : QStringList{strFile};
    }
    case QWebEnginePage::FileSelectOpen: break;
    }
    const QString strFile = QFileDialog::getOpenFileName(pParent, strCaption, strStart, nameFilters(acceptedTypes));
    return strFile.isEmpty() ? QStringList() : QStringList{strFile};
}

CBrowserDialogs realDialogs()
{
    CBrowserDialogs d;
    d.alert = [](QWidget* pParent, const QString& strText) {
        showBox(pParent, QMessageBox::Information, strText, QMessageBox::Ok);
    };
    d.confirm = [](QWidget* pParent, const QString& strText) {
        return showBox(pParent, QMessageBox::Question, strText, QMessageBox::Ok | QMessageBox::Cancel)
               == QMessageBox::Ok;
    };
    d.prompt = [](QWidget* pParent, const QString& strText, const QString& strDefault, QString* pResult) {
        QInputDialog dialog(pParent);
        dialog.setWindowTitle(DialogCaption());
        dialog.setLabelText(strText);
        dialog.setTextValue(strDefault);
        // On cancel *pResult is left untouched, so callers must look at the return value first.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *pResult = dialog.textValue();
        return true;
    };
    d.chooseFiles = &chooseFiles;
    d.saveAs = [](QWidget* pParent, const QString& strSuggestedPath) {
        return QFileDialog::getSaveFileName(pParent, DialogCaption(), strSuggestedPath);
    };
    d.print = [](QWidget* pParent, QPrinter* pPrinter) {
        QPrintDialog dialog(pPrinter, pParent);
        dialog.setWindowTitle(DialogCaption());
        return dialog.exec() == QDialog::Accepted;
    };
    d.allowFeature = [](QWidget* pParent, const QUrl& origin, EPageFeature feature) {
        // Every feature other than Location gets the full-screen question, so a new one needs its
        // own text here.
        const char* pText = feature == EPageFeature::Location ? kTextAskLocation : kTextAskFullScreen;
        return showBox(pParent, QMessageBox::Question, QString::fromUtf8(pText).arg(origin.host()),
                       QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    };
    return d;
}

}  // namespace

CBrowserDialogs& BrowserDialogs()
{
    static CBrowserDialogs dialogs = realDialogs();
    return dialogs;
}

QString DialogCaption()
{
    const std::string strCaption = LoadStringResource(57344);
    return strCaption.empty() ? QStringLiteral("Tarvik_client") : QString::fromStdString(strCaption);
}
