#pragma once

#include "browser/PermissionGate.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

#include <functional>

class QPrinter;
class QWidget;

// Every dialog the pages can open, each behind a function object so that tests
// answer them without a window. They start as the client's real dialogs, all
// captioned with the application's name.
struct CBrowserDialogs
{
    std::function<void(QWidget* pParent, const QString& strText)> alert;
    std::function<bool(QWidget* pParent, const QString& strText)> confirm;
    // False when cancelled; otherwise *pResult holds the answer.
    std::function<bool(QWidget* pParent, const QString& strText, const QString& strDefault, QString* pResult)> prompt;
    std::function<QStringList(QWidget* pParent, QWebEnginePage::FileSelectionMode mode, const QStringList& oldFiles,
                              const QStringList& acceptedTypes)>
        chooseFiles;
    // The path to save a download to, starting from strSuggestedPath; empty
    // when the user cancels.
    std::function<QString(QWidget* pParent, const QString& strSuggestedPath)> saveAs;
    // Lets the user pick and set up the printer; false when cancelled.
    std::function<bool(QWidget* pParent, QPrinter* pPrinter)> print;
    std::function<bool(QWidget* pParent, const QUrl& origin, EPageFeature feature)> allowFeature;
};

CBrowserDialogs& BrowserDialogs();

// The caption of every dialog the browser opens: the application's name.
QString DialogCaption();
