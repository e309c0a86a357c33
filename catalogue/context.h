#pragma once
#include <cstdint>
#include <optional>

#include "host_model/host.h"

namespace cat {

// The component's one setting. Where it is kept belongs to the platform (the registry on
// Windows, the command line in ddhost); it is read anew each time it is needed and never shown.
class Settings {
 public:
  virtual ~Settings() = default;
  // The service access code as stored, or nothing when unset.
  virtual std::optional<uint32_t> ServiceAccessCode() const = 0;
};

// What every item procedure works with during one member call.
struct Ctx {
  hm::IHostFactory& factory;
  hm::KernelPtr kernel;
  hm::ComponentModelPtr model;
  const Settings* settings = nullptr;  // method bodies only; none: nothing is set
};

// A fresh item reference for a name and kind. Inline: it comes before most host calls the
// component makes, and is two host calls itself.
inline hm::ItemRefPtr newRef(const Ctx& c, std::string_view name, hm::ItemKind kind) {
  auto ref = c.factory.NewItemRef();
  hm::need(ref, "new item reference").Init(name, kind);
  return ref;
}

}  // namespace cat
