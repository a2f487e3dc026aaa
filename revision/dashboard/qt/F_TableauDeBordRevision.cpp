/*
 * Builds the dashboard window and switches it between four views that read one data object owned
 * by the window. Each load follows the same path: make the data object if absent, make the frame
 * if absent, hand it the data object, refresh it, then let EtapeFrame host the current frame and
 * free the others. Showing the window loads the global progress view, and closing it frees the
 * frames and then the data object, so the next showing starts afresh. Printing borrows the same
 * frames to fill three report pages while a flag holds back the freeing. The last function
 * registers the window and its launchers with the program.
 */
#include "revision/dashboard/qt/F_TableauDeBordRevision.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "booklet/screen/U_LancementsChoixEnch.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// Builds the widgets and connections only. No data object, frame or print page exists until the
// window is shown or a print is prepared, so the frame pointers must be tested before use.
TFormTableauDeBordRevision::TFormTableauDeBordRevision(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTableauDeBordRevision");
  setWindowTitle("Tableau de bord de la révision");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  auto* h = new QHBoxLayout(this);
  auto* selecteur = new QWidget(this);
  selecteur->setObjectName("PanelSelecteur");
  selecteur->setFixedWidth(76);
  auto* vs = new QVBoxLayout(selecteur);
  const char* const actions[4][2] = {{"ActionKELBoutonAvancement", "Avancement global"},
                                     {"ActionKELBoutonFinanciers", "Indicateurs financiers"},
                                     {"ActionKELBoutonBalance", "Avancement par cycle"},
                                     {"ActionKELBoutonDetailBalanceCycle", "Balance par cycle"}};
  for (int i = 0; i < 4; ++i) {
    Selecteur[i] = new QToolButton(selecteur);
    Selecteur[i]->setObjectName(actions[i][0]);
    Selecteur[i]->setText(QString::fromUtf8(actions[i][1]));
    Selecteur[i]->setCheckable(true);
    Selecteur[i]->setAutoExclusive(true);
    Selecteur[i]->setFixedHeight(60);
    vs->addWidget(Selecteur[i]);
  }
  vs->addStretch(1);
  h->addWidget(selecteur);
  // Each selector click resets the scroll box first, then sets the title and loads its view. The
  // progress by cycle handler sets no title because ActionDetailsCyclesExecute does it itself.
  connect(Selecteur[0], &QToolButton::clicked, this, [this] {
    ActionListTdBExecute();
    Titre("Avancement global");
    ChargerFrameAvancement(true);
  });
  connect(Selecteur[1], &QToolButton::clicked, this, [this] {
    ActionListTdBExecute();
    Titre("Indicateurs financiers");
    ChargerFrameFinancier(true);
  });
  connect(Selecteur[2], &QToolButton::clicked, this, [this] {
    ActionListTdBExecute();
    ActionDetailsCyclesExecute();
  });
  connect(Selecteur[3], &QToolButton::clicked, this, [this] {
    ActionListTdBExecute();
    Titre("Balance par cycle");
    ChargerframeDetailBalanceCycle(true);
  });

  auto* droite = new QWidget(this);
  auto* v = new QVBoxLayout(droite);
  KELMenuTableauDeBord = CreerLabel("KELMenuTableauDeBord", droite);
  v->addWidget(KELMenuTableauDeBord);
  auto* module = new QWidget(droite);
  auto* hm = new QHBoxLayout(module);
  KELMenuModuleTitre = CreerLabel("KELMenuModuleTitre", module, "Avancement");
  hm->addWidget(KELMenuModuleTitre, 1);
  PanelSwitchBalance = new QWidget(module);
  PanelSwitchBalance->setObjectName("PanelSwitchBalance");
  auto* hs = new QHBoxLayout(PanelSwitchBalance);
  LabelSwitchN = CreerLabel("LabelSwitchN", PanelSwitchBalance);
  ToggleSwitchDetail = new QCheckBox(PanelSwitchBalance);
  ToggleSwitchDetail->setObjectName("ToggleSwitchDetail");
  LabelSwitchNNM1 = CreerLabel("LabelSwitchNNM1", PanelSwitchBalance);
  hs->addWidget(LabelSwitchN);
  hs->addWidget(ToggleSwitchDetail);
  hs->addWidget(LabelSwitchNNM1);
  hm->addWidget(PanelSwitchBalance);
  VirtualImageRafraichir = new QToolButton(module);
  VirtualImageRafraichir->setObjectName("VirtualImageRafraichir");
  VirtualImageRafraichir->setText("Commun\\Rafraichir");
  VirtualImageEdition = new QToolButton(module);
  VirtualImageEdition->setObjectName("VirtualImageEdition");
  VirtualImageEdition->setText("Commun\\Imprimer");
  hm->addWidget(VirtualImageRafraichir);
  hm->addWidget(VirtualImageEdition);
  v->addWidget(module);
  ScrollBoxFrame = new QScrollArea(droite);
  ScrollBoxFrame->setObjectName("ScrollBoxFrame");
  ScrollBoxFrame->setWidgetResizable(true);
  v->addWidget(ScrollBoxFrame, 1);
  CheckBoxAffichageDemarrage = new QCheckBox("Ne pas afficher au démarrage de la révision", droite);
  CheckBoxAffichageDemarrage->setObjectName("CheckBoxAffichageDemarrage");
  v->addWidget(CheckBoxAffichageDemarrage);
  h->addWidget(droite, 1);

  connect(ToggleSwitchDetail, &QCheckBox::clicked, this, &TFormTableauDeBordRevision::ToggleSwitchDetailClick);
  connect(CheckBoxAffichageDemarrage, &QCheckBox::clicked, this, &TFormTableauDeBordRevision::CheckBoxAffichageDemarrageClick);
  connect(VirtualImageRafraichir, &QToolButton::clicked, this, &TFormTableauDeBordRevision::Rafraichir);
  connect(VirtualImageEdition, &QToolButton::clicked, this, &TFormTableauDeBordRevision::VirtualImageEditionClick);
  // The switch has a meaning only in the financial and balance views, which show it when they
  // load.
  PanelSwitchBalance->hide();
}

// The frames hold a raw pointer to the data object. Left to Qt, a frame in the scroll box would be
// deleted by the base class destructor, after the members and so after the data object; freeing
// the frames here keeps the right order.
TFormTableauDeBordRevision::~TFormTableauDeBordRevision() {
  LibererFrames();
  FrameMoteurTableauDeBord.reset();
}

void TFormTableauDeBordRevision::Titre(const char* Texte) { KELMenuModuleTitre->setText(QString::fromUtf8(Texte)); }

void TFormTableauDeBordRevision::CreerDonnees() {
  // Does nothing while the object exists. After a close has released it, the next load makes a new
  // one.
  if (!FrameMoteurTableauDeBord) FrameMoteurTableauDeBord = std::make_unique<TTableauDeBordRevisionQt>();
}

void TFormTableauDeBordRevision::ChargementAffichage() {
  std::string libelle;
  const char monnaie = MonnaieDossier();
  // For any currency other than 'E' the title also receives its label from PARITES. A code without
  // a row leaves the label empty.
  if (monnaie != 'E') {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT PARITES_LIB FROM PARITES WHERE PARITES_CODE = " + KELValSQLJet::Instance().Texte(std::string(1, monnaie)));
    if (!q->Eof()) libelle = q->FieldByName("PARITES_LIB").AsString();
  }
  KELMenuTableauDeBord->setText(
      QString::fromStdString(TitreTableauDeBord(DateRevision(), NomDossier(), DebutExercice(), FinExercice(), monnaie, libelle)));
  Titre("Avancement global");
  // The pages must exist before the progress view refreshes: Remettre fills page 1 only if it is
  // already there, and CreerEditions does not replay figures handed over earlier.
  CreerEditions();
  CreerDonnees();
  CreerFrameAvancements()->Rafraichir();
  FFrameEnCours = FFrameAvancements;
  EtapeFrame();
  {
    const QSignalBlocker bloque(CheckBoxAffichageDemarrage);
    CheckBoxAffichageDemarrage->setChecked(LireReglage(kCleRevisionTableauBord, "Afficher", false));
  }
  // setChecked does not emit clicked, so this only aligns the selector with the view loaded above
  // and does not load it a second time.
  Selecteur[0]->setChecked(true);
  ChargerCoordonnees(false);
  // Without any screen the size is left alone. Otherwise the current size goes through
  // TailleFenetreRestauree and the window is resized only if a dimension changed.
  const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
  if (ecran) {
    int32_t l = width(), h = height();
    TailleFenetreRestauree(l, h, ecran->geometry().width(), ecran->geometry().height(), isMaximized());
    if (l != width() || h != height()) resize(l, h);
  }
  // The printed selection ends at the revision date, not at the end of the exercise: an exercise
  // from 1 January to 31 December revised at 30 June prints 1 January to 30 June.
  for (TEditionTableauBordRevisionBase* e : std::initializer_list<TEditionTableauBordRevisionBase*>{FEditionP1.get(), FEditionP2.get(), FEditionP3.get()}) {
    e->DebutSelection = DateToStr(DebutExercice());
    e->FinSelection = DateToStr(DateRevision());
    e->DossierEnCours = NomDossier();
  }
  PanelSwitchBalance->hide();
}

void TFormTableauDeBordRevision::CreerEditions() {
  if (!FEditionP1) FEditionP1 = std::make_unique<TFormEditionTableauBordRevision>();
  if (!FEditionP2) FEditionP2 = std::make_unique<TFormEditionTableauBordRevision_P2>();
  if (!FEditionP3) FEditionP3 = std::make_unique<TFormEditionTableauBordRevision_P3>();
}

// Keeps a copy for DonneesPage1 even when page 1 has not been made yet.
void TFormTableauDeBordRevision::Remettre(const TDonneesEditionAvancement& D) {
  FDonneesPage1 = D;
  if (FEditionP1) FEditionP1->Remplir(D);
}

TFrameAvancements* TFormTableauDeBordRevision::CreerFrameAvancements() {
  if (!FFrameAvancements) {
    FFrameAvancements = new TFrameAvancements;
    // Set once per frame. Capturing the window is sound because the window frees its frames before
    // it goes away itself.
    FFrameAvancements->RemettreEdition = [this](const TDonneesEditionAvancement& D) { Remettre(D); };
  }
  // Handed over at every call, since a raw pointer kept from an earlier data object would dangle.
  // CreerDonnees must have run before, or the frame receives null.
  FFrameAvancements->SetTableauBord(FrameMoteurTableauDeBord.get());
  return FFrameAvancements;
}

// Going from global progress to the financial view, for example: the scroll box still holds the
// progress frame, so that frame is taken out and deleted, its QPointer turns null by itself, and
// the financial frame is put in. Callers therefore set FFrameEnCours before calling this.
void TFormTableauDeBordRevision::EtapeFrame() {
  if (FEditionEnCours) return;
  QWidget* courant = FFrameEnCours;
  // The scroll box deletes the widget it holds when given another: it gives the current one back first.
  if (ScrollBoxFrame->widget() != courant) ScrollBoxFrame->takeWidget();
  if (FFrameAvancements && FFrameAvancements != courant) delete FFrameAvancements.data();
  if (FFrameIndicateur && FFrameIndicateur != courant) delete FFrameIndicateur.data();
  if (FFrameDetailAvancement && FFrameDetailAvancement != courant) delete FFrameDetailAvancement.data();
  if (FFrameDetailBalanceCycle && FFrameDetailBalanceCycle != courant) delete FFrameDetailBalanceCycle.data();
  // setWidget makes the scroll box the owner of the frame, so a frame already hosted is not set
  // again.
  if (courant && ScrollBoxFrame->widget() != courant) ScrollBoxFrame->setWidget(courant);
}

// Brings the scroll box back to its top left corner so that the next view does not open at the
// previous one's offset.
void TFormTableauDeBordRevision::ActionListTdBExecute() {
  ScrollBoxFrame->hide();
  ScrollBoxFrame->horizontalScrollBar()->setValue(0);
  ScrollBoxFrame->verticalScrollBar()->setValue(0);
  ScrollBoxFrame->show();
}

// With false, the frame survives only while FEditionEnCours is set; otherwise EtapeFrame frees it
// at once unless it is the current view.
void TFormTableauDeBordRevision::ChargerFrameAvancement(bool ChangerFrameEnCours) {
  ScrollBoxFrame->hide();
  CreerDonnees();
  CreerFrameAvancements()->Rafraichir();
  if (ChangerFrameEnCours) FFrameEnCours = FFrameAvancements;
  EtapeFrame();
  if (ChangerFrameEnCours) PanelSwitchBalance->hide();
  ScrollBoxFrame->show();
}

void TFormTableauDeBordRevision::ChargerFrameFinancier(bool ChangerFrameEnCours) {
  // A load for the print leaves the labels alone, as they belong to the view on screen.
  if (ChangerFrameEnCours) {
    LabelSwitchN->setText("€");
    LabelSwitchNNM1->setText("k€");
  }
  CreerDonnees();
  if (!FFrameIndicateur) {
    FFrameIndicateur = new TFrameFinanciersSynthetiques;
    // After each pass of its first tick the print's pages 2 and 3 take the figures again.
    FFrameIndicateur->PreparerEditions = [this] {
      // The pages may not have been made yet, hence the tests.
      if (FEditionP2) FEditionP2->PreparerDonneesEdition(*this);
      if (FEditionP3) FEditionP3->PreparerDonneesEdition(*this);
    };
  }
  FFrameIndicateur->SetGatherer(FrameMoteurTableauDeBord.get());
  FFrameIndicateur->DepuisMenuCompta = false;
  // The options are set before Rafraichir so that the refresh already uses the unit chosen on the
  // switch.
  FFrameIndicateur->AfficherKiloEuro = ToggleSwitchDetail->isChecked();
  FFrameIndicateur->DepuisEdition = true;
  FFrameIndicateur->Rafraichir();
  if (ChangerFrameEnCours) FFrameEnCours = FFrameIndicateur;
  EtapeFrame();
  if (ChangerFrameEnCours) PanelSwitchBalance->show();
}

// Unlike the other loaders this one takes no parameter: it always becomes the current view, as the
// print does not use it.
void TFormTableauDeBordRevision::ActionDetailsCyclesExecute() {
  Titre("Avancement par cycle");
  CreerDonnees();
  if (!FFrameDetailAvancement) FFrameDetailAvancement = new TFrameDetailAvancement;
  PanelSwitchBalance->hide();
  FFrameDetailAvancement->SetTableauBord(FrameMoteurTableauDeBord.get());
  FFrameDetailAvancement->Rafraichir();
  FFrameEnCours = FFrameDetailAvancement;
  EtapeFrame();
}

void TFormTableauDeBordRevision::ChargerframeDetailBalanceCycle(bool ChangerFrameEnCours) {
  LabelSwitchN->setText("N");
  LabelSwitchNNM1->setText("N et N-1");
  CreerDonnees();
  if (!FFrameDetailBalanceCycle) FFrameDetailBalanceCycle = new TFrameDetailBalanceCycle;
  FFrameDetailBalanceCycle->SetTableauBord(FrameMoteurTableauDeBord.get());
  {
    // Set from the setting without its click handler: reading it back writes nothing.
    const QSignalBlocker bloque(ToggleSwitchDetail);
    ToggleSwitchDetail->setChecked(LireReglage(kCleRevisionDetailBalance, "AfficherNM1", false));
  }
  // The switch is restored from the setting first, then copied to the frame before its refresh, so
  // the first display already follows the user's last choice.
  FFrameDetailBalanceCycle->AfficherNM1 = ToggleSwitchDetail->isChecked();
  PanelSwitchBalance->show();
  FFrameDetailBalanceCycle->Rafraichir();
  if (ChangerFrameEnCours) FFrameEnCours = FFrameDetailBalanceCycle;
  EtapeFrame();
}

// One check box serves two views. On the balance view it toggles N-1 through GestionAffichage and
// the choice is stored; otherwise it selects k€ for the financial view, which is refreshed, and
// nothing is stored.
void TFormTableauDeBordRevision::ToggleSwitchDetailClick() {
  if (FFrameEnCours && FFrameEnCours == FFrameDetailBalanceCycle) {
    FFrameDetailBalanceCycle->AfficherNM1 = ToggleSwitchDetail->isChecked();
    FFrameDetailBalanceCycle->GestionAffichage(FFrameDetailBalanceCycle->AfficherNM1);
    EcrireReglage(kCleRevisionDetailBalance, "AfficherNM1", ToggleSwitchDetail->isChecked());
  } else if (FFrameIndicateur) {
    FFrameIndicateur->AfficherKiloEuro = ToggleSwitchDetail->isChecked();
    FFrameIndicateur->Rafraichir();
  }
}

void TFormTableauDeBordRevision::CheckBoxAffichageDemarrageClick() {
  // The stored value is the state of the box, whose caption is negative: true under "Afficher"
  // means the dashboard is not to be shown at start-up.
  EcrireReglage(kCleRevisionTableauBord, "Afficher", CheckBoxAffichageDemarrage->isChecked());
}

void TFormTableauDeBordRevision::Rafraichir() {
  // The null test comes first because two empty pointers compare equal: without it, no current
  // view and no progress frame would lead to a call on null.
  if (FFrameEnCours && FFrameEnCours == FFrameAvancements)
    FFrameAvancements->Rafraichir();
  else if (FFrameEnCours && FFrameEnCours == FFrameIndicateur)
    FFrameIndicateur->Rafraichir();
  else if (FFrameEnCours && FFrameEnCours == FFrameDetailBalanceCycle) {
    FFrameDetailBalanceCycle->AfficherNM1 = ToggleSwitchDetail->isChecked();
    FFrameDetailBalanceCycle->Rafraichir();
  } else if (FFrameDetailAvancement)
    FFrameDetailAvancement->Rafraichir();
  EtapeFrame();
}

void TFormTableauDeBordRevision::PrechargementTableauBordRevision() {
  CreerEditions();
  CreerDonnees();
  CreerFrameAvancements()->Rafraichir();
  // This makes the financial view the current one, so EtapeFrame frees the progress frame
  // refreshed just before; page 1 relies on what that frame handed to Remettre.
  ChargerFrameFinancier(true);
}

void TFormTableauDeBordRevision::LibererFrames() {
  // Takes the hosted frame back from the scroll box before deleting it. The deletes cover frames
  // never hosted, which have no parent to free them, and deleting an empty pointer does nothing.
  if (ScrollBoxFrame->widget()) ScrollBoxFrame->takeWidget();
  delete FFrameAvancements.data();
  delete FFrameIndicateur.data();
  delete FFrameDetailAvancement.data();
  delete FFrameDetailBalanceCycle.data();
  FFrameEnCours = nullptr;
}

void TFormTableauDeBordRevision::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ChargementAffichage();
}

void TFormTableauDeBordRevision::closeEvent(QCloseEvent* Event) {
  // Frames go first, since they point into the data object released next.
  LibererFrames();
  // Freeing the data object waits for its workers.
  FrameMoteurTableauDeBord.reset();
  TFicheBDD::closeEvent(Event);
}

void TFormTableauDeBordRevision::changeEvent(QEvent* Event) {
  // Qt sends ActivationChange both when the window gains and when it loses activation;
  // isActiveWindow keeps only the gain, so progress by cycle is refreshed when the user comes back
  // to the window.
  if (Event->type() == QEvent::ActivationChange && isActiveWindow() && FFrameEnCours && FFrameEnCours == FFrameDetailAvancement)
    FFrameDetailAvancement->Rafraichir();
  TFicheBDD::changeEvent(Event);
}

void TFormTableauDeBordRevision::resizeEvent(QResizeEvent* Event) {
  // The 1280 by 720 minimum applies to a normal window only and is lifted while maximized.
  setMinimumSize(isMaximized() ? QSize(0, 0) : QSize(1280, 720));
  if (FFrameEnCours && FFrameEnCours == FFrameAvancements) FFrameAvancements->Redimensionner(ScrollBoxFrame->height());
  TFicheBDD::resizeEvent(Event);
}

void TFormTableauDeBordRevision::KeyDown(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_F5) {
    Rafraichir();
    Event->accept();
    return;
  }
  if (Event->key() == Qt::Key_Escape || (Event->key() == Qt::Key_W && (Event->modifiers() & Qt::ControlModifier))) {
    close();
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

void TFormTableauDeBordRevision::PreparerEdition() {
  // Pages 2 and 3 are used below without a test, and page 1 must be there to receive the progress
  // figures.
  CreerEditions();
  // The frame step waits until pages 2 and 3 copied the financial view: freed first, it would leave them
  // nothing to copy.
  FEditionEnCours = true;
  ChargerFrameAvancement(false);
  ChargerFrameFinancier(false);
  FEditionP2->PreparerDonneesEdition(*this);
  FEditionP3->PreparerDonneesEdition(*this);
  FEditionEnCours = false;
  // Now frees what was loaded for the print alone. With progress by cycle on screen, both borrowed
  // frames go; with the financial view on screen, only the progress frame goes.
  EtapeFrame();
}

void TFormTableauDeBordRevision::VirtualImageEditionClick() {
  PreparerEdition();
  TMultiQuickRep multi;
  // The list order is the page order of the document. It holds pointers to reports owned by the
  // window's print pages, which must outlive the preview.
  multi.ListeQuickReports = {&FEditionP1->QuickRepTableauBord, &FEditionP2->QuickRepTableauBord, &FEditionP3->QuickRepTableauBord};
  try {
    multi.Previsualiser();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

void InstallerTableauDeBordRevision() {
  EnregistrerClasseFenetre("TFormTableauDeBordRevision", [] { return new TFormTableauDeBordRevision; });
  EnregistrerClasseFenetre("TFrameFinanciersSynthetiques", [] { return new TFrameFinanciersSynthetiques; });
  EnregistrerTableauDeBordRevision([] { return std::make_unique<TTableauDeBordRevisionQt>(); });
  // Works on a copy of the current launchers, replaces two entries and puts the whole set back, so
  // launchers installed by others are kept.
  TServicesLancementsPlaquette s = LancementsPlaquette();
  s.TableauDeBordRevision = [] {
    QWidget* f = FenetreParClasse("TFormTableauDeBordRevision");
    if (!f) return;
    // A visible window is only brought to the front. Calling show on a hidden one triggers
    // showEvent, which reloads everything.
    if (f->isVisible()) {
      f->raise();
      f->activateWindow();
    } else {
      f->show();
    }
  };
  s.FermerTableauDeBordRevision = [] {
    QWidget* f = FenetreExistante("TFormTableauDeBordRevision");
    if (f != nullptr && f->isVisible()) f->close();
  };
  DefinirLancementsPlaquette(std::move(s));
  EnregistrerEditionsTableauBordRevision();
}

}  // namespace kel
