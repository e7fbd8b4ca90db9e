#include "skin/drawing/FieldLabel.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

enum class ESide { Left, Above };

// The band between a candidate and the field (the rows, or columns, the two
// share, between their facing edges; empty when they touch), or nothing when
// the candidate is not wholly on that side or shares no row (column).
std::optional<QRect> bandBetween(const QRect& label, const QRect& field, ESide eSide)
{
    if (eSide == ESide::Left) {
        const int nTop = std::max(label.top(), field.top());
        const int nBottom = std::min(label.bottom(), field.bottom());
        if (label.right() >= field.left() || nTop > nBottom)
            return std::nullopt;
        return QRect(QPoint(label.right() + 1, nTop), QPoint(field.left() - 1, nBottom));
    }
    const int nLeft = std::max(label.left(), field.left());
    const int nRight = std::min(label.right(), field.right());
    if (label.bottom() >= field.top() || nLeft > nRight)
        return std::nullopt;
    return QRect(QPoint(nLeft, label.bottom() + 1), QPoint(nRight, field.top() - 1));
}

bool bandIsClear(const std::vector<FieldLabelItem>& items, std::size_t nField, std::size_t nLabel, const QRect& band)
{
    if (band.isEmpty())
        return true;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (i != nField && i != nLabel && !items[i].rect.isEmpty() && items[i].rect.intersects(band))
            return false;
    return true;
}

// Only the nearest few candidates on a side are weighed, so that a window of
// thousands of controls (each field blocked from every label) stays quick.
constexpr std::size_t kWeighedCandidates = 16;

int nearestOnSide(const std::vector<FieldLabelItem>& items, std::size_t nField, ESide eSide)
{
    const QRect& field = items[nField].rect;
    std::vector<std::pair<long long, std::size_t>> candidates;  // distance, index
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == nField || !items[i].bLabel || items[i].rect.isEmpty())
            continue;
        const QRect& label = items[i].rect;
        if (bandBetween(label, field, eSide))
            candidates.emplace_back(eSide == ESide::Left ? static_cast<long long>(field.left()) - label.right()
                                                         : static_cast<long long>(field.top()) - label.bottom(),
                                    i);
    }
    const std::size_t nWeighed = std::min(candidates.size(), kWeighedCandidates);
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(nWeighed), candidates.end());
    for (std::size_t k = 0; k < nWeighed; ++k) {
        const std::size_t i = candidates[k].second;
        if (bandIsClear(items, nField, i, *bandBetween(items[i].rect, field, eSide)))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int FindFieldLabel(const std::vector<FieldLabelItem>& items, std::size_t nField)
{
    if (nField >= items.size() || items[nField].rect.isEmpty())
        return -1;
    const int nLeft = nearestOnSide(items, nField, ESide::Left);
    return nLeft >= 0 ? nLeft : nearestOnSide(items, nField, ESide::Above);
}
