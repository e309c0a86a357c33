#pragma once
// The online unit change: the sensors brought in line with the class of the new unit, the output
// range kept or restored, the sensor-switch set point kept inside its limits.
#include "methods/protocol.h"

namespace mth {

void UnitOnline(Run& run);

}  // namespace mth
