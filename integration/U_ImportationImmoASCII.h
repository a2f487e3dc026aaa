// TImportationImmoASCII: the ASCII fixed-asset file ("IMMO.txt", one record a line, fields separated by
// ";", the record code first) read into the open dossier: its identity ("01") into the commons' DOSSIER row,
// assets, disposals, unit plans, groupings and sections ("02" to "07") into the fixed-asset database, and,
// when the dossier's revision database is open, loans ("E1" to "E5"), leasings ("C1" to "C3") and financial
// leases ("L1" to "L3") into it. The documents the file names are filed in the document store when the firm
// works with the client component and the collaborator may use the store; otherwise they stay unfiled,
// silently.
//
// What it guarantees:
// - An asset keeps the file's number when that number is free and has at most 6 characters; otherwise it is
//   numbered for its acquisition date (assets/engine/U_UtilsImmo.h) and the later records of the file that name the
//   old number (disposals, plans, structures) follow it. A record whose number cannot be kept stands for an
//   asset the dossier already holds when that asset has the same label, account, grouping, section,
//   supplier, acquisition date, value, quantity and economic plan, under the file's number or under the
//   number an earlier import gave it: that asset is written over in place, each dossier asset standing for
//   one record at most, so that a file imported twice gives its assets once. A free number is kept, even
//   for an asset like another one of the dossier (two identical machines bought the same day).
// - The first disposal or plan record of an asset after other records replaces that asset's rows of its
//   kind; the next ones of the same kind are added. A loan or a contract already in the dossier is replaced
//   with its detail rows.
// - Values reach the database through the table datasets; the statements (deletions by asset number, loan
//   or contract code, and the rows of the keyless tables DEBLOCAGE, REMBOURSEMENT, SUSPENSION and
//   CB_BIENS_DISTINCTS) carry the file's values only as literals of the engine's dialect.
// - The file goes in whole or not at all: every write runs in one store transaction of each database it writes
//   into (the revision records inside one write block of DB_D_REVISION, ended in every case), kept only when
//   every line was read without a refusal. A refused line (a value its column refuses, a "01" record whose
//   dossier row is missing: "Dossier "%s%s" non trouvé !", a line damaged by a stray CR, the file's last line when
//   the file ends inside it: no line end and fewer fields than its record holds) is listed in LignesRefusees and
//   the next line read, so that every refused line is named; at the end everything is undone (Refuse). The
//   dossier's identity ("01") is tried on its row when read and written once the rest was read whole. On a store
//   that offers no transaction (the remote service) a damaged file is refused before anything is written; a
//   record that fails there leaves the rest of the file written (Partiel, MessageRefusPartiel). The operator's
//   deletions run inside the same transactions. The end of the process and a store that takes no more write
//   (disk full) raise, everything undone. Documents filed in the document store stay filed.
// - A NUL byte reads as a blank.
//
// Without an operator (RecuperationASCII(false)) no option is set, nothing is deleted beforehand and no
// message is shown. Main thread only; one object serves one import.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "assets/engine/U_UtilsImmo.h"

namespace kel {

class TKELTable;
class TField;
class TRecupKELGed;

class TImportationImmoASCII {
public:
  TImportationImmoASCII();
  ~TImportationImmoASCII();
  TImportationImmoASCII(const TImportationImmoASCII&) = delete;
  TImportationImmoASCII& operator=(const TImportationImmoASCII&) = delete;

  // The file field of the window.
  void SetFichier(const std::string& Fichier) { FFichier = Fichier; }
  const std::string& Fichier() const { return FFichier; }

  // The deletion boxes of the window: assets (with their groupings, sections, plans and disposals), loans,
  // leasings, financial leases. Only an import with an operator reads them.
  void SetSuppressions(bool Immo, bool Emprunt, bool CreditBail, bool LocFi) {
    FCaseImmo = Immo, FCaseEmprunt = Emprunt, FCaseCreditBail = CreditBail, FCaseLocFi = LocFi;
  }
  // The question asked before deleting what the boxes name; empty when no box is checked.
  static std::string TexteConfirmationSuppression(bool Immo, bool Emprunt, bool CreditBail, bool LocFi);

  // The import; AffMessages false for a run without operator. With an operator, what the checked boxes name
  // is deleted once confirmed, and the end is told. False only when the operator declines the deletion.
  bool RecuperationASCII(bool AffMessages);

  // The line (from 1) of the record being read, or of the last one read.
  int NumeroLigne() const { return FNumeroLigne; }
  // The lines of the last import that could not be read, each "Ligne n : " and why; nothing was made of them.
  const TStringList& LignesRefusees() const { return FLignesRefusees; }
  // The last import refused the file (LignesRefusees says why): nothing of it is in the dossier, or, Partiel, on a
  // store that cannot undo, the lines that were not refused.
  bool Refuse() const { return FRefuse; }
  bool Partiel() const { return FPartiel; }
  // The line closing the list of a refused file.
  static std::string MessageRefus(int32_t LignesRefusees);
  static std::string MessageRefusPartiel(int32_t LignesRefusees);
  // The number (from 1) of the last of Lignes when the file ends inside it (DerniereSansFin: no line end after it)
  // and it holds fewer fields than the records of its code before it (or, without one, than its record's values
  // need); 0 otherwise.
  static size_t LigneCoupee(const TStringList& Lignes, bool DerniereSansFin);
  // The pairs "old number=new number" of the assets numbered anew.
  const TStringList& TabRenumImmo() const { return FTabRenumImmo; }
  // What the last import wrote: assets added and written over (a record standing for an asset of the dossier),
  // disposals added, loans and contracts (leasings, financial leases) added and replaced.
  struct TBilan {
    int32_t ImmobilisationsAjoutees = 0, ImmobilisationsRemplacees = 0, Cessions = 0;
    int32_t EmpruntsAjoutes = 0, EmpruntsRemplaces = 0, ContratsAjoutes = 0, ContratsRemplaces = 0;
  };
  const TBilan& Bilan() const { return FBilan; }

  // ---- The value rules of the file's fields ---------------------------------------------------------------
  // "µ" gives ";", "@" a line break, blanks at both ends removed.
  static std::string ValeurTexte(const std::string& Valeur);
  // The text rule, "0" when empty.
  static std::string ValeurNombre(const std::string& Valeur);
  // The text rule, then "arobase" gives "@".
  static std::string ValeurTexteLong(const std::string& Valeur);
  // The text rule upper-cased; without a letter A to Z, padded with "0" to the dossier's account length.
  // Empty stays empty (no account is invented).
  static std::string ValeurCompte(const std::string& Valeur);
  // The fields of a line of the file, cut at every ";" (an empty field kept; a line without ";" is one field).
  static std::vector<std::string> DecouperChamps(const std::string& Ligne);

private:
  void Traiter();
  void TraiterLigne(const std::vector<std::string>& Champs);
  void ImporterDossier(const std::vector<std::string>& Champs);
  // The "01" values onto the open dossier's row of the commons: posted when Enregistrer, else only tried.
  void EcrireDossier(const std::vector<std::string>& Champs, bool Enregistrer);
  void ImporterImmobilisation(const std::vector<std::string>& Champs);
  void ImporterCession(const std::vector<std::string>& Champs);
  void ImporterPlanManuel(const std::vector<std::string>& Champs, bool Fiscal);
  void ImporterLibelle(const std::vector<std::string>& Champs, bool Regroupement);
  void ImporterDocumentImmo(const std::vector<std::string>& Champs);
  void ImporterEmprunt(const std::vector<std::string>& Champs);
  void ImporterDetailEmprunt(const std::vector<std::string>& Champs, const std::string& Code);
  void ImporterCreditBail(const std::vector<std::string>& Champs, const std::string& Code);
  void ImporterDetailCreditBail(const std::vector<std::string>& Champs, bool Echeancier);

  // The asset number after the renumbering list.
  std::string NumeroRenumerote(const std::string& Numero) const;
  // The assets the dossier held before the import, by what makes two records the same asset, and the asset
  // numbers the file's lines give.
  void ChargerImmobilisationsExistantes(const TStringList& Lignes);
  // The dossier asset a record whose number cannot be kept stands for, empty when none: the file's number
  // when it is that asset, else another one of the same identity (none under a number of another record of
  // the file); an asset taken by a record of this import is not taken again.
  std::string ImmobilisationExistante(const std::string& Numero, const std::string& Identite) const;
  // Deletes the rows of a fixed-asset table whose IM_NUM is the number, when the flag is armed or the asset is one
  // this import wrote, and this import wrote none of those rows yet; disarms the flag.
  void ViderSiArme(bool& Drapeau, TKELTable& Table, const std::string& NumeroImmo);

  // The document store, connected the first time a document is to be filed; false when it cannot be.
  bool PreparerGED();
  // Files a document; the id answered, 0 when none.
  int32_t ClasserDocument(const std::string& Chemin, int64_t Noeud, const std::string& Origine);
  // The document field of a record: a path without folder is taken in the import file's folder; filed only
  // when the file exists.
  int32_t ClasserDocumentChamp(const std::string& Valeur);

  // Deletes every asset row of the fixed-asset database but the "0000" grouping and section.
  void SupprimerImmobilisations();
  void SupprimerTousEmprunts();
  void SupprimerContrats(int TypeFinancement);

  std::string FFichier;
  bool FCaseImmo = false, FCaseEmprunt = false, FCaseCreditBail = false, FCaseLocFi = false;
  bool SupprimerEmprunt = false, SupprimerCreditBail = false, SupprimerLocFi = false;
  bool FSupprimerImmo = false;
  bool FRefuse = false, FPartiel = false;
  // The "01" records read (line, fields), written at the end.
  std::vector<std::pair<int, std::vector<std::string>>> FDossiers;
  int FNumeroLigne = 0;
  TStringList FLignesRefusees;
  TBilan FBilan;
  bool FAfficherMessages = false;
  bool DelCession = false;
  bool DelImManuFis = false;
  bool DelImManuEco = false;
  bool AccesRevision = false;
  bool PremierPassGed = true;
  bool GEDConnectee = false;
  int64_t ArboGEDCSAI = -1;
  int32_t IncrementAmNumero = 0;
  // The last key given to an AMORTISSEMENT row (the table's integer key that nothing else assigns); -1
  // until the table's highest is read.
  int32_t FDernierAmCode = -1;
  std::multimap<std::string, std::string> FImmosParIdentite;
  std::map<std::string, std::string> FIdentiteImmo;
  std::set<std::string> FImmosReprises;
  // (table, asset number) of the disposal and plan rows this import wrote: never cleared again by a later record.
  std::set<std::pair<std::string, std::string>> FLignesEcrites;
  // The numbers of the assets this import wrote (its "02" records), under the numbers they have in the dossier.
  std::set<std::string> FImmosEcrites;
  std::set<std::string> FNumerosFichier;
  std::string NumeroEmprunt;
  std::string CodeCreditBail;
  TCompteursImmo FCompteurs;
  TStringList FTabRenumImmo;
  std::map<std::string, std::string> FRenumerotation;
  std::map<std::string, std::string> FListeDocGed;
  std::unique_ptr<TRecupKELGed> RecupKELGed;

  std::unique_ptr<TKELTable> TableCession, TableImmoManFis, TableImmoManEco, TableRegroupement, TableSection;
  std::unique_ptr<TKELTable> TableEmprunt, TableAmortissement;
  std::unique_ptr<TKELTable> TableCreditBail, TableCBAutreElement, TableCBEcheancier;
};

}  // namespace kel
