// The one menu template through the stand-in host: the host calls it makes, in order, and the
// rule that a conditional entry reads its operands anew every time.
#include "menus/model.h"

#include <stdexcept>

#include "catalogue/codes.h"
#include "tests/support.h"

namespace {

using test::Loaded;
using Lines = std::vector<std::string>;
constexpr int64_t kOff = codes::DisplayValue::Off;
constexpr int64_t kNoSensor = codes::SensorType::NoSensor;
const std::string kDisplay = "Menu_DisplayOperation_1_178055";

Lines traceOfMenu(Loaded& s, const std::string& menu) {
  s.host.clearTrace();
  s.computeMenu(menu);
  return s.host.traceLines();
}

// The calls that append one entry.
Lines appended(const std::string& item, int kind) {
  const std::string ref = item + "," + std::to_string(kind);
  return {"Factory.New(IDDMenuItem)",
          "Factory.New(IDDItemRef)",
          "IDDItemRef.Init(\"" + item + "\", " + std::to_string(kind) + ")",
          "IDDMenuItem.putref_ItemRef(IDDItemRef(" + ref + "))",
          "IDDMenu.get_Items()",
          "IDDMenuItemList.Add(IDDMenuItem, 0, 0)"};
}
// The calls that read one operand of a condition.
Lines read(const std::string& var) {
  return {"Factory.New(IDDItemRef)", "IDDItemRef.Init(\"" + var + "\", 0)",
          "IDDKernel.GetVariable(IDDItemRef(" + var + ",0))", "IDDVariable.get_Value()"};
}
Lines concat(std::initializer_list<Lines> parts) {
  Lines out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<std::string> entryNames(const th::Menu& m) {
  std::vector<std::string> out;
  for (auto& i : dynamic_cast<th::MenuItemList&>(*m.items).items)
    out.push_back(dynamic_cast<th::ItemRef&>(*dynamic_cast<th::MenuItem&>(*i).itemRef).name);
  return out;
}

TEST(MenuTemplate, CallOrderWithAShownAndALeftOutEntry) {
  Loaded s;
  s.host.set("DISPLAY_ValSelector2_1", hm::Variant::integer(kOff));
  s.host.set("DISPLAY_ValSelector3_1", hm::Variant::integer(codes::DisplayValue::ProcessValue));
  Lines expected = concat({
      {"IDDMenu.put_Label(\"Display/operation|de|Anzeige/Betrieb|fr|Affichage / Fonctionnement|it|"
       "Visualizzazione/Funzionamento|es|Visualización/Operación\")",
       "Factory.New(IDDMenuItemList)", "IDDMenu.putref_Items(IDDMenuItemList)"},
      appended("DISPLAY_AlternatingTime_1", 0),
      appended("DISPLAY_Format_1", 0),
      appended("DISPLAY_ValSelector1_1", 0),
      appended("DISPLAY_DecimalPlaces1_1", 0),
      appended("DISPLAY_ValSelector2_1", 0),
      read("DISPLAY_ValSelector2_1"),  // left out: nothing but the read
      appended("DISPLAY_ValSelector3_1", 0),
      read("DISPLAY_ValSelector3_1"),  // read before the entry is created
      appended("DISPLAY_DecimalPlaces3_1", 0),
  });
  EXPECT_EQ(traceOfMenu(s, kDisplay), expected);
}

TEST(MenuTemplate, MenusWithoutConditionsReadNothing) {
  Loaded s;
  for (auto* menu : {"Menu_root_menu", "Menu_AdvancedSetup_1_178054", "Menu_Diagnostic_PCW_1_180223",
                     "Menu_DiagnosticList_1_180223", "Menu_EventLogBook_1_180223", "Menu_DeviceInfo_1_180223",
                     "Menu_Simulation_1_180223", "Menu_Reset_1_180223", "HEADER", "observe_menu", "trend_menu",
                     "lock_unlock_menu", "reset_menu", "simulation_menu", "diagnosis_menu"}) {
    auto lines = traceOfMenu(s, menu);
    EXPECT_TRUE(test::filter(lines, "GetVariable").empty()) << menu;
    EXPECT_EQ(test::filter(lines, "IDDMenuItemList.Add(").size(), test::filter(lines, "New(IDDMenuItem)").size())
        << menu;
  }
}

TEST(MenuTemplate, EveryCallReadsAnewAndBuildsANewList) {
  Loaded s;
  s.host.set("DISPLAY_ValSelector2_1", hm::Variant::integer(kOff));
  auto first = s.computeMenu(kDisplay);
  auto firstList = first->items;
  EXPECT_EQ(entryNames(*first).size(), 7u);

  s.host.set("DISPLAY_ValSelector2_1", hm::Variant::integer(codes::DisplayValue::Sensor1));
  auto second = s.computeMenu(kDisplay);
  auto secondList = second->items;
  auto secondNames = entryNames(*second);
  EXPECT_NE(secondList, firstList);
  EXPECT_EQ(secondNames.size(), 8u);
  EXPECT_EQ(secondNames.at(5), "DISPLAY_DecimalPlaces2_1");

  auto third = s.computeMenu(kDisplay);  // nothing changed: same contents, a list of its own
  EXPECT_NE(third->items, secondList);
  EXPECT_EQ(entryNames(*third), secondNames);
}

TEST(MenuTemplate, EachConditionalEntryReadsItsOwnOperands) {
  Loaded s;
  s.host.set("ST_SensorType_1", hm::Variant::integer(12));
  s.host.set("ST_SensorType_2", hm::Variant::integer(12));
  s.host.set("MS_DriftMode_1", hm::Variant::integer(codes::DriftMode::Off));
  auto advanced = traceOfMenu(s, "Menu_SensorsAdvSetup_1_178054");
  EXPECT_EQ(test::reads(advanced, "MS_DriftMode_1"), 2u);  // entries 5 and 6, once each
  // Offsets once each, corrosion 19 + 12 (sensor 1) and 12 (sensor 2), drift mode and
  // threshold once each per sensor.
  EXPECT_EQ(test::reads(advanced, "ST_SensorType_1"), 1u + 19 + 12 + 1 + 1);
  EXPECT_EQ(test::reads(advanced, "ST_SensorType_2"), 1u + 12 + 1 + 1);

  // Membership tests compare each code once: 19 resistance, 12 thermocouple codes.
  auto setup = traceOfMenu(s, "Menu_Setup_1_178054");
  EXPECT_EQ(test::reads(setup, "ST_SensorType_1"), 19u + 19 + 12 + 12);
  EXPECT_EQ(test::reads(setup, "ST_SensorType_2"), 19u + 19 + 12 + 12);
  EXPECT_EQ(test::reads(setup, "ST_SensorConnection_1"), 1u);
  EXPECT_EQ(test::reads(setup, "ST_RjType_2"), 1u);
}

TEST(MenuTemplate, EveryOperandIsReadWhenTheFirstAlreadyDecides) {
  Loaded s;
  s.host.set("ST_SensorType_1", hm::Variant::integer(12));  // the reset entry holds on its first term
  s.host.set("ST_SensorType_2", hm::Variant::integer(kNoSensor));
  auto lines = traceOfMenu(s, "Menu_MinMaxValues_1_180223");
  EXPECT_EQ(test::reads(lines, "ST_SensorType_1"), 3u);
  EXPECT_EQ(test::reads(lines, "ST_SensorType_2"), 3u);
  EXPECT_EQ(test::reads(lines, "__QVT__OnlineMode"), 1u);
  // The method entry's reads come right before its item is created.
  auto init = std::find(lines.begin(), lines.end(), "IDDItemRef.Init(\"ST_Method_ResetSensorMinMaxValues_1\", 4)");
  ASSERT_NE(init, lines.end());
  EXPECT_EQ(*(init - 2), "Factory.New(IDDMenuItem)");
  EXPECT_EQ(*(init - 3), "IDDVariable.get_Value()");
  EXPECT_EQ(*(init - 5), "IDDItemRef.Init(\"__QVT__OnlineMode\", 0)");
}

// A conditional entry must name an item some condition guards: anything else is a definition
// error that stops the start, not an entry that silently always shows.
TEST(MenuTemplate, AConditionalEntryWithoutAGuardIsADefinitionError) {
  EXPECT_THROW(menus::guardOf("DS_OperatingTime_1"), std::logic_error);
  EXPECT_THROW(menus::guardOf("ST_SensorValue_"), std::logic_error);
  EXPECT_NO_THROW(menus::guardOf("ST_SensorValue_2"));
}

TEST(MenuTemplate, LabelsKeepTheirBlanks) {
  Loaded s;
  struct Case {
    const char* menu;
    const char* label;
  };
  for (auto& c : std::vector<Case>{
           {"Menu_root_menu", "RX401"},
           {"HEADER", "RX401"},
           {"Menu_Setup_1_178054", "Setup |de|Setup |fr|Configuration |it|Configurazione |es|Ajuste "},
           {"Menu_CurrentOutputX_1_178054",
            "Current output |de|Stromausgang |fr|Sortie courant |it|Uscita in corrente |es|Salida de corriente "},
           {"Menu_Reset_1_180223",
            "Device reset|de|Gerät zurücksetzen|fr|Reset appareil|it|Reset del dispositivo|es|Resetear dispositivo"},
           {"observe_menu", "Dynamic Variables|de|Beobachten"},
       })
    EXPECT_EQ(s.computeMenu(c.menu)->label, c.label) << c.menu;
}

}  // namespace
