// The firm-wide bank-statement store and its data module: one KEL_BANQUE row per statement in the firm's
// accounting settings (DB_C_COMPTA), its operations kept as a text memo of eleven ";" fields per line; the
// allocation rules of the firm and of the open dossier (KEL_BANQUE_PARAM); the CFONB 120 import that fills the
// store (ImportCFONB.cpp) and the allocation that proposes an account for each operation (VentilationBanque.cpp).
//
// Guarantees:
//   - the importers read outside files: a bad operation costs itself only, a statement without a readable
//     old or new balance itself only, each with a "(REJ)" line of the error list naming the line of its own
//     file; never the file and never a crash; a second import of the same file files nothing new;
//   - values read from a file reach SQL as parameters, never spliced into a statement;
//   - the allocation writes nothing to the database: its lines stay in LignesVentilees() until the next one.
// Main thread only; the program holds one instance, DataModuleKELBank().
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/FormIntErreurs.h"

namespace kel {

class TAttente;
class TKELQuery;
class TKELTable;

// The account ranges the allocation sorts accounts with.
struct TBornesCompte {
  std::string ClientsDeb, ClientsFin, ColClientsDeb, ColClientsFin;
  std::string FournisseursDeb, FournisseursFin, ColFournisseursDeb, ColFournisseursFin;
};

// Which statements of a CFONB file an import takes.
enum TTypeRecup { trTousReleves, trDossierConnu, trDossierEnCours, trFourchetteDate };

// The split kinds of a rule (KEL_PARAM_REG_CODE).
enum TRegles { re0, re1, re2, re3, re4 };

// One operation line of the memo KEL_CONTENU. Reading never fails: missing fields are empty, an amount that
// is no amount reads 0 (LireMontants tells it apart for who must know).
struct TLigneMemoReleve {
  bool Ajoutee = false;  // the line began with "$": added to a statement not yet allocated
  std::string CodeOpe, DateOpe, DateValeur, Libelle, NumEcriture, IndiceExoneration, IndiceIndisponibilite;
  std::string Debit = "0", Credit = "0";  // decimal texts as stored
  std::string Reference, TexteComplementaire;

  static TLigneMemoReleve Lire(const std::string& Ligne);
  // The stored form: "$" when Ajoutee, then the eleven fields joined by ";".
  std::string Ecrire() const;
  // Both amounts; false (and 0, 0) when either is no amount.
  bool LireMontants(Currency& D, Currency& C) const;
  Currency MontantDebit() const;
  Currency MontantCredit() const;
};

// An amount as the memo writes it: decimal text with the local separator, no thousands separator, "0" for 0.
std::string MontantMemo(Currency Montant);
// The memo's lines: split on line breaks (CR LF, LF or CR), a trailing NUL removed, empty lines dropped.
TStringList LignesMemo(const std::string& Memo);

// The payment-mode letter of an interbank operation code.
char ModeReglementOperation(const std::string& CodeOpe);

// Chaine with every Car that stands between two Guillemet characters replaced by CarRemplace; each Guillemet
// switches the inside state, starting outside; the Guillemet characters stay.
std::string RetirerCarEntreGuillemets(const std::string& Chaine, char Car, char Guillemet, char CarRemplace);

// The 14 characters of a CFONB amount: the last character carries the last digit and the sign ("{", "A".."I"
// positive; "}", "J".."R" negative); two implied decimals. EConvertError when the text is no number.
Currency LireMontantCFONB(const std::string& Champ);

// One row of the proposed allocation, with the columns of KEL_BANQUE_LIGNE.
struct TLigneVentilee {
  int32_t KEL_CODE = 0, KEL_LI_LOT = 0, KEL_LI_ORDRE = 0;
  std::string KEL_LI_CPT, KEL_LI_PIE, KEL_LI_PIEM, KEL_LI_LIB, KEL_LI_LIBM, KEL_LI_LIBCPLT, KEL_LI_OPE;
  std::string KEL_LI_NAT, KEL_LI_NATM;
  TDateTime KEL_LI_DAT = 0, KEL_LI_DATM = 0;
  Currency KEL_LI_DEB, KEL_LI_DEBM, KEL_LI_CRE, KEL_LI_CREM;
  char KEL_LI_REGL = 'R';
};

// One allocation rule of KEL_BANQUE_PARAM, as loaded by ChargerParametrageKELBank.
struct TRegleBanque {
  int32_t Code = 0, JourMin = 0, JourMax = 0, RegCode = 0;
  std::string CodeOpe, Lib, DR, Jnl, Cpt, CptDepRec, LibEcr, RegParam;
  Currency Mt;
  double Tolerance = 0;
  bool CopierLib = false;
};

class TDataModuleKELBank {
public:
  TDataModuleKELBank();
  ~TDataModuleKELBank();
  TDataModuleKELBank(const TDataModuleKELBank&) = delete;
  TDataModuleKELBank& operator=(const TDataModuleKELBank&) = delete;

  // ---- The store ------------------------------------------------------------------------------------------
  // Loads both rule tables (the dossier's only when a dossier is open), in ascending KEL_PARAM_CODE; first
  // refreshes the open dossier's statements when MAJQueryKEL_BANQUE_Dossier.
  void ChargerParametrageKELBank(bool MAJQueryKEL_BANQUE_Dossier);
  // The open dossier's KEL_BANQUE rows (closed without an open dossier).
  void RafraichirQueryKEL_BANQUE_Dossier();
  TKELQuery* QueryKEL_BANQUE_Dossier() const { return FQueryDossier.get(); }
  // KEL_BANQUE on its primary index, opened when closed.
  TKELTable& RetournerTableKELBanqueCommune();
  void RafraichirTableKELBanqueCommune();
  // A statement of that firm, dossier and account whose first and last days are those of Perd and Perf.
  bool ExistReleve(const std::string& Cab, const std::string& Dos, const std::string& Ban, const std::string& Gui,
                   const std::string& Cpt, TDateTime Perd, TDateTime Perf);
  // The commons' BQE_CODE of the statement's bank account; 0 when the statement or the bank is not found.
  int32_t RecupererCodeBanque(int32_t KELCode);
  // Releases the holds of the open firm's statements taken more than 12 whole hours ago (accounting only).
  void SupprimerAnciensUtilisateurs();

  char KELBanqueCategorie(const std::string& CptCode) const;
  std::string KELBanqueFiltreCollectif(const std::string& CptCode) const;

  // ---- The CFONB 120 import (ImportCFONB.cpp) ----------------------------------------------------------
  void AjoutReleve(const std::string& NomFic, bool AjoutLigne, TTypeRecup TypeRecup, bool ScinderRel,
                   TAttente* AttenteTraitement);

  // ---- The allocation (VentilationBanque.cpp) ----------------------------------------------------------
  // Proposes the statement's lines into LignesVentilees(); ContenuReleve empty: the stored memo. EGestion
  // "Code relevé %d non trouvé !" for an unknown statement.
  void KELBanqueVentilation(int32_t ReleveCode, const std::string& ContenuReleve, bool LIgnore);
  // The learned labels from every allocated line of the dossier but those of statement RelAExclure.
  void ConstruireKbmRechRel(int32_t RelAExclure);
  const std::vector<TLigneVentilee>& LignesVentilees() const { return FLignes; }
  const std::map<std::string, std::string>& LignesRelevesVentiles() const { return FAppris; }

  // ---- State ----------------------------------------------------------------------------------------------
  TFormIntErreurs& FormIntErreurs() { return FErreurs; }
  const std::string& RepExport() const { return FRepExport; }
  void SetRepExport(const std::string& Valeur) { FRepExport = Valeur; }
  TBornesCompte& BornesCompte() { return FBornesCompte; }
  TDateTime FourchetteDateDebut() const { return FFourchetteDateDebut; }
  TDateTime FourchetteDateFin() const { return FFourchetteDateFin; }
  void SetFourchetteDateDebut(TDateTime Valeur) { FFourchetteDateDebut = Valeur; }
  void SetFourchetteDateFin(TDateTime Valeur) { FFourchetteDateFin = Valeur; }
  bool VentilationMultiple() const { return FVentilationMultiple; }
  void SetVentilationMultiple(bool Valeur);
  std::string FCodeJnl;
  bool CtrlLigneIgnore = false;
  // The text of the allocation's wait window; a caller allocating several statements numbers them in it.
  std::string TexteAttenteVentilation = "Ventilation du relevé en cours...";
  int32_t CodeReleve() const { return FCodeReleve; }
  const std::vector<TRegleBanque>& ReglesCommun() const { return FReglesCommun; }
  const std::vector<TRegleBanque>& ReglesDossier() const { return FReglesDossier; }

private:
  class TImportCFONB;
  class TVentilation;

  TFormIntErreurs FErreurs;
  std::string FRepExport;
  TBornesCompte FBornesCompte;
  TDateTime FFourchetteDateDebut = 0, FFourchetteDateFin = 0;
  bool FVentilationMultiple = false;
  int32_t FCodeReleve = 0;
  TStringList FReleveMemo;
  std::unique_ptr<TKELTable> FTableKEL_BANQUE;
  std::unique_ptr<TKELQuery> FQueryDossier;
  std::vector<TRegleBanque> FReglesCommun, FReglesDossier;
  std::vector<TLigneVentilee> FLignes;
  std::map<std::string, std::string> FAppris;
  bool FApprisCharge = false;
};

TDataModuleKELBank& DataModuleKELBank();

// True when DataModuleKELBank().RepExport() is not empty.
bool RepExportRenseigne();
// True when the running program is the suite's separate bank-statement program ("kelbanque" in its name,
// letter case ignored).
bool EstProgrammeBanque();

}  // namespace kel
