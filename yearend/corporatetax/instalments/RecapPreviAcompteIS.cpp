// The forecast of the corporate-tax instalments (see RecapPreviAcompteIS.h).
#include "yearend/corporatetax/instalments/RecapPreviAcompteIS.h"

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/tax/Releve2572IS.h"

namespace kel {

namespace {

// Reads one key of the statement as an amount; the caller makes sure the key exists before asking.
Currency ValeurRecap(const std::string& Cle) { return Currency::DepuisDouble(LireValeurTableIS(Cle)); }
// Base × rate / 100 in whole euros; 0 when either is 0.
Currency MontantEuros(double Base, double Taux) {
  if (Base == 0 || Taux == 0) return Currency();
  // Rounding happens on each base, so a total is the sum of rounded parts: 42,500 at 6.25 gives
  // 2,656.25, counted as 2,656.
  return Currency::DepuisEntier(KELFormater::Arrondi(Base * Taux / 100));
}
int32_t AnneeCloture() {
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  return a;
}

}  // namespace

std::string TitreRecapPreviAcomptesIS(bool AnneeN) {
  // An exercise closing in 2024 is titled 2024 for year N and 2025 for the next.
  return "Edition de la récapitulation prévisionnelle des acomptes IS " + std::to_string(AnneeCloture() + (AnneeN ? 0 : 1));
}

std::vector<TLigneRecapAcompteIS> ConstruireRecapPreviAcomptesIS(bool AnneeN) {
  std::vector<TLigneRecapAcompteIS> lignes;
  // The number is also the suffix of the stored keys, so the first instalment of year N+1 reads
  // the keys ending in _5.
  for (int32_t i = AnneeN ? 1 : 5; i <= (AnneeN ? 4 : 8); ++i) {
    const std::string s = std::to_string(i);
    // Reset for each instalment and cleared by the first key found, even one holding zero. The
    // forecast below depends on it, so the stored keys must be read before it is tested.
    bool rienStocke = true;
    const auto existe = [&rienStocke](const std::string& Cle) {
      const bool e = CleExisteIS_BDX(Cle);
      if (e) rienStocke = false;
      return e;
    };
    const auto valeur = [&existe](const std::string& Cle) { return existe(Cle) ? ValeurRecap(Cle) : Currency(); };
    TLigneRecapAcompteIS l;
    // A stored date wins over the computed one and also counts as something stored. For year N+1,
    // numbers 5 to 8 are brought back to 1 to 4, with the year offset passed as 1.
    l.DateAcompte = "Acompte au " + (existe("AIS_DATE_ACOMPTE_" + s) ? LireTexteIS_BDX("AIS_DATE_ACOMPTE_" + s)
                                                                     : (AnneeN ? DateAcompteIS(i, 0, 0) : DateAcompteIS(i - 4, 1, 0)));
    l.IS = valeur("AIS_IS_" + s);
    l.CRL = valeur("AIS_CRL_" + s);
    l.CS = valeur("AIS_CS_" + s);
    l.CRLAPayer = valeur("AIS_CRL_APAYER_" + s);
    l.CocheIS = existe("AIS_COCHE_IS_" + s) && Trim(LireTexteIS_BDX("AIS_COCHE_IS_" + s)) == "X";
    l.CocheCS = existe("AIS_COCHE_CS_" + s) && Trim(LireTexteIS_BDX("AIS_COCHE_CS_" + s)) == "X";
    for (const char* p : {"AIS_IFA2005_", "AIS_REPORT_", "AIS_CORSE_", "AIS_RECHERCHE_", "AIS_EXCE_IMP_ACPT_N1_"})
      l.Imputation += valeur(p + s);
    const double base = valeur("AIS_CONTRIB_BASE_" + s).EnDouble(), taux = valeur("AIS_CONTRIB_TAUX_" + s).EnDouble();
    // Unlike the tax below, this contribution is not brought to whole euros, and its
    // regularisation is added even when the base or rate is zero.
    l.CSAPayer = (base == 0 || taux == 0 ? Currency() : Currency::DepuisDouble(base * taux / 100)) + valeur("AIS_REGUL_CS_" + s);
    // What is due starts from the regularisation, then takes the four bases at their stored rates.
    // With 2,500 of regularisation and 40,000 at 25, it is 12,500.
    Currency du = valeur("AIS_REGUL_" + s);
    for (int32_t k = 1; k <= 4; ++k) {
      const std::string b = "AIS_BASE_" + std::to_string(k) + "_" + s, t = "AIS_TAUX_" + std::to_string(k) + "_" + s;
      du += MontantEuros(valeur(b).EnDouble(), valeur(t).EnDouble());
    }
    const Currency b = du - l.Imputation, payer = valeur("AIS_PAYER_" + s);
    // Zero amounts alone are not enough: an instalment whose keys exist but hold zeros keeps its
    // zero and is not forecast.
    if (payer == Currency() && b == Currency() && rienStocke) {
      // The forecast from the statement: each base at a quarter of its rate (4 decimals), in whole euros.
      Currency prevu;
      // A base of 100,000 at 25 is taken at 6.25 and adds 6,250 to the forecast.
      for (const auto& [cb, ct] : {std::pair{"BEN_TAUX3", "TAUX_3"}, std::pair{"BEN_TAUX5", "TAUX_5"}, std::pair{"BEN_TAUX2", "TAUX_2"},
                                   std::pair{"BEN_TAUX4", "TAUX_4"}})
        prevu += MontantEuros(LireValeurTableIS(cb), Currency::DepuisDouble(LireValeurTableIS(ct) / 4).EnDouble());
      l.ISAPayer = KELFormater::ArrondiMonnetaire(prevu);
    } else if (payer == Currency()) {
      // A missing or zero chosen amount means the whole net amount is to be paid.
      l.ISAPayer = b;
    } else if (payer < b) {
      // With 8,500 due after imputations, a chosen 5,000 is kept, while 8,500 or 9,000 leaves the
      // field empty.
      l.ISAPayer = payer;
    }
    lignes.push_back(l);
  }
  // The table of the print.
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // The previous run's table must go first, or the creation would meet an existing name.
  KELBdd::DetruireTableTemp(temp, "TMP_IS_RECAP_ACOMPTE");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_IS_RECAP_ACOMPTE (CODE_ACOMPTE COUNTER, DATE_ACOMPTE TEXT(32), IS_MONTANT DOUBLE, "
                            "CRL_MONTANT DOUBLE, CS_MONTANT DOUBLE, IS_IMPUTATION DOUBLE, IS_A_PAYER DOUBLE, CRL_A_PAYER DOUBLE, "
                            "CS_A_PAYER DOUBLE, IS_COCHE BIT, CS_COCHE BIT, CONSTRAINT PrimaryKey PRIMARY KEY (CODE_ACOMPTE))");
  const KELValSQL& j = KELValSQLJet::Instance();
  const auto m = [&j](Currency C) { return j.Reel(C.EnDouble()); };
  // CODE_ACOMPTE is left to the counter, so inserting in list order numbers the rows by
  // instalment. An empty amount to pay is written as NULL, which keeps it distinct from zero.
  for (const TLigneRecapAcompteIS& l : lignes)
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_IS_RECAP_ACOMPTE (DATE_ACOMPTE, IS_MONTANT, CRL_MONTANT, CS_MONTANT, IS_IMPUTATION, "
                              "IS_A_PAYER, CRL_A_PAYER, CS_A_PAYER, IS_COCHE, CS_COCHE) VALUES (" +
                                  j.Texte(l.DateAcompte) + ", " + m(l.IS) + ", " + m(l.CRL) + ", " + m(l.CS) + ", " + m(l.Imputation) +
                                  ", " + (l.ISAPayer ? m(*l.ISAPayer) : std::string("NULL")) + ", " + m(l.CRLAPayer) + ", " +
                                  m(l.CSAPayer) + ", " + j.Booleen(l.CocheIS) + ", " + j.Booleen(l.CocheCS) + ")");
  DataModuleBDDCommun().RafraichirDBTemp();
  return lignes;
}

}  // namespace kel
