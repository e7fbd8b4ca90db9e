// The entry point of the browser module: the executable loads the module once
// the login window is shown and calls this, which hands the kit's web view
// hooks to the engine.
#include "browser/WebEngineView.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void TarvikRegisterBrowser()
{
    RegisterWebEngineViews();
}
