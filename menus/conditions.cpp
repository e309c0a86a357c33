// The conditions of conditional menu entries. An item conditional in several menus has the same
// condition in each, so each condition is keyed by the item it guards.
#include <map>
#include <stdexcept>

#include "catalogue/codes.h"
#include "menus/model.h"

namespace menus {

namespace {

using namespace eng;
using codes::PolynomialSensorTypes;
using codes::ResistanceSensorTypes;
using codes::UserLinearizationSensorTypes;

// Menus compare each thermocouple code once (the variables' own test compares 133 twice).
const std::vector<int64_t> ThermocoupleSensorTypes = {131, 132, 133, 134, 136, 137, 142, 138, 139, 140, 141, 143};

std::map<std::string, Cond, std::less<>> build() {
  std::map<std::string, Cond, std::less<>> g;
  auto guard = [&](std::initializer_list<const char*> items, const Cond& c) {
    for (auto* i : items) g.emplace(i, c);
  };
  guard({"DISPLAY_DecimalPlaces2_1"}, ne("DISPLAY_ValSelector2_1", codes::DisplayValue::Off));
  guard({"DISPLAY_DecimalPlaces3_1"}, ne("DISPLAY_ValSelector3_1", codes::DisplayValue::Off));

  for (std::string s : {"1", "2"}) {
    const std::string type = "ST_SensorType_" + s;
    auto item = [&](const char* stem) { return std::string(stem) + s; };
    g.emplace(item("ST_SensorConnection_"), in(type, ResistanceSensorTypes));
    g.emplace(item("ST_WireCompensation_"), allOf({eq("ST_SensorConnection_" + s, codes::SensorConnection::TwoWire),
                                                   in(type, ResistanceSensorTypes)}));
    g.emplace(item("ST_RjType_"), in(type, ThermocoupleSensorTypes));
    g.emplace(item("ST_FixedRjValue_"),
              allOf({eq("ST_RjType_" + s, codes::RjType::FixedValue), in(type, ThermocoupleSensorTypes)}));
    for (auto* stem :
         {"ST_SensorValue_", "ST_SensorRawValue_", "ST_SensorOffset_", "ST_SensorLowerLimit_", "ST_SensorUpperLimit_",
          "ST_SensorSerialNumber_", "ST_SensorMinIndicator_", "ST_SensorMaxIndicator_"})
      g.emplace(item(stem), ne(type, codes::SensorType::NoSensor));
    for (auto* stem : {"ST_CalVandusenR0_", "ST_CalVandusenA_", "ST_CalVandusenB_", "ST_CalVandusenC_"})
      g.emplace(item(stem), eq(type, codes::SensorType::CallendarVanDusen));
    for (auto* stem : {"ST_PolyNickelCopperR0_", "ST_PolyNickelCopperA_", "ST_PolyNickelCopperB_"})
      g.emplace(item(stem), in(type, PolynomialSensorTypes));
    g.emplace(s == "1" ? "Menu_Linearization_1_178053" : "Menu_Linearization2_1_178053",
              in(type, UserLinearizationSensorTypes));
    for (auto* stem : {"ST_SensorTrimLo_", "ST_SensorTrimHi_", "ST_SensorTrimMinSpan_"})
      g.emplace(item(stem), eq("ST_SensorTrim_" + s, 1));
  }

  guard({"CO_HiAlarmOutCurrent_1"}, eq("CO_FailureMode_1", codes::FailureMode::Max));
  guard({"MS_CorrosionDetection_1"},
        anyOf({allOf({in("ST_SensorType_1", ResistanceSensorTypes),
                      eq("ST_SensorConnection_1", codes::SensorConnection::FourWire)}),
               in("ST_SensorType_1", ThermocoupleSensorTypes), in("ST_SensorType_2", ThermocoupleSensorTypes)}));
  guard({"MS_DriftMode_1", "MS_ThresholdValue_1"}, allOf({ne("ST_SensorType_1", codes::SensorType::NoSensor),
                                                          ne("ST_SensorType_2", codes::SensorType::NoSensor)}));
  guard({"MS_DriftAlarmCategory_1", "MS_DriftValue_1"}, ne("MS_DriftMode_1", codes::DriftMode::Off));
  guard({"ST_Method_ResetSensorMinMaxValues_1"},
        anyOf({ne("ST_SensorType_1", codes::SensorType::NoSensor),
               allOf({ne("ST_SensorType_2", codes::SensorType::NoSensor), codes::online()})}));
  return g;
}

}  // namespace

const Cond& guardOf(std::string_view item) {
  static const std::map<std::string, Cond, std::less<>> guards = build();
  auto it = guards.find(item);
  if (it == guards.end()) throw std::logic_error("no condition guards the menu entry " + std::string(item));
  return it->second;
}

}  // namespace menus
