// The corporate-tax computation print (see E_EditionISCalcul_IS.h).
#include "yearend/corporatetax/qt/E_EditionISCalcul_IS.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/PlacementImpression.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/StylesPolice.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/qt/FicheEditionDetailIS.h"

namespace kel {

namespace {

std::string EurosCalculIS(Currency M) {
  return KELFormater::Nombre(Currency::DepuisEntier(KELFormater::Arrondi(M == MontantNonRenseigne ? Currency() : M)), ktcMonnetaireSansCts);
}
std::string DecimalCalculIS(Currency M) { return KELFormater::Nombre(M == MontantNonRenseigne ? Currency() : M, ktcMonnetaire); }

template <typename T>
T& PlacerCalculIS(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur, TAlignementTexte Alignement,
                  bool Gras = false) {
  return PlacerImpression<T>(Bande, Nom, Gauche, Haut, Largeur, Alignement, Gras, 9);
}

}  // namespace

TFormEditionISCalcul_IS::TFormEditionISCalcul_IS(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionISCalcul_IS");
  setWindowTitle(QString::fromUtf8("Edition du calcul IS"));
  FctCode = "RGIS";
  Construire();
  DefinirQuickRep(QuickRepCalculIS);
}

TFormEditionISCalcul_IS::~TFormEditionISCalcul_IS() = default;

void TFormEditionISCalcul_IS::Preparer() {
  FEdition = {};
  ResultatEditionCalculIS(FTypeEditionCalculIS, Options, FEdition);
  LignesEditionCalculIS(FTypeEditionCalculIS, Options, BaremeCalculISDossier(), FEdition);
}

bool TFormEditionISCalcul_IS::LancerEditionISCalcul_IS(TDestinationImpression TypeLancement) {
  const bool lignes = ExisteLigneCalculImpot();
  if (TypeLancement == diNeant) return lignes;
  if (!lignes) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  Preparer();
  PrevisualiserModal();
  return true;
}

void TFormEditionISCalcul_IS::Construire() {
  TQuickRep& r = QuickRepCalculIS;
  r.Name = "QuickRepCalculIS";
  r.PrintIfEmpty = false;
  r.ReportTitle = "Edition du calcul de l'IS";
  r.BeforePrint = [this](TQuickRep&) {
    FDonnee = false;
    FPeriode->Caption = LibellePeriodeTraitement();
    FCabinet->Caption = RaisonSocialeCabinet();
    FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  };
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    Encore = !FDonnee;
    FDonnee = true;
  };

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 24;
  PlacerCalculIS<TQRLabel>(entete, "QRLabelTitre", 0, 2, 190, taCentre, true).Caption = "Edition du calcul de l'IS";
  FPeriode = &PlacerCalculIS<TQRLabel>(entete, "QRLabelPeriode", 0, 9, 190, taCentre);
  FDossier = &PlacerCalculIS<TQRLabel>(entete, "QRLabelDossier", 0, 16, 120, taGauche);

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 120;
  double y = 2;
  PlacerCalculIS<TQRExpr>(detail, "QRExprLibelleResultat", 0, y, 80, taGauche, true).Expression = [this] { return FEdition.LibelleResultat; };
  PlacerCalculIS<TQRExpr>(detail, "QRExprResultat", 150, y, 40, taDroite, true).Expression = [this] { return EurosCalculIS(FEdition.ResultatFiscal); };
  y += 9;
  PlacerCalculIS<TQRLabel>(detail, "QRLabelBase", 70, y, 35, taDroite, true).Caption = "Base";
  PlacerCalculIS<TQRLabel>(detail, "QRLabelTaux", 110, y, 30, taDroite, true).Caption = "Taux";
  PlacerCalculIS<TQRLabel>(detail, "QRLabelMontant", 150, y, 40, taDroite, true).Caption = "Montant";
  for (size_t i = 0; i < FEdition.Lignes.size(); ++i) {
    y += 7;
    const std::string n = std::to_string(i + 1);
    auto& libelle = PlacerCalculIS<TQRExpr>(detail, "QRExprLibelleLigne" + n, 0, y, 68, taGauche);
    auto& base = PlacerCalculIS<TQRExpr>(detail, "QRExprBaseLigne" + n, 70, y, 35, taDroite);
    auto& taux = PlacerCalculIS<TQRExpr>(detail, "QRExprTauxLigne" + n, 110, y, 30, taDroite);
    auto& montant = PlacerCalculIS<TQRExpr>(detail, "QRExprMontantLigne" + n, 150, y, 40, taDroite);
    // A line the scale does not print shows nothing.
    libelle.Expression = [this, i] { return FEdition.Lignes[i].Imprimee ? FEdition.Lignes[i].Libelle : std::string(); };
    base.Expression = [this, i] { return FEdition.Lignes[i].Imprimee ? EurosCalculIS(FEdition.Lignes[i].Base) : std::string(); };
    taux.Expression = [this, i] { return FEdition.Lignes[i].Imprimee ? FEdition.Lignes[i].Taux : std::string(); };
    montant.Expression = [this, i] { return FEdition.Lignes[i].Imprimee ? EurosCalculIS(FEdition.Lignes[i].Montant) : std::string(); };
  }
  y += 8;
  PlacerCalculIS<TQRLabel>(detail, "QRLabelTotal", 0, y, 68, taGauche, true).Caption = "Total";
  PlacerCalculIS<TQRExpr>(detail, "QRExprTotal", 150, y, 40, taDroite, true).Expression = [this] { return EurosCalculIS(FEdition.Total); };
  y += 11;
  PlacerCalculIS<TQRLabel>(detail, "QRLabelContribution", 0, y, 68, taGauche, true).Caption = "Contribution";
  const std::pair<const char*, std::function<std::string()>> contribution[] = {
      {"Chiffre d'affaires", [this] { return EurosCalculIS(FEdition.ChiffreAffaires); }},
      {"Assiette", [this] { return EurosCalculIS(FEdition.Assiette); }},
      {"Abattement", [this] { return DecimalCalculIS(FEdition.Abattement); }},
      {"Impôt société", [this] { return EurosCalculIS(FEdition.ImpotApresAbattement); }},
      {"Taux", [this] { return FEdition.TauxContribution; }},
      {"Contribution", [this] { return DecimalCalculIS(FEdition.Contribution); }}};
  int k = 0;
  for (const auto& [libelle, valeur] : contribution) {
    y += 7;
    ++k;
    PlacerCalculIS<TQRLabel>(detail, "QRLabelContrib" + std::to_string(k), 10, y, 60, taGauche).Caption = libelle;
    PlacerCalculIS<TQRExpr>(detail, "QRExprContrib" + std::to_string(k), 150, y, 40, taDroite).Expression = valeur;
  }

  FCabinet = &AjouterBasDePageIS(r, 9);
}

TIQRISCalcul_IS::TIQRISCalcul_IS(TEtatCalculIS Etat, std::string Classe) : TIntegrationQR("", false), FEtat(Etat), FClasse(std::move(Classe)) {}

TIQRISCalcul_IS::~TIQRISCalcul_IS() = default;

void TIQRISCalcul_IS::Preparer() {
  FFiche = std::make_unique<TFormEditionISCalcul_IS>();
  FFiche->Options = {};
  FFiche->FTypeEditionCalculIS = FEtat;
  FFiche->Options.Utilisation2058ABis = FEtat != TEtatCalculIS::eicsMere;
  FLignes = FFiche->LancerEditionISCalcul_IS(diNeant);
}

void TIQRISCalcul_IS::Executer() {
  FPages.clear();
  if (FFiche == nullptr || !FLignes) return;
  FFiche->Preparer();
  FPages = PagesQuickRep(FFiche->Rapport());
}

void TIQRISCalcul_IS::Liberer() {
  FPages.clear();
  FLignes = false;
  FFiche.reset();
}

std::shared_ptr<const IPageEnregistree> TIQRISCalcul_IS::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

void EnregistrerEditionsCalculIS() {
  EnregistrerClasseIntegrationQR("TIQRISCalcul_IS_2058A",
                                 [] { return std::make_unique<TIQRISCalcul_IS>(TEtatCalculIS::ecis2058A, "TIQRISCalcul_IS_2058A"); });
  EnregistrerClasseIntegrationQR("TIQRISCalcul_IS_2033B",
                                 [] { return std::make_unique<TIQRISCalcul_IS>(TEtatCalculIS::eics2033B, "TIQRISCalcul_IS_2033B"); });
  EnregistrerClasseIntegrationQR("TIQRISCalcul_IS_MERE",
                                 [] { return std::make_unique<TIQRISCalcul_IS>(TEtatCalculIS::eicsMere, "TIQRISCalcul_IS_MERE"); });
}

}  // namespace kel
