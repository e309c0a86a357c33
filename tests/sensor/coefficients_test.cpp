// Linearization coefficients, serial and instance numbers: access by sensor type, fixed ranges,
// formats and units, which variables write a help.
#include "tests/support.h"

namespace {

using hm::Variant;
using test::Loaded;

// Casts to a reference, so a descriptor of another type throws std::bad_cast.
th::TypeDescriptor& td(const th::Variable& v) { return dynamic_cast<th::TypeDescriptor&>(*v.typeDescriptor); }

// Builds a per-sensor name: twin("ST_CalVandusenA_", 2) gives "ST_CalVandusenA_2".
std::string twin(const char* stem, int sensor) { return stem + std::to_string(sensor); }

const std::vector<const char*> kCallendarVanDusen = {"ST_CalVandusenA_", "ST_CalVandusenB_", "ST_CalVandusenC_",
                                                     "ST_CalVandusenR0_"};
const std::vector<const char*> kPolynomial = {"ST_PolyNickelCopperA_", "ST_PolyNickelCopperB_",
                                              "ST_PolyNickelCopperR0_"};

TEST(SensorCoefficients, WriteAccessFollowsTheOwnSensorType) {
  struct Case {
    int64_t type;
    bool cvd, poly, serial;
  };
  // Type 3 makes only the Callendar-Van Dusen coefficients writable, and 240 and 247 only the
  // polynomial ones. Type 251 is the one case that makes the serial number read-only. Every other
  // listed type leaves both coefficient sets read-only.
  const std::vector<Case> cases = {
      {3, true, false, true},    {240, false, true, true},  {247, false, true, true},   {12, false, false, true},
      {137, false, false, true}, {129, false, false, true}, {251, false, false, false}, {0, false, false, true},
  };
  for (int sensor : {1, 2})
    for (auto& c : cases) {
      SCOPED_TRACE("sensor " + std::to_string(sensor) + " type " + std::to_string(c.type));
      Loaded s;
      s.host.set(twin("ST_SensorType_", sensor), Variant::integer(c.type));
      // Online mode is set in every case so that it does not decide access.
      s.host.set("__QVT__OnlineMode", Variant::integer(1));
      for (auto stem : kCallendarVanDusen) EXPECT_EQ(s.computeVar(twin(stem, sensor))->handlingWrite, c.cvd) << stem;
      for (auto stem : kPolynomial) EXPECT_EQ(s.computeVar(twin(stem, sensor))->handlingWrite, c.poly) << stem;
      EXPECT_EQ(s.computeVar(twin("ST_SensorSerialNumber_", sensor))->handlingWrite, c.serial);
      // The instance number is readable and never writable, whatever the type.
      auto instance = s.computeVar(twin("ST_InstanceNumber_", sensor));
      EXPECT_EQ(instance->handlingRead, true);
      EXPECT_EQ(instance->handlingWrite, false);
    }
}

// Sensor 1 gets a Callendar-Van Dusen type and sensor 2 a polynomial type. Each coefficient's
// access must follow only its own sensor's type.
TEST(SensorCoefficients, SensorsActIndependently) {
  Loaded s;
  s.host.set("ST_SensorType_1", Variant::integer(3));
  s.host.set("ST_SensorType_2", Variant::integer(247));
  EXPECT_EQ(s.computeVar("ST_CalVandusenA_1")->handlingWrite, true);
  EXPECT_EQ(s.computeVar("ST_PolyNickelCopperA_2")->handlingWrite, true);
  EXPECT_EQ(s.computeVar("ST_CalVandusenA_2")->handlingWrite, false);
  EXPECT_EQ(s.computeVar("ST_PolyNickelCopperA_1")->handlingWrite, false);
}

TEST(SensorCoefficients, PolynomialTestReadsTheTypeTwice) {
  Loaded s;
  // The condition reads sensor 2's own type twice through GetVariable and reads no other variable
  // that way.
  EXPECT_EQ(test::filter(s.traceOf("ST_PolyNickelCopperB_2"), "IDDKernel.GetVariable"),
            (std::vector<std::string>{"IDDKernel.GetVariable(IDDItemRef(ST_SensorType_2,0))",
                                      "IDDKernel.GetVariable(IDDItemRef(ST_SensorType_2,0))"}));
}

TEST(SensorCoefficients, RangesFormatsAndUnitsAreFixed) {
  struct Case {
    const char* stem;
    double min, max;
    const char* format;
    std::optional<std::string> unit;
  };
  // R0 ranges are the declared 40 to 1050 widened by 0.001 on each side, so 39.999 to 1050.001. A,
  // B and C span ±1E20 with no widening. Only R0 carries a unit.
  const std::vector<Case> cases = {
      {"ST_CalVandusenA_", -1E20, 1E20, ".5e", std::nullopt},
      {"ST_CalVandusenB_", -1E20, 1E20, ".5e", std::nullopt},
      {"ST_CalVandusenC_", -1E20, 1E20, ".5e", std::nullopt},
      {"ST_CalVandusenR0_", 40 - 0.001, 1050 + 0.001, ".3f", "Ohm"},
      {"ST_PolyNickelCopperA_", -1E20, 1E20, ".5e", std::nullopt},
      {"ST_PolyNickelCopperB_", -1E20, 1E20, ".5e", std::nullopt},
      {"ST_PolyNickelCopperR0_", 40 - 0.001, 1050 + 0.001, ".3f", "Ohm"},
  };
  // Neither the sensor type nor the unit moves them.
  for (auto [type, unit] : std::vector<std::pair<int64_t, int64_t>>{{3, 32}, {240, 33}, {251, 0}}) {
    Loaded s;
    s.host.set("ST_SensorType_1", Variant::integer(type));
    s.host.set("ST_SensorType_2", Variant::integer(type));
    s.host.set("MS_Unit_1", Variant::integer(unit));
    for (int sensor : {1, 2})
      for (auto& c : cases) {
        SCOPED_TRACE(twin(c.stem, sensor) + " type " + std::to_string(type));
        auto v = s.computeVar(twin(c.stem, sensor));
        EXPECT_EQ(td(*v).typeCode, static_cast<int32_t>(hm::VariableType::Float));
        // Float coefficients write no size.
        EXPECT_FALSE(td(*v).size);
        EXPECT_EQ(td(*v).minValue, Variant::r8(c.min));
        EXPECT_EQ(td(*v).maxValue, Variant::r8(c.max));
        EXPECT_EQ(td(*v).displayFormat, c.format);
        EXPECT_EQ(td(*v).editFormat, c.format);
        EXPECT_EQ(v->unit, c.unit);
      }
  }
}

TEST(SensorCoefficients, SerialAndInstanceNumbers) {
  Loaded s;
  for (int sensor : {1, 2}) {
    auto serial = s.computeVar(twin("ST_SensorSerialNumber_", sensor));
    EXPECT_EQ(td(*serial).typeCode, static_cast<int32_t>(hm::VariableType::Ascii));
    EXPECT_EQ(td(*serial).size, 12);
    // The serial number is 12 ASCII characters.
    EXPECT_FALSE(td(*serial).displayFormat);  // not arithmetic: no formats at all
    EXPECT_FALSE(serial->unit);

    auto instance = s.computeVar(twin("ST_InstanceNumber_", sensor));
    EXPECT_EQ(instance->label, "InstanceNumber");
    // The instance number is a one-byte unsigned shown and edited with %G, and it has no minimum.
    EXPECT_EQ(td(*instance).typeCode, static_cast<int32_t>(hm::VariableType::Unsigned));
    EXPECT_EQ(td(*instance).size, 1);
    EXPECT_EQ(td(*instance).displayFormat, "%G");
    EXPECT_EQ(td(*instance).editFormat, "%G");
    EXPECT_FALSE(td(*instance).minValue);
    EXPECT_FALSE(instance->unit);
  }
}

TEST(SensorCoefficients, OnlyTheInstanceNumberWritesNoHelp) {
  Loaded s;
  for (int sensor : {1, 2}) {
    // Each of these must write a non-empty help and no action lists, on both sensors.
    for (auto stem :
         {"ST_CalVandusenA_", "ST_CalVandusenB_", "ST_CalVandusenC_", "ST_CalVandusenR0_", "ST_PolyNickelCopperA_",
          "ST_PolyNickelCopperB_", "ST_PolyNickelCopperR0_", "ST_SensorSerialNumber_"}) {
      auto v = s.computeVar(twin(stem, sensor));
      ASSERT_TRUE(v->help) << stem << sensor;
      EXPECT_FALSE(v->help->empty()) << stem << sensor;
      EXPECT_FALSE(v->preEdit || v->postEdit || v->postRead || v->postWrite) << stem << sensor;
    }
    // The instance number writes its label but never calls put_Help.
    auto lines = s.traceOf(twin("ST_InstanceNumber_", sensor));
    EXPECT_TRUE(test::filter(lines, "put_Help").empty());
    EXPECT_FALSE(test::filter(lines, "put_Label").empty());
  }
}

TEST(SensorCoefficients, TwinsShareTexts) {
  Loaded s;
  // Sensor-2 labels are compared exactly. The R0 label has no language separator, while the other
  // two carry a German text after |de|.
  EXPECT_EQ(s.computeVar("ST_CalVandusenR0_2")->label, "Call./v. Dusen coeff. R0");
  EXPECT_EQ(s.computeVar("ST_PolyNickelCopperB_2")->label, "Polynomial coeff. B|de|Polynom Koeff. B");
  EXPECT_EQ(s.computeVar("ST_SensorSerialNumber_2")->label, "Serial no. sensor|de|Seriennummer Sensor");
  // The help of each twin pair is identical.
  for (auto stem : {"ST_CalVandusenC_", "ST_PolyNickelCopperR0_", "ST_SensorSerialNumber_"})
    EXPECT_EQ(s.computeVar(twin(stem, 1))->help, s.computeVar(twin(stem, 2))->help) << stem;
  EXPECT_NE(s.computeVar("ST_SensorSerialNumber_1")->help->find("Setting of an unique serial number"),
            std::string::npos);
}

}  // namespace
