// The password of a dossier set, changed or removed from its window: what must hold before the dialog opens
// (an accounting database, nobody connected, no payroll lock file), the checks of the dialog's entries in
// their order, and the carrying of the new password into each database file of the dossier (its PAR_MDP,
// then the file's own protection), the dossier server and DOS_MDP. Main thread, no dossier open.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kel {

class TMemTable;

class TRegleMotDePasseDossier {
public:
  // The warning that stops "Mot de passe..." before the dialog, or nothing (the connected-users check shows
  // its own messages: its refusal gives an empty text).
  static std::optional<std::string> VerifierAvantSaisie(const std::string& CodeCab, const std::string& CodeDos);

  // The entries (trimmed here) checked in their order; the first "Opération abandonnée" warning, or nothing.
  // A dossier without password ignores the former entry.
  static std::optional<std::string> ControlerSaisie(const std::string& CodeCab, const std::string& CodeDos,
                                                    const std::string& Ancien, const std::string& Nouveau,
                                                    const std::string& Confirmation);
  static inline constexpr size_t LongueurMax = 20;

  // The stored form of a clear password: empty for none.
  static std::string FormeStockee(const std::string& Clair);

  // Each database file of the dossier, then its server base, takes the new password; then the dossier row
  // (positioned, stored before) takes it and is stored. All or nothing: the bases that could not take it
  // are returned (files by their path, the server base by its schema name), the others are given back the
  // former password and the row keeps it.
  static std::vector<std::string> Appliquer(TMemTable& Dossier, const std::string& NouveauClair);

  // The dossier's files: D_COMPTA.mdb of its accounting folder with "C" in DOS_APPLI, each D_PAIE*.mdb of
  // its payroll folder with "P".
  static std::vector<std::string> FichiersDossier(const std::string& CodeCab, const std::string& CodeDos,
                                                  const std::string& Applis);
};

}  // namespace kel
