// While a download to an identical device runs, no edit action of any variable may fire: every
// gated action list is handed to the host empty, and full again once the download is over.
#include <map>
#include <regex>

#include "catalogue/codes.h"
#include "catalogue/registry.h"
#include "tests/support.h"

namespace {

using test::Loaded;
constexpr int64_t kClosed = codes::UdlOperation::DownloadToIdenticalDevice;

struct Declared {
  std::vector<std::string> methods;
  bool gated = true;
};
using Lists = std::map<std::string, Declared>;  // by the ddhost key: pre_edit, post_edit, post_read, post_write

Lists declaredLists(const eng::VarDef& def) {
  Lists out;
  for (auto& s : def.steps)
    if (auto* a = std::get_if<eng::step::Actions>(&s)) {
      auto& acts = *a->actions;
      for (auto [key, list] : {std::pair{"pre_edit", &acts.preEdit}, std::pair{"post_edit", &acts.postEdit},
                               std::pair{"post_read", &acts.postRead}, std::pair{"post_write", &acts.postWrite}})
        if (*list) out[key] = {std::vector<std::string>((*list)->begin(), (*list)->end()), acts.gated};
    }
  return out;
}

std::map<std::string, std::optional<std::vector<std::string>>> hostLists(const th::Variable& v) {
  return {{"pre_edit", test::methods(v.preEdit)},
          {"post_edit", test::methods(v.postEdit)},
          {"post_read", test::methods(v.postRead)},
          {"post_write", test::methods(v.postWrite)}};
}

// Every variable definition, in catalogue order.
std::vector<const eng::VarDef*> allDefinitions() {
  const auto& at = cat::registry().variableAt;
  return {at.begin(), at.end()};
}

TEST(DownloadGate, ClosesEveryGatedListOfEveryDefinedVariable) {
  const auto defs = allDefinitions();
  std::vector<std::string> withLists;
  struct State {
    std::optional<int64_t> code;
    bool closed;
  };
  for (auto state : std::vector<State>{{std::nullopt, false},
                                       {kClosed, true},
                                       {codes::UdlOperation::ConfirmDownloadStatus, false},
                                       {codes::UdlOperation::DownloadToDifferentDevice, false}}) {
    Loaded s;
    if (state.code) s.host.set("STD_UDLOperationCode_1", hm::Variant::integer(*state.code));
    for (auto* d : defs) {
      auto& def = *d;
      auto declared = declaredLists(def);
      if (!state.code && !declared.empty()) withLists.push_back(def.name.str());
      for (auto& [key, d] : declared)  // the one list that must keep working during a download
        EXPECT_TRUE(d.gated || (def.name == "manufacturer_id" && key == "post_read")) << def.name << " " << key;
      auto v = s.computeVar(def.name.str());
      for (auto& [key, got] : hostLists(*v)) {
        auto where = def.name + " " + key + " code " + std::to_string(state.code.value_or(-1));
        auto d = declared.find(key);
        if (d == declared.end()) {
          // Not declared: only ever set empty while the gate is closed.
          EXPECT_TRUE(!got || (state.closed && got->empty())) << where;
          continue;
        }
        ASSERT_TRUE(got) << where;  // a declared list is set in every state, also when empty
        bool full = !state.closed || !d->second.gated;
        EXPECT_EQ(*got, full ? d->second.methods : std::vector<std::string>{}) << where;
      }
    }
  }
  // The definitions with lists built so far include at least the reset and the display selectors.
  for (std::string name :
       {"STD_ResetLevel_1", "DISPLAY_ValSelector1_1", "DISPLAY_ValSelector2_1", "DISPLAY_ValSelector3_1"})
    EXPECT_NE(std::find(withLists.begin(), withLists.end(), name), withLists.end()) << name;
}

TEST(DownloadGate, ReopensOnTheNextCallInTheSameSession) {
  Loaded s;
  std::vector<const eng::VarDef*> gated;
  for (auto* def : allDefinitions())
    for (auto& [key, d] : declaredLists(*def))
      if (d.gated && !d.methods.empty()) {
        gated.push_back(def);
        break;
      }
  ASSERT_FALSE(gated.empty());
  auto filled = [&](int64_t code) {
    s.host.set("STD_UDLOperationCode_1", hm::Variant::integer(code));
    size_t n = 0;
    for (auto* def : gated)
      for (auto& [key, got] : hostLists(*s.computeVar(def->name.str()))) n += got ? got->size() : 0;
    return n;
  };
  auto open = filled(codes::UdlOperation::InitiateUpload);
  EXPECT_GT(open, 0u);
  EXPECT_EQ(filled(kClosed), 0u);
  EXPECT_EQ(filled(codes::UdlOperation::ConfirmDownloadStatus), open);
}

// Every non-empty action list in a dump, with the variable that carries it.
std::vector<std::pair<std::string, std::string>> nonEmptyLists(const std::string& dump) {
  std::vector<std::pair<std::string, std::string>> out;
  static const std::regex list(R"re("(pre_edit|post_edit|post_read|post_write)": \[")re");
  for (auto it = std::sregex_iterator(dump.begin(), dump.end(), list); it != std::sregex_iterator(); ++it) {
    auto at = static_cast<size_t>(it->position());
    auto nameAt = dump.rfind("{\"name\": \"", at);
    if (nameAt == std::string::npos) continue;
    nameAt += 10;
    out.emplace_back(dump.substr(nameAt, dump.find('"', nameAt) - nameAt), (*it)[1]);
  }
  return out;
}

TEST(DownloadGate, DumpShowsOnlyUngatedListsFilledWhileClosed) {
  std::map<std::string, Lists> declared;
  size_t declaredFull = 0;
  for (auto* def : allDefinitions()) {
    declared[def->name.str()] = declaredLists(*def);
    for (auto& [key, d] : declared[def->name.str()]) declaredFull += d.methods.empty() ? 0 : 1;
  }
  int rc = -1;
  auto closed = test::ddhost("--set STD_UDLOperationCode_1=" + std::to_string(kClosed) + " dump", &rc);
  ASSERT_EQ(rc, 0);
  for (auto& [name, key] : nonEmptyLists(closed)) {
    auto d = declared[name].find(key);
    EXPECT_TRUE(d != declared[name].end() && !d->second.gated) << name << " " << key;
  }
  for (std::string other : {"0", "33462", "33116"}) {
    auto open = test::ddhost("--set STD_UDLOperationCode_1=" + other + " dump", &rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(nonEmptyLists(open).size(), declaredFull) << other;
  }
}

}  // namespace
