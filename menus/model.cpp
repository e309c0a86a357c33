/*
 * Turns every branch's static menus into catalogue menu definitions. defs::menus walks kBranches
 * in order and stores each Menu's name, attrs and a pointer to that Menu. When attrs is later
 * called with that pointer, it sets the label and fills a new item list with the entries whose
 * guard is unset or currently holds.
 */
#include "menus/model.h"

#include <vector>

namespace menus {

namespace {

using hm::need;

constexpr std::span<const Menu> (*kBranches[])() = {transferLists,          operatingRoot,     setupBranch,
                                                    diagnosticBranch,       expertDeviceMenus, expertSensorMenus,
                                                    diagnosticExpertCopies, hostMenus};

void attrs(const cat::Ctx& c, hm::IDDMenu& obj, const void* data) {
  const auto& m = *static_cast<const Menu*>(data);
  eng::readAhead(m.entries.data());
  obj.put_Label(m.label);
  obj.putref_Items(c.factory.NewMenuItemList());
  for (auto& e : m.entries) {
    eng::readAhead(&e + 1);
    // Read anew on every call and for every entry: nothing is cached.
    if (e.guard && !eng::holds(c, *e.guard)) continue;
    auto item = c.factory.NewMenuItem();
    auto& mi = need(item, "new menu item");
    mi.putref_ItemRef(cat::newRef(c, e.item, e.kind));
    // Appending keeps table order, so shown items follow the entries' order minus the skipped
    // ones.
    need(obj.get_Items(), "Items").Add(item, hm::AddPosition::Append, 0);
  }
}

}  // namespace

}  // namespace menus

namespace defs {

std::vector<cat::MenuDef> menus() {
  std::vector<cat::MenuDef> out;
  out.reserve(cat::kMenuCount);
  // Branch order here sets the order of the definitions; reserve only presizes the vector.
  for (auto branch : menus::kBranches)
    for (auto& m : branch()) out.push_back({m.name.view(), menus::attrs, &m});
  return out;
}

}  // namespace defs
