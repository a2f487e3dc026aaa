// The results of a works council's budgets (see U_ResultatsCE.h).
#include "booklet/engine/U_ResultatsCE.h"

#include <memory>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"

namespace kel {

// The account code is on the entry line and the year and month on the entry, so each analytic row
// is joined to both.
Currency SoldeAnalytique(const std::string& N1, const std::string& Masque, const std::string& N2, const std::string& N3) {
  const KELValSQL& val = KELValSQLJet::Instance();
  // The entry holds the year and month and the line holds the day: 2023, 3 and 15 give 15/03/2023,
  // compared with the revision date inclusively.
  const std::string date = "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR)";
  std::string requete =
      "SELECT SUM(ANALYTIQUE.ANA_DEB_PIV - ANALYTIQUE.ANA_CRE_PIV) AS SOLDE FROM (ANALYTIQUE INNER JOIN LIGNE_ECRITURE ON "
      "LIGNE_ECRITURE.LE_CODE = ANALYTIQUE.LE_CODE) INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
      "WHERE (ANALYTIQUE.ANA_N1 = " + val.Texte(N1) + ") AND (LIGNE_ECRITURE.CPT_CODE LIKE " + val.Texte(Masque) +
      ") AND (" + date + " <= " + val.LaDate(DateRevision()) + ")";
  if (!N2.empty()) requete += " AND (ANALYTIQUE.ANA_N2 = " + val.Texte(N2) + ")";
  if (!N3.empty()) requete += " AND (ANALYTIQUE.ANA_N3 = " + val.Texte(N3) + ")";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete);
  // A SUM over no row still returns one row, with a null in it, so Eof alone would not catch the
  // empty case.
  if (q->Eof() || q->FieldByName("SOLDE").IsNull()) return Currency();
  return q->FieldByName("SOLDE").AsCurrency();
}

void CalculerResultatsCE(int32_t Mode, const std::string& N2, const std::string& N3) {
  // The chart is tested before the mode, so a wrong mode raises nothing in a dossier of another
  // chart.
  if (PlanReferenceDossier() != "CE") return;
  if (Mode < 0 || Mode > 3) throw EGestion(Format("Mode de calcul %d non géré !", Mode));
  const TDateTime revision = DateRevision();
  // The month key of the stored rows: 0 at the exercise end or without a revision date, else the
  // calendar month. With an exercise ending 31/12, a revision at 30/06 gives 6.
  const int32_t mois = [&] {
    if (revision <= 0 || revision == FinExercice()) return 0;
    int a = 0, m = 0, j = 0;
    DecodeDate(revision, a, m, j);
    return m;
  }();
  struct TValeur {
    std::string Code;
    std::string V0, V1;  // SQL literals of EC_V0 and EC_V1; empty: left as they are
  };
  std::vector<TValeur> valeurs;
  // The third item is the mode that restricts to that section; in mode 2 the "ASC" line therefore
  // keeps r at zero.
  for (const auto& [regroupement, section, restreint] : {std::tuple{"CE_AEP_RESULTAT", "AEP", 2}, std::tuple{"CE_ASC_RESULTAT", "ASC", 3}}) {
    Currency r;
    if (Mode == 1 || Mode == restreint) {
      const std::string n2 = Mode == 1 ? std::string() : N2, n3 = Mode == 1 ? std::string() : N3;
      // The balances are debit less credit, so the sign is turned to make a surplus positive:
      // charges of 600 and products of 1000 give -(600 - 1000) = 400.
      r = -(SoldeAnalytique(section, "6*", n2, n3) + SoldeAnalytique(section, "7*", n2, n3) +
            SoldeAnalytique(section, "8*", n2, n3));
    }
    valeurs.push_back({CodeStatRegroupement(regroupement), Mode == 0 ? std::string("NULL") : KELValSQL::Monnaie(r), ""});
  }
  static const char* const Portees[] = {"3", "0", "1", "2"};
  const std::string portee = Portees[Mode];
  // The grouping codes are all resolved before the transaction opens, so an unknown grouping stops
  // the run with nothing written.
  valeurs.push_back({CodeStatRegroupement("CE_SECTION"), portee, portee});

  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  const KELValSQL& val = KELValSQLJet::Instance();
  TTransactionEcriture transaction(base);
  for (const TValeur& v : valeurs) {
    const std::string cle = Format("(EC_CODE = %s) AND (EC_MOIS = %d)", val.Texte(v.Code), mois);
    // A missing row is first inserted with its key alone, so that the same UPDATE serves new and
    // existing rows.
    if (KELBdd::CompterNbEnregRequete(base, "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE " + cle) == 0)
      KELBdd::ExecuterSQL(base, Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS) VALUES (%s, %d)", val.Texte(v.Code), mois));
    std::string affectations = "EC_V0 = " + v.V0;
    if (!v.V1.empty()) affectations += ", EC_V1 = " + v.V1;
    KELBdd::ExecuterSQL(base, "UPDATE EXTRA_COMPTABLE SET " + affectations + " WHERE " + cle);
  }
  transaction.Valider();
  // The rows were written by SQL and not through the table dataset, which is therefore refreshed
  // once they are validated.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

}  // namespace kel
