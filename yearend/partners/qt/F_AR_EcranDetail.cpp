// The allocation detail screen (see F_AR_EcranDetail.h).
#include "yearend/partners/qt/F_AR_EcranDetail.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/AffectationResultat.h"
#include "yearend/partners/qt/F_AR_AjouterCompte.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

namespace {

// Edits the accounts of one allocation row through a working table in the temporary database, the
// grid being only a view of it. showEvent has OuvrirDetailAR prepare the table, then Charger
// copies it into the grid. Each edit, deletion or addition is written to the table first and the
// totals are computed from there, so a change made in the grid alone would not count. Enregistrer,
// run by the close query, saves the lines, the row's value and the comment. FChargement marks cell
// changes made by the code, and FOuvert marks an opening that completed and is not saved yet.
const char* const TableDetail = "TMP_DETAIL_AR";

void Temp(const std::string& Sql) { KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), Sql); }

// A null amount becomes MontantNonRenseigne and not zero, since an amount left blank and an
// entered 0 are different things here.
Currency Montant(const TField& F) { return F.IsNull() ? MontantNonRenseigne : Currency::DepuisDouble(F.AsFloat()); }

// An amount not filled in gives an empty text. Zero does so only with ZeroVide, which Charger sets
// for the computed column and not for the entered one, where a typed 0 must stay visible.
QString TexteMontant(Currency M, bool ZeroVide) {
  if (M == MontantNonRenseigne || (ZeroVide && M == Currency())) return QString();
  return QString::fromStdString(KELFormater::Nombre(M, ktcMonnetaire));
}

}  // namespace

TFormAR_EcranDetail::TFormAR_EcranDetail(QWidget* Parent) : TFicheBDD(Parent), FResultat(MontantNonRenseigne) {
  setObjectName("FormAR_EcranDetail");
  setWindowTitle(QString::fromUtf8("Affectation résultat détail"));
  PanelDetail = new QWidget(this);
  PanelDetail->setObjectName("PanelDetail");
  auto* ld = new QVBoxLayout(PanelDetail);
  LabelRegroupement = new QLabel(PanelDetail);
  LabelRegroupement->setObjectName("LabelRegroupement");
  MemoFormule = new QPlainTextEdit(PanelDetail);
  MemoFormule->setObjectName("MemoFormule");
  MemoFormule->setReadOnly(true);
  MemoFormule->setMaximumHeight(60);
  Grille = new QTableWidget(0, 4, PanelDetail);
  Grille->setObjectName("DBGridARDetail");
  Grille->setHorizontalHeaderLabels({QString::fromUtf8("N° compte"), QString::fromUtf8("Libellé"), QString::fromUtf8("Montant calculé"),
                                     QString::fromUtf8("Montant saisi")});
  Grille->verticalHeader()->setVisible(false);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->installEventFilter(this);
  connect(Grille, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* Item) { ExecuterActionFenetre([this, Item] { CelluleModifiee(Item); }); });
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] { ActiverSuppression(); });
  // Enter that closes a cell's editor moves on like Enter outside the editor.
  connect(Grille->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint Hint) {
    // The item delegate sends this hint for Enter. Tab, Escape and a loss of focus close the
    // editor with other hints and keep their usual effect.
    if (Hint == QAbstractItemDelegate::SubmitModelCache) EntreeGrille();
  });
  LabelTotalCalcule = new TLabelMonnaie(PanelDetail);
  LabelTotalCalcule->setObjectName("LabelMonnaieTotalCalc");
  LabelTotalSaisi = new TLabelMonnaie(PanelDetail);
  LabelTotalSaisi->setObjectName("LabelMonnaieTotalSaisi");
  LabelTotalSaisi->GestionVide = true;
  auto* totaux = new QHBoxLayout;
  XPBitBtnSuppLgn = associesqt::Bouton(PanelDetail, "XPBitBtnSuppLgn", "&Supp. ligne");
  BitBtnAjoutCptVE = associesqt::Bouton(PanelDetail, "BitBtnAjoutCptVE", "Ajout cpt...");
  totaux->addWidget(XPBitBtnSuppLgn);
  totaux->addWidget(BitBtnAjoutCptVE);
  totaux->addStretch();
  totaux->addWidget(new QLabel("Total", PanelDetail));
  totaux->addWidget(LabelTotalCalcule);
  totaux->addWidget(LabelTotalSaisi);
  ld->addWidget(LabelRegroupement);
  ld->addWidget(MemoFormule);
  ld->addWidget(Grille, 1);
  ld->addLayout(totaux);
  MemoCommentaire = new QPlainTextEdit(this);
  MemoCommentaire->setObjectName("DBMemoCommentaire");
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(PanelDetail, 1);
  principal->addWidget(MemoCommentaire);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  AjoutCompte = new TFormAR_AjouterCompte(this);
  connect(XPBitBtnSuppLgn, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SupprimerLigne(); }); });
  connect(BitBtnAjoutCptVE, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { AjouterCompte(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) { ExecuterActionFenetre([this] { Enregistrer(); }); };
  resize(640, 480);
  ApresCreation();
}

TFormAR_EcranDetail::~TFormAR_EcranDetail() = default;

void TFormAR_EcranDetail::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Stays false until everything below has succeeded, so that closing after a failed opening does
  // not save an incomplete detail or an empty comment over the stored ones.
  FOuvert = false;
  ExecuterActionFenetre([this] {
    PanelDetail->setVisible(AvecDetail);
    FResultat = MontantNonRenseigne;
    if (AvecDetail) {
      // The engine is needed by the account detail only; a row shown with its comment alone may
      // leave GenES null.
      if (GenES == nullptr) throw EGestion("Moteur de regroupement non renseigné !");
      // The accounts returned are those whose lines ActiverSuppression protects from deletion.
      FComptesFormule = OuvrirDetailAR(TableDetail, RegCode, Ref, ChargementMt, *GenES);
      Grille->setColumnHidden(colCalcule, !AffN);
      LabelTotalCalcule->setVisible(AffN);
      Grille->setColumnWidth(colCompte, 95);
      // Without the computed column the label takes over its width: 160 + 130 = 290.
      Grille->setColumnWidth(colIntitule, AffN ? 160 : 290);
      Grille->setColumnWidth(colCalcule, 130);
      Grille->setColumnWidth(colSaisi, 130);
      LabelRegroupement->setText(QString::fromStdString(LibelleRegroupementAR(RegCode)));
      MemoFormule->setPlainText(QString::fromStdString(FormuleRegroupementAR(RegCode)));
      Charger();
      Grille->setFocus();
      if (Grille->rowCount() > 0) Grille->setCurrentCell(0, colIntitule);
    }
    MemoCommentaire->setPlainText(QString::fromStdString(CommentaireDetailAR(Ref)));
    FOuvert = true;
  });
}

void TFormAR_EcranDetail::Charger() {
  // Filling the cells emits itemChanged. Without this flag CelluleModifiee would write every
  // loaded cell back to the table and recompute the totals each time.
  FChargement = true;
  Grille->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT VRE_NUM, COMPTE, INTITULE, N, MT_SAISIE FROM %s ORDER BY COMPTE, VRE_NUM", TableDetail));
  for (; !q->Eof(); q->Next()) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    auto* compte = new QTableWidgetItem(QString::fromStdString(q->FieldByName("COMPTE").AsString()));
    // Without the editable flag the account is read-only, as is the computed amount below; only
    // the label and the entered amount can be typed.
    compte->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The account cell carries the line's VRE_NUM, the key that every later UPDATE and DELETE
    // uses. A row rebuilt without it could no longer be matched to its line.
    compte->setData(Qt::UserRole, q->FieldByName("VRE_NUM").AsInteger());
    Grille->setItem(r, colCompte, compte);
    Grille->setItem(r, colIntitule, new QTableWidgetItem(QString::fromStdString(q->FieldByName("INTITULE").AsString())));
    auto* n = new QTableWidgetItem(TexteMontant(Montant(q->FieldByName("N")), true));
    n->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grille->setItem(r, colCalcule, n);
    auto* s = new QTableWidgetItem(TexteMontant(Montant(q->FieldByName("MT_SAISIE")), false));
    s->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grille->setItem(r, colSaisi, s);
  }
  FChargement = false;
  CalculerTotaux();
  ActiverSuppression();
}

void TFormAR_EcranDetail::CalculerTotaux() {
  if (AffN) {
    LabelTotalCalcule->SetMontant(TotalCalculeDetailAR(TableDetail));
    // The flag passed to TotalDetailAR follows AffN, here as in Enregistrer, so the total shown
    // and the total saved are computed the same way.
    const Currency t = TotalDetailAR(TableDetail, true);
    // With AffN a total that is not filled in is shown as zero; in the other case it is passed to
    // the label as it is.
    LabelTotalSaisi->SetMontant(t == MontantNonRenseigne ? Currency() : t);
  } else {
    LabelTotalCalcule->SetMontant(Currency());
    LabelTotalSaisi->SetMontant(TotalDetailAR(TableDetail, false));
  }
}

void TFormAR_EcranDetail::ActiverSuppression() {
  const int r = Grille->currentRow();
  // The current cell can change while Charger is still building a row, before its account item
  // exists, hence the null test.
  const std::string compte = r < 0 || Grille->item(r, colCompte) == nullptr ? std::string() : Grille->item(r, colCompte)->text().toStdString();
  XPBitBtnSuppLgn->setEnabled(r >= 0 && std::find(FComptesFormule.begin(), FComptesFormule.end(), compte) == FComptesFormule.end());
}

void TFormAR_EcranDetail::CelluleModifiee(QTableWidgetItem* Item) {
  // Leaves out the changes made by Charger and by the rewriting of the amount below, which would
  // otherwise call this method again.
  if (FChargement || Item == nullptr) return;
  const int32_t vre = Grille->item(Item->row(), colCompte)->data(Qt::UserRole).toInt();
  const KELValSQL& lit = KELValSQLJet::Instance();
  if (Item->column() == colIntitule) {
    Temp(Format("UPDATE %s SET INTITULE = %s WHERE VRE_NUM = %d", TableDetail, lit.Texte(Item->text().toStdString()), vre));
  } else if (Item->column() == colSaisi) {
    std::string texte = Trim(Item->text().toStdString());
    // Spaces go and a point becomes a comma before the conversion: "1 234.50" is read as
    // "1234,50".
    texte.erase(std::remove(texte.begin(), texte.end(), ' '), texte.end());
    std::replace(texte.begin(), texte.end(), '.', ',');
    Currency m;
    if (!texte.empty() && !TryStrToCurr(texte, m)) {
      // A refused text is replaced by the amount still held in the table, or by nothing if the
      // line is gone, so the grid and the table agree before the exception leaves.
      FChargement = true;
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT MT_SAISIE FROM %s WHERE VRE_NUM = %d", TableDetail, vre));
      Item->setText(q->Eof() ? QString() : TexteMontant(Montant(q->FieldByName("MT_SAISIE")), false));
      FChargement = false;
      throw EGestion(Format("\"%s\" n'est pas un montant valide !", Item->text().toStdString()));
    }
    // An emptied cell stores NULL, meaning no entered amount, whereas a typed 0 is stored as 0.
    Temp(Format("UPDATE %s SET MT_SAISIE = %s WHERE VRE_NUM = %d", TableDetail,
                texte.empty() ? std::string("NULL") : KELValSQL::Monnaie(KELFormater::ArrondiMonnetaire(m)), vre));
    FChargement = true;
    // The cell takes the rounded and formatted amount, the same value as the one just stored.
    Item->setText(texte.empty() ? QString() : TexteMontant(KELFormater::ArrondiMonnetaire(m), false));
    FChargement = false;
  }
  CalculerTotaux();
}

void TFormAR_EcranDetail::SupprimerLigne() {
  const int r = Grille->currentRow();
  if (r < 0 || Grille->rowCount() == 0) {
    KelMessageDlg::Afficher("Il n'y a aucune ligne à supprimer !", mtWarning, mbOKSeul);
    CalculerTotaux();
    return;
  }
  const std::string compte = Grille->item(r, colCompte)->text().toStdString();
  // The button is enabled from the formula's accounts, which is not the same test as being in the
  // chart, so the chart is checked here as well. A line without an account skips this check.
  if (!compte.empty() && CompteExiste(compte)) {
    KelMessageDlg::Afficher("Impossible de supprimer un compte comptable actif !", mtWarning, mbOKSeul);
    CalculerTotaux();
    return;
  }
  const std::string question = "Etes-vous sûr de vouloir supprimer la ligne :  \"" + Grille->item(r, colIntitule)->text().toStdString() +
                               "\" pour un montant de : " + Grille->item(r, colSaisi)->text().toStdString();
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) == mrYes) {
    // Only the working table loses the line here; the row's saved lines are dealt with on closing.
    Temp(Format("DELETE FROM %s WHERE VRE_NUM = %d", TableDetail, Grille->item(r, colCompte)->data(Qt::UserRole).toInt()));
    Charger();
  }
  CalculerTotaux();
}

void TFormAR_EcranDetail::AjouterCompte() {
  const std::string libelle = LibelleRegroupementAR(RegCode);
  AjoutCompte->setWindowTitle(QString::fromStdString("Ajout d'un compte pour " + libelle));
  // Must be set before the window is shown, since its showEvent derives the accepted prefixes from
  // this text.
  AjoutCompte->MemoFormule->setPlainText(QString::fromStdString(FormuleRegroupementAR(RegCode)));
  AjoutCompte->RegCodeCompte = RegCode;
  // Rebuilt from the grid at each call, because the window adds the accounts it accepts and a line
  // may have been deleted since.
  AjoutCompte->ListeCompteExistant.clear();
  for (int r = 0; r < Grille->rowCount(); ++r) AjoutCompte->ListeCompteExistant.push_back(Grille->item(r, colCompte)->text().toStdString());
  AjoutCompte->CptCode.clear();
  ExecuterModal(*AjoutCompte);
  // The modal result is not looked at: an empty code is what tells that no account was accepted.
  if (AjoutCompte->CptCode.empty()) return;
  const KELValSQL& lit = KELValSQLJet::Instance();
  // The new line gets no entered amount, N and MT_SAISIE not being among the columns written.
  Temp(Format("INSERT INTO %s (VRE_NUM, DETAIL, COMPTE, INTITULE) VALUES (%d, TRUE, %s, %s)", TableDetail, DernierNumeroDetailAR(TableDetail) + 1000,
              lit.Texte(AjoutCompte->CptCode), lit.Texte(AjoutCompte->CptLib)));
  Charger();
  // The grid is sorted by account, so the new line can land anywhere and is looked up by its code,
  // then the cursor is put on its amount.
  for (int r = 0; r < Grille->rowCount(); ++r)
    if (Grille->item(r, colCompte)->text().toStdString() == AjoutCompte->CptCode) Grille->setCurrentCell(r, colSaisi);
}

void TFormAR_EcranDetail::Enregistrer() {
  if (!FOuvert) return;
  // Cleared before the work, so that a second close query for the same showing saves nothing more.
  FOuvert = false;
  if (AvecDetail) {
    const Currency calcule = TotalCalculeDetailAR(TableDetail);
    EnregistrerDetailAR(Ref, TableDetail);
    const Currency saisi = TotalDetailAR(TableDetail, AffN);
    // The row's value is not simply the entered total: MontantSaisiAConserverAR decides from the
    // grouping and both totals what is kept, and Resultat then returns it. For a row with its
    // comment alone, Resultat stays at MontantNonRenseigne.
    FResultat = MontantSaisiAConserverAR(RegCode, saisi, calcule);
    EcrireValeurRegroupement(RegCode, FResultat);
  }
  EnregistrerCommentaireAR(Ref, MemoCommentaire->toPlainText().toStdString());
}

void TFormAR_EcranDetail::EntreeGrille() {
  // The account to the label, the label to the entered amount; elsewhere the row, written as typed, stays.
  const int r = Grille->currentRow();
  if (r < 0) return;
  // The else matters, as the current column is read again after the move: with two separate tests,
  // Enter on the account would run straight on to the amount.
  if (Grille->currentColumn() == colCompte)
    Grille->setCurrentCell(r, colIntitule);
  else if (Grille->currentColumn() == colIntitule)
    Grille->setCurrentCell(r, colSaisi);
}

// Returning true keeps the key from the grid. While a cell is being edited the editor receives the
// keys, and its Enter comes through the closeEditor connection instead.
bool TFormAR_EcranDetail::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier) && !XPBitBtnSuppLgn->isEnabled()) {
      KelMessageDlg::Afficher("Impossible de supprimer un compte comptable actif !", mtWarning, mbOKSeul);
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      EntreeGrille();
      return true;
    }
    // Down on the last line opens the add window: with 5 lines, that is row 4. An empty grid
    // qualifies too, its current row -1 being equal to 0 - 1.
    if (k->key() == Qt::Key_Down && Grille->currentRow() == Grille->rowCount() - 1) {
      ExecuterActionFenetre([this] { AjouterCompte(); });
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
