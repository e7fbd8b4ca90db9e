#pragma once

#include <QImage>

#include <array>

class CPropertyRecord;
class CSkin;
class CUIWnd;
class QWidget;
struct CLayoutRecord;

// Creates one control of a window from its record: the child widget (or the
// windowless picture, which the window then owns), with its images, fonts,
// colours and options applied, and its layout record. windowBk holds the
// window's four state backgrounds rendered at its skin size, from which
// controls without images of their own cut theirs. False when the record's kind
// is not one the kit creates; the window then goes on without it.
bool CreateSkinControl(CUIWnd& wnd, QWidget* pHost, const CSkin& skin, const CPropertyRecord& rec,
                       const std::array<QImage, 4>& windowBk, CLayoutRecord& out);
