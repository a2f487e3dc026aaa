// The checks of a record before it is posted (see AboRepart.h).
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "yearend/spreadings/AboRepart.h"
#include "yearend/spreadings/AboRepartInternes.h"

namespace kel {

using namespace abo_repart;

namespace {

// The message is filled in only for icaErreur results. The other outcomes go through Issue below
// and carry just the code and the field.
TControleFicheAbo Refus(TChampAboRepart Champ, const std::string& Message) {
  TControleFicheAbo c;
  c.Issue = icaErreur;
  c.Champ = Champ;
  c.Message = Message;
  return c;
}
TControleFicheAbo Issue(TIssueControleAbo I, TChampAboRepart Champ) {
  TControleFicheAbo c;
  c.Issue = I;
  c.Champ = Champ;
  return c;
}
// Compares whole days, so 45000.25 and 45000.75 are the same day. Two missing dates are equal too,
// while a missing one never equals a present one, so filling in or clearing a date counts as a
// change.
bool MemeJour(TDateTime A, TDateTime B) {
  return SansDate(A) ? SansDate(B) : !SansDate(B) && std::floor(A) == std::floor(B);
}
bool ExisteCode(const char* Sql, const std::string& Code) {
  std::unique_ptr<TKELQuery> q = Requete(Compta, Sql);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  return !q->Eof();
}

}  // namespace

// Works on the trimmed code. The empty test must stay ahead of the read of the first character,
// and the account is only looked up once its letter is accepted. An unknown account gives
// icaTiersAbsent without a message, not an error.
TControleFicheAbo ControlerTiers(const std::string& Tiers) {
  const std::string tiers = Trim(Tiers);
  if (tiers.empty()) return Refus(cfaTiers, "Vous devez renseigner un compte tiers !");
  if (tiers[0] != 'C' && tiers[0] != 'F')
    return Refus(cfaTiers, "Type de compte incorrect, seuls les comptes tiers sont autorisés !");
  if (!ExisteCode("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = :CODE", tiers)) return Issue(icaTiersAbsent, cfaTiers);
  return {};
}

TControleFicheAbo ControlerJournal(const std::string& Jnl) {
  const std::string jnl = Trim(Jnl);
  if (jnl.empty()) return Refus(cfaJnl, "Le journal doit être renseigné !");
  std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT JNL_NATURE FROM JOURNAL WHERE JNL_CODE = :CODE");
  q->ParamByName("CODE").SetAsString(jnl);
  q->Open();
  if (q->Eof()) return Issue(icaJournalAbsent, cfaJnl);
  const int32_t nature = q->FieldByName("JNL_NATURE").AsInteger();
  // The 4 that CreerJournal writes as JNL_NATURE passes this test, so a journal created there is
  // accepted on the next check.
  if (nature == 0 || nature == 5) return Refus(cfaJnl, "Nature de journal incorrecte !");
  return {};
}

// Stops at the first failure, so the order of the tests decides which field is reported. Enreg is
// the record to compare with: a start date out of range, or a day past the end, is only objected
// to when it differs from Enreg.
TControleFicheAbo ControlerFiche(const TFicheAboRepart& Fiche, const TEnregAboRepart& Enreg, bool JourConfirme) {
  if (Trim(Fiche.Lib).empty()) return Refus(cfaLib, "Le libellé doit être renseigné !");
  if (TControleFicheAbo c = ControlerTiers(Fiche.Tiers); c.Issue != icaOk) return c;
  if (Fiche.Montant == Currency()) return Refus(cfaMontant, "Le montant doit être renseigné !");
  if (SansDate(Fiche.Deb)) return Refus(cfaDeb, "La date de début doit être renseignée !");
  const TDateTime deb = std::floor(Fiche.Deb);
  const bool debChange = !MemeJour(Fiche.Deb, Enreg.DateDeb);
  if (deb < std::floor(DebutExercice())) {
    if (debChange) return Refus(cfaDeb, "La date de début ne peut être antérieure à l'exercice !");
    // An unchanged start before the exercise ends the check here as accepted, without reaching the
    // tests of the end date, journal and day.
    return {};
  }
  if (deb > std::floor(FinExerciceNPlus(1))) {
    if (debChange) return Refus(cfaDeb, "La date de début ne peut être postérieur à l'exercice N+1 !");
    return {};
  }
  const bool avecFin = !SansDate(Fiche.Fin);
  const TDateTime fin = std::floor(Fiche.Fin);
  int af = 0, mf = 0, jf = 0;
  if (avecFin) {
    DecodeDate(fin, af, mf, jf);
    // The reversed dates first: their span is always under a month, and that message would hide the fault.
    if (fin < deb) return Refus(cfaFin, "La date de fin ne peut être antérieure à la date de début !");
    // Both ends count, and the minimum is the length of the month of the end date. 1 to 28
    // February 2023 gives 28 days against 28 and passes; 1 to 30 January gives 30 against 31 and
    // is refused.
    if (fin - deb + 1 < KELDateHeure::NbJoursMois(mf, af))
      return Refus(cfaFin, "Il ne peut y avoir moins de 30 jours entre la date de début et la date de fin !");
    const TDateTime finN5 = std::floor(FinExerciceNPlus(5));
    if (fin > finN5)
      return Refus(cfaFin, Format("La date de fin ne peut être postérieure au %s (fin d'exercice N + 5) !", DateToStr(finN5)));
  } else if (Fiche.Type == tarRepartition) {
    return Refus(cfaFin, "La date de fin est obligatoire pour une répartition !");
  }
  if (TControleFicheAbo c = ControlerJournal(Fiche.Jnl); c.Issue != icaOk) return c;
  const std::string jour = Trim(Fiche.Jour);
  if (!jour.empty()) {
    int32_t j = 0;
    if (!TryStrToInt(jour, j) || j < 0 || j > 31) return Refus(cfaJour, "Le jour doit être compris entre 1 et 31 !");
    // A question, not a refusal: calling again with JourConfirme set gets past it. With an end on
    // the 15th, a newly typed day 20 asks and a day 10 does not. jf is only decoded when there is
    // an end date, hence avecFin.
    if (!JourConfirme && jour != Trim(Enreg.Jour) && avecFin && j > jf) return Issue(icaQuestionJour, cfaJour);
  }
  return {};
}

// Does not look for an existing journal, so it belongs after an icaJournalAbsent from
// ControlerJournal. A blank code does nothing.
void CreerJournal(const std::string& Code) {
  const std::string c = Trim(Code);
  if (c.empty()) return;
  std::unique_ptr<TKELQuery> q = Requete(
      Compta, "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (:CODE, :LIB, 4, :TYPE)");
  q->ParamByName("CODE").SetAsString(c);
  q->ParamByName("LIB").SetAsString("Journal :" + c);
  q->ParamByName("TYPE").SetAsString("B");
  q->ExecSQL();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
}

// The NON_AFFECTE row does not count: a TVA table holding only that row gives false.
bool DossierAvecCodeTVA() {
  std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT TVA_CODE FROM TVA WHERE TVA_CODE <> :NA");
  q->ParamByName("NA").SetAsString("NON_AFFECTE");
  q->Open();
  return !q->Eof();
}

// The TVA table is only queried when the regime is not "NI".
bool AbonnementPossible() { return Trim(RegimeDossier()) == "NI" || DossierAvecCodeTVA(); }

}  // namespace kel
