// The detail prints of the fiscal-result screens (see E_EditionDetailResultatFiscal.h).
#include "yearend/corporatetax/qt/E_EditionDetailResultatFiscal.h"

#include <algorithm>

#include "accounting/ValeursRevision.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/PlacementImpression.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/StylesPolice.h"
#include "yearend/corporatetax/qt/FicheEditionDetailIS.h"

namespace kel {

namespace {

std::string MontantResultat(Currency M) {
  return M == MontantNonRenseigne ? std::string() : KELFormater::Nombre(M, ktcMonnetaire);
}

std::string TitreResultat(TFormeResultatFiscal F) {
  if (F == TFormeResultatFiscal::rf2151) return "Edition du détail du résultat fiscal 2151";
  if (F == TFormeResultatFiscal::rf2035) return "Edition du détail du résultat fiscal 2035";
  return "Edition du détail du résultat fiscal";
}

template <typename T>
T& PlacerResultat(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                  TAlignementTexte Alignement, bool Gras = false) {
  return PlacerImpression<T>(Bande, Nom, Gauche, Haut, Largeur, Alignement, Gras, 9);
}

}  // namespace

TFormEditionDetailResultatFiscal::TFormEditionDetailResultatFiscal(TFormeResultatFiscal Forme, QWidget* Parent)
    : TFicheBDDEdition(Parent), FForme(Forme) {
  setObjectName("FormEditionDetailResultatFiscal");
  setWindowTitle(QString::fromStdString(TitreResultat(Forme)));
  FctCode = "RGIS";
  Construire();
  DefinirQuickRep(QuickRepEditionDetail);
}

TFormEditionDetailResultatFiscal::~TFormEditionDetailResultatFiscal() = default;

const TLigneEditionResultat* TFormEditionDetailResultatFiscal::Courante() const {
  if (FLignes.empty()) return nullptr;
  if (FIndex < 0) return &FLignes.front();
  return &FLignes[std::min(static_cast<size_t>(FIndex), FLignes.size() - 1)];
}

bool TFormEditionDetailResultatFiscal::LancerEdition(TDestinationImpression TypeLancement) {
  FLignes.clear();
  const std::map<std::string, Currency> valeurs = LireTableEditionResultat(FForme);
  const bool ligne = !valeurs.empty();
  if (ligne)
    FLignes = LignesEditionResultat(FForme, valeurs,
                                    FForme == TFormeResultatFiscal::rf2036 ? ResultatExercice(true) : Currency());
  if (TypeLancement != diNeant) {
    if (!ligne)
      KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    else
      PrevisualiserModal();
  }
  return ligne;
}

void TFormEditionDetailResultatFiscal::Construire() {
  TQuickRep& r = QuickRepEditionDetail;
  r.Name = "QuickRepEditionDetail";
  r.PrintIfEmpty = false;
  r.ReportTitle = TitreResultat(FForme);
  r.BeforePrint = [this](TQuickRep&) {
    FIndex = -1;
    FPeriode->Caption = LibellePeriodeTraitement();
    FCabinet->Caption = RaisonSocialeCabinet();
    FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  };
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FIndex;
    Encore = static_cast<size_t>(FIndex) < FLignes.size();
  };
  const bool f2035 = FForme == TFormeResultatFiscal::rf2035;
  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 32;
  FDossier = &PlacerResultat<TQRLabel>(entete, "QRLabelDossier", 0, 2, 120, taGauche);
  PlacerResultat<TQRLabel>(entete, "QRLabelTitre", 0, 9, 190, taCentre, true).Caption = TitreResultat(FForme);
  FPeriode = &PlacerResultat<TQRLabel>(entete, "QRLabelPeriode", 0, 16, 190, taCentre);
  if (!f2035) PlacerResultat<TQRLabel>(entete, "QRLabelCompte", 0, 25, 25, taGauche, true).Caption = "N° Compte";
  PlacerResultat<TQRLabel>(entete, "QRLabelLibelle", 27, 25, 90, taGauche, true).Caption = "Libellé";
  PlacerResultat<TQRLabel>(entete, "QRLabelMontant", 130, 25, 60, taDroite, true).Caption =
      f2035 ? "2035 A" : "Montant saisi / retenu";

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 6;
  auto& code = PlacerResultat<TQRExpr>(detail, "QRExprCode", 0, 0, 25, taGauche, true);
  auto& libelle = PlacerResultat<TQRExpr>(detail, "QRExprLibelle", 27, 0, 100, taGauche);
  auto& montant = PlacerResultat<TQRExpr>(detail, "QRExprMontant", 130, 0, 28, taDroite);
  auto& bic = PlacerResultat<TQRExpr>(detail, "QRExprMontantBIC", 162, 0, 28, taDroite);
  code.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->Code; };
  libelle.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->Libelle; };
  montant.Expression = [this] { return Courante() == nullptr ? std::string() : MontantResultat(Courante()->Montant); };
  bic.Expression = [this] { return Courante() == nullptr ? std::string() : MontantResultat(Courante()->MontantBIC); };
  detail.BeforePrint = [this, &libelle](TQRCustomBand&, bool&) {
    const TLigneEditionResultat* l = Courante();
    libelle.Font.Style = static_cast<uint8_t>(l != nullptr && l->Titre ? fsGras : 0);
  };

  FCabinet = &AjouterBasDePageIS(r, 9);
}

TIQRDetailResultatFiscal::TIQRDetailResultatFiscal(TFormeResultatFiscal Forme, std::string Lib, bool IntegrerListe)
    : TIntegrationQR(std::move(Lib), IntegrerListe), FForme(Forme) {}

TIQRDetailResultatFiscal::~TIQRDetailResultatFiscal() = default;

std::string TIQRDetailResultatFiscal::ClassName() const {
  return FForme == TFormeResultatFiscal::rf2151 ? "TIQRDetail2151" : FForme == TFormeResultatFiscal::rf2139B ? "TIQRDetail2139B" : "TIQRDetail2036";
}

std::string TIQRDetailResultatFiscal::TitreEdition() const { return TitreResultat(FForme); }

void TIQRDetailResultatFiscal::Preparer() {
  FFormulaire = std::make_unique<TResultatFiscal>(FForme, PlanReferenceDossier());
  FFiche = std::make_unique<TFormEditionDetailResultatFiscal>(FForme);
  FFormulaire->ChargementRegroupement(false);
  FFormulaire->RemplirTableEdition();
  FLignes = FFiche->LancerEdition(diNeant);
}

void TIQRDetailResultatFiscal::Executer() {
  FPages.clear();
  if (FFiche == nullptr || !FLignes) return;
  FPages = PagesQuickRep(FFiche->Rapport());
}

void TIQRDetailResultatFiscal::Liberer() {
  FPages.clear();
  FLignes = false;
  FFiche.reset();
  FFormulaire.reset();
}

std::shared_ptr<const IPageEnregistree> TIQRDetailResultatFiscal::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionsResultatFiscal() {
  EnregistrerClasseIntegrationQR("TIQRDetail2151", [] { return std::make_unique<TIQRDetailResultatFiscal>(TFormeResultatFiscal::rf2151); });
  EnregistrerClasseIntegrationQR("TIQRDetail2139B", [] { return std::make_unique<TIQRDetailResultatFiscal>(TFormeResultatFiscal::rf2139B); });
  EnregistrerClasseIntegrationQR("TIQRDetail2036", [] { return std::make_unique<TIQRDetailResultatFiscal>(TFormeResultatFiscal::rf2036); });
}

}  // namespace kel
