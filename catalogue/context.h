#pragma once
#include "host_model/host.h"

namespace cat {

// What every item procedure works with during one member call.
struct Ctx {
  hm::IHostFactory& factory;
  hm::KernelPtr kernel;
  hm::ComponentModelPtr model;
};

// A fresh item reference for a name and kind.
hm::ItemRefPtr newRef(const Ctx& c, const std::string& name, hm::ItemKind kind);

}  // namespace cat
