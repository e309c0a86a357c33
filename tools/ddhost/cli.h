#pragma once
// ddhost's command line, shared by its front-ends: the native one, which drives the portable
// component directly, and the COM one, which drives the registered server.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "testhost/session.h"

namespace ddhost {

// The identity answers as `info` prints them: icons as their resource group, the null string as
// nullopt.
class Identity {
 public:
  virtual ~Identity() = default;
  virtual int32_t ManufacturerIcon() = 0;
  virtual std::string ManufacturerName() = 0;
  virtual int32_t DeviceIcon() = 0;
  virtual std::string DeviceName() = 0;
  virtual std::string DeviceDescription() = 0;
  virtual std::string ExternalHelpFile() = 0;
  virtual std::optional<std::string> StdMenuEntry(int32_t menuId) = 0;
  virtual std::string ExtMenuEntry(int32_t index) = 0;
  virtual std::string ServerPath() = 0;
  virtual std::string ServerName() = 0;
  virtual std::string GetLocalVersion() = 0;
};

class Frontend {
 public:
  virtual ~Frontend() = default;
  virtual std::unique_ptr<Identity> identity() = 0;
  // Called once the session's host exists; may put another data model behind the session. What
  // it answers is released before the session.
  virtual std::shared_ptr<void> connect(th::Session&) { return nullptr; }
};

// Runs one command line; answers the exit code.
int run(int argc, char** argv, Frontend& frontend);

}  // namespace ddhost
