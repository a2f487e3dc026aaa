// The reconciliation of an assistant's pending entries ("DAZ") with the books, without Qt, at three levels:
// the balance (one row per account, balances up to the revision date and after it), the ledger (one row per
// month of one account) and the entries (the pending lines of one month). Windows show these models; they
// write nothing but the reviewer's comment (COMMENTAIRE_RAPP). The prints of the balance and ledger levels are
// table prints of the report library, filled here.
// The pending lines are read from the generator's own table (its NumeroTableTmp), so that a generator
// working beside another reconciles its own entries.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"
#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"

namespace kel {

// The deepest level the caller allows.
enum TNiveauRapprochementOri : uint8_t { nroBalance = 0, nroGrandLivre = 1, nroEcriture = 2 };

// Amounts by key: account codes, or the year, ";" and the month.
using TMontantsParCle = std::map<std::string, Currency>;
class TAttente;
class TCleValeur;
// The amounts of a key-value list (foundation/KELListes.h).
TMontantsParCle MontantsParCle(const TCleValeur& Liste);

// The notes of an account (the notes feature answers; none installed: nothing opens).
class IOuvrirNoteCompte {
public:
  virtual ~IOuvrirNoteCompte() = default;
  virtual void OuvrirNoteCompte(const std::string& Compte) = 0;
  // The notes of an exercise (0 the exercise, 10 the next one); the exercise's own unless the feature says more.
  virtual void OuvrirNoteCompteExercice(const std::string& Compte, int Exercice) {
    if (Exercice == 0) OuvrirNoteCompte(Compte);
  }
};
void DefinirOuvrirNoteCompte(std::shared_ptr<IOuvrirNoteCompte> Service);
std::shared_ptr<IOuvrirNoteCompte> OuvrirNoteCompteInstalle();

struct TLigneRapprochementBalance {
  std::string Compte, Libelle;
  Currency OriSoldeN, OriSoldeNP1;          // DAZ up to the revision date, after it
  Currency SoldeN, BalSoldeNP1, DeltaSoldeNP1;
  Currency SoldeAN, SoldeRev, SoldeRevNoRan, SoldeSimu;
  Currency BalSoldeNm1Brut;                 // reviewed balance of the year before (before the N minus x amount)
};

// A booked line of the account under the balance level's "&Grand Livre".
struct TLigneGrandLivreCompte {
  std::string Journal, Date, Piece, Libelle, Monnaie, Lettrage;
  Currency Debit, Credit;
  int32_t Ordre = 0;
};

class TRapprochementBalance {
public:
  // TableTmp: the generator's pending table.
  explicit TRapprochementBalance(std::string TableTmp = "TMP_AS_ECRITURE_GENERE");
  const std::string& TableTmp() const { return FTableTmp; }

  std::string FctCode, Titre;
  TCodeORI CodeOri = coImmobilisation;
  TMontantsParCle ListeMtDeducBalanceN, ListeMtDeducBalanceNMx, ListeMtDeducBalanceNP1;
  // "&Ignorer les à nouveaux, les extournes et les écritures de simulation" (checked by default).
  bool Ignorer = true;
  // "&Comptes de bilan uniquement" (checked by default).
  bool BilanUniquement = true;

  // There is at least one pending "DETAIL" row with an account.
  bool DonneesARapprocher() const;
  // Behind the wait window "Chargement en cours", followed by each account as it comes.
  void Charger();
  // The rows shown: balance-sheet accounts only ("1" to "599999999999") while BilanUniquement.
  std::vector<TLigneRapprochementBalance> Lignes() const;
  // The calculated fields of a row.
  Currency BalSoldeN(const TLigneRapprochementBalance& L) const;
  Currency DeltaSoldeN(const TLigneRapprochementBalance& L) const;
  Currency BalSoldeNm1(const TLigneRapprochementBalance& L) const;
  std::string Legende() const;  // caption: title, " - Niveau balance au " and the revision date

  // The comment of (FctCode, revision date); stored back, the row created when missing.
  std::string LireCommentaire() const;
  void EcrireCommentaire(const std::string& Texte) const;
  // The booked lines of an account, by year, month and day ("&Grand Livre").
  static std::vector<TLigneGrandLivreCompte> LignesGrandLivre(const std::string& Compte);
  // The notes of an account of the chart, else the information message.
  void OuvrirNotes(const std::string& Compte) const;

private:
  void ChargerLignes(TAttente* Attente);
  std::string FTableTmp;
  std::vector<TLigneRapprochementBalance> FLignes;
};

struct TLigneRapprochementGrandLivre {
  int32_t Annee = 0, Mois = 0;
  std::string Periode;  // "Mars 2024"
  Currency SoldeCompta, SoldeOri;
  Currency Ecart() const;
};

class TRapprochementGrandLivre {
public:
  explicit TRapprochementGrandLivre(std::string TableTmp = "TMP_AS_ECRITURE_GENERE");
  std::string Titre, CodeFct, CptCode;
  bool IgnorerExtourne = true;
  // Behind the wait window "Chargement en cours", then "Chargement en cours, month/year" for each month.
  void Charger();
  const std::vector<TLigneRapprochementGrandLivre>& Lignes() const { return FLignes; }
  // The period of the first month starting after the revision date.
  const std::string& PeriodeDateRevision() const { return FPeriodeDateRevision; }
  // The row of that month (-1: none), marked by a green line on the window and the print.
  int LigneDateRevision() const;
  // Loans of the account ("REMP" only): disbursements and repayments by "year;month".
  TMontantsParCle LstMtBalanceDeducN, LstMtRemboursement;
  void RemplirLstMtBalanceDeduc();
  void RemplirLstMtRemboursement();
  std::string Legende() const;
  // The loan-account hint shows ("REMP" with the loan-account option on: the dossier's EPC_UTIL_CPT_EMP when
  // set, else the firm's default for the dossier's kind of chart).
  bool PanneauContexteVisible() const;
  static constexpr const char* TexteContexteEmprunt =
      "L’activation de l’option pour la comptabilisation sur le compte d’emprunt, amène - après comptabilisation de "
      "l’OD et de la trésorerie - une présentation d’écart représentant le coût de l’emprunt. ";

private:
  void ChargerMois(TAttente* Attente);
  std::string FTableTmp;
  std::vector<TLigneRapprochementGrandLivre> FLignes;
  std::string FPeriodeDateRevision;
};

struct TLigneRapprochementEcriture {
  std::string Date;  // empty when year, month and day make no date
  std::string Compte, Libelle;
  bool Extourne = false;
  Currency Debit, Credit;
  int32_t NumEcr = 0, TmpCode = 0;
  bool DebutEcriture = false;  // the first row of its entry
};

class TRapprochementEcriture {
public:
  explicit TRapprochementEcriture(std::string TableTmp = "TMP_AS_ECRITURE_GENERE");
  std::string Titre;
  // The pending entries with a line on CptCode in that month, with all their lines of the month.
  void Charger(int32_t Annee, int32_t Mois, const std::string& CptCode);
  const std::vector<TLigneRapprochementEcriture>& Lignes() const { return FLignes; }
  const std::string& Periode() const { return FPeriode; }
  std::string Legende() const;

private:
  std::string FTableTmp;
  std::vector<TLigneRapprochementEcriture> FLignes;
  std::string FPeriode;
};

// "Janvier" .. "Décembre", and "%s %d" of a month and year.
std::string PeriodeMoisAnnee(int32_t Mois, int32_t Annee);

// The prints of the balance and ledger levels ("&Edition"), titled by default "Rapprochement comptabilité/O.R.I.":
// the header names the firm, the dossier, the currency (unless the dossier is not expressed in euro) and the
// period; the ignore flag adds its "Nota", the balance print the comment of the function code.
inline constexpr const char* TitreEditionRapprochement = "Rapprochement comptabilité/O.R.I.";
TEditionTableau EditionRapprochementBalance(const TRapprochementBalance& Rapprochement, const std::string& Titre);
TEditionTableau EditionRapprochementGrandLivre(const TRapprochementGrandLivre& Livre, const std::string& Titre);

// Opens the balance level; a program with windows installs it (without it nothing is shown).
extern std::function<void(TRapprochementBalance&, TNiveauRapprochementOri)> AfficherRapprochementBalance;

}  // namespace kel
