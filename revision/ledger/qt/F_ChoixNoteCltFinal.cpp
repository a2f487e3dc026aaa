// The choice of the client notes to print (see F_ChoixNoteCltFinal.h).
#include "revision/ledger/qt/F_ChoixNoteCltFinal.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/qt/EditCompte.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "revision/ledger/qt/F_EditionNoteCltFinal.h"
#include "revision/qt/BoutonsSelectionRevision.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {

// The print form, made once for the run.
TFormEditionNoteCltFinal* FormEditionNoteCltFinal = nullptr;

// Indexed by kind, in the same order as Genres, Titres and Noms. The same index is also cast to
// TGenreNotesClient and TTypeSelectionCpt, so reordering one of them means reordering all.
constexpr const char* CategoriesNotesClient[3] = {"C", "F", "G"};

}  // namespace

// One pass of the loop builds each kind's group, and the handlers capture the index by value, so
// one set of methods serves all three. Initialiser comes last because it works on every widget
// made here.
TFormChoixNoteCltFinal::TFormChoixNoteCltFinal(QWidget* Parent)
    : TFicheBDD(Parent), FSelectionCompte(std::make_unique<TSelectionCompte>()) {
  setObjectName("FormChoixNoteCltFinal");
  setWindowTitle("Edition des notes client");
  auto* racine = new QVBoxLayout(this);
  static const char* const Titres[3] = {"    Clients ", "    Fournisseurs ", "    Généraux "};
  static const char* const Noms[3] = {"Clients", "Fournisseurs", "Generaux"};
  for (int i = 0; i < 3; ++i) {
    TGenre& g = Genres[static_cast<size_t>(i)];
    const QString nom = QString::fromUtf8(Noms[i]);
    g.Groupe = new QGroupBox(QString::fromUtf8(Titres[i]), this);
    g.Groupe->setObjectName("GroupBox" + nom);
    auto* grille = new QGridLayout(g.Groupe);
    g.Coche = new QCheckBox(g.Groupe);
    g.Coche->setObjectName("CheckBox" + nom);
    g.Borne = new QRadioButton("Borne", g.Groupe);
    g.Borne->setObjectName("RadioButtonBorne" + nom);
    g.Liste = new QRadioButton("Liste", g.Groupe);
    g.Liste->setObjectName("RadioButtonListe" + nom);
    auto* mode = new QButtonGroup(g.Groupe);
    mode->addButton(g.Borne), mode->addButton(g.Liste);
    g.LabelDebut = new QLabel(QString::fromUtf8("Début"), g.Groupe);
    g.LabelFin = new QLabel("Fin", g.Groupe);
    g.Debut = new TEditRacine(g.Groupe);
    g.Debut->setObjectName("EditDebut" + nom);
    g.Fin = new TEditRacine(g.Groupe);
    g.Fin->setObjectName("EditFin" + nom);
    for (TEditRacine* e : {g.Debut, g.Fin}) e->setMaxLength(13);
    g.BoutonDebut = new QPushButton("...", g.Groupe);
    g.BoutonDebut->setObjectName("BitBtnDebut" + nom);
    g.BoutonFin = new QPushButton("...", g.Groupe);
    g.BoutonFin->setObjectName("BitBtnFin" + nom);
    g.Memo = new QPlainTextEdit(g.Groupe);
    g.Memo->setObjectName("Memo" + nom);
    g.Memo->setReadOnly(true);
    g.Memo->setVisible(false);
    grille->addWidget(g.Coche, 0, 0);
    grille->addWidget(g.Borne, 0, 1);
    grille->addWidget(g.Liste, 0, 2);
    grille->addWidget(g.LabelDebut, 1, 0);
    grille->addWidget(g.Debut, 1, 1);
    grille->addWidget(g.BoutonDebut, 1, 2);
    grille->addWidget(g.LabelFin, 2, 0);
    grille->addWidget(g.Fin, 2, 1);
    grille->addWidget(g.BoutonFin, 2, 2);
    // The memo shares the cell of the start edit; ModeClick shows one and hides the other.
    grille->addWidget(g.Memo, 1, 1, 1, 1);
    racine->addWidget(g.Groupe);
    // clicked is not emitted by setChecked, so code that changes a box or a radio button itself
    // must call CocheClick or ModeClick afterwards, as Initialiser does.
    connect(g.Coche, &QCheckBox::clicked, this, [this, i] { CocheClick(i); });
    for (QRadioButton* r : {g.Borne, g.Liste}) connect(r, &QRadioButton::clicked, this, [this, i] { ModeClick(i); });
    connect(g.BoutonDebut, &QPushButton::clicked, this, [this, i] { BoutonDebutClick(i); });
    connect(g.BoutonFin, &QPushButton::clicked, this, [this, i] { BoutonFinClick(i); });
  }
  racine->addLayout(BoutonsSelectionRevision(*this, "&Aperçu...", BitBtnApercu, BitBtnImprimer, BitBtnFermer,
                                             [this] { LancerEditionNotes(ipPrevue); }, [this] { BitBtnImprimerClick(); }));
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnImprimer->setObjectName("BitBtnImprimer");
  BitBtnFermer->setObjectName("BitBtnFermer");
  FSelectionCompte->Titre = "Sélection des comptes";
  Initialiser();
}

// Defined here and not in the header, where TSelectionCompte is only declared: unique_ptr needs
// the complete type to delete it.
TFormChoixNoteCltFinal::~TFormChoixNoteCltFinal() = default;

void TFormChoixNoteCltFinal::showEvent(QShowEvent* Event) {
  Initialiser();
  TFicheBDD::showEvent(Event);
}

// The box and "Borne" are set before the two calls, which read them. ModeClick has to be called as
// well, since CocheClick calls it only for an unticked kind and a form last left in "Liste" would
// keep its memo showing.
void TFormChoixNoteCltFinal::Initialiser() {
  for (int i = 0; i < 3; ++i) {
    TGenre& g = Genres[static_cast<size_t>(i)];
    g.Comptes.clear();
    g.Memo->clear();
    g.Coche->setChecked(true);
    g.Borne->setChecked(true);
    CocheClick(i);
    ModeClick(i);
  }
}

// Both ticking and unticking put the default range back, so a range typed by hand is lost. The
// picked accounts are not touched: a kind in "Liste" that is unticked returns to "Borne", but its
// memo and Comptes are still there when "Liste" is chosen again.
void TFormChoixNoteCltFinal::CocheClick(int Genre) {
  TGenre& g = Genres[static_cast<size_t>(Genre)];
  const bool coche = g.Coche->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{g.Debut, g.Fin, g.BoutonDebut, g.BoutonFin, g.Borne, g.Liste})
    w->setEnabled(coche);
  const TChoixNotesClient defaut = ChoixNotesClientParDefaut(static_cast<TGenreNotesClient>(Genre));
  g.Debut->setText(QString::fromStdString(defaut.Debut));
  g.Fin->setText(QString::fromStdString(defaut.Fin));
  if (coche) {
    // During construction the form is not visible yet, so the start edit is not given the focus
    // then; in "Liste" mode that edit is hidden, and the end button takes the focus instead.
    if (g.Borne->isChecked() && isVisible()) g.Debut->setFocus();
    else g.BoutonFin->setFocus();
  } else {
    g.Borne->setChecked(true);
    ModeClick(Genre);
  }
}

// BoutonFin is left out of the widgets hidden here because it serves both modes: it chooses the
// end of the range or opens the account list.
void TFormChoixNoteCltFinal::ModeClick(int Genre) {
  TGenre& g = Genres[static_cast<size_t>(Genre)];
  const bool borne = g.Borne->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{g.LabelDebut, g.LabelFin, g.Debut, g.Fin, g.BoutonDebut}) w->setVisible(borne);
  g.Memo->setVisible(!borne);
}

// Genre must be 0 to 2, as it indexes both Genres and the category letters. The query offers only
// the accounts of that category, and it stays alive until the chooser has returned.
void TFormChoixNoteCltFinal::BoutonDebutClick(int Genre) {
  TGenre& g = Genres[static_cast<size_t>(Genre)];
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CATEG = :CAT ORDER BY CPT_CODE", false);
  q->ParamByName("CAT").SetValue(Variant(std::string(CategoriesNotesClient[Genre])));
  q->Open();
  ChoisirCodeDansEdit(*q, *g.Debut, "Sélection", "Compte", ecUpperCase, 13, {{"CPT_LIB", "Libellé"}});
}

void TFormChoixNoteCltFinal::BoutonFinClick(int Genre) {
  TGenre& g = Genres[static_cast<size_t>(Genre)];
  if (g.Borne->isChecked()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CATEG = :CAT ORDER BY CPT_CODE", false);
    q->ParamByName("CAT").SetValue(Variant(std::string(CategoriesNotesClient[Genre])));
    q->Open();
    ChoisirCodeDansEdit(*q, *g.Fin, "Sélection", "Compte", ecUpperCase, 13, {{"CPT_LIB", "Libellé"}});
    return;
  }
  // One selection object serves the three kinds, so its account type is set again before each use.
  FSelectionCompte->TypeCompte = static_cast<TTypeSelectionCpt>(Genre);
  FSelectionCompte->TypeRetour = tsrSqlIn;
  // The memo's text goes in as the current choice. When Executer returns false, the memo and
  // Comptes both stay as they were, so they never disagree.
  if (!FSelectionCompte->Executer(g.Memo->toPlainText().toStdString())) return;
  g.Memo->setPlainText(QString::fromStdString(FSelectionCompte->ListeMemo));
  // The accounts picked, from the ";"-separated list.
  g.Comptes.clear();
  const std::string& liste = FSelectionCompte->ListeMemo;
  // Pieces are trimmed and empty ones skipped. "C001; C002;" gives "C001" with the next start at
  // 5, then "C002" with the next start at 11, the text's length, which ends the loop. A last piece
  // without ";" runs to the end of the text.
  for (size_t debut = 0; debut < liste.size();) {
    size_t fin = liste.find(';', debut);
    if (fin == std::string::npos) fin = liste.size();
    const std::string code = Trim(liste.substr(debut, fin - debut));
    if (!code.empty()) g.Comptes.push_back(code);
    debut = fin + 1;
  }
}

// Copies all three kinds, ticked or not, with range and list together; Coche and Liste tell the
// reader which parts count.
TSelectionNotesClient TFormChoixNoteCltFinal::Selection() const {
  TSelectionNotesClient s;
  for (size_t i = 0; i < 3; ++i) {
    const TGenre& g = Genres[i];
    s[i].Coche = g.Coche->isChecked();
    s[i].Liste = g.Liste->isChecked();
    s[i].Debut = g.Debut->text().toStdString();
    s[i].Fin = g.Fin->text().toStdString();
    s[i].Comptes = g.Comptes;
  }
  return s;
}

bool TFormChoixNoteCltFinal::LancerEditionNotes(TImpresPrevue ImpresPrevue) {
  // The same copy is checked and then turned into the filter, so what prints is what was accepted.
  const TSelectionNotesClient s = Selection();
  // Stays -1 when the refusal belongs to no particular kind; the message then shows without moving
  // the focus.
  int genre = -1;
  const std::string refus = RefusSelectionNotesClient(s, genre);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    if (genre >= 0) Genres[static_cast<size_t>(genre)].Debut->setFocus();
    return false;
  }
  CreerFiches().CreerFiche(FormEditionNoteCltFinal);
  // The filter must be in place before LancerEdition, which reads the lines with it. The form is
  // kept between prints, so the filter is replaced each time.
  FormEditionNoteCltFinal->FiltreCompte = FiltreCompteNotesClient(s);
  return FormEditionNoteCltFinal->LancerEdition(ImpresPrevue);
}

void TFormChoixNoteCltFinal::BitBtnImprimerClick() {
  // Any answer but yes, closing the box included, prints nothing. The selection is checked only
  // afterwards, so a refusal message can follow a yes.
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir imprimer ?", mtConfirmation, mbYesNo) != mrYes) return;
  LancerEditionNotes(ipImpres);
}

}  // namespace kel
