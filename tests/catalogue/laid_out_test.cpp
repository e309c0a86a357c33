// The definitions the component holds as constant data make the same host calls as the builders
// they were laid out from, variable by variable and command by command.
#include "protocol/command_model.h"
#include "tests/support.h"

namespace {

using hm::Variant;

// Host values under which the conditions of the definitions take other branches than when unset.
void switchConditions(th::Session& s) {
  for (auto [name, value] :
       {std::pair{"ST_SensorType_1", 131}, std::pair{"ST_SensorType_2", 1}, std::pair{"ST_SensorConnection_1", 2},
        std::pair{"MS_Unit_1", 33}, std::pair{"DV_PVAssign_1", 4}, std::pair{"__QVT__OnlineMode", 1},
        std::pair{"STD_UDLOperationCode_1", 33426}})
    s.host.set(name, Variant::integer(value));
}

// The trace of each item computed from `defs` in a fresh session, in order.
template <class Defs, class Compute>
std::vector<std::vector<std::string>> traces(const Defs& defs, bool switched, Compute compute) {
  test::Loaded s;
  if (switched) switchConditions(s);
  cat::Ctx ctx{s.host.factory, s.host.kernel, s.host.model};
  std::vector<std::vector<std::string>> out;
  for (auto& d : defs) {
    s.host.clearTrace();
    compute(s, ctx, d);
    out.push_back(s.host.traceLines());
  }
  return out;
}

TEST(LaidOut, VariablesMakeTheCallsOfTheirBuilders) {
  std::vector<eng::VarDef> built;
  for (auto provider : defs::kBuiltInVariableProviders)
    for (auto& d : provider()) built.push_back(d);
  std::vector<const eng::VarDef*> laidOut;
  for (auto& d : built) {
    laidOut.push_back(cat::registry().variable(d.name));
    ASSERT_NE(laidOut.back(), nullptr) << d.name;
  }
  auto compute = [](th::Session& s, const cat::Ctx& ctx, const eng::VarDef& d) {
    eng::computeAttrs(ctx, d, *s.host.find<th::Variable>(hm::ItemKind::Variable, d.name.str()));
  };
  for (bool switched : {false, true}) {
    auto expected = traces(built, switched, compute);
    auto got = traces(laidOut, switched,
                      [&](th::Session& s, const cat::Ctx& ctx, const eng::VarDef* d) { compute(s, ctx, *d); });
    for (size_t i = 0; i < built.size(); ++i) EXPECT_EQ(got[i], expected[i]) << built[i].name << " " << switched;
  }
}

TEST(LaidOut, CommandsMakeTheCallsOfTheirTables) {
  const auto built = defs::commands();
  auto compute = [](th::Session& s, const cat::Ctx& ctx, const cat::CommandDef& d) {
    d.attrs(ctx, *s.host.find<th::Command>(hm::ItemKind::Command, d.name.str()), d.data);
  };
  std::vector<cat::CommandDef> laidOut;
  for (auto& d : built) {
    auto* l = cat::registry().command(d.name);
    ASSERT_NE(l, nullptr) << d.name;
    laidOut.push_back(*l);
  }
  EXPECT_EQ(traces(laidOut, false, compute), traces(built, false, compute));
}

}  // namespace
