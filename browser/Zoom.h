#pragma once

// The zoom factor one step up (nDirection > 0) or down (nDirection < 0) from
// fFactor, along the usual browser steps from 25 % to 500 %. A factor between
// two steps moves to the nearer step in that direction; the ends stay put.
double NextZoomFactor(double fFactor, int nDirection);
