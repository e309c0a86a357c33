// HART output settings through the stand-in host.
#include "tests/support.h"

namespace {

using test::Loaded;

// The sixteen HART output variables that every test below walks through.
const std::vector<std::string> kHartOutput = {
    "HO_BurstCtrl_1", "HO_DateCode_1",          "HO_Descriptor_1",      "HO_DeviceType_1",
    "HO_Message_1",   "HO_MinNrPreambleResp_1", "HO_PollingAddress_1",  "HO_ConfigChanged_1",
    "HO_RevDevice_1", "HO_RevHART_1",           "HO_RevisionHW_1",      "HO_RevSW_1",
    "HO_Tag_1",       "HO_BurstCmd_1",          "HO_LoopCurrentMode_1", "HO_finalAssemblyNumber_1"};

// The eight names writable in every online mode.
bool writableAlways(const std::string& n) {
  for (auto w : {"HO_BurstCtrl_1", "HO_Descriptor_1", "HO_Message_1", "HO_MinNrPreambleResp_1", "HO_Tag_1",
                 "HO_BurstCmd_1", "HO_LoopCurrentMode_1", "HO_finalAssemblyNumber_1"})
    if (n == w) return true;
  return false;
}
// These two are writable only while the online mode is 1.
bool writableOnline(const std::string& n) { return n == "HO_DateCode_1" || n == "HO_PollingAddress_1"; }

// A fresh session is used per mode. Only the two mode-dependent variables read a host variable,
// exactly once, and none of the sixteen carries action lists.
TEST(HartOutput, WriteAccessFollowsTheOnlineMode) {
  for (int mode : {0, 1, 2}) {
    Loaded s;
    s.host.set("__QVT__OnlineMode", hm::Variant::integer(mode));
    for (auto& name : kHartOutput) {
      auto v = s.computeVar(name);
      // For example, HO_DateCode_1 in mode 2 is not always writable and the mode is not 1, so it
      // must be read-only.
      bool expectWrite = writableAlways(name) || (writableOnline(name) && mode == 1);
      EXPECT_EQ(v->handlingRead, true) << name << " mode " << mode;
      EXPECT_EQ(v->handlingWrite, expectWrite) << name << " mode " << mode;
      auto reads = test::filter(s.traceOf(name), "IDDKernel.GetVariable");
      EXPECT_EQ(reads.size(), writableOnline(name) ? 1u : 0u) << name;
      EXPECT_FALSE(v->preEdit || v->postEdit || v->postRead || v->postWrite) << name;
    }
  }
}

// Bounds are typed by size: 16777215 lies beyond the int16 range and so is an i4, and the final
// assembly number takes 3 bytes. HO_DeviceType_1 has min equal to max, allowing only 204. The
// three revision variables carry no bounds.
TEST(HartOutput, NumberLimits) {
  struct Case {
    std::string name;
    std::optional<hm::Variant> min, max;
    int16_t size;
  };
  using hm::Variant;
  for (auto& c : std::vector<Case>{
           {"HO_DeviceType_1", Variant::i2(204), Variant::i2(204), 1},
           {"HO_MinNrPreambleResp_1", Variant::i2(2), Variant::i2(20), 1},
           {"HO_PollingAddress_1", Variant::i2(0), Variant::i2(63), 1},
           {"HO_RevisionHW_1", Variant::i2(0), Variant::i2(255), 1},
           {"HO_finalAssemblyNumber_1", Variant::i2(0), Variant::i4(16777215), 3},
           {"HO_RevDevice_1", std::nullopt, std::nullopt, 1},
           {"HO_RevHART_1", std::nullopt, std::nullopt, 1},
           {"HO_RevSW_1", std::nullopt, std::nullopt, 1},
       }) {
    Loaded s;
    auto& td = test::td(*s.computeVar(c.name));
    EXPECT_EQ(td.typeCode, static_cast<int32_t>(hm::VariableType::Unsigned)) << c.name;
    EXPECT_EQ(td.size, c.size) << c.name;
    EXPECT_EQ(td.minValue, c.min) << c.name;
    EXPECT_EQ(td.maxValue, c.max) << c.name;
    EXPECT_EQ(td.scaling, Variant::i2(1)) << c.name;
    EXPECT_EQ(td.editFormat, "%G") << c.name;
    // Only the device type displays with ".0x"; all the others use "%G" for display and edit.
    EXPECT_EQ(td.displayFormat, c.name == "HO_DeviceType_1" ? ".0x" : "%G") << c.name;
  }
}

// In every online mode this variable is read-only and bit-enumerated with masks 1 and 2. It has no
// plain entries and no plain bound.
TEST(HartOutput, ConfigChangedIsABitEnumeration) {
  for (int mode : {0, 1, 2}) {
    Loaded s;
    s.host.set("__QVT__OnlineMode", hm::Variant::integer(mode));
    auto v = s.computeVar("HO_ConfigChanged_1");
    auto& td = test::td(*v);
    EXPECT_TRUE(test::readOnly(*v)) << mode;
    EXPECT_EQ(td.typeCode, static_cast<int32_t>(hm::VariableType::BitEnumerated));
    EXPECT_EQ(td.bitEnumUpperBound, 2);
    EXPECT_FALSE(td.enumUpperBound);
    EXPECT_TRUE(td.entries.empty());
    ASSERT_EQ(td.bitEntries.size(), 2u);
    struct Bit {
      int32_t mask;
      std::string text;
    };
    std::vector<Bit> expected{{1, "Primary master|de|Primärer Master"}, {2, "Secondary master|de|Sekundärer Master"}};
    for (size_t i = 0; i < expected.size(); ++i) {
      // Each bit entry's mask and the entry's own value must agree, with an empty help and no
      // status class.
      auto& [mask, entry] = td.bitEntries[i];
      auto& e = dynamic_cast<th::BitEnumEntry&>(*entry);
      EXPECT_EQ(mask, expected[i].mask);
      EXPECT_EQ(e.value, expected[i].mask);
      EXPECT_EQ(e.description, expected[i].text);
      EXPECT_EQ(e.help, "");
      EXPECT_FALSE(e.statusClass);
    }
    // Collects the flags that are on; the result must be exactly Dynamic, so any other flag that
    // is set fails the test.
    std::vector<int32_t> set;
    for (auto [flag, on] : v->flags->flags)
      if (on) set.push_back(flag);
    EXPECT_EQ(set, std::vector<int32_t>{hm::VariableClass::Dynamic});
  }
}

// The upper bound equals the largest offered value; for example, HO_BurstCmd_1 offers 1, 2, 3, 9
// and 33, with bound 33.
TEST(HartOutput, Enumerations) {
  struct Case {
    std::string name;
    int32_t upperBound;
    std::vector<int32_t> values;
  };
  for (auto& c : std::vector<Case>{{"HO_BurstCtrl_1", 1, {0, 1}},
                                   {"HO_BurstCmd_1", 33, {1, 2, 3, 9, 33}},
                                   {"HO_LoopCurrentMode_1", 1, {0, 1}}}) {
    Loaded s;
    auto v = s.computeVar(c.name);
    EXPECT_EQ(test::td(*v).enumUpperBound, c.upperBound) << c.name;
    EXPECT_EQ(test::offered(*v), c.values) << c.name;
  }
  Loaded s;
  EXPECT_EQ(test::entryText(*s.computeVar("HO_BurstCmd_1"), 33), "Command 33|de|Kommando 33");
  EXPECT_EQ(test::entryText(*s.computeVar("HO_LoopCurrentMode_1"), 0), "Disabled|de|Deaktiviert");
}

// In one session, each variable's host help is preset just before its own computation. Two
// variables keep the host text, and the other fourteen overwrite it with an empty string.
TEST(HartOutput, TwoLeaveTheHostsHelpTheOthersWriteItEmpty) {
  Loaded s;
  for (auto& name : kHartOutput) {
    s.host.find<th::Variable>(hm::ItemKind::Variable, name)->help = "held by the host";
    bool keeps = name == "HO_LoopCurrentMode_1" || name == "HO_finalAssemblyNumber_1";
    EXPECT_EQ(s.computeVar(name)->help, keeps ? "held by the host" : "") << name;
  }
}

// Labels vary in form: RevSW loses both prefix and suffix, two keep the prefix and lose only "_1",
// and the tag has a translated pair.
TEST(HartOutput, BareLabelsAndTextSizes) {
  Loaded s;
  EXPECT_EQ(s.computeVar("HO_RevSW_1")->label, "RevSW");
  EXPECT_EQ(s.computeVar("HO_LoopCurrentMode_1")->label, "HO_LoopCurrentMode");
  EXPECT_EQ(s.computeVar("HO_finalAssemblyNumber_1")->label, "HO_finalAssemblyNumber");
  EXPECT_EQ(s.computeVar("HO_Tag_1")->label, "HART short tag|de|HART-Kurzbeschreibung");
  struct Case {
    std::string name;
    hm::VariableType type;
    int16_t size;
  };
  // The date code is plain Ascii of 10 characters; the other three texts are PackedAscii of 16, 32
  // and 8.
  for (auto& c : std::vector<Case>{{"HO_DateCode_1", hm::VariableType::Ascii, 10},
                                   {"HO_Descriptor_1", hm::VariableType::PackedAscii, 16},
                                   {"HO_Message_1", hm::VariableType::PackedAscii, 32},
                                   {"HO_Tag_1", hm::VariableType::PackedAscii, 8}}) {
    auto& td = test::td(*s.computeVar(c.name));
    EXPECT_EQ(td.typeCode, static_cast<int32_t>(c.type)) << c.name;
    EXPECT_EQ(td.size, c.size) << c.name;
  }
}

}  // namespace
