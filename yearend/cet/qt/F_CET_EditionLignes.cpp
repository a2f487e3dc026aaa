// The shared frame of the CET statement prints (see F_CET_EditionLignes.h).
#include "yearend/cet/qt/F_CET_EditionLignes.h"

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/DateHeureEdition.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"

namespace kel {

namespace {
constexpr double LargeurEditionCET = 190;
}  // namespace

std::string MontantEditionCET(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

TFicheEditionLignesCET::TFicheEditionLignesCET(QWidget* Parent, const char* NomFiche, const char* NomRapport, std::string Titre,
                                               const char* FormatDossier)
    : TFicheBDDEdition(Parent) {
  setObjectName(NomFiche);
  EnteteAuto = false;
  FRapport.Name = NomRapport;
  FRapport.PrintIfEmpty = true;
  // The cursor moves before the test: with three rows the calls leave FRangee at 0, 1 and 2 and go
  // on, and the fourth leaves it at 3 and ends the walk. RangeeCourante then gives nullptr, as 3
  // is outside the list.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FRangee;
    Encore = FRangee < static_cast<int>(NbRangees());
  };
  FRapport.BeforePrint = [this, Titre](TQuickRep& R) {
    // Back before the first row, so that a second run of the same report starts at row 0 again
    // instead of where the last one ended.
    FRangee = -1;
    R.ReportTitle = Titre;
  };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 22;
  // Copied into a string held by the lambda, because the expression is evaluated when the header
  // prints, after this constructor has returned.
  const std::string format = FormatDossier;
  qr::Expression(entete, "QRLabelNomDossier", [format] { return Format(format.c_str(), RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRExpr& titre = qr::Expression(entete, "QRLabelTitre", [Titre] { return Titre; }, 0, 6, LargeurEditionCET, taCentre, fsGras);
  titre.Font.Taille = 12;
  titre.Height = 6;
  qr::Expression(entete, "QRLabelDateDos", [] { return LibellePeriodeTraitement(); }, 0, 14, LargeurEditionCET, taCentre);
  FDetail = &FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  FDetail->Height = 5;
}

TFicheEditionLignesCET::~TFicheEditionLignesCET() = default;

// To be called last in the derived constructor.
void TFicheEditionLignesCET::Terminer() {
  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 7;
  qr::Expression(pied, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 90);
  qr::Expression(pied, "QRLabelDateImpression", [] { return DateHeureEdition("dd/mm/yyyy \"- \"hh:nn"); }, 90, 2, 50);
  AjouterNumeroPage(pied, LargeurEditionCET).Top = 2;
  DefinirQuickRep(FRapport);
}

bool TFicheEditionLignesCET::LancerEditionTable(TDestinationImpression TypeLancement, const char* Table) {
  const bool ligne = KELBdd::CompterNbEnregTable("DB_D_REVISION", Table) > 0;
  // For these two destinations the count is the whole answer: no row is loaded, no message shown
  // and no preview opened.
  if (TypeLancement == diNeant || TypeLancement == diImprimante) return ligne;
  if (!ligne) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer.", mtInformation, mbOKSeul);
    return false;
  }
  // The rows are loaded for the preview alone; the result is not looked at, since the count has
  // already settled whether there is something to print.
  Preparer();
  Previsualiser();
  return true;
}

}  // namespace kel
