// The detail print of the fiscal result 2033-B (see E_EditionDetailISFeuille2033B.h).
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille2033B.h"

#include <algorithm>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/StylesPolice.h"
#include "yearend/corporatetax/addbacks/EditionIS2033B.h"
#include "yearend/corporatetax/addbacks/Formulaire2033B.h"

namespace kel {

namespace {

const Currency Vide2033B = MontantNonRenseigne;

bool Parmi2033B(const std::string& Ref, std::initializer_list<const char*> Refs) {
  return std::any_of(Refs.begin(), Refs.end(), [&Ref](const char* R) { return Ref == R; });
}

// The lines that print only their heading: the accounting result, the result before and after the deficits.
bool LigneResultat(const std::string& Ref) { return Parmi2033B(Ref, {"312", "314", "352", "354", "370", "372"}); }

std::string SansZero(Currency M) {
  return M == Vide2033B || M == Currency() ? std::string() : KELFormater::Nombre(M, ktcMonnetaire);
}
std::string DeuxDecimales(Currency M) { return KELFormater::Nombre(M == Vide2033B ? Currency() : M, ktcMonnetaire); }

template <typename T>
T& Placer2033B(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
               TAlignementTexte Alignement, bool Gras = false, int Taille = 8) {
  auto& l = Bande.Ajouter<T>(Nom);
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 5;
  l.Alignment = Alignement;
  l.Font.Taille = Taille;
  if (Gras) l.Font.Style = fsGras;
  return l;
}

}  // namespace

TFormEditionDetailISFeuille2033B::TFormEditionDetailISFeuille2033B(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionDetailISFeuille2033B");
  setWindowTitle(QString::fromUtf8("Edition détail du résultat fiscal 2033-B"));
  FctCode = "RGIS";
  Construire();
  DefinirQuickRep(QuickRepEditionDetail);
}

TFormEditionDetailISFeuille2033B::~TFormEditionDetailISFeuille2033B() = default;

const TLigneEditionDetailIS* TFormEditionDetailISFeuille2033B::Courante() const {
  if (FLignes.empty()) return nullptr;
  if (FIndex < 0) return &FLignes.front();
  return &FLignes[std::min(static_cast<size_t>(FIndex), FLignes.size() - 1)];
}

bool TFormEditionDetailISFeuille2033B::LancerEdition(TDestinationImpression TypeLancement) {
  FLignes.clear();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  if (KELBdd::ExisteTable(temp, "TMP_ED_IS_2033")) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        temp, "SELECT IS_REF, CPT_CODE, CPT_LIB, IS_LIB, N, MT_SAISIE FROM TMP_ED_IS_2033 ORDER BY CODE_ED_IS");
    for (; !q->Eof(); q->Next()) {
      const auto montant = [&q](const char* Champ) {
        const TField& f = q->FieldByName(Champ);
        return f.IsNull() ? Vide2033B : f.AsCurrency();
      };
      FLignes.push_back({q->FieldByName("IS_REF").AsString(), q->FieldByName("CPT_CODE").AsString(),
                         q->FieldByName("CPT_LIB").AsString(), q->FieldByName("IS_LIB").AsString(), "", montant("N"),
                         montant("MT_SAISIE")});
    }
  }
  if (TypeLancement != diNeant) {
    if (FLignes.empty())
      KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    else
      PrevisualiserModal();
  }
  return !FLignes.empty();
}

void TFormEditionDetailISFeuille2033B::Construire() {
  TQuickRep& r = QuickRepEditionDetail;
  r.Name = "QuickRepEditionDetail";
  r.PrintIfEmpty = false;
  r.ReportTitle = "Edition du détail du résultat fiscal 2033-B";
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

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  Placer2033B<TQRLabel>(entete, "QRLabelTitre", 0, 2, 190, taCentre, true, 14).Caption =
      "Edition du détail du résultat fiscal 2033-B";
  FPeriode = &Placer2033B<TQRLabel>(entete, "QRLabelPeriode", 0, 10, 190, taCentre);
  FDossier = &Placer2033B<TQRLabel>(entete, "QRLabelDossier", 0, 16, 120, taGauche);
  Placer2033B<TQRLabel>(entete, "QRLabelCompte", 0, 23, 25, taGauche, true).Caption = "N° Compte";
  Placer2033B<TQRLabel>(entete, "QRLabelLibelle", 27, 23, 90, taGauche, true).Caption = "Libellé";
  Placer2033B<TQRLabel>(entete, "QRLabelMontant", 130, 23, 28, taDroite, true).Caption = "Montant";
  Placer2033B<TQRLabel>(entete, "QRLabelRetenu", 160, 23, 30, taDroite, true).Caption = "Montant saisi / retenu";

  // The line's heading: its number, its information label and amount. Its number is kept for the footer, which
  // prints once the report has moved on to the next line's first row.
  auto refPied = std::make_shared<std::string>();
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupType");
  groupe.Height = 7;
  groupe.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->IsRef; };
  auto& code = Placer2033B<TQRExpr>(groupe, "QRExprLigne", 0, 1, 15, taGauche, true);
  auto& info = Placer2033B<TQRExpr>(groupe, "QRExprInfo", 17, 1, 130, taGauche, true);
  auto& infoMontant = Placer2033B<TQRExpr>(groupe, "QRExprInfoMontant", 160, 1, 30, taDroite, true);
  code.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->IsRef; };
  info.Expression = [this] {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr) return std::string();
    if (l->IsRef == "312") return std::string("Bénéfice comptable de l'exercice");
    if (l->IsRef == "314") return std::string("Déficit comptable de l'exercice");
    if (l->IsRef == "352") return std::string("Résultat fiscal avant imputation des déficits antérieurs (Bénéfice col. 1)");
    if (l->IsRef == "354") return std::string("Résultat fiscal avant imputation des déficits antérieurs (Déficit col. 2)");
    if (l->IsRef == "370") return std::string("Résultat fiscal après imputation des déficits - Bénéfice (col. 1)");
    if (l->IsRef == "372") return std::string("Résultat fiscal après imputation des déficits - Déficit (col. 2)");
    return l->IsLib;
  };
  infoMontant.Expression = [this] {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr || !LigneResultat(l->IsRef)) return std::string();
    return (l->IsRef == "370" || l->IsRef == "372") ? DeuxDecimales(l->N) : SansZero(l->N);
  };
  // The bottom frame line, under the result after the deficits only.
  auto& cadre = groupe.Ajouter<TQRShape>("QRShapeCadreBas");
  cadre.Shape = TQRShapeType::qrsHorLine;
  cadre.Left = 0, cadre.Top = 6.5, cadre.Width = 190, cadre.Height = 0.5;
  groupe.BeforePrint = [this, refPied, &cadre](TQRCustomBand&, bool& Imprimer) {
    const TLigneEditionDetailIS* l = Courante();
    TotSaisie = Currency();
    FSommeN = Currency();
    if (l == nullptr) return;
    *refPied = l->IsRef;
    const bool resultat = l->IsRef == "370" || l->IsRef == "372";
    cadre.Enabled = resultat;
    Imprimer = resultat || !(Parmi2033B(l->IsRef, {"312", "314", "352", "354"}) && (l->N == Vide2033B || l->N == Currency()));
  };

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  auto& compte = Placer2033B<TQRExpr>(detail, "QRExprCompte", 0, 0, 25, taGauche);
  auto& libelle = Placer2033B<TQRExpr>(detail, "QRExprLibelle", 27, 0, 100, taGauche, false, 6);
  auto& n = Placer2033B<TQRExpr>(detail, "QRExprN", 130, 0, 28, taDroite);
  Placer2033B<TQRExpr>(detail, "QRExprRetenu", 160, 0, 30, taDroite).Expression = [this] {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr) return std::string();
    return l->MtSaisie != Vide2033B ? DeuxDecimales(l->MtSaisie) : SansZero(l->N);
  };
  compte.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->Compte; };
  libelle.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->CptLib; };
  n.Expression = [this] { return Courante() == nullptr ? std::string() : SansZero(Courante()->N); };
  detail.BeforePrint = [this, &libelle, &n](TQRCustomBand&, bool& Imprimer) {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr) return;
    if (l->N != Vide2033B) FSommeN += l->N;
    TotSaisie += l->MtSaisie != Vide2033B ? l->MtSaisie : (l->N == Vide2033B ? Currency() : l->N);
    const bool gras = l->IsRef == "342" && l->CptLib == l->IsLib;
    libelle.Font.Style = n.Font.Style = static_cast<uint8_t>(gras ? fsGras : 0);
    Imprimer = !LigneResultat(l->IsRef);
  };

  // The line's footer, on what its heading and rows kept.
  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandBasDeGroupe");
  pied.Height = 8;
  groupe.FooterBand = &pied;
  Placer2033B<TQRExpr>(pied, "QRExprTotal", 0, 1, 40, taGauche, true).Expression = [refPied] { return "Total " + *refPied; };
  Placer2033B<TQRExpr>(pied, "QRExprSommeN", 130, 1, 28, taDroite, true).Expression = [this] { return DeuxDecimales(FSommeN); };
  Placer2033B<TQRExpr>(pied, "QRExprTotSaisie", 160, 1, 30, taDroite, true).Expression = [this] {
    return DeuxDecimales(TotSaisie);
  };
  pied.BeforePrint = [refPied](TQRCustomBand&, bool& Imprimer) {
    Imprimer = !LigneResultat(*refPied) && *refPied != "342";
  };

  auto& basPage = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandBasPage");
  basPage.Height = 8;
  FCabinet = &Placer2033B<TQRLabel>(basPage, "QRLabelCabinet", 0, 2, 70, taGauche);
  auto& date = basPage.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate;
  date.Left = 80, date.Top = 2, date.Width = 25, date.Height = 5;
  auto& heure = basPage.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime;
  heure.Text = "- ";
  heure.Left = 106, heure.Top = 2, heure.Width = 22, heure.Height = 5;
  auto& page = basPage.Ajouter<TQRSysData>("QRSysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber;
  page.Text = "Page - ";
  page.Left = 160, page.Top = 2, page.Width = 30, page.Height = 5;
}

TIQRDetail_IS_2033B::TIQRDetail_IS_2033B(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}

TIQRDetail_IS_2033B::~TIQRDetail_IS_2033B() = default;

void TIQRDetail_IS_2033B::Preparer() {
  FFormulaire = std::make_unique<TFormulaire2033B>();
  FFiche = std::make_unique<TFormEditionDetailISFeuille2033B>();
  FFormulaire->ChargementRegroupement(false);
  RemplirTableEdition2033B(*FFormulaire);
  FLignes = FFiche->LancerEdition(diNeant);
}

void TIQRDetail_IS_2033B::Executer() {
  FPages.clear();
  if (FFiche == nullptr || !FLignes) return;
  FPages = PagesQuickRep(FFiche->Rapport());
}

void TIQRDetail_IS_2033B::Liberer() {
  FPages.clear();
  FLignes = false;
  FFiche.reset();
  FFormulaire.reset();
}

std::shared_ptr<const IPageEnregistree> TIQRDetail_IS_2033B::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionIS2033B() {
  EnregistrerClasseIntegrationQR("TIQRDetail_IS_2033B", [] { return std::make_unique<TIQRDetail_IS_2033B>(); });
}

}  // namespace kel
