// The search window of booked lines for the bank complement (see F_AsChercherEcritureCBC.h).
#include "yearend/bank/qt/F_AsChercherEcritureCBC.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELUtilsTheme.h"
#include "ui/TAttente.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Searches booked lines by journal, date, amount and account, lets the user tick some, and hands
// their codes back in FListeLignesCoches. Each opening goes through Preparer, which resets the
// criteria and runs a first search; Rechercher then stores the lines found and RemplirGrille reads
// them back into Lignes and the grid. Ticks are not held by the grid: Selectionner inverts them in
// the stored lines and refills. The set of lines already used, loaded once per opening, serves
// both to filter and to colour the rows. done gathers the ticked lines and alone decides whether
// the window was accepted.
QString Q(const std::string& S) { return QString::fromStdString(S); }
QCheckBox* Case(const char* Texte, const char* Nom, QWidget* Parent) {
  auto* c = new QCheckBox(QString::fromUtf8(Texte), Parent);
  c->setObjectName(Nom);
  return c;
}
QLineEdit* Edit(const char* Nom, QWidget* Parent) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  return e;
}
// A search range's box: its two bounds under their labels, then the box that includes it in the search.
QGroupBox* GroupeFourchette(QWidget* Parent, const char* Libelle1, QWidget* Borne1, const char* Libelle2, QWidget* Borne2,
                            QCheckBox* Inclure, const char* Aide) {
  auto* g = new QGroupBox(Parent);
  auto* l = new QGridLayout(g);
  Inclure->setToolTip(QString::fromUtf8(Aide));
  l->addWidget(new QLabel(QString::fromUtf8(Libelle1), g), 0, 0);
  // The bounds and the box may come without a parent: adding them to the layout installed on g
  // makes g their parent, which then frees them.
  l->addWidget(Borne1, 0, 1);
  l->addWidget(new QLabel(QString::fromUtf8(Libelle2), g), 1, 0);
  l->addWidget(Borne2, 1, 1);
  l->addWidget(Inclure, 2, 0, 1, 2);
  return g;
}
void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

// The cells of the first line of an entry carry this role: a thin black line is drawn above them.
constexpr int RoleDebutEcriture = Qt::UserRole + 1;

// Separates the entries in the grid by a line above the first line of each. Each cell draws its
// own piece across its width, and the pieces join along the row.
class TDelegueLignes : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The normal cell is painted first, otherwise its background would cover the line. Row 0 gets
    // none, as nothing precedes it.
    QStyledItemDelegate::paint(P, Option, Index);
    if (Index.row() == 0 || !Index.data(RoleDebutEcriture).toBool()) return;
    // The view uses one painter for many cells, so the pen has to be restored for the next ones.
    P->save();
    P->setPen(QPen(Qt::black, 1));
    P->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    P->restore();
  }
};

}  // namespace

TFormAsChercherEcritureCBC::TFormAsChercherEcritureCBC(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsChercherEcritureCBC");
  setWindowTitle(QString::fromUtf8("Recherche d'écritures"));
  auto* colonne = new QVBoxLayout(this);
  auto* criteres = new QGridLayout();

  auto* gJournal = new QGroupBox(this);
  auto* lJournal = new QGridLayout(gJournal);
  EditJournal = Edit("EditJournal", gJournal);
  EditJournal->setMaxLength(4);
  BtnChoixJournal = BoutonFiche(gJournal, "BtnChoixJournal", "...");
  BtnChoixJournal->setFixedWidth(28);
  CheckTousJournaux = Case("Tous les &journaux (Trésorerie)  ", "CheckTousJournaux", gJournal);
  lJournal->addWidget(new QLabel("Journal :", gJournal), 0, 0);
  lJournal->addWidget(EditJournal, 0, 1);
  lJournal->addWidget(BtnChoixJournal, 0, 2);
  lJournal->addWidget(CheckTousJournaux, 1, 0, 1, 3);
  criteres->addWidget(gJournal, 0, 0);

  EditDateDebut = Edit("EditDateDebut", nullptr);
  EditDateFin = Edit("EditDateFin", nullptr);
  CheckDate = Case("Rechercher par &date", "CheckDate", nullptr);
  criteres->addWidget(GroupeFourchette(this, "Date début :", EditDateDebut, "Date fin :", EditDateFin, CheckDate,
                                       "Inclure une fourchette de dates dans la recherche"), 0, 1);
  EditMini = new TEditMonnaie();
  EditMini->setObjectName("EditMini");
  EditMaxi = new TEditMonnaie();
  EditMaxi->setObjectName("EditMaxi");
  CheckValeur = Case("Rechercher par &valeur", "CheckValeur", nullptr);
  criteres->addWidget(GroupeFourchette(this, "Val. mini :", EditMini, "Val. maxi :", EditMaxi, CheckValeur,
                                       "Inclure des valeurs dans la recherche "), 0, 2);
  EditCptDebut = Edit("EditCptDebut", nullptr);
  EditCptFin = Edit("EditCptFin", nullptr);
  for (QLineEdit* e : {EditCptDebut, EditCptFin}) e->setMaxLength(13);
  CheckComptes = Case("Rechercher par &comptes", "CheckComptes", nullptr);
  criteres->addWidget(GroupeFourchette(this, "Début :", EditCptDebut, "Fin :", EditCptFin, CheckComptes,
                                       "Inclure des comptes dans la recherche "), 0, 3);
  colonne->addLayout(criteres);

  auto* ligneRecherche = new QHBoxLayout();
  BtnRechercher = BoutonFiche(this, "BtnRechercher", "Rec&hercher maintenant");
  BtnRechercher->setToolTip(QString::fromUtf8("Rechercher les écritures"));
  ligneRecherche->addStretch();
  ligneRecherche->addWidget(BtnRechercher);
  colonne->addLayout(ligneRecherche);

  Grille = new QTableWidget(0, 9, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"Jnl.", "Date", QString::fromUtf8("Pièce"), "Compte", QString::fromUtf8("Libellé"),
                                     QString::fromUtf8("Débit"), QString::fromUtf8("Crédit"), "M", ""});
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->verticalHeader()->hide();
  {
    const int largeurs[] = {40, 80, 70, 90, 0, 90, 90, 24, 24};
    // Width 0 marks the label column, which is skipped here because it stretches over the room
    // left by the others.
    for (int c = 0; c < 9; ++c)
      if (largeurs[c] > 0) Grille->setColumnWidth(c, largeurs[c]);
  }
  Grille->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
  Grille->installEventFilter(this);
  // A view does not take ownership of its delegate; giving the grid as parent is what frees it.
  Grille->setItemDelegate(new TDelegueLignes(Grille));
  colonne->addWidget(Grille);

  auto* pied = new QHBoxLayout();
  CheckUtilisees = Case("Aff&icher les écritures déjà utilisées", "CheckUtilisees", this);
  CheckUtilisees->setToolTip(QString::fromUtf8("Ces écritures sont affichées en rouge."));
  BtnSelectionner = BoutonFiche(this, "BtnSelectionner", "Sé&lectionner");
  BtnFermer = BoutonFiche(this, "BtnFermer", "&Fermer");
  pied->addWidget(CheckUtilisees);
  pied->addStretch();
  pied->addWidget(BtnSelectionner);
  pied->addWidget(BtnFermer);
  colonne->addLayout(pied);

  for (QWidget* w : {static_cast<QWidget*>(EditJournal), static_cast<QWidget*>(EditMini), static_cast<QWidget*>(EditMaxi),
                     static_cast<QWidget*>(EditCptDebut), static_cast<QWidget*>(EditCptFin)})
    w->installEventFilter(this);
  connect(EditJournal, &QLineEdit::textEdited, this, [this](const QString& T) {
    // Text is replaced only when a lowercase letter was typed, because setText moves the cursor to
    // the end. It does not emit textEdited, so the handler does not call itself.
    if (T != T.toUpper()) EditJournal->setText(T.toUpper());
  });
  // Makes a search on a single account quick: 401000 typed as the start also becomes the end when
  // that is empty. An end already typed is kept.
  connect(EditCptDebut, &QLineEdit::editingFinished, this, [this] {
    if (EditCptFin->text().trimmed().isEmpty()) EditCptFin->setText(EditCptDebut->text());
  });
  for (QCheckBox* c : {CheckTousJournaux, CheckDate, CheckValeur, CheckComptes})
    connect(c, &QCheckBox::toggled, this, [this] { ActiverChamps(); });
  // Only the display changes: the lines already found are read again with the other filter,
  // without a new search.
  connect(CheckUtilisees, &QCheckBox::toggled, this, [this] { RemplirGrille(); });
  connect(BtnChoixJournal, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirJournal(); }); });
  connect(BtnRechercher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Rechercher(); }); });
  connect(BtnSelectionner, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Selectionner(); }); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int, int) { ExecuterActionFenetre([this] { Selectionner(); }); });
  // The value passed has no effect, since done works out the result from the ticked lines.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // Done once per window, before a search can fill the found lines or RemplirGrille read them.
  CreerTableLignesTrouveesCBC();
  // Its size and place are kept for the next opening.
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  resize(860, 520);
  ApresCreation();
}

// True guarantees at least one code in FListeLignesCoches. False covers a first search that was
// refused or empty, the absence of a treasury journal, and a closing without a copy.
bool TFormAsChercherEcritureCBC::AfficherFeuille(const std::string& CptCode) {
  if (!Preparer(CptCode)) return false;
  return ExecuterModal(*this) == QDialog::Accepted;
}

bool TFormAsChercherEcritureCBC::Preparer(const std::string& CptCode) {
  Cpt512 = Trim(CptCode);
  // Emptied before the early returns below, so a failed opening does not leave the codes of an
  // earlier one.
  FListeLignesCoches.clear();
  FListeLignesEcrUtilORI = LignesUtiliseesCBC();
  EditDateDebut->setText(Q(DateToStr(DateDebutRechercheCBC())));
  EditDateFin->setText(Q(DateToStr(DateFinRechercheCBC())));
  for (QCheckBox* c : {CheckDate, CheckValeur}) c->setChecked(false);
  EditMini->SetMontant(Currency());
  EditMaxi->SetMontant(Currency());
  {
    // Ticking the box would emit toggled and refill the grid before the search of this opening has
    // run; the blocker holds the signal back until the end of the block.
    const QSignalBlocker garde(CheckUtilisees);
    CheckUtilisees->setChecked(true);
  }
  // Called directly because toggled fires only on a change: boxes that were already clear send
  // nothing, and their fields would stay enabled.
  ActiverChamps();
  const std::vector<TJournalCBC> journaux = JournauxTresorerieCBC();
  if (journaux.empty()) {
    Avertir("Il n'y a pas de journaux de trésorerie !");
    return false;
  }
  EditJournal->setText(Q(journaux.front().Code));
  // Both -1 (criteria refused) and 0 (nothing found) stop the opening; the user has been told in
  // either case.
  return Rechercher() > 0;
}

// Takes a snapshot of the fields. The bounds are copied even when their box is clear, so the
// Par... flags must be tested before a bound is used. Dates go as typed text and are not parsed
// here.
TCriteresCBC TFormAsChercherEcritureCBC::Criteres() const {
  TCriteresCBC c;
  c.Journal = EditJournal->text().toStdString();
  c.TousJournaux = CheckTousJournaux->isChecked();
  c.ParDate = CheckDate->isChecked();
  c.DateDebut = EditDateDebut->text().toStdString();
  c.DateFin = EditDateFin->text().toStdString();
  c.ParValeur = CheckValeur->isChecked();
  c.Mini = EditMini->MontantEnCoursSaisie();
  c.Maxi = EditMaxi->MontantEnCoursSaisie();
  c.ParComptes = CheckComptes->isChecked();
  c.CompteDebut = EditCptDebut->text().toStdString();
  c.CompteFin = EditCptFin->text().toStdString();
  return c;
}

// Returns -1 when the criteria are refused, leaving the grid as it was, else the number of lines
// found. That number can exceed the rows shown when the lines already used are hidden.
int TFormAsChercherEcritureCBC::Rechercher() {
  const TCriteresCBC c = Criteres();
  const std::string refus = VerifierCriteresCBC(c);
  if (!refus.empty()) {
    Avertir(refus);
    return -1;
  }
  int trouvees = 0;
  TAttente attente("AttenteRechercheCBC");
  attente.SetTexte("Recherche des écritures en cours ...");
  attente.SurTraitement = [&](TAttente*) {
    int32_t lues = 0;
    // The entries touching the bank account are read first: they feed the search, and their count
    // sets the end of the progress bar before the callback starts to advance it.
    ListeEcritures512 = EcrituresDuCompteCBC(Cpt512, &lues);
    attente.SetValeurMax(lues);
    trouvees = ChercherLignesCBC(c, ListeEcritures512, [&attente] { attente.SetPosition(attente.Position() + 1); });
  };
  attente.Executer();
  if (trouvees == 0) KelMessageDlg::Afficher("Aucune écriture trouvée. ", mtInformation, mbOKSeul);
  // Refilled even when nothing was found, so that the lines of the previous search do not stay on
  // screen.
  RemplirGrille();
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, 0);
  return trouvees;
}

void TFormAsChercherEcritureCBC::RemplirGrille() {
  // Must be read before Lignes is replaced, because the current row is an index into the old list.
  // The selection then follows the line by its code: if hiding used lines moves it from row 7 to
  // row 4, row 4 is selected.
  const int32_t courant = CodeLigneEcriture();
  Lignes = LignesTrouveesCBC(CheckUtilisees->isChecked(), FListeLignesEcrUtilORI);
  Grille->setRowCount(static_cast<int>(Lignes.size()));
  const QColor fondUtilise = CouleurQt(KELUtilsStyle::ObtenirCouleurRougeClair());
  int ligneCourante = -1;
  for (int r = 0; r < Grille->rowCount(); ++r) {
    const TLigneTrouveeCBC& l = Lignes[static_cast<size_t>(r)];
    if (l.LeCode == courant) ligneCourante = r;
    const QStringList textes = {Q(l.Journal),
                                Q(l.Date == 0 ? std::string() : DateToStr(l.Date)),
                                Q(l.Piece),
                                Q(l.Compte),
                                Q(l.Libelle),
                                Q(KELFormater::Nombre(l.Deb, ktcMonnetaire)),
                                Q(KELFormater::Nombre(l.Cre, ktcMonnetaire)),
                                QString(QChar(l.Monnaie)),
                                l.Transfert ? QString(QChar(0x2714)) : QString()};
    const bool utilisee = FListeLignesEcrUtilORI.count(l.LeCode) > 0;
    for (int c = 0; c < textes.size(); ++c) {
      auto* i = new QTableWidgetItem(textes[c]);
      if (c == 5 || c == 6) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (utilisee) i->setBackground(fondUtilise);
      // Set on all the cells of the row, since the delegate draws cell by cell and tests the role
      // on each.
      i->setData(RoleDebutEcriture, l.Ordre == 0);
      Grille->setItem(r, c, i);
    }
  }
  // When the former line is no longer listed, no row is chosen here; Rechercher selects the first
  // one itself.
  if (ligneCourante >= 0) Grille->setCurrentCell(ligneCourante, 0);
}

// Gives 0 when no row is current or when the row lies outside Lignes, which can happen while the
// grid and the list are not in step.
int32_t TFormAsChercherEcritureCBC::CodeLigneEcriture() const {
  const int r = Grille->currentRow();
  return r >= 0 && r < static_cast<int>(Lignes.size()) ? Lignes[static_cast<size_t>(r)].LeCode : 0;
}

// Inverts the tick of the current line, then steps down so that repeated presses of Space tick
// lines in sequence. With 5 rows, row 2 leads to row 3, while row 4 stays current because 5 is out
// of range.
void TFormAsChercherEcritureCBC::Selectionner() {
  const int r = Grille->currentRow();
  if (r < 0 || r >= static_cast<int>(Lignes.size())) return;
  InverserTransfertCBC(Lignes[static_cast<size_t>(r)].LeCode);
  // The refill reads the new tick back from the stored lines and replaces the whole list, so the
  // step down below relies on r saved beforehand.
  RemplirGrille();
  if (r + 1 < Grille->rowCount()) Grille->setCurrentCell(r + 1, 0);
}

// The journal box works the other way round from the range boxes: ticking it disables its field,
// as all journals are then searched, whereas ticking a range enables its bounds.
void TFormAsChercherEcritureCBC::ActiverChamps() {
  const bool journal = !CheckTousJournaux->isChecked();
  EditJournal->setEnabled(journal);
  BtnChoixJournal->setEnabled(journal);
  for (QWidget* w : {EditDateDebut, EditDateFin}) w->setEnabled(CheckDate->isChecked());
  for (QWidget* w : {EditMini, EditMaxi}) w->setEnabled(CheckValeur->isChecked());
  for (QWidget* w : {EditCptDebut, EditCptFin}) w->setEnabled(CheckComptes->isChecked());
}

void TFormAsChercherEcritureCBC::ChoisirJournal() {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE = 3 ORDER BY JNL_CODE", false);
  q->Open();
  // Besides a cancelled choice, an empty query is turned away, since there would be no record to
  // read the code from. Choosing a journal fills the field but starts no search.
  if (!ChoisirEnregListe(*q, {.Titre = "Sélection d'un journal", .NomChamp = "Code journal", .Champ = "JNL_CODE",
                              .Majuscule = ecUpperCase, .Titres = {{"JNL_LIB", "Libellé"}}}) ||
      q->IsEmpty())
    return;
  EditJournal->setText(Q(Trim(q->FieldByName("JNL_CODE").AsString())));
}

// The result asked for is ignored: however the window is closed, ticked lines lead to the
// question, and only a yes accepts. Answering no still closes the window.
void TFormAsChercherEcritureCBC::done(int Resultat) {
  (void)Resultat;
  FListeLignesCoches = LignesACopierCBC(CheckUtilisees->isChecked(), FListeLignesEcrUtilORI);
  int r = QDialog::Rejected;
  // The test on the list comes first, so that no question is asked when nothing is ticked.
  if (!FListeLignesCoches.empty() &&
      KelMessageDlg::Afficher("Voulez-vous copier les écritures cochées dans l'assistant ?", mtConfirmation, mbYesNo) == mrYes)
    r = QDialog::Accepted;
  // Keeps the list and the result in agreement: with three lines ticked and the answer no, the
  // caller gets Rejected and an empty list.
  if (r == QDialog::Rejected) FListeLignesCoches.clear();
  TFicheBDD::done(r);
}

bool TFormAsChercherEcritureCBC::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  const int k = static_cast<QKeyEvent*>(Event)->key();
  // The grid is handled first and keeps only Space for itself; its other keys, Enter included, go
  // to the base class.
  if (Objet == Grille) {
    if (k == Qt::Key_Space) {
      ExecuterActionFenetre([this] { Selectionner(); });
      return true;
    }
    return TFicheBDD::eventFilter(Objet, Event);
  }
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return TFicheBDD::eventFilter(Objet, Event);
  if (Objet == EditJournal) {
    // Enter on the journal searches at once, while in the other fields it leads from one bound to
    // the next and ends on the search button.
    ExecuterActionFenetre([this] { Rechercher(); });
  } else if (Objet == EditMini) {
    EditMaxi->setFocus();
  } else if (Objet == EditMaxi) {
    (CheckComptes->isChecked() ? static_cast<QWidget*>(EditCptDebut) : static_cast<QWidget*>(BtnRechercher))->setFocus();
  } else if (Objet == EditCptDebut) {
    // Enter is consumed here before the field can emit editingFinished for it, so the start is
    // copied to an empty end before the focus gets there.
    if (EditCptFin->text().trimmed().isEmpty()) EditCptFin->setText(EditCptDebut->text());
    EditCptFin->setFocus();
  } else if (Objet == EditCptFin) {
    BtnRechercher->setFocus();
  }
  // Consumed for each filtered field, so that Enter does not also press a default button of the
  // dialog.
  return true;
}

}  // namespace kel
