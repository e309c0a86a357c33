#pragma once
// The status-signal categories a detected fault is reported in; each setting offers a subset.
#include <stdexcept>
#include <string>

#include "catalogue/codes.h"

namespace defs {

inline eng::Entry alarmCategory(int64_t code) {
  using namespace codes::AlarmCategory;
  switch (code) {
    case OutOfSpecification:
      return {OutOfSpecification, "Out of specification (S)|de|Außerhalb der Spezifikation (S)"};
    case MaintenanceRequired:
      return {MaintenanceRequired, "Maintenance required (M)|de|Wartungsbedarf (M)"};
    case Failure:
      return {Failure, "Failure (F)|de|Ausfall (F)"};
  }
  throw std::logic_error("no alarm category " + std::to_string(code));
}

}  // namespace defs
