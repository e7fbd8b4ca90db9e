#pragma once

#include <QAccessibleWidget>

class CSkinButton;

// What assistive technology sees of a skin button: a push button, check box
// or radio button (checkable, and checked when it is), named by its caption,
// else its tool tip, else the window action it stands for.
class CAccessibleButton : public QAccessibleWidget
{
public:
    explicit CAccessibleButton(CSkinButton* pButton);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    CSkinButton* Button() const;
};
