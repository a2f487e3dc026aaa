// The DSN / accounts reconciliation (see RapprochementDSN.h).
#include "yearend/payrolltax/dsn/RapprochementDSN.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

// Compares the pay booked in the accounts with the DSN total, after bringing the exercise back to
// a twelve-month pay year. The periods and account roots come from the settings, the entered
// amounts from the RAP_DADS row, and both are held in the object. ActualiserRapprochement reloads
// them and totals the accounts, then CalculerEcarts adds the year-end and justification lines and
// derives the gaps. The constructor only loads, so ActualiserRapprochement has to run before the
// gaps mean anything. The setters store their amount first and recompute after, because
// CalculerEcarts reads the row again.
constexpr const char* Revision = "DB_D_REVISION";

// Prepares the query without opening it, so that the caller can bind parameters before Open or
// ExecSQL. The calls to CreerRequete without the last argument are read straight away.
std::unique_ptr<TKELQuery> Requete(const char* Alias, const std::string& Sql) { return KELBdd::CreerRequete(Alias, Sql, false); }

// NULL and blanks both give "", so callers test only for an empty text.
std::string Texte(TKELDataSet& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? std::string() : Trim(f.AsString());
}
Currency Montant(TKELDataSet& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? Currency() : f.AsCurrency();
}

// Gives a number that sorts like the date, 31/12/2024 being 20241231, to match the year * 10000 +
// month * 100 + day computed in the SQL conditions.
int32_t AAAAMMJJ(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  return a * 10000 + m * 100 + j;
}

// " AND (Colonne LIKE :R0 OR ...)" for the roots; nothing without root (every account kept).
std::string ConditionRacines(const std::vector<std::string>& Racines, const char* Colonne) {
  if (Racines.empty()) return std::string();
  std::string c;
  // Two roots give " AND (X LIKE :R0 OR X LIKE :R1)"; the brackets keep the OR from undoing the
  // conditions placed before it.
  for (size_t i = 0; i < Racines.size(); ++i) c += Format("%s%s LIKE :R%d", i ? " OR " : "", Colonne, static_cast<int>(i));
  return " AND (" + c + ")";
}
// Must receive the same list as ConditionRacines, before the query is opened, since the parameters
// are matched by rank. The root 641 is bound as "641%" and so takes every account beginning with
// it.
void LierRacines(TKELQuery& Q, const std::vector<std::string>& Racines) {
  for (size_t i = 0; i < Racines.size(); ++i) Q.ParamByName(Format("R%d", static_cast<int>(i))).SetAsString(Racines[i] + "%");
}

// The whole months from Debut to the day after Fin, the remaining days as days/31 of a month.
double MoisExercice(TDateTime Debut, TDateTime Fin) {
  // Counting to the day after the end makes full years exact: 01/01 to 31/12 gives 12. From
  // 01/01/2024 to 15/03/2024 it gives 2 months and 15 days, about 2.48. Each step adds months to
  // the start date itself, so short months do not shift the following ones.
  const TDateTime lendemain = std::floor(Fin) + 1;
  int32_t mois = 0;
  while (KELDateHeure::DatePlusNMois(std::floor(Debut), mois + 1) <= lendemain) ++mois;
  return mois + (lendemain - KELDateHeure::DatePlusNMois(std::floor(Debut), mois)) / 31.0;
}

}  // namespace

// Frames the pay year that contains the start of the exercise: January to December, or December to
// November when pay is shifted. For an exercise from 01/07/2023 to 30/06/2024 without shift, the
// part to add runs from 01/01/2023 to 30/06/2023 and the part to remove from 01/01/2024 to
// 30/06/2024, which leaves the year 2023.
TPeriodesDSN CalculerPeriodesDSN(TDateTime Debut, TDateTime Fin, bool Decalage) {
  TPeriodesDSN p;
  p.Debut = std::floor(Debut);
  p.Fin = std::floor(Fin);
  int a, m, j;
  DecodeDate(p.Debut, a, m, j);
  p.DateMilFin = Decalage ? EncodeDate(a, 11, 30) : EncodeDate(a, 12, 31);
  p.DatePerDeb = Decalage ? EncodeDate(a - 1, 12, 1) : EncodeDate(a, 1, 1);
  // The first part stops the day before the exercise. When the exercise starts on 01/01 without
  // shift, this falls before DatePerDeb and the part is empty.
  p.DatePerFin = p.Debut - 1;
  p.DatePerDeb1 = Decalage ? EncodeDate(a, 12, 1) : EncodeDate(a + 1, 1, 1);
  p.DatePerFin1 = p.Fin;
  // A short exercise that closes before the pay year ends has its last bound moved to that end.
  // From 01/01/2024 to 30/09/2024 the bound becomes 31/12/2024, still before DatePerDeb1 at
  // 01/01/2025, so the part to remove holds no day.
  if (MoisExercice(p.Debut, p.Fin) < 12 && p.Fin < p.DateMilFin) p.DatePerFin1 = p.DateMilFin;
  return p;
}

// One root per line, trimmed. The pair "\r\n" yields an empty piece between its two characters,
// dropped like blank lines. An empty text gives no root, which the queries take as every account.
std::vector<std::string> RacinesDSN(const std::string& Texte) {
  std::vector<std::string> r;
  const std::string t = Trim(Texte);
  size_t debut = 0;
  // The bound is inclusive because substr accepts a start equal to the size. The last piece sets
  // debut to size + 1, which ends the loop.
  while (debut <= t.size()) {
    size_t fin = t.find_first_of("\r\n", debut);
    if (fin == std::string::npos) fin = t.size();
    std::string racine = Trim(t.substr(debut, fin - debut));
    if (!racine.empty()) r.push_back(std::move(racine));
    debut = fin + 1;
  }
  return r;
}

std::string LireRacinesComptesDSN() { return LireValeurDossierTexte("RAP_DADS_PARAM", "RDADSP_COMPTE"); }
// Stores the text as typed; it is split and trimmed on reading. An existing TRapprochementDSN
// keeps its former roots until ActualiserRapprochement.
void EcrireRacinesComptesDSN(const std::string& Texte) { EcrireValeurDossierTexte("RAP_DADS_PARAM", "RDADSP_COMPTE", Texte); }

// The column is a text: "TRUE" / "FALSE" written; the usual spellings of true read.
bool LireDecalagePaieDSN() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Revision, "SELECT RDADSP_DECALAGE FROM RAP_DADS_PARAM");
  if (q->Eof()) return false;
  std::string v = Texte(*q, "RDADSP_DECALAGE");
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // accented characters can give.
  for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return v == "TRUE" || v == "VRAI" || v == "1" || v == "-1" || v == "O" || v == "OUI";
}

void EcrireDecalagePaieDSN(bool Decalage) {
  // The account roots are in this same table, so an existing row is updated; a second row would
  // leave the readers with two to choose from.
  const bool existe = KELBdd::CompterNbEnregRequete(Revision, "SELECT RDADSP_DECALAGE FROM RAP_DADS_PARAM") > 0;
  std::unique_ptr<TKELQuery> q = Requete(Revision, existe ? "UPDATE RAP_DADS_PARAM SET RDADSP_DECALAGE = :D"
                                                          : "INSERT INTO RAP_DADS_PARAM (RDADSP_DECALAGE) VALUES (:D)");
  q->ParamByName("D").SetAsString(Decalage ? "TRUE" : "FALSE");
  q->ExecSQL();
}

// ---- The reconciliation --------------------------------------------------------------------------------------

TRapprochementDSN::TRapprochementDSN() {
  CalculerPeriodes();
  LireRapDads();
}

void TRapprochementDSN::CalculerPeriodes() {
  FPeriodes = CalculerPeriodesDSN(DebutExercice(), FinExercice(), LireDecalagePaieDSN());
  FRacines = RacinesDSN(LireRacinesComptesDSN());
}

// Loads the code and the two entered amounts, and guarantees that a row with a code exists
// afterwards. The other methods count on this, since they only ever UPDATE the table.
void TRapprochementDSN::LireRapDads() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Revision, "SELECT RDADS_CODE, RDADS_TOT_DADS, RDADS_DEB_EX, DAA_ID, DOC_INCLUS_DA FROM RAP_DADS");
  if (q->Eof()) {
    // The reading query is released before the table it reads is written; the same is done below
    // before the code is filled in.
    q.reset();
    KELBdd::ExecuterSQL(Revision, "INSERT INTO RAP_DADS (RDADS_CODE, RDADS_TOT_DADS, RDADS_DEB_EX, DAA_ID, DOC_INCLUS_DA) "
                                  "VALUES ('1', 0, 0, -1, FALSE)");
    FCode = "1";
    FTotDads = FDebEx = Currency();
    return;
  }
  FCode = Texte(*q, "RDADS_CODE");
  FTotDads = Montant(*q, "RDADS_TOT_DADS");
  FDebEx = Montant(*q, "RDADS_DEB_EX");
  q.reset();
  // The row the payroll link appends has no code: the document criteria need one.
  if (FCode.empty()) {
    KELBdd::ExecuterSQL(Revision, "UPDATE RAP_DADS SET RDADS_CODE = '1' WHERE RDADS_CODE IS NULL OR RDADS_CODE = ''");
    FCode = "1";
  }
}

// The column name goes into the SQL text and must be one of the class's own constants; the amount
// is bound. Without a WHERE, the UPDATE treats the table as holding a single row.
void TRapprochementDSN::EcrireRapDads(const char* Colonne, Currency Valeur) {
  std::unique_ptr<TKELQuery> q = Requete(Revision, Format("UPDATE RAP_DADS SET %s = :M", Colonne));
  q->ParamByName("M").SetAsCurrency(Valeur);
  q->ExecSQL();
}

void TRapprochementDSN::ActualiserRapprochement() {
  CalculerPeriodes();
  LireRapDads();
  // A start amount of 0 counts as not yet computed, and any other value is kept, whether computed
  // earlier or typed. It has to be stored at once, as CalculerEcarts reloads FDebEx from the row.
  if (FPeriodes.PartieDebut() && FDebEx == Currency()) {
    FDebEx = CalculerRemunerationDebut();
    EcrireRapDads("RDADS_DEB_EX", FDebEx);
  }
  Currency total;
  for (const TCompteDSN& c : DetailTotExe()) total += c.Solde;
  FTotalExe = KELFormater::ArrondiMonnetaire(total);
  CalculerEcarts();
}

// With 5000 before the exercise, 100000 in it and 6000 after the pay year, the pay year's total is
// 99000. Against a DSN total of 98000 the gap is 1000, and 400 of justifications leave 600
// unexplained. FTotalExe is used as ActualiserRapprochement left it.
void TRapprochementDSN::CalculerEcarts() {
  LireRapDads();
  FFinExe = TotalFinExe();
  FJustif = TotalJustif();
  FSoldeCivil = FDebEx + FTotalExe - FFinExe;
  FEcart = FSoldeCivil - FTotDads;
  FEcartNonJustifie = FEcart - FJustif;
}

// Balances are debit less credit, so a charge is positive. The LEFT JOIN keeps an account that has
// a balance but no COMPTE row, with an empty label.
std::vector<TCompteDSN> TRapprochementDSN::DetailTotExe() const {
  std::unique_ptr<TKELQuery> q =
      Requete("DB_D_COMPTA", "SELECT BALANCE.CPT_CODE, CPT_LIB, BAL_DEB_N, BAL_CRE_N FROM BALANCE LEFT JOIN COMPTE ON "
                             "BALANCE.CPT_CODE = COMPTE.CPT_CODE WHERE (BAL_DEB_N - BAL_CRE_N <> 0)" +
                                 ConditionRacines(FRacines, "BALANCE.CPT_CODE") + " ORDER BY BALANCE.CPT_CODE");
  LierRacines(*q, FRacines);
  q->Open();
  std::vector<TCompteDSN> r;
  for (q->First(); !q->Eof(); q->Next()) {
    TCompteDSN c{Texte(*q, "CPT_CODE"), Texte(*q, "CPT_LIB"), Montant(*q, "BAL_DEB_N") - Montant(*q, "BAL_CRE_N")};
    // Tests again in Currency, as a tiny difference that the SQL sees as not zero can vanish at
    // that precision.
    if (c.Solde != Currency()) r.push_back(std::move(c));
  }
  return r;
}

// Reads the history tables, because these dates come before the open exercise. Rounding is applied
// once, to the sum.
Currency TRapprochementDSN::CalculerRemunerationDebut() const {
  std::unique_ptr<TKELQuery> q = Requete(
      "DB_D_COMPTA",
      Format("SELECT HLE_DEB_PIV, HLE_CRE_PIV FROM HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = "
             "HISTO_LIGNE_ECRITURE.HE_CODE WHERE ((HE_ANNEE * 10000 + HE_MOIS * 100 + HLE_JOUR) BETWEEN %d AND %d)",
             AAAAMMJJ(FPeriodes.DatePerDeb), AAAAMMJJ(FPeriodes.DatePerFin)) +
          ConditionRacines(FRacines, "HISTO_LIGNE_ECRITURE.CPT_CODE"));
  LierRacines(*q, FRacines);
  q->Open();
  Currency total;
  for (q->First(); !q->Eof(); q->Next()) total += Montant(*q, "HLE_DEB_PIV") - Montant(*q, "HLE_CRE_PIV");
  return KELFormater::ArrondiMonnetaire(total);
}

Currency TRapprochementDSN::TotalFinExe() {
  if (!FPeriodes.PartieFin()) return Currency();
  // The entries are extracted only when the table is empty, so lines already stored, including
  // corrected ones, are kept. Without a part after the pay year the result is 0 and the stored
  // lines are neither read nor changed.
  if (KELBdd::CompterNbEnregRequete(Revision, "SELECT RDADS_FE_MT FROM RAP_DADS_FIN_EXERCICE") == 0) ExtraireEcriture();
  Currency total;
  for (const TLigneFinExerciceDSN& l : LireFinExerciceDSN()) total += l.Montant;
  return KELFormater::ArrondiMonnetaire(total);
}

void TRapprochementDSN::ExtraireEcriture() {
  std::unique_ptr<TKELQuery> q = Requete(
      "DB_D_COMPTA",
      Format("SELECT LIGNE_ECRITURE.CPT_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV FROM ECRITURE INNER JOIN "
             "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ((ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR) "
             "BETWEEN %d AND %d)",
             AAAAMMJJ(FPeriodes.DatePerDeb1), AAAAMMJJ(FPeriodes.DatePerFin1)) +
          ConditionRacines(FRacines, "LIGNE_ECRITURE.CPT_CODE") + " ORDER BY LIGNE_ECRITURE.CPT_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR");
  LierRacines(*q, FRacines);
  q->Open();
  std::vector<TLigneFinExerciceDSN> lignes;
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneFinExerciceDSN l;
    l.Compte = Texte(*q, "CPT_CODE");
    // The result is not tested: a line whose day, month and year make no valid date is still
    // extracted with its amount.
    TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(), q->FieldByName("LE_JOUR").AsInteger(),
                  l.Date);
    l.Libelle = Texte(*q, "LE_LIB");
    l.Montant = Montant(*q, "LE_DEB_PIV") - Montant(*q, "LE_CRE_PIV");
    lignes.push_back(std::move(l));
  }
  q.reset();
  EcrireFinExerciceDSN(lignes);
}

Currency TRapprochementDSN::TotalJustif() const {
  Currency total;
  for (const TLigneJustifDSN& l : LireJustifDSN()) total += l.Montant;
  return KELFormater::ArrondiMonnetaire(total);
}

// The amount is rounded and written to the row before the gaps are computed; in the other order
// the reload would bring back the former value. EcrireTotalDSN follows the same order.
void TRapprochementDSN::EcrireRemunerationDebut(Currency Valeur) {
  FDebEx = KELFormater::ArrondiMonnetaire(Valeur);
  EcrireRapDads("RDADS_DEB_EX", FDebEx);
  CalculerEcarts();
}

void TRapprochementDSN::EcrireTotalDSN(Currency Valeur) {
  FTotDads = KELFormater::ArrondiMonnetaire(Valeur);
  EcrireRapDads("RDADS_TOT_DADS", FTotDads);
  CalculerEcarts();
}

// The month under which the extra-accounting values are filed: 0 when the revision falls in the
// closing month, else its number. With a December closing, a revision on 30/09 gives 9 and one on
// 31/12 gives 0.
int32_t TRapprochementDSN::MoisExtraComptable() {
  int a, m, j, af, mf, jf;
  DecodeDate(DateRevision(), a, m, j);
  DecodeDate(FinExercice(), af, mf, jf);
  return m == mf ? 0 : m;
}

void TRapprochementDSN::EcrireExtraComptables(bool GenAuto, bool PeriodeN) {
  // Reloads the row, so the values written below carry the stored DSN total.
  CalculerEcarts();
  const int32_t mois = MoisExtraComptable();
  EcrireExtraComptableDSN("S0B", mois, FTotDads);
  if (RegimeFiscalDossier() != "RN") {
    EcrireExtraComptableDSN("S31TI1", mois, FTotDads);
    EcrireExtraComptableDSN("S65TJ1", mois, FTotDads);
  }
  // Only an automatic generation signs the control row with the collaborator and the day, without
  // the time. It is an UPDATE: if no row has this code and period, nothing is recorded.
  if (!GenAuto) return;
  std::unique_ptr<TKELQuery> q = Requete(Revision, "UPDATE CONTROLE_ORI_GEN SET COG_COLLAB_GEN = :C, COG_DATE_GEN = :D WHERE "
                                                   "COG_CODE_ORI = :O AND COG_PERIODE_N = :P");
  q->ParamByName("C").SetAsString(CodeCollaborateur());
  q->ParamByName("D").SetAsDateTime(std::floor(Now()));
  q->ParamByName("O").SetAsInteger(CodeORIRapprochementDSN);
  q->ParamByName("P").SetAsBoolean(PeriodeN);
  q->ExecSQL();
}

// Returns -1 for no linked document, the value a new row is created with; a NULL or a missing row
// gives the same answer.
int32_t TRapprochementDSN::DocumentLie() const {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Revision, "SELECT DAA_ID FROM RAP_DADS");
  return q->Eof() || q->FieldByName("DAA_ID").IsNull() ? -1 : q->FieldByName("DAA_ID").AsInteger();
}

bool TRapprochementDSN::DocumentInclusDA() const {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Revision, "SELECT DOC_INCLUS_DA FROM RAP_DADS");
  return !q->Eof() && !q->FieldByName("DOC_INCLUS_DA").IsNull() && q->FieldByName("DOC_INCLUS_DA").AsBoolean();
}

void TRapprochementDSN::EcrireDocument(int32_t DaaId, bool InclusDA) {
  std::unique_ptr<TKELQuery> q = Requete(Revision, "UPDATE RAP_DADS SET DAA_ID = :I, DOC_INCLUS_DA = :A");
  q->ParamByName("I").SetAsInteger(DaaId);
  q->ParamByName("A").SetAsBoolean(InclusDA);
  q->ExecSQL();
}

// ---- Stored values and lines ------------------------------------------------------------------------------------

void EcrireExtraComptableDSN(const std::string& Code, int32_t Mois, Currency Valeur) {
  TKELTable& t = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  // Looks up the code and month together, so writing again replaces the value instead of adding a
  // second row for the month.
  if (t.FindKey({Variant(Code), Variant(Mois)})) {
    KELBdd::EditerEnreg(t);
  } else {
    KELBdd::AjouterEnreg(t);
    t.FieldByName("EC_CODE").SetAsString(Code);
    t.FieldByName("EC_MOIS").SetAsInteger(Mois);
  }
  t.FieldByName("EC_V0").SetAsCurrency(Valeur);
  KELBdd::ValiderOuAnnulerEnreg(t);
}

std::vector<TLigneFinExerciceDSN> LireFinExerciceDSN() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Revision, "SELECT RDADS_FE_CODE, RDADS_FE_COMPTE, RDADS_FE_DATE, RDADS_FE_LIB, RDADS_FE_MT FROM RAP_DADS_FIN_EXERCICE ORDER BY RDADS_FE_CODE");
  std::vector<TLigneFinExerciceDSN> r;
  // The order is that of the numbers given by EcrireFinExerciceDSN, hence the order in which the
  // lines were stored. A NULL date comes back as 0.
  for (q->First(); !q->Eof(); q->Next()) {
    TField& d = q->FieldByName("RDADS_FE_DATE");
    r.push_back({Texte(*q, "RDADS_FE_COMPTE"), d.IsNull() ? 0 : d.AsDateTime(), Texte(*q, "RDADS_FE_LIB"), Montant(*q, "RDADS_FE_MT")});
  }
  return r;
}

// Replaces the whole table. The block opens before the DELETE so that it covers the deletion and
// the inserts, and Terminer is reached only once they have all passed. An empty list leaves the
// table empty, and TotalFinExe will then extract the entries again if the period has an end part.
void EcrireFinExerciceDSN(const std::vector<TLigneFinExerciceDSN>& Lignes) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  KELBdd::ExecuterSQL(Revision, "DELETE FROM RAP_DADS_FIN_EXERCICE");
  int32_t n = 0;
  for (const TLigneFinExerciceDSN& l : Lignes) {
    std::unique_ptr<TKELQuery> q = Requete(Revision, "INSERT INTO RAP_DADS_FIN_EXERCICE (RDADS_FE_CODE, RDADS_FE_COMPTE, RDADS_FE_DATE, "
                                                     "RDADS_FE_LIB, RDADS_FE_MT) VALUES (:N, :C, :D, :L, :M)");
    q->ParamByName("N").SetAsInteger(++n);
    q->ParamByName("C").SetAsString(l.Compte);
    // A date of 0 means none and is stored as NULL, the reverse of what LireFinExerciceDSN does.
    if (l.Date > 0) q->ParamByName("D").SetAsDateTime(l.Date);
    else q->ParamByName("D").SetValue(Variant(VarNull{}));
    q->ParamByName("L").SetAsString(l.Libelle);
    // Each line is rounded when stored, so the total is the sum of the amounts as they are read
    // back.
    q->ParamByName("M").SetAsCurrency(KELFormater::ArrondiMonnetaire(l.Montant));
    q->ExecSQL();
  }
  bloc.Terminer();
}

std::vector<TLigneJustifDSN> LireJustifDSN() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Revision, "SELECT RDADS_JU_LIB, RDADS_JU_MT FROM RAP_DADS_JUSTIF");
  std::vector<TLigneJustifDSN> r;
  for (q->First(); !q->Eof(); q->Next()) r.push_back({Texte(*q, "RDADS_JU_LIB"), Montant(*q, "RDADS_JU_MT")});
  return r;
}

// Same full replacement as for the year-end lines, but without a number per line. An empty list
// simply brings the justified total to 0.
void EcrireJustifDSN(const std::vector<TLigneJustifDSN>& Lignes) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  KELBdd::ExecuterSQL(Revision, "DELETE FROM RAP_DADS_JUSTIF");
  for (const TLigneJustifDSN& l : Lignes) {
    std::unique_ptr<TKELQuery> q = Requete(Revision, "INSERT INTO RAP_DADS_JUSTIF (RDADS_JU_LIB, RDADS_JU_MT) VALUES (:L, :M)");
    q->ParamByName("L").SetAsString(l.Libelle);
    q->ParamByName("M").SetAsCurrency(KELFormater::ArrondiMonnetaire(l.Montant));
    q->ExecSQL();
  }
  bloc.Terminer();
}

// Returns the message of the first check that fails, or "" when the line is accepted. Both bounds
// belong to the period and times are ignored. A line without a date, held as 0, gets the message
// for a date before the period.
std::string ControlerLigneFinExerciceDSN(const TLigneFinExerciceDSN& Ligne, TDateTime Debut, TDateTime Fin) {
  if (Trim(Ligne.Compte).empty()) return "Numéro de compte non renseigné !";
  if (std::floor(Ligne.Date) < std::floor(Debut)) return "Date inférieure à la période !";
  if (std::floor(Ligne.Date) > std::floor(Fin)) return "Date supérieure à la période !";
  return std::string();
}

}  // namespace kel
