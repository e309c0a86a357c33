// HART output settings.
#include "catalogue/codes.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;

namespace {

// Most of these write the empty text as their help; two write none.
DeviceVar hartVar(std::string name, std::string label, VariableType type, int16_t size, Access access,
                  std::optional<std::string> help = "") {
  DeviceVar v;
  v.name = std::move(name);
  v.label = std::move(label);
  v.help = std::move(help);
  v.access = std::move(access);
  v.type = type;
  v.size = size;
  return v;
}

DeviceVar withLimits(DeviceVar v, double min, double max) {
  v.limits = eng::Limits{fixed(min), fixed(max)};
  return v;
}

DeviceVar withEntries(DeviceVar v, Enumeration e) {
  v.enumeration = std::move(e);
  return v;
}

}  // namespace

std::vector<VarDef> hartOutputVariables() {
  constexpr auto Unsigned = VariableType::Unsigned, Enumerated = VariableType::Enumerated,
                 PackedAscii = VariableType::PackedAscii;
  std::vector<DeviceVar> v;

  v.push_back(withEntries(hartVar("HO_BurstCtrl_1", "Burst mode|de|Burst-Modus", Enumerated, 1, writable()),
                          {1, {{0, "Off|de|Aus"}, {1, "On|de|An"}}}));
  v.push_back(
      hartVar("HO_DateCode_1", "HART date code|de|HART-Datum", VariableType::Ascii, 10, writableIf(codes::online())));
  v.push_back(hartVar("HO_Descriptor_1", "HART descriptor|de|HART-Beschreibung", PackedAscii, 16, writable()));

  // The only device type this description serves.
  auto deviceType =
      withLimits(hartVar("HO_DeviceType_1", "Device type|de|Gerätetyp", Unsigned, 1, readOnly()), 204, 204);
  deviceType.displayFormat = ".0x";
  v.push_back(std::move(deviceType));

  v.push_back(hartVar("HO_Message_1", "HART message|de|HART-Nachricht", PackedAscii, 32, writable()));
  v.push_back(withLimits(
      hartVar("HO_MinNrPreambleResp_1", "No. of preambles|de|Präambelanzahl", Unsigned, 1, writable()), 2, 20));
  v.push_back(withLimits(
      hartVar("HO_PollingAddress_1", "HART address|de|HART-Adresse", Unsigned, 1, writableIf(codes::online())), 0, 63));

  auto changed = hartVar("HO_ConfigChanged_1", "Configuration changed|de|Konfiguration geändert",
                         VariableType::BitEnumerated, 1, readOnly());
  changed.classFlag = hm::VariableClass::Dynamic;
  changed.bits =
      BitEnumeration{2, {{1, "Primary master|de|Primärer Master"}, {2, "Secondary master|de|Sekundärer Master"}}};
  v.push_back(std::move(changed));

  v.push_back(hartVar("HO_RevDevice_1", "Device revision|de|Geräterevision", Unsigned, 1, readOnly()));
  v.push_back(hartVar("HO_RevHART_1", "HART revision|de|HART-Revision", Unsigned, 1, readOnly()));
  v.push_back(withLimits(hartVar("HO_RevisionHW_1", "Hardware revision|de|Hardware-Revision", Unsigned, 1, readOnly()),
                         0, 255));
  v.push_back(hartVar("HO_RevSW_1", "RevSW", Unsigned, 1, readOnly()));
  v.push_back(hartVar("HO_Tag_1", "HART short tag|de|HART-Kurzbeschreibung", PackedAscii, 8, writable()));
  v.push_back(withEntries(hartVar("HO_BurstCmd_1", "Burst command|de|Burst-Kommando", Enumerated, 1, writable()),
                          {33,
                           {{1, "Command 1|de|Kommando 1"},
                            {2, "Command 2|de|Kommando 2"},
                            {3, "Command 3|de|Kommando 3"},
                            {9, "Command 9|de|Kommando 9"},
                            {33, "Command 33|de|Kommando 33"}}}));
  v.push_back(
      withEntries(hartVar("HO_LoopCurrentMode_1", "HO_LoopCurrentMode", Enumerated, 1, writable(), std::nullopt),
                  {1, {{0, "Disabled|de|Deaktiviert"}, {1, "Enabled|de|Aktiviert"}}}));
  // The largest value of three bytes.
  v.push_back(
      withLimits(hartVar("HO_finalAssemblyNumber_1", "HO_finalAssemblyNumber", Unsigned, 3, writable(), std::nullopt),
                 0, 16777215));

  std::vector<VarDef> defs;
  defs.reserve(v.size());
  for (auto& d : v) defs.push_back(canonical(d));
  return defs;
}

}  // namespace defs
