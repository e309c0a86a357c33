// The 24 limit variables of the eight device variables.
#include "tests/support.h"

namespace {

using hm::Variant;

// Pairs a device variable index from 0 to 7 with the full limit name, so the unit test can pick
// the expected unit by index alone.
struct Limit {
  int deviceVariable;
  std::string name;
};

// Builds the 24 limits as eight device variables times three kinds, in index order; for example n
// = 2 with "MinSpan" gives "DV_Var2_MinSpan_1".
std::vector<Limit> allLimits() {
  std::vector<Limit> out;
  for (int n = 0; n < 8; ++n)
    for (auto what : {"UpperLimit", "LowerLimit", "MinSpan"})
      out.push_back({n, "DV_Var" + std::to_string(n) + "_" + what + "_1"});
  return out;
}

// Limits of device variable 2 must take the unit of the TRJ device temperature code, and all
// others the unit of the MS code. The two code sets do not map alike: 36 as the MS code gives
// "mV", but as the device temperature code it gives an empty unit, and 37 gives "Ohm" and "" in
// the same way. With both codes 0, every one of the 24 units is empty.
TEST(DeviceVariableLimits, DeviceTemperatureFollowsItsOwnUnitTheOthersTheMeasurementUnit) {
  struct Case {
    int64_t msUnit, deviceTempUnit;
    std::string deviceTemperature, others;
  };
  const std::vector<Case> cases = {
      {36, 32, "°C", "mV"}, {32, 35, "K", "°C"}, {37, 34, "°R", "Ohm"}, {33, 33, "°F", "°F"},
      {32, 37, "", "°C"},   {35, 36, "", "K"},   {0, 0, "", ""},        {34, 38, "", "°R"},
  };
  // One session serves all cases, and both unit values are set anew before each round of limits is
  // computed.
  test::Loaded s;
  for (auto& c : cases) {
    s.host.set("MS_Unit_1", Variant::integer(c.msUnit));
    s.host.set("TRJ_DeviceTempUnit_1", Variant::integer(c.deviceTempUnit));
    for (auto& l : allLimits())
      EXPECT_EQ(s.computeVar(l.name)->unit, l.deviceVariable == 2 ? c.deviceTemperature : c.others)
          << l.name << " MS " << c.msUnit << " TRJ " << c.deviceTempUnit;
  }
}

// Computing a limit reads exactly one host variable. The first filter counts all reads, and the
// second pins which one: variable 2 reads only the device temperature unit, and variable 4 reads
// only the measurement unit.
TEST(DeviceVariableLimits, ReadOneUnitVariableOnce) {
  test::Loaded s;
  auto trace = s.traceOf("DV_Var2_LowerLimit_1");
  EXPECT_EQ(test::filter(trace, "IDDKernel.GetVariable").size(), 1u);
  EXPECT_EQ(test::filter(trace, "GetVariable(IDDItemRef(TRJ_DeviceTempUnit_1,0))").size(), 1u);

  trace = s.traceOf("DV_Var4_UpperLimit_1");
  EXPECT_EQ(test::filter(trace, "IDDKernel.GetVariable").size(), 1u);
  EXPECT_EQ(test::filter(trace, "GetVariable(IDDItemRef(MS_Unit_1,0))").size(), 1u);
}

// Online modes 0, 1 and 2 give the same result: each limit stays a read-only float with ".2f"
// display and "%G" edit formats, no bounds and no action lists.
TEST(DeviceVariableLimits, ReadOnlyFloatsInEveryOnlineMode) {
  test::Loaded s;
  for (int64_t mode : {0, 1, 2}) {
    s.host.set("__QVT__OnlineMode", Variant::integer(mode));
    for (auto& l : allLimits()) {
      auto v = s.computeVar(l.name);
      // A reference dynamic_cast throws std::bad_cast on any other descriptor type, so the test
      // fails instead of reading the wrong fields.
      auto& td = dynamic_cast<th::TypeDescriptor&>(*v->typeDescriptor);
      EXPECT_EQ(v->handlingRead, true) << l.name;
      EXPECT_EQ(v->handlingWrite, false) << l.name << " mode " << mode;
      EXPECT_EQ(td.typeCode, static_cast<int32_t>(hm::VariableType::Float)) << l.name;
      EXPECT_EQ(td.displayFormat, ".2f") << l.name;
      EXPECT_EQ(td.editFormat, "%G") << l.name;
      EXPECT_FALSE(td.minValue || td.maxValue) << l.name;
      EXPECT_FALSE(v->preEdit || v->postEdit || v->postRead || v->postWrite) << l.name;
    }
  }
}

// The label drops the first three and the last two characters: for "DV_Var6_MinSpan_1", which has
// 17 characters, substr(3, 12) yields "Var6_MinSpan". The help must be absent (nullopt), not
// merely empty.
TEST(DeviceVariableLimits, LabelIsTheNameWithoutPrefixAndSuffixAndThereIsNoHelp) {
  test::Loaded s;
  for (auto& l : allLimits()) {
    auto v = s.computeVar(l.name);
    EXPECT_EQ(v->label, l.name.substr(3, l.name.size() - 5)) << l.name;
    EXPECT_EQ(v->help, std::nullopt) << l.name;
    EXPECT_EQ(v->validity, true) << l.name;
  }
  // One literal label pins the substr arithmetic above against a fixed expectation.
  EXPECT_EQ(s.computeVar("DV_Var6_MinSpan_1")->label, "Var6_MinSpan");
}

}  // namespace
