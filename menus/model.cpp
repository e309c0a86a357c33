#include "menus/model.h"

#include <utility>

namespace menus {

using hm::need;

MenuEntry var(eng::Text item) { return {hm::ItemKind::Variable, item, nullptr}; }
MenuEntry menu(eng::Text item) { return {hm::ItemKind::Menu, item, nullptr}; }
MenuEntry method(eng::Text item) { return {hm::ItemKind::Method, item, nullptr}; }
MenuEntry when(MenuEntry e) {
  e.guard = &guardOf(e.item);  // throws for an item no condition guards: a definition error
  return e;
}

cat::MenuDef define(MenuData m) {
  auto attrs = [label = m.label, entries = std::move(m.entries)](const cat::Ctx& c, hm::IDDMenu& obj) {
    obj.put_Label(label);
    obj.putref_Items(c.factory.NewMenuItemList());
    for (auto& e : entries) {
      // Read anew on every call and for every entry: nothing is cached.
      if (e.guard && !eng::holds(c, *e.guard)) continue;
      auto item = c.factory.NewMenuItem();
      auto& mi = need(item, "new menu item");
      mi.putref_ItemRef(cat::newRef(c, e.item, e.kind));
      need(obj.get_Items(), "Items").Add(item, hm::AddPosition::Append, 0);
    }
  };
  return {std::move(m.name), std::move(attrs)};
}

}  // namespace menus

namespace defs {

std::vector<cat::MenuDef> menus() {
  std::vector<cat::MenuDef> out;
  out.reserve(cat::kMenuCount);
  for (auto branch : {menus::transferLists, menus::operatingRoot, menus::setupBranch, menus::diagnosticBranch,
                      menus::expertDeviceMenus, menus::expertSensorMenus, menus::hostMenus})
    for (auto& m : branch()) out.push_back(menus::define(std::move(m)));
  return out;
}

}  // namespace defs
