// The annual file's layout window (see U_FormModeleDossierAnnuel.h).
#include "booklet/qt/U_FormModeleDossierAnnuel.h"

#include <QFileDialog>
#include <QGridLayout>

#include <filesystem>

#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace fs = std::filesystem;

TFormModeleDossierAnnuel::TFormModeleDossierAnnuel(QWidget* Parent) : TFicheBDD(Parent) {
  setWindowTitle("Mise en page du dossier annuel");
  auto* grille = new QGridLayout(this);
  // The names given here are keys: AppliquerModeleDA finds a control by the name at the head of a
  // stored line. Renaming a box, list or text here makes the lines stored under the old name do
  // nothing.
  const auto nommer = [](QWidget* W, const char* Nom) {
    W->setObjectName(Nom);
    return W;
  };
  CheckBoxPageGarde = new QCheckBox("&Page de garde", this);
  ComboBoxPageGarde = new QComboBox(this);
  CheckBoxSommaire = new QCheckBox("Sommaire", this);
  ComboBoxSommaire = new QComboBox(this);
  CheckBoxIntercal = new QCheckBox("Intercalaire de cycle", this);
  EditIntercal = new QLineEdit(this);
  BtnIntercal = new QPushButton("...", this);
  CheckBoxIntercalDocGED = new QCheckBox("Intercalaire complémentaire", this);
  EditIntercalDocGED = new QLineEdit(this);
  BtnIntercalDocGED = new QPushButton("...", this);
  BitBtnFermer = new QPushButton("&Fermer", this);
  nommer(CheckBoxPageGarde, "CheckBoxPageGarde");
  nommer(ComboBoxPageGarde, "ComboBoxPageGarde");
  nommer(CheckBoxSommaire, "CheckBoxSommaire");
  nommer(ComboBoxSommaire, "ComboBoxSommaire");
  nommer(CheckBoxIntercal, "CheckBoxIntercal");
  nommer(EditIntercal, "EditIntercal");
  nommer(CheckBoxIntercalDocGED, "CheckBoxIntercalDocGED");
  nommer(EditIntercalDocGED, "EditIntercalDocGED");
  for (QPushButton* b : {BtnIntercal, BtnIntercalDocGED}) b->setToolTip("Parcourir à la recherche d'un fichier");
  grille->addWidget(CheckBoxPageGarde, 0, 0);
  grille->addWidget(ComboBoxPageGarde, 0, 1, 1, 2);
  grille->addWidget(CheckBoxSommaire, 1, 0);
  grille->addWidget(ComboBoxSommaire, 1, 1, 1, 2);
  grille->addWidget(CheckBoxIntercal, 2, 0);
  grille->addWidget(EditIntercal, 2, 1);
  grille->addWidget(BtnIntercal, 2, 2);
  grille->addWidget(CheckBoxIntercalDocGED, 3, 0);
  grille->addWidget(EditIntercalDocGED, 3, 1);
  grille->addWidget(BtnIntercalDocGED, 3, 2);
  grille->addWidget(BitBtnFermer, 4, 2);
  // Held in a replaceable function, so that Parcourir can run without the dialog. A cancelled
  // dialog gives an empty string.
  ChoisirFichier = [this](const std::string& Dossier) {
    return QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(Dossier),
                                        "Fichier vre (*.vre);;Tous (*.*)")
        .toStdString();
  };
  // toggled, not clicked: a box ticked from the stored model has the effect of a click too.
  connect(CheckBoxPageGarde, &QCheckBox::toggled, this,
          [this] { ClicListe(CheckBoxPageGarde, ComboBoxPageGarde, "PageDeGarde.vre"); });
  connect(CheckBoxSommaire, &QCheckBox::toggled, this,
          [this] { ClicListe(CheckBoxSommaire, ComboBoxSommaire, "SommaireVR1.vre"); });
  connect(CheckBoxIntercal, &QCheckBox::toggled, this,
          [this] { ClicTexte(CheckBoxIntercal, EditIntercal, BtnIntercal, "IntercalaireDA.vre"); });
  connect(CheckBoxIntercalDocGED, &QCheckBox::toggled, this, [this] {
    ClicTexte(CheckBoxIntercalDocGED, EditIntercalDocGED, BtnIntercalDocGED, "IntercalaireDADocGED.vre");
  });
  connect(BtnIntercal, &QPushButton::clicked, this, [this] { Parcourir(EditIntercal); });
  connect(BtnIntercalDocGED, &QPushButton::clicked, this, [this] { Parcourir(EditIntercalDocGED); });
  // Goes through done, which is where the model is written.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// Order matters: lists filled, boxes unticked, dependent controls disabled, then the stored lines
// on top with the signals live. The window may be loaded several times, so each control is first
// brought back to its empty state.
void TFormModeleDossierAnnuel::ChargerFiche() {
  const TStringList modeles = ModelesSommaireDA();
  for (QComboBox* liste : {ComboBoxPageGarde, ComboBoxSommaire}) {
    liste->clear();
    for (const std::string& m : modeles) liste->addItem(QString::fromStdString(m));
    // A list that can't be typed into selects its first entry as it is filled. Put back to none,
    // so that ClicListe can tell that nothing was chosen and take the default layout.
    liste->setCurrentIndex(-1);
  }
  for (QCheckBox* c : {CheckBoxPageGarde, CheckBoxSommaire, CheckBoxIntercal, CheckBoxIntercalDocGED}) {
    // The signals are held because a box that was already unticked would send none; the four calls
    // below give the same state in both cases.
    const QSignalBlocker bloque(c);
    c->setChecked(false);
  }
  EditIntercal->clear();
  EditIntercalDocGED->clear();
  ClicListe(CheckBoxPageGarde, ComboBoxPageGarde, "PageDeGarde.vre");
  ClicListe(CheckBoxSommaire, ComboBoxSommaire, "SommaireVR1.vre");
  ClicTexte(CheckBoxIntercal, EditIntercal, BtnIntercal, "IntercalaireDA.vre");
  ClicTexte(CheckBoxIntercalDocGED, EditIntercalDocGED, BtnIntercalDocGED, "IntercalaireDADocGED.vre");
  // Ticking a box here fires toggled, which enables its list or text and may put the default in;
  // the line that holds the value then replaces that default.
  for (const std::string& ligne : LignesModeleDA()) AppliquerModeleDA(ligne);
}

// One stored line, "name=value", put into the control of that name. A name that matches no control
// gives null, on which the casts below fail, so the line is passed over.
void TFormModeleDossierAnnuel::AppliquerModeleDA(const std::string& Ligne) {
  const size_t egal = Ligne.find('=');
  if (egal == std::string::npos) return;
  const QString nom = QString::fromStdString(Ligne.substr(0, egal));
  // Cut at the first "=" only, so a value may itself hold one: "EditIntercal=a=b.vre" gives the
  // text "a=b.vre".
  const std::string valeur = Ligne.substr(egal + 1);
  QWidget* controle = findChild<QWidget*>(nom);
  if (auto* c = qobject_cast<QCheckBox*>(controle))
    c->setChecked(CocheModeleDA(valeur));
  else if (auto* l = qobject_cast<QComboBox*>(controle))
    l->setCurrentIndex(l->findText(QString::fromStdString(valeur)));
  else if (auto* t = qobject_cast<QLineEdit*>(controle))
    t->setText(QString::fromStdString(valeur));
}

// The default is chosen only when the list goes from disabled to enabled with no choice made.
// Unticking keeps the choice, so ticking again brings the same layout back.
void TFormModeleDossierAnnuel::ClicListe(QCheckBox* Case, QComboBox* Liste, const char* Defaut) {
  const bool active = Case->isChecked();
  const bool devientActive = active && !Liste->isEnabled();
  Liste->setEnabled(active);
  // Finds nothing when the default layout is not in the list, which then stays without a choice.
  if (devientActive && Liste->currentIndex() < 0) Liste->setCurrentIndex(Liste->findText(Defaut));
}

void TFormModeleDossierAnnuel::ClicTexte(QCheckBox* Case, QLineEdit* Texte, QPushButton* Bouton, const char* Defaut) {
  const bool active = Case->isChecked();
  Texte->setEnabled(active);
  Bouton->setEnabled(active);
  std::error_code ec;
  // The default name is put in only when the file exists in the states folder and the text is
  // empty, so a stored or typed name is kept. With the error code, a folder that can't be read
  // counts as a missing file instead of throwing.
  if (active && Texte->text().isEmpty() && fs::exists(fs::path(RepertoireEtatsDA()) / Defaut, ec))
    Texte->setText(Defaut);
}

void TFormModeleDossierAnnuel::Parcourir(QLineEdit* Texte) {
  const std::string actuel = Texte->text().toStdString();
  // Opens where the current file is when the text holds a folder; a bare name such as
  // "IntercalaireDA.vre" has none and opens the states folder.
  const std::string dossier = fs::path(actuel).has_parent_path() ? fs::path(actuel).parent_path().string() : RepertoireEtatsDA();
  const std::string choisi = ChoisirFichier ? ChoisirFichier(dossier) : std::string();
  // An empty answer, as after a cancel, leaves the text as it was.
  if (!choisi.empty()) Texte->setText(QString::fromStdString(TexteFichierChoisiDA(choisi)));
}

// Taken at display and again at closing, and the two compared: a control left out here would
// neither be stored nor count as a change.
TModeleDossierAnnuel TFormModeleDossierAnnuel::Modele() const {
  TModeleDossierAnnuel m;
  m.CochePageGarde = CheckBoxPageGarde->isChecked();
  m.CocheIntercalCycle = CheckBoxIntercal->isChecked();
  m.CocheSommaire = CheckBoxSommaire->isChecked();
  m.CocheIntercalCompl = CheckBoxIntercalDocGED->isChecked();
  m.ChoixPageGarde = ComboBoxPageGarde->currentText().toStdString();
  m.ChoixSommaire = ComboBoxSommaire->currentText().toStdString();
  m.ChoixIntercalCycle = EditIntercal->text().toStdString();
  m.ChoixIntercalCompl = EditIntercalDocGED->text().toStdString();
  return m;
}

// The tick goes along with the text, since the list keeps its choice while the box is unticked.
std::string TFormModeleDossierAnnuel::PageDeGarde() const {
  return CheminSommaireDA(CheckBoxPageGarde->isChecked(), ComboBoxPageGarde->currentText().toStdString());
}
std::string TFormModeleDossierAnnuel::Sommaire() const {
  return CheminSommaireDA(CheckBoxSommaire->isChecked(), ComboBoxSommaire->currentText().toStdString());
}
std::string TFormModeleDossierAnnuel::Intercalaire() const {
  return CheminIntercalaireDA(CheckBoxIntercal->isChecked(), EditIntercal->text().toStdString());
}
std::string TFormModeleDossierAnnuel::IntercalaireGED() const {
  return CheminIntercalaireDA(CheckBoxIntercalDocGED->isChecked(), EditIntercalDocGED->text().toStdString());
}

void TFormModeleDossierAnnuel::showEvent(QShowEvent* Evenement) {
  ChargerFiche();
  // Noted after the loading, so that the defaults it put in don't count as changes by the user.
  FNote = Modele();
  FMontre = true;
  TFicheBDD::showEvent(Evenement);
}

// The result plays no part in the writing: leaving with Escape, which reaches this method too,
// stores a changed model as the button does. A window loaded but not shown has FMontre false and
// writes nothing.
void TFormModeleDossierAnnuel::done(int Resultat) {
  if (FMontre && !(Modele() == FNote)) {
    try {
      EcrireModeleDA(Modele());
    } catch (const EGestion& e) {
      // The window stays open on what the user chose, nothing stored changed.
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
      // Returning before the base done is what keeps the window open; FNote is unchanged, so the
      // next closing tries to write again.
      return;
    }
    FNote = Modele();
  }
  // A second call to done, with no display between, then writes nothing.
  FMontre = false;
  TFicheBDD::done(Resultat);
}

}  // namespace kel
