// The hand-offs of the preview's outputs (TServicesSortieEtats) put on this library's signing tool and mail
// sender, and on the configured kind of document-management program; the document-store filing stays the
// document-management library's to install.
#pragma once

namespace kel {

void InstallerServicesSortieKEL();

}  // namespace kel
