// "Récapitulation des relances" (see F_RecapRelance.h).
#include "accounting/ledgers/reminders/qt/F_RecapRelance.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "accounting/ledgers/reminders/EnregRelance.h"
#include "accounting/ledgers/reminders/EnvoiMailRelance.h"
#include "accounting/ledgers/reminders/ImpressionRelanceVRE.h"
#include "accounting/ledgers/reminders/qt/AttenteRelance.h"
#include "accounting/ledgers/reminders/qt/F_AnnotationsRelances.h"
#include "accounting/ledgers/reminders/qt/F_DetailRelance.h"
#include "accounting/ledgers/reminders/qt/F_EnregRelance.h"
#include "accounting/ledgers/reminders/qt/F_ErreursRelance.h"
#include "accounting/ledgers/reminders/qt/PlateformeRelance.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/MasqueDocument.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_Composants.h"
#include "reports/U_KELMail.h"
#include "reports/U_MoteurImpression.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"

namespace kel {

namespace {

// Shows the accounts chosen for a reminder and prints, previews, e-mails or saves their letters.
// Each tick in the grid is mirrored in TMP_RELANCE.CPT_SELECT, because the e-mail and saving runs
// take their accounts from the table and not from the grid. PreparerLettres copies the selection
// and the options into FLettres before a run. The letters then come either from the built-in
// report or, when EditerRelancesVRE says so, from layout files set up by PreparerVRE. After a
// follow-up, VerifCompte brings the new level back into the table and the grid.
constexpr int ColCoche = 0, ColNiveau = 1, ColCompte = 2, ColLibelle = 3, ColMontant = 4, ColARelancer = 5, ColNote = 6, ColDetail = 7;
const char* const AucunCompte = "Aucun compte n'est sélectionné.";
const char* const TiersAbsents =
    "Les renseignements tiers pour le(s) compte(s) sélectionnés étant absents, \ril est impossible d'éditer.";

// Returns void so that the void handlers can warn and leave in one statement.
void AvertirRecap(const std::string& Message) { AfficherMessage(Message, mtWarning, mbOKSeul); }
QString QRecap(const std::string& Texte) { return QString::fromStdString(Texte); }
const KELValSQL& JetRecap() { return KELValSQLJet::Instance(); }

}  // namespace

TFormRecapRelance::~TFormRecapRelance() = default;

TFormRecapRelance::TFormRecapRelance(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormRecapRelance");
  setWindowTitle("Récapitulation des relances");
  // The clock handed to both the follow-up and the layout letters, so that a single replacement
  // changes the date for both.
  Maintenant = [] { return Now(); };
  // Default preview for the recap report and the letters alike, hence the test below on which of
  // the two was shown.
  Apercu = [this](TQuickRep& Rapport) {
    TFicheBDDEdition edition(this);
    edition.FctCode = "CERE";
    ChargerCodeMasque(edition.MasqueDocument());
    edition.DefinirQuickRep(Rapport);
    edition.PrevisualiserModal();
    // The letters filed in the document store from their preview: their notes take the document's id.
    if (&Rapport == &FLettres.QuickRep() && edition.IdentifiantGedEdition > 0)
      FLettres.IdentifiantGedEdition = edition.IdentifiantGedEdition;
  };
  ApercuVRE = [](TPrevisualisation& Prev) { Prev.Previsualiser(); };
  // A factory and not a store: the saving window and PreparerVRE each ask for their own when they
  // need it.
  CreerGED = [] { return CreerGEDRelancePlateforme(); };
  // The picture of a letter's line that has documents in the store.
  if (const QImage image = QIcon(":/images/KEL_GED.svg").pixmap(16, 16).toImage(); !image.isNull()) {
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    // The length is passed because PNG data contains zero bytes, at which a plain C string
    // assignment would stop.
    FLettres.ImageGED.assign(png.constData(), static_cast<size_t>(png.size()));
  }

  AdvColumnGrid = new QTableWidget(0, 8);
  AdvColumnGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  AdvColumnGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  AdvColumnGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  AdvColumnGrid->setTabKeyNavigation(false);
  AdvColumnGrid->verticalHeader()->hide();
  AdvColumnGrid->verticalHeader()->setDefaultSectionSize(40);
  AdvColumnGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  for (const auto& [col, l] : std::vector<std::pair<int, int>>{{0, 25}, {1, 52}, {2, 80}, {3, 408}, {4, 110}, {5, 80}, {6, 64}, {7, 64}})
    AdvColumnGrid->setColumnWidth(col, l);
  AdvColumnGrid->setHorizontalHeaderLabels({"", "Niveau", "Compte", "Intitulé", "Montant", "A relancer", "Note", "Détail"});
  // Lets eventFilter decide on the keys before the grid handles them.
  AdvColumnGrid->installEventFilter(this);
  connect(AdvColumnGrid, &QTableWidget::cellClicked, this, &TFormRecapRelance::ClicCellule);

  BitBtnRecapRelances = new QPushButton("Ed. récap.");
  BitBtnOk = new QPushButton("Ed. relances");
  BitBtnOk->setDefault(true);
  BitBtnSelectTout = new QPushButton("&Sélect.tout");
  BitBtnDeselectTout = new QPushButton("&Désélect. tout");
  CheckBoxIncrementer = new QCheckBox(" Incrémenter");
  CheckBoxIncrementer->setChecked(true);
  CheckBoxDate = new QCheckBox("Date ");
  CheckBoxDate->setChecked(true);
  ButtonEnvoiMail = new QPushButton("Envoi par mail");
  BitBtnEnregTiers = new QPushButton("Edition par tiers");
  connect(BitBtnEnregTiers, &QPushButton::clicked, this, &TFormRecapRelance::BitBtnEnregTiersClick);
  CheckBoxMailAuto = new QCheckBox("Mail auto.");
  connect(ButtonEnvoiMail, &QPushButton::clicked, this, &TFormRecapRelance::ButtonEnvoiMailClick);
  BitBtnAnnuler = new QPushButton("&Fermer");
  connect(BitBtnOk, &QPushButton::clicked, this, &TFormRecapRelance::BitBtnOkClick);
  connect(BitBtnSelectTout, &QPushButton::clicked, this, [this] { ToutCocher(true); });
  connect(BitBtnDeselectTout, &QPushButton::clicked, this, [this] { ToutCocher(false); });
  // Escape pressed in the grid also ends up here, through eventFilter.
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    AdvColumnGrid->setRowCount(0);
    reject();
  });
  connect(BitBtnRecapRelances, &QPushButton::clicked, this, &TFormRecapRelance::BitBtnRecapRelancesClick);

  auto* droite = new QVBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnRecapRelances, BitBtnOk, BitBtnEnregTiers, ButtonEnvoiMail, BitBtnSelectTout,
                                                   BitBtnDeselectTout, CheckBoxIncrementer, CheckBoxDate, CheckBoxMailAuto})
    droite->addWidget(w);
  droite->addStretch();
  droite->addWidget(BitBtnAnnuler);
  auto* page = new QHBoxLayout(this);
  page->addWidget(AdvColumnGrid, 1);
  page->addLayout(droite);
  resize(1000, 420);
}

void TFormRecapRelance::Remplir(const TSelectionRelance& Selection) {
  FParametres = Selection.Parametres;
  FDelai = Selection.DelaiApplique;
  FMontantMini = Selection.MontantMinimal;
  // The code is looked up only when the entries are kept in their own currency; otherwise it stays
  // empty and one of the two other titles is used.
  const std::string code = FParametres.DeviseEcritures ? TRelances::TrouverCodeDevise(FParametres.LibelleDevise) : std::string();
  if (!code.empty())
    setWindowTitle(QRecap(Format("Récapitulation des relances (écritures saisies en %s)", code)));
  else
    setWindowTitle(MultiDevise() ? "Récapitulation des relances (toutes devises converties en euros)" : "Récapitulation des relances");
  // Holds back the grid's signals until the method returns, so that filling it sets off no
  // handler.
  const QSignalBlocker bloque(AdvColumnGrid);
  AdvColumnGrid->setRowCount(0);
  QStringList titres;
  for (const std::string& t : Selection.EnTetesRecap()) titres << QRecap(t);
  AdvColumnGrid->setHorizontalHeaderLabels(titres);
  AdvColumnGrid->setRowCount(static_cast<int>(Selection.Recap.size()));
  int r = 0;
  for (const TLigneRecapRelance& l : Selection.Recap) {
    auto item = [this, r](int Col, const std::string& Texte) {
      auto* i = new QTableWidgetItem(QRecap(Texte));
      // The items are not user-checkable, so Qt does not change a tick by itself: ClicCellule does
      // it and keeps the table in step.
      i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      AdvColumnGrid->setItem(r, Col, i);
      return i;
    };
    // Sets the grid only; TMP_RELANCE is not written while filling.
    item(ColCoche, "")->setCheckState(l.ARelancer ? Qt::Checked : Qt::Unchecked);
    QTableWidgetItem* niveau = item(ColNiveau, l.Niveau);
    niveau->setTextAlignment(Qt::AlignCenter);
    niveau->setForeground(Qt::red);
    // The code is put in untrimmed, as given: Cocher, VerifCompte and the e-mail run look rows up
    // by this exact text.
    item(ColCompte, l.Compte);
    item(ColLibelle, Trim(l.Intitule));
    // Both amount columns receive the same balance.
    for (int c : {ColMontant, ColARelancer}) item(c, KELFormater::Nombre(l.Solde, ktcMonnetaire))->setForeground(Qt::blue);
    item(ColNote, "...")->setTextAlignment(Qt::AlignCenter);
    item(ColDetail, "...")->setTextAlignment(Qt::AlignCenter);
    ++r;
  }
  if (r > 0) AdvColumnGrid->setCurrentCell(0, ColARelancer);
}

// Reads the ticks of the grid, not the table, and is the first test of every edition button.
bool TFormRecapRelance::VerifCheck() const {
  for (int r = 0; r < AdvColumnGrid->rowCount(); ++r)
    if (AdvColumnGrid->item(r, ColCoche) != nullptr && AdvColumnGrid->item(r, ColCoche)->checkState() == Qt::Checked) return true;
  return false;
}

// Changes the grid and the table together. All the rows of the account in TMP_RELANCE follow,
// since an account may have one per entry.
void TFormRecapRelance::Cocher(int Ligne, bool Selection) {
  QTableWidgetItem* c = AdvColumnGrid->item(Ligne, ColCoche);
  QTableWidgetItem* compte = AdvColumnGrid->item(Ligne, ColCompte);
  if (c == nullptr || compte == nullptr) return;
  c->setCheckState(Selection ? Qt::Checked : Qt::Unchecked);
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_RELANCE SET CPT_SELECT = " + JetRecap().Booleen(Selection) +
                                                               " WHERE CPT_CODE = " + JetRecap().Texte(compte->text().toStdString()));
}

// The statement has no WHERE clause, so a single update covers the whole table instead of one per
// account.
void TFormRecapRelance::ToutCocher(bool Selection) {
  for (int r = 0; r < AdvColumnGrid->rowCount(); ++r)
    if (QTableWidgetItem* c = AdvColumnGrid->item(r, ColCoche)) c->setCheckState(Selection ? Qt::Checked : Qt::Unchecked);
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_RELANCE SET CPT_SELECT = " + JetRecap().Booleen(Selection));
}

// Repaints the chosen row, then acts according to the column: tick, annotations or detail. The
// other columns only select.
void TFormRecapRelance::ClicCellule(int Ligne, int Colonne) {
  const QColor choisie(0xB6, 0xCB, 0xEA);
  for (int r = 0; r < AdvColumnGrid->rowCount(); ++r)
    for (int c = 0; c < AdvColumnGrid->columnCount(); ++c)
      if (QTableWidgetItem* i = AdvColumnGrid->item(r, c)) i->setBackground(r == Ligne ? QBrush(choisie) : QBrush());
  QTableWidgetItem* compte = AdvColumnGrid->item(Ligne, ColCompte);
  if (Colonne == ColCoche) {
    QTableWidgetItem* c = AdvColumnGrid->item(Ligne, ColCoche);
    // Inverts the present state, which is still the one from before the click because Qt has not
    // touched it.
    if (c != nullptr) Cocher(Ligne, c->checkState() != Qt::Checked);
  } else if (Colonne == ColNote && compte != nullptr) {
    // The window is made at the first use and then reused; it works on the same FLettres as the
    // editions.
    if (!FAnnotations) FAnnotations = std::make_unique<TFormAnnotationsRelances>(FLettres, this);
    try {
      FAnnotations->AfficherFeuille(compte->text().toStdString());
    } catch (const EGestion& e) {
      // A business error is shown and the recap stays usable; other exceptions are passed on.
      AfficherMessage(e.what(), mtError, mbOKSeul);
    }
  } else if (Colonne == ColDetail && compte != nullptr) {
    if (!FDetail) FDetail = std::make_unique<TFormDetailRelance>(AdvColumnGrid, this);
    FDetail->AfficherFeuille(compte->text().toStdString());
  }
  // Whatever column was clicked, the current cell ends in the same one, so the keyboard always
  // moves on from there.
  AdvColumnGrid->setCurrentCell(Ligne, ColARelancer);
}

bool TFormRecapRelance::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet != AdvColumnGrid || Event->type() != QEvent::KeyPress) return QDialog::eventFilter(Objet, Event);
  // The grid is never edited: the space bar goes to the next account, every other key is dropped, but Escape,
  // which is "&Fermer" (the window's cancel button), and Tab, which leaves the grid.
  const int touche = static_cast<QKeyEvent*>(Event)->key();
  if (touche == Qt::Key_Escape) {
    // Goes through the button so that Escape empties the grid too, which a plain reject would not
    // do.
    BitBtnAnnuler->click();
    return true;
  }
  if (touche == Qt::Key_Tab || touche == Qt::Key_Backtab) return QDialog::eventFilter(Objet, Event);
  // Nothing happens on the last row: with 5 rows and row 4 current, 5 < 5 is false.
  if (touche == Qt::Key_Space && AdvColumnGrid->currentRow() + 1 < AdvColumnGrid->rowCount())
    AdvColumnGrid->setCurrentCell(AdvColumnGrid->currentRow() + 1, AdvColumnGrid->currentColumn());
  return true;
}

// The label column takes the width the others leave. With the widths set in the constructor they
// use 475, so a grid 900 wide gives 900 - 475 - 20 = 405. It does not go below 64.
void TFormRecapRelance::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  int autres = 0;
  for (int c = 0; c < AdvColumnGrid->columnCount(); ++c)
    if (c != ColLibelle) autres += AdvColumnGrid->columnWidth(c);
  AdvColumnGrid->setColumnWidth(ColLibelle, std::max(64, AdvColumnGrid->width() - autres - 20));
}

// Reads the account's level back from COMPTE and copies it into TMP_RELANCE and the grid. Callers
// run it after a follow-up, once the stored level is final.
void TFormRecapRelance::VerifCompte(const std::string& Compte) {
  std::string niveau = Trim(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", Compte, "CPT_NIV_REL"));
  int32_t n = 0;
  // A level that is empty, not a number or zero counts as 1: "" and "0" both show "1", while "3"
  // stays 3.
  if (!TryStrToInt(niveau, n) || n == 0) niveau = "1", n = 1;
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      "UPDATE TMP_RELANCE SET NIV_REL = " + std::to_string(n) + " WHERE CPT_CODE = " + JetRecap().Texte(Compte));
  // Goes through every row without stopping at the first match; an account missing from the grid
  // is simply not found.
  for (int r = 0; r < AdvColumnGrid->rowCount(); ++r)
    if (AdvColumnGrid->item(r, ColCompte) != nullptr && AdvColumnGrid->item(r, ColCompte)->text().toStdString() == Compte)
      AdvColumnGrid->item(r, ColNiveau)->setText(QRecap(niveau));
}

// The sign printed on the layout letters. No code, or the code "E", gives the euro sign; another
// code is used as it stands.
std::string TFormRecapRelance::Monnaie() const {
  std::string m = FParametres.DeviseEcritures ? TRelances::TrouverCodeDevise(FParametres.LibelleDevise) : std::string();
  return m.empty() || m == "E" ? "€" : m;
}

// Copies the selection and the present state of the check boxes into the letters object. It has to
// run before each edition, because the user may have changed "Incrémenter" or "Date" since the
// last one.
void TFormRecapRelance::PreparerLettres() {
  FLettres.Entete = EnteteDossier();
  TSuiviRelance& s = FLettres.Suivi;
  // The default for printing. The e-mail and saving runs replace it with prMail, so they must do
  // so after this call.
  s.Provenance = prEdition;
  s.Delai = FDelai;
  s.DateFin = FParametres.DateFin;
  s.DateFinSaisie = DateToStr(FParametres.DateFin);
  s.Incrementer = CheckBoxIncrementer->isChecked();
  s.ChoixDevise = FParametres.DeviseEcritures;
  s.ItemDevise = FParametres.LibelleDevise;
  s.Aujourdhui = Maintenant;
  FLettres.MontantMini = FMontantMini;
  FLettres.Reference = FParametres.Reference;
  FLettres.DateDuJour = CheckBoxDate->isChecked();
  FLettres.GestionEcheances = GestionEcheancesActive();
  // The callback uses this window; FLettres is one of its members, so it does not outlive it.
  FLettres.VerifCompte = [this](const std::string& Compte) { VerifCompte(Compte); };
}

void TFormRecapRelance::BitBtnRecapRelancesClick() {
  if (!VerifCheck()) return AvertirRecap(AucunCompte);
  FRecapRapport.Parametres = FParametres;
  FRecapRapport.MontantMini = FMontantMini;
  // Counted once the report has its criteria. Ticks exist at this point, so zero accounts points
  // to missing third party data.
  if (FRecapRapport.NbComptes() == 0) return AvertirRecap(TiersAbsents);
  Apercu(FRecapRapport.QuickRep());
}

void TFormRecapRelance::BitBtnOkClick() {
  if (!VerifCheck()) return AvertirRecap(AucunCompte);
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // The filter of the letters is a bare condition, so the keyword is added here. It is tested
  // before anything is prepared, to avoid previewing an empty edition.
  if (!KELBdd::ExisteClause(temp, "TMP_RELANCE", "WHERE " + FLettres.Filtre)) return AvertirRecap(TiersAbsents);
  PreparerLettres();
  // Chooses the way: rvreNon uses the built-in report, another value the layout files of that
  // origin.
  const TRelancesVRE origine = FRelances.EditerRelancesVRE();
  FRelancesVRE = origine;
  if (origine == rvreNon) {
    FLettres.ApresApercu();
    Apercu(FLettres.QuickRep());
  } else {
    // Lets ApresImpressionVRE write the follow-up once the user prints. LettreVREEnPDF turns it
    // off, so it has to be set again at each preview.
    FIncrementerNivRel = true;
    AttendreRelance("Patientez", "Traitement en cours...", [this, origine](TAttente&) { EditionVRE(origine); });
  }
  // Comes after the preview, since the id of a letter filed from it is known only once it has
  // closed.
  FLettres.RenseignerDocGed();
}

// Gives the letterhead of the open dossier with its dynamic fields replaced.
std::string TFormRecapRelance::EnteteDossier() const {
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_ENTETE FROM DOSSIER WHERE CAB_CODE = " +
                                                                        JetRecap().Texte(CodeCabinetEnCours()) + " AND DOS_CODE = " +
                                                                        JetRecap().Texte(CodeDossierEnCours()));
  // A missing dossier or a null field gives an empty text. Zero characters at the end of the
  // stored text are cut before the fields are replaced, so that "Cabinet" followed by two of them
  // becomes plain "Cabinet".
  std::string entete = d->Eof() || d->FieldByName("DOS_ENTETE").IsNull() ? std::string() : d->FieldByName("DOS_ENTETE").AsString();
  while (!entete.empty() && entete.back() == '\0') entete.pop_back();
  return RemplacerChampsDynamiques(entete);
}

// Speaks of the last letter set up by PreparerVRE and is false before the first one, so it must be
// asked right after the letter concerned.
bool TFormRecapRelance::CompteAvecDocLie() const { return FVRE && FVRE->CompteAvecDocLie(); }

void TFormRecapRelance::ChargerCodeMasque(TMasqueDocument& Masque) const { ChargerCodeMasqueRelance(Masque, FParametres, FMontantMini); }

bool TFormRecapRelance::EnvoyerMail(const std::string& Adresse, const std::string& Sujet, const std::string& Corps,
                                    const std::string& Fichier) {
  // "Mail auto." sends through the user's own mail server; otherwise the desktop mail client composes the
  // e-mail, and it counts as sent only when the client says so.
  if (CheckBoxMailAuto->isChecked()) {
    const TStringList fichiers{Fichier};
    std::string erreur;
    // A refused sending is thrown with the server's text, so that the caller can show it and leave
    // the account ticked.
    if (!TKELMail::EnvoyerSMTP(Adresse, Sujet, Corps, &fichiers, false, &erreur)) throw EGestion(erreur);
    return true;
  }
  return EnvoyerEmail(Adresse, Sujet, Corps, false, Fichier);
}

// Made once and kept, so its state lasts between openings. The unique_ptr member is destroyed
// before the QDialog base, which then no longer finds the window among its children.
TFormEnregRelance& TFormRecapRelance::Enreg() {
  if (!FEnreg) FEnreg = std::make_unique<TFormEnregRelance>(*this, this);
  return *FEnreg;
}

void TFormRecapRelance::BitBtnEnregTiersClick() {
  if (!VerifCheck()) return AvertirRecap(AucunCompte);
  Enreg().AfficherFeuille();
}

void TFormRecapRelance::ButtonEnvoiMailClick() {
  if (!VerifCheck()) return AvertirRecap(AucunCompte);
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  const std::string vrai = JetRecap().Booleen(true);
  // Checks the table as well as the grid: a ticked row with no line in TMP_RELANCE has no letter
  // to send.
  if (!KELBdd::ExisteClause(temp, "TMP_RELANCE", "WHERE CPT_SELECT = " + vrai)) return AvertirRecap(TiersAbsents);
  std::string filtreErreurs;
  // Gives the accounts that can't be written to and, through its second argument, the filter used
  // to print that list.
  FErreursMail = TEnvoiMailRelance::VerifTiers(FParametres.Reference, filtreErreurs);
  if (!FErreursMail.empty()) {
    TFormErreurRelance erreurs(this);
    erreurs.Remplir(FErreursMail, false, FParametres.Reference, nullptr, filtreErreurs, FParametres.DateDeb, FParametres.DateFin);
    // Set after Remplir, which installs no function of its own when it gets no selection.
    erreurs.ChargerCodeMasque = [this](TMasqueDocument& Masque) { ChargerCodeMasque(Masque); };
    // Runs the whole check again and answers whether this account has left the list. The filter is
    // taken by reference, which holds because the dialog ends before this method does.
    erreurs.Reverifier = [this, &filtreErreurs](const std::string& Compte) {
      FErreursMail = TEnvoiMailRelance::VerifTiers(FParametres.Reference, filtreErreurs);
      return std::none_of(FErreursMail.begin(), FErreursMail.end(), [&Compte](const TErreurRelance& e) { return Trim(e.Compte) == Compte; });
    };
    // Closing or stopping leaves before anything is sent. Going on keeps the accounts without an
    // address in the run, where they are set aside one by one.
    if (erreurs.exec() != QDialog::Accepted) return;
  }
  PreparerLettres();
  // After PreparerLettres, which has just set prEdition.
  FLettres.Suivi.Provenance = prMail;
  struct TCompteMail {
    std::string Code, Adresse, Annotation;
    int Niveau = 1;
  };
  std::vector<TCompteMail> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT CPT_CODE, NIV_REL, ANNOT_RELANCE, ADR_MAIL FROM TMP_RELANCE WHERE "
                                                              "CPT_SELECT = " + vrai + " AND REL_SELECT = " + vrai + " ORDER BY CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string c = Trim(q->FieldByName("CPT_CODE").AsString());
      // The rows are sorted by account, so comparing with the last entry is enough to keep one
      // e-mail per account. Rows C1, C1 and C2 give two e-mails, with address, annotation and
      // level from each account's first row.
      if (!comptes.empty() && comptes.back().Code == c) continue;
      TField* a = q->FindField("ANNOT_RELANCE");
      // A missing column and a null annotation both give an empty text. The level is capped at 9,
      // as in the saving window.
      comptes.push_back({c, Trim(q->FieldByName("ADR_MAIL").AsString()), a == nullptr || a->IsNull() ? std::string() : a->AsString(),
                         std::min(q->FieldByName("NIV_REL").AsInteger(), 9)});
    }
  }
  std::string dossierTemp = ParametrageCommun().RepTemporaire;
  std::error_code ec;
  if (dossierTemp.empty() || !std::filesystem::is_directory(dossierTemp, ec)) dossierTemp = std::filesystem::temp_directory_path().string();
  const std::string filtre = FLettres.Filtre;
  const TRelancesVRE origine = FRelances.EditerRelancesVRE();
  FRelancesVRE = origine;
  std::vector<std::string> nonEnvoyes;
  // The work uses the local variables of this method by reference, so it has to be finished when
  // AttendreRelance returns.
  AttendreRelance("Patientez", "Traitement en cours...", [&](TAttente& A) {
    for (const TCompteMail& c : comptes) {
      A.SetTexte(Format("Traitement du compte \"%s\"...", c.Code));
      // An account without a usable address gets no letter and no follow-up; it is noted so that
      // it ends up ticked again.
      if (!TEnvoiMailRelance::AdresseConnue(c.Adresse)) {
        nonEnvoyes.push_back(c.Code);
        continue;
      }
      std::string fichier = (std::filesystem::path(dossierTemp) / ("Relance " + c.Code + ".pdf")).string();
      const std::string corps =
          TEnvoiMailRelance::TexteMailRelance(c.Code, c.Niveau, FParametres.Reference, FParametres.DeviseEcritures, FParametres.LibelleDevise);
      const std::string sujet =
          TEnregRelance::SujetMailRelance(c.Code, DateToStr(FParametres.DateDeb), DateToStr(FParametres.DateFin));
      // Restricts the letters to this account. Both ways of making the PDF read it, the layouts
      // through PreparerVRE.
      FLettres.Filtre = "(CPT_CODE = " + JetRecap().Texte(c.Code) + ") AND (REL_SELECT = " + vrai + ")";
      bool envoye = false;
      // A file left by an earlier run is never sent in place of this letter.
      std::filesystem::remove(fichier, ec);
      try {
        if (origine == rvreNon)
          ExporterQuickRepPDF(FLettres.QuickRep(), fichier);
        // A layout letter that gave no file stays ticked for the post.
        else if (!LettreVREEnPDF(origine, fichier))
          nonEnvoyes.push_back(c.Code);
        // A letter followed by the documents of its entries says so in the attachment's name.
        else if (CompteAvecDocLie()) {
          const std::string avecPieces = (std::filesystem::path(dossierTemp) / ("Relance " + c.Code + "Avec pièces liées.pdf")).string();
          std::filesystem::remove(avecPieces, ec);
          // If the rename fails, the letter is still attached under its plain name.
          std::filesystem::rename(fichier, avecPieces, ec);
          if (!ec) fichier = avecPieces;
          ec.clear();
        }
        // An export can end without a file and without an exception, so nothing is sent unless the
        // file is really there.
        if (std::filesystem::is_regular_file(fichier, ec)) envoye = EnvoyerMail(c.Adresse, sujet, corps, fichier);
      } catch (const std::exception& e) {
        // A failure concerns this account only: the loop goes on with the next one.
        AfficherMessage(Format("Une erreur est survenue lors de l'envoi du mail sur le compte \"%s\" : ", c.Code) + "\n" + e.what(),
                        mtError, mbOKSeul);
        // The letter did not go: the account stays ticked, for another run or the post.
        if (nonEnvoyes.empty() || nonEnvoyes.back() != c.Code) nonEnvoyes.push_back(c.Code);
      }
      std::filesystem::remove(fichier, ec);
      // The level and the note change only once the e-mail has gone. VerifCompte comes second
      // because it reads back what the follow-up stored.
      if (envoye) {
        FLettres.Suivi.MAJApresRelances(c.Code, c.Annotation, c.Niveau, TRelances::TrouverSoldeReLance(c.Code));
        VerifCompte(c.Code);
      }
    }
    FLettres.Filtre = filtre;
    FLettres.Suivi.Provenance = prEdition;
    A.SetTexte("Mise à jour des informations de comptes...");
    // Everything is unticked first, then the accounts not sent are ticked again. With C1 sent and
    // C2 lacking an address, only C2 stays ticked, ready for a paper letter.
    KELBdd::ExecuterSQL(temp, "UPDATE TMP_RELANCE SET CPT_SELECT = " + JetRecap().Booleen(false));
    for (int r = 0; r < AdvColumnGrid->rowCount(); ++r)
      if (QTableWidgetItem* i = AdvColumnGrid->item(r, ColCoche)) i->setCheckState(Qt::Unchecked);
    // Groups the updates that tick the accounts again; Valider commits them once all are done.
    TTransactionEcriture bloc(temp);
    for (const std::string& compte : nonEnvoyes) {
      for (int r = 0; r < AdvColumnGrid->rowCount(); ++r)
        if (AdvColumnGrid->item(r, ColCompte) != nullptr && AdvColumnGrid->item(r, ColCompte)->text().toStdString() == compte)
          AdvColumnGrid->item(r, ColCoche)->setCheckState(Qt::Checked);
      // The table receives the same tick as the grid, otherwise the next run would pass over the
      // account.
      KELBdd::ExecuterSQL(temp, "UPDATE TMP_RELANCE SET CPT_SELECT = " + vrai + " WHERE CPT_CODE = " + JetRecap().Texte(compte));
    }
    bloc.Valider();
  });
  FLettres.Filtre = filtre;
  FLettres.Suivi.Provenance = prEdition;
}

// Previews the layout letters of all the ticked accounts together. False means that layout files
// were missing and that the user has been told.
bool TFormRecapRelance::EditionVRE(TRelancesVRE Origine) {
  TPrevisualisation prev;
  if (!PreparerVRE(Origine, prev)) return false;
  // Arms ApresImpressionVRE for one follow-up during this preview.
  FPremierPassage = true;
  // Cleared so that an id from an earlier preview is not given to the notes of this one.
  FLettres.IdentifiantGedEdition = 0;
  // The preview object is local, so a replacement for ApercuVRE must have finished with it when it
  // returns.
  ApercuVRE(prev);
  // The letters filed in the document store from their preview: their notes take the document's id.
  if (prev.DaaID() > 0) FLettres.IdentifiantGedEdition = prev.DaaID();
  return true;
}

// Prints the layout letter for the current filter straight to a PDF, without a preview. True means
// that the file really exists at Cible.
bool TFormRecapRelance::LettreVREEnPDF(TRelancesVRE Origine, const std::string& Cible) {
  // The callers write the follow-up themselves for each account; leaving this on would write it a
  // second time when the PDF is printed.
  FIncrementerNivRel = false;
  std::error_code ec;
  const std::filesystem::path defaut = std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / "defaut.pdf";
  // The test after printing relies on this file, so one left by an earlier letter must not be
  // there to pass for the new one.
  std::filesystem::remove(defaut, ec);
  TPrevisualisation prev;
  if (!PreparerVRE(Origine, prev)) return false;
  IImprimantePDF* pdf = ObtenirImprimantePDF(nullptr);
  if (pdf == nullptr) return false;
  pdf->DefinirNomFichier(defaut.string());
  prev.SetAfficherProgression(false);
  FPremierPassage = true;
  const auto rr = prev.ImprimerPDF(false);
  // Both are required: the printing must report success and the file must be present.
  if (rr != riDocImprimes || !std::filesystem::is_regular_file(defaut, ec)) return false;
  std::filesystem::remove(Cible, ec);
  std::filesystem::rename(defaut, Cible, ec);
  if (ec) {
    // Another file system: a copy, then the temporary file goes.
    ec.clear();
    std::filesystem::copy_file(defaut, Cible, ec);
    std::filesystem::remove(defaut, ec);
  }
  return std::filesystem::is_regular_file(Cible, ec);
}

// Builds the letters for the current filter and connects them to the preview. The handlers set
// below use FVRE after this method has returned, which is why it is a member and not a local.
bool TFormRecapRelance::PreparerVRE(TRelancesVRE Origine, TPrevisualisation& Prev) {
  FVRE = std::make_unique<TImpressionRelanceVRE>();
  FVRE->Filtre = FLettres.Filtre;
  FVRE->Reference = FParametres.Reference;
  FVRE->DateDuJour = CheckBoxDate->isChecked();
  FVRE->GestionEcheances = GestionEcheancesActive();
  FVRE->Monnaie = Monnaie();
  FVRE->Aujourdhui = Maintenant;
  FVRE->Origine = Origine;
  FVRE->ChoixDevise = FParametres.DeviseEcritures;
  FVRE->ItemDevise = FParametres.LibelleDevise;
  FVRE->Annotation = [this](const std::string& Compte) { return FLettres.RecupererAnnotationRelance(Compte); };
  FVRE->DocumentGED = DocumentGED;
  // FVRE holds only a bare pointer to the store, so FGed keeps it alive. The earlier FVRE is
  // already gone when this line releases the earlier store.
  FGed = DocumentGED && CreerGED ? CreerGED() : nullptr;
  FVRE->Ged = FGed.get();
  // The documents appended are PDFs the preview opens: its PDF reader, as the basket view installs it.
  if (DocumentGED && !TServicesImpressionVRE::OuvrirPDF) InstallerImpressionVREQt();
  const std::string p1 = FRelances.SelectionnerFicRelancesVRE(Origine);
  const std::vector<std::string> manquants = TImpressionRelanceVRE::ControlerFichiers(p1);
  // Each missing file gets its own warning, and the preview is left untouched.
  for (const std::string& m : manquants) AvertirRecap(m);
  if (!manquants.empty()) return false;
  // The names given to these documents matter: the handlers below recover the account and the page
  // from them.
  const std::vector<TDocumentRelanceVRE> docs = FVRE->Paginer(p1);
  Prev.FctCode = "CERE";
  Prev.ViderListeEtats();
  Prev.SetZoom(-1);
  Prev.SetWindowState(Qt::WindowMaximized);
  for (const TDocumentRelanceVRE& doc : docs) Prev.AjouterEtat(doc.Nom, doc.Etat);
  // TMP_REL_VRE has no declared structure, so a table over it cannot open: each document reads the same
  // single row from memory instead.
  FLignesVRE.clear();
  // The handler already in place is copied into the new one before being replaced, so it still
  // runs first.
  Prev.Moniteur().SurApresChargementEtat = [this, suivant = Prev.Moniteur().SurApresChargementEtat](TFormPrev& M) {
    if (suivant) suivant(M);
    // A linked document appended after a letter prints as it stands.
    if (M.ListeImpressionVRE().Elements(M.NumeroEtat()).IVRE->FormatEtat() != feVRE) return;
    auto ligne = std::make_unique<TMemTable>();
    ligne->FieldDefs().Add("TR_CODE", ftInteger, 0);
    ligne->Open();
    ligne->Append();
    ligne->FieldByName("TR_CODE").SetAsInteger(1);
    ligne->Post();
    ligne->First();
    TImpressionVRE& etat = *M.ListeImpressionVRE().Elements(M.NumeroEtat()).IVRE;
    etat.SetDonnees(ligne.get());
    // The layout was given a bare pointer, so the table has to outlive this handler. Moving the
    // unique_ptr does not move the table, and the list is emptied only at the next PreparerVRE.
    FLignesVRE.push_back(std::move(ligne));
    // A letter's first page prints its texts and the annotation in its comment zone, written for this account;
    // the user does not edit it from the preview.
    std::string compte;
    int page = 0;
    const size_t n = static_cast<size_t>(M.NumeroEtat());
    // Only a first page goes further. The name is put in capitals, so "lettre_p1.vre" matches and
    // "lettre_p2.vre" does not. A document out of range, or whose name gives no account, is left
    // as it is.
    if (UpperCase(std::filesystem::path(etat.FichierSource()).filename().string()).find("_P1.VRE") == std::string::npos || n >= M.NomEtats.size() ||
        !TImpressionRelanceVRE::LireNomDocument(M.NomEtats[n], compte, page))
      return;
    if (M.ToolButtonCommentaires != nullptr) M.ToolButtonCommentaires->hide();
    const std::string rep = KELChemin::GetCheminTempUtilisateur();
    etat.ModifierCheminCommentaire(rep);
    // The text is written for this account into the user's temporary folder, and the layout is
    // pointed there first, so that it finds the file by the name returned.
    etat.ModifierFichierCommentaire(FVRE->EcrireCommentaire(etat.FichierSource(), compte, rep));
  };
  Prev.Moniteur().SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& C) { EvaluerDyna(M, C); };
  Prev.Moniteur().SurApresImprimerLesEtats = [this](TFormPrev&, TDestinationImpression) { ApresImpressionVRE(); };
  return true;
}

// Gives a letter's dynamic field its value for the account of the document being printed. A field
// that FVRE does not know keeps the value it had.
void TFormRecapRelance::EvaluerDyna(TFormPrev& Moniteur, TCChampDynamique& Champ) {
  const size_t n = static_cast<size_t>(Moniteur.NumeroEtat());
  // A negative number becomes a very large one in the unsigned cast, so this one test covers both
  // ends and gives an empty name.
  const std::string nom = n < Moniteur.NomEtats.size() ? Moniteur.NomEtats[n] : std::string();
  std::string valeur;
  if (FVRE && FVRE->EvaluerDyna(nom, Champ.Code(), valeur)) Champ.SetEnChaine(valeur);
}

// Called after each printing from the preview, but acts on the first only: a user who prints the
// letters twice raises the levels and writes the notes once.
void TFormRecapRelance::ApresImpressionVRE() {
  if (!FPremierPassage) return;
  FPremierPassage = false;
  // Off when the printing came from LettreVREEnPDF, whose callers write their own follow-up.
  if (FIncrementerNivRel) FLettres.EcrireSuivi();
}

}  // namespace kel
