#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The dialogs' standard buttons read Chinese on a Chinese desktop and stay
// English on an English one.
TEST(QtTranslations, StandardButtonsFollowTheLocale)
{
    struct Case
    {
        QLocale locale;
        int nCatalogues;
        QString cancel;
    };
#ifdef TARVIK_WITHOUT_WEB_ENGINE
    const int nChineseCatalogues = 1;  // Qt's own; there is no web engine's
#else
    const int nChineseCatalogues = 2;
#endif
    const Case cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), nChineseCatalogues, QStringLiteral("取消")},
        {QLocale(QLocale::English, QLocale::UnitedStates), 0, QStringLiteral("Cancel")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const QList<QTranslator*> before = QCoreApplication::instance()->findChildren<QTranslator*>();
        EXPECT_EQ(InstallQtTranslations(c.locale), c.nCatalogues);
        EXPECT_EQ(QLocale(), c.locale);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), c.cancel);
        // Leave the application as it was for the next case and test.
        for (QTranslator* pTranslator : QCoreApplication::instance()->findChildren<QTranslator*>())
            if (!before.contains(pTranslator))
                delete pTranslator;
    }
    QLocale::setDefault(QLocale::system());
}

}  // namespace
