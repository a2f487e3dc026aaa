// What the fuzz targets of the dossier importers share: the process put in its fuzz folder (EspaceFuzz.h), a
// firm installation made there from the repository's structure files and dossier "D1" of firm "1" opened on
// the SQLite engine, once per process, as the benchmarks open it (bench/DossierBench.h) and as the batch run
// opens a dossier. Every input of the target then runs on that dossier, so what earlier inputs wrote stays:
// the readers meet data already there, as a second run does.
#pragma once

#include "bench/DossierBench.h"
#include "foundation/KelMessageDlg.h"
#include "integration/fuzz/EspaceFuzz.h"

namespace kel::fuzz {

// The installation and the opening; call it from LLVMFuzzerInitialize.
inline void OuvrirDossierFuzz() {
  bench::InstallerDossier(EspaceFuzz() / "installation");
  // The readers' messages answered at once and kept quiet: most inputs are refused files.
  KelMessageDlg::DefinirRedirectionMessages([](const std::string&, TMsgDlgType) {});
}

}  // namespace kel::fuzz
