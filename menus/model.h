#pragma once
// Every menu is data on one template: a label and entries in table order, each naming a
// variable, a menu or a method; a conditional entry shows while the condition that guards its
// item holds.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/registry.h"

namespace menus {

struct MenuEntry {
  hm::ItemKind kind = hm::ItemKind::Variable;
  eng::Text item;
  const eng::Cond* guard = nullptr;  // when set: shown only while it holds (guardOf(item), resolved once)
};
struct MenuData {
  std::string name;
  eng::Text label;
  std::vector<MenuEntry> entries;

  MenuData(std::string name, eng::Text label, std::vector<MenuEntry> entries = {})
      : name(std::move(name)), label(label), entries(std::move(entries)) {}
  // Takes a braced list of entries by moving them; a vector built from the list would copy each.
  template <size_t N>
  MenuData(std::string name, eng::Text label, MenuEntry (&&list)[N]) : name(std::move(name)), label(label) {
    entries.reserve(N);
    for (auto& e : list) entries.push_back(std::move(e));
  }
};

// A braced list of menus, moved into a vector rather than copied.
template <size_t N>
std::vector<MenuData> menuList(MenuData (&&list)[N]) {
  std::vector<MenuData> out;
  out.reserve(N);
  for (auto& m : list) out.push_back(std::move(m));
  return out;
}

MenuEntry var(eng::Text item);
MenuEntry menu(eng::Text item);
MenuEntry method(eng::Text item);
// The same entry, shown only while its item's guard holds.
MenuEntry when(MenuEntry e);

// The one condition that guards an item wherever an entry of it is conditional; throws
// std::logic_error for an item that no condition guards.
const eng::Cond& guardOf(std::string_view item);

// The menu's attribute procedure.
cat::MenuDef define(MenuData m);

// Menus the diagnostics and the expert branch each hold a copy of, under the copy's name.
MenuData diagnosticList(std::string name);
MenuData eventLogBook(std::string name);
MenuData simulation(std::string name);
MenuData minMaxValues(std::string name);

// The menus of each branch, in catalogue order within the branch.
std::vector<MenuData> operatingRoot();     // Menu_root_menu, Menu_DisplayOperation_1_178055
std::vector<MenuData> setupBranch();       // 178054
std::vector<MenuData> diagnosticBranch();  // 180223
std::vector<MenuData> hostMenus();         // HEADER ... diagnosis_menu
std::vector<MenuData> transferLists();     // upload_variables, download_variables
std::vector<MenuData> expertDeviceMenus();
std::vector<MenuData> expertSensorMenus();

}  // namespace menus
