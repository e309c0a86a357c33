// The six small HART common tables whose entry texts the universal variables copy. Each is a
// local enumeration; nothing else names them.
#include "catalogue/registry.h"

namespace defs {

using namespace eng;

namespace {

// Builds one table definition as class Local, then a one-byte Enumerated type, then the entries.
// With classLast the class step moves after the entries, so the steps run Type, Enum, Class
// instead of Class, Type, Enum. The enumeration is moved in, which leaves the caller's copy
// moved-from.
VarDef table(Text name, Enumeration e, bool classLast = false) {
  const Step cls = step::Class{hm::VariableClass::Local};
  std::vector<Step> s;
  if (!classLast) s.push_back(cls);
  s.push_back(step::Type{hm::VariableType::Enumerated, 1});
  s.push_back(step::Enum{std::move(e)});
  if (classLast) s.push_back(cls);
  return {std::move(name), false, std::move(s)};
}

// Makes an entry with no condition and an empty last field. Entries built by copied() in
// universal.cpp put a table name in that last field instead, so the texts written here are the
// ones the universal variables take over.
Entry entry(int32_t value, Text text, Text help = "") {
  return {value, std::move(text), std::nullopt, std::move(help), {}};
}

}  // namespace

std::vector<VarDef> smallTableVariables() {
  // spcl serves key 253 of write_protect_code and key 6 of physical_signaling_codes; reserved
  // fills keys 250 to 253 of operating_mode_code.
  const Text spcl = "Spcl|fr|Spécial|de|Sonder|kt|supesyaru";
  const Text reserved = "Reserved|fr|réservé|de|reserviert";
  std::vector<VarDef> v;
  // This one writes its class flags after the entries.
  v.push_back(table(
      "write_protect_code",
      {253,
       {entry(
            0, "No|fr|Non|de|Nein|kt|.b.No.e.",
            "Not Write Protected|fr|Non protégé en écriture|de|Nicht schreibgesch.|kt|kakikomikinnsini naltuteimasenn"),
        entry(1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.",
              "Write Protected|fr|Protégé en écriture|de|Schreibgeschützt|kt|kakikomikinnsi desu"),
        entry(250, "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai"),
        entry(251, "None|fr|Néant|de|Kein|kt|nasi"), entry(252, "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn"),
        entry(253, spcl)}},
      true));
  // Upper bound 6 with keys 0 to 3 and 6, so keys 4 and 5 have no entry. The universal
  // physical_signaling_code copies exactly these five keys.
  v.push_back(table("physical_signaling_codes",
                    {6,
                     {entry(0, "Bell 202 current|fr|Courant Bell 202|de|Bell 202 Strom|kt|.b.Bell 202 .e.dennryuu"),
                      entry(1, "Bell 202 voltage|fr|Tension Bell 202|de|Bell 202 Spannung|kt|.b.Bell 202 .e.dennatu"),
                      entry(2, "RS-485|fr|RS 485|kt|.b.RS-485.e."),
                      entry(3, "RS-232|fr|RS 232|de|RS-232|kt|.b.RS-232.e.",
                            "Standards designation.|fr|Désignation standard.|de|Standard Schnittstelle.|kt|hyouzyunn "
                            "meisyou"),
                      entry(6, spcl)}}));
  // A plain enumeration keyed by the bit masks of the device flags.
  v.push_back(
      table("flag_assignment",
            {128,
             {entry(1, "Multisnsr dev|fr|App multicapteur|de|Mehrsensorengerät|kt|marutisennsa- debaisu",
                    "Multi Sensor Field Device|fr|Instrument multicapteur|de|Mehrfachsensor Feldgerät|kt|marutisennsa- "
                    "fwi-rudodebaisu"),
              entry(2,
                    "Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req|de|Befehl #39, EEPROM Steuerung "
                    "benöt.|kt|komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto"),
              entry(4, "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|purotokoru buriltuzi debaisu"),
              entry(64, "PSK capable device"), entry(128, "PSK w/ Loop current disabled")}}));
  // Key 0 is the only entry with its own text; each other key up to the bound 253 shares the
  // reserved text.
  v.push_back(table("operating_mode_code", {253,
                                            {entry(0, "Normal|fr|Normal|kt|no-maru"), entry(250, reserved),
                                             entry(251, reserved), entry(252, reserved), entry(253, reserved)}}));
  // In every table here the upper bound equals the highest key. loop_current_mode copies keys 0
  // and 1 of this table, and extended_fld_device_status copies keys 1 and 2 of the next one.
  v.push_back(table("loop_current_mode_codes", {1, {entry(0, "Disabled"), entry(1, "Enabled")}}));
  v.push_back(table("extended_device_status_codes",
                    {2, {entry(1, "Maintenance required"), entry(2, "Device variable alert")}}));
  return v;
}

}  // namespace defs
