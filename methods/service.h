#pragma once
// The service methods, the reset-level actions and the offline access-code action.
#include "methods/protocol.h"

namespace mth::service {

void ResetDevTempMinMax(Run& run);
void ResetSensorMinMaxValues(Run& run);
void ResetConfigChanged(Run& run);
void ResetLevelOnline(Run& run);
void AccessCodeOffline(Run& run);

// Whether an entered code is the service access code: never while the setting is unset or not
// four decimal digits.
bool isServiceAccessCode(const cat::Settings* settings, int16_t entered);

}  // namespace mth::service
