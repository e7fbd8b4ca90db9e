#include "skin/windows/UIWndHost.h"

#include "skin/drawing/BorderZones.h"
#include "skin/drawing/ColorKey.h"
#include "skin/drawing/WindowMove.h"
#include "skin/windows/UIWnd.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QResizeEvent>
#include <QUrl>
#include <QWindow>

#include <optional>

namespace {
// The local files a drag carries, as the paths they were given by; other
// addresses are passed over. A path with a NUL character names no file.
std::vector<std::string> droppedFiles(const QMimeData* pMime)
{
    std::vector<std::string> paths;
    if (!pMime || !pMime->hasUrls())
        return paths;
    for (const QUrl& url : pMime->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString strPath = url.toLocalFile();
        if (!strPath.isEmpty() && !strPath.contains(QChar(u'\0')))
            paths.push_back(strPath.toStdString());
    }
    return paths;
}

// The raster image a widget is being painted into (the window's backing
// store or a grab's image), if it is one.
QImage* paintedImage(QPainter& painter)
{
    QPaintEngine* pEngine = painter.paintEngine();
    if (!pEngine || pEngine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* pDevice = pEngine->paintDevice();
    if (!pDevice || pDevice->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage*>(pDevice);
}

// The pixels of rectWidget (widget coordinates) that the painter may touch,
// in the image's coordinates.
QRegion paintedArea(QPainter& painter, const QRect& rectWidget)
{
    QRegion area(painter.deviceTransform().mapRect(rectWidget));
    const QRegion rgnSystemClip = painter.paintEngine()->systemClip();
    if (!rgnSystemClip.isEmpty())
        area &= rgnSystemClip;
    return area;
}

// After a widget of a colour-keyed window has painted: its pixels of the mask
// colour become fully transparent in what it painted into, the window's
// backing store or the image of a grab. Painting targets without an alpha
// channel (a window system without translucent windows) are left as they are;
// there the window's shape cuts those pixels.
void clearKeyedPixels(QPainter& painter, const QRect& rectWidget, QRgb rgbMask)
{
    QImage* pImage = paintedImage(painter);
    // The painter draws into the image's own pixels; a shared image would be
    // copied by the write below and the copy would be lost.
    if (!pImage || !pImage->hasAlphaChannel() || !pImage->isDetached())
        return;
    ClearColorKeyPixels(*pImage, rgbMask, paintedArea(painter, rectWidget));
}

// A print of what rectWidget shows in the painter's image once the widget has
// painted, before its mask-coloured pixels are cleared; none where the target
// is no raster image. Where the window's pixels there are the same, so is the
// widget's part of the window's shape.
std::optional<size_t> shownPrint(QPainter& painter, const QRect& rectWidget)
{
    const QImage* pImage = paintedImage(painter);  // read only: constScanLine does not detach
    if (!pImage || pImage->depth() != 32)
        return std::nullopt;
    const QRect r = painter.deviceTransform().mapRect(rectWidget) & pImage->rect();
    size_t nPrint = qHash(r);
    for (int y = r.top(); y <= r.bottom(); ++y)
        nPrint = qHashBits(pImage->constScanLine(y) + static_cast<std::ptrdiff_t>(r.left()) * 4,
                           static_cast<size_t>(r.width()) * 4, nPrint);
    return nPrint;
}
}  // namespace

CUIWndHost::CUIWndHost(CUIWnd* pWnd, QWidget* pParent, Qt::WindowFlags flags) : QWidget(pParent, flags), m_pWnd(pWnd)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The window's paint covers its whole client area (background image or
    // colour), so Qt need not fill it with the palette's colour first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held must arrive, for the border zones' cursors,
    // also over the controls (the application's events, filtered below).
    setMouseTracking(true);
    qApp->installEventFilter(this);
    m_pLastActive = QApplication::activeWindow();
}

CUIWndHost::~CUIWndHost()
{
    qApp->removeEventFilter(this);
    if (m_bOverrideCursor)
        QGuiApplication::restoreOverrideCursor();
    // Reached without DestroyWindow when Qt deletes a child window with its
    // parent: the window still gets its WM_DESTROY while its controls exist.
    if (CUIWnd* pWnd = m_pWnd) {
        m_pWnd = nullptr;
        pWnd->SendMessage(WM_DESTROY);
        pWnd->OnHostDestroyed();
    }
}

static UINT SizeKind(const QWidget* w)
{
    if (w->isMinimized())
        return SIZE_MINIMIZED;
    if (w->isMaximized())
        return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

void CUIWndHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_pWnd)
        return;
    // The kit lays the controls out before the window's own size handler runs.
    m_pWnd->OnHostResized(SizeKind(this), event->size());
    m_pWnd->SendMessage(WM_SIZE, SizeKind(this), MAKELPARAM(event->size().width(), event->size().height()));
}

void CUIWndHost::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_pWnd)
        return;
    // Every way of maximising and restoring ends here, the window manager's and
    // the program's alike, so the check boxes show the real state. A window
    // minimised from maximised stays maximised underneath.
    m_pWnd->SetMaximizeBoxChecks(isMaximized());
    // Qt reports minimising as a state change without a resize.
    if (isMinimized()) {
        m_pWnd->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(width(), height()));
        return;
    }
    // Becoming maximised is a size change of its own, as on the platform the
    // kit comes from, also when the size stays: a window that already fills a
    // small work area is maximised without a resize. Where a resize is still
    // to come (a window maximised before it is shown), that resize says it.
    const Qt::WindowStates oldState = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const bool bWasMaximized = (oldState & Qt::WindowMaximized) && !(oldState & Qt::WindowMinimized);
    if (isMaximized() && !bWasMaximized && !testAttribute(Qt::WA_PendingResizeEvent)) {
        m_pWnd->OnHostResized(SIZE_MAXIMIZED, size());
        m_pWnd->SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(width(), height()));
    }
}

void CUIWndHost::closeEvent(QCloseEvent* event)
{
    // The window decides through its WM_CLOSE handling whether and how it goes.
    event->ignore();
    if (m_pWnd)
        m_pWnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void CUIWndHost::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_pWnd && m_pWnd->IsRunningModal()) {
        m_pWnd->EndModalWithCode(IDCANCEL);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_pWnd && m_pWnd->ClickDefaultButton())
        return;
    QWidget::keyPressEvent(event);
}

void CUIWndHost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_pWnd) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    m_pWnd->Paint(painter);
    if (m_pWnd->m_transparency.bColorKey && !m_pWnd->m_bBuildingShape)
        clearKeyedPixels(painter, rect(), m_pWnd->m_look.clrMask.rgb());
}

CWndHit CUIWndHost::HitAt(QPoint pt) const
{
    return m_pWnd ? m_pWnd->HitTest(pt) : CWndHit{};
}

bool CUIWndHost::BorderPress(const QMouseEvent& event, QPoint pt)
{
    const CWndHit hit = HitAt(pt);
    if (event.button() != Qt::LeftButton || hit.ePart != CWndHit::EPart::Border)
        return false;
    m_eDrag = EDrag::Border;
    m_eDragZone = hit.eZone;
    m_ptPress = event.globalPosition().toPoint();
    m_rectAtPress = geometry();
    m_posAtPress = pos();
    return true;
}

bool CUIWndHost::BandPress(const QMouseEvent& event, QPoint pt)
{
    if (event.button() != Qt::LeftButton || !isWindow() || isMaximized() || isMinimized()
        || HitAt(pt).ePart != CWndHit::EPart::TitleBand)
        return false;
    // The platform's own move where there is one, so window managers snap and
    // constrain it. Without a window manager (and on some remote desktops) it
    // is refused, and the window follows the mouse itself.
    if (windowHandle() && windowHandle()->startSystemMove())
        return true;
    m_eDrag = EDrag::Move;
    m_eDragZone = BorderZone::None;
    m_ptPress = event.globalPosition().toPoint();
    m_rectAtPress = geometry();
    m_posAtPress = pos();
    return true;
}

bool CUIWndHost::DragMove(const QMouseEvent& event, QPoint pt)
{
    if (m_eDrag != EDrag::None && !(event.buttons() & Qt::LeftButton)) {
        // The release went elsewhere: the drag is over.
        EndDrag(false);
    }
    const QPoint ptNow = event.globalPosition().toPoint();
    switch (m_eDrag) {
    case EDrag::Border:
        setGeometry(DragBorder(m_eDragZone, m_ptPress, ptNow, m_rectAtPress, minimumSize(), maximumSize()));
        repaint();
        return true;
    case EDrag::Move: move(DragWindowPosition(m_ptPress, ptNow, m_posAtPress)); return true;
    case EDrag::None: break;
    }
    if (event.buttons() == Qt::NoButton)
        ShowZoneCursor(HitAt(pt).eZone, pt);
    return false;
}

void CUIWndHost::ShowZoneCursor(BorderZone eZone, QPoint pt)
{
    // Over the window's own area the window's cursor shows the zone; over a
    // control that reaches into the border (the browser view of the main
    // window) the zone's cursor is put over every other.
    const Qt::CursorShape eShape = BorderZoneCursor(eZone);
    if (eZone == BorderZone::None)
        unsetCursor();
    else
        setCursor(eShape);
    if (eZone == BorderZone::None || !childAt(pt)) {
        if (m_bOverrideCursor) {
            QGuiApplication::restoreOverrideCursor();
            m_bOverrideCursor = false;
        }
        return;
    }
    if (m_bOverrideCursor) {
        QGuiApplication::changeOverrideCursor(eShape);
    } else {
        QGuiApplication::setOverrideCursor(eShape);
        m_bOverrideCursor = true;
    }
}

void CUIWndHost::mousePressEvent(QMouseEvent* event)
{
    if (!m_pWnd || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint pt = event->position().toPoint();
    if (BorderPress(*event, pt) || BandPress(*event, pt))
        return;
    QWidget::mousePressEvent(event);
}

void CUIWndHost::mouseMoveEvent(QMouseEvent* event)
{
    if (!DragMove(*event, event->position().toPoint()))
        QWidget::mouseMoveEvent(event);
}

void CUIWndHost::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_eDrag != EDrag::None && event->button() == Qt::LeftButton) {
        EndDrag(false);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CUIWndHost::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the drag band toggles maximised and restored, for windows
    // that have a maximise check box.
    if (m_pWnd && event->button() == Qt::LeftButton && m_pWnd->HasMaximizeBox()
        && HitAt(event->position().toPoint()).ePart == CWndHit::EPart::TitleBand && !isMinimized()) {
        EndDrag(false);
        m_pWnd->SendMessage(WM_SYSCOMMAND, isMaximized() ? SC_RESTORE : SC_MAXIMIZE);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CUIWndHost::EndDrag(bool bRestore)
{
    const EDrag eDrag = m_eDrag;
    if (eDrag == EDrag::None)
        return;
    m_eDrag = EDrag::None;
    m_eDragZone = BorderZone::None;
    if (bRestore && eDrag == EDrag::Border)
        setGeometry(m_rectAtPress);
    else if (bRestore)
        move(m_posAtPress);
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void CUIWndHost::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a window that accepts files takes a drag, and only one that carries
    // local files; they are copied from, never moved.
    if (!m_pWnd || !m_pWnd->m_look.bAcceptFiles || droppedFiles(event->mimeData()).empty())
        return event->ignore();
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

void CUIWndHost::dragMoveEvent(QDragMoveEvent* event)
{
    // The whole window takes the drop; the enter event has decided.
    if (!m_pWnd || !m_pWnd->m_look.bAcceptFiles)
        return event->ignore();
    event->accept();
}

void CUIWndHost::dropEvent(QDropEvent* event)
{
    if (!m_pWnd || !m_pWnd->m_look.bAcceptFiles)
        return event->ignore();
    CDropFiles drop;
    drop.vecPaths = droppedFiles(event->mimeData());
    if (drop.vecPaths.empty())
        return event->ignore();
    const QPoint pt = event->position().toPoint();
    drop.x = pt.x();
    drop.y = pt.y();
    if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    event->accept();
    // The message goes to the window's handler while the drop lasts; the paths
    // are the handler's to read, nothing of them is opened here.
    m_pWnd->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop), 0);
}

void CUIWndHost::PostShapeRebuild()
{
    if (m_bShapeRebuildPosted)
        return;
    m_bShapeRebuildPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bShapeRebuildPosted = false;
            if (m_pWnd)
                m_pWnd->RebuildShapeOfRepaintedControls();
        },
        Qt::QueuedConnection);
}

bool CUIWndHost::FilterControlPaint(QWidget* pWidget, QEvent* event)
{
    if (!m_pWnd || m_pWnd->m_bBuildingShape || pWidget == m_pPaintingNow)
        return false;
    QWidget* pCtrl = m_pWnd->SkinControlOf(pWidget);
    if (!pCtrl)
        return false;
    if (!m_pWnd->m_transparency.bColorKey) {
        m_pWnd->NoteControlRepainted(pCtrl);
        return false;
    }
    // The control paints as it would, then what it drew in the mask colour is
    // cleared; it is painted over its window's already keyed pixels, and its
    // own children paint after it the same way. Its part of the shape is
    // redone only when what it shows has changed: a repaint of the same look
    // (an expose, the whole window repainted) renders nothing more.
    QWidget* pOuter = m_pPaintingNow;
    m_pPaintingNow = pWidget;
    QCoreApplication::sendEvent(pWidget, event);
    m_pPaintingNow = pOuter;
    if (m_pWnd) {
        QPainter painter(pWidget);
        if (m_pWnd->ShownLookChanged(pWidget, shownPrint(painter, pWidget->rect())))
            m_pWnd->NoteControlRepainted(pCtrl);
        clearKeyedPixels(painter, pWidget->rect(), m_pWnd->m_look.clrMask.rgb());
    }
    return true;
}

bool CUIWndHost::event(QEvent* event)
{
    // Losing the mouse ends a drag: the window deactivated or hidden.
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
        EndDrag(false);
    // Window systems told that the window takes no focus do not activate it;
    // where one does all the same (Qt's offscreen platform activates every
    // window it shows), the window that was active gets the activation back.
    if (event->type() == QEvent::WindowActivate && m_pWnd && m_pWnd->m_look.bNoActivate && isWindow() && m_pLastActive
        && m_pLastActive->isVisible())
        m_pLastActive->activateWindow();
    return QWidget::event(event);
}

bool CUIWndHost::eventFilter(QObject* pWatched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && pWatched != this && pWatched->isWidgetType()
        && static_cast<QWidget*>(pWatched)->isWindow())
        m_pLastActive = static_cast<QWidget*>(pWatched);
    if (m_eDrag != EDrag::None && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        EndDrag(true);
        return true;
    }
    const QEvent::Type eType = event->type();
    if (eType == QEvent::Paint || eType == QEvent::Show || eType == QEvent::Hide) {
        auto* pWidget = qobject_cast<QWidget*>(pWatched);
        if (!pWidget || pWidget == this || pWidget->window() != this || !m_pWnd)
            return false;
        if (eType == QEvent::Paint)
            return FilterControlPaint(pWidget, event);
        // A control shown or hidden adds its pixels to the shape or takes them away.
        if (QWidget* pCtrl = m_pWnd->SkinControlOf(pWidget); pCtrl == pWidget)
            m_pWnd->NoteControlRepainted(pCtrl);
        return false;
    }
    // The resizing border lies over the controls: mouse events of a control of
    // this window inside a border zone (or during a drag) are the border's.
    if (eType != QEvent::MouseMove && eType != QEvent::MouseButtonPress && eType != QEvent::MouseButtonRelease)
        return false;
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    if (!pWidget || pWidget == this || pWidget->window() != this || !m_pWnd)
        return false;
    const auto* pMouse = static_cast<QMouseEvent*>(event);
    const QPoint pt = mapFromGlobal(pMouse->globalPosition().toPoint());
    switch (eType) {
    case QEvent::MouseButtonPress: return BorderPress(*pMouse, pt);
    case QEvent::MouseMove: return DragMove(*pMouse, pt);
    default:
        if (m_eDrag != EDrag::None && pMouse->button() == Qt::LeftButton) {
            EndDrag(false);
            return true;
        }
        return false;
    }
}

void CUIWndHost::leaveEvent(QEvent* event)
{
    if (m_eDrag == EDrag::None)
        ShowZoneCursor(BorderZone::None, QPoint());
    QWidget::leaveEvent(event);
}
