// The best-paid persons window (see F_ASPlusPayes.h).
#include "yearend/payrollassistants/qt/F_ASPlusPayes.h"

#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/LienPaie.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/PlusPayes.h"
#include "yearend/payrollassistants/qt/F_SelectSalORI.h"

namespace kel {

namespace {

QString QPP(const std::string& S) { return QString::fromStdString(S); }
// The dossier's payroll has a base of a year of the exercise.
bool BasePaieExercice() {
  int32_t ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(DebutExercice(), ad, md, jd);
  DecodeDate(FinExercice(), af, mf, jf);
  for (int32_t a = ad; a <= af; ++a)
    if (KELFichier::Existe(FichierPaieDossier(CodeDossierPaie(), a))) return true;
  return false;
}

}  // namespace

TFormASPlusPayes::TFormASPlusPayes(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASPlusPayes");
  auto* colonne = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout();
  haut->addWidget(new QLabel(QStringLiteral("Millésime du cerfa"), this));
  Millesime = new QLineEdit(this);
  Millesime->setObjectName("Millesime");
  Millesime->setMaxLength(4);
  haut->addWidget(Millesime);
  auto* portee = new QGroupBox(QStringLiteral("Portée de l'édition"), this);
  auto* radios = new QHBoxLayout(portee);
  Portee = new QButtonGroup(this);
  int id = 0;
  for (const char* t : {"5 personnes", "10 personnes"}) {
    auto* r = new QRadioButton(QString::fromUtf8(t), portee);
    Portee->addButton(r, id++);
    radios->addWidget(r);
  }
  haut->addWidget(portee);
  haut->addStretch();
  colonne->addLayout(haut);
  Grille = new QTableWidget(0, 4, this);
  Grille->setObjectName("GrillePersonnes");
  Grille->setHorizontalHeaderLabels({"Nom", "Prénom", "Nom de naissance", "Total des rémunérations"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->horizontalHeader()->setStretchLastSection(true);
  Grille->installEventFilter(this);
  colonne->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  const auto bouton = [this, boutons](const char* Nom, const char* Texte) {
    auto* b = new QPushButton(QString::fromUtf8(Texte), this);
    b->setObjectName(Nom);
    boutons->addWidget(b);
    return b;
  };
  BtnExtra = bouton("BtnExtra", "Créer extra-cpt...");
  BtnRecup = bouton("BtnRecup", "&Récup. sal. ...");
  BtnAjouter = bouton("BtnAjouter", "&Ajouter");
  BtnSupprimer = bouton("BtnSupprimer", "&Supprimer");
  boutons->addStretch();
  BtnFermer = bouton("BtnFermer", "&Fermer");
  colonne->addLayout(boutons);
  Selection = new TFormSelectSalORI(this);
  connect(BtnExtra, &QPushButton::clicked, this, &TFormASPlusPayes::CreerExtraComptables);
  connect(BtnRecup, &QPushButton::clicked, this, &TFormASPlusPayes::Recuperer);
  connect(BtnAjouter, &QPushButton::clicked, this, &TFormASPlusPayes::Ajouter);
  connect(BtnSupprimer, &QPushButton::clicked, this, &TFormASPlusPayes::Supprimer);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(Portee, &QButtonGroup::idClicked, this, &TFormASPlusPayes::ChangerPortee);
  resize(720, 400);
}

bool TFormASPlusPayes::Preparer() {
  if (!VerifierParametresRevision()) return false;
  ImporterFichierPaieEnAttente();
  FModeModif = false;
  FNbEnregPP = PorteePlusPayes();
  FChargement = true;
  Portee->button(FNbEnregPP == 5 ? 0 : 1)->setChecked(true);
  FChargement = false;
  setWindowTitle(QPP(TitrePlusPayes(FNbEnregPP)));
  Millesime->setText(QString::number(MillesimePlusPayes()));
  Charger();
  return true;
}

bool TFormASPlusPayes::AfficherFeuille() {
  if (!Preparer()) return false;
  ExecuterModal(*this);
  return true;
}

void TFormASPlusPayes::Charger() {
  Grille->setRowCount(0);
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT EPP_CODE, EPP_NOM, EPP_PRENOM, EPP_NOM_JF, EPP_TOTAL, EPP_INCLURE FROM ED_PLUS_PAYES "
                                                      "ORDER BY EPP_TOTAL DESC, EPP_CODE");
       !q->Eof(); q->Next()) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    auto* nom = new QTableWidgetItem(QPP(TextePaie(*q, "EPP_NOM")));
    nom->setData(Qt::UserRole, q->FieldByName("EPP_CODE").AsInteger());
    const bool inclus = !q->FieldByName("EPP_INCLURE").IsNull() && q->FieldByName("EPP_INCLURE").AsBoolean();
    nom->setData(Qt::UserRole + 1, inclus);
    Grille->setItem(l, 0, nom);
    Grille->setItem(l, 1, new QTableWidgetItem(QPP(TextePaie(*q, "EPP_PRENOM"))));
    Grille->setItem(l, 2, new QTableWidgetItem(QPP(TextePaie(*q, "EPP_NOM_JF"))));
    auto* total = new QTableWidgetItem(QPP(KELFormater::Nombre(MontantPaie(*q, "EPP_TOTAL"), ktcMonnetaire)));
    total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grille->setItem(l, 3, total);
    for (int c = 0; c < 4; ++c) Grille->item(l, c)->setForeground(inclus ? QColor(Qt::black) : QColor(Qt::gray));
  }
  BtnSupprimer->setEnabled(Grille->rowCount() > 0);
}

bool TFormASPlusPayes::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    BasculerInclusion();
    return true;
  }
  return TKELForm::eventFilter(Objet, Event);
}

void TFormASPlusPayes::BasculerInclusion() {
  const int l = Grille->currentRow();
  if (l < 0) return;
  const bool inclus = Grille->item(l, 0)->data(Qt::UserRole + 1).toBool();
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE ED_PLUS_PAYES SET EPP_INCLURE = %s WHERE EPP_CODE = %d",
                                              KELValSQLJet::Instance().Booleen(!inclus).c_str(), Grille->item(l, 0)->data(Qt::UserRole).toInt()));
  Charger();
  Grille->setCurrentCell(l, 0);
}

bool TFormASPlusPayes::VerifEnregSelect() {
  const int32_t n = NbEnregSelectPlusPayes();
  if (n == FNbEnregPP) return true;
  return KelMessageDlg::Afficher(Format("Vous avez inclus %d salariés à votre édition \rau lieu des %d demandés. Voulez-vous continuer ?", n, FNbEnregPP),
                                 mtWarning, mbYesNo) == mrYes;
}

void TFormASPlusPayes::CreerExtraComptables() {
  if (!VerifEnregSelect()) return;
  SupprExtraCptablesPlusPayes();
  TGenererEcritureAssistant gen;
  PreparerExtraCptablesPlusPayes(gen);
  gen.Previsualiser();
  FModeModif = false;
}

void TFormASPlusPayes::Recuperer() {
  if (BasePaieExercice()) {
    RecupererPlusPayes(CodeDossierPaie());
    FModeModif = true;
  } else {
    Selection->AfficherFeuille(tasMieuxRemun);
  }
  setWindowTitle(QPP(TitrePlusPayes(FNbEnregPP)));
  ConserverMieuxRemuneres(FNbEnregPP);
  Charger();
}

void TFormASPlusPayes::ChangerPortee(int Id) {
  if (FChargement) return;
  const int32_t nouveau = Id == 0 ? 5 : 10;
  if (nouveau == FNbEnregPP) return;
  if (KelMessageDlg::Afficher("Cette opération va mettre à jour les données, \rEtes-vous sûr de vouloir continuer?", mtConfirmation, mbYesNo) != mrYes) {
    FChargement = true;
    Portee->button(FNbEnregPP == 5 ? 0 : 1)->setChecked(true);
    FChargement = false;
    return;
  }
  FNbEnregPP = nouveau;
  Recuperer();
}

void TFormASPlusPayes::Ajouter() {
  const std::string nom = AjouterSalarie(this);
  if (nom.empty()) return;
  CloturerPersonnePlusPayes(AjouterPersonnePlusPayes(nom));
  FModeModif = true;
  Charger();
}

void TFormASPlusPayes::Supprimer() {
  const int l = Grille->currentRow();
  if (l < 0 || KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM ED_PLUS_PAYES WHERE EPP_CODE = %d", Grille->item(l, 0)->data(Qt::UserRole).toInt()));
  FModeModif = true;
  Charger();
}

void TFormASPlusPayes::done(int Resultat) {
  if (FModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation, mbYesNoCancel);
    if (r == mrCancel) return;
    if (r == mrYes) CreerExtraComptables();
    FModeModif = false;
  }
  TKELForm::done(Resultat);
}

}  // namespace kel
