#include "main/MenuLayout.h"

#include "app/Modules.h"

#include <algorithm>
#include <optional>

namespace {
// A member converted to a signed 32-bit integer as JsonCpp converts it (true
// is 1, 1.5 is 1, a missing member is 0), or nothing where the conversion would
// throw: strings, arrays, objects and numbers beyond the range.
std::optional<int> intMember(const Json::Value& element, const char* key)
{
    const Json::Value& v = element[key];
    if (!v.isConvertibleTo(Json::intValue))
        return std::nullopt;
    return v.asInt();
}
}  // namespace

UINT ModuleButtonOf(int nMenuNo)
{
    for (const CModule& m : kModules)
        if (m.nMenuNo == nMenuNo)
            return m.nButtonID;
    return 0;
}

int RowButtonWidth(int nButtonWidth, int nSlots, int nRightEdge)
{
    if (nSlots < 1)
        return nButtonWidth;
    // The separator after slot n - 1 lies at SlotLeft(n) - 1 and is 2 pixels
    // wide: n x (w + 1) + 1 may reach nRightEdge but not pass it.
    const int nFitting = (nRightEdge - 1) / nSlots - 1;
    return std::max(1, std::min(nButtonWidth, nFitting));
}

CMenuPlan PlanMenuByRole(const Json::Value& role, bool bMenuLaidOut)
{
    CMenuPlan plan;
    if (!role.isArray())
        return plan;
    int nSlot = 0;
    bool bOpened = false;
    for (Json::ArrayIndex i = 0; i < role.size(); ++i) {
        const Json::Value& element = role[i];
        if (element.isObject()) {
            const std::optional<int> nMenuNo = intMember(element, "menuno");
            const std::optional<int> nState = intMember(element, "menustate");
            const UINT nButton = nMenuNo ? ModuleButtonOf(*nMenuNo) : 0;
            if (nState == 1 && nButton != 0) {
                if (!bOpened && !bMenuLaidOut) {
                    plan.nOpenButtonID = nButton;
                    bOpened = true;
                }
                plan.placements.push_back({nButton, nSlot});
                ++nSlot;
            }
        }
        if (nSlot >= 1 && nSlot <= 11)
            plan.separators.push_back(nSlot);
    }
    return plan;
}
