// The temporary relief print (see F_CET_EditionDegrevTemp.h).
#include "yearend/cet/qt/F_CET_EditionDegrevTemp.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "reports/U_QRPlacement.h"
#include "yearend/cet/DegrevementTransitoireCET.h"

namespace kel {

// Prints the CET_DEGREV_TEMP record as a list of rows, each either a bold title or up to four
// cells. The constructor only lays out the detail band, and its expressions look up the current
// row when they are evaluated. Preparer reads the record, has CalculerDegrevTemp derive the totals
// and conditions, and appends rows to FRangees in the order they are to print. The year columns
// come last and depend on the exercise and revision dates.
TFormCET_EditionDegrevTemp::TFormCET_EditionDegrevTemp(QWidget* Parent)
    : TFicheEditionLignesCET(Parent, "FormCET_EditionDegrevTemp", "QuickRepCET_DegrevTemp", "Edition du dégrèvement transitoire",
                             "%s - -%s") {
  const auto rangee = [this] { return RangeeCourante(FRangees); };
  auto& bande = Detail();
  // Title and cells share one band; each expression returns an empty text for the other kind of
  // row, so they never print over each other.
  qr::Expression(bande, "QRLabelTitreBloc", [rangee] {
    const TRangee* r = rangee();
    return r != nullptr && r->Titre ? r->Cellules[0] : std::string();
  }, 0, 0.5, 190, taGauche, fsGras);
  // Each column ends 2 before the next one starts (60 + 36 = 96, then 98), and the last ends at
  // 158 + 32 = 190, the width of the title.
  const double gauches[] = {0, 60, 98, 158};
  const double largeurs[] = {58, 36, 58, 32};
  for (int k = 0; k < 4; ++k)
    qr::Expression(bande, ("QRLabelCellule" + std::to_string(k)).c_str(), [rangee, k] {
      const TRangee* r = rangee();
      return r != nullptr && !r->Titre ? r->Cellules[static_cast<size_t>(k)] : std::string();
    }, gauches[k], 0.5, largeurs[k], k % 2 == 1 ? taDroite : taGauche);
  Terminer();
}

TFormCET_EditionDegrevTemp::~TFormCET_EditionDegrevTemp() = default;

// Returns false with FRangees left empty when the table has no row. Only the first row is read.
bool TFormCET_EditionDegrevTemp::Preparer() {
  FRangees.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CET_DEGREV_TEMP");
  q->First();
  if (q->Eof()) return false;
  // A null amount counts as zero and a null month count as 0, so the calculation gets a value for
  // each field.
  const auto m = [&](const char* C) { return q->FieldByName(C).IsNull() ? Currency() : q->FieldByName(C).AsCurrency(); };
  // Trimming makes an account of blanks empty, which the tests on debit and credit below rely on
  // to drop the row.
  const auto t = [&](const char* C) { return Trim(q->FieldByName(C).AsString()); };
  const auto e = [&](const char* C) { return q->FieldByName(C).IsNull() ? 0 : q->FieldByName(C).AsInteger(); };
  TDonneesDegrevTemp d;
  d.CFE = m("CDT_CFE");
  d.CVAE = m("CDT_CVAE");
  d.Degrevement = m("CDT_DEGREVEMENT");
  d.PlafondVA = m("CDT_PLAFOND_VA");
  d.IFER = m("CDT_IFER");
  d.TP = m("CDT_TP");
  d.Ajustement = m("CDT_AJUSTEMENT");
  d.PlafondTPVA = m("CDT_PLAFOND_TPVA");
  d.CotisMiniTP = m("CDT_COTIS_MINI_TP");
  d.CredImpTP = m("CDT_CRED_IMP_TP");
  const int32_t mois[] = {e("CDT_PRORATA_N_1"), e("CDT_PRORATA_N")};
  const std::string debit[] = {t("CDT_CPT_DEB_N_1"), t("CDT_CPT_DEB_N")};
  const std::string credit[] = {t("CDT_CPT_CRE_N_1"), t("CDT_CPT_CRE_N")};
  // The lambdas m, t and e read through q, so they must not be called after this point; the values
  // needed are already copied.
  q.reset();
  const TCalculDegrevTemp c = CalculerDegrevTemp(d);
  // Cells not given stay empty strings, so a row may pass one, two or three texts.
  const auto ligne = [this](std::array<std::string, 4> C, bool Titre = false) { FRangees.push_back({std::move(C), Titre}); };
  ligne({"Détermination du droit à bénéficier du dégrèvement"}, true);
  ligne({"CFE 2010 ", MontantEditionCET(d.CFE), "TP théorique 2010 ", MontantEditionCET(d.TP)});
  ligne({"Dégrèvement, crédit d'impôt ", MontantEditionCET(d.Degrevement), "Dégrèvement, crédit d'impôt ", MontantEditionCET(d.Ajustement)});
  ligne({"CVAE 2010 ", MontantEditionCET(d.CVAE), "Plafonnement TP / VA 2010 ", MontantEditionCET(d.PlafondTPVA)});
  ligne({"Plafonnement VA 2010", MontantEditionCET(d.PlafondVA), "Mt cotisation minimale TP 2010 ", MontantEditionCET(d.CotisMiniTP)});
  ligne({"Total CET 2010 ", MontantEditionCET(c.TotalCET), "Crédit d'impôt TP 2010 ", MontantEditionCET(d.CredImpTP)});
  ligne({"", "", "Total TP théorique 2010 ", MontantEditionCET(c.TotalTP)});
  ligne({"IFER 2010 ", MontantEditionCET(d.IFER), "TP théorique 2010 majorée de 10% ", MontantEditionCET(c.TPMajoree)});
  ligne({"Total Taxes 2010 ", MontantEditionCET(c.TotalTaxes)});
  ligne({"Les conditions sont-elles remplies ?"}, true);
  ligne({"Variation en valeur ", MontantEditionCET(c.VariationValeur), c.ConditionValeur});
  ligne({"Variation en % ", MontantEditionCET(c.VariationPourcent), c.ConditionPourcent});
  ligne({c.Ligne});
  const TColonnesDegrevTemp col = ColonnesDegrevTemp(DebutExercice(), FinExercice(), DateRevision());
  const int32_t fin = KELDateHeure::Annee(FinExercice());
  // Columns N-1 then N, each only when printed.
  const bool imprimee[] = {col.N_1, col.N};
  const std::string periodes[] = {col.PeriodeN_1, col.PeriodeN};
  // Cell 0 holds the label, cell 1 the N-1 value and cell 3 the N value. A year that is not
  // printed leaves its cell empty.
  std::array<std::string, 4> annee{"Année d'imposition "}, periode{"Période de l'exercice "}, taux{"Taux du dégrèvement transitoire "},
      deb{"Cpt. à imputer débit"}, montant{"Montant dégrèvement "}, prorata{""}, cre{"Cpt. à imputer crédit"}, part{"Part exercice "};
  bool debitImprime = false, creditImprime = false;
  for (size_t k = 0; k < 2; ++k) {
    if (!imprimee[k]) continue;
    const size_t cellule = k == 0 ? 1 : 3;
    // For an exercise ending in 2011, k = 0 gives 2010 and k = 1 gives 2011.
    const int32_t a = fin - 1 + static_cast<int32_t>(k);
    const Currency mt = MontantAnneeDegrevTemp(c.Montant, a);
    annee[cellule] = std::to_string(a);
    periode[cellule] = periodes[k];
    taux[cellule] = MontantEditionCET(TauxDegrevTemp(a)) + " %";
    deb[cellule] = debit[k];
    montant[cellule] = MontantEditionCET(mt);
    prorata[cellule] = "Proratisé sur " + std::to_string(mois[k]) + " / 12 mois";
    cre[cellule] = credit[k];
    // The share is the year's amount times the months over 12: 1200 over 9 months gives 900, and 0
    // months gives 0.
    part[cellule] = MontantEditionCET(Currency::DepuisDouble(mt.EnDouble() * mois[k] / 12.0));
    // Skipped years never reach this line, so an account belonging to an unprinted year does not
    // bring in the row.
    debitImprime = debitImprime || !debit[k].empty();
    creditImprime = creditImprime || !credit[k].empty();
  }
  // The record still prints its taxes and conditions when neither year applies; only the year
  // rows, which would be bare labels, are left out.
  if (!col.N && !col.N_1) return true;
  for (auto* r : {&annee, &periode, &taux}) ligne(*r);
  if (debitImprime) ligne(deb);
  ligne(montant);
  ligne(prorata);
  if (creditImprime) ligne(cre);
  ligne(part);
  return true;
}

bool TFormCET_EditionDegrevTemp::LancerEdition(TDestinationImpression TypeLancement) { return LancerEditionTable(TypeLancement, "CET_DEGREV_TEMP"); }

TIQRCETDegrevTemp::TIQRCETDegrevTemp(std::string Lib, bool IntegrerListe)
    : TIQREditionTableCET(std::move(Lib), IntegrerListe, "TIQRCETDegrevTemp", "Edition du dégrèvement transitoire") {}

}  // namespace kel
