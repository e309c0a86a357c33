#pragma once
// Who the component is. Icons are answered as their resource group; the COM server turns the
// group into a picture object.
#include <cstdint>
#include <optional>
#include <string>

namespace frame {

class KernelInformation {
 public:
  // serverPath: the folder the component was loaded from, supplied by the platform layer.
  explicit KernelInformation(std::string serverPath) : serverPath_(std::move(serverPath)) {}

  static constexpr int32_t kManufacturerIconGroup = 100;
  static constexpr int32_t kDeviceIconGroup = 101;

  int32_t ManufacturerIcon() const { return kManufacturerIconGroup; }
  std::string ManufacturerName() const { return "Quandrel"; }
  int32_t DeviceIcon() const { return kDeviceIconGroup; }
  std::string DeviceName() const { return "Korvex / RX401 / PKL / FW 1.00.zz / Dev.Rev. 1"; }
  std::string DeviceDescription() const { return "Temperature Head Transmitter"; }
  std::string ExternalHelpFile() const { return ""; }
  // nullopt is the null string: no text at all.
  std::optional<std::string> StdMenuEntry(int32_t menuId) const;
  std::string ExtMenuEntry(int32_t) const { return ""; }
  void GetExtMenuDescription(int32_t, int32_t, std::string&, std::string&) const {}
  std::string ServerPath() const { return serverPath_; }
  std::string ServerName() const { return "QLMDRV_KX40AB2727.dll"; }
  std::string GetLocalVersion() const { return " 1.4.188.38"; }

 private:
  std::string serverPath_;
};

}  // namespace frame
