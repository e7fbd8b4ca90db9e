/*
 * Measures from the press, so successive moves accumulate no error.
 */
#include "skin/drawing/WindowMove.h"

QPoint DragWindowPosition(QPoint ptPress, QPoint ptNow, QPoint posAtPress)
{
    return posAtPress + (ptNow - ptPress);
}
