#pragma once
// The hooks the host runs around a dataset upload and download: the device-type check, the
// download signal and status poll, and the shadows and range bounds refreshed afterwards.
#include "methods/protocol.h"

namespace mth::hooks {

// The most status reads the post-download hook makes before it gives the download up.
constexpr int kStatusReads = 11;

void InitUpload(Run& run);
void PostUpload(Run& run);
void InitDownload(Run& run);
void PostDownload(Run& run);

}  // namespace mth::hooks
