// Measured values, drag indicators, reset requests and the device temperature.
#include "tests/support.h"

namespace {

using hm::Variant;
using test::Loaded;

// These are the variables whose unit text follows MS_Unit_1.
const std::vector<std::string> kMeasurementUnitFollowers = {"ST_SensorValue_1",        "ST_SensorValue_2",
                                                            "ST_SensorMaxIndicator_1", "ST_SensorMaxIndicator_2",
                                                            "ST_SensorMinIndicator_1", "ST_SensorMinIndicator_2"};
// These device-temperature variables follow TRJ_DeviceTempUnit_1 instead of MS_Unit_1.
const std::vector<std::string> kDeviceTempUnitFollowers = {"TRJ_DeviceTempValue_1", "TRJ_DeviceTempMax_1",
                                                           "TRJ_DeviceTempMin_1", "TRJ_DeviceTempUpperLimit_1",
                                                           "TRJ_DeviceTempLowerLimit_1"};

struct UnitCase {
  int64_t code;
  const char* text;
};

TEST(MeasuredValues, ValuesAndIndicatorsFollowTheMeasurementUnit) {
  Loaded s;
  // The device-temperature unit is pinned so only MS_Unit_1 varies. One Loaded is reused, and each
  // set replaces the previous value.
  s.host.set("TRJ_DeviceTempUnit_1", Variant::integer(32));
  for (auto c : std::vector<UnitCase>{
           {32, "°C"}, {33, "°F"}, {35, "K"}, {34, "°R"}, {37, "Ohm"}, {36, "mV"}, {0, ""}, {38, ""}}) {
    s.host.set("MS_Unit_1", Variant::integer(c.code));
    for (auto& name : kMeasurementUnitFollowers) EXPECT_EQ(s.computeVar(name)->unit, c.text) << name << " " << c.code;
  }
}

TEST(MeasuredValues, DeviceTemperatureFollowsItsOwnUnit) {
  Loaded s;
  s.host.set("MS_Unit_1", Variant::integer(37));
  // Only 32 to 35 give a device-temperature text; 36 and 37, valid measurement units, give empty
  // strings. MS_Unit_1 stays at 37 to show it is ignored here.
  for (auto c : std::vector<UnitCase>{{32, "°C"}, {33, "°F"}, {35, "K"}, {34, "°R"}, {36, ""}, {37, ""}, {0, ""}}) {
    s.host.set("TRJ_DeviceTempUnit_1", Variant::integer(c.code));
    for (auto& name : kDeviceTempUnitFollowers) EXPECT_EQ(s.computeVar(name)->unit, c.text) << name << " " << c.code;
  }
}

TEST(MeasuredValues, RawValueFollowsItsOwnSensorsType) {
  Loaded s;
  struct Case {
    int64_t type1, type2;
    const char *unit1, *unit2;
  };
  // Each raw value follows its own sensor's type. Here 12, 3 and 2 give Ohm; 129, 131, 137 and 143
  // give mV; 251 and 0 give an empty text.
  for (auto c : std::vector<Case>{{12, 131, "Ohm", "mV"},
                                  {129, 137, "mV", "mV"},
                                  {3, 251, "Ohm", ""},
                                  {251, 2, "", "Ohm"},
                                  {143, 0, "mV", ""}}) {
    s.host.set("ST_SensorType_1", Variant::integer(c.type1));
    s.host.set("ST_SensorType_2", Variant::integer(c.type2));
    EXPECT_EQ(s.computeVar("ST_SensorRawValue_1")->unit, c.unit1) << c.type1;
    EXPECT_EQ(s.computeVar("ST_SensorRawValue_2")->unit, c.unit2) << c.type2;
  }
  // Raw value 2 must read ST_SensorType_2 exactly once and never ST_SensorType_1.
  auto trace = s.traceOf("ST_SensorRawValue_2");
  EXPECT_EQ(test::reads(trace, "ST_SensorType_2"), 1u);
  EXPECT_EQ(test::reads(trace, "ST_SensorType_1"), 0u);
}

TEST(MeasuredValues, ResetRequestsAreWritableOnlyOnline) {
  Loaded s;
  struct Case {
    int64_t mode, instance;
    bool sensorReset, devTempReset;
  };
  for (auto c : std::vector<Case>{
           {1, 1, true, true}, {1, 2, false, true}, {1, 0, false, true}, {0, 1, false, false}, {2, 1, false, false}}) {
    s.host.set("__QVT__OnlineMode", Variant::integer(c.mode));
    s.host.set("ST_InstanceNumber_1", Variant::integer(c.instance));
    auto sensor = s.computeVar("ST_ResetMinMaxValues_1");
    auto devTemp = s.computeVar("TRJ_ResetDevTempMinMax_1");
    EXPECT_TRUE(sensor->handlingRead.value_or(false));
    EXPECT_EQ(test::writable(*sensor), c.sensorReset) << c.mode << "/" << c.instance;
    EXPECT_EQ(test::writable(*devTemp), c.devTempReset) << c.mode;
  }
}

TEST(MeasuredValues, SensorResetReadsTheOnlineModeTwice) {
  Loaded s;
  auto trace = s.traceOf("ST_ResetMinMaxValues_1");
  // The exact sequence is pinned: instance number first, then the online mode twice. Changing the
  // order or the count fails the test.
  EXPECT_EQ(test::filter(trace, "GetVariable"),
            (std::vector<std::string>{"IDDKernel.GetVariable(IDDItemRef(ST_InstanceNumber_1,0))",
                                      "IDDKernel.GetVariable(IDDItemRef(__QVT__OnlineMode,0))",
                                      "IDDKernel.GetVariable(IDDItemRef(__QVT__OnlineMode,0))"}));
}

TEST(MeasuredValues, ResetRequestsOfferNoAndYes) {
  Loaded s;
  for (auto name : {"ST_ResetMinMaxValues_1", "TRJ_ResetDevTempMinMax_1"}) {
    auto v = s.computeVar(name);
    EXPECT_EQ(test::td(*v).enumUpperBound, 1);
    EXPECT_EQ(test::entries(*v), (std::vector<test::Entry>{{0, "No|de|Nein", ""}, {1, "Yes|de|Ja", ""}}));
    EXPECT_FALSE(v->help.has_value()) << name;
    EXPECT_FALSE(v->unit.has_value()) << name;
  }
}

TEST(MeasuredValues, DragIndicatorsKeepTheWidestRangeAndTheirEditFormats) {
  Loaded s;
  struct Case {
    const char* name;
    const char* editFormat;
  };
  // Max indicators edit with .2f and min indicators with %G. All of them display .2f and carry
  // fixed ±1E20 bounds.
  for (auto c : std::vector<Case>{{"ST_SensorMaxIndicator_1", ".2f"},
                                  {"ST_SensorMaxIndicator_2", ".2f"},
                                  {"ST_SensorMinIndicator_1", "%G"},
                                  {"ST_SensorMinIndicator_2", "%G"},
                                  {"TRJ_DeviceTempMax_1", ".2f"},
                                  {"TRJ_DeviceTempMin_1", ".2f"}}) {
    auto& td = test::td(*s.computeVar(c.name));
    EXPECT_EQ(td.displayFormat, ".2f") << c.name;
    EXPECT_EQ(td.editFormat, c.editFormat) << c.name;
    EXPECT_EQ(td.minValue, Variant::r8(-1E20)) << c.name;
    EXPECT_EQ(td.maxValue, Variant::r8(1E20)) << c.name;
  }
}

TEST(MeasuredValues, ValuesAreReadOnlyFloatsWithoutLimits) {
  Loaded s;
  // Online mode 1 is set so the read-only result below cannot come from being offline.
  s.host.set("__QVT__OnlineMode", Variant::integer(1));
  for (auto name : {"ST_SensorValue_1", "ST_SensorRawValue_2", "TRJ_DeviceTempValue_1", "TRJ_DeviceTempUpperLimit_1",
                    "TRJ_DeviceTempLowerLimit_1"}) {
    auto v = s.computeVar(name);
    auto& td = test::td(*v);
    EXPECT_TRUE(test::readOnly(*v)) << name;
    // Type code 0 with no size, edit format %G and no limits holds for each name listed.
    EXPECT_EQ(td.typeCode, 0) << name;
    EXPECT_FALSE(td.size.has_value()) << name;
    EXPECT_EQ(td.editFormat, "%G") << name;
    EXPECT_FALSE(td.minValue.has_value()) << name;
    EXPECT_FALSE(td.maxValue.has_value()) << name;
    EXPECT_EQ(v->preEdit, nullptr) << name;
  }
  // The measured values change on their own; the device-temperature range is a setting of the device.
  EXPECT_EQ(test::classFlags(*s.computeVar("ST_SensorValue_2")), std::vector<int32_t>{9});
  // The device-temperature lower limit has class flag 10 while the measured value has 9, though
  // both are read-only.
  EXPECT_EQ(test::classFlags(*s.computeVar("TRJ_DeviceTempLowerLimit_1")), std::vector<int32_t>{10});
}

TEST(MeasuredValues, DeviceTemperatureUnitOffersTheTemperatureUnits) {
  Loaded s;
  auto v = s.computeVar("TRJ_DeviceTempUnit_1");
  EXPECT_TRUE(test::writable(*v));
  // The upper bound 35 is the largest offered code even though entry 35 is listed before 34.
  EXPECT_EQ(test::td(*v).enumUpperBound, 35);
  EXPECT_EQ(test::entries(*v),
            (std::vector<test::Entry>{{32, "°C", ""}, {33, "°F", ""}, {35, "K", ""}, {34, "°R", ""}}));
  EXPECT_FALSE(v->unit.has_value());
}

TEST(MeasuredValues, TextsAsTheHostReceivesThem) {
  Loaded s;
  auto value2 = s.computeVar("ST_SensorValue_2");
  EXPECT_EQ(value2->label, "Sensor 2 value|de|Wert Sensor 2");
  EXPECT_EQ(value2->help,
            "Indication of s the measured value at the sensor input.|de|Anzeige des aktuellen Messwerts am  "
            "Sensoreingang.");
  EXPECT_EQ(s.computeVar("ST_SensorRawValue_2")->label, "Sensor 2 raw value|de|Sensor 2 Rohwert");
  EXPECT_EQ(s.computeVar("ST_SensorMinIndicator_1")->label, "Sensor 1 min value|de|Sensor 1 Min-Wert");
  EXPECT_EQ(s.computeVar("TRJ_DeviceTempMax_1")->label, "Device temperature max.|de|Gerätetemperatur Max.");
  auto upper = s.computeVar("TRJ_DeviceTempUpperLimit_1");
  // The upper limit's label is a bare name without the translated part, and it has no help.
  EXPECT_EQ(upper->label, "DeviceTempUpperLimit");
  EXPECT_FALSE(upper->help.has_value());
}

}  // namespace
