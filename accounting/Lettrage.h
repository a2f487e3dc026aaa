// Lettering of the entry lines in the open dossier: the lettering code sequence, the dossier's lettering
// settings, and TLettrage, the engine through which every lettering and unlettering is written
// (LIGNE_ECRITURE: LE_LET the code, LE_DATE_LET the lettering date, LE_LET_PARTIEL a partial lettering,
// LE_LETP1 a group holding a line of exercise N+1; COMPTE.CPT_DER_LET the account's last code).
//
// An engine works on one account (single-account engine), or on the accounts of three ranges and/or of a
// list given by the caller (the automatic strategies of accounting/lettering/ build those). Each public
// operation that writes is one store transaction on "DB_D_COMPTA" (a savepoint of the caller's when one is
// open): whatever way it ends, all its lines are changed or none. The same change is repeated in the web copy
// of a published dossier (lines found there by LE_CODE_MDB, Booleans as 0 and 1), in a transaction of its own
// kept once the dossier's is. Codes reach SQL as Jet literals. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;
class TField;

// Line code -> lettering date.
using TDictionnaireLeCodeDateLet = std::map<int32_t, TDateTime>;

// The code after Code, in upper case: empty or "ZZZZ" gives "A"; otherwise the last character is raised by
// one, each trailing "Z" becoming "A" and carrying to the character before; a code made only of "Z" grows
// by one letter ("Z" gives "AA", "ZZZ" "AAAA"). More than four characters raise EGestion "Le numéro de
// lettrage doit avoir entre 0 et 4 caractères !".
std::string LettrageSuivant(const std::string& Code);

// A computed date column (DATESERIAL of a line) as the engines give it: a date, or a text "dd/mm/yyyy" or
// "yyyy-mm-dd ..."; the day only, 0 when empty or no date.
TDateTime DateLigneLue(const TField& Champ);

// The date of a lettering or of its counterpart entry: today when PAR_CONTR_DATE is "J" and today is not
// later than the day after the end of exercise N+1; otherwise the latest stored date of the given lines
// (their codes read by batches of 50; the dates of the dictionary are not used), 0 when none exists.
TDateTime DateLettrageLignes(const TDictionnaireLeCodeDateLet& Lignes);
TDateTime DateLettrageLignes(const TDictionnaireLeCodeDateLet& Lignes, TDateTime Aujourdhui);

// Removes every partial lettering of the dossier (code, partial and N+1 marks), and in its web copy when it
// is connected, whatever the publication mode. The dossier opening's hook.
void SupprimerLettragesPartielsDossier();

// One group waiting to be written: its lines (own copy), its remaining gap (debit minus credit), whether it
// is a partial lettering and the partial code it extends (empty: a new code).
struct TListeALettrer {
  TDictionnaireLeCodeDateLet DictionaryLeCodeDate;
  Currency Valeur;
  bool LettragePartiel = false;
  std::string LettrePartielActuelle;
};

// One row of the VAT-on-receipts side table: a line that may take part in VAT on receipts or payments, and
// for a settlement the invoice lines it was lettered with.
struct TLigneTVAEncDec {
  std::string LECODE;
  std::string CPTCODE;
  int32_t JNLNATURE = 0;
  std::string LECODEFACTURE;  // invoice line codes separated by ";"
  bool MULTIREGLT = false;
  std::string LIBELLE;
  Currency DEBIT;
  Currency CREDIT;
};
// Keyed by LECODE (its primary key).
using TTableTVAEncDec = std::map<std::string, TLigneTVAEncDec>;

// The counterpart entry of a lettering with a gap: two lines dated Annee/Mois/Jour in journal Journal, the
// lettered account credited by Montant and the gap account debited when Montant is 0 or more, the other way
// round by minus Montant otherwise.
struct TContrepartieLettrage {
  int Annee = 0, Mois = 0, Jour = 0;
  std::string Journal;
  std::string Compte;
  std::string CompteEcart;
  Currency Montant;
};

// What the engine needs of the libraries above it, filled at start-up (InstallerLettrage of
// accounting/lettering/).
struct TServicesLettrage {
  // Posts and validates the counterpart entry; the line code of its line on the lettered account.
  std::function<int32_t(const TContrepartieLettrage&)> PosterContrepartie;
  // Tells the e-invoicing platform that the invoices among the lines of the conditions are paid; the error
  // text, empty when none.
  std::function<std::string(const std::vector<std::string>& Conditions)> NotifierPaiementFactures;
};
void DefinirServicesLettrage(TServicesLettrage Services);
TServicesLettrage ServicesLettrageEnCours();

class TKELDataBase;
class TTransactionEcriture;

// The statements of one lettering operation: a store transaction on the dossier, and one on its web copy when
// it is connected, kept together by Valider (the dossier's first); both undone when the object goes without it.
class TEcrituresLettrage {
public:
  TEcrituresLettrage();
  ~TEcrituresLettrage();
  TEcrituresLettrage(const TEcrituresLettrage&) = delete;
  TEcrituresLettrage& operator=(const TEcrituresLettrage&) = delete;
  bool Web() const { return FWeb != nullptr; }
  // Sql(false) on the dossier, then Sql(true) on the web copy unless DossierSeulement.
  void Executer(const std::function<std::string(bool Web)>& Sql, bool DossierSeulement = false);
  void Valider();
  // A Boolean literal of the dossier (TRUE, FALSE) or of the web copy (1, 0).
  static std::string Booleen(bool Valeur, bool Web);

private:
  std::unique_ptr<TTransactionEcriture> FDossier;
  TKELDataBase* FWeb = nullptr;
  std::unique_ptr<TTransactionEcriture> FTransactionWeb;
};

class TLettrage {
public:
  // Single-account engine, with the tolerance of the automatic lettering, the counterpart code (-1: none)
  // and the end date of the lines considered (0: no end; it bounds the N+1 mark).
  explicit TLettrage(std::string Compte, Currency SeuilTolerance = Currency(), int32_t CodeContrep = -1,
                     TDateTime DateFinLettrage = 0);
  // Range engine: the accounts of the three ranges (customers, suppliers, general accounts; a range whose
  // lower bound is empty matches no account).
  TLettrage(const TFourchettes& FourCompte, Currency SeuilTolerance, int32_t CodeContrep, TDateTime DateFinLettrage);
  // List engine: the accounts of ListeComptes (kept by the caller, referenced here), with the ranges when
  // any of them has a lower bound.
  TLettrage(const std::vector<std::string>* ListeComptes, const TFourchettes& FourCompte, Currency SeuilTolerance,
            int32_t CodeContrep, TDateTime DateFinLettrage);
  virtual ~TLettrage();
  TLettrage(const TLettrage&) = delete;
  TLettrage& operator=(const TLettrage&) = delete;

  const std::string& CptCode() const { return FCptCode; }
  void SetCptCode(const std::string& Valeur) { FCptCode = Valeur; }
  Currency Seuil() const { return FSeuil; }
  int32_t CodeContrepartie() const { return FCodeContrepartie; }
  const TFourchettes& Fourchettes() const { return FFourchettes; }
  TDateTime DateFin() const { return FDateFin; }
  void SetDateFin(TDateTime Valeur) { FDateFin = Valeur; }

  // The VAT-on-receipts side table: in use once read (AffecterTVAEncDec creates it when missing).
  bool AffecterTVAEncDec();
  void SetAffecterTVAEncDec(bool Valeur) { FAffecterTVAEncDec = Valeur; }
  bool AutoriserGenerationTVAEncDec() const { return FAutoriserGenerationTVAEncDec; }
  void SetAutoriserGenerationTVAEncDec(bool Valeur) { FAutoriserGenerationTVAEncDec = Valeur; }
  void CreerTableTVAEncDec();
  TTableTVAEncDec* TableTVAEncDec() { return FTableTVAEncDec.get(); }

  // The account's last code handed out (CPT_DER_LET). EGestion "Compte "%s" non trouvé !" for an account
  // that is not in the data module's COMPTE table.
  std::string DernierLettrage() const;
  // Hands out the account's next code: CPT_DER_LET := LettrageSuivant of it, CPT_NIV_REL := 0; the new code.
  std::string IncDernierLettrage();

  // Full lettering of the lines (line code -> date) under a new code, dated at the latest of the given
  // dates; the code is handed out even for an empty list, which writes nothing else. A counterpart amount
  // other than 0 posts the counterpart entry first (its line joins the group). Returns the code.
  std::string LettrerLignes(const TDictionnaireLeCodeDateLet& Lignes, Currency SommeContrepartie = Currency());
  // Partial lettering under CodeLettre (CPT_DER_LET unchanged), or under a new code when it is empty; the
  // group becomes a full lettering, dated at its latest line, once it holds two lines or more that balance.
  void LettrerLignesPartiel(const TDictionnaireLeCodeDateLet& Lignes, const std::string& CodeLettre);

  // Unletters the given lines: no code, no partial, N+1 or date mark.
  void DelettrerLignes(const TDictionnaireLeCodeDateLet& Lignes);
  // Takes one line out of its lettering. With partial lettering allowed, the account's partial groups are
  // then tidied: a group left with one line is dissolved, a group that balances becomes a full lettering,
  // and the N+1 mark stays only on groups that still hold a line after the end of exercise N.
  void DelettrerLignePartiel(int32_t LeCode);
  // Unletters the whole groups whose codes Groupe lists (separated by ";") on the engine's accounts (the
  // account list by blocks of 150, then the ranges or the single account); CPT_DER_LET is kept. An empty
  // Groupe does nothing. Rafraichir refreshes the data module's line table afterwards.
  void DelettrerGroupe(const std::string& Groupe, bool Rafraichir);

  // The automatic run (strategies): Lettrage prepares the groups of the selected accounts and writes those
  // of CptCode (the base only checks that CptCode is letterable: EGestion "Compte %s non trouvé ou non
  // lettrable"); LettrageContinu writes the waiting groups of CptCode.
  virtual void Lettrage();
  virtual void LettrageContinu();

protected:
  // "(CPT_CODE = ...)" on a single-account engine, the three ranges joined by OR on a range engine, empty on a
  // list engine without ranges (Prefixe "TABLE" qualifies the column). Exception "Aucun compte n'a été
  // indiqué !" on a single-account engine without an account.
  std::string ConditionComptes(const std::string& Prefixe) const;
  bool AConditionComptes() const { return FFourchetteDeComptes || ListeCompte == nullptr; }
  // "AND (DATESERIAL(...) <= DATESERIAL(y, m, d))" with DateFin, empty without.
  std::string ConditionDateFin() const;
  // The selection: one condition per block of 150 listed accounts, then the account condition when the
  // engine has one.
  std::vector<std::string> ConditionsSelection(const std::string& Prefixe) const;
  // "(LE_LET IN ("A", "B"))" of the codes of Groupe; empty when it names none.
  static std::string ConditionGroupes(const std::string& Groupe);
  void VerifierCompteLettrable() const;
  // Queues a group of an account.
  void AjouterGroupe(const std::string& Compte, TListeALettrer Groupe);
  // A side-table row for a line, unless one exists.
  void AjouterLigneTVA(const TLigneTVAEncDec& Ligne);

  std::string FCptCode;
  bool FFourchetteDeComptes = false;
  bool FAffecterTVAEncDec = false;
  bool FAutoriserGenerationTVAEncDec = false;
  TFourchettes FFourchettes;
  Currency FSeuil;
  int32_t FCodeContrepartie = -1;
  std::set<int32_t> ListeLE_NP1;
  const std::vector<std::string>* ListeCompte = nullptr;
  TDateTime FDateFin = 0;
  bool FListeLettrage = false;  // the engine owns a group list (range and list engines)
  std::vector<std::pair<std::string, TListeALettrer>> ListeLettrage;
  std::unique_ptr<TTableTVAEncDec> FTableTVAEncDec;

private:
  TKELTable& LigneCompte() const;
  void ConstruireListeNP1();
  // Posts the counterpart entry of Somme and adds its line to Lignes.
  void Contrepartie(TDictionnaireLeCodeDateLet& Lignes, Currency Somme);
  // The writer of every lettering and unlettering (Code empty); the conditions on the supplier lines it
  // lettered, for the platform's notice once the operation is kept.
  std::vector<std::string> EcrireLettrage(const TDictionnaireLeCodeDateLet& Lignes, const std::string& Code,
                                          bool Partiel, bool CodeExistant, bool Delettrage);
  void NotifierPaiement(const std::vector<std::string>& Conditions);
  void AffecterTVA(const TDictionnaireLeCodeDateLet& Lignes);
  std::string FactureOuverture(const TLigneTVAEncDec& Ligne) const;
};

}  // namespace kel
