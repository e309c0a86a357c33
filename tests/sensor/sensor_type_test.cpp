// The sensor-type selectors: offers by measurement unit and sensor 1's wiring, the action lists.
#include "tests/support.h"

namespace {

using hm::Variant;
using test::Loaded;

// The full offer list in the order the procedure stores its entries; test::offered reads entries
// in first-stored order, so these comparisons check order as well as membership.
const std::vector<int32_t> kTemperatureOffers = {12,  13,  14,  15,  22,  72,  73,  248, 249, 131,
                                                 132, 133, 134, 136, 137, 138, 139, 140, 141, 142,
                                                 143, 241, 242, 243, 244, 245, 3,   240, 247, 251};
// The subset sensor 2 keeps when sensor 1's connection is 4 and the unit would otherwise give the
// full list; 251 still comes last.
const std::vector<int32_t> kThermocouplesOnly = {131, 132, 133, 134, 136, 137, 138, 139, 140, 141, 142, 143, 251};

// Each case sets MS_Unit_1, and ST_SensorConnection_1 when given, computes one of the two
// selectors, and checks the offers together with the type attributes that stay the same in every
// case.
TEST(SensorType, OffersFollowTheUnitAndSensorOnesWiring) {
  struct Case {
    int sensor;
    int64_t unit;
    int64_t connection1;  // 0: left unset
    std::vector<int32_t> expected;
  };
  // Reading the table: sensor 1 follows only the unit, with 32 to 35 giving the full list, 37 and
  // 36 short lists and any other unit 251 alone. Sensor 2 follows the same rule under connections
  // 2 and 3. Under connection 4, units 32 to 35 shrink to thermocouples, 37 falls back to 251
  // alone and 36 is unchanged.
  const std::vector<Case> cases = {
      {1, 32, 0, kTemperatureOffers},
      {1, 33, 0, kTemperatureOffers},
      {1, 34, 0, kTemperatureOffers},
      {1, 35, 0, kTemperatureOffers},
      {1, 37, 0, {1, 2, 251}},
      {1, 36, 0, {129, 251}},
      {1, 0, 0, {251}},
      {1, 38, 0, {251}},
      {1, 32, 4, kTemperatureOffers},  // sensor 1 never looks at its own wiring
      {2, 32, 2, kTemperatureOffers},
      {2, 35, 3, kTemperatureOffers},
      {2, 37, 3, {1, 2, 251}},
      {2, 36, 2, {129, 251}},
      {2, 35, 4, kThermocouplesOnly},
      {2, 33, 4, kThermocouplesOnly},
      {2, 37, 4, {251}},
      {2, 36, 4, {129, 251}},
      {2, 0, 4, {251}},
  };
  for (auto& c : cases) {
    Loaded s;  // entries stay in a descriptor once stored, so every state starts from a fresh host
    s.host.set("MS_Unit_1", Variant::integer(c.unit));
    // A zero connection leaves the variable untouched on the host, rather than setting it to 0.
    if (c.connection1) s.host.set("ST_SensorConnection_1", Variant::integer(c.connection1));
    auto v = s.computeVar("ST_SensorType_" + std::to_string(c.sensor));
    // The trace is opened after the computation, so only the expectations below carry the case
    // text.
    SCOPED_TRACE("sensor " + std::to_string(c.sensor) + " unit " + std::to_string(c.unit) + " connection " +
                 std::to_string(c.connection1));
    EXPECT_EQ(test::offered(*v), c.expected);
    EXPECT_EQ(test::td(*v).enumUpperBound, 4452);
    EXPECT_EQ(test::td(*v).typeCode, static_cast<int32_t>(hm::VariableType::Enumerated));
    EXPECT_EQ(test::td(*v).size, 1);
    EXPECT_EQ(v->handlingWrite, true);
  }
}

TEST(SensorType, EntryTextsKeepTheirOddities) {
  Loaded s;
  s.host.set("MS_Unit_1", Variant::integer(32));
  auto v = s.computeVar("ST_SensorType_1");
  EXPECT_EQ(test::entryText(*v, 22), "Pt100 JIS C1604-81  (a=0.003916)");
  EXPECT_EQ(test::entryText(*v, 3), "RTD Platinium (Callendar/van Dusen)|de|RTD Platin (Callendar/van Dusen)");
  EXPECT_EQ(test::entryText(*v, 142), "TC Type L (Fe-CuNi) IEC60584");
  EXPECT_EQ(test::entryText(*v, 251), "No Sensor|de|Kein Sensor");
  // 135 lies inside the thermocouple run but is never offered, so entryText answers its marker.
  EXPECT_EQ(test::entryText(*v, 135), "<not offered>");
  for (auto& [value, e] : test::td(*v).entries) EXPECT_EQ(dynamic_cast<th::EnumEntry&>(*e).help, "") << value;

  EXPECT_EQ(v->label, "Sensor type 1|de|Sensortyp 1");
  EXPECT_EQ(s.computeVar("ST_SensorType_2")->label, "Sensor type 2|de|Sensortyp 2");
  // The two selectors share one help text, while their labels differ only in the sensor number.
  EXPECT_EQ(s.computeVar("ST_SensorType_2")->help, v->help);
}

// For each selector and each operation code, a fresh host checks that all three action lists
// exist, and that they are either all empty or hold method names built from the variable's own
// name.
TEST(SensorType, ActionListsAreGatedByTheDownloadCode) {
  for (int sensor : {1, 2}) {
    const std::string self = "ST_SensorType_" + std::to_string(sensor);
    for (int64_t code : {0, 33116, 33425, 33426}) {
      SCOPED_TRACE(self + " " + std::to_string(code));
      Loaded s;
      s.host.set("STD_UDLOperationCode_1", Variant::integer(code));
      auto v = s.computeVar(self);
      // ASSERT rather than EXPECT, since the methods calls below dereference their optional
      // results.
      ASSERT_TRUE(v->preEdit && v->postEdit && v->postWrite);  // set even while empty
      EXPECT_FALSE(v->postRead);
      // Of the codes tried, only 33426 empties the lists; 0, 33116 and 33425 all leave them
      // filled.
      if (code == 33426) {
        EXPECT_TRUE(test::methods(v->preEdit)->empty());
        EXPECT_TRUE(test::methods(v->postEdit)->empty());
        EXPECT_TRUE(test::methods(v->postWrite)->empty());
      } else {
        EXPECT_EQ(test::methods(v->preEdit),
                  (std::vector<std::string>{"pre_edit_" + self + "_offline", "pre_edit_" + self + "_online"}));
        // The online post-edit method sits in postWrite, so the post-edit pair is split across two
        // lists.
        EXPECT_EQ(test::methods(v->postEdit), std::vector<std::string>{"post_edit_" + self + "_offline"});
        EXPECT_EQ(test::methods(v->postWrite), std::vector<std::string>{"post_edit_" + self + "_online"});
      }
    }
  }
}

// One host is reused: once the lists have been emptied under 33426, a later computation under
// 33114 fills postWrite again instead of keeping the empty list.
TEST(SensorType, ListsRefillOnceTheGateOpensAgain) {
  Loaded s;
  s.host.set("STD_UDLOperationCode_1", Variant::integer(33426));
  EXPECT_TRUE(test::methods(s.computeVar("ST_SensorType_1")->postWrite)->empty());
  s.host.set("STD_UDLOperationCode_1", Variant::integer(33114));
  EXPECT_EQ(test::methods(s.computeVar("ST_SensorType_1")->postWrite),
            std::vector<std::string>{"post_edit_ST_SensorType_1_online"});
}

// Counts the kernel reads during one computation of sensor 2 and checks their order at both ends;
// repeated operands show up as repeated reads, so values are fetched again each time rather than
// kept.
TEST(SensorType, SensorTwoReadsEveryOperandAnew) {
  Loaded s;
  s.host.set("MS_Unit_1", Variant::integer(32));
  auto reads = test::filter(s.traceOf("ST_SensorType_2"), "IDDKernel.GetVariable");
  // 141 reads with unit 32 and no connection set; the count changes whenever a comparison is added
  // to or dropped from the procedure.
  ASSERT_EQ(reads.size(), 141u);
  auto ref = [](const char* n) { return "IDDKernel.GetVariable(IDDItemRef(" + std::string(n) + ",0))"; };
  // A resistance thermometer: the four unit comparisons, then the connection.
  EXPECT_EQ(std::vector<std::string>(reads.begin(), reads.begin() + 5),
            (std::vector<std::string>{ref("MS_Unit_1"), ref("MS_Unit_1"), ref("MS_Unit_1"), ref("MS_Unit_1"),
                                      ref("ST_SensorConnection_1")}));
  // The resistance measurements read the connection first, then the unit; 129 the unit; then the gates.
  std::vector<std::string> tail(reads.end() - 8, reads.end());
  // The last three reads are all of the operation code that gates the action lists.
  EXPECT_EQ(tail,
            (std::vector<std::string>{ref("ST_SensorConnection_1"), ref("MS_Unit_1"), ref("ST_SensorConnection_1"),
                                      ref("MS_Unit_1"), ref("MS_Unit_1"), ref("STD_UDLOperationCode_1"),
                                      ref("STD_UDLOperationCode_1"), ref("STD_UDLOperationCode_1")}));
}

// Runs the command-line host for sensor 1 with unit 37 and searches its JSON text. The bound and
// the 10...2000 Ohm entry must appear, and entry 12 from the full list must not; the trailing
// comma keeps 129 from matching.
TEST(SensorType, CommandLineShowsTheOffers) {
  int rc = -1;
  auto out = test::ddhost("--set MS_Unit_1=37 var ST_SensorType_1", &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NE(out.find("\"enum_upper_bound\": 4452"), std::string::npos) << out;
  EXPECT_NE(out.find("\"description\": \"10...2000 Ohm\""), std::string::npos) << out;
  EXPECT_EQ(out.find("\"value\": 12,"), std::string::npos) << out;
}

}  // namespace
