// What the batch run installs of the booklet: its commands registered by class name (the fixed assets' detail
// steps among them), and the grouping engine behind the key figures of the practice progress table (the feed's
// IGenerationES, computed without window).
#pragma once

namespace kel {

void InstallerPlaquette();

}  // namespace kel
