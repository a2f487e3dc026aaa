// The salary-tax calculation detail (see DetailCalculTS.h).
#include "yearend/payrolltax/salarytax/DetailCalculTS.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/payrolltax/salarytax/DeclarationsTS.h"

namespace kel {

namespace {

// Builds the salary-tax detail, one row per filed period. CalculerDetailTS stops early when the
// year has nothing to detail, takes its months from PeriodesDetailCalculTS, then reruns the engine
// on each and completes the row from the ledger, the year's totals and the 2501 boxes. Bases and
// taxes are thus recomputed, while percentages and net tax are read as stored. A month counts as
// filed when the ledger holds a row for it, which is the test made here.
bool LigneLedgerDetail(int32_t Annee, int32_t Mois) {
  return KELBdd::CompterNbEnregRequete(
             "DB_D_REVISION", Format("SELECT TTD_MOIS FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = %d AND TTD_MOIS = %d", Annee, Mois)) > 0;
}

}  // namespace

Currency ArrondiPairTS(Currency Montant) {
  const int64_t brut = Montant.Brut(), echelle = Currency::DepuisEntier(1).Brut();
  int64_t q = brut / echelle, r = brut % echelle;
  if (r < 0) {
    r += echelle;
    --q;
  }
  if (r * 2 > echelle || (r * 2 == echelle && (q % 2 != 0))) ++q;
  return Currency::DepuisEntier(q);
}

std::vector<int32_t> PeriodesDetailCalculTS(const TParametresDetailCalculTS& P) {
  const int32_t mois = P.Mois == 12 ? 11 : P.Mois;
  std::vector<int32_t> candidates;
  switch (P.RythmeDecl) {
    case rdMensuelle:
      if (P.AppelDA)
        for (int32_t m = 1; m <= mois; ++m) candidates.push_back(m);
      else
        candidates.push_back(P.PeriodeDebut);
      break;
    case rdTrimestrielle:
      // A quarter is a candidate once its last month is reached: month 8 gives 3 and 6, and
      // December, already brought back to 11, gives 3, 6 and 9.
      for (int32_t m : {3, 6, 9})
        if (mois > m - 1) candidates.push_back(m);
      break;
    // The annual rhythm has no instalment, so the result is empty.
    case rdAnnuelle: break;
  }
  std::vector<int32_t> periodes;
  for (int32_t m : candidates)
    if (LigneLedgerDetail(P.ExerciceCivil, m)) periodes.push_back(m);
  return periodes;
}

std::vector<TLigneDetailCalculTS> CalculerDetailTS(TDatamoduleTS& Donnees, const TParametresDetailCalculTS& P) {
  std::vector<TLigneDetailCalculTS> lignes;
  const int32_t y = P.ExerciceCivil;
  Donnees.RafraichirTablesDatamodule();
  if (KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT TS_PARAM_ANNEE FROM TS_PARAM WHERE TS_PARAM_ANNEE = %d", y))->Eof()) return lignes;
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", Format("SELECT TTD_MOIS FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = %d", y)) == 0)
    return lignes;
  if (Donnees.VerifSaisieParametres(y)) return lignes;
  TDeclarationsTS declarations(y, P.RythmeDecl);
  for (int32_t p : PeriodesDetailCalculTS(P)) {
    TCalculTaxeSalaires calcul(Donnees);
    std::array<int32_t, 4> pourc{};
    bool ligne = false;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_REVISION", Format("SELECT TTD_POURS1, TTD_POURS2, TTD_POURS3, TTD_POURPC FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = %d AND "
                                  "TTD_MOIS = %d",
                                  y, p));
      if (!q->Eof()) {
        ligne = true;
        const char* colonnes[4] = {"TTD_POURS1", "TTD_POURS2", "TTD_POURS3", "TTD_POURPC"};
        // A null percentage counts as 0. The column order (three sectors, then common staff) must
        // match the sector index s used below.
        for (int i = 0; i < 4; ++i) pourc[i] = q->FieldByName(colonnes[i]).IsNull() ? 0 : q->FieldByName(colonnes[i]).AsInteger();
      }
    }
    // The message only informs: the row is still computed and added.
    if (ligne && P.AfficherMessagePcImp && pourc[3] < 1)
      KelMessageDlg::Afficher("Attention, le pourcentage d'imposition général après échelonnement est\r\n égal à zéro, ce dossier n'est pas "
                              "assujetti à la taxe sur les salaires.",
                              mtInformation, mbOKSeul);
    const TRetourTaxeNetteDue r = calcul.CalculTaxeNetteDueDeclaree(y, p, P.RythmeDecl, false, true);
    const TRetourFonctionGrilleTaxeDossier2 t = declarations.MiseAJourGrilleTaxeDossier2(y, p);
    TLigneDetailCalculTS l;
    l.Annee = r.rAnnee;
    l.Periode = std::to_string(p);
    TDeclarationsTS::IndexToPeriode(p, P.RythmeDecl, l.PeriodeString);
    const TRetourTaxeBrute& b = r.rRecordRetourcERFA2502.rRecordRetourTaxeBrute;
    const TRetourTaxeBrute::TParSecteur* bases[6] = {&b.rBaseTauxNorm, &b.rBaseTauxNMaj1, &b.rBaseTauxNMaj2,
                                                     &b.rBaseTauxNMaj3, &b.rBaseTauxNormDOM1, &b.rBaseTauxNormDOM2};
    const TRetourTaxeBrute::TParSecteur* taxes[6] = {&b.rTaxeTauxNorm, &b.rTaxeTauxNMaj1, &b.rTaxeTauxNMaj2,
                                                     &b.rTaxeTauxNMaj3, &b.rTaxeTauxNormDOM1, &b.rTaxeTauxNormDOM2};
    for (int i = 0; i < 6; ++i)
      for (int s = 0; s < 4; ++s) {
        l.Bases[i][s] = (*bases[i])[s];
        // Index 4 holds the total of the line's four sectors.
        l.Bases[i][4] += (*bases[i])[s];
        l.Taxes[i][s] = (*taxes[i])[s];
        l.Taxes[i][4] += (*taxes[i])[s];
        l.TotauxTaxes[s] += (*taxes[i])[s];
      }
    for (int s = 0; s < 4; ++s) l.TotauxTaxes[4] += l.TotauxTaxes[s];
    if (ligne) {
      double total = 0;
      for (int s = 0; s < 4; ++s) {
        l.Pourcentages[s] = Currency::DepuisEntier(pourc[s]);
        const double produit = pourc[s] * l.TotauxTaxes[s].EnDouble() / 100.0;
        l.TaxeBrute[s] = Currency::DepuisDouble(produit);
        // The total adds the products before their conversion to Currency, not the four converted
        // amounts. With 60 % on 1000 and 40 % on 500, it is 600 + 200 = 800.
        total += produit;
      }
      l.TaxeBrute[4] = Currency::DepuisDouble(total);
    }
    l.Abattement = t.TotalAbattementDecl;
    l.Franchise = t.TotalFranchiseDecl;
    l.Decote = t.TotalDecoteDecl;
    Currency somme;
    // These months do not depend on p, so the rows of one year repeat the same figures. Stopping
    // at November keeps the due date, the 15th of the next month, inside year y: March 2024 reads
    // "15/04/2024_MT_TAXE_DUE".
    for (int m = 1; m <= 11; ++m) {
      const std::string prefixe = Format("15/%.2d/%d", m + 1, y);
      l.Report[m - 1] = ValeurBoiteTS("2501", prefixe + "_MT_TAXE_DUE") - ValeurBoiteTS("2501", prefixe + "_REPORT");
      somme += l.Report[m - 1];
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_REVISION", Format("SELECT TTD_TAXE_NETTE_DUE FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = %d AND TTD_MOIS = %d", y, m));
      l.Calc[m - 1] = q->Eof() || q->FieldByName("TTD_TAXE_NETTE_DUE").IsNull() ? Currency()
                                                                                 : Currency::DepuisDouble(q->FieldByName("TTD_TAXE_NETTE_DUE").AsFloat());
      l.CalcSomme += l.Calc[m - 1];
    }
    // Only the declared sum is rounded; the monthly amounts and CalcSomme keep their cents.
    l.ReportSomme = ArrondiPairTS(somme);
    lignes.push_back(l);
  }
  return lignes;
}

}  // namespace kel
