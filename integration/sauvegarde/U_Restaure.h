// The restore engine of the dossier backup archive (".vrs", written by TSauve): the reading of an archive's
// description, the extraction of its entries into the firm's folders, and the restore of one dossier
// (extraction, commons records rewritten for the receiving firm and dossier, bank identifiers renumbered in
// the restored databases, reopening).
//
// Safety of the extraction: every destination is computed and checked before anything is written. It must
// lie under the commons, accounting-dossiers, statements or payroll-dossiers folder of the environment (or
// be the description file, which goes to the temporary folder), else nothing is written. Entries are
// extracted beside their destination into a private folder ".~kelrestaure-<pid>" and put in place only once
// every entry has been read whole and its size and CRC checked, so a wrong password or a damaged entry leaves
// the dossier as it was. Each file is replaced by one rename; the files they replace are all kept first (a hard
// link, else a copy) in that private folder, one that cannot be stopping the restore before any is replaced, and
// stay there until the restore is over, so that a dossier restore that fails afterwards (a refused
// anomaly report, the commons records, the structure update of the reopening) puts the dossier's files and
// its DOSSIER row back as they were. A restore killed while it puts files in place is undone by the next one
// that finds its private folder (or by the batch run on that dossier); a private folder left by a restore
// killed before or after that moment is removed.
//
// The peers this program lacks (the SQL tools for a dump, the copy of Jet files into a SQL-hosted dossier,
// the scanning tool) go through TServicesRestauration; their defaults act as the peer being absent, and a
// restore that needs one to keep the dossier's accounting fails. The document-management routines are the
// defaults of the filing and link-removal services. Main thread
// only; one TRestaure per restore.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELTypes.h"
#include "foundation/KELZip.h"

namespace kel {

struct TServicesRestauration {
  // The latest payroll year of a dossier's payroll folder, "" when none (default: the latest
  // "D_PAIE<year>.MDB" of the folder).
  std::function<std::string(const std::string& RepertoirePaie)> DernierMillesimePaie;
  // Restores "compta.gz" of Repertoire into the schema Schema, dropped first (default: through the client
  // component's SQL tools, in a wait window; without them the archive is refused before anything is
  // extracted).
  std::function<void(const std::string& Schema, const std::string& Repertoire)> RestaurerDumpMariaDB;
  // Carries the restored Jet files of Bases into the dossier's SQL schema on a firm whose commons are on a
  // SQL server; raises on failure (default: by SauvegarderRestaurerDonneesSQL, the dossier then marked
  // migrated). The schema is the dossier's existing one, or one the client component makes (CreerDossierSQL)
  // for a dossier new to the firm or whose schema is dropped because accounting, fixed assets and revision
  // tools are all restored; without the component such a restore is refused before anything is extracted, and
  // a dossier the restore made is deleted again when the copy fails. The server's version tables then take
  // the restored files' versions and the files are removed. A dossier of the firm still held in files stays
  // in files.
  std::function<void(const std::string& CodeDossier, const TStringList& Bases)> MigrerVersServeur;
  // Files the documents (full paths) into the document store's node: one new identifier per document, -1
  // (or 0) for a failure (default: the document-management driver, TDocora).
  std::function<std::vector<int64_t>(const TStringList& Documents, int32_t ArbogedId, const std::string& ArbogedCh,
                                     bool DocumentCrypte)>
      ArchiverMultiDocuments;
  // Removes the document links of the entries / history entries (default: TSupprimerLienGED).
  std::function<void(const TAppli& Applis)> SupprimerLienGED;
  std::function<void(const TAppli& Applis)> SupprimerLienGEDHisto;
};
// Replaces the services (empty members take their defaults).
void DefinirServicesRestauration(TServicesRestauration Services);

class TRestaure {
public:
  TRestaure();
  ~TRestaure();
  TRestaure(const TRestaure&) = delete;
  TRestaure& operator=(const TRestaure&) = delete;

  // Reads the description of the archive (comment, entries, source folders) without extracting. EGestion
  // "Le fichier "%s" n'est pas une archive !" for a file that is not one. When NumDos is empty it becomes
  // the archive's description file name (the emitting dossier's folder name).
  void InfosFicZIP(const std::string& NomFicZIP);

  // Extracts CheminRest with MotDePasse (as typed, else upper-cased) into the firm's folders, safely (see
  // the file comment), and removes the files of FichiersRetires. EGestion on a refused archive, destination
  // or password; the zip reader's errors otherwise. Nothing is written unless everything could be. The files
  // replaced or removed are kept until ValiderRestauration or AnnulerRestauration (the destructor validates).
  void LanceUnZIP();
  // The files the last extraction put in place stay; the ones they replaced go.
  void ValiderRestauration();
  // The files the last extraction replaced or removed are put back, the ones it added removed.
  void AnnulerRestauration();
  // The private folders that a restore killed or ended without cleaning left in Dossier: undone when it was
  // killed while putting its files in place or before its last step (the commons' rows it rewrote are written
  // back too), removed in every case. A folder whose restore still runs (its lock held) is left alone. True
  // when a restore was undone. The folder of a restore undone stays, and EGestion names the base, when a base
  // put back does not pass the store's integrity check.
  static bool NettoyerRestaurationsAbandonnees(const std::string& Dossier);
  // Files (full paths) the extraction removes from the firm's folders with the same safety as the files it
  // replaces (the dossier restore's former anomaly report and, on a payroll restore, its DSN base).
  TStringList FichiersRetires;

  // Restores the dossier (see the file comment). Raises EGestion with ErreurRestauration set when the
  // restore failed; returns false without error when a check or the user refused it, true when done.
  bool RestDossier();

  static bool DossierLibreCompta(const std::string& CabCode, const std::string& DosCode);
  static bool DossierLibrePaie(const std::string& CabCode, const std::string& DosCode);

  bool D_ComptaPresentDansVRS() const { return NomPresent("D_COMPTA.MDB"); }
  bool D_ImmoPresentDansVRS() const { return NomPresent("D_IMMO.MDB"); }
  bool D_RevisionPresentDansVRS() const { return NomPresent("D_REVISION.MDB"); }
  bool C_PaiePresentDansVRS() const { return NomPresent("C_PAIE.MDB"); }
  bool Compta_gzPresentDansVRS() const { return NomPresent("COMPTA.GZ"); }
  bool D_PaiePresentDansVRS() const;
  bool PasComptaDansVRS() const {
    return !D_ComptaPresentDansVRS() && !D_ImmoPresentDansVRS() && !D_RevisionPresentDansVRS() &&
           !Compta_gzPresentDansVRS();
  }

  // The identifier substitution of a list of pairs "new;old", applied at once to one integer column: a
  // reference is rewritten once, even where an old identifier is another pair's new one.
  // Files the documents of CheminDoc (top level; names without ".LUE" or ".vrs"; the identifier is the
  // name's text before its first "_") into the document store and renumbers the references of the open
  // dossier; each filed document gets ".LUE" appended to its name, so that a resumed transfer skips it.
  void RecupererDocumentsGED(const std::string& CheminDoc, const std::string& ArboGedCh, int32_t ArboGedId,
                             bool DocumentCrypte);
  // The document references of the open dossier's databases rewritten from each old identifier to its new
  // one, as one simultaneous substitution (pairs old, new).
  static void RenumeroterDocumentsGED(const std::vector<std::pair<int64_t, int64_t>>& Correspondances);

  static void RenumeroterColonne(const std::string& Base, const std::string& Table, const std::string& Colonne,
                                 const TStringList& Paires);

  // The firm's booklet models of a custom booklet archive's description file ("C_PLAQPERS.SVD": "#MODELE#" and
  // "#INFOS_MODELE#" lines, "NAME=VALUE" fields separated by "¤") into the accounting commons: a model whose
  // label the commons hold already replaces that one and its details, another is added; each gets the next
  // model code and its details the next detail codes. The whole file is read and checked first (a detail line
  // before its model: EGestion, nothing written), then written in one write block.
  static void RestaurerModelesPlaquette(const std::string& FichierSVD);

  int32_t NumDsq = 0;
  int32_t NbFicRst = 0;
  int32_t NumFicRstEnCours = 0;
  std::string Millesime;
  std::string NumDos;       // folder name of the dossier in the archive
  std::string NumDosRecep;  // folder name of the receiving dossier
  std::string CheminRest;
  std::string Comment;
  std::string MotDePasse;
  std::string CISCommun, CISCompta, CISEtat, CISPaie;
  std::string RepAncienFormat;
  std::string NomFichierSVD;
  std::string CodeCabinet, CodeDossier;
  std::string CommentaireSvg;
  bool FlagMDP = false;
  bool RestCpta = true;
  bool RTAuto = false;
  bool RestaurerDerMillesime = false;
  bool RestaurerSignaletique = true;
  bool ErreurRestauration = false;
  bool RestaurerDsn = false;
  bool DossierSupprime = false;
  bool RestaurerLiensGED = true;
  bool RestaurerLiensGEDHisto = true;
  TStringList ListeFichiersVRS;
  TStringList ListeMillesimesVRS;
  TAppli AppliARestaurer;
  TZipProgressEvent SurProgressionZipFile;
  // The error-list window of the anomalies the backing up met (title, the report's lines): true when the
  // operator chose to continue. Without it the message box asks (OK goes on; a run without operator answers
  // OK).
  std::function<bool(const std::string& Titre, const TStringList& Lignes)> ContinuerMalgreAnomalies;
  static constexpr const char* TitreAnomalies = "Anomalies existantes dans le fichier de sauvegarde";

private:
  struct TRemplacements;
  bool NomPresent(const std::string& Nom) const;
  void RestaurerInfosDossier();
  // The restored file bases of the fixed assets and the revision opened once with their update script, and
  // closed; a failing update fails the restore.
  void MettreAJourBasesModules();
  // The "#KELB#" rows into the firm's statement store; the pairs "new;old" of their codes.
  TStringList RestaurerReleves(const std::vector<std::string>& Lignes);
  // The "#LAC#" rows into the firm's user-action log, unless the first one is there already.
  void RestaurerActions(const std::vector<std::string>& Lignes);
  std::string RepDossierRecepteur() const;
  // The older scanned-documents export renamed "Quillo.zip" (kept: no scanning tool here to import it).
  void RestaurerDocumentsNumerises();
  // Empties PAR_CABDOS of the parameter table of a restored base; a failure is only reported.
  static void InitialiserDbCabDos(const std::string& Fichier, const std::string& MotDePasse,
                                  const std::string& Structure);

  // The commons' rows a killed restore's file kept, written back; false when the file is cut short or unreadable.
  static bool RemettreCommunsGardes(const std::string& Fichier);

  std::unique_ptr<TRemplacements> FRemplacements;
  bool FMarqueJusquALaFin = false;  // LanceUnZIP leaves the mark of the files put in place
};

}  // namespace kel
