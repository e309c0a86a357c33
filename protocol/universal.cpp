// HART universal variables: the device's identity, revisions, status bits and the response code,
// as the universal commands carry them. These are standard items: each keeps its own statement
// order, reads no value and never writes its validity.
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::OutputClassKind::AnalogOutput;
using hm::OutputClassKind::DynamicVariable;
using hm::VariableClass::Contained;
using hm::VariableClass::Device;
using hm::VariableClass::Dynamic;
using hm::VariableClass::Hart;
namespace sc = hm::StatusClassFlag;

namespace {

// Holds the fields of one universal variable before it becomes a step list. The builders below
// fill only what a variable needs and leave the rest at these defaults, so an unsignedVar given no
// limits ends up as a one-byte unsigned read-only value with no Limits step.
struct Universal {
  Text name, label, help;
  std::vector<int32_t> classFlags;  // set in this order, after all are cleared
  bool readOnly = true;             // false: the handling stays as the host has it
  VariableType type = VariableType::Unsigned;
  int16_t size = 1;
  // When set, each optional adds one step in typeOnwards. The builders set at most one of limits,
  // enumeration and bits, and actions is set by hand after building.
  std::optional<eng::Limits> limits;
  std::optional<Enumeration> enumeration;
  std::optional<BitEnumeration> bits;
  std::optional<eng::Actions> actions;
};

// The steps every order ends with: type code and size, then the arithmetic defaults and limits,
// or the upper bound and the entries; an action list last.
void typeOnwards(Universal& u, std::vector<Step>& s) {
  // The Type step always opens this tail, whatever kind the variable is, and carries the size in
  // bytes.
  s.push_back(step::Type{u.type, u.size});
  // Only Unsigned variables get the arithmetic defaults. Enumerated, BitEnumerated, PackedAscii
  // and Date variables go straight from Type to their limits, entries or actions.
  if (u.type == VariableType::Unsigned) s.push_back(step::Arithmetic{});
  // Limits, entries, bits and actions are moved out of u, so a Universal must not be turned into
  // steps twice. Each builder passes its own by-value copy, which makes this safe for the callers.
  if (u.limits) s.push_back(step::Limits{std::move(*u.limits), u.type});
  if (u.enumeration) s.push_back(step::Enum{std::move(*u.enumeration)});
  if (u.bits) s.push_back(step::BitEnum{std::move(*u.bits)});
  if (u.actions) s.push_back(step::Actions{std::move(*u.actions)});
}
void handling(const Universal& u, std::vector<Step>& s) {
  // A writable variable adds no Handling step at all rather than a writable one, so the host's
  // handling is left as it is.
  if (u.readOnly) s.push_back(step::Handling{readOnly()});
}

// The first steps in the order given, then the handling and the type onwards.
VarDef ordered(Universal& u, std::initializer_list<Step> first) {
  std::vector<Step> s;
  // Seven covers the most that can follow the first steps: one Handling plus Type, Arithmetic,
  // Limits, Enum, BitEnum and Actions. With three first steps that makes at most ten, so the
  // vector never grows.
  s.reserve(first.size() + 7);
  // The first steps were built from u's label, help and flags before typeOnwards moves anything
  // out of u. The name is read afterwards, which still works because typeOnwards never touches it.
  s.insert(s.end(), first);
  handling(u, s);
  typeOnwards(u, s);
  return {u.name, false, std::move(s)};
}

// Label, help, class flags, handling, type onwards.
VarDef labelFirst(Universal u) {
  // Puts label, help and class ahead of handling. For example, universal_revision becomes Label,
  // Help, Class, Handling, Type(Unsigned, 1), Arithmetic, Limits, which is seven steps.
  return ordered(u, {step::Label{u.label}, step::Help{u.help}, step::Class{u.classFlags}});
}
// Class flags, label, help, handling, type onwards.
VarDef classFirst(Universal u) {
  // For example, manufacturer_id becomes Class, Label, Help, Handling, Type(Enumerated, 1), Enum,
  // Actions. The only difference from labelFirst is where the class step falls.
  return ordered(u, {step::Class{u.classFlags}, step::Label{u.label}, step::Help{u.help}});
}
// Class flags, help, label, handling, type onwards.
VarDef helpBeforeLabel(Universal u) {
  return ordered(u, {step::Class{u.classFlags}, step::Help{u.help}, step::Label{u.label}});
}

// Aggregate initialisation fills name, label, help and flags, and leaves readOnly true and type
// Unsigned. Size and the optional limits are then set.
Universal unsignedVar(Text name, Text label, Text help, std::vector<int32_t> flags, int16_t size,
                      std::optional<eng::Limits> limits = std::nullopt) {
  Universal u{std::move(name), std::move(label), std::move(help), std::move(flags)};
  u.size = size;
  u.limits = std::move(limits);
  return u;
}
// Makes an Enumerated variable with the default size of one byte, read-only, with no Arithmetic
// step.
Universal enumVar(Text name, Text label, Text help, std::vector<int32_t> flags, Enumeration e) {
  Universal u{std::move(name), std::move(label), std::move(help), std::move(flags)};
  u.type = VariableType::Enumerated;
  u.enumeration = std::move(e);
  return u;
}
// Makes a BitEnumerated variable, also one byte wide and read-only. The bit upper bounds used
// below are 2 and 128.
Universal bitVar(Text name, Text label, Text help, std::vector<int32_t> flags, BitEnumeration b) {
  Universal u{std::move(name), std::move(label), std::move(help), std::move(flags)};
  u.type = VariableType::BitEnumerated;
  u.bits = std::move(b);
  return u;
}
// Text-like variables are always class Device and writable, so they carry no Handling step. For
// example, tag becomes Label, Help, Class, Type(PackedAscii, 8) and nothing more, since the type
// is not Unsigned.
Universal textVar(Text name, Text label, Text help, VariableType type, int16_t size) {
  Universal u{std::move(name), std::move(label), std::move(help), {Device}};
  u.readOnly = false;
  u.type = type;
  u.size = size;
  return u;
}

// Entries whose texts come from a small common table, under the same keys.
Enumeration copied(int32_t upperBound, const char* table, std::vector<int32_t> keys) {
  // Each key gets an entry with no text, no condition and empty help, with the table's name in the
  // last field. The key's text is then taken from the entry with the same key in that table, so
  // every key must exist there, as 0, 1 and 251 do in write_protect_code.
  Enumeration e{upperBound, {}};
  for (auto k : keys) e.entries.push_back({k, {}, std::nullopt, "", table});
  return e;
}

// outputs returns a status class holding a single output-class triple of kind, manual and bad,
// with no flags. flagged returns no output classes and a single flag. Each bit entry below carries
// one or the other.
StatusClass outputs(hm::OutputClassKind kind, bool manual, bool bad) { return {{{kind, manual, bad}}, {}}; }
StatusClass flagged(int32_t flag) { return {{}, {flag}}; }

}  // namespace

// Builds 23 definitions in a fixed order. Reserving 32 leaves room for all of them, so the vector
// never reallocates while they are added.
std::vector<VarDef> universalVariables() {
  std::vector<VarDef> v;
  v.reserve(32);

  // Has a single entry whose key 17 is also the upper bound. The action list is added after
  // building, so typeOnwards writes it as the last step.
  auto manufacturer = enumVar(
      "manufacturer_id", "Manufacturer|fr|Fabricant|de|Hersteller|kt|me-ka-",
      "Manufacturer Identification Code- References a specific manufacturer, which is usually a company name, that is "
      "responsible for the manufacture of this Field Device.|fr|Code d'identification de fabricant- Désigne un "
      "fabricant particulier. C'est généralement le nom de l'entreprise responsable de la fabrication de "
      "l'instrument.|de|Herstellerkennzeichen- kennzeichnet eindeutig den Hersteller des Feldgerätes. Ueblicherweise "
      "der Name der Firma, die das entsprechende Feldgerät herstellt.|kt|me-ka- sikibetu ko-do - tuuzyou kaisyameiwo "
      "siyousi, fwi-rudodebaisuno seizouzyouno sekininnsyawo meikakunisimasu.",
      {Device}, {17, {{17, "Quandrel|kt|.b.Quandrel.e."}}});
  // Built on every call, also while a download runs.
  manufacturer.actions = eng::Actions{{}, {}, std::vector<eng::Text>{"post_read_isOnline"}, {}, false};
  // The action list names one routine, in the third of its lists; the other lists stay empty and
  // the final flag is false.
  v.push_back(classFirst(std::move(manufacturer)));

  // The only variable whose help comes before its label: Class, Help, Label, Handling, Type, Enum.
  // Its single entry sits at key 204, which is also the upper bound.
  v.push_back(helpBeforeLabel(
      enumVar("device_type", "Model|fr|Type d'instrument|de|Gerätetyp|kt|moderu",
              "Model- References the type of Field Device, usually an advertised model number, that is unique to a "
              "single manufacturer.|fr|Modèle- Désigne le type d'instrument. C'est généralement une désignation de "
              "modèle propre à un fabricant.|de|Gerätetyp- Typ des Feldgerätes, üblicherweise eine bekannte "
              "Typenbezeichnung, die von einem Hersteller allein verwendet wird.|kt|moderu - fwi-rudodebaisuno taipuwo "
              "arawasi, me-ka-gotoni dokuzinikimerareta nannba-de tuuzyou debaisuno syoukaini siyousimasu.",
              {Device}, {204, {{204, "RX401"}}})));
  // Copies keys 0, 1 and 251 of write_protect_code under an upper bound of 251, leaving out keys
  // 250, 252 and 253.
  v.push_back(classFirst(enumVar(
      "write_protect", "Write protect|fr|Protect en écrit|de|Schreibgeschützt|kt|kakikomikinnsi",
      "Write Protect Mode- Indicates whether variables can be written to the Field Device, or whether commands that "
      "cause actions, to be performed in the Field Device, can or cannot occur. Depending on the Field Device, this is "
      "a mode that is controllable by the user, either via the Field Device hardware or the HART Protocol.|fr|Mode de "
      "protection en écriture- Indique si des variables ou des commandes peuvent être transmises à l'instrument. Selon "
      "l'instrument, la protection en écriture peut être activée ou désactivée par l'utilisateur au niveau de "
      "l'électronique de l'instrument ou à l'aide du protocole HART.|de|Schreibschutz- bei aktiviertem Schreibschutz "
      "akzeptiert das Feldgerät keine Aenderung seiner Konfiguration, bzw. beschränkt die Durchführung von Befehlen. "
      "Abhängig vom entsprechenden Feldgerät kann der Schreibschutz vom Anwender kontrolliert werden, entweder über "
      "das Gerät selbst bzw. HART Protokoll.|kt|kakikomikinnsi mo-do - fwi-rudodebaisuni kakikomiwo okonaltutabaai "
      "mataha akusyonnkomanndowo okonaltutabaaini kanouka hukanouwo hyouzisimasu. koreha komyunike-ta mataha "
      "debaisuha-dowheade kanntannni seltuteisurukotogadekimasu.",
      {Device}, copied(251, "write_protect_code", {0, 1, 251}))));
  // Copies all five keys of physical_signaling_codes, including key 6, which equals the bound.
  v.push_back(classFirst(
      enumVar("physical_signaling_code",
              "Physicl signl code|fr|Code signal phys|de|Code phys.Sign.|kt|fwizikaru sigunaru ko-do",
              "Physical Signaling Code- The Physical Signaling Code describes the type of Physical Layer that has been "
              "implemented in the hardware that is responsible for the HART Communication port.|fr|Code de "
              "signalisation physique- Le code de signalisation physique décrit le type de couche physique mis en "
              "oeuvre pour le port de communication HART.|de|Code physikal.Signal- dieser Code beschreibt den Typ der "
              "im Gerät vorgesehenen phys. Uebertragungsschicht f. HART Kommunikations- Anschluß.|kt|fwizikaru "
              "sigunaruko-do - fwizikaru sigunaru ko-doha .b.HART .e.komyunike-syonn po-tono ha-dowheani taisite "
              "ataerareteiru fwizikaru reiya-no taipuwo hyouzisiteimasu.",
              {Device}, copied(6, "physical_signaling_codes", {0, 1, 2, 3, 6}))));
  // Upper bound 0 with a single copied key 0. The class flags are set as Contained, then Device.
  v.push_back(labelFirst(enumVar(
      "operatingMode", "Operate mode 1|fr|Mode fonct 1|de|Betriebsart 1|kt|sousa mo-do1",
      "Field Device Specific Operating Mode 1- A possible mode of operation in Field Device.|fr|Mode de fonctionnement "
      "1 de l'instrument- Mode de fonctionnement possible de l'instrument.|de|Feldgerätespezifische Betriebsart 1- "
      "Eine Betriebsart des Feldgerätes.|kt|fwi-rudodebaisu supesifwiltuku opere-thinngu mo-do1 - gennzaino "
      "fwi-rudodebaisuno opere-syonnmo-do.",
      {Contained, Device}, copied(0, "operating_mode_code", {0}))));
  // The bit entries have empty texts and take them from extended_device_status_codes. Each is
  // tagged with a single status flag: bit 1 with Hardware, bit 2 with Software.
  v.push_back(
      classFirst(bitVar("extended_fld_device_status", "Ext dev status",
                        "Extended Field Device Status- This provides additional Device Status information", {Device},
                        {2,
                         {{1, {}, "extended_device_status_codes", flagged(sc::Hardware)},
                          {2, {}, "extended_device_status_codes", flagged(sc::Software)}}})));
  // enumVar builds this as read-only; it is then made writable, so no Handling step is written and
  // the steps are Class, Label, Help, Type, Enum.
  auto loop = enumVar(
      "loop_current_mode", "Loop current mode",
      "Loop Current Mode- Indicates whether the loop current is active or fixed (i.e., the device is in multi-drop)",
      {Device}, copied(1, "loop_current_mode_codes", {0, 1}));
  loop.readOnly = false;
  v.push_back(classFirst(std::move(loop)));
  // Makes one bit per mask of flag_assignment, with its text copied from that table and no status
  // class on any bit.
  std::vector<BitEntry> flagBits;
  for (int32_t mask : {1, 2, 4, 64, 128}) flagBits.push_back({mask, {}, "flag_assignment", std::nullopt});
  // The upper bound 128 equals the highest mask. Because flags is const, bitVar receives a copy of
  // it rather than a moved object.
  const BitEnumeration flags{128, std::move(flagBits)};
  v.push_back(
      classFirst(bitVar("device_flags", "Dev flags|fr|Fanions instrument|de|Gerätekennzeichen|kt|debaisu sirusi",
                        "Field Device Flags- Describes special features of the Field Device that affect the Data Link "
                        "Layer.|fr|Fanions d'instrument- Décrivent des particularités de l'instrument touchant à la "
                        "couche liaison de données.|de|Gerätekennzeichen- beschreibt spezielle Bauart des Feldgerätes, "
                        "die die Datenübertrag.schicht betrifft.",
                        {Device}, flags)));

  // These entries carry their texts directly instead of copying them. The keys jump from 7 to 16
  // and 32, and the upper bound 64 is the last key. The class flags are Hart, then Contained.
  v.push_back(labelFirst(enumVar(
      "response_code", "Response code",
      "Command Specific Response Code- Data that is returned in the Field Device response, that indicates the relative "
      "success of the Command sent in the Host request. This information may relate to the Data of the Host request or "
      "to the command itself.|fr|Code de réponse propre à la commande- Information contenue dans la réponse de "
      "l'instrument indiquant le succès relatif de la commande contenue dans la requête de l'hôte. Cette information "
      "peut se rapporter aux données de la requête de l'hôte ou à la commande elle-même.|de|Befehlspezifischer "
      "Antwortcode- Daten, die in der Antwort des Feldgerätes enthalten sind. Dies zeigt den Erfolg der vom "
      "Abfragemedium gestellten Anforderung. Die Daten können sich auf die Anforderung beziehen, oder auf den Befehl "
      "selbst.",
      {Hart, Contained},
      {64,
       {{0, "Success|fr|Succès|de|Erfolg|kt|seikou"},
        {2, "Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu"},
        {3, "Value was too high|fr|Val trop haute|de|Wert war zu hoch|kt|suutiga takasugimasu"},
        {4, "Value was too low|fr|Val trop basse|de|Wert w.z.niedrig|kt|suutiga hikusugimasu"},
        {5,
         "Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes empfang|kt|tadasiku "
         "tuusinnsaremasenndesita"},
        {6,
         "Field device specific error|fr|Erreur spécifique instrument|de|Feldgeräte-spez.Fehler|kt|fwi-rudodebaisu "
         "era-"},
        {7, "In write protect mode|fr|En mode protection d'écriture|de|Schreibschutz aktiv|kt|kakikomikinnsi mo-do"},
        {16, "Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu"},
        {32, "Busy"},
        {33, "Delayed response initiated"},
        {34, "Delayed response running"},
        {35, "Delayed response dead"},
        {36, "Delayed response conflict"},
        {64, "Command not implemented"}}})));

  // An equal minimum and maximum pin the value to 6; transmitter_revision likewise pins 1.
  v.push_back(labelFirst(unsignedVar(
      "universal_revision", "Universal rev|fr|Indice universel|de|Universal Rev.|kt|yuniba-saru rebizyonn",
      "Universal Revision- Revision of the Universal Device Description, that the Field Device conforms to.|fr|Indice "
      "universel- Indice de révision de la description d'appareil universelle de l'instrument.|de|Universal Revision- "
      "Revisionsstand der allgemeinen Gerätebeschreibung, der das Feldgerät entspricht.|kt|yuniba-saru rebizyonn - "
      "fwi-rudodebaisuwo tekigousaseru yuniba-saru debaisu dhisukuripusyonnno rebizyonndesu.",
      {Hart}, 1, eng::Limits{fixed(6), fixed(6)})));
  v.push_back(labelFirst(unsignedVar(
      "transmitter_revision", "Fld dev rev|fr|Indice instrument|de|Feldgeräte Rev.|kt|fwi-rudodebaisu rebizyonn",
      "Field Device Revision- Revision of the Field Device Specific Device Description, that the Field Device conforms "
      "to.|fr|Indice d'instrument- Indice de révision de la description d'appareil spécifique de "
      "l'instrument.|de|Felgerät Revision- Revisionsstand der Feldgeräte- spezifischen Beschreibung, der das Feldgerät "
      "entspricht.|kt|fwi-rudodebaisu rebizyonn - fwi-rudodebaisuwo tekigousaseru fwi-rudodebaisu supesifwiltuku "
      "debaisu dhisukuripusyonnno rebizyonndesu.",
      {Hart}, 1, eng::Limits{fixed(1), fixed(1)})));
  // With no limits, this ends with Type(Unsigned, 1) and Arithmetic under class Hart.
  v.push_back(labelFirst(unsignedVar(
      "request_preambles", "Num req preams|fr|Nbr préamb requis|de|Anz.ben.Einleit.|kt|puriannburusuu",
      "Number of Request Preambles- Number of Preambles required from the Host request by the Field Device.|fr|Nombre "
      "de préambules de requête- Nombre de préambules que l'instrument s'attend à recevoir dans la requête de "
      "l'hôte.|de|Anzahl der ben. Einleitungen- Vom Abfragemedium verlangte Anzahl der Einleitungen vom "
      "Feldgerät.|kt|puriannburusuu - hosutono youkyuunitaisi fwi-rudodebaisuga taioudekiru puriannburuno kazudesu.",
      {Hart}, 1)));
  // Like hardware_revision, this is a one-byte unsigned value of class Device, with no limits.
  v.push_back(labelFirst(
      unsignedVar("software_revision", "Software rev|fr|Indice logiciel|de|Software Rev.|kt|sohutowhea rebizyonn",
                  "Field Device Software Revision- This revision corresponds to the software or firmware, that is "
                  "embedded in the Field Device.|fr|Indice logiciel- Indice de révision du logiciel ou du "
                  "micrologiciel interne à l'instrument.|de|Software Revision Feldgerät- Revisionsstand der Software "
                  "oder Firmware, die im Feldgerät vorhanden ist.|kt|fwi-rudodebaisu sohutowhea rebizyonn - koreha "
                  "sohutowheamataha fwa-muwheano rebizyonnnokotode, fwi-rudodebaisuni kakikomareteimasu.",
                  {Device}, 1)));
  v.push_back(labelFirst(
      unsignedVar("hardware_revision", "Hardware rev|fr|Indice matériel|de|Hardware Rev.|kt|ha-dowhea rebizyonn",
                  "Hardware Revision- Revision that corresponds to the electronics hardware of the Field "
                  "Device.|fr|Indice matériel- Indice de révision du module électronique de l'instrument.|de|Hardware "
                  "Revision- Revisionsstand der Elektronikbauteile des Feldgerätes.|kt|ha-dowhea rebizyonn - "
                  "fwi-rudodebaisuno erekutoronikusu ha-dowheano rebizyonndesu.",
                  {Device}, 1)));
  // Three bytes wide, so Type carries size 3. It is read-only like every unsignedVar unless
  // changed afterwards.
  v.push_back(labelFirst(
      unsignedVar("device_id", "Dev id|fr|Id instrument|de|Gerätebezeichnung|kt|debaisu .b.ID.e.",
                  "Field Device Identification- Uniquely identifies the Field Device when combined with the "
                  "Manufacturer Identification and Device Type. Therefore, this variable cannot be modified by the "
                  "Host user.|fr|Code d'identification d'instrument- Associé au code d'identification du fabricant et "
                  "au type d'instrument, identifie de façon unique l'instrument. Cette variable ne peut donc pas être "
                  "modifiée par l'utilisateur.|de|Gerätebezeichnung- eindeutige Identifizierung des Feldgerätes in "
                  "Kombination mit dem Herstellernamen und Gerätetyp. Daher vom Anwender des Abfragemediums nicht "
                  "veränderbar.|kt|debaisu .b.ID .e.- fwi-rudodebaisunosikibetuniha me-ka-meisyou oyobi debaisu "
                  "taipuno kumiawasede okonaimasu. koreha yu-za-de hennkousurukotohadekimasenn.",
                  {Device}, 3)));
  // Limits run from 5 to 20, and the Limits step comes right after Arithmetic.
  v.push_back(labelFirst(unsignedVar(
      "response_preambles", "Num resp preams|fr|Nbre préamb req|de|Anz.Antw.Einl.|kt|puriannburusuu",
      "Number of Response Preambles- Number of Preambles to be sent in the response message from the Field Device to "
      "the Host.|fr|Nombre de préambules de réponse- Nombre de préambules dans la réponse transmise à l'hôte par "
      "l'instrument.|de|Anzahl der Antwort-Einleitungen- Notwendige Anzahl der Einleitungen, die das Feldgerät in "
      "Antwort auf die Anforderung vom Abfragemedium senden muß.|kt|puriannburusuu - hosutono youkyuunitaisi "
      "fwi-rudodebaisuga taioudekiru puriannburuno kazudesu.",
      {Hart}, 1, eng::Limits{fixed(5), fixed(20)})));
  // A one-byte count with no limits, so any value a single unsigned byte holds passes.
  v.push_back(labelFirst(unsignedVar(
      "max_num_device_variables", "Max dev vars",
      "Maxium Number of Device Variables- This indicates the last Device Variable code that a host application should "
      "expect to be found in the field device (e.g., when identifying the Device Variables using Command 54).",
      {Device}, 1)));
  // Two bytes wide, with class flags Device, then Dynamic.
  v.push_back(labelFirst(
      unsignedVar("config_change_counter", "Cfg chng count",
                  "Configuration Change Counter- This indicates the number of times the devices configuration or "
                  "calibration has been changed by a host application or from a local operator interface.",
                  {Device, Dynamic}, 2)));
  // A PackedAscii value of 8 bytes; descriptor uses 16 bytes and date a 3-byte Date.
  v.push_back(labelFirst(textVar(
      "tag", "Tag|fr|Référence|de|Instr.kennzeichen|kt|tagu",
      "Tag- Text that is associated with the Field Device installation. This text can be used by the user in any way. "
      "A recommended use is as a unique label to a plant that correlates to a Field Device label: a plant drawing, or "
      "on a Control System. This variable is also used as a type of data link layer address handle.|fr|Référence- "
      "Texte associé à l'instrument. L'utilisateur peut se servir de ce texte comme il l'entend. Il est recommandé de "
      "l'utiliser pour faire référence à un plan d'installation ou à un système de régulation. Cette variable est "
      "également utilisée comme pointeur de type d'adresse au niveau de la couche liaison de "
      "données.|de|Instrumentenkennz.- Text in Verbindung mit der Installation des Feldgerätes. Die Verwendung ist "
      "frei. Eine empfohlene Verwendung ist die für die eindeutige Kennzeichnung als Instrumentkennzeichen für das "
      "Feldgerät: in Zeichnungen oder im Prozeßleitsystem Diese Variable wird auch verwendet als Adresse zur "
      "Datenverknüpfung.|kt|tagu - fwi-rudodebaisuno seltutini riyousareru tekisutonokotodesu. konotekisutoha yu-za-no "
      "ziyuuni tukaukotogadekimasu. tuuzyouha fwi-rudodebaisuni kannrennsita puranntode yuiitunoraberuwo siyousimasu: "
      "purannto dumennmataha konntoro-rusisutemuni siyousareteiruraberu. mata konohyouziha de-tarinnkureiya-no "
      "adoresukannrinimo siyousiteimasu.",
      VariableType::PackedAscii, 8)));
  v.push_back(labelFirst(
      textVar("descriptor", "Descriptor|fr|Descripteur|de|Beschreibung|kt|kizyutu",
              "Descriptor- Text that is associated with the Field Device. This text can be used by the user in any "
              "way. There is no specific recommended use.|fr|Descripteur- Texte associé à l'instrument. L'utilisateur "
              "peut se servir de ce texte comme il l'entend. Il n'y a pas d'utilisation particulière "
              "recommandée.|de|Beschreibung- freier Text gespeichert im Feldgerät. Die Verwendung ist frei. Es gibt "
              "keine Anwendungsempfehlung.|kt|kizyutu - fwi-rudodebaisuni kannsuru tekisutowo kirokudekimasu. "
              "konotekisutoha ziyuuni tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn.",
              VariableType::PackedAscii, 16)));
  v.push_back(labelFirst(
      textVar("date", "Date|fr|Date|de|Datum|kt|hiduke",
              "Date- Gregorian calendar date that is stored in the Field Device. This date can be used by the user in "
              "any way. There is no specific recommended use.|fr|Date- Date du calendrier grégorien enregistrée dans "
              "la mémoire de l'instrument. L'utilisateur peut se servir de cette date comme il l'entend. Il n'y a pas "
              "d'utilisation particulière recommandée.|de|Datum- ein Datum im Format des gregorianischen Kalenders "
              "kann im Feldgerät gespeichert werden. Die Verwendung ist frei. Es gibt keine "
              "Anwendungsempfehlung.|kt|hiduke - fwi-rudodebaisuni guregoriann karennda- nohidukewo kirokudekimasu. "
              "konohidukeha ziyuuni tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn.",
              VariableType::Date, 3)));
  // A maximum and no minimum.
  auto polling = unsignedVar(
      "polling_address", "Poll addr|fr|Adresse|de|Aufrufadresse|kt|po-ru adoresu",
      "Polling Address- Address used by the Host to identify a Field Device, and changeable by the User to control: "
      "the Multidrop Mode for Analog Output 1), and the Analog Output Fixed Mode of Analog Output 1).|fr|Adresse- "
      "Adresse utilisée par l'hôte pour identifier un instrument et modifiable par l'utilisateur pour mettre la sortie "
      "analogique 1 en mode multipoint avec courant constant.|de|Aufrufadresse- durch das Abfragemedium verwendete "
      "Adresse zur eindeutigen Identifizierung des Feldgerätes, vom Anwender änderbar: Betriebsart Multikommunikation "
      "für Analogausgang 1, und Analogausgang 1 auf Festwert.|kt|po-ru adoresu - adoresuha hosutoniyoru "
      "fwi-rudodebaisuno sikibetuya, marutidoroltupumo-do oyobi anarogusyuturyoku koteimo-dono anarogusyuturyoku1no "
      "konntoro-runi siyousaremasu.",
      {Hart}, 1, eng::Limits{std::nullopt, fixed(63)});
  // The limits have no minimum and a maximum of 63. Setting readOnly to false after building drops
  // the Handling step. That makes five writable variables in all: this one, loop_current_mode,
  // tag, descriptor and date.
  polling.readOnly = false;
  v.push_back(labelFirst(std::move(polling)));

  // There are eight bits, each with its own text and no table name, so nothing is copied. Bits 1
  // and 2 mark a dynamic variable bad, bit 4 marks analog output bad and bit 8 marks it manual.
  // Bits 16 and 128 carry More, and bits 32 and 64 carry Misc.
  v.push_back(labelFirst(bitVar(
      "device_status", "Device status",
      "Field Device Status- Data indicating that the Field Device has detected condition(s) in the Field Device "
      "relating to: its hardware / the validity of a variable / its operating status / an internal process.|fr|Etat "
      "d'instrument- Données indiquant que l'instrument a détecté, à son niveau, une ou plusieurs conditions relatives "
      "à son module électronique / à la validité d'une variable / à son état de fonctionnement / à un processus "
      "interne.|de|Status Feldgerät- Daten die anzeigen, daß das Feldgerät Zustandsveränderungen festgestellt hat in "
      "Verbindung mit: seinen Bauteilen /die Zulässigkeit von Variablen /seiner Arbeitsweise /ein interner "
      "Prozeß.|kt|fwi-rudodebaisu sute-tasu - fwi-rudodebaisuno ha-dowhea / bariaburuno zyoutai / opere-thinngu "
      "sute-tasu / naibusyorinitaisite kennsyutusareta konndhisyonnwo hyouzisimasu.",
      {Hart, Dynamic, Contained},
      {128,
       {{1,
         "Process applied to the primary variable is outside the operating limits of the field device|fr|Variable "
         "primaire hors limites|de|Prozeß der Hauptvariablen ist außerhalb des Arbeitsbereiches des "
         "Feldgeräts|kt|purosesuno itizinyuuryokuga fwi-rudodebaisuno opere-thinngurimiltutowo koeteimasu",
         {},
         outputs(DynamicVariable, false, true)},
        {2,
         "Process applied to the non-primary variable is outside the operating limits of the field device|fr|Variable "
         "non primaire hors lim.|de|Prozeß der Nebenvariablen ist außerhalb des Arbeitsbereiches des "
         "Feldgeräts|kt|purosesuno itiziigainonyuuryokuga fwi-rudodebaisuno opere-thinngurimiltutowo koeteimasu",
         {},
         outputs(DynamicVariable, false, true)},
        {4,
         "Analog output 1 and its digital representation are outside the operating range limits, and not responding to "
         "input|fr|Var prim & sortie analog 1 sat|de|Analogausgang 1 und der digitale Wert sind außerhalb Meßbereich, "
         "keine Reaktion auf Eingangswert|kt|anarogusyuturyoku1to dezitaruhyouziga opere-thinngurennzirimiltutowo "
         "koeteimasu, nyuuryokuni outousimasenn",
         {},
         outputs(AnalogOutput, false, true)},
        {8,
         "Analog output 1 and its digital representation are in fixed mode, and not responsive to input changes|fr|Var "
         "prim & sortie analog 1 const|de|Analogausgang 1 und der digitale Wert sind auf Festwert, keine "
         "Uebereinstimmung mit Eingangswert|kt|anarogusyuturyoku1to dezitaruhyouziga koteimo-doni naltuteimasu, "
         "nyuuryokuga hennkasitemo outousimasenn",
         {},
         outputs(AnalogOutput, true, false)},
        {16,
         "Field device has more status available|fr|Il y a d'autres infos d'état|de|Feldgerät hat mehr "
         "Statusinformationen|kt|fwi-rudodebaisuniha madasute-tasuga nokoltuteimasu",
         {},
         flagged(sc::More)},
        {32,
         "A reset or self test of the field device has occurred, or power has been removed and reapplied|fr|Démarrage "
         "initial|de|Feldgerät Kaltstart oder Selbsttest erfolgt, bzw.Energiezufuhr war "
         "unterbrochen|kt|fwi-rudodebaisuwo riseltutomataha seruhutesutosuruka, denngennwo irenaositekudasai",
         {},
         flagged(sc::Misc)},
        {64,
         "A modification has been made to the configuration of the field device|fr|La configuration a "
         "changé|de|Feldgerät Konfiguration wurde verändert",
         {},
         flagged(sc::Misc)},
        {128,
         "Field device has malfunctioned due to a hardware error or failure|fr|Mauvais fonctionnement "
         "instr.|de|Fehlfunktion Feldgerät: Gerätefehler oder Ausfall|kt|fwi-rudodebaisuha ha-dowheaera- mataha "
         "kosyounotame seizyounidousasimasenn",
         {},
         flagged(sc::More)}}})));
  // The vector is returned in the order it was built, which fixes the order of the universal
  // definitions for the caller.
  return v;
}

}  // namespace defs
