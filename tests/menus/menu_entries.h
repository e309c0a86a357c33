/*
 * Test helpers that turn a computed th::Menu back into its entries and handle tables of integer
 * host values. menuEntries walks the menu's item list and takes each entry's item reference name
 * and kind, and entryNames keeps only the names. apply writes a table into the session host, and
 * describe renders it for failure messages.
 */
#pragma once
// Reading back the entries a menu procedure wrote.
#include <string>
#include <utility>
#include <vector>

#include "tests/support.h"

namespace test {

struct MenuEntry {
  std::string name;
  int kind;
  bool operator==(const MenuEntry&) const = default;
};

// A menu with no item list gives an empty vector; otherwise each item must be a MenuItem holding
// an ItemRef, because a failed reference dynamic_cast throws std::bad_cast.
inline std::vector<MenuEntry> menuEntries(const th::Menu& m) {
  std::vector<MenuEntry> out;
  if (!m.items) return out;
  for (auto& i : dynamic_cast<th::MenuItemList&>(*m.items).items) {
    auto& ref = dynamic_cast<th::ItemRef&>(*dynamic_cast<th::MenuItem&>(*i).itemRef);
    out.push_back({ref.name, ref.kind});
  }
  return out;
}

inline std::vector<std::string> entryNames(const th::Menu& m) {
  std::vector<std::string> out;
  for (auto& e : menuEntries(m)) out.push_back(e.name);
  return out;
}

// Host values as name/integer pairs, for tables of cases.
using Settings = std::vector<std::pair<std::string, int64_t>>;

inline void apply(th::Session& s, const Settings& values) {
  for (auto& [name, v] : values) s.host.set(name, hm::Variant::integer(v));
}

// Each pair becomes " name=value" with a leading blank, and an empty table gives " (no values)",
// so the text reads on after a menu name.
inline std::string describe(const Settings& values) {
  std::string out;
  for (auto& [name, v] : values) out += " " + name + "=" + std::to_string(v);
  return out.empty() ? " (no values)" : out;
}

}  // namespace test
