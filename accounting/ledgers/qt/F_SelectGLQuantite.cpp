// The quantity ledger's selection window (see F_SelectGLQuantite.h).
#include "accounting/ledgers/qt/F_SelectGLQuantite.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include "accounting/ledgers/qt/F_SelectGrandLivreMultiDevise.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

namespace {
QString QQ(const std::string& s) { return QString::fromStdString(s); }
std::string SQ(const QString& s) { return s.toStdString(); }
}  // namespace

TFormEditionGLQuantite::TFormEditionGLQuantite(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionGLQuantite");
  setWindowTitle("Grand livre des quantités");
  FctCode = TEditionGLQuantite::FctCode;
  DefinirQuickRep(Edition.QuickRep());
}

TFormSelectGLQuantite::TFormSelectGLQuantite(QWidget* Parent) : TFicheBDD(Parent), FormEdition(new TFormEditionGLQuantite(this)) {
  setObjectName("FormSelectGLQuantite");
  setWindowTitle("Grand livre des quantités");
  auto* racine = new QVBoxLayout(this);
  auto* periode = new QGridLayout;
  ComboBoxExercice = new QComboBox(this);
  ComboBoxExercice->setObjectName("ComboBoxExercice");
  MaskEditDateDeb = new QLineEdit(this);
  MaskEditDateDeb->setObjectName("MaskEditDateDeb");
  MaskEditDateFin = new QLineEdit(this);
  MaskEditDateFin->setObjectName("MaskEditDateFin");
  for (QLineEdit* e : {MaskEditDateDeb, MaskEditDateFin}) e->setInputMask("99/99/0000; ");
  periode->addWidget(new QLabel("Exercice", this), 0, 0), periode->addWidget(ComboBoxExercice, 0, 1);
  periode->addWidget(new QLabel("Date début", this), 1, 0), periode->addWidget(MaskEditDateDeb, 1, 1);
  periode->addWidget(new QLabel("Date fin", this), 2, 0), periode->addWidget(MaskEditDateFin, 2, 1);
  racine->addLayout(periode);
  auto* tri = new QGroupBox("Trier par ", this);
  auto* t = new QHBoxLayout(tri);
  RadioTriCompte = new QRadioButton("Compte", tri);
  RadioTriCompte->setObjectName("RadioTriCompte");
  RadioTriUnite = new QRadioButton("Unité", tri);
  RadioTriUnite->setObjectName("RadioTriUnite");
  t->addWidget(RadioTriCompte), t->addWidget(RadioTriUnite);
  RadioTriCompte->setChecked(true);
  racine->addWidget(tri);
  GroupBoxComptes = new QGroupBox(this);
  GroupBoxComptes->setObjectName("GroupBoxComptes");
  auto* c = new QGridLayout(GroupBoxComptes);
  EditCompteDeb = new QLineEdit(GroupBoxComptes);
  EditCompteDeb->setObjectName("EditCompteDeb");
  EditCompteFin = new QLineEdit(GroupBoxComptes);
  EditCompteFin->setObjectName("EditCompteFin");
  c->addWidget(new QLabel("Compte début", GroupBoxComptes), 0, 0), c->addWidget(EditCompteDeb, 0, 1);
  c->addWidget(new QLabel("Compte fin", GroupBoxComptes), 1, 0), c->addWidget(EditCompteFin, 1, 1);
  CheckBoxQuantites = new QCheckBox("Uniquement les comptes gérés en quantités", GroupBoxComptes);
  CheckBoxQuantites->setObjectName("CheckBoxQuantites");
  c->addWidget(CheckBoxQuantites, 2, 0, 1, 2);
  racine->addWidget(GroupBoxComptes);
  GroupBoxUnites = new QGroupBox("Sélectionnez les unités à éditer", this);
  GroupBoxUnites->setObjectName("GroupBoxUnites");
  auto* u = new QVBoxLayout(GroupBoxUnites);
  ListeUnites = new QListWidget(GroupBoxUnites);
  ListeUnites->setObjectName("ListeUnites");
  u->addWidget(ListeUnites);
  racine->addWidget(GroupBoxUnites);
  GroupBoxUnites->hide();
  auto* boutons = new QHBoxLayout;
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setObjectName("BoutonImprimer");
  BoutonImprimer->setText("&Imprimer...");
  BitBtnApercu = new QPushButton("&Aperçu", this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  boutons->addWidget(BoutonImprimer), boutons->addWidget(BitBtnApercu), boutons->addWidget(BitBtnFermer);
  racine->addLayout(boutons);
  BoutonImprimer->QuickReport = &FormEdition->Edition.QuickRep();
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    Imprimer = Controler() && FormEdition->Edition.LancerEdition(Criteres(), true);
  };
  connect(ComboBoxExercice, &QComboBox::activated, this, [this] { ComboBoxExerciceChange(); });
  connect(RadioTriCompte, &QRadioButton::toggled, this, [this] { RadioTriClick(); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormSelectGLQuantite::AfficherFeuille(const std::string& Cpt, TDateTime DateArret) {
  Initialiser(Cpt, DateArret);
  exec();
}

void TFormSelectGLQuantite::Initialiser(const std::string& Cpt, TDateTime DateArret) {
  EditCompteDeb->setText(QQ(Cpt.empty() ? "1" : Cpt)), EditCompteFin->setText(QQ(Cpt.empty() ? "999999999999" : Cpt));
  if (DateArret == 0) DateArret = DateRevision() >= DebutExercice() && DateRevision() < FinExercice() ? DateRevision() : FinExercice();
  RemplirExercicesGL(ComboBoxExercice);
  ComboBoxExercice->setCurrentIndex(DateArret == FinExercice() ? 2 : 0);
  MaskEditDateDeb->setText(QQ(DateToStr(DebutExercice())));
  MaskEditDateFin->setText(QQ(DateToStr(DateArret)));
  RadioTriCompte->setChecked(true), CheckBoxQuantites->setChecked(false);
  ListeUnites->clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT UN_CODE, UN_LIB FROM UNITE ORDER BY UN_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    auto* item = new QListWidgetItem(QQ(Trim(q->FieldByName("UN_CODE").AsString()) + " - " + Trim(q->FieldByName("UN_LIB").AsString())), ListeUnites);
    item->setData(Qt::UserRole, QQ(Trim(q->FieldByName("UN_CODE").AsString())));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

void TFormSelectGLQuantite::ComboBoxExerciceChange() { AppliquerExerciceGL(ComboBoxExercice, MaskEditDateDeb, MaskEditDateFin); }

void TFormSelectGLQuantite::RadioTriClick() {
  const bool unite = RadioTriUnite->isChecked();
  GroupBoxComptes->setVisible(!unite), GroupBoxUnites->setVisible(unite);
  if (unite && ListeUnites->count() == 0) KelMessageDlg::Afficher("Aucune unité à éditer !", mtInformation, mbOKSeul);
}

TCriteresGLQuantite TFormSelectGLQuantite::Criteres() const {
  TCriteresGLQuantite c;
  c.DateDeb = SQ(MaskEditDateDeb->text()), c.DateFin = SQ(MaskEditDateFin->text());
  c.Tri = RadioTriUnite->isChecked() ? teuUnite : teuCompte;
  c.CompteDeb = Trim(SQ(EditCompteDeb->text())), c.CompteFin = Trim(SQ(EditCompteFin->text()));
  c.SeulementQuantites = CheckBoxQuantites->isChecked();
  for (int i = 0; i < ListeUnites->count(); ++i)
    if (ListeUnites->item(i)->checkState() == Qt::Checked) c.Unites.insert(SQ(ListeUnites->item(i)->data(Qt::UserRole).toString()));
  return c;
}

bool TFormSelectGLQuantite::Controler() {
  TDateTime fin = 0;
  if (TryStrToDate(SQ(MaskEditDateFin->text()), fin) && fin > IncMonth(DebutExercice(), 36)) {
    KelMessageDlg::Afficher("La date de fin ne peut pas excéder N+3 !", mtWarning, mbOKSeul);
    return false;
  }
  if (Trim(SQ(EditCompteDeb->text())) > Trim(SQ(EditCompteFin->text()))) {
    KelMessageDlg::Afficher("Le compte début est supérieur au compte fin !", mtInformation, mbOKSeul);
    EditCompteDeb->setFocus();
    return false;
  }
  return true;
}

bool TFormSelectGLQuantite::BitBtnApercuClick() {
  if (!Controler() || !FormEdition->Edition.LancerEdition(Criteres(), true)) return false;
  FormEdition->Previsualiser();
  return true;
}

}  // namespace kel
