#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int InstallQtTranslations(const QLocale& locale)
{
    QLocale::setDefault(locale);
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    int nInstalled = 0;
    for (const char* pszCatalogue : {"qtbase", "qtwebengine"}) {
        // Owned by the application object, so each lives as long as it is installed.
        auto* pTranslator = new QTranslator(QCoreApplication::instance());
        if (pTranslator->load(locale, QString::fromLatin1(pszCatalogue), QStringLiteral("_"), directory)
            && QCoreApplication::installTranslator(pTranslator))
            ++nInstalled;
        else
            delete pTranslator;
    }
    return nInstalled;
}
