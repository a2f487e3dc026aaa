/*
 * Shows the instalment schedule of one contract in a grid with its totals, lets five amounts of a
 * line be typed, and rebuilds or prints the schedule. AfficherFeuille runs Preparer, which selects
 * the contract in FCreditBail and then either rebuilds the schedule or just loads it. The grid is
 * only a picture of the builder held by FCreditBail: a typed amount goes to the builder through
 * Modifier, and Charger then reads everything back. Rebuilding also ends in Charger, so the grid,
 * the bold marks and the totals are refreshed together.
 */
#include "yearend/leasing/qt/F_AsCreditBailEcheancier.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cctype>

#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/DrapeauLeve.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/leasing/qt/F_EditionAsCreditBailEtats.h"
#include "yearend/loans/SaisieEmprunt.h"
#include "yearend/loans/qt/F_AsEmpruntSelectEdition.h"

namespace kel {

namespace {

QString QEch(const std::string& S) { return QString::fromStdString(S); }
std::string MontantEch(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }
// Date 0 means no date and gives an empty cell instead of the calendar's day zero.
std::string DateEch(TDateTime D) { return D == 0 ? std::string() : DateToStr(D); }

// The builder's field of an amount column; tce_Cbe_Code for the others.
TChampEcheancier ChampColonne(int Colonne) {
  switch (Colonne) {
    case TFormAsCreditBailEcheancier::colLoyer: return tce_Cbe_Mt_loyer;
    case TFormAsCreditBailEcheancier::colTvaLoyer: return tce_Cbe_Mt_Tva_Loyer;
    case TFormAsCreditBailEcheancier::colAssur: return tce_Cbe_Mt_Assur;
    case TFormAsCreditBailEcheancier::colElem: return tce_Cbe_Mt_Elem;
    case TFormAsCreditBailEcheancier::colTvaElem: return tce_Cbe_Mt_Tva_Elem;
    // The default doubles as the read-only mark: Charger clears the editable flag on such columns
    // and Modifier ignores them. The two total columns hold amounts but land here too, being
    // computed from the others.
    default: return tce_Cbe_Code;
  }
}

// The first rent of an exercise is drawn under a black line.
class TDelegueNouvelleAnnee : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    return EditeurValeurTableau(Parent);
  }
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The cell is painted first, otherwise its background would cover the line.
    QStyledItemDelegate::paint(Painter, Option, Index);
    if (!Index.data(TFormAsCreditBailEcheancier::RoleNouvelleAnnee).toBool()) return;
    // The view hands the same painter from cell to cell, so the black pen must not outlive this
    // one.
    Painter->save();
    Painter->setPen(Qt::black);
    // Each cell draws only its own top edge; the segments join across the row because Charger sets
    // the role on all its cells.
    Painter->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    Painter->restore();
  }
};

}  // namespace

TFormAsCreditBailEcheancier::TFormAsCreditBailEcheancier(QWidget* Parent)
    : TFormTableauEcheances("FormAsCreditBailEcheancier", "Echéancier", Parent) {
  CreerTextes({{&StaticTextLibNumero, "StaticTextLibNumero"}, {&StaticTextNumero, "StaticTextNumero"},
               {&StaticTextObjet, "StaticTextObjet"}, {&StaticTextCompte, "StaticTextCompte"},
               {&StaticTextMonnaie, "StaticTextMonnaie"}});
  // The titles follow the column constants, as do the cellules and modifiees arrays in Charger; a
  // column added or moved must change in all of them.
  DBGridEcheancier = CreerGrille("DBGridEcheancier",
                                 {QString::fromUtf8("N°"), QString::fromUtf8("Date Ech."), QString::fromUtf8("Déb. période"),
                                  QString::fromUtf8("Fin période"), "Loyer", "TVA Loyer", "Assurance",
                                  QString::fromUtf8("Autre élém."), QString::fromUtf8("TVA élém."), "Total TVA", "Total ligne"});
  // setItemDelegate does not take ownership, so the grid is given as parent to delete the
  // delegate.
  DBGridEcheancier->setItemDelegate(new TDelegueNouvelleAnnee(DBGridEcheancier));
  DBGridEcheancier->installEventFilter(this);
  // The periods start hidden to agree with the unticked box created below, whose toggled signal
  // fires only on a change.
  DBGridEcheancier->setColumnHidden(colPerDeb, true);
  DBGridEcheancier->setColumnHidden(colPerFin, true);
  CreerCaseCascade();
  CheckBoxPeriodes = new QCheckBox(QString::fromUtf8("Afficher les périodes"), this);
  CheckBoxPeriodes->setObjectName("CheckBoxPeriodes");
  CheckBoxPeriodes->setToolTip(QString::fromUtf8("Affiche les colonnes des périodes de début et de fin"));
  connect(CheckBoxPeriodes, &QCheckBox::toggled, this, [this](bool Coche) {
    for (int c : {colPerDeb, colPerFin}) {
      DBGridEcheancier->setColumnHidden(c, !Coche);
      if (Coche) DBGridEcheancier->setColumnWidth(c, 65);
    }
  });
  CreerBoutons(false);
  connect(BitBtnCalculer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Calculer(); }); });
  // CanClose is touched only when the last rent looks abnormal; then Yes closes and any other
  // answer keeps the window open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) {
    if (!DernierLoyerPlausible(FCreditBail.TypeFinancement(), FCreditBail.NumeroCreditBail()))
      CanClose = KelMessageDlg::Afficher("Attention, la dernière échéance du tableau d'amortissement est anormale.\r\n"
                                         "Êtes-vous sûr de vouloir sortir du tableau ?",
                                         mtWarning, mbYesNo) == mrYes;
  };

  auto* haut = new QFormLayout;
  haut->addRow(StaticTextLibNumero, StaticTextNumero);
  haut->addRow("Objet", StaticTextObjet);
  haut->addRow("Monnaie", StaticTextMonnaie);
  haut->addRow("Compte", StaticTextCompte);
  auto* totaux = new QGroupBox("Totaux", this);
  auto* lt = new QFormLayout(totaux);
  // Same order as the totaux array at the end of Charger, which fills these labels by index.
  const char* const titres[] = {"Loyer", "TVA Loyer", "Assurance", "Autre élém.", "TVA élém.", "Total TVA", "Total ligne"};
  for (size_t i = 0; i < LabelsTotaux.size(); ++i) {
    LabelsTotaux[i] = new QLabel(totaux);
    LabelsTotaux[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lt->addRow(QString::fromUtf8(titres[i]), LabelsTotaux[i]);
  }
  auto* centre = new QHBoxLayout;
  centre->addWidget(DBGridEcheancier, 1);
  centre->addWidget(totaux);
  QHBoxLayout* bas = LigneBas({CheckBoxPeriodes});
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(haut);
  principal->addLayout(centre, 1);
  principal->addLayout(bas);
  resize(1000, 560);
  ApresCreation();
}

void TFormAsCreditBailEcheancier::Preparer(const std::string& NumeroCreditBail, bool ForcerCalcul) {
  // Must come first: the heading, the existence test and the builder all work on the contract
  // selected here.
  FCreditBail.SetNumeroCreditBail(NumeroCreditBail);
  const TCreditBail& c = FCreditBail;
  StaticTextLibNumero->setText(QString::fromUtf8(c.TypeFinancement() == tfLocationFinanciere
                                                      ? "Numéro de la location financière"
                                                      : "Numéro du crédit-bail"));
  StaticTextNumero->setText(QEch(c.Cb_Code));
  StaticTextObjet->setText(QEch(c.Cb_Objet));
  StaticTextCompte->setText(QEch(c.Cpt_Code + " - " + LibelleCompte(c.Cpt_Code)));
  std::string monnaie = LibelleMonnaie(c.Cb_Monnaie);
  // Capitalises a plain a to z only, so "euro" becomes "Euro"; an accented first letter takes
  // several bytes in UTF-8 and is left alone.
  if (!monnaie.empty() && monnaie[0] >= 'a' && monnaie[0] <= 'z') monnaie[0] = static_cast<char>(monnaie[0] - 'a' + 'A');
  StaticTextMonnaie->setText(QEch(monnaie));
  // With recoverable VAT the rent column is headed as excluding tax, otherwise as including it.
  DBGridEcheancier->horizontalHeaderItem(colLoyer)->setText(c.Cb_Tva_Recup ? "Loyer HT" : "Loyer TTC");
  // A contract without schedule goes through the rebuild too, its question first.
  if (ForcerCalcul || !EcheancierExiste(NumeroCreditBail))
    Calculer();
  else
    Charger();
}

void TFormAsCreditBailEcheancier::AfficherFeuille(const std::string& NumeroCreditBail, bool ForcerCalcul) {
  Preparer(NumeroCreditBail, ForcerCalcul);
  ExecuterModal(*this);
}

// Returns the user's answer.
bool TFormAsCreditBailEcheancier::Calculer() {
  const bool oui = KelMessageDlg::Afficher("Attention l'échéancier va être calculé. \r\nToutes les saisies manuelles "
                                           "faites sur cet échéancier vont être réinitialisées.\r\nVoulez-vous "
                                           "continuer ?",
                                           mtConfirmation, mbYesNo) == mrYes;
  if (oui) FCreditBail.Echeancier().Calculer();
  // Loads after a No as well, since Preparer relies on this call alone to fill the grid when it
  // asks for a rebuild.
  Charger();
  return oui;
}

void TFormAsCreditBailEcheancier::Charger() {
  // Raised for the whole fill, because setItem emits the table's change signals just as typing
  // does.
  const TDrapeauLeve fin(FChargement);
  TCalculCreditBail& e = FCreditBail.Echeancier();
  e.ChargerTout();
  // The head line (number 0) is no rent.
  std::vector<TLigneEcheance> lignes;
  // Dropping the head line shifts the rows from the builder's indexes, which is why Modifier
  // identifies a line by its number and not by its row.
  for (int32_t i = 0; i < e.NbEcheance(); ++i)
    if (e.LireEchance(i).Cbe_Numero > 0) lignes.push_back(e.LireEchance(i));
  DBGridEcheancier->setRowCount(static_cast<int>(lignes.size()));
  for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
    const TLigneEcheance& l = lignes[static_cast<size_t>(r)];
    // The line's VAT is rounded first and the total reuses it, so the columns add up as shown:
    // rent 1000.00 with VAT 200.00, insurance 15.00, elements 50.00 with VAT 10.00 give Total TVA
    // 210.00 and Total ligne 1275.00.
    const Currency tva = KELFormater::ArrondiMonnetaire(l.Cbe_Mt_TVA_Loyer + l.Cbe_Mt_TVA_Elem);
    const Currency total = KELFormater::ArrondiMonnetaire(l.Cbe_Mt_Loyer + l.Cbe_Mt_Assur + l.Cbe_Mt_Elem + tva);
    // Years 2023, 2023, 2024 mark the third row only; the first row is never marked, and testing r
    // > 0 first keeps the index from going below zero.
    const bool nouvelleAnnee = r > 0 && l.Millesime != lignes[static_cast<size_t>(r) - 1].Millesime;
    const std::array<std::string, NbColonnes> cellules{
        std::to_string(l.Cbe_Numero), DateEch(l.Cbe_Date),       DateEch(l.Cbe_Per_Deb),     DateEch(l.Cbe_Per_Fin),
        MontantEch(l.Cbe_Mt_Loyer),      MontantEch(l.Cbe_Mt_TVA_Loyer), MontantEch(l.Cbe_Mt_Assur), MontantEch(l.Cbe_Mt_Elem),
        MontantEch(l.Cbe_Mt_TVA_Elem),   MontantEch(tva),           MontantEch(total)};
    // These flags put a value in bold; the number and the two totals have none, as they cannot be
    // typed.
    const std::array<bool, NbColonnes> modifiees{false, l.Cbe_Date_Mod, l.Cbe_Per_Deb_Mod, l.Cbe_Per_Fin_Mod,
                                                 l.Cbe_Mt_Loyer_Mod, l.Cbe_Mt_TVA_Loyer_Mod, l.Cbe_Mt_Assur_Mod,
                                                 l.Cbe_Mt_Elem_Mod, l.Cbe_Mt_TVA_Elem_Mod, false, false};
    for (int k = 0; k < NbColonnes; ++k) {
      auto* item = new QTableWidgetItem(QEch(cellules[static_cast<size_t>(k)]));
      if (k >= colLoyer) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Only the five amounts are typed.
      const bool modifiable = ChampColonne(k) != tce_Cbe_Code;
      item->setFlags(modifiable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
      if (modifiees[static_cast<size_t>(k)]) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
      }
      item->setData(RoleNouvelleAnnee, nouvelleAnnee);
      // The table owns the item and deletes the one it replaces, so no item pointer may be kept
      // across a call to Charger.
      DBGridEcheancier->setItem(r, k, item);
    }
  }
  const TLigneEcheance t = e.CalculerTotaux();
  const std::array<Currency, 7> totaux{t.Cbe_Mt_Loyer, t.Cbe_Mt_TVA_Loyer, t.Cbe_Mt_Assur, t.Cbe_Mt_Elem,
                                       t.Cbe_Mt_TVA_Elem, t.TotalTVA, t.TotalLigne};
  for (size_t i = 0; i < LabelsTotaux.size(); ++i) LabelsTotaux[i]->setText(QEch(MontantEch(totaux[i])));
}

// Takes the cell's text as typed, passes it to the builder, then reloads.
void TFormAsCreditBailEcheancier::Modifier(int Ligne, int Colonne) {
  const TChampEcheancier champ = ChampColonne(Colonne);
  if (champ == tce_Cbe_Code) return;
  // Text that is no number gives 0, which the test below rejects along with the head line's
  // number.
  const int32_t numero = std::atoi(DBGridEcheancier->item(Ligne, colNumero)->text().toStdString().c_str());
  double valeur = 0;
  // A value refused stays as it was.
  if (numero > 0 && LireValeurTableau(DBGridEcheancier->item(Ligne, Colonne)->text().toStdString(), valeur))
    FCreditBail.Echeancier().ModifierValeurChamp(numero, champ, Currency::DepuisDouble(valeur),
                                                 CheckBoxCascade->isChecked());
  // Reloads even after a refusal, which puts the stored amount back over the typed text; after a
  // success it also shows the lines changed by the cascade and the new totals.
  Charger();
}

void TFormAsCreditBailEcheancier::Imprimer() {
  TFormAsEmpruntSelectEdition choix(this);
  // The dossier's currency is only the initial choice; the one printed is read back after OK, and
  // any other way out prints nothing.
  choix.SetMonnaie(MonnaieDossier());
  if (choix.ShowModal() != mrOk) return;
  ImprimerEtatContratCreditBail(this, ecbEcheancier, FCreditBail.TypeFinancement(), FCreditBail.NumeroCreditBail(),
                                choix.Monnaie(), choix.SousTotal());
}

// Returning true swallows the key before the grid sees it.
bool TFormAsCreditBailEcheancier::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridEcheancier && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    // No line is deleted nor inserted here.
    if ((k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) || k->key() == Qt::Key_Insert)
      return true;
    // Enter goes on to the next amount of the line, from the elements' VAT to the next line's rent.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      const int r = DBGridEcheancier->currentRow(), c = DBGridEcheancier->currentColumn();
      // Rent moves on to its VAT, and so on up to the elements' VAT, which wraps to the next row's
      // rent. On the last row's elements' VAT, or in a column outside the five amounts, Enter is
      // swallowed and the cell stays current.
      if (c >= colLoyer && c < colTvaElem)
        DBGridEcheancier->setCurrentCell(r, c + 1);
      else if (c == colTvaElem && r + 1 < DBGridEcheancier->rowCount())
        DBGridEcheancier->setCurrentCell(r + 1, colLoyer);
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
