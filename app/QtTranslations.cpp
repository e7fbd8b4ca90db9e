#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>

int InstallQtTranslations(const QLocale& locale)
{
    QLocale::setDefault(locale);
    // A program deployed with its own Qt (Windows) keeps the catalogues in
    // "translations" beside it; else they are where the system's Qt keeps them.
    const QStringList directories = {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    int nInstalled = 0;
    for (const char* pszCatalogue : {"qtbase", "qtwebengine"}) {
        // Owned by the application object, so each lives as long as it is installed.
        auto* pTranslator = new QTranslator(QCoreApplication::instance());
        const bool bLoaded = std::any_of(directories.begin(), directories.end(), [&](const QString& directory) {
            return pTranslator->load(locale, QString::fromLatin1(pszCatalogue), QStringLiteral("_"), directory);
        });
        if (bLoaded && QCoreApplication::installTranslator(pTranslator))
            ++nInstalled;
        else
            delete pTranslator;
    }
    return nInstalled;
}
