/*
 * Prints the distribution of shares as a flat list of partners and usufructuaries, with a line of
 * totals. AfficherFeuille computes the rows from the nominal value of a share and then opens the
 * preview. While the report runs, each printed detail line adds its amounts to FTotaux, and the
 * summary band reads them at the end. AvantRapport clears these sums at the start of each run.
 */
#include "yearend/partners/qt/F_EditionAssocieUsufruitiersPart.h"

#include <algorithm>

#include "dossier/context/ContexteDossier.h"
#include "yearend/partners/EditionImmeubleListe.h"

namespace kel {

namespace {
constexpr double LargeurRepartition = 277;
}  // namespace

// NbPart is optional: without a value both the share count and the percentage stay blank, whereas
// a count of zero is still printed. The order of the cells must follow the shared column table.
std::vector<std::string> TFormEditionAssocieUsufruitiersPart::Colonnes(const TLigneRepartitionParts& L) const {
  return {L.Associe ? "Associé" : "Usufruitier",
          L.Nom,
          L.NbPart ? Montant(*L.NbPart) : std::string(),
          L.NbPart ? Montant(PourcentagePartsTotal(*L.NbPart, FRepartition.NbPartsTotal)) : std::string(),
          Montant(L.PP1),
          Montant(L.NP1),
          Montant(L.U1),
          Montant(L.MontantCapital),
          Montant(L.PP2),
          Montant(L.NP2),
          Montant(L.U2)};
}

// The sums grow during printing, so a second run without this reset would add to the first: 60 +
// 40 would show 100, then 200.
void TFormEditionAssocieUsufruitiersPart::AvantRapport() { FTotaux.fill(Currency()); }

TFormEditionAssocieUsufruitiersPart::TFormEditionAssocieUsufruitiersPart(QWidget* Parent) : TFormEditionAssocieBase(Parent) {
  setObjectName("FormEditionAssocieUsufruitiersPart");
  FRapport.Name = "QuickRepAssocieUsufruitiersPart";
  FRapport.Page.Orientation = TQROrientation::poLandscape;
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 33;
  qr::Libelle(entete, "QRLabelTitre", "Répartition des parts des Associés et des Usufruitiers", 0, 0, LargeurRepartition, taCentre, 12, fsGras)
      .Height = 6;
  qr::Expression(entete, "QRLabelDossier", [] { return RepertoireDossierEnCours() + " - " + NomDossier(); }, 0, 7, LargeurRepartition, taCentre);
  qr::Expression(entete, "QRLabelExercice", [] { return LigneExercice(); }, 0, 12, LargeurRepartition, taCentre);
  qr::Expression(entete, "QRLabelMonnaie", [] { return LigneMonnaie(); }, 0, 17, LargeurRepartition, taCentre);
  TitresColonnesParts(entete, 25);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // Gives an empty row before the first one and stays on the last row once the counter has passed
  // the end.
  const auto ligne = [this]() -> const TLigneRepartitionParts& {
    static const TLigneRepartitionParts vide;
    if (FRepartition.Lignes.empty() || FLigne < 0) return vide;
    return FRepartition.Lignes[static_cast<size_t>(std::min<int>(FLigne, static_cast<int>(FRepartition.Lignes.size()) - 1))];
  };
  LigneColonnesParts(detail, "QRExprDetail", 0.5, [this, ligne] { return Colonnes(ligne()); });
  // Lines that were not printed are left out of the sums. The row is still the current one here,
  // because FLigne moves only at the next request for data.
  detail.AfterPrint = [this, ligne](TQRCustomBand&, bool Imprimee) {
    if (!Imprimee) return;
    const TLigneRepartitionParts& l = ligne();
    // Same order as the last seven columns, since the total line appends FTotaux as it stands; the
    // array and FTotaux must keep the same length.
    const Currency v[] = {l.PP1, l.NP1, l.U1, l.MontantCapital, l.PP2, l.NP2, l.U2};
    for (size_t i = 0; i < FTotaux.size(); ++i) FTotaux[i] += v[i];
  };

  auto& total = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  total.Height = 7;
  // Eleven cells: two texts, the share total and 100 taken from outside the running sums, then the
  // seven sums. The share total comes from FRepartition because a row may have no share count.
  LigneColonnesParts(total, "QRExprTotal", 1.5, [this] {
    std::vector<std::string> v{"", "Totalisation", Montant(FRepartition.NbPartsTotal), Montant(Currency::DepuisEntier(100))};
    for (const Currency c : FTotaux) v.push_back(Montant(c));
    return v;
  }, fsGras);
  PiedDePage(LargeurRepartition);
  BrancherLignes([this] { return FRepartition.Lignes.size(); });
  DefinirQuickRep(FRapport);
}

bool TFormEditionAssocieUsufruitiersPart::AfficherFeuille() {
  // The nominal value comes first, as the amounts of the rows are computed from it.
  FNominal = ValeurNominaleFinExercice();
  FRepartition = CalculerRepartitionParts(FNominal);
  if (!FRepartition.Lignes.empty()) FRapport.ReportTitle = "Répartition des parts des Associés et des Usufruitiers";
  return Montrer(!FRepartition.Lignes.empty(), MsgAucuneDonneeSelection);
}

}  // namespace kel
