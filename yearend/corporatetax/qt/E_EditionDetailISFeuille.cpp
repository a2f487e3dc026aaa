// The detail print of the fiscal result 2058-A (see E_EditionDetailISFeuille.h).
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille.h"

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
#include "yearend/corporatetax/addbacks/EditionIS2058A.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"
#include "yearend/corporatetax/qt/E_EditionISCalcul_IS.h"

namespace kel {

namespace {

const Currency Vide = MontantNonRenseigne;

bool ParmiCases(const std::string& Ref, std::initializer_list<const char*> Refs) {
  return std::any_of(Refs.begin(), Refs.end(), [&Ref](const char* R) { return Ref == R; });
}

// The boxes that print only their header: the accounting result, the totals and the fiscal result.
bool CaseTotal(const std::string& Ref) { return ParmiCases(Ref, {"WA", "WR", "WS", "XH", "XI", "XJ", "XN", "XO"}); }

std::string MontantOuVide(Currency M) {
  return M == Vide || M == Currency() ? std::string() : KELFormater::Nombre(M, ktcMonnetaire);
}
std::string Montant2(Currency M) { return KELFormater::Nombre(M == Vide ? Currency() : M, ktcMonnetaire); }

template <typename T>
T& Placer(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur, TAlignementTexte Alignement,
          bool Gras = false) {
  auto& l = Bande.Ajouter<T>(Nom);
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 5;
  l.Alignment = Alignement;
  l.Font.Taille = 8;
  if (Gras) l.Font.Style = fsGras;
  return l;
}

// The rate shares of box XA's lines at 1 % and 5 %, each rounded to the cent.
Currency PartsTauxXA() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      "SELECT IS_MT_SAIS, IS_TX_XA FROM IMPOT_SOCIETE WHERE IS_REF = 'XA' AND IS_ETAT = '2058-A' AND (IS_TX_XA = 1 OR "
      "IS_TX_XA = 5)");
  Currency s;
  for (; !q->Eof(); q->Next())
    s += KELFormater::ArrondiMonnetaire(q->FieldByName("IS_MT_SAIS").AsCurrency().EnDouble() *
                                        q->FieldByName("IS_TX_XA").AsInteger() / 100);
  return s;
}

}  // namespace

TFormEditionDetailISFeuille::TFormEditionDetailISFeuille(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionDetailISFeuille");
  setWindowTitle(QString::fromUtf8("Edition détail du résultat fiscal 2058-A"));
  FctCode = "RGIS";
  Construire();
  DefinirQuickRep(QuickRepDetailIS);
}

TFormEditionDetailISFeuille::~TFormEditionDetailISFeuille() = default;

const TLigneEditionDetailIS* TFormEditionDetailISFeuille::Courante() const {
  if (FLignes.empty()) return nullptr;
  if (FIndex < 0) return &FLignes.front();
  return &FLignes[std::min(static_cast<size_t>(FIndex), FLignes.size() - 1)];
}

bool TFormEditionDetailISFeuille::CaseImprimee(const std::string& Ref) const { return Ref != "WG" || FImposition == 'S'; }

bool TFormEditionDetailISFeuille::LancerEdition(TDestinationImpression TypeLancement) {
  FLignes.clear();
  FImposition = ImpositionDossier();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  if (KELBdd::ExisteTable(temp, "TMP_ED_IS")) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        temp, "SELECT IS_REF, CPT_CODE, CPT_LIB, IS_LIB, IS_CODE_EC, N, MT_SAISIE FROM TMP_ED_IS ORDER BY CODE_ED_IS");
    for (; !q->Eof(); q->Next()) {
      const auto montant = [&q](const char* Champ) {
        const TField& f = q->FieldByName(Champ);
        return f.IsNull() ? Vide : f.AsCurrency();
      };
      FLignes.push_back({q->FieldByName("IS_REF").AsString(), q->FieldByName("CPT_CODE").AsString(),
                         q->FieldByName("CPT_LIB").AsString(), q->FieldByName("IS_LIB").AsString(),
                         q->FieldByName("IS_CODE_EC").AsString(), montant("N"), montant("MT_SAISIE")});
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

void TFormEditionDetailISFeuille::Construire() {
  TQuickRep& r = QuickRepDetailIS;
  r.Name = "QuickRepDetailIS";
  r.PrintIfEmpty = false;
  r.ReportTitle = "Edition du détail du résultat fiscal 2058-A";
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
  Placer<TQRLabel>(entete, "QRLabelTitre", 0, 2, 190, taCentre, true).Caption = "Edition du détail du résultat fiscal 2058-A";
  FPeriode = &Placer<TQRLabel>(entete, "QRLabelPeriode", 0, 9, 190, taCentre);
  FDossier = &Placer<TQRLabel>(entete, "QRLabelDossier", 0, 15, 120, taGauche);
  Placer<TQRLabel>(entete, "QRLabelCompte", 0, 23, 25, taGauche, true).Caption = "N° Compte";
  Placer<TQRLabel>(entete, "QRLabelLibelle", 27, 23, 90, taGauche, true).Caption = "Libellé";
  Placer<TQRLabel>(entete, "QRLabelMontant", 130, 23, 28, taDroite, true).Caption = "Montant";
  Placer<TQRLabel>(entete, "QRLabelRetenu", 160, 23, 30, taDroite, true).Caption = "Montant saisi / retenu";

  // The box's header: its code, its information amount and label. Its code is kept for the footer, which
  // prints once the report has moved on to the next box's first row.
  auto refPied = std::make_shared<std::string>();
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupIS");
  groupe.Height = 7;
  groupe.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->IsRef; };
  auto& code = Placer<TQRExpr>(groupe, "QRExprCase", 0, 1, 15, taGauche, true);
  auto& cerfa = Placer<TQRLabel>(groupe, "QRLabelRefCerfa", 100, 1, 25, taGauche, true);
  cerfa.Caption = "Réf CERFA";
  auto& info = Placer<TQRExpr>(groupe, "QRExprInfo", 17, 1, 110, taGauche, true);
  auto& infoMontant = Placer<TQRExpr>(groupe, "QRExprInfoMontant", 160, 1, 30, taDroite, true);
  code.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->IsRef; };
  info.Expression = [this] {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr) return std::string();
    if (l->IsRef == "WA") return std::string("Bénéfice comptable de l'exercice");
    if (l->IsRef == "WR") return std::string("Total 1");
    if (l->IsRef == "WS") return std::string("Perte comptable de l'exercice");
    if (l->IsRef == "XH") return std::string("Total 2");
    return l->IsLib;
  };
  infoMontant.Expression = [this] {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr || !CaseTotal(l->IsRef)) return std::string();
    return (l->IsRef == "XN" || l->IsRef == "XO") ? Montant2(l->N) : MontantOuVide(l->N);
  };
  groupe.BeforePrint = [this, &cerfa, refPied](TQRCustomBand&, bool& Imprimer) {
    const TLigneEditionDetailIS* l = Courante();
    TotSaisie = Currency();
    FSommeN = Currency();
    if (l == nullptr) return;
    *refPied = l->IsRef;
    cerfa.Enabled = l->IsRef == "WQ" || l->IsRef == "XG";
    Imprimer = CaseImprimee(l->IsRef) &&
               !((l->IsRef == "XI" || l->IsRef == "XJ") && (l->N == Vide || l->N == Currency()));
  };

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  auto& compte = Placer<TQRExpr>(detail, "QRExprCompte", 0, 0, 25, taGauche);
  auto& libelle = Placer<TQRExpr>(detail, "QRExprLibelle", 27, 0, 70, taGauche);
  Placer<TQRExpr>(detail, "QRExprCodeEC", 100, 0, 15, taGauche).Expression = [this] {
    return Courante() == nullptr ? std::string() : Courante()->CodeEC;
  };
  Placer<TQRExpr>(detail, "QRExprN", 130, 0, 28, taDroite).Expression = [this] {
    return Courante() == nullptr ? std::string() : MontantOuVide(Courante()->N);
  };
  Placer<TQRExpr>(detail, "QRExprRetenu", 160, 0, 30, taDroite).Expression = [this] {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr) return std::string();
    return l->MtSaisie != Vide ? Montant2(l->MtSaisie) : MontantOuVide(l->N);
  };
  compte.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->Compte; };
  libelle.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->CptLib; };
  detail.BeforePrint = [this, &compte, &libelle](TQRCustomBand&, bool& Imprimer) {
    const TLigneEditionDetailIS* l = Courante();
    if (l == nullptr) return;
    if (l->N != Vide) FSommeN += l->N;
    TotSaisie += l->MtSaisie != Vide ? l->MtSaisie : (l->N == Vide ? Currency() : l->N);
    const bool gras = (l->IsRef == "K7" || l->IsRef == "XF") && l->CptLib == l->IsLib;
    compte.Font.Style = libelle.Font.Style = static_cast<uint8_t>(gras ? fsGras : 0);
    Imprimer = !CaseTotal(l->IsRef) && CaseImprimee(l->IsRef);
  };

  // The box's footer, on what its header and details kept.
  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCase");
  pied.Height = 8;
  groupe.FooterBand = &pied;
  auto& total = Placer<TQRExpr>(pied, "QRExprTotal", 0, 1, 40, taGauche, true);
  total.Expression = [refPied] { return "Total " + *refPied; };
  Placer<TQRExpr>(pied, "QRExprSommeN", 130, 1, 28, taDroite, true).Expression = [this] { return Montant2(FSommeN); };
  Placer<TQRExpr>(pied, "QRExprTotSaisie", 160, 1, 30, taDroite, true).Expression = [this] { return Montant2(TotSaisie); };
  // Box XA: its rate shares and what remains, on a line of their own under the totals.
  auto& parts = Placer<TQRExpr>(pied, "QRExprPartsXA", 100, 7, 90, taDroite, true);
  auto partsXA = std::make_shared<Currency>();
  parts.Expression = [this, partsXA] {
    return "- " + Montant2(*partsXA) + " = " + Montant2(TotSaisie - *partsXA);
  };
  pied.BeforePrint = [this, refPied, partsXA, &parts](TQRCustomBand& Sender, bool& Imprimer) {
    const std::string& ref = *refPied;
    Imprimer = !CaseTotal(ref) && ref != "XF" && ref != "K7" && CaseImprimee(ref);
    parts.Enabled = ref == "XA";
    Sender.Height = ref == "XA" ? 14 : 8;
    if (ref == "XA") *partsXA = PartsTauxXA();
  };

  auto& basPage = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandBasPage");
  basPage.Height = 8;
  FCabinet = &Placer<TQRLabel>(basPage, "QRLabelCabinet", 0, 2, 70, taGauche);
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

TIQRDetail_IS_2058A::TIQRDetail_IS_2058A(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}

TIQRDetail_IS_2058A::~TIQRDetail_IS_2058A() = default;

void TIQRDetail_IS_2058A::Preparer() {
  FFormulaire = std::make_unique<TFormulaire2058A>();
  FFiche = std::make_unique<TFormEditionDetailISFeuille>();
  FFormulaire->ChargementRegroupement(false);
  RemplirTableEdition2058A(*FFormulaire);
  FLignes = FFiche->LancerEdition(diNeant);
}

void TIQRDetail_IS_2058A::Executer() {
  FPages.clear();
  if (FFiche == nullptr || !FLignes) return;
  FPages = PagesQuickRep(FFiche->Rapport());
}

void TIQRDetail_IS_2058A::Liberer() {
  FPages.clear();
  FLignes = false;
  FFiche.reset();
  FFormulaire.reset();
}

std::shared_ptr<const IPageEnregistree> TIQRDetail_IS_2058A::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionsIS() {
  EnregistrerClasseIntegrationQR("TIQRDetail_IS_2058A", [] { return std::make_unique<TIQRDetail_IS_2058A>(); });
  EnregistrerEditionsCalculIS();
}

}  // namespace kel
