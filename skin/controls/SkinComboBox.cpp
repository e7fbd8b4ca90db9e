#include "skin/controls/SkinComboBox.h"

#include "skin/controls/SkinEdit.h"
#include "skin/windows/UIWnd.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The selection field lies 3 pixels inside the control above and below.
constexpr int kFieldBorder = 3;

// The selection a navigation key moves to from nCurSel in a list of nCount
// entries of which nPage show at once; -1 when the key is not one of them.
// Without a selection every key but End starts at the first entry.
int selectionAfterKey(int nKey, int nCurSel, int nCount, int nPage)
{
    if (nCount <= 0)
        return -1;
    int nNext = -1;
    switch (nKey) {
    case Qt::Key_Down: nNext = nCurSel + 1; break;
    case Qt::Key_Up: nNext = nCurSel - 1; break;
    case Qt::Key_PageDown: nNext = nCurSel + nPage; break;
    case Qt::Key_PageUp: nNext = nCurSel - nPage; break;
    case Qt::Key_Home: nNext = 0; break;
    case Qt::Key_End: nNext = nCount - 1; break;
    default: return -1;
    }
    if (nCurSel < 0 && nKey != Qt::Key_End)
        nNext = 0;
    return std::clamp(nNext, 0, nCount - 1);
}

bool isDropKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Down && key.modifiers() & Qt::AltModifier) || key.key() == Qt::Key_F4;
}
}  // namespace

CSkinComboBox::CSkinComboBox(CUIWnd* pWnd, QWidget* pParent, UINT nID, int nStyle)
    : QWidget(pParent), m_pWnd(pWnd), m_nID(nID),
      m_nStyle(nStyle == CBS_SIMPLE || nStyle == CBS_DROPDOWNLIST ? nStyle : CBS_DROPDOWN)
{
    setProperty("UIWND_CTRLID", nID);
    setAttribute(Qt::WA_NoSystemBackground);
    // A drop-down list is a popup of its own; a simple combo box's list is part
    // of the control, under its field.
    if (m_nStyle == CBS_SIMPLE) {
        m_pPopup = nullptr;
        m_pList = new QListWidget(this);
        m_pList->setFrameStyle(QFrame::Box | QFrame::Plain);
    } else {
        m_pPopup = new QFrame(this, Qt::Popup);
        m_pList = new QListWidget(m_pPopup);
        m_pPopup->setFrameStyle(QFrame::Box | QFrame::Plain);
        auto* pLayout = new QVBoxLayout(m_pPopup);
        pLayout->setContentsMargins(1, 1, 1, 1);
        pLayout->addWidget(m_pList);
        m_pList->setFrameStyle(QFrame::NoFrame);
        m_pPopup->installEventFilter(this);
    }
    m_pList->setFocusPolicy(m_nStyle == CBS_SIMPLE ? Qt::NoFocus : Qt::StrongFocus);
    connect(m_pList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* pItem) { OnListActivated(m_pList->row(pItem)); });
    connect(m_pList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* pItem) { OnListActivated(m_pList->row(pItem)); });

    if (m_nStyle != CBS_DROPDOWNLIST) {
        m_pEdit = new CSkinEdit(pWnd, this, 0);
        m_pEdit->setProperty("UIWND_CTRLID", QVariant());
        // Typing replaces the selection, as in the platform's combo box.
        connect(m_pEdit, &QLineEdit::textEdited, this, [this] { m_nCurSel = -1; });
        m_pEdit->installEventFilter(this);
        setFocusProxy(m_pEdit);
    } else {
        setFocusPolicy(Qt::StrongFocus);
    }
}

CSkinComboBox::~CSkinComboBox() = default;

void CSkinComboBox::Configure(const CComboOptions& options)
{
    m_options = options;
    m_options.nFieldHeight = std::max(0, options.nFieldHeight);
    m_options.nListHeight = std::max(0, options.nListHeight);
    m_options.nItemHeight = std::max(1, options.nItemHeight);
    m_pList->setFont(options.font);
    const Qt::ScrollBarPolicy eBar = !options.bVScroll          ? Qt::ScrollBarAlwaysOff
                                     : options.bDisableNoScroll ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAsNeeded;
    m_pList->setVerticalScrollBarPolicy(eBar);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < m_pList->count(); ++i)
        m_pList->item(i)->setSizeHint(QSize(0, m_options.nItemHeight));
    if (m_pEdit) {
        m_pEdit->SetFontAndColor(options.font, options.color);
        m_pEdit->SetInputFilter(CInputFilter{.bUpper = options.bUpperCase, .bLower = options.bLowerCase});
        m_pEdit->SetLimitToWidth(!options.bAutoHScroll);
    }
    // The control's window is its field plus the list under it.
    resize(width(), m_options.nFieldHeight + m_options.nListHeight);
    PlaceEdit();
}

void CSkinComboBox::PlaceEdit()
{
    // Only the field is there for the mouse while the list drops down.
    if (m_nStyle == CBS_SIMPLE) {
        clearMask();
        m_pList->setGeometry(0, m_options.nFieldHeight, width(), m_options.nListHeight);
    } else {
        setMask(QRegion(FieldRect()));
    }
    if (!m_pEdit)
        return;
    // A simple combo box has no drop-down button: its field spans the width.
    const int nRight = m_nStyle == CBS_SIMPLE ? width() - kFieldBorder : width() - m_options.nButtonWidth;
    m_pEdit->setGeometry(kFieldBorder, kFieldBorder, std::max(0, nRight - kFieldBorder),
                         std::max(0, m_options.nFieldHeight - 2 * kFieldBorder));
    UpdateEditImages();
}

void CSkinComboBox::Refresh()
{
    UpdateEditImages();
    update();
}

void CSkinComboBox::UpdateEditImages()
{
    // The field shows the parts of the combo box's state images under it.
    if (!m_pEdit)
        return;
    const QRect field = m_pEdit->geometry();
    for (int i = 0; i < 4; ++i) {
        const QImage& bk = m_look.bk[i];
        m_pEdit->m_look.bk[i] = bk.isNull() ? QImage() : bk.copy(field);
    }
    m_pEdit->m_look.ptResizing = QPoint(0, 0);
    m_pEdit->Refresh();
}

int CSkinComboBox::AddString(const QString& text)
{
    int nIndex = static_cast<int>(m_items.size());
    if (m_options.bSort) {
        nIndex = 0;
        while (nIndex < m_items.size() && QString::compare(m_items[nIndex], text, Qt::CaseInsensitive) <= 0)
            ++nIndex;
    }
    return InsertString(nIndex, text);
}

int CSkinComboBox::InsertString(int nIndex, const QString& text)
{
    if (nIndex < 0 || nIndex > m_items.size())
        nIndex = static_cast<int>(m_items.size());
    m_items.insert(nIndex, text);
    auto* pItem = new QListWidgetItem(text);
    pItem->setSizeHint(QSize(0, m_options.nItemHeight));
    m_pList->insertItem(nIndex, pItem);
    if (m_nCurSel >= nIndex)
        ++m_nCurSel;
    return nIndex;
}

int CSkinComboBox::GetCount() const
{
    return static_cast<int>(m_items.size());
}

int CSkinComboBox::SetCurSel(int nIndex)
{
    const QString before = GetWindowText();
    if (nIndex < 0 || nIndex >= m_items.size()) {
        m_nCurSel = -1;
        if (m_nStyle == CBS_DROPDOWNLIST)
            update();
    } else {
        m_nCurSel = nIndex;
        m_pList->setCurrentRow(nIndex);
        if (m_pEdit)
            m_pEdit->setText(m_items[nIndex]);
        update();
    }
    if (QAccessible::isActive() && GetWindowText() != before) {
        QAccessibleValueChangeEvent event(this, GetWindowText());
        QAccessible::updateAccessibility(&event);
    }
    return m_nCurSel;
}

int CSkinComboBox::SelectString(int nStartAfter, const QString& text)
{
    const int nCount = GetCount();
    for (int n = 0; n < nCount; ++n) {
        const int i = (nStartAfter + 1 + n) % nCount;
        if (m_items[i].startsWith(text, Qt::CaseInsensitive))
            return SetCurSel(i);
    }
    return -1;
}

QString CSkinComboBox::GetWindowText() const
{
    if (m_pEdit)
        return m_pEdit->text();
    return m_nCurSel >= 0 ? m_items[m_nCurSel] : QString();
}

void CSkinComboBox::SetWindowText(const QString& text)
{
    if (m_pEdit)
        m_pEdit->setText(text);
}

void CSkinComboBox::ShowDropDown(bool bShow)
{
    // A simple combo box's list is always shown.
    if (!m_pPopup || bShow == GetDroppedState())
        return;
    if (!bShow) {
        m_pPopup->hide();
        update();
        return;
    }
    const QPoint below = mapToGlobal(QPoint(0, m_options.nFieldHeight));
    m_pPopup->setGeometry(below.x(), below.y(), width(), m_options.nListHeight);
    m_pList->setCurrentRow(m_nCurSel);
    m_pPopup->show();
    m_pList->setFocus();
    update();
}

bool CSkinComboBox::GetDroppedState() const
{
    return m_pPopup ? m_pPopup->isVisible() : m_pList->isVisible();
}

void CSkinComboBox::OnListActivated(int nRow)
{
    SelectByUser(nRow);
    if (m_pPopup) {
        ShowDropDown(false);
        if (m_pEdit)
            m_pEdit->setFocus();
    }
}

ControlState CSkinComboBox::CurrentState() const
{
    // The open list has the mouse (Qt reports that the mouse left the field);
    // the control shows it pressed until the list closes.
    if (isEnabled() && m_pPopup && m_pPopup->isVisible())
        return ControlState::Selected;
    // Unlike a push button, a combo box pressed and held with the mouse off it
    // shows Normal: only the mouse over it lights it up.
    if (isEnabled() && m_mouse.IsPressed() && !m_mouse.IsOver())
        return ControlState::Normal;
    return m_mouse.State(isEnabled(), false);
}

void CSkinComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect field = FieldRect();
    const QImage& bk = m_look.Bk(CurrentState());
    if (!bk.isNull()) {
        if (bk.hasAlphaChannel() && m_pWnd)
            m_pWnd->DrawBackgroundUnder(painter, this);
        DrawImageAroundPoint(painter, field, bk, m_look.ptResizing, 1, 1);
    }
    if (m_nStyle == CBS_DROPDOWNLIST && m_nCurSel >= 0) {
        const int nHor = m_options.nHorOffset, nVer = m_options.nVerOffset;
        const QRect area(nHor, nVer, field.width() - m_options.nButtonWidth - nHor, field.height() - 2 - nVer);
        DrawCaption(painter, area, m_items[m_nCurSel], m_options.font, m_options.color, Qt::AlignLeft | Qt::AlignTop,
                    false, false, false);
    }
}

void CSkinComboBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceEdit();
}

void CSkinComboBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && FieldRect().contains(event->position().toPoint())) {
        // The press is over the field even when no move came first.
        m_mouse.Move(true);
        m_mouse.Press();
        update();
        // In a selection field the whole control opens the list; otherwise only
        // the button area right of the text field does.
        const bool bInButton = event->position().x() >= width() - m_options.nButtonWidth;
        if (m_nStyle == CBS_DROPDOWNLIST || (m_nStyle == CBS_DROPDOWN && bInButton))
            ShowDropDown(!GetDroppedState());
        return;
    }
    QWidget::mousePressEvent(event);
}

void CSkinComboBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_mouse.Release(FieldRect().contains(event->position().toPoint()));
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void CSkinComboBox::mouseMoveEvent(QMouseEvent* event)
{
    if (m_mouse.Move(FieldRect().contains(event->position().toPoint())))
        update();
    QWidget::mouseMoveEvent(event);
}

void CSkinComboBox::enterEvent(QEnterEvent* event)
{
    if (m_mouse.Move(true))
        update();
    QWidget::enterEvent(event);
}

void CSkinComboBox::leaveEvent(QEvent* event)
{
    if (m_mouse.Leave())
        update();
    QWidget::leaveEvent(event);
}

void CSkinComboBox::SelectByUser(int nIndex)
{
    const int nBefore = m_nCurSel;
    // An entry chosen again still shows its text in the field.
    SetCurSel(nIndex);
    if (m_nCurSel != nBefore && m_nCurSel >= 0 && m_pWnd)
        m_pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, CBN_SELCHANGE), 0);
}

bool CSkinComboBox::MoveSelectionByKey(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    // In an editable field Home and End move the caret, as in any text field.
    if (m_pEdit && (key.key() == Qt::Key_Home || key.key() == Qt::Key_End))
        return false;
    const int nPage = std::max(1, m_options.nListHeight / m_options.nItemHeight);
    const int nNext = selectionAfterKey(key.key(), m_nCurSel, GetCount(), nPage);
    if (nNext < 0) {
        const bool bNavigation = key.key() == Qt::Key_Down || key.key() == Qt::Key_Up || key.key() == Qt::Key_PageDown
                                 || key.key() == Qt::Key_PageUp || key.key() == Qt::Key_Home
                                 || key.key() == Qt::Key_End;
        return bNavigation;  // an empty list: the key is taken and does nothing
    }
    SelectByUser(nNext);
    if (m_pEdit)
        m_pEdit->selectAll();
    return true;
}

bool CSkinComboBox::SelectByTypedText(const QKeyEvent& key)
{
    const QString text = key.text();
    if (text.isEmpty() || !text.at(0).isPrint() || key.modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    if (!m_typedTimer.isValid() || m_typedTimer.elapsed() > QApplication::keyboardInputInterval())
        m_strTyped.clear();
    m_typedTimer.start();
    m_strTyped += text;
    // The same letter again steps to the next entry that starts with it; a
    // longer prefix is looked for from the current entry on.
    const bool bRepeat = m_strTyped.size() > 1 && m_strTyped.count(m_strTyped.at(0)) == m_strTyped.size();
    const QString prefix = bRepeat ? m_strTyped.left(1) : m_strTyped;
    const int nStartAfter = m_strTyped.size() == 1 || bRepeat ? m_nCurSel : m_nCurSel - 1;
    const int nCount = GetCount();
    for (int n = 0; n < nCount; ++n) {
        const int i = ((nStartAfter + 1 + n) % nCount + nCount) % nCount;
        if (m_items[i].startsWith(prefix, Qt::CaseInsensitive)) {
            SelectByUser(i);
            break;
        }
    }
    return true;
}

void CSkinComboBox::keyPressEvent(QKeyEvent* event)
{
    if (isDropKey(*event)) {
        ShowDropDown(!GetDroppedState());
        return;
    }
    if (m_nStyle == CBS_DROPDOWNLIST && (MoveSelectionByKey(*event) || SelectByTypedText(*event))) {
        update();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CSkinComboBox::eventFilter(QObject* pWatched, QEvent* event)
{
    // A press on the text field is a press on the combo box: it shows Selected,
    // and while the button is held the field's moves (which it gets wherever
    // the mouse goes) decide whether the mouse is over the control, as for a
    // push button.
    if (pWatched == m_pEdit
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_mouse.Move(true);
            m_mouse.Press();
        } else {
            const QPoint pt = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            m_mouse.Release(FieldRect().contains(pt));
        }
        update();
    }
    if (pWatched == m_pEdit && event->type() == QEvent::MouseMove && m_mouse.IsPressed()) {
        const QPoint pt = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        if (m_mouse.Move(FieldRect().contains(pt)))
            update();
    }
    // The open list takes the mouse: the release of the press that opened it,
    // and the mouse's leaving, arrive there.
    if (m_pPopup && pWatched == m_pPopup) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const QPoint pt = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            m_mouse.Release(FieldRect().contains(pt));
            update();
        }
        if (event->type() == QEvent::Hide) {
            // The list has closed. Qt reports no move now, and the leave it
            // reported when the list opened holds only while the pointer is off
            // the field: the field is lit if the pointer is over it now.
            m_mouse.Release(false);
            if (FieldRect().contains(mapFromGlobal(QCursor::pos())))
                m_mouse.Move(true);
            else
                m_mouse.Leave();
            update();
        }
    }
    if (pWatched == m_pEdit && event->type() == QEvent::KeyPress) {
        auto* pKey = static_cast<QKeyEvent*>(event);
        if (isDropKey(*pKey)) {
            ShowDropDown(!GetDroppedState());
            return true;
        }
        if (MoveSelectionByKey(*pKey)) {
            update();
            return true;
        }
    }
    return QWidget::eventFilter(pWatched, event);
}

void CSkinComboBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
