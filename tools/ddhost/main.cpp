// ddhost: the component's command-line host over the stand-in host, driving the portable
// component directly.
#include <filesystem>

#include "frame/kernel_information.h"
#include "tools/ddhost/cli.h"

namespace {

// Returns the directory of the running executable, read from the /proc/self/exe link; for
// /opt/x/ddhost it gives /opt/x. If the link cannot be read, the error_code overload reports it
// instead of throwing, and an empty path comes back.
std::string serverPath() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// Each identity member is passed straight to one frame::KernelInformation, so the command line
// prints what the portable component answers, with no conversion.
class NativeIdentity final : public ddhost::Identity {
 public:
  int32_t ManufacturerIcon() override { return k_.ManufacturerIcon(); }
  std::string ManufacturerName() override { return k_.ManufacturerName(); }
  int32_t DeviceIcon() override { return k_.DeviceIcon(); }
  std::string DeviceName() override { return k_.DeviceName(); }
  std::string DeviceDescription() override { return k_.DeviceDescription(); }
  std::string ExternalHelpFile() override { return k_.ExternalHelpFile(); }
  std::optional<std::string> StdMenuEntry(int32_t menuId) override { return k_.StdMenuEntry(menuId); }
  std::string ExtMenuEntry(int32_t index) override { return k_.ExtMenuEntry(index); }
  std::string ServerPath() override { return k_.ServerPath(); }
  std::string ServerName() override { return k_.ServerName(); }
  std::string GetLocalVersion() override { return k_.GetLocalVersion(); }

 private:
  // Built when the NativeIdentity is, so the executable's directory is read once for each
  // identity() call.
  frame::KernelInformation k_{serverPath()};
};

class Native final : public ddhost::Frontend {
 public:
  // A fresh identity each call, each with its own KernelInformation.
  std::unique_ptr<ddhost::Identity> identity() override { return std::make_unique<NativeIdentity>(); }
};

}  // namespace

// The arguments go to ddhost::run unchanged, with the native frontend.
int main(int argc, char** argv) {
  Native native;
  return ddhost::run(argc, argv, native);
}
