// The reconciliation of the doubtful receivables with the books (see F_RappComptaDouteux.h).
#include "yearend/doubtful/qt/F_RappComptaDouteux.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

namespace {

constexpr double LargeurRappDtx = 190;
constexpr const char* TitresRappDtx[4] = {"", "Compta", "Clients douteux", "Ecart"};

std::string MontantRappDtx(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// The four cells of a row; the title and section rows have no figure.
std::array<std::string, 4> CellulesRappDtx(const std::array<TLigneRappCreance, 10>& Lignes, size_t Ligne) {
  if (Ligne == 0) return {TitresRappDtx[0], TitresRappDtx[1], TitresRappDtx[2], TitresRappDtx[3]};
  const TLigneRappCreance& l = Lignes[Ligne];
  if (!l.Chiffres) return {l.Libelle, "", "", ""};
  return {l.Libelle, MontantRappDtx(l.Compta), MontantRappDtx(l.Douteux), MontantRappDtx(l.Ecart)};
}

}  // namespace

TFormEditionAsRappComptaDouteux::TFormEditionAsRappComptaDouteux(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsRappComptaDouteux");
  FctCode = "RCDO";
  EnteteAuto = false;
  FRapport.Name = "QuickRepRappComptaDouteux";
  FRapport.ReportTitle = "Rapprochement Compta / Clients douteux";
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FImprimer && FLigne < static_cast<int>(FLignes.size());
  };
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
  const auto cellule = [this](size_t Colonne) {
    return [this, Colonne] {
      return FLigne >= 0 && FLigne < 10 ? CellulesRappDtx(FLignes, static_cast<size_t>(FLigne))[Colonne] : std::string();
    };
  };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 26;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRLabel& titre = qr::Libelle(entete, "QRLabelTitre", "Rapprochement Compta / Clients douteux", 0, 6, LargeurRappDtx, taCentre, 12, fsGras);
  titre.Height = 6;
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 13, LargeurRappDtx, taCentre);
  qr::Expression(entete, "QRLabelMonnaie",
                 [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); }, 0, 18,
                 LargeurRappDtx, taCentre);
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRStringsBand");
  detail.Height = 5;
  qr::Expression(detail, "QRLabelCol0", cellule(0), 0, 0.5, 100);
  qr::Expression(detail, "QRLabelCol1", cellule(1), 102, 0.5, 28, taDroite);
  qr::Expression(detail, "QRLabelCol2", cellule(2), 132, 0.5, 28, taDroite);
  qr::Expression(detail, "QRLabelCol3", cellule(3), 162, 0.5, 28, taDroite);
  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  AjouterNumeroPage(basPage, LargeurRappDtx).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormEditionAsRappComptaDouteux::~TFormEditionAsRappComptaDouteux() = default;

bool TFormEditionAsRappComptaDouteux::Charger() {
  FLignes = CalculerRapprochementCreances();
  FImprimer = CreancesEnregistrees();
  return FImprimer;
}

TFormRappComptaDouteux::TFormRappComptaDouteux(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRappComptaDouteux");
  setWindowTitle("Rapprochement compta / Clients douteux");
  Grille = new QTableWidget(10, 4, this);
  Grille->setObjectName("StringGridRapprochement");
  Grille->horizontalHeader()->hide();
  Grille->verticalHeader()->hide();
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setFocusPolicy(Qt::NoFocus);
  Grille->setColumnWidth(0, 260);
  for (int c = 1; c < 4; ++c) Grille->setColumnWidth(c, 90);
  BtnEdition = new QPushButton("&Edition...", this);
  BtnEdition->setObjectName("BtnEdition");
  BtnEdition->setAutoDefault(false);
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  BtnFermer->setDefault(true);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BtnEdition, &QPushButton::clicked, this, [] {
    TFormEditionAsRappComptaDouteux edition;
    edition.Charger();
    edition.PrevisualiserModal();
  });
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BtnEdition);
  b->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Grille);
  l->addLayout(b);
  resize(560, 260);
  ApresCreation();
}

int TFormRappComptaDouteux::ShowModal() { return ExecuterModal(*this); }

void TFormRappComptaDouteux::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  BtnFermer->setFocus();
  const std::array<TLigneRappCreance, 10> lignes = CalculerRapprochementCreances();
  for (size_t r = 0; r < 10; ++r) {
    const std::array<std::string, 4> c = CellulesRappDtx(lignes, r);
    for (int k = 0; k < 4; ++k) {
      auto* it = new QTableWidgetItem(QString::fromStdString(c[static_cast<size_t>(k)]));
      if (k > 0 && r > 0) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(static_cast<int>(r), k, it);
    }
  }
}

TIQRAsDouteuxRappCompta::TIQRAsDouteuxRappCompta(std::string Lib, bool IntegrerListe) : TIQRFeuilleAssistant(std::move(Lib), IntegrerListe) {}
TIQRAsDouteuxRappCompta::~TIQRAsDouteuxRappCompta() = default;

void TIQRAsDouteuxRappCompta::Preparer() {
  FEdition = std::make_unique<TFormEditionAsRappComptaDouteux>();
  FLignes = FEdition->Charger();
}

void EnregistrerEditionsRappComptaDouteux() {
  EnregistrerClasseIntegrationQR("TIQRAsDouteuxRappCompta", [] { return std::make_unique<TIQRAsDouteuxRappCompta>(); });
}

}  // namespace kel
