/*
 * Shows one loan's schedule in an editable grid and hands each typed value to the loan's schedule
 * builder, then fills the grid again from the builder's list. AfficherFeuille gives the window its
 * loan, fills the headings and runs it modally; without a loan, loading, editing, printing and the
 * closing checks do nothing. Typed values and the menu's rate actions both end in
 * ModifierValeurChamp followed by Charger. Grid rows, the builder's list and FAutres share one
 * index, so a row number is passed straight to the builder. Closing goes through done, which can
 * keep the window open.
 */
#include "yearend/loans/qt/F_AsTableauAmortissement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/DrapeauLeve.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"
#include "data/KELBdd.h"
#include "yearend/loans/AgregatsEmprunt.h"
#include "yearend/loans/OutilsEmprunt.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/TFormHintFenetre.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/loans/SaisieEmprunt.h"
#include "yearend/loans/qt/F_AsEmpruntSelectEdition.h"
#include "dossier/context/ContexteDossier.h"

namespace kel {

namespace {

QString QTab(const std::string& S) { return QString::fromStdString(S); }
std::string MontantTab(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }
// Four decimals with the decimal comma, as the amounts beside them.
std::string TauxTab(double T) { return KELFormater::Nombre(static_cast<long double>(T), ktc4Decimales); }
// A cell of the grid draws a zero as nothing, an amount as a rate.
std::string MontantCellule(Currency M) { return M == Currency() ? std::string() : MontantTab(M); }
// Only the cells are blanked: the totals under the grid call TauxTab and MontantTab directly, so a
// total of zero is still written out.
std::string TauxCellule(double T) { return T == 0 ? std::string() : TauxTab(T); }

// The builder's field of an editable column; tcaAm_Code for the others.
TChampAmortissement ChampColonne(int Colonne) {
  // Charger and Modifier both take tcaAm_Code to mean that the column is not typed. A column added
  // to this switch therefore becomes editable on payment lines and its text is sent to the
  // builder.
  switch (Colonne) {
    case TFormAsTableauAmortissement::colEcheance: return tcaAm_Mt_Echeance;
    case TFormAsTableauAmortissement::colTxInt: return tcaAm_Tx_Int;
    case TFormAsTableauAmortissement::colMtInt: return tcaAm_Mt_Int;
    case TFormAsTableauAmortissement::colTxAssur: return tcaAm_Tx_Assur;
    case TFormAsTableauAmortissement::colMtAssur: return tcaAm_Mt_Assur;
    case TFormAsTableauAmortissement::colTxCom: return tcaAm_Tx_Com;
    case TFormAsTableauAmortissement::colMtCom: return tcaAm_Mt_Com;
    default: return tcaAm_Code;
  }
}

// Charger sets this role on each cell of a row, because the delegate paints cell by cell and the
// rule must run across the whole line.
constexpr int RoleNouvelleAnnee = Qt::UserRole + 1;

// The first line of each exercise (and the line numbered 0) is underlined from above.
class TDelegueNouvelleAnnee : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Qt asks for an editor only where the item has the ItemIsEditable flag, so the flags set in
  // Charger decide where this is reached.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    return EditeurValeurTableau(Parent);
  }
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The cell is painted first; drawn before it, the rule would be covered by the cell's
    // background.
    QStyledItemDelegate::paint(Peintre, Option, Index);
    if (!Index.data(RoleNouvelleAnnee).toBool()) return;
    // The painter is shared with the cells painted next, so its pen is put back after the rule.
    Peintre->save();
    Peintre->setPen(QPen(Qt::black, 1));
    Peintre->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    Peintre->restore();
  }
};

}  // namespace

TFormAsTableauAmortissement::TFormAsTableauAmortissement(QWidget* Parent)
    : TFormTableauEcheances("FormAsTableauAmortissement", "Tableau d'amortissements", Parent) {
  CreerTextes({{&StaticTextContrat, "StaticTextContrat"}, {&StaticTextObjet, "StaticTextObjet"},
               {&StaticTextCompte, "StaticTextCompte"}, {&StaticTextMonnaie, "StaticTextMonnaie"}});
  // The titles stand in the order of TColonne: everything else addresses the columns by those
  // values, so a title moved alone would head the wrong figures.
  DBGridAmort = CreerGrille("DBGridAmort", {QString::fromUtf8("N°"), "Date", QString::fromUtf8("Annuité"), "Tx. Int.",
                                            QString::fromUtf8("Intérêts"), "Tx. Assur.", "Assurance", "Tx. Com.",
                                            "Commission", "Capital remb.", "Autre", QString::fromUtf8("Restant Dû")});
  DBGridAmort->setItemDelegate(new TDelegueNouvelleAnnee(DBGridAmort));
  // Key presses are filtered on the grid itself and mouse events on its viewport, which is why
  // eventFilter is installed on both.
  DBGridAmort->installEventFilter(this);
  CreerCaseCascade();
  CreerBoutons(true);
  PopupMenu = new QMenu(this);
  MenuItemAppliquerTauxInterets = PopupMenu->addAction(QString::fromUtf8("Appliquer le taux d'intérêts d'origine"));
  MenuItemAppliquerTauxAssur = PopupMenu->addAction(QString::fromUtf8("Appliquer le taux d'assurance d'origine"));
  MenuItemAppliquerTauxCom = PopupMenu->addAction(QString::fromUtf8("Appliquer le taux de commission d'origine"));
  MenuItemAppliquerTauxEnCours = PopupMenu->addAction(QString::fromUtf8("Appliquer le taux en cours au reste du tableau"));
  // The three items share one handler, which picks the rate from the current column and not from
  // the item clicked. That works because PreparerMenu enables only the item that matches the
  // column.
  for (QAction* a : {MenuItemAppliquerTauxInterets, MenuItemAppliquerTauxAssur, MenuItemAppliquerTauxCom})
    connect(a, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { AppliquerTauxOrigine(); }); });
  connect(MenuItemAppliquerTauxEnCours, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { AppliquerTauxEnCours(); }); });
  DBGridAmort->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is prepared at each opening, since its items depend on the current cell and on the
  // cascade box, and both may have changed since the last time.
  connect(DBGridAmort, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    PreparerMenu();
    PopupMenu->popup(DBGridAmort->viewport()->mapToGlobal(P));
  });
  // A line carrying fees, a drawdown or an early repayment tells what its "Autre" is made of.
  DBGridAmort->viewport()->installEventFilter(this);
  connect(BitBtnCalculer, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      if (!FEmprunt) return;
      if (KelMessageDlg::Afficher("Attention le tableau d'amortissement va être calculé. \r\nToutes les saisies manuelles "
                                  "faites sur ce tableau vont être réinitialisées.\r\nVoulez-vous continuer ?",
                                  mtConfirmation, mbYesNo) != mrYes)
        return;
      // The stored lines are deleted before the loan is refreshed and recalculated, so that the
      // values typed on them do not find their way into the new schedule. Charger comes last, to
      // show the result.
      KELBdd::ExecuterSQL(emprunt::BaseRevision, "DELETE FROM AMORTISSEMENT" + emprunt::FiltreEmprunt(FEmprunt->Emp_Numero));
      FEmprunt->Rafraichir();
      FEmprunt->Tableau().Calculer(true);
      Charger();
    });
  });
  auto* haut = new QFormLayout;
  haut->addRow(QString::fromUtf8("Numéro de l'emprunt"), StaticTextContrat);
  haut->addRow("Objet", StaticTextObjet);
  haut->addRow("Compte", StaticTextCompte);
  haut->addRow("Monnaie", StaticTextMonnaie);
  auto* totaux = new QHBoxLayout;
  totaux->addWidget(new QLabel("Total :", this));
  // These names, LabelsTotaux and the array of totals in Charger are read with one index and must
  // keep the same order and length: index 1, for instance, is the interest rate in all three.
  const char* const noms[] = {"LabelMonnaieEcheance", "LabelMonnaieTxInt", "LabelMonnaieMtInt", "LabelMonnaieTxAssur",
                              "LabelMonnaieMtAssur", "LabelMonnaieTxCom", "LabelMonnaieMtCom", "LabelMonnaieCapital"};
  for (size_t i = 0; i < LabelsTotaux.size(); ++i) {
    LabelsTotaux[i] = Texte(noms[i]);
    LabelsTotaux[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totaux->addWidget(LabelsTotaux[i]);
  }
  QHBoxLayout* bas = LigneBas({});
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(haut);
  principal->addWidget(DBGridAmort, 1);
  principal->addLayout(totaux);
  principal->addLayout(bas);
  resize(1000, 560);
  ApresCreation();
}

void TFormAsTableauAmortissement::AfficherFeuille(TEmprunt& Emprunt, bool ForcerCalcul) {
  // Only the address is kept and it is not cleared when the modal run ends, so the loan has to
  // outlive any later use of this window.
  FEmprunt = &Emprunt;
  if (ForcerCalcul || !Emprunt.AmortissementExiste()) Emprunt.Tableau().Calculer(true);
  StaticTextContrat->setText(QTab(Emprunt.Emp_Numero));
  StaticTextObjet->setText(QTab(Emprunt.Emp_Objet));
  StaticTextCompte->setText(QTab(Emprunt.Cpt_Code + " - " + LibelleCompte(Emprunt.Cpt_Code)));
  std::string monnaie = LibelleMonnaie(Emprunt.Emp_Monnaie);
  // Only the first byte is changed, so "euro" would show as "Euro". The cast to unsigned char is
  // needed because toupper is undefined for negative values, which a plain char can hold for an
  // accented letter.
  if (!monnaie.empty()) monnaie[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(monnaie[0])));
  StaticTextMonnaie->setText(QTab(monnaie));
  Charger();
  ExecuterModal(*this);
}

void TFormAsTableauAmortissement::Charger() {
  if (!FEmprunt) return;
  // The flag is up during the fill because placing items makes the grid emit the same change
  // signals as a value typed by the user.
  const TDrapeauLeve fin(FChargement);
  TEmprunt& e = *FEmprunt;
  e.Rafraichir();
  e.Tableau().ChargerTout();
  const TListeAmort& l = e.Tableau().Liste();
  DBGridAmort->setRowCount(l.Count());
  // One entry per row, in step with the row count, so that the row double-clicked finds its own
  // amounts.
  FAutres.assign(static_cast<size_t>(l.Count()), {});
  const bool amortConstant = e.Emp_Mode_Calc == tmAmortisementConstant;
  const QColor gris = CouleurQt(CouleurGrise()), vert = CouleurQt(CouleurVerte()),
               normal = CouleurQt(KELUtilsTheme::ObtenirCouleurFondCellule(ktcNormal, clWindow));
  for (int32_t i = 0; i < l.Count(); ++i) {
    const TLigneAmort& a = l[i];
    // A drawdown of 10 000, an early repayment of 2 000 and fees of 150 show as 8 150. Amounts
    // that cancel out, such as 500 drawn and 500 repaid, leave the cell blank, yet the
    // double-click still lists them since FAutres keeps the three apart.
    const Currency autre = KELFormater::ArrondiMonnetaire(a.DeblocMultiple - a.RembAnticipe + a.FraisDossier);
    FAutres[static_cast<size_t>(i)] = {a.FraisDossier, a.DeblocMultiple, a.RembAnticipe};
    const std::array<std::string, NbColonnes> cellules{
        std::to_string(a.Am_Numero), a.Am_Date == 0 ? std::string() : DateToStr(a.Am_Date), MontantCellule(a.Am_Mt_Echeance),
        TauxCellule(a.Am_Tx_Int), MontantCellule(a.Am_Mt_Int), TauxCellule(a.Am_Tx_Assur), MontantCellule(a.Am_Mt_Assur),
        TauxCellule(a.Am_Tx_Com), MontantCellule(a.Am_Mt_Com), MontantCellule(a.Am_Mt_Capital_Remb), MontantCellule(autre),
        MontantCellule(a.ResteDu)};
    // A value typed by hand shows in bold, and so do the capital and remaining due it moved (not for a
    // constant-capital loan, whose capital is its own); the date never does.
    const bool capitalModifie =
        !amortConstant && (a.Am_Date_Mod || a.Am_Mt_Echeance_Mod || a.Am_Tx_Int_Mod || a.Am_Mt_Int_Mod || a.Am_Tx_Assur_Mod ||
                           a.Am_Mt_Assur_Mod || a.Am_Tx_Com_Mod || a.Am_Mt_Com_Mod);
    // One flag per column, in the order of TColonne. The date's own flag is fixed at false, so a
    // changed date is visible only through the bold capital and remaining due.
    const std::array<bool, NbColonnes> modifiees{false, false, a.Am_Mt_Echeance_Mod, a.Am_Tx_Int_Mod,
                                                 a.Am_Mt_Int_Mod, a.Am_Tx_Assur_Mod, a.Am_Mt_Assur_Mod, a.Am_Tx_Com_Mod,
                                                 a.Am_Mt_Com_Mod, capitalModifie, false, capitalModifie};
    bool nouvelleAnnee = a.Am_Numero < 1;
    if (!nouvelleAnnee)
      for (int32_t j = 0; j < l.Count(); ++j)
        if (l[j].Am_Numero == a.Am_Numero - 1) {
          nouvelleAnnee = l[j].Millesime != a.Millesime;
          break;
        }
    for (int k = 0; k < NbColonnes; ++k) {
      auto* item = new QTableWidgetItem(QTab(cellules[static_cast<size_t>(k)]));
      if (k >= colEcheance) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Only the payment lines' values are typed; never the date, nor the payment of a constant-capital loan, nor a
      // rate whose amount is fixed.
      bool modifiable = ChampColonne(k) != tcaAm_Code && a.Am_Type == teaAmortissement && a.Am_Numero > 0;
      if (k == colEcheance && amortConstant) modifiable = false;
      if (k == colTxAssur && e.AssuranceFixe()) modifiable = false;
      if (k == colTxCom && e.CommissionFixe()) modifiable = false;
      // A new QTableWidgetItem is editable by default, so the flag has to be taken away explicitly
      // from the other cells.
      item->setFlags(modifiable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
      if (modifiees[static_cast<size_t>(k)]) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
      }
      // Grey where nothing is ever typed; else green on a line carrying fees, a drawdown or an early repayment.
      const bool grise = k == colDate || k >= colCapital || (k == colEcheance && amortConstant) ||
                         (k == colTxAssur && e.AssuranceFixe()) || (k == colTxCom && e.CommissionFixe());
      // Grey is tested first, so the date and the capital columns stay grey even on a line that is
      // otherwise green.
      item->setBackground(grise                                                             ? gris
                          : a.Am_Type != teaAmortissement || a.FraisDossier != Currency() ? vert
                                                                                          : normal);
      item->setData(RoleNouvelleAnnee, nouvelleAnnee);
      // The grid owns the item and deletes the one it replaces, so an item pointer must not be
      // kept across a call to Charger.
      DBGridAmort->setItem(i, k, item);
    }
  }
  // The totals are asked for by loan number; they are not added up from the rows filled above.
  const TTotauxTableau t = TotauxTableauEmprunt(e.Emp_Numero);
  const std::array<std::string, 8> totaux{MontantTab(t.Echeance), TauxTab(t.TxInt), MontantTab(t.Interets),
                                          TauxTab(t.TxAssur), MontantTab(t.Assurance), TauxTab(t.TxCom),
                                          MontantTab(t.Commission), MontantTab(t.Capital)};
  for (size_t i = 0; i < LabelsTotaux.size(); ++i) LabelsTotaux[i]->setText(QTab(totaux[i]));
}

std::string TFormAsTableauAmortissement::TexteAutresElements(int Ligne) const {
  // A click below the last row arrives here as -1, the value rowAt gives when it finds no row, and
  // yields an empty text.
  if (!FEmprunt || Ligne < 0 || static_cast<size_t>(Ligne) >= FAutres.size()) return std::string();
  const std::array<Currency, 3>& a = FAutres[static_cast<size_t>(Ligne)];
  // The labels follow the order in which Charger stores the amounts in FAutres: fees, drawdown,
  // early repayment. Changing one order alone would put an amount under the wrong name.
  const char* const libelles[] = {"  - Frais de dossier : %s%s.", "  - Déblocage multiple : %s%s.",
                                  "  - Remboursement anticipé : %s%s."};
  const std::string monnaie = CaractereMonnaie(FEmprunt->Emp_Monnaie);
  std::string texte;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] > Currency()) texte += Format(libelles[i], KELFormater::Nombre(a[i], ktcMonnetaire).c_str(), monnaie.c_str()) + "\n";
  return texte.empty() ? texte : "Les autres éléments sont constitués de : \n" + texte;
}

// The capital is worked out again from the amounts and not read from Am_Mt_Capital_Remb. A payment
// of 500 with 450 of interest, 30 of insurance and 40 of fees gives -20, which makes the result
// true. Lines of every type are tested, and a line at exactly zero passes.
bool TFormAsTableauAmortissement::CapitalNegatif() const {
  if (!FEmprunt) return false;
  const TListeAmort& l = FEmprunt->Tableau().Liste();
  // The capital a line repays: its payment less its interest, insurance, commission and the fees it carries.
  for (int32_t i = 0; i < l.Count(); ++i) {
    const TLigneAmort& a = l[i];
    if (KELFormater::ArrondiMonnetaire(a.Am_Mt_Echeance - a.Am_Mt_Int - a.Am_Mt_Assur - a.Am_Mt_Com - a.FraisDossier) < Currency())
      return true;
  }
  return false;
}

void TFormAsTableauAmortissement::done(int Resultat) {
  // Starts true so that a window without a loan closes with no check. The lambda only sets it; the
  // base class is called afterwards, once the checks are over.
  bool fermer = true;
  ExecuterActionFenetre([this, &fermer] {
    if (!FEmprunt) return;
    if (CapitalNegatif()) {
      KelMessageDlg::Afficher("Attention à votre saisie !\r\nIl ne peut y avoir de ligne avec un capital remboursé négatif !",
                              mtWarning, mbOKSeul);
      fermer = false;
      return;
    }
    // The question is asked only when the last payment is abnormal, and any answer but yes keeps
    // the window open. A negative capital has already returned above, so the user never gets both
    // messages at one closing.
    if (!DerniereEcheanceNormale(FEmprunt->Emp_Numero, FEmprunt->Emp_Mode_Calc, *FEmprunt) &&
        KelMessageDlg::Afficher("Attention, la dernière échéance du tableau d'amortissement est anormale.\r\nÊtes-vous sûr "
                                "de vouloir sortir du tableau ?",
                                mtWarning, mbYesNo) != mrYes)
      fermer = false;
  });
  if (fermer) TFormTableauEcheances::done(Resultat);
}

bool TFormAsTableauAmortissement::eventFilter(QObject* Objet, QEvent* Event) {
  // Enter goes on to the next value of the line (payment, rates and amounts), from the commission to the next
  // line's payment.
  if (Objet == DBGridAmort && Event->type() == QEvent::KeyPress) {
    const int cle = static_cast<QKeyEvent*>(Event)->key();
    if (cle == Qt::Key_Return || cle == Qt::Key_Enter) {
      // From the commission amount of row 4 the cursor goes to the payment of row 5; on the last
      // row it stays where it is. Read-only cells are not skipped, so on a constant-capital loan
      // Enter still stops on the payment.
      const int r = DBGridAmort->currentRow(), c = DBGridAmort->currentColumn();
      if (c >= colEcheance && c < colMtCom)
        DBGridAmort->setCurrentCell(r, c + 1);
      else if (c == colMtCom && r + 1 < DBGridAmort->rowCount())
        DBGridAmort->setCurrentCell(r + 1, colEcheance);
      // The key is consumed even when the cursor has not moved, as from the date or the capital;
      // passed on, Enter could press the dialog's default button.
      return true;
    }
  }
  if (Objet == DBGridAmort->viewport() && Event->type() == QEvent::MouseButtonDblClick) {
    const auto* souris = static_cast<QMouseEvent*>(Event);
    // The event comes from the viewport, so its position is already in the coordinates that rowAt
    // expects.
    const std::string texte = TexteAutresElements(DBGridAmort->rowAt(souris->position().toPoint().y()));
    if (!texte.empty()) {
      AfficherFenetreInformation(DBGridAmort, -1, souris->globalPosition().toPoint().y() + 20, texte, "Information");
      // The double-click is consumed only when there was something to tell; otherwise it goes on
      // and can open the cell's editor.
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormAsTableauAmortissement::Modifier(int Ligne, int Colonne) {
  const TChampAmortissement champ = ChampColonne(Colonne);
  if (!FEmprunt || champ == tcaAm_Code) return;
  double valeur = 0;
  // A value refused stays as it was.
  if (LireValeurTableau(DBGridAmort->item(Ligne, Colonne)->text().toStdString(), valeur))
    FEmprunt->Tableau().ModifierValeurChamp(Ligne, champ, valeur, CheckBoxCascade->isChecked());
  // Reloading is needed in both cases: after a refused entry it puts the builder's value back over
  // the typed text, and after an accepted one it shows what the change did to the other lines.
  Charger();
}

void TFormAsTableauAmortissement::PreparerMenu() {
  const int c = DBGridAmort->currentColumn();
  // Both are false without a loan, and also when the insurance or commission amount is fixed,
  // since the rate cell is then read-only.
  const bool assur = FEmprunt && !FEmprunt->AssuranceFixe(), com = FEmprunt && !FEmprunt->CommissionFixe();
  MenuItemAppliquerTauxInterets->setEnabled(c == colTxInt);
  MenuItemAppliquerTauxAssur->setEnabled(c == colTxAssur && assur);
  MenuItemAppliquerTauxCom->setEnabled(c == colTxCom && com);
  const bool taux = c == colTxInt || (c == colTxAssur && assur) || (c == colTxCom && com);
  // Carrying a rate down has a meaning only with the cascade, so the item is hidden when the box
  // is not ticked, while the other three are merely disabled.
  MenuItemAppliquerTauxEnCours->setVisible(taux && CheckBoxCascade->isChecked());
  // The current item is null on an empty grid, and the label then keeps its former text. On a cell
  // showing 0,3500 the item reads "Appliquer le taux en cours (0,3500)".
  if (taux && DBGridAmort->currentItem() != nullptr)
    MenuItemAppliquerTauxEnCours->setText(
        QString::fromUtf8("Appliquer le taux en cours (%1)").arg(DBGridAmort->currentItem()->text()));
}

void TFormAsTableauAmortissement::AppliquerTauxOrigine() {
  const int r = DBGridAmort->currentRow(), c = DBGridAmort->currentColumn();
  if (!FEmprunt || r < 0) return;
  // The -1 marks a column that holds no rate and ends the action below. A rate of 0 is a real
  // value and is applied.
  const double taux = c == colTxInt     ? FEmprunt->CalculerTauxPeriodiqueInteret()
                      : c == colTxAssur ? FEmprunt->CalculerTauxPeriodiqueAssur()
                      : c == colTxCom   ? FEmprunt->CalculerTauxPeriodiqueCom()
                                        : -1;
  if (taux < 0) return;
  FEmprunt->Tableau().ModifierValeurChamp(r, ChampColonne(c), taux, CheckBoxCascade->isChecked());
  Charger();
  // Charger has rebuilt the cells, so the cursor is set again on the cell the user was working on.
  DBGridAmort->setCurrentCell(r, c);
}

void TFormAsTableauAmortissement::AppliquerTauxEnCours() {
  const int r = DBGridAmort->currentRow(), c = DBGridAmort->currentColumn();
  if (!FEmprunt || r < 0 || (c != colTxInt && c != colTxAssur && c != colTxCom)) return;
  // Modifier reads the cell's text again, so the rate carried down is the one displayed, with its
  // four decimals. It also reads the cascade box itself: nothing here checks that the box is
  // ticked, as the menu offers the action only then.
  Modifier(r, c);
  DBGridAmort->setCurrentCell(r, c);
}

void TFormAsTableauAmortissement::Imprimer() {
  if (!FEmprunt) return;
  ImprimerTableauxAmortissement(this, FEmprunt->Emp_Numero);
}

}  // namespace kel
