#include "menus/model.h"

#include <stdexcept>

namespace menus {

using hm::need;

MenuEntry var(std::string item) { return {hm::ItemKind::Variable, std::move(item), false}; }
MenuEntry menu(std::string item) { return {hm::ItemKind::Menu, std::move(item), false}; }
MenuEntry method(std::string item) { return {hm::ItemKind::Method, std::move(item), false}; }
MenuEntry when(MenuEntry e) {
  guardOf(e.item);  // a conditional entry without a guard is a definition error
  e.conditional = true;
  return e;
}

cat::MenuDef define(MenuData m) {
  auto attrs = [m](const cat::Ctx& c, hm::IDDMenu& obj) {
    obj.put_Label(m.label);
    obj.putref_Items(c.factory.NewMenuItemList());
    for (auto& e : m.entries) {
      // Read anew on every call and for every entry: nothing is cached.
      if (e.conditional && !eng::holds(c, guardOf(e.item))) continue;
      auto item = c.factory.NewMenuItem();
      auto& mi = need(item, "new menu item");
      mi.putref_ItemRef(cat::newRef(c, e.item, e.kind));
      need(obj.get_Items(), "Items").Add(item, hm::AddPosition::Append, 0);
    }
  };
  return {m.name, std::move(attrs)};
}

}  // namespace menus

namespace defs {

std::vector<cat::MenuDef> menus() {
  std::vector<cat::MenuDef> out;
  for (auto branch : {menus::transferLists, menus::operatingRoot, menus::setupBranch, menus::diagnosticBranch,
                      menus::expertDeviceMenus, menus::expertSensorMenus, menus::hostMenus})
    for (auto& m : branch()) out.push_back(menus::define(std::move(m)));
  return out;
}

}  // namespace defs
