#include "ui/qt/menucompta/F_MenuCompta.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/editeur/KELRichTextQt.h"

namespace kel {

namespace {

TFormMenuCompta* gFormMenuCompta = nullptr;

// The two entry forms that keep Ctrl+M for themselves while docked.
bool EstFormeSaisie(const QWidget* Fiche) {
  const QString nom = Fiche->objectName();
  return nom == "FormSaisieEcr" || nom == "FormSaisieEcrGrille";
}

void MarquerAncree(QWidget* Fiche, bool Ancree) {
  if (auto* f = dynamic_cast<TFicheBDD*>(Fiche)) f->SetFenetreAncree(Ancree);
}

// Client-aligned in the host panel, without border or border icons.
void PlacerDansHote(TFormMenuCompta& M, QWidget* Fiche) {
  Fiche->setParent(M.PanelHote, Qt::Widget);
  M.PanelHote->layout()->addWidget(Fiche);
  MarquerAncree(Fiche, true);
}

// A window of its own again: system menu and maximize icons, sizeable border.
void SortirDeHote(TFormMenuCompta& M, QWidget* Fiche) {
  M.PanelHote->layout()->removeWidget(Fiche);
  Fiche->setParent(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  MarquerAncree(Fiche, false);
}

TKELTable* LigneDossierOuvert() {
  TKELTable* dossiers = DataModuleBDDCommun().TableDOSSIER();
  if (!dossiers || !dossiers->Active()) return nullptr;
  if (!dossiers->FindKey({Variant(CodeCabinetEnCours()), Variant(CodeDossierEnCours())})) return nullptr;
  return dossiers;
}

}  // namespace

TFormMenuCompta::TFormMenuCompta(QWidget* Parent) : QMainWindow(Parent) {
  setObjectName("FormMenuCompta");
  setWindowTitle("Comptabilité");
  auto* centre = new QWidget(this);
  auto* ligne = new QHBoxLayout(centre);
  PanelMenu = new QWidget(centre);
  PanelMenu->setObjectName("PanelMenu");
  PanelMenu->setLayout(new QVBoxLayout);
  GroupeMenu = new QButtonGroup(this);
  GroupeMenu->setExclusive(true);
  ligne->addWidget(PanelMenu);

  auto* droite = new QWidget(centre);
  auto* pile = new QVBoxLayout(droite);
  PanelHote = new QWidget(droite);
  PanelHote->setObjectName("PanelHote");
  PanelHote->setLayout(new QVBoxLayout);
  PanelHote->layout()->setContentsMargins(0, 0, 0, 0);
  PanelHote->hide();
  PanelAccueil = new QWidget(droite);
  PanelAccueil->setObjectName("PanelAccueil");
  auto* accueil = new QVBoxLayout(PanelAccueil);
  LabelDateRevision = new QLabel(PanelAccueil);
  LabelDateRevisionBis = new QLabel(PanelAccueil);
  ImageTableauBord = new QLabel(PanelAccueil);
  RichEditObservations = new QTextEdit(PanelAccueil);
  CheckBoxAffichageObservations = new QCheckBox("Affichage à l'ouverture", PanelAccueil);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDateRevision, LabelDateRevisionBis, ImageTableauBord,
                                                    RichEditObservations, CheckBoxAffichageObservations})
    accueil->addWidget(w);
  ImageFond = new QLabel(droite);
  ImageFond->setObjectName("ImageFond");
  ImageFond->hide();
  LabelAccesEntreprise = new QLabel("Accès entreprise", droite);
  LabelAccesEntreprise->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{PanelHote, PanelAccueil, ImageFond, LabelAccesEntreprise})
    pile->addWidget(w);
  ligne->addWidget(droite, 1);
  setCentralWidget(centre);

  auto action = [this](const char* Texte, QKeySequence Raccourci = {}) {
    auto* a = new QAction(QString::fromUtf8(Texte), this);
    a->setShortcut(Raccourci);
    addAction(a);
    return a;
  };
  ActionTableauBord = action("Tableau de Bord");
  ActionRevision = action("Révision des comptes");
  ActionQuitter = action("Quitter", QKeySequence("Ctrl+X"));
  ActionDeclarationTVA = action("Déclaration de la TVA", QKeySequence("Ctrl+D"));
  ActionSaisieGrille = action("Saisie en grille");
  ActionSaisieStandard = action("Saisie standard", QKeySequence("Ctrl+S"));
  ActionOuvrir = action("Ouvrir", QKeySequence("F3"));
  ActionMultiTraitements = action("Multi-traitements", QKeySequence("Ctrl+M"));
  AjouterActionMenu(ActionTableauBord);
  AjouterActionMenu(ActionRevision);
  SetItemIndex(0);

  connect(CheckBoxAffichageObservations, &QCheckBox::clicked, this, [this] { AffichageObservationsClic(); });
  connect(RichEditObservations, &QTextEdit::textChanged, this, [this] { ObservationsModifiees = true; });
  gFormMenuCompta = this;
}

TFormMenuCompta::~TFormMenuCompta() {
  // A docked form belongs to the form registry, not to the main window's panels.
  if (QWidget* f = FicheAncree()) SortirDeHote(*this, f);
  if (gFormMenuCompta == this) gFormMenuCompta = nullptr;
}

int TFormMenuCompta::AjouterActionMenu(QAction* Action) {
  auto* b = new QPushButton(Action->text(), PanelMenu);
  b->setCheckable(true);
  PanelMenu->layout()->addWidget(b);
  const int index = static_cast<int>(FActionsMenu.size());
  GroupeMenu->addButton(b, index);
  FActionsMenu.push_back(Action);
  connect(b, &QPushButton::clicked, Action, &QAction::trigger);
  return index;
}

int TFormMenuCompta::IndexAction(const QAction* Action) const {
  for (size_t i = 0; i < FActionsMenu.size(); ++i)
    if (FActionsMenu[i] == Action) return static_cast<int>(i);
  return -1;
}

int TFormMenuCompta::ItemIndex() const { return GroupeMenu->checkedId(); }

void TFormMenuCompta::SetItemIndex(int Index) {
  if (QAbstractButton* b = GroupeMenu->button(Index)) {
    b->setChecked(true);
    return;
  }
  // No item: none checked.
  if (QAbstractButton* b = GroupeMenu->checkedButton()) {
    GroupeMenu->setExclusive(false);
    b->setChecked(false);
    GroupeMenu->setExclusive(true);
  }
}

QAbstractButton* TFormMenuCompta::BoutonMenu(int Index) const { return GroupeMenu->button(Index); }

void TFormMenuCompta::AffichageObservationsClic() {
  ObservationsModifiees = true;
  TKELTable* dossier = LigneDossierOuvert();
  if (!dossier) return;
  const bool afficher = CheckBoxAffichageObservations->isChecked();
  dossier->Edit();
  dossier->FieldByName("DOS_AFF_OBS").SetAsBoolean(afficher);
  ObservationsAffichees = afficher;
  dossier->Post();
}

TFormMenuCompta* FormMenuCompta() { return gFormMenuCompta; }

bool FicheEstAncree(const QWidget* Fiche) {
  const auto* f = dynamic_cast<const TFicheBDD*>(Fiche);
  return f && f->FenetreAncree();
}

int IndexActionMenu(QAction* Action) {
  TFormMenuCompta* m = FormMenuCompta();
  return m && Action ? m->IndexAction(Action) : -1;
}

bool AfficherFicheAncree(QWidget* Fiche, QAction* Action, TAccepterFicheAncree Accepter) {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m || !Fiche) return false;
  if (m->FicheAncree() == Fiche) return true;
  // The current form may refuse to close: the new one is then not docked and nothing changes.
  if (!FermerFicheAncree()) return false;
  m->PanelAccueil->hide();
  for (QAction* a : {m->ActionQuitter, m->ActionDeclarationTVA, m->ActionSaisieGrille, m->ActionSaisieStandard, m->ActionOuvrir})
    a->setShortcut({});
  m->SetFicheAncree(Fiche);
  PlacerDansHote(*m, Fiche);
  m->ActionMultiTraitements->setShortcut(EstFormeSaisie(Fiche) ? QKeySequence() : QKeySequence("Ctrl+M"));
  m->SetItemIndex(IndexActionMenu(Action));
  m->PanelHote->show();
  m->LabelAccesEntreprise->setVisible(m->ModeAccesEntreprise);
  if (!Accepter || Accepter()) {
    Fiche->show();
    return true;
  }
  FermerFicheAncree();
  return false;
}

bool FermerFicheAncree() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m) return true;
  QWidget* f = m->FicheAncree();
  if (f && f->isVisible())
    if (auto* forme = dynamic_cast<TKELFormAbstraite*>(f); forme && !forme->CloseQuery()) return false;
  m->SetItemIndex(IndexActionMenu(m->ActionTableauBord));
  if (!f) return true;
  if (f->isVisible()) f->hide();
  SortirDeHote(*m, f);
  m->SetFicheAncree(nullptr);
  TKELTable::ViderTableTMPSurFenetreAncree();
  m->PanelHote->hide();
  m->ActionQuitter->setShortcut(QKeySequence("Ctrl+X"));
  m->ActionDeclarationTVA->setShortcut(QKeySequence("Ctrl+D"));
  const bool grille = DossierOuvert() && ModeSaisieDossier() == 1;
  m->ActionSaisieGrille->setShortcut(grille ? QKeySequence("Ctrl+S") : QKeySequence());
  m->ActionSaisieStandard->setShortcut(grille ? QKeySequence() : QKeySequence("Ctrl+S"));
  m->ActionOuvrir->setShortcut(QKeySequence("F3"));
  return true;
}

void LibererFicheAncree() {
  TFormMenuCompta* m = FormMenuCompta();
  if (m && m->FicheAncree()) FermerFicheAncree();
}

void DetacherFicheAncree() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m || !m->FicheAncree()) return;
  // A window of its own as it was in the panel: shown when it was shown.
  const bool montree = !m->FicheAncree()->isHidden();
  SortirDeHote(*m, m->FicheAncree());
  m->FicheAncree()->setVisible(montree);
}

void AncrerFiche() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m || !m->FicheAncree()) return;
  const bool montree = !m->FicheAncree()->isHidden();
  PlacerDansHote(*m, m->FicheAncree());
  m->FicheAncree()->setVisible(montree);
}

void ChargerObservations() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m) return;
  TKELTable* dossier = LigneDossierOuvert();
  if (!dossier) throw EGestion(Format("Dossier \"%s%s\" non trouvé !", CodeCabinetEnCours(), CodeDossierEnCours()));
  std::string obs = dossier->FieldByName("DOS_OBS").AsString();
  if (!obs.empty() && obs.back() == '\0') obs.pop_back();
  {
    const QSignalBlocker bloque(m->RichEditObservations);
    KELRichTextQt::ChargerRichEdit(KELMemo::Formater(obs), *m->RichEditObservations);
  }
  const bool afficher = dossier->FieldByName("DOS_AFF_OBS").AsBoolean();
  const QSignalBlocker bloque(m->CheckBoxAffichageObservations);
  m->CheckBoxAffichageObservations->setChecked(afficher);
}

void AfficherDateRevision() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m) return;
  const TDateTime date = DateRevision();
  if (date != 0) {
    const QString texte = QString::fromStdString("Révision au " + DateToStr(date));
    m->LabelDateRevision->setText(texte);
    m->LabelDateRevisionBis->setText("(" + texte + ")");
  } else {
    m->LabelDateRevision->setText("Pas de date de révision");
    m->LabelDateRevisionBis->setText("Pas de date de révision");
  }
}

void ReinitialiserFiches(bool FermerFiche, bool ViderEditions) {
  if (FermerFiche) LibererFicheAncree();
  CreerFiches().DetruireFiches();
  if (ViderEditions) ListeIntegrationQR().Vider();
}

}  // namespace kel
