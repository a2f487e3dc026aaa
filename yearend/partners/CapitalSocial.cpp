/*
 * Works out the share capital at the start of an exercise from its end figures and its movements,
 * and carries these figures between EXTRA_COMPTABLE and the entry generator. PlaceCapitalSocial
 * turns a date into a column and a month, which the reads use and which the caller hands to the
 * generation. Loading ends with a derivation, so its result is ready to show or generate. For a
 * date in no known exercise, reading throws while preparing a generation returns a message.
 */
#include "yearend/partners/CapitalSocial.h"

#include <memory>

#include "data/KELBdd.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

// The extern declaration in the header gives this constant external linkage; a const pointer at
// namespace scope would otherwise be local to this file.
const char* const MsgRienAGenererCapital = "Il n'y a pas d'extra-comptable à générer !";

namespace {

Currency Quotient(Currency A, Currency B) { return B == Currency() ? Currency() : Currency::DepuisDouble(A.EnDouble() / B.EnDouble()); }
Currency Produit(Currency A, Currency B) { return Currency::DepuisDouble(A.EnDouble() * B.EnDouble()); }

int32_t MoisDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return m;
}

}  // namespace

void TCapitalSocial::Recalculer() {
  // Must be tested before the amounts below change, since it compares the start amount with the
  // previous derivation. With MtFin 1200 and 20 shares issued at 10, the start amount is 1000;
  // raising the issue to 30 shares still finds 1000 = 1200 - 200 and moves it to 900. Tested
  // afterwards, 1000 would look like a typed value that disagrees and would stay.
  const bool coherent = MtDebEx == Currency() || MtDebEx == MtFin + MtRemb - MtEmises;
  ValFin = Quotient(MtFin, NbFin);
  MtEmises = Produit(NbEmises, ValEmises);
  MtRemb = Produit(NbRemb, ValRemb);
  NbDeb = NbFin + NbRemb - NbEmises;
  if (coherent) MtDebEx = MtFin + MtRemb - MtEmises;
  ValDeb = Quotient(MtDebEx, NbDeb);
}

// Tests the same eight values that PreparerGenerationCapital buffers; the two lists must stay in
// step. MtFin is not tested itself.
bool TCapitalSocial::Utilise() const {
  for (const Currency c : {MtDebEx, NbEmises, ValEmises, NbRemb, ValRemb, NbFin, ValDeb, ValFin})
    if (c != Currency()) return true;
  return false;
}

TPlaceCapital PlaceCapitalSocial(TDateTime Date) {
  TPlaceCapital p;
  const int32_t indice = Date == 0 ? -1 : IndiceExerciceDate(Date);
  if (indice < 0) return p;
  p.Periode = indice == 0 && Date > FinExercice() ? 10 : indice;
  // Only the month is compared, whatever the year: with a closing on 31/12, a date of 31/12 in an
  // earlier exercise gives 0 and one of 30/06 gives 6.
  p.Mois = MoisDe(Date) == MoisDe(FinExercice()) ? 0 : MoisDe(Date);
  return p;
}

std::string MsgDateCapitalImpossible(TDateTime Date) {
  return "Il est impossible de générer des données extra-comptables pour cette date ! (\" " + DateToStr(Date) + "\")";
}

Currency LireValeurCapital(const std::string& Code, TDateTime Date) {
  const TPlaceCapital p = PlaceCapitalSocial(Date);
  // Stops here because the column name is built from Periode, and -1 names no column.
  if (p.Periode < 0) throw EGestion("La date \"" + DateToStr(Date) + "\" n'appartient pas aux exercices antérieurs paramétrés !");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V%d FROM EXTRA_COMPTABLE WHERE EC_CODE = %s AND EC_MOIS = %d", p.Periode,
                            KELValSQLJet::Instance().Texte(Code), p.Mois));
  if (q->Eof()) return {};
  const TField& f = q->FieldByName(Format("EC_V%d", p.Periode));
  return f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
}

Currency NbPartFinCapital(TDateTime Date) {
  const Currency stocke = LireValeurCapital("SNBACTIONS", Date);
  // A stored 0 counts as missing and falls back on the dividends.
  if (stocke != Currency()) return stocke;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DIV_NBPART FROM DIVIDENDE");
  return q->Eof() || q->FieldByName("DIV_NBPART").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("DIV_NBPART").AsFloat());
}

Currency TotalPartsFichesAssocies() {
  // Adds the partners' own column only, unlike ObtenirBeneficiairesDividende, which adds the
  // usufructs to the share counts.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT SUM(ASS_NBPART) AS SOMME FROM ASSOCIE");
  return q->Eof() || q->FieldByName("SOMME").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("SOMME").AsFloat());
}

TCapitalSocial ChargerCapitalSocial(TDateTime Date, Currency MtFin) {
  TCapitalSocial c;
  c.MtDebEx = LireValeurCapital("SCA13", Date);
  c.NbEmises = LireValeurCapital("SCA21", Date);
  c.ValEmises = LireValeurCapital("SCA22", Date);
  c.NbRemb = LireValeurCapital("SCA31", Date);
  c.ValRemb = LireValeurCapital("SCA32", Date);
  c.NbFin = NbPartFinCapital(Date);
  c.MtFin = MtFin;
  // Comes last, as it needs all the figures above. The issued and redeemed amounts are still 0 at
  // this point, so a stored start amount that is neither 0 nor equal to MtFin is kept.
  c.Recalculer();
  return c;
}

std::string PreparerGenerationCapital(TGenererEcritureAssistant& G, const TCapitalSocial& C, const TPlaceCapital& P) {
  // The place holds no date, so the message quotes the revision date; P is expected to have been
  // computed from it.
  if (P.Periode < 0) return MsgDateCapitalImpossible(DateRevision());
  G.SetCodeORI(static_cast<int32_t>(coCapitalSocial));
  G.CreerTableTemporaire();
  const struct {
    const char* Code;
    Currency Valeur;
    bool Reprise;
  } valeurs[] = {{"SCA13", C.MtDebEx, false},       {"SCA21", C.NbEmises, false}, {"SCA22", C.ValEmises, false},
                 {"SCA31", C.NbRemb, false},        {"SCA32", C.ValRemb, false},  {"SNBACTIONS", C.NbFin, true},
                 {"SCINOMINAL", C.ValDeb, false},   {"SCI_NOMINAL_AUG", C.ValFin, false}};
  // The two nominal values are written but not read back by ChargerCapitalSocial, which derives
  // them again.
  for (const auto& v : valeurs) G._AjouterExtraComptable(v.Code, P.Mois, P.Periode, v.Valeur, "", v.Reprise, false);
  G.SetFctCode("QGEN");
  G.SousTitre = "Capital social";
  return {};
}

void EffacerMarquesCapital() {
  // COG_PERIODE_N is matched to TRUE when the revision date is on or before the exercise end, so
  // the marks of the other period stay.
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CONTROLE_ORI_GEN SET COG_COLLAB_GEN = '', COG_COLLAB_VISA = '', COG_DATE_GEN = 0, "
                                              "COG_DATE_VISA = 0 WHERE COG_CODE_ORI = %d AND COG_PERIODE_N = %s",
                                              static_cast<int32_t>(coCapitalSocial), FinExercice() >= DateRevision() ? "TRUE" : "FALSE"));
}

}  // namespace kel
