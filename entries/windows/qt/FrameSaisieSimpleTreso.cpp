// The "Banque/caisse" page of the simple entry's view: a bank or cash journal and a month chosen, the month's
// stored entry shown as a slip, each line typed stored at once through the controller, the month's stored
// entries stepped through, the next month opened by "Valider (+)".
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "entries/windows/ModeleSaisieSimple.h"
#include "entries/windows/OutilsSaisieSimple.h"
#include "entries/windows/qt/FrameSaisieSimple.h"
#include "entries/windows/qt/OutilsSaisieSimpleQt.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditListe.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

namespace {

// Fetched again at each use rather than kept. Painting, the totals and a change of year can run
// with no model, so they test ModeleDefini before calling this.
TModeleSaisieSimple& ModeleTreso() { return TModeleSaisieSimple::ModeleEnCours(); }
QString QT(const std::string& s) { return QString::fromStdString(s); }

// Texte and Aide are UTF-8. Nom becomes the object name, by which EtatModeSaisie refers to the
// step controls, so renaming a button here means changing that list too.
QPushButton* BoutonTreso(QWidget* Parent, const char* Nom, const char* Texte, const char* Aide) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setToolTip(QString::fromUtf8(Aide));
  return b;
}

// The account drop-down's items, left-aligned in the colour of their account's type.
class TDelegueCouleurCompte : public QStyledItemDelegate {
public:
  // Couleur is asked for the colour of a row at paint time, so the drop-down can be refilled
  // without a new delegate.
  TDelegueCouleurCompte(QObject* Parent, std::function<TColor(int Ligne)> Couleur)
      : QStyledItemDelegate(Parent), FCouleur(std::move(Couleur)) {}

protected:
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    // The base call fills Option from the model first; run after the two settings below, it could
    // overwrite them.
    QStyledItemDelegate::initStyleOption(Option, Index);
    Option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    Option->palette.setColor(QPalette::Text, CouleurQt(FCouleur(Index.row())));
  }

private:
  std::function<TColor(int)> FCouleur;
};

}  // namespace

// The colour follows the first letter of the account's category. A code missing from
// FCategoriesComptes or an empty category gives a space, the type of the other accounts; the empty
// test must come before front(), which is undefined on an empty string.
TColor TFrameSaisieSimpleContent::CouleurCompteTreso(const std::string& CodeCpt) const {
  const auto c = FCategoriesComptes.find(CodeCpt);
  return CouleurTypeCompte(c == FCategoriesComptes.end() || c->second.empty() ? ' ' : c->second.front());
}

// Called by the grid for a cell being painted. Fond and Texte come in with the grid's own colours
// and are changed only where a rule applies, so an early return leaves the cell as it was. The
// selection flag is ignored.
void TFrameSaisieSimpleContent::CouleursCelluleTreso(int Ligne, int Colonne, bool, TColor& Fond,
                                                     TColor& Texte) {
  const TEcritureTresorerie* b = TModeleSaisieSimple::ModeleDefini() ? ModeleTreso().EcritureTreso() : nullptr;
  if (!b) return;
  // The row being changed stands out as its inputs do.
  if (FModeSaisie == msTresoModif && Ligne == TableLignesTresorerie.IndexLigneCourante()) {
    Fond = TGestionCouleur::StringToColorVR("VERT_VR");
    Texte = clWindowText;
  }
  // Column 2 is "Compte" in the order given to DBGridTreso->Columns(). Moving a column there means
  // changing this number.
  if (Colonne != 2) return;
  // The cell painted need not be on the current row, so li_index is read through LireLigne for the
  // row asked. It stays at -1 if the callback is not run.
  int32_t index = -1;
  TableLignesTresorerie.LireLigne(Ligne, [&] { index = TableLignesTresorerie.FieldByName("li_index").AsInteger(); });
  try {
    // The table holds the account's label but not its code, so the code is taken from the slip's
    // own line, found by li_index.
    Texte = CouleurCompteTreso(b->RecupererLigne(index).CodeCpt);
  } catch (const EIdxLigneInvalide&) {
    // A row the slip does not know is painted plainly.
  }
}

// In msTresoModif the four inputs take the same colour as the row being changed in
// CouleursCelluleTreso; in the other modes they take the theme's panel colour. The two places must
// use the same colour name to match.
void TFrameSaisieSimpleContent::CouleurSaisiesTreso(TModeSaisie Mode) {
  const TColor couleur = Mode == msTresoModif ? TGestionCouleur::StringToColorVR("VERT_VR")
                                              : KELUtilsTheme::ObtenirCouleurFond(clWhite, kfcPanel);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxLigneTresoJour, EditTresoPiece, EditListeTresoCompteTiers,
                                                    EditMonnaieTresoMontant}) {
    // palette() gives a constant reference, so a copy is changed and set back; the other colour
    // roles of the input are kept.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, CouleurQt(couleur));
    w->setPalette(p);
  }
}

// Builds the page's four panels from top to bottom (journal, line inputs, grid, state bar), then
// connects the signals once the widgets exist. To be run once per frame, since it adds fields and
// an index to the member table.
void TFrameSaisieSimpleContent::ConstruirePageTreso(QWidget* Page) {
  auto* tr = new QVBoxLayout(Page);
  auto* jnl = new QWidget(Page);
  jnl->setObjectName("PanelTresoJournal");
  auto* lj = new QHBoxLayout(jnl);
  lj->addWidget(new QLabel("Journal", jnl));
  RadioButtonJnlBanque = new QRadioButton("Banque", jnl);
  RadioButtonJnlBanque->setObjectName("RadioButtonJnlBanque");
  RadioButtonJnlBanque->setChecked(true);
  RadioButtonJnlCaisse = new QRadioButton("Caisse", jnl);
  RadioButtonJnlCaisse->setObjectName("RadioButtonJnlCaisse");
  EditListeTresoJournal = new TEditListe(jnl);
  EditListeTresoJournal->setObjectName("EditListeTresoJournal");
  EditListeTresoJournal->setToolTip("F4 pour ouvrir ou fermer la liste");
  LabelLibJournalTreso = new QLabel(jnl);
  LabelLibJournalTreso->setObjectName("LabelLibJournalTreso");
  ComboBoxJournalMoisTreso = new QComboBox(jnl);
  ComboBoxJournalMoisTreso->setObjectName("ComboBoxJournalMoisTreso");
  ComboBoxJournalAnneeTreso = new QComboBox(jnl);
  ComboBoxJournalAnneeTreso->setObjectName("ComboBoxJournalAnneeTreso");
  XPBitBtnTresoValiderJournal = BoutonTreso(jnl, "XPBitBtnTresoValiderJournal", "OK", "Valider le journal");
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButtonJnlBanque, RadioButtonJnlCaisse, EditListeTresoJournal,
                                                    LabelLibJournalTreso})
    lj->addWidget(w);
  lj->addWidget(new QLabel("Date", jnl));
  lj->addWidget(ComboBoxJournalMoisTreso);
  lj->addWidget(ComboBoxJournalAnneeTreso);
  lj->addWidget(XPBitBtnTresoValiderJournal);
  tr->addWidget(jnl);

  auto* ligne = new QWidget(Page);
  ligne->setObjectName("PanelTresoLigneEcr");
  auto* ll = new QGridLayout(ligne);
  ComboBoxLigneTresoJour = new QComboBox(ligne);
  ComboBoxLigneTresoJour->setObjectName("ComboBoxLigneTresoJour");
  // lineEdit() is null until the combo box is editable, so this must come before the length limit
  // below and the event filter at the end.
  ComboBoxLigneTresoJour->setEditable(true);
  ComboBoxLigneTresoJour->lineEdit()->setMaxLength(2);
  EditTresoPiece = new QLineEdit(ligne);
  EditTresoPiece->setObjectName("EditTresoPiece");
  EditTresoPiece->setMaxLength(8);
  EditListeTresoCompteTiers = new TEditListe(ligne);
  EditListeTresoCompteTiers->setObjectName("EditListeTresoCompteTiers");
  EditListeTresoCompteTiers->SetAfficherCode(false);
  EditMonnaieTresoMontant = new TEditMonnaie(ligne);
  EditMonnaieTresoMontant->setObjectName("EditMonnaieTresoMontant");
  EditMonnaieTresoMontant->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  EditMonnaieTresoMontant->setMaxLength(15);
  EditMonnaieTresoMontant->SetMontant(Currency());
  XPBitBtnTresoAnnulerSaisie = BoutonTreso(ligne, "XPBitBtnTresoAnnulerSaisie", "<", "Modifier le journal");
  XPBitBtnTresoAjouterLigne = BoutonTreso(ligne, "XPBitBtnTresoAjouterLigne", "OK", "Valider la ligne");
  // The position in this array is the grid column: labels go in row 0 and inputs in row 1. The two
  // buttons follow in columns 4 and 5, so a fifth input would have to move them and raise the
  // loop's bound.
  const std::pair<const char*, QWidget*> champs[] = {{"Jour", ComboBoxLigneTresoJour}, {"Pièce", EditTresoPiece},
                                                     {"Compte", EditListeTresoCompteTiers},
                                                     {"Montant", EditMonnaieTresoMontant}};
  for (int i = 0; i < 4; ++i) {
    ll->addWidget(new QLabel(QString::fromUtf8(champs[i].first), ligne), 0, i);
    ll->addWidget(champs[i].second, 1, i);
  }
  ll->addWidget(XPBitBtnTresoAnnulerSaisie, 1, 4);
  ll->addWidget(XPBitBtnTresoAjouterLigne, 1, 5);
  auto* legendes = new QLabel("* Client  * Fournisseur  * Général", ligne);
  ll->addWidget(legendes, 2, 2);
  tr->addWidget(ligne);

  auto* grille = new QWidget(Page);
  grille->setObjectName("PanelTresoGrille");
  auto* lg = new QVBoxLayout(grille);
  // li_index is the slip's line number and the link between a row and its line: changing, deleting
  // and colouring go through it. It is not among the grid's columns.
  TableLignesTresorerie.FieldDefs().Add("li_index", ftInteger);
  TableLignesTresorerie.FieldDefs().Add("li_jour", ftInteger);
  TableLignesTresorerie.FieldDefs().Add("li_piece", ftString, 16);
  TableLignesTresorerie.FieldDefs().Add("li_cpt_lib", ftString, 50);
  TableLignesTresorerie.FieldDefs().Add("li_montant_deb", ftCurrency);
  TableLignesTresorerie.FieldDefs().Add("li_montant_cre", ftCurrency);
  TableLignesTresorerie.AddIndex("indexTreso", "li_jour;li_index", 0);
  TableLignesTresorerie.SetIndexName("indexTreso");
  TableLignesTresorerie.Open();
  for (const char* champ : {"li_montant_deb", "li_montant_cre"})
    TableLignesTresorerie.FieldByName(champ).OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
      // Shown as amounts of two decimals, the side a line does not take left blank.
      const Currency montant = F.AsCurrency();
      // When edited, the field gives its plain value. When displayed, null and zero both give an
      // empty text: a line with a debit of 120.50 and a credit of 0 shows nothing under "Crédit".
      Texte = !Affichage ? F.AsString() : F.IsNull() || montant == Currency() ? std::string() : MontantTexteSimple(montant);
    };
  DataSourceLignesTresorerie.SetDataSet(&TableLignesTresorerie);
  DBGridTreso = new TDBGrid(grille);
  DBGridTreso->setObjectName("DBGridTreso");
  DBGridTreso->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridTreso->Columns() = {{"li_jour", "Jour"}, {"li_piece", "Pièce"}, {"li_cpt_lib", "Compte"},
                            {"li_montant_deb", "Débit"}, {"li_montant_cre", "Crédit"}};
  DBGridTreso->SetDataSource(&DataSourceLignesTresorerie);
  DBGridTreso->SurCouleursCellule = [this](int L, int C, bool S, TColor& F, TColor& T) {
    CouleursCelluleTreso(L, C, S, F, T);
  };
  // setItemDelegate does not take ownership; the delegate is freed by its parent, the list box.
  EditListeTresoCompteTiers->ListBox()->setItemDelegate(
      new TDelegueCouleurCompte(EditListeTresoCompteTiers->ListBox(), [this](int Ligne) {
        // A row of the list shown is not used directly as a position in the codes:
        // IndexListeComplete converts it first. A negative position, or one past the end of the
        // codes, gets the plain text colour.
        const int k = EditListeTresoCompteTiers->IndexListeComplete(Ligne);
        const auto& codes = EditListeTresoCompteTiers->ListeCode();
        return k >= 0 && static_cast<size_t>(k) < codes.size() ? CouleurCompteTreso(codes[static_cast<size_t>(k)])
                                                               : clWindowText;
      }));
  lg->addWidget(DBGridTreso);
  tr->addWidget(grille, 1);

  auto* etat = new QWidget(Page);
  etat->setObjectName("PanelTresoEtatGrille");
  auto* le = new QHBoxLayout(etat);
  XPBitBtnTresoEditerLigne = BoutonTreso(etat, "XPBitBtnTresoEditerLigne", "Modifier", "Modifier la ligne");
  XPBitBtnTresoSupprimerLigne = BoutonTreso(etat, "XPBitBtnTresoSupprimerLigne", "-", "Supprimer la ligne");
  le->addWidget(XPBitBtnTresoEditerLigne);
  le->addWidget(XPBitBtnTresoSupprimerLigne);
  // The navigation controls have a widget of their own so that InitialiserBordereauTreso can hide
  // them together when the month has a single entry or none.
  PanelTresoNavEcr = new QWidget(etat);
  PanelTresoNavEcr->setObjectName("PanelTresoNavEcr");
  auto* ln = new QHBoxLayout(PanelTresoNavEcr);
  XPBitBtnTresoEcrPrec = BoutonTreso(PanelTresoNavEcr, "XPBitBtnTresoEcrPrec", "<", "");
  LabelEcrTresoActive = new QLabel("1/1", PanelTresoNavEcr);
  LabelEcrTresoActive->setObjectName("LabelEcrTresoActive");
  XPBitBtnTresoEcrSuiv = BoutonTreso(PanelTresoNavEcr, "XPBitBtnTresoEcrSuiv", ">", "");
  ln->addWidget(XPBitBtnTresoEcrPrec);
  ln->addWidget(LabelEcrTresoActive);
  ln->addWidget(XPBitBtnTresoEcrSuiv);
  le->addWidget(PanelTresoNavEcr);
  le->addStretch();
  // Adds a title and an empty figure label to the state bar and returns the figure label, which
  // AfficherTotauxTreso fills later.
  const auto total = [&](const char* Titre, const char* Nom) {
    le->addWidget(new QLabel(QString::fromUtf8(Titre), etat));
    auto* m = new QLabel(etat);
    m->setObjectName(Nom);
    le->addWidget(m);
    return m;
  };
  LabelMonnaieTresoDebit = total("Débit", "LabelMonnaieTresoDebit");
  LabelMonnaieTresoCredit = total("Crédit", "LabelMonnaieTresoCredit");
  LabelMonnaieTresoSolde = total("Solde de banque", "LabelMonnaieTresoSolde");
  tr->addWidget(etat);

  // clicked comes from the user or click(), not from setChecked, so the setChecked above does not
  // fill the list. It is filled when the journal step starts.
  connect(RadioButtonJnlBanque, &QRadioButton::clicked, this, [this] { RemplirListeJournauxTreso(); });
  connect(RadioButtonJnlCaisse, &QRadioButton::clicked, this, [this] { RemplirListeJournauxTreso(); });
  // textChanged also fires when code sets the text. XPBitBtnTresoAnnulerSaisieClick relies on
  // this: putting the journal back proposes its month again.
  connect(EditListeTresoJournal, &QLineEdit::textChanged, this, [this] { EditListeTresoJournalChange(); });
  // activated fires on the user's choice alone. Code that sets the year with setCurrentIndex must
  // therefore call ComboBoxJournalAnneeTresoChange itself to refill the months.
  connect(ComboBoxJournalAnneeTreso, &QComboBox::activated, this, [this] { ComboBoxJournalAnneeTresoChange(); });
  connect(XPBitBtnTresoValiderJournal, &QPushButton::clicked, this, [this] { XPBitBtnTresoValiderJournalClick(); });
  connect(XPBitBtnTresoAjouterLigne, &QPushButton::clicked, this, [this] { XPBitBtnTresoAjouterLigneClick(); });
  connect(XPBitBtnTresoEditerLigne, &QPushButton::clicked, this, [this] { XPBitBtnTresoEditerLigneClick(); });
  connect(XPBitBtnTresoSupprimerLigne, &QPushButton::clicked, this, [this] { XPBitBtnTresoSupprimerLigneClick(); });
  connect(XPBitBtnTresoAnnulerSaisie, &QPushButton::clicked, this, [this] { XPBitBtnTresoAnnulerSaisieClick(); });
  connect(XPBitBtnTresoEcrSuiv, &QPushButton::clicked, this, [this] { XPBitBtnTresoEcrSuivClick(); });
  connect(XPBitBtnTresoEcrPrec, &QPushButton::clicked, this, [this] { XPBitBtnTresoEcrPrecClick(); });
  connect(DBGridTreso, &QAbstractItemView::doubleClicked, this, [this] {
    const TEcritureTresorerie* b = ModeleTreso().EcritureTreso();
    // Goes through the button, as click() does nothing on a disabled one. With no slip or a locked
    // one, the double-click is ignored.
    if (b && !b->EstVerouillee) XPBitBtnTresoEditerLigne->click();
  });
  for (QWidget* w : std::initializer_list<QWidget*>{EditListeTresoJournal, ComboBoxJournalMoisTreso,
                                                    ComboBoxJournalAnneeTreso, XPBitBtnTresoValiderJournal,
                                                    ComboBoxLigneTresoJour, EditTresoPiece, EditListeTresoCompteTiers,
                                                    EditMonnaieTresoMontant, XPBitBtnTresoAjouterLigne})
    w->installEventFilter(this);
  // In an editable combo box the keys go to the inner line edit, which needs its own filter.
  // ToucheTreso accepts either object as the day input.
  ComboBoxLigneTresoJour->lineEdit()->installEventFilter(this);
}

// The table and its data source are members of the frame, destroyed before QWidget's destructor
// deletes the child grid. The grid must let go of them before that; it is detached first, then the
// source from its table.
void TFrameSaisieSimpleContent::DetacherGrilleTreso() {
  DBGridTreso->SetDataSource(nullptr);
  DataSourceLignesTresorerie.SetDataSet(nullptr);
}

// Changes step and reloads what the step shows. msTresoTiers is a passing mode:
// InitialiserBordereauTreso loads the slip and ends in msTresoAjout, so FModeSaisie is no longer
// msTresoTiers when this returns normally.
void TFrameSaisieSimpleContent::ChangerModeSaisieTreso(TModeSaisie Mode) {
  AfficherErreur("Chargement en cours...");
  // The mode is set before the step is prepared, because setFocus has no effect on an input whose
  // panel is still disabled.
  SetModeSaisie(Mode);
  if (Mode == msTresoJournal) InitialiserSaisieJournalTreso();
  else if (Mode == msTresoTiers) InitialiserBordereauTreso();
  // Read after the step has been prepared, since loading may have changed the current slip. The
  // message then replaces "Chargement en cours...", with an empty text when the slip is free.
  const TEcritureTresorerie* b = ModeleTreso().EcritureTreso();
  AfficherErreur(b && b->EstVerouillee ? "Ecriture verrouillée !" : "");
  AfficherTotauxTreso();
}

void TFrameSaisieSimpleContent::InitialiserSaisieJournalTreso() {
  RemplirListeJournauxTreso();
  ViderSaisieTreso();
  LabelLibJournalTreso->clear();
  EditListeTresoJournal->setFocus();
}

void TFrameSaisieSimpleContent::RemplirListeJournauxTreso() {
  TModeleSaisieSimple& m = ModeleTreso();
  // The chosen radio button decides the nature of the journals asked for. Codes and labels are
  // then filled in step, so that one position means the same journal in both lists.
  m.RecupererJournaux(RadioButtonJnlBanque->isChecked() ? NatureJnlBanque : NatureJnlCaisse, "");
  std::vector<std::string> codes, libelles;
  TMemTable& t = *m.TableJournal();
  for (t.First(); !t.Eof(); t.Next()) {
    codes.push_back(t.FieldByName("jnl_code").AsString());
    libelles.push_back(t.FieldByName("jnl_lib").AsString());
  }
  EditListeTresoJournal->SetListeCode(codes);
  EditListeTresoJournal->SetListeLibelle(libelles);
}

// Empties the display only: the table is a copy in memory, and the stored entry is not touched.
// Journal, month and year are kept, as InitialiserBordereauTreso reads the month and year right
// after.
void TFrameSaisieSimpleContent::ViderSaisieTreso() {
  TableLignesTresorerie.EmptyTable();
  ComboBoxLigneTresoJour->clear();
  EditTresoPiece->clear();
  ViderEditListe(EditListeTresoCompteTiers);
  EditMonnaieTresoMontant->SetMontant(Currency());
}

// Refills the months for the chosen year and keeps the month chosen before if its name is in the
// new list; otherwise the first one is taken. With March chosen and a year that starts in April,
// April is selected.
void TFrameSaisieSimpleContent::ComboBoxJournalAnneeTresoChange() {
  if (!TModeleSaisieSimple::ModeleDefini()) return;
  const QString mois = ComboBoxJournalMoisTreso->currentText();
  ComboBoxJournalMoisTreso->clear();
  const std::string annee = ComboBoxJournalAnneeTreso->currentText().toStdString();
  int32_t a = 0;
  // A year that is not a number leaves the month list empty.
  if (!TryStrToInt(annee, a)) return;
  for (const auto& m : ModeleTreso().RecupererListeMoisActivite(a)) ComboBoxJournalMoisTreso->addItem(QT(m));
  ComboBoxJournalMoisTreso->setCurrentIndex(0);
  const int i = ComboBoxJournalMoisTreso->findText(mois);
  if (i >= 0) ComboBoxJournalMoisTreso->setCurrentIndex(i);
}

// Runs at each change of the text and, once it names a journal, proposes the month that follows
// that journal's last entry.
void TFrameSaisieSimpleContent::EditListeTresoJournalChange() {
  const std::string texte = Trim(EditListeTresoJournal->Texte());
  if (texte.empty() || PageControlTypeSaisie->currentIndex() != 1) return;
  TModeleSaisieSimple& m = ModeleTreso();
  try {
    m.DefinirJournalEnCours(texte);
  } catch (const EJournalInvalide&) {
    // A half-typed code is normal here: month and year stay as they are and no error is shown.
    return;
  }
  const TDateTime d = m.DateDerniereEcritureSurJournal();
  int a = 0, mo = 0, j = 0;
  DecodeDate(d, a, mo, j);
  // The next month is proposed only if the last entry's date has a year and a month and that month
  // has entries on this journal. Otherwise the months are just refilled for the year already
  // chosen.
  if (a != 0 && mo != 0 && !EstVide(m.RecupererListeEcrCodeTreso(m.RecupererJournalEnCours(), a, mo))) {
    // December rolls over: a last entry in 12/2023 proposes 1/2024, and one in 5/2024 proposes
    // 6/2024.
    const int as = mo == 12 ? a + 1 : a;
    const int ms = mo == 12 ? 1 : mo + 1;
    const int ia = ComboBoxJournalAnneeTreso->findText(QString::number(as));
    // If the proposed year is not in the list, the month and year chosen are left alone.
    if (ia >= 0) {
      ComboBoxJournalAnneeTreso->setCurrentIndex(ia);
      // setCurrentIndex does not fire activated, so the months are refilled by hand, before the
      // proposed one is looked for among them.
      ComboBoxJournalAnneeTresoChange();
      const int im = ComboBoxJournalMoisTreso->findText(QT(NomsMois[static_cast<size_t>(ms)]));
      if (im >= 0) ComboBoxJournalMoisTreso->setCurrentIndex(im);
    }
    return;
  }
  ComboBoxJournalAnneeTresoChange();
}

// Opens the slip of the chosen journal and month. Also called directly on ceTresoValidation, so it
// takes what it needs from the inputs and not from the click.
void TFrameSaisieSimpleContent::XPBitBtnTresoValiderJournalClick() {
  try {
    const int32_t mois = NumeroMois(ComboBoxJournalMoisTreso->currentText().toStdString());
    const int32_t annee = StrToInt(ComboBoxJournalAnneeTreso->currentText().toStdString());
    // The entry is opened on the first day of the month; the day of a line is given later, with
    // the line. The callback is the way back for what the controller does to the slip.
    Controleur()->InitialiserEcritureTresorerie(
        Trim(EditListeTresoJournal->Texte()), EncodeDate(annee, mois, 1),
        [this](TCommandeEcritureTresorerie c, TLigneEcritureTresorerie* l) { SurActionEcritureTresorerie(c, l); });
    // Must precede the mode change, which loads the entry at this position: a newly opened month
    // starts at its first entry.
    FIndexEcrActive = 0;
    ChangerModeSaisieTreso(msTresoTiers);
    LabelLibJournalTreso->setText(QT(ModeleTreso().RecupererLibelleJournal()));
  } catch (const EJournalInvalide& e) {
    AfficherErreur(e.Message());
    EditListeTresoJournal->setFocus();
  } catch (const EDateInvalide& e) {
    AfficherErreur(e.Message());
    ComboBoxJournalMoisTreso->setFocus();
  } catch (const std::exception& e) {
    // Errors tied to an input put the focus on it; the others are shown and the focus is not
    // moved.
    AfficherErreur(MessageException(e));
  }
}

// Fills the day and account lists, loads the month's entry at FIndexEcrActive and ends in adding
// mode. The lists come first because loading selects a day and shows accounts in colour.
void TFrameSaisieSimpleContent::InitialiserBordereauTreso() {
  ViderSaisieTreso();
  TModeleSaisieSimple& m = ModeleTreso();
  const int32_t mois = NumeroMois(ComboBoxJournalMoisTreso->currentText().toStdString());
  const int32_t annee = StrToInt(ComboBoxJournalAnneeTreso->currentText().toStdString());
  // The rest of the page counts on the position being the day less one: day 1 at position 0, day
  // 31 at position 30.
  for (const auto& j : m.RecupererListeJoursActivite(annee, mois)) ComboBoxLigneTresoJour->addItem(QT(j));
  ComboBoxLigneTresoJour->setCurrentIndex(0);
  m.RecupererComptes(*m.TableComptesTiers(), fcTresorerie);
  std::vector<std::string> codes, libelles;
  TMemTable& t = *m.TableComptesTiers();
  // Rebuilt along with the account list, so that the colours match the accounts now offered.
  FCategoriesComptes.clear();
  for (t.First(); !t.Eof(); t.Next()) {
    codes.push_back(t.FieldByName("cpt_code").AsString());
    libelles.push_back(t.FieldByName("cpt_lib").AsString());
    FCategoriesComptes[codes.back()] = t.FieldByName("cpt_categ").AsString();
  }
  EditListeTresoCompteTiers->SetListeCode(codes);
  EditListeTresoCompteTiers->SetListeLibelle(libelles);
  // The returned value is not used: the call is made for the list that EcrituresTresoActives gives
  // next.
  m.RecupererListeEcrCodeTreso(m.RecupererJournalEnCours(), annee, mois);
  const auto& ecritures = m.EcrituresTresoActives();
  const int32_t n = static_cast<int32_t>(ecritures.size());
  PanelTresoNavEcr->setVisible(n > 1);
  if (n > 0) {
    // The position is kept from one reload to the next and may be past the end if there are fewer
    // entries now: position 2 with two entries left goes back to 0.
    if (FIndexEcrActive >= n) FIndexEcrActive = 0;
    // With three entries and position 0, the label reads "1/3", ">" is enabled and "<" is not.
    XPBitBtnTresoEcrSuiv->setEnabled(FIndexEcrActive != n - 1);
    XPBitBtnTresoEcrPrec->setEnabled(FIndexEcrActive != 0);
    LabelEcrTresoActive->setText(QT(Format("%d/%d", FIndexEcrActive + 1, n)));
    // The loaded lines come back through SurActionEcritureTresorerie, which returns to adding mode
    // after a line. With Redessiner false that moves no focus and repaints nothing, and the table
    // keeps the grid still meanwhile.
    Redessiner = false;
    TableLignesTresorerie.DisableControls();
    try {
      Controleur()->ChargerBordereauTreso(ecritures[static_cast<size_t>(FIndexEcrActive)]);
    } catch (...) {
      // Both states are put back before the error goes on; otherwise the grid would stay frozen
      // and the focus would no longer follow the mode.
      TableLignesTresorerie.EnableControls();
      Redessiner = true;
      throw;
    }
    TableLignesTresorerie.EnableControls();
    Redessiner = true;
    // The day input is set on the slip's latest day, converted to a position: day 17 is position
    // 16. A position past the list leaves the first day selected.
    const int jour = Controleur()->PlusGrandJourBordereauTreso() - 1;
    if (jour < ComboBoxLigneTresoJour->count()) ComboBoxLigneTresoJour->setCurrentIndex(jour);
  }
  const TEcritureTresorerie* b = m.EcritureTreso();
  // No slip at all counts as free, so the first line of a month can be typed.
  const bool libre = !(b && b->EstVerouillee);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxLigneTresoJour, EditTresoPiece, EditListeTresoCompteTiers,
                                                    EditMonnaieTresoMontant, XPBitBtnTresoAjouterLigne,
                                                    XPBitBtnTresoEditerLigne, XPBitBtnTresoSupprimerLigne,
                                                    XPBitBtnValiderEcr})
    w->setEnabled(libre);
  // Comes last because it gives the focus to the day input only if that is enabled, which the loop
  // above has just decided.
  ChangerModeLigneTreso(msTresoAjout);
}

// Prepares the inputs for a new line or loads the current row's line into them. Another mode, or a
// line that cannot be read, reloads the slip through ChangerModeSaisieTreso, which comes back here
// in adding mode.
void TFrameSaisieSimpleContent::ChangerModeLigneTreso(TModeSaisie Mode) {
  TModeleSaisieSimple& m = ModeleTreso();
  if (Mode == msTresoAjout) {
    // The day is not cleared, so several lines of the same day can be typed in a row.
    EditTresoPiece->clear();
    EditListeTresoCompteTiers->SetTexte("");
    EditMonnaieTresoMontant->SetMontant(Currency());
    XPBitBtnTresoAnnulerSaisie->setToolTip("Modifier le journal");
  } else if (Mode == msTresoModif) {
    try {
      const TEcritureTresorerie* b = m.EcritureTreso();
      const TLigneEcritureTresorerie& l = b->RecupererLigne(TableLignesTresorerie.FieldByName("li_index").AsInteger());
      ComboBoxLigneTresoJour->setCurrentIndex(l.Jour - 1);
      EditTresoPiece->setText(QT(l.Piece));
      EditListeTresoCompteTiers->SetCode(l.CodeCpt);
      // The side that a line does not take is zero, so the sum is its amount.
      Currency montant = l.Debit + l.Credit;
      // The input shows a positive amount on the account's usual side and a negative one on the
      // other. If EstCompteAuDebit is true, a debit of 50 shows as 50 and a credit of 50 as -50;
      // if it is false, the signs are reversed.
      if (m.EstCompteAuDebit(l.CodeCpt) != (l.Credit == Currency())) montant = -montant;
      EditMonnaieTresoMontant->SetMontant(montant);
      XPBitBtnTresoAnnulerSaisie->setToolTip("Annuler les modifications");
    } catch (const std::exception&) {
      ChangerModeSaisieTreso(msTresoTiers);
      return;
    }
  } else {
    ChangerModeSaisieTreso(msTresoTiers);
    return;
  }
  SetModeSaisie(Mode);
  // The grid is disabled during a change because XPBitBtnTresoAjouterLigneClick takes the line
  // number from the current row: choosing another row would store the values on the wrong line.
  DBGridTreso->setEnabled(Mode == msTresoAjout);
  if (Redessiner) {
    const TEcritureTresorerie* b = m.EcritureTreso();
    if (!(b && b->EstVerouillee) && ComboBoxLigneTresoJour->isEnabled()) ComboBoxLigneTresoJour->setFocus();
    // The colour of the row being changed depends on the mode and not on the data, so the grid is
    // told to repaint.
    DBGridTreso->viewport()->update();
  }
  AfficherTotauxTreso();
}

// Sends the inputs to the controller as a new or changed line. The table is not written here: the
// row is updated by the notification, which also empties the inputs. On an error they keep what
// was typed.
void TFrameSaisieSimpleContent::XPBitBtnTresoAjouterLigneClick() {
  TModeleSaisieSimple& m = ModeleTreso();
  try {
    int32_t jour = 0;
    // Caught at the end of this method, which shows the message and goes back to the day.
    if (!TryStrToInt(ComboBoxLigneTresoJour->currentText().toStdString(), jour)) throw EDateInvalide("Date invalide !");
    // -1 stands for a new line; in msTresoModif it is replaced by the number of the line being
    // changed.
    int32_t code = -1;
    if (FModeSaisie == msTresoModif) code = TableLignesTresorerie.FieldByName("li_index").AsInteger();
    else if (FModeSaisie != msTresoAjout) {
      ChangerModeSaisieTreso(msTresoTiers);
      return;
    }
    // Completes the amount being typed before Montant() is read below.
    EditMonnaieTresoMontant->Valider();
    // The account may have been typed rather than picked. When the list gives no code, the one
    // found by this search is used.
    m.ChercherCompte(*m.TableComptesTiers(), EditListeTresoCompteTiers->Texte());
    const std::string compte = EditListeTresoCompteTiers->Code().empty() ? m.RecupererCodeCompteTiers()
                                                                        : EditListeTresoCompteTiers->Code();
    Controleur()->ModifierLigneTresorerie(code, jour, EditTresoPiece->text().toStdString(), compte,
                                          EditMonnaieTresoMontant->Montant());
  } catch (const EIdxLigneInvalide&) {
    // The line is no longer in the slip, so the whole slip is reloaded rather than left out of
    // step with the grid.
    ChangerModeSaisieTreso(msTresoTiers);
  } catch (const ECompteInvalide& e) {
    AfficherErreur(e.Message());
    EditListeTresoCompteTiers->setFocus();
  } catch (const EMontantTresoInvalide& e) {
    AfficherErreur(e.Message());
    EditMonnaieTresoMontant->setFocus();
  } catch (const EAjoutLigneTreso& e) {
    AfficherErreur(e.Message());
  } catch (const EDateInvalide& e) {
    AfficherErreur(e.Message());
    ComboBoxLigneTresoJour->setFocus();
  }
}

void TFrameSaisieSimpleContent::XPBitBtnTresoEditerLigneClick() {
  // Does nothing if a change is already under way, since starting again would replace the typed
  // values with the stored ones.
  if (!TableLignesTresorerie.IsEmpty() && FModeSaisie != msTresoModif) ChangerModeLigneTreso(msTresoModif);
}

void TFrameSaisieSimpleContent::XPBitBtnTresoSupprimerLigneClick() {
  // A change under way is dropped first, so the inputs no longer stand for a line that is about to
  // go.
  if (FModeSaisie == msTresoModif) ChangerModeLigneTreso(msTresoAjout);
  if (TableLignesTresorerie.IsEmpty()) return;
  try {
    // The row itself is removed by the ceTresoSuppressionLigne notification.
    Controleur()->SupprimerLigneTreso(TableLignesTresorerie.FieldByName("li_index").AsInteger());
  } catch (const EIdxLigneInvalide&) {
  }
}

// Serves two purposes: during a change it drops the change and stays on the slip; in adding mode
// it stores the slip and goes back to the choice of journal.
void TFrameSaisieSimpleContent::XPBitBtnTresoAnnulerSaisieClick() {
  if (FModeSaisie != msTresoAjout) {
    ChangerModeLigneTreso(msTresoAjout);
    return;
  }
  AfficherErreur("Validation en cours...");
  TModeleSaisieSimple& m = ModeleTreso();
  const TEcritureTresorerie* b = m.EcritureTreso();
  // A locked slip is left without being validated again.
  if (b && !b->EstVerouillee) {
    std::string resultat;
    Controleur()->ValiderEcriture(resultat);
    AfficherErreur(EstVide(resultat) ? std::string() : "Erreur de validation : " + resultat);
  }
  // Saved before AnnulerSaisie and the return to the journal step, which refills the journal list.
  const QString journal = EditListeTresoJournal->text();
  Controleur()->AnnulerSaisie();
  ChangerModeSaisieTreso(msTresoJournal);
  // If this changes the text, EditListeTresoJournalChange runs and proposes a month for the
  // journal.
  EditListeTresoJournal->setText(journal);
  // After the mode change, which puts the focus on the journal: that is already filled in, so the
  // month is the next input.
  ComboBoxJournalMoisTreso->setFocus();
}

void TFrameSaisieSimpleContent::XPBitBtnTresoEcrSuivClick() {
  const int32_t n = static_cast<int32_t>(ModeleTreso().EcrituresTresoActives().size());
  // Past the last entry it goes round to the first: with three entries, position 2 leads to 0. An
  // empty list gives 0.
  FIndexEcrActive = n == 0 || FIndexEcrActive + 1 >= n ? 0 : FIndexEcrActive + 1;
  ChangerModeSaisieTreso(msTresoTiers);
}

void TFrameSaisieSimpleContent::XPBitBtnTresoEcrPrecClick() {
  const int32_t n = static_cast<int32_t>(ModeleTreso().EcrituresTresoActives().size());
  // Before the first entry it goes round to the last: with three entries, position 0 leads to 2.
  // std::max keeps an empty list at 0 instead of -1.
  FIndexEcrActive = FIndexEcrActive <= 0 ? std::max(0, n - 1) : FIndexEcrActive - 1;
  ChangerModeSaisieTreso(msTresoTiers);
}

// Receives the controller's notifications and brings the table, the mode and the totals into line
// with the slip.
void TFrameSaisieSimpleContent::SurActionEcritureTresorerie(TCommandeEcritureTresorerie Commande,
                                                            TLigneEcritureTresorerie* Ligne) {
  // The table and modes handled here belong to tab 1, so a notification that arrives while the
  // other page is shown is ignored.
  if (PageControlTypeSaisie->currentIndex() != 1) return;
  TMemTable& t = TableLignesTresorerie;
  switch (Commande) {
    case ceTresoAjoutLigne:
    case ceTresoModif:
      if (Ligne) {
        // The same path serves added and changed lines: a row with this line number is edited,
        // otherwise one is appended, so a line notified twice does not appear twice.
        if (t.Locate("li_index", {Variant(Ligne->NumLigne)}, 0)) t.Edit();
        else t.Append();
        t.FieldByName("li_index").SetAsInteger(Ligne->NumLigne);
        t.FieldByName("li_jour").SetAsInteger(Ligne->Jour);
        t.FieldByName("li_piece").SetAsString(Ligne->Piece);
        t.FieldByName("li_cpt_lib").SetAsString(Ligne->CptLib);
        t.FieldByName("li_montant_deb").SetAsCurrency(Ligne->Debit);
        t.FieldByName("li_montant_cre").SetAsCurrency(Ligne->Credit);
        t.Post();
      }
      // After Post, so the row is complete before the inputs are emptied and, outside loading, the
      // grid is repainted.
      ChangerModeLigneTreso(msTresoAjout);
      AfficherTotauxTreso();
      break;
    case ceTresoSuppressionLigne:
      // A line with no row in the table is ignored; the totals are refreshed all the same.
      if (Ligne && t.Locate("li_index", {Variant(Ligne->NumLigne)}, 0)) t.Delete();
      AfficherTotauxTreso();
      break;
    case ceTresoAnnulation:
      ChangerModeSaisieTreso(msTresoJournal);
      break;
    case ceTresoRafraichissement:
      ChangerModeSaisieTreso(msTresoTiers);
      break;
    case ceTresoValidation:
      // The journal panel is disabled here: its button's handler is run, not a click.
      XPBitBtnTresoValiderJournalClick();
      break;
    default:
      break;
  }
  // ceTresoValidEnCours has no case of its own above: showing this message is its whole effect.
  // The other commands clear the message.
  AfficherErreur(Commande == ceTresoValidEnCours ? "Validation en cours..." : "");
}

void TFrameSaisieSimpleContent::AfficherTotauxTreso() {
  const TEcritureTresorerie* b = TModeleSaisieSimple::ModeleDefini() ? ModeleTreso().EcritureTreso() : nullptr;
  const Currency debit = b ? b->TotalDebit() : Currency();
  const Currency credit = b ? b->TotalCredit() : Currency();
  // The bank balance moves opposite to the slip's net debit: a balance of 1000 with debits of 200
  // and credits of 50 gives 850. Without a slip the three figures are zero.
  const Currency solde = b ? b->SoldeBanque - (debit - credit) : Currency();
  LabelMonnaieTresoDebit->setText(QT(MontantTexteSimple(debit)));
  LabelMonnaieTresoCredit->setText(QT(MontantTexteSimple(credit)));
  LabelMonnaieTresoSolde->setText(QT(MontantTexteSimple(solde)));
}

// Moves the choice of month on by one and into the next year after the last month listed. On the
// last month of the last year nothing changes. It does not open the slip: the caller must do that.
void TFrameSaisieSimpleContent::PasserMoisSuivant() {
  const int m = ComboBoxJournalMoisTreso->currentIndex();
  if (m >= 0 && m + 1 < ComboBoxJournalMoisTreso->count()) {
    ComboBoxJournalMoisTreso->setCurrentIndex(m + 1);
    return;
  }
  const int a = ComboBoxJournalAnneeTreso->currentIndex();
  if (a >= 0 && a + 1 < ComboBoxJournalAnneeTreso->count()) {
    ComboBoxJournalAnneeTreso->setCurrentIndex(a + 1);
    ComboBoxJournalAnneeTresoChange();
    // After the last month of a year comes the first of the next, not the same month name a year later.
    ComboBoxJournalMoisTreso->setCurrentIndex(0);
  }
}

// Returns true when the key has been dealt with and must not reach the input, false to let it
// through.
bool TFrameSaisieSimpleContent::ToucheTreso(QObject* Objet, int Touche, Qt::KeyboardModifiers Modificateurs) {
  const bool entree = Touche == Qt::Key_Return || Touche == Qt::Key_Enter;
  // Every move below runs on Enter only.
  const auto vers = [](QWidget* W) {
    int touche = Qt::Key_Return;
    return FocusSurEntree(W, touche);
  };
  const bool jour = Objet == ComboBoxLigneTresoJour || Objet == ComboBoxLigneTresoJour->lineEdit();
  const bool ligne = jour || Objet == EditTresoPiece || Objet == EditListeTresoCompteTiers;
  if (ligne && Touche == Qt::Key_Escape) {
    // Has the two effects of the "<" button: during a change it drops the change, otherwise it
    // leaves the slip.
    XPBitBtnTresoAnnulerSaisie->click();
    return true;
  }
  // The keypad's "+" on the day validates the slip. This test must come before the next one, which
  // swallows "+" from the rest of the keyboard.
  if (jour && Touche == Qt::Key_Plus && (Modificateurs & Qt::KeypadModifier)) {
    XPBitBtnValiderEcr->click();
    return true;
  }
  // A day is digits: the other "+" is not typed into it.
  if (jour && Touche == Qt::Key_Plus) return true;
  if (!entree) return false;
  if (Objet == EditListeTresoJournal) return vers(ComboBoxJournalMoisTreso);
  if (Objet == ComboBoxJournalMoisTreso) return vers(ComboBoxJournalAnneeTreso);
  if (Objet == ComboBoxJournalAnneeTreso) return vers(XPBitBtnTresoValiderJournal);
  if (Objet == XPBitBtnTresoValiderJournal || Objet == XPBitBtnTresoAjouterLigne) {
    static_cast<QPushButton*>(Objet)->click();
    return true;
  }
  if (jour) {
    vers(EditTresoPiece);
    // An empty document number is filled with the next one for a new line. During a change it
    // stays empty, as the stored line may have none.
    if (EditTresoPiece->text().isEmpty() && FModeSaisie != msTresoModif)
      EditTresoPiece->setText(QT(ModeleTreso().RecupererPieceSuivante()));
    // The number is selected so that typing replaces it.
    EditTresoPiece->selectAll();
    return true;
  }
  if (Objet == EditTresoPiece) return vers(EditListeTresoCompteTiers);
  if (Objet == EditListeTresoCompteTiers) {
    // The drop-down is closed before the focus leaves, so it does not stay open over the page.
    EditListeTresoCompteTiers->FermerListe();
    return vers(EditMonnaieTresoMontant);
  }
  if (Objet == EditMonnaieTresoMontant) {
    EditMonnaieTresoMontant->Valider();
    // The focus goes to the button before the click, because the click moves it again: to the day
    // once the line is stored, or to the input at fault. In the reverse order that move would be
    // lost.
    XPBitBtnTresoAjouterLigne->setFocus();
    XPBitBtnTresoAjouterLigne->click();
    return true;
  }
  return false;
}

}  // namespace kel
