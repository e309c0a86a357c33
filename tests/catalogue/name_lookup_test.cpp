// Finding an item by name: exact and case-sensitive, among the items of one kind only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/names.h"
#include "catalogue/registry.h"

namespace {

// Pairs one kind's name index with the table of names it was built over, in position order; the
// label only marks failure messages.
struct Kind {
  const char* kind;
  const cat::NameIndex& index;
  const std::string_view* names;
  size_t count;
};

// Built once on first call and returned by reference, so the Kind addresses compared in
// NamesOfOtherKindsFindNothing stay the same across loops.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k = {
      {"variable", cat::kVariableIndex, cat::kVariableNames.data(), cat::kVariableNames.size()},
      {"command", cat::kCommandIndex, cat::kCommandNames.data(), cat::kCommandNames.size()},
      {"menu", cat::kMenuIndex, cat::kMenuNames.data(), cat::kMenuNames.size()},
      {"method", cat::kMethodIndex, cat::kMethodNames.data(), cat::kMethodNames.size()},
      {"refresh relation", cat::kRelationIndex, cat::kRelationNames.data(), cat::kRelationNames.size()},
      {"item array", cat::kArrayIndex, cat::kArrayNames.data(), cat::kArrayNames.size()},
  };
  return k;
}

// What a plain scan of the kind's names finds.
size_t scan(const Kind& k, std::string_view name) {
  // A linear scan over the whole table is the reference answer the index must agree with.
  auto it = std::find(k.names, k.names + k.count, name);
  // Gives the position of the first equal name, or kNoName when none matches.
  return it == k.names + k.count ? cat::kNoName : static_cast<size_t>(it - k.names);
}

// Each name must map back to its own position i; a name listed twice in one table would fail here
// for its later copy.
TEST(NameLookup, EveryNameFindsItsOwnPosition) {
  for (auto& k : kinds())
    for (size_t i = 0; i < k.count; ++i) EXPECT_EQ(k.index.find(k.names[i]), i) << k.kind << " " << k.names[i];
}

// No index may accept a name from another kind's table, which also requires the six tables to
// share no name.
TEST(NameLookup, NamesOfOtherKindsFindNothing) {
  for (auto& k : kinds())
    for (auto& other : kinds()) {
      // Skips the kind itself, compared by address, which holds because kinds() hands back the
      // same static vector.
      if (&other == &k) continue;
      for (size_t i = 0; i < other.count; ++i)
        EXPECT_EQ(k.index.find(other.names[i]), cat::kNoName) << k.kind << " found " << other.names[i];
    }
}

TEST(NameLookup, NearMissesFindWhatAScanFinds) {
  // Flips the case of one letter, e.g. "Ab" at 0 gives "ab"; the cast to unsigned char keeps
  // isupper and tolower defined for bytes above 127.
  auto flipCase = [](std::string s, size_t at) {
    auto c = static_cast<unsigned char>(s[at]);
    s[at] = static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
    return s;
  };
  for (auto& k : kinds()) {
    // The empty name finds nothing in any kind.
    EXPECT_EQ(k.index.find(""), cat::kNoName) << k.kind;
    for (size_t i = 0; i < k.count; ++i) {
      const std::string n(k.names[i]);
      // Probes drop the first or last character, append "1", "_" or a NUL, or prefix a space or a
      // NUL; the NUL probes require the index to compare by length and treat NUL as an ordinary
      // character, as the scan does.
      std::vector<std::string> probes = {n.substr(0, n.size() - 1), n.substr(1), n + "1", n + "_", n + '\0', " " + n,
                                         std::string(1, '\0') + n};
      for (size_t at = 0; at < n.size(); ++at)
        if (std::isalpha(static_cast<unsigned char>(n[at]))) probes.push_back(flipCase(n, at));
      for (auto& p : probes) {
        // Guards against a probe that equals the name itself, which would make the check
        // meaningless.
        ASSERT_NE(p, n);
        // A probe may be another real name of the same kind, so the expected answer is whatever
        // the scan finds, not always kNoName.
        EXPECT_EQ(k.index.find(p), scan(k, p)) << k.kind << " \"" << p << "\"";
      }
    }
  }
}

TEST(NameLookup, EveryDefinitionIsFoundByItsNameAndOnlyThere) {
  const auto& r = cat::registry();
  // check looks up each definition by its own name and expects that very object back, then counts
  // the table names that have a definition and checks that the found definition carries that name.
  auto check = [](const auto& defs, auto find, const std::string_view* names, size_t count) {
    for (auto& d : defs) EXPECT_EQ(find(std::string_view(d.name)), &d) << d.name;
    size_t found = 0;
    for (size_t i = 0; i < count; ++i)
      if (auto* d = find(names[i])) {
        ++found;
        EXPECT_EQ(std::string_view(d->name), names[i]);
      }
    return found;
  };
  // The count equals the number of definitions only if each definition sits under exactly one
  // table name.
  EXPECT_EQ(check(
                r.variables, [&](std::string_view n) { return r.variable(n); }, cat::kVariableNames.data(),
                cat::kVariableNames.size()),
            r.variables.size());
  EXPECT_EQ(check(
                r.commands, [&](std::string_view n) { return r.command(n); }, cat::kCommandNames.data(),
                cat::kCommandNames.size()),
            r.commands.size());
  EXPECT_EQ(check(
                r.menus, [&](std::string_view n) { return r.menu(n); }, cat::kMenuNames.data(), cat::kMenuNames.size()),
            r.menus.size());
  EXPECT_EQ(check(
                r.methods, [&](std::string_view n) { return r.method(n); }, cat::kMethodNames.data(),
                cat::kMethodNames.size()),
            r.methods.size());
  EXPECT_EQ(check(
                r.relations, [&](std::string_view n) { return r.relation(n); }, cat::kRelationNames.data(),
                cat::kRelationNames.size()),
            r.relations.size());
  EXPECT_EQ(
      check(
          r.arrays, [&](std::string_view n) { return r.array(n); }, cat::kArrayNames.data(), cat::kArrayNames.size()),
      r.arrays.size());
  // A menu name is no variable and a variable name is no menu.
  EXPECT_EQ(r.variable("Menu_root_menu"), nullptr);
  EXPECT_EQ(r.menu("ST_SensorType_1"), nullptr);
}

// A definition must name an item of its own kind, and only one definition may name it.
TEST(NameLookup, MisplacedDefinitionsAreRefused) {
  // Only a name, which is all placeDefinitions reads here.
  struct Def {
    std::string_view name;
  };
  struct Case {
    std::vector<Def> defs;
    std::string error;
  };
  // A menu defined twice, a variable name among menus, and a lower-cased name that would match
  // only if case were ignored.
  for (auto& c : std::vector<Case>{
           {{{"Menu_root_menu"}, {"HEADER"}, {"Menu_root_menu"}}, "menu defined twice: Menu_root_menu"},
           {{{"HEADER"}, {"ST_SensorType_1"}}, "definition of an unknown menu: ST_SensorType_1"},
           {{{"header"}}, "definition of an unknown menu: header"},
       }) {
    // One slot per menu, all null at the start.
    std::array<const Def*, cat::kMenuCount> at{};
    try {
      cat::placeDefinitions(c.defs, cat::kMenuIndex, at, "menu");
      // Reached only when no exception was thrown.
      ADD_FAILURE() << "accepted: " << c.error;
    } catch (const std::logic_error& e) {
      // The message is compared exactly, so changing its wording fails here.
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

}  // namespace
