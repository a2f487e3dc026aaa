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

std::string DefinitionsColonnes(const char* Prefixe) {
  std::string c;
  for (int n = 1; n <= TListeCodeTVA::Taille; ++n) c += Format(", %s%d DOUBLE", Prefixe, n);
  return c;
}

Currency SommeRecap(const std::string& Expression, const std::string& Condition) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseTempTVA(), "SELECT SUM(" + Expression + ") FROM TMP_RECAP_TVA WHERE " + Condition);
  return q->Eof() ? Currency() : MontantChampTVA(*q->Fields()[0]);
}

// The declared amount of a month, code and rate (0 when the return declared none).
Currency Declare(TMemTable& Table, const std::string& Mois, const TCodeTauxTVA& Code, bool TVA) {
  if (Code.Code.empty() || !Table.FindKey({Variant(Mois), Variant(Code.Code), Variant(Code.Taux)})) return Currency();
  return Table.FieldByName(TVA ? "CT_TVA" : "CT_HT").AsCurrency();
}

}  // namespace

std::string TRecapCerfaTVA::ControleEdition(const std::vector<TDeclarationRecapTVA>& Declarations) {
  return Declarations.empty() ? "Aucune déclaration à éditer !" : std::string();
}

void TRecapCerfaTVA::Charger(const std::vector<TDeclarationRecapTVA>& Declarations, TDateTime Debut, TDateTime Fin) {
  FCodesCol = TListeCodeTVA();
  FCodesDed = TListeCodeTVA();
  ChargerCodesTVAUtilises(FCodesCol, FCodesDed);
  KELBdd::DetruireTableTemp(BaseTempTVA(), "TMP_RECAP_TVA");
  KELBdd::ExecuterSQL(BaseTempTVA(), "CREATE TABLE TMP_RECAP_TVA (TYP TEXT(1), MOIS INTEGER, ANNEE INTEGER" + DefinitionsColonnes("HT_COL") +
                                         ", TVA_COL DOUBLE, TVA_ANT_DED DOUBLE" + DefinitionsColonnes("TVA_DED") +
                                         ", TVA_DED DOUBLE, REPORT_ANT DOUBLE, A_PAYER DOUBLE, A_REPORTER DOUBLE)");
  KELBdd::ExecuterSQL(BaseTempTVA(), "CREATE INDEX PrimaryKey ON TMP_RECAP_TVA (TYP, ANNEE, MOIS) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();

  std::unique_ptr<TMemTable> collectee = ObtenirTVADeclaree(1, Debut, Fin);
  std::unique_ptr<TMemTable> deductible = ObtenirTVADeclaree(2, Debut, Fin);
  const bool simplifie = TypeTVADossier() != TTypeTVA::ttvaCA3;
  TTransactionEcriture bloc(BaseTempTVA());
  for (const TDeclarationRecapTVA& d : Declarations) {
    const std::string mois = Format("%.4d/%.2d", d.Annee, d.Mois);
    std::string colonnes, valeursC, valeursD;
    for (int n = 1; n <= TListeCodeTVA::Taille; ++n) {
      colonnes += Format(", %s%d", "HT_COL", n);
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

std::vector<TColonneRecapTVA> TRecapCerfaTVA::Colonnes(char Table) const {
  std::vector<TColonneRecapTVA> colonnes;
  const TListeCodeTVA& codes = Table == 'C' ? FCodesCol : FCodesDed;
  for (int n = 1; n <= TListeCodeTVA::Taille && static_cast<int32_t>(colonnes.size()) < ColonnesAffichees; ++n) {
    const std::string colonne = Format(Table == 'C' ? "HT_COL%d" : "TVA_DED%d", n);
    if (SommeRecap(colonne, std::string("TYP = \"") + Table + "\"") == Currency()) continue;
    colonnes.push_back({n, codes[n].Code, codes[n].Taux});
  }
  return colonnes;
}

std::vector<Currency> TRecapCerfaTVA::Montants(char Table, int32_t Annee, int32_t Mois) const {
  std::vector<Currency> montants;
  for (const TColonneRecapTVA& c : Colonnes(Table))
    montants.push_back(SommeRecap(Format(Table == 'C' ? "HT_COL%d" : "TVA_DED%d", c.Position),
                                  Format("TYP = \"%c\" AND ANNEE = %d AND MOIS = %d", Table, Annee, Mois)));
  return montants;
}

Currency TRecapCerfaTVA::TotalColonne(char Table, const TColonneRecapTVA& Colonne) const {
  return SommeRecap(Format(Table == 'C' ? "HT_COL%d" : "TVA_DED%d", Colonne.Position), Format("TYP = \"%c\"", Table));
}

Currency TRecapCerfaTVA::BaseParTaux(const TColonneRecapTVA& Colonne) const {
  return KELFormater::ArrondiMonnetaire(Colonne.Taux.EnDouble() * TotalColonne('C', Colonne).EnDouble() / 100);
}

Currency TRecapCerfaTVA::TotalTVACollectee() const { return SommeRecap("TVA_COL", "TYP = \"C\""); }

Currency TRecapCerfaTVA::EcartAJustifier() const {
  Currency ecart = TotalTVACollectee();
  for (const TColonneRecapTVA& c : Colonnes('C')) ecart -= BaseParTaux(c);
  return ecart;
}

}  // namespace kel
