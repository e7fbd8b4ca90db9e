#include "main/MenuLayout.h"

#include "main/ModuleTable.h"

#include <optional>

namespace {
// A member as a 32-bit integer, or nothing when it is absent or no integer.
std::optional<int> intMember(const Json::Value& element, const char* key)
{
    const Json::Value& v = element[key];
    if (!v.isInt())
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
