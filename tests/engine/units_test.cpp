// The unit rule: which text every unit source shows for every code.
#include <optional>

#include "catalogue/codes.h"
#include "tests/support.h"

namespace {

using hm::Variant;

// Runs a unit step alone on a fresh variable, as an attribute procedure does.
struct UnitRule : ::testing::Test {
  // Loaded session whose host answers the reads of values stored through set() and records each
  // call in its trace.
  test::Loaded s;
  // Host calls made during the last unitOf call only, since unitOf clears the trace before
  // computing.
  std::vector<std::string> trace;

  // Builds a definition named probe holding one Unit step, runs computeAttrs on a fresh host
  // variable and returns the unit that variable was left with; an unset unit stays nullopt, which
  // never equals a string in the checks below.
  std::optional<std::string> unitOf(const eng::Unit& unit) {
    eng::VarDef def{"probe", false, {eng::step::Unit{unit}}};
    auto v = th::make<th::Variable>(s.host.state);
    cat::Ctx c{s.host.factory, s.host.kernel, s.host.model};
    s.host.clearTrace();
    eng::computeAttrs(c, def, *v);
    trace = s.host.traceLines();
    return v->unit;
  }
  // Every unit source in these cases is read as an integer Variant.
  void set(const std::string& var, int64_t value) { s.host.set(var, Variant::integer(value)); }
};

struct CodeCase {
  int64_t code;
  const char* text;
};

TEST_F(UnitRule, MeasurementUnitFollowsEveryCode) {
  // Codes 32 to 37 each have a text; the unlisted neighbours 31 and 38, and 0 and 1, give the
  // empty text.
  const std::vector<CodeCase> cases = {{32, "°C"}, {33, "°F"}, {35, "K"}, {34, "°R"}, {37, "Ohm"},
                                       {36, "mV"}, {0, ""},    {31, ""},  {38, ""},   {1, ""}};
  for (auto& c : cases) {
    set("MS_Unit_1", c.code);
    // A difference quantity compares the codes in its own order; the texts are the same.
    EXPECT_EQ(unitOf(units::measurement()), c.text) << c.code;
    EXPECT_EQ(unitOf(units::measurementDifference()), c.text) << c.code;
  }
}

TEST_F(UnitRule, DeviceTemperatureUnitHasNoElectricalUnits) {
  // Only the four temperature codes count here: 36 and 37, which the measurement source shows as
  // mV and Ohm, give the empty text.
  const std::vector<CodeCase> cases = {{32, "°C"}, {33, "°F"}, {35, "K"}, {34, "°R"}, {36, ""}, {37, ""}, {0, ""}};
  for (auto& c : cases) {
    set("TRJ_DeviceTempUnit_1", c.code);
    set("MS_Unit_1", 36);  // never consulted
    EXPECT_EQ(unitOf(units::deviceTemperature()), c.text) << c.code;
  }
}

TEST_F(UnitRule, RawValueFollowsTheSensorTypeGroup) {
  // The single types are wrapped in arrays so that every group can be walked as a span; the
  // unknown list holds codes expected to fall in no group.
  static constexpr int64_t kMillivolt[] = {codes::SensorType::Millivolt}, kNoSensor[] = {codes::SensorType::NoSensor},
                           kUnknown[] = {0, 4, 130, 250, 252, 4452};
  struct Group {
    const char* what;
    std::span<const int64_t> types;
    const char* text;
  };
  const std::vector<Group> groups = {
      {"resistance", codes::ResistanceSensorTypes, "Ohm"},
      {"thermocouple", codes::ThermocoupleSensorTypes, "mV"},
      {"millivolt", kMillivolt, "mV"},
      {"no sensor", kNoSensor, ""},
      {"unknown", kUnknown, ""},
  };
  for (auto& g : groups)
    for (auto type : g.types) {
      set("ST_SensorType_2", type);
      // rawValue takes the sensor type variable by name, so the same rule is used with the name of
      // either sensor's variable.
      EXPECT_EQ(unitOf(units::rawValue("ST_SensorType_2")), g.text) << g.what << " " << type;
    }
}

TEST_F(UnitRule, AssignedDeviceVariableShowsItsOwnUnit) {
  set("MS_Unit_1", codes::UnitCode::DegF);
  set("TRJ_DeviceTempUnit_1", codes::UnitCode::Kelvin);
  // With MS_Unit_1 at DegF and the device unit at Kelvin, selector 2 follows the device unit (K),
  // selectors 0, 1 and 3 to 7 follow MS_Unit_1 (°F), and 8 and 9 follow neither.
  const std::vector<CodeCase> cases = {{0, "°F"}, {1, "°F"}, {2, "K"},  {3, "°F"}, {4, "°F"},
                                       {5, "°F"}, {6, "°F"}, {7, "°F"}, {8, ""},   {9, ""}};
  for (auto& c : cases) {
    set("DV_SVAssign_1", c.code);
    EXPECT_EQ(unitOf(units::assigned("DV_SVAssign_1")), c.text) << c.code;
  }
  // The device temperature shows nothing for an electrical measurement unit.
  set("DV_SVAssign_1", 2);
  set("TRJ_DeviceTempUnit_1", codes::UnitCode::Millivolt);
  EXPECT_EQ(unitOf(units::assigned("DV_SVAssign_1")), "");
  set("DV_SVAssign_1", 4);
  set("MS_Unit_1", codes::UnitCode::Ohm);
  // Selector 4 reads MS_Unit_1, whose electrical code Ohm is shown.
  EXPECT_EQ(unitOf(units::assigned("DV_SVAssign_1")), "Ohm");
}

// A chosen unit first writes the empty text and then the match, reading its source once however
// many codes it compares; with no match (99) only the empty write is made.
TEST_F(UnitRule, ChosenUnitWritesTheEmptyTextFirstAndReadsItsSourceOnce) {
  set("MS_Unit_1", 34);
  EXPECT_EQ(unitOf(units::measurement()), "°R");
  EXPECT_EQ(test::filter(trace, "put_ConstantUnit"),
            (std::vector<std::string>{"IDDVariable.put_ConstantUnit(\"\")", "IDDVariable.put_ConstantUnit(\"°R\")"}));
  EXPECT_EQ(test::reads(trace, "MS_Unit_1"), 1u);

  set("MS_Unit_1", 99);
  EXPECT_EQ(unitOf(units::measurement()), "");
  EXPECT_EQ(test::filter(trace, "put_ConstantUnit").size(), 1u);

  // A nested selection reads the selector, then the unit of the variable it names.
  set("DV_PVAssign_1", 2);
  set("TRJ_DeviceTempUnit_1", 32);
  EXPECT_EQ(unitOf(units::assigned("DV_PVAssign_1")), "°C");
  // The selector is fetched first, and value 2 then sends the read to the device temperature unit.
  EXPECT_EQ(test::filter(trace, "GetVariable"),
            (std::vector<std::string>{"IDDKernel.GetVariable(IDDItemRef(DV_PVAssign_1,0))",
                                      "IDDKernel.GetVariable(IDDItemRef(TRJ_DeviceTempUnit_1,0))"}));
}

// A fixed text needs no host value: one write, no clearing write, no reads.
TEST_F(UnitRule, FixedUnitIsWrittenOnceAndReadsNothing) {
  for (const char* text : {"mA", "s", "d", "h", "Ohm"}) {
    EXPECT_EQ(unitOf(units::fixed(text)), text);
    EXPECT_EQ(trace, (std::vector<std::string>{"IDDVariable.put_ConstantUnit(\"" + std::string(text) + "\")"}));
  }
}

// A real variable does not keep the text an earlier call chose.
TEST(UnitRuleOnVariables, UnknownCodeClearsTheEarlierText) {
  test::Loaded s;
  s.host.set("MS_Unit_1", Variant::integer(37));
  // computeVar runs the real definition of ST_SensorValue_1, and code 0 must replace the Ohm left
  // by the call before with the empty text.
  EXPECT_EQ(s.computeVar("ST_SensorValue_1")->unit, "Ohm");
  s.host.set("MS_Unit_1", Variant::integer(0));
  EXPECT_EQ(s.computeVar("ST_SensorValue_1")->unit, "");
}

}  // namespace
