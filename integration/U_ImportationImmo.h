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
// - A record that fails (a non-numeric amount, an invalid date, a line cut short) is reported by the base
//   loop in the importer's own list (ListeErreurs), never in the caller's, and the next line is read; the
//   rows that record posted before failing stay. Failed plan and label records are dropped silently.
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

class TKELTable;

// Run as every interchange importer: SetFichier, SetRAZ, SetErreurs (the shared list), Executer.
class TImportationImmoVelta : public TImportation {
public:
  TImportationImmoVelta();
  ~TImportationImmoVelta() override;

  bool EffacementImmo() const { return FEffacementImmo; }
  void SetEffacementImmo(bool Valeur) { FEffacementImmo = Valeur; }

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
  // A lone CR is a damaged line's byte: the line is refused whole, no part of it creates a section or an asset.
  bool CRIsoleDansLigne() const override { return true; }

private:
  // The dossier record's check and application, then the fixed-asset database opened for the records;
  // false when the record names another dossier (the import is refused).
  bool SelectionnerDossier();
  void ImporterParametres(const std::string& Ligne);
  void ImporterImmobilisation(const std::string& Ligne);
  void ImporterPlanManuel(const std::string& Ligne);
  void ImporterLibelle(const std::string& Ligne);
  // The account rule: padded to the dossier's length when Completer, created in COMPTE when missing.
  static std::string CompteImmo(const std::string& Valeur, bool Completer);
  // The code rule, the code added to its table with its default label when missing.
  std::string CodeImmo(const std::string& Valeur, bool Regroupement);

  bool FEffacementImmo = true;
  std::unique_ptr<TKELTable> TableCession;
  std::unique_ptr<TKELTable> TableRegroupement_Immo;
  std::unique_ptr<TKELTable> TableSection;
  std::unique_ptr<TKELTable> TableImmoManFis;
  std::unique_ptr<TKELTable> TableImmoManEco;
};

}  // namespace kel
