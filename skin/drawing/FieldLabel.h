#pragma once

#include <QRect>

#include <cstddef>
#include <vector>

// One control of a window as the field-label rule sees it: where it is (skin
// rectangle) and whether it may label a field (a shown static with text).
struct FieldLabelItem
{
    QRect rect;
    bool bLabel = false;
};

// The label of the field items[nField], as an index into items, or -1.
// The label is the nearest label item wholly to the left of the field that
// shares some of its rows; failing that, the nearest label item wholly above
// it that shares some of its columns. A candidate is passed over when any
// other item lies in the band between it and the field (the rows, or the
// columns, the two share). Equal distances go to the earlier item. Only the
// sixteen nearest candidates on each side are weighed.
int FindFieldLabel(const std::vector<FieldLabelItem>& items, std::size_t nField);
