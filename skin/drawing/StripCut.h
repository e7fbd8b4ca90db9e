#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

// Where part nIndex (from 0) of a strip of nParts state images lies: it starts
// at x = floor(width * nIndex / nParts) and is floor(width / nParts) wide and
// the strip's height high. Columns beyond the last part belong to no part.
QRect StripPartRect(QSize stripSize, int nParts, int nIndex);

// Cuts a strip into its nParts state images, in strip order. A null strip (one
// that could not be loaded) gives nParts null images, so every state is
// without an image; nParts below 1 gives none.
std::vector<QImage> CutStrip(const QImage& strip, int nParts);
