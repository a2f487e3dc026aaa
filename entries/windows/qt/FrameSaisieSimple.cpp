// The simple entry's view (see the header).
#include "entries/windows/qt/FrameSaisieSimple.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "dossier/ReglagesDossier.h"
#include "entries/windows/ModeleSaisieSimple.h"
#include "entries/windows/qt/DbGridSaisie.h"
#include "entries/windows/qt/EditsSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELNombres.h"
#include "foundation/Utf8.h"
#include "ui/qt/EditListe.h"
#include "entries/windows/qt/OutilsSaisieSimpleQt.h"

namespace kel {

namespace {

// Drives the simple entry of an invoice through three steps, journal, header and lines, beside a
// bank/cash page that shares its controller and validation bar. Validating a step passes what was
// typed to the controller, then ChangerModeSaisieAV enables the next step's panels and fills them.
// The entry itself lives in the model; the memory table behind the grid is a display of it,
// written by SurActionEcritureAchatVente when the controller reports a change. Cell edits go the
// other way, through SurValiderEdit and SurEditChange. Init comes before any step, since it
// creates the controller.
TModeleSaisieSimple& Modele() { return TModeleSaisieSimple::ModeleEnCours(); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string MontantAffiche(Currency c) { return MontantTexteSimple(c); }

// The object name is a key as well: SetModeSaisie finds a step's buttons by the names listed in
// EtatModeSaisie, so a button renamed here must be renamed there.
QPushButton* Bouton(QWidget* Parent, const char* Nom, const char* Texte, const char* Aide) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setToolTip(QString::fromUtf8(Aide));
  return b;
}

QWidget* NouveauPanneau(QWidget* Parent, const char* Nom) {
  auto* p = new QWidget(Parent);
  p->setObjectName(Nom);
  return p;
}

}  // namespace

// Gives the panels to enable and the controls to show for a mode. The array is indexed by the
// mode's value, so its rows follow the order of TModeSaisie up to msTresoJournal; the modes after
// that one share a single state. Both tables are static, which keeps the returned reference valid.
const TEtatModeSaisie& EtatModeSaisie(TModeSaisie Mode) {
  static const TEtatModeSaisie etats[] = {
      {{"PanelAVJournal"}, {"XpBitBtnAVValiderJnl"}},
      {{"PanelAVTiers"}, {"XPBitBtnAVAnnulerTiers", "XPBitBtnAVValiderTiers"}},
      {{"PanelAVGrille", "PanelAVEtatGrille", "PanelValidation"},
       {"XPBitBtnAVAjouterLigne", "XPBitBtnAVSupprimerLigne", "XPBitBtnAVAnnulerSaisie"}},
      {{"PanelTresoJournal"}, {"XPBitBtnTresoValiderJournal"}},
  };
  static const TEtatModeSaisie treso = {
      {"PanelTresoLigneEcr", "PanelTresoGrille", "PanelTresoEtatGrille", "PanelValidation"},
      {"XPBitBtnTresoAnnulerSaisie", "XPBitBtnTresoAjouterLigne", "XPBitBtnTresoEditerLigne",
       "XPBitBtnTresoSupprimerLigne", "XPBitBtnTresoEcrPrec", "XPBitBtnTresoEcrSuiv", "LabelEcrTresoActive"}};
  return Mode <= msTresoJournal ? etats[Mode] : treso;
}

// Builds the widgets in an order that matters: both pages and the validation bar first, then the
// panel list, which looks them up by name, and the connections last. No step is entered here, as
// the controller exists from Init on.
TFrameSaisieSimpleContent::TFrameSaisieSimpleContent(QWidget* Owner) : QWidget(Owner) {
  setObjectName("FrameSaisieSimpleContent");
  setMinimumSize(780, 550);
  auto* global = new QVBoxLayout(this);
  global->setContentsMargins(5, 5, 5, 5);
  PageControlTypeSaisie = new QTabWidget(this);
  PageControlTypeSaisie->setObjectName("PageControlTypeSaisie");
  global->addWidget(PageControlTypeSaisie, 1);

  // ---- "Facture" ------------------------------------------------------------------------------------------
  auto* pageAV = new QWidget;
  pageAV->setObjectName("TabSheetAchatVente");
  PageControlTypeSaisie->addTab(pageAV, "Facture");
  auto* av = new QVBoxLayout(pageAV);

  QWidget* jnl = NouveauPanneau(pageAV, "PanelAVJournal");
  auto* lj = new QHBoxLayout(jnl);
  lj->addWidget(new QLabel("Journal", jnl));
  RadioButtonAVJnlAchat = new QRadioButton("Facture fournisseur", jnl);
  RadioButtonAVJnlAchat->setObjectName("RadioButtonAVJnlAchat");
  // Radio buttons exclude one another among the children of one parent, so this pair and the
  // Facture/Avoir pair, each in its own panel, are chosen independently.
  RadioButtonAVJnlAchat->setChecked(true);
  RadioButtonAVJnlVente = new QRadioButton("Facture client", jnl);
  RadioButtonAVJnlVente->setObjectName("RadioButtonAVJnlVente");
  EditListeAVJournal = new TEditListe(jnl);
  EditListeAVJournal->setObjectName("EditListeAVJournal");
  EditListeAVJournal->setToolTip("F4 pour ouvrir ou fermer la liste");
  LabelAVLibJournal = new QLabel(jnl);
  LabelAVLibJournal->setObjectName("LabelAVLibJournal");
  XpBitBtnAVValiderJnl = Bouton(jnl, "XpBitBtnAVValiderJnl", "OK", "Valider le journal");
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButtonAVJnlAchat, RadioButtonAVJnlVente, EditListeAVJournal,
                                                    LabelAVLibJournal, XpBitBtnAVValiderJnl})
    lj->addWidget(w);
  av->addWidget(jnl);

  QWidget* tiers = NouveauPanneau(pageAV, "PanelAVTiers");
  auto* lt = new QGridLayout(tiers);
  EditAVPiece = new QLineEdit(tiers);
  EditAVPiece->setObjectName("EditAVPiece");
  EditAVPiece->setMaxLength(16);
  EditDateAV = new TEditDate(tiers);
  EditDateAV->setObjectName("EditDateAV");
  EditListeAVCompteTiers = new TEditListe(tiers);
  EditListeAVCompteTiers->setObjectName("EditListeAVCompteTiers");
  EditListeAVCompteTiers->SetAfficherCode(false);
  EditAVLibelleEcr = new QLineEdit(tiers);
  EditAVLibelleEcr->setObjectName("EditAVLibelleEcr");
  // The same 40 characters as the cut made in EditAVLibelleEcrExit once the masks are replaced.
  EditAVLibelleEcr->setMaxLength(40);
  LabelEcheance = new QLabel("Echéance", tiers);
  EditDateEcheance = new TEditDate(tiers);
  EditDateEcheance->setObjectName("EditDateEcheance");
  RadioButtonAVFacture = new QRadioButton("Facture", tiers);
  RadioButtonAVFacture->setObjectName("RadioButtonAVFacture");
  RadioButtonAVFacture->setChecked(true);
  RadioButtonAVAvoir = new QRadioButton("Avoir", tiers);
  RadioButtonAVAvoir->setObjectName("RadioButtonAVAvoir");
  XPBitBtnAVAnnulerTiers = Bouton(tiers, "XPBitBtnAVAnnulerTiers", "<", "Modifier le journal");
  XPBitBtnAVValiderTiers = Bouton(tiers, "XPBitBtnAVValiderTiers", "OK", "Valider la ligne de tiers");
  const std::pair<const char*, QWidget*> champs[] = {{"Pièce", EditAVPiece}, {"Date", EditDateAV},
                                                     {"Compte", EditListeAVCompteTiers},
                                                     {"Libellé", EditAVLibelleEcr}};
  // Titles go on row 0 and fields on row 1, in columns 0 to 3; the due date takes column 4,
  // outside the loop, because DefinirGestionEcheance hides its title and field.
  for (int i = 0; i < 4; ++i) {
    lt->addWidget(new QLabel(QString::fromUtf8(champs[i].first), tiers), 0, i);
    lt->addWidget(champs[i].second, 1, i);
  }
  lt->addWidget(LabelEcheance, 0, 4);
  lt->addWidget(EditDateEcheance, 1, 4);
  lt->addWidget(RadioButtonAVFacture, 0, 5);
  lt->addWidget(RadioButtonAVAvoir, 1, 5);
  lt->addWidget(XPBitBtnAVAnnulerTiers, 1, 6);
  lt->addWidget(XPBitBtnAVValiderTiers, 1, 7);
  av->addWidget(tiers);

  QWidget* grille = NouveauPanneau(pageAV, "PanelAVGrille");
  auto* lg = new QVBoxLayout(grille);
  // li_index holds the line's number in the entry and ties a row to it: AllerALigne and the edit
  // handlers rely on it. Neither it nor li_tva_code has a column in the grid.
  TableLignesAchatVente.FieldDefs().Add("li_index", ftInteger);
  TableLignesAchatVente.FieldDefs().Add("li_cpt_lib", ftString, 50);
  TableLignesAchatVente.FieldDefs().Add("li_tva_code", ftString, 16);
  TableLignesAchatVente.FieldDefs().Add("li_tva_taux", ftFloat);
  TableLignesAchatVente.FieldDefs().Add("li_montant_ht", ftCurrency);
  TableLignesAchatVente.FieldDefs().Add("li_montant_tva", ftCurrency);
  TableLignesAchatVente.Open();
  DataSourceLignesAchatVente.SetDataSet(&TableLignesAchatVente);
  DBGridSaisieAV = new TDbGridSaisie(grille);
  DBGridSaisieAV->setObjectName("DBGridSaisieAV");
  DBGridSaisieAV->TabSurEntree = true;
  DBGridSaisieAV->AfficherRegSel = false;
  DBGridSaisieAV->Champs.ChampMt = {"li_montant_ht", "li_montant_tva"};
  DBGridSaisieAV->Champs.ChampLst = {"li_cpt_lib", "li_tva_taux"};
  // Positions count here: 0 is the account, 1 the tax rate, 2 the net amount, 3 the tax.
  // DefinirGestionTVA, resizeEvent, SurEditChange and the calls to SelectionnerChamp use these
  // numbers, so a moved column changes them all.
  DBGridSaisieAV->Columns() = {{"li_cpt_lib", "Intitulé du compte", true, 670},
                               {"li_tva_taux", "Taux TVA", true, 80},
                               {"li_montant_ht", "Montant HT", true, 95},
                               {"li_montant_tva", "Montant TVA", true, 95}};
  DBGridSaisieAV->SetDataSource(&DataSourceLignesAchatVente);
  DBGridSaisieAV->SurAvantAfficherEdit = [this](QLineEdit& E, const std::string& C) { SurAvantAfficherEdit(E, C); };
  // The result of SurValiderEdit becomes Valider: false keeps the cell's editor open on the
  // refused text. The key and target arguments are left as they come.
  DBGridSaisieAV->SurValiderEdit = [this](const std::string& C, std::string& V, bool& Valider, int&,
                                          Qt::KeyboardModifiers&, QObject*) { Valider = SurValiderEdit(C, V); };
  DBGridSaisieAV->SurEditChange = [this](QObject* S) { SurEditChange(S); };
  lg->addWidget(DBGridSaisieAV);
  av->addWidget(grille, 1);

  QWidget* etat = NouveauPanneau(pageAV, "PanelAVEtatGrille");
  auto* le = new QHBoxLayout(etat);
  XPBitBtnAVAjouterLigne = Bouton(etat, "XPBitBtnAVAjouterLigne", "+", "Ajouter une ligne");
  XPBitBtnAVSupprimerLigne = Bouton(etat, "XPBitBtnAVSupprimerLigne", "-", "Supprimer la ligne");
  XPBitBtnAVAnnulerSaisie = Bouton(etat, "XPBitBtnAVAnnulerSaisie", "Annuler saisie", "Annuler la saisie");
  le->addWidget(XPBitBtnAVAjouterLigne);
  le->addWidget(XPBitBtnAVSupprimerLigne);
  le->addWidget(XPBitBtnAVAnnulerSaisie);
  le->addStretch();
  // Returns the amount's label, named for lookup, and hands its title back through the reference,
  // so that DefinirGestionTVA can hide the two together.
  const auto total = [&](const char* Titre, const char* Nom, QLabel*& Titrelbl) {
    Titrelbl = new QLabel(Titre, etat);
    auto* montant = new QLabel(etat);
    montant->setObjectName(Nom);
    le->addWidget(Titrelbl);
    le->addWidget(montant);
    return montant;
  };
  // The net total is shown with or without tax, so its title needs no member.
  QLabel* titreHT = nullptr;
  LabelMonnaieAVTotalHT = total("Total HT", "LabelMonnaieAVTotalHT", titreHT);
  LabelMonnaieAVTotalTVA = total("Total TVA", "LabelMonnaieAVTotalTVA", LabelAVTotalTVA);
  LabelMonnaieAVTotalTTCSolde = total("Total TTC", "LabelMonnaieAVTotalTTCSolde", LabelAVTotalTTC);
  av->addWidget(etat);

  // ---- "Banque/caisse": its panels and step controls -----------------------------------------------------------
  auto* pageTreso = new QWidget;
  pageTreso->setObjectName("TabSheetTresorerie");
  PageControlTypeSaisie->addTab(pageTreso, "Banque/caisse");
  ConstruirePageTreso(pageTreso);

  // ---- Validation ----------------------------------------------------------------------------------------------
  QWidget* validation = NouveauPanneau(this, "PanelValidation");
  auto* lv = new QHBoxLayout(validation);
  LabelErreur = new QLabel(validation);
  LabelErreur->setObjectName("LabelErreur");
  XPBitBtnValiderEcr = Bouton(validation, "XPBitBtnValiderEcr", "Valider (+)", "Valider l'écriture");
  lv->addWidget(LabelErreur, 1);
  lv->addWidget(XPBitBtnValiderEcr);
  global->addWidget(validation);

  // Every panel SetModeSaisie must be able to disable. The lookup goes by object name and so comes
  // after ConstruirePageTreso; a panel left out of this list would stay enabled in all steps.
  for (const char* nom : {"PanelAVJournal", "PanelAVTiers", "PanelAVGrille", "PanelAVEtatGrille", "PanelValidation",
                          "PanelTresoJournal", "PanelTresoLigneEcr", "PanelTresoGrille", "PanelTresoEtatGrille"})
    FPanneaux.push_back(Panneau(nom));

  connect(XpBitBtnAVValiderJnl, &QPushButton::clicked, this, [this] { XpBitBtnAVValiderJnlClick(); });
  connect(XPBitBtnAVValiderTiers, &QPushButton::clicked, this, [this] { XPBitBtnAVValiderTiersClick(); });
  connect(XPBitBtnAVAnnulerTiers, &QPushButton::clicked, this, [this] { ChangerModeSaisieAV(msAVJournal); });
  connect(XPBitBtnValiderEcr, &QPushButton::clicked, this, [this] { XPBitBtnValiderEcrClick(); });
  // Before Init there is no controller, and the click does nothing.
  connect(XPBitBtnAVAjouterLigne, &QPushButton::clicked, this, [this] {
    if (FControleurSaisieSimple) FControleurSaisieSimple->AjouterLigneAV();
  });
  connect(XPBitBtnAVSupprimerLigne, &QPushButton::clicked, this, [this] { XPBitBtnAVSupprimerLigneClick(); });
  connect(XPBitBtnAVAnnulerSaisie, &QPushButton::clicked, this, [this] { XPBitBtnAVAnnulerSaisieClick(); });
  // The clicked signal comes from a click, not from setChecked, so setting the default choice in
  // code does not reload the journals.
  connect(RadioButtonAVJnlAchat, &QRadioButton::clicked, this, [this] { RemplirListeJournauxAchatVente(); });
  connect(RadioButtonAVJnlVente, &QRadioButton::clicked, this, [this] { RemplirListeJournauxAchatVente(); });
  connect(PageControlTypeSaisie, &QTabWidget::currentChanged, this, [this] { PageControlTypeSaisieChange(); });
  // These widgets' keys reach eventFilter before the widgets themselves, which is how Enter moves
  // from field to field.
  for (QWidget* w : std::initializer_list<QWidget*>{
           RadioButtonAVJnlAchat, RadioButtonAVJnlVente, EditListeAVJournal, XpBitBtnAVValiderJnl, EditDateAV,
           EditAVPiece, EditListeAVCompteTiers, EditAVLibelleEcr, EditDateEcheance, RadioButtonAVFacture,
           RadioButtonAVAvoir, XPBitBtnAVValiderTiers, XPBitBtnAVAnnulerTiers, DBGridSaisieAV})
    w->installEventFilter(this);
  // One font family through the frame, the platform's.
  DefinirPoliceControles(*this, QApplication::font().family());
  PageControlTypeSaisie->setCurrentIndex(0);
}

// The grid is a child widget, deleted by QWidget's destructor after this class's members are gone.
// It is unlinked first, so that it does not reach a destroyed data source or table.
TFrameSaisieSimpleContent::~TFrameSaisieSimpleContent() {
  DBGridSaisieAV->SetDataSource(nullptr);
  DataSourceLignesAchatVente.SetDataSet(nullptr);
  DetacherGrilleTreso();
}

QWidget* TFrameSaisieSimpleContent::Panneau(const char* Nom) const { return findChild<QWidget*>(Nom); }

// Gives the frame its controller and the dossier's settings. FEstPilotee must be set before the
// last call: piloted, PageControlTypeSaisieChange returns at once and no step is entered here;
// otherwise it opens the current page's journal step.
void TFrameSaisieSimpleContent::Init(bool EstPilotee) {
  FControleurSaisieSimple = std::make_unique<TControleurSaisieSimple>();
  TModeleSaisieSimple& m = Modele();
  DefinirGestionTVA(m.ParametreGestionTVA());
  DefinirGestionEcheance(m.ParametreGestionEcheance());
  FEstPilotee = EstPilotee;
  // Piloted, the window the entry was opened from moves the focus: a click only places the caret.
  for (TEditListe* e : {EditListeAVJournal, EditListeAVCompteTiers, EditListeTresoJournal, EditListeTresoCompteTiers})
    e->OuvrirListeSurClic = !EstPilotee;
  // The years are loaded first, because the change handler called next works on the year chosen in
  // this box.
  RemplirComboBox(*ComboBoxJournalAnneeTreso, m.RecupererListeAnneesActivite());
  ComboBoxJournalAnneeTresoChange();
  PageControlTypeSaisieChange();
}

// Starts from nothing, every step's controls hidden and every panel disabled, then turns on what
// the mode lists. Panels of other steps thus stay visible but inactive, while their buttons
// disappear. With msAVTiers, PanelAVTiers is enabled and its two buttons shown.
void TFrameSaisieSimpleContent::SetModeSaisie(TModeSaisie Mode) {
  FModeSaisie = Mode;
  // Any mode after msTresoJournal would do here, as they share one state; the loop below covers
  // the four others.
  const TEtatModeSaisie& tous0 = EtatModeSaisie(msTresoTiers);
  for (TModeSaisie m : {msAVJournal, msAVTiers, msAVGrille, msTresoJournal})
    for (const char* nom : EtatModeSaisie(m).Controles)
      if (QWidget* w = findChild<QWidget*>(nom)) w->setVisible(false);
  for (const char* nom : tous0.Controles)
    if (QWidget* w = findChild<QWidget*>(nom)) w->setVisible(false);
  DefinirActivation(FPanneaux, false);
  const TEtatModeSaisie& etat = EtatModeSaisie(Mode);
  std::vector<QWidget*> actifs;
  for (const char* nom : etat.Panneaux) actifs.push_back(Panneau(nom));
  DefinirActivation(actifs, true);
  for (const char* nom : etat.Controles)
    if (QWidget* w = findChild<QWidget*>(nom)) w->setVisible(true);
  CouleurSaisiesTreso(Mode);
}

// Without tax, the rate and tax columns go, along with the tax and gross totals, which leaves the
// net total alone. FGestionTVA is kept because InitialiserGrilleAV loads the rates by it, so it
// must be settled before the lines step.
void TFrameSaisieSimpleContent::DefinirGestionTVA(bool Valeur) {
  FGestionTVA = Valeur;
  DBGridSaisieAV->setColumnHidden(1, !Valeur);
  DBGridSaisieAV->setColumnHidden(3, !Valeur);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelAVTotalTVA, LabelAVTotalTTC, LabelMonnaieAVTotalTVA,
                                                    LabelMonnaieAVTotalTTCSolde})
    w->setVisible(Valeur);
}

// Visibility is also the setting's memory: XPBitBtnAVValiderTiersClick and ToucheEntete test
// whether the field is visible to know if a due date applies.
void TFrameSaisieSimpleContent::DefinirGestionEcheance(bool Valeur) {
  LabelEcheance->setVisible(Valeur);
  EditDateEcheance->setVisible(Valeur);
}

void TFrameSaisieSimpleContent::AfficherErreur(const std::string& Texte) { LabelErreur->setText(Q(Texte)); }

void TFrameSaisieSimpleContent::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  int autres = 0;
  // Hidden columns are not counted, so the account column takes their room. For a grid 1000 wide
  // with columns of 80, 95 and 95, it gets 1000 - 270 - 37 = 693; without the two tax columns,
  // 868. It never goes below 100.
  for (int c = 1; c < 4; ++c)
    if (!DBGridSaisieAV->isColumnHidden(c)) autres += DBGridSaisieAV->columnWidth(c);
  DBGridSaisieAV->setColumnWidth(0, std::max(100, DBGridSaisieAV->width() - autres - 37));
}

// Changing page drops the entry in progress and restarts at the journal step of the page now
// shown. Piloted, or before Init, it does nothing.
void TFrameSaisieSimpleContent::PageControlTypeSaisieChange() {
  if (FEstPilotee || !FControleurSaisieSimple) return;
  TModeleSaisieSimple& m = Modele();
  // A treasury entry in progress is submitted for validation first, ahead of the cancel below.
  if (m.EcritureTreso()) {
    std::string resultat;
    FControleurSaisieSimple->ValiderEcriture(resultat);
  }
  // Both callbacks are removed before the cancel, so that it is not reported to a view that is
  // about to change step.
  FControleurSaisieSimple->ActionEcritureAchatVente = nullptr;
  FControleurSaisieSimple->ActionEcritureTresorerie = nullptr;
  FControleurSaisieSimple->AnnulerSaisie();
  if (PageControlTypeSaisie->currentIndex() == 0) ChangerModeSaisieAV(msAVJournal);
  else ChangerModeSaisieTreso(msTresoJournal);
}

// ---- Journal step ---------------------------------------------------------------------------------------------

void TFrameSaisieSimpleContent::ChangerModeSaisieAV(TModeSaisie Mode) {
  AfficherErreur("Chargement en cours...");
  // The handler receives the current mode and the one asked for. Returning false refuses the
  // change, and as it is asked before SetModeSaisie, panels and data are still those of the
  // current step. Without a handler, the change goes on.
  if (SurModifModeSaisie && !SurModifModeSaisie(FModeSaisie, Mode)) return;
  // Comes before the initialisers: they give the focus to a field of the new step, and a widget in
  // a disabled panel cannot take it.
  SetModeSaisie(Mode);
  if (Mode == msAVJournal) InitialiserSaisieJournalAV();
  else if (Mode == msAVTiers) InitialiserSaisieTiersAV();
  else if (Mode == msAVGrille) InitialiserGrilleAV();
  // Clears the loading text, and with it anything an initialiser displayed. An exception skips
  // this line and goes to the caller, whose catch shows the reason.
  AfficherErreur("");
}

void TFrameSaisieSimpleContent::InitialiserSaisieJournalAV() {
  // Going back to the journal empties the header and the lines on screen, not just the journal.
  ViderTiersAV();
  ViderGrilleAV();
  LabelAVLibJournal->clear();
  RemplirListeJournauxAchatVente();
  if (!FEstPilotee) EditListeAVJournal->setFocus();
}

void TFrameSaisieSimpleContent::RemplirListeJournauxAchatVente() {
  TModeleSaisieSimple& m = Modele();
  // With restricted access, the condition narrows the journals the model reads; an empty one adds
  // nothing to the choice by nature.
  const std::string condition = JournauxRestreintsAccesEntreprise() ? "JNL_IVOLTA = 'True'" : "";
  m.RecupererJournaux(RadioButtonAVJnlAchat->isChecked() ? NatureJnlAchat : NatureJnlVente, condition);
  RemplirEditListe(*EditListeAVJournal, *m.TableJournal(), "jnl_code", "jnl_lib");
}

void TFrameSaisieSimpleContent::XpBitBtnAVValiderJnlClick() {
  try {
    // A journal refused with EJournalInvalide keeps the step and brings the focus back to the
    // list. Other failures are shown without moving the focus. The label and the next step are
    // reached only once the journal is accepted.
    Controleur()->DefinirJournalEnCours(Trim(EditListeAVJournal->Texte()));
    LabelAVLibJournal->setText(Q(Modele().RecupererLibelleJournal()));
    ChangerModeSaisieAV(msAVTiers);
  } catch (const EJournalInvalide& e) {
    AfficherErreur(e.Message());
    if (!FEstPilotee) EditListeAVJournal->setFocus();
  } catch (const std::exception& e) {
    AfficherErreur(MessageException(e));
  }
}

// ---- Header step ------------------------------------------------------------------------------------------------

void TFrameSaisieSimpleContent::InitialiserSaisieTiersAV() {
  ViderTiersAV();
  ViderGrilleAV();
  // Loads TableComptesTiers as well as the list. Even when the list is emptied below for free
  // typing, EditListeAVCompteTiersExit looks the typed text up in that table.
  RemplirListeComptesTiersAV();
  TModeleSaisieSimple& m = Modele();
  if (!FRechCompteAuto) {
    // Free typing: a new name creates its account.
    ViderEditListe(EditListeAVCompteTiers);
  }
  // Tax follows the journal chosen at the previous step. It can still be turned on when the header
  // is validated, if the entry mask asks for it.
  DefinirGestionTVA(m.GestionTVASurJournal());
  DefinirGestionEcheance(m.ParametreGestionEcheance());
  // Proposes the date of the journal's last entry; 0 stands for no date and leaves the field
  // empty.
  const TDateTime date = m.DateDerniereEcritureSurJournal();
  if (date != 0) EditDateAV->SetDate(date);
  if (EditDateAV->isEnabled()) EditDateAV->setFocus();
}

void TFrameSaisieSimpleContent::ViderTiersAV() {
  EditDateAV->SetDate(0);
  EditDateEcheance->SetDate(0);
  EditAVPiece->clear();
  EditListeAVCompteTiers->SetTexte("");
  EditAVLibelleEcr->clear();
}

void TFrameSaisieSimpleContent::RemplirListeComptesTiersAV() {
  TModeleSaisieSimple& m = Modele();
  // A purchase journal offers suppliers and a sales journal customers; any other nature passes -1
  // instead of a family of accounts.
  const int32_t nature = m.RecupererNatureJournal();
  if (nature == NatureJnlAchat) m.RecupererComptes(*m.TableComptesTiers(), fcFournisseurs);
  else if (nature == NatureJnlVente) m.RecupererComptes(*m.TableComptesTiers(), fcClients);
  else m.RecupererComptes(*m.TableComptesTiers(), -1);
  RemplirEditListe(*EditListeAVCompteTiers, *m.TableComptesTiers(), "cpt_code", "cpt_lib");
}

void TFrameSaisieSimpleContent::EditListeAVCompteTiersExit() {
  AfficherErreur("");
  const std::string texte = EditListeAVCompteTiers->Texte();
  // An empty account is not reported here, and any earlier message has just been cleared.
  if (EstVide(texte)) return;
  TModeleSaisieSimple& m = Modele();
  try {
    // The search comes before RecupererCompteRef, which takes no account and so depends on the one
    // just found. An exception is not treated as an error: the user is told that the account will
    // be created, and may go on.
    m.ChercherCompte(*m.TableComptesTiers(), texte);
    const std::string ref = m.RecupererCompteRef();
    if (!EstVide(ref) && m.EstCompteIntraComm(*m.TableComptesHT(), ref))
      AfficherErreur("Compte en autoliquidation, pas de montant de TVA");
  } catch (const std::exception&) {
    AfficherErreur("Attention, le compte va être créé !");
  }
}

void TFrameSaisieSimpleContent::EditAVLibelleEcrEnter() {
  const std::string code = EditListeAVCompteTiers->Code();
  // A label is proposed only for an account chosen in the list and a label still blank, so typed
  // text is never replaced. The entry mask's label comes first, the account's own second.
  if (!code.empty() && EstVide(EditAVLibelleEcr->text().toStdString())) {
    TModeleSaisieSimple& m = Modele();
    std::string libelle = m.RecupererLibelleMasqueSaisie(code);
    // Reads the table's current row, which is why ToucheEntete runs EditListeAVCompteTiersExit,
    // with its search in the same table, before this method.
    if (libelle.empty()) libelle = m.TableComptesTiers()->FieldByName("cpt_lib").AsString();
    EditAVLibelleEcr->setText(Q(libelle));
  }
  EditAVLibelleEcr->selectAll();
}

void TFrameSaisieSimpleContent::EditAVLibelleEcrExit() {
  // Runs on Enter and again when the field loses the focus, so it has to bear being applied to its
  // own result.
  std::string libelle = EditAVLibelleEcr->text().toStdString();
  const std::string tiers = EditListeAVCompteTiers->Texte();
  const size_t etoiles = static_cast<size_t>(std::count(libelle.begin(), libelle.end(), '*'));
  // A single star at either end stands for the third party: "Achat *" with "Durand" gives "Achat
  // Durand". "A*B" and "**" are left alone here. The count is tested first, so front and back are
  // not called on an empty label.
  if (etoiles == 1 && (libelle.front() == '*' || libelle.back() == '*'))
    libelle = StringReplace(libelle, "*", tiers, 0);
  int32_t mois = 1, annee = 0;
  std::string date = EditDateAV->Text();
  // Takes the day off the text and drops it; the next two calls take the month, then the year.
  // From "15/03/2024" remain 3 and 2024. Without a date, month 1 and year 0 are passed on.
  KELChaine::ExtraireEltSyntaxical(date, '/');
  if (EditDateAV->Date() != 0) {
    mois = StrToInt(KELChaine::ExtraireEltSyntaxical(date, '/'));
    annee = StrToInt(KELChaine::ExtraireEltSyntaxical(date, '/'));
  }
  libelle = RemplacerMasquesLibelle(libelle, tiers, EditAVPiece->text().toStdString(), annee, mois);
  // The replaced masks can lengthen the label, hence the cut to the field's 40 characters.
  EditAVLibelleEcr->setText(Q(utf8::Debut(libelle, 40)));
}

void TFrameSaisieSimpleContent::MaskEditAVEcheanceEnter() {
  // A due date already entered is kept, and the calculation needs both the entry's date and an
  // account; otherwise nothing is proposed.
  if (EditDateEcheance->Date() != 0 || EditDateAV->Date() == 0 || EditListeAVCompteTiers->Texte().empty()) return;
  const TDateTime echeance = Modele().RecupererDateEcheance(EditListeAVCompteTiers->Texte(), EditDateAV->Date());
  if (echeance != 0) {
    EditDateEcheance->SetDate(echeance);
    EditDateEcheance->selectAll();
  }
}

void TFrameSaisieSimpleContent::XPBitBtnAVValiderTiersClick() {
  TModeleSaisieSimple& m = Modele();
  try {
    // An exception from either date check goes to the catch below, before the controller has been
    // asked for anything.
    const TDateTime date = EditDateAV->Date();
    m.EstDateEcritureValide(date);
    TDateTime echeance = 0;
    // A hidden or empty due date is passed as 0. The visibility test prevents a date left in a
    // hidden field from being used.
    if (EditDateEcheance->isVisible() && EditDateEcheance->Date() != 0) {
      echeance = EditDateEcheance->Date();
      m.EstDateEcritureValide(echeance);
    }
    std::string tiers = EditListeAVCompteTiers->Texte();
    // The code of the chosen account is preferred; without one, the typed text goes as it is,
    // possibly the name of an account to create.
    if (!EstVide(tiers) && !EstVide(EditListeAVCompteTiers->Code())) tiers = EditListeAVCompteTiers->Code();
    Controleur()->InitialiserEcritureAchatVente(
        date, echeance, EditAVPiece->text().toStdString(), tiers, EditAVLibelleEcr->text().toStdString(),
        RadioButtonAVFacture->isChecked(),
        [this](TCommandeEcritureAchatVente c, TLigneEcritureAchatVente* l) { SurActionEcritureAchatVente(c, l); });
    // Must come before the change of step: InitialiserGrilleAV reads the tax rates only when
    // FGestionTVA is set.
    if (!FGestionTVA && m.GestionTVASurMasque()) DefinirGestionTVA(true);
    ChangerModeSaisieAV(msAVGrille);
  } catch (const std::exception& e) {
    // The header stays as typed, its error shown.
    AfficherErreur(MessageException(e));
  }
}

// ---- Lines step -----------------------------------------------------------------------------------------------

void TFrameSaisieSimpleContent::InitialiserGrilleAV() {
  ViderGrilleAV();
  TModeleSaisieSimple& m = Modele();
  // The rates are read for the entry's date, and before the lines are loaded, since
  // AfficherLigneAV asks the model for the rate of each line's code.
  if (FGestionTVA) m.RecupererTVA(EditDateAV->Date());
  m.RecupererComptesHT();
  DBGridSaisieAV->setFocus();
  // Loading the entry can write many rows through the callback; the grid is held meanwhile. The
  // catch releases it before passing the exception on, otherwise it would stay frozen.
  TableLignesAchatVente.DisableControls();
  try {
    Controleur()->ChargerEcritureAV();
  } catch (...) {
    TableLignesAchatVente.EnableControls();
    throw;
  }
  TableLignesAchatVente.EnableControls();
  TableLignesAchatVente.First();
  AfficherTotauxAV();
}

void TFrameSaisieSimpleContent::ViderGrilleAV() {
  // A row still being edited is abandoned first, so the table is emptied from a settled state.
  if (TableLignesAchatVente.State() == dsEdit || TableLignesAchatVente.State() == dsInsert)
    TableLignesAchatVente.Cancel();
  TableLignesAchatVente.EmptyTable();
  AfficherTotauxAV();
}

void TFrameSaisieSimpleContent::AfficherTotauxAV() {
  // The totals come from the entry, not from the rows, so a cell being edited does not count until
  // the controller has accepted it. With no model or no entry they show zero. Net 100 and tax 20
  // give a gross total of 120.
  const TEcritureAchatVente* e = TModeleSaisieSimple::ModeleDefini() ? Modele().EcritureAV() : nullptr;
  const Currency ht = e ? e->TotalHT() : Currency();
  const Currency tva = e ? e->TotalTVA() : Currency();
  LabelMonnaieAVTotalHT->setText(Q(MontantAffiche(ht)));
  LabelMonnaieAVTotalTVA->setText(Q(MontantAffiche(tva)));
  LabelMonnaieAVTotalTTCSolde->setText(Q(MontantAffiche(ht + tva)));
}

// Makes the row of the given line current and tells whether there is one. A row under edit for
// that same line is left as it is; one for another line is posted before the search, as the move
// would otherwise start from unfinished changes.
bool TFrameSaisieSimpleContent::AllerALigne(int32_t Index) {
  TMemTable& t = TableLignesAchatVente;
  if (t.State() == dsEdit || t.State() == dsInsert) {
    if (t.FieldByName("li_index").AsInteger() == Index) return true;
    t.Post();
  }
  return t.Locate("li_index", {Variant(Index)}, 0);
}

// Writes to the current row, so the caller must first have reached it with AllerALigne or added it
// with Append. It posts the row and refreshes the totals.
void TFrameSaisieSimpleContent::AfficherLigneAV(const TLigneEcritureAchatVente& Ligne) {
  TMemTable& t = TableLignesAchatVente;
  if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
  t.FieldByName("li_index").SetAsInteger(Ligne.NumLigne);
  t.FieldByName("li_cpt_lib").SetAsString(Ligne.LibLigne);
  t.FieldByName("li_tva_code").SetAsString(Ligne.CodeTVA);
  // Without a tax code, rate and tax are cleared rather than set to 0, so the cells look empty. A
  // zero net amount is treated the same way, whereas a zero tax with a code is displayed.
  if (EstVide(Ligne.CodeTVA)) {
    t.FieldByName("li_tva_taux").Clear();
    t.FieldByName("li_montant_tva").Clear();
  } else {
    t.FieldByName("li_tva_taux").SetAsFloat(Modele().RecupererTauxTVA(Ligne.CodeTVA).EnDouble());
    t.FieldByName("li_montant_tva").SetAsCurrency(Ligne.MontantTVA);
  }
  if (Ligne.MontantHT == Currency()) t.FieldByName("li_montant_ht").Clear();
  else t.FieldByName("li_montant_ht").SetAsCurrency(Ligne.MontantHT);
  t.Post();
  AfficherTotauxAV();
}

// Receives the controller's changes and carries them to the table. Commands about an existing line
// first move to its row; adding one does not, as its row is yet to be made. Nothing is done while
// the bank/cash page is shown.
void TFrameSaisieSimpleContent::SurActionEcritureAchatVente(TCommandeEcritureAchatVente Commande,
                                                            TLigneEcritureAchatVente* Ligne) {
  if (PageControlTypeSaisie->currentIndex() != 0) return;
  TMemTable& t = TableLignesAchatVente;
  if (Ligne && Commande != ceAVAjoutLigne && !AllerALigne(Ligne->NumLigne)) {
    // The range test needs the modification commands to follow one another in the enumeration. The
    // row added here stays current, so the switch below rewrites it instead of adding a second
    // one.
    if (Commande >= ceAVModifCompte && Commande <= ceAVModifMontantTVA) {
      t.Append();
      AfficherLigneAV(*Ligne);
    } else if (Commande == ceAVSuppressionLigne) {
      // Stops here because the deletion below acts on the current row, which would be another
      // line's.
      return;
    }
  }
  switch (Commande) {
    case ceAVAjoutLigne:
      if (t.State() == dsEdit || t.State() == dsInsert) t.Post();
      t.Append();
      AfficherLigneAV(*Ligne);
      break;
    case ceAVModifCompte: case ceAVModifCodeTVA: case ceAVModifMontantHT: case ceAVModifMontantTVA:
      AfficherLigneAV(*Ligne);
      break;
    case ceAVEcrAjoutee:
      t.First();
      DBGridSaisieAV->SelectionnerChamp(2, false);
      break;
    case ceAVAjoutCompteRef:
      // With an account known, the cursor goes to the first thing left to fill: the rate if the
      // line has no tax code, the net amount if it has one.
      if (Ligne && !Ligne->CodeCpt.empty()) DBGridSaisieAV->SelectionnerChamp(EstVide(Ligne->CodeTVA) ? 1 : 2, false);
      break;
    case ceAVSuppressionLigne:
      if (!t.IsEmpty()) t.Delete();
      AfficherTotauxAV();
      break;
    case ceAVAnnulation:
      ViderGrilleAV();
      break;
    case ceAVValidation:
      // The handler is told before the step changes. The entry then restarts at the header, in the
      // same journal, ready for the next invoice.
      if (SurValidation) SurValidation();
      ChangerModeSaisieAV(msAVTiers);
      break;
    default:
      break;
  }
  DBGridSaisieAV->viewport()->update();
  // Every command that gets this far, except a validation under way, also erases the last message.
  AfficherErreur(Commande == ceAVValidEnCours ? "Validation en cours..." : "");
}

void TFrameSaisieSimpleContent::SurAvantAfficherEdit(QLineEdit& Edit, const std::string& Champ) {
  // An editor other than a TEditListe has no list to prepare and is left untouched.
  auto* liste = dynamic_cast<TEditListe*>(&Edit);
  if (!liste) return;
  TModeleSaisieSimple& m = Modele();
  liste->SetTexte("");
  liste->SetAfficherCode(false);
  if (Champ == "li_cpt_lib") {
    liste->SetRechercheParLib(true);
    RemplirEditListe(*liste, *m.TableComptesHT(), "cpt_code", "cpt_lib");
    // Kept for SurValiderEdit, which reads from this editor the code behind the chosen label.
    DBGridSaisieAVEditCompte = liste;
  } else if (Champ == "li_tva_taux") {
    std::vector<std::string> codes, libelles;
    const TEcritureAchatVente* e = m.EcritureAV();
    const int32_t index = TableLignesAchatVente.FieldByName("li_index").AsInteger();
    bool sansTVA = false;
    if (e) {
      for (const auto& l : e->Lignes())
        if (l->NumLigne == index) {
          const std::string& cpt = static_cast<const TLigneEcritureAchatVente&>(*l).CodeCpt;
          // Discount accounts and accounts without tax get an empty list, so no code can be picked
          // for them.
          sansTVA = EstCompteEscompte(cpt) || EstCompteSansTVA(cpt);
        }
    }
    if (!sansTVA) {
      TMemTable& tva = *m.TableTVA();
      for (tva.First(); !tva.Eof(); tva.Next()) {
        codes.push_back(tva.FieldByName("tva_code").AsString());
        // The rate comes first, then a dash, as in "20 - Taux normal". SurValiderEdit cuts at the
        // first dash to find the rate again, so both must keep this form.
        libelles.push_back(Format("%s - %s", Trim(tva.FieldByName("tva_taux").AsString()),
                                  Trim(tva.FieldByName("tva_lib").AsString())));
      }
    }
    liste->SetListeCode(codes);
    liste->SetListeLibelle(libelles);
  }
  // Set last, once the lists are in place; the text was emptied at the start to drop what the
  // editor held for its previous cell.
  liste->SetTexte(TableLignesAchatVente.FieldByName(Champ).AsString());
}

void TFrameSaisieSimpleContent::SurEditChange(QObject* Sender) {
  auto* liste = dynamic_cast<TEditListe*>(Sender);
  // Column 1 is the tax rate; typing in the account or the amounts is handled on validation alone.
  if (!liste || DBGridSaisieAV->currentIndex().column() != 1) return;
  std::string texte = liste->Texte();
  // A point just typed becomes a comma, so "5." reads "5,". The cursor is put back at the end
  // because setText replaces the whole text.
  if (!texte.empty() && texte.back() == '.') {
    texte.back() = ',';
    liste->setText(Q(texte));
    liste->setCursorPosition(static_cast<int>(liste->text().size()));
  }
  TModeleSaisieSimple& m = Modele();
  if (!m.EcritureAV()) return;
  const int32_t index = TableLignesAchatVente.FieldByName("li_index").AsInteger();
  try {
    // An emptied cell removes the code at once, and a text equal to the chosen label applies its
    // code at once. Partial text changes nothing and waits for SurValiderEdit.
    if (EstVide(texte)) Controleur()->DefinirCodeTVA(index, "");
    else if (texte == liste->Libelle()) Controleur()->DefinirCodeTVA(index, liste->Code());
  } catch (const EIdxLigneInvalide&) {
    // The entry has no such line, so its row is dropped.
    if (!TableLignesAchatVente.IsEmpty()) TableLignesAchatVente.Delete();
  } catch (const ETVAInvalide&) {
  }
}

// Passes a cell's text to the controller and replaces Valeur with what the cell must show. False
// keeps the editor open for correction; true closes it, even after the errors caught at the end,
// whose message is displayed.
bool TFrameSaisieSimpleContent::SurValiderEdit(const std::string& Champ, std::string& Valeur) {
  TModeleSaisieSimple& m = Modele();
  TEcritureAchatVente* e = m.EcritureAV();
  if (!e) return true;
  const int32_t index = TableLignesAchatVente.FieldByName("li_index").AsInteger();
  try {
    TLigneEcritureAchatVente& ligne = e->RecupererLigne(index);
    if (Champ == "li_cpt_lib") {
      try {
        // The chosen code is used only if the text is still the label it belongs to. Once the text
        // has been altered, it is passed as typed.
        const bool choisi = DBGridSaisieAVEditCompte && DBGridSaisieAVEditCompte->Libelle() == Valeur &&
                            !DBGridSaisieAVEditCompte->Code().empty();
        Controleur()->DefinirCptCode(index, choisi ? DBGridSaisieAVEditCompte->Code() : Valeur);
      } catch (const ECompteInvalide& x) {
        // The editor stays open on what was typed, for it to be corrected; the line keeps its account.
        AfficherErreur(x.Message());
        return false;
      }
      Valeur = ligne.LibLigne;
    } else if (Champ == "li_tva_taux") {
      // A dash marks a label chosen from the list, whose code SurEditChange has already applied.
      // Typed text has none: "20" finds the code whose label begins "20 - ". The search stops at
      // its first match, so the list's order decides between codes of equal rate.
      const size_t tiret = Valeur.find('-');
      if (tiret == std::string::npos && !EstVide(Valeur)) {
        // Typed rather than chosen: a code of the list, or the rate its label begins with; anything else is
        // refused where it was typed.
        const std::string tape = Trim(Valeur);
        TEditListe* liste = DBGridSaisieAV->EditListe();
        std::string code;
        for (size_t i = 0; liste && code.empty() && i < liste->ListeCode().size(); ++i) {
          const std::string& libelle = i < liste->ListeLibelle().size() ? liste->ListeLibelle()[i] : std::string();
          if (liste->ListeCode()[i] == tape || Trim(libelle.substr(0, libelle.find('-'))) == tape)
            code = liste->ListeCode()[i];
        }
        if (code.empty()) {
          AfficherErreur(Format("Le code TVA \"%s\" est invalide !", tape));
          return false;
        }
        Controleur()->DefinirCodeTVA(index, code);
        // Read back from the row, which the callback has just rewritten with the new code's rate.
        Valeur = Trim(TableLignesAchatVente.FieldByName("li_tva_taux").AsString());
        return true;
      }
      // Keeps what precedes the dash: "20 - Taux normal" gives "20". If the text is empty but the
      // line still has a code, the row's rate is shown again.
      Valeur = tiret == std::string::npos ? std::string() : Trim(Valeur.substr(0, tiret));
      if (Valeur.empty() && !EstVide(ligne.CodeTVA))
        Valeur = Trim(TableLignesAchatVente.FieldByName("li_tva_taux").AsString());
    } else if (Champ == "li_montant_ht") {
      Controleur()->DefinirMontantHT(index, ExtraireMontant(Valeur));
      // Shows the amount the line now holds rather than the typed text.
      Valeur = CurrToStr(ligne.MontantHT);
    } else if (Champ == "li_montant_tva") {
      // A tax amount needs a tax code; without one, whatever was typed becomes 0 in both the cell
      // and the line.
      if (!EstVide(ligne.CodeTVA)) {
        Controleur()->DefinirMontantTVA(index, ExtraireMontant(Valeur));
        Valeur = CurrToStr(ligne.MontantTVA);
      } else {
        Valeur = "0";
        ligne.MontantTVA = Currency();
      }
    }
  } catch (const EIdxLigneInvalide&) {
    if (!TableLignesAchatVente.IsEmpty()) TableLignesAchatVente.Delete();
  } catch (const Exception& x) {
    AfficherErreur(x.Message());
  }
  return true;
}

void TFrameSaisieSimpleContent::XPBitBtnAVSupprimerLigneClick() {
  TModeleSaisieSimple& m = Modele();
  if (TableLignesAchatVente.IsEmpty()) return;
  try {
    // The controller removes the line and reports it, and the callback deletes the row. If the
    // entry does not know the line, the row is deleted directly.
    Controleur()->SupprimerLigneAV(TableLignesAchatVente.FieldByName("li_index").AsInteger());
  } catch (const EIdxLigneInvalide&) {
    TableLignesAchatVente.Delete();
  }
  // An entry left without lines is cancelled, which leads back to the header.
  if (m.EcritureAV() && m.EcritureAV()->EstVide()) XPBitBtnAVAnnulerSaisie->click();
}

// Blank means no account and both amounts at zero: a line with an account and no amount, for
// instance, is kept.
void TFrameSaisieSimpleContent::RetirerLigneVierge() {
  const TEcritureAchatVente* e = Modele().EcritureAV();
  if (!e || TableLignesAchatVente.IsEmpty()) return;
  try {
    const TLigneEcritureAchatVente& l = e->RecupererLigne(TableLignesAchatVente.FieldByName("li_index").AsInteger());
    if (!EstVide(l.CodeCpt) || l.MontantHT != Currency() || l.MontantTVA != Currency()) return;
  } catch (const EIdxLigneInvalide&) {
    // A row the entry does not know: removed as well.
  }
  XPBitBtnAVSupprimerLigneClick();
}

void TFrameSaisieSimpleContent::XPBitBtnAVAnnulerSaisieClick() {
  // Cancelling goes back one step, to the header, and keeps the journal; the header's own "<"
  // button returns to the journal.
  Controleur()->AnnulerSaisie();
  ChangerModeSaisieAV(msAVTiers);
}

void TFrameSaisieSimpleContent::XPBitBtnValiderEcrClick() {
  if (FModeSaisie == msTresoAjout || FModeSaisie == msTresoModif) PasserMoisSuivant();
  // The row being edited is posted first, so the table is not left in edit when the callback
  // changes the step.
  if (FModeSaisie == msAVGrille && (TableLignesAchatVente.State() == dsEdit || TableLignesAchatVente.State() == dsInsert))
    TableLignesAchatVente.Post();
  std::string resultat;
  try {
    // A refusal can come back in the text or as an exception; both end in the same message.
    Controleur()->ValiderEcriture(resultat);
  } catch (const std::exception& e) {
    resultat = MessageException(e);
  }
  if (!EstVide(resultat)) AfficherErreur(Format("Erreur de validation : %s", resultat));
  RadioButtonAVFacture->setChecked(true);
}

// ---- Keyboard flow ----------------------------------------------------------------------------------------------

bool TFrameSaisieSimpleContent::ToucheEntete(QObject* Objet, int Touche) {
  // True tells eventFilter that the key is used up; false lets the widget handle it as usual.
  const bool entree = Touche == Qt::Key_Return || Touche == Qt::Key_Enter;
  // Every move below runs on Enter only.
  int touche = Qt::Key_Return;
  const auto suivant = [&](QWidget* W) { return FocusSurEntree(W, touche); };
  if (Objet == RadioButtonAVJnlAchat || Objet == RadioButtonAVJnlVente) return entree && suivant(EditListeAVJournal);
  if (Objet == EditListeAVJournal && entree) {
    // A journal code has at most 3 characters: a longer text (a label being searched) keeps the focus, and the
    // open list still takes the key to choose its entry.
    if (EditListeAVJournal->text().size() > 3) return !EditListeAVJournal->ListBox()->isVisible();
    return suivant(XpBitBtnAVValiderJnl);
  }
  if (Objet == EditListeAVJournal) return false;
  if (Objet == XpBitBtnAVValiderJnl) {
    if (entree) XpBitBtnAVValiderJnl->click();
    return entree;
  }
  const bool entete = Objet == EditDateAV || Objet == EditAVPiece || Objet == EditListeAVCompteTiers ||
                      Objet == EditAVLibelleEcr || Objet == EditDateEcheance;
  // Escape in any header field returns to the journal step, through the button's own click.
  if (entete && Touche == Qt::Key_Escape) {
    XPBitBtnAVAnnulerTiers->click();
    return true;
  }
  if (!entree) {
    if (Objet == XPBitBtnAVValiderTiers || Objet == XPBitBtnAVAnnulerTiers) {
      static_cast<QPushButton*>(Objet)->click();
      return true;
    }
    return false;
  }
  if (Objet == EditDateAV) {
    EditAVPiece->setFocus();
    // Proposes the next piece number only if the field is empty, then selects it so that typing
    // replaces it.
    if (EditAVPiece->text().isEmpty()) EditAVPiece->setText(Q(Modele().RecupererPieceSuivante()));
    EditAVPiece->selectAll();
    return true;
  }
  if (Objet == EditAVPiece) return suivant(EditListeAVCompteTiers);
  if (Objet == EditListeAVCompteTiers) {
    // The list is closed before the focus moves. The check of the account then precedes
    // EditAVLibelleEcrEnter, which needs the row it looks up.
    EditListeAVCompteTiers->FermerListe();
    EditListeAVCompteTiersExit();
    EditAVLibelleEcr->setFocus();
    EditAVLibelleEcrEnter();
    return true;
  }
  if (Objet == EditAVLibelleEcr) {
    EditAVLibelleEcrExit();
    if (EditDateEcheance->isVisible() && EditDateEcheance->isEnabled()) {
      EditDateEcheance->setFocus();
      MaskEditAVEcheanceEnter();
      return true;
    }
    // With no due date to enter, the key is treated as if pressed in that field, and the next test
    // sends the focus to the checked choice, invoice or credit note.
    Objet = EditDateEcheance;
  }
  if (Objet == EditDateEcheance)
    return suivant(RadioButtonAVFacture->isChecked() ? RadioButtonAVFacture : RadioButtonAVAvoir);
  if (Objet == RadioButtonAVFacture || Objet == RadioButtonAVAvoir || Objet == XPBitBtnAVValiderTiers) {
    XPBitBtnAVValiderTiers->click();
    return true;
  }
  if (Objet == XPBitBtnAVAnnulerTiers) {
    XPBitBtnAVAnnulerTiers->click();
    return true;
  }
  return false;
}

bool TFrameSaisieSimpleContent::ToucheGrille(int Touche, Qt::KeyboardModifiers Modificateurs) {
  // Swallowed so that the grid never sees it: lines are added through the controller, which
  // numbers them in the entry.
  if (Touche == Qt::Key_Insert) return true;
  if (Touche == Qt::Key_Escape && !DBGridSaisieAV->EditionEnCours()) {
    // A line added and left blank goes away; the last one takes the entry with it, back to the header.
    RetirerLigneVierge();
    // False on purpose: the grid still receives Escape after the blank line is removed. While a
    // cell is being edited, this branch is skipped.
    return false;
  }
  // Only the keypad's plus counts: alone it validates the entry, with Ctrl it adds a line.
  if (Touche == Qt::Key_Plus && (Modificateurs & Qt::KeypadModifier)) {
    if (Modificateurs & Qt::ControlModifier) XPBitBtnAVAjouterLigne->click();
    else XPBitBtnValiderEcr->click();
    return true;
  }
  if (Touche == Qt::Key_Down && !DBGridSaisieAV->EditionEnCours()) {
    TMemTable& t = TableLignesAchatVente;
    if (t.State() == dsEdit || t.State() == dsInsert) t.Post();
    // On the last row, such as 3 of 3, Down adds a line; elsewhere it moves to the next. The row
    // is posted before its position is compared.
    if (t.RecNo() >= t.RecordCount()) XPBitBtnAVAjouterLigne->click();
    else t.Next();
    return true;
  }
  return false;
}

// Sends a key to the grid's handler, or else to the treasury's and then the header's, stopping at
// the first that uses it. ToucheTreso must therefore return false for the invoice page's widgets.
bool TFrameSaisieSimpleContent::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (Objet == DBGridSaisieAV) {
      if (ToucheGrille(k->key(), k->modifiers())) return true;
    } else if (ToucheTreso(Objet, k->key(), k->modifiers())) {
      return true;
    } else if (ToucheEntete(Objet, k->key())) {
      return true;
    }
  } else if (Event->type() == QEvent::FocusOut && Objet == EditAVLibelleEcr) {
    // Covers leaving the label by mouse or Tab, where ToucheEntete does not run its exit.
    EditAVLibelleEcrExit();
  }
  if ((Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut) &&
      (Objet == RadioButtonAVJnlAchat || Objet == RadioButtonAVJnlVente || Objet == ComboBoxJournalMoisTreso ||
       Objet == ComboBoxJournalAnneeTreso)) {
    // The choice the keys act on stands out.
    auto* w = static_cast<QWidget*>(Objet);
    QFont police = w->font();
    police.setBold(Event->type() == QEvent::FocusIn);
    w->setFont(police);
  }
  return QWidget::eventFilter(Objet, Event);
}

}  // namespace kel
