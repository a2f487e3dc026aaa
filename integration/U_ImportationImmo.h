// TImportationImmoVelta: the fixed-asset interchange file (IM) read into the open dossier's fixed-asset
// database (DB_D_IMMO): the parameters ("2"), the assets with up to five disposals each ("1"), the manual
// depreciation plans ("4") and the labels of groupings and sections ("5"). The file loop, the progress, the
// error lists and the ".ERR" renaming are the base importer's (U_Importation.h).
//
// What it guarantees:
// - It writes only into the dossier its caller opened. A dossier record ("6") naming another dossier refuses
//   the import before anything is written, as the accounting importer refuses it ("ligne %d: Impossible
//   d'importer le dossier ..." in the caller's list, the file kept as it is); without an open dossier the
//   import stops with its interruption line. The importer never creates a dossier nor opens one.
// - Before the records, the fixed-asset data of the dossier is wiped (EffacementImmo, on by default), so that
//   importing the same file twice leaves the same data.
// - The register is replaced whole or not at all: the wipe and every record run in one store transaction of the
//   fixed-asset database (and one of the accounting database, for the accounts and journal the records
//   create), kept only when the file was read to its end without a refused line. A record that fails (a
//   non-numeric amount, an invalid date, a line cut short, a plan or label that cannot be written, a line
//   holding control bytes: a damaged or binary file; the file's last line when its line end is missing and it
//   is shorter than its record: a file cut in it) is reported by the base loop in the importer's own list
//   (ListeErreurs), never in the caller's, and the next line is read so that every refused line is named;
//   at the end the transactions are undone, the refusal (MessageRefus) closes the own list and the import counts as
//   refused (ImportRefuse), the file kept as it is. A file holding no record of the register (a dossier
//   record alone, or nothing the importer knows) is refused before anything is written: it cannot be meant to
//   empty the register. An interruption undoes the transactions too. On a store that offers no transaction
//   (the remote service) a damaged file is refused before anything is written as well; a record that fails
//   there leaves the rest of the file in the register, which the refusal says (MessageRefusPartiel).
// - The dossier record ("6") is applied before the transactions, as the accounting importer applies it.
// - Every value reaches the database through the table datasets (bound values); the wipe statements carry
//   no value of the file.
//
// Main thread only; one importer serves one file.
#pragma once

#include <memory>
#include <string>

#include "foundation/KELTypes.h"
#include "integration/interchange/U_Importation.h"

namespace kel {

class TTransactionEcriture;
class TKELTable;

// Run as every interchange importer: SetFichier, SetRAZ, SetErreurs (the shared list), Executer.
class TImportationImmoVelta : public TImportation {
public:
  TImportationImmoVelta();
  ~TImportationImmoVelta() override;

  bool EffacementImmo() const { return FEffacementImmo; }
  void SetEffacementImmo(bool Valeur) { FEffacementImmo = Valeur; }

  // What the register held before the import and holds after it (the same when the import was refused).
  struct TContenu {
    int32_t Immobilisations = 0, Cessions = 0, Regroupements = 0, Sections = 0, PlansManuels = 0, Parametres = 0;
  };
  const TContenu& ContenuAvant() const { return FAvant; }
  const TContenu& ContenuApres() const { return FApres; }
  // Accounts and journals the records added to the accounting database (0 when the import was refused).
  int32_t ComptesCrees() const { return FComptesCrees; }
  int32_t JournauxCrees() const { return FJournauxCrees; }
  // The last line of the own list of a refused file.
  static std::string MessageRefus(int32_t LignesRefusees);
  // The same on a store that offers no transaction (the remote service): what was written stays, the refused lines
  // left out. The damaged lines and the files without a record are refused there too before anything is written.
  static std::string MessageRefusPartiel(int32_t LignesRefusees);
  bool ImportPartiel() const { return FPartiel; }
  // The dossier the file's dossier record named when it was not the open one, into which the file went ("" when
  // it went into the open one), and whether it was created for the file.
  const std::string& DossierDuFichier() const { return FDossierDuFichier; }
  bool DossierDuFichierCree() const { return FDossierDuFichierCree; }
  static constexpr const char* MessageSansEnregistrement =
      "Le fichier ne contient aucun enregistrement d'immobilisations (paramètres, immobilisation, plan ou "
      "libellé) : il n'est pas importé, les immobilisations du dossier restent telles qu'avant l'import.";

  // ---- The value rules of the file's fields --------------------------------------------------------------
  // An amount: the text from the first "-" on when it holds one ("12-50" reads -50), read as a number of the
  // process format and given back as its shortest text; EConvertError when empty or no number.
  static std::string ValeurMontant(const std::string& Valeur);
  // A rate: the amount rule, "99,99" becoming "100".
  static std::string ValeurTaux(const std::string& Valeur);
  // A grouping or section code: trimmed, "0000" when empty, inner blanks as "_".
  static std::string ValeurCode(const std::string& Valeur);
  // A date "yyyymmdd"; 0 (no date) when blank or only zeros; EConvertError when it is no such date.
  static TDateTime ValeurDate(const std::string& Valeur);

protected:
  void AvantImportation() override;
  void ApresImportation() override;
  void RecupererLigne(std::string& Ligne) override;
  // The transactions undone, the tables read again.
  void ApresInterruption() override;
  // A lone CR is a damaged line's byte: the line is refused whole, no part of it creates a section or an asset.
  bool CRIsoleDansLigne() const override { return true; }
  // Its own rule (FLigneCoupee, read before anything is written).
  bool DerniereLigneCoupee(const std::string&) const override { return false; }

private:
  // The dossier record's check and application, then the fixed-asset database opened for the records;
  // false when the record names another dossier (the import is refused).
  bool SelectionnerDossier();
  void ImporterParametres(const std::string& Ligne);
  void ImporterImmobilisation(const std::string& Ligne);
  void ImporterPlanManuel(const std::string& Ligne);
  void ImporterLibelle(const std::string& Ligne);
  // The account rule: padded to the dossier's length when Completer, created in COMPTE when missing.
  std::string CompteImmo(const std::string& Valeur, bool Completer);
  // The code rule, the code added to its table with its default label when missing.
  std::string CodeImmo(const std::string& Valeur, bool Regroupement);

  // What the register holds now, read from the database.
  static TContenu LireContenu();
  // Ends both transactions, keeping or undoing what they hold; the tables are read again after an undo.
  void TerminerBlocs(bool Garder);

  bool FEffacementImmo = true;
  std::unique_ptr<TTransactionEcriture> FBlocImmo;
  std::unique_ptr<TTransactionEcriture> FBlocCompta;
  TContenu FAvant, FApres;
  int32_t FEchecs = 0;          // lines whose record failed
  int32_t FLignesCR = 0;        // lines damaged by a lone CR, refused by the base loop before their record
  int32_t FLigneCoupee = 0;     // the file's last line, cut in it (0: none)
  std::string FDossierDuFichier;
  bool FDossierDuFichierCree = false;
  bool FPartiel = false;        // refused lines on a store that cannot undo: the rest of the file is kept
  int32_t FEnregistrements = 0; // records of the register read (parameters, asset, plan, label)
  int32_t FComptesCrees = 0;
  int32_t FJournauxCrees = 0;
  std::unique_ptr<TKELTable> TableCession;
  std::unique_ptr<TKELTable> TableRegroupement_Immo;
  std::unique_ptr<TKELTable> TableSection;
  std::unique_ptr<TKELTable> TableImmoManFis;
  std::unique_ptr<TKELTable> TableImmoManEco;
};

}  // namespace kel
