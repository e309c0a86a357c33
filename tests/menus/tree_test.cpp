// Rules that hold over all 47 menus together: the size of the tree, its conditional entries,
// its shape and what the entries name.
#include <map>
#include <set>
#include <tuple>

#include "catalogue/names.h"
#include "tests/menus/menu_entries.h"

namespace {

using test::Loaded;
using test::Settings;

using Entry = std::tuple<std::string, std::string, int>;  // menu, item, kind

// No single configuration shows every conditional entry (a sensor is either resistive or a
// thermocouple, either Callendar-Van Dusen or polynomial), so together these switch all on.
const std::vector<Settings> kAllOn = {
    {{"ST_SensorType_1", 3},
     {"ST_SensorConnection_1", 2},
     {"ST_SensorType_2", 3},
     {"ST_SensorConnection_2", 2},
     {"ST_SensorTrim_1", 1},
     {"ST_SensorTrim_2", 1},
     {"CO_FailureMode_1", 1},
     {"MS_DriftMode_1", 0},
     {"DISPLAY_ValSelector2_1", 0},
     {"DISPLAY_ValSelector3_1", 0},
     {"__QVT__OnlineMode", 1}},
    {{"ST_SensorType_1", 240}, {"ST_SensorType_2", 247}},
    {{"ST_SensorType_1", 131}, {"ST_RjType_1", 3}, {"ST_SensorType_2", 131}, {"ST_RjType_2", 3}},
};
// And this one switches every conditional entry off.
const Settings kAllOff = {{"ST_SensorType_1", 251},       {"ST_SensorType_2", 251},       {"ST_SensorTrim_1", 0},
                          {"ST_SensorTrim_2", 0},         {"CO_FailureMode_1", 0},        {"MS_DriftMode_1", 12},
                          {"DISPLAY_ValSelector2_1", 12}, {"DISPLAY_ValSelector3_1", 12}, {"__QVT__OnlineMode", 0}};

struct Computed {
  std::map<std::string, std::vector<test::MenuEntry>> entries;  // by menu
  std::map<std::string, std::string> labels;
  std::vector<std::string> unlabelled;
};

Computed computeAll(const Settings& values) {
  Loaded s;
  test::apply(s, values);
  Computed out;
  for (auto name : cat::kMenuNames) {
    auto m = s.computeMenu(std::string(name));
    if (!m->label) out.unlabelled.emplace_back(name);
    out.labels[std::string(name)] = m->label.value_or("");
    out.entries[std::string(name)] = test::menuEntries(*m);
  }
  return out;
}

std::set<Entry> entrySet(const Computed& c) {
  std::set<Entry> out;
  for (auto& [menu, list] : c.entries)
    for (auto& e : list) out.insert({menu, e.name, e.kind});
  return out;
}

class MenuTree : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& v : kAllOn) on.push_back(computeAll(v));
    off = computeAll(kAllOff);
    ASSERT_TRUE(on[0].unlabelled.empty()) << on[0].unlabelled.size() << " of the 47 menus write no label";
    for (auto& c : on) {
      auto s = entrySet(c);
      all.insert(s.begin(), s.end());
    }
  }
  std::vector<Computed> on;
  Computed off;
  std::set<Entry> all;  // every entry any menu shows under some configuration
};

TEST_F(MenuTree, EntriesByKind) {
  // An item stands at most once in a menu, so counting distinct (menu, item) pairs is exact.
  for (auto& c : on)
    for (auto& [menu, list] : c.entries) {
      std::set<std::string> seen;
      for (auto& e : list) EXPECT_TRUE(seen.insert(e.name).second) << menu << " names " << e.name << " twice";
    }
  std::map<int, size_t> byKind;
  for (auto& [menu, item, kind] : all) ++byKind[kind];
  EXPECT_EQ(all.size(), 564u);
  EXPECT_EQ(byKind, (std::map<int, size_t>{{0, 522}, {2, 37}, {4, 5}}));
}

TEST_F(MenuTree, ConditionalEntries) {
  const auto shownWhenOff = entrySet(off);
  std::set<std::string> menus;
  size_t conditional = 0;
  for (auto& e : all)
    if (!shownWhenOff.count(e)) {
      ++conditional;
      menus.insert(std::get<0>(e));
    }
  EXPECT_EQ(conditional, 84u);
  EXPECT_EQ(menus.size(), 17u);
  // Switching entries off leaves no gaps and keeps the order: what shows is a subsequence of
  // what shows when more is switched on.
  for (auto& [menu, shown] : off.entries) {
    auto& full = on[0].entries.at(menu);
    auto it = full.begin();
    for (auto& e : shown) {
      it = std::find(it, full.end(), e);
      ASSERT_NE(it, full.end()) << menu << ": " << e.name << " out of order or not shown when switched on";
    }
  }
}

TEST_F(MenuTree, EveryMenuButTheRootsIsNamedOnce) {
  std::map<std::string, int> namedBy;
  for (auto& [menu, item, kind] : all)
    if (kind == 2) ++namedBy[item];
  const std::set<std::string> roots = {"Menu_root_menu",  "upload_variables", "download_variables", "HEADER",
                                       "observe_menu",    "trend_menu",       "lock_unlock_menu",   "reset_menu",
                                       "simulation_menu", "diagnosis_menu"};
  for (auto name : cat::kMenuNames) {
    std::string n(name);
    EXPECT_EQ(namedBy[n], roots.count(n) ? 0 : 1) << n;
  }
}

// The catalogue registers the operating tree breadth-first from the root.
TEST_F(MenuTree, TreeIsRegisteredBreadthFirst) {
  std::vector<std::string> order = {"Menu_root_menu"};
  // Bounded: a cycle would otherwise grow the walk forever.
  for (size_t i = 0; i < order.size() && order.size() <= cat::kMenuNames.size(); ++i) {
    // The configuration that shows the linearization submenus.
    for (auto& e : on[0].entries.at(order[i]))
      if (e.kind == 2) order.push_back(e.name);
  }
  std::vector<std::string> registered(cat::kMenuNames.begin() + 2, cat::kMenuNames.begin() + 40);
  EXPECT_EQ(order, registered);
}

TEST_F(MenuTree, EntriesNameRegisteredItemsOfTheirKind) {
  Loaded s;
  for (auto& [menu, item, kind] : all) {
    bool found = kind == 2   ? s.host.find<th::Menu>(hm::ItemKind::Menu, item) != nullptr
                 : kind == 4 ? s.host.find<th::Method>(hm::ItemKind::Method, item) != nullptr
                 : kind == 0 ? s.host.find<th::Variable>(hm::ItemKind::Variable, item) != nullptr
                             : false;
    EXPECT_TRUE(found) << menu << " names " << item << " of kind " << kind;
  }
}

// An upload reads every variable a menu shows, but the host's own.
TEST_F(MenuTree, TheUploadCoversWhatTheMenusShow) {
  std::set<std::string> uploaded;
  for (auto& e : on[0].entries.at("upload_variables")) uploaded.insert(e.name);
  std::set<std::string> missing;
  for (auto& [menu, item, kind] : all)
    if (kind == 0 && !uploaded.count(item)) missing.insert(item);
  EXPECT_EQ(missing,
            (std::set<std::string>{"__QVT__INVOKEFUNCTIONID", "__QVT__StaticAvailTime", "__QVT__DynAvailTime"}));
}

TEST_F(MenuTree, LabelLanguages) {
  size_t five = 0, two = 0;
  std::map<std::string, std::string> single;
  for (auto& [menu, label] : on[0].labels) {
    bool de = label.find("|de|") != std::string::npos;
    bool rest = label.find("|fr|") != std::string::npos && label.find("|it|") != std::string::npos &&
                label.find("|es|") != std::string::npos;
    if (de && rest)
      ++five;
    else if (de && label.find("|fr|") == std::string::npos)
      ++two;
    else if (label.find('|') == std::string::npos)
      single[menu] = label;
  }
  EXPECT_EQ(five, 30u);
  EXPECT_EQ(two, 13u);
  EXPECT_EQ(single, (std::map<std::string, std::string>{{"Menu_root_menu", "RX401"},
                                                        {"HEADER", "RX401"},
                                                        {"upload_variables", "Online"},
                                                        {"download_variables", "Online"}}));
}

}  // namespace
