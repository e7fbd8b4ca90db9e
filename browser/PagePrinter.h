#pragma once

class QWebEngineView;

// Prints the page shown in pView: the print dialog first, then the page on the
// chosen printer at a resolution fit for text. One job at a time in the whole
// process: false, without a dialog, while a job (or its dialog) is still under
// way; false too when the user cancels the dialog.
bool PrintPage(QWebEngineView* pView);

// True from the print dialog's opening until the job has ended.
bool IsPrinting();
