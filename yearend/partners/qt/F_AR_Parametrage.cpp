// The settings of the result allocation (see F_AR_Parametrage.h).
#include "yearend/partners/qt/F_AR_Parametrage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/partners/AffectationResultat.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

namespace {

// Builds the settings window from a table in which each row gives a box its object name, title and
// AR_PARAM column. Showing the window reads the journal and loads the boxes; the close query saves
// them, so account changes wait until then. The journal follows another path: ChoisirJournal
// writes it as soon as it is picked, and the edit only displays it.
struct TBoxAR {
  const char *Nom, *Titre, *Champ;
};
// The order fixes both the place in the grid and the index in GroupBoxes, so a row inserted in the
// middle shifts every box after it.
const TBoxAR kBoxes[] = {
    {"GroupBoxRanDeb", "Report à nouveau débiteur ", "AR_RAN_DEB"},
    {"GroupBoxRanCre", "Report à nouveau créditeur ", "AR_RAN_CRE"},
    {"GroupBoxResultPer", "Résultat de l'exercice (perte)", "AR_RESULT_EX_PER"},
    {"GroupBoxResultBen", "Résultat de l'exercice (bénéfice) ", "AR_RESULT_EX_BEN"},
    {"GroupBoxResultExo", "Résultat de l'exercice", "AR_RESULT_EXO"},
    {"GroupBoxImpTaxeAss", "Etat, impôts et taxes sur les associés (2018) ", "AR_IMP_TAXE_ASS"},
    {"GroupBoxImpTaxeAss2019", "Etat, impôts et taxes sur les associés (à compte de 2019)", "AR_IMP_TAXE_ASS_2019"},
};

std::string JournalAR() {
  // The query has no filter and reads the first row; an empty table gives an empty code.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT AR_JNL FROM AR_PARAM");
  return q->Eof() ? std::string() : q->FieldByName("AR_JNL").AsString();
}

}  // namespace

TFormAR_Parametrage::TFormAR_Parametrage(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormAR_Parametrage");
  setWindowTitle(QString::fromUtf8("Paramètrage affectation du résultat"));
  auto* principal = new QVBoxLayout(this);
  auto* journal = new QGroupBox(QString::fromUtf8("Journal OD "), this);
  auto* lj = new QHBoxLayout(journal);
  EditJournal = new QLineEdit(journal);
  EditJournal->setObjectName("DBEditJnl");
  EditJournal->setReadOnly(true);
  XPBitBtnChoixJnl = associesqt::Bouton(journal, "XPBitBtnChoixJnl", "...");
  lj->addWidget(EditJournal, 1);
  lj->addWidget(XPBitBtnChoixJnl);
  principal->addWidget(journal);
  auto* grille = new QGridLayout;
  int i = 0;
  for (const TBoxAR& b : kBoxes) {
    auto* g = new TGroupBoxChoixCptORI(b.Titre, "AR_PARAM", b.Champ, this);
    g->setObjectName(b.Nom);
    // Two boxes per row: the fifth, i = 4, lands in row 2, column 0.
    grille->addWidget(g, i / 2, i % 2);
    // The list does not own the boxes; they are children of the window, and Qt deletes them with
    // it.
    GroupBoxes.push_back(g);
    ++i;
  }
  principal->addLayout(grille);
  auto* bas = new QHBoxLayout;
  XPBitBtnCpDefaut = associesqt::Bouton(this, "XPBitBtnCpDefaut", "Rétablir comptes par défaut");
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  bas->addWidget(XPBitBtnCpDefaut);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(XPBitBtnChoixJnl, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirJournal(); }); });
  connect(XPBitBtnCpDefaut, &QPushButton::clicked, this, [this] {
    for (TGroupBoxChoixCptORI* g : GroupBoxes) g->RetablirCptDefaut();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) {
    // A window closed before it was ever shown has boxes that were never loaded; saving them would
    // store contents that did not come from AR_PARAM.
    if (!FInitialise) return;
    for (TGroupBoxChoixCptORI* g : GroupBoxes) g->Enregistrer();
  };
}

void TFormAR_Parametrage::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  EditJournal->setText(QString::fromStdString(JournalAR()));
  for (TGroupBoxChoixCptORI* g : GroupBoxes) g->Charger();
  FInitialise = true;
}

void TFormAR_Parametrage::ChoisirJournal() {
  // The query must outlive the chooser, which works on it through source; the chosen code is then
  // read from the record on which the chooser leaves it.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE = '4' OR JNL_NATURE = '5' ORDER BY JNL_CODE");
  TDataSource source;
  source.SetDataSet(q.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.NomChamp = "Code journal";
  choix.ChampRech = "JNL_CODE";
  choix.TitresColonnes = {{"JNL_CODE", "Code journal"}, {"JNL_LIB", "Libellé"}};
  // Without a choice, both the stored journal and the displayed one stay as they are.
  if (!choix.Executer()) return;
  const std::string code = q->FieldByName("JNL_CODE").AsString();
  // Stored before it is displayed, so a write that throws leaves the old code on screen.
  EcrireJournalAR(code);
  EditJournal->setText(QString::fromStdString(code));
}

}  // namespace kel
