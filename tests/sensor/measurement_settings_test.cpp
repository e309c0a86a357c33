// The measurement unit and the measurement settings.
#include "catalogue/codes.h"
#include "tests/support.h"

namespace {

using hm::Variant;
using test::Loaded;

// The fixture holds one Loaded for the whole test. set writes an integer into the host, so later
// sets within a test overwrite earlier ones.
struct Settings : ::testing::Test {
  Loaded s;
  // Every value goes through Variant::integer, so all settings in this fixture are written as
  // integers.
  void set(const std::string& var, int64_t value) { s.host.set(var, Variant::integer(value)); }
};

TEST_F(Settings, UnitOffersEveryUnitCode) {
  auto v = s.computeVar("MS_Unit_1");
  EXPECT_EQ(test::td(*v).enumUpperBound, 37);
  // The upper bound is 37, and the entries keep the listed order 32, 33, 35, 34, 37, 36.
  EXPECT_EQ(test::entries(*v),
            (std::vector<test::Entry>{
                {32, "°C", ""}, {33, "°F", ""}, {35, "K", ""}, {34, "°R", ""}, {37, "Ohm", ""}, {36, "mV", ""}}));
  EXPECT_FALSE(v->unit.has_value());
}

TEST_F(Settings, UnitActionListsRunInTheHostsOrder) {
  set("STD_UDLOperationCode_1", codes::UdlOperation::InitiateUpload);
  auto v = s.computeVar("MS_Unit_1");
  // preEdit runs offline then online, and postEdit holds four offline pieces in order. The online
  // post-edit method sits in postWrite, and postRead stays unset.
  EXPECT_EQ(test::methods(v->preEdit),
            (std::vector<std::string>{"pre_edit_MS_Unit_1_offline", "pre_edit_MS_Unit_1_online"}));
  EXPECT_EQ(test::methods(v->postEdit),
            (std::vector<std::string>{"post_edit_MS_Unit_1_offline", "post_edit_MS_Unit_1_2_offline",
                                      "post_edit_MS_Unit_1_3_offline", "post_edit_MS_Unit_1_4_offline"}));
  EXPECT_EQ(test::methods(v->postWrite), (std::vector<std::string>{"post_edit_MS_Unit_1_online"}));
  EXPECT_EQ(v->postRead, nullptr);

  // Each goes in front of the list, so the last piece is added first.
  auto trace = s.traceOf("MS_Unit_1");
  // Seven adds in all: two pre-edit, four post-edit and one post-write. Because each add goes to
  // the front, add index 2 carries the _4 piece and index 5 the unnumbered one.
  auto adds = test::filter(trace, "IDDReferenceList.Add");
  // The ASSERT guards the indexed checks of adds 2 and 5.
  ASSERT_EQ(adds.size(), 7u);
  EXPECT_EQ(adds[2], "IDDReferenceList.Add(IDDItemRef(post_edit_MS_Unit_1_4_offline,4), 1, 0)");
  EXPECT_EQ(adds[5], "IDDReferenceList.Add(IDDItemRef(post_edit_MS_Unit_1_offline,4), 1, 0)");
}

TEST_F(Settings, UnitActionListsAreEmptyWhileDownloadingToAnIdenticalDevice) {
  set("STD_UDLOperationCode_1", codes::UdlOperation::DownloadToIdenticalDevice);
  auto v = s.computeVar("MS_Unit_1");
  // Each list must be set and empty; comparing against an empty vector tells this apart from an
  // unset list.
  for (auto* list : {&v->preEdit, &v->postEdit, &v->postWrite})
    EXPECT_EQ(test::methods(*list), std::vector<std::string>{});  // set, and empty
  // The upload/download code is read exactly three times while computing the unit.
  EXPECT_EQ(test::reads(s.traceOf("MS_Unit_1"), "STD_UDLOperationCode_1"), 3u);

  set("STD_UDLOperationCode_1", codes::UdlOperation::TerminateUpDownload);
  // After the terminate code, the full lists return with sizes 2, 4 and 1.
  v = s.computeVar("MS_Unit_1");
  EXPECT_EQ(test::methods(v->postEdit)->size(), 4u);
  EXPECT_EQ(test::methods(v->preEdit)->size(), 2u);
  EXPECT_EQ(test::methods(v->postWrite)->size(), 1u);
}

TEST_F(Settings, SetPointAndDriftModeNeedBothSensors) {
  struct Case {
    int64_t type1, type2;
    bool writable;
  };
  // Threshold and drift mode are writable only when neither sensor has type 251; types 0 and 0
  // count as present. The unit and mains filter stay writable throughout.
  for (auto c :
       std::vector<Case>{{12, 131, true}, {251, 131, false}, {12, 251, false}, {251, 251, false}, {0, 0, true}}) {
    set("ST_SensorType_1", c.type1);
    set("ST_SensorType_2", c.type2);
    for (auto name : {"MS_ThresholdValue_1", "MS_DriftMode_1"})
      EXPECT_EQ(test::writable(*s.computeVar(name)), c.writable) << name << " " << c.type1 << "/" << c.type2;
    for (auto name : {"MS_Unit_1", "MS_MainsFilter_1"}) EXPECT_TRUE(test::writable(*s.computeVar(name))) << name;
  }
}

TEST_F(Settings, DriftCategoryAndSetPointNeedDriftMonitoring) {
  struct Case {
    int64_t mode;
    bool writable;
  };
  // Category and drift value are writable unless the drift mode is 12, the Off entry checked in
  // AlarmCategoriesOfferedPerSetting.
  for (auto c : std::vector<Case>{{12, false}, {0, true}, {1, true}, {13, true}}) {
    set("MS_DriftMode_1", c.mode);
    for (auto name : {"MS_DriftAlarmCategory_1", "MS_DriftValue_1"}) {
      auto v = s.computeVar(name);
      EXPECT_TRUE(v->handlingRead.value_or(false));
      EXPECT_EQ(test::writable(*v), c.writable) << name << " " << c.mode;
    }
  }
}

TEST_F(Settings, SetPointLimitsAreTheCurrentDeviceVariable6Limits) {
  struct Case {
    float lower, upper;
  };
  // The third case has lower above upper. The bounds are still lower - 0.001 and upper + 0.001,
  // e.g. 300.0f gives r8(299.999) as min and 100.0f gives r8(100.001) as max.
  for (auto c : std::vector<Case>{{-50.5f, 200.25f}, {-200.0f, 850.0f}, {300.0f, 100.0f}}) {
    s.host.set("DV_Var6_LowerLimit_1", Variant::r4(c.lower));
    s.host.set("DV_Var6_UpperLimit_1", Variant::r4(c.upper));
    auto& td = test::td(*s.computeVar("MS_ThresholdValue_1"));
    // The float is widened to double before subtracting, so the expectation matches the float
    // rounding.
    EXPECT_EQ(td.minValue, Variant::r8(static_cast<double>(c.lower) - 0.001)) << c.lower;
    // Nothing checks the order of the two limits.
    EXPECT_EQ(td.maxValue, Variant::r8(static_cast<double>(c.upper) + 0.001)) << c.upper;
  }
  // Each device-variable limit is read exactly once per computation.
  auto trace = s.traceOf("MS_ThresholdValue_1");
  EXPECT_EQ(test::reads(trace, "DV_Var6_LowerLimit_1"), 1u);
  EXPECT_EQ(test::reads(trace, "DV_Var6_UpperLimit_1"), 1u);
}

TEST_F(Settings, DriftSetPointLimitsAndUnitFollowTheMeasurementUnit) {
  struct Case {
    int64_t unit;
    double lower, upper;
    const char* text;
  };
  // °F and °R scale both limits by 1.8: 1.8 and 1798.2, which is 999 × 1.8. Widened by 0.001 they
  // become 1.799 and 1798.201.
  for (auto c : std::vector<Case>{{32, 1, 999, "°C"},
                                  {33, 1.8, 1798.2, "°F"},
                                  {35, 1, 999, "K"},
                                  {36, 1, 999, "mV"},
                                  {37, 1, 999, "Ohm"},
                                  {34, 1.8, 1798.2, "°R"}}) {
    set("MS_Unit_1", c.unit);
    // The threshold value shares the drift value's unit text, checked just below.
    auto v = s.computeVar("MS_DriftValue_1");
    EXPECT_EQ(test::td(*v).minValue, Variant::r8(c.lower - 0.001)) << c.unit;
    EXPECT_EQ(test::td(*v).maxValue, Variant::r8(c.upper + 0.001)) << c.unit;
    EXPECT_EQ(v->unit, c.text) << c.unit;
    EXPECT_EQ(s.computeVar("MS_ThresholdValue_1")->unit, c.text) << c.unit;
  }
  // An unknown unit leaves both limits at the integer 1, not widened.
  for (int64_t unknown : {0, 31, 38}) {
    set("MS_Unit_1", unknown);
    // Unknown units give integer bounds both equal to 1 and an empty unit text.
    auto v = s.computeVar("MS_DriftValue_1");
    EXPECT_EQ(test::td(*v).minValue, Variant::i2(1)) << unknown;
    EXPECT_EQ(test::td(*v).maxValue, Variant::i2(1)) << unknown;
    EXPECT_EQ(v->unit, "") << unknown;
  }
}

TEST_F(Settings, CorrosionDetectionNeedsFourWireResistanceOrAThermocouple) {
  using namespace codes::SensorConnection;
  struct Case {
    const char* what;
    int64_t type1, connection1, type2;
    bool writable;
  };
  // Writable only with a four-wire resistance type on sensor 1, or with a thermocouple type on
  // either sensor, as the case names give them. A resistance type on sensor 2 does not count.
  for (auto c : std::vector<Case>{
           {"3-wire resistance", 12, ThreeWire, 251, false},
           {"4-wire resistance", 12, FourWire, 251, true},
           {"4-wire, last resistance code", 2, FourWire, 251, true},
           {"2-wire resistance", 240, TwoWire, 0, false},
           {"thermocouple on 1", 133, TwoWire, 251, true},
           {"thermocouple on 2", 251, FourWire, 136, true},
           {"last thermocouple code on 2", 12, ThreeWire, 143, true},
           {"millivolt is no resistance", 129, FourWire, 251, false},
           {"resistance on 2 does not count", 251, FourWire, 12, false},
           {"no sensors", 251, FourWire, 251, false},
       }) {
    set("ST_SensorType_1", c.type1);
    set("ST_SensorConnection_1", c.connection1);
    set("ST_SensorType_2", c.type2);
    auto trace = s.traceOf("MS_CorrosionDetection_1");
    auto v = s.host.find<th::Variable>(hm::ItemKind::Variable, "MS_CorrosionDetection_1");
    EXPECT_EQ(test::writable(*v), c.writable) << c.what;
    // Every comparison reads its variable, whatever the outcome.
    EXPECT_EQ(test::reads(trace, "ST_SensorType_1"), 19u + 13u) << c.what;
    EXPECT_EQ(test::reads(trace, "ST_SensorConnection_1"), 1u) << c.what;
    EXPECT_EQ(test::reads(trace, "ST_SensorType_2"), 13u) << c.what;
  }
}

TEST_F(Settings, AlarmCategoriesOfferedPerSetting) {
  auto drift = s.computeVar("MS_DriftAlarmCategory_1");
  EXPECT_EQ(test::td(*drift).enumUpperBound, 8);
  EXPECT_EQ(test::entries(*drift),
            (std::vector<test::Entry>{{8, "Out of specification (S)|de|Außerhalb der Spezifikation (S)", ""},
                                      {4, "Maintenance required (M)|de|Wartungsbedarf (M)", ""},
                                      {1, "Failure (F)|de|Ausfall (F)", ""}}));
  auto corrosion = s.computeVar("MS_CorrosionDetection_1");
  EXPECT_EQ(test::td(*corrosion).enumUpperBound, 4);
  // Corrosion detection offers only 4 then 1, with upper bound 4.
  EXPECT_EQ(test::offered(*corrosion), (std::vector<int32_t>{4, 1}));

  auto mode = s.computeVar("MS_DriftMode_1");
  // The drift mode's upper bound is 12, the Off entry, which is listed first.
  EXPECT_EQ(test::td(*mode).enumUpperBound, 12);
  EXPECT_EQ(test::entries(*mode), (std::vector<test::Entry>{{12, "Off|de|Aus", ""},
                                                            {0, "Out band (drift)|de|Überschreitung (Drift)", ""},
                                                            {1, "In band|de|Unterschreitung", ""}}));
  auto filter = s.computeVar("MS_MainsFilter_1");
  EXPECT_EQ(test::td(*filter).enumUpperBound, 1);
  EXPECT_EQ(test::entries(*filter), (std::vector<test::Entry>{{0, "50 Hz", ""}, {1, "60 Hz", ""}}));
}

TEST_F(Settings, ThresholdWorkingValuesAreLocalAndBare) {
  for (auto name : {"MS_EDDOnlyThresholdMaxValue_1", "MS_EDDOnlyThresholdMinValue_1"}) {
    auto v = s.computeVar(name);
    auto& td = test::td(*v);
    // Both working values carry class flag 12, are read-only and have no limits, help or unit.
    EXPECT_EQ(test::classFlags(*v), std::vector<int32_t>{12}) << name;
    EXPECT_TRUE(test::readOnly(*v)) << name;
    EXPECT_EQ(td.displayFormat, ".2f") << name;
    EXPECT_EQ(td.editFormat, "%G") << name;
    EXPECT_FALSE(td.minValue.has_value()) << name;
    EXPECT_FALSE(v->help.has_value()) << name;
    EXPECT_FALSE(v->unit.has_value()) << name;
  }
  // The label is a bare name without a translated part.
  EXPECT_EQ(s.computeVar("MS_EDDOnlyThresholdMinValue_1")->label, "EDDOnlyThresholdMinValue");
}

TEST_F(Settings, HelpTextsKeepTheirOddities) {
  // The drift-mode help is pinned exactly, including its spelling and the doubled space in the
  // German part.
  EXPECT_EQ(s.computeVar("MS_DriftMode_1")->help,
            "Selection of wether the device reacts to an over- or undercut of the drift/difference Setting of "
            "point.|de|Auswahl, ob das Gerät auf eine Über- oder Unterschreitung  des Drift-/Differenzgrenzwerts "
            "reagiert.");
  EXPECT_NE(s.computeVar("MS_DriftAlarmCategory_1")->help->find("wie das Gerät bei  Drift-"), std::string::npos);
  EXPECT_EQ(s.computeVar("MS_ThresholdValue_1")->label, "Sensor switch set point|de|Sensorumschaltung Grenzwert");
}

}  // namespace
