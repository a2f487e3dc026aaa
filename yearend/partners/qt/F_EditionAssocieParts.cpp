/*
 * Prints each partner's shares followed by the usufructuaries attached to them, with a total line.
 * AfficherFeuille first gets the nominal value of a share, computes the rows and totals from it,
 * and then opens the preview. A partner's row is printed by the group header and a usufructuary's
 * row by the detail band, both through the same Colonnes. This relies on the rows being ordered
 * partner first, then its usufructuaries.
 */
#include "yearend/partners/qt/F_EditionAssocieParts.h"

#include <algorithm>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/partners/EditionAssocieUsufruitiersPart.h"
#include "yearend/partners/EditionImmeubleListe.h"
#include "yearend/partners/LectureAssocies.h"

namespace kel {

namespace {
constexpr double LargeurParts = 277;
}  // namespace

// The order must follow the shared column table: category, name, shares, percentage, three share
// counts, capital, three amounts. The percentage needs FParts.NbPartsTotal, so FParts must be
// complete before printing.
std::vector<std::string> TFormEditionAssocieParts::Colonnes(const TLignePartsAssocie& L) const {
  return {L.Usufruitier() ? "Usufruitier" : "Associé",
          L.Nom,
          std::to_string(L.NbPart),
          Montant(PourcentagePartsTotal(Currency::DepuisEntier(L.NbPart), FParts.NbPartsTotal)),
          Montant(L.PP1),
          Montant(L.NP1),
          Montant(L.U1),
          Montant(L.MontantCapital),
          Montant(L.PP2),
          Montant(L.NP2),
          Montant(L.U2)};
}

TFormEditionAssocieParts::TFormEditionAssocieParts(QWidget* Parent) : TFormEditionAssocieBase(Parent) {
  setObjectName("FormEditionAssocieParts");
  FRapport.Name = "QuickRepAssocieParts";
  FRapport.Page.Orientation = TQROrientation::poLandscape;
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 38;
  qr::Expression(entete, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 0, 130);
  qr::Expression(entete, "QRLabelDossier", [] { return RepertoireDossierEnCours() + " - " + NomDossier(); }, 0, 5, 130);
  qr::Libelle(entete, "QRLabelTitre", "Parts du capital des Associés et des Usufruitiers", 0, 11, LargeurParts, taCentre, 12, fsGras).Height = 6;
  qr::Expression(entete, "QRLabelExercice", [] { return LigneExercice(); }, 0, 18, LargeurParts, taCentre);
  qr::Expression(entete, "QRLabelMonnaie", [] { return LigneMonnaie(); }, 0, 23, LargeurParts, taCentre);
  TitresColonnesParts(entete, 30);

  // FLigne is -1 before the first row and equals the row count after the last, hence the empty row
  // and the upper limit.
  const auto ligne = [this]() -> const TLignePartsAssocie& {
    static const TLignePartsAssocie vide;
    if (FParts.Lignes.empty() || FLigne < 0) return vide;
    return FParts.Lignes[static_cast<size_t>(std::min<int>(FLigne, static_cast<int>(FParts.Lignes.size()) - 1))];
  };
  // The partner's own row opens its group; its usufructuaries' rows are the details.
  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupAssocie");
  groupe.Height = 5;
  // Usufructuary rows must carry the code of their partner and come directly after it. With codes
  // 7, 7, 9 where the second row is a usufructuary, the header prints rows one and three and the
  // detail band prints row two.
  groupe.Expression = [ligne] { return std::to_string(ligne().AssCode); };
  LigneColonnesParts(groupe, "QRExprAssocie", 0.5, [this, ligne] { return Colonnes(ligne()); }, fsGras);
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandUsufruitier");
  detail.Height = 5;
  LigneColonnesParts(detail, "QRExprUsufruitier", 0.5, [this, ligne] { return Colonnes(ligne()); });
  // Holds back the partner's own row, which the group header has already printed.
  detail.BeforePrint = [ligne](TQRCustomBand&, bool& Imprimer) { Imprimer = ligne().Usufruitier(); };

  auto& total = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  total.Height = 7;
  // The totals come ready from FParts and are not added up while printing, so repeated printings
  // need no reset. The percentage is a fixed 100.
  LigneColonnesParts(total, "QRExprTotal", 1.5, [this] {
    const TPartsAssocies& p = FParts;
    return std::vector<std::string>{"", "Total des associés", Montant(p.NbPartsTotal), Montant(Currency::DepuisEntier(100)), Montant(p.PP1),
                                    Montant(p.NP1), Montant(p.U1), Montant(p.MontantCapital), Montant(p.PP2), Montant(p.NP2), Montant(p.U2)};
  }, fsGras);
  // No firm name in the footer, as the page header already shows it.
  PiedDePage(LargeurParts, false);
  BrancherLignes([this] { return FParts.Lignes.size(); });
  DefinirQuickRep(FRapport);
}

bool TFormEditionAssocieParts::AfficherFeuille() {
  FNominal = ValeurNominaleFinExercice();
  FParts = RemplirPartsAssocies(FNominal);
  // Leaves before the comparison below, so an empty selection shows a single message.
  if (FParts.Lignes.empty()) return Montrer(false, MsgAucuneDonneeSelection);
  // A difference is only reported; the preview opens afterwards all the same.
  if (FParts.NbPartsTotal != Currency::DepuisDouble(TotalPartsAssocies()))
    AfficherMessage(MsgPartsAssociesDifferentesCapital, mtInformation, mbOKSeul);
  FRapport.ReportTitle = "Parts des associés et des usufruitiers";
  return Montrer(true, std::string());
}

}  // namespace kel
