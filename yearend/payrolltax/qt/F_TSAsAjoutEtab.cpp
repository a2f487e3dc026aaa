/*
 * Keeps the establishments one record at a time: name and specific rate are edited in place, with
 * buttons to move, add, delete and search. FListe is a copy of the code and name pairs and FIndex
 * the record shown; Aller and Naviguer reload the copy, then Afficher fills the fields from it.
 * Names are written by GarderNom, which has to run before the copy is replaced, while a rate is
 * written as soon as it is picked. The caller sets FEts and FAnnee before ShowModal.
 */
#include "yearend/payrolltax/qt/F_TSAsAjoutEtab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/payrolltax/qt/F_TSAsOutils.h"
#include "yearend/payrolltax/salarytax/EtablissementsTS.h"

namespace kel {

using namespace ts_qt;

TFormTSAsAjoutEtab::TFormTSAsAjoutEtab(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTSAsAjoutEtab");
  setWindowTitle("Etablissements");
  auto* principal = new QVBoxLayout(this);
  auto* champs = new QGridLayout;
  champs->addWidget(new QLabel(QString::fromUtf8("Code établissement"), this), 0, 0);
  EditCode = new QLineEdit(this);
  EditCode->setObjectName("EditCode");
  EditCode->setReadOnly(true);
  champs->addWidget(EditCode, 0, 1);
  champs->addWidget(new QLabel(QString::fromUtf8("Dénomination"), this), 1, 0);
  EditLib = new QLineEdit(this);
  EditLib->setObjectName("EditLib");
  // GarderNom compares with the name cut to this same length, read from the field, so the limit
  // can change here alone.
  EditLib->setMaxLength(30);
  champs->addWidget(EditLib, 1, 1);
  auto* libTaux = new QLabel(QString::fromUtf8("Taux spéciffique"), this);
  libTaux->setToolTip(QString::fromUtf8(
      "Le taux spécifique 1 concerne  les DOM de Guadeloupe, Martinique et Réunion, le taux spécifique 2 concerne la Guyane."));
  champs->addWidget(libTaux, 2, 0);
  ComboBoxTaux = new QComboBox(this);
  ComboBoxTaux->setObjectName("ComboBoxTaux");
  champs->addWidget(ComboBoxTaux, 2, 1);
  principal->addLayout(champs);
  auto* nav = new QHBoxLayout;
  BtnPremier = Bouton("|<", "BtnPremier", this);
  BtnPrecedent = Bouton("<", "BtnPrecedent", this);
  BtnSuivant = Bouton(">", "BtnSuivant", this);
  BtnDernier = Bouton(">|", "BtnDernier", this);
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier}) nav->addWidget(b);
  nav->addStretch();
  principal->addLayout(nav);
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this);
  BitBtnSupprimer = Bouton("&Supprimer", "BitBtnSupprimer", this);
  BitBtnAjouter = Bouton("&Ajouter", "BitBtnAjouter", this);
  BitBtnChercher = Bouton("&Chercher...", "BitBtnChercher", this);
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnSupprimer, BitBtnChercher}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);

  connect(BtnPremier, &QPushButton::clicked, this, [this] { Naviguer(-2); });
  connect(BtnPrecedent, &QPushButton::clicked, this, [this] { Naviguer(-1); });
  connect(BtnSuivant, &QPushButton::clicked, this, [this] { Naviguer(1); });
  connect(BtnDernier, &QPushButton::clicked, this, [this] { Naviguer(2); });
  // editingFinished comes on Enter and when the field loses the focus, so a name is stored without
  // a button.
  connect(EditLib, &QLineEdit::editingFinished, this, [this] {
    if (!FChargement) Executer([this] { GarderNom(); });
  });
  // activated is sent for the user's choices only, not for setCurrentIndex. Without a current
  // establishment there is nothing to attach the rate to.
  connect(ComboBoxTaux, &QComboBox::activated, this, [this](int) {
    if (!FChargement && !Courant().empty()) Executer([this] { ChoisirTauxSpecifiqueTS(Courant(), ComboBoxTaux->currentText().toStdString()); });
  });
  // ajoute starts at true so that only a false returned by Ajouter, a cancelled entry, closes the
  // window; if Executer ends without a result, it stays open.
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] {
    bool ajoute = true;
    Executer([&] { ajoute = Ajouter(); });
    if (!ajoute) done(mrCancel);
  });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Executer([this] { Chercher(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  resize(460, 200);
  ApresCreation();
}

int TFormTSAsAjoutEtab::ShowModal() { return ExecuterModal(*this); }

// The list is read at each show. An FEts that is empty or unknown leads to the first
// establishment.
void TFormTSAsAjoutEtab::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Executer([this] { Aller(FEts); });
}

// A name still being typed is stored before the window closes.
void TFormTSAsAjoutEtab::closeEvent(QCloseEvent* Event) {
  Executer([this] { GarderNom(); });
  TFicheBDD::closeEvent(Event);
}

// The name shown written back only when the user changed it: a longer stored name, shown cut to the field's
// length, is never cut in the table by a mere visit.
void TFormTSAsAjoutEtab::GarderNom() {
  // A stored name of 35 characters is shown as its first 30; the comparison cuts it likewise,
  // finds no difference and writes nothing. The test on Courant also protects FListe[FIndex] when
  // the list is empty.
  if (Courant().empty() || EditLib->text() == Q(FListe[FIndex].second).left(EditLib->maxLength())) return;
  RenommerEtablissementTS(Courant(), EditLib->text().toStdString());
  // The copy follows the table, so a second call for the same name finds nothing to write.
  FListe[FIndex].second = EditLib->text().toStdString();
}

// An empty string means that no establishment is shown.
std::string TFormTSAsAjoutEtab::Courant() const { return FIndex < FListe.size() ? FListe[FIndex].first : std::string(); }

// A code that isn't found leaves FIndex at 0, which Supprimer relies on after a deletion.
void TFormTSAsAjoutEtab::Aller(const std::string& Code) {
  FListe = EtablissementsTS();
  FIndex = 0;
  for (size_t i = 0; i < FListe.size(); ++i)
    if (FListe[i].first == Code) FIndex = i;
  Afficher();
}

// FChargement stays up while the fields are filled, so that their signals aren't taken for user
// input. The rates offered depend on the year as well as on the establishment.
void TFormTSAsAjoutEtab::Afficher() {
  FChargement = true;
  EditCode->setText(Q(Courant()));
  EditLib->setText(FIndex < FListe.size() ? Q(FListe[FIndex].second) : QString());
  ComboBoxTaux->clear();
  const TTauxSpecifiquesTS taux = TauxSpecifiquesTS(FAnnee, Courant());
  for (const std::string& e : taux.Entrees) ComboBoxTaux->addItem(Q(e));
  // With no entry the index is -1, Qt's value for no selection.
  ComboBoxTaux->setCurrentIndex(taux.Entrees.empty() ? -1 : taux.Selection);
  FChargement = false;
}

void TFormTSAsAjoutEtab::Naviguer(int Sens) {
  Executer([this, Sens] {
    // Must come before the reload: FIndex still points into the old list, and afterwards the typed
    // name could go to another establishment.
    GarderNom();
    FListe = EtablissementsTS();
    if (FListe.empty()) return;
    if (Sens == -2) FIndex = 0;
    if (Sens == 2) FIndex = FListe.size() - 1;
    if (Sens == -1 && FIndex > 0) --FIndex;
    if (Sens == 1 && FIndex + 1 < FListe.size()) ++FIndex;
    // The reloaded list may be shorter: at index 2 with one record left, the index is brought back
    // to 0. The empty list has already returned, so size() - 1 can't wrap round.
    if (FIndex >= FListe.size()) FIndex = FListe.size() - 1;
    Afficher();
  });
}

// Asks again, with a fresh dialogue, as long as the code already exists. Returns false when the
// user cancels or leaves the code empty, and true once the new record is shown.
bool TFormTSAsAjoutEtab::Ajouter() {
  for (;;) {
    TFormAjoutEnreg d(this);
    d.LabelClePrimaire->setText(QString::fromUtf8("Veuillez entrer un code établissement :"));
    d.MaskEditClePrimaire->setMaxLength(4);
    if (ExecuterModal(d) != mrOk || d.CodeSaisi().empty()) return false;
    if (AjouterEtablissementTS(d.CodeSaisi())) {
      Aller(d.CodeSaisi());
      return true;
    }
    Avertir("Code déjà existant !");
  }
}

// An establishment assigned to a sector is refused before the question is even asked.
void TFormTSAsAjoutEtab::Supprimer() {
  if (Courant().empty()) return;
  if (EtablissementAffecteTS(Courant())) {
    Avertir("Cet établissement est affecté à des secteurs !");
    return;
  }
  if (KelMessageDlg::Afficher("Voulez-vous réellement supprimer cet établissement ?!", mtConfirmation, mbYesNo) != mrYes) return;
  const std::string refus = SupprimerEtablissementTS(Courant());
  Avertir(refus);
  // After a deletion the code is no longer found and the first record is shown; after a refusal it
  // is found again and stays current. Courant returns a copy, so the code remains valid while
  // Aller replaces FListe.
  Aller(Courant());
  // Once the last establishment is deleted, a new one is asked for at once; giving up closes the
  // window, as with the Ajouter button.
  if (refus.empty() && FListe.empty() && !Ajouter()) done(mrCancel);
}

void TFormTSAsAjoutEtab::Chercher() {
  // The name is stored first, since Aller refills the fields and would lose what was typed.
  GarderNom();
  auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TSE_ETA_CODE, TSE_ETA_LIB FROM TS_ETABLISSEMENT ORDER BY TSE_ETA_CODE");
  QLineEdit choix;
  choix.setText(Q(Courant()));
  if (ChoisirCodeDansEdit(*q, choix, "Sélection", "Code", ecNormal, 4, {{"TSE_ETA_LIB", "Libellé"}})) Aller(choix.text().toStdString());
}

}  // namespace kel
