// A firm's installation on file commons, laid out in one folder from the program's structure files: what
// the program expects to find on a firm's machine and that nothing in the program creates. It serves the
// demonstration and the tests; it is not a feature of the program.
//
// Under the folder R it makes:
//   R/prog/Base    the delivered Base folder (every structure file and the databases made from them);
//   R/commun       the four commons databases (C_COMMUN, C_COMPTA, C_GRPERS, C_REVISION ".MDB"), each made
//                  from its structure file, holding the firm row, one dossier row with its exercise and
//                  currency, and the function "TRST" (no collaborator: every function is granted); C_COMPTA
//                  holds the legal CO2 caps of passenger vehicles (PlafondsCO2Legaux.h); C_REVISION
//                  holds the VAT reconciliation lines: for each source on its side (collected, deductible) a
//                  start line and the end line carried into it, and each side's various corrections;
//   with Paie, also the payroll: its structure files in R/prog/Base with the delivered reference base
//                  C_PAIEVR.MDB, its rubric caches and the payroll year template; in R/commun the firm's
//                  payroll commons C_PAIE.MDB, made from its structure file, and the reference base with its
//                  rubric caches ("CacheRUBRIQUE.KEL", "CacheLIGNE_RUBRIQUE.KEL"), copied from the Base folder,
//                  where the payroll library opens them;
//   R/dossiers     the empty root of the dossiers (the run makes the dossier's folder and files);
//   R/tmp          the temporary folder;
//   R/<configuration file>  plain name-value lines naming those folders, with file commons.
// Files already there are replaced; nothing outside R is written. Errors of the data layer (a structure
// file that cannot be read, a statement refused) are raised as they come.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

struct TOptionsInstallationCabinet {
  // Folder holding the "DB_<name>.STRUCT" files: the repository's structures folder or a built Base folder.
  std::string RepertoireStructures;
  std::string CodeCabinet = "1";
  std::string RaisonSocialeCabinet = "Cabinet Un";
  std::string CodeDossier = "D1";
  std::string RaisonSocialeDossier = "Dossier Un";
  // The dossier's current exercise (DOS_DEB_EX0, DOS_FIN_EX0) and its currency.
  TDateTime DebutExercice = 45292;  // 01/01/2024
  TDateTime FinExercice = 45657;    // 31/12/2024
  std::string Monnaie = "E";
  // The payroll commons (see above).
  bool Paie = false;
  // Name of the configuration file written in the folder.
  std::string NomConfiguration = "config.kel";
};

// Installs the firm under Racine as the header says; the path of the configuration file written.
std::string InstallerCabinet(const std::string& Racine, const TOptionsInstallationCabinet& Options);

// Writes (anew) the configuration file of an installation under Racine, naming Racine's folders: what an
// installation copied from another folder needs to point at its own; the path of the file written.
std::string EcrireConfigurationCabinet(const std::string& Racine, const TOptionsInstallationCabinet& Options);

}  // namespace kel
