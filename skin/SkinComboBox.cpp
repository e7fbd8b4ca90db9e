/*
 * Builds a combo box from a painted widget, an optional inner text field and a popup list. The
 * entries live twice, in m_items and in the list widget, and InsertString keeps both in the same
 * order, so a row number is valid in either. Mouse and keyboard choices end in SetCurSel, which
 * updates the index, the list row and the shown text. Without the text field, paintEvent draws the
 * selected entry itself. Configure should run before entries are added, since sorting and item
 * height take effect only on insertion.
 */
#include "skin/SkinComboBox.h"

#include "skin/SkinEdit.h"
#include "skin/UIWnd.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The selection field lies 3 pixels inside the control above and below.
constexpr int kFieldBorder = 3;
}  // namespace

CSkinComboBox::CSkinComboBox(CUIWnd* pWnd, QWidget* pParent, UINT nID, int nStyle)
    : QWidget(pParent), m_pWnd(pWnd), m_nID(nID), m_nStyle(nStyle == CBS_DROPDOWNLIST ? CBS_DROPDOWNLIST : nStyle),
      m_pPopup(new QFrame(this, Qt::Popup)), m_pList(new QListWidget(m_pPopup))
{
    setProperty("UIWND_CTRLID", nID);
    setAttribute(Qt::WA_NoSystemBackground);
    m_pPopup->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* pLayout = new QVBoxLayout(m_pPopup);
    pLayout->setContentsMargins(1, 1, 1, 1);
    pLayout->addWidget(m_pList);
    m_pList->setFrameStyle(QFrame::NoFrame);
    m_pList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_pList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* pItem) { OnListActivated(m_pList->row(pItem)); });
    // Clicks and keyboard activation arrive as separate signals. If one click raises both, the
    // second call selects the same row again and finds the list already closed.
    connect(m_pList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* pItem) { OnListActivated(m_pList->row(pItem)); });
    m_pPopup->installEventFilter(this);

    if (m_nStyle != CBS_DROPDOWNLIST) {
        m_pEdit = new CSkinEdit(pWnd, this, 0);
        // An invalid QVariant removes the property, so only the combo box itself carries the
        // control ID.
        m_pEdit->setProperty("UIWND_CTRLID", QVariant());
        // Typing replaces the selection, as in the platform's combo box.
        connect(m_pEdit, &QLineEdit::textEdited, this, [this] { m_nCurSel = -1; });
        m_pEdit->installEventFilter(this);
        // Focus given to the combo box goes straight to the text field.
        setFocusProxy(m_pEdit);
    } else {
        setFocusPolicy(Qt::StrongFocus);
    }
}

CSkinComboBox::~CSkinComboBox() = default;

void CSkinComboBox::Configure(const QFont& font, const QColor& color, int nButtonWidth, int nItemHeight,
                              int nListHeight, int nHorOffset, int nVerOffset, bool bSort, bool bUpper, bool bLower)
{
    m_font = font;
    m_color = color;
    m_nButtonWidth = nButtonWidth;
    m_nItemHeight = nItemHeight;
    m_nListHeight = nListHeight;
    m_nHorOffset = nHorOffset;
    m_nVerOffset = nVerOffset;
    // Entries already in the list are not reordered; the flag is read by AddString alone.
    m_bSort = bSort;
    m_pList->setFont(font);
    if (m_pEdit) {
        m_pEdit->SetFontAndColor(font, color);
        m_pEdit->SetCaseConversion(bUpper, bLower);
    }
    PlaceEdit();
}

void CSkinComboBox::PlaceEdit()
{
    if (!m_pEdit)
        return;
    const int nRight = width() - m_nButtonWidth;
    // With a width of 120, a height of 24 and a button of 16, the field starts at 3, is 101 wide
    // and so ends at 104, where the button begins; it is 18 high. The lower bound of 0 covers
    // controls smaller than their borders and button.
    m_pEdit->setGeometry(kFieldBorder, kFieldBorder, std::max(0, nRight - kFieldBorder),
                         std::max(0, height() - 2 * kFieldBorder));
    UpdateEditImages();
}

void CSkinComboBox::UpdateEditImages()
{
    // The field shows the parts of the combo box's state images under it.
    if (!m_pEdit)
        return;
    const QRect field = m_pEdit->geometry();
    // Each state image is cut to the field's rectangle, so the field continues the picture around
    // it. This has to be repeated whenever the field moves or the images change.
    for (int i = 0; i < 4; ++i) {
        const QImage& bk = m_look.bk[i];
        m_pEdit->m_look.bk[i] = bk.isNull() ? QImage() : bk.copy(field);
    }
    m_pEdit->m_look.ptResizing = QPoint(0, 0);
    m_pEdit->update();
}

int CSkinComboBox::AddString(const QString& text)
{
    int nIndex = static_cast<int>(m_items.size());
    // Finds the place after all entries that sort before or equal to the text, ignoring case: "b"
    // added to "A", "B", "C" goes to index 2. The search relies on the entries already being in
    // order.
    if (m_bSort) {
        nIndex = 0;
        while (nIndex < m_items.size() && QString::compare(m_items[nIndex], text, Qt::CaseInsensitive) <= 0)
            ++nIndex;
    }
    return InsertString(nIndex, text);
}

int CSkinComboBox::InsertString(int nIndex, const QString& text)
{
    // An index outside the list appends, so -1 means the end. InsertString itself pays no heed to
    // sorting.
    if (nIndex < 0 || nIndex > m_items.size())
        nIndex = static_cast<int>(m_items.size());
    m_items.insert(nIndex, text);
    auto* pItem = new QListWidgetItem(text);
    pItem->setSizeHint(QSize(0, m_nItemHeight));
    m_pList->insertItem(nIndex, pItem);
    // The selection follows its entry: with entry 2 selected, an insertion at 0 makes it 3. No
    // selection (-1) stays as it is.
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
    // Clearing the selection leaves the text of an editable field untouched; only a selection
    // field becomes empty.
    if (nIndex < 0 || nIndex >= m_items.size()) {
        m_nCurSel = -1;
        if (m_nStyle == CBS_DROPDOWNLIST)
            update();
        return -1;
    }
    m_nCurSel = nIndex;
    m_pList->setCurrentRow(nIndex);
    // setText does not emit textEdited, so the handler that drops the selection on typing does not
    // undo the index just set.
    if (m_pEdit)
        m_pEdit->setText(m_items[nIndex]);
    update();
    return nIndex;
}

int CSkinComboBox::SelectString(int nStartAfter, const QString& text)
{
    const int nCount = GetCount();
    for (int n = 0; n < nCount; ++n) {
        // The search wraps round and tests the start entry last: after 3 in a list of five it
        // visits 4, 0, 1, 2, 3, and after -1 it begins at 0. An empty list never reaches the
        // modulo. Without a match the selection stays.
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
    // A selection field ignores this call, as its text comes from the selected entry. In an
    // editable field the selection index is left alone.
    if (m_pEdit)
        m_pEdit->setText(text);
}

void CSkinComboBox::ShowDropDown(bool bShow)
{
    if (bShow == GetDroppedState())
        return;
    if (!bShow) {
        m_pPopup->hide();
        update();
        return;
    }
    // The popup is a window of its own and is placed in screen coordinates.
    const QPoint below = mapToGlobal(QPoint(0, height()));
    m_pPopup->setGeometry(below.x(), below.y(), width(), m_nListHeight);
    // Typing may have cleared the selection since the list was last open, so the highlighted row
    // is set afresh.
    m_pList->setCurrentRow(m_nCurSel);
    m_pPopup->show();
    m_pList->setFocus();
}

bool CSkinComboBox::GetDroppedState() const
{
    return m_pPopup->isVisible();
}

void CSkinComboBox::OnListActivated(int nRow)
{
    SetCurSel(nRow);
    ShowDropDown(false);
    if (m_pEdit)
        m_pEdit->setFocus();
}

ControlState CSkinComboBox::CurrentState() const
{
    if (!isEnabled())
        return ControlState::Disabled;
    // The button state is read live instead of being stored, which is why the press and release
    // handlers need only request a repaint.
    if (m_bOver)
        return QGuiApplication::mouseButtons() & Qt::LeftButton ? ControlState::Selected : ControlState::Highlight;
    return ControlState::Normal;
}

void CSkinComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage& bk = m_look.Bk(CurrentState());
    if (!bk.isNull()) {
        // The widget has no system background, so whatever shows through a translucent image must
        // be painted first.
        if (bk.hasAlphaChannel() && m_pWnd)
            m_pWnd->DrawBackgroundUnder(painter, this);
        DrawImageAroundPoint(painter, rect(), bk, m_look.ptResizing, 1, 1);
    }
    if (m_nStyle == CBS_DROPDOWNLIST && m_nCurSel >= 0) {
        // With a width of 120, a height of 24, a button of 16 and both offsets at 3, the text gets
        // an area 101 wide and 19 high.
        const QRect area(m_nHorOffset, m_nVerOffset, width() - m_nButtonWidth - m_nHorOffset,
                         height() - 2 - m_nVerOffset);
        DrawCaption(painter, area, m_items[m_nCurSel], m_font, m_color, Qt::AlignLeft | Qt::AlignTop, false, false,
                    false);
    }
}

void CSkinComboBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceEdit();
}

void CSkinComboBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // In a selection field the whole control opens the list; otherwise only
        // the button area right of the text field does.
        const bool bInButton = event->position().x() >= width() - m_nButtonWidth;
        if (m_nStyle == CBS_DROPDOWNLIST || bInButton)
            ShowDropDown(!GetDroppedState());
        update();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CSkinComboBox::mouseReleaseEvent(QMouseEvent* event)
{
    update();
    QWidget::mouseReleaseEvent(event);
}

void CSkinComboBox::enterEvent(QEnterEvent* event)
{
    m_bOver = true;
    update();
    QWidget::enterEvent(event);
}

void CSkinComboBox::leaveEvent(QEvent* event)
{
    m_bOver = false;
    update();
    QWidget::leaveEvent(event);
}

void CSkinComboBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier) || event->key() == Qt::Key_F4) {
        ShowDropDown(!GetDroppedState());
        return;
    }
    if (m_nStyle == CBS_DROPDOWNLIST && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        // The selection stops at both ends. With nothing selected, Down picks entry 0 and Up does
        // nothing; the key counts as handled either way.
        const int nNext = m_nCurSel + (event->key() == Qt::Key_Down ? 1 : -1);
        if (nNext >= 0 && nNext < GetCount())
            SetCurSel(nNext);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CSkinComboBox::eventFilter(QObject* pWatched, QEvent* event)
{
    // The popup can also close without ShowDropDown, for instance on a click outside it, so the
    // repaint is tied to its hiding.
    if (pWatched == m_pPopup && event->type() == QEvent::Hide)
        update();
    if (pWatched == m_pEdit && event->type() == QEvent::KeyPress) {
        auto* pKey = static_cast<QKeyEvent*>(event);
        // The text field holds the focus in the editable styles, so the keys that toggle the list
        // are taken here before it sees them.
        if ((pKey->key() == Qt::Key_Down && pKey->modifiers() & Qt::AltModifier) || pKey->key() == Qt::Key_F4) {
            ShowDropDown(!GetDroppedState());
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
