#pragma once
// Every menu is static data on one template: a label and entries in table order, each naming a
// variable, a menu or a method; a conditional entry shows while the condition that guards its
// item holds. Menus, entries and guards are constant data: nothing of a menu is built at start.
#include <span>
#include <string_view>

#include "catalogue/registry.h"
#include "menus/conditions.h"

namespace menus {

struct MenuEntry {
  hm::ItemKind kind = hm::ItemKind::Variable;
  eng::Text item;
  const eng::Cond* guard = nullptr;  // when set: shown only while it holds
};
struct Menu {
  eng::Text name;
  eng::Text label;
  std::span<const MenuEntry> entries;
};

constexpr MenuEntry var(eng::Text item) { return {hm::ItemKind::Variable, item}; }
constexpr MenuEntry menu(eng::Text item) { return {hm::ItemKind::Menu, item}; }
constexpr MenuEntry method(eng::Text item) { return {hm::ItemKind::Method, item}; }
// The same entry, shown only while its item's guard holds.
constexpr MenuEntry when(MenuEntry e) {
  e.guard = &guardOf(e.item);
  return e;
}

// The menus of each branch, in catalogue order within the branch.
std::span<const Menu> operatingRoot();           // Menu_root_menu, Menu_DisplayOperation_1_178055
std::span<const Menu> setupBranch();             // 178054
std::span<const Menu> diagnosticBranch();        // 180223
std::span<const Menu> diagnosticExpertCopies();  // the expert branch's copies of diagnostic menus
std::span<const Menu> hostMenus();               // HEADER ... diagnosis_menu
std::span<const Menu> transferLists();           // upload_variables, download_variables
std::span<const Menu> expertDeviceMenus();
std::span<const Menu> expertSensorMenus();

}  // namespace menus
