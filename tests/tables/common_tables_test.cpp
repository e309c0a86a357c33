// The HART common tables through the stand-in host.
#include <regex>
#include <set>

#include "tests/support.h"

namespace {

using test::Loaded;

// Expands inclusive ranges into one flat list in the given order, e.g. {{0, 2}, {5, 5}} gives 0,
// 1, 2, 5; a range whose start is above its end adds nothing.
std::vector<int32_t> codes(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  std::vector<int32_t> out;
  for (auto [from, to] : ranges)
    for (int32_t c = from; c <= to; ++c) out.push_back(c);
  return out;
}

// The language tags of a multi-language text, in order ("" for the untagged first segment).
std::vector<std::string> tagsOf(const std::string& text) {
  // An empty text has no segments, so it yields no tags at all, not even the untagged first one.
  if (text.empty()) return {};
  // Any non-empty text starts with the untagged segment, so "A|fr|B" gives "" and then "fr".
  std::vector<std::string> out{""};
  // A tag is a word between two bars; group 1 is the word alone.
  static const std::regex tag(R"(\|(\w+)\|)");
  for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) out.push_back((*it)[1]);
  return out;
}
// Splits at the tags themselves, since submatch -1 selects the text between matches, so "A|fr|B"
// gives "A" and "B".
std::vector<std::string> segmentsOf(const std::string& text) {
  static const std::regex tag(R"(\|\w+\|)");
  std::vector<std::string> out;
  for (std::sregex_token_iterator it(text.begin(), text.end(), tag, -1), end; it != end; ++it) out.push_back(*it);
  return out;
}

// Linear search by entry value that returns a pointer into the caller's vector, or null when the
// value is absent; the pointer lives only as long as that vector stays unchanged.
const test::Entry* find(const std::vector<test::Entry>& entries, int32_t value) {
  for (auto& e : entries)
    if (e.value == value) return &e;
  return nullptr;
}

// The nineteen tables checked together below; private_label_distributor is not among them, since
// its texts come from company_identification_code and have tests of their own.
const std::vector<std::string> kTables = {"company_identification_code",
                                          "units_code",
                                          "material_code",
                                          "transfer_function_code",
                                          "device_variable_classification_codes",
                                          "analog_output_numbers_code",
                                          "alarm_selection_code",
                                          "device_variable_family_codes",
                                          "burst_mode_control_code",
                                          "trim_point_codes",
                                          "capture_mode_codes",
                                          "lock_device_status_codes",
                                          "lock_device_codes",
                                          "physical_layer_type_codes",
                                          "process_data_status",
                                          "limit_status",
                                          "write_device_variable_codes",
                                          "analog_channel_flags",
                                          "device_family_status"};

// ---- every table ----

TEST(CommonTables, TextsKeepTheirLanguageOrderAndHaveNoStrayBlanks) {
  // Tags may be skipped but never reordered: each tag is searched for from where the previous one
  // was found, so "fr" then "de" passes, while "de" then "fr" runs off the end.
  const std::vector<std::string> order = {"", "fr", "de", "kt"};
  Loaded s;
  for (auto& name : kTables) {
    for (auto& e : test::entries(*s.computeVar(name))) {
      for (auto* text : {&e.description, &e.help}) {
        if (text->empty()) continue;
        auto tags = tagsOf(*text);
        auto next = order.begin();
        for (auto& t : tags) next = std::find(next, order.end(), t);
        EXPECT_TRUE(next != order.end()) << name << " " << e.value << ": " << *text;
        // Because the search starts at the previous match, a repeated tag passes the order check,
        // so uniqueness is checked here as well.
        EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()).size(), tags.size())
            << name << " " << e.value << ": " << *text;
        // Each segment must be non-empty and must not start or end with a space; two tags side by
        // side leave an empty segment and fail here.
        for (auto& seg : segmentsOf(*text))
          EXPECT_TRUE(!seg.empty() && seg.front() != ' ' && seg.back() != ' ')
              << name << " " << e.value << ": " << *text;
      }
    }
  }
}

// Two routes on separate fresh hosts, computing through the attributes on host a and calling
// ComputeVarType directly on host b's registered object, must give the same JSON.
TEST(CommonTables, TypeRequestAnswersAsAttributesAndValidityStaysTheHosts) {
  for (auto& name : kTables) {
    Loaded a, b;
    auto byAttrs = a.computeVar(name);
    auto obj = b.host.find<th::Variable>(hm::ItemKind::Variable, name);
    ASSERT_TRUE(obj) << name;
    hm::VariablePtr p = obj;
    std::string n = name;
    // This writes into the object registered on host b, so obj itself is inspected after the call.
    b.model.ComputeVarType(b.host.kernel, b.host.model, n, p);
    EXPECT_EQ(test::json(*byAttrs), test::json(*obj)) << name;

    // A second computation leaves the same attributes and entries.
    EXPECT_EQ(test::json(*a.computeVar(name)), test::json(*byAttrs)) << name;

    // Validity is whatever the host object holds: flipping obj->validity directly shows up in
    // varValidity, and the computation never records having written it.
    for (bool held : {false, true}) {
      obj->validity = held;
      EXPECT_EQ(b.varValidity(name), held) << name;
    }
    EXPECT_FALSE(obj->validityWritten) << name;
    // The type computation sets neither a label nor a help on these tables.
    EXPECT_FALSE(obj->label || obj->help) << name;
  }
}

// Flags 3 and 8 are set beforehand, yet only the Local class flag survives the computation, so the
// procedure clears every flag before setting its own instead of only adding one.
TEST(CommonTables, ClassFlagsTheHostHadSetAreCleared) {
  for (auto& name : kTables) {
    Loaded s;
    auto v = s.host.find<th::Variable>(hm::ItemKind::Variable, name);
    v->flags->flags[3] = true;
    v->flags->flags[8] = true;
    s.computeVar(name);
    EXPECT_EQ(test::classFlags(*v), std::vector<int32_t>{hm::VariableClass::Local}) << name;
  }
}

// The type descriptor is asked for anew before every write through it.
TEST(CommonTables, OneSmallTableCallByCall) {
  // The exact call sequence for the one-entry device_family_status table.
  Loaded s;
  std::vector<std::string> expected = {"IDDVariable.get_Class()"};
  // Thirteen put_Flag calls clear flags 0 through 12 before a single flag is set.
  for (int f = 0; f <= 12; ++f) expected.push_back("IDDFlagSet.put_Flag(" + std::to_string(f) + ", false)");
  // After the class, the handling is set and the type descriptor is fetched anew before each of
  // the type code, size, upper bound and entry writes; the entry is created, filled and stored
  // under its value.
  for (std::string l :
       {"IDDVariable.get_Class()", "IDDFlagSet.put_Flag(12, true)", "IDDVariable.put_Handling(0, false)",
        "IDDVariable.put_Handling(1, false)", "IDDVariable.put_Handling(1, true)", "IDDVariable.get_TypeDescriptor()",
        "IDDTypeDescriptor.put_TypeCode(4)", "IDDVariable.get_TypeDescriptor()", "IDDTypeDescriptor.put_Size(1)",
        "IDDVariable.get_TypeDescriptor()", "IDDTypeDescriptor.put_EnumUpperBound(8)", "Factory.New(IDDEnumEntry)",
        "IDDEnumEntry.put_Value(8)", "IDDEnumEntry.put_Description(\"More device family status available\")",
        "IDDEnumEntry.put_Help(\"\")", "IDDVariable.get_TypeDescriptor()",
        "IDDTypeDescriptor.putref_EnumValue(8, IDDEnumEntry)"})
    expected.push_back(l);
  EXPECT_EQ(s.traceOf("device_family_status"), expected);
}

// ---- manufacturer identification and private-label distributor ----

TEST(ManufacturerTable, RowsFormsAndBound) {
  // company_identification_code offers codes 0 to 223 and 249 to 253 in one byte, with no read or
  // write handling and an empty help on every row.
  Loaded s;
  auto v = s.computeVar("company_identification_code");
  auto entries = test::entries(*v);
  EXPECT_EQ(test::offered(*v), codes({{0, 223}, {249, 253}}));
  EXPECT_EQ(test::td(*v).enumUpperBound, 253);
  EXPECT_EQ(test::td(*v).size, 1);
  EXPECT_FALSE(v->handlingRead || v->handlingWrite);

  // The five forms of a description, counted.
  std::map<std::string, int> forms;
  // Each description falls into exactly one of five forms, and anything else fails the test, so a
  // new form has to be added here and counted below.
  for (auto& e : entries) {
    EXPECT_EQ(e.help, "") << e.value;
    auto segs = segmentsOf(e.description);
    auto tags = tagsOf(e.description);
    // The repeated form is a kt segment that wraps the whole English text in .b. and .e., as in
    // "Acromag|kt|.b.Acromag.e."; any other text with only a kt tag counts as own kt.
    if (e.description.empty())
      ++forms["empty"];
    else if (tags.size() == 1)
      ++forms["English"];
    else if (tags.size() == 4)
      ++forms["four"];
    else if (tags == std::vector<std::string>{"", "kt"} && segs[1] == ".b." + segs[0] + ".e.")
      ++forms["repeated"];
    else if (tags == std::vector<std::string>{"", "kt"})
      ++forms["own kt"];
    else
      ADD_FAILURE() << e.value << ": " << e.description;
  }
  // The counts add up to 229, the number of offered codes: 224 from 0 to 223 plus 5 from 249 to
  // 253.
  EXPECT_EQ(forms, (std::map<std::string, int>{
                       {"English", 150}, {"repeated", 58}, {"own kt", 15}, {"four", 5}, {"empty", 1}}));

  struct Case {
    int32_t code;
    std::string text;
  };
  // Spot checks of exact texts, including the one empty description and 29, whose kt segment wraps
  // only part of the English.
  for (auto& c : std::vector<Case>{{0, "Standard|fr|Standard|de|Standard|kt|sutannda-do"},
                                   {1, "Acromag|kt|.b.Acromag.e."},
                                   {17, "Quandrel|kt|.b.Quandrel.e."},
                                   {29, "M-System Co.|kt|.b.M-.e.sisutemu"},
                                   {54, "Yamatake|kt|yamatake hanewheru"},
                                   {118, ""},
                                   {152, "Camille Bauer|kt|.b.Camille Bauer.e."},
                                   {176, "Phoenix_Contact"},
                                   {223, "General Monitors, Inc."},
                                   {249, "HART Communication Foundation"},
                                   {250, "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai"},
                                   {253, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru"}})
    EXPECT_EQ(test::entryText(*v, c.code), c.text) << c.code;

  // Shared names keep rows of their own.
  for (int32_t code : {5, 18, 22, 26}) EXPECT_EQ(test::entryText(*v, code), "ABB");
  for (int32_t code : {84, 88}) EXPECT_EQ(test::entryText(*v, code), "Siemens Milltronics PI");
  for (int32_t code : {177, 186}) EXPECT_EQ(test::entryText(*v, code), "Andean Instruments");
}

// A host with company_identification_code already computed, since private_label_distributor copies
// its texts from that table; table is the host's own object, so any edit to it reaches later
// computations.
struct Distributor : Loaded {
  hm::Ref<th::Variable> table = host.find<th::Variable>(hm::ItemKind::Variable, "company_identification_code");
  Distributor() { computeVar("company_identification_code"); }
  // Returns a reference to the stored entry so a test can change its text in place; throws when
  // the code is absent.
  th::EnumEntry& tableEntry(int32_t code) {
    for (auto& [value, e] : test::td(*table).entries)
      if (value == code) return dynamic_cast<th::EnumEntry&>(*e);
    throw std::runtime_error("no entry");
  }
};

// The distributor offers 0 to 223 and, of the upper codes, only 249, and each description equals
// the manufacturer text for the same code, empty ones included.
TEST(PrivateLabelDistributor, CopiesTheManufacturerTexts) {
  Distributor s;
  auto v = s.computeVar("private_label_distributor");
  auto entries = test::entries(*v);
  EXPECT_EQ(test::offered(*v), codes({{0, 223}, {249, 249}}));
  EXPECT_EQ(test::td(*v).enumUpperBound, 249);
  EXPECT_EQ(test::td(*v).size, 1);
  EXPECT_EQ(test::td(*v).typeCode, static_cast<int32_t>(hm::VariableType::Enumerated));
  for (auto& e : entries) {
    EXPECT_EQ(e.description, test::entryText(*s.table, e.value)) << e.value;
    EXPECT_EQ(e.help, "") << e.value;
  }
  EXPECT_EQ(find(entries, 17)->description, "Quandrel|kt|.b.Quandrel.e.");
  EXPECT_EQ(find(entries, 118)->description, "");
  EXPECT_EQ(find(entries, 249)->description, "HART Communication Foundation");

  // Unlike the common tables, the distributor is a Device class variable and read-only, and it
  // carries its own label and help.
  EXPECT_EQ(test::classFlags(*v), std::vector<int32_t>{hm::VariableClass::Device});
  EXPECT_TRUE(test::readOnly(*v));
  EXPECT_EQ(v->label, "Distributor|fr|Distributeur|de|Vertreiber|kt|dhisutoribyu-ta-");
  EXPECT_EQ(v->help,
            "Private Label Distributor- References the company that is responsible for the distribution of this Field "
            "Device to customers.|fr|Distributeur- Référence de la société responsable de la distribution de "
            "l'instrument.|de|Vertreiberkennzeichen- kennzeichnet die Firma, die kundenseitig für das betreffende "
            "Feldgerät zuständig ist.|kt|puraibe-to raberu dhisutoribyu-ta- - fwi-rudodebaisunitaisuru sekininnwo "
            "akirakanisurutameno me-ka-meiwo yu-za-ni sirasemasu.");
}

// 225 reads of the manufacturer table, one per offered entry (224 plus 249); each entry's calls
// show a fresh reference, a kernel lookup and an EnumValue fetch rather than a descriptor kept
// between entries.
TEST(PrivateLabelDistributor, EveryEntryWalksTheWholeChain) {
  Distributor s;
  auto trace = s.traceOf("private_label_distributor");
  EXPECT_EQ(test::reads(trace, "company_identification_code"), 225u);
  auto at = std::find(trace.begin(), trace.end(), "IDDEnumEntry.put_Value(17)");
  ASSERT_NE(at, trace.end());
  // The window starts one line before put_Value(17), at the entry's creation, and covers the
  // fourteen calls up to storing it.
  std::vector<std::string> entry(at - 1, at + 13);
  EXPECT_EQ(entry, (std::vector<std::string>{
                       "Factory.New(IDDEnumEntry)", "IDDEnumEntry.put_Value(17)", "Factory.New(IDDItemRef)",
                       "IDDItemRef.Init(\"company_identification_code\", 0)",
                       "IDDKernel.GetVariable(IDDItemRef(company_identification_code,0))", "IDDVariable.get_AsItem()",
                       "IDDItem.get_AsVariable()", "IDDVariable.get_TypeDescriptor()",
                       "IDDTypeDescriptor.get_EnumValue(17)", "IDDEnumEntry.get_Description()",
                       "IDDEnumEntry.put_Description(\"Quandrel|kt|.b.Quandrel.e.\")", "IDDEnumEntry.put_Help(\"\")",
                       "IDDVariable.get_TypeDescriptor()", "IDDTypeDescriptor.putref_EnumValue(17, IDDEnumEntry)"}));
}

// Texts are copied at compute time: an edit to the manufacturer entry leaves the distributor text
// alone until the distributor is computed again, which overwrites entry 17 in the same variable
// object.
TEST(PrivateLabelDistributor, TextsAreThoseTheTableHoldsAtComputeTime) {
  Distributor s;
  auto v = s.computeVar("private_label_distributor");
  s.tableEntry(17).description = "Changed";
  EXPECT_EQ(test::entryText(*v, 17), "Quandrel|kt|.b.Quandrel.e.");
  s.computeVar("private_label_distributor");
  EXPECT_EQ(test::entryText(*v, 17), "Changed");
  // An entry that was not edited still matches after the second computation.
  EXPECT_EQ(test::entryText(*v, 16), test::entryText(*s.table, 16));
}

// With code 100 gone from the manufacturer table, computing the distributor throws HostError, and
// the entries 0 to 99 stored before the failure stay in the variable.
TEST(PrivateLabelDistributor, AMissingManufacturerEntryFailsTheCallAtThatCode) {
  Distributor s;
  auto& held = test::td(*s.table).entries;
  // Erase-remove drops the entry whose key is 100 from the stored pairs.
  held.erase(std::remove_if(held.begin(), held.end(), [](auto& e) { return e.first == 100; }), held.end());
  auto v = s.host.find<th::Variable>(hm::ItemKind::Variable, "private_label_distributor");
  EXPECT_THROW(s.computeVar("private_label_distributor"), hm::HostError);
  EXPECT_EQ(test::offered(*v), codes({{0, 99}}));
}

// ---- engineering units ----

TEST(UnitsTable, KeysBoundAndHostCalls) {
  // units_code holds 378 distinct keys, 174 of them below 256; the others use high bytes 64 to 90
  // except 76, e.g. 16416 is 64 * 256 + 32.
  Loaded s;
  auto trace = s.traceOf("units_code");
  auto v = s.host.find<th::Variable>(hm::ItemKind::Variable, "units_code");
  auto keys = test::offered(*v);
  ASSERT_EQ(keys.size(), 378u);
  EXPECT_EQ(std::set<int32_t>(keys.begin(), keys.end()).size(), 378u);
  std::set<int32_t> highBytes;
  size_t plain = 0;
  for (auto k : keys) {
    // k / 256 is the high byte of the two-byte code, and it is 0 for the plain codes.
    highBytes.insert(k / 256);
    if (k < 256) ++plain;
  }
  EXPECT_EQ(plain, 174u);
  EXPECT_EQ(*std::min_element(keys.begin(), keys.end()), 1);
  std::set<int32_t> expectedHigh{0};
  for (int32_t h = 64; h <= 90; ++h)
    if (h != 76) expectedHigh.insert(h);
  EXPECT_EQ(highBytes, expectedHigh);
  // Every key after the first 174 is at least 16416, so all the plain codes are stored first.
  EXPECT_EQ(*std::min_element(keys.begin() + 174, keys.end()), 16416);
  EXPECT_EQ(*std::max_element(keys.begin(), keys.end()), 23209);
  EXPECT_EQ(test::td(*v).enumUpperBound, 23209);
  EXPECT_EQ(test::td(*v).size, 2);
  EXPECT_FALSE(v->handlingRead || v->handlingWrite);

  // Class (16 calls), type (6), then six calls per entry and nothing more.
  EXPECT_EQ(trace.size(), 16u + 6u + 378u * 6u);
}

// Every key of 256 or more whose low byte is outside 170 to 190 must repeat the description and
// help of the plain code with that low byte, with at most one such key per plain code; keys whose
// low byte is 170 to 190 carry English-only texts of their own.
TEST(UnitsTable, ClassifiedTwinsCarryThePlainTexts) {
  Loaded s;
  auto entries = test::entries(*s.computeVar("units_code"));
  std::set<int32_t> twinned;
  size_t own = 0;
  for (auto& e : entries) {
    if (e.value < 256) continue;
    // The low byte, e.g. 16416 % 256 = 32, so 16416 must match plain code 32.
    int32_t unit = e.value % 256;
    if (unit >= 170 && unit <= 190) {
      ++own;
      EXPECT_EQ(tagsOf(e.description), std::vector<std::string>{""}) << e.value;
      EXPECT_EQ(tagsOf(e.help), std::vector<std::string>{""}) << e.value;
      continue;
    }
    auto* twin = find(entries, unit);
    ASSERT_TRUE(twin) << e.value;
    EXPECT_EQ(e.description, twin->description) << e.value;
    EXPECT_EQ(e.help, twin->help) << e.value;
    EXPECT_TRUE(twinned.insert(unit).second) << "second twin of " << unit;
  }
  // 34 keys have texts of their own and 170 plain codes have a twin, and 34 + 170 = 204 = 378 -
  // 174, so every two-byte key is accounted for.
  EXPECT_EQ(own, 34u);
  EXPECT_EQ(twinned.size(), 170u);
  for (int32_t unit : {250, 251, 252, 253}) EXPECT_FALSE(twinned.count(unit)) << unit;

  auto text = [&](int32_t key) { return find(entries, key) ? find(entries, key)->description : "<none>"; };
  auto help = [&](int32_t key) { return find(entries, key) ? find(entries, key)->help : "<none>"; };
  EXPECT_EQ(text(16416), "degC|fr|°C|de|°C|kt|.b.degC.e.");
  EXPECT_EQ(help(16416), "Degrees Celsius|fr|Degrés Celsius|de|Grad Celsius|kt|.b.Deg .e.serusiusu");
  EXPECT_EQ(text(16922), "Cuft/s|fr|ft3/s|de|ft3/s|kt|.b.ft3/s.e.");
  EXPECT_EQ(text(16810), "cmH20 @4degC");
  EXPECT_EQ(text(17066), "Beer bbl/s");
  EXPECT_EQ(text(17578), "Beer bbl");
  EXPECT_EQ(help(17070), "Normal Liters (at 273.15 degrees Kelvin, 101.325 kilo pascals) Per Day");
  EXPECT_EQ(text(170), "<none>");
  EXPECT_EQ(text(20792), "uMho|fr|µS|de|uS|kt|.b.uMho.e.");
  EXPECT_EQ(text(87 * 256 + 56), "<none>");
  EXPECT_EQ(text(253), "Spcl|fr|Spécial|de|Sonder|kt|supesyaru");
  for (int32_t key : {151, 17815, 250, 251, 252, 253}) EXPECT_EQ(help(key), "") << key;
  EXPECT_EQ(help(122),
            "Normal liters (at 273.15 degrees Kelvin, 101.325 kilo pascals)per hour.|fr|Litres normaux (273,15 °K, "
            "101,325 kPa) par heure.|de|Normliter (bei 273,15 Kelvin, 101,325 Kilopascal) pro Stunde.|kt|no-maru "
            "riltuta- (.b.at 273.15 deg .e.kerubinn, 101.325 kiropasukaru) pa- awa-.");
}

// The segments each plain code carries, including those whose wording is ours.
TEST(UnitsTable, PlainCodesCarryTheirSetsOfSegments) {
  using Tags = std::vector<std::string>;
  // Tag sets named by the initials of their segments, E for the untagged one and F, D and K for
  // fr, de and kt; None is the result for an empty text.
  const Tags E{""}, EFDK{"", "fr", "de", "kt"}, EDK{"", "de", "kt"}, EK{"", "kt"}, EFK{"", "fr", "kt"},
      EFD{"", "fr", "de"}, None{};
  struct Case {
    int32_t code;
    Tags description, help;
  };
  Loaded s;
  auto entries = test::entries(*s.computeVar("units_code"));
  // tagsOf gives an empty list only for an empty text, so None here means a help of "", as for 151
  // and 250.
  for (auto& c : std::vector<Case>{
           {1, EFK, EFDK}, {6, EK, EFDK},    {14, EDK, EFDK},   {23, EFDK, EFDK}, {38, EK, EFK},   {68, E, E},
           {69, E, EFD},   {104, EFK, EFDK}, {114, E, EFD},     {117, EFD, EFD},  {118, EFD, EFD}, {125, EFDK, EFD},
           {143, E, EFD},  {145, E, E},      {149, E, E},       {151, EFK, None}, {163, EK, EDK},  {165, EDK, EDK},
           {169, E, E},    {237, EK, EFDK},  {239, EFDK, EFDK}, {250, EFDK, None}}) {
    auto* e = find(entries, c.code);
    ASSERT_TRUE(e) << c.code;
    EXPECT_EQ(tagsOf(e->description), c.description) << c.code << ": " << e->description;
    EXPECT_EQ(tagsOf(e->help), c.help) << c.code << ": " << e->help;
  }
}

// ---- the further tables ----

TEST(FurtherTables, RowsBoundsHandlingAndClassOrder) {
  // classFirst tells whether the class flags are written before the type descriptor. When they
  // are, the trace ends with storing the entry at the bound; otherwise it starts with the
  // descriptor and ends with setting flag 12.
  struct Case {
    std::string name;
    std::vector<int32_t> codes;
    int32_t bound;
    bool readOnly, classFirst;
  };
  // A table that is not read-only has neither read nor write handling set, as with
  // company_identification_code.
  for (auto& c : std::vector<Case>{
           {"material_code", codes({{0, 28}, {30, 38}, {234, 237}, {239, 239}, {250, 253}}), 253, false, false},
           {"transfer_function_code", codes({{0, 5}, {230, 233}, {250, 253}}), 253, false, false},
           {"device_variable_classification_codes", codes({{0, 0}, {64, 95}}), 95, false, true},
           {"analog_output_numbers_code", codes({{0, 4}}), 4, false, true},
           {"alarm_selection_code", {0, 1, 239, 250, 251, 252, 253}, 253, false, false},
           {"device_variable_family_codes", codes({{4, 14}, {250, 250}}), 250, true, true},
           {"burst_mode_control_code", {0, 1, 250, 251, 252, 253}, 253, false, true},
           {"trim_point_codes", {1, 2, 3}, 3, true, true},
           {"capture_mode_codes", {0, 1, 2}, 2, true, true},
           {"lock_device_status_codes", {1, 2, 4}, 4, true, true},
           {"lock_device_codes", {0, 1, 2}, 2, false, true},
           {"physical_layer_type_codes", {0, 1}, 1, true, true},
           {"process_data_status", {0, 1, 2, 3}, 3, true, true},
           {"limit_status", {0, 1, 2, 3}, 3, true, true},
           {"write_device_variable_codes", {0, 1}, 1, true, true},
           {"analog_channel_flags", {1}, 1, true, true},
           {"device_family_status", {8}, 8, true, true},
       }) {
    Loaded s;
    auto trace = s.traceOf(c.name);
    auto v = s.host.find<th::Variable>(hm::ItemKind::Variable, c.name);
    EXPECT_EQ(test::offered(*v), c.codes) << c.name;
    EXPECT_EQ(test::td(*v).enumUpperBound, c.bound) << c.name;
    EXPECT_EQ(test::td(*v).size, 1) << c.name;
    if (c.readOnly)
      EXPECT_TRUE(test::readOnly(*v)) << c.name;
    else
      EXPECT_FALSE(v->handlingRead || v->handlingWrite) << c.name;
    if (c.classFirst) {
      EXPECT_EQ(trace.front(), "IDDVariable.get_Class()") << c.name;
      EXPECT_EQ(trace.back(), "IDDTypeDescriptor.putref_EnumValue(" + std::to_string(c.bound) + ", IDDEnumEntry)")
          << c.name;
    } else {
      EXPECT_EQ(trace.front(), "IDDVariable.get_TypeDescriptor()") << c.name;
      EXPECT_EQ(trace.back(), "IDDFlagSet.put_Flag(12, true)") << c.name;
    }
  }
}

// Exact texts for sampled rows; a help of "" means set but empty.
TEST(FurtherTables, TextsAsWritten) {
  struct Case {
    std::string table;
    int32_t code;
    std::string description, help;
  };
  for (auto& c : std::vector<Case>{
           {"material_code", 0, "Carbon Steel|fr|Acier carbone|de|Stahl|kt|ka-bonn suti-ru",
            "Carbon Steel|de|Stahl|kt|ka-bonn suti-ru"},
           {"material_code", 27, "FEP|de|FEP|kt|.b.FEP.e.",
            "Perfluoraethylenpropylene.|fr|Poly(éthylène/propylène) perfluoré.|de|Perfluoräthylenpropylen."},
           {"material_code", 234, "PTFE/Hastelloy",
            "Poly Tetra Fluoro Ethylene/Hastelloy- Type of O-Ring material, known as Turcon Variseal H."},
           {"material_code", 253, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru", ""},
           {"transfer_function_code", 0, "Linear|fr|Linéaire|de|Linear|kt|rinia", "Linear|fr|Linéaire|kt|rinia"},
           {"transfer_function_code", 230, "discrete (switch)", "Discrete (Switch)- binary on/off"},
           {"transfer_function_code", 233,
            "Sq R to 5th P+SC|fr|R carrée p 5 + cs|de|Rad:5.Pot.+Sondk|kt|5zi kinnzi + "
            "supesyaru ka-bu",
            "Square Root to the Fifth Power Plus Special Curve|fr|Racine carrée à la puissance 5 plus courbe "
            "spéciale|de|Radiziert zur fünften Potenz plus Sonderkurve|kt|sukuwhea ru-to 5zi kinnzi purasu supesyaru "
            "ka-bu"},
           {"device_variable_classification_codes", 0,
            "Device variable not classified|de|Gerätevariable nicht klassifiziert", ""},
           {"device_variable_classification_codes", 92, "level", ""},
           {"analog_output_numbers_code", 3, "AO3|fr|Sortie ana 3|de|Analogausgang 3|kt|.b.AO3.e.",
            "Analog Output 3|fr|Sortie analogique 3|de|Analogausgang 3|kt|anarogusyuturyoku 3"},
           {"alarm_selection_code", 239,
            "Hold last out valu|fr|Figer der val sortie|de|L.Wert Ausg.geh.|kt|saisinn "
            "ho-rudoti",
            "Hold Last Output Value|fr|Conserver la dernière valeur de sortie|de|Letzt.Wert Ausg.gehalt|kt|saigono "
            "syuturyokutiwo ho-rudo"},
           {"device_variable_family_codes", 14, "coriolis flow famliy", ""},
           {"burst_mode_control_code", 252, "Reserved|fr|réservé|de|reserviert", ""},
           {"trim_point_codes", 3, "Lower and Upper trim point supported", ""},
           {"capture_mode_codes", 1, "Enabled - Capture from specified field device", ""},
           {"lock_device_status_codes", 4, "Locked by primary master", ""},
           {"physical_layer_type_codes", 0, "Asynchronous (FSK)", ""},
           {"process_data_status", 1, "Manual / Fixed", ""},
           {"analog_channel_flags", 1, "Input channel", ""},
       }) {
    Loaded s;
    auto entries = test::entries(*s.computeVar(c.table));
    auto* e = find(entries, c.code);
    ASSERT_TRUE(e) << c.table << " " << c.code;
    EXPECT_EQ(e->description, c.description) << c.table << " " << c.code;
    EXPECT_EQ(e->help, c.help) << c.table << " " << c.code;
  }
}

// Codes 250 and above have an empty help, and every other material must have a non-empty help that
// no other material shares.
TEST(FurtherTables, EveryMaterialButTheSpecialCodesHasAHelpOfItsOwn) {
  Loaded s;
  std::set<std::string> helps;
  for (auto& e : test::entries(*s.computeVar("material_code"))) {
    if (e.value >= 250) {
      EXPECT_EQ(e.help, "") << e.value;
      continue;
    }
    EXPECT_FALSE(e.help.empty()) << e.value;
    EXPECT_TRUE(helps.insert(e.help).second) << e.value << ": " << e.help;
  }
}

}  // namespace
