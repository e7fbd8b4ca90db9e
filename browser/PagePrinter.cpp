#include "browser/PagePrinter.h"

#include "browser/BrowserDialogs.h"
#include "browser/FocusReturn.h"

#include <QPointer>
#include <QPrinter>
#include <QWebEngineView>

#include <memory>

namespace {

// Dots per inch for the pages, which the engine draws as images: sharp text
// without the memory that a printer's full resolution would take.
constexpr int kPrintDpi = 300;

bool& printing()
{
    static bool bPrinting = false;
    return bPrinting;
}

// One running job: ends when the view reports the job done or goes away.
class CPrintJob : public QObject
{
public:
    CPrintJob(QWebEngineView* pView, std::unique_ptr<QPrinter> pPrinter)
        : QObject(pView), m_pPrinter(std::move(pPrinter))
    {
        connect(pView, &QWebEngineView::printFinished, this, [this] {
            m_bFinished = true;
            delete this;
        });
        pView->print(m_pPrinter.get());
    }
    ~CPrintJob() override
    {
        printing() = false;
        // A view destroyed in mid-job may leave the engine's print thread still
        // drawing on the printer: it is then left alive rather than freed under it.
        if (!m_bFinished)
            (void)m_pPrinter.release();
    }

private:
    std::unique_ptr<QPrinter> m_pPrinter;
    bool m_bFinished = false;
};

}  // namespace

bool PrintPage(QWebEngineView* pView)
{
    if (!pView || printing())
        return false;
    printing() = true;
    auto pPrinter = std::make_unique<QPrinter>();
    // The dialog runs an event loop of its own, in which the view may go.
    const QPointer<QWebEngineView> pGuard(pView);
    bool bChosen = false;
    {
        const CFocusReturn focusReturn(pView);
        bChosen = BrowserDialogs().print(pView, pPrinter.get());
    }
    if (!bChosen || !pGuard) {
        printing() = false;
        return false;
    }
    pPrinter->setResolution(kPrintDpi);
    new CPrintJob(pView, std::move(pPrinter));
    return true;
}

bool IsPrinting()
{
    return printing();
}
