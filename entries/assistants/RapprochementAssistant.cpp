// The reconciliation models of an assistant's pending entries (see RapprochementAssistant.h). The books are
// read line by line and summed here: dates, journals and references are compared in the program, the same
// way on every engine.
#include "entries/assistants/RapprochementAssistant.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/TAttente.h"

namespace kel {

// Compares an assistant's pending entries, held in a temporary work table, with the booked
// entries, at three depths: per account, per month of one account, and per entry line. Rapprocher
// fills the balance model's settings, checks that there is something to compare, loads it behind a
// wait window and passes it to this hook for display. At balance level the books are summed into
// separate parts, so options are applied when a balance is read; at ledger level they are applied
// during loading, so a change needs a new Charger. The Edition functions turn loaded models into
// printable tables.
std::function<void(TRapprochementBalance&, TNiveauRapprochementOri)> AfficherRapprochementBalance;

namespace {

constexpr const char* AliasComptaRap = "DB_D_COMPTA";
constexpr const char* AliasTempRap = "DB_TEMP";
constexpr const char* AliasRevisionRap = "DB_D_REVISION";

const KELValSQL& SqlRap() { return KELValSQLJet::Instance(); }

// The pointer lives in a function-level static, created on first use, so installing the service
// does not depend on the initialisation order of other files. Setter and readers share it through
// this reference.
std::shared_ptr<IOuvrirNoteCompte>& ServiceNotes() {
  static std::shared_ptr<IOuvrirNoteCompte> service;
  return service;
}

const char* const MoisRapprochement[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                           "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

// The date of a line: year, month and day (limited to the month's length); 0 when they make no date.
TDateTime DateLigneRap(int32_t Annee, int32_t Mois, int32_t Jour) {
  // The month is checked first because DaysInAMonth needs a valid one. Day 31 in February 2023
  // becomes 28 and day 0 becomes 1, so a wrong day keeps the line in its month. The result 0
  // compares as earlier than any working date.
  if (Annee < 1 || Mois < 1 || Mois > 12) return 0;
  TDateTime d = 0;
  return TryEncodeDate(Annee, Mois, std::clamp(Jour, 1, DaysInAMonth(Annee, Mois)), d) ? d : 0;
}

// A line's account, period, date and balance, as the DAZ work table gives them.
struct TLigneDAZ {
  std::string Compte;
  int32_t Annee = 0, Mois = 0;
  TDateTime Date = 0;
  Currency Solde;
};

// The line's account, period, date (LE_JOUR within the month) and balance on the pivot currency.
void LireLigneDAZ(TKELQuery& Q, TLigneDAZ& Ligne) {
  Ligne.Compte = Q.FieldByName("CPT_CODE").AsString();
  Ligne.Annee = Q.FieldByName("ECR_ANNEE").AsInteger();
  Ligne.Mois = Q.FieldByName("ECR_MOIS").AsInteger();
  Ligne.Date = DateLigneRap(Ligne.Annee, Ligne.Mois, Q.FieldByName("LE_JOUR").AsInteger());
  // Debit minus credit: a debit of 100 gives +100, a credit of 30 gives -30. Booked and pending
  // lines both pass through here, so their signs can be compared directly.
  Ligne.Solde = Q.FieldByName("LE_DEB_PIV").AsCurrency() - Q.FieldByName("LE_CRE_PIV").AsCurrency();
}

// A booked line: the same, with its journal and the entry's reference.
struct TLigneLivre : TLigneDAZ {
  std::string Journal, Reference;
};

// The booked lines of the accounts between Premier and Dernier (or of one account).
std::vector<TLigneLivre> LignesLivre(const std::string& Premier, const std::string& Dernier) {
  std::vector<TLigneLivre> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasComptaRap,
      Format("SELECT L.CPT_CODE, E.JNL_CODE, E.ECR_REF, E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR, L.LE_DEB_PIV, L.LE_CRE_PIV "
             "FROM LIGNE_ECRITURE AS L INNER JOIN ECRITURE AS E ON L.ECR_CODE = E.ECR_CODE WHERE L.CPT_CODE >= %s AND "
             "L.CPT_CODE <= %s",
             SqlRap().Texte(Premier), SqlRap().Texte(Dernier)));
  for (; !q->Eof(); q->Next()) {
    TLigneLivre l;
    LireLigneDAZ(*q, l);
    l.Journal = q->FieldByName("JNL_CODE").AsString();
    l.Reference = q->FieldByName("ECR_REF").AsString();
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// Condition is pasted as it stands after the WHERE clause, so it must be empty or begin with "
// AND". The sort by account matters to the balance level, which takes the first and last rows as
// the bounds of its range in the books.
std::vector<TLigneDAZ> LignesDAZ(const std::string& Table, const std::string& Condition) {
  std::vector<TLigneDAZ> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasTempRap, "SELECT CPT_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV FROM " + Table +
                        " WHERE TYPE_EDITION = 'DETAIL' AND CPT_CODE <> ''" + Condition + " ORDER BY CPT_CODE");
  for (; !q->Eof(); q->Next()) {
    TLigneDAZ l;
    LireLigneDAZ(*q, l);
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// True only when the prefix stands at the very start: "SIMU_12" matches, "A_SIMU_12" does not, and
// case counts.
bool RefSimulation(const std::string& Reference) { return Reference.rfind("SIMU_", 0) == 0; }

Currency Absolu(Currency Valeur) { return Valeur < Currency() ? -Valeur : Valeur; }

// A loan-account line's month key.
std::string CleMois(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return Format("%d;%d", a, m);
}

// Dated amounts of the loans of an account (DB_D_REVISION): each row's date and amount.
std::vector<std::pair<TDateTime, Currency>> MontantsEmprunts(const std::string& Requete) {
  std::vector<std::pair<TDateTime, Currency>> montants;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRevisionRap, Requete);
  for (; !q->Eof(); q->Next()) {
    // A row without a date belongs to no period and is skipped. The floor drops the time of day,
    // so an amount dated 14:30 on the revision date still counts as on that date and not after it.
    if (q->Fields()[0]->IsNull()) continue;
    montants.emplace_back(std::floor(q->Fields()[0]->AsDateTime()), q->Fields()[1]->AsCurrency());
  }
  return montants;
}

std::string DateRevisionTexte() { return DateToStr(DateRevision()); }

// Runs a level's loading behind its wait window ("Chargement en cours"); the work sets the maximum once it
// knows it. A failure reaches the caller as it was raised.
void ChargerDansAttente(const std::string& Nom, const std::function<void(TAttente*)>& Travail) {
  TAttente attente(Nom);
  attente.SetPosition(0);
  attente.SetTexte("Chargement en cours");
  // The exception is kept here while the window finishes its own run, and raised again once
  // Executer has returned. The lambda captures these locals by reference, so the work has to be
  // over by then.
  std::exception_ptr echec;
  attente.SurTraitement = [&](TAttente* Sender) {
    try {
      Travail(Sender);
    } catch (...) {
      echec = std::current_exception();
    }
  };
  attente.Executer();
  if (echec) std::rethrow_exception(echec);
}

}  // namespace

// Replaces the previous service; installing a null pointer makes OuvrirNotes do nothing for an
// existing account.
void DefinirOuvrirNoteCompte(std::shared_ptr<IOuvrirNoteCompte> Service) { ServiceNotes() = std::move(Service); }
std::shared_ptr<IOuvrirNoteCompte> OuvrirNoteCompteInstalle() { return ServiceNotes(); }

TMontantsParCle MontantsParCle(const TCleValeur& Liste) {
  TMontantsParCle montants;
  // The key is the text before the first '=', or the whole line when there is none. A key met
  // twice is assigned again, not added up here.
  for (const std::string& ligne : Liste.Lignes()) {
    const std::string cle = ligne.substr(0, ligne.find('='));
    montants[cle] = Liste.ValeurCleCurrency(cle);
  }
  return montants;
}

// Month 3 of 2024 gives "Mars 2024". A month outside 1 to 12 leaves the name empty and keeps the
// year, so the table is never read out of bounds.
std::string PeriodeMoisAnnee(int32_t Mois, int32_t Annee) {
  return Format("%s %d", Mois >= 1 && Mois <= 12 ? MoisRapprochement[Mois - 1] : "", Annee);
}

// ---- Balance level -------------------------------------------------------------------------------------------

TRapprochementBalance::TRapprochementBalance(std::string TableTmp) : FTableTmp(std::move(TableTmp)) {}

// Uses the same filter as LignesDAZ without a condition, so a true answer means that ChargerLignes
// has rows to work on. The two filters have to change together.
bool TRapprochementBalance::DonneesARapprocher() const {
  return KELBdd::CompterNbEnregRequete(
             AliasTempRap, "SELECT TMP_CODE FROM " + FTableTmp + " WHERE TYPE_EDITION = 'DETAIL' AND CPT_CODE <> ''") > 0;
}

// The old lines go first, so repeated loads do not pile up. If the loading throws, the list keeps
// just the lines built before the failure.
void TRapprochementBalance::Charger() {
  FLignes.clear();
  ChargerDansAttente("AttenteRapprochementBalance", [this](TAttente* Attente) { ChargerLignes(Attente); });
}

// Works in three passes: sum the books per account, sum the pending lines per account, then build
// one line for each account that has pending lines. Attente may be null, in which case no progress
// is shown.
void TRapprochementBalance::ChargerLignes(TAttente* Attente) {
  const std::vector<TLigneDAZ> daz = LignesDAZ(FTableTmp, "");
  if (daz.empty()) return;
  if (Attente != nullptr) Attente->SetValeurMax(static_cast<int>(daz.size()));
  const TDateTime revision = DateRevision(), debut = DebutExercice(), finNP1 = FinExerciceNPlus(1);
  const std::string journalRevision = JournalRevision();

  // The books, per account of the range.
  struct TSoldes {
    Currency N, NP1, AN, Simu, Rev, RevNoRan;
    bool LignesApres = false;
  };
  std::map<std::string, TSoldes> livre;
  std::map<std::string, int32_t> natures;
  // The rows come sorted by account, so front and back bound the range. Sums for accounts in
  // between without pending lines are gathered too, but the last pass does not use them.
  for (const TLigneLivre& l : LignesLivre(daz.front().Compte, daz.back().Compte)) {
    TSoldes& s = livre[l.Compte];
    // With an exercise starting on 1 January 2024 and a revision date of 30 June 2024, a line of
    // 15 May goes to N, one of 2 July to NP1, and one of December 2023 to neither.
    const bool dansN = l.Date >= debut && l.Date <= revision;
    if (dansN) s.N += l.Solde;
    if (l.Date > revision) {
      s.NP1 += l.Solde;
      // Kept apart from the amount because later lines may cancel out to zero, and the N+1
      // deduction still applies to such an account.
      s.LignesApres = true;
    }
    // The nature is looked up once per journal code and remembered, as many lines share a journal.
    auto nature = natures.find(l.Journal);
    if (nature == natures.end()) nature = natures.emplace(l.Journal, NatureJournal(l.Journal)).first;
    // Taken out of the balance to the revision date: only what it holds (not the carry-forward of N+1, nor a
    // simulation dated after the revision date).
    if (dansN && nature->second == 0) s.AN += l.Solde;
    if (dansN && RefSimulation(l.Reference)) s.Simu += l.Solde;
    // Rev keeps the revision journal's lines dated on the first day of the exercise. RevNoRan
    // takes that journal at any date, leaving out the reference "CRAN_EXT"; it is the balance used
    // for coComplBanqueContr.
    if (l.Journal == journalRevision && l.Date == debut) s.Rev += l.Solde;
    if (l.Journal == journalRevision && l.Reference != "CRAN_EXT") s.RevNoRan += l.Solde;
  }

  // The pending balances, with the loan repayments of "REMP".
  std::map<std::string, std::pair<Currency, Currency>> ori;
  std::map<std::string, int> lignesCompte;
  for (const TLigneDAZ& l : daz) {
    auto& o = ori[l.Compte];
    (l.Date <= revision ? o.first : o.second) += l.Solde;
    // Counts rows per account for the progress bar: the counts add up to daz.size(), the maximum
    // set above.
    ++lignesCompte[l.Compte];
  }
  // Repayments are added just to accounts that already have pending lines, and those before the
  // exercise or after the end of N+1 are left out. With a revision date of 30 June 2024, one of 31
  // May joins the first amount and one of 31 July the second.
  if (FctCode == "REMP") {
    for (auto& [compte, o] : ori) {
      for (const auto& [date, montant] :
           MontantsEmprunts("SELECT R.REM_DATE, R.REM_MT FROM REMBOURSEMENT AS R INNER JOIN EMPRUNT AS E ON "
                            "R.EMP_NUMERO = E.EMP_NUMERO WHERE E.CPT_CODE = " + SqlRap().Texte(compte))) {
        if (date >= debut && date <= revision) o.first += montant;
        else if (date > revision && date <= finNP1) o.second += montant;
      }
    }
  }

  // The earlier balance is an extra column. If it cannot be obtained, for the whole dossier or for
  // one account, the amount stays at zero and the reconciliation still loads.
  TBalanceAnterieure* anterieure = nullptr;
  try {
    anterieure = &DataModuleBDDCompta().BalanceAnterieure();
  } catch (const std::exception&) {
    anterieure = nullptr;
  }
  int position = 0;
  for (const auto& [compte, o] : ori) {
    if (Attente != nullptr) {
      Attente->SetTexte("Chargement en cours " + compte);
      Attente->SetPosition(position += lignesCompte[compte]);
    }
    TLigneRapprochementBalance r;
    r.Compte = compte;
    r.Libelle = LibelleCompte(compte, 0);
    r.OriSoldeN = o.first;
    r.OriSoldeNP1 = o.second;
    // An account absent from the books gets zero sums and LignesApres false. The count test avoids
    // adding an empty entry to the map.
    const TSoldes s = livre.count(compte) ? livre[compte] : TSoldes{};
    r.SoldeN = s.N;
    // The deduction corrects an existing later balance: 500 booked after the revision date with a
    // deduction of -200 gives 300, whereas an account with no later line stays at zero even if the
    // list names it.
    r.BalSoldeNP1 = s.LignesApres ? s.NP1 + (ListeMtDeducBalanceNP1.count(compte) ? ListeMtDeducBalanceNP1.at(compte)
                                                                                   : Currency())
                                  : Currency();
    // This gap can be stored at load time because it does not depend on Ignorer; the gap to the
    // revision date does, and is worked out in DeltaSoldeN.
    r.DeltaSoldeNP1 = KELFormater::ArrondiMonnetaire(Absolu(r.OriSoldeNP1 - r.BalSoldeNP1));
    r.SoldeAN = s.AN;
    r.SoldeRev = s.Rev;
    r.SoldeRevNoRan = s.RevNoRan;
    r.SoldeSimu = s.Simu;
    if (anterieure != nullptr) {
      try {
        r.BalSoldeNm1Brut = anterieure->AnterioriteCompte(compte)[0].BAL_SOLDE_REV;
      } catch (const std::exception&) {
        r.BalSoldeNm1Brut = Currency();
      }
    }
    FLignes.push_back(std::move(r));
  }
}

// Returns a copy, filtered at each call, so BilanUniquement can be switched without reloading.
std::vector<TLigneRapprochementBalance> TRapprochementBalance::Lignes() const {
  if (!BilanUniquement) return FLignes;
  std::vector<TLigneRapprochementBalance> bilan;
  // The bounds are compared as text, not as numbers: "512000" is kept, "601000" is not, whatever
  // the length of the codes.
  for (const TLigneRapprochementBalance& l : FLignes)
    if (l.Compte >= "1" && l.Compte <= "599999999999") bilan.push_back(l);
  return bilan;
}

// Computed at each call from the parts stored by ChargerLignes, so Ignorer may change after
// loading. An account missing from a deduction list counts as zero there.
Currency TRapprochementBalance::BalSoldeN(const TLigneRapprochementBalance& L) const {
  const auto montant = [&](const TMontantsParCle& Liste) {
    const auto it = Liste.find(L.Compte);
    return it == Liste.end() ? Currency() : it->second;
  };
  if (!Ignorer) return L.SoldeN + montant(ListeMtDeducBalanceN) + montant(ListeMtDeducBalanceNMx);
  // For this code the excluded parts are not subtracted: the balance is the revision journal's own
  // total, and no deduction list applies.
  if (CodeOri == coComplBanqueContr) return L.SoldeRevNoRan;
  // With SoldeN 1000, carry-forward 300, revision -50, simulation 20 and a deduction of 10, the
  // result is 1000 - 270 + 10 = 740. The NMx list is not used here, unlike in the case without
  // Ignorer.
  return KELFormater::ArrondiMonnetaire(L.SoldeN - (L.SoldeAN + L.SoldeRev + L.SoldeSimu) + montant(ListeMtDeducBalanceN));
}

// The sign is dropped, so the gap does not tell which side is larger. It follows Ignorer through
// BalSoldeN.
Currency TRapprochementBalance::DeltaSoldeN(const TLigneRapprochementBalance& L) const {
  return KELFormater::ArrondiMonnetaire(Absolu(L.OriSoldeN - BalSoldeN(L)));
}

// The NMx adjustment is added whether or not Ignorer is set.
Currency TRapprochementBalance::BalSoldeNm1(const TLigneRapprochementBalance& L) const {
  const auto it = ListeMtDeducBalanceNMx.find(L.Compte);
  return L.BalSoldeNm1Brut + (it == ListeMtDeducBalanceNMx.end() ? Currency() : it->second);
}

std::string TRapprochementBalance::Legende() const { return Titre + " - Niveau balance au " + DateRevisionTexte(); }

// One comment exists per function code and revision date, so moving the revision date shows
// another one. No row and an empty comment both come back as an empty string.
std::string TRapprochementBalance::LireCommentaire() const {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasComptaRap, Format("SELECT CR_COMMENTAIRE FROM COMMENTAIRE_RAPP WHERE CR_CODE_FCT = %s AND CR_DATE_REV = %s",
                             SqlRap().Texte(FctCode), SqlRap().LaDate(DateRevision())));
  return q->Eof() ? std::string() : q->FieldByName("CR_COMMENTAIRE").AsString();
}

void TRapprochementBalance::EcrireCommentaire(const std::string& Texte) const {
  // The same key as in LireCommentaire; if they differed, a saved comment would not be found
  // again.
  const std::string cle = Format(" WHERE CR_CODE_FCT = %s AND CR_DATE_REV = %s", SqlRap().Texte(FctCode),
                                 SqlRap().LaDate(DateRevision()));
  // Counting first decides between insert and update, which keeps one row per key. An empty text
  // is stored as such and the row is not deleted.
  if (KELBdd::CompterNbEnregRequete(AliasComptaRap, "SELECT CR_CODE_FCT FROM COMMENTAIRE_RAPP" + cle) == 0)
    KELBdd::ExecuterSQL(AliasComptaRap,
                        Format("INSERT INTO COMMENTAIRE_RAPP (CR_CODE_FCT, CR_DATE_REV, CR_COMMENTAIRE) VALUES (%s, %s, "
                               "%s)",
                               SqlRap().Texte(FctCode), SqlRap().LaDate(DateRevision()), SqlRap().Texte(Texte)));
  else
    KELBdd::ExecuterSQL(AliasComptaRap, "UPDATE COMMENTAIRE_RAPP SET CR_COMMENTAIRE = " + SqlRap().Texte(Texte) + cle);
}

// Lists the account's lines for all periods, with no limit at the exercise or the revision date,
// so their sum need not equal the balance shown for the account.
std::vector<TLigneGrandLivreCompte> TRapprochementBalance::LignesGrandLivre(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasComptaRap,
      "SELECT ECRITURE.JNL_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_PIECE, LE_LIB, ECR_MON, LE_LET, LE_ORDRE, LE_DEB_PIV, "
      "LE_CRE_PIV FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE "
      "CPT_CODE = " + SqlRap().Texte(Compte) + " ORDER BY ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_ORDRE");
  std::vector<TLigneGrandLivreCompte> lignes;
  for (; !q->Eof(); q->Next()) {
    TLigneGrandLivreCompte l;
    l.Journal = q->FieldByName("JNL_CODE").AsString();
    const TDateTime date = DateLigneRap(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                        q->FieldByName("LE_JOUR").AsInteger());
    // The day was limited to the month's length, so a line of 31 April shows the 30th. The text
    // stays empty when the year or month makes no date.
    if (date != 0) l.Date = DateToStr(date);
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.Libelle = q->FieldByName("LE_LIB").AsString();
    l.Monnaie = q->FieldByName("ECR_MON").AsString();
    l.Lettrage = q->FieldByName("LE_LET").AsString();
    l.Ordre = q->FieldByName("LE_ORDRE").AsInteger();
    l.Debit = q->FieldByName("LE_DEB_PIV").AsCurrency();
    l.Credit = q->FieldByName("LE_CRE_PIV").AsCurrency();
    lignes.push_back(std::move(l));
  }
  return lignes;
}

void TRapprochementBalance::OuvrirNotes(const std::string& Compte) const {
  // A pending entry may use an account that is not yet in COMPTE, and notes need an existing one;
  // the user is asked to generate the entry first.
  if (KELBdd::CompterNbEnregRequete(AliasComptaRap,
                                    "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = " + SqlRap().Texte(Compte)) == 0) {
    KelMessageDlg::Afficher("Veuillez générer l'écriture avant d'accéder aux notes sur ce compte.", mtInformation,
                            mbOKSeul);
    return;
  }
  // The local copy of the pointer keeps the service alive during the call, even if another one is
  // installed meanwhile.
  if (const auto service = ServiceNotes()) service->OuvrirNoteCompte(Compte);
}

// ---- Ledger level --------------------------------------------------------------------------------------------

Currency TLigneRapprochementGrandLivre::Ecart() const {
  return KELFormater::ArrondiMonnetaire(Absolu(SoldeCompta - SoldeOri));
}

TRapprochementGrandLivre::TRapprochementGrandLivre(std::string TableTmp) : FTableTmp(std::move(TableTmp)) {}

// Sums the loan disbursements of the account by month, from the loan's own date and amount and
// from the DEBLOCAGE rows together. Other function codes leave the map empty, so ChargerMois adds
// nothing.
void TRapprochementGrandLivre::RemplirLstMtBalanceDeduc() {
  LstMtBalanceDeducN.clear();
  if (CodeFct != "REMP") return;
  const TDateTime debut = DebutExercice(), finNP1 = FinExerciceNPlus(1);
  const std::string compte = SqlRap().Texte(CptCode);
  std::vector<std::pair<TDateTime, Currency>> deblocages =
      MontantsEmprunts("SELECT EMP_DATE_DEBLOC, EMP_MT_DEBLOC FROM EMPRUNT WHERE CPT_CODE = " + compte);
  for (const auto& d : MontantsEmprunts("SELECT D.DEB_DATE, D.DEB_MT FROM DEBLOCAGE AS D INNER JOIN EMPRUNT AS E ON "
                                        "D.EMP_NUMERO = E.EMP_NUMERO WHERE E.CPT_CODE = " + compte))
    deblocages.push_back(d);
  for (const auto& [date, montant] : deblocages) {
    if (montant == Currency()) continue;
    // For an exercise starting on 1 January 2024, a disbursement of 20 March 2024 goes under
    // "2024;3". One of 12 November 2023 is moved to the opening month, "2024;1", unless
    // IgnorerExtourne is set. Anything after the end of N+1 is dropped.
    if (date >= debut && date <= finNP1) LstMtBalanceDeducN[CleMois(date)] += montant;
    else if (date < debut && !IgnorerExtourne) LstMtBalanceDeducN[CleMois(debut)] += montant;
  }
}

// Repayments dated before the exercise are dropped rather than moved to its first month, unlike
// disbursements.
void TRapprochementGrandLivre::RemplirLstMtRemboursement() {
  LstMtRemboursement.clear();
  if (CodeFct != "REMP") return;
  const TDateTime debut = DebutExercice(), finNP1 = FinExerciceNPlus(1);
  for (const auto& [date, montant] :
       MontantsEmprunts("SELECT R.REM_DATE, R.REM_MT FROM REMBOURSEMENT AS R INNER JOIN EMPRUNT AS E ON R.EMP_NUMERO = "
                        "E.EMP_NUMERO WHERE E.CPT_CODE = " + SqlRap().Texte(CptCode)))
    if (date >= debut && date <= finNP1) LstMtRemboursement[CleMois(date)] += montant;
}

// Clears the marked period as well as the lines: the new load may find no month after the revision
// date and would otherwise keep the old mark.
void TRapprochementGrandLivre::Charger() {
  FLignes.clear();
  FPeriodeDateRevision.clear();
  ChargerDansAttente("AttenteRapprochementGrandLivre", [this](TAttente* Attente) { ChargerMois(Attente); });
}

void TRapprochementGrandLivre::ChargerMois(TAttente* Attente) {
  // Both lists are rebuilt at each load because the loop below erases the amounts it uses, and the
  // first one depends on IgnorerExtourne.
  RemplirLstMtBalanceDeduc();
  RemplirLstMtRemboursement();
  const TDateTime revision = DateRevision(), debut = DebutExercice(), debutNP1 = DebutExerciceNPlus(1);
  const bool apresFin = RevisionApresFinExercice();
  const std::string journalRevision = JournalRevision();
  // Keyed by year then month, so walking the map gives the lines in calendar order, which the
  // search for the first month after the revision date relies on.
  std::map<std::pair<int32_t, int32_t>, TLigneRapprochementGrandLivre> mois;
  // Returns the month's line, creating it at zero on first use, so a month found on one side alone
  // still appears.
  const auto ligne = [&](int32_t Annee, int32_t Mois) -> TLigneRapprochementGrandLivre& {
    TLigneRapprochementGrandLivre& l = mois[{Annee, Mois}];
    l.Annee = Annee;
    l.Mois = Mois;
    l.Periode = PeriodeMoisAnnee(Mois, Annee);
    return l;
  };
  std::map<std::string, int32_t> natures;
  const std::vector<TLigneLivre> livre = LignesLivre(CptCode, CptCode);
  const std::vector<TLigneDAZ> daz = LignesDAZ(FTableTmp, " AND CPT_CODE = " + SqlRap().Texte(CptCode));
  if (Attente != nullptr) {
    // The months of the account in the books, and in the pending entries.
    std::set<std::pair<int32_t, int32_t>> moisLivre, moisDAZ;
    for (const TLigneLivre& l : livre) moisLivre.insert({l.Annee, l.Mois});
    for (const TLigneDAZ& l : daz) moisDAZ.insert({l.Annee, l.Mois});
    Attente->SetValeurMax(static_cast<int>(moisLivre.size() + moisDAZ.size()));
  }
  // The months that have a booked balance, and those that have a pending one: a month's disbursements go
  // with its booked balance only, its repayments with its pending balance only.
  std::set<std::pair<int32_t, int32_t>> moisCompta, moisOri;
  for (const TLigneLivre& l : livre) {
    // When the revision falls after the end of the exercise, booked lines before N+1 are ignored
    // and do not even create a month. Pending lines are not filtered this way.
    if (apresFin && l.Date < debutNP1) continue;
    bool ecarte = false;
    if (IgnorerExtourne) {
      auto nature = natures.find(l.Journal);
      if (nature == natures.end()) nature = natures.emplace(l.Journal, NatureJournal(l.Journal)).first;
      // Three kinds of lines are set aside: journals of nature 0, revision journal lines on the
      // first day of the exercise, and simulations.
      ecarte = nature->second == 0 || (l.Journal == journalRevision && l.Date == debut) || RefSimulation(l.Reference);
    }
    // The month is created and marked as booked even when the line is set aside. It then shows
    // with a zero balance, and its disbursements can still be added.
    TLigneRapprochementGrandLivre& g = ligne(l.Annee, l.Mois);
    moisCompta.insert({l.Annee, l.Mois});
    if (!ecarte) g.SoldeCompta = KELFormater::ArrondiMonnetaire(g.SoldeCompta + l.Solde);
  }
  for (const TLigneDAZ& l : daz) {
    ligne(l.Annee, l.Mois).SoldeOri += l.Solde;
    moisOri.insert({l.Annee, l.Mois});
  }
  int position = 0;
  for (auto& [cle, g] : mois) {
    if (Attente != nullptr) {
      Attente->SetTexte(Format("Chargement en cours, %d/%d", cle.second, cle.first));
      Attente->SetPosition(++position);
    }
    const std::string c = Format("%d;%d", cle.first, cle.second);
    // If March 2024 has pending lines but no booked one, its disbursement is left out while its
    // repayment is added to the pending side below. An amount whose month has no matching line is
    // not shown at all.
    if (const auto it = LstMtBalanceDeducN.find(c); moisCompta.count(cle) && it != LstMtBalanceDeducN.end()) {
      g.SoldeCompta += it->second;
      LstMtBalanceDeducN.erase(it);
    }
    if (const auto it = LstMtRemboursement.find(c); moisOri.count(cle) && it != LstMtRemboursement.end()) {
      g.SoldeOri += it->second;
      LstMtRemboursement.erase(it);
    }
    FLignes.push_back(g);
  }
  // Looks for the first listed month whose first day is after the revision date: for 15 or 30 June
  // 2024 that is "Juillet 2024", or the next month present if July has no line.
  for (const TLigneRapprochementGrandLivre& g : FLignes) {
    if (DateLigneRap(g.Annee, g.Mois, 1) > revision) {
      FPeriodeDateRevision = g.Periode;
      break;
    }
  }
}

// Gives the index in the loaded lines, or -1 when no month follows the revision date. The label
// can serve as a key because it carries both month and year.
int TRapprochementGrandLivre::LigneDateRevision() const {
  if (FPeriodeDateRevision.empty()) return -1;
  for (size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i].Periode == FPeriodeDateRevision) return static_cast<int>(i);
  return -1;
}

bool TRapprochementGrandLivre::PanneauContexteVisible() const {
  if (CodeFct != "REMP") return false;
  // The dossier's own choice when it has one, else the firm's default for the dossier's kind of chart.
  std::unique_ptr<TKELQuery> dossier =
      KELBdd::CreerRequete(AliasRevisionRap, "SELECT EPC_UTIL_CPT_EMP FROM EMPRUNT_PARAM_COMPTE");
  // A row whose value is null counts as no choice and falls through to the firm's setting; a
  // stored false is a choice and hides the panel.
  if (!dossier->IsEmpty() && !dossier->FieldByName("EPC_UTIL_CPT_EMP").IsNull())
    return dossier->FieldByName("EPC_UTIL_CPT_EMP").AsBoolean();
  std::unique_ptr<TKELQuery> cabinet = KELBdd::CreerRequete(
      "DB_C_REVISION", "SELECT EPC_UTIL_CPT_EMP FROM EMPRUNT_PARAM_COMPTE WHERE EPC_UTIL_NPC = " +
                           SqlRap().Booleen(DossierSousNPC()));
  // Without a row or a value at the firm either, the panel stays hidden.
  return !cabinet->IsEmpty() && !cabinet->FieldByName("EPC_UTIL_CPT_EMP").IsNull() &&
         cabinet->FieldByName("EPC_UTIL_CPT_EMP").AsBoolean();
}

std::string TRapprochementGrandLivre::Legende() const {
  return Titre + " - Niveau grand livre au " + DateRevisionTexte();
}

// ---- Entry level ---------------------------------------------------------------------------------------------

TRapprochementEcriture::TRapprochementEcriture(std::string TableTmp) : FTableTmp(std::move(TableTmp)) {}

// Works in two steps: find the entries that touch the account in the period, then read all the
// lines of those entries. The counterpart lines on other accounts are thus shown, so an entry
// debiting one account and crediting another appears with both lines.
void TRapprochementEcriture::Charger(int32_t Annee, int32_t Mois, const std::string& CptCode) {
  FLignes.clear();
  FPeriode = PeriodeMoisAnnee(Mois, Annee);
  const std::string periode = Format(" AND ECR_ANNEE = %d AND ECR_MOIS = %d", Annee, Mois);
  std::set<int32_t> ecritures;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasTempRap, "SELECT DISTINCT NUM_ECR FROM " + FTableTmp + " WHERE TYPE_EDITION = 'DETAIL' AND CPT_CODE = " +
                          SqlRap().Texte(CptCode) + periode);
    for (; !q->Eof(); q->Next()) ecritures.insert(q->FieldByName("NUM_ECR").AsInteger());
  }
  // This query takes the whole period without the account, and the loop drops the entries not
  // found above. Sorting by NUM_ECR first keeps an entry's lines together, which the DebutEcriture
  // mark needs.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasTempRap, "SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, CPT_CODE, LE_LIB, ECR_EXT, LE_DEB_PIV, LE_CRE_PIV, NUM_ECR, "
                    "TMP_CODE FROM " + FTableTmp + " WHERE TYPE_EDITION = 'DETAIL'" + periode +
                        " ORDER BY NUM_ECR, LE_JOUR, TMP_CODE");
  // Starts at -1 so that the first kept line counts as a new entry, entry numbers being taken as
  // non-negative.
  int32_t precedente = -1;
  for (; !q->Eof(); q->Next()) {
    const int32_t num = q->FieldByName("NUM_ECR").AsInteger();
    if (ecritures.count(num) == 0) continue;
    TLigneRapprochementEcriture l;
    const TDateTime date = DateLigneRap(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                        q->FieldByName("LE_JOUR").AsInteger());
    // The day is tested again without being limited: 30 February leaves the date empty here, where
    // the ledger lines show the last day of the month.
    TDateTime exacte = 0;
    if (date != 0 && TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                   q->FieldByName("LE_JOUR").AsInteger(), exacte))
      l.Date = DateToStr(exacte);
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.Libelle = q->FieldByName("LE_LIB").AsString();
    l.Extourne = q->FieldByName("ECR_EXT").AsBoolean();
    l.Debit = q->FieldByName("LE_DEB_PIV").AsCurrency();
    l.Credit = q->FieldByName("LE_CRE_PIV").AsCurrency();
    l.NumEcr = num;
    l.TmpCode = q->FieldByName("TMP_CODE").AsInteger();
    // Compared with the previous kept line, not the previous row read: entries 4, 4, 7 give true,
    // false, true.
    l.DebutEcriture = num != precedente;
    precedente = num;
    FLignes.push_back(std::move(l));
  }
}

std::string TRapprochementEcriture::Legende() const { return Titre + " - Niveau écriture au " + DateRevisionTexte(); }

// ---- Prints of the balance and ledger levels -----------------------------------------------------------------

namespace {

const char* const NotaRap =
    "Nota Dans cette édition le calcul de la balance ne prend pas en compte les à nouveaux, les extournes du journal "
    "de révision au premier jour de l'exercice et les écritures de simulation.";

// The firm and the dossier in the header frames, then the currency (unless the dossier is not expressed in
// euro) and the period.
void EnTeteRap(TEditionTableau& Edition) {
  Edition.Cabinet = RaisonSocialeCabinet();
  Edition.Dossier = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  if (!DossierNonExprimeEnEuro()) Edition.EnTetes.push_back("Exprimé en " + LibelleMonnaie(MonnaieDossier()));
  Edition.EnTetes.push_back(LibellePeriodeTraitement());
}

std::string MontantRap(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaireSansZero); }

}  // namespace

// Reads the lines and balances through the model's methods, so the print follows the current
// Ignorer and BilanUniquement. The model must already be loaded.
TEditionTableau EditionRapprochementBalance(const TRapprochementBalance& Rapprochement, const std::string& Titre) {
  TEditionTableau e;
  e.Titre = Titre.empty() ? std::string(TitreEditionRapprochement) : Titre;
  e.Paysage = true;
  EnTeteRap(e);
  const std::string rev = DateRevisionTexte();
  const TMoisAnneeJour precedente = DataModuleBDDCompta().LNMoinsRev(1);
  // The month is padded to two digits: March 2023 prints as "03/2023".
  const std::string nm1 = Format("%.2d/%d", static_cast<int>(precedente.Mois), static_cast<int>(precedente.Annee));
  e.Colonnes = {{"Compte", 25, false}, {"Intitulé", 62, false}};
  for (int g = 0; g < 2; ++g)
    for (const char* t : {"Balance", "Ori", "Ecart"}) e.Colonnes.push_back({t, 27, true});
  e.Colonnes.push_back({"Balance", 27, true});
  // Each group gives its title, first column and number of columns. After the two text columns
  // come 2 to 4, 5 to 7, and 8 alone; the seven values below must keep that order.
  e.Groupes = {{"Soldes " + rev, 2, 3}, {"Soldes >" + rev, 5, 3}, {"Soldes " + nm1, 8, 1}};
  Currency totaux[7];
  for (const TLigneRapprochementBalance& l : Rapprochement.Lignes()) {
    const Currency valeurs[7] = {Rapprochement.BalSoldeN(l), l.OriSoldeN,    Rapprochement.DeltaSoldeN(l),
                                 l.BalSoldeNP1,              l.OriSoldeNP1,  l.DeltaSoldeNP1,
                                 Rapprochement.BalSoldeNm1(l)};
    std::vector<std::string> ligne{l.Compte, l.Libelle};
    for (int c = 0; c < 7; ++c) {
      ligne.push_back(MontantRap(valeurs[c]));
      // The gap columns add up absolute values: two accounts off by +10 and -10 total 20, although
      // the totals of the balance columns agree.
      totaux[c] = totaux[c] + valeurs[c];
    }
    e.Lignes.push_back(std::move(ligne));
  }
  // The empty cell stands under the account title so that the seven totals line up with their
  // columns.
  e.Totaux = {"Total", ""};
  for (const Currency& t : totaux) e.Totaux.push_back(MontantRap(t));
  if (Rapprochement.Ignorer) e.Notes.push_back(NotaRap);
  // The comment is rich text: its paragraphs, the first after "Commentaire ".
  const std::string commentaire = Trim(RTFEnTexte(KELMemo::Formater(Rapprochement.LireCommentaire())));
  if (!commentaire.empty()) {
    std::vector<std::string> paragraphes;
    size_t debut = 0;
    // Splits on CR LF and steps over both characters: "A\r\nB" gives "A" and "B". The last
    // paragraph has no break after it, which ends the loop; blank lines inside the comment stay as
    // empty notes.
    while (debut <= commentaire.size()) {
      const size_t fin = commentaire.find("\r\n", debut);
      paragraphes.push_back(commentaire.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
      if (fin == std::string::npos) break;
      debut = fin + 2;
    }
    for (size_t i = 0; i < paragraphes.size(); ++i)
      e.Notes.push_back(i == 0 ? "Commentaire " + paragraphes[i] : paragraphes[i]);
  }
  return e;
}

TEditionTableau EditionRapprochementGrandLivre(const TRapprochementGrandLivre& Livre, const std::string& Titre) {
  TEditionTableau e;
  e.Titre = Titre.empty() ? std::string(TitreEditionRapprochement) : Titre;
  EnTeteRap(e);
  e.EnTetes.push_back("Compte " + Livre.CptCode + " " + LibelleCompte(Livre.CptCode, 0));
  e.Colonnes = {{"Mois", 55, false}, {"Balance", 45, true}, {"Ori", 45, true}, {"Ecart", 45, true}};
  Currency compta, ori, ecart;
  // Marks the first month after the revision date; -1 when there is none.
  e.LigneMarquee = Livre.LigneDateRevision();
  for (const TLigneRapprochementGrandLivre& l : Livre.Lignes()) {
    e.Lignes.push_back({l.Periode, MontantRap(l.SoldeCompta), MontantRap(l.SoldeOri), MontantRap(l.Ecart())});
    compta = compta + l.SoldeCompta;
    ori = ori + l.SoldeOri;
    // Adds up the monthly absolute gaps, so the total may exceed the difference between the two
    // balance totals.
    ecart = ecart + l.Ecart();
  }
  e.Totaux = {"Total", MontantRap(compta), MontantRap(ori), MontantRap(ecart)};
  if (Livre.IgnorerExtourne) e.Notes.push_back(NotaRap);
  return e;
}

// ---- The generator's entry point -------------------------------------------------------------------------------

void TGenererEcritureAssistant::Rapprocher(uint8_t Niveau, TCodeORI CodeORI) {
  // Null lists mean no adjustment: the three maps stay empty.
  Rapprocher(Niveau, nullptr, nullptr, nullptr, CodeORI);
}

void TGenererEcritureAssistant::Rapprocher(uint8_t Niveau, const TCleValeur* ListeMtDeducBalN,
                                           const TCleValeur* ListeMtDeducBalNMx, const TCleValeur* ListeMtDeducBalNP1,
                                           TCodeORI CodeORI) {
  TRapprochementBalance rapprochement(NomTableTmp());
  rapprochement.Titre = TitreRapprochement();
  // FctCode and the N+1 list are read during Charger, so they must be set before it.
  rapprochement.FctCode = FctCode();
  rapprochement.CodeOri = CodeORI;
  if (ListeMtDeducBalN != nullptr) rapprochement.ListeMtDeducBalanceN = MontantsParCle(*ListeMtDeducBalN);
  if (ListeMtDeducBalNMx != nullptr) rapprochement.ListeMtDeducBalanceNMx = MontantsParCle(*ListeMtDeducBalNMx);
  if (ListeMtDeducBalNP1 != nullptr) rapprochement.ListeMtDeducBalanceNP1 = MontantsParCle(*ListeMtDeducBalNP1);
  // Checked before loading, so an empty work table gives a message instead of a wait window and an
  // empty display.
  if (!rapprochement.DonneesARapprocher()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à rapprocher !", mtWarning, mbOKSeul);
    return;
  }
  rapprochement.Charger();
  // The model is local to this call and passed by reference, so the display must not keep it after
  // returning. If no display is installed, nothing is shown. Niveau is cast without a range check.
  if (AfficherRapprochementBalance)
    AfficherRapprochementBalance(rapprochement, static_cast<TNiveauRapprochementOri>(Niveau));
}

}  // namespace kel
