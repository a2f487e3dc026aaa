// The shared parts of the two VAT reconciliation tabs (see CadreRapprochementTVA.h).
#include "vat/qt/CadreRapprochementTVA.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <string>

#include "accounting/ValeursRevision.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "vat/qt/BandeauColonnesTVA.h"
#include "vat/qt/F_VisuRapprochementTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/ExtraComptableTVA.h"
#include "yearend/ori/AppelORI.h"

namespace kel {

namespace {

// Rates are numbered from 1 to NbTaux. In the grids, rate i stands in column PremiereColonneTaux +
// i - 1; in the rows of labels, slot 0 is kept for the total.
constexpr int NbTaux = NbColonnesRapprochementTVA;

}  // namespace

// Makes a cell that the caller hands to a grid, which then owns it. Leaving out ItemIsEditable is
// what protects the sign, label and total cells in a grid that otherwise opens an editor on a key
// or a double click.
QTableWidgetItem* CelluleRapprochementTVA(const QString& Texte, bool Montant, bool Modifiable) {
  auto* c = new QTableWidgetItem(Texte);
  if (Montant) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  c->setFlags(Modifiable ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable)
                         : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
  return c;
}

QString TexteMontantRapprochementTVA(Currency C) { return QString::fromStdString(KELFormater::Nombre(C, ktcMonnetaire)); }

// Creates the widgets common to both sides and their actions, without placing them: CreerZone and
// TerminerZone do that. Collectee chooses the side, and with it the name of the amount field, the
// comment's column and the detail shown.
TCadreRapprochementTVA::TCadreRapprochementTVA(TRapprochementTVA& Calcul, bool Collectee, QWidget* Parent)
    : QWidget(Parent), FCalcul(Calcul), FCollectee(Collectee) {
  LabelErreur = new QLabel("ATTENTION ! Veuillez vérifier le paramétrage des codes TVA.", this);
  LabelErreur->setObjectName("LabelErreur");
  LabelErreur2 = new QLabel("Présence de comptes déjà utilisés sur un autre code.", this);
  LabelErreur2->setObjectName("LabelErreur2");
  LabelErreur->hide();
  LabelErreur2->hide();
  EditMonnaieExtra = new TEditMonnaie(this);
  EditMonnaieExtra->setObjectName(Collectee ? "EditMonnaieTVAEncaiss" : "EditMonnaieTVADecaiss");
  EditMonnaieExtra->setMaxLength(15);
  EditMonnaieExtra->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  // Qt sends editingFinished on Enter and also when the field loses the focus, so
  // EnregistrerExtraCpt is often called with nothing changed and checks for that itself.
  connect(EditMonnaieExtra, &QLineEdit::editingFinished, this, [this] { EnregistrerExtraCpt(); });
  XPBitBtnCom = new QPushButton("&Commentaire...", this);
  XPBitBtnCom->setObjectName("XPBitBtnCom");
  connect(XPBitBtnCom, &QPushButton::clicked, this, [this] { EditerCommentaire(); });
  XPBitBtnRecuperationORI = new QPushButton("&Récupération DAZ...", this);
  XPBitBtnRecuperationORI->setObjectName("XPBitBtnRecuperationORI");
  connect(XPBitBtnRecuperationORI, &QPushButton::clicked, this, [this] { RecupererTout(); });
  CBoutonListeExtraCpt = new QPushButton("Créer e&xtra-comptables", this);
  CBoutonListeExtraCpt->setObjectName("CBoutonListeExtraCpt");
  auto* menu = new QMenu(CBoutonListeExtraCpt);
  // The items are created first, then the grids and the amount are read again, since both may
  // depend on them.
  menu->addAction("Extra-comptables...", this, [this] {
    CreerExtraComptableTVA();
    RemplirGrilles();
    AfficherExtraCpt();
  });
  menu->addSeparator();
  menu->addAction("Détail du calcul...", this, [this] {
    TFormVisuExtraTVA visu(this);
    visu.AfficherFeuille(FCodeExtra, FCollectee);
  });
  CBoutonListeExtraCpt->setMenu(menu);
  PopupMenuAssistant = new QMenu(this);
  PopupMenuAssistant->setObjectName("PopupMenuAssistant");
  // One action serves the correction grids in turn; its text and state are set for the clicked
  // grid each time the menu opens.
  MenuItemAssistant = PopupMenuAssistant->addAction("Récupérer les données depuis l'DAZ...");
  MenuItemAssistant->setObjectName("MenuItemAssistant");
}

// Builds one of four column names from the side and the period: the collected side, reviewed after
// the exercise's end, gives TP_COM_RAP_TVA_COL_NP1. Reading and writing both go through it, so
// they stay on the same column.
std::string TCadreRapprochementTVA::ColonneCommentaire() const {
  return std::string(FCollectee ? "TP_COM_RAP_TVA_COL" : "TP_COM_RAP_TVA_DED") + (RevisionApresFinExercice() ? "_NP1" : "");
}

// Loads the comment, lets the user edit it and writes it back. With no row or a null column the
// text is empty and the editor opens blank.
void TCadreRapprochementTVA::EditerCommentaire() {
  const std::string colonne = ColonneCommentaire();
  std::string texte;
  if (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + colonne + " FROM PARAM_TVA"); !q->Eof() && !q->Fields()[0]->IsNull())
    texte = q->Fields()[0]->AsString();
  while (!texte.empty() && texte.back() == '\0') texte.pop_back();
  texte = KELMemo::Formater(texte);
  TFormEditeurRTFEtendu editeur(this);
  editeur.ModeUtilisation = TModeUtilisation::tmuSansFichier;
  editeur.setWindowTitle(FCollectee ? "Commentaire rapprochement de TVA collectée" : "Commentaire rapprochement de TVA à récupérer");
  if (!Trim(texte).empty()) editeur.SetTexteRTF(texte);
  ExecuterModal(editeur);
  // Without a correct RTF text from the editor, the stored comment is left as it was.
  if (!editeur.TexteRTFCorrecte) return;
  // The update has no WHERE clause, and the read above takes the first row: PARAM_TVA is used as a
  // table of one row.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET " + colonne + " = " + KELValSQLJet::Instance().Texte(editeur.TexteRTF()));
}

// Runs the work behind a waiting window. The work is captured by reference, so it has to be done
// by the time Executer returns.
void TCadreRapprochementTVA::Patienter(const char* Nom, const char* Texte, const std::function<void()>& Travail) {
  TAttente attente(Nom);
  attente.SetTexte(Texte);
  attente.SurTraitement = [&Travail](TAttente*) { Travail(); };
  attente.Executer();
}

// Recovers the amounts with true, where the opening of the tab passes false, then fills the grids
// before the totals.
void TCadreRapprochementTVA::RecupererTout() {
  Patienter("AttenteRecupMontantORI", "Récupération du montant des DAZ...", [this] { FCalcul.RecupererMontants(true); });
  RemplirGrilles();
  AfficherTotaux();
}

// Gives a correction grid its right-click menu. The grid is captured by reference and Bloc by
// value, so the shared menu knows which lines it was opened on.
void TCadreRapprochementTVA::AjouterMenuAssistant(QTableWidget& Grille, TBlocRapprochementTVA Bloc, const char* Bulle) {
  Grille.setContextMenuPolicy(Qt::CustomContextMenu);
  Grille.setToolTip(QString::fromUtf8(Bulle));
  connect(&Grille, &QWidget::customContextMenuRequested, this, [this, &Grille, Bloc](const QPoint& Point) {
    PreparerMenuAssistant(Grille, Bloc);
    // exec waits for the choice and returns null when the menu is dismissed, in which case nothing
    // happens.
    QAction* choisi = PopupMenuAssistant->exec(Grille.viewport()->mapToGlobal(Point));
    if (choisi == MenuItemAssistant) MenuAssistantChoisi(Grille, Bloc);
  });
}

void TCadreRapprochementTVA::PreparerMenuAssistant(QTableWidget& Grille, TBlocRapprochementTVA Bloc) {
  FGrilleMenu = &Grille;
  MenuItemAssistant->setText("Récupérer les données depuis l'DAZ...");
  // Disabled first, so the early return for a grid without a current row leaves nothing to choose.
  MenuItemAssistant->setEnabled(false);
  const int r = Grille.currentRow();
  const auto& lignes = FCalcul.Lignes(Bloc);
  // currentRow is -1 when no cell is current. The row number is also the index in the block's
  // lines.
  if (r < 0 || r >= static_cast<int>(lignes.size())) return;
  const std::string& a = lignes[static_cast<size_t>(r)].Assistant;
  if (!FCalcul.LigneCalculee(a)) {
    // A year-end assistant's line, recovered from that assistant's items (the end block, and the various
    // corrections on the collected side); any other typed line has nothing to recover.
    int32_t code = -1;
    MenuItemAssistant->setEnabled(AssistantDeLigne(a, Bloc, code));
    return;
  }
  MenuItemAssistant->setText("Récupérer les données depuis la comptabilité...");
  // The condition covers both codes: "#A" and "#B" need a customer whose VAT falls due on
  // receipts, and the other computed lines need such a supplier.
  MenuItemAssistant->setEnabled(a == "#A" || a == "#B" ? ExisteClientTVAEncaissement() : ExisteFournisseurTVAEncaissement());
}

// Tells whether a typed line comes from a year-end assistant that can be used in this block. Code
// is set by the lookup before the block is tested, so it means something only when the answer is
// true.
bool TCadreRapprochementTVA::AssistantDeLigne(const std::string& Assistant, TBlocRapprochementTVA Bloc, int32_t& Code) const {
  return FCalcul.CodeORIAssistant(Assistant, Code) &&
         (Bloc == TBlocRapprochementTVA::brFin || (Bloc == TBlocRapprochementTVA::brDivers && FCollectee));
}

void TCadreRapprochementTVA::MenuAssistantChoisi(QTableWidget& Grille, TBlocRapprochementTVA Bloc) {
  const int r = Grille.currentRow();
  // Tests the row and the action's state again, since this method does not rely on the menu to
  // have done so.
  if (r < 0 || r >= static_cast<int>(FCalcul.Lignes(Bloc).size()) || !MenuItemAssistant->isEnabled()) return;
  const std::string assistant = FCalcul.Lignes(Bloc)[static_cast<size_t>(r)].Assistant;
  int32_t code = -1;
  // Turns the grid column into a rate number: the first rate column gives 1, and the sign, label
  // and total columns give 0 or less, which skips the detail window below.
  const int colonne = Grille.currentColumn() - PremiereColonneTaux + 1;
  if (!FCalcul.LigneCalculee(assistant)) {
    // The assistant's own window first, where its items are checked.
    if (!AssistantDeLigne(assistant, Bloc, code)) return;
    LancerAssistantORI(static_cast<TCodeORI>(code), '*', std::string(), false);
  } else if (colonne >= 1 && colonne <= NbTaux && FCalcul.ColonneUtilisee(colonne)) {
    // The items behind the selected VAT column first.
    TFormVisuCreanceAvance visu(this);
    visu.AfficherFeuille(FCalcul.Lignes(Bloc)[static_cast<size_t>(r)].Assistant, CodesTVA()[colonne].Code, FCalcul.Cote(), colonne,
                         CodesTVA()[colonne].Taux);
  }
  // Set before the question and put back to false by the guard below, whether the user refuses,
  // the recovery ends or it throws.
  FCalcul.ForcerRecuperation = true;
  struct TRemettre {
    bool& Valeur;
    ~TRemettre() { Valeur = false; }
  } remettre{FCalcul.ForcerRecuperation};
  // The windows opened above are for consultation first; the amounts change only after a Yes.
  if (KelMessageDlg::Afficher("ATTENTION, Voulez-vous mettre à jour les montants ?", mtConfirmation, mbYesNo) != mrYes) return;
  // Recovers this single line, unlike RecupererTout.
  FCalcul.RecupererMontantsLigne(Bloc, static_cast<size_t>(r));
  RemplirGrilles();
  AfficherTotaux();
}

// Reads the item's code, month and amount again and keeps them, as EnregistrerExtraCpt writes with
// these same values. Without a code, the field is left as it stands.
void TCadreRapprochementTVA::AfficherExtraCpt() {
  FCodeExtra = CodeExtraComptableRapprochement(FCollectee);
  MRev = MoisExtraComptableRapprochement();
  if (FCodeExtra.empty()) return;
  FExtraCptEntree = LireValeurExtraComptable(FCodeExtra, 0, MRev);
  // The amount "not entered" is a special value and not a zero. The field is then disabled and
  // shows 0, and being disabled it cannot store that 0.
  if (FExtraCptEntree == MontantNonRenseigne) {
    EditMonnaieExtra->SetEnabled(false);
    EditMonnaieExtra->SetMontant(Currency());
  } else {
    EditMonnaieExtra->SetEnabled(true);
    EditMonnaieExtra->SetMontant(FExtraCptEntree);
  }
}

void TCadreRapprochementTVA::EnregistrerExtraCpt() {
  if (!EditMonnaieExtra->isEnabled()) return;
  // The typed text is validated before the amount is read from it.
  EditMonnaieExtra->Valider();
  const Currency montant = EditMonnaieExtra->Montant();
  if (montant == FExtraCptEntree) return;
  EcrireExtraComptableRapprochement(FCodeExtra, MRev, montant);
  // Remembered as the new reference, so the next loss of focus does not write the same amount
  // again.
  FExtraCptEntree = montant;
}

// Builds the scrolling area and returns the layout to fill. It must come before the grids are
// added, because their code headers take FContenu as parent, and TerminerZone closes what it
// opened.
QVBoxLayout* TCadreRapprochementTVA::CreerZone() {
  auto* principal = new QVBoxLayout(this);
  FDefilement = new QScrollArea(this);
  FDefilement->setWidgetResizable(true);
  FContenu = new QWidget(FDefilement);
  // Below 800 pixels the area scrolls sideways and the grids are not squeezed further.
  FContenu->setMinimumWidth(800);
  FContenu->setMaximumWidth(2140);
  principal->addWidget(FDefilement, 1);
  return new QVBoxLayout(FContenu);
}

void TCadreRapprochementTVA::TerminerZone(std::initializer_list<QWidget*> Boutons) {
  // The content is given to the scroll area once its layout is in place, as Qt requires for it to
  // show.
  FDefilement->setWidget(FContenu);
  // The bar goes under the scroll area and not inside it, so the warnings and buttons stay in
  // view.
  auto* bas = new QHBoxLayout();
  bas->addWidget(LabelErreur);
  bas->addWidget(LabelErreur2);
  bas->addStretch();
  for (QWidget* b : Boutons) bas->addWidget(b);
  // The casts give the list a single element type, without which the loop would not compile.
  for (QWidget* b : {static_cast<QWidget*>(XPBitBtnCom), static_cast<QWidget*>(XPBitBtnRecuperationORI),
                     static_cast<QWidget*>(CBoutonListeExtraCpt), static_cast<QWidget*>(EditMonnaieExtra)})
    bas->addWidget(b);
  // The cast holds because CreerZone installed a QVBoxLayout on this widget.
  static_cast<QVBoxLayout*>(layout())->addLayout(bas);
}

// Builds the read-only list of accounts. The header band needs the grid to exist but has to stand
// above it, so the grid is created first and added to the layout last.
QTableWidget* TCadreRapprochementTVA::AjouterGrilleComptes(QVBoxLayout& Colonne, const char* Nom, const char* NomCodes) {
  auto* g = new QTableWidget(0, PremiereColonneTaux + NbTaux, this);
  g->setObjectName(Nom);
  QStringList titres{"N° compte", "Libellé", "Total"};
  // Empty titles reserve the rate columns until TitrerColonnes names them.
  for (int i = 1; i <= NbTaux; ++i) titres << QString();
  g->setHorizontalHeaderLabels(titres);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  AjouterCodesColonnes(Colonne, *g, NomCodes);
  Colonne.addWidget(g);
  return g;
}

// Lays one label over each rate column and files the labels under the grid's address, where
// TitrerColonnes finds them to write the codes. Slot 0 is null because rates start at 1.
void TCadreRapprochementTVA::AjouterCodesColonnes(QVBoxLayout& Colonne, QTableWidget& Grille, const char* Nom) {
  auto* bandeau = new TBandeauColonnes(Grille, 1, FContenu);
  auto& codes = FCodesColonnes[&Grille];
  codes[0] = nullptr;
  for (int i = 1; i <= NbTaux; ++i) {
    // The first and last column are the same, so each label covers a single rate.
    const int c = PremiereColonneTaux + i - 1;
    codes[static_cast<size_t>(i)] = bandeau->Ajouter(QString("%1%2").arg(Nom).arg(i), 0, c, c);
  }
  Colonne.addWidget(bandeau);
}

QTableWidget* TCadreRapprochementTVA::AjouterGrilleCorrection(QVBoxLayout& Colonne, QLabel*& Libelle, const QString& Texte,
                                                              const char* Nom, const char* NomCodes, TBlocRapprochementTVA Bloc) {
  Libelle = new QLabel(Texte, FContenu);
  Colonne.addWidget(Libelle);
  QTableWidget* grille = CreerGrilleCorrection(Nom, Bloc);
  AjouterCodesColonnes(Colonne, *grille, NomCodes);
  Colonne.addWidget(grille);
  return grille;
}

// Shows several rows of amounts from two maps with the same codes. A code without amounts shows
// zeros, and one without a total gets a zero entry added to Totaux, which is why that map is not
// const.
void TCadreRapprochementTVA::MontrerParCode(std::initializer_list<std::pair<const char*, TLigneMontantsTVA*>> Lignes,
                                            const std::map<std::string, TTotauxTVA>& Montants,
                                            std::map<std::string, Currency>& Totaux) {
  for (const auto& [code, ligne] : Lignes) {
    const auto m = Montants.find(code);
    Montrer(*ligne, m == Montants.end() ? TTotauxTVA() : m->second, Totaux[code]);
  }
}

// Builds a grid whose rate cells can be typed in. What is typed goes to the calculation through
// ModifierMontant, then the grid is filled again from there, so the screen shows what is stored.
QTableWidget* TCadreRapprochementTVA::CreerGrilleCorrection(const char* Nom, TBlocRapprochementTVA Bloc) {
  auto* g = new QTableWidget(0, PremiereColonneTaux + NbTaux, this);
  g->setObjectName(Nom);
  QStringList titres{"+/-", "Libellé", "Total"};
  for (int i = 1; i <= NbTaux; ++i) titres << QString();
  g->setHorizontalHeaderLabels(titres);
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                     QAbstractItemView::AnyKeyPressed);
  // A typed amount (a "." read as ",") is stored at once, rounded, and the totals follow.
  connect(g, &QTableWidget::itemChanged, this, [this, g, Bloc](QTableWidgetItem* Item) {
    // Filling the grid raises the same signal as typing. Without this test, each cell written by
    // the program would be stored as an entry and start another refill.
    if (FRemplissage || Item->column() < PremiereColonneTaux) return;
    const int colonne = Item->column() - PremiereColonneTaux + 1;
    const size_t rang = static_cast<size_t>(Item->row());
    // Spaces are dropped and the point becomes a comma, so "1 234.50" is read as "1234,50".
    std::string texte = Item->text().trimmed().toStdString();
    for (char& c : texte)
      if (c == '.') c = ',';
    std::erase(texte, ' ');
    Currency montant;
    // An emptied cell is not an error: it skips the parsing and stores a zero amount.
    if (!texte.empty() && !TryStrToCurr(texte, montant)) {
      KelMessageDlg::Afficher("Montant incorrect : " + Item->text().toStdString(), mtWarning, mbOKSeul);
      montant = FCalcul.Lignes(Bloc).at(rang).Montants[colonne];
    } else {
      FCalcul.ModifierMontant(Bloc, rang, colonne, montant);
    }
    // The refill puts the former amount back after a wrong entry and renews the row's total after
    // a good one. It replaces the grid's items, and Qt deletes those it replaces, so Item must not
    // be used from here on.
    RemplirGrilleCorrection(*g, Bloc);
    AfficherTotaux();
  });
  return g;
}

// Names the rate columns and hides those the calculation does not use. It is called at each fill,
// since the codes in use may have changed.
void TCadreRapprochementTVA::TitrerColonnes(QTableWidget& Grille) {
  const auto codes = FCodesColonnes.find(&Grille);
  for (int i = 1; i <= NbTaux; ++i) {
    const int c = PremiereColonneTaux + i - 1;
    Grille.setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(FCalcul.TitreColonne(i))));
    Grille.setColumnHidden(c, !FCalcul.ColonneUtilisee(i));
    // A grid without a header band has no labels to update.
    if (codes == FCodesColonnes.end()) continue;
    QLabel* code = codes->second[static_cast<size_t>(i)];
    code->setText(QString::fromStdString(CodesTVA()[i].Code));
    // Hidden along with its column, because the band does not move a label whose column is hidden.
    code->setVisible(FCalcul.ColonneUtilisee(i));
  }
  // The labels are children of their band, so any of them leads to it. Placing them again comes
  // last, once the columns have their final visibility.
  if (codes != FCodesColonnes.end()) static_cast<TBandeauColonnes*>(codes->second[1]->parentWidget())->Placer();
}

// Lists the accounts that Filtre accepts, from an empty grid. Rows therefore do not match the
// indexes of FCalcul.Comptes, unlike those of the correction grids.
void TCadreRapprochementTVA::RemplirGrilleComptes(QTableWidget& Grille, const std::function<bool(const std::string&)>& Filtre) {
  TitrerColonnes(Grille);
  Grille.setRowCount(0);
  for (const TCompteRapprochementTVA& c : FCalcul.Comptes) {
    if (!Filtre(c.Compte)) continue;
    const int r = Grille.rowCount();
    Grille.insertRow(r);
    Grille.setItem(r, 0, CelluleRapprochementTVA(QString::fromStdString(c.Compte), false));
    Grille.setItem(r, 1, CelluleRapprochementTVA(QString::fromStdString(c.Libelle), false));
    Grille.setItem(r, 2, CelluleRapprochementTVA(TexteMontantRapprochementTVA(c.Total()), true));
    for (int i = 1; i <= NbTaux; ++i) Grille.setItem(r, PremiereColonneTaux + i - 1, CelluleRapprochementTVA(TexteMontantRapprochementTVA(c.Montants[i]), true));
  }
}

// Row r shows line r of the block, without filter or sort. The typing handler and the assistant
// menu use the row number as an index, so this match must be kept.
void TCadreRapprochementTVA::RemplirGrilleCorrection(QTableWidget& Grille, TBlocRapprochementTVA Bloc) {
  // Raised before the first cell is written and lowered after the last, so the typing handler
  // ignores the fill.
  FRemplissage = true;
  TitrerColonnes(Grille);
  const auto& lignes = FCalcul.Lignes(Bloc);
  Grille.setRowCount(static_cast<int>(lignes.size()));
  for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
    const TLigneRapprochementTVA& l = lignes[static_cast<size_t>(r)];
    Grille.setItem(r, 0, CelluleRapprochementTVA(QString::fromStdString(l.Signe), false));
    Grille.setItem(r, 1, CelluleRapprochementTVA(QString::fromStdString(l.Libelle), false));
    Grille.setItem(r, 2, CelluleRapprochementTVA(TexteMontantRapprochementTVA(l.Total()), true));
    for (int i = 1; i <= NbTaux; ++i)
      Grille.setItem(r, PremiereColonneTaux + i - 1, CelluleRapprochementTVA(TexteMontantRapprochementTVA(l.Montants[i]), true, true));
  }
  FRemplissage = false;
}

// Creates a row of amount labels and returns them by rate, with the total in slot 0. On screen the
// order differs: the title is in column 0, the rates in 1 to NbTaux and the total in the column
// after them.
TLigneMontantsTVA TCadreRapprochementTVA::CreerLigne(QGridLayout& Grille, int Ligne, const QString& Libelle, const std::string& Nom,
                                                     const std::string& NomTotal) {
  TLigneMontantsTVA l{};
  Grille.addWidget(new QLabel(Libelle, this), Ligne, 0);
  for (int i = 0; i <= NbTaux; ++i) {
    auto* m = new TLabelMonnaie(this);
    // Rate labels take the name with their number, so a Nom of "L" gives "L1", "L2" and so on; the
    // total has its own name.
    m->setObjectName(QString::fromStdString(i == 0 ? NomTotal : Nom + std::to_string(i)));
    m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grille.addWidget(m, Ligne, i == 0 ? NbTaux + 1 : i);
    l[static_cast<size_t>(i)] = m;
  }
  return l;
}

// Fills a row made by CreerLigne. The labels of unused rates are hidden, in step with the grids'
// columns, and the total is given by the caller and not summed here.
void TCadreRapprochementTVA::Montrer(TLigneMontantsTVA& Ligne, const TTotauxTVA& Montants, Currency Total, bool ZeroVisible) {
  for (int i = 1; i <= NbTaux; ++i) {
    TLabelMonnaie* m = Ligne[static_cast<size_t>(i)];
    m->setVisible(FCalcul.ColonneUtilisee(i));
    // Chosen before the amount is set, so the label already knows whether to show a zero. The
    // total's label keeps its own setting.
    m->AffZero = ZeroVisible;
    m->SetMontant(Montants[i]);
  }
  Ligne[0]->SetMontant(Total);
}

// Brings the tab up to date. The recovery, when it is automatic, comes before the grids and totals
// so that they show the recovered amounts.
void TCadreRapprochementTVA::Afficher() {
  LabelErreur->setVisible(FCalcul.CompteEnDoublons);
  // isVisibleTo tells whether the label would show once this tab does. isVisible would answer
  // false while the tab itself is not yet on screen.
  LabelErreur2->setVisible(LabelErreur->isVisibleTo(this));
  if (RecuperationAuto)
    Patienter("AttenteRecupMontantORI", "Récupération du montant des DAZ...", [this] { FCalcul.RecupererMontants(false); });
  RemplirGrilles();
  AfficherTotaux();
  AfficherExtraCpt();
}

}  // namespace kel
