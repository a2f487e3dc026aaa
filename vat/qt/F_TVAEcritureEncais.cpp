// The invoice selection window of a settlement (see F_TVAEcritureEncais.h).
#include "vat/qt/F_TVAEcritureEncais.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/IGenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "vat/qt/F_ParamTVA.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/receipts/RepartitionTVAEncais.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// Lets the user tick the invoice lines that a settlement pays, then passes them on for lettering
// and for the VAT transfer. Both AfficherFeuille overloads fill FSelection and meet in Afficher,
// which loads the lines, fills the grid and runs the window modally. FSelection owns the ticks and
// the amounts; the grid is a picture of it in which row i stands for Lignes()[i], so a change goes
// to FSelection first and Remplir redraws afterwards. The two confirm methods settle the lettering
// results before Transferer runs, and the window closes with OK only when the transfer succeeds.
TFormTVAEcritureEncais* FormTVAEcritureEncais = nullptr;

namespace {

// The order is shared with the header titles set in the constructor, the textes array and the
// literal 12 in Remplir, and the column number given to FSelection.Trier and compared with
// ColonneTri. A column added or moved here has to follow in all of them.
enum TColonneFacture { cfDate = 0, cfJournal, cfPiece, cfLibelle, cfDebit, cfCoche, cfLettrage, cfCredit, cfSolde, cfMonnaie,
                       cfDebitOrg, cfCreditOrg };

QString Montant(Currency M) { return Q8(KELFormater::Nombre(M, ktcMonnetaire)); }

}  // namespace

TFormTVAEcritureEncais::TFormTVAEcritureEncais(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTVAEcritureEncais");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  setWindowTitle(QString::fromUtf8("Sélection des factures du réglement"));
  setMinimumSize(1024, 512);
  StaticTextCompte = new QLabel(this);
  StaticTextCompte->setObjectName("StaticTextCompte");
  StaticTextCompte->setStyleSheet("background-color: yellow");
  DBGridGL = new QTableWidget(0, 12, this);
  DBGridGL->setObjectName("DBGridGL");
  DBGridGL->setHorizontalHeaderLabels({"Date", "Jnl.", QString::fromUtf8("Pièce"), QString::fromUtf8("Libellé"),
                                       QString::fromUtf8("Débit"), "", "Lettrage", QString::fromUtf8("Crédit"), "Solde", "D.",
                                       QString::fromUtf8("Débit org."), QString::fromUtf8("Crédit org.")});
  DBGridGL->horizontalHeader()->setSectionResizeMode(cfLibelle, QHeaderView::Stretch);
  DBGridGL->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridGL->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridGL->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridGL->installEventFilter(this);
  connect(DBGridGL, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Executer([this] { Selectionner(); }); });
  // Keeps the bare titles, because Remplir writes the sort mark into the header items themselves.
  // Built from the items instead, a title sorted twice would read "Date > <".
  FTitres.clear();
  for (int c = 0; c < DBGridGL->columnCount(); ++c) FTitres.push_back(DBGridGL->horizontalHeaderItem(c)->text());
  connect(DBGridGL->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) {
    Executer([this, Colonne] {
      // The line's code is taken before Trier reorders the lines; afterwards the current row
      // number would point at another invoice. Remplir uses the code to put the cursor back on the
      // same line, and a column that Trier refuses leaves the grid as it is.
      const int32_t courante = LeCodeCourant();
      if (FSelection.Trier(Colonne)) Remplir(courante);
    });
  });
  // Remplir moves the current cell while rows are still being filled, so the handler stays quiet
  // under FRemplissage and Remplir calls MettreAJour itself once the grid is complete.
  connect(DBGridGL, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
    if (!FRemplissage) MettreAJour();
  });
  LabelReste = new QLabel(this);
  LabelReste->setObjectName("LabelReste");
  LabelMontantReste = new QLabel(this);
  LabelMontantReste->setObjectName("LabelMontantReste");
  ComboBoxPeriode = new QComboBox(this);
  ComboBoxPeriode->setObjectName("ComboBoxPeriode");
  // The position carries the meaning: Afficher and Recharger read index 1 as PeriodeN1 and index 0
  // as the current exercise. The items are added before the signal is connected, so the first
  // index change starts no reload.
  ComboBoxPeriode->addItems({"N", "N-1"});
  CheckBoxArreter = new QCheckBox(this);
  CheckBoxArreter->setObjectName("CheckBoxArreter");
  CheckBoxLettrees = new QCheckBox(QString::fromUtf8("&Afficher les écritures lettrées totalement"), this);
  CheckBoxLettrees->setObjectName("CheckBoxLettrees");
  connect(ComboBoxPeriode, &QComboBox::currentIndexChanged, this, [this](int) { Executer([this] { Recharger(); }); });
  connect(CheckBoxArreter, &QCheckBox::toggled, this, [this](bool) { Executer([this] { Recharger(); }); });
  connect(CheckBoxLettrees, &QCheckBox::toggled, this, [this](bool) { Executer([this] { Recharger(); }); });
  BitBtnVisuEcriture = new QPushButton("Visu Ecriture...", this);
  BitBtnVisuEcriture->setObjectName("BitBtnVisuEcriture");
  BitBtnVisuEcriture->setToolTip(QString::fromUtf8("Visualisation de l'écriture"));
  BitBtnContrepartie = new QPushButton("Contre&partie...", this);
  BitBtnContrepartie->setObjectName("BitBtnContrepartie");
  BitBtnContrepartie->setToolTip("Saisie d'une contrepartie");
  // Visibility is decided once, here, so both hooks have to be filled before the form is
  // constructed; a hook set later leaves its button hidden.
  BitBtnVisuEcriture->setVisible(static_cast<bool>(VoirEcriture));
  BitBtnContrepartie->setVisible(static_cast<bool>(SaisirContrepartie));
  connect(BitBtnVisuEcriture, &QPushButton::clicked, this, [this] {
    Executer([this] {
      const int i = DBGridGL->currentRow();
      if (!VoirEcriture || i < 0 || i >= static_cast<int>(FSelection.Lignes().size())) return;
      const TLigneFactureReglement& l = FSelection.Lignes()[static_cast<size_t>(i)];
      VoirEcriture(l.EcrCode, l.LeCode, FSelection.PeriodeN1);
    });
  });
  connect(BitBtnContrepartie, &QPushButton::clicked, this, [this] { Executer([this] { Contrepartie(); }); });
  BitBtnDelettrer = new QPushButton(QString::fromUtf8("&Délettrer"), this);
  BitBtnDelettrer->setObjectName("BitBtnDelettrer");
  BitBtnSelectionner = new QPushButton(QString::fromUtf8("&Sélectionner"), this);
  BitBtnSelectionner->setObjectName("BitBtnSelectionner");
  BitBtnValiderLettrer = new QPushButton("Valider et &lettrer", this);
  BitBtnValiderLettrer->setObjectName("BitBtnValiderLettrer");
  BitBtnValiderSansLettrer = new QPushButton("&Valider sans lettrer", this);
  BitBtnValiderSansLettrer->setObjectName("BitBtnValiderSansLettrer");
  BitBtnValiderSansLettrer->setDefault(true);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  // A Qt auto-default button takes over the Enter key as soon as it has the focus. With that
  // turned off for these six, Enter on one of them still goes to BitBtnValiderSansLettrer, the
  // default button.
  for (QPushButton* b : {BitBtnVisuEcriture, BitBtnContrepartie, BitBtnDelettrer, BitBtnSelectionner, BitBtnValiderLettrer,
                         BitBtnAnnuler})
    b->setAutoDefault(false);
  connect(BitBtnDelettrer, &QPushButton::clicked, this, [this] { Executer([this] { Delettrer(); }); });
  connect(BitBtnSelectionner, &QPushButton::clicked, this, [this] { Executer([this] { Selectionner(); }); });
  connect(BitBtnValiderLettrer, &QPushButton::clicked, this, [this] { Executer([this] { ValiderEtLettrer(); }); });
  connect(BitBtnValiderSansLettrer, &QPushButton::clicked, this, [this] { Executer([this] { ValiderSansLettrer(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
  MenuDelettrer = new QAction(QString::fromUtf8("Délettrer"), DBGridGL);
  MenuDelettrer->setObjectName("MenuDelettrer");
  MenuVisuEcriture = new QAction(QString::fromUtf8("Visu écriture..."), DBGridGL);
  MenuVisuEcriture->setObjectName("MenuVisuEcriture");
  MenuVisuEcriture->setVisible(static_cast<bool>(VoirEcriture));
  connect(MenuDelettrer, &QAction::triggered, this, [this] { Executer([this] { Delettrer(); }); });
  // Going through the button's click gives the menu the same row checks, and Qt ignores click() on
  // a disabled button.
  connect(MenuVisuEcriture, &QAction::triggered, BitBtnVisuEcriture, &QPushButton::click);
  DBGridGL->addAction(MenuDelettrer);
  DBGridGL->addAction(MenuVisuEcriture);
  DBGridGL->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(StaticTextCompte);
  principal->addWidget(DBGridGL, 1);
  auto* options = new QHBoxLayout;
  options->addWidget(LabelReste);
  options->addWidget(LabelMontantReste);
  options->addStretch();
  options->addWidget(new QLabel(QString::fromUtf8("Période :"), this));
  options->addWidget(ComboBoxPeriode);
  options->addWidget(CheckBoxArreter);
  options->addWidget(CheckBoxLettrees);
  principal->addLayout(options);
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnVisuEcriture, BitBtnDelettrer, BitBtnContrepartie, BitBtnSelectionner}) boutons->addWidget(b);
  boutons->addStretch();
  for (QPushButton* b : {BitBtnValiderLettrer, BitBtnValiderSansLettrer, BitBtnAnnuler}) boutons->addWidget(b);
  principal->addLayout(boutons);
  // A payment code without return line: the user may go and set it; the transfer is abandoned either way.
  FSelection.OuvrirParametrageTVA = [this](const std::string&) {
    TFormParamTVA parametrage(this);
    parametrage.ShowModal();
  };
  ApresCreation();
}

TFormTVAEcritureEncais::~TFormTVAEcritureEncais() = default;

std::function<void(int32_t, int32_t, bool)> TFormTVAEcritureEncais::VoirEcriture;
std::function<int32_t(const std::string&, Currency, TDateTime)> TFormTVAEcritureEncais::SaisirContrepartie;

void TFormTVAEcritureEncais::Contrepartie() {
  if (!SaisirContrepartie || FSelection.PeriodeN1) return;
  // For a stored settlement Reste() is already the amount left to distribute. In entry mode it is
  // shown as the total ticked, so the settlement's own Solde has to be brought in to obtain the
  // counterpart amount.
  const Currency montant = FSelection.ModeSaisie ? FSelection.Solde + FSelection.Reste() : FSelection.Reste();
  const int32_t ecriture = SaisirContrepartie(FSelection.CptCode, montant, FSelection.DateEcr);
  // Zero or less means that nothing was posted: the lines, the ticks and the cursor stay as they
  // were.
  if (ecriture <= 0) return;
  // The entry just posted is not among the loaded lines until this reload, so the search below
  // depends on it.
  FSelection.Recharger();
  // The new entry's lines are ticked, the cursor on its last one.
  const auto& lignes = FSelection.Lignes();
  int derniere = -1;
  for (size_t i = 0; i < lignes.size(); ++i)
    if (lignes[i].EcrCode == ecriture) {
      // Basculer inverts the tick, and it does so for a whole entry. With two lines of the new
      // entry at rows 4 and 5, the call at row 4 ticks both; without the Cochee test the call at
      // row 5 would untick both again.
      if (!FSelection.Cochee(i)) FSelection.Basculer(i);
      derniere = static_cast<int>(i);
    }
  Remplir();
  if (derniere >= 0) DBGridGL->setCurrentCell(derniere, cfDate);
}

// Copies the settlement into FSelection before Afficher, which works from these fields alone and
// takes a negative LeCode as entry mode. Called directly, it leaves FGenerateur null, so
// ValiderEtLettrer letters through FSelection or leaves the lettering to the caller.
bool TFormTVAEcritureEncais::AfficherFeuille(int32_t LeCode, TDateTime DateEcr, char Monnaie, const std::string& CptCode,
                                             Currency Solde, TTypeTVAEncaissDecaiss) {
  FSelection.LeCode = LeCode;
  FSelection.DateEcr = DateEcr;
  FSelection.Monnaie = Monnaie;
  FSelection.CptCode = CptCode;
  FSelection.Solde = Solde;
  return Afficher();
}

bool TFormTVAEcritureEncais::AfficherFeuille(IGenererEcriture& GenererEcriture, int32_t IndiceLigne,
                                             TTypeTVAEncaissDecaiss Type) {
  // Clears FGenerateur on each way out, exceptions included. The generator belongs to the caller
  // and the form outlives the call, so a pointer left behind would send a later confirmation to a
  // generator that may no longer exist.
  struct TOublier {
    IGenererEcriture*& Generateur;
    ~TOublier() { Generateur = nullptr; }
  } oublier{FGenerateur};
  FGenerateur = &GenererEcriture;
  const TEcriture e = GenererEcriture.GetEcriture();
  const TLigneEcriture l = GenererEcriture.LLignes(IndiceLigne);
  // The entry holds the year and month and the line only the day: 2024, 3 and 15 give 15/03/2024.
  const TDateTime date = EncodeDate(e.ECR_ANNEE, e.ECR_MOIS, l.LE_JOUR);
  const char monnaie = e.ECR_MON == '\0' ? MonnaieDossier() : e.ECR_MON;
  // Any negative code is brought to -1, so a line numbered -7 in the generator opens in entry
  // mode; 0 and above count as stored. The balance comes from the debit and credit in the original
  // currency, at the line's date.
  return AfficherFeuille(l.LE_CODE < 0 ? -1 : l.LE_CODE, date, monnaie, l.CPT_CODE,
                         MontantReglementTVA(l.CPT_CODE, monnaie, l.LE_DEB_ORG, l.LE_CRE_ORG, date), Type);
}

// Common end of both overloads. False covers two outcomes, no line to show and a window left
// without OK, and only the first displays a message.
bool TFormTVAEcritureEncais::Afficher() {
  FSelection.ModeSaisie = FSelection.LeCode < 0;
  FSelection.GestionMultiReglt = false;
  if (FSelection.ModeSaisie) CreerTableTVARepart();
  LabelReste->setText(QString::fromUtf8(FSelection.ModeSaisie ? "Total sélectionné" : "TTC restant à ventiler"));
  // The form serves one call after another, so the lettering results of the previous settlement
  // are cleared before the window opens.
  FaireLettrage = LetPartielEffectue = false;
  LetPartielCode.clear();
  // Partial lettering takes both a balance other than zero and the permission given by
  // LettragePartielAutorise. The answer is kept for ValiderEtLettrer, which reports it and passes
  // it to the generator.
  FSelection.LetPartielAutorise = FSelection.Solde != Currency() && LettragePartielAutorise();
  StaticTextCompte->setText(Q8(Trim(FSelection.CptCode) + " - " + LibelleCompte(Trim(FSelection.CptCode))));
  CheckBoxArreter->setText(Q8(Format("A&rrêter les écritures au %s", FormatDateTime("dd/mm/yyyy", FSelection.DateEcr))));
  if (!FSelection.Charger()) {
    KelMessageDlg::Afficher("Il n'y a aucune écriture à afficher", mtInformation, mbOKSeul);
    return false;
  }
  // Each setter below fires the signal that leads to Recharger, which copies all three boxes back
  // into FSelection. Without the flag, changing the period would overwrite ArreterADate and
  // AfficherLettrees with the boxes' old states before they were displayed.
  FRemplissage = true;
  ComboBoxPeriode->setEnabled(FSelection.PeriodeModifiable());
  ComboBoxPeriode->setCurrentIndex(FSelection.PeriodeN1 ? 1 : 0);
  CheckBoxArreter->setChecked(FSelection.ArreterADate);
  CheckBoxLettrees->setChecked(FSelection.AfficherLettrees);
  FRemplissage = false;
  Remplir();
  DBGridGL->setFocus();
  return ExecuterModal(*this) == mrOk;
}

void TFormTVAEcritureEncais::Recharger() {
  if (FRemplissage) return;
  FSelection.PeriodeN1 = ComboBoxPeriode->currentIndex() == 1;
  FSelection.ArreterADate = CheckBoxArreter->isChecked();
  FSelection.AfficherLettrees = CheckBoxLettrees->isChecked();
  // Read before the reload, while the grid row and Lignes() still match.
  const int32_t courante = LeCodeCourant();
  FSelection.Recharger();
  Remplir(courante);
}

// Gives -1 when no row is current or the row lies beyond the lines, which Remplir takes as "keep
// the row number".
int32_t TFormTVAEcritureEncais::LeCodeCourant() const {
  const int i = DBGridGL->currentRow();
  return i >= 0 && i < static_cast<int>(FSelection.Lignes().size()) ? FSelection.Lignes()[static_cast<size_t>(i)].LeCode : -1;
}

// Redraws the whole grid from FSelection. Suppose the cursor is on row 7 at line code 512: given
// 512, it follows that line to row 2 after a sort, or goes to row 0 if the line is gone. Given -1
// it stays on row 7, or goes to row 0 when fewer than eight rows remain.
void TFormTVAEcritureEncais::Remplir(int32_t LeCodeCourant) {
  int courante = DBGridGL->currentRow();
  if (LeCodeCourant >= 0) {
    courante = 0;
    for (size_t i = 0; i < FSelection.Lignes().size(); ++i)
      if (FSelection.Lignes()[i].LeCode == LeCodeCourant) courante = static_cast<int>(i);
  }
  // The sort column's title in bold, followed by ">" ascending or "<" descending.
  for (int c = 0; c < DBGridGL->columnCount() && c < static_cast<int>(FTitres.size()); ++c) {
    QTableWidgetItem* titre = DBGridGL->horizontalHeaderItem(c);
    const bool tri = c == FSelection.ColonneTri;
    titre->setText(tri ? FTitres[static_cast<size_t>(c)] + (FSelection.TriCroissant ? " >" : " <") : FTitres[static_cast<size_t>(c)]);
    QFont police = titre->font();
    police.setBold(tri);
    titre->setFont(police);
  }
  FRemplissage = true;
  const auto& lignes = FSelection.Lignes();
  DBGridGL->setRowCount(static_cast<int>(lignes.size()));
  // The archive has no date limit: its box is greyed in N-1.
  CheckBoxArreter->setEnabled(!FSelection.PeriodeN1);
  const QColor fond = FSelection.PeriodeN1 ? QColor(0xE2, 0xE2, 0xE2) : QColor(Qt::white);
  for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
    const TLigneFactureReglement& l = lignes[static_cast<size_t>(i)];
    const QString textes[] = {Q8(FormatDateTime("dd/mm/yyyy", l.Date)), Q8(l.Journal), Q8(Trim(l.Piece)), Q8(Trim(l.Libelle)),
                              Montant(l.Debit), FSelection.Cochee(static_cast<size_t>(i)) ? "X" : "", Q8(l.LettrageAffiche()),
                              Montant(l.Credit), Montant(l.SoldeCum), QString(QChar(l.Monnaie)), Montant(l.DebitOrg),
                              Montant(l.CreditOrg)};
    for (int c = 0; c < 12; ++c) {
      // The table owns its items and deletes the one that setItem replaces, so refilling leaks
      // nothing. Colours belong to the item and are therefore set again each time.
      auto* item = new QTableWidgetItem(textes[c]);
      item->setBackground(fond);
      if (c == cfLettrage) item->setForeground(l.LettragePartiel ? QColor(Qt::red) : QColor(Qt::darkGreen));
      DBGridGL->setItem(i, c, item);
    }
  }
  if (!lignes.empty()) DBGridGL->setCurrentCell(courante >= 0 && courante < DBGridGL->rowCount() ? courante : 0, cfDate);
  FRemplissage = false;
  LabelMontantReste->setText(Montant(FSelection.Reste()));
  // Needed even when the current row has not moved, since ticks, lettering and the remainder also
  // decide which buttons are enabled.
  MettreAJour();
}

// Derives the state of the buttons from the current row, the ticks and the period. In the prior
// exercise lettering, unlettering and the counterpart are off, while confirming without lettering
// stays possible once something is ticked.
void TFormTVAEcritureEncais::MettreAJour() {
  const auto& lignes = FSelection.Lignes();
  const int i = DBGridGL->currentRow();
  const bool ligne = i >= 0 && i < static_cast<int>(lignes.size());
  const bool lettree = ligne && !lignes[static_cast<size_t>(i)].Lettrage.empty();
  const bool n = !FSelection.PeriodeN1;
  const bool lettrable = FSelection.CompteLettrable();
  const bool coche = !FSelection.Cochees().empty();
  BitBtnSelectionner->setEnabled(ligne && !lettree);
  BitBtnVisuEcriture->setEnabled(!lignes.empty());
  BitBtnContrepartie->setEnabled(n && FSelection.Reste() != Currency());
  BitBtnDelettrer->setEnabled(ligne && lettree && n && lettrable);
  MenuDelettrer->setEnabled(BitBtnDelettrer->isEnabled());
  MenuVisuEcriture->setEnabled(!lignes.empty());
  // A remainder blocks lettering only for a stored settlement without permission for partial
  // lettering. With 20.00 left in that case, confirming without lettering is the one confirm
  // button enabled; with 0.00 left both are, if the account can be lettered.
  BitBtnValiderLettrer->setEnabled(!lignes.empty() && n && lettrable && coche &&
                                   (FSelection.Reste() == Currency() || FSelection.ModeSaisie || LettragePartielAutorise()));
  BitBtnValiderSansLettrer->setEnabled(!lignes.empty() && coche);
}

void TFormTVAEcritureEncais::Selectionner() {
  const int i = DBGridGL->currentRow();
  if (i < 0) return;
  // One toggle can change several lines as well as the remainder, so the whole grid is redrawn and
  // not just this row.
  FSelection.Basculer(static_cast<size_t>(i));
  Remplir();
}

void TFormTVAEcritureEncais::Delettrer() {
  const int i = DBGridGL->currentRow();
  if (i < 0 || i >= static_cast<int>(FSelection.Lignes().size())) return;
  // A copy and not a reference, because FSelection.Delettrer still needs the code while it works
  // on the lines it was read from.
  const std::string code = FSelection.Lignes()[static_cast<size_t>(i)].Lettrage;
  if (code.empty()) return;
  if (KelMessageDlg::Afficher(Format("Etes-vous sûr de vouloir délettrer le groupe %s ?", code), mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  FSelection.Delettrer(code);
  FSelection.Recharger();
  Remplir();
}

// Runs the VAT transfer and tells whether it went through. DerLettrage goes to FSelection.Valider,
// so the confirm methods have to set or clear it before they call this.
bool TFormTVAEcritureEncais::Transferer() {
  SoldeLigneSel = FSelection.SoldeLigneSel();
  // Behind its wait window: a failure is shown there and ends the transfer.
  TAttente attente("AttenteTransfert");
  attente.SetTexte("Transfert en cours...");
  // The maximum is the number of lines listed, so the bar stops short of its end when Valider
  // reports fewer codes than that.
  attente.SetValeurMax(static_cast<int>(FSelection.Lignes().size()));
  // Stays false unless Valider returns true, so a transfer that breaks off inside the wait window
  // counts as failed and the selection window stays open.
  bool fait = false;
  attente.SurTraitement = [this, &attente, &fait](TAttente*) {
    int position = 0;
    fait = FSelection.Valider(DerLettrage, NumPieceLigne, LibelleLigne, [&attente, &position](int32_t Code) {
      attente.SetTexte(Format("Transfert en cours. %d", Code));
      attente.SetPosition(++position);
    });
  };
  attente.Executer();
  return fait;
}

void TFormTVAEcritureEncais::ValiderEtLettrer() {
  std::string partiel;
  // An empty answer means that lettering may go on, with the partial code in partiel. A refusal is
  // shown before any result field is touched, and the user can change the ticks.
  const std::string refus = FSelection.ControlerLettrage(partiel);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  FaireLettrage = true;
  LetPartielEffectue = FSelection.LetPartielAutorise;
  LetPartielCode = partiel;
  // The generator that holds the settlement line queues the lettering; in entry mode (the line not stored yet) the
  // ticked lines are dated as the grid's current line, and without a generator the entry form letters once stored.
  if (!FSelection.ModeSaisie && FGenerateur != nullptr) {
    DerLettrage = FGenerateur->AjouterLettrage(Trim(FSelection.CptCode), FSelection.DatesLettrage(FSelection.LeCode), partiel,
                                               FSelection.LetPartielAutorise);
  } else if (!FSelection.ModeSaisie) {
    // The one branch that letters at once. It comes before Transferer because the resulting code
    // is handed to Valider.
    DerLettrage = FSelection.Lettrer(FSelection.LeCode, partiel);
  } else if (FGenerateur != nullptr) {
    const int i = DBGridGL->currentRow();
    const TDateTime date = i >= 0 && i < static_cast<int>(FSelection.Lignes().size()) ? FSelection.Lignes()[static_cast<size_t>(i)].Date
                                                                                      : FSelection.DateEcr;
    TDictionnaireLeCodeDateLet lignes;
    for (int32_t c : FSelection.CocheesN()) lignes[c] = date;
    DerLettrage = FGenerateur->AjouterLettrage(Trim(FSelection.CptCode), lignes, partiel, FSelection.LetPartielAutorise);
  } else {
    // No lettering exists yet in this case, and a code left from an earlier confirmation must not
    // reach Valider.
    DerLettrage.clear();
  }
  if (Transferer()) accept();
}

void TFormTVAEcritureEncais::ValiderSansLettrer() {
  // An earlier attempt with lettering may have filled these fields and then failed in its
  // transfer, so they are cleared again here and not only in Afficher.
  FaireLettrage = LetPartielEffectue = false;
  LetPartielCode.clear();
  DerLettrage.clear();
  if (Transferer()) accept();
}

// Relies on the ticks still held in FSelection after the window has closed, so it has to be called
// before the next AfficherFeuille, which loads another settlement.
void TFormTVAEcritureEncais::Lettrer(int32_t LeCode, const std::string& LettrePartiel) {
  DerLettrage = FSelection.Lettrer(LeCode, LettrePartiel);
}

bool TFormTVAEcritureEncais::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == DBGridGL && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    Executer([this] {
      // The row is noted first because Selectionner refills the grid. Space on row 3 toggles it
      // and moves to row 4, so repeated presses work down the list; on the last row the cursor
      // stays.
      const int i = DBGridGL->currentRow();
      Selectionner();
      if (i >= 0 && i + 1 < DBGridGL->rowCount()) DBGridGL->setCurrentCell(i + 1, cfDate);
    });
    // Reports the key as handled, so the table does not apply its own action for the space bar as
    // well.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

}  // namespace kel
