// HART output settings.
#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::VariableClass::Contained;
using hm::VariableClass::Dynamic;

namespace {

// Takes the variable by value, sets fixed lower and upper limits and returns it, so a deviceVar
// can be built and limited in one expression.
DeviceVar withLimits(DeviceVar v, double min, double max) {
  v.limits = eng::Limits{fixed(min), fixed(max)};
  return v;
}

}  // namespace

std::vector<VarDef> hartOutputVariables() {
  // Short aliases for the two variable types used most in this list.
  constexpr auto Unsigned = VariableType::Unsigned, PackedAscii = VariableType::PackedAscii;
  DeviceVars v;

  // Most of these write the empty text as their help; two write none.
  v.push_back(enumerated("HO_BurstCtrl_1", "Burst mode|de|Burst-Modus", "", Contained, writable(), 1,
                         {1, {{0, "Off|de|Aus"}, {1, "On|de|An"}}}));
  // Ten-character ASCII text, writable only while codes::online() holds.
  v.push_back(deviceVar("HO_DateCode_1", "HART date code|de|HART-Datum", "", Contained, writableIf(codes::online()),
                        VariableType::Ascii, 10));
  // Packed ASCII with size 16; the message and tag below use the same type with sizes 32 and 8.
  v.push_back(
      deviceVar("HO_Descriptor_1", "HART descriptor|de|HART-Beschreibung", "", Contained, writable(), PackedAscii, 16));

  // The only device type this description serves.
  auto deviceType = withLimits(
      deviceVar("HO_DeviceType_1", "Device type|de|Gerätetyp", "", Contained, readOnly(), Unsigned, 1), 204, 204);
  // Read-only and held to exactly 204 by equal limits; shown with the ".0x" format instead of the
  // default.
  deviceType.displayFormat = ".0x";
  v.push_back(std::move(deviceType));

  v.push_back(deviceVar("HO_Message_1", "HART message|de|HART-Nachricht", "", Contained, writable(), PackedAscii, 32));
  // Preamble count is limited to 2 to 20.
  v.push_back(withLimits(
      deviceVar("HO_MinNrPreambleResp_1", "No. of preambles|de|Präambelanzahl", "", Contained, writable(), Unsigned, 1),
      2, 20));
  // Polling address is limited to 0 to 63 and can be changed only online.
  v.push_back(withLimits(deviceVar("HO_PollingAddress_1", "HART address|de|HART-Adresse", "", Contained,
                                   writableIf(codes::online()), Unsigned, 1),
                         0, 63));

  // Unlike the other variables here it is Dynamic, not Contained, and bit-enumerated in one byte.
  auto changed = deviceVar("HO_ConfigChanged_1", "Configuration changed|de|Konfiguration geändert", "", Dynamic,
                           readOnly(), VariableType::BitEnumerated, 1);
  // Bit 1 names the primary master and bit 2 the secondary master; the first member is 2.
  changed.bits =
      BitEnumeration{2, {{1, "Primary master|de|Primärer Master"}, {2, "Secondary master|de|Sekundärer Master"}}};
  v.push_back(std::move(changed));

  v.push_back(deviceVar("HO_RevDevice_1", "Device revision|de|Geräterevision", "", Contained, readOnly(), Unsigned, 1));
  v.push_back(deviceVar("HO_RevHART_1", "HART revision|de|HART-Revision", "", Contained, readOnly(), Unsigned, 1));
  // Limits 0 to 255 span the whole range of its one unsigned byte.
  v.push_back(withLimits(
      deviceVar("HO_RevisionHW_1", "Hardware revision|de|Hardware-Revision", "", Contained, readOnly(), Unsigned, 1), 0,
      255));
  // The label is the bare name with no German part.
  v.push_back(deviceVar("HO_RevSW_1", "RevSW", "", Contained, readOnly(), Unsigned, 1));
  v.push_back(
      deviceVar("HO_Tag_1", "HART short tag|de|HART-Kurzbeschreibung", "", Contained, writable(), PackedAscii, 8));
  // Only commands 1, 2, 3, 9 and 33 can be chosen; the first member is 33.
  v.push_back(enumerated("HO_BurstCmd_1", "Burst command|de|Burst-Kommando", "", Contained, writable(), 1,
                         {33,
                          {{1, "Command 1|de|Kommando 1"},
                           {2, "Command 2|de|Kommando 2"},
                           {3, "Command 3|de|Kommando 3"},
                           {9, "Command 9|de|Kommando 9"},
                           {33, "Command 33|de|Kommando 33"}}}));
  v.push_back(enumerated("HO_LoopCurrentMode_1", "HO_LoopCurrentMode", std::nullopt, Contained, writable(), 1,
                         {1, {{0, "Disabled|de|Deaktiviert"}, {1, "Enabled|de|Aktiviert"}}}));
  // The largest value of three bytes.
  v.push_back(withLimits(
      deviceVar("HO_finalAssemblyNumber_1", "HO_finalAssemblyNumber", std::nullopt, Contained, writable(), Unsigned, 3),
      0, 16777215));

  // The list goes through canonical before it is returned, like every list in these files.
  return canonical(std::move(v));
}

}  // namespace defs
