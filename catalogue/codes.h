#pragma once
// Code sets of device values that many variables test, and the sets in the order every
// condition compares them.
#include <cstdint>
#include <vector>

#include "catalogue/engine.h"

namespace codes {

namespace SensorType {
constexpr int64_t NoSensor = 251, Millivolt = 129, CallendarVanDusen = 3;
}
// In comparison order. The thermocouple test compares 133 twice.
inline constexpr int64_t ResistanceSensorTypes[] = {12,  13,  14,  15,  22, 72,  73,  248, 249, 241,
                                                    242, 243, 244, 245, 3,  240, 247, 1,   2};
inline constexpr int64_t ThermocoupleSensorTypes[] = {131, 132, 133, 133, 134, 136, 137, 142, 138, 139, 140, 141, 143};
inline constexpr int64_t UserLinearizationSensorTypes[] = {247, 3, 240};
inline constexpr int64_t PolynomialSensorTypes[] = {247, 240};

namespace SensorConnection {
constexpr int64_t TwoWire = 2, ThreeWire = 3, FourWire = 4;
}
namespace RjType {
constexpr int64_t NoCompensation = 0, Internal = 1, FixedValue = 3, Sensor2Value = 4;
}
namespace UnitCode {
constexpr int64_t DegC = 32, DegF = 33, DegR = 34, Kelvin = 35, Millivolt = 36, Ohm = 37;
}
namespace AlarmCategory {
constexpr int64_t OutOfSpecification = 8, MaintenanceRequired = 4, Failure = 1;
}
// The entry of an alarm category, with its text; each setting offers a subset.
eng::Entry alarmCategory(int64_t code);
namespace DriftMode {
constexpr int64_t Off = 12, OutBand = 0, InBand = 1;
}
namespace DeviceVariableCode {
constexpr int64_t Sensor1 = 0, Sensor2 = 1, DeviceTemperature = 2, Average = 3, Difference = 4,
                  Sensor1BackupSensor2 = 5, SensorSwitching = 6, AverageWithBackup = 7;
}
namespace DisplayValue {
constexpr int64_t ProcessValue = 13, Sensor1 = 0, Sensor2 = 1, OutputCurrent = 10, PercentOfRange = 11,
                  DeviceTemperature = 2, Off = 12;
}
namespace FailureMode {
constexpr int64_t Min = 0, Max = 1;
}
namespace UserLevel {
constexpr int64_t Operator = 33014, Service = 33064, Production = 32807, Development = 32791;
}
namespace ResetLevel {
constexpr int64_t NotActive = 32989, RestartDevice = 33125, ToDeliverySettings = 33052, ToFactoryDefaults = 33053;
}
namespace LockingState {
constexpr int64_t HardwareLocked = 256, NotLocked = 0;
}
namespace UdlOperation {
constexpr int64_t InitiateUpload = 33116, DownloadToDifferentDevice = 32868, DownloadToIdenticalDevice = 33426,
                  AbortUpDownload = 33113, TerminateUpDownload = 33114, ConfirmDownloadStatus = 33462;
}
namespace UdlStatus {
constexpr int64_t Inactive = 33111, DownloadTemporarilyImpossible = 32866, UploadActive = 33115, DownloadActive = 32863,
                  VerificationActive = 33112, DownloadSucceeded = 32865, DownloadWithWarnings = 32867,
                  DownloadFailed = 32864;
}
namespace OnlineMode {
constexpr int64_t Offline = 0, Online = 1, OnlineSynchronous = 2;
}

// Variables and menus test the online mode for 1 alone.
constexpr eng::Cond online() { return eng::eq("__QVT__OnlineMode", OnlineMode::Online); }

}  // namespace codes

// The unit rule: where each unit text comes from.
namespace units {

// MS_Unit_1: 32 °C, 33 °F, 35 K, 34 °R, 37 Ohm, 36 mV.
eng::Unit measurement();
// MS_Unit_1 for difference quantities (offsets, drift, device variable 4): 32, 33, 35, 36, 37, 34.
eng::Unit measurementDifference();
// TRJ_DeviceTempUnit_1: 32 °C, 33 °F, 35 K, 34 °R.
eng::Unit deviceTemperature();
// The raw value of a sensor, by that sensor's type ("mV", "Ohm", or empty).
eng::Unit rawValue(eng::Text sensorTypeVar);
// The unit of the device variable an assignment selector names (0 to 7).
eng::Unit assigned(eng::Text assignmentVar);

eng::Unit fixed(const char* text);  // "mA", "s", "d", "h", "Ohm"

// The selections themselves, for nesting; made once.
const eng::UnitSelection& measurementSelection();
const eng::UnitSelection& measurementDifferenceSelection();
const eng::UnitSelection& deviceTemperatureSelection();

}  // namespace units
