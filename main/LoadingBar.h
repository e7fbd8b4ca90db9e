#pragma once

#include <QWidget>

// A thin bar along the top of a page view while its page loads: how much has
// arrived, over a pale track, so that a load that waits for the network shows
// that it waits.
class CLoadingBar : public QWidget
{
public:
    static constexpr int kHeight = 4;

    explicit CLoadingBar(QWidget* pParent);

    // nPercent: 0 to 100.
    void SetProgress(int nPercent);
    // Lies along the top of its parent, over what the parent shows.
    void Place();

protected:
    bool eventFilter(QObject* pWatched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nPercent = 0;
};
