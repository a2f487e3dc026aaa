// The deductible-ceiling print of the current-account interest (see F_ICCEditDetPldDed.h).
#include "yearend/partners/qt/F_ICCEditDetPldDed.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"

namespace kel {

namespace {

// Prints a flat list in which a line with an empty Compte is a date's total and the others are
// account balances. Charger loads the list, OnNeedData steps FLigne through it, and each record is
// offered to both the total band and its child band. Their opposite BeforePrint tests let exactly
// one of the two print.
constexpr double LargeurPagePld = 190;

}  // namespace

TFormICCEditDetPldDed::TFormICCEditDetPldDed(QWidget* Parent)
    : TEditionICC(Parent, "FormICCEditDetPldDed", "Edition du détail des plafonds déductibles", "QuickRepDetPldDed") {
  // FLigne goes from -1 to 0 on the first call, and the run ends when it reaches FLignes.size().
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  // Restarts the list for each run, as FLigne is left past the end by the previous one.
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
  const auto l = [this]() -> const TLignePlafondICC& { return FLignes[static_cast<size_t>(FLigne)]; };

  auto& entete = AjouterEnteteICC("Détail des plafonds déductibles", "Détail des Plafonds déductibles", 30, 17);
  qr::Libelle(entete, "QRLabelDate", "Date opération", 0, 25, 30, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelIntitule", "Intitulé", 32, 25, 100, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelSolde", "Solde C/C", 140, 25, 50, taDroite, 8, fsGras);

  // The managing partners' total of a date, then each account's balance.
  auto& total = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandTotal");
  total.Height = 6;
  // Must stay the exact opposite of the child band's test, otherwise a record would print twice or
  // not at all.
  total.BeforePrint = [l](TQRCustomBand&, bool& Imprimer) { Imprimer = l().Compte.empty(); };
  TQRShape& fond = total.Ajouter<TQRShape>("QRShapeTotal");
  fond.Left = 0;
  fond.Top = 0;
  fond.Width = LargeurPagePld;
  fond.Height = 6;
  fond.BrushColor = clSilver;
  fond.BrushStyle = bsSolid;
  fond.PenColor = clSilver;
  TQRShape& trait = total.Ajouter<TQRShape>("QRShapeTrait");
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.Width = LargeurPagePld;
  trait.Height = 0.3;
  qr::Expression(
      total, "QRExprDateTotal", [l] { return DateToStr(l().Date); }, 0, 1, 30, taGauche, fsGras);
  qr::Expression(
      total, "QRExprLibTotal", [l] { return l().Libelle; }, 32, 1, 100, taGauche, fsGras);
  qr::Expression(
      total, "QRExprSoldeTotal", [l] { return KELFormater::Nombre(l().Solde, ktcMonnetaire); }, 140, 1, 50, taDroite, fsGras);
  // The balances rely on the child being offered even when its parent declines to print. A total
  // followed by accounts A and B gives one total band, then two child bands.
  auto& compte = FRapport.AjouterEnfant(total, "QRChildCompte");
  compte.Height = 5;
  compte.BeforePrint = [l](TQRCustomBand&, bool& Imprimer) { Imprimer = !l().Compte.empty(); };
  // No date is printed here: the one on the total above holds for the balances that follow it.
  qr::Expression(
      compte, "QRExprLib", [l] { return l().Libelle; }, 32, 0.5, 100);
  qr::Expression(
      compte, "QRExprSolde", [l] { return KELFormater::Nombre(l().Solde, ktcMonnetaire); }, 140, 0.5, 50, taDroite);

  AjouterPiedAssocies(FRapport, "QRBandPied", 80, LargeurPagePld);
  DefinirQuickRep(FRapport);
}

TFormICCEditDetPldDed::~TFormICCEditDetPldDed() = default;

// The false result on an empty list matters because the lambdas index FLignes directly.
bool TFormICCEditDetPldDed::Charger() {
  FLignes = LignesEditionPlafondICC();
  return !FLignes.empty();
}

}  // namespace kel
