// Identification, access, locking, reset and upload/download codes.
#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::VariableClass::Contained;
using hm::VariableClass::Local;

namespace {

// The three extended order codes share one help.
const char* const kExtendedOrderCodeHelp =
    "The extended order code Indication of s the version of all the features of the product structure for the "
    "device and thus uniquely identifies the device. It can also be found on the nameplate.|de|Der erweiterte "
    "Bestellcode gibt für das Gerät die Ausprägung aller Merkmale der Produktstruktur an und charakterisiert damit "
    "das Gerät eindeutig. Er befindet sich auch auf dem Typenschild.";

}  // namespace

// Builds the identification list in a fixed order: nameplate texts, access and locking, reset,
// extended order codes, upload/download codes and two trailing entries, then canonicalizes it. The
// namespace aliases below shorten the code constants used in the enumerations.
std::vector<VarDef> identificationVariables() {
  namespace UL = codes::UserLevel;
  namespace RL = codes::ResetLevel;
  namespace LS = codes::LockingState;
  namespace OP = codes::UdlOperation;
  namespace ST = codes::UdlStatus;
  // Only ASCII and unsigned types are aliased; the enumerations use enumerated, which takes no
  // type.
  constexpr auto Ascii = VariableType::Ascii, Unsigned = VariableType::Unsigned;
  DeviceVars v;

  // Read-only nameplate texts follow, each an ASCII field whose size is the last argument, here 16
  // characters.
  v.push_back(deviceVar("STD_ENPDeviceName_1", "Device name|de|Gerätename",
                        "Indication of s the name of the device.|de|Anzeige des Gerätenamens.", Contained, readOnly(),
                        Ascii, 16));
  // Two-byte unsigned ID; limits 0 to 65535 cover the full range two bytes can hold.
  auto manufacturerId =
      deviceVar("STD_ManufacturerID_1", "Manufacturer ID|de|Hersteller-ID",
                "Indication of s the manufacturer ID with which the device is registered with the HART "
                "Communication Foundation.|de|Anzeige der Hersteller-ID (Manufacturer ID), unter der das Gerät "
                "bei der HART Communication Foundation registriert ist.",
                Contained, readOnly(), Unsigned, 2);
  manufacturerId.limits = eng::Limits{fixed(0), fixed(65535)};
  v.push_back(std::move(manufacturerId));
  v.push_back(deviceVar("STD_ManufacturerName_1", "Manufacturer|de|Hersteller",
                        "Indication of s the manufacturer name.|de|Anzeige des Herstellernamens.", Contained,
                        readOnly(), Ascii, 32));
  // Firmware version is an eight-character read-only string.
  v.push_back(
      deviceVar("STD_ENPDeviceFirmwareRevision_1", "Firmware version|de|Firmware-Version",
                "Indication of s the device firmware version installed.|de|Installierte Gerätefirmware-Version.",
                Contained, readOnly(), Ascii, 8));
  v.push_back(deviceVar("STD_ENPDeviceSerialNumber_1", "Serial number|de|Seriennummer",
                        "Indication of s the serial number of the device. |de|Anzeige der Seriennummer des Geräts.",
                        Contained, readOnly(), Ascii, 16));
  // Order code is 20 characters; the three extended order codes below use the same size.
  v.push_back(deviceVar(
      "STD_ENPDeviceOrderIdent_1", "Order code |de|Bestellcode ",
      "Indication of s the order code of the device. The order code is generated from the extended oder code. The "
      "device features can not be read directly from the order code. The order code helps to order an identical "
      "spare device.|de|Bestellcodes des Geräts. Im Gegensatz zum erweiterten Bestellcode sind die Gerätemerkmale am "
      "Bestellocde nicht direkt ablesbar. Der Bestellcode dient zur Bestellung von baugleichen Ersatzgeräten.",
      Contained, readOnly(), Ascii, 20));
  // Device tag is the only writable nameplate text here and holds up to 32 characters.
  v.push_back(
      deviceVar("STD_ENPDeviceTag_1", "Device tag|de|Messstellenbezeichnung",
                "Setting of a unique name for the measuring point so it can be identified quickly within the "
                "plant.  The name is displayed in the header of the local display.|de|Eindeutige Bezeichnung für "
                "die Messstelle, um sie innerhalb der Anlage schnell identifizieren zu können. Sie wird in der "
                "Kopfzeile des Aufsteckdisplays angezeigt.",
                Contained, writable(), Ascii, 32));
  // Nameplate version is read-only, eight characters like the firmware version.
  v.push_back(deviceVar("STD_ENPVersion_1", "ENP version|de|ENP-Version",
                        "Indication of s the version of the electronic nameplate (ENP).|de|Anzeige der Version des "
                        "elektronischen Typenschilds (Electronic Name Plate).",
                        Contained, readOnly(), Ascii, 8));
  // Writable only online; although stored in two bytes, the limits allow only 0 to 9999.
  auto accessCode =
      deviceVar("STD_AccessCode_1", "Enter access code|de|Freigabecode eingeben",
                "Enable write-protected parameters via an operating tool. If an incorrect access code is "
                "entered, the user retains his current access authorization.|de|Freischalten der "
                "Service-Parameter via Bedientool. Bei Eingabe eines falschen Freigabecodes behält der Anwender "
                "seine aktuellen Zugriffsrechte.",
                Contained, writableIf(codes::online()), Unsigned, 2);
  accessCode.limits = eng::Limits{fixed(0), fixed(9999)};
  v.push_back(std::move(accessCode));
  // Read-only two-byte enumeration over four user levels; the first member is UL::Service.
  v.push_back(enumerated("STD_UserLevel_1", "Access status tooling|de|Zugriffsrechte Bediensoftware",
                         "Inidcates the access authorization to the parameters.|de|Anzeige der Zugriffsrechte auf die "
                         "Parameter.",
                         Contained, readOnly(), 2,
                         {UL::Service,
                          {{UL::Operator, "Operator|de|Bediener"},
                           {UL::Service, "Service|de|Service"},
                           {UL::Production, "Production|de|Fertigung"},
                           {UL::Development, "Development|de|Entwicklung"}}}));
  // Read-only with just two states, hardware locked and not locked; the first member is
  // LS::HardwareLocked.
  v.push_back(enumerated(
      "STD_LockingState_1", "Locking status|de|Status Verriegelung",
      "Indication of the write protection with the highest priority that is currently active.|de|Status des "
      "Schreibschutzes. Der DIP-Schalter für die Hardware-Verriegelung ist auf dem Displaymodul angebracht. Durch "
      "Aktivierung des DIP-Schalters ist der Schreibzugriff auf die Parameter gesperrt.",
      Contained, readOnly(), 2,
      {LS::HardwareLocked,
       {{LS::HardwareLocked, "Hardware locked|de|Hardware-verriegelt"},
        {LS::NotLocked, "not locked|de|nicht verriegelt"}}}));

  // Reset can be written only online; four levels from NotActive to ToFactoryDefaults, with
  // RL::RestartDevice as first member.
  auto reset = enumerated(
      "STD_ResetLevel_1", "Device reset|de|Gerät zurücksetzen",
      "Re-setting of the device configuration to a defined state.|de|Zurücksetzen der Gerätekonfiguration definierten "
      "Zustand.",
      Contained, writableIf(codes::online()), 2,
      {RL::RestartDevice,
       {{RL::NotActive, "Not active|de|Nicht aktiv"},
        {RL::RestartDevice, "Restart device|de|Gerät neu starten"},
        {RL::ToDeliverySettings, "To delivery settings|de|Auf Auslieferungszustand"},
        {RL::ToFactoryDefaults, "To factory defaults|de|Auf Werkseinstellung"}}});
  // The offline action runs after editing and the online action after writing; both names start
  // with "post_edit_" and differ only in their suffix.
  reset.actions.postEdit = std::vector<eng::Text>{"post_edit_STD_ResetLevel_1_offline"};
  reset.actions.postWrite = std::vector<eng::Text>{"post_edit_STD_ResetLevel_1_online"};
  v.push_back(std::move(reset));

  // All three extended order codes share kExtendedOrderCodeHelp and differ only in name and label;
  // each is a read-only 20-character string.
  v.push_back(deviceVar("STD_ENPDeviceOrderCodeAPS1_1", "Extended order code |de|Erweiterter Bestellcode ",
                        kExtendedOrderCodeHelp, Contained, readOnly(), Ascii, 20));
  v.push_back(deviceVar("STD_ENPDeviceOrderCodeAPS2_1", "Extended order code 2|de|Erweiterter Bestellcode 2",
                        kExtendedOrderCodeHelp, Contained, readOnly(), Ascii, 20));
  v.push_back(deviceVar("STD_ENPDeviceOrderCodeAPS3_1", "Extended order code 3|de|Erweiterter Bestellcode 3",
                        kExtendedOrderCodeHelp, Contained, readOnly(), Ascii, 20));

  // Upload/download operation code: two bytes, writable only online, without help; six operations,
  // with ConfirmDownloadStatus as first member. The TerminateUpDownload entry carries only an
  // English text.
  v.push_back(
      enumerated("STD_UDLOperationCode_1", "UDL operation", std::nullopt, Contained, writableIf(codes::online()), 2,
                 {OP::ConfirmDownloadStatus,
                  {{OP::InitiateUpload, "Initiate upload|de|Upload starten"},
                   {OP::DownloadToDifferentDevice, "Download to different device|de|Download zu Gerätevariante"},
                   {OP::DownloadToIdenticalDevice, "Download to identical device|de|Download zu gleichem Gerät"},
                   {OP::AbortUpDownload, "Abort up-/download|de|Up-/Download abbrechen"},
                   {OP::TerminateUpDownload, "Terminate up-/download"},
                   {OP::ConfirmDownloadStatus, "Confirm download status|de|Download-Status bestätigen"}}}));
  // Read-only status with eight states covering idle, active, verification and the three download
  // outcomes; the first member is ST::UploadActive.
  v.push_back(enumerated(
      "STD_UDLStatus_1", "UDL status", std::nullopt, Contained, readOnly(), 2,
      {ST::UploadActive,
       {{ST::Inactive, "Up-/download inactive|de|Up-/Download inaktiv"},
        {ST::DownloadTemporarilyImpossible, "Download temporary impossible|de|Download zur Zeit nicht möglich"},
        {ST::UploadActive, "Upload active|de|Upload aktiv"},
        {ST::DownloadActive, "Download active|de|Download aktiv"},
        {ST::VerificationActive, "Up-/Download verification active|de|Prüfung Up-/Download aktiv"},
        {ST::DownloadSucceeded, "Download succeeded|de|Download erfolgreich"},
        {ST::DownloadWithWarnings, "Download terminated with warnings|de|Download mit Warnung beendet"},
        {ST::DownloadFailed, "Download failed|de|Download fehlgeschlagen"}}}));

  // The only Local variable in this list; one unsigned byte, read-only, its label equal to its
  // name and without help.
  v.push_back(deviceVar("STD_EDDOnlyIsOnline_1", "EDDOnlyIsOnline", std::nullopt, Local, readOnly(), Unsigned, 1));

  // Text form of the hardware revision, 16 characters; the HART output list has a numeric one-byte
  // variable with the same English label.
  v.push_back(deviceVar("STD_HardwareVersion_1", "Hardware revision|de|Hardware-Revision",
                        "Indication of s the hardware revision of the device.|de|Anzeige der Hardware-Revision des "
                        "Geräts.",
                        Contained, readOnly(), Ascii, 16));

  return canonical(std::move(v));
}

}  // namespace defs
