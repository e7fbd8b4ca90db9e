#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QWebEnginePage;
class QWebEngineFindTextResult;

// A small bar for finding text in the page: a field, previous and next, the
// number of matches, and a close button. Escape in the bar closes it.
class CFindBar : public QFrame
{
    Q_OBJECT

public:
    CFindBar(QWebEnginePage* pPage, QWidget* pParent);

    // Shows the bar with the field focused and its text selected.
    void Open();
    // Hides the bar, clears the highlighting and gives the focus back to the page.
    void Close();
    void FindNext();
    void FindPrevious();

    QLineEdit* Field() const { return m_pField; }
    QString ResultText() const;

signals:
    void closed();

private:
    void Find(bool bBackward);
    void ShowResult(const QWebEngineFindTextResult& result);

    QWebEnginePage* m_pPage;
    QLineEdit* m_pField;
    QLabel* m_pResult;
};
