// The dossier backup archive (".vrs"): one zip archive holding the files of the dossier's folders, a
// description file of the dossier ("<dossier folder>.SVD" at the root: its commons row, its banks, its
// bank-statement store rows and its last user actions) and, for a dossier on the SQL server, a dump or Jet
// copies of its databases. The restore reads exactly what is written here.
//
// When accounting is backed up and the web copy of the dossier is connected, the entries keyed on the web
// that the dossier does not hold yet go into the archive as "SavEcrIVoltain" of the accounting folder (see
// U_TrfEnINIVolta.h), removed from the folder again once the archive is written.
//
// The peers that this program does not carry (the SQL tools of the client component, the scanning tool) are
// reached through TServicesSauvegarde; their defaults behave as the peer being absent. Where the accounting of
// the dossier would then be missing from the archive (a dump asked of a dossier on the SQL server), the backup
// fails instead of writing an archive without it.
//
// SauveDossier closes the open dossier while the archive is written and always reopens it, except when the
// dump fails (it was not closed). Main thread only; one TSauve serves several backups in sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELTypes.h"
#include "foundation/KELZip.h"

namespace kel {

struct TServicesSauvegarde {
  // Whether the dossier is held on the SQL server (default: its open accounting base is served by the
  // MySQL/MariaDB engine).
  std::function<bool(const std::string& CodeDossier)> DossierExisteSurServeur;
  // Dumps the schema Schema into "compta.gz" of Repertoire; raises on failure (default: the SQL tools are
  // absent, which fails the dump).
  std::function<void(const std::string& Schema, const std::string& Repertoire)> SauvegarderBaseMariaDB;
  // Copies the listed server databases to Jet files of the dossier folder; false on failure (default: the
  // dossier's SQL copy, SauvegarderRestaurerDonneesSQL, each copy's VERSION set to the server's).
  std::function<bool(const TStringList& Bases)> CopierBasesServeur;
  // The web payroll base into Repertoire; false when it failed (shown already). Default: SauvegarderBaseISolda
  // of U_SauveISolda.h (the delivered script, when the product is active for the dossier).
  std::function<bool(const std::string& Repertoire)> SauvegarderBaseISolda;
  // The scanned documents into NomFichier (default: the scanning tool is absent, logged, no file).
  std::function<void(const std::string& NomFichier)> ExporterDocumentsQuillo;
  // The payroll module's current year, "" when none (default: the latest year of the dossier's
  // "D_PAIE<year>.MDB" files).
  std::function<std::string()> MillesimePaie;
};
// Replaces the services (empty members take their defaults).
void DefinirServicesSauvegarde(TServicesSauvegarde Services);

// The latest year of the "D_PAIE<year>.MDB" files of a folder (letter case ignored), "" when none.
std::string DernierMillesimePaieDossier(const std::string& Repertoire);

// The schema of a dossier's accounting base on the SQL server, as the data layer opens it: the one name the
// dump backup and its restore use (the server tells the cases of names apart). Raises EGestion for a code
// that cannot make a schema name.
std::string SchemaComptaDossier(const std::string& CodeDossier);

class TSauve {
public:
  TSauve();
  ~TSauve();
  TSauve(const TSauve&) = delete;
  TSauve& operator=(const TSauve&) = delete;

  // Backs up the open dossier into Chemin; true when the archive was written. SauvegardeMariaDB asks the
  // dump of a dossier held on the SQL server. A zip failure raises EGestion (see LanceZIP).
  bool SauveDossier(const std::string& Chemin, bool SauvegardeMariaDB);

  // Writes the archive Chemin (replaced) from the masks, less the exclusions (to which the files never
  // saved are added), with the comment built from Comment (the description text). A zip failure raises
  // EGestion "Problème pendant la sauvegarde. Sauvegarde non effectuée !" and the zip error; success shows
  // "Sauvegarde effectuée !" unless SVAuto.
  bool LanceZIP(const std::string& Chemin, const std::string& Comment, const TStringList& ListeASv,
                TStringList ListeExclusion);

  // The archive name carrying a label: "01 ABC.vrs" and "avant cloture" give "01 ABC-avant cloture.vrs",
  // "01 ABC-x.vrs" and "" give "01 ABC.vrs". The folder is kept.
  static std::string ConstruireNomSauvegarde(const std::string& Nom, const std::string& CheminFichier);

  // The names (of Noms, sorted by name) that a payroll backup leaves out: with Mode 1 all but the five last,
  // with 2 those whose characters 7 to 10 are not Millesime; none with 0.
  static TStringList MillesimesPaieExclus(TStringList Noms, int32_t Mode, const std::string& Millesime);

  // The description file's text (CR LF lines) of the open dossier, and with SAUVEINFOS refilled when
  // EcrireSauveInfos. Exposed for the restore's tests.
  std::string DescriptionDossier(const TAppli& Applis, bool EcrireSauveInfos);

  int32_t Millesime = 0;
  int32_t MillesimesASauvegarder = 0;
  bool SVAuto = false;
  bool SavSF = false;
  bool SVLiaisonServeur = false;
  TAppli AppliASauvegarder;
  std::string MotDePasse;
  std::string NomFicSF;
  std::string CommentaireSvg;
  std::string CheminSauvegarde;
  TZipProgressEvent SurProgressionSauvegardeZipFile;

private:
  std::string TexteDescription(bool Dump) const;
};

}  // namespace kel
