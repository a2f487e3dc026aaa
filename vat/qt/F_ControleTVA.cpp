// The year-end VAT reconciliation assistant (see F_ControleTVA.h).
#include "vat/qt/F_ControleTVA.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "revision/ReportANouveauRapprochementTVA.h"
#include "vat/qt/F_ControleTVACompte.h"
#include "vat/qt/F_CoherenceTVA.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/F_ParamCompteTVA.h"
#include "vat/qt/F_ParamComptesHT.h"
#include "vat/qt/F_SelectEditionControleTVA.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/qt/F_TVACollecteeSurDebit.h"
#include "vat/qt/F_TVARecupSurBienServ.h"
#include "vat/qt/F_TVASoldesClients.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/ExtraComptableTVA.h"

namespace kel {

namespace {

// The flag comes from the customer accounts for the collected side and from the supplier accounts
// for the deductible one. Loading and printing both pass it through here, so a print covers the
// same nature of VAT as its tab.
TNatureTVA Nature(bool Encaissement) { return Encaissement ? TNatureTVA::ntEncaissement : TNatureTVA::ntDebit; }

// The control run without windows, as the generator makes it.
struct TSansFenetres : IFenetresControleTVA {
  // Answers as a user who accepts would, so the control never waits for a window when the
  // generator uses it.
  int AfficherErreursParametres(const std::vector<std::string>&) override { return mrOk; }
  void AfficherComptesEnErreur(TControleTVA&) override {}
};

}  // namespace

// Builds the widgets and their connections only. The three pages stay empty until ChargerFrames
// puts a frame in each, because the frames need data that is ready only once the control has run.
// The order of the pages matters: the code below tests index 0 for the collected side and index 1
// for the deductible side.
TFormControleTVA::TFormControleTVA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormControleTVA");
  setMinimumSize(1024, 748);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  auto* principal = new QVBoxLayout(this);
  PageControlTVA = new QTabWidget(this);
  PageControlTVA->setObjectName("PageControlTVA");
  TabSheetCollecte = new QWidget(PageControlTVA);
  TabSheetDebit = new QWidget(PageControlTVA);
  TabSheetSoldeClient = new QWidget(PageControlTVA);
  // ChargerFrames adds each frame through its page's layout(), which would be null without this.
  for (QWidget* t : {TabSheetCollecte, TabSheetDebit, TabSheetSoldeClient}) new QVBoxLayout(t);
  // The titles of the first two tabs are provisional; Montrer replaces them according to the
  // customer and supplier accounts.
  PageControlTVA->addTab(TabSheetCollecte, "TVA Collectée sur les débits");
  PageControlTVA->addTab(TabSheetDebit, "TVA à récupérer sur biens et services");
  PageControlTVA->addTab(TabSheetSoldeClient, "TVA collectée sur soldes clients");
  principal->addWidget(PageControlTVA, 1);
  auto* options = new QHBoxLayout();
  DBCheckBoxTP_RECUP_ORI_AUTO = new QCheckBox("Récupération automatique des données depuis les DAZ", this);
  DBCheckBoxTP_RECUP_ORI_AUTO->setObjectName("DBCheckBoxTP_RECUP_ORI_AUTO");
  CheckBoxEviterEcrInv = new QCheckBox("Eviter les écritures d'inventaire", this);
  CheckBoxEviterEcrInv->setObjectName("CheckBoxEviterEcrInv");
  CheckBoxEviterEcrInv->setChecked(true);
  CheckBoxEviterEcrInv->hide();
  options->addWidget(DBCheckBoxTP_RECUP_ORI_AUTO);
  options->addWidget(CheckBoxEviterEcrInv);
  options->addStretch();
  principal->addLayout(options);

  auto* bas = new QHBoxLayout();
  LabelEcrErreurs = new QLabel("Aucune écriture de produits en erreur", this);
  LabelEcrErreurs->setObjectName("LabelEcrErreurs");
  LabelEcrErreurs->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the mouse release is caught in eventFilter.
  LabelEcrErreurs->installEventFilter(this);
  XPBitBtnDifferences = new QPushButton("D&ifférence(s)...", this);
  XPBitBtnDifferences->setObjectName("XPBitBtnDifferences");
  XPBitBtnCoherenceTVA = new QPushButton("&Cohérence TVA...", this);
  XPBitBtnCoherenceTVA->setObjectName("XPBitBtnCoherenceTVA");
  CBoutonListeParam = new QPushButton("Paramétrage...", this);
  CBoutonListeParam->setObjectName("CBoutonListeParam");
  auto* param = new QMenu(CBoutonListeParam);
  MenuItemParametrageTVA = param->addAction("Paramétrage des comptes HT...");
  MenuItemParametrageComptes = param->addAction("Paramétrage des comptes...");
  CBoutonListeParam->setMenu(param);
  CBoutonListeImprimer = new QPushButton("Editions", this);
  CBoutonListeImprimer->setObjectName("CBoutonListeImprimer");
  auto* editions = new QMenu(CBoutonListeImprimer);
  MenuItemEdRecapHT = editions->addAction("Edition récap. HT...");
  MenuItemEdRecapHT->setVisible(false);
  MenuItemEdCoherenceTVA = editions->addAction("Edition &cohérence TVA...");
  editions->addSeparator();
  MenuItemEdTVAColSurEncaisst = editions->addAction("Rapprochement  (I2/I3)...");
  MenuItemEdTVARecup = editions->addAction("TVA à récupérer (I4)...");
  CBoutonListeImprimer->setMenu(editions);
  connect(MenuItemEdRecapHT, &QAction::triggered, this, [this] { tvaqt::Executer([this] { LancerEditionRecapHT(true); }); });
  connect(MenuItemEdCoherenceTVA, &QAction::triggered, this, [this] { tvaqt::Executer([this] { LancerEditionRecapHT(false); }); });
  connect(MenuItemEdTVAColSurEncaisst, &QAction::triggered, this, [this] { tvaqt::Executer([this] { LancerEditionRapprochement(); }); });
  connect(MenuItemEdTVARecup, &QAction::triggered, this, [this] { tvaqt::Executer([this] { LancerEditionRecupTVA(); }); });
  BoutonGED = new QPushButton("GED", this);
  BoutonGED->setObjectName("BoutonGED");
  BoutonGED->setMenu(new QMenu(BoutonGED));
  MenuItemOuvrirLaGed = BoutonGED->menu()->addAction("Ouvrir la GED...");
  connect(MenuItemOuvrirLaGed, &QAction::triggered, this, [] { tvaqt::Executer([] { OuvrirGEDRapprochementTVA(); }); });
  BitBtnDeclarations = new QPushButton("&Déclarations...", this);
  BitBtnDeclarations->setObjectName("BitBtnDeclarations");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  bas->addWidget(LabelEcrErreurs);
  bas->addStretch();
  for (QPushButton* b : {XPBitBtnDifferences, XPBitBtnCoherenceTVA, CBoutonListeParam, CBoutonListeImprimer, BoutonGED, BitBtnDeclarations,
                         BitBtnFermer})
    bas->addWidget(b);
  principal->addLayout(bas);

  // Each command shows its error and leaves the window open; the box of the automatic recovery goes back to the
  // stored value when it could not be written.
  using tvaqt::Executer;
  // Closing goes through done, which writes the changed amounts back before the window ends.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // Connected after the pages are added: QTabWidget emits currentChanged for its first page, and
  // the handler would then use the button and the label of the differences before they exist. The
  // temporary tables are read again before the extra-accounting amounts are shown and the error
  // label is worked out.
  connect(PageControlTVA, &QTabWidget::currentChanged, this, [this](int Index) {
    Executer([this, Index] {
      RafraichirTablesTemporaires();
      if (Index == 0 && FrameCollecteeSurDebit != nullptr) FrameCollecteeSurDebit->AfficherExtraCpt();
      if (Index == 1 && FrameRecupSurBienServ != nullptr) FrameRecupSurBienServ->AfficherExtraCpt();
      MettreAJourDifferences();
    });
  });
  // The control runs again after the returns window whatever was done there, since nothing is
  // asked of it about changes, unlike the two settings windows below.
  connect(BitBtnDeclarations, &QPushButton::clicked, this, [this] {
    Executer([this] {
      TFormAssistantTVA f(this);
      ExecuterModal(f);
      RafraichirControleTVA();
    });
  });
  connect(XPBitBtnCoherenceTVA, &QPushButton::clicked, this, [this] {
    if (ControleTVA == nullptr) return;
    Executer([this] {
      TFormCoherenceTVA f(this);
      // Only the second tab opens the deductible side; the customer balances tab, like the first,
      // opens the collected one.
      f.AfficherFeuille(*ControleTVA, PageControlTVA->currentWidget() == TabSheetDebit, this);
      // The inventory-entries option is held by TControleTVA itself and not by a window, so this
      // box is set again after a window that may have changed it.
      CheckBoxEviterEcrInv->setChecked(TControleTVA::AfficherEcrInv());
    });
  });
  connect(XPBitBtnDifferences, &QPushButton::clicked, this, [this] { Executer([this] { AfficherComptesEnErreur(); }); });
  // Bound to clicked, which setChecked does not emit: Montrer and the returns from other windows
  // can set the box without writing the option again or recomputing the differences.
  connect(CheckBoxEviterEcrInv, &QCheckBox::clicked, this, [this](bool Coche) {
    Executer([this, Coche] {
      TControleTVA::SetAfficherEcrInv(Coche);
      MettreAJourDifferences();
    });
  });
  connect(MenuItemParametrageTVA, &QAction::triggered, this, [this] {
    Executer([this] {
      TFormParamComptesHT f(this);
      f.ShowModal();
      // A new run of the control reloads all three tabs, so it is done only when the settings were
      // really changed.
      if (f.ModificationsEffectuees()) RafraichirControleTVA();
    });
  });
  connect(MenuItemParametrageComptes, &QAction::triggered, this, [this] {
    Executer([this] {
      TFormParamCompteTVA f(this);
      f.ShowModal();
      if (f.ModificationsEffectuees()) RafraichirControleTVA();
    });
  });
  connect(DBCheckBoxTP_RECUP_ORI_AUTO, &QCheckBox::clicked, this, [this](bool Coche) {
    const bool ecrit = ExecuterActionAvertie([Coche] {
      const std::string valeur = KELValSQLJet::Instance().Booleen(Coche);
      // An UPDATE on a table without a row would succeed and store nothing, so the first choice
      // made in a dossier inserts the row.
      if (KELBdd::ExisteClause("DB_D_REVISION", "PARAM_TVA", ""))
        KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET TP_RECUP_ORI_AUTO = " + valeur);
      else
        KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PARAM_TVA (TP_RECUP_ORI_AUTO) VALUES (" + valeur + ")");
    });
    // Coche is the state after the click, so its opposite is the one before it. setChecked does
    // not emit clicked, so putting the box back starts no second write.
    if (!ecrit) DBCheckBoxTP_RECUP_ORI_AUTO->setChecked(!Coche);
  });
}

TFormControleTVA::~TFormControleTVA() = default;

// Handles the click on the error label and leaves the other events to the base class. The label
// acts as a link only while it shows one of the two error texts compared here.
// MettreAJourDifferences copies that text from GererDifferences, so a change of wording there must
// be made here too, or the click does nothing.
bool TFormControleTVA::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == LabelEcrErreurs && Evenement->type() == QEvent::MouseButtonRelease) {
    const QString t = LabelEcrErreurs->text();
    if (t == "Ecritures de produits en erreur" || t == "Ecritures de charges en erreur")
      tvaqt::Executer([this] { AfficherComptesEnErreur(); });
    // The release on the label is consumed even when its text opens nothing.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// Reads the stored option at each call. A missing row or a null value counts as not automatic.
bool TFormControleTVA::RecuperationAuto() const {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TP_RECUP_ORI_AUTO FROM PARAM_TVA");
  q->First();
  return !q->Eof() && !q->Fields()[0]->IsNull() && q->Fields()[0]->AsBoolean();
}

// Runs in a fixed order: the carry-forward for the revision date, the control, then the tabs
// filled from it. The control belongs to this method and lives as long as the modal window; the
// ControleTVA member only borrows it.
void TFormControleTVA::AfficherFeuille() {
  {
    TReportANouveauRapprochementTVA report("DAZ : Rapprochement de TVA", false);
    report.InitialiserRevision(DateRevision());
  }
  // Used when FenetresControleTVA gives no implementation. It is declared before the control,
  // which receives it by reference, and so is destroyed after it.
  TFenetresControleTVAQt fenetresQt;
  IFenetresControleTVA* fenetres = FenetresControleTVA();
  auto controle = std::make_unique<TControleTVA>(fenetres != nullptr ? *fenetres : fenetresQt);
  ControleTVA = controle.get();
  // Clears the borrowed pointer on every way out, an exception included. Being declared after the
  // control, it is destroyed first, so the member never points to a deleted control. The methods
  // that use the member test it for null.
  struct TOublier {
    TControleTVA*& Pointeur;
    ~TOublier() { Pointeur = nullptr; }
  } oublier{ControleTVA};
  // The control did not go on: the window is not shown and the guard clears the pointer.
  if (!controle->ControlerTVA(false, false)) return;
  Montrer();
  ExecuterModal(*this);
}

// Sets what depends on the dossier, then loads the frames. The title, the boxes and the tab names
// are read again at each call, so nothing is kept from an earlier opening.
void TFormControleTVA::Montrer() {
  setWindowTitle(QString::fromStdString("Contrôle de TVA jusqu'au " + DateToStr(DateRevision())));
  CheckBoxEviterEcrInv->setChecked(TControleTVA::AfficherEcrInv());
  DBCheckBoxTP_RECUP_ORI_AUTO->setChecked(RecuperationAuto());
  BoutonGED->setVisible(!DataModuleBDDCommun().ModeAccesClient());
  // The same test gives the nature passed to the frame in ChargerFrames, so the title and the
  // content of a tab agree.
  PageControlTVA->setTabText(0, ExisteClientTVAEncaissement() ? "TVA collectée sur les encaissements"
                                                              : "TVA collectée sur les débits");
  PageControlTVA->setTabText(1, ExisteFournisseurTVAEncaissement() ? "TVA déductible sur les encaissements"
                                                                   : "TVA déductible sur les débits");
  ChargerFrames();
}

// Serves the first display and each refresh: a frame is created once, then only loaded again. The
// loading of the frames comes before the reading of the temporary tables, and the error label
// comes last.
void TFormControleTVA::ChargerFrames() {
  const bool recup = RecuperationAuto();
  if (FrameCollecteeSurDebit == nullptr) {
    FrameCollecteeSurDebit = new TFrameTVACollecteeSurDebit(TabSheetCollecte);
    TabSheetCollecte->layout()->addWidget(FrameCollecteeSurDebit);
  }
  FrameCollecteeSurDebit->AfficherFeuille(Nature(ExisteClientTVAEncaissement()), false, recup);
  if (FrameRecupSurBienServ == nullptr) {
    FrameRecupSurBienServ = new TFrameTVARecupSurBienServ(TabSheetDebit);
    TabSheetDebit->layout()->addWidget(FrameRecupSurBienServ);
  }
  FrameRecupSurBienServ->AfficherFeuille(Nature(ExisteFournisseurTVAEncaissement()), false, recup);
  if (FrameSoldesClients == nullptr) {
    FrameSoldesClients = new TFrameTVASoldesClients(TabSheetSoldeClient);
    TabSheetSoldeClient->layout()->addWidget(FrameSoldesClients);
  }
  // The balances are read from the control, so without one the frame is placed in its tab but not
  // filled.
  if (ControleTVA != nullptr) FrameSoldesClients->AfficherFeuille(*ControleTVA);
  RafraichirTablesTemporaires();
  MettreAJourDifferences();
}

// Does nothing outside AfficherFeuille, when no control is held. The result of the control is not
// tested: the window is already open, and its tabs are loaded again in either case.
void TFormControleTVA::RafraichirControleTVA() {
  if (ControleTVA == nullptr) return;
  ControleTVA->ControlerTVA(false, false);
  ChargerFrames();
}

// The print uses the nature of the tab, and the temporary tables are read again afterwards so that
// the tab shows their current content.
void TFormControleTVA::LancerEditionRapprochement() {
  if (FrameCollecteeSurDebit == nullptr) return;
  FrameCollecteeSurDebit->AfficherEdition(Nature(ExisteClientTVAEncaissement()), false);
  RafraichirTablesTemporaires();
}

void TFormControleTVA::LancerEditionRecupTVA() {
  if (FrameRecupSurBienServ == nullptr) return;
  FrameRecupSurBienServ->AfficherEdition(Nature(ExisteFournisseurTVAEncaissement()), false);
  RafraichirTablesTemporaires();
}

// Index 1 selects the deductible side; 0 and 2 both give the collected one.
void TFormControleTVA::LancerEditionRecapHT(bool Recap) {
  LancerSelectionEditionControleTVA(this, PageControlTVA->currentIndex() == 1, Recap);
  RafraichirTablesTemporaires();
}

// The frames may not exist yet, as this is also reached from a tab change or a print, hence the
// tests.
void TFormControleTVA::RafraichirTablesTemporaires() {
  if (FrameCollecteeSurDebit != nullptr) FrameCollecteeSurDebit->OuvrirTablesTemporaires();
  if (FrameRecupSurBienServ != nullptr) FrameRecupSurBienServ->OuvrirTablesTemporaires();
}

// The tab index is also the side given to GererDifferences, so only 0 and 1 may reach it. On the
// customer balances tab, index 2, the button and the label are hidden and the method stops there.
// When GererDifferences returns false, the label keeps its previous text and colour.
void TFormControleTVA::MettreAJourDifferences() {
  const int onglet = PageControlTVA->currentIndex();
  const bool visible = onglet == 0 || onglet == 1;
  XPBitBtnDifferences->setVisible(visible);
  LabelEcrErreurs->setVisible(visible);
  if (!visible || ControleTVA == nullptr) return;
  TControleTVA::TLibelleErreurs libelle;
  if (!ControleTVA->GererDifferences(onglet, libelle)) return;
  LabelEcrErreurs->setText(QString::fromStdString(libelle.Texte));
  LabelEcrErreurs->setStyleSheet(libelle.EnErreur ? "color: red; text-decoration: underline;" : "");
}

// Opens the accounts in error for all codes and both sides. The shared window is used again when
// it exists; otherwise a local one is made and destroyed on return.
void TFormControleTVA::AfficherComptesEnErreur() {
  if (ControleTVA == nullptr) return;
  TFormControleTVACompte* comptes = FormControleTVACompte;
  std::unique_ptr<TFormControleTVACompte> local;
  if (comptes == nullptr) {
    local = std::make_unique<TFormControleTVACompte>(this);
    comptes = local.get();
  }
  const QWidget* onglet = PageControlTVA->currentWidget();
  // The choice is written to PARAM_TVA and not to the window's field, because AfficherFeuille
  // called with true reads the field again from that table. On the deductible tab, a stored false
  // for hiding gives FAfficherComptes6 = true, so the charge accounts appear; the collected tab
  // does the reverse, and the third leaves the option as it is.
  if (onglet == TabSheetDebit && !comptes->FAfficherComptes6)
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET TP_MASQUER_COMPTES_CHARGES = " + KELValSQLJet::Instance().Booleen(false));
  else if (onglet == TabSheetCollecte && comptes->FAfficherComptes6)
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET TP_MASQUER_COMPTES_CHARGES = " + KELValSQLJet::Instance().Booleen(true));
  // A window used again may still hold the code and the side of an earlier opening; empty values
  // lift both filters.
  comptes->FTVACode.clear();
  comptes->FColDed.clear();
  comptes->AfficherFeuille(*ControleTVA, true);
  CheckBoxEviterEcrInv->setChecked(TControleTVA::AfficherEcrInv());
  RafraichirTablesTemporaires();
}

void TFormControleTVA::Fermer() {
  // The amounts changed on the first two tabs go into their extra-accounting rows, when those exist.
  if (FrameCollecteeSurDebit != nullptr) FrameCollecteeSurDebit->EnregistrerExtraCpt();
  if (FrameRecupSurBienServ != nullptr) FrameRecupSurBienServ->EnregistrerExtraCpt();
}

// Writing here and not in the button's handler covers each way of closing that goes through done.
// It comes before the base call, while the window is still open.
void TFormControleTVA::done(int Resultat) {
  // An amount that cannot be written is said to the user; the window closes all the same, or it could never close.
  tvaqt::Executer([this] { Fermer(); });
  TFicheBDD::done(Resultat);
}

std::unique_ptr<TORIGenRetour> TOGECTVA::Generer() {
  auto retour = std::make_unique<TORIGenRetour>(true);
  {
    // Making the control dates the dossier's reconciliation rows; no control is run.
    TSansFenetres fenetres;
    TControleTVA controle(fenetres);
  }
  // True when something was written: the result is then marked as extra-accounting. Otherwise
  // Generee stays false and the message tells the user why nothing came out.
  retour->Generee = GenererExtraComptableTVARegime();
  if (retour->Generee) retour->GenerationExtraComptable = true;
  else retour->ListMsgGen->push_back("Il n'y a pas d'extra-comptable à générer !");
  return retour;
}

}  // namespace kel
