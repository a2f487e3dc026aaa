// What a bank reconciliation builds and writes back: the lines still to reconcile of one treasury journal or
// account at one statement date (the work table TMP_RAPP of DB_TEMP and its copy in memory), the ticked set,
// the balances and the gap, and the writes of a reconciliation (park and unpark around an entry form, save
// for later, validate, resume). Also the lines of a bank statement of the store and the links of statement
// lines to ticked lines, which live in memory only. No window: the reconciliation window drives it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "accounting/reconciliation/SoldesRapprochement.h"
#include "foundation/KELTypes.h"

namespace kel {

// One line of the work table. Id: "E" (current line) or "H" (history line) followed by the line code.
struct TLigneRapp {
  std::string Id;
  int32_t LeCode = 0;
  int32_t EcrCode = 0;
  std::string TyLe;
  TDateTime Date = 0;
  std::string Piece;
  std::string Lib;
  std::string Compte;
  std::string Journal;
  // "B": a counterpart line of a bank journal in the mixed approach, amounts exchanged; "P" otherwise.
  std::string JnlTyp;
  Currency DebitOrg, CreditOrg, Debit, Credit;
  std::string JournalLib;
  int32_t RbqCode = 0;
  // Debit minus credit: what the open balance counts.
  Currency Montant() const { return Debit - Credit; }
};

// The line's signed amount for the user: credit minus debit in the journal approach, debit minus credit else.
Currency MontantSigneRapp(TApprocheRapp Approche, const TLigneRapp& Ligne);

// How the mixed approach takes a line for the account Compte: a line of a bank journal of the account
// (JNL_CF0 the account, nature 3, type "B") as a counterpart line with its sides exchanged when it is on another
// account, left out when on the account itself; a line of any other journal as posted when on the account,
// left out otherwise.
enum class TPriseMixteRapp { Ignoree, Telle, Contrepartie };
TPriseMixteRapp PriseMixteRapp(const std::string& Compte, const std::string& CompteLigne, const std::string& JnlCf0,
                               int32_t Nature, const std::string& Type);

// The condition of a line not reconciled yet (prefix "" or "H"); a line without a mark is not reconciled.
std::string NonRapprocheeRapp(const std::string& Prefixe);

// Statements of Debut + the terms joined by " OR " + Fin, at most Taille terms each, the last taking the rest.
std::vector<std::string> RequetesParLotsRapp(const std::string& Debut, const std::vector<std::string>& Termes,
                                             const std::string& Fin, size_t Taille);

// The marker of parked lines, 31/12/1899.
TDateTime DateParkingRapp();

class TRapprochementBancaire {
public:
  // Code: the journal (journal approach) or the account; DateReleve: the statement date; SommesConnues: ticks
  // name the lines found on the statement (else the lines not on it yet).
  TRapprochementBancaire(TApprocheRapp Approche, std::string Code, TDateTime DateReleve, Currency SoldeReleve,
                         bool SommesConnues);

  TApprocheRapp Approche() const { return FApproche; }
  const std::string& Code() const { return FCode; }
  TDateTime DateReleve() const { return FDateReleve; }
  void SetDateReleve(TDateTime Valeur) { FDateReleve = Valeur; }
  Currency SoldeReleve() const { return FSoldeReleve; }
  void SetSoldeReleve(Currency Valeur) { FSoldeReleve = Valeur; }
  bool SommesConnues() const { return FSommesConnues; }

  // Rebuilds TMP_RAPP and the copy from the books, then the book balance. EGestion "Journal "%s" non trouvé !"
  // in the journal approach for a journal the dossier does not have.
  void ChargerLignes();
  const std::vector<TLigneRapp>& Lignes() const { return FLignes; }
  // Null when the line is not in the copy.
  const TLigneRapp* Ligne(const std::string& Id) const;

  const std::set<std::string>& Cochees() const { return FCochees; }
  bool EstCochee(const std::string& Id) const { return FCochees.count(Id) > 0; }
  // Ticking and unticking adjust the open balance by the line's amount (a line missing from the copy counts 0).
  void Cocher(const std::string& Id);
  void Decocher(const std::string& Id);

  Currency SoldeComptable() const { return FSoldeCompt; }
  Currency SoldeNP() const { return FSoldeNP; }
  // The open balance at showing: 0, and with sums known the sum of every line of the copy; then adjusted for
  // the lines already ticked (a resumed reconciliation).
  void InitialiserSoldeNP();
  // With sums known, the unticked lines of the copy (after an entry form); with sums unknown unchanged.
  void RecalculerSoldeNP();
  // Sign factor x open balance + book balance - statement balance; validation only at 0.
  Currency Ecart() const;

  // Around an entry form: the ticked lines marked 31/12/1899 in the books, then taken back (every parked line
  // of the dossier) into the ticked set, the work table rebuilt.
  void Parquer();
  void Deparquer();

  // The statement row and the lines' codes, sums known: the ticked lines, sums unknown: the unticked ones.
  // Valider writes the reconciliation date first and leaves the row validated; Sauvegarder leaves the row in
  // progress and the dates at 0. Both return the row's RBQ_CODE. EGestion "Erreur dans la procédure de
  // validation du rapprochement bancaire !" for a ticked key that is neither a current nor a history line.
  int32_t Valider();
  int32_t Sauvegarder();
  // The ticked set of a saved reconciliation (its RBQ_CODE).
  void Reprendre(int32_t RbqCode);

private:
  void EcrireDateRapprochement(TDateTime Date, bool Parking);
  // The RELEVE_BQ row of the code and date, appended when missing (Cree).
  int32_t LigneReleve(bool& Cree);
  void EnregistrerReleve(int32_t Code, bool Cree, bool EnCours);
  int32_t Ecrire(bool Validation);
  void AjouterLigne(class TKELQuery& Q, bool Histo, bool Contrepartie);

  TApprocheRapp FApproche;
  std::string FCode;
  TDateTime FDateReleve;
  Currency FSoldeReleve;
  bool FSommesConnues;
  std::vector<TLigneRapp> FLignes;
  std::set<std::string> FCochees;
  Currency FSoldeCompt;
  Currency FSoldeNP;
};

// ---- Lines of a bank statement of the store --------------------------------------------------------------

struct TLigneReleveRapp {
  int32_t Id = 0;
  TDateTime Date = 0;
  std::string Lib;
  std::string Piece;
  Currency Depense;
  Currency Recette;
  // "A" to reconcile, "R" reconciled, "I" ignored.
  std::string Etat = "A";
  Currency Montant() const { return Recette - Depense; }
};

// The lines of a stored content text (lines by line breaks, fields by ";"): field 2 the date DDMMYY (years
// below 80 are 20YY), 4 the label, 5 the piece, 8 the expense, 9 the receipt, 11 a complementary label; "#"
// becomes "_". A line whose date or amounts do not convert is left out and named, with its number, in
// Avertissements.
std::vector<TLigneReleveRapp> LignesContenuReleve(const std::string& Contenu, std::vector<std::string>& Avertissements);
// The lines of the statement KelCode of the store: from KEL_BANQUE_LIGNE (ignored lines left out) when it was
// transferred to entries, else from its content text; numbered from 1.
std::vector<TLigneReleveRapp> ChargerLignesReleve(int32_t KelCode, std::vector<std::string>& Avertissements);

// The automatic search for a statement line of signed amount Cible (receipt less expense) among the unticked
// lines, in the text order of their identifiers (every "E" before every "H", E10 before E9): the first line
// equal to it alone, else, from the second line read on, the first running total equal to it with every line
// read so far. Empty when nothing matched.
std::vector<std::string> RechercherEcrituresReleveRapp(TApprocheRapp Approche, const std::vector<TLigneRapp>& Lignes,
                                                       const std::set<std::string>& Cochees, Currency Cible);
// "La recherche automatique n'a pas trouvé la somme de " and the amount with two decimals.
std::string MessageRechercheReleveRapp(Currency Cible);

// Links of statement lines (their Id) to the entry lines ticked against them.
class TLstReleveRappro {
public:
  void Ajouter(int32_t IdLigneRel, const std::string& IdLigneEcr);
  // The statement line an entry line is linked to, -1 when none.
  int32_t ChercherReleveEcr(const std::string& IdLigneEcr) const;
  // The entry lines linked to a statement line (empty when none).
  std::vector<std::string> ChercherListePointees(int32_t IdLigneRel) const;
  void Effacer(int32_t IdLigneRel);
  void Vider() { FListe.clear(); }
  bool Vide() const { return FListe.empty(); }

private:
  struct TEnreg {
    int32_t IdLigneRel = 0;
    std::vector<std::string> Pointees;
  };
  std::vector<TEnreg> FListe;
};

}  // namespace kel
