// The settings window of the current-account interest (see F_ICCParamGeneral.h).
#include "yearend/partners/qt/F_ICCParamGeneral.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "dossier/U_UtilsGestion.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/partners/interest/ICCParametres.h"
#include "yearend/partners/qt/F_ICCTauxMaxiDeduc.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

namespace {

// Builds the settings form in code and moves its values between the widgets and the dossier's
// ICC_PARAM row. Each show reloads the widgets through AfficherParametresICC, Valider writes them
// back, and the window is accepted only after Valider has returned. Accounts, texts and the day
// count go through the dossier-value services, whereas the four three-choice settings are read and
// written directly as 0, 1 or 2. One index from 0 to 3 ties together the field names, titles,
// captions, button groups and group boxes, so these tables must keep the same order.
constexpr const char* TableParamICC = "ICC_PARAM";
// Positions 0 and 1 must stay the two limit settings, because showEvent and keyPressEvent hide and
// reveal the groups by these indexes.
const char* const ChampsChoix[] = {"ICC_PARAM_LIMITE", "ICC_PARAM_LIMITE_ECR", "ICC_PARAM_AFFDUSAUX", "ICC_PARAM_AFFDUSPAR"};

}  // namespace

TFormICCParamGeneral::TFormICCParamGeneral(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormICCParamGeneral");
  setWindowTitle(QString::fromUtf8("Paramétrage Intérêts C/C"));
  auto* formulaire = new QFormLayout;
  const auto edit = [this, formulaire](const char* Nom, const char* Libelle) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    formulaire->addRow(QString::fromUtf8(Libelle), e);
    return e;
  };
  EditCre = edit("EditCre", "Intérêts C/C créditeurs");
  EditCou = edit("EditCou", "Intérêts courus ");
  EditDeb = edit("EditDeb", "Intérêts C/C débiteurs ");
  EditRec = edit("EditRec", "Intérêts à recevoir ");
  EditCap = edit("EditCap", "Capital");
  EditCapNApp = edit("EditCapNApp", "Capital sousc. non appelé ");
  MemoComptes = new QPlainTextEdit(this);
  MemoComptes->setObjectName("MemoComptes");
  formulaire->addRow(QString::fromUtf8(" Comptes à gérer "), MemoComptes);
  ComboNbJours = new QComboBox(this);
  ComboNbJours->setObjectName("ComboNbJours");
  // These texts are data as well as captions: loading finds the stored count with findText and
  // Valider converts the chosen text with toInt, so they must stay plain integers.
  ComboNbJours->addItems({"360", "365"});
  formulaire->addRow(QString::fromUtf8("Nombre de jours par an à retenir "), ComboNbJours);

  const char* const titres[] = {" Gestion de la limite 1,5 fois le plafond ", " Limite écriture comptable 1,5 fois le plafond  ",
                                " Affectation des intérêts dus aux groupes et associés ",
                                " Affectation des intérêts dus par les groupes et associés"};
  const std::array<std::array<const char*, 3>, 4> textes = {
      {{"Non", "Oui", "Commun"},
       {"Non", "Oui", "Commun"},
       {"Au crédit des C/C", "Au crédit du compte Intérêts courus", "Paramétrage commun"},
       {"Au débit des C/C", "Au débit du compte Intérêts à recevoir", "Paramétrage commun"}}};
  auto* choix = new QVBoxLayout;
  for (size_t i = 0; i < Choix.size(); ++i) {
    auto* groupe = new QGroupBox(QString::fromUtf8(titres[i]), this);
    groupe->setObjectName(QString("RadioGroup%1").arg(i));
    auto* l = new QVBoxLayout(groupe);
    Choix[i] = new QButtonGroup(groupe);
    for (int b = 0; b < 3; ++b) {
      auto* r = new QRadioButton(QString::fromUtf8(textes[i][static_cast<size_t>(b)]), groupe);
      r->setObjectName(QString("Choix%1_%2").arg(i).arg(b));
      // The button's id is the value stored in the field: the third button of the first group, id
      // 2, gives ICC_PARAM_LIMITE = 2.
      Choix[i]->addButton(r, b);
      l->addWidget(r);
    }
    GroupesChoix[i] = groupe;
    choix->addWidget(groupe);
  }
  BitBtnOk = associesqt::Bouton(this, "BitBtnOk", "&Ok");
  BitBtnRetablir = associesqt::Bouton(this, "BitBtnRetablir", "&Rétablir les comptes par défaut");
  BitBtnTauxMaxi = associesqt::Bouton(this, "BitBtnTauxMaxi", "Taux Maxi Déductible");
  connect(BitBtnTauxMaxi, &QPushButton::clicked, this, [this] {
    TFormICCTauxMaxiDeduc t(this);
    ExecuterModal(t);
  });
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    bool ok = false;
    // The flag is set only once Valider has returned, so an exception from one of its writes
    // leaves it false and the window stays open.
    ExecuterActionFenetre([this, &ok] {
      Valider();
      ok = true;
    });
    if (ok) accept();
  });
  connect(BitBtnRetablir, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Retablir(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnRetablir);
  boutons->addWidget(BitBtnTauxMaxi);
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnFermer);
  auto* haut = new QHBoxLayout;
  haut->addLayout(formulaire, 1);
  haut->addLayout(choix);
  // Built with the window as parent, this layout becomes the window's own, and adding haut and
  // boutons to it brings the whole layout tree under Qt's ownership.
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(haut, 1);
  principal->addLayout(boutons);
  ApresCreation();
}

TFormICCParamGeneral::~TFormICCParamGeneral() = default;

void TFormICCParamGeneral::AfficherParametresICC() {
  // Comes first so that the reads below find a row, and so that the updates of Valider later have
  // one to change: an UPDATE on an empty table does nothing.
  InitialiserParametresICC(false, false);
  EditCre->setText(QString::fromStdString(LireValeurDossierCompte(TableParamICC, "ICC_PARAM_CRE")));
  EditCou->setText(QString::fromStdString(LireValeurDossierCompte(TableParamICC, "ICC_PARAM_COU")));
  EditDeb->setText(QString::fromStdString(LireValeurDossierCompte(TableParamICC, "ICC_PARAM_DEB")));
  EditRec->setText(QString::fromStdString(LireValeurDossierCompte(TableParamICC, "ICC_PARAM_REC")));
  EditCap->setText(QString::fromStdString(LireValeurDossierTexte(TableParamICC, "ICC_PARAM_CAP")));
  EditCapNApp->setText(QString::fromStdString(LireValeurDossierTexte(TableParamICC, "ICC_PARAM_CAPNAPP")));
  MemoComptes->setPlainText(QString::fromStdString(LireValeurDossierTexte(TableParamICC, "ICC_PARAM_CPTASS")));
  // findText gives -1 for a count that is not in the list, for example 366, which leaves the combo
  // without a selection; Valider tests for that.
  ComboNbJours->setCurrentIndex(ComboNbJours->findText(QString::number(LireValeurDossierEntier(TableParamICC, "ICC_PARAM_NBJ"))));
  // The three-choice settings as the dossier's row holds them (2: the firm's).
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM ICC_PARAM");
  // The row is read directly here because the third button must show that the setting follows the
  // firm, which a resolved value would hide. No row, or a NULL field, counts as 2.
  for (size_t i = 0; i < Choix.size(); ++i) {
    const int v = q->Eof() || q->FieldByName(ChampsChoix[i]).IsNull() ? 2 : q->FieldByName(ChampsChoix[i]).AsInteger();
    // button() returns null for an id outside 0 to 2, so an unexpected stored value checks
    // nothing.
    if (QAbstractButton* b = Choix[i]->button(v)) b->setChecked(true);
  }
}

void TFormICCParamGeneral::Valider() {
  EcrireValeurDossierCompte(TableParamICC, "ICC_PARAM_CRE", associesqt::Texte(EditCre));
  EcrireValeurDossierCompte(TableParamICC, "ICC_PARAM_COU", associesqt::Texte(EditCou));
  EcrireValeurDossierCompte(TableParamICC, "ICC_PARAM_DEB", associesqt::Texte(EditDeb));
  EcrireValeurDossierCompte(TableParamICC, "ICC_PARAM_REC", associesqt::Texte(EditRec));
  EcrireValeurDossierTexte(TableParamICC, "ICC_PARAM_CAP", associesqt::Texte(EditCap));
  EcrireValeurDossierTexte(TableParamICC, "ICC_PARAM_CAPNAPP", associesqt::Texte(EditCapNApp));
  EcrireValeurDossierTexte(TableParamICC, "ICC_PARAM_CPTASS", MemoComptes->toPlainText().toStdString());
  // Without a choice (a stored count that is neither 360 nor 365) the count stays as stored.
  if (ComboNbJours->currentIndex() >= 0)
    EcrireValeurDossierEntier(TableParamICC, "ICC_PARAM_NBJ", ComboNbJours->currentText().toInt());
  // The id is written as it is, 2 included. A group with nothing checked has id -1 and is skipped,
  // so its field keeps its value. The hidden limit groups are written too, with the choice that
  // was loaded, since hiding a group does not uncheck its buttons.
  for (size_t i = 0; i < Choix.size(); ++i)
    if (Choix[i]->checkedId() >= 0)
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE ICC_PARAM SET %s = %d", ChampsChoix[i], Choix[i]->checkedId()));
}

// Acts on the base as soon as the question is answered yes, without waiting for "&Ok"; closing
// with "&Fermer" afterwards does not bring the former settings back. Any unsaved typing is
// replaced by the reload.
void TFormICCParamGeneral::Retablir() {
  if (KelMessageDlg::Afficher("Etes vous sûr de vouloir rétablir les comptes par défaut ?", mtConfirmation, mbYesNo) != mrYes)
    return;
  InitialiserParametresICC(false, true);
  AfficherParametresICC();
}

// Loading at show time, not in the constructor, gives current values each time the window appears
// and hides the two limit groups again, even if they were revealed before.
void TFormICCParamGeneral::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  for (size_t i = 0; i < 2; ++i) GroupesChoix[i]->setVisible(false);
  ExecuterActionFenetre([this] { AfficherParametresICC(); });
}

void TFormICCParamGeneral::keyPressEvent(QKeyEvent* Event) {
  // The key setting is counted from 112 for F1, and Qt's function keys are consecutive: 112 gives
  // Key_F1 + 0 = F1, 113 gives F2, 123 gives F12.
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == Qt::Key_F1 + (ToucheDeverrouillage() - 112)) {
    // The first group's state decides for both, so they flip together and a second press hides
    // them.
    const bool visible = !GroupesChoix[0]->isVisible();
    for (size_t i = 0; i < 2; ++i) GroupesChoix[i]->setVisible(visible);
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

}  // namespace kel
