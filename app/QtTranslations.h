#pragma once

class QLocale;

// Makes Qt's own texts speak the user's language: the file, print and message
// dialogs' buttons and the web view's context menu. Loads Qt's translation
// catalogues for locale from Qt's translations directory and makes locale the
// default, which the web engine takes for its pages' language when it starts.
// Returns how many catalogues were installed (none for English or for a
// language Qt has no catalogue of).
int InstallQtTranslations(const QLocale& locale);
