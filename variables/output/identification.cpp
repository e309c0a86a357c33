// Identification, access, locking, reset and upload/download codes.
#include "catalogue/codes.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;

namespace {

// The three extended order codes share one help.
const char* const kExtendedOrderCodeHelp =
    "The extended order code Indication of s the version of all the features of the product structure for the "
    "device and thus uniquely identifies the device. It can also be found on the nameplate.|de|Der erweiterte "
    "Bestellcode gibt für das Gerät die Ausprägung aller Merkmale der Produktstruktur an und charakterisiert damit "
    "das Gerät eindeutig. Er befindet sich auch auf dem Typenschild.";

DeviceVar text(std::string name, int16_t size, std::string label, std::string help, Access access = readOnly()) {
  DeviceVar v;
  v.name = std::move(name);
  v.label = std::move(label);
  v.help = std::move(help);
  v.access = std::move(access);
  v.type = VariableType::Ascii;
  v.size = size;
  return v;
}

DeviceVar number(std::string name, int16_t size, std::string label, std::optional<std::string> help, Access access,
                 std::optional<eng::Limits> limits) {
  DeviceVar v;
  v.name = std::move(name);
  v.label = std::move(label);
  v.help = std::move(help);
  v.access = std::move(access);
  v.type = VariableType::Unsigned;
  v.size = size;
  v.limits = std::move(limits);
  return v;
}

DeviceVar enumerated(std::string name, std::string label, std::optional<std::string> help, Access access,
                     Enumeration e) {
  DeviceVar v;
  v.name = std::move(name);
  v.label = std::move(label);
  v.help = std::move(help);
  v.access = std::move(access);
  v.type = VariableType::Enumerated;
  v.size = 2;
  v.enumeration = std::move(e);
  return v;
}

}  // namespace

std::vector<VarDef> identificationVariables() {
  namespace UL = codes::UserLevel;
  namespace RL = codes::ResetLevel;
  namespace LS = codes::LockingState;
  namespace OP = codes::UdlOperation;
  namespace ST = codes::UdlStatus;
  std::vector<DeviceVar> v;

  v.push_back(text("STD_ENPDeviceName_1", 16, "Device name|de|Gerätename",
                   "Indication of s the name of the device.|de|Anzeige des Gerätenamens."));
  v.push_back(number("STD_ManufacturerID_1", 2, "Manufacturer ID|de|Hersteller-ID",
                     "Indication of s the manufacturer ID with which the device is registered with the HART "
                     "Communication Foundation.|de|Anzeige der Hersteller-ID (Manufacturer ID), unter der das Gerät "
                     "bei der HART Communication Foundation registriert ist.",
                     readOnly(), eng::Limits{fixed(0), fixed(65535)}));
  v.push_back(text("STD_ManufacturerName_1", 32, "Manufacturer|de|Hersteller",
                   "Indication of s the manufacturer name.|de|Anzeige des Herstellernamens."));
  v.push_back(text("STD_ENPDeviceFirmwareRevision_1", 8, "Firmware version|de|Firmware-Version",
                   "Indication of s the device firmware version installed.|de|Installierte Gerätefirmware-Version."));
  v.push_back(text("STD_ENPDeviceSerialNumber_1", 16, "Serial number|de|Seriennummer",
                   "Indication of s the serial number of the device. |de|Anzeige der Seriennummer des Geräts."));
  v.push_back(text(
      "STD_ENPDeviceOrderIdent_1", 20, "Order code |de|Bestellcode ",
      "Indication of s the order code of the device. The order code is generated from the extended oder code. The "
      "device features can not be read directly from the order code. The order code helps to order an identical "
      "spare device.|de|Bestellcodes des Geräts. Im Gegensatz zum erweiterten Bestellcode sind die Gerätemerkmale am "
      "Bestellocde nicht direkt ablesbar. Der Bestellcode dient zur Bestellung von baugleichen Ersatzgeräten."));
  v.push_back(text("STD_ENPDeviceTag_1", 32, "Device tag|de|Messstellenbezeichnung",
                   "Setting of a unique name for the measuring point so it can be identified quickly within the "
                   "plant.  The name is displayed in the header of the local display.|de|Eindeutige Bezeichnung für "
                   "die Messstelle, um sie innerhalb der Anlage schnell identifizieren zu können. Sie wird in der "
                   "Kopfzeile des Aufsteckdisplays angezeigt.",
                   writable()));
  v.push_back(text("STD_ENPVersion_1", 8, "ENP version|de|ENP-Version",
                   "Indication of s the version of the electronic nameplate (ENP).|de|Anzeige der Version des "
                   "elektronischen Typenschilds (Electronic Name Plate)."));
  v.push_back(number("STD_AccessCode_1", 2, "Enter access code|de|Freigabecode eingeben",
                     "Enable write-protected parameters via an operating tool. If an incorrect access code is "
                     "entered, the user retains his current access authorization.|de|Freischalten der "
                     "Service-Parameter via Bedientool. Bei Eingabe eines falschen Freigabecodes behält der Anwender "
                     "seine aktuellen Zugriffsrechte.",
                     writableIf(codes::online()), eng::Limits{fixed(0), fixed(9999)}));
  v.push_back(enumerated("STD_UserLevel_1", "Access status tooling|de|Zugriffsrechte Bediensoftware",
                         "Inidcates the access authorization to the parameters.|de|Anzeige der Zugriffsrechte auf die "
                         "Parameter.",
                         readOnly(),
                         {UL::Service,
                          {{UL::Operator, "Operator|de|Bediener"},
                           {UL::Service, "Service|de|Service"},
                           {UL::Production, "Production|de|Fertigung"},
                           {UL::Development, "Development|de|Entwicklung"}}}));
  v.push_back(enumerated(
      "STD_LockingState_1", "Locking status|de|Status Verriegelung",
      "Indication of the write protection with the highest priority that is currently active.|de|Status des "
      "Schreibschutzes. Der DIP-Schalter für die Hardware-Verriegelung ist auf dem Displaymodul angebracht. Durch "
      "Aktivierung des DIP-Schalters ist der Schreibzugriff auf die Parameter gesperrt.",
      readOnly(),
      {LS::HardwareLocked,
       {{LS::HardwareLocked, "Hardware locked|de|Hardware-verriegelt"},
        {LS::NotLocked, "not locked|de|nicht verriegelt"}}}));

  auto reset = enumerated(
      "STD_ResetLevel_1", "Device reset|de|Gerät zurücksetzen",
      "Re-setting of the device configuration to a defined state.|de|Zurücksetzen der Gerätekonfiguration definierten "
      "Zustand.",
      writableIf(codes::online()),
      {RL::RestartDevice,
       {{RL::NotActive, "Not active|de|Nicht aktiv"},
        {RL::RestartDevice, "Restart device|de|Gerät neu starten"},
        {RL::ToDeliverySettings, "To delivery settings|de|Auf Auslieferungszustand"},
        {RL::ToFactoryDefaults, "To factory defaults|de|Auf Werkseinstellung"}}});
  reset.actions.postEdit = std::vector<std::string>{"post_edit_STD_ResetLevel_1_offline"};
  reset.actions.postWrite = std::vector<std::string>{"post_edit_STD_ResetLevel_1_online"};
  v.push_back(std::move(reset));

  v.push_back(text("STD_ENPDeviceOrderCodeAPS1_1", 20, "Extended order code |de|Erweiterter Bestellcode ",
                   kExtendedOrderCodeHelp));
  v.push_back(text("STD_ENPDeviceOrderCodeAPS2_1", 20, "Extended order code 2|de|Erweiterter Bestellcode 2",
                   kExtendedOrderCodeHelp));
  v.push_back(text("STD_ENPDeviceOrderCodeAPS3_1", 20, "Extended order code 3|de|Erweiterter Bestellcode 3",
                   kExtendedOrderCodeHelp));

  v.push_back(
      enumerated("STD_UDLOperationCode_1", "UDL operation", std::nullopt, writableIf(codes::online()),
                 {OP::ConfirmDownloadStatus,
                  {{OP::InitiateUpload, "Initiate upload|de|Upload starten"},
                   {OP::DownloadToDifferentDevice, "Download to different device|de|Download zu Gerätevariante"},
                   {OP::DownloadToIdenticalDevice, "Download to identical device|de|Download zu gleichem Gerät"},
                   {OP::AbortUpDownload, "Abort up-/download|de|Up-/Download abbrechen"},
                   {OP::TerminateUpDownload, "Terminate up-/download"},
                   {OP::ConfirmDownloadStatus, "Confirm download status|de|Download-Status bestätigen"}}}));
  v.push_back(enumerated(
      "STD_UDLStatus_1", "UDL status", std::nullopt, readOnly(),
      {ST::UploadActive,
       {{ST::Inactive, "Up-/download inactive|de|Up-/Download inaktiv"},
        {ST::DownloadTemporarilyImpossible, "Download temporary impossible|de|Download zur Zeit nicht möglich"},
        {ST::UploadActive, "Upload active|de|Upload aktiv"},
        {ST::DownloadActive, "Download active|de|Download aktiv"},
        {ST::VerificationActive, "Up-/Download verification active|de|Prüfung Up-/Download aktiv"},
        {ST::DownloadSucceeded, "Download succeeded|de|Download erfolgreich"},
        {ST::DownloadWithWarnings, "Download terminated with warnings|de|Download mit Warnung beendet"},
        {ST::DownloadFailed, "Download failed|de|Download fehlgeschlagen"}}}));

  auto isOnline = number("STD_EDDOnlyIsOnline_1", 1, "EDDOnlyIsOnline", std::nullopt, readOnly(), std::nullopt);
  isOnline.classFlag = hm::VariableClass::Local;
  v.push_back(std::move(isOnline));

  v.push_back(text("STD_HardwareVersion_1", 16, "Hardware revision|de|Hardware-Revision",
                   "Indication of s the hardware revision of the device.|de|Anzeige der Hardware-Revision des "
                   "Geräts."));

  std::vector<VarDef> defs;
  defs.reserve(v.size());
  for (auto& d : v) defs.push_back(canonical(d));
  return defs;
}

}  // namespace defs
