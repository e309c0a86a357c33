// HART universal variables through the stand-in host: statement orders, status bits, handling.
#include "catalogue/names.h"
#include "tests/support.h"

namespace {

using hm::ItemKind;

// The universal variables, as the catalogue lists them (the common table among them aside).
std::vector<std::string> universalNames() {
  // Collects the names from manufacturer_id through device_status, both included: the flag turns
  // on before the push, so manufacturer_id itself is kept, and the break comes after the push, so
  // device_status is kept too. If manufacturer_id never appears the result is empty. If
  // device_status never appears, collection runs to the end of the catalogue.
  std::vector<std::string> out;
  bool in = false;
  for (auto n : cat::kVariableNames) {
    if (n == "manufacturer_id") in = true;
    if (in && n != "private_label_distributor") out.emplace_back(n);
    if (n == "device_status") break;
  }
  return out;
}

// The tables the copying variables read, computed up front so that a trace holds one procedure.
struct Universal : test::Loaded {
  // Each Universal starts with these six tables already computed, so a later traceOf can read them
  // without tracing their procedures.
  Universal() {
    for (auto t : {"write_protect_code", "physical_signaling_codes", "flag_assignment", "operating_mode_code",
                   "loop_current_mode_codes", "extended_device_status_codes"})
      computeVar(t);
    // Discards the lines the table computations wrote, so the host trace is empty when a test body
    // begins.
    host.clearTrace();
  }
};

// A procedure's writes, one word per statement: repeated calls of one statement count once.
std::vector<std::string> statements(const std::vector<std::string>& trace) {
  // Several prefixes map to one word, so ScalingFactor, DisplayFormat, EditFormat and
  // ArithmeticOption writes all count as a single "defaults" statement. The same holds for both
  // enum bounds and both entry kinds.
  static const std::vector<std::pair<std::string, std::string>> kWords = {
      {"IDDVariable.put_Label(", "label"},
      {"IDDVariable.put_Help(", "help"},
      {"IDDFlagSet.put_Flag(", "class"},
      {"IDDVariable.put_Handling(", "handling"},
      {"IDDVariable.put_Validity(", "validity"},
      {"IDDTypeDescriptor.put_TypeCode(", "type"},
      {"IDDTypeDescriptor.put_Size(", "size"},
      {"IDDTypeDescriptor.put_ScalingFactor(", "defaults"},
      {"IDDTypeDescriptor.put_DisplayFormat(", "defaults"},
      {"IDDTypeDescriptor.put_EditFormat(", "defaults"},
      {"IDDTypeDescriptor.put_ArithmeticOption(", "defaults"},
      {"IDDTypeDescriptor.put_MinValue(", "min"},
      {"IDDTypeDescriptor.put_MaxValue(", "max"},
      {"IDDTypeDescriptor.put_EnumUpperBound(", "bound"},
      {"IDDTypeDescriptor.put_BitEnumUpperBound(", "bound"},
      {"IDDTypeDescriptor.putref_EnumValue(", "entries"},
      {"IDDTypeDescriptor.putref_BitEnumValue(", "entries"},
      {"IDDVariable.putref_PostReadActions(", "post-read"},
  };
  // Only adjacent repeats collapse. Fourteen put_Flag lines in a row give one "class", but a word
  // that comes back after a different word is pushed again. Lines that match no prefix, such as
  // Factory.New between two entry writes, are skipped and do not break a run.
  std::vector<std::string> out;
  for (auto& line : trace)
    for (auto& [prefix, word] : kWords)
      if (line.rfind(prefix, 0) == 0 && (out.empty() || out.back() != word)) out.push_back(word);
  return out;
}

// Returns the indices of the put_Flag calls that pass true, in trace order. stoi stops at the
// comma, so "IDDFlagSet.put_Flag(7, true)" yields 7. Order matters to the cases below: {10, 8}
// means flag 10 was set before flag 8.
std::vector<int32_t> flagsSetInOrder(const std::vector<std::string>& trace) {
  std::vector<int32_t> out;
  for (auto& l : test::filter(trace, "IDDFlagSet.put_Flag("))
    if (l.find(", true)") != std::string::npos) out.push_back(std::stoi(l.substr(l.find('(') + 1)));
  return out;
}

TEST(UniversalVariables, EachKeepsItsOwnStatementOrder) {
  using W = std::vector<std::string>;
  struct Case {
    std::string name;
    W order;
    std::vector<int32_t> flags;
  };
  // The four statements every enumerated variable ends with, appended by join.
  const W enumTail = {"type", "size", "bound", "entries"};
  // a is taken by value, so the brace-built prefix is extended in place and returned without
  // touching b.
  auto join = [](W a, const W& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  for (auto& c : std::vector<Case>{
           // Label first.
           {"response_code", join({"label", "help", "class", "handling"}, enumTail), {7, 10}},
           {"operatingMode", join({"label", "help", "class", "handling"}, enumTail), {10, 8}},
           {"device_status", join({"label", "help", "class", "handling"}, enumTail), {7, 9, 10}},
           {"request_preambles", {"label", "help", "class", "handling", "type", "size", "defaults"}, {7}},
           {"response_preambles",
            {"label", "help", "class", "handling", "type", "size", "defaults", "min", "max"},
            {7}},
           {"polling_address", {"label", "help", "class", "type", "size", "defaults", "max"}, {7}},
           {"config_change_counter", {"label", "help", "class", "handling", "type", "size", "defaults"}, {8, 9}},
           {"tag", {"label", "help", "class", "type", "size"}, {8}},
           // Class flags first.
           {"manufacturer_id", join(join({"class", "label", "help", "handling"}, enumTail), {"post-read"}), {8}},
           {"loop_current_mode", join({"class", "label", "help"}, enumTail), {8}},
           {"device_flags", join({"class", "label", "help", "handling"}, enumTail), {8}},
           // Help before label.
           {"device_type", join({"class", "help", "label", "handling"}, enumTail), {8}},
       }) {
    // A fresh fixture per case keeps one variable's writes out of another's trace.
    Universal s;
    auto trace = s.traceOf(c.name);
    EXPECT_EQ(statements(trace), c.order) << c.name;
    EXPECT_EQ(flagsSetInOrder(trace), c.flags) << c.name;
    // All 13 class flags are cleared before any is set.
    auto flagWrites = test::filter(trace, "IDDFlagSet.put_Flag(");
    // The trace must hold exactly one write per class flag to clear it, plus one per flag set. An
    // extra clear, or a flag written twice, changes the count.
    ASSERT_EQ(flagWrites.size(), 13 + c.flags.size()) << c.name;
    // The first 13 writes clear flags 0 to 12 in index order, so no flag is set before every flag
    // has been cleared.
    for (int i = 0; i < 13; ++i)
      EXPECT_EQ(flagWrites[i], "IDDFlagSet.put_Flag(" + std::to_string(i) + ", false)") << c.name;
  }
}

TEST(UniversalVariables, NoneReadsAValueOrWritesItsValidity) {
  auto names = universalNames();
  // Pins the catalogue range: 23 names between manufacturer_id and device_status, with
  // private_label_distributor left out.
  ASSERT_EQ(names.size(), 23u);
  // Runs once with the host reporting each variable invalid and once valid. The variables must
  // pass the host's answer through unchanged either way.
  for (bool hostValidity : {false, true}) {
    Universal s;
    for (auto& n : names) {
      // Sets the host-side validity before computing, so the value the test expects comes only
      // from the host.
      s.host.find<th::Variable>(ItemKind::Variable, n)->validity = hostValidity;
      auto trace = s.traceOf(n);
      EXPECT_TRUE(test::filter(trace, "get_Value").empty()) << n;
      EXPECT_TRUE(test::filter(trace, "put_Validity").empty()) << n;
      // Clears after the computation so that only the validity query itself is checked for writes.
      s.host.clearTrace();
      EXPECT_EQ(s.varValidity(n), hostValidity) << n;
      // Asking for validity must not make the engine write anything back to the host.
      EXPECT_TRUE(test::filter(s.host.traceLines(), ".put").empty()) << n;
    }
  }
}

TEST(UniversalVariables, HandlingIsReadOnlyOrLeftToTheHost) {
  // These five names write no handling, so both bits stay false. Every other universal variable
  // must come out read-only.
  const std::vector<std::string> hostHandling = {"tag", "descriptor", "date", "polling_address", "loop_current_mode"};
  Universal s;
  for (auto& n : universalNames()) {
    auto v = s.computeVar(n);
    if (std::find(hostHandling.begin(), hostHandling.end(), n) != hostHandling.end()) {
      EXPECT_FALSE(v->handlingRead || v->handlingWrite) << n;
    } else {
      EXPECT_TRUE(test::readOnly(*v)) << n;
    }
  }
}

TEST(UniversalVariables, PollingAddressHasAMaximumOnly) {
  Universal s;
  // polling_address gets a maximum of 63 and a scaling of 1 as two-byte integers, and no minimum
  // at all.
  auto& td = test::td(*s.computeVar("polling_address"));
  EXPECT_FALSE(td.minValue);
  EXPECT_EQ(td.maxValue, hm::Variant::i2(63));
  EXPECT_EQ(td.scaling, hm::Variant::i2(1));
  // device_id, by contrast, carries neither bound and a size of 3.
  auto& none = test::td(*s.computeVar("device_id"));
  EXPECT_FALSE(none.minValue || none.maxValue);
  EXPECT_EQ(none.size, 3);
}

TEST(UniversalVariables, ManufacturerPostReadListIgnoresTheDownloadGate) {
  // The same post-read list must result whether the operation code is 0 or 33426.
  for (int64_t operation : {0, 33426}) {
    Universal s;
    s.host.set("STD_UDLOperationCode_1", hm::Variant::integer(operation));
    auto trace = s.traceOf("manufacturer_id");
    auto v = s.host.find<th::Variable>(ItemKind::Variable, "manufacturer_id");
    EXPECT_EQ(test::methods(v->postRead), std::vector<std::string>{"post_read_isOnline"}) << operation;
    EXPECT_FALSE(v->preEdit || v->postEdit || v->postWrite);
    // No kernel reads at all, so the list cannot depend on any variable's value.
    EXPECT_TRUE(test::filter(trace, "IDDKernel.").empty()) << "reads nothing";
    // Exactly one reference is added to the list, and its full argument text is pinned.
    EXPECT_EQ(test::filter(trace, "IDDReferenceList.Add("),
              std::vector<std::string>{"IDDReferenceList.Add(IDDItemRef(post_read_isOnline,4), 1, 0)"});
  }
}

TEST(UniversalVariables, ResponseCodeLeavesGapsInItsCodes) {
  Universal s;
  auto v = s.computeVar("response_code");
  auto codes = test::offered(*v);
  EXPECT_EQ(test::td(*v).enumUpperBound, 64);
  EXPECT_EQ(codes.back(), 64);
  // Code 1 and codes 8 through 15 are not offered, even though the upper bound of 64 covers them.
  for (int32_t missing : {1, 8, 9, 10, 11, 12, 13, 14, 15})
    EXPECT_EQ(std::count(codes.begin(), codes.end(), missing), 0) << missing;
  for (auto& e : test::entries(*v)) EXPECT_EQ(e.help, "") << e.value;
}

// ---- status bits ----

struct Bit {
  // The status-class flags that are on, in the order the class's flag collection iterates.
  std::vector<int32_t> flags;
  // One pair per output class, with kind -1 when the class has no kind. Defaulted == compares
  // member by member, so output order and every map entry, false ones included, must match.
  std::vector<std::pair<int32_t, std::map<int32_t, bool>>> outputs;  // kind, flags
  bool operator==(const Bit&) const = default;
};
// Returns nullopt in two cases. If the bit entry exists but carries no status class, the test does
// not fail. If no entry has this mask, a test failure is recorded as well. Each dynamic_cast is to
// a reference, so an object of another type throws std::bad_cast rather than yielding null.
std::optional<Bit> bitClass(const th::Variable& v, int32_t mask) {
  for (auto& [m, e] : test::td(v).bitEntries) {
    if (m != mask) continue;
    auto& entry = dynamic_cast<th::BitEnumEntry&>(*e);
    if (!entry.statusClass) return std::nullopt;
    auto& sc = dynamic_cast<th::StatusClass&>(*entry.statusClass);
    Bit b;
    for (auto [f, on] : sc.flags)
      if (on) b.flags.push_back(f);
    for (auto& oc : dynamic_cast<th::OutputClassList&>(*sc.outputClasses).items) {
      auto& o = dynamic_cast<th::OutputClass&>(*oc);
      b.outputs.push_back({o.kind.value_or(-1), o.flags});
    }
    return b;
  }
  ADD_FAILURE() << "no bit " << mask;
  return std::nullopt;
}

TEST(UniversalVariables, StatusBitsCarryTheirClasses) {
  using hm::StatusClassFlag::More, hm::StatusClassFlag::Misc;
  // Output-class kinds as they appear in the expected Bit values below.
  constexpr int32_t dynamicVar = 0, analogOutput = 2;
  Universal s;
  auto status = s.computeVar("device_status");
  struct Case {
    int32_t mask;
    Bit expected;
  };
  // Bits 1, 4 and 8 each carry one output class with opposite flag pairs and no class flags. Bits
  // 16 and 128 carry More and bit 64 carries Misc, all with no outputs.
  for (auto& c : std::vector<Case>{
           {1, {{}, {{dynamicVar, {{0, false}, {1, true}}}}}},
           {4, {{}, {{analogOutput, {{0, false}, {1, true}}}}}},
           {8, {{}, {{analogOutput, {{0, true}, {1, false}}}}}},
           {16, {{More}, {}}},
           {64, {{Misc}, {}}},
           {128, {{More}, {}}},
       })
    EXPECT_EQ(bitClass(*status, c.mask), c.expected) << c.mask;

  auto extended = s.computeVar("extended_fld_device_status");
  EXPECT_EQ(bitClass(*extended, 1), (Bit{{hm::StatusClassFlag::Hardware}, {}}));
  EXPECT_EQ(bitClass(*extended, 2), (Bit{{hm::StatusClassFlag::Software}, {}}));
  auto flags = s.computeVar("device_flags");
  // device_flags bits exist but carry no status class, so bitClass returns nullopt without
  // recording a failure.
  for (int32_t mask : {1, 2, 4, 64, 128}) EXPECT_EQ(bitClass(*flags, mask), std::nullopt) << mask;
}

TEST(UniversalVariables, AStatusClassIsWrittenThroughItsEntry) {
  Universal s;
  auto trace = s.traceOf("device_status");
  // Bit 8 is the one whose status class has an output class, so its sequence is the longest.
  auto from = std::find(trace.begin(), trace.end(), "IDDBitEnumEntry.put_Value(8)");
  ASSERT_NE(from, trace.end());
  // Ensures 18 lines follow before the slice is copied. If the line were missing, the earlier
  // ASSERT_NE has already stopped the test.
  ASSERT_GE(trace.end() - from, 18);
  std::vector<std::string> bit(from, from + 18);
  // Overwrites the description line so the comparison covers only call order. Its text is checked
  // in CommandLineShowsTheStatusBits.
  bit[1] = "description";
  // The status class is created and attached to the entry before its output list exists. Both the
  // list and the output class are then reached again through get_StatusClass, and the entry is
  // stored in the type descriptor last.
  EXPECT_EQ(bit, (std::vector<std::string>{
                     "IDDBitEnumEntry.put_Value(8)",
                     "description",
                     "IDDBitEnumEntry.put_Help(\"\")",
                     "IDDBitEnumEntry.putref_Action(Nothing)",
                     "IDDBitEnumEntry.putref_Class(Nothing)",
                     "Factory.New(IDDStatusClass)",
                     "IDDBitEnumEntry.putref_StatusClass(IDDStatusClass)",
                     "Factory.New(IDDOutputClassList)",
                     "IDDBitEnumEntry.get_StatusClass()",
                     "IDDStatusClass.putref_OutputClasses(IDDOutputClassList)",
                     "Factory.New(IDDOutputClass)",
                     "IDDOutputClass.put_OutputKind(2)",
                     "IDDOutputClass.put_Flag(0, true)",
                     "IDDOutputClass.put_Flag(1, false)",
                     "IDDBitEnumEntry.get_StatusClass()",
                     "IDDStatusClass.get_OutputClasses()",
                     "IDDOutputClassList.Add(IDDOutputClass)",
                     "IDDTypeDescriptor.putref_BitEnumValue(8, IDDBitEnumEntry)",
                 }));
  // A flag bit: the class's own flag, reached through the entry, and no output class.
  auto more = std::find(trace.begin(), trace.end(), "IDDBitEnumEntry.put_Value(16)");
  // If bit 16 is absent, more equals end and the distance is 0, so this assertion also covers the
  // not-found case.
  ASSERT_GE(trace.end() - more, 13);
  // Offsets 9 to 12 hold the empty output list being attached, then flag 13 being set on the class
  // through the entry, then the store.
  EXPECT_EQ(std::vector<std::string>(more + 9, more + 13),
            (std::vector<std::string>{"IDDStatusClass.putref_OutputClasses(IDDOutputClassList)",
                                      "IDDBitEnumEntry.get_StatusClass()", "IDDStatusClass.put_Flag(13, true)",
                                      "IDDTypeDescriptor.putref_BitEnumValue(16, IDDBitEnumEntry)"}));
}

TEST(UniversalVariables, ComputingTwiceStoresTheSameEntriesAgain) {
  Universal s;
  // Both traces come from one fixture, so the second run sees whatever the first left on the host.
  auto first = s.traceOf("device_status");
  auto second = s.traceOf("device_status");
  auto v = s.host.find<th::Variable>(ItemKind::Variable, "device_status");
  EXPECT_EQ(first, second);
  // Eight entries after two runs: the second run replaces entries rather than appending, yet it
  // still creates eight new status classes.
  EXPECT_EQ(test::td(*v).bitEntries.size(), 8u);
  EXPECT_EQ(test::filter(second, "Factory.New(IDDStatusClass)").size(), 8u);
}

TEST(UniversalVariables, CommandLineShowsTheStatusBits) {
  int rc = -1;
  // Runs the command-line host on device_status and captures its output and exit code.
  auto out = test::ddhost("var device_status", &rc);
  EXPECT_EQ(rc, 0);
  // The description keeps its language separators in the JSON text.
  EXPECT_NE(out.find("\"value\": 8, \"description\": \"Analog output 1 and its digital representation are in fixed "
                     "mode, and not responsive to input changes|fr|"),
            std::string::npos)
      << out;
  // Bit 8's output class lists only its flags that are true: flag 0 is on and flag 1 is off in the
  // trace above.
  EXPECT_NE(out.find("\"status_class\": {\"flags\": [], \"output_classes\": [{\"kind\": 2, \"flags\": [0]}]}"),
            std::string::npos);
  // A flag-only bit such as 16 shows flag 13, the one set through its entry, and an empty output
  // list.
  EXPECT_NE(out.find("\"status_class\": {\"flags\": [13], \"output_classes\": []}"), std::string::npos);
}

}  // namespace
