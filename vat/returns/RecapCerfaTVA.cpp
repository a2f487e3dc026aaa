// The recap of the VAT returns of a period (see RecapCerfaTVA.h).
#include "vat/returns/RecapCerfaTVA.h"

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

namespace {

// Each definition begins with a comma, for example ", HT_COL1 DOUBLE, HT_COL2 DOUBLE", so the
// result can only follow at least one other column in the CREATE TABLE.
std::string DefinitionsColonnes(const char* Prefixe) {
  std::string c;
  for (int n = 1; n <= TListeCodeTVA::Taille; ++n) c += Format(", %s%d DOUBLE", Prefixe, n);
  return c;
}

// Expression and Condition go into the SQL as they stand: callers pass column names and conditions
// built from numbers and the table letter. Every figure read back from TMP_RECAP_TVA goes through
// here, so Charger has to have run first.
Currency SommeRecap(const std::string& Expression, const std::string& Condition) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseTempTVA(), "SELECT SUM(" + Expression + ") FROM TMP_RECAP_TVA WHERE " + Condition);
  return q->Eof() ? Currency() : MontantChampTVA(*q->Fields()[0]);
}

// The declared amount of a month, code and rate (0 when the return declared none).
Currency Declare(TMemTable& Table, const std::string& Mois, const TCodeTauxTVA& Code, bool TVA) {
  // An empty code is a position of the list that holds no code, and gives 0 without a search.
  // Otherwise FindKey places the table on the row for month, code and rate, and the next line
  // reads that row.
  if (Code.Code.empty() || !Table.FindKey({Variant(Mois), Variant(Code.Code), Variant(Code.Taux)})) return Currency();
  return Table.FieldByName(TVA ? "CT_TVA" : "CT_HT").AsCurrency();
}

}  // namespace

std::string TRecapCerfaTVA::ControleEdition(const std::vector<TDeclarationRecapTVA>& Declarations) {
  return Declarations.empty() ? "Aucune déclaration à éditer !" : std::string();
}

// Rebuilds the table, then writes a "C" and a "D" row per return. The code lists are loaded first
// because column n of the table has no other label than position n of FCodesCol or FCodesDed;
// Colonnes later reads the same lists.
void TRecapCerfaTVA::Charger(const std::vector<TDeclarationRecapTVA>& Declarations, TDateTime Debut, TDateTime Fin) {
  // Fresh lists, so that a second call does not keep codes of the previous load.
  FCodesCol = TListeCodeTVA();
  FCodesDed = TListeCodeTVA();
  ChargerCodesTVAUtilises(FCodesCol, FCodesDed);
  KELBdd::DetruireTableTemp(BaseTempTVA(), "TMP_RECAP_TVA");
  KELBdd::ExecuterSQL(BaseTempTVA(), "CREATE TABLE TMP_RECAP_TVA (TYP TEXT(1), MOIS INTEGER, ANNEE INTEGER" + DefinitionsColonnes("HT_COL") +
                                         ", TVA_COL DOUBLE, TVA_ANT_DED DOUBLE" + DefinitionsColonnes("TVA_DED") +
                                         ", TVA_DED DOUBLE, REPORT_ANT DOUBLE, A_PAYER DOUBLE, A_REPORTER DOUBLE)");
  // The key allows one row per type, year and month, so Declarations may hold a given month only
  // once.
  KELBdd::ExecuterSQL(BaseTempTVA(), "CREATE INDEX PrimaryKey ON TMP_RECAP_TVA (TYP, ANNEE, MOIS) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();

  std::unique_ptr<TMemTable> collectee = ObtenirTVADeclaree(1, Debut, Fin);
  std::unique_ptr<TMemTable> deductible = ObtenirTVADeclaree(2, Debut, Fin);
  // On the forms other than the CA3, RembProvisoireCA12 is taken off the collected VAT below: 500
  // with a refund of 120 is stored as 380.
  const bool simplifie = TypeTVADossier() != TTypeTVA::ttvaCA3;
  TTransactionEcriture bloc(BaseTempTVA());
  for (const TDeclarationRecapTVA& d : Declarations) {
    // The month key of the declared-VAT tables: March 2024 is searched as "2024/03".
    const std::string mois = Format("%.4d/%.2d", d.Annee, d.Mois);
    std::string colonnes, valeursC, valeursD;
    for (int n = 1; n <= TListeCodeTVA::Taille; ++n) {
      colonnes += Format(", %s%d", "HT_COL", n);
      // The collected side stores the pre-tax base and the deductible side the VAT, hence the
      // false and the true passed to Declare.
      valeursC += ", " + ReelSQLTVA(Declare(*collectee, mois, FCodesCol[n], false));
      valeursD += ", " + ReelSQLTVA(Declare(*deductible, mois, FCodesDed[n], true));
    }
    KELBdd::ExecuterSQL(BaseTempTVA(), Format("INSERT INTO TMP_RECAP_TVA (TYP, MOIS, ANNEE%s, TVA_COL) VALUES (\"C\", %d, %d",
                                              colonnes, d.Mois, d.Annee) +
                                           valeursC + ", " +
                                           ReelSQLTVA(simplifie ? d.TVACol - d.RembProvisoireCA12 : d.TVACol) + ")");
    std::string colonnesD;
    for (int n = 1; n <= TListeCodeTVA::Taille; ++n) colonnesD += Format(", TVA_DED%d", n);
    KELBdd::ExecuterSQL(BaseTempTVA(),
                        Format("INSERT INTO TMP_RECAP_TVA (TYP, MOIS, ANNEE%s, TVA_DED, TVA_ANT_DED, REPORT_ANT, A_PAYER, "
                               "A_REPORTER) VALUES (\"D\", %d, %d",
                               colonnesD, d.Mois, d.Annee) +
                            valeursD + ", " + ReelSQLTVA(d.TVADed) + ", " + ReelSQLTVA(d.TVAAntDed) + ", " +
                            ReelSQLTVA(d.ReportAnt) + ", " + ReelSQLTVA(d.APayer) + ", " + ReelSQLTVA(d.AReporter) + ")");
  }
  bloc.Valider();
}

// Recomputed at each call, with one SUM per position examined until ten columns are kept. Any
// letter other than 'C' takes the deductible codes and the TVA_DED columns.
std::vector<TColonneRecapTVA> TRecapCerfaTVA::Colonnes(char Table) const {
  std::vector<TColonneRecapTVA> colonnes;
  const TListeCodeTVA& codes = Table == 'C' ? FCodesCol : FCodesDed;
  for (int n = 1; n <= TListeCodeTVA::Taille && static_cast<int32_t>(colonnes.size()) < ColonnesAffichees; ++n) {
    const std::string colonne = Format(Table == 'C' ? "HT_COL%d" : "TVA_DED%d", n);
    // The test is on the sum over all months: a code with 100 in one month and -100 in another is
    // left out.
    if (SommeRecap(colonne, std::string("TYP = \"") + Table + "\"") == Currency()) continue;
    colonnes.push_back({n, codes[n].Code, codes[n].Taux});
  }
  return colonnes;
}

std::vector<Currency> TRecapCerfaTVA::Montants(char Table, int32_t Annee, int32_t Mois) const {
  std::vector<Currency> montants;
  // Going through Colonnes keeps these amounts aligned with the headings, whatever the month
  // holds.
  for (const TColonneRecapTVA& c : Colonnes(Table))
    montants.push_back(SommeRecap(Format(Table == 'C' ? "HT_COL%d" : "TVA_DED%d", c.Position),
                                  Format("TYP = \"%c\" AND ANNEE = %d AND MOIS = %d", Table, Annee, Mois)));
  return montants;
}

// Colonne is used directly as a column name of TMP_RECAP_TVA, so it must be one that Charger
// creates.
Currency TRecapCerfaTVA::Valeur(char Table, int32_t Annee, int32_t Mois, const std::string& Colonne) const {
  return SommeRecap(Colonne, Format("TYP = \"%c\" AND ANNEE = %d AND MOIS = %d", Table, Annee, Mois));
}

Currency TRecapCerfaTVA::TotalColonne(char Table, const TColonneRecapTVA& Colonne) const {
  return SommeRecap(Format(Table == 'C' ? "HT_COL%d" : "TVA_DED%d", Colonne.Position), Format("TYP = \"%c\"", Table));
}

// The rate is a percentage applied once to the column's total, not month by month: a total of
// 1000.50 at 20 gives 200.10.
Currency TRecapCerfaTVA::BaseParTaux(const TColonneRecapTVA& Colonne) const {
  return KELFormater::ArrondiMonnetaire(Colonne.Taux.EnDouble() * TotalColonne('C', Colonne).EnDouble() / 100);
}

Currency TRecapCerfaTVA::TotalTVACollectee() const { return SommeRecap("TVA_COL", "TYP = \"C\""); }

std::string TRecapCerfaTVA::BoitesAcquisitionsIC() {
  std::string boites;
  LignesCerfaAcquisitionsIntracom(boites);
  if (TypeTVADossier() == TTypeTVA::ttvaCA3) boites += ";2A;A3";
  return boites;
}

std::string TRecapCerfaTVA::BoitesRegularisations() {
  return TypeTVADossier() == TTypeTVA::ttvaCA3 ? std::string("3C;B5") : std::string();
}

Currency TRecapCerfaTVA::MontantHTCode(const std::string& Boites, const std::string& Code, int32_t Annee, int32_t Mois) {
  std::string liste;
  for (const std::string& b : BoitesListeTVA(Boites)) liste += (liste.empty() ? "" : ", ") + TexteSQLTVA(b);
  // Without a box the IN list would be empty, which is not valid SQL, so the query is not run.
  if (liste.empty() || Code.empty()) return Currency();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT SAISIE_HT.SH_MT_CALC, SAISIE_HT.SH_MT_SAISIE, SAISIE_HT.SH_TAUX, TVA.TVA_TAUX FROM ((SAISIE_HT INNER "
             "JOIN LIGNE_CERFA_TVA ON SAISIE_HT.LCT_CODE = LIGNE_CERFA_TVA.LCT_CODE) INNER JOIN CERFA_TVA ON "
             "LIGNE_CERFA_TVA.CT_CODE = CERFA_TVA.CT_CODE) INNER JOIN TVA ON SAISIE_HT.TVA_CODE = TVA.TVA_CODE WHERE "
             "CERFA_TVA.CT_ANNEE = %d AND CERFA_TVA.CT_MOIS = %d AND SAISIE_HT.TVA_CODE = %s AND LIGNE_CERFA_TVA.LCT_REF IN "
             "(%s)",
             Annee, Mois, TexteSQLTVA(Code), liste));
  Currency somme;
  for (q->First(); !q->Eof(); q->Next()) {
    const Currency saisi = MontantChampTVA(*q->Fields()[2]), taux = MontantChampTVA(*q->Fields()[3]);
    // Here saisi is the rate entered with the row and taux the code's own. Code 20 entered at 20
    // counts; code 0 entered at 5.5 counts; code 0 entered at 20 and code 5.5 entered at 10 are
    // passed over.
    if (taux != saisi && (EstTaux10Ou20(saisi) || taux != Currency())) continue;
    // The test is on null, so a typed base of 0 replaces the computed one.
    somme += q->Fields()[1]->IsNull() ? MontantChampTVA(*q->Fields()[0]) : MontantChampTVA(*q->Fields()[1]);
  }
  // Rounded once on the sum: two rows of 100.40 give 201, where rounding each would give 200.
  return Currency::DepuisEntier(KELFormater::Arrondi(somme));
}

Currency TRecapCerfaTVA::TotalHTBoites(const std::string& Boites, const TColonneRecapTVA& Colonne) const {
  Currency total;
  if (Boites.empty()) return total;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseTempTVA(), "SELECT ANNEE, MOIS FROM TMP_RECAP_TVA WHERE TYP = \"C\" ORDER BY ANNEE, MOIS");
  // The months come from the "C" rows written by Charger. Each month is already in whole euros, so
  // the total equals the sum of the monthly figures.
  for (q->First(); !q->Eof(); q->Next())
    total += MontantHTCode(Boites, Colonne.Code, q->Fields()[0]->AsInteger(), q->Fields()[1]->AsInteger());
  return total;
}

// Subtracts the shown columns only, each already rounded by BaseParTaux. With 201 collected and a
// single column of base 1000 at 20, 1 is left to justify.
Currency TRecapCerfaTVA::EcartAJustifier() const {
  Currency ecart = TotalTVACollectee();
  for (const TColonneRecapTVA& c : Colonnes('C')) ecart -= BaseParTaux(c);
  return ecart;
}

}  // namespace kel
