// The add-account window of the allocation detail (see F_AR_AjouterCompte.h).
#include "yearend/partners/qt/F_AR_AjouterCompte.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/KELValSQL.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/AffectationResultat.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

// Lets the user type an account or pick it from the chart, and hands it back through CptCode and
// CptLib, where an empty CptCode means that nothing was chosen. The caller fills MemoFormule and
// ListeCompteExistant before showing the window, because showEvent takes the allowed prefixes from
// the memo's text and Valider checks the account against both lists. ChoisirCompte only fills the
// two edits, so a picked account still goes through Valider like a typed one.
TFormAR_AjouterCompte::TFormAR_AjouterCompte(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormAR_AjouterCompte");
  setWindowTitle("Ajouter compte");
  auto* principal = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  EditCompte = new QLineEdit(this);
  EditCompte->setObjectName("EditCompte");
  BitBtnChoixCompte = associesqt::Bouton(this, "BitBtnChoixCompte", "...");
  auto* lc = new QHBoxLayout;
  lc->addWidget(EditCompte, 1);
  lc->addWidget(BitBtnChoixCompte);
  f->addRow(QString::fromUtf8("N° Compte"), lc);
  EditLibelle = new QLineEdit(this);
  EditLibelle->setObjectName("EditLibelle");
  EditLibelle->setMaxLength(30);
  f->addRow(QString::fromUtf8("Libellé"), EditLibelle);
  principal->addLayout(f);
  MemoFormule = new QPlainTextEdit(this);
  MemoFormule->setObjectName("MemoFormule");
  MemoFormule->setReadOnly(true);
  principal->addWidget(MemoFormule);
  auto* bas = new QHBoxLayout;
  BitBtnOk = new QPushButton("&OK", this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnOk->setDefault(true);
  BitBtnAnnuler = associesqt::Bouton(this, "BitBtnAnnuler", "A&nnuler");
  bas->addStretch();
  bas->addWidget(BitBtnOk);
  bas->addWidget(BitBtnAnnuler);
  principal->addLayout(bas);
  connect(BitBtnChoixCompte, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirCompte(); }); });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    bool ok = false;
    ExecuterActionFenetre([this, &ok] { ok = Valider(); });
    if (ok) done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    CptCode.clear();
    CptLib.clear();
    done(mrCancel);
  });
}

void TFormAR_AjouterCompte::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  // The prefixes are read again at each showing, as the same window serves groupings with
  // different formulas.
  ListeAjoutCompte = PrefixesFormuleAR(MemoFormule->toPlainText().toStdString());
  CptCode.clear();
  CptLib.clear();
  EditCompte->clear();
  EditLibelle->clear();
  EditCompte->setFocus();
}

bool TFormAR_AjouterCompte::Valider() {
  // Emptied before the check, so that a refused account leaves no earlier result behind if the
  // window is then closed.
  CptCode.clear();
  CptLib.clear();
  const std::string compte = Trim(EditCompte->text().toStdString());
  const std::string refus = ControlerCompteAjouteAR(compte, ListeAjoutCompte, ListeCompteExistant);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return false;
  }
  // The caller's list grows with each accepted account, so a second validation of the same account
  // is checked against it.
  ListeCompteExistant.push_back(compte);
  CptCode = compte;
  CptLib = EditLibelle->text().toStdString();
  return true;
}

void TFormAR_AjouterCompte::ChoisirCompte() {
  const KELValSQL& lit = KELValSQLJet::Instance();
  std::string condition;
  // Prefixes 12 and 13 give CPT_CODE LIKE 12% OR CPT_CODE LIKE 13%. With no prefix the condition
  // stays empty, the WHERE is dropped and the whole chart is offered.
  for (const std::string& p : ListeAjoutCompte) condition += (condition.empty() ? "" : " OR ") + std::string("CPT_CODE LIKE ") + lit.Texte(p + "%");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE" + (condition.empty() ? std::string() : " WHERE " + condition) + " ORDER BY CPT_CODE");
  TDataSource source;
  source.SetDataSet(q.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = "Sélection";
  choix.NomChamp = "N° compte";
  choix.ChampRech = "CPT_CODE";
  choix.TitresColonnes = {{"CPT_CODE", "N° compte"}, {"CPT_LIB", "Libellé"}};
  if (!choix.Executer()) return;
  // The chosen record is the query's current one, so q must still be open here.
  EditCompte->setText(QString::fromStdString(q->FieldByName("CPT_CODE").AsString()));
  // The edit's limit applies here too: a chart label longer than 30 characters is cut.
  EditLibelle->setText(QString::fromStdString(q->FieldByName("CPT_LIB").AsString()));
}

}  // namespace kel
