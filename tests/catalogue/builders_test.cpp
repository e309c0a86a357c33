// Registration of the catalogue through the eight Init members.
#include "catalogue/names.h"
#include "tests/support.h"

namespace {

using hm::ItemKind;

// Returns a copy of the host's registration list, one kind code and name pair per registration in
// arrival order, so a later Init cannot change a copy a test already holds.
std::vector<std::pair<int, std::string>> registered(const th::Session& s) { return s.host.state->registrationOrder; }

TEST(Builders, InitRegistersEveryKindInCatalogueOrder) {
  th::Session s;
  s.initAll();
  auto reg = registered(s);
  // The block table below sums to the same total: 373 + 31 + 47 + 47 + 12 + 3 = 513.
  ASSERT_EQ(reg.size(), 513u);
  EXPECT_EQ(reg.front(), (std::pair<int, std::string>{0, "read_index"}));
  // Index 372 is the last of the 373 variables, 373 the first command and 403 the last command
  // (373 + 31 - 1).
  EXPECT_EQ(reg[372], (std::pair<int, std::string>{0, "device_status"}));
  EXPECT_EQ(reg[373], (std::pair<int, std::string>{1, "read_index_parameter"}));
  EXPECT_EQ(reg[403], (std::pair<int, std::string>{1, "reset_configuration_change_flag"}));
  // Menus, methods, relations and arrays follow in Init member order.
  const std::vector<std::pair<int, size_t>> blocks = {{0, 373}, {1, 31}, {2, 47}, {4, 47}, {5, 12}, {8, 3}};
  // at runs on across all blocks, so each block checks the next count entries; a block of the
  // wrong size shifts every later kind and fails with the offending name.
  size_t at = 0;
  for (auto [kind, count] : blocks)
    for (size_t i = 0; i < count; ++i, ++at) EXPECT_EQ(reg[at].first, kind) << reg[at].second;
  // The final block of three ends at index 512.
  EXPECT_EQ(reg.back().second, "device_types");
}

TEST(Builders, NamesAreUniqueAcrossKinds) {
  std::set<std::string_view> all;
  // n counts every name and the set keeps distinct ones; both equal to 513 means no name repeats
  // within or across the six lists, and the total matches the registrations above.
  size_t n = 0;
  auto add = [&](auto& names) {
    for (auto x : names) all.insert(x), ++n;
  };
  add(cat::kVariableNames), add(cat::kCommandNames), add(cat::kMenuNames), add(cat::kMethodNames),
      add(cat::kRelationNames), add(cat::kArrayNames);
  EXPECT_EQ(n, 513u);
  EXPECT_EQ(all.size(), 513u);
}

TEST(Builders, OneItemTakesItsStepsInOrder) {
  th::Session s;
  // Only InitVariables runs, so every traced call comes from registering variables.
  s.model.InitVariables(s.host.model, s.host.commandList, s.host.relationList);
  auto t = s.host.traceLines();
  ASSERT_GE(t.size(), 7u);
  std::vector<std::string> first(t.begin(), t.begin() + 7);
  // Each variable takes seven host calls in this order: create the variable, create its reference,
  // name the reference with kind 0, attach it, fetch the item collection, take the generic view,
  // and add that view to the collection.
  EXPECT_EQ(first, (std::vector<std::string>{"Factory.New(IDDVariable)", "Factory.New(IDDItemRef)",
                                             "IDDItemRef.Init(\"read_index\", 0)",
                                             "IDDVariable.putref_ItemRef(IDDItemRef(read_index,0))",
                                             "IComponentModel.get_Items()", "IDDVariable.get_AsItem()",
                                             "IDDItemCollection.Add(IDDItem)"}));
  // 373 variables × 7 calls = 2611 lines, so no variable takes an extra or a missing step.
  EXPECT_EQ(t.size(), 373u * 7);
}

TEST(Builders, CommandsGoToTheCommandListAndShareTheirReference) {
  th::Session s;
  s.model.InitCommands(s.host.model, s.host.commandList, s.host.relationList);
  auto& refs = s.host.commandList->refs;
  ASSERT_EQ(refs.size(), 31u);
  EXPECT_TRUE(s.host.relationList->refs.empty());
  for (size_t i = 0; i < refs.size(); ++i) {
    auto* r = dynamic_cast<th::ItemRef*>(refs[i].get());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, cat::kCommandNames[i]);
    EXPECT_EQ(r->kind, 1);
    auto cmd = s.host.find<th::Command>(ItemKind::Command, r->name);
    ASSERT_TRUE(cmd);
    // Pointer identity: the command holds the very reference appended to the list, not an equal
    // one.
    EXPECT_EQ(cmd->itemRef.get(), refs[i].get()) << "the very reference in the list";
  }
  // The append comes between Init and setting the object's reference.
  auto t = s.host.traceLines();
  // t[0] and t[1] are the two New calls, so indexes 2 to 4 are the first command's naming, append
  // and attach.
  EXPECT_EQ(t[2], "IDDItemRef.Init(\"read_index_parameter\", 1)");
  EXPECT_EQ(t[3], "IDDReferenceList.Add(IDDItemRef(read_index_parameter,1), 0, 0)");
  EXPECT_EQ(t[4], "IHartCommand.putref_ItemRef(IDDItemRef(read_index_parameter,1))");
}

TEST(Builders, RelationsGoToTheRelationList) {
  th::Session s;
  s.model.InitRelations(s.host.model, s.host.commandList, s.host.relationList);
  // Relations append their references like commands, but only to the second list; the command list
  // stays empty.
  ASSERT_EQ(s.host.relationList->refs.size(), 12u);
  EXPECT_TRUE(s.host.commandList->refs.empty());
  for (size_t i = 0; i < 12; ++i) {
    auto* r = dynamic_cast<th::ItemRef*>(s.host.relationList->refs[i].get());
    EXPECT_EQ(r->name, cat::kRelationNames[i]);
    EXPECT_EQ(r->kind, 5);
    // find answers null for a name never registered, so this line also relies on each relation
    // having been registered.
    EXPECT_EQ(s.host.find<th::RefreshRelation>(ItemKind::RefreshRelation, r->name)->itemRef.get(), r);
  }
}

TEST(Builders, CollectionsAndEditDisplaysRegisterNothing) {
  th::Session s;
  s.model.InitCollections(s.host.model, s.host.commandList, s.host.relationList);
  s.model.InitEditDisplays(s.host.model, s.host.commandList, s.host.relationList);
  // These two Init members make no host call at all, not even a collection fetch.
  EXPECT_TRUE(s.host.traceLines().empty());
}

TEST(Builders, EachInitTwiceRegistersTwice) {
  th::Session s;
  s.initAll();
  s.initAll();
  // A second round registers every item again instead of skipping known names; the host keeps
  // both, and find answers the later one.
  EXPECT_EQ(registered(s).size(), 2u * 513);
  // 62 = 2 × 31 command references and 24 = 2 × 12 relation references; the 94 below is 2 × 47
  // entries of kind 2.
  EXPECT_EQ(s.host.commandList->refs.size(), 62u);
  EXPECT_EQ(s.host.relationList->refs.size(), 24u);
  auto reg = registered(s);
  size_t menus = std::count_if(reg.begin(), reg.end(), [](auto& r) { return r.first == 2; });
  EXPECT_EQ(menus, 94u);
}

// A host call that answers nothing stops the builder at that item with an error.
struct NoItemsModel : th::ComponentModel {
  using th::ComponentModel::ComponentModel;
  int calls = 0;
  // Answers normally for the first two calls and null from the third on; each variable fetches the
  // collection once, so the third variable is the one that fails.
  hm::ItemCollectionPtr get_Items() override { return ++calls > 2 ? nullptr : th::ComponentModel::get_Items(); }
};

TEST(Builders, MissingItemCollectionFailsTheInitAfterTheItemsBefore) {
  th::Session s;
  auto model = th::make<NoItemsModel>(s.host.state);
  EXPECT_THROW(s.model.InitVariables(model, s.host.commandList, s.host.relationList), hm::HostError);
  // Only the two variables added before the null answer reach the collection; the third is never
  // added.
  EXPECT_EQ(model->items->items.size(), 2u);
}

TEST(Builders, MissingCommandListFailsAfterTheReferenceIsMade) {
  th::Session s;
  // With a null command list the first command gets through creating the command, creating its
  // reference and Init, then fails at the append.
  EXPECT_THROW(s.model.InitCommands(s.host.model, nullptr, s.host.relationList), hm::HostError);
  auto t = s.host.traceLines();
  ASSERT_EQ(t.size(), 3u);
  // Exactly three calls are traced, so the reference is never attached to the command.
  EXPECT_EQ(t.back(), "IDDItemRef.Init(\"read_index_parameter\", 1)");
}

}  // namespace
