// The attribute engine on small fixture definitions, observed through the stand-in host.
#include <limits>

#include "catalogue/codes.h"
#include "tests/support.h"

namespace {

using namespace eng;
using hm::Variant;
using hm::VariableType;

struct Engine : ::testing::Test {
  test::Loaded s;
  // The lookup uses the fixture's own host, so `s` must be declared before `var` and `ctx`;
  // members initialise in declaration order. Every run in a test writes into this one variable, so
  // attributes from an earlier run stay visible to later checks.
  hm::Ref<th::Variable> var = s.host.find<th::Variable>(hm::ItemKind::Variable, "MS_ThresholdValue_1");
  cat::Ctx ctx{s.host.factory, s.host.kernel, s.host.model};

  // The trace is cleared first, so the returned lines cover only this call, while host values set
  // earlier in the test stay in place.
  std::vector<std::string> run(const VarDef& d) {
    s.host.clearTrace();
    computeAttrs(ctx, d, *var);
    return s.host.traceLines();
  }
  // Reads whatever descriptor the variable holds after the last run, which can be a fresh object.
  // The reference `dynamic_cast` throws `std::bad_cast` if it is not a `th::TypeDescriptor`.
  th::TypeDescriptor& td() { return dynamic_cast<th::TypeDescriptor&>(*var->typeDescriptor); }
  void set(const char* n, Variant v) { s.host.set(n, std::move(v)); }
};

// The baseline definition: a writable dynamic float with limits 0 to 30, the device temperature
// unit and gated pre-edit and post-write lists. Tests copy it and overwrite single fields.
DeviceVar floatVar() {
  DeviceVar v;
  v.name = "MS_ThresholdValue_1";
  v.label = "L";
  v.help = "H";
  v.classFlag = hm::VariableClass::Dynamic;
  v.access = writable();
  v.type = VariableType::Float;
  v.displayFormat = ".2f";
  v.editFormat = ".2f";
  v.limits = Limits{fixed(0), fixed(30)};
  v.unit = units::deviceTemperature();
  v.actions.preEdit = {{"a", "b"}};
  v.actions.postWrite = {{"c"}};
  return v;
}

// The temperature unit code 33 is set beforehand, and the trace below expects it to turn into the
// constant unit text "°F".
TEST_F(Engine, DeviceVariableWritesInTheFixedOrder) {
  set("TRJ_DeviceTempUnit_1", Variant::i2(33));
  auto t = run(canonical(floatVar()));
  std::vector<std::string> expected = {
      "IDDVariable.put_Validity(true)",
      "IDDVariable.put_Label(\"L\")",
      "IDDVariable.put_Help(\"H\")",
      "IDDVariable.get_Class()",
  };
  // All 13 flags, 0 to 12, are cleared before the class is read again and flag 9 is set.
  for (int i = 0; i < 13; ++i) expected.push_back("IDDFlagSet.put_Flag(" + std::to_string(i) + ", false)");
  for (auto l : {"IDDVariable.get_Class()", "IDDFlagSet.put_Flag(9, true)", "IDDVariable.put_Handling(0, false)",
                 "IDDVariable.put_Handling(1, false)", "IDDVariable.put_Handling(1, true)",
                 "IDDVariable.put_Handling(0, true)", "Factory.New(IDDTypeDescriptor)",
                 "IDDVariable.putref_TypeDescriptor(IDDTypeDescriptor)", "IDDTypeDescriptor.put_TypeCode(0)",
                 "IDDTypeDescriptor.put_ScalingFactor(I2:1)", "IDDTypeDescriptor.put_DisplayFormat(\"%G\")",
                 "IDDTypeDescriptor.put_EditFormat(\"%G\")", "IDDTypeDescriptor.put_ArithmeticOption(0)",
                 "IDDTypeDescriptor.put_DisplayFormat(\".2f\")", "IDDTypeDescriptor.put_EditFormat(\".2f\")",
                 "IDDTypeDescriptor.put_MinValue(0, R8:-0.001)", "IDDTypeDescriptor.put_MaxValue(0, R8:30.001)",
                 "IDDVariable.put_ConstantUnit(\"\")", "Factory.New(IDDItemRef)",
                 "IDDItemRef.Init(\"TRJ_DeviceTempUnit_1\", 0)",
                 "IDDKernel.GetVariable(IDDItemRef(TRJ_DeviceTempUnit_1,0))", "IDDVariable.get_Value()",
                 "IDDVariable.put_ConstantUnit(\"°F\")",
                 // pre-edit: new list, the gate, then the methods last first
                 "Factory.New(IDDReferenceList)", "Factory.New(IDDItemRef)",
                 "IDDItemRef.Init(\"STD_UDLOperationCode_1\", 0)",
                 "IDDKernel.GetVariable(IDDItemRef(STD_UDLOperationCode_1,0))", "IDDVariable.get_Value()",
                 "Factory.New(IDDItemRef)", "IDDItemRef.Init(\"b\", 4)",
                 "IDDReferenceList.Add(IDDItemRef(b,4), 1, 0)", "Factory.New(IDDItemRef)", "IDDItemRef.Init(\"a\", 4)",
                 "IDDReferenceList.Add(IDDItemRef(a,4), 1, 0)",
                 "IDDVariable.putref_PreEditActions(IDDReferenceList)", "Factory.New(IDDReferenceList)",
                 "Factory.New(IDDItemRef)", "IDDItemRef.Init(\"STD_UDLOperationCode_1\", 0)",
                 "IDDKernel.GetVariable(IDDItemRef(STD_UDLOperationCode_1,0))", "IDDVariable.get_Value()",
                 "Factory.New(IDDItemRef)", "IDDItemRef.Init(\"c\", 4)",
                 "IDDReferenceList.Add(IDDItemRef(c,4), 1, 0)",
                 "IDDVariable.putref_PostWriteActions(IDDReferenceList)"})
    expected.push_back(l);
  // The whole trace is compared. The descriptor first gets generic defaults ("%G", scaling I2:1),
  // then the declared formats. The limits 0 and 30 widen by 0.001 to -0.001 and 30.001. The
  // constant unit is written empty before the selected text.
  EXPECT_EQ(t, expected);
  auto& pre = dynamic_cast<th::ReferenceList&>(*var->preEdit);
  ASSERT_EQ(pre.refs.size(), 2u);
  // Items are added last first (b, then a), yet "a" ends up at index 0, so each `Add` with these
  // arguments lands ahead of the earlier ones and the declared run order comes back.
  EXPECT_EQ(dynamic_cast<th::ItemRef&>(*pre.refs[0]).name, "a") << "run order kept";
}

TEST_F(Engine, FloatLimitsWidenAtRunTimeInDoublePrecision) {
  struct Case {
    Bound min, max;
    std::vector<std::pair<const char*, Variant>> values;
    double lo, hi;
  };
  // Each float bound moves outward by 0.001 as a double. For ±1e20, 0.001 is below the double
  // spacing, so the bound stays exactly ±1e20. The host-read `r4` -50.5f is widened after
  // conversion to double.
  const std::vector<Case> cases = {
      {fixed(0), fixed(30), {}, -0.001, 30.001},
      {fixed(-200), fixed(360.15), {}, -200.0 - 0.001, 360.15 + 0.001},
      {fixed(-1e20), fixed(1e20), {}, -1e20, 1e20},
      {fromVar("DV_Var6_LowerLimit_1"),
       fromVar("DV_Var6_UpperLimit_1"),
       {{"DV_Var6_LowerLimit_1", Variant::r4(-50.5f)}, {"DV_Var6_UpperLimit_1", Variant::r8(850.2)}},
       double(-50.5f) - 0.001,
       850.2 + 0.001},
  };
  for (auto& c : cases) {
    // Host values are never reset between cases, so a later case also sees values set by earlier
    // ones.
    for (auto& [n, v] : c.values) set(n, v);
    auto v = floatVar();
    v.limits = Limits{c.min, c.max};
    run(canonical(v));
    EXPECT_EQ(*td().minValue, Variant::r8(c.lo));
    EXPECT_EQ(*td().maxValue, Variant::r8(c.hi));
  }
  // In double arithmetic 360.15 + 0.001 does not equal the literal 360.151. That is why the
  // expected bounds are computed, not written out.
  EXPECT_NE(360.15 + 0.001, 360.151) << "the widened bound is not the rounded literal";
}

// Integer bounds are not widened. 0 is stored as `I2` and 16777215, which needs more than 16 bits,
// as `I4`.
TEST_F(Engine, IntegerLimitsStandAsDeclared) {
  auto v = floatVar();
  v.type = VariableType::Unsigned;
  v.size = 4;
  v.limits = Limits{fixed(0), fixed(16777215)};
  run(canonical(v));
  EXPECT_EQ(*td().minValue, Variant::i2(0));
  EXPECT_EQ(*td().maxValue, Variant::i4(16777215));
  EXPECT_EQ(*td().size, 4);
}

// A host-read integer bound must be finite and within `int64`. -1e19 lies below its minimum, and
// 9223372036854775808.0 is 2^63, one past its maximum, so every listed value must throw.
TEST_F(Engine, IntegerLimitsFromHostValuesNoIntegerHoldsFailTheCall) {
  auto v = floatVar();
  v.type = VariableType::Integer;
  v.limits = Limits{fromVar("DV_Var6_LowerLimit_1"), fixed(10)};
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), 1e300, -1e19, 9223372036854775808.0}) {
    set("DV_Var6_LowerLimit_1", Variant::r8(bad));
    EXPECT_THROW(run(canonical(v)), hm::HostError) << bad;
  }
  set("DV_Var6_LowerLimit_1", Variant::r8(-12.7));
  run(canonical(v));
  // -12.7 truncates toward zero to -12, not down to -13, and is stored as `I2`.
  EXPECT_EQ(*td().minValue, Variant::i2(-12));
}

// With MS_Unit_1 = 32, each bound takes its first alternative, one read each. With 33, min skips
// to 14, which widens to 13.999, but no max alternative holds, so max falls back to an unwidened
// `I2` 1.
TEST_F(Engine, AlternativesTakeTheFirstThatHoldsElseTheInteger1) {
  auto v = floatVar();
  v.limits = Limits{chosen({{eq("MS_Unit_1", 32), lit(-10)}, {eq("MS_Unit_1", 33), lit(14)}}),
                    chosen({{eq("MS_Unit_1", 32), lit(10)}, {eq("MS_Unit_1", 32), lit(99)}})};
  set("MS_Unit_1", Variant::i2(32));
  auto t = run(canonical(v));
  EXPECT_EQ(*td().minValue, Variant::r8(-10 - 0.001));
  EXPECT_EQ(*td().maxValue, Variant::r8(10 + 0.001));
  EXPECT_EQ(test::filter(t, "GetVariable(IDDItemRef(MS_Unit_1").size(), 2u) << "stops at the first that holds";

  set("MS_Unit_1", Variant::i2(33));
  run(canonical(v));
  EXPECT_EQ(*td().minValue, Variant::r8(14 - 0.001));
  EXPECT_EQ(*td().maxValue, Variant::i2(1));

  set("MS_Unit_1", Variant::i2(99));
  t = run(canonical(v));
  EXPECT_EQ(*td().minValue, Variant::i2(1)) << "unwidened";
  EXPECT_EQ(*td().maxValue, Variant::i2(1));
  // With 99 nothing holds. All four conditions are read, both bounds become `I2` 1, and the
  // fallback gets no widening.
  EXPECT_EQ(test::filter(t, "GetVariable(IDDItemRef(MS_Unit_1").size(), 4u);
}

TEST_F(Engine, UnitSelectionStartsEmptyAndFallsBackToIt) {
  struct Case {
    Unit unit;
    std::vector<std::pair<const char*, Variant>> values;
    std::vector<std::string> writes;
  };
  // A fixed unit is written once. Every selected unit first writes "" and then writes a second
  // time only when a text is found. In the cases here, the assigned value 2 leads to a
  // TRJ_DeviceTempUnit_1 read, 4 leads to a MS_Unit_1 read and 8 writes nothing beyond "".
  const std::vector<Case> cases = {
      {units::fixed("mA"), {}, {"\"mA\""}},
      {units::measurement(), {{"MS_Unit_1", Variant::i2(37)}}, {"\"\"", "\"Ohm\""}},
      {units::measurement(), {{"MS_Unit_1", Variant::i2(38)}}, {"\"\""}},
      {units::measurement(), {{"MS_Unit_1", Variant()}}, {"\"\""}},
      {units::assigned("DV_PVAssign_1"),
       {{"DV_PVAssign_1", Variant::i2(2)}, {"TRJ_DeviceTempUnit_1", Variant::i2(35)}},
       {"\"\"", "\"K\""}},
      {units::assigned("DV_PVAssign_1"),
       {{"DV_PVAssign_1", Variant::i2(2)}, {"TRJ_DeviceTempUnit_1", Variant::i2(37)}},
       {"\"\""}},
      {units::assigned("DV_PVAssign_1"),
       {{"DV_PVAssign_1", Variant::i2(4)}, {"MS_Unit_1", Variant::i2(36)}},
       {"\"\"", "\"mV\""}},
      {units::assigned("DV_PVAssign_1"), {{"DV_PVAssign_1", Variant::i2(8)}}, {"\"\""}},
  };
  for (auto& c : cases) {
    for (auto& [n, v] : c.values) set(n, v);
    auto v = floatVar();
    v.unit = c.unit;
    // Actions are cleared so the run builds no lists and does no gate reads that are unrelated to
    // unit selection.
    v.actions = {};
    auto units = test::filter(run(canonical(v)), "put_ConstantUnit");
    std::vector<std::string> expected;
    for (auto& w : c.writes) expected.push_back("IDDVariable.put_ConstantUnit(" + w + ")");
    EXPECT_EQ(units, expected);
  }
}

// Only the code 33426 empties the lists, whether it is given as `I4` or as `R8` 33426.0. The
// nearby code 33462 and an empty value leave them full. Each list is still created and set on the
// variable.
TEST_F(Engine, DownloadGateEmptiesEveryListButStillSetsIt) {
  auto v = floatVar();
  // The four lists go in the order pre-edit, post-edit, post-read, post-write, matching the
  // pointers checked below.
  v.actions = {{{"p1", "p2"}}, {{"e1"}}, {{"r1"}}, {{"w1"}}};
  for (auto [code, expectFull] : std::vector<std::pair<Variant, bool>>{
           {Variant::i4(33426), false}, {Variant::r8(33426.0), false}, {Variant::i4(33462), true}, {Variant(), true}}) {
    set("STD_UDLOperationCode_1", code);
    auto t = run(canonical(v));
    EXPECT_EQ(test::filter(t, "GetVariable(IDDItemRef(STD_UDLOperationCode_1").size(), 4u) << "read afresh per list";
    for (auto* l : {&var->preEdit, &var->postEdit, &var->postRead, &var->postWrite}) {
      ASSERT_TRUE(*l);
      EXPECT_EQ(dynamic_cast<th::ReferenceList&>(**l).refs.empty(), !expectFull) << th::fmt(code);
    }
  }
  // An ungated list ignores the code.
  set("STD_UDLOperationCode_1", Variant::i4(33426));
  // With the fifth member false, the gate is never read, so the post-read list keeps its item even
  // under 33426.
  v.actions = {std::nullopt, std::nullopt, {{"post_read_isOnline"}}, std::nullopt, false};
  auto t = run(canonical(v));
  EXPECT_TRUE(test::filter(t, "STD_UDLOperationCode_1").empty());
  EXPECT_EQ(dynamic_cast<th::ReferenceList&>(*var->postRead).refs.size(), 1u);
}

TEST_F(Engine, EntriesStayOnAReusedDescriptorWhileFloatsStartAfresh) {
  DeviceVar e;
  e.name = "MS_ThresholdValue_1";
  e.label = "E";
  e.type = VariableType::Enumerated;
  e.size = 1;
  // Value 9 appears twice, each time with a condition. The upper bound 9 is passed to the
  // descriptor unchanged.
  e.enumeration = Enumeration{9, {{9, "nine", eq("MS_Unit_1", 1)}, {1, "one"}, {9, "nine again", eq("MS_Unit_1", 2)}}};
  set("MS_Unit_1", Variant::i2(1));
  run(canonical(e));
  ASSERT_EQ(td().entries.size(), 2u);
  set("MS_Unit_1", Variant::i2(2));
  run(canonical(e));
  // Under MS_Unit_1 = 2 the second 9 replaces the first one at the same index instead of being
  // added.
  ASSERT_EQ(td().entries.size(), 2u) << "stored again under its value, in place";
  EXPECT_EQ(td().entries[0].first, 9);
  EXPECT_EQ(dynamic_cast<th::EnumEntry&>(*td().entries[0].second).description, "nine again");
  set("MS_Unit_1", Variant::i2(3));
  run(canonical(e));
  // When neither conditional entry holds, the earlier "nine again" stays, because entries are only
  // added or replaced.
  EXPECT_EQ(td().entries.size(), 2u) << "an entry no longer offered is not removed";
  EXPECT_EQ(*td().enumUpperBound, 9);

  auto f = floatVar();
  f.limits.reset();
  // Switching to a float replaces the descriptor: no entries carry over, and with limits reset no
  // min value is written.
  run(canonical(f));
  EXPECT_TRUE(td().entries.empty());
  EXPECT_FALSE(td().minValue) << "a new descriptor: nothing from before";
}

TEST_F(Engine, ConditionsReadEveryOperandLeftToRight) {
  set("ST_SensorType_1", Variant::i2(131));
  auto v = floatVar();
  v.actions = {};
  v.unit.reset();
  v.limits.reset();
  // Every operand is evaluated left to right with no early exit.
  v.access = writableIf(anyOf({in("ST_SensorType_1", codes::ThermocoupleSensorTypes), eq("MS_Unit_1", 5)}));
  auto t = run(canonical(v));
  // The `in()` check against the code list reads ST_SensorType_1 afresh each time, 13 reads here.
  // The 14th and last read is MS_Unit_1, even inside `anyOf`.
  EXPECT_EQ(test::filter(t, "GetVariable(IDDItemRef(ST_SensorType_1").size(), 13u);
  auto reads = test::filter(t, "GetVariable");
  ASSERT_EQ(reads.size(), 14u);
  EXPECT_EQ(reads.back(), "IDDKernel.GetVariable(IDDItemRef(MS_Unit_1,0))");
  EXPECT_TRUE(*var->handlingWrite);

  v.access = writableIf(allOf({eq("ST_SensorType_1", 1), eq("MS_Unit_1", 0)}));
  t = run(canonical(v));
  // `allOf` still reads its second operand after the first comparison.
  EXPECT_EQ(test::filter(t, "GetVariable").size(), 2u) << "no short cut";
  EXPECT_FALSE(var->handlingWrite.value_or(false));
  EXPECT_TRUE(*var->handlingRead);
}

TEST_F(Engine, ValuesCompareByValueAcrossWidths) {
  struct Case {
    Variant value;
    int64_t literal;
    bool equal;
  };
  // Comparison is by numeric value with no width wrap-around. -32110 and 98962 each differ from
  // 33426 by 65536, and both compare unequal. An empty value equals only 0, true equals -1, and
  // false equals 0.
  for (auto& c : std::vector<Case>{{Variant::i4(33426), 33426, true},
                                   {Variant::i2(-32110), 33426, false},
                                   {Variant::i4(98962), 33426, false},
                                   {Variant::byte(200), 200, true},
                                   {Variant::r8(32.0), 32, true},
                                   {Variant::r4(32.5f), 32, false},
                                   {Variant(), 0, true},
                                   {Variant(), 1, false},
                                   {Variant::boolean(true), -1, true},
                                   {Variant::boolean(false), 0, true}})
    EXPECT_EQ(c.value.equalsInt(c.literal), c.equal) << th::fmt(c.value);
  set("MS_Unit_1", Variant::str("32"));
  auto v = floatVar();
  v.unit = units::measurement();
  EXPECT_THROW(run(canonical(v)), hm::HostError) << "a text cannot be compared";
}

TEST_F(Engine, BitEntriesCarryNoActionClassOrStatus) {
  DeviceVar b;
  b.name = "MS_ThresholdValue_1";
  b.label = "B";
  b.type = VariableType::BitEnumerated;
  b.size = 1;
  b.bits = BitEnumeration{2, {{1, "one"}, {2, "two"}}};
  auto t = run(canonical(b));
  auto bits = test::filter(t, "IDDBitEnumEntry.");
  // The first entry's six writes: value, description, an empty help, and three references
  // explicitly set to `Nothing`.
  EXPECT_EQ(std::vector<std::string>(bits.begin(), bits.begin() + 6),
            (std::vector<std::string>{"IDDBitEnumEntry.put_Value(1)", "IDDBitEnumEntry.put_Description(\"one\")",
                                      "IDDBitEnumEntry.put_Help(\"\")", "IDDBitEnumEntry.putref_Action(Nothing)",
                                      "IDDBitEnumEntry.putref_Class(Nothing)",
                                      "IDDBitEnumEntry.putref_StatusClass(Nothing)"}));
  EXPECT_EQ(td().bitEntries.size(), 2u);
  EXPECT_EQ(*td().bitEnumUpperBound, 2);
}

TEST_F(Engine, MissingHostObjectsFailTheCall) {
  auto v = floatVar();
  v.unit = units::measurement();
  // The measurement unit needs a kernel read, so a null kernel must end the call with `HostError`.
  cat::Ctx noKernel{s.host.factory, nullptr, s.host.model};
  EXPECT_THROW(computeAttrs(noKernel, canonical(v), *var), hm::HostError);
  // A name the host cannot resolve fails as well, after the attributes before it.
  v.unit = eng::selectUnit({"not_a_variable", {}});
  EXPECT_THROW(run(canonical(v)), hm::HostError);
  // The label written before the failing unit lookup remains on the variable.
  EXPECT_EQ(var->label, "L");
}

}  // namespace
