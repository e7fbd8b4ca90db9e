#pragma once

#include <QSize>

// The width and height a window may take when asked for size: each at least
// smallest and at most largest, and largest where the two disagree (a work
// area smaller than the window's skin size).
QSize ClampSize(QSize size, QSize smallest, QSize largest);
