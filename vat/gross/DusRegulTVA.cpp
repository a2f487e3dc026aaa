// The amounts due and corrections of a return taxed on receipts (see DusRegulTVA.h).
#include "vat/gross/DusRegulTVA.h"

#include <cmath>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// A NULL column reads as a zero amount, so a row with unfilled amounts can still be summed with
// the others.
Currency MontantDus(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
// NULL gives 0, the value that stands for "no rate date" in the rows. The time of day is dropped,
// so two rows dated the same day compare equal in the duplicate checks and in MemeCorrection.
TDateTime DateDus(const TField& F) { return F.IsNull() ? 0 : std::floor(F.AsDateTime()); }
// NULL counts as false: a row without the carried flag is handled as a row of the month.
bool BooleenDus(const TField& F) { return !F.IsNull() && F.AsBoolean(); }

// The way back from DateDus: 0 is written as the bare SQL word NULL and reads as 0 again.
std::string DateSQL(TDateTime Date) {
  if (Date == 0) return "NULL";
  return KELValSQLJet::Instance().LaDate(Date);
}

// Year and month in one integer that sorts chronologically: 15 March 2024 gives 202403. Fit for
// comparing only, since the difference of two such values is not a number of months (202401 -
// 202312 = 89).
int32_t MoisDe(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return a * 100 + m;
}

// The structure keeps both keys as plain integers: the next one is taken inside the write that uses it.
int32_t CodeSuivant(const char* Table, const char* Cle) {
  // MAX on an empty table still returns one row, holding NULL; with no row or a NULL the first
  // code is 1, and after a highest code of 41 it is 42. Call it with a TTransactionEcriture
  // already open, as the callers here do, so that the read and the insert belong to the same
  // block.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT MAX(%s) AS DERNIER FROM %s", Cle, Table));
  q->First();
  return (q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger()) + 1;
}

// The return and the carried flag are not compared here: each caller tests them itself. AvecDate
// adds the rate date, which the carried look-up needs and the "already regularised" one leaves
// out.
bool MemeCorrection(const TRegulTVA& A, const TRegulTVA& B, bool AvecDate) {
  return A.CodeTVA == B.CodeTVA && A.Operation == B.Operation && A.Type == B.Type && (!AvecDate || A.DateTaux == B.DateTaux);
}

}  // namespace

// The codes are the values stored in RGT_TYPE and the only ones VerifierRegulTVA accepts. "REGU"
// is also written out in TRegulTVA::Regularisation and in the query of ProposerRegularisationsTVA,
// so it cannot be changed here alone. The list is built at the first call and the reference stays
// valid afterwards.
const std::vector<std::pair<std::string, std::string>>& TypesCorrectionTVA() {
  static const std::vector<std::pair<std::string, std::string>> types = {
      {"AAE", "Avoir à établir"}, {"FAV", "Facture d'avance"}, {"FAE", "Facture à établir"}, {"REGU", "Régularisation"}};
  return types;
}

// The advances are subtracted, so the result is negative when they exceed the rest: 1000 + 200 -
// 300 gives 900, but 100 - 300 gives -200. Rounding happens once, on the sum.
Currency TDusTVA::TTC() const {
  return KELFormater::ArrondiMonnetaire(Creance + CreanceDouteuse + EffetARecevoir + EscompteNonEchu + Autres - AvanceClient);
}

// The tax is taken out of an amount that already contains it: 1200 at 20 gives 1200 - 1200 / 1.2 =
// 200. A zero rate divides by 1 and gives no VAT.
Currency TDusTVA::TVA(Currency Taux) const {
  const double ttc = TTC().EnDouble();
  return KELFormater::ArrondiMonnetaire(ttc - DivisionSecurisee(ttc, 1 + Taux.EnDouble() / 100));
}

// The tax is added on top of the base here, unlike for the amounts due: 1000 at 20 gives 200. For
// a row entered by its TTC, MontantHT must have been derived first, otherwise the VAT follows an
// old base.
Currency TRegulTVA::TVA(Currency Taux) const {
  return KELFormater::ArrondiMonnetaire(MontantHT.EnDouble() * Taux.EnDouble() / 100);
}

// One amount is the entry and the other is overwritten, depending on the type. At 20, a "REGU"
// base of 500 gives a TTC of 600, while an "FAE" with a TTC of 600 gets a base of 500. With an
// empty type neither amount changes, as nothing tells which one was entered.
void DeriverMontantRegulTVA(TRegulTVA& Ligne, Currency Taux) {
  const double t = Taux.EnDouble();
  // "REGU" is tested first because the next branch takes any non-empty type and would overwrite
  // the base that was entered.
  if (Ligne.Regularisation())
    Ligne.TTC = KELFormater::ArrondiMonnetaire(Ligne.MontantHT.EnDouble() * t / 100 + Ligne.MontantHT.EnDouble());
  else if (!Ligne.Type.empty())
    Ligne.MontantHT = KELFormater::ArrondiMonnetaire(DivisionSecurisee(Ligne.TTC.EnDouble(), 1 + t / 100));
}

Currency TauxLigneTVA(const std::string& CodeTVA, TDateTime DateTaux, TDateTime DateDefaut) {
  Currency taux;
  // A failed look-up returns a fresh zero, not what may be left in taux. The callers then go on
  // with a zero rate: no VAT, and HT equal to TTC.
  if (!LireTauxTVA(CodeTVA, taux, DateTaux != 0 ? DateTaux : DateDefaut)) return Currency();
  return taux;
}

// The conversion serves display and comparison only; the rows keep the operation as it was stored.
std::string DesignationTVA(const std::string& Operation, TTypeTVA Type) {
  return Type == TTypeTVA::ttvaCA3 ? ConvertirLigneCA3(Operation) : Operation;
}

std::vector<TDusTVA> LireDusTVA() {
  std::vector<TDusTVA> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT DUT_CODE, CT_CODE, DUT_OPERATION, TVA_CODE, DUT_CREANCE, DUT_CREANCE_DOUT, DUT_EFFET_A_REC, DUT_ESC_NON_ECH, "
      "DUT_AUTRES, DUT_AVANCE_CLT, DUT_REPORT_EX, DUT_DATE_TAUX FROM DUS_TVA ORDER BY DUT_CODE");
  // The field numbers follow the order of the SELECT list, so a column added in the middle shifts
  // all those after it.
  for (q->First(); !q->Eof(); q->Next()) {
    TDusTVA d;
    d.Code = q->Fields()[0]->AsInteger();
    d.CtCode = q->Fields()[1]->AsInteger();
    d.Operation = q->Fields()[2]->AsString();
    d.CodeTVA = q->Fields()[3]->AsString();
    d.Creance = MontantDus(*q->Fields()[4]);
    d.CreanceDouteuse = MontantDus(*q->Fields()[5]);
    d.EffetARecevoir = MontantDus(*q->Fields()[6]);
    d.EscompteNonEchu = MontantDus(*q->Fields()[7]);
    d.Autres = MontantDus(*q->Fields()[8]);
    d.AvanceClient = MontantDus(*q->Fields()[9]);
    d.ReportEx = BooleenDus(*q->Fields()[10]);
    d.DateTaux = DateDus(*q->Fields()[11]);
    lignes.push_back(std::move(d));
  }
  return lignes;
}

// The code order matters to RegulExercicePrecedentTVA, which keeps the last match: among
// corrections alike, the one with the highest code wins.
std::vector<TRegulTVA> LireRegulTVA() {
  std::vector<TRegulTVA> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT RGT_CODE, CT_CODE, RGT_TYPE, RGT_OPERATION, TVA_CODE, RGT_LIB, RGT_MONTANT, RGT_TTC, RGT_REPORT_EX, "
      "RGT_DATE_TAUX FROM REGUL_TVA ORDER BY RGT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TRegulTVA r;
    r.Code = q->Fields()[0]->AsInteger();
    r.CtCode = q->Fields()[1]->AsInteger();
    r.Type = q->Fields()[2]->AsString();
    r.Operation = q->Fields()[3]->AsString();
    r.CodeTVA = q->Fields()[4]->AsString();
    r.Libelle = q->Fields()[5]->AsString();
    r.MontantHT = MontantDus(*q->Fields()[6]);
    r.TTC = MontantDus(*q->Fields()[7]);
    r.ReportEx = BooleenDus(*q->Fields()[8]);
    r.DateTaux = DateDus(*q->Fields()[9]);
    lignes.push_back(std::move(r));
  }
  return lignes;
}

// The rows returned are copies in the order of Copie; changing them changes neither the memory
// copy nor the table.
std::vector<TDusTVA> DusDeLaDeclaration(const std::vector<TDusTVA>& Copie, int32_t CtCode, bool ReportEx) {
  std::vector<TDusTVA> lignes;
  for (const TDusTVA& d : Copie)
    if (d.CtCode == CtCode && d.ReportEx == ReportEx) lignes.push_back(d);
  return lignes;
}

// Carried rows and rows of the month come from separate calls, so a caller cannot mix them in one
// total by accident.
std::vector<TRegulTVA> RegulsDeLaDeclaration(const std::vector<TRegulTVA>& Copie, int32_t CtCode, bool ReportEx) {
  std::vector<TRegulTVA> lignes;
  for (const TRegulTVA& r : Copie)
    if (r.CtCode == CtCode && r.ReportEx == ReportEx) lignes.push_back(r);
  return lignes;
}

// Copie must be up to date, as the duplicate check looks only there and not in the table.
std::string VerifierDusTVA(const TDusTVA& Ligne, const std::vector<TDusTVA>& Copie, TTypeTVA Type) {
  if (Trim(Ligne.CodeTVA).empty()) return "Le code de TVA est obligatoire !";
  if (!ExisteCodeTVA(Ligne.CodeTVA)) return "Le code de TVA saisi n'existe pas !";
  if (Trim(Ligne.Operation).empty()) return "La désignation est obligatoire !";
  const std::string designation = DesignationTVA(Ligne.Operation, Type);
  // The row's own code is skipped, so a modified row does not clash with itself; a new row has
  // code 0 and is compared with all the stored ones. The designation is converted on both sides,
  // so that on the CA3 form a former line code and its current one count as the same.
  for (const TDusTVA& d : Copie)
    if (d.Code != Ligne.Code && d.CtCode == Ligne.CtCode && d.ReportEx == Ligne.ReportEx && d.CodeTVA == Ligne.CodeTVA &&
        DesignationTVA(d.Operation, Type) == designation && d.DateTaux == Ligne.DateTaux)
      return "Il existe déjà une désignation avec le même code TVA !";
  return std::string();
}

std::string VerifierRegulTVA(const TRegulTVA& Ligne, const std::vector<TRegulTVA>& Copie, TTypeTVA Type) {
  if (Trim(Ligne.CodeTVA).empty()) return "Le code de TVA est obligatoire !";
  if (!ExisteCodeTVA(Ligne.CodeTVA)) return "Le code de TVA saisi n'existe pas !";
  if (Trim(Ligne.Operation).empty()) return "La désignation est obligatoire !";
  if (Trim(Ligne.Libelle).empty()) return "La saisie d'un libellé est obligatoire !";
  if (Trim(Ligne.Type).empty()) return "Le type de correction est obligatoire !";
  // Trim served only to detect a blank type. The comparison is exact, so "REGU" followed by a
  // space is refused.
  bool connu = false;
  for (const auto& [code, libelle] : TypesCorrectionTVA()) connu = connu || code == Ligne.Type;
  if (!connu) return "Le type saisi n'existe pas !";
  const std::string designation = DesignationTVA(Ligne.Operation, Type);
  // The type is part of the key here: an "FAE" and an "FAV" with the same VAT code, designation
  // and rate date may both exist on a return.
  for (const TRegulTVA& r : Copie)
    if (r.Code != Ligne.Code && r.CtCode == Ligne.CtCode && r.ReportEx == Ligne.ReportEx && r.CodeTVA == Ligne.CodeTVA &&
        DesignationTVA(r.Operation, Type) == designation && r.DateTaux == Ligne.DateTaux && r.Type == Ligne.Type)
      return "Il existe déjà une désignation avec le même code TVA !";
  return std::string();
}

// The code alone decides between insert and update. No check is made here, so VerifierDusTVA has
// to be called before.
void EnregistrerDusTVA(TDusTVA& Ligne) {
  const KELValSQL& jet = KELValSQLJet::Instance();
  const auto m = [](Currency M) { return KELValSQL::Monnaie(M); };
  if (Ligne.Code == 0) {
    // The block opens before the next code is read and closes after the insert that uses it.
    TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
    const int32_t code = CodeSuivant("DUS_TVA", "DUT_CODE");
    KELBdd::ExecuterSQL(
        "DB_D_COMPTA",
        Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, DUT_OPERATION, TVA_CODE, DUT_CREANCE, DUT_CREANCE_DOUT, DUT_EFFET_A_REC, "
               "DUT_ESC_NON_ECH, DUT_AUTRES, DUT_AVANCE_CLT, DUT_REPORT_EX, DUT_DATE_TAUX) VALUES (%d, %d, %s, %s, %s, %s, %s, "
               "%s, %s, %s, %s, %s)",
               code, Ligne.CtCode, jet.Texte(Ligne.Operation), jet.Texte(Ligne.CodeTVA), m(Ligne.Creance), m(Ligne.CreanceDouteuse),
               m(Ligne.EffetARecevoir), m(Ligne.EscompteNonEchu), m(Ligne.Autres), m(Ligne.AvanceClient),
               jet.Booleen(Ligne.ReportEx), DateSQL(Ligne.DateTaux)));
    bloc.Valider();
    // Written back only once the block is validated: if an exception leaves the block, the row
    // keeps code 0 and can still be posted as a new one.
    Ligne.Code = code;
    return;
  }
  // A single statement that rewrites every column except the key, so Ligne must be complete and
  // not hold only the changed values.
  KELBdd::ExecuterSQL(
      "DB_D_COMPTA",
      Format("UPDATE DUS_TVA SET CT_CODE = %d, DUT_OPERATION = %s, TVA_CODE = %s, DUT_CREANCE = %s, DUT_CREANCE_DOUT = %s, "
             "DUT_EFFET_A_REC = %s, DUT_ESC_NON_ECH = %s, DUT_AUTRES = %s, DUT_AVANCE_CLT = %s, DUT_REPORT_EX = %s, "
             "DUT_DATE_TAUX = %s WHERE DUT_CODE = %d",
             Ligne.CtCode, jet.Texte(Ligne.Operation), jet.Texte(Ligne.CodeTVA), m(Ligne.Creance), m(Ligne.CreanceDouteuse),
             m(Ligne.EffetARecevoir), m(Ligne.EscompteNonEchu), m(Ligne.Autres), m(Ligne.AvanceClient),
             jet.Booleen(Ligne.ReportEx), DateSQL(Ligne.DateTaux), Ligne.Code));
}

void EnregistrerRegulTVA(TRegulTVA& Ligne, TDateTime DateDefaut) {
  // Done before the branch, so that insert and update both store an HT and a TTC that agree. Ligne
  // itself is changed, which lets the caller show the derived amount. DateDefaut serves this
  // computation only: a row without a rate date is still stored with NULL.
  DeriverMontantRegulTVA(Ligne, TauxLigneTVA(Ligne.CodeTVA, Ligne.DateTaux, DateDefaut));
  const KELValSQL& jet = KELValSQLJet::Instance();
  if (Ligne.Code == 0) {
    TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
    const int32_t code = CodeSuivant("REGUL_TVA", "RGT_CODE");
    KELBdd::ExecuterSQL(
        "DB_D_COMPTA",
        Format("INSERT INTO REGUL_TVA (RGT_CODE, CT_CODE, RGT_TYPE, RGT_OPERATION, TVA_CODE, RGT_LIB, RGT_MONTANT, RGT_TTC, "
               "RGT_REPORT_EX, RGT_DATE_TAUX) VALUES (%d, %d, %s, %s, %s, %s, %s, %s, %s, %s)",
               code, Ligne.CtCode, jet.Texte(Ligne.Type), jet.Texte(Ligne.Operation), jet.Texte(Ligne.CodeTVA),
               jet.Texte(Ligne.Libelle), KELValSQL::Monnaie(Ligne.MontantHT), KELValSQL::Monnaie(Ligne.TTC),
               jet.Booleen(Ligne.ReportEx), DateSQL(Ligne.DateTaux)));
    bloc.Valider();
    // As for the amounts due, the code reaches the row only after the block is validated.
    Ligne.Code = code;
    return;
  }
  KELBdd::ExecuterSQL(
      "DB_D_COMPTA",
      Format("UPDATE REGUL_TVA SET CT_CODE = %d, RGT_TYPE = %s, RGT_OPERATION = %s, TVA_CODE = %s, RGT_LIB = %s, "
             "RGT_MONTANT = %s, RGT_TTC = %s, RGT_REPORT_EX = %s, RGT_DATE_TAUX = %s WHERE RGT_CODE = %d",
             Ligne.CtCode, jet.Texte(Ligne.Type), jet.Texte(Ligne.Operation), jet.Texte(Ligne.CodeTVA),
             jet.Texte(Ligne.Libelle), KELValSQL::Monnaie(Ligne.MontantHT), KELValSQL::Monnaie(Ligne.TTC),
             jet.Booleen(Ligne.ReportEx), DateSQL(Ligne.DateTaux), Ligne.Code));
}

// The copies already read keep the row, so the table must be read again before totals and
// duplicate checks stop seeing it.
void SupprimerDusTVA(int32_t Code) { KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM DUS_TVA WHERE DUT_CODE = %d", Code)); }

void SupprimerRegulTVA(int32_t Code) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM REGUL_TVA WHERE RGT_CODE = %d", Code));
}

TTotauxDusTVA TotaliserDusTVA(const std::vector<TDusTVA>& Lignes, TDateTime DateDefaut) {
  TTotauxDusTVA t;
  for (const TDusTVA& d : Lignes) {
    t.Creance += d.Creance, t.CreanceDouteuse += d.CreanceDouteuse, t.EffetARecevoir += d.EffetARecevoir;
    t.EscompteNonEchu += d.EscompteNonEchu, t.Autres += d.Autres, t.AvanceClient += d.AvanceClient;
    // VAT is computed row by row, since each row may have its own code and rate date: 1200 at 20
    // and 1100 at 10 give 200 + 100 = 300, which no single rate on the general total would give.
    t.TVA += d.TVA(TauxLigneTVA(d.CodeTVA, d.DateTaux, DateDefaut));
  }
  // The same formula as TDusTVA::TTC, applied to the column totals; a change to one must be made
  // to the other.
  t.General = t.Creance + t.CreanceDouteuse + t.EffetARecevoir + t.EscompteNonEchu + t.Autres - t.AvanceClient;
  return t;
}

std::vector<TPeriodeDeclarationTVA> LirePeriodesDeclarationsTVA() {
  std::vector<TPeriodeDeclarationTVA> declarations;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CT_CODE, CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI FROM CERFA_TVA "
                                          "ORDER BY CT_ANNEE, CT_MOIS, CT_CODE");
  // The values fill TPeriodeDeclarationTVA by position, so the SELECT list must keep the order of
  // its members. A NULL CT_ASSUJETTI becomes 0, which the "Assujetti < 2" filters of the gross
  // position let through.
  for (q->First(); !q->Eof(); q->Next())
    declarations.push_back({q->Fields()[0]->AsInteger(), q->Fields()[1]->AsInteger(), q->Fields()[2]->AsInteger(),
                            BooleenDus(*q->Fields()[3]), BooleenDus(*q->Fields()[4]),
                            q->Fields()[5]->IsNull() ? 0 : q->Fields()[5]->AsInteger()});
  return declarations;
}

Currency RegulExercicePrecedentTVA(const TRegulTVA& Ligne, const std::vector<TRegulTVA>& Copie,
                                   const std::vector<TPeriodeDeclarationTVA>& Declarations, TDateTime DebutEx) {
  if (!Ligne.Regularisation()) return Currency();
  const int32_t debut = MoisDe(DebutEx);
  Currency base;
  // The base is assigned, not added: with two matches of 300 then 500 the result is 500. "Last"
  // follows the order of Declarations first, then that of Copie.
  for (const TPeriodeDeclarationTVA& d : Declarations) {
    if (d.Annee * 100 + d.Mois != debut) continue;
    for (const TRegulTVA& r : Copie)
      if (r.CtCode == d.CtCode && r.ReportEx && MemeCorrection(r, Ligne, true)) base = r.MontantHT;
  }
  return base;
}

Currency RegulDejaEffectueeTVA(const TRegulTVA& Ligne, const std::vector<TRegulTVA>& Copie,
                               const std::vector<TPeriodeDeclarationTVA>& Declarations, TDateTime DebutEx, int32_t Annee,
                               int32_t Mois) {
  if (!Ligne.Regularisation()) return Currency();
  const int32_t debut = MoisDe(DebutEx), mois = Annee * 100 + Mois;
  Currency base;
  for (const TPeriodeDeclarationTVA& d : Declarations) {
    const int32_t m = d.Annee * 100 + d.Mois;
    // The month itself is left out because TotaliserRegulTVA subtracts its bases separately. For
    // an exercise opened in January 2024 and the month of April, the returns from 202401 to 202403
    // count.
    if (m < debut || m >= mois) continue;
    // Carried rows are skipped, being the amount to regularise and not a regularisation made. Here
    // the matches add up.
    for (const TRegulTVA& r : Copie)
      if (r.CtCode == d.CtCode && !r.ReportEx && MemeCorrection(r, Ligne, false)) base += r.MontantHT;
  }
  return base;
}

TTotauxRegulTVA TotaliserRegulTVA(const std::vector<TRegulTVA>& Lignes, const std::vector<TRegulTVA>& Copie,
                                  const std::vector<TPeriodeDeclarationTVA>& Declarations, TDateTime DebutEx, int32_t Annee,
                                  int32_t Mois) {
  TTotauxRegulTVA t;
  // Rows without a rate date take the rate in force on the last day of the month.
  const TDateTime finMois = EncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois));
  for (const TRegulTVA& r : Lignes) {
    const Currency taux = TauxLigneTVA(r.CodeTVA, r.DateTaux, finMois);
    const Currency tva = r.TVA(taux);
    t.TTC += r.TTC, t.HT += r.MontantHT, t.TVA += tva;
    // The other types count in the general totals above but have no carried base to use up.
    if (!r.Regularisation()) continue;
    t.ReguExPcd += RegulExercicePrecedentTVA(r, Copie, Declarations, DebutEx);
    t.ReguDejaEff += RegulDejaEffectueeTVA(r, Copie, Declarations, DebutEx, Annee, Mois);
    t.ReguTTC += r.TTC, t.ReguHT += r.MontantHT, t.ReguTVA += tva;
  }
  // With 1000 carried, 300 regularised in earlier months and 200 this month, 500 remains. The
  // result is negative when more was regularised than carried.
  t.ResteARegulariser = t.ReguExPcd - t.ReguDejaEff - t.ReguHT;
  return t;
}

int32_t ProposerRegularisationsTVA(int32_t CtCode, int32_t Annee, int32_t Mois) {
  // The exercise is the one that contains the last day of the month; its first month is where the
  // carried corrections are looked for.
  const TDateTime debut = DebutExerciceDeDate(EncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois)));
  int a = 0, m = 0, j = 0;
  DecodeDate(debut, a, m, j);
  // The carried amounts are not read: the new rows take only what identifies the correction and
  // its label, and the bases are left to be entered. Each call adds its rows anew, so it belongs
  // once per return.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT REGUL_TVA.RGT_OPERATION, REGUL_TVA.RGT_LIB, REGUL_TVA.TVA_CODE, REGUL_TVA.RGT_TYPE, REGUL_TVA.RGT_DATE_TAUX "
             "FROM CERFA_TVA INNER JOIN REGUL_TVA ON CERFA_TVA.CT_CODE = REGUL_TVA.CT_CODE WHERE (CERFA_TVA.CT_ANNEE = %d) AND "
             "(CERFA_TVA.CT_MOIS = %d) AND (REGUL_TVA.RGT_TYPE = \"REGU\") AND (REGUL_TVA.RGT_REPORT_EX = TRUE) ORDER BY "
             "REGUL_TVA.RGT_CODE",
             a, m));
  std::vector<TRegulTVA> proposees;
  for (q->First(); !q->Eof(); q->Next()) {
    TRegulTVA r;
    r.CtCode = CtCode;
    r.Operation = q->Fields()[0]->AsString();
    r.Libelle = q->Fields()[1]->AsString();
    r.CodeTVA = q->Fields()[2]->AsString();
    r.Type = q->Fields()[3]->AsString();
    r.DateTaux = DateDus(*q->Fields()[4]);
    proposees.push_back(std::move(r));
  }
  // Nothing to propose: leave before a write block is opened.
  if (proposees.empty()) return 0;
  const KELValSQL& jet = KELValSQLJet::Instance();
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  // The next code is read once and then counted up in memory: after a highest code of 41, three
  // rows get 42, 43 and 44.
  int32_t code = CodeSuivant("REGUL_TVA", "RGT_CODE");
  for (const TRegulTVA& r : proposees)
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO REGUL_TVA (RGT_CODE, CT_CODE, RGT_TYPE, RGT_OPERATION, TVA_CODE, RGT_LIB, RGT_MONTANT, "
                               "RGT_TTC, RGT_REPORT_EX, RGT_DATE_TAUX) VALUES (%d, %d, %s, %s, %s, %s, 0, 0, FALSE, %s)",
                               code++, r.CtCode, jet.Texte(r.Type), jet.Texte(r.Operation), jet.Texte(r.CodeTVA), jet.Texte(r.Libelle),
                               DateSQL(r.DateTaux)));
  // One validation after the loop, so the proposed rows are stored together.
  bloc.Valider();
  return static_cast<int32_t>(proposees.size());
}

// Clears the rows from ProposerRegularisationsTVA that were never filled in, but tests no type, so
// any other correction with a zero base goes too. NULL needs its own test because in SQL a
// comparison with NULL is not true.
void SupprimerRegulSansBaseTVA(int32_t CtCode) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM REGUL_TVA WHERE (CT_CODE = %d) AND ((RGT_MONTANT = 0) OR (RGT_MONTANT IS NULL))", CtCode));
}

}  // namespace kel
