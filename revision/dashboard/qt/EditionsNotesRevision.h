// The registered editions of the review notes and controls (the points in suspense, the cycle notes, the notes
// lists by cycle and by account, the coherence control prints), made by class name for the document preview and
// the annual file. The program calls it once at start-up.
#pragma once

namespace kel {

void EnregistrerEditionsNotesRevision();

}  // namespace kel
