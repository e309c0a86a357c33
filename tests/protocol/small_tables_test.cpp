// The six small common tables and the entry texts other variables copy from them.
#include "tests/support.h"

namespace {

using hm::ItemKind;

// A variable that copies entry texts, the table it copies from, the keys it takes in order, and
// whether those keys land in bit entries.
struct Copy {
  std::string variable, table;
  std::vector<int32_t> keys;
  bool bits;
};
const std::vector<Copy> kCopies = {
    {"write_protect", "write_protect_code", {0, 1, 251}, false},
    {"physical_signaling_code", "physical_signaling_codes", {0, 1, 2, 3, 6}, false},
    {"operatingMode", "operating_mode_code", {0}, false},
    {"extended_fld_device_status", "extended_device_status_codes", {1, 2}, true},
    {"loop_current_mode", "loop_current_mode_codes", {0, 1}, false},
    {"device_flags", "flag_assignment", {1, 2, 4, 64, 128}, true},
};

// Linear search over the table's plain entries; nullptr when no entry has the key.
th::EnumEntry* tableEntry(const test::Loaded& s, const std::string& table, int32_t key) {
  for (auto& [k, e] : test::td(*s.host.find<th::Variable>(ItemKind::Variable, table)).entries)
    if (k == key) return dynamic_cast<th::EnumEntry*>(e.get());
  return nullptr;
}

// Key, description and help of what a copying variable stored, plain or bit entries alike.
std::vector<test::Entry> stored(const th::Variable& v) {
  std::vector<test::Entry> out;
  auto& td = test::td(v);
  for (auto& [k, e] : td.entries) {
    auto& en = dynamic_cast<th::EnumEntry&>(*e);
    out.push_back({k, en.description.value_or("<none>"), en.help.value_or("<none>")});
  }
  for (auto& [k, e] : td.bitEntries) {
    auto& en = dynamic_cast<th::BitEnumEntry&>(*e);
    out.push_back({k, en.description.value_or("<none>"), en.help.value_or("<none>")});
  }
  return out;
}

TEST(SmallTables, LocalEnumerationsWithNothingElse) {
  for (auto& c : kCopies) {
    // A fresh session per table, so one table's computation does not leak into the next one's
    // trace.
    test::Loaded s;
    auto trace = s.traceOf(c.table);
    auto v = s.host.find<th::Variable>(ItemKind::Variable, c.table);
    EXPECT_EQ(test::classFlags(*v), std::vector<int32_t>{hm::VariableClass::Local}) << c.table;
    EXPECT_FALSE(v->label || v->help || v->handlingRead || v->handlingWrite || v->validityWritten || v->unit)
        << c.table;
    auto& td = test::td(*v);
    EXPECT_EQ(td.typeCode, static_cast<int32_t>(hm::VariableType::Enumerated)) << c.table;
    EXPECT_EQ(td.size, 1);
    auto keys = test::offered(*v);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << c.table;
    // Keys are sorted, so the upper bound must equal the largest offered key.
    EXPECT_EQ(td.enumUpperBound, keys.back()) << c.table;
    EXPECT_TRUE(test::filter(trace, "IDDKernel.").empty()) << c.table << " reads nothing";
    // One table writes its class flags last, after its entries.
    auto firstClass = std::find(trace.begin(), trace.end(), "IDDVariable.get_Class()") - trace.begin();
    auto typeCode = std::find(trace.begin(), trace.end(), "IDDTypeDescriptor.put_TypeCode(4)") - trace.begin();
    // Only write_protect_code reaches get_Class after putting its type code; the other five do it
    // before.
    EXPECT_EQ(firstClass > typeCode, c.table == "write_protect_code") << c.table;
    EXPECT_EQ(s.varValidity(c.table), false);
  }
}

TEST(CopiedEntryTexts, EachKeyTakesItsTablesDescriptionAndAnEmptyHelp) {
  for (auto& c : kCopies) {
    test::Loaded s;
    auto v = s.computeVar(c.variable);
    std::vector<test::Entry> expected;
    for (auto key : c.keys) {
      auto* t = tableEntry(s, c.table, key);
      ASSERT_TRUE(t) << c.table << " " << key;
      // Help is expected as "", even though the table's own help is not empty.
      expected.push_back({key, *t->description, ""});
    }
    EXPECT_EQ(stored(*v), expected) << c.variable;
  }
  test::Loaded s;
  // The table offers more than the variable takes, and has helps the copy leaves behind.
  EXPECT_EQ(test::offered(*s.computeVar("write_protect_code")), (std::vector<int32_t>{0, 1, 250, 251, 252, 253}));
  EXPECT_NE(tableEntry(s, "write_protect_code", 0)->help, "");
  EXPECT_EQ(test::td(*s.computeVar("write_protect")).enumUpperBound, 251);
  EXPECT_EQ(test::entryText(*s.computeVar("physical_signaling_code"), 2), "RS-485|fr|RS 485|kt|.b.RS-485.e.");
}

TEST(CopiedEntryTexts, EveryEntryLooksItsTextUpAnew) {
  test::Loaded s;
  s.computeVar("write_protect_code");
  auto first = s.traceOf("write_protect");
  auto second = s.traceOf("write_protect");
  EXPECT_EQ(first, second);
  // Three reads, one per key (0, 1 and 251), each looking the table up anew.
  EXPECT_EQ(test::reads(second, "write_protect_code"), 3u);
  auto at = std::find(second.begin(), second.end(), "IDDEnumEntry.put_Value(251)");
  // The entry for 251 is the last to be stored. Its 12 calls look the table up, read the entry's
  // description, put it and an empty help, and then store the entry.
  ASSERT_EQ(second.end() - at, 12);
  EXPECT_EQ(std::vector<std::string>(at, second.end()),
            (std::vector<std::string>{
                "IDDEnumEntry.put_Value(251)", "Factory.New(IDDItemRef)", "IDDItemRef.Init(\"write_protect_code\", 0)",
                "IDDKernel.GetVariable(IDDItemRef(write_protect_code,0))", "IDDVariable.get_AsItem()",
                "IDDItem.get_AsVariable()", "IDDVariable.get_TypeDescriptor()", "IDDTypeDescriptor.get_EnumValue(251)",
                "IDDEnumEntry.get_Description()", "IDDEnumEntry.put_Description(\"None|fr|Néant|de|Kein|kt|nasi\")",
                "IDDEnumEntry.put_Help(\"\")", "IDDTypeDescriptor.putref_EnumValue(251, IDDEnumEntry)"}));

  // The text is whatever the host's table holds at that moment.
  tableEntry(s, "write_protect_code", 1)->description = "Locked";
  // The copy reads the table at computation time, so the changed text shows up at once.
  EXPECT_EQ(test::entryText(*s.computeVar("write_protect"), 1), "Locked");
}

TEST(CopiedEntryTexts, AMissingEntryFailsTheCallAndKeepsWhatCameBefore) {
  test::Loaded s;
  s.computeVar("write_protect_code");
  auto& entries = test::td(*s.host.find<th::Variable>(ItemKind::Variable, "write_protect_code")).entries;
  // Removes key 251 from the table's entries.
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return e.first == 251; }), entries.end());
  try {
    s.computeVar("write_protect");
    FAIL() << "no error";
  } catch (const hm::HostError& e) {
    EXPECT_EQ(std::string(e.what()), "copied entry text: table write_protect_code has no entry 251");
  }
  // Keys 0 and 1 were stored before 251 failed, and they stay.
  EXPECT_EQ(test::offered(*s.host.find<th::Variable>(ItemKind::Variable, "write_protect")),
            (std::vector<int32_t>{0, 1}));

  // A table the host does not hand out at all.
  test::Loaded t;
  // Kind 0 is a variable, matching the kind in IDDItemRef.Init calls.
  t.host.state->registered.erase({0, "flag_assignment"});
  EXPECT_THROW(t.computeVar("device_flags"), hm::HostError);
}

TEST(CopiedEntryTexts, TheHostComputesATableOnceBeforeHandingItOut) {
  test::Loaded s;
  auto trace = s.traceOf("physical_signaling_code");
  auto table = s.host.find<th::Variable>(ItemKind::Variable, "physical_signaling_codes");
  EXPECT_TRUE(table->computed);
  EXPECT_EQ(test::offered(*table), (std::vector<int32_t>{0, 1, 2, 3, 6}));
  // The table's own procedure ran once, inside the first look-up.
  EXPECT_EQ(test::filter(trace, "IDDTypeDescriptor.put_EnumUpperBound(").size(), 2u);
  EXPECT_EQ(test::entryText(*s.computeVar("physical_signaling_code"), 3), "RS-232|fr|RS 232|de|RS-232|kt|.b.RS-232.e.");

  // A condition reads only a value: nothing is computed for it.
  auto condition = s.traceOf("HO_DateCode_1");
  // The condition reads the value once and does not compute the variable, while the label is put
  // once.
  EXPECT_EQ(test::reads(condition, "__QVT__OnlineMode"), 1u);
  EXPECT_FALSE(s.host.find<th::Variable>(ItemKind::Variable, "__QVT__OnlineMode")->computed);
  EXPECT_EQ(test::filter(condition, "put_Label").size(), 1u);
}

TEST(CopiedEntryTexts, CommandLineComputesTheTableItself) {
  int rc = -1;
  // A 0 exit code: the command line computes the table itself before the copy.
  auto out = test::ddhost("var write_protect", &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NE(out.find("\"enum_upper_bound\": 251, \"entries\": [{\"value\": 0, \"description\": "
                     "\"No|fr|Non|de|Nein|kt|.b.No.e.\", \"help\": \"\"}"),
            std::string::npos)
      << out;
}

}  // namespace
