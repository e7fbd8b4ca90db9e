#pragma once
// The role and name of each child of an accessible interface, in order: what
// the accessibility tests compare with their tables.
#include <QAccessible>
#include <QAccessibleInterface>

#include <string>
#include <utility>
#include <vector>

using RoleName = std::pair<QAccessible::Role, std::string>;

inline std::vector<RoleName> childrenOf(QAccessibleInterface* pParent)
{
    std::vector<RoleName> out;
    for (int i = 0; i < pParent->childCount(); ++i)
        out.emplace_back(pParent->child(i)->role(), pParent->child(i)->text(QAccessible::Name).toStdString());
    return out;
}
