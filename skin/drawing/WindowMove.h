#pragma once

#include <QPoint>

// Where a window dragged by its title band lies while the drag goes on: the
// window's place at the press moved by the mouse's offset from the press point
// (both points on the screen). The kit moves the window itself only where the
// window manager will not (QWindow::startSystemMove refused).
QPoint DragWindowPosition(QPoint ptPress, QPoint ptNow, QPoint posAtPress);
