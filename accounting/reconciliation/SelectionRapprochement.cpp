// The rules of the reconciliation selection (see the header).
#include "accounting/reconciliation/SelectionRapprochement.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "accounting/reconciliation/DonneesRapprochement.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Reads and maintains the bank statements kept in RELEVE_BQ, where JNL_CPT_CODE holds a journal or
// an account code depending on the approach. A code is first picked from the treasury list, its
// latest statement then sets the lowest date a new one may take, and the two date checks return
// verdicts without writing anything. Undoing works on the entry lines and their history first,
// then on the statement rows, inside one write block. The functions keep no state between calls,
// so each answer reflects the database at that moment.
const char* const BaseSel = "DB_D_COMPTA";
// Keeps the IN lists of the mixed approach short: 1201 entries make three updates, of 500, 500 and
// 201 codes.
constexpr size_t EcrituresParRequete = 500;

std::string TexteSel(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// Built from numbers so that the SQL does not depend on a regional date format: 15 March 2024
// gives DATESERIAL(2024,3,15). The time of day is dropped.
std::string DateSel(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d,%d,%d)", a, m, j);
}
void ExecuterSel(const std::string& R) { KELBdd::ExecuterSQL(BaseSel, R); }

// The latest statement date of a code, 0 when none (read as a typed column rather than an aggregate, which
// some stores give back as text).
TDateTime DerniereDateReleve(const std::string& Code, bool EnCoursCompris) {
  // The descending order puts the latest date on the first row, the one row read here. Without
  // EnCoursCompris, unfinished statements are filtered out first.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseSel, "SELECT RBQ_DATE FROM RELEVE_BQ WHERE " + std::string(EnCoursCompris ? "" : "(RBQ_ENCOURS = FALSE) AND ") +
                   "(JNL_CPT_CODE = " + TexteSel(Code) + ") ORDER BY RBQ_DATE DESC");
  return q->Eof() || q->FieldByName("RBQ_DATE").IsNull() ? 0 : q->FieldByName("RBQ_DATE").AsDateTime();
}

}  // namespace

std::vector<TCodeTresorerie> CodesTresorerie(TApprocheRapp Approche) {
  std::vector<TCodeTresorerie> codes;
  if (Approche == TApprocheRapp::Journal) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(BaseSel, "SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE = 3 ORDER BY JNL_CODE");
    for (q->First(); !q->Eof(); q->Next())
      codes.push_back({q->FieldByName("JNL_CODE").AsString(), q->FieldByName("JNL_LIB").AsString()});
    return codes;
  }
  // The left join keeps an account that is missing from COMPTE; an inner join would hide it from
  // the list.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseSel, "SELECT DISTINCT JNL_CF0, CPT_LIB FROM JOURNAL LEFT JOIN COMPTE ON COMPTE.CPT_CODE = JOURNAL.JNL_CF0 "
               "WHERE (JNL_NATURE = 3) AND (JNL_CF0 IS NOT NULL) AND (JNL_CF0 <> \"\") ORDER BY JNL_CF0");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("JNL_CF0").AsString();
    // DISTINCT applies to the pair of account and label, so an account with two labels comes back
    // twice. The sort makes equal codes neighbours, so comparing with the last one kept is enough,
    // and the first label wins.
    if (codes.empty() || codes.back().Code != code) codes.push_back({code, q->FieldByName("CPT_LIB").AsString()});
  }
  return codes;
}

std::string MessageAucunCodeTresorerie(TApprocheRapp Approche) {
  return Approche == TApprocheRapp::Journal ? "Aucun journal de trésorerie !" : "Aucun compte de trésorerie !";
}


TDateTime DernierRapp(const std::string& Code, bool EnCoursCompris) {
  const TDateTime d = DerniereDateReleve(Code, EnCoursCompris);
  // The result alone does not tell a statement dated on the exercise start from no statement at
  // all. Callers that need the difference test DerniereDateReleve against 0.
  return d == 0 ? DebutExercice() : d;
}

TDernierReleve DernierReleve(const std::string& Code) {
  TDernierReleve r;
  // Two steps: the latest date first, unfinished statements included, then the row at that date.
  // Without a statement the date is the exercise start, the second query finds no row, and the
  // code stays -1.
  r.Date = DernierRapp(Code, true);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseSel, "SELECT RBQ_CODE, RBQ_SOLDE, RBQ_ENCOURS FROM RELEVE_BQ WHERE (JNL_CPT_CODE = " +
                                        TexteSel(Code) + ") AND (RBQ_DATE = " + DateSel(r.Date) + ")");
  if (q->Eof()) return r;
  r.RbqCode = q->FieldByName("RBQ_CODE").AsInteger();
  // A missing balance counts as 0, and a missing unfinished mark on the next line counts as
  // validated.
  r.Solde = q->FieldByName("RBQ_SOLDE").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("RBQ_SOLDE").AsFloat());
  r.EnCours = !q->FieldByName("RBQ_ENCOURS").IsNull() && q->FieldByName("RBQ_ENCOURS").AsBoolean();
  return r;
}

std::vector<std::tuple<TDateTime, Currency, bool>> RelevesCode(const std::string& Code) {
  std::vector<std::tuple<TDateTime, Currency, bool>> releves;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseSel, "SELECT RBQ_DATE, RBQ_ENCOURS, RBQ_SOLDE FROM RELEVE_BQ WHERE (JNL_CPT_CODE = " + TexteSel(Code) +
                   ") ORDER BY RBQ_DATE DESC");
  // Fields are read by name, so the tuple order (date, balance, unfinished) may differ from the
  // column order of the query.
  for (q->First(); !q->Eof(); q->Next())
    releves.emplace_back(q->FieldByName("RBQ_DATE").AsDateTime(),
                         q->FieldByName("RBQ_SOLDE").IsNull() ? Currency()
                                                             : Currency::DepuisDouble(q->FieldByName("RBQ_SOLDE").AsFloat()),
                         !q->FieldByName("RBQ_ENCOURS").IsNull() && q->FieldByName("RBQ_ENCOURS").AsBoolean());
  return releves;
}

bool ExisteReleveRapp(const std::string& Code, TDateTime Date) {
  return !KELBdd::CreerRequete(BaseSel, "SELECT RBQ_CODE FROM RELEVE_BQ WHERE (JNL_CPT_CODE = " + TexteSel(Code) +
                                            ") AND (RBQ_DATE = " + DateSel(Date) + ")")
              ->Eof();
}

int32_t RbqCodeRapp(const std::string& Code, TDateTime Date) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseSel, "SELECT RBQ_CODE FROM RELEVE_BQ WHERE (JNL_CPT_CODE = " +
                                                                   TexteSel(Code) + ") AND (RBQ_DATE = " + DateSel(Date) + ")");
  // The -1 matches the default RbqCode of TDernierReleve, so both mean that there is no statement.
  return q->Eof() ? -1 : q->FieldByName("RBQ_CODE").AsInteger();
}

namespace {
// One statement row's document columns, the values bound.
void EcrireDocumentReleve(const std::string& Requete, int32_t RbqCode, const int32_t* DaaId = nullptr) {
  // The false leaves the query unopened, so that its parameters can be bound before it is run.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseSel, Requete, false);
  // DAA is bound just for the link request; the texts that remove the link or turn the mark have
  // no such parameter.
  if (DaaId) q->ParamByName("DAA").SetAsInteger(*DaaId);
  q->ParamByName("RBQ").SetAsInteger(RbqCode);
  q->ExecSQL();
}
}  // namespace

TDocumentReleveRapp DocumentReleveRapp(int32_t RbqCode) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseSel, "SELECT DAA_ID, DOC_INCLUS_DA FROM RELEVE_BQ WHERE RBQ_CODE = :RBQ", false);
  q->ParamByName("RBQ").SetAsInteger(RbqCode);
  q->Open();
  TDocumentReleveRapp d;
  if (q->Eof()) return d;
  // A NULL here keeps the default -1, the value written when a link is removed, so both read as no
  // document.
  if (!q->FieldByName("DAA_ID").IsNull()) d.DaaId = q->FieldByName("DAA_ID").AsInteger();
  d.InclusDA = !q->FieldByName("DOC_INCLUS_DA").IsNull() && q->FieldByName("DOC_INCLUS_DA").AsBoolean();
  return d;
}

void LierDocumentReleveRapp(int32_t RbqCode, int32_t DaaId) {
  EcrireDocumentReleve("UPDATE RELEVE_BQ SET DAA_ID = :DAA WHERE RBQ_CODE = :RBQ", RbqCode, &DaaId);
}

void SupprimerLienDocumentReleveRapp(int32_t RbqCode) {
  EcrireDocumentReleve("UPDATE RELEVE_BQ SET DAA_ID = -1, DOC_INCLUS_DA = FALSE WHERE RBQ_CODE = :RBQ", RbqCode);
}

void BasculerDossierAnnuelReleveRapp(int32_t RbqCode) {
  // A row without mark counts as left out: NOT of NULL would leave it unmarked for ever.
  EcrireDocumentReleve("UPDATE RELEVE_BQ SET DOC_INCLUS_DA = FALSE WHERE RBQ_CODE = :RBQ AND DOC_INCLUS_DA IS NULL", RbqCode);
  // Must run after the NULL marks are settled: NULL becomes FALSE, then TRUE. In the reverse order
  // the first call would end on FALSE and seem to do nothing.
  EcrireDocumentReleve("UPDATE RELEVE_BQ SET DOC_INCLUS_DA = NOT(DOC_INCLUS_DA) WHERE RBQ_CODE = :RBQ", RbqCode);
}

Currency SoldeRapp(const std::string& Code, TDateTime Date) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseSel, "SELECT RBQ_SOLDE FROM RELEVE_BQ WHERE (JNL_CPT_CODE = " +
                                                                   TexteSel(Code) + ") AND (RBQ_DATE = " + DateSel(Date) + ")");
  // A missing row, a missing balance and a real balance of 0 give the same result; use
  // ExisteReleveRapp to tell whether the statement exists.
  if (q->Eof() || q->FieldByName("RBQ_SOLDE").IsNull()) return Currency();
  return Currency::DepuisDouble(q->FieldByName("RBQ_SOLDE").AsFloat());
}

std::string LibelleCodeRapp(const TCodeTresorerie& Code) {
  // Tested before DernierReleve is called, because that function would give the exercise start as
  // the date and the label would show a reconciliation that never took place.
  const bool aucun = DerniereDateReleve(Code.Code, true) == 0;
  if (aucun) return Code.Code + " - " + Code.Lib + " (aucun rapprochement effectué)";
  const TDernierReleve r = DernierReleve(Code.Code);
  // A balance of 0 is left out together with its separator, so the brackets then hold just the
  // date.
  return Code.Code + " - " + Code.Lib + " (" + (r.EnCours ? "En cours " : "") + DateToStr(r.Date) +
         (r.Solde != Currency() ? " | " + KELFormater::Nombre(r.Solde, ktcMonnetaire) : "") + ")";
}

TVerdictDateRapp ControlerDateExerciceRapp(TDateTime Date) {
  // The furthest limit is tested first, otherwise a date after N+1 would merely raise the question
  // below. With calendar years and 2024 as the current exercise, 10/01/2026 is refused, 15/02/2025
  // is asked, 31/12/2024 is accepted and 31/12/2023 is refused.
  if (Date > FinExerciceNPlus(1)) return {TVerdictDateRapp::Refus, "Rapprochement de banque supérieur à N+1 interdit !"};
  if (Date > FinExercice()) return {TVerdictDateRapp::Question, "Rapprochement de banque sur N+1. Êtes-vous sûr ?"};
  if (Date < DebutExercice())
    return {TVerdictDateRapp::Refus, "La date du relevé est inférieure\rà la date de début exercice!"};
  return {};
}

TVerdictDateRapp ControlerDateNouveauRapp(const std::string& Code, TDateTime Date) {
  // Unfinished statements count too. With a latest statement on 31/03, 30/04 is accepted, 31/03 is
  // asked and 28/02 is refused.
  const TDateTime dernier = DernierRapp(Code, true);
  if (Date > dernier) return {};
  // Read again without the exercise-start fallback, so that the question is asked just when a
  // statement really exists at that date.
  const TDateTime max = DerniereDateReleve(Code, true);
  if (max != 0 && Date == max)
    return {TVerdictDateRapp::Question,
            "Attention, il existe déjà un rapprochement à cette date !\rSouhaitez-vous le compléter ?"};
  // Reached with equal dates just when the code has no statement: the first one may fall on the
  // first day of the exercise.
  if (Date == dernier) return {};
  return {TVerdictDateRapp::Refus,
          Format("Attention la date de dernier rapprochement est le %s !\rIl est impossible d'effectuer un "
                 "rapprochement avec une date inférieure à cette dernière !",
                 DateToStr(dernier))};
}

std::vector<std::string> ListesParLotsRapp(const std::vector<std::string>& Codes, size_t Taille) {
  std::vector<std::string> listes;
  // Taille must be at least 1, since the index advances by it. Five codes by two give "a,b", "c,d"
  // and "e"; no codes give no list, so no empty IN() is ever built. The codes are joined without
  // quotes.
  for (size_t i = 0; i < Codes.size(); i += Taille) {
    std::string l;
    for (size_t k = i; k < std::min(Codes.size(), i + Taille); ++k) l += (k == i ? "" : ",") + Codes[k];
    listes.push_back(l);
  }
  return listes;
}

void DerapprocherRapp(TApprocheRapp Approche, const std::string& Code, TDateTime Date) {
  const std::string d = DateSel(Date);
  // The releases of lines and the deletion of statements belong together: lines freed without
  // their statement, or the reverse, would leave the two out of step.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  if (Approche == TApprocheRapp::Journal) {
    // The journal is stored on the entry, not on the line, hence the subquery. LE_RAPP holds the
    // reconciliation date and 0 means none, so lines without a mark fall below the bound and are
    // left alone.
    ExecuterSel("UPDATE LIGNE_ECRITURE SET LE_RAPP = 0, RBQ_CODE = NULL WHERE (LE_RAPP >= " + d +
                ") AND ECR_CODE IN (SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = " + TexteSel(Code) + ")");
    ExecuterSel("UPDATE HISTO_LIGNE_ECRITURE SET HLE_RAPP = 0, RBQ_CODE = NULL WHERE (HLE_RAPP >= " + d +
                ") AND HE_CODE IN (SELECT HE_CODE FROM HISTO_ECRITURE WHERE JNL_CODE = " + TexteSel(Code) + ")");
  } else if (Approche == TApprocheRapp::Compte) {
    // Here the line carries the account itself, so the other lines of the same entry keep their
    // marks.
    ExecuterSel("UPDATE LIGNE_ECRITURE SET LE_RAPP = 0, RBQ_CODE = NULL WHERE (LE_RAPP >= " + d + ") AND (CPT_CODE = " +
                TexteSel(Code) + ")");
    ExecuterSel("UPDATE HISTO_LIGNE_ECRITURE SET HLE_RAPP = 0, RBQ_CODE = NULL WHERE (HLE_RAPP >= " + d +
                ") AND (CPT_CODE = " + TexteSel(Code) + ")");
  } else {
    // Every line of the entries that touch the account, not only the account's.
    for (const auto& [table, cle, rapp] : {std::tuple<const char*, const char*, const char*>{"LIGNE_ECRITURE", "ECR_CODE", "LE_RAPP"},
                                           {"HISTO_LIGNE_ECRITURE", "HE_CODE", "HLE_RAPP"}}) {
      // The codes are read inside the block, which is harmless even if updates are held back: the
      // selection depends on CPT_CODE, which these updates do not change.
      std::vector<std::string> codes;
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          BaseSel, Format("SELECT DISTINCT(%s) AS CODE FROM %s WHERE (CPT_CODE = %s)", cle, table, TexteSel(Code)));
      for (q->First(); !q->Eof(); q->Next()) codes.push_back(q->FieldByName("CODE").AsString());
      // Releases the reading query before the updates reach the table it was reading.
      q.reset();
      for (const std::string& l : ListesParLotsRapp(codes, EcrituresParRequete))
        ExecuterSel(Format("UPDATE %s SET %s = 0, RBQ_CODE= NULL WHERE (%s >= %s) AND (%s IN(%s))", table, rapp, rapp, d,
                           cle, l));
    }
  }
  // Takes the unfinished statements from that date on as well, since RBQ_ENCOURS is not tested.
  ExecuterSel("DELETE FROM RELEVE_BQ WHERE (JNL_CPT_CODE = " + TexteSel(Code) + ") AND (RBQ_DATE >= " + d + ");");
  bloc.Terminer();
}

void SupprimerRappEnCours(int32_t RbqCode) {
  // Read before the block: a block may hold its statements back until it ends.
  const auto reconciliee = [&](const char* Table, const char* Prefixe) {
    return !KELBdd::CreerRequete(BaseSel, Format("SELECT RBQ_CODE FROM %s WHERE (RBQ_CODE = %d) AND (%sLE_RAPP <> 0) AND "
                                                 "(%sLE_RAPP IS NOT NULL)",
                                                 Table, RbqCode, Prefixe, Prefixe))
                ->Eof();
  };
  // One reconciled line in either table is enough to keep the row, because that line still refers
  // to it through RBQ_CODE. The prefix H turns LE_RAPP into HLE_RAPP for the history table.
  const bool garder = reconciliee("LIGNE_ECRITURE", "") || reconciliee("HISTO_LIGNE_ECRITURE", "H");
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  // Lines already reconciled keep their RBQ_CODE; just those attached without a mark are let go.
  ExecuterSel(Format("UPDATE LIGNE_ECRITURE SET RBQ_CODE=NULL WHERE %s AND RBQ_CODE=%d", NonRapprocheeRapp(""), RbqCode));
  ExecuterSel(
      Format("UPDATE HISTO_LIGNE_ECRITURE SET RBQ_CODE=NULL WHERE %s AND RBQ_CODE=%d", NonRapprocheeRapp("H"), RbqCode));
  // Clearing RBQ_ENCOURS turns the kept row into a validated statement, which DernierRapp then
  // counts even without EnCoursCompris.
  if (garder)
    ExecuterSel(Format("UPDATE RELEVE_BQ SET RBQ_SOLDE=0, RBQ_ENCOURS=FALSE WHERE RBQ_CODE=%d", RbqCode));
  else
    ExecuterSel(Format("DELETE FROM RELEVE_BQ WHERE RBQ_CODE=%d", RbqCode));
  bloc.Terminer();
}

void SupprimerRelevesParking() {
  // This date is day 1 of the date scale, not 0, so such a row would pass for a real statement in
  // DerniereDateReleve.
  ExecuterSel("DELETE FROM RELEVE_BQ WHERE (RBQ_DATE = DATESERIAL(1899, 12, 31)) AND (RBQ_ENCOURS = TRUE)");
}

}  // namespace kel
