// The local display's variables through the stand-in host.
#include "catalogue/codes.h"
#include "tests/support.h"

namespace {

using test::Loaded;
using Values = std::vector<int32_t>;
// NoSensor marks an empty sensor slot, and kPt100 is the only fitted sensor type these cases use.
constexpr int64_t kNoSensor = codes::SensorType::NoSensor;
constexpr int64_t kPt100 = 12;

// Build the host names of selector n and decimal places n; for example, selector(2) is
// "DISPLAY_ValSelector2_1".
std::string selector(int n) { return "DISPLAY_ValSelector" + std::to_string(n) + "_1"; }
std::string decimals(int n) { return "DISPLAY_DecimalPlaces" + std::to_string(n) + "_1"; }

// Entry 0 is offered only when sensor 1 is fitted, and entry 1 only when sensor 2 is fitted.
// Entries 13, 10, 11 and 2 are always offered, and 12 only for selectors 2 and 3, placed first.
// The enumeration bound stays 13 even when fewer entries are offered.
TEST(Display, SelectorsOfferWhatIsFitted) {
  struct Case {
    int64_t sensor1, sensor2;
    int n;
    Values expected;
  };
  for (auto& c : std::vector<Case>{
           {kPt100, kPt100, 1, {13, 0, 1, 10, 11, 2}},
           {kNoSensor, kPt100, 1, {13, 1, 10, 11, 2}},
           {kPt100, kNoSensor, 1, {13, 0, 10, 11, 2}},
           {kNoSensor, kNoSensor, 1, {13, 10, 11, 2}},
           {kPt100, kPt100, 2, {12, 13, 0, 1, 10, 11, 2}},
           {kNoSensor, kPt100, 2, {12, 13, 1, 10, 11, 2}},
           {kPt100, kNoSensor, 3, {12, 13, 0, 10, 11, 2}},
           {kNoSensor, kNoSensor, 2, {12, 13, 10, 11, 2}},
           {kNoSensor, kNoSensor, 3, {12, 13, 10, 11, 2}},
       }) {
    Loaded s;  // fresh: entries stored by an earlier call would stay
    s.host.set("ST_SensorType_1", hm::Variant::integer(c.sensor1));
    s.host.set("ST_SensorType_2", hm::Variant::integer(c.sensor2));
    auto v = s.computeVar(selector(c.n));
    // Tags each failure with the selector name and both sensor codes.
    auto where = selector(c.n) + " sensors " + std::to_string(c.sensor1) + "/" + std::to_string(c.sensor2);
    EXPECT_EQ(test::offered(*v), c.expected) << where;
    EXPECT_EQ(test::td(*v).enumUpperBound, 13) << where;
    EXPECT_EQ(test::td(*v).size, 1) << where;
    EXPECT_TRUE(test::writable(*v)) << where;
  }
}

// The first computation stores entry 0 while sensor 1 is fitted. Once the sensor is removed, the
// next call no longer offers entry 0, yet the stored entry text stays readable from the
// descriptor.
TEST(Display, ASensorEntryOutlivesTheSensorInTheDescriptor) {
  Loaded s;
  s.host.set("ST_SensorType_1", hm::Variant::integer(kPt100));
  s.computeVar(selector(1));
  s.host.set("ST_SensorType_1", hm::Variant::integer(kNoSensor));
  auto lines = s.traceOf(selector(1));
  EXPECT_TRUE(test::filter(lines, "putref_EnumValue(0,").empty());                    // not offered by this call
  EXPECT_EQ(test::entryText(*s.computeVar(selector(1)), 0), "Sensor 1|de|Sensor 1");  // nor removed
}

// Entry texts, labels and helps are "English|de|German" strings matched verbatim, trailing blanks
// included, as in "Output current ".
TEST(Display, EntryTextsAndHelps) {
  Loaded s;
  auto sel1 = s.computeVar(selector(1));
  auto sel2 = s.computeVar(selector(2));
  EXPECT_EQ(test::entryText(*sel2, 12), "Off|de|Aus");
  EXPECT_EQ(test::entryText(*sel1, 10), "Output current |de|Ausgangsstrom ");
  EXPECT_EQ(test::entryText(*sel1, 11), "Percent of range|de|% Messspanne");
  EXPECT_EQ(sel1->label, "Value 1 display|de|1. Anzeigewert");
  EXPECT_EQ(sel1->help->back(), ' ');  // selector 1's help ends in a blank, the others do not
  // Selector 1's help is selector 2's help plus one blank, and selector 3 shares selector 2's help
  // exactly.
  EXPECT_EQ(*sel1->help, *sel2->help + " ");
  EXPECT_EQ(s.computeVar(selector(3))->help, sel2->help);

  auto dp1 = s.computeVar(decimals(1));
  auto dp3 = s.computeVar(decimals(3));
  EXPECT_EQ(dp3->label, "Decimal places 3|de|3. Nachkommastellen");
  // Only fragments are pinned, with find, but the double blank in "Geräts.  Bei" must survive
  // unchanged.
  EXPECT_NE(dp1->help->find("for the display value. For the selction"), std::string::npos);
  EXPECT_NE(dp3->help->find("for the display value 3. For"), std::string::npos);
  EXPECT_NE(dp3->help->find("für den 3. Anzeigewert"), std::string::npos);
  EXPECT_NE(dp3->help->find("Geräts.  Bei der Auswahl"), std::string::npos);
  // Decimal places offer 255 first, then 0 to 4; the bound is 255, the largest code, not the entry
  // count.
  EXPECT_EQ(test::offered(*dp1), (Values{255, 0, 1, 2, 3, 4}));
  EXPECT_EQ(test::entryText(*dp1, 255), "Automatic|de|Automatisch");
  EXPECT_EQ(test::entryText(*dp1, 4), "x.xxxx");
  EXPECT_EQ(test::td(*dp1).enumUpperBound, 255);
}

// Decimal places n turn read-only only while selector n holds 12. Selector 1 offers no such entry,
// so 12 leaves it writable. An unknown value such as 99, or an unset selector, also leaves it
// writable.
TEST(Display, DecimalPlacesAreReadOnlyWhileTheirValueIsOff) {
  struct Case {
    int n;
    std::optional<int64_t> selectorValue;
    bool writable;
  };
  for (auto& c : std::vector<Case>{
           {1, 12, true},  // selector 1 has no "off"
           {2, 12, false},
           {2, 13, true},
           {2, 99, true},  // a value without an entry
           {2, std::nullopt, true},
           {3, 12, false},
           {3, 0, true},
       }) {
    Loaded s;
    // For the unset case nothing is written, so the computation sees a fresh session's value.
    if (c.selectorValue) s.host.set(selector(c.n), hm::Variant::integer(*c.selectorValue));
    auto v = s.computeVar(decimals(c.n));
    // -1 marks the unset selector in failure messages.
    auto where = decimals(c.n) + " selector " + std::to_string(c.selectorValue.value_or(-1));
    EXPECT_EQ(v->handlingRead, true) << where;
    EXPECT_EQ(v->handlingWrite, c.writable) << where;
  }
}

// Decimal places 2 turn read-only while decimal places 3 stay writable, so each decimal places
// variable follows only its own selector.
TEST(Display, OneSelectorDoesNotGovernAnothersDecimalPlaces) {
  Loaded s;
  s.host.set(selector(2), hm::Variant::integer(codes::DisplayValue::Off));
  EXPECT_TRUE(test::writable(*s.computeVar(decimals(3))));
  EXPECT_TRUE(test::readOnly(*s.computeVar(decimals(2))));
}

// Each selector and operation code gets a fresh session. Only DownloadToIdenticalDevice empties
// post_edit; InitiateUpload and 0 keep the offline method and then the online method, in that
// order.
TEST(Display, SelectorEditActionsCloseWhileADownloadRuns) {
  for (int n : {1, 2, 3}) {
    for (auto [code, open] :
         std::vector<std::pair<int64_t, bool>>{{codes::UdlOperation::DownloadToIdenticalDevice, false},
                                               {codes::UdlOperation::InitiateUpload, true},
                                               {0, true}}) {
      Loaded s;
      s.host.set("STD_UDLOperationCode_1", hm::Variant::integer(code));
      auto v = s.computeVar(selector(n));
      std::vector<std::string> expected;
      // When closed, the expected list stays empty: the list is handed over empty rather than left
      // out.
      if (open) expected = {"post_edit_" + selector(n) + "_offline", "post_edit_" + selector(n) + "_online"};
      EXPECT_EQ(test::methods(v->postEdit), expected) << selector(n) << " code " << code;
      EXPECT_FALSE(v->preEdit);
      EXPECT_FALSE(v->postRead);
      EXPECT_FALSE(v->postWrite);
    }
  }
}

// Decimal places and the two remaining display variables carry no action lists. AlternatingTime
// and Format are also writable, and computing them reads no host variable at all.
TEST(Display, OtherDisplayVariablesHaveNoActionLists) {
  Loaded s;
  for (int n : {1, 2, 3}) {
    auto v = s.computeVar(decimals(n));
    EXPECT_FALSE(v->preEdit || v->postEdit || v->postRead || v->postWrite) << decimals(n);
  }
  for (std::string name : {"DISPLAY_AlternatingTime_1", "DISPLAY_Format_1"}) {
    auto v = s.computeVar(name);
    EXPECT_FALSE(v->preEdit || v->postEdit || v->postRead || v->postWrite) << name;
    EXPECT_TRUE(test::writable(*v)) << name;
    EXPECT_TRUE(test::filter(s.traceOf(name), "GetVariable").empty()) << name;
  }
}

// Alternating time is unsigned, bounded 4 to 20 as 2-byte values, with unit "s"; Format offers
// exactly 0 and 1.
TEST(Display, AlternatingTimeIsFourToTwentySeconds) {
  Loaded s;
  auto v = s.computeVar("DISPLAY_AlternatingTime_1");
  auto& td = test::td(*v);
  EXPECT_EQ(td.typeCode, static_cast<int32_t>(hm::VariableType::Unsigned));
  EXPECT_EQ(td.minValue, hm::Variant::i2(4));
  EXPECT_EQ(td.maxValue, hm::Variant::i2(20));
  EXPECT_EQ(v->unit, "s");
  auto format = s.computeVar("DISPLAY_Format_1");
  EXPECT_EQ(test::offered(*format), (Values{0, 1}));
  EXPECT_EQ(test::entryText(*format, 1), "Value + Bargraph|de|Wert + Bargraph");
}

}  // namespace
