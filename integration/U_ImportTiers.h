// The third parties and dossiers file (INTDOS.txt): one line per customer or supplier of the open dossier,
// or, in dossier mode, per client dossier of the open firm, each with its address, identifiers and banks.
// TInterfImportTiersVELTA reads it through the importer run of TImportation (which owns the line loop, the
// error counting and the ".ERR" renaming) and writes the dossier's TIERS and BANQUE (DB_D_COMPTA), or the
// commons' DOSSIER and BANQUE (DB_C_COMMUN); it can also create each third party's account in the open
// dossier's chart. TFormImportationTiersVELTA holds the logic of the import window without Qt.
//
// File format: lines of fields separated by ";" (no quoting), each field trimmed, missing trailing fields
// empty, in the code page the importer run reads (OEM by default). Field 1 "Cabinet" or "CodeEnreg" marks
// a header line (ignored), "#B" a bank line (an extra bank of the owner of the last main line), anything
// else a main line (71 fields).
//
// Guarantees:
//   - a line that cannot be applied (no account code while accounts are created, a date or integer that
//     does not convert, a dossier of another firm than the open one, a database error) raises; the run
//     counts it as an error line ("ligne %d: ...") and goes on with the next line. Bank-length and reference
//     chart messages go straight to the caller's error list and do not stop the line;
//   - a bank line is attached only to the owner its last main line actually wrote (or found): after a
//     refused main line (whatever refused it, a lone CR included), or before any, it writes nothing, so a bank
//     never lands on the owner of an earlier line, and it fails as a line of its own, so that its bank is not
//     lost unsaid;
//   - a line holding a lone CR (a file of LF or CR LF line ends) is refused whole under its own number, and so is
//     the file's last line when the file ends inside it (DerniereLigneCoupee);
//   - dossier mode needs the right "TDOS" of the connected collaborator (the run is refused otherwise,
//     the file untouched) and only changes dossiers of the open firm;
//   - every value from the file reaches SQL as a literal of the SQL literal helpers, or through a table;
//   - a re-import updates the same rows: owners are found by their key, banks by their bank identifiers
//     (or their IBAN) within their owner, so banks are not doubled.
// One importer serves one file, on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "integration/interchange/U_Importation.h"
#include "integration/interchange/U_IntErreurs.h"

namespace kel {

class TKELTable;

// Run as every interchange importer: SetFichier, SetRAZ, SetErreurs (the shared list), SetCreerComptes,
// Executer.
class TInterfImportTiersVELTA : public TImportation {
 public:
  TInterfImportTiersVELTA();
  ~TInterfImportTiersVELTA() override;

  // Create each third party's account in the open dossier; a main line without account code then fails.
  bool CreerComptes() const { return FCreerComptes; }
  void SetCreerComptes(bool Valeur) { FCreerComptes = Valeur; }
  // Dossier mode: lines are dossiers of the commons instead of third parties of the open dossier.
  bool Dossier() const { return FDossier; }
  void SetDossier(bool Valeur) { FDossier = Valeur; }
  // Bank details only: an existing third party or dossier keeps its row; only its banks are written.
  bool Banque() const { return FBanque; }
  void SetBanque(bool Valeur) { FBanque = Valeur; }

  // Fields 1, 2 and 15 of the last main line, as read.
  const std::string& CabinetIntDos() const { return FCabinetIntDos; }
  const std::string& DossierIntDos() const { return FDossierIntDos; }
  const std::string& CptCodeIntDos() const { return FCptCodeIntDos; }
  // Owners (third parties or dossiers) this run appended, and those it found and wrote over (bank-only runs
  // count none of these).
  int32_t ProprietairesAjoutes() const { return FAjoutes; }
  int32_t ProprietairesCompletes() const { return FCompletes; }

  // The account code a line's field 15 gives when accounts are created: every character other than a
  // blank, ".", "0"-"9", "A"-"Z" and "_" becomes "_", then "C" is put before it when Categorie (field 46)
  // is empty, nothing when it is "G", Categorie itself otherwise.
  static std::string NormaliserCompte(const std::string& Code, const std::string& Categorie);

 protected:
  // Opens the tables of the mode; in dossier mode refuses the run without the right "TDOS".
  void AvantImportation() override;
  // In dossier mode the commons' dossier table of the data module is read again first, so that the open
  // dossier's record reloaded by the run's own pass sees the rows written here.
  void ApresImportation() override;
  void RecupererLigne(std::string& Ligne) override;
  // A text file: a lone CR in a file of LF or CR LF line ends damages its line, refused whole under its number.
  bool CRIsoleDansLigne() const override { return true; }
  // A refused line that is no bank line leaves no owner for the bank lines after it (they are refused in turn).
  void LigneRefusee(const std::string& Ligne) override;
  // The last line, without its line end, holds fewer fields than the lines of its kind before it (or, without
  // one, than its kind's values need: 15 for a main line, up to its account code; 10 for a bank line, up to its
  // BIC).
  bool DerniereLigneCoupee(const std::string& Ligne) const override;

 private:
  struct TBanqueLigne;
  // The owner a main line wrote or found: where its bank lines go.
  struct TProprietaire {
    bool Valide = false;
    std::string Cabinet, Dossier, Compte;
  };

  void TraiterLignePrincipale(const std::vector<std::string>& C);
  void TraiterLigneBanque(const std::vector<std::string>& C);
  void CreerCompte(const std::string& Code, const std::string& Libelle);
  // The columns both owner tables have (under their own names) and the plain ones of the mode.
  void EcrireColonnesCommunes(TKELTable& T, const std::vector<std::string>& C, const std::string& Compte,
                              const std::string& Nom);
  // Writes or finds the owner row; true when the row was appended.
  bool EcrireTiers(const std::vector<std::string>& C, const std::string& Compte, const std::string& Nom);
  bool EcrireDossier(const std::vector<std::string>& C, const std::string& Dossier, const std::string& Compte,
                     const std::string& Nom, TDateTime DebutEx, TDateTime FinEx);
  void SignalerLongueursBanque(const TBanqueLigne& B, const std::string& Proprietaire);
  void EcrireBanque(const TBanqueLigne& B, bool NouveauProprietaire, const TProprietaire& P);
  // The owner's bank with the line's identifiers; when found, Banques is positioned on it (a row the table
  // cannot reach is not written).
  enum TRechercheBanque { rbAbsente, rbTrouvee, rbInaccessible };
  TRechercheBanque ChercherBanque(const TBanqueLigne& B, const TProprietaire& P, TKELTable& Banques);
  void DefinirBanqueParDefaut(const TProprietaire& P, int32_t CodeBanque);
  int32_t ProchainCodeBanqueCommun();
  // "dossier : " and the firm and dossier codes, or "tiers : " and the account code, then " est incomplet".
  std::string LibelleProprietaire(const std::string& Dossier, const std::string& Compte) const;

  // The fewest fields of the main lines and of the bank lines read so far (0: none yet).
  size_t FChampsPrincipale = 0, FChampsBanque = 0;
  bool FCreerComptes = false;
  bool FDossier = false;
  bool FBanque = false;
  int32_t FAjoutes = 0, FCompletes = 0;
  std::string FCabinetIntDos, FDossierIntDos, FCptCodeIntDos;
  TProprietaire FProprietaire;
  std::unique_ptr<TKELTable> TableTIERS, TableBANQUE_TIERS, TableDOSSIER, TableBANQUE_DOSSIER;
};

// The import as the window runs it: an importer on the file with the three options, the file kept after a
// clean run, its lines in the error list of FormIntErreurs, which is shown modally when it is not empty
// (in a run without an operator it is not shown: the modal road answers Cancel and reports it).
void ImporterTiers(const std::string& Fichier, bool MAJDossier, bool MAJBanque, bool CreerComptes,
                   TFormIntErreurs& FormIntErreurs);

// The import window "Importation des Tiers (INTDOS)" as logic: its controls' state and what its buttons
// do. The last path is kept in the settings store between runs.
class TFormImportationTiersVELTA {
 public:
  static constexpr const char* Caption = "Importation des Tiers (INTDOS)";
  static constexpr const char* LabelChoixTiers = "Nom du fichier ";
  static constexpr const char* LabelMAJDossier = "Mise à jour des dossiers";
  static constexpr const char* LibelleMAJBanque = "Mise à jour des renseignements bancaires uniquement";
  static constexpr const char* FiltreFichiers = "Fichier texte|*.txt";

  // Reads the last path ("Software\VELTA-ROMIS\Import\ImportTiersVELTA", value "Tiers"; default the
  // desktop folder followed by "\") into the edit.
  TFormImportationTiersVELTA();
  // Writes the edit's text back to the same value (a failure is traced, never raised).
  ~TFormImportationTiersVELTA();
  TFormImportationTiersVELTA(const TFormImportationTiersVELTA&) = delete;
  TFormImportationTiersVELTA& operator=(const TFormImportationTiersVELTA&) = delete;

  // The file edit: OK is enabled only when the file exists.
  const std::string& EditChoixTiers() const { return FEditChoixTiers; }
  void SetEditChoixTiers(const std::string& Valeur);
  bool BitBtnOkActif() const { return FBitBtnOkActif; }

  // Dossier mode forced by the caller before the window shows (the batch run leaves it off).
  bool MAJDossier() const { return FMAJDossier; }
  void SetMAJDossier(bool Valeur) { FMAJDossier = Valeur; }

  bool CheckBoxMAJDossier = false;
  bool CheckBoxMAJBanque = false;
  bool CheckBoxMAJDossierActif() const { return FCheckBoxMAJDossierActif; }

  // On show: the dossier box is checked when dossier mode is forced, and offered only when it is not and
  // the connected collaborator holds "TDOS" on the open dossier; the bank box is unchecked.
  void FormShow();
  // The OK button: in dossier mode asks for confirmation (warning, OK and Cancel) and stops unless OK;
  // then imports the file with account creation on. mrOk when the import ran (the window closes), mrNone
  // when the operator stopped it.
  int BitBtnOkClick();
  // The error list of the last import.
  TFormIntErreurs& FormIntErreurs() { return FFormIntErreurs; }

  static constexpr const char* MessageConfirmation =
      "ATTENTION, vous allez mettre à jour toutes les informations de vos dossiers !";

 private:
  std::string FEditChoixTiers;
  bool FBitBtnOkActif = false;
  bool FMAJDossier = false;
  bool FCheckBoxMAJDossierActif = false;
  TFormIntErreurs FFormIntErreurs;
};

}  // namespace kel
