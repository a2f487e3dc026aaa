// The detail of a reported coherence rule (see F_ControleBalanceDetail.h).
#include "revision/controls/qt/F_ControleBalanceDetail.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "revision/controls/qt/F_RevGLMultiFenetrage.h"
#include "revision/ledger/qt/F_RevGrandLivre.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Builds and fills the modal window that lists the accounts behind one coherence rule and opens
// the ledger of the chosen account. AfficherFeuille keeps the rule's code in FRegCode, has Charger
// read the temporary database, then sets the images and the counts text before the modal loop
// starts. The button, the pop-up item and the double click all lead to OuvrirGrandLivre, which
// ends by running Charger again on the kept code. TMP_DETAIL_CONTROLE must already hold the
// accounts of that rule, since the query on it does not filter by code.
QString QTexte(const std::string& s) { return QString::fromStdString(s); }

// The values are the grid's column indexes, in the order of the header labels set in the
// constructor; a new column needs its label and the column count changed there too.
enum { colCompte, colLibelle, colSoldeN, colSoldeN1 };

// A null field gives an empty string, so callers fill a cell or an edit without testing first.
std::string TexteChamp(TKELQuery& Requete, const char* Champ) {
  TField& f = Requete.FieldByName(Champ);
  return f.IsNull() ? std::string() : f.AsString();
}

// A null amount leaves the cell blank instead of going through the formatter. The new item has no
// owner until setItem hands it to the grid.
QTableWidgetItem* Montant(TKELQuery& Requete, const char* Champ) {
  TField& f = Requete.FieldByName(Champ);
  auto* item = new QTableWidgetItem(
      f.IsNull() ? QString() : QTexte(KELFormater::Nombre(Currency::DepuisDouble(f.AsFloat()), ktcMonnetaire)));
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

// The ledger window has this dialog as Qt parent and is also held by the unique_ptr. Members are
// destroyed before the QDialog base, so the pointer deletes it first and it leaves the parent's
// child list: no second delete follows.
TFormControleBalanceDetail::TFormControleBalanceDetail(QWidget* Parent)
    : QDialog(Parent), FGrandLivre(std::make_unique<TFormRevGrandLivre>(this)) {
  setObjectName("FormControleBalanceDetail");
  setWindowTitle(QString::fromUtf8("Détail du contrôle de cohérence"));
  auto* racine = new QVBoxLayout(this);
  auto* entete = new QHBoxLayout;
  LabelNbrCont = new QLabel(this);
  LabelNbrCont->setObjectName("LabelNbrCont");
  VirtualImageCoche = new QLabel(this);
  VirtualImageCoche->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
  VirtualImageStop = new QLabel(this);
  VirtualImageStop->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16));
  entete->addWidget(VirtualImageCoche);
  entete->addWidget(VirtualImageStop);
  entete->addWidget(LabelNbrCont, 1);
  racine->addLayout(entete);
  auto* regle = new QHBoxLayout;
  DBEditCode = new QLineEdit(this);
  DBEditCode->setReadOnly(true);
  DBEditMessage = new QLineEdit(this);
  DBEditMessage->setReadOnly(true);
  regle->addWidget(DBEditCode);
  regle->addWidget(DBEditMessage, 1);
  racine->addLayout(regle);
  DBGridDetailContCohe = new QTableWidget(0, 4, this);
  DBGridDetailContCohe->setObjectName("DBGridDetailContCohe");
  DBGridDetailContCohe->setHorizontalHeaderLabels({QString::fromUtf8("N° compte"), QString::fromUtf8("Libellé"), "Solde N", "Solde N-1"});
  DBGridDetailContCohe->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridDetailContCohe->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridDetailContCohe->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridDetailContCohe->horizontalHeader()->setSectionResizeMode(colLibelle, QHeaderView::Stretch);
  // With this policy Qt builds the pop-up from the actions added to the grid.
  DBGridDetailContCohe->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* menuGrandLivre = new QAction("Grand-livre", DBGridDetailContCohe);
  DBGridDetailContCohe->addAction(menuGrandLivre);
  racine->addWidget(DBGridDetailContCohe, 1);
  auto* boutons = new QHBoxLayout;
  BitBtnGrandLivre = new QPushButton("Gran&d-livre", this);
  boutons->addWidget(BitBtnGrandLivre);
  boutons->addStretch();
  BitBtnFermer = new QPushButton("&Fermer", this);
  boutons->addWidget(BitBtnFermer);
  racine->addLayout(boutons);
  resize(700, 450);
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtnGrandLivre, &QPushButton::clicked, this, &TFormControleBalanceDetail::OuvrirGrandLivre);
  connect(menuGrandLivre, &QAction::triggered, this, &TFormControleBalanceDetail::OuvrirGrandLivre);
  // The clicked cell's indexes are dropped: the press has already made that cell current, and
  // OuvrirGrandLivre works from the current row.
  connect(DBGridDetailContCohe, &QTableWidget::cellDoubleClicked, this, [this](int, int) { OuvrirGrandLivre(); });
}

// Defined here because the header only forward-declares TFormRevGrandLivre, and the unique_ptr
// needs the complete type to delete it.
TFormControleBalanceDetail::~TFormControleBalanceDetail() = default;

// The rule is read before its accounts, so an unknown code throws while the grid still has its
// former rows.
void TFormControleBalanceDetail::Charger(const std::string& RegCode) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  const KELValSQL& val = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> regle =
      KELBdd::CreerRequete(temp, "SELECT CB_CODE, CB_LIBELLE FROM TMP_CONT_BAL WHERE CB_CODE = " + val.Texte(RegCode));
  if (regle->Eof()) throw EGestion(Format("Le code %s n'existe pas", RegCode));
  DBEditCode->setText(QTexte(TexteChamp(*regle, "CB_CODE")));
  DBEditMessage->setText(QTexte(KELMemo::Formater(TexteChamp(*regle, "CB_LIBELLE"))));
  // Taken before the rows go, because setRowCount(0) loses the current row.
  const int avant = DBGridDetailContCohe->currentRow();
  DBGridDetailContCohe->setRowCount(0);
  // The brackets keep Jet from reading N-1 as a subtraction; the field itself is then fetched by
  // its bare name.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(temp, "SELECT COMPTE, INTITULE, N, [N-1] FROM TMP_DETAIL_CONTROLE ORDER BY VRE_NUM");
  for (int r = 0; !q->Eof(); q->Next(), ++r) {
    DBGridDetailContCohe->insertRow(r);
    DBGridDetailContCohe->setItem(r, colCompte, new QTableWidgetItem(QTexte(TexteChamp(*q, "COMPTE"))));
    DBGridDetailContCohe->setItem(r, colLibelle, new QTableWidgetItem(QTexte(TexteChamp(*q, "INTITULE"))));
    DBGridDetailContCohe->setItem(r, colSoldeN, Montant(*q, "N"));
    DBGridDetailContCohe->setItem(r, colSoldeN1, Montant(*q, "N-1"));
  }
  const int lignes = DBGridDetailContCohe->rowCount();
  // The reload keeps the user's place by row number, not by account: with row 4 current, five rows
  // read give row 4 again, three rows give row 0.
  if (lignes > 0) DBGridDetailContCohe->setCurrentCell(avant >= 0 && avant < lignes ? avant : 0, colCompte);
  // Only the button is greyed on an empty list; the pop-up item stays active and relies on the row
  // test in OuvrirGrandLivre.
  BitBtnGrandLivre->setEnabled(lignes > 0);
}

void TFormControleBalanceDetail::AfficherFeuille(const std::string& RegCode, const std::string& TexteNombres,
                                                 bool VisaOK, bool CouleurTexteNoir) {
  FRegCode = RegCode;
  Charger(RegCode);
  VirtualImageCoche->setVisible(VisaOK);
  VirtualImageStop->setVisible(!VisaOK);
  LabelNbrCont->setText(QTexte(TexteNombres));
  QPalette p = LabelNbrCont->palette();
  // The normal colour comes from the dialog's palette, as the label's own may still hold the red
  // of an earlier call.
  p.setColor(QPalette::WindowText, CouleurTexteNoir ? palette().color(QPalette::WindowText) : QColor(Qt::red));
  LabelNbrCont->setPalette(p);
  ExecuterModal(*this);
}

void TFormControleBalanceDetail::OuvrirGrandLivre() {
  const int r = DBGridDetailContCohe->currentRow();
  // currentRow() is -1 when the grid has no current cell.
  if (r < 0 || r >= DBGridDetailContCohe->rowCount()) return;
  const std::string compte = DBGridDetailContCohe->item(r, colCompte)->text().toStdString();
  ExecuterActionFenetre([&] {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_CODE FROM BALANCE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(compte));
    const bool mouvemente = !q->Eof();
    // Only the boolean is needed from here on, so the query is released before a message or a
    // ledger window holds the user.
    q.reset();
    if (!mouvemente) {
      KelMessageDlg::Afficher(Format("Aucun mouvement pour le compte \"%s\" !", compte), mtWarning, mbOKSeul);
    } else if (FenetreRevisionAffichee()) {
      RevGLMultiFenetrage().AfficherGLMultiFenetrage(compte, false);
    } else {
      FGrandLivre->SetCptCode(compte);
      ExecuterModal(*FGrandLivre);
    }
    // Reached after each of the three outcomes when none throws: the grid is filled again from the
    // temporary tables as they stand then.
    Charger(FRegCode);
  });
}

}  // namespace kel
