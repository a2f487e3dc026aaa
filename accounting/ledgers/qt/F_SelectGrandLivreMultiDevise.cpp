// The multi-currency general ledger's selection window (see F_SelectGrandLivreMultiDevise.h).
#include "accounting/ledgers/qt/F_SelectGrandLivreMultiDevise.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

namespace {

QString QM(const std::string& Texte) { return QString::fromStdString(Texte); }
std::string SM(const QString& Texte) { return Texte.toStdString(); }

// The position in this table is the radio item's index, which Transmettre passes on as the
// lettering choice, so the order must not change alone: SetAffichageLett relies on it too. The
// constructor creates the first three items; FormShow adds or removes the fourth.
const char* const LettresMD[4] = {"Non sauf > à la période", "Oui", "Non", "Non sauf lettrage partiel"};

}  // namespace

// Builds the widgets and installs the default Autorise, Previsualiser and Imprimer, which a caller
// can replace afterwards. The lists, dates and account ranges stay empty here, since FormShow
// fills them at each showing. The categories are created in the order customers, suppliers,
// general accounts; FormShow, Choix and CategorieClick all depend on that order by index.
TFormSelectGrandLivreMultiDevise::TFormSelectGrandLivreMultiDevise(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSelectGrandLivreMultiDevise");
  setWindowTitle("Edition multidevise des grands-livres");
  auto* racine = new QVBoxLayout(this);
  const char* const noms[3] = {"Clients", "Fournisseurs", "Généraux"};
  const char* const objets[3] = {"Client", "Fournisseur", "Generaux"};
  const char lettres[3] = {'C', 'F', 'G'};
  for (int i = 0; i < 3; ++i) {
    auto* groupe = new QGroupBox(this);
    auto* g = new QGridLayout(groupe);
    TCategorie& c = Categories[i];
    c.Lettre = lettres[i];
    c.Case = new QCheckBox(noms[i], groupe);
    c.Case->setObjectName(QString("CheckBox%1").arg(objets[i]));
    c.Case->setChecked(true);
    c.LabelDeb = new QLabel("Compte début", groupe);
    c.LabelFin = new QLabel("Compte fin", groupe);
    c.Deb = new QLineEdit(groupe);
    c.Deb->setObjectName(QString("EditRacineCptDeb%1").arg(objets[i]));
    c.Fin = new QLineEdit(groupe);
    c.Fin->setObjectName(QString("EditRacineCptFin%1").arg(objets[i]));
    for (QLineEdit* e : {c.Deb, c.Fin}) e->setMaxLength(13);
    c.BoutonDeb = new QToolButton(groupe);
    c.BoutonFin = new QToolButton(groupe);
    for (QToolButton* b : {c.BoutonDeb, c.BoutonFin}) b->setText("...");
    g->addWidget(c.Case, 0, 0, 1, 3);
    g->addWidget(c.LabelDeb, 1, 0), g->addWidget(c.Deb, 1, 1), g->addWidget(c.BoutonDeb, 1, 2);
    g->addWidget(c.LabelFin, 2, 0), g->addWidget(c.Fin, 2, 1), g->addWidget(c.BoutonFin, 2, 2);
    racine->addWidget(groupe);
    // clicked is emitted for the user's action but not for setChecked, so code that ticks or
    // unticks a box must update the range's widgets itself, as FormShow and VerifierCriteres do.
    connect(c.Case, &QCheckBox::clicked, this, [this, i] { CategorieClick(i); });
    // The handler copies the edit's pointer and the category letter, because the loop variables
    // and the reference c are gone by the time the button is pressed. For the suppliers' box the
    // query's condition becomes CPT_CATEG = 'F'.
    for (const auto& [bouton, edit] : {std::pair{c.BoutonDeb, c.Deb}, {c.BoutonFin, c.Fin}})
      connect(bouton, &QToolButton::clicked, this, [edit, lettre = c.Lettre] {
        TKELQuery requete;
        requete.SetDatabaseName("DB_D_COMPTA");
        requete.SetSQL(std::string("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CATEG = '") + lettre + "' ORDER BY CPT_CODE");
        requete.Open();
        // Column 1 is CPT_LIB, by its place in the SELECT; the caption must move with it if the
        // column order changes.
        requete.Fields()[1]->SetDisplayLabel("Libellé");
        ChoisirCodeDansEdit(requete, *edit, "Sélection", "Compte", ecUpperCase, 13);
      });
  }
  auto* periode = new QGroupBox(this);
  auto* p = new QGridLayout(periode);
  ComboBoxExercice = new QComboBox(periode);
  ComboBoxExercice->setObjectName("ComboBoxExercice");
  MaskEditDateDeb = new QLineEdit(periode);
  MaskEditDateDeb->setObjectName("MaskEditDateDeb");
  MaskEditDateFin = new QLineEdit(periode);
  MaskEditDateFin->setObjectName("MaskEditDateFin");
  for (QLineEdit* e : {MaskEditDateDeb, MaskEditDateFin}) {
    // With this mask text() leaves out the unfilled positions, so an empty edit reads "//" and not
    // an empty string; tests for a missing date must allow for that.
    e->setInputMask("99/99/9999;_");
    e->installEventFilter(this);
  }
  p->addWidget(new QLabel("Exercice", periode), 0, 0), p->addWidget(ComboBoxExercice, 0, 1);
  p->addWidget(new QLabel("Date début", periode), 1, 0), p->addWidget(MaskEditDateDeb, 1, 1);
  p->addWidget(new QLabel("Date fin", periode), 2, 0), p->addWidget(MaskEditDateFin, 2, 1);
  racine->addWidget(periode);
  RadioGroupLangue = new TGroupeRadioGL(this, "RadioGroupLangue", "Langue ", {"Standard", "Langue 1", "Langue 2"}, 0);
  RadioGroupLettre = new TGroupeRadioGL(this, "RadioGroupLettre", "Avec les écritures lettrées ", {LettresMD[0], LettresMD[1], LettresMD[2]}, 1);
  racine->addWidget(RadioGroupLangue), racine->addWidget(RadioGroupLettre);
  auto* devise = new QHBoxLayout;
  ComboBoxDevise = new QComboBox(this);
  ComboBoxDevise->setObjectName("ComboBoxDevise");
  devise->addWidget(new QLabel("Devise", this)), devise->addWidget(ComboBoxDevise);
  racine->addLayout(devise);
  auto* boutons = new QHBoxLayout;
  BitBtnApercu = new QPushButton("&Aperçu...", this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnApercu->setDefault(true);
  XPBitBtnImprimer = new QPushButton("&Imprimer...", this);
  XPBitBtnImprimer->setObjectName("XPBitBtnImprimer");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  for (QPushButton* b : {BitBtnApercu, XPBitBtnImprimer, BitBtnFermer}) boutons->addWidget(b);
  racine->addLayout(boutons);
  // activated follows a user's choice only, not setCurrentIndex, which is why FormShow calls
  // ComboBoxExerciceChange itself. Choosing the current item again also emits it, and so puts back
  // that exercise's dates.
  connect(ComboBoxExercice, &QComboBox::activated, this, [this] { ComboBoxExerciceChange(); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  connect(XPBitBtnImprimer, &QPushButton::clicked, this, [this] { XPBitBtnImpimerClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });

  // The collaborator and the dossier are read at each call, so a change of either after the window
  // is built is taken into account.
  Autorise = [](const std::string& Fonction) { return AutoriserFonctionDossier(CodeCollaborateur(), Fonction, CodeDossierEnCours()); };
  Previsualiser = [](const std::vector<TQuickRep*>& Rapports) {
    TMultiQuickRep multi;
    multi.ListeQuickReports = Rapports;
    multi.Previsualiser();
  };
  Imprimer = [](const std::vector<TQuickRep*>& Rapports) {
    TMultiQuickRep multi;
    multi.ListeQuickReports = Rapports;
    multi.Imprimer();
    return true;
  };
}

TFormSelectGrandLivreMultiDevise::~TFormSelectGrandLivreMultiDevise() = default;

// The fields are filled before the base class handles the event. When FormShow throws, the base's
// handling is skipped and the exception goes on to the caller, the closing being queued for the
// next turn of the event loop.
void TFormSelectGrandLivreMultiDevise::showEvent(QShowEvent* Event) {
  try {
    FormShow();
  } catch (const EGestion&) {
    // An account it cannot edit stops the showing: the window closes once the error is told.
    QTimer::singleShot(0, this, [this] { reject(); });
    throw;
  }
  TFicheBDD::showEvent(Event);
}

void TFormSelectGrandLivreMultiDevise::closeEvent(QCloseEvent* Event) {
  FormClose();
  TFicheBDD::closeEvent(Event);
}

// The enumeration and the radio items have different orders, hence the table: talOui is value 2
// but item 1. talNonSaufPartiel needs item 3; while only three items exist the call changes
// nothing and the current choice stays.
void TFormSelectGrandLivreMultiDevise::SetAffichageLett(TTypeAffichageLettrage Valeur) {
  const int items[4] = {0, 3, 1, 2};  // talNonSaufSupPeriode, talNonSaufPartiel, talOui, talNon
  const int i = items[Valeur];
  if (i < RadioGroupLettre->Count()) RadioGroupLettre->SetItemIndex(i);
}

void TFormSelectGrandLivreMultiDevise::FormShow() {
  // The revision date first only in an intermediate situation: a dossier without revision date starts on N.
  int item = RemplirExercicesGL(ComboBoxExercice);
  // Items 0, 1 and 2 are the revision date, N+1 and N, so ExerciceEnCours = 1 selects item 3, N-1.
  // An exercise beyond the end of the list leaves the default selection in place.
  if (ExerciceEnCours > 0 && ExerciceEnCours + 2 < ComboBoxExercice->count()) item = ExerciceEnCours + 2;
  ComboBoxExercice->setCurrentIndex(item);
  ComboBoxExerciceChange();
  // FormShow runs at every showing, so the list is emptied first or the currencies would be
  // doubled.
  ComboBoxDevise->clear();
  ComboBoxDevise->addItem("Toutes");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PARITES_CODE, PARITES_LIB FROM PARITES ORDER BY PARITES_CODE");
  // An item reads as code, " - " and label, for instance "USD - Dollar". Transmettre passes on
  // this whole text, so a change of format here also concerns the code that receives it.
  for (q->First(); !q->Eof(); q->Next())
    ComboBoxDevise->addItem(QM(q->FieldByName("PARITES_CODE").AsString() + " - " + q->FieldByName("PARITES_LIB").AsString()));
  ComboBoxDevise->setCurrentIndex(0);
  RadioGroupLangue->SetItemIndex(0);
  TFourchettes f;
  FourchettesParDefaut(f);
  for (int i = 0; i < 3; ++i) Categories[i].Deb->setText(QM(f[i].Deb)), Categories[i].Fin->setText(QM(f[i].Fin));
  // The requested account is copied and cleared before its category is looked up, so an exception
  // there does not leave it behind for the next showing. With category 'C', only the customers
  // stay ticked, both their bounds become the account, and the other two keep the default ranges
  // set just above.
  if (!CptCode.empty()) {
    const std::string compte = CptCode;
    CptCode.clear();
    const char categ = CategorieCompteGLMultiDevise(compte);
    for (TCategorie& c : Categories) {
      c.Case->setChecked(c.Lettre == categ);
      if (c.Lettre == categ) c.Deb->setText(QM(compte)), c.Fin->setText(QM(compte));
    }
  }
  // The ticks may have been changed by code just above, which runs no CategorieClick, so the
  // enabled state is recomputed for all three categories.
  for (int i = 0; i < 3; ++i)
    for (QWidget* w : std::initializer_list<QWidget*>{Categories[i].LabelDeb, Categories[i].LabelFin, Categories[i].Deb, Categories[i].Fin,
                                                      Categories[i].BoutonDeb, Categories[i].BoutonFin})
      w->setEnabled(Categories[i].Case->isChecked());
  // The permission is read again at each showing and the item count is tested with it, so the
  // fourth choice is neither added twice nor removed when it is absent.
  if (LettragePartielAutorise() && RadioGroupLettre->Count() < 4) RadioGroupLettre->AjouterItem(LettresMD[3]);
  if (!LettragePartielAutorise() && RadioGroupLettre->Count() > 3) RadioGroupLettre->RetirerDernier();
}

// Returns the window to its neutral state after a showing that may have been limited to one
// account. FormShow does not choose a lettering item, so the "Oui" set here holds until the user
// or SetAffichageLett changes it; a caller sets CptCode, ExerciceEnCours and the lettering again
// after each close.
void TFormSelectGrandLivreMultiDevise::FormClose() {
  CptCode.clear();
  ExerciceEnCours = 0;
  RadioGroupLettre->SetItemIndex(1);
  for (TCategorie& c : Categories) c.Case->setChecked(true);
}

// Returns the item to preselect without selecting it; the caller does that, and then fills the
// dates with AppliquerExerciceGL.
int RemplirExercicesGL(QComboBox* Combo) {
  const TListeDatesRevision liste = ListeDatesRevision();
  Combo->clear();
  for (const std::string& e : liste.Elements) Combo->addItem(QM(e));
  return liste.Selection;
}

void AppliquerExerciceGL(QComboBox* Combo, QLineEdit* Deb, QLineEdit* Fin) {
  TDateTime deb = 0, fin = 0;
  DatesExerciceGL(Combo->currentIndex(), deb, fin);
  // Item 0 takes only its end from DatesExerciceGL; its start is replaced by the exercise's start.
  if (Combo->currentIndex() == 0) deb = DebutExercice();
  Deb->setText(QM(DateToStr(deb)));
  Fin->setText(QM(DateToStr(fin)));
  QFont police = Fin->font();
  police.setBold(Combo->currentIndex() == 0);
  Fin->setFont(police);
}

bool QuitterDateGL(QLineEdit* Edit, TDateTime& Date) {
  if (TryStrToDate(SM(Edit->text()), Date)) return true;
  KelMessageDlg::Afficher("Date incorrecte !", mtWarning, mbOKSeul);
  // The caller is usually handling a FocusOut, while the focus is still moving; the request is
  // delayed until that change is over. Edit is also the timer's context object, so the call is
  // dropped if the edit is destroyed first.
  QTimer::singleShot(0, Edit, [Edit] { Edit->setFocus(); });
  return false;
}

void TFormSelectGrandLivreMultiDevise::ComboBoxExerciceChange() { AppliquerExerciceGL(ComboBoxExercice, MaskEditDateDeb, MaskEditDateFin); }

void TFormSelectGrandLivreMultiDevise::CategorieClick(int Categorie) {
  TCategorie& c = Categories[Categorie];
  const bool coche = c.Case->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{c.LabelDeb, c.LabelFin, c.Deb, c.Fin, c.BoutonDeb, c.BoutonFin}) w->setEnabled(coche);
  if (coche) {
    c.Deb->setFocus();
    return;
  }
  // Unticking discards the typed range and puts back the default one, so ticking again starts from
  // the defaults. The default ranges have the same index order as Categories.
  TFourchettes f;
  FourchettesParDefaut(f);
  c.Deb->setText(QM(f[static_cast<size_t>(Categorie)].Deb)), c.Fin->setText(QM(f[static_cast<size_t>(Categorie)].Fin));
}

bool TFormSelectGrandLivreMultiDevise::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut && (Objet == MaskEditDateDeb || Objet == MaskEditDateFin)) {
    auto* edit = static_cast<QLineEdit*>(Objet);
    TDateTime date = 0;
    if (QuitterDateGL(edit, date) && edit == MaskEditDateFin) {
      QFont police = edit->font();
      // Bold marks an end at the revision date when that differs from the exercise's end. With a
      // revision date of 30/06/2024 and an exercise ending on 31/12/2024, 30/06/2024 turns bold
      // and 31/12/2024 plain. An invalid date leaves the font as it is.
      police.setBold(date == DateRevision() && date != FinExercice());
      edit->setFont(police);
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

TChoixSelectionGL TFormSelectGrandLivreMultiDevise::Choix() const {
  TChoixSelectionGL c;
  TCategorieSelectionGL* cibles[3] = {&c.Clients, &c.Fournisseurs, &c.Generaux};
  for (int i = 0; i < 3; ++i) {
    cibles[i]->Cochee = Categories[i].Case->isChecked();
    cibles[i]->Deb = SM(Categories[i].Deb->text()), cibles[i]->Fin = SM(Categories[i].Fin->text());
  }
  c.DateDeb = Trim(SM(MaskEditDateDeb->text())), c.DateFin = Trim(SM(MaskEditDateFin->text()));
  // An index of -1 would become 255 in a uint8_t; the max turns it into 0, "Standard".
  c.Langue = static_cast<uint8_t>(std::max(0, RadioGroupLangue->ItemIndex()));
  return c;
}

bool TFormSelectGrandLivreMultiDevise::VerifierCriteres() {
  TChoixSelectionGL c = Choix();
  // Every category's bounds are checked, ticked or not.
  for (TCategorieSelectionGL* cat : {&c.Clients, &c.Fournisseurs, &c.Generaux}) cat->Liste = false;
  // The check works on the local copy c and can alter it, which is why the widgets are compared
  // with it afterwards. An empty Autorise counts as a right not held.
  const bool ok = VerifierSelectionGL(c, Autorise && Autorise("CPCC"), {});
  // When the check has unticked the general accounts, the window follows, whatever the result.
  // CategorieClick is called by hand to disable the range and restore its defaults. This must come
  // before Transmettre, which reads the widgets again.
  if (!c.Generaux.Cochee && Categories[2].Case->isChecked()) {
    Categories[2].Case->setChecked(false);
    CategorieClick(2);
  }
  return ok;
}

void TFormSelectGrandLivreMultiDevise::Transmettre(TParametresGLMultiDevise& P) const {
  TransmettreParametresGLMultiDevise(Choix(), RadioGroupLettre->ItemIndex(), SM(ComboBoxDevise->currentText()), P);
}

bool TFormSelectGrandLivreMultiDevise::BitBtnApercuClick() {
  TDateTime fin = 0;
  // With an exercise starting on 01/01/2024 the limit is 01/01/2027, and a later end is refused. A
  // text that is no date skips this test and goes on to VerifierCriteres.
  if (TryStrToDate(Trim(SM(MaskEditDateFin->text())), fin) && fin > IncMonth(DebutExercice(), 36)) {
    KelMessageDlg::Afficher("La date de fin ne peut pas excéder N+3 !", mtWarning, mbOKSeul);
    return false;
  }
  if (!VerifierCriteres()) return false;
  Transmettre(Edition.Parametres);
  // A ledger that returns false ends the run before the recapitulation is prepared. Both reports
  // receive their parameters from the same widgets, so they describe the same selection.
  if (!Edition.AfficherFeuille()) return false;
  Transmettre(Recap.Parametres);
  Recap.AfficherFeuille();
  if (Previsualiser) Previsualiser({&Edition.QuickRep(), &Recap.QuickRep()});
  return true;
}

bool TFormSelectGrandLivreMultiDevise::XPBitBtnImpimerClick() {
  if (!VerifierCriteres()) return false;
  Transmettre(Edition.Parametres);
  if (!Edition.AfficherFeuille()) return false;
  Transmettre(Recap.Parametres);
  Recap.AfficherFeuille();
  // An empty Imprimer gives false, whereas the preview returns true once both reports are
  // prepared, even without a Previsualiser.
  return Imprimer && Imprimer({&Edition.QuickRep(), &Recap.QuickRep()});
}

}  // namespace kel
