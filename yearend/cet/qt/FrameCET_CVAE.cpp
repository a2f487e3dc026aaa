#include "yearend/cet/qt/FrameCET_CVAE.h"
#include "foundation/KELDateHeure.h"
#include "yearend/cet/qt/AttenteCET.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELInfosFenetre.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/U_ControleBalanceGL.h"
#include "edi/qt/F_EDIPAYE.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "accounting/ValeursRevision.h"
#include "foundation/KELChaine.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "yearend/cet/AcomptesCVAE.h"
#include "yearend/cet/ParametresCET.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/cet/qt/BoutonsEcritureCET.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "yearend/cet/DeclarationsCVAE.h"
#include "yearend/cet/FormulairesCET.h"
#include "yearend/cet/GroupeCVAE.h"
#include "yearend/cet/qt/F_CET_Acompte.h"
#include "yearend/cet/qt/F_CET_EditionCVAE.h"
#include "reports/RemplacerDieseEtats.h"

namespace kel {

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }
QString U(const char* S) { return QString::fromUtf8(S); }

const char* const AideTeledeclaration =
    "Information télédéclaration\r\n\r\nLa déclaration 1329-DEF se dépose au titre d'une année civile N entre le jj/04/N+1 et "
    "le 30/09/N+1.\r\nExemple :\r\nL'année 2024 et cessation en 2025, se déposent depuis le 03/04/2025, date d'ouverture de "
    "la procédure Edi paiement Millésime 2025\r\nL'année 2025 pourra se déposer à compter du jj/04/2026, date d'ouverture de "
    "la procédure Edi paiement Millésime 2026";

std::string AideGroupe(bool Integre) {
  const std::string ou = Integre ? "soit dans l'DAZ gestion IS soit dans la plaquette"
                                 : "dans l'DAZ CET, onglet CVAE, par le bouton \"CA Groupe\"";
  return "Le chiffre d'affaires de référence du groupe, en matière de CVAE, se calcule depuis le dossier Mère, " + ou +
         ", lors de la création des extra comptables en fermeture de l'écran \"Liste des sociétés membres\".\r\nCet extra "
         "comptable (code : CVAE_CH_GR) correspond au cumul de la ligne \"GX - chiffre d'affaires de référence CVAE\" de "
         "l'ensemble des imprimés E des sociétés du groupe y compris le dossier Mère plus les dossiers ajoutés ayant leur "
         "chiffre d'affaires saisi sur l'onglet \"2059E\".\r\nDepuis la CVAE 2018 le CA du groupe est à prendre en compte "
         "pour le calcul du taux, que le groupe soit en intégration fiscale ou pas.";
}

void Surligner(QWidget* W, bool Oui) { W->setStyleSheet(Oui ? "background-color: #FFFF80;" : QString()); }

// The results of the two pages: name, caption, page (1: "Calcul Cotisation", 2: "Provision"), with cents.
struct TResultatAffiche {
  const char* Nom;
  const char* Libelle;
  int Page;
  bool Centimes;
};
const TResultatAffiche ResultatsAffiches[] = {
    {"CARef", "Chiffre d'affaires de référence", 1, true},
    {"VARetenu", "Valeur ajoutée retenue", 1, false},
    {"TauxImposition", "Taux d'imposition", 1, true},
    {"Cotisation", "Cotisation", 1, false},
    {"Abattement", "Abattement", 1, false},
    {"CotisApAbatt", "Cotisation après abattement", 1, false},
    {"CotisExoReduc", "Cotisation après Exo et Réduc", 1, false},
    {"CotisMini", "Cotisation minimum", 1, false},
    {"TaxeAdd", "Taxe additionnelle", 1, false},
    {"FraisGestion", "Frais de gestion", 1, false},
    {"ContribComplementaire", "Contribution complémentaire", 1, false},
    {"CotisTotal", "Cotisation totale", 1, false},
    {"CotisationTotale", "Cotisation totale", 2, false},
    {"PartCotisPer", "Part de la cotisation sur la période", 2, false},
    {"ChargePayer", "Charge à payer", 2, false},
    {"ChargeConstAva", "Charge constatée d'avance", 2, false},
};

Currency ValeurResultat(const TResultatCVAE& R, const std::string& Nom) {
  static const std::map<std::string, Currency TResultatCVAE::*> champs = {
      {"CARef", &TResultatCVAE::CARef},
      {"VARetenu", &TResultatCVAE::VARetenu},
      {"TauxImposition", &TResultatCVAE::TauxImposition},
      {"Cotisation", &TResultatCVAE::Cotisation},
      {"Abattement", &TResultatCVAE::Abattement},
      {"CotisApAbatt", &TResultatCVAE::CotisApAbatt},
      {"CotisExoReduc", &TResultatCVAE::CotisExoReduc},
      {"CotisMini", &TResultatCVAE::CotisMini},
      {"TaxeAdd", &TResultatCVAE::TaxeAdd},
      {"FraisGestion", &TResultatCVAE::FraisGestion},
      {"ContribComplementaire", &TResultatCVAE::ContribComplementaire},
      {"CotisTotal", &TResultatCVAE::CotisTotal},
      {"CotisationTotale", &TResultatCVAE::CotisationTotale},
      {"PartCotisPer", &TResultatCVAE::PartCotisPer},
      {"ChargePayer", &TResultatCVAE::ChargePayer},
      {"ChargeConstAva", &TResultatCVAE::ChargeConstAva},
  };
  return R.*champs.at(Nom);
}

// Exercise N from its start to the revision date (to its end without one), and the four before.
TPeriodes PeriodesLiasseCVAE(TDateTime Debut, TDateTime Fin) {
  TPeriodes p;
  p[0] = TPeriode{Debut, Fin};
  for (int32_t k = 1; k < 5; ++k) p[k] = TPeriode{DebutExerciceNMoins(k), FinExerciceNMoins(k)};
  return p;
}

TDateTime FinPeriodeN() { return DateRevision() != 0 ? DateRevision() : FinExercice(); }

}  // namespace

TFrameCET_CVAE::TFrameCET_CVAE(QWidget* Parent) : TFrame(Parent) {
  setObjectName("FrameCET_CVAE");
  auto* principal = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControlCVAE");
  principal->addWidget(PageControl, 1);

  // ---- "VA et CA"
  auto* vaca = new QWidget(PageControl);
  auto* g = new QGridLayout(vaca);
  const auto nom = [](const char* Prefixe, int k) { return QString::fromStdString(Prefixe + std::to_string(k + 1)); };
  const char* const captions[3] = {"Année civile fin ex N", "Année civile fin ex - 12 mois", "Année civile fin ex - 24 mois"};
  for (int k = 0; k < 3; ++k) {
    LabelAnnee[k] = new QLabel(vaca);
    LabelAnnee[k]->setObjectName(nom("LabelAnneFinEXN", k));
    LabelAnnee[k]->setToolTip(U(captions[k]));
    g->addWidget(LabelAnnee[k], 0, k + 1);
    LabelPeriode[k] = new QLabel(vaca);
    LabelPeriode[k]->setObjectName(nom("LabelPeriode", k));
    g->addWidget(LabelPeriode[k], 1, k + 1);
    LabelEnCoursDepot[k] = new QLabel(U("Année en cours de dépôt"), vaca);
    LabelEnCoursDepot[k]->setObjectName(nom("LabelEnCoursDepot", k));
    g->addWidget(LabelEnCoursDepot[k], 2, k + 1);
  }
  ImageInfoTeledeclaration = new QLabel("i", vaca);
  ImageInfoTeledeclaration->setObjectName("ImageInfoTeledeclaration");
  ImageInfoTeledeclaration->setToolTip(U(AideTeledeclaration));
  g->addWidget(ImageInfoTeledeclaration, 0, 0);
  LabelArretActivite = new QLabel(U("Arrêt d'activité"), vaca);
  LabelArretActivite->setObjectName("LabelArretActivite");
  g->addWidget(LabelArretActivite, 1, 0);
  int ligne = 3;
  const auto montants = [&](const char* Libelle, const char* Prefixe, std::array<TEditMonnaie*, 3>& Edits) {
    g->addWidget(new QLabel(U(Libelle), vaca), ligne, 0);
    for (int k = 0; k < 3; ++k) {
      Edits[k] = new TEditMonnaie(vaca);
      Edits[k]->setObjectName(nom(Prefixe, k));
      Edits[k]->SetVideAZero(true);
      g->addWidget(Edits[k], ligne, k + 1);
    }
    ++ligne;
  };
  montants("Valeur ajoutée produite", "DBEditMonnaieCVAE_VA_N", EditVA);
  montants("Chiffre d'affaires", "DBEditMonnaieCVAE_CA_N", EditCA);
  XPBitBtnImprimeEVA = new QPushButton("...", vaca);
  XPBitBtnImprimeEVA->setObjectName("XPBitBtnImprimeEVA");
  g->addWidget(XPBitBtnImprimeEVA, ligne - 2, 4);
  XPBitBtnImprimeECA = new QPushButton("...", vaca);
  XPBitBtnImprimeECA->setObjectName("XPBitBtnImprimeECA");
  g->addWidget(XPBitBtnImprimeECA, ligne - 1, 4);
  LabelGroupe = new QLabel(U("Chiffre d'affaires de référence du\ngroupe ramené à 12 mois le cas échéant"), vaca);
  LabelGroupe->setObjectName("LabelGroupe");
  g->addWidget(LabelGroupe, ligne, 0);
  ImageInfoGroupe = new QLabel("?", vaca);
  ImageInfoGroupe->setObjectName("ImageInfoGroupe");
  g->addWidget(ImageInfoGroupe, ligne, 4);
  for (int k = 0; k < 3; ++k) {
    EditCAGR[k] = new TEditMonnaie(vaca);
    EditCAGR[k]->setObjectName(nom("DBEditMonnaieCVAE_CAGR_N", k));
    EditCAGR[k]->SetVideAZero(true);
    g->addWidget(EditCAGR[k], ligne, k + 1);
  }
  ++ligne;
  g->addWidget(new QLabel(U("Nombre de mois"), vaca), ligne, 0);
  auto* chiffres = new QRegularExpressionValidator(QRegularExpression("\\d{0,2}"), this);
  // A month edit and its up-down button in one cell; the button follows what the edit holds.
  const auto mois = [&](QLineEdit*& E, QSpinBox*& S, const QString& Nom, const QString& NomUpDown, int Ligne, int Colonne) {
    E = new QLineEdit(vaca);
    E->setObjectName(Nom);
    E->setValidator(chiffres);
    S = new QSpinBox(vaca);
    S->setObjectName(NomUpDown);
    S->setRange(0, 99);
    S->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    S->setFocusPolicy(Qt::NoFocus);
    S->setFixedWidth(18);
    auto* cellule = new QHBoxLayout;
    cellule->setSpacing(0);
    cellule->addWidget(E);
    cellule->addWidget(S);
    g->addLayout(cellule, Ligne, Colonne);
    connect(E, &QLineEdit::textChanged, S, [S](const QString& Texte) {
      const QSignalBlocker bloque(S);
      S->setValue(Texte.toInt());
    });
    connect(S, &QSpinBox::valueChanged, this, [this, E](int V) {
      if (FChargement) return;
      E->setText(QString::number(V));
      ExecuterActionFenetre([this] { QuitterMois(); });
    });
  };
  for (int k = 0; k < 3; ++k) mois(EditCARef[k], UpDownCARef[k], nom("EditCARefN", k), nom("UpDownCARefN", k), ligne, k + 1);
  ++ligne;
  montants("Exonération CFE/CVAE", "DBEditMonnaieCVAE_CFE_N", EditCFE);
  montants("Autres exonérations", "DBEditMonnaieCVAE_EXO_N", EditEXO);
  montants("Réductions supplémentaires", "DBEditMonnaieCVAE_REDUC_SUPP_N", EditREDUC);
  g->addWidget(new QLabel(U("Proratisé sur"), vaca), ligne, 0);
  for (int k = 0; k < 2; ++k) mois(EditNbrMois[k], UpDownNbMois[k], nom("EditNbrMoisN", k), nom("UpDownNbMoisN", k), ligne, k + 1);
  LabelProratiseN_1 = new QLabel(U("/ 12 mois"), vaca);
  LabelProratiseN_1->setObjectName("LabelProratiseN_1");
  g->addWidget(LabelProratiseN_1, ligne, 3);
  ++ligne;
  g->addWidget(new QLabel(U("Acompte versé ou paiement cotisation"), vaca), ligne, 0);
  for (int k = 0; k < 2; ++k) {
    EditAcompte[k] = new TEditMonnaie(vaca);
    EditAcompte[k]->setObjectName(nom("DBEditMonnaieCVAE_ACOMPTE_VER_N", k));
    EditAcompte[k]->SetVideAZero(true);
    g->addWidget(EditAcompte[k], ligne, k + 1);
  }
  {
    auto* b = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
      XPBitBtnAcompteVerse[k] = new QPushButton("...", vaca);
      XPBitBtnAcompteVerse[k]->setObjectName(nom("XPBitBtnAcompteVerseN", k));
      b->addWidget(XPBitBtnAcompteVerse[k]);
    }
    g->addLayout(b, ligne, 3);
  }
  ++ligne;
  XPBitBtnRecupVA = new QPushButton(U("Récup. VA"), vaca);
  XPBitBtnRecupVA->setObjectName("XPBitBtnRecupVA");
  XPBitBtnRecupCA = new QPushButton(U("Récup. CA"), vaca);
  XPBitBtnRecupCA->setObjectName("XPBitBtnRecupCA");
  g->addWidget(XPBitBtnRecupVA, ligne, 1);
  g->addWidget(XPBitBtnRecupCA, ligne, 2);
  PageControl->addTab(vaca, "VA et CA");

  // ---- "Calcul Cotisation" and "Provision"
  auto* calcul = new QWidget(PageControl);
  auto* gc = new QGridLayout(calcul);
  calcul->setToolTip(U("Si votre chiffre d'affaires de référence est inférieur à 500 000 €,  vous n'avez pas de cotisation à verser."));
  auto* provision = new QWidget(PageControl);
  auto* gp = new QGridLayout(provision);
  for (int k = 0; k < 2; ++k) {
    LabelPeriodeProvision[k] = new QLabel(provision);
    LabelPeriodeProvision[k]->setObjectName(nom("LabelPeriodeProvision", k));
    gp->addWidget(LabelPeriodeProvision[k], 0, k + 1);
  }
  int lc = 0, lp = 1;
  for (const TResultatAffiche& r : ResultatsAffiches) {
    QWidget* page = r.Page == 1 ? calcul : provision;
    QGridLayout* grille = r.Page == 1 ? gc : gp;
    int& l = r.Page == 1 ? lc : lp;
    FLibellesResultats[r.Nom] = new QLabel(U(r.Libelle), page);
    grille->addWidget(FLibellesResultats[r.Nom], l, 0);
    std::array<QLabel*, 3> labels{};
    for (int k = 0; k < (r.Page == 1 ? 3 : 2); ++k) {
      labels[k] = new QLabel(page);
      labels[k]->setObjectName(Q(std::string("LabelMonnaie") + r.Nom + std::to_string(k + 1)));
      labels[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grille->addWidget(labels[k], l, k + 1);
    }
    FResultats[r.Nom] = labels;
    ++l;
  }
  LabelInfoCotisationMin = new QLabel(calcul);
  LabelInfoCotisationMin->setObjectName("LabelInfoCotisationMin");
  LabelInfoCotisationMin->setWordWrap(true);
  gc->addWidget(LabelInfoCotisationMin, lc, 0, 1, 4);
  PageControl->addTab(calcul, "Calcul Cotisation");
  PageControl->addTab(provision, "Provision");

  // ---- Buttons
  auto* boutons = new QHBoxLayout;
  XPBitBtnEcriture = new QPushButton(U("Ecriture"), this);
  XPBitBtnEcriture->setObjectName("XPBitBtnEcriture");
  CreerMenuEcritureCET(this, XPBitBtnEcriture, MenuEcriture, MenuItemCreation, MenuItemRapprochement);
  XPBitBtnVisuEcr = new QPushButton(U("Visu. Ecr."), this);
  XPBitBtnVisuEcr->setObjectName("XPBitBtnVisuEcr");
  XPBitBtnSuppEcr = new QPushButton(U("Suppr. Ecr."), this);
  XPBitBtnSuppEcr->setObjectName("XPBitBtnSuppEcr");
  XPBitBtnEdition = new QPushButton(U("Edition"), this);
  XPBitBtnEdition->setObjectName("XPBitBtnEdition");
  XPBitBtnAcompte = new QPushButton(U("&Acomptes..."), this);
  XPBitBtnAcompte->setObjectName("XPBitBtnAcompte");
  XPBitBtnGenerationEDI1329DEF = new QPushButton(U("Gén. EDI"), this);
  XPBitBtnGenerationEDI1329DEF->setObjectName("XPBitBtnGenerationEDI1329DEF");
  XPBitBtnGenerationEDI1329DEF->setToolTip(U("Génération EDI 1329-DEF"));
  boutons->addWidget(XPBitBtnGenerationEDI1329DEF);
  PopupMenuEdition = new QMenu(this);
  MenuItemCerfaE = PopupMenuEdition->addAction(U("Imprimé E"));
  MenuItemCerfa1330 = PopupMenuEdition->addAction(U("Déclaration 1330-CVAE"));
  PopupMenuEdition->addSeparator();
  MenuItem1329DEF = PopupMenuEdition->addAction(U("Déclaration 1329-DEF"));
  PopupMenuEdition->addSeparator();
  MenuItemCVAE = PopupMenuEdition->addAction(U("Récapitulatif CVAE"));
  XPBitBtnEdition->setMenu(PopupMenuEdition);
  XPBitBtnRecupCAGroupe = new QPushButton(U("CA Groupe"), this);
  XPBitBtnRecupCAGroupe->setObjectName("XPBitBtnRecupCAGroupe");
  for (QPushButton* b : {XPBitBtnEcriture, XPBitBtnVisuEcr, XPBitBtnSuppEcr, XPBitBtnEdition, XPBitBtnAcompte, XPBitBtnRecupCAGroupe})
    boutons->addWidget(b);
  boutons->addStretch();
  principal->addLayout(boutons);

  // ---- Events
  const auto montant = [this](TEditMonnaie* E, const std::string& Colonne) {
    connect(E, &QLineEdit::editingFinished, this, [this, E, Colonne] { ExecuterActionFenetre([&] { QuitterMontant(E, Colonne); }); });
  };
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    if (k > 0) {
      montant(EditVA[k], "CVAE_VA_N" + n);
      montant(EditCA[k], "CVAE_CA_N" + n);
    }
    montant(EditCAGR[k], "CVAE_CAGR_N" + n);
    montant(EditCFE[k], "CVAE_CFE_N" + n);
    montant(EditEXO[k], "CVAE_EXO_N" + n);
    montant(EditREDUC[k], "CVAE_REDUC_SUPP_N" + n);
    connect(EditCARef[k], &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { QuitterMois(); }); });
  }
  // Leaving the instalments of N shows again which paid field differs from the analysis's ticked total.
  connect(EditAcompte[0], &QLineEdit::editingFinished, this, [this] {
    ExecuterActionFenetre([this] {
      if (FChargement) return;
      QuitterMontant(EditAcompte[0], "CVAE_ACOMPTE_VER_N1");
      ControlerAcomptesCoches();
    });
  });
  for (int k = 0; k < 2; ++k) {
    if (k > 0) montant(EditAcompte[k], "CVAE_ACOMPTE_VER_N" + std::to_string(k + 1));
    connect(EditNbrMois[k], &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { QuitterMois(); }); });
  }
  // Enter posts the field (its editingFinished) and moves to the next control.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    connect(e, &QLineEdit::returnPressed, this, [this] { KELInfosFenetre::FocaliserSuivant(this, true); });
  connect(EditVA[0], &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { QuitterVACAN1(true); }); });
  connect(EditCA[0], &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { QuitterVACAN1(false); }); });
  connect(XPBitBtnRecupVA, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnRecupVAClick(); }); });
  connect(XPBitBtnRecupCA, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnRecupCAClick(); }); });
  connect(MenuItemCreation, &QAction::triggered, this, [this] {
    Ecriture = true;
    ExecuterActionFenetre([this] { SousAttenteCET("AttenteEcriture", [this] { Generer(); }); });
  });
  connect(MenuItemRapprochement, &QAction::triggered, this, [this] {
    Ecriture = false;
    ExecuterActionFenetre([this] { SousAttenteCET("AttenteEcriture", [this] { Generer(); }); });
  });
  connect(XPBitBtnVisuEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnVisuEcrClick(); }); });
  connect(XPBitBtnSuppEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnSuppEcrClick(); }); });
  for (QPushButton* b : XPBitBtnAcompteVerse)
    connect(b, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnAcompteVerseNClick(); }); });
  MontrerAnalyse = [](TFormORI_AnaCptCharge& A) { A.ShowModal(); };
  connect(MenuItemCVAE, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { XPBitBtnEditionClick(); }); });
  connect(MenuItem1329DEF, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItem1329DEFClick(); }); });
  connect(PopupMenuEdition, &QMenu::aboutToShow, this, [this] { ExecuterActionFenetre([this] { PopupMenuEditionPopup(); }); });
  connect(XPBitBtnGenerationEDI1329DEF, &QPushButton::clicked, this,
          [this] { ExecuterActionFenetre([this] { XPBitBtnGenerationEDI1329DEFClick(); }); });
  // The 1329-DEF pages: their "REPORT=" cells store the computed balance.
  FPrevisualisation1329DEF = std::make_unique<TPrevisualisation>();
  FModificationFDP1329DEF = std::make_unique<TModificationFDP>();
  FPrevisualisation1329DEF->SetZoom(67);
  FPrevisualisation1329DEF->ETitreEtatGED("Déclaration 1329-DEF");
  FPrevisualisation1329DEF->Moniteur().ModeInteraction = false;
  FPrevisualisation1329DEF->Moniteur().SurApresChargement = [](TFormPrev& M) {
    TListeImpressionVRE& liste = M.ListeImpressionVRE();
    for (int i = 0; i < liste.Count(); ++i) {
      TListeComposants& composants = liste.Elements(i).IVRE->Composants();
      for (int c = 1; c <= composants.NbComposants(); ++c)
        if (auto* calcul = dynamic_cast<TCCalcul*>(composants.LComposant(c)); calcul && calcul->Code().find("REPORT=") != std::string::npos)
          calcul->SurCalculer = [](TCChampDynamique& Champ) { TMagasinFormulaireCET(Table1329DEF).EnregistrerReport(Champ, ""); };
    }
  };
  FPrevisualisation1329DEF->Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) {
    TPeriodes periodes{};
    RemplirPeriodesExercices(periodes);
    RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
  };
  FModificationFDP1329DEF->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] { ExecuterActionChamp(*FModificationFDP1329DEF, B.Instructions, MillesimeLiasse, 0); });
  };
  MontrerApercu = [](TPrevisualisation& Apercu) {
    Apercu.Previsualiser();
    Apercu.RafraichirEtats();
  };
  MontrerEDIPAYE = [](TFormEDIPAYE& F) { F.AfficherFeuilleEDIPAYE(); };
  MillesimeLiasse = MillesimeEtats("1329DEF1");
  connect(MenuItemCerfaE, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { AfficherImprimeE(false); }); });
  for (QPushButton* b : {XPBitBtnImprimeEVA, XPBitBtnImprimeECA})
    connect(b, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { AfficherImprimeE(true); }); });
  connect(MenuItemCerfa1330, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemCerfa1330Click(); }); });
  // The pages of form E and of the 1330-CVAE: the editor's marker gone, "MILLESIME" the layout year.
  FPrevisualisationE = std::make_unique<TPrevisualisation>();
  FModificationFDPE = std::make_unique<TModificationFDP>();
  FModificationFDPE->Feuille().SurRafraichissement = [this](TCModification& F) { ExecuterActionFenetre([this, &F] { EnregistrerChampsImprimeE(F); }); };
  FModificationFDPE->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] { ExecuterActionChamp(*FModificationFDPE, B.Instructions, MillesimeLiasse, FinExercice()); });
  };
  FPrevisualisation1330 = std::make_unique<TPrevisualisation>();
  FModificationFDP1330 = std::make_unique<TModificationFDP>();
  FModificationFDP1330->Feuille().SurRafraichissement = [](TCModification& F) {
    ExecuterActionFenetre([&F] {
      TListeComposants& rubriques = F.ListeRubriques();
      for (int i = 1; i <= rubriques.NbComposants(); ++i)
        if (auto* r = dynamic_cast<TCRubrique*>(rubriques.LComposant(i)); r != nullptr && r->Modifie()) EnregistrerLigne1330CVAE(r->CleDeFusion());
    });
  };
  FModificationFDP1330->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] { ExecuterActionChamp(*FModificationFDP1330, B.Instructions, MillesimeLiasse, FinExercice()); });
  };
  for (TPrevisualisation* p : {FPrevisualisationE.get(), FPrevisualisation1330.get()}) {
    const bool form1330 = p == FPrevisualisation1330.get();
    p->SetZoom(form1330 ? -1 : 67);
    p->Moniteur().SurEvaluerDynas = [this, form1330](TFormPrev&, TCChampDynamique& Champ) {
      // Form E is headed by the periods its figures were computed over, the 1330-CVAE by the exercises.
      TPeriodes periodes{};
      if (form1330) RemplirPeriodesExercices(periodes);
      else periodes = PeriodesLiasseCVAE(DebutExercice(), FinPeriodeN());
      RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
      if (Champ.Code() == "MILLESIME") Champ.SetEnChaine(std::to_string(MillesimeLiasse));
      // The 1330-CVAE is dated by the period its figures were computed over.
      if (form1330 && Champ.Code() == "DATE_DEB_N") Champ.SetEnChaine(DateToStr(FDebut1330));
      if (form1330 && Champ.Code() == "DATE_FIN_N") Champ.SetEnChaine(DateToStr(FFin1330));
    };
    // A reference the pages do not find is a booklet condition of the layout year.
    p->Moniteur().SurRefsNonTrouvees = [this](const std::string& Valeur) {
      return TGenerationES::EvaluerConditionPlaquette(Valeur, MillesimeLiasse).EnDouble();
    };
  }
  FPrevisualisationE->Moniteur().SurApresChargement = [](TFormPrev& M) {
    TListeImpressionVRE& liste = M.ListeImpressionVRE();
    for (int i = 0; i < liste.Count(); ++i) {
      TListeComposants& composants = liste.Elements(i).IVRE->Composants();
      for (int c = 1; c <= composants.NbComposants(); ++c)
        if (auto* label = dynamic_cast<TCXLabel*>(composants.LComposant(c))) label->Caption = StringReplace(label->Caption, "#EDITEUR", "", rfReplaceAll);
    }
  };
  FPrevisualisation1330->Moniteur().SurApresChargementEtat = [](TFormPrev& M) {
    RemplacerDieseEtats(M.ListeImpressionVRE(), [](int i) { return Format("°%.3d", i + 1); });
  };
  DemanderNombrePages = [this](std::string& Reponse) {
    bool ok = false;
    const QString t = QInputDialog::getText(this, U("Nombre de pages pour la 1330-CVAE"), U("Nombre de pages"), QLineEdit::Normal,
                                            QString::fromStdString(Reponse), &ok);
    Reponse = t.toStdString();
    return ok;
  };
  connect(XPBitBtnAcompte, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnAcompteClick(); }); });
  connect(XPBitBtnRecupCAGroupe, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnRecupCAGroupeClick(); }); });
  MontrerAcomptes = [](TFormCET_Acompte& F) { F.exec(); };
}

TFrameCET_CVAE::~TFrameCET_CVAE() = default;

QLabel* TFrameCET_CVAE::Resultat(const std::string& Nom, int Colonne) const {
  return FResultats.at(Nom).at(static_cast<size_t>(Colonne));
}

void TFrameCET_CVAE::FrameEnter() {
  // The layout year of the forms as the reports directory holds them now.
  MillesimeLiasse = MillesimeEtats("1329DEF1");
  FColonnes = AfficherPeriodesColonnes(CalendrierDossierCVAE());
  PageControl->setCurrentIndex(0);
  XPBitBtnRecupVA->setVisible(!FColonnes.Colonne1Active);
  XPBitBtnRecupCA->setVisible(!FColonnes.Colonne1Active);
  const bool groupe = EstMereGroupe() || EstFilialeGroupe();
  LabelGroupe->setVisible(groupe);
  // "CA Groupe" and its hint mark: the parent, or a member company whose record names its parent dossier.
  const bool recuperation = EstMereGroupe() || (EstFilialeGroupe() && !LireCodeDossierMere().empty());
  ImageInfoGroupe->setVisible(recuperation);
  ImageInfoGroupe->setToolTip(U(AideGroupe(EstMereIntegree() || EstFilialeIntegree()).c_str()));
  for (TEditMonnaie* e : EditCAGR) e->setVisible(groupe);
  XPBitBtnRecupCAGroupe->setVisible(recuperation);
  CreerLigneCVAE();
  const int32_t an = KELDateHeure::Annee(FinExercice());
  for (int k = 0; k < 3; ++k) {
    LabelAnnee[k]->setText(QString::number(an - k));
    const TPeriodeColonneCVAE& c = FColonnes.Colonnes[k];
    LabelPeriode[k]->setText(Q(c.Ligne2.empty() ? c.Ligne1 : c.Ligne1 + "\n" + c.Ligne2));
  }
  const bool arret = ArretActiviteDossierCVAE();
  LabelArretActivite->setVisible(arret);
  const std::array<int32_t, 3> annees = {an, an - 1, an - 2};
  const std::string depot = AnneeEnCoursDeDepot(arret, an, annees);
  for (int k = 0; k < 3; ++k)
    LabelEnCoursDepot[k]->setVisible(annees[k] == 2025 || std::to_string(annees[k]) == depot);
  for (QWidget* w : {static_cast<QWidget*>(EditVA[0]), static_cast<QWidget*>(EditCA[0]), static_cast<QWidget*>(EditCAGR[0]),
                     static_cast<QWidget*>(EditCFE[0]), static_cast<QWidget*>(EditEXO[0]), static_cast<QWidget*>(EditREDUC[0]),
                     static_cast<QWidget*>(EditCARef[0]), static_cast<QWidget*>(EditNbrMois[0]),
                     static_cast<QWidget*>(UpDownCARef[0]), static_cast<QWidget*>(UpDownNbMois[0]),
                     static_cast<QWidget*>(EditAcompte[0]), static_cast<QWidget*>(XPBitBtnImprimeEVA),
                     static_cast<QWidget*>(XPBitBtnImprimeECA), static_cast<QWidget*>(XPBitBtnRecupCAGroupe)})
    w->setEnabled(FColonnes.Colonne1Active);
  for (auto& [nom, labels] : FResultats)
    if (labels[0] != nullptr) labels[0]->setEnabled(FColonnes.Colonne1Active);
  EditNbrMois[1]->setVisible(FColonnes.AffichageProratiserN_1);
  UpDownNbMois[1]->setVisible(FColonnes.AffichageProratiserN_1);
  LabelProratiseN_1->setVisible(FColonnes.AffichageProratiserN_1);
  EditAcompte[1]->setEnabled(FColonnes.AcompteN2Actif);
  LabelPeriodeProvision[0]->setText(Q(FColonnes.PeriodeProvisionN));
  LabelPeriodeProvision[1]->setText(Q(FColonnes.PeriodeProvisionN_1));
  ChargerLigne();
  CalculCVAE();
  // Unattended, no question on the booklet figures.
  if (FColonnes.Colonne1Active && !FGenAuto) ControlerVACALiasse();
  ControlerAcomptesCoches();
  ActualiserBoutons();
  const bool frais = KELDateHeure::Annee(DebutExercice()) < 2023;
  FLibellesResultats.at("FraisGestion")->setVisible(frais);
  for (QLabel* l : FResultats.at("FraisGestion"))
    if (l != nullptr) l->setVisible(frais);
}

void TFrameCET_CVAE::ChargerLigne() {
  FChargement = true;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CET_CVAE");
  q->First();
  const auto mt = [&](const std::string& C) { return q->Eof() ? Currency() : q->FieldByName(C).AsCurrency(); };
  const auto mois = [&](const std::string& C) {
    return q->Eof() || q->FieldByName(C).IsNull() ? QString("0") : QString::number(q->FieldByName(C).AsInteger());
  };
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    EditVA[k]->SetMontant(mt("CVAE_VA_N" + n));
    EditCA[k]->SetMontant(mt("CVAE_CA_N" + n));
    EditCAGR[k]->SetMontant(mt("CVAE_CAGR_N" + n));
    EditCFE[k]->SetMontant(mt("CVAE_CFE_N" + n));
    EditEXO[k]->SetMontant(mt("CVAE_EXO_N" + n));
    EditREDUC[k]->SetMontant(mt("CVAE_REDUC_SUPP_N" + n));
    EditCARef[k]->setText(mois("CVAE_CA_REF_PRO_N" + n));
    if (k < 2) {
      EditNbrMois[k]->setText(mois("CVAE_PRORATA_N" + n));
      EditAcompte[k]->SetMontant(mt("CVAE_ACOMPTE_VER_N" + n));
    }
  }
  MtValeurAjoutee = EditVA[0]->Montant();
  MtChiffreAffaire = EditCA[0]->Montant();
  FChargement = false;
}

void TFrameCET_CVAE::CalculCVAE() {
  LabelInfoCotisationMin->setVisible(false);
  FEntrees = LireEntreesCVAE(FColonnes.AffichageProratiserN_1);
  for (int k = 0; k < 3; ++k) FEntrees.Colonnes[k].MoisCARef = EditCARef[k]->text().toStdString();
  for (int k = 0; k < 2; ++k) FEntrees.MoisPeriode[k] = EditNbrMois[k]->text().toStdString();
  FCalcul = CalculerCVAE(FEntrees);
  EnregistrerCotisationsCVAE(FCalcul);
  AfficherResultats();
  ActualiserBoutons();
}

void TFrameCET_CVAE::AfficherResultats() {
  for (const TResultatAffiche& r : ResultatsAffiches) {
    for (int k = 0; k < (r.Page == 1 ? 3 : 2); ++k) {
      const Currency v = ValeurResultat(FCalcul.Colonnes[static_cast<size_t>(k)], r.Nom);
      std::string texte;
      if (std::string(r.Nom) == "TauxImposition")
        texte = TexteTauxImpositionCVAE(v);
      else
        texte = KELFormater::Nombre(v, r.Centimes ? ktcMonnetaire : ktcMonnetaireSansCts);
      FResultats.at(r.Nom)[static_cast<size_t>(k)]->setText(Q(texte));
    }
  }
  LabelInfoCotisationMin->setText(Q(FCalcul.MessageCotisationMin));
  LabelInfoCotisationMin->setVisible(!FCalcul.MessageCotisationMin.empty());
}

void TFrameCET_CVAE::EcrireMontant(const std::string& Colonne, Currency Montant) {
  CreerLigneCVAE();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "UPDATE CET_CVAE SET " + Colonne + " = :MT", false);
  q->ParamByName("MT").SetAsCurrency(Montant);
  q->ExecSQL();
  CompleterZerosCVAE();
}

void TFrameCET_CVAE::QuitterMontant(TEditMonnaie* Edit, const std::string& Colonne) {
  if (FChargement) return;
  Edit->Valider();
  // An amount left as shown keeps what the row holds (the edit shows it to the cent).
  if (Edit->MontantChange()) {
    EcrireMontant(Colonne, Edit->Montant());
    Edit->MontantEnregistre();
  }
  CalculCVAE();
}

void TFrameCET_CVAE::QuitterVACAN1(bool VA) {
  if (FChargement) return;
  TEditMonnaie* e = VA ? EditVA[0] : EditCA[0];
  e->Valider();
  if (!e->MontantChange()) {
    CalculCVAE();
    return;
  }
  const Currency v = e->Montant();
  EcrireMontant(VA ? "CVAE_VA_N1" : "CVAE_CA_N1", v);
  e->MontantEnregistre();
  Currency& avant = VA ? MtValeurAjoutee : MtChiffreAffaire;
  const Currency liasse = VA ? MtValeurAjouteePlaquette : MtChiffreAffairePlaquette;
  if (v != avant && v != liasse) {
    const std::string q = Format("Le montant saisie %s sur N est différent du montant de la liasse, voulez-vous le mettre à jour ?",
                                 VA ? "de la valeur ajoutée" : "du chiffre d'affaires");
    if (KelMessageDlg::Afficher(q, mtConfirmation, mbYesNo) == mrYes) {
      e->SetMontant(liasse);
      EcrireMontant(VA ? "CVAE_VA_N1" : "CVAE_CA_N1", liasse);
      Surligner(e, false);
    } else {
      Surligner(e, true);
    }
  }
  avant = e->Montant();
  CalculCVAE();
}

void TFrameCET_CVAE::QuitterMois() {
  if (FChargement) return;
  std::array<std::string, 3> ref;
  std::array<std::string, 2> per;
  for (int k = 0; k < 3; ++k) {
    if (EditCARef[k]->text().isEmpty()) EditCARef[k]->setText("0");
    ref[k] = EditCARef[k]->text().toStdString();
  }
  for (int k = 0; k < 2; ++k) {
    if (EditNbrMois[k]->text().isEmpty()) EditNbrMois[k]->setText("0");
    per[k] = EditNbrMois[k]->text().toStdString();
  }
  EnregistrerNbMoisCVAE(ref, per);
  CalculCVAE();
}

void TFrameCET_CVAE::ControlerVACALiasse() {
  const TRegroupementsCVAE r = RegroupementsDossierCVAE();
  const auto controler = [&](const std::string& Code, bool VA) {
    if (Code.empty()) return;
    const Currency liasse = CalculerRegroupementLiasse(Code, true);
    (VA ? MtValeurAjouteePlaquette : MtChiffreAffairePlaquette) = liasse;
    TEditMonnaie* e = VA ? EditVA[0] : EditCA[0];
    if (e->Montant() == liasse) return;
    const std::string q = Format("Le montant saisi %s sur N%s est différent du montant de la liasse, voulez-vous le mettre à jour ?",
                                 VA ? "de la valeur ajoutée" : "du chiffre d'affaires", "");
    if (KelMessageDlg::Afficher(q, mtConfirmation, mbYesNo) == mrYes) {
      e->SetMontant(liasse);
      EcrireMontant(VA ? "CVAE_VA_N1" : "CVAE_CA_N1", liasse);
      (VA ? MtValeurAjoutee : MtChiffreAffaire) = liasse;
      CalculCVAE();
      Surligner(e, false);
    } else {
      Surligner(e, true);
    }
  };
  controler(r.VA, true);
  controler(r.CA, false);
}

void TFrameCET_CVAE::XPBitBtnRecupVAClick() {
  const TRegroupementsCVAE r = RegroupementsDossierCVAE();
  if (r.VA.empty()) return;
  EcrireMontant("CVAE_VA_N2", CalculerRegroupementLiasse(r.VA, true));
  ChargerLigne();
  CalculCVAE();
}

void TFrameCET_CVAE::XPBitBtnRecupCAClick() {
  const TRegroupementsCVAE r = RegroupementsDossierCVAE();
  if (r.CA.empty()) return;
  EcrireMontant("CVAE_CA_N2", CalculerRegroupementLiasse(r.CA, true));
  ChargerLigne();
  CalculCVAE();
}

void TFrameCET_CVAE::ActualiserBoutons() {
  const bool ecritures = EcrituresCVAEExistent();
  if (!ecritures && XPBitBtnSuppEcr->hasFocus()) XPBitBtnEdition->setFocus();
  XPBitBtnVisuEcr->setEnabled(ecritures);
  XPBitBtnSuppEcr->setEnabled(ecritures);
  const int f = ColonneDepot();
  const bool valeurs = f >= 0 && (FEntrees.Colonnes[f].VA != Currency() || FEntrees.Colonnes[f].CA != Currency() ||
                                  FEntrees.Colonnes[f].CAGR != Currency());
  XPBitBtnGenerationEDI1329DEF->setEnabled(KELBdd::CompterNbEnregTable("DB_D_REVISION", Table1329DEF) > 0 && valeurs &&
                                           !ConnexionCollaborateur().AccesClientComptaEntWeb());
}

namespace {

// The CET's tax charge roots for the analysis, one line each in the settings, ";" between them.
std::string RacinesAcomptesCET() {
  return StringReplace(StringReplace(LireValeurDossierTexte(TableParametresCET, "CET_PARAM_IMPOT_TP", nullptr, FiltreParametresCET()),
                                     "\r\n", ";", rfReplaceAll),
                       "\n", ";", rfReplaceAll);
}

}  // namespace

void TFrameCET_CVAE::SurlignerAcompte(int Colonne, bool Oui) {
  TEditMonnaie* e = EditAcompte.at(static_cast<size_t>(Colonne));
  e->setProperty("CouleurTheme", Oui ? CouleurEcartCocheCET : "");
  QPalette couleurs = e->palette();
  couleurs.setColor(QPalette::Base, Oui ? CouleurQt(TGestionCouleur::StringToColorVR(CouleurEcartCocheCET)) : palette().color(QPalette::Base));
  e->setPalette(couleurs);
}

void TFrameCET_CVAE::ControlerAcomptesCoches() {
  const std::string racines = RacinesAcomptesCET();
  const std::pair<int, const char*> colonnes[] = {{0, "TMP_N"}, {1, "TMP_N_1"}};
  for (const auto& [k, colonne] : colonnes)
    SurlignerAcompte(k, CalculerTotalTmpORI("ORI_CET", colonne, "#CET", racines) != EditAcompte[static_cast<size_t>(k)]->Montant());
}

void TFrameCET_CVAE::XPBitBtnAcompteVerseNClick() {
  const std::string racines = RacinesAcomptesCET();
  {
    TFormORI_AnaCptCharge analyse(this);
    // Its totals and the ticks it keeps on closing are those of the CET's reference.
    analyse.RefORI = "ORI_CET";
    analyse.CodeEta = "#CET";
    analyse.FiltreAutreInfo = "#CET";
    analyse.MAJEntrerTable("ORI_CET", racines);
    MontrerAnalyse(analyse);
  }
  // N-1 then N: a ticked total unlike the typed amount is asked about.
  const std::pair<int, const char*> annees[] = {{1, "TMP_N_1"}, {0, "TMP_N"}};
  for (const auto& [k, colonne] : annees) {
    const TMontantCocheCET r =
        ComparerMontantCocheCET(k == 0, CalculerTotalTmpORI("ORI_CET", colonne, "#CET", racines), EditAcompte[k]->Montant());
    if (r.MisAJour) {
      EditAcompte[k]->SetMontant(r.Montant);
      EcrireMontant("CVAE_ACOMPTE_VER_N" + std::to_string(k + 1), r.Montant);
    }
    SurlignerAcompte(k, r.Surligne);
  }
  ChargerLigne();
  CalculCVAE();
}

void TFrameCET_CVAE::AfficherImprimeE(bool Interaction) {
  const TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  const TImprimeECVAE e = ImprimeECVAE(d.PR_CODE, d.DOS_IMP, d.DOS_REG_FISC, Interaction);
  if (e.Fichier.empty()) return;
  const std::string fichier = ParametrageCommun().RepEtat + "/" + std::to_string(MillesimeLiasse) + "/" + e.Fichier;
  TGenerationES g;  // without progress: every grouping computed, the result table written
  g.FNomTable = "TMP_CVAE_ETAT";
  g.FMillesime = MillesimeLiasse;
  g.SetPeriodes(PeriodesLiasseCVAE(DebutExercice(), FinPeriodeN()));
  for (const std::string& c : TMagasinFormulaireCET::ClesPage(fichier)) g.FListeRegroup.push_back(c);
  g.Executer();
  TPrevisualisation& p = *FPrevisualisationE;
  p.Moniteur().ModeInteraction = e.Interaction;
  p.Moniteur().FenetreFDP = e.Interaction ? FModificationFDPE.get() : nullptr;
  p.ViderListeEtats();
  p.AjouterEtat("Détermination de la valeur ajoutée produite au cours de l'exercice", fichier + ";DB_TEMP;TMP_CVAE_ETAT");
  MontrerApercu(p);
  // Unattended, no question on the booklet figures.
  if (FColonnes.Colonne1Active && !FGenAuto) ControlerVACALiasse();
}

void TFrameCET_CVAE::EnregistrerChampsImprimeE(TCModification& Feuille) {
  const TDateTime revision = DateRevision();
  int a = 0, m = 0, j = 0;
  DecodeDate(revision, a, m, j);
  const int32_t mois = revision != 0 && revision != FinExercice() ? m : 0;
  TListeComposants& rubriques = Feuille.ListeRubriques();
  for (int i = 1; i <= rubriques.NbComposants(); ++i)
    if (auto* r = dynamic_cast<TCRubrique*>(rubriques.LComposant(i)); r != nullptr && r->Modifie()) {
      const bool texte = r->ChampDeFusion() == "TEXTE";
      EnregistrerChampModifieCVAE("TMP_CVAE_ETAT", r->CleDeFusion(), mois, texte, r->EnChaine(),
                                  texte ? Currency() : Currency::DepuisDouble(r->EnDecimal()));
    }
}

void TFrameCET_CVAE::MenuItemCerfa1330Click() {
  const int minimum = PagesMinimum1330CVAE(static_cast<int>(KELBdd::CompterNbEnregTable("DB_D_REVISION", "CET_ETABLISSEMENT")));
  std::string reponse = std::to_string(minimum);
  if (!DemanderNombrePages(reponse)) return;
  std::string message;
  const int pages = NombrePages1330CVAE(reponse, minimum, message);
  if (!message.empty()) KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
  if (pages >= 0) Generer1330CVAE(pages);
}

void TFrameCET_CVAE::Generer1330CVAE(int NbPages) {
  TPrevisualisation& p = *FPrevisualisation1330;
  p.Moniteur().FenetreFDP = FModificationFDP1330.get();
  p.ViderListeEtats();
  p.ETitreEtatGED("Déclaration 1330-CVAE");
  p.SetWindowState(Qt::WindowMaximized);
  {
    TGenererEcritureAssistant gen;
    gen.AfficherMessageTermine = false;
    gen.CreerTableTemporaire();
    if (AjouterEtablissements1330CVAE(gen) > 0) gen.Generer(false);
  }
  if (NbPages <= 0) return;
  const std::string fichier = ParametrageCommun().RepEtat + "/" + std::to_string(MillesimeLiasse) + "/1330CVAE#-1.vre";
  // The period of the column being filed, of column 1 when none is; exercise N when that column has none.
  const int f = ColonneDepot() >= 0 ? ColonneDepot() : 0;
  TDateTime debut = DebutExercice(), fin = FinPeriodeN();
  if (FColonnes.Colonnes[f].Deb != 0 && FColonnes.Colonnes[f].Fin != 0) {
    debut = FColonnes.Colonnes[f].Deb;
    fin = FColonnes.Colonnes[f].Fin;
  }
  FDebut1330 = debut;
  FFin1330 = fin;
  TGenerationES g;
  g.FNomTable = "TMP_CVAE_1330";
  g.FMillesime = MillesimeLiasse;
  g.SetPeriodes(PeriodesLiasseCVAE(debut, fin));
  const std::vector<std::string> cles = TMagasinFormulaireCET::ClesPage(fichier);
  for (int i = 1; i <= NbPages; ++i) {
    for (const std::string& c : cles) g.FListeRegroup.push_back(Cle1330CVAE(c, i));
    p.AjouterEtat("1330-CVAE", fichier + ";DB_TEMP;TMP_CVAE_1330");
  }
  g.Executer();
  MontrerApercu(p);
}

int TFrameCET_CVAE::ColonneDepot() const {
  const int32_t an = KELDateHeure::Annee(FinExercice());
  const std::array<int32_t, 3> annees = {an, an - 1, an - 2};
  return ColonneEnCoursDeDepot(AnneeEnCoursDeDepot(ArretActiviteDossierCVAE(), an, annees), annees);
}

void TFrameCET_CVAE::PopupMenuEditionPopup() {
  const TMenuEditionCVAE m = MenuEditionCVAE(FCalcul, ColonneDepot(), FColonnes.Colonne1Active);
  MenuItem1329DEF->setEnabled(m.Declaration1329DEF);
  MenuItemCerfa1330->setEnabled(m.Declaration1330);
}

void TFrameCET_CVAE::MenuItem1329DEFClick() {
  const int f = ColonneDepot();
  const std::string question = Question1329DEF(FCalcul, f);
  if (!question.empty() && KelMessageDlg::Afficher(question, mtWarning, mbYesNo) != mrYes) return;
  TDonnees1329DEF d;
  d.MillesimeLiasse = MillesimeLiasse;
  d.ColonneDepot = f;
  d.AnneeDepot = f >= 0 ? std::to_string(FEntrees.Colonnes[f].Annee) : std::string();
  d.ArretActivite = ArretActiviteDossierCVAE();
  d.FinN = FinExercice();
  Ecrire1329DEF(d, FEntrees, FCalcul);
  TPrevisualisation& p = *FPrevisualisation1329DEF;
  p.Moniteur().FenetreFDP = FModificationFDP1329DEF.get();
  p.ViderListeEtats();
  const std::vector<std::string> pages = Pages1329DEF(MillesimeLiasse);
  const char* noms[] = {"1329DEF1", "1329DEF2", "1329DEF3"};
  for (size_t k = 0; k < pages.size(); ++k) p.AjouterEtat(noms[k], pages[k] + ";DB_D_REVISION;" + Table1329DEF);
  MontrerApercu(p);
  ActualiserBoutons();
}

void TFrameCET_CVAE::XPBitBtnGenerationEDI1329DEFClick() {
  if (KELVerificationSignaletique::SirenIDSP(CodeCabinetEnCours(), CodeDossierEnCours())) {
    KelMessageDlg::Afficher("L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !", mtWarning, mbOKSeul);
    return;
  }
  const TPaiement1329DEF paiement = Paiement1329DEF(FinExercice());
  TFormEDIPAYE f(this);
  f.APayer = paiement.APayer;
  f.TypGen = "DEF";
  f.DateGen = paiement.DateGen;
  f.DateFin = paiement.DateFin;
  MontrerEDIPAYE(f);
}

bool TFrameCET_CVAE::VerificationPourGenerationAutomatique() {
  FMessageVerification = VerifierGenerationCVAE(ProvisionCVAE(FEntrees, FCalcul));
  return FMessageVerification.empty();
}

void TFrameCET_CVAE::Generer() {
  TOptionsGenerationCVAE o;
  o.Ecriture = Ecriture;
  o.GenAuto = FGenAuto;
  o.SaisieAnaAuto = FGenAuto;
  FORIGenRetour = GenererEcritureCVAE(ProvisionCVAE(FEntrees, FCalcul), o, FMessageVerification);
  ActualiserBoutons();
}

void TFrameCET_CVAE::XPBitBtnVisuEcrClick() {
  const int32_t code = EcritureAVisualiserCVAE();
  if (code > 0) VisualiserEcritureORI(code);
}

void TFrameCET_CVAE::XPBitBtnSuppEcrClick() {
  if (KelMessageDlg::Afficher("Confirmez-vous la suppression de l'écriture comptable de la CVAE ?", mtConfirmation, mbYesNo) == mrYes)
    SupprimerEcrituresCVAE();
  ActualiserBoutons();
}

void TFrameCET_CVAE::XPBitBtnEditionClick() {
  static std::unique_ptr<TFormCET_EditionCVAE> edition;
  edition = std::make_unique<TFormCET_EditionCVAE>();
  edition->LancerEdition(diPrevu);
}

void TFrameCET_CVAE::XPBitBtnAcompteClick() {
  if (!FFormAcompte) FFormAcompte = std::make_unique<TFormCET_Acompte>(this);
  FFormAcompte->Donnees.References = ReferencesAcompteCVAE(FEntrees, FCalcul, FColonnes);
  FFormAcompte->FormShow();
  MontrerAcomptes(*FFormAcompte);
}

void TFrameCET_CVAE::XPBitBtnRecupCAGroupeClick() {
  std::string message, erreurListe;
  bool refus = false;
  RecupererCAGroupeCVAE(FEmpecherRecupCaGrp, message, erreurListe, &refus);
  if (!erreurListe.empty()) KelMessageDlg::Afficher(erreurListe, mtInformation, mbOKSeul);
  // The two refusals are warnings; a failure in the parent dossier is an error.
  if (!message.empty()) KelMessageDlg::Afficher(message, refus ? mtWarning : mtError, mbOKSeul);
  ChargerLigne();
  CalculCVAE();
}

}  // namespace kel
