#pragma once
// The offline change of the measurement unit: the host runs the pieces one after another from the
// post-edit list of MS_Unit_1; all compare MS_Unit_1 with the unit shadow, which the pre-edit
// action seeds.
#include "methods/protocol.h"

namespace mth::unit_offline {

void SeedShadow(Run& run);         // pre-edit
void SensorsAndRange(Run& run);    // piece 1
void Trimming(Run& run);           // piece 2
void DeviceTemperature(Run& run);  // piece 3
void Limits(Run& run);             // piece 4: also moves the shadow to the new unit

}  // namespace mth::unit_offline
