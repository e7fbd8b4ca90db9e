#pragma once

#include <QWidget>

// The first child of pWindow with the control identifier nID (the skin kit
// marks each control's widget with it), or null.
inline QWidget* ControlById(QWidget* pWindow, unsigned nID)
{
    for (QWidget* w : pWindow->findChildren<QWidget*>())
        if (w->property("UIWND_CTRLID").toUInt() == nID)
            return w;
    return nullptr;
}
