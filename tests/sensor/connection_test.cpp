// Connection, 2-wire compensation and reference junction: access by sensor type, offers, the
// preset's range in the device-temperature unit, the gated lists.
#include "tests/support.h"

namespace {

using hm::Variant;
using test::Loaded;

// Same per-sensor naming as elsewhere: stem plus the sensor number.
std::string twin(const char* stem, int sensor) { return stem + std::to_string(sensor); }

TEST(SensorConnection, WriteAccessFollowsTheSensorTypeSets) {
  struct Case {
    // The sensor type, connection and reference-junction values set on the host, followed by the
    // expected write access of the connection, the wire compensation, the reference-junction type
    // and the preset.
    int64_t type, connection, rj;
    bool conn, comp, rjType, preset;
  };
  // Connection is writable for resistance types. Compensation is writable only when such a type
  // also has two wires. The reference-junction type is writable for thermocouples, and the preset
  // only for a thermocouple whose reference-junction value is 3.
  const std::vector<Case> cases = {
      {12, 2, 3, true, true, false, false},   // resistance thermometer, two wires
      {12, 3, 3, true, false, false, false},  // three wires: nothing to compensate
      {247, 2, 0, true, true, false, false},  // user-linearized resistance types are resistances too
      {1, 2, 0, true, true, false, false},    // resistance measurement counts as resistance
      {2, 4, 0, true, false, false, false},
      {137, 2, 3, false, false, true, true},   // thermocouple with a fixed reference junction
      {137, 2, 1, false, false, true, false},  // internal reference junction: no preset
      {133, 3, 3, false, false, true, true},
      {143, 3, 3, false, false, true, true},  // last of the thermocouples
      {129, 2, 3, false, false, false, false},
      {251, 2, 3, false, false, false, false},
      {135, 2, 3, false, false, false, false},  // no such type
  };
  for (int sensor : {1, 2})
    for (auto& c : cases) {
      SCOPED_TRACE("sensor " + std::to_string(sensor) + " type " + std::to_string(c.type) + " connection " +
                   std::to_string(c.connection) + " rj " + std::to_string(c.rj));
      Loaded s;
      s.host.set(twin("ST_SensorType_", sensor), Variant::integer(c.type));
      s.host.set(twin("ST_SensorConnection_", sensor), Variant::integer(c.connection));
      s.host.set(twin("ST_RjType_", sensor), Variant::integer(c.rj));
      for (auto [stem, expected] : std::vector<std::pair<const char*, bool>>{{"ST_SensorConnection_", c.conn},
                                                                             {"ST_WireCompensation_", c.comp},
                                                                             {"ST_RjType_", c.rjType},
                                                                             {"ST_FixedRjValue_", c.preset}}) {
        // Readability is true for all four variables in every case. Only write access varies.
        auto v = s.computeVar(twin(stem, sensor));
        EXPECT_EQ(v->handlingRead, true) << stem;
        EXPECT_EQ(v->handlingWrite, expected) << stem;
      }
    }
}

// Sensor 1 is a resistance type and sensor 2 a thermocouple, both with two wires. Each variable's
// access must follow its own sensor only.
TEST(SensorConnection, EachSensorReadsOnlyItsOwnType) {
  Loaded s;
  s.host.set("ST_SensorType_1", Variant::integer(12));
  s.host.set("ST_SensorType_2", Variant::integer(137));
  s.host.set("ST_SensorConnection_1", Variant::integer(2));
  s.host.set("ST_SensorConnection_2", Variant::integer(2));
  EXPECT_EQ(s.computeVar("ST_SensorConnection_1")->handlingWrite, true);
  EXPECT_EQ(s.computeVar("ST_WireCompensation_1")->handlingWrite, true);
  EXPECT_EQ(s.computeVar("ST_SensorConnection_2")->handlingWrite, false);
  EXPECT_EQ(s.computeVar("ST_WireCompensation_2")->handlingWrite, false);
  EXPECT_EQ(s.computeVar("ST_RjType_1")->handlingWrite, false);
  EXPECT_EQ(s.computeVar("ST_RjType_2")->handlingWrite, true);
}

TEST(SensorConnection, ConditionsReadEveryComparison) {
  Loaded s;
  // With the fixture's default values, the count pins every GetVariable call. A condition that
  // stopped once an early comparison settled the result would read fewer times.
  auto reads = test::filter(s.traceOf("ST_WireCompensation_1"), "IDDKernel.GetVariable");
  ASSERT_EQ(reads.size(), 20u);  // 19 resistance codes, then the connection
  EXPECT_EQ(reads.back(), "IDDKernel.GetVariable(IDDItemRef(ST_SensorConnection_1,0))");

  reads = test::filter(s.traceOf("ST_RjType_1"), "IDDKernel.GetVariable");
  // The reference-junction condition ends by reading the other sensor's type.
  ASSERT_EQ(reads.size(), 14u);  // 13 thermocouple comparisons (133 twice), then sensor 2's type
  EXPECT_EQ(reads.back(), "IDDKernel.GetVariable(IDDItemRef(ST_SensorType_2,0))");
}

TEST(SensorConnection, OffersPerSensor) {
  struct Case {
    const char* var;
    // The other fields are the variable computed, the codes it should offer in order, and the enum
    // upper bound it should write.
    int64_t type2;  // -1: left unset
    std::vector<int32_t> expected;
    int32_t bound;
  };
  const std::vector<Case> cases = {
      {"ST_SensorConnection_1", 251, {2, 3, 4}, 4},
      {"ST_SensorConnection_2", 12, {2, 3}, 3},
      {"ST_RjType_1", 137, {0, 1, 3, 4}, 4},
      {"ST_RjType_1", 12, {0, 1, 3, 4}, 4},
      {"ST_RjType_1", -1, {0, 1, 3, 4}, 4},
      {"ST_RjType_1", 251, {0, 1, 3}, 4},  // no sensor 2 to serve as reference
      {"ST_RjType_2", 137, {0, 1, 3}, 3},
      {"ST_RjType_2", 251, {0, 1, 3}, 3},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.var) + " with sensor 2 type " + std::to_string(c.type2));
    Loaded s;
    // Sensor 1 is always a thermocouple with four wires. Only sensor 2's type varies, or stays
    // unset when type2 is -1.
    if (c.type2 >= 0) s.host.set("ST_SensorType_2", Variant::integer(c.type2));
    s.host.set("ST_SensorType_1", Variant::integer(137));
    s.host.set("ST_SensorConnection_1", Variant::integer(4));
    auto v = s.computeVar(c.var);
    // Code 4 is offered for sensor 1 unless sensor 2 has type 251. The bound stays 4 even when 4
    // is missing. Sensor 2 never offers 4, and its bound is 3.
    EXPECT_EQ(test::offered(*v), c.expected);
    EXPECT_EQ(test::td(*v).enumUpperBound, c.bound);
    // Every offered entry writes an empty help.
    for (auto& [value, e] : test::td(*v).entries) EXPECT_EQ(dynamic_cast<th::EnumEntry&>(*e).help, "") << value;
  }
}

TEST(SensorConnection, EntryTexts) {
  Loaded s;
  s.host.set("ST_SensorType_2", Variant::integer(137));
  auto text = [&](const char* var, int32_t value) { return test::entryText(*s.computeVar(var), value); };
  EXPECT_EQ(text("ST_SensorConnection_1", 4), "4- wire|de|4- Leiter");
  EXPECT_EQ(text("ST_SensorConnection_2", 2), "2- wire|de|2- Leiter");
  EXPECT_EQ(text("ST_RjType_1", 4), "Sensor 2 value|de|Wert Sensor 2");
  EXPECT_EQ(text("ST_RjType_2", 3), "Fixed Value|de|Vorgabewert");
}

TEST(SensorConnection, PresetRangeFollowsTheDeviceTemperatureUnit) {
  struct Case {
    int64_t unit;
    double min, max;  // declared; widened at run time
    std::string text;
  };
  const std::vector<Case> cases = {
      {32, -50, 87, "°C"}, {33, -58, 188.6, "°F"}, {35, 223.15, 360.15, "K"}, {34, 401.67, 648.27, "°R"}};
  for (int sensor : {1, 2})
    for (auto& c : cases) {
      SCOPED_TRACE("sensor " + std::to_string(sensor) + " unit " + std::to_string(c.unit));
      Loaded s;
      s.host.set("TRJ_DeviceTempUnit_1", Variant::integer(c.unit));
      s.host.set("MS_Unit_1", Variant::integer(37));  // the measurement unit plays no part
      auto v = s.computeVar(twin("ST_FixedRjValue_", sensor));
      // The declared bounds widen by 0.001 on each side: for °F, -58 and 188.6 become -58.001 and
      // 188.601.
      EXPECT_EQ(test::td(*v).minValue, Variant::r8(c.min - 0.001));
      EXPECT_EQ(test::td(*v).maxValue, Variant::r8(c.max + 0.001));
      EXPECT_EQ(v->unit, c.text);
      EXPECT_EQ(test::td(*v).displayFormat, ".2f");
      EXPECT_EQ(test::td(*v).editFormat, ".2f");
    }
}

TEST(SensorConnection, PresetWithoutADeviceTemperatureUnitFallsBackToOne) {
  // Units outside 32 to 35, including 0 and a large code, take the fallback.
  for (int64_t unit : {0, 36, 37, 1000}) {
    SCOPED_TRACE(unit);
    Loaded s;
    s.host.set("TRJ_DeviceTempUnit_1", Variant::integer(unit));
    auto v = s.computeVar("ST_FixedRjValue_1");
    // The fallback is the two-byte integer 1 for both bounds, without the 0.001 widening, and an
    // empty unit string.
    EXPECT_EQ(test::td(*v).minValue, Variant::i2(1));  // integer 1, not widened
    EXPECT_EQ(test::td(*v).maxValue, Variant::i2(1));
    EXPECT_EQ(v->unit, "");
  }
}

TEST(SensorConnection, WireCompensationRangeIsFixed) {
  // Neither the measurement unit nor the device-temperature unit moves the range: 0 to 30 Ohm,
  // widened to -0.001 and 30.001.
  for (int64_t unit : {0, 32, 33, 37}) {
    Loaded s;
    s.host.set("MS_Unit_1", Variant::integer(unit));
    s.host.set("TRJ_DeviceTempUnit_1", Variant::integer(unit));
    for (int sensor : {1, 2}) {
      auto v = s.computeVar(twin("ST_WireCompensation_", sensor));
      EXPECT_EQ(test::td(*v).minValue, Variant::r8(0 - 0.001));
      EXPECT_EQ(test::td(*v).maxValue, Variant::r8(30 + 0.001));
      EXPECT_EQ(v->unit, "Ohm");
      EXPECT_EQ(test::td(*v).editFormat, ".2f");
    }
  }
}

TEST(SensorConnection, ConnectionListsAreGated) {
  for (int sensor : {1, 2})
    for (int64_t code : {0, 32868, 33426}) {
      SCOPED_TRACE("sensor " + std::to_string(sensor) + " code " + std::to_string(code));
      Loaded s;
      s.host.set("STD_UDLOperationCode_1", Variant::integer(code));
      const std::string self = twin("ST_SensorConnection_", sensor);
      auto v = s.computeVar(self);
      // Both lists exist for every code. The code only decides their contents.
      ASSERT_TRUE(v->postEdit && v->postWrite);
      EXPECT_FALSE(v->preEdit);
      EXPECT_FALSE(v->postRead);
      // Code 33426 leaves both lists empty. Other codes give one method each, named after the
      // variable: for sensor 1, "post_edit_ST_SensorConnection_1_offline" after an edit and
      // "..._online" after a write.
      if (code == 33426) {
        EXPECT_TRUE(test::methods(v->postEdit)->empty());
        EXPECT_TRUE(test::methods(v->postWrite)->empty());
      } else {
        EXPECT_EQ(test::methods(v->postEdit), std::vector<std::string>{"post_edit_" + self + "_offline"});
        EXPECT_EQ(test::methods(v->postWrite), std::vector<std::string>{"post_edit_" + self + "_online"});
      }
      // The other three connection variables carry no action lists at all, whatever the code.
      for (auto stem : {"ST_WireCompensation_", "ST_RjType_", "ST_FixedRjValue_"}) {
        auto other = s.computeVar(twin(stem, sensor));
        EXPECT_FALSE(other->preEdit || other->postEdit || other->postRead || other->postWrite) << stem;
      }
    }
}

TEST(SensorConnection, LabelsAndHelps) {
  Loaded s;
  // Labels are compared exactly, trailing spaces included, and both sensors share the preset
  // label.
  EXPECT_EQ(s.computeVar("ST_FixedRjValue_1")->label, "RJ preset value |de|Vergleichstelle Vorgabewert ");
  EXPECT_EQ(s.computeVar("ST_FixedRjValue_2")->label, "RJ preset value |de|Vergleichstelle Vorgabewert ");
  EXPECT_EQ(s.computeVar("ST_SensorConnection_2")->label, "Connection type 2|de|Anschlußart 2");
  EXPECT_EQ(s.computeVar("ST_SensorConnection_1")->help,
            "Selection of of the sensor connection mode|de|Auswahl der Anschlussart des Sensors");
  EXPECT_EQ(s.computeVar("ST_WireCompensation_2")->label, "2-wire compensation 2|de|2-Leiter Kompensation 2");
  EXPECT_EQ(s.computeVar("ST_RjType_1")->help, s.computeVar("ST_RjType_2")->help);
}

}  // namespace
