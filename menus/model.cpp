#include "menus/model.h"

#include <vector>

namespace menus {

namespace {

using hm::need;

// What the one attribute routine needs of a menu: its static data and the guards of its
// conditional entries in entry order, looked up once so that a call takes them by position.
struct Bound {
  const Menu* menu = nullptr;
  const eng::Cond* const* guards = nullptr;
};

struct Table {
  std::vector<const eng::Cond*> guards;
  std::vector<Bound> menus;
};

constexpr std::span<const Menu> (*kBranches[])() = {transferLists,          operatingRoot,     setupBranch,
                                                    diagnosticBranch,       expertDeviceMenus, expertSensorMenus,
                                                    diagnosticExpertCopies, hostMenus};

// Throws std::logic_error for a conditional entry whose item no condition guards.
Table bind() {
  Table t;
  size_t menus = 0, conditional = 0;
  for (auto branch : kBranches)
    for (auto& m : branch()) {
      ++menus;
      for (auto& e : m.entries) conditional += e.conditional;
    }
  t.menus.reserve(menus);
  t.guards.reserve(conditional);  // never grows: the menus keep pointers into it
  for (auto branch : kBranches)
    for (auto& m : branch()) {
      t.menus.push_back({&m, t.guards.data() + t.guards.size()});
      for (auto& e : m.entries)
        if (e.conditional) t.guards.push_back(&guardOf(e.item));
    }
  return t;
}

void attrs(const cat::Ctx& c, hm::IDDMenu& obj, const void* data) {
  const auto& b = *static_cast<const Bound*>(data);
  obj.put_Label(b.menu->label);
  obj.putref_Items(c.factory.NewMenuItemList());
  auto guard = b.guards;
  for (auto& e : b.menu->entries) {
    // Read anew on every call and for every entry: nothing is cached.
    if (e.conditional && !eng::holds(c, **guard++)) continue;
    auto item = c.factory.NewMenuItem();
    auto& mi = need(item, "new menu item");
    mi.putref_ItemRef(cat::newRef(c, e.item, e.kind));
    need(obj.get_Items(), "Items").Add(item, hm::AddPosition::Append, 0);
  }
}

}  // namespace

}  // namespace menus

namespace defs {

std::vector<cat::MenuDef> menus() {
  static const menus::Table table = menus::bind();
  std::vector<cat::MenuDef> out;
  out.reserve(table.menus.size());
  for (auto& b : table.menus) out.push_back({b.menu->name.view(), menus::attrs, &b});
  return out;
}

}  // namespace defs
