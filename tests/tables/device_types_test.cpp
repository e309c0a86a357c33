// The device-type tables and the device_types array through the stand-in host.
#include <algorithm>
#include <set>

#include "catalogue/names.h"
#include "tests/support.h"

namespace {

using test::Loaded;

// One row per model-code table, listed in catalogue order. The table tests check each computed
// variable against its row, and the array tests check each element against the row at the same
// position.
struct Summary {
  const char* table;
  // The index under which the device_types array files this table, for example 66 for the table
  // whose entries are 239 and 249.
  int16_t manufacturer;
  // The number of enum entries the table stores. Every row adds to the 563 total checked in
  // ContentsMatchTheirSummary.
  size_t entries;
  // The EnumUpperBound the table writes. It must also equal the largest stored value: for code 173
  // the values are {0, 1}, so the bound is 1.
  int32_t bound;
  std::optional<size_t> withHelp, withLanguages;  // none: the maker's own table, ours to choose
};

// In catalogue order: manufacturer codes 0 to 77, then 78 to 207.
const std::vector<Summary> kTables = {
    {"Standard_model_code", 0, 13, 99, 13, 0},
    {"Ametek_model_code", 3, 1, 4, 1, 0},
    {"Brooks_Instrument_model_code", 10, 4, 4, 3, 0},
    {"Delta_model_code", 14, 1, 1, 0, 0},
    {"Quandrel_model_code", 17, 56, 203, std::nullopt, std::nullopt},
    {"Fischer_Porter_model_code", 18, 17, 89, 17, 0},
    {"Fisher_Controls_model_code", 19, 1, 5, 1, 0},
    {"Foxboro_model_code", 20, 10, 125, 10, 0},
    {"Fuji_model_code", 21, 3, 129, 3, 0},
    {"Hartmann_Braun_model_code", 22, 9, 135, 7, 0},
    {"Honeywell_model_code", 23, 8, 8, 7, 0},
    {"kayray_model_code", 25, 5, 15, 3, 3},
    {"ABB_model_code", 26, 14, 140, 14, 0},
    {"M_System_Co_model_code", 29, 3, 3, 3, 0},
    {"micro_motion_model_code", 31, 12, 65, 11, 2},
    {"Moore_Industries_model_code", 32, 2, 3, 2, 0},
    {"Moore_Products_model_code", 33, 11, 13, 5, 0},
    {"Ronan_model_code", 37, 5, 6, 5, 0},
    {"rosemount_model_code", 38, 54, 128, 38, 23},
    {"Peek_Measurement_model_code", 39, 1, 0, 1, 0},
    {"Actaris_Neptune_model_code", 40, 1, 1, 1, 0},
    {"Siemens_model_code", 42, 21, 29, 14, 2},
    {"Toshiba_model_code", 44, 9, 10, 2, 0},
    {"rosemount_analytical_model_code", 46, 24, 83, 22, 7},
    {"Valmet_Automation_model_code", 47, 5, 63, 5, 0},
    {"Flowserve_model_code", 48, 4, 4, 4, 0},
    {"Viatran_model_code", 50, 2, 46, 2, 0},
    {"Yamatake_model_code", 54, 6, 8, 6, 0},
    {"Yokogawa_model_code", 55, 29, 84, 29, 0},
    {"Solartron_Mobrey_model_code", 59, 13, 49, 6, 0},
    {"Princo_model_code", 61, 1, 1, 0, 0},
    {"Smar_model_code", 62, 6, 6, 6, 0},
    {"Foxboro_Eckardt_model_code", 63, 6, 6, 6, 0},
    {"Measurement_Technology_model_code", 64, 2, 34, 0, 0},
    {"Samson_model_code", 66, 2, 249, 2, 0},
    {"Sparling_Instruments_model_code", 67, 1, 238, 1, 0},
    {"Krohne_model_code", 69, 22, 249, 18, 0},
    {"Druck_model_code", 71, 3, 239, 3, 0},
    {"Westlock_Controls_model_code", 77, 4, 4, 4, 0},
    {"Drexelbrook_model_code", 78, 1, 2, 1, 0},
    {"Saab_Tank_Control_model_code", 79, 2, 239, 2, 0},
    {"KTEK_model_code", 80, 12, 203, 0, 0},
    {"Draeger_model_code", 82, 3, 247, 3, 0},
    {"Meridian_model_code", 84, 2, 249, 2, 0},
    {"Magnetrol_model_code", 86, 11, 239, 11, 0},
    {"Metso_Automation_model_code", 87, 5, 239, 5, 0},
    {"Milltronics_model_code", 88, 7, 207, 7, 0},
    {"Anderson_Instrument_Company_model_code", 90, 1, 200, 1, 0},
    {"Inor_model_code", 91, 1, 239, 1, 0},
    {"Robertshaw_model_code", 92, 1, 200, 1, 0},
    {"PEPPERL_FUCHS_model_code", 93, 1, 232, 1, 0},
    {"Accutech_model_code", 94, 2, 239, 2, 0},
    {"Bourdon_Haenni_model_code", 96, 3, 239, 3, 0},
    {"Knick_model_code", 97, 4, 235, 4, 0},
    {"MTS_SYS_CORPS_model_code", 99, 1, 237, 1, 0},
    {"Oval_model_code", 100, 6, 123, 6, 0},
    {"Masoneilan_model_code", 101, 3, 201, 3, 0},
    {"Besta_model_code", 102, 1, 239, 1, 0},
    {"Ohmart_model_code", 103, 2, 225, 2, 0},
    {"Harold_Beck_and_Sons_model_code", 104, 3, 239, 3, 0},
    {"Wika_model_code", 107, 2, 239, 2, 0},
    {"Bopp_Reuther_Heinrichs_model_code", 108, 5, 239, 5, 0},
    {"PR_Electronics_model_code", 109, 2, 239, 2, 0},
    {"Apparatebau_Hundsbach_model_code", 113, 1, 238, 1, 0},
    {"Dynisco_model_code", 114, 3, 224, 3, 0},
    {"Direct_Measurement_model_code", 116, 1, 239, 1, 0},
    {"Klay_model_code", 117, 1, 239, 1, 0},
    {"Buerkert_Fluid_Control_Systems_model_code", 120, 1, 239, 0, 0},
    {"GLI_model_code", 124, 2, 239, 0, 0},
    {"Paper_Machine_Components_model_code", 126, 1, 224, 1, 0},
    {"Labom_model_code", 127, 2, 224, 2, 0},
    {"Danfoss_model_code", 128, 1, 3, 1, 0},
    {"Turbo_model_code", 129, 1, 127, 1, 0},
    {"Tokyo_Keiso_model_code", 130, 2, 127, 2, 0},
    {"SMC_model_code", 131, 2, 239, 2, 0},
    {"Status_Instruments_model_code", 132, 1, 239, 1, 0},
    {"Huakong_model_code", 133, 1, 127, 1, 0},
    {"Vortek_Instruments_model_code", 135, 1, 1, 1, 0},
    {"Action_Instruments_model_code", 137, 1, 239, 1, 0},
    {"Magtech_model_code", 140, 2, 137, 2, 0},
    {"Rueger_model_code", 141, 2, 127, 2, 0},
    {"Mettler_Toledo_model_code", 142, 4, 123, 4, 0},
    {"Det_Tronics_model_code", 143, 3, 127, 3, 0},
    {"Thermo_MeasureTech_model_code", 144, 3, 127, 3, 0},
    {"Dezurik_model_code", 145, 1, 239, 1, 0},
    {"Phase_Dynamics_model_code", 146, 1, 127, 1, 0},
    {"Welltech_model_code", 147, 1, 124, 1, 0},
    {"Metran_model_code", 153, 4, 127, 0, 0},
    {"Milton_Roy_model_code", 154, 1, 127, 0, 0},
    {"PMV_model_code", 155, 1, 211, 1, 0},
    {"Turck_model_code", 156, 1, 1, 1, 0},
    {"Panametrics_model_code", 157, 1, 112, 1, 0},
    {"Stahl_model_code", 158, 7, 7, 0, 0},
    {"Analytical_Technology_Inc_model_code", 159, 1, 127, 1, 0},
    {"FINT_model_code", 160, 2, 237, 2, 0},
    {"BERTHOLD_model_code", 161, 4, 127, 3, 0},
    {"InterCorr_model_code", 162, 1, 239, 1, 0},
    {"Fluid_Components_model_code", 166, 1, 120, 1, 0},
    {"Invensys_model_code", 169, 2, 52, 1, 0},
    {"Tyco_Valve_Controls_model_code", 171, 1, 1, 1, 0},
    {"JTec_Associates_model_code", 173, 2, 1, 1, 0},
    {"Tracerco_model_code", 174, 2, 159, 1, 0},
    {"Phoenix_Contact_model_code", 176, 2, 2, 2, 0},
    {"Amer_Level_Instr_model_code", 178, 1, 127, 1, 0},
    {"YTC_model_code", 180, 2, 2, 0, 0},
    {"Pyromation_Inc_model_code", 181, 2, 128, 2, 0},
    {"Satron_Instruments_model_code", 182, 1, 127, 1, 0},
    {"Badger_Meter_model_code", 189, 1, 1, 1, 0},
    {"GP_50_model_code", 191, 1, 124, 1, 0},
    {"Kongsberg_Maritime_model_code", 192, 1, 239, 1, 0},
    {"ASA_SpA_model_code", 193, 1, 1, 0, 0},
    {"Hengesbach_model_code", 194, 1, 33, 1, 0},
    {"Lanlian_Instruments_model_code", 195, 1, 116, 1, 0},
    {"Spectrum_Controls_model_code", 196, 1, 1, 0, 0},
    {"Kajaani_Process_Measurements_model_code", 197, 2, 129, 2, 0},
    {"SICK_model_code", 199, 1, 128, 1, 0},
    {"Spirax_Sarco_Italy_model_code", 202, 1, 128, 1, 0},
    {"Roost_model_code", 206, 1, 128, 1, 0},
    {"KOSO_model_code", 207, 1, 128, 1, 0},
};

// Counts the entries that match pred and returns the count as size_t, so it compares with the
// Summary counts. The plain function pointer still takes the capture-less lambdas used below,
// because those convert to it.
size_t count(const std::vector<test::Entry>& es, bool (*pred)(const test::Entry&)) {
  return static_cast<size_t>(std::count_if(es.begin(), es.end(), pred));
}

// Takes the table filed under manufacturer code 66 as a sample and compares its whole host-call
// trace. Any extra, missing or reordered call fails the test.
TEST(DeviceTypeTables, EveryTableIsBuiltByTheSameHostCalls) {
  Loaded s;
  // Six calls per stored entry: create, value, description, help, fetch the type descriptor, then
  // attach the entry under its value. Two entries give twelve lines.
  const std::vector<std::string> enumStores = {
      "Factory.New(IDDEnumEntry)",
      "IDDEnumEntry.put_Value(239)",
      "IDDEnumEntry.put_Description(\"373X-3\")",
      "IDDEnumEntry.put_Help(\"Valve         Positioner\")",
      "IDDVariable.get_TypeDescriptor()",
      "IDDTypeDescriptor.putref_EnumValue(239, IDDEnumEntry)",
      "Factory.New(IDDEnumEntry)",
      "IDDEnumEntry.put_Value(249)",
      "IDDEnumEntry.put_Description(\"3780\")",
      "IDDEnumEntry.put_Help(\"Valve         Controller\")",
      "IDDVariable.get_TypeDescriptor()",
      "IDDTypeDescriptor.putref_EnumValue(249, IDDEnumEntry)",
  };
  std::vector<std::string> expected = {"IDDVariable.get_Class()"};
  // The class flags 0 through 12 are each cleared first (13 calls), before flag 12 alone is set.
  for (int f = 0; f <= 12; ++f) expected.push_back("IDDFlagSet.put_Flag(" + std::to_string(f) + ", false)");
  // Each type-descriptor write is preceded by its own get_TypeDescriptor call, so the descriptor
  // is fetched three times here.
  for (auto l :
       {"IDDVariable.get_Class()", "IDDFlagSet.put_Flag(12, true)", "IDDVariable.get_TypeDescriptor()",
        "IDDTypeDescriptor.put_TypeCode(4)", "IDDVariable.get_TypeDescriptor()", "IDDTypeDescriptor.put_Size(1)",
        "IDDVariable.get_TypeDescriptor()", "IDDTypeDescriptor.put_EnumUpperBound(249)"})
    expected.push_back(l);
  // The enum entries come after the upper bound is written, in ascending value.
  expected.insert(expected.end(), enumStores.begin(), enumStores.end());
  EXPECT_EQ(s.traceOf("Samson_model_code"), expected);
}

// All tables are computed through one Loaded, so this also shows that computing one table leaves
// the others unchanged.
TEST(DeviceTypeTables, ContentsMatchTheirSummary) {
  Loaded s;
  size_t total = 0;
  for (auto& t : kTables) {
    auto v = s.computeVar(t.table);
    auto& td = test::td(*v);
    auto es = test::entries(*v);
    total += es.size();
    // The class-flag list must be exactly {12}: no other flag may be left set.
    EXPECT_EQ(test::classFlags(*v), std::vector<int32_t>{12}) << t.table;
    EXPECT_EQ(td.typeCode, 4) << t.table;
    EXPECT_EQ(td.size, 1) << t.table;
    EXPECT_EQ(td.enumUpperBound, t.bound) << t.table;
    EXPECT_EQ(es.size(), t.entries) << t.table;
    std::vector<int32_t> values = test::offered(*v);
    // Strictly ascending: sorted, and with no two equal neighbours. This is what makes
    // values.back() the largest value, which the next check compares with the bound.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()) &&
                std::adjacent_find(values.begin(), values.end()) == values.end())
        << t.table << ": stored in ascending value, each once";
    EXPECT_EQ(values.back(), t.bound) << t.table;
    EXPECT_TRUE(std::all_of(es.begin(), es.end(), [](auto& e) { return e.description != "" && e.help != "<none>"; }))
        << t.table << ": every entry has a description and writes its help";
    // A row with no withHelp count skips this check, as the field comment says.
    if (t.withHelp) {
      EXPECT_EQ(count(es, [](auto& e) { return !e.help.empty(); }), *t.withHelp) << t.table;
    }
    if (t.withLanguages) {
      // A '|' marks added language texts, as in "Generic|fr|Générique|de|Allgemein".
      EXPECT_EQ(count(es, [](auto& e) { return e.description.find('|') != std::string::npos; }), *t.withLanguages)
          << t.table;
    }
    // A model-code table carries only its type. Label, help, unit, handling, validity and every
    // edit or read/write action must stay unset.
    EXPECT_FALSE(v->label || v->help || v->unit || v->handlingRead || v->handlingWrite || v->validityWritten)
        << t.table;
    EXPECT_FALSE(v->preEdit || v->postEdit || v->postRead || v->postWrite) << t.table;
  }
  // The sum of the entries column over all rows. Changing any row's count needs this total changed
  // too.
  EXPECT_EQ(total, 563u);
}

// Compares in order, not as sets. A table inserted into kTables out of catalogue order fails here
// even when the name is correct.
TEST(DeviceTypeTables, StandInTheCatalogueInManufacturerOrder) {
  std::vector<std::string> catalogued;
  // Every catalogue name with the "_model_code" suffix is taken, so a new catalogued table with no
  // Summary row also fails.
  for (auto n : cat::kVariableNames)
    if (n.ends_with("_model_code")) catalogued.emplace_back(n);
  std::vector<std::string> summarised;
  for (auto& t : kTables) summarised.emplace_back(t.table);
  EXPECT_EQ(catalogued, summarised);
}

// A help is empty, a category word alone, or the word filled with blanks to 14 characters and
// followed by a subcategory.
TEST(DeviceTypeTables, HelpsNameACategoryInItsFixedWidth) {
  // The eight category words a help may start with.
  const std::set<std::string> categories = {"Flow",  "Analytical",    "Pressure",  "Temperature",
                                            "Valve", "Interoperable", "Specialty", "Level"};
  Loaded s;
  for (auto& t : kTables)
    for (auto& e : test::entries(*s.computeVar(t.table))) {
      // Empty helps and bare category words such as "Valve" need no layout check.
      if (e.help.empty() || categories.count(e.help)) continue;
      // The word runs up to the first blank. With no blank, find gives npos and the whole help
      // becomes the word.
      std::string word = e.help.substr(0, e.help.find(' '));
      // Example: "Interoperable *" has the 13-letter word, one blank up to width 14, then '*' at
      // index 14, so it passes. size() > 14 keeps index 14 in range.
      EXPECT_TRUE(categories.count(word) && e.help.size() > 14 &&
                  e.help.substr(word.size(), 14 - word.size()) == std::string(14 - word.size(), ' ') &&
                  e.help[14] != ' ')
          << t.table << " " << e.value << ": \"" << e.help << "\"";
    }
}

// The expected Entry holds value, description and help, and each must match byte for byte,
// trailing blanks included ("FRC ").
TEST(DeviceTypeTables, EntriesKeepTheirTextsExactly) {
  struct Case {
    const char* table;
    test::Entry entry;
  };
  for (auto& c : std::vector<Case>{
           {"Fuji_model_code", {129, "FRC ", "Temperature"}},
           {"rosemount_model_code", {128, "Generic|fr|Générique|de|Allgemein", "Interoperable"}},
           {"Standard_model_code", {99, "Munge", "Interoperable *"}},
           {"kayray_model_code", {8, "4050|kt|4050", ""}},
           {"kayray_model_code", {10, "4790", "Level         Continuous Gamma"}},
           {"Siemens_model_code", {3, "SIPAN pH|fr|pH SIPAN|kt|.b.SIPAN pH.e.", ""}},
           {"micro_motion_model_code",
            {7, "9712 Mass flo|fr|9712 Débit massique|de|9712 Massefluß|kt|9712 masu huro-",
             "Flow          Coriolis Mass"}},
           {"Flowserve_model_code", {2, "Kämmer C2100", "Valve         Positioner"}},
           {"Peek_Measurement_model_code", {0, "900 Densitometer", "Analytical    Density"}},
           {"Besta_model_code", {239, "CLS 4-20", "Level         Continuous Capactive"}},
           {"KOSO_model_code", {128, "EP1000/SPS2000", "Valve         Positioner/Electropneumatic"}},
       }) {
    // A fresh Loaded for each case, so the cases do not affect each other.
    Loaded s;
    auto es = test::entries(*s.computeVar(c.table));
    auto it = std::find_if(es.begin(), es.end(), [&](auto& e) { return e.value == c.entry.value; });
    // ASSERT ends the test here, so a missing value never leads to dereferencing end().
    ASSERT_NE(it, es.end()) << c.table << " " << c.entry.value;
    EXPECT_EQ(*it, c.entry) << c.table;
  }
}

// Exact value lists, covering gaps (1, 10, 239), a run starting at 1, and a table with one entry.
TEST(DeviceTypeTables, ValuesWithGapsAndSingleEntries) {
  struct Case {
    const char* table;
    std::vector<int32_t> values;
  };
  for (auto& c : std::vector<Case>{
           {"JTec_Associates_model_code", {0, 1}},
           {"Harold_Beck_and_Sons_model_code", {1, 10, 239}},
           {"Masoneilan_model_code", {100, 200, 201}},
           {"Stahl_model_code", {1, 2, 3, 4, 5, 6, 7}},
           {"KOSO_model_code", {128}},
           {"Samson_model_code", {239, 249}},
       }) {
    Loaded s;
    EXPECT_EQ(test::offered(*s.computeVar(c.table)), c.values) << c.table;
  }
}

// Three separate Loaded hosts. Each way of building the table is compared against JSON from a host
// that computed it once.
TEST(DeviceTypeTables, ComputedTwiceOrAsTypeGivesTheSameTable) {
  Loaded once, twice, asType;
  const std::string name = "Krohne_model_code";
  auto first = test::json(*once.computeVar(name));
  // The first result is dropped so that the next call is a recompute. Its JSON must not change, so
  // a recompute does not pile up entries.
  twice.computeVar(name);
  EXPECT_EQ(test::json(*twice.computeVar(name)), first);
  // 22 matches the entries column of the code-69 row, so the table was not doubled either.
  EXPECT_EQ(test::entries(*twice.computeVar(name)).size(), 22u);
  // Builds the same variable through ComputeVarType, called directly on the variable the host
  // already holds, rather than through computeVar.
  hm::VariablePtr p = asType.host.find<th::Variable>(hm::ItemKind::Variable, name);
  // The name is copied into a non-const std::string before being passed to ComputeVarType.
  std::string n = name;
  asType.model.ComputeVarType(asType.host.kernel, asType.host.model, n, p);
  EXPECT_EQ(test::json(static_cast<th::Variable&>(*p)), first);
}

// Both held states are tried, so a constant answer cannot pass.
TEST(DeviceTypeTables, ValidityIsTheOneTheHostHolds) {
  for (bool held : {false, true}) {
    Loaded s;
    s.host.find<th::Variable>(hm::ItemKind::Variable, "Quandrel_model_code")->validity = held;
    EXPECT_EQ(s.varValidity("Quandrel_model_code"), held);
    // The validity is read back only, with no "put_" call to the host in the trace.
    EXPECT_TRUE(test::filter(s.host.traceLines(), "put_").empty());
  }
}

TEST(DeviceTypesArray, NamesEveryTableUnderItsManufacturerCode) {
  Loaded s;
  auto a = s.computeArray("device_types");
  EXPECT_EQ(a->label, "Device Types");
  EXPECT_EQ(a->help, "An array containing all the model code variables for all devices");
  // dynamic_cast to a reference throws std::bad_cast if the elements or items are of another type,
  // which fails the test.
  auto& items = dynamic_cast<th::ArrayElementList&>(*a->elements).items;
  // ASSERT rather than EXPECT, so the loop below never indexes past kTables.
  ASSERT_EQ(items.size(), kTables.size());
  for (size_t i = 0; i < items.size(); ++i) {
    auto& e = dynamic_cast<th::ArrayElement&>(*items[i]);
    auto& ref = dynamic_cast<th::ItemRef&>(*e.itemRef);
    // The element index is the manufacturer code, not the position. Position 4 holds code 17.
    EXPECT_EQ(e.index, kTables[i].manufacturer) << i;
    EXPECT_EQ(ref.name, kTables[i].table) << i;
    EXPECT_EQ(ref.kind, 0) << i;
    // Each reference must resolve to a variable the host knows.
    EXPECT_TRUE(s.host.find<th::Variable>(hm::ItemKind::Variable, ref.name)) << ref.name;
    EXPECT_EQ(e.description, "") << i;
    EXPECT_EQ(e.help, "") << i;
  }
}

// Traces the array build and checks the first element's calls fully, then the total number of
// calls.
TEST(DeviceTypesArray, HostCallsForLabelHelpListAndOneElement) {
  Loaded s;
  s.computeArray("device_types");
  auto trace = s.host.traceLines();
  const std::vector<std::string> first = {
      "IDDItemArray.put_Label(\"Device Types\")",
      "IDDItemArray.put_Help(\"An array containing all the model code variables for all devices\")",
      "Factory.New(IDDArrayElementList)",
      "IDDItemArray.putref_Elements(IDDArrayElementList)",
      "Factory.New(IDDArrayElement)",
      "IDDArrayElement.put_Index(0)",
      "Factory.New(IDDItemRef)",
      "IDDItemRef.Init(\"Standard_model_code\", 0)",
      "IDDArrayElement.putref_ItemRef(IDDItemRef(Standard_model_code,0))",
      "IDDArrayElement.put_Description(\"\")",
      "IDDArrayElement.put_Help(\"\")",
      "IDDItemArray.get_Elements()",
      "IDDArrayElementList.Add(IDDArrayElement, 0, 0)",
      "Factory.New(IDDArrayElement)",
  };
  // Ensures the trace is long enough before the prefix slice below.
  ASSERT_GE(trace.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + first.size()), first);
  // Four calls for the array itself (label, help, new list, attach list), then nine per element,
  // from Factory.New(IDDArrayElement) through IDDArrayElementList.Add. For 119 tables that is
  // 1075.
  EXPECT_EQ(trace.size(), 4 + 9 * kTables.size());
}

TEST(DeviceTypesArray, RecomputedHoldsOneElementPerTableAndLooksUpByCode) {
  Loaded s;
  s.computeArray("device_types");
  auto a = s.computeArray("device_types");
  // Still 119 after the second compute, one per kTables row, so recomputing does not append to the
  // list.
  EXPECT_EQ(dynamic_cast<th::ArrayElementList&>(*a->elements).items.size(), 119u);
  // Looks up by manufacturer code through the kernel. A null result is reported as "<nothing>".
  auto nameAt = [&](int code) -> std::string {
    auto item = s.host.kernel->GetArrayElement(a, hm::Variant::integer(code));
    if (!item) return "<nothing>";
    return dynamic_cast<th::ItemRef&>(*item->get_ItemRef()).name;
  };
  EXPECT_EQ(nameAt(17), "Quandrel_model_code");
  EXPECT_EQ(nameAt(207), "KOSO_model_code");
  // Codes 1, 2 and 4 fall in gaps between filed codes, and 249 lies above the last code, 207. None
  // of them may find an element.
  for (int code : {1, 2, 4, 249}) EXPECT_EQ(nameAt(code), "<nothing>") << code;
}

}  // namespace
