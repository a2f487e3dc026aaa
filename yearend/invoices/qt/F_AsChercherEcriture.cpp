// The search of the entries booked after the revision date (see F_AsChercherEcriture.h).
#include "yearend/invoices/qt/F_AsChercherEcriture.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

#include "accounting/ValeursRevision.h"
#include "accounting/qt/F_Compte.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/invoices/qt/AttenteFactureAvoir.h"

namespace kel {

namespace {

QString QRe(const std::string& s) { return QString::fromStdString(s); }
// Typed text is trimmed here, so a field holding only spaces counts as empty in the criteria.
std::string SRe(const QString& s) { return Trim(s.toStdString()); }
bool Dans(const std::vector<int32_t>& L, int32_t C) { return std::find(L.begin(), L.end(), C) != L.end(); }

QLineEdit* EditDate(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  // With this mask, text() drops the blanks but keeps the separators: an untouched field reads
  // "//", not an empty string. Whether a date was typed must therefore be decided by parsing it,
  // as Rechercher does.
  e->setInputMask("99/99/9999;_");
  e->setMaximumWidth(100);
  return e;
}

// These roles carry the two facts the delegate needs on each cell, so it can draw without access
// to the window's lists; Afficher sets them on all ten columns.
constexpr int RoleDebutEcriture = Qt::UserRole + 1, RoleUtiliseeAutre = Qt::UserRole + 2;

// A black line above the first line of each entry, a grey one at the right of the cells of an entry used by
// another nature.
class TDelegueLignesTrouvees : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The cell is painted first, otherwise its background would cover the lines. The painter is
    // shared with the other cells, so save and restore keep the changed pen from reaching them.
    QStyledItemDelegate::paint(Painter, Option, Index);
    Painter->save();
    if (Index.data(RoleUtiliseeAutre).toBool()) {
      Painter->setPen(QColor(Qt::gray));
      Painter->drawLine(Option.rect.topRight(), Option.rect.bottomRight());
    }
    if (Index.data(RoleDebutEcriture).toBool()) {
      Painter->setPen(QColor(Qt::black));
      Painter->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    }
    Painter->restore();
  }
};

// The column order is fixed in three places that must change together: these constants, the header
// labels in the constructor and the list of texts built in Afficher.
constexpr int ColRJnl = 0, ColRDate = 1, ColRPiece = 2, ColRCompte = 3, ColRLib = 4, ColRDeb = 5, ColRCre = 6, ColRGed = 7, ColRMon = 8,
              ColRT = 9;

}  // namespace

TFormAsChercherEcriture::TFormAsChercherEcriture(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsChercherEcriture");
  setWindowTitle(QString::fromUtf8("Recherche d'écritures"));
  CheckTousJournaux = new QCheckBox("Tous les &journaux", this);
  CheckTousJournaux->setObjectName("CheckTousJournaux");
  CheckTousJournaux->setChecked(true);
  EditJournal = new QLineEdit(this);
  EditJournal->setObjectName("EditJournal");
  EditJournal->setMaxLength(4);
  BtnJournal = new QPushButton("...", this);
  BtnJournal->setObjectName("BtnJournal");
  CheckComptes = new QCheckBox("Rechercher par &comptes", this);
  CheckComptes->setObjectName("CheckComptes");
  EditCompteDebut = new QLineEdit(this);
  EditCompteDebut->setObjectName("EditCompteDebut");
  EditCompteFin = new QLineEdit(this);
  EditCompteFin->setObjectName("EditCompteFin");
  CheckDate = new QCheckBox("Rechercher par &date", this);
  CheckDate->setObjectName("CheckDate");
  EditDateDebut = EditDate(this, "EditDateDebut");
  EditDateFin = EditDate(this, "EditDateFin");
  CheckValeur = new QCheckBox("Rechercher par &valeur", this);
  CheckValeur->setObjectName("CheckValeur");
  EditValMini = new TEditMonnaie(this);
  EditValMini->setObjectName("EditValMini");
  EditValMaxi = new TEditMonnaie(this);
  EditValMaxi->setObjectName("EditValMaxi");
  BtnRechercher = new QPushButton("Rec&hercher maintenant", this);
  BtnRechercher->setObjectName("BtnRechercher");
  Grille = new QTableWidget(0, 10, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"Jnl.", "Date", QString::fromUtf8("Pièce"), "Compte", QString::fromUtf8("Libellé"),
                                     QString::fromUtf8("Débit"), QString::fromUtf8("Crédit"), "G.", "M", "T"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->installEventFilter(this);
  // A view does not take ownership of its delegate; the grid given as parent is what deletes it.
  Grille->setItemDelegate(new TDelegueLignesTrouvees(Grille));
  // The highlight covers a whole entry, so it is redone when the row changes; a move within the
  // same row changes nothing.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    if (Ligne != Avant) Peindre();
  });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int, int Col) {
    if (Col != ColRGed) Selectionner();
    else OuvrirDocumentLigne();
  });
  CheckAffUtilAutre = new QCheckBox(QString::fromUtf8("&Afficher les écritures utilisées dans un autre outil de révision"), this);
  CheckAffUtilAutre->setObjectName("CheckAffUtilAutre");
  CheckAffUtil = new QCheckBox(QString::fromUtf8("Aff&icher les écritures déjà utilisées dans cet outil de révision"), this);
  CheckAffUtil->setObjectName("CheckAffUtil");
  for (QCheckBox* c : {CheckAffUtilAutre, CheckAffUtil}) {
    // The box is ticked before its signal is connected, so building the window does not trigger a
    // refill of the grid.
    c->setChecked(true);
    connect(c, &QCheckBox::toggled, this, [this] { Afficher(); });
  }
  EditCompteTransfert = new QLineEdit(this);
  EditCompteTransfert->setObjectName("EditCompteTransfert");
  EditCompteTransfert->setReadOnly(true);
  LabelCompteTransfert = new QLabel(this);
  BtnCompteTransfert = new QPushButton("...", this);
  BtnSelectionner = new QPushButton(QString::fromUtf8("Sé&lectionner"), this);
  BtnSelectionner->setObjectName("BtnSelectionner");
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  // Without this, Enter in a field of the dialog could press one of these buttons; eventFilter
  // gives Enter its meaning instead.
  for (QPushButton* b : {BtnRechercher, BtnJournal, BtnCompteTransfert, BtnSelectionner, BtnFermer}) b->setAutoDefault(false);
  connect(BtnJournal, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      TChoixLigne choix;
      choix.Titre = "Sélection d'un journal";
      choix.Depart = SRe(EditJournal->text());
      choix.Titres = {{"JNL_CODE", "Journal"}, {"JNL_LIB", "Libellé"}};
      std::unique_ptr<TKELQuery> q = ChoisirLigneRequete(
          "DB_D_COMPTA", Format("SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE=%d ORDER BY JNL_CODE", FNatureJournal), "JNL_CODE",
          choix);
      // A null query means no row was chosen and leaves the journal as it was.
      if (q) EditJournal->setText(QRe(Trim(q->FieldByName("JNL_CODE").AsString())));
    });
  });
  connect(BtnRechercher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Rechercher(); }); });
  connect(BtnSelectionner, &QPushButton::clicked, this, [this] { Selectionner(); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BtnCompteTransfert, &QPushButton::clicked, this, [this] {
    // The choice is limited to the accounts under the root stored in the file's settings for this
    // nature, from the root itself to CompteFinRacine(racine). The field is read-only, so this
    // button and SetParamAssistant are its only sources.
    const std::string racine = LireValeurDossierTexte("FAC_PARAM_COMPTE", FParam.CptTTC);
    std::string cpt, lib;
    if (AfficherPlanComptable(CompteTransfert(), racine, CompteFinRacine(racine), cpt, lib)) {
      EditCompteTransfert->setText(QRe(cpt));
      LabelCompteTransfert->setText(QRe(lib));
    }
  });
  // The journal box works the opposite way to the other three: ticked, it means all journals and
  // disables the journal field, whereas the others enable their own fields when ticked.
  const auto activer = [this] {
    EditJournal->setEnabled(!CheckTousJournaux->isChecked());
    BtnJournal->setEnabled(!CheckTousJournaux->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{EditCompteDebut, EditCompteFin}) w->setEnabled(CheckComptes->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{EditDateDebut, EditDateFin}) w->setEnabled(CheckDate->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{EditValMini, EditValMaxi}) w->setEnabled(CheckValeur->isChecked());
  };
  for (QCheckBox* c : {CheckTousJournaux, CheckComptes, CheckDate, CheckValeur}) connect(c, &QCheckBox::toggled, this, activer);
  // Called once by hand, because the initial states were set before the signals were connected.
  activer();
  for (QWidget* w : std::initializer_list<QWidget*>{EditJournal, EditCompteDebut, EditCompteFin, EditValMini, EditValMaxi})
    w->installEventFilter(this);

  auto* criteres = new QGridLayout;
  criteres->addWidget(CheckTousJournaux, 0, 0);
  criteres->addWidget(EditJournal, 0, 1);
  criteres->addWidget(BtnJournal, 0, 2, Qt::AlignLeft);
  criteres->addWidget(CheckComptes, 1, 0);
  criteres->addWidget(EditCompteDebut, 1, 1);
  criteres->addWidget(EditCompteFin, 1, 2);
  criteres->addWidget(CheckDate, 2, 0);
  criteres->addWidget(EditDateDebut, 2, 1);
  criteres->addWidget(EditDateFin, 2, 2);
  criteres->addWidget(CheckValeur, 3, 0);
  criteres->addWidget(new QLabel("Val. mini", this), 3, 1);
  criteres->addWidget(EditValMini, 3, 2);
  criteres->addWidget(new QLabel("Val. maxi", this), 3, 3);
  criteres->addWidget(EditValMaxi, 3, 4);
  criteres->addWidget(BtnRechercher, 0, 4);
  auto* pied = new QHBoxLayout;
  pied->addWidget(new QLabel(QString::fromUtf8("Compte de régul. TTC :"), this));
  pied->addWidget(EditCompteTransfert);
  pied->addWidget(BtnCompteTransfert);
  pied->addWidget(LabelCompteTransfert, 1);
  pied->addWidget(BtnSelectionner);
  pied->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addLayout(criteres);
  l->addWidget(Grille, 1);
  l->addWidget(CheckAffUtilAutre);
  l->addWidget(CheckAffUtil);
  l->addLayout(pied);
  resize(900, 560);
  ApresCreation();
}

// To be called before AfficherFeuille, which takes the journal nature from here; the nature also
// decides the query behind the journal button.
void TFormAsChercherEcriture::SetParamAssistant(const TParamAssistant& Param) {
  FParam = Param;
  FNatureJournal = Param.NatureJournal;
  CheckTousJournaux->setText(FNatureJournal == 2 ? "Tous les &journaux (Ventes)" : "Tous les &journaux (Achats)");
  const std::string ttc = Param.CptTTC.empty() ? std::string() : LireValeurDossierCompte("FAC_PARAM_COMPTE", Param.CptTTC);
  EditCompteTransfert->setText(QRe(ttc));
  LabelCompteTransfert->setText(ttc.empty() ? QString() : QRe(LibelleCompte(ttc)));
  CheckComptes->setChecked(true);
  // The HT range of the nature is proposed as the account bounds. Without a range (FiltreHT 0) the
  // bounds keep their content, and empty ones make the search ignore the accounts.
  if (Param.FiltreHT > 0) {
    const TFourchette& f = FourchetteFacture(Param.FiltreHT);
    EditCompteDebut->setText(QRe(f.Deb));
    EditCompteFin->setText(QRe(f.Fin));
  }
}

std::string TFormAsChercherEcriture::CompteTransfert() const { return SRe(EditCompteTransfert->text()); }
std::string TFormAsChercherEcriture::CompteDebut() const { return SRe(EditCompteDebut->text()); }
std::string TFormAsChercherEcriture::CompteFin() const { return SRe(EditCompteFin->text()); }

// Each opening resets the dates, the amounts and their boxes, but keeps the lines found before.
// True is returned only when the user confirmed the copy; false also covers a nature without
// journals and a search without result, in which cases the window is not shown.
bool TFormAsChercherEcriture::AfficherFeuille() {
  const TDateTime rev = DateRevision();
  EditDateDebut->setText(QRe(DateToStr(rev + 1)));
  // The proposed end is one more financial year of the same length in days: a year from 01/01/2022
  // to 31/12/2022 spans 364 days, so 01/01/2023 plus 364 gives 31/12/2023.
  EditDateFin->setText(QRe(DateToStr(FinExercice() + 1 + (FinExercice() - DebutExercice()))));
  CheckDate->setChecked(false);
  EditValMini->SetMontant(Currency());
  EditValMaxi->SetMontant(Currency());
  CheckValeur->setChecked(false);
  const auto journaux = JournauxDeNatureFacture(FNatureJournal);
  if (journaux.empty()) {
    KelMessageDlg::Afficher(FNatureJournal == 2 ? "Il n'y a pas de journaux de ventes !" : "Il n'y a pas de journaux d'achats !",
                            mtWarning, mbOKSeul);
    return false;
  }
  // The first journal in code order is filled in even while all journals are searched, so that
  // unticking the box leaves a usable code.
  EditJournal->setText(QRe(journaux.front().first));
  // A new search runs only on request or when no lines are kept; otherwise the former list comes
  // back with its ticks. An abort raised by a failed search is not caught here and goes on to the
  // caller.
  if (RafraichirRecherche || FLignes.empty()) Rechercher();
  if (FLignes.empty()) return false;
  RafraichirRecherche = false;
  Grille->setFocus();
  return ExecuterModal(*this) == mrOk;
}

bool TFormAsChercherEcriture::Rechercher() {
  // Dates stay at 0 in the criteria unless their box is ticked; ChercherEcrituresFacture then
  // starts from the day after the revision date.
  TCriteresRechercheFacture c;
  c.NatureJournal = FNatureJournal;
  c.TousJournaux = CheckTousJournaux->isChecked();
  c.Journal = SRe(EditJournal->text());
  c.ParComptes = CheckComptes->isChecked();
  c.CompteDebut = CompteDebut();
  c.CompteFin = CompteFin();
  c.ParDate = CheckDate->isChecked();
  c.ParValeur = CheckValeur->isChecked();
  c.ValMini = EditValMini->MontantEnCoursSaisie();
  c.ValMaxi = EditValMaxi->MontantEnCoursSaisie();
  try {
    std::string champ;
    try {
      // The journal is checked before the dates are read.
      if (c.ParDate && (!TryStrToDate(EditDateDebut->text().toStdString(), c.DateDebut) ||
                        !TryStrToDate(EditDateFin->text().toStdString(), c.DateFin))) {
        // The copy has the date and amount checks switched off, so only the journal is tested; a
        // bad journal is thus reported before an unreadable date.
        TCriteresRechercheFacture journal = c;
        journal.ParDate = journal.ParValeur = false;
        ControlerCriteresFacture(journal, DateRevision(), champ);
        champ = "DateDebut";
        throw EGestion("Saisie de date non valide !");
      }
      ControlerCriteresFacture(c, DateRevision(), champ);
    } catch (const EGestion&) {
      // The inner handler only moves the focus to the field named by champ, then rethrows to the
      // outer one, which shows the message. Any name not listed here falls to the maximum amount,
      // so a new checked field needs its own case.
      QWidget* w = champ == "Journal" ? static_cast<QWidget*>(EditJournal)
                   : champ == "DateDebut" ? static_cast<QWidget*>(EditDateDebut)
                   : champ == "DateFin" ? static_cast<QWidget*>(EditDateFin)
                                        : static_cast<QWidget*>(EditValMaxi);
      w->setFocus();
      throw;
    }
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
    return false;
  }
  // A search that fails keeps the previous list.
  std::vector<TLigneEcritureTrouvee> lignes;
  // The search and the reading of the lines both run inside the wait window, but only the reading
  // advances it, one step per entry found.
  SousAttenteFacture(
      "AttenteRecherche", "Recherche des écritures en cours ...",
      [&](TAttente* A) { lignes = LignesEcrituresTrouvees(ChercherEcrituresFacture(c, DateRevision(), ListeExclure), A); },
      NombreEcrituresApresRevision(DateRevision()));
  // The new records start unticked, so a successful search discards the ticks made on the previous
  // list.
  FLignes = std::move(lignes);
  if (FLignes.empty()) KelMessageDlg::Afficher("Aucune écriture trouvée.", mtInformation, mbOKSeul);
  Afficher();
  // True means the search ran, even if it found nothing; AfficherFeuille tests FLignes separately
  // for that reason.
  return true;
}

// The test depends on the entry code alone, so an entry is shown or hidden as a whole. An entry
// present in both lists needs both boxes ticked. The same conditions are repeated in done and must
// stay in step.
bool TFormAsChercherEcriture::Visible(const TLigneEcritureTrouvee& L) const {
  if (Dans(ListeEcrUtilAutreORI, L.EcrCode) && !CheckAffUtilAutre->isChecked()) return false;
  if (Dans(ListeEcrUtilORI, L.EcrCode) && !CheckAffUtil->isChecked()) return false;
  return true;
}

void TFormAsChercherEcriture::Afficher() {
  const int32_t courante = EcritureCourante();
  // FAffichees links each grid row to an index in FLignes. It is refilled before the row count
  // changes, because shrinking the grid can move the current cell and so call Peindre, which goes
  // through this table.
  FAffichees.clear();
  for (size_t i = 0; i < FLignes.size(); ++i)
    if (Visible(FLignes[i])) FAffichees.push_back(i);
  Grille->setRowCount(static_cast<int>(FAffichees.size()));
  // A zero amount is left blank, so each line shows only the side it uses.
  const auto montant = [](Currency M) { return M == Currency() ? std::string() : KELFormater::Nombre(M, ktcMonnetaire); };
  int ligneCourante = FAffichees.empty() ? -1 : 0;
  for (int r = 0; r < static_cast<int>(FAffichees.size()); ++r) {
    const TLigneEcritureTrouvee& l = FLignes[FAffichees[static_cast<size_t>(r)]];
    const std::vector<std::string> c{l.Journal, l.Date > 0 ? DateToStr(l.Date) : std::string(), l.Piece, l.Compte, l.Libelle,
                                     montant(l.Debit), montant(l.Credit), l.Ged.rfind("GED;", 0) == 0 ? "G" : "",
                                     std::string(1, l.Monnaie), l.Coche ? "X" : ""};
    for (int k = 0; k < 10; ++k) {
      auto* it = new QTableWidgetItem(QRe(c[static_cast<size_t>(k)]));
      if (k == ColRDeb || k == ColRCre) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The black separator depends on LE_ORDRE being 0 for an entry's first line, not on a change
      // of entry code between rows.
      it->setData(RoleDebutEcriture, l.Ordre == 0);
      it->setData(RoleUtiliseeAutre, Dans(ListeEcrUtilAutreORI, l.EcrCode));
      Grille->setItem(r, k, it);
    }
    if (l.EcrCode == courante && ligneCourante == 0 && courante != 0) ligneCourante = r;
  }
  if (ligneCourante >= 0) Grille->setCurrentCell(ligneCourante, ColRLib);
  Peindre();
  (void)ColRJnl, (void)ColRDate, (void)ColRPiece, (void)ColRCompte, (void)ColRMon, (void)ColRT;
}

// Returns 0 when no row is current. The row is checked against FAffichees because the grid's rows
// and this table do not change at the same instant.
int32_t TFormAsChercherEcriture::EcritureCourante() const {
  const int r = Grille->currentRow();
  return r >= 0 && r < static_cast<int>(FAffichees.size()) ? FLignes[FAffichees[static_cast<size_t>(r)]].EcrCode : 0;
}

// Every line of the current entry stands out (white text), whatever moved the cursor; the others show whether their
// entry is already used, by another nature (silver) or by this one (red).
void TFormAsChercherEcriture::Peindre() {
  const int32_t courante = EcritureCourante();
  for (int r = 0; r < Grille->rowCount() && r < static_cast<int>(FAffichees.size()); ++r) {
    const int32_t ecr = FLignes[FAffichees[static_cast<size_t>(r)]].EcrCode;
    // Brushes left at their default have no style, so a row outside the three cases returns to the
    // grid's ordinary colours and loses an earlier highlight.
    QBrush fond, texte;
    // The order of the cases sets the priority: the current entry first, then use by another
    // nature, then use by this one. An entry used by both is therefore grey.
    if (courante != 0 && ecr == courante) {
      fond = Grille->palette().brush(QPalette::Active, QPalette::Highlight);
      texte = QBrush(Qt::white);
    } else if (Dans(ListeEcrUtilAutreORI, ecr)) {
      fond = QBrush(QColor(Qt::lightGray));
    } else if (Dans(ListeEcrUtilORI, ecr)) {
      fond = QBrush(QColor(255, 200, 200));
    }
    for (int k = 0; k < Grille->columnCount(); ++k)
      if (QTableWidgetItem* it = Grille->item(r, k)) {
        it->setBackground(fond);
        it->setForeground(texte);
      }
  }
}

void TFormAsChercherEcriture::Selectionner() {
  const int r = Grille->currentRow();
  if (r < 0 || r >= static_cast<int>(FAffichees.size())) return;
  const int32_t ecr = FLignes[FAffichees[static_cast<size_t>(r)]].EcrCode;
  // The new state is the inverse of the current line's and is given to every line of the entry, so
  // an entry is never half ticked. The loop runs over FLignes, not over the displayed rows.
  const bool coche = !FLignes[FAffichees[static_cast<size_t>(r)]].Coche;
  for (TLigneEcritureTrouvee& l : FLignes)
    if (l.EcrCode == ecr) l.Coche = coche;
  Afficher();
  // On to the first line of the next entry.
  for (int k = 0; k < static_cast<int>(FAffichees.size()); ++k)
    if (FLignes[FAffichees[static_cast<size_t>(k)]].EcrCode == ecr)
      for (int n = k; n < static_cast<int>(FAffichees.size()); ++n)
        if (FLignes[FAffichees[static_cast<size_t>(n)]].EcrCode != ecr) {
          // With rows of entries 10, 10, 10, 12 and the cursor on the second row, ticking entry 10
          // moves to the fourth row. On the last entry no such row exists and the cursor stays on
          // it.
          Grille->setCurrentCell(n, ColRLib);
          return;
        }
}

// A positive Sens goes down to the next entry, any other value goes up; at either end the cursor
// does not move. The search compares neighbouring rows, so it needs the lines of an entry to be
// contiguous.
void TFormAsChercherEcriture::AllerEcriture(int Sens) {
  const int r = Grille->currentRow();
  const int n = static_cast<int>(FAffichees.size());
  if (r < 0 || r >= n) return;
  const auto ecriture = [this](int Ligne) { return FLignes[FAffichees[static_cast<size_t>(Ligne)]].EcrCode; };
  // The first line of an entry: the line above it belongs to another one.
  const auto debut = [&](int Ligne) {
    while (Ligne > 0 && ecriture(Ligne - 1) == ecriture(Ligne)) --Ligne;
    return Ligne;
  };
  int cible = -1;
  if (Sens > 0) {
    for (int k = r + 1; k < n && cible < 0; ++k)
      if (ecriture(k) != ecriture(r)) cible = k;
  } else {
    // Going up takes two steps: the start of the current entry, then the start of the one above.
    // With rows 10, 10, 10, 12, 12 counted from 0 and the cursor on row 4, d is 3, and the row
    // above it leads back to row 0.
    const int d = debut(r);
    if (d > 0) cible = debut(d - 1);
  }
  if (cible >= 0) Grille->setCurrentCell(cible, std::max(0, Grille->currentColumn()));
}

void TFormAsChercherEcriture::OuvrirDocumentLigne() {
  const int r = Grille->currentRow();
  if (r < 0 || r >= static_cast<int>(FAffichees.size())) return;
  const std::string& lien = FLignes[FAffichees[static_cast<size_t>(r)]].Ged;
  const TServicesDocumentsGED& ged = ServicesDocumentsGED();
  // The services are callbacks that may not be set, so each is tested before use, Autorisee before
  // it is called. A line without a "GED;" link does nothing.
  if (lien.rfind("GED;", 0) != 0 || !ged.Autorisee || !ged.Autorisee() || !ged.OuvrirDocument) return;
  ged.OuvrirDocument(NumeroDocumentGED(lien));
}

// Closing with the Fermer button also passes here and is how a copy is confirmed: as soon as one
// displayed entry is ticked, the result received is replaced by the answer to the question, mrOk
// for yes and mrCancel for no.
void TFormAsChercherEcriture::done(int Resultat) {
  // The list is rebuilt at each closing, with one code per entry however many lines it has. Ticked
  // entries hidden by the two display boxes are left out, so nothing the user cannot see is
  // copied. It stays filled after a "no"; the result of AfficherFeuille is what tells the caller
  // to use it.
  ListeEcrCoche.clear();
  for (const TLigneEcritureTrouvee& l : FLignes) {
    if (!l.Coche || Dans(ListeEcrCoche, l.EcrCode)) continue;
    if (Dans(ListeEcrUtilAutreORI, l.EcrCode) && !CheckAffUtilAutre->isChecked()) continue;
    if (Dans(ListeEcrUtilORI, l.EcrCode) && !CheckAffUtil->isChecked()) continue;
    ListeEcrCoche.push_back(l.EcrCode);
  }
  if (!ListeEcrCoche.empty())
    Resultat = KelMessageDlg::Afficher("Voulez-vous copier les écritures cochées dans l'assistant ?", mtConfirmation, mbYesNo) == mrYes
                   ? mrOk
                   : mrCancel;
  TFicheBDD::done(Resultat);
}

bool TFormAsChercherEcriture::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (Objet == Grille && k->key() == Qt::Key_Space) {
      // Returning true keeps the key from the grid, whose own handling of the space bar would
      // otherwise follow.
      Selectionner();
      return true;
    }
    // The arrows move entry by entry.
    if (Objet == Grille && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && k->modifiers() == Qt::NoModifier) {
      AllerEcriture(k->key() == Qt::Key_Down ? 1 : -1);
      return true;
    }
    // Enter walks the bounds: minimum, maximum, start account (or the search), end account, the search.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      QWidget* suivant = nullptr;
      if (Objet == EditValMini) suivant = EditValMaxi;
      else if (Objet == EditValMaxi) suivant = CheckComptes->isChecked() ? static_cast<QWidget*>(EditCompteDebut) : BtnRechercher;
      else if (Objet == EditCompteDebut) suivant = EditCompteFin;
      else if (Objet == EditCompteFin) suivant = BtnRechercher;
      // Enter is consumed only when a next field exists; in the other cases the key goes on to the
      // tests below and to the base class.
      if (suivant != nullptr) {
        suivant->setFocus();
        return true;
      }
    }
    if (Objet == EditJournal && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      ExecuterActionFenetre([this] { Rechercher(); });
      return true;
    }
  } else if (Event->type() == QEvent::Resize && Objet == Grille) {
    // The label takes what the other nine columns leave.
    int autres = 0;
    for (int k = 0; k < Grille->columnCount(); ++k)
      if (k != ColRLib) autres += Grille->columnWidth(k);
    // The width is held at 0 or more for a window too narrow to show the other columns.
    Grille->setColumnWidth(ColRLib, std::max(0, static_cast<QResizeEvent*>(Event)->size().width() - autres - 45));
  } else if (Event->type() == QEvent::FocusOut && Objet == EditCompteDebut) {
    // Leaving the start account copies it to an empty end account, so typing 607 alone searches
    // 607 to 607 instead of dropping the account criterion. An end already filled in is not
    // touched.
    if (EditCompteFin->text().trimmed().isEmpty()) EditCompteFin->setText(EditCompteDebut->text());
  }
  // Resizing and loss of focus are only observed, so they too continue to the base class and on to
  // the widget.
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
