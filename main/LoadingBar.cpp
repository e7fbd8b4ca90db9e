#include "main/LoadingBar.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {
// The checked module button's orange over a pale track: seen on the pages'
// dark title bands and on their white alike.
const QColor kTrack(0xd6, 0xe2, 0xf0);
const QColor kDone(0xf3, 0x8b, 0x1c);
// What a load that has only started shows, so that the bar is seen at once.
constexpr int kLeastPercent = 12;
}  // namespace

CLoadingBar::CLoadingBar(QWidget* pParent) : QWidget(pParent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("loadingBar"));
    hide();
    if (pParent)
        pParent->installEventFilter(this);
}

bool CLoadingBar::eventFilter(QObject* pWatched, QEvent* event)
{
    if (pWatched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        Place();
    return false;
}

void CLoadingBar::SetProgress(int nPercent)
{
    nPercent = std::clamp(nPercent, kLeastPercent, 100);
    if (nPercent == m_nPercent)
        return;
    m_nPercent = nPercent;
    update();
}

void CLoadingBar::Place()
{
    if (parentWidget())
        setGeometry(0, 0, parentWidget()->width(), kHeight);
    raise();
}

void CLoadingBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int nDone = width() * m_nPercent / 100;
    painter.fillRect(QRect(0, 0, nDone, height()), kDone);
    painter.fillRect(QRect(nDone, 0, width() - nDone, height()), kTrack);
}
