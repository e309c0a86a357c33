// The component's one setting on Windows: the service access code, a DWORD that an administrator
// stores under the component's key. Each DLL reads the registry view of its own bitness; the
// value is read anew for every use, and registration neither writes nor removes it.
#include "frame/com/server.h"

namespace com {

namespace {

class RegistrySettings final : public cat::Settings {
 public:
  std::optional<uint32_t> ServiceAccessCode() const override {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kSettingsKey, L"ServiceAccessCode", RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
      return std::nullopt;
    return value;
  }
};

}  // namespace

const cat::Settings& registrySettings() {
  static const RegistrySettings settings;
  return settings;
}

}  // namespace com
