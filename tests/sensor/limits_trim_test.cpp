// Sensor limits, offset and trim: access by type, online mode and trim mode; limits taken from the
// unit and from the sensor's current limits; formats and units.
#include "tests/support.h"

namespace {

using hm::Variant;
using test::Loaded;

// Casts the variable's type descriptor to th::TypeDescriptor. A reference dynamic_cast throws
// std::bad_cast on another descriptor type, so a mismatch fails the test instead of dereferencing
// null.
th::TypeDescriptor& td(const th::Variable& v) { return dynamic_cast<th::TypeDescriptor&>(*v.typeDescriptor); }

// Appends the sensor number to a stem, e.g. twin("ST_SensorOffset_", 2) gives "ST_SensorOffset_2".
std::string twin(const char* stem, int sensor) { return stem + std::to_string(sensor); }

// These are the six float stems whose unit text follows MS_Unit_1. ST_SensorTrim_ is left out
// because it carries no unit at all.
const std::vector<const char*> kFloatStems = {"ST_SensorUpperLimit_", "ST_SensorLowerLimit_", "ST_SensorOffset_",
                                              "ST_SensorTrimHi_",     "ST_SensorTrimLo_",     "ST_SensorTrimMinSpan_"};

TEST(SensorLimits, LimitsAndOffsetWritableBySensorType) {
  struct Case {
    int64_t type;
    bool limits, offset;
  };
  // In this table, limits are writable only for types 3, 240 and 247. The offset is writable for
  // every listed type except 251, including type 0.
  const std::vector<Case> cases = {
      {3, true, true},    {240, true, true},  {247, true, true},   {12, false, true}, {1, false, true},
      {137, false, true}, {129, false, true}, {251, false, false}, {0, false, true},
  };
  for (int sensor : {1, 2})
    for (auto& c : cases) {
      SCOPED_TRACE("sensor " + std::to_string(sensor) + " type " + std::to_string(c.type));
      // A fresh Loaded per case keeps host values from earlier cases out of this one.
      Loaded s;
      s.host.set(twin("ST_SensorType_", sensor), Variant::integer(c.type));
      // 3 - sensor picks the other sensor (1 gives 2, 2 gives 1) and sets it to type 3, which
      // makes limits writable. A wrong-sensor read would flip the cases expecting read-only
      // limits.
      s.host.set(twin("ST_SensorType_", 3 - sensor), Variant::integer(3));  // the other sensor has no say
      EXPECT_EQ(s.computeVar(twin("ST_SensorUpperLimit_", sensor))->handlingWrite, c.limits);
      EXPECT_EQ(s.computeVar(twin("ST_SensorLowerLimit_", sensor))->handlingWrite, c.limits);
      EXPECT_EQ(s.computeVar(twin("ST_SensorOffset_", sensor))->handlingWrite, c.offset);
      EXPECT_EQ(s.computeVar(twin("ST_SensorOffset_", sensor))->handlingRead, true);
    }
}

TEST(SensorLimits, TrimNeedsOnlineModeOneAndUserTrim) {
  struct Case {
    int64_t online, trim;
    bool mode, points;
  };
  // Only online mode 1 makes the trim mode writable. The trim points also need trim value 1. The
  // minimum span is read-only in every case.
  const std::vector<Case> cases = {
      {0, 0, false, false}, {0, 1, false, false}, {1, 0, true, false},
      {1, 1, true, true},   {2, 0, false, false}, {2, 1, false, false},  // synchronous online is not online
  };
  for (int sensor : {1, 2})
    for (auto& c : cases) {
      SCOPED_TRACE("sensor " + std::to_string(sensor) + " online " + std::to_string(c.online) + " trim " +
                   std::to_string(c.trim));
      Loaded s;
      s.host.set("__QVT__OnlineMode", Variant::integer(c.online));
      s.host.set(twin("ST_SensorTrim_", sensor), Variant::integer(c.trim));
      // The other sensor gets the opposite trim value, so reading the wrong sensor's trim flips
      // the expected trim-point result.
      s.host.set(twin("ST_SensorTrim_", 3 - sensor), Variant::integer(1 - c.trim));
      EXPECT_EQ(s.computeVar(twin("ST_SensorTrim_", sensor))->handlingWrite, c.mode);
      EXPECT_EQ(s.computeVar(twin("ST_SensorTrimLo_", sensor))->handlingWrite, c.points);
      EXPECT_EQ(s.computeVar(twin("ST_SensorTrimHi_", sensor))->handlingWrite, c.points);
      EXPECT_EQ(s.computeVar(twin("ST_SensorTrimMinSpan_", sensor))->handlingWrite, false);
    }
}

// The first two reads must be the online mode and then this sensor's own trim, in that order. The
// ASSERT guards the two indexed reads.
TEST(SensorLimits, TrimPointsReadOnlineModeFirstAndAlwaysBoth) {
  Loaded s;
  auto reads = test::filter(s.traceOf("ST_SensorTrimLo_2"), "IDDKernel.GetVariable");
  ASSERT_GE(reads.size(), 2u);
  EXPECT_EQ(reads[0], "IDDKernel.GetVariable(IDDItemRef(__QVT__OnlineMode,0))");
  EXPECT_EQ(reads[1], "IDDKernel.GetVariable(IDDItemRef(ST_SensorTrim_2,0))");
}

TEST(SensorLimits, OffsetRangeFollowsTheMeasurementUnit) {
  struct Case {
    int64_t unit;
    double span;
    std::string text;
  };
  // The span is 10 for most units and 18 for °F and °R, and the bounds are widened by 0.001. For
  // example, unit 33 gives min r8(-18.001) and max r8(18.001).
  const std::vector<Case> cases = {{32, 10, "°C"}, {33, 18, "°F"}, {34, 18, "°R"},
                                   {35, 10, "K"},  {36, 10, "mV"}, {37, 10, "Ohm"}};
  for (int sensor : {1, 2})
    for (auto& c : cases) {
      SCOPED_TRACE("sensor " + std::to_string(sensor) + " unit " + std::to_string(c.unit));
      Loaded s;
      // Both sensors' offsets take their range from the single MS_Unit_1.
      s.host.set("MS_Unit_1", Variant::integer(c.unit));
      auto v = s.computeVar(twin("ST_SensorOffset_", sensor));
      EXPECT_EQ(td(*v).minValue, Variant::r8(-c.span - 0.001));
      EXPECT_EQ(td(*v).maxValue, Variant::r8(c.span + 0.001));
      EXPECT_EQ(v->unit, c.text);
    }
}

// Units 0, 31 and 38 give 2-byte integer bounds that both equal 1, not a symmetric range. Every
// float stem on both sensors then shows an empty unit string rather than no unit.
TEST(SensorLimits, UnknownUnitGivesOffsetLimitsOfOneAndNoUnitTexts) {
  for (int64_t unit : {0, 31, 38}) {
    SCOPED_TRACE(unit);
    Loaded s;
    s.host.set("MS_Unit_1", Variant::integer(unit));
    auto offset = s.computeVar("ST_SensorOffset_1");
    EXPECT_EQ(td(*offset).minValue, Variant::i2(1));
    EXPECT_EQ(td(*offset).maxValue, Variant::i2(1));
    for (int sensor : {1, 2})
      for (auto stem : kFloatStems) EXPECT_EQ(s.computeVar(twin(stem, sensor))->unit, "") << stem << sensor;
  }
}

TEST(SensorLimits, UnitTextsFollowTheMeasurementUnit) {
  for (auto [unit, text] : std::vector<std::pair<int64_t, std::string>>{{33, "°F"}, {36, "mV"}, {37, "Ohm"}}) {
    Loaded s;
    s.host.set("MS_Unit_1", Variant::integer(unit));
    for (int sensor : {1, 2})
      for (auto stem : kFloatStems) EXPECT_EQ(s.computeVar(twin(stem, sensor))->unit, text) << stem << sensor;
    // The trim selector has no unit at all, which differs from the empty string the float stems
    // get for unknown units.
    EXPECT_FALSE(s.computeVar("ST_SensorTrim_1")->unit);
  }
}

TEST(SensorLimits, TrimPointsTakeTheSensorsCurrentLimits) {
  Loaded s;
  // Sensor 1 limits are set as integers and sensor 2 limits as r4 and r8. Both trim points take
  // them as r8 bounds widened by 0.001, e.g. -200 gives r8(-200.001) and 850 gives r8(850.001).
  s.host.set("ST_SensorLowerLimit_1", Variant::integer(-200));
  s.host.set("ST_SensorUpperLimit_1", Variant::integer(850));
  s.host.set("ST_SensorLowerLimit_2", Variant::r4(-50.3f));
  s.host.set("ST_SensorUpperLimit_2", Variant::r8(400.25));
  // Setting the trim values themselves shows they play no part in their own bounds.
  s.host.set("ST_SensorTrimLo_1", Variant::integer(0));
  s.host.set("ST_SensorTrimHi_1", Variant::integer(100));
  for (auto stem : {"ST_SensorTrimLo_", "ST_SensorTrimHi_"}) {
    auto one = s.computeVar(twin(stem, 1));
    EXPECT_EQ(td(*one).minValue, Variant::r8(-200.0 - 0.001)) << stem;
    EXPECT_EQ(td(*one).maxValue, Variant::r8(850.0 + 0.001)) << stem;
    auto two = s.computeVar(twin(stem, 2));
    // The r4 value is widened to double before subtracting, so the expectation carries the float
    // rounding of -50.3f rather than exactly -50.301.
    EXPECT_EQ(td(*two).minValue, Variant::r8(static_cast<double>(-50.3f) - 0.001)) << stem;
    EXPECT_EQ(td(*two).maxValue, Variant::r8(400.25 + 0.001)) << stem;
  }

  // A changed sensor limit shows at the next request.
  s.host.set("ST_SensorUpperLimit_1", Variant::r8(600.5));
  // The upper limit bounds both trim points. After it changes to 600.5, both maxima become
  // r8(600.501) on the next computation, without a new Loaded.
  EXPECT_EQ(td(*s.computeVar("ST_SensorTrimHi_1")).maxValue, Variant::r8(600.5 + 0.001));
  EXPECT_EQ(td(*s.computeVar("ST_SensorTrimLo_1")).maxValue, Variant::r8(600.5 + 0.001));
}

TEST(SensorLimits, SensorLimitsAreUnboundedAndMinSpanHasNoLimits) {
  Loaded s;
  auto upper = s.computeVar("ST_SensorUpperLimit_2");
  // Sensor limits use fixed ±1E20 bounds with no 0.001 widening.
  EXPECT_EQ(td(*upper).minValue, Variant::r8(-1E20));
  EXPECT_EQ(td(*upper).maxValue, Variant::r8(1E20));
  auto span = s.computeVar("ST_SensorTrimMinSpan_1");
  EXPECT_FALSE(td(*span).minValue);
  EXPECT_FALSE(td(*span).maxValue);
}

TEST(SensorLimits, Formats) {
  struct Case {
    const char* stem;
    const char* display;
    const char* edit;
  };
  // Display and edit formats match, except that TrimLo uses .3f for both and MinSpan edits with
  // %G.
  const std::vector<Case> cases = {{"ST_SensorUpperLimit_", ".2f", ".2f"}, {"ST_SensorLowerLimit_", ".2f", ".2f"},
                                   {"ST_SensorOffset_", ".2f", ".2f"},     {"ST_SensorTrimLo_", ".3f", ".3f"},
                                   {"ST_SensorTrimHi_", ".2f", ".2f"},     {"ST_SensorTrimMinSpan_", ".2f", "%G"}};
  Loaded s;
  for (int sensor : {1, 2})
    for (auto& c : cases) {
      auto v = s.computeVar(twin(c.stem, sensor));
      EXPECT_EQ(td(*v).displayFormat, c.display) << c.stem << sensor;
      EXPECT_EQ(td(*v).editFormat, c.edit) << c.stem << sensor;
    }
}

TEST(SensorLimits, TrimModeOffersBothEntriesInEveryState) {
  for (int64_t online : {0, 1}) {
    Loaded s;
    s.host.set("__QVT__OnlineMode", Variant::integer(online));
    auto v = s.computeVar("ST_SensorTrim_2");
    // entries holds pairs whose second element must be a th::EnumEntry. The ASSERT prevents
    // indexing past a shorter list.
    ASSERT_EQ(td(*v).entries.size(), 2u);
    EXPECT_EQ(td(*v).enumUpperBound, 1);
    auto& factory = dynamic_cast<th::EnumEntry&>(*td(*v).entries[0].second);
    auto& user = dynamic_cast<th::EnumEntry&>(*td(*v).entries[1].second);
    EXPECT_EQ(factory.value, 0);
    EXPECT_EQ(factory.description, "Factory trim settings|de|Werkseinstellung");
    EXPECT_EQ(user.value, 1);
    EXPECT_EQ(user.description, "User trim settings|de|Kundenspezifisch");
  }
}

TEST(SensorLimits, LabelsHelpsAndNoActionLists) {
  Loaded s;
  EXPECT_EQ(s.computeVar("ST_SensorUpperLimit_2")->label, "Sensor 2 upper limit|de|Obere Sensorgrenze 2");
  EXPECT_EQ(s.computeVar("ST_SensorOffset_1")->label, "Sensor offset 1|de|Sensor Offset 1");
  EXPECT_EQ(s.computeVar("ST_SensorTrimLo_2")->label, "Sensor trimming lower value|de|Sensor Trimmung Anfangswert");
  // The upper trim point shares the upper limit's help, typing errors included.
  EXPECT_EQ(s.computeVar("ST_SensorTrimHi_1")->help, s.computeVar("ST_SensorUpperLimit_1")->help);
  // Only a substring of the shared help is pinned, so spelling inside it must stay as it is.
  EXPECT_NE(s.computeVar("ST_SensorTrimHi_1")->help->find("spezific linearization or Indication of s the"),
            std::string::npos);
  // Only the first 12 characters of this help are pinned.
  EXPECT_EQ(s.computeVar("ST_SensorTrimMinSpan_2")->help->substr(0, 12), "Inidcates th");
  for (int sensor : {1, 2})
    for (auto stem : {"ST_SensorUpperLimit_", "ST_SensorLowerLimit_", "ST_SensorOffset_", "ST_SensorTrim_",
                      "ST_SensorTrimLo_", "ST_SensorTrimHi_", "ST_SensorTrimMinSpan_"}) {
      auto v = s.computeVar(twin(stem, sensor));
      EXPECT_TRUE(v->help) << stem << sensor;
      EXPECT_EQ(v->validity, true) << stem << sensor;
      // None of the four action lists may be set on any of these variables.
      EXPECT_FALSE(v->preEdit || v->postEdit || v->postRead || v->postWrite) << stem << sensor;
      std::vector<int32_t> set;
      // Collects the flags switched on, in stored order. Exactly one, Contained, may be on.
      for (auto [flag, on] : v->flags->flags)
        if (on) set.push_back(flag);
      EXPECT_EQ(set, std::vector<int32_t>{hm::VariableClass::Contained}) << stem << sensor;
    }
}

}  // namespace
