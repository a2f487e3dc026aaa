// The cheque list's assistant (see F_KELBanqueChoixEditionCheque.h).
#include "accounting/bank/qt/F_KELBanqueChoixEditionCheque.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <sstream>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "foundation/startup/U_UtilsDiversHerites.h"
#include "accounting/bank/qt/E_KELBanqueEditionCheque.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

namespace {

// Leads the user from a bank account to its cheque lines, then to its cheque books, and builds the
// printed list from the three. Showing the window resets it and fills the account list; Suivant
// then loads the account's stored rule and its lines into FLignes, and later its books into
// Carnets. Typing in the rule renumbers FLignes, while editing a book rewrites Carnets and saves
// at once. PreparerEdition feeds both the preview and the print button, and needs SetEdition to
// have supplied an edition. CodeBanque and FCarnetsCharges decide whether a save happens and which
// books it writes.
QString Qc(const std::string& T) { return QString::fromStdString(T); }
// The queries below add no quotes around this result, so it has to be a complete SQL literal.
std::string Lc(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }
// Empty or non-integer text counts as 0, so callers cannot tell a missing position or length from
// a typed zero.
int32_t Entier(const QLineEdit* E) {
  int32_t v = 0;
  return TryStrToInt(Trim(E->text().toStdString()), v) ? v : 0;
}

}  // namespace

TFormKELBanqueChoixEditionCheque::TFormKELBanqueChoixEditionCheque(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormKELBanqueChoixEditionCheque");
  setWindowTitle("Edition des chèques");
  Pages = new QStackedWidget(this);
  auto* p0 = new QWidget(Pages);
  ComboBoxBanque = new QComboBox(p0);
  CheckBoxPeriode = new QCheckBox("Période des relevés ", p0);
  MaskEditPerDeb = new QLineEdit(p0);
  MaskEditPerFin = new QLineEdit(p0);
  for (QLineEdit* e : {MaskEditPerDeb, MaskEditPerFin}) {
    e->setInputMask("99/99/9999;_");
    // The filter lets eventFilter check the date as soon as the focus leaves the edit.
    e->installEventFilter(this);
  }
  auto* g0 = new QGridLayout(p0);
  g0->addWidget(new QLabel("Banque", p0), 0, 0);
  g0->addWidget(ComboBoxBanque, 0, 1, 1, 3);
  g0->addWidget(CheckBoxPeriode, 1, 0, 1, 4);
  g0->addWidget(new QLabel("Début", p0), 2, 0);
  g0->addWidget(MaskEditPerDeb, 2, 1);
  g0->addWidget(new QLabel("Fin", p0), 2, 2);
  g0->addWidget(MaskEditPerFin, 2, 3);
  auto* p1 = new QWidget(Pages);
  DBGridCheques = new QTableWidget(0, 4, p1);
  DBGridCheques->setHorizontalHeaderLabels({"Date", "Libellé", "N° chèque", "Montant"});
  DBGridCheques->setEditTriggers(QAbstractItemView::NoEditTriggers);
  EditRechLib = new QLineEdit(p1);
  EditRechDeb = new QLineEdit(p1);
  EditRechLg = new QLineEdit(p1);
  // Position and length take digits only.
  for (QLineEdit* e : {EditRechDeb, EditRechLg}) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), e));
  EditRechLib->setToolTip("Exemple : \r\nLibellé relevé \"Chèque 5232101...\"\r\nChaine recherchée : \"Chèque\"\r\nPosition : \"8\"\r\nLongueur : "
                          "\"7\"\r\nRésultat dans colonne \"N° chèque : 5232101\"");
  auto* g1 = new QVBoxLayout(p1);
  g1->addWidget(DBGridCheques);
  GroupBoxRecherche = new QGroupBox("Recherche du numéro de chèque dans les libellés ", p1);
  auto* gr = new QGridLayout(GroupBoxRecherche);
  gr->addWidget(new QLabel("Chaine de caractère identifiant un chèque", GroupBoxRecherche), 0, 0);
  gr->addWidget(EditRechLib, 0, 1);
  gr->addWidget(new QLabel("Position", GroupBoxRecherche), 0, 2);
  gr->addWidget(EditRechDeb, 0, 3);
  gr->addWidget(new QLabel("Longueur", GroupBoxRecherche), 0, 4);
  gr->addWidget(EditRechLg, 0, 5);
  g1->addWidget(GroupBoxRecherche);
  auto* p2 = new QWidget(Pages);
  DBGridSequence = new QTableWidget(0, 3, p2);
  DBGridSequence->setHorizontalHeaderLabels({"Nbr chèque/carnet", "N° chèque début", "N° chèque fin"});
  auto* g2 = new QVBoxLayout(p2);
  g2->addWidget(new QLabel("Si aucune séquence n'est renseignée, l'édition contiendra tous les chèques", p2));
  g2->addWidget(DBGridSequence);
  PopupMenuSequence = new QMenu(DBGridSequence);
  MenuItemSupprimer = PopupMenuSequence->addAction("&Supprimer");
  DBGridSequence->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGridSequence, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    PopupMenuSequence->popup(DBGridSequence->viewport()->mapToGlobal(P));
  });
  // The grid has one row more than Carnets, the blank entry row at the bottom. With two books,
  // rows 0 and 1 can be deleted and row 2 leaves the command disabled.
  connect(PopupMenuSequence, &QMenu::aboutToShow, this, [this] {
    const int r = DBGridSequence->currentRow();
    MenuItemSupprimer->setEnabled(r >= 0 && r < static_cast<int>(Carnets.size()));
  });
  connect(MenuItemSupprimer, &QAction::triggered, this, [this] {
    const int r = DBGridSequence->currentRow();
    if (r < 0 || r >= static_cast<int>(Carnets.size())) return;
    // The row number serves as the index because AfficherCarnets draws the books in the order of
    // Carnets. The redraw then brings rows and books back in step before the save.
    Carnets.erase(Carnets.begin() + r);
    AfficherCarnets();
    Enregistrer();
  });
  for (QWidget* p : {p0, p1, p2}) Pages->addWidget(p);
  XPBitBtnPrecedent = new QPushButton("&Précédent", this);
  XPBitBtnSuivant = new QPushButton("&Suivant", this);
  XPBitBtnApercu = new QPushButton("&Aperçu...", this);
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setText("&Imprimer...");
  XPBitBtnFermer = new QPushButton("&Fermer", this);
  auto* b = new QHBoxLayout;
  b->addStretch();
  // The cast gives the whole list one element type; without it the loop's initializer list could
  // not be deduced.
  for (QPushButton* p : {XPBitBtnPrecedent, XPBitBtnSuivant, XPBitBtnApercu, static_cast<QPushButton*>(BoutonImprimer), XPBitBtnFermer})
    b->addWidget(p);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Pages);
  v->addLayout(b);
  connect(XPBitBtnSuivant, &QPushButton::clicked, this, [this] { Suivant(); });
  connect(XPBitBtnPrecedent, &QPushButton::clicked, this, [this] { Precedent(); });
  connect(XPBitBtnApercu, &QPushButton::clicked, this, [this] { Apercu(); });
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // Ticking only opens the two edits. Unticking also puts back the default window, from
  // DebutExercice to FinExerciceNPlus(1), so dates typed earlier do not linger in disabled edits.
  connect(CheckBoxPeriode, &QCheckBox::toggled, this, [this](bool On) {
    MaskEditPerDeb->setEnabled(On);
    MaskEditPerFin->setEnabled(On);
    if (!On) {
      MaskEditPerDeb->setText(Qc(FormatDateTime("dd/mm/yyyy", DebutExercice())));
      MaskEditPerFin->setText(Qc(FormatDateTime("dd/mm/yyyy", FinExerciceNPlus(1))));
    }
  });
  // Each keystroke renumbers and redraws the lines but writes nothing to the database.
  for (QLineEdit* e : {EditRechLib, EditRechDeb, EditRechLg}) connect(e, &QLineEdit::textChanged, this, [this] { AfficherCheques(); });
  // AfficherCarnets sets cells itself, which emits this same signal; the FRemplissage test stops
  // that from recursing. After a real edit, the grid is read first, then redrawn to refresh the
  // last number of each book and add a new blank row, then saved.
  connect(DBGridSequence, &QTableWidget::cellChanged, this, [this](int, int) {
    if (FRemplissage) return;
    LireCarnetsGrille();
    AfficherCarnets();
    Enregistrer();
  });
  // Printing goes through the same preparation as the preview, and a false result is handed back
  // to the button through Imprimer.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { Imprimer = PreparerEdition(); };
}

// Only the pointer is kept and nothing here deletes it, so the edition must outlive its use by
// this window and its print button. Null is accepted and leaves the button without a report.
void TFormKELBanqueChoixEditionCheque::SetEdition(TFormKELBanqueEditionCheque* Edition) {
  FEdition = Edition;
  BoutonImprimer->QuickReport = Edition != nullptr ? &Edition->Rapport() : nullptr;
}

TReglageCheque TFormKELBanqueChoixEditionCheque::Reglage() const {
  TReglageCheque r;
  r.RechLib = EditRechLib->text().toStdString();
  // Without a search text, the position and length edits are ignored and the rule keeps its
  // default values, whatever those edits contain.
  if (!r.RechLib.empty()) {
    r.Position = Entier(EditRechDeb);
    r.Longueur = Entier(EditRechLg);
  }
  return r;
}

// Pads with zeros up to the length of the rule, since the integer has lost its leading ones: 5232
// with length 7 gives "0005232". A number already longer stays whole, and a negative one, meaning
// no number, gives an empty text.
std::string TFormKELBanqueChoixEditionCheque::Numero(int64_t N) const {
  if (N < 0) return "";
  std::string t = std::to_string(N);
  const int32_t lg = Entier(EditRechLg);
  if (static_cast<int32_t>(t.size()) < lg) t.insert(0, static_cast<size_t>(lg) - t.size(), '0');
  return t;
}

void TFormKELBanqueChoixEditionCheque::showEvent(QShowEvent* Event) {
  Pages->setCurrentIndex(0);
  XPBitBtnPrecedent->setEnabled(false);
  XPBitBtnSuivant->setVisible(true);
  XPBitBtnApercu->setVisible(false);
  BoutonImprimer->setVisible(false);
  // toggled is emitted only on a change of state, so ticking then unticking makes sure the handler
  // runs even if the box was already clear. That handler fills the dates RemplirBanques reads
  // below, so this must come first.
  CheckBoxPeriode->setChecked(true);
  CheckBoxPeriode->setChecked(false);
  Carnets.clear();
  // With code 0, Enregistrer does nothing until Suivant has chosen a bank.
  CodeBanque = 0;
  RemplirBanques();
  TKELForm::showEvent(Event);
}

void TFormKELBanqueChoixEditionCheque::RemplirBanques() {
  // The firm's banks first, read once, then the list of the accounts the dossier's statements name.
  struct TBanqueCabinet {
    std::string Dossier, Libelle, Etab, Guichet, Compte;
    int32_t Code = 0;
  };
  std::vector<TBanqueCabinet> banques;
  TAttente kbm("AttenteRemplirKbm");
  kbm.SurTraitement = [&banques](TAttente*) {
    auto b = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_CODE FROM BANQUE WHERE CAB_CODE = " +
                                                     Lc(CodeCabinetEnCours()));
    const auto texte = [&b](const char* Nom) { return b->FieldByName(Nom).IsNull() ? std::string() : b->FieldByName(Nom).AsString(); };
    for (b->First(); !b->Eof(); b->Next())
      banques.push_back({texte("DOS_CODE"), texte("BQE_LIB"), texte("BQE_ETAB"), texte("BQE_GUICHET"), texte("BQE_CPT"),
                         b->FieldByName("BQE_CODE").AsInteger()});
  };
  kbm.Executer();
  ComboBoxBanque->clear();
  TAttente combo("AttenteRemplirCombo");
  combo.SurTraitement = [this, &banques](TAttente*) {
    // The only caller is showEvent, just after it has reset the period, so the accounts offered
    // are those of the default window. A period typed later filters the lines in Suivant, not this
    // list.
    TDateTime d = 0, f = 0;
    TryStrToDate(MaskEditPerDeb->text().toStdString(), d);
    TryStrToDate(MaskEditPerFin->text().toStdString(), f);
    const KELValSQL& sql = KELValSQLJet::Instance();
    // DISTINCT gives one entry per account however many statements it has. A statement must lie
    // wholly inside the window: one running from 15 December to 14 January is left out when the
    // window starts on 1 January.
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT DISTINCT KEL_BQBAN, KEL_BQGUI, KEL_BQCPT FROM KEL_BANQUE WHERE ((CAB_CODE = " +
                                                     Lc(CodeCabinetEnCours()) + ") AND (DOS_CODE = " + Lc(CodeDossierEnCours()) +
                                                     ") AND (KEL_PERD >= " + sql.LaDate(d) + ") AND (KEL_PERF <= " + sql.LaDate(f) + "))");
    int32_t propre = 0;
    {
      auto p = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT BQE_CODE FROM DOSSIER WHERE CAB_CODE = " + Lc(CodeCabinetEnCours()) +
                                                       " AND DOS_CODE = " + Lc(CodeDossierEnCours()));
      p->First();
      if (!p->Eof() && !p->FieldByName("BQE_CODE").IsNull()) propre = p->FieldByName("BQE_CODE").AsInteger();
    }
    int choisi = -1;
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string ban = q->FieldByName("KEL_BQBAN").AsString(), gui = q->FieldByName("KEL_BQGUI").AsString(),
                        cpt = q->FieldByName("KEL_BQCPT").AsString();
      const TBanqueCabinet* b = nullptr;
      // The dossier must match as well as the three account parts, because the firm's list was
      // read for every dossier. The first match wins.
      for (const TBanqueCabinet& c : banques)
        if (c.Dossier == CodeDossierEnCours() && c.Etab == ban && c.Guichet == gui && c.Compte == cpt) {
          b = &c;
          break;
        }
      // An account with no matching bank is still listed, under the name "Banque" and with code 0.
      std::string lib = b == nullptr ? "Banque" : b->Libelle;
      // Dashes are removed from the name so that it cannot be confused with the " - " separator
      // Suivant looks for: "Banque-Sud" is listed as "Banque Sud - 11111 22222 333".
      std::replace(lib.begin(), lib.end(), '-', ' ');
      const int32_t code = b == nullptr ? 0 : b->Code;
      ComboBoxBanque->addItem(Qc(lib + " - " + ban + " " + gui + " " + cpt), code);
      // The test on 0 keeps an unmatched account, whose code is also 0, from being preselected
      // when the dossier names no bank. If nothing matches, the index stays at -1 and Suivant asks
      // for a choice.
      if (code == propre && propre != 0) choisi = ComboBoxBanque->count() - 1;
    }
    ComboBoxBanque->setCurrentIndex(choisi);
  };
  combo.Executer();
}

void TFormKELBanqueChoixEditionCheque::AfficherCheques() {
  const TReglageCheque r = Reglage();
  // Every line is renumbered, including those the grid leaves out below, because FLignes itself is
  // later passed to ListeCheques.
  for (TLigneCheque& l : FLignes) l.Numero = NumeroCheque(l.Libelle, r);
  DBGridCheques->setRowCount(0);
  for (const TLigneCheque& l : FLignes) {
    if (!EstLibelleCheque(l.Libelle, r)) continue;
    const int i = DBGridCheques->rowCount();
    DBGridCheques->insertRow(i);
    DBGridCheques->setItem(i, 0, new QTableWidgetItem(Qc(l.Date > 0 ? DateToStr(l.Date) : std::string())));
    DBGridCheques->setItem(i, 1, new QTableWidgetItem(Qc(l.Libelle)));
    DBGridCheques->setItem(i, 2, new QTableWidgetItem(Qc(Numero(l.Numero))));
    DBGridCheques->setItem(i, 3, new QTableWidgetItem(Qc(KELFormater::Nombre(l.Depense, ktcMonnetaire))));
  }
}

void TFormKELBanqueChoixEditionCheque::AfficherCarnets() {
  FRemplissage = true;
  // The extra row is the blank one in which a new book is typed.
  DBGridSequence->setRowCount(static_cast<int>(Carnets.size()) + 1);
  for (int i = 0; i <= static_cast<int>(Carnets.size()); ++i) {
    const bool vide = i == static_cast<int>(Carnets.size());
    DBGridSequence->setItem(i, 0, new QTableWidgetItem(vide ? QString() : Qc(std::to_string(Carnets[i].Nombre))));
    DBGridSequence->setItem(i, 1, new QTableWidgetItem(vide ? QString() : Qc(Numero(Carnets[i].Debut))));
    auto* fin = new QTableWidgetItem(vide ? QString() : Qc(Numero(Carnets[i].Fin())));
    // The last number is computed by Fin() and never read back from the grid, so the cell is
    // closed to typing.
    fin->setFlags(fin->flags() & ~Qt::ItemIsEditable);
    DBGridSequence->setItem(i, 2, fin);
  }
  FRemplissage = false;
}

// Rebuilds Carnets entirely from the first two columns. A row with one cell filled counts as a
// book with 0 for the other, so "25" with no start gives {25, 0}; a fully blank row is skipped.
void TFormKELBanqueChoixEditionCheque::LireCarnetsGrille() {
  Carnets.clear();
  for (int i = 0; i < DBGridSequence->rowCount(); ++i) {
    int64_t nombre = 0, debut = 0;
    const std::string n = DBGridSequence->item(i, 0) ? Trim(DBGridSequence->item(i, 0)->text().toStdString()) : "";
    const std::string d = DBGridSequence->item(i, 1) ? Trim(DBGridSequence->item(i, 1)->text().toStdString()) : "";
    if (n.empty() && d.empty()) continue;
    try {
      nombre = n.empty() ? 0 : std::stoll(n);
      debut = d.empty() ? 0 : std::stoll(d);
    } catch (const std::exception&) {
      continue;
    }
    Carnets.push_back({nombre, debut});
  }
}

void TFormKELBanqueChoixEditionCheque::Enregistrer() {
  if (CodeBanque == 0) return;
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", "UPDATE BANQUE SET BQE_CHEQUE = :CHQ, BQE_RECH_LIB = :LIB, BQE_RECH_DEB = :DEB, BQE_RECH_LG = "
                                               ":LG WHERE BQE_CODE = :CODE",
                                false);
  // Left at the cheques' step, the books were never read: the stored ones are kept, not emptied.
  q->ParamByName("CHQ").SetAsString(FCarnetsCharges ? EcrireCarnets(Carnets) : FChequesStockes);
  q->ParamByName("LIB").SetAsString(EditRechLib->text().toStdString());
  q->ParamByName("DEB").SetAsInteger(Entier(EditRechDeb));
  q->ParamByName("LG").SetAsInteger(Entier(EditRechLg));
  q->ParamByName("CODE").SetAsInteger(CodeBanque);
  q->ExecSQL();
  // The cached text follows the row just written, because Suivant looks at it again when it
  // decides whether to propose books.
  if (FCarnetsCharges) FChequesStockes = EcrireCarnets(Carnets);
}

void TFormKELBanqueChoixEditionCheque::Suivant() {
  if (Pages->currentIndex() == 0) {
    if (ComboBoxBanque->currentIndex() < 0) {
      AfficherMessage("Veuillez renseigner une banque !", mtWarning, mbOKSeul);
      return;
    }
    const std::string item = ComboBoxBanque->currentText().toStdString();
    // The account is recovered from the displayed text: everything after the last " - " is split
    // on spaces. "Banque - 11111 22222 333" gives FBan = "11111", FGui = "22222", FCpt = "333", so
    // the item format in RemplirBanques and this parsing must change together.
    std::istringstream partie(item.substr(item.rfind(" - ") + 3));
    partie >> FBan >> FGui >> FCpt;
    CodeBanque = ComboBoxBanque->currentData().toInt();
    auto b = KELBdd::CreerRequete("DB_C_COMMUN", Format("SELECT BQE_RECH_LIB, BQE_RECH_DEB, BQE_RECH_LG, BQE_CHEQUE FROM BANQUE WHERE BQE_CODE "
                                                        "= %d",
                                                        CodeBanque));
    b->First();
    // An account listed with code 0 is expected to end here. The exception leaves before the page
    // changes, so the assistant stays on the choice of bank.
    if (b->Eof()) throw EGestion(Format("La banque contenant le compte \"%s\" n'existe pas !", FCpt));
    const auto texte = [&b](const char* Nom) { return b->FieldByName(Nom).IsNull() ? std::string() : b->FieldByName(Nom).AsString(); };
    FChequesStockes = texte("BQE_CHEQUE");
    // Until the last step is reached for this bank, a save must write back the stored text just
    // read rather than Carnets.
    FCarnetsCharges = false;
    {
      // Without the blockers, each setText would call AfficherCheques, which would renumber the
      // lines still in FLignes under a half-loaded rule. They release at the end of this block.
      const QSignalBlocker b1(EditRechLib), b2(EditRechDeb), b3(EditRechLg);
      EditRechLib->setText(Qc(texte("BQE_RECH_LIB")));
      EditRechDeb->setText(Qc(texte("BQE_RECH_DEB")));
      EditRechLg->setText(Qc(texte("BQE_RECH_LG")));
    }
    TDateTime d = 0, f = 0;
    TryStrToDate(MaskEditPerDeb->text().toStdString(), d);
    TryStrToDate(MaskEditPerFin->text().toStdString(), f);
    TAttente chargement("AttenteChargementParametrage");
    // Reglage reads the edits, so the stored rule must be in them before this load runs.
    chargement.SurTraitement = [&](TAttente*) { FLignes = LireLignesCheques(FBan, FGui, FCpt, CheckBoxPeriode->isChecked(), d, f, Reglage()); };
    chargement.Executer();
    // An account without lines is refused only when it has no search text either; with one, the
    // user can still reach the rule and the books.
    if (FLignes.empty() && EditRechLib->text().isEmpty()) {
      AfficherMessage("Aucune donnée à traiter pour cette banque !", mtWarning, mbOKSeul);
      ComboBoxBanque->setFocus();
      return;
    }
    Pages->setCurrentIndex(1);
    XPBitBtnPrecedent->setEnabled(true);
    AfficherCheques();
    return;
  }
  if (Pages->currentIndex() == 1) {
    const TReglageCheque r = Reglage();
    // Position and length are taken from the edits, not from r, because Reglage leaves them out
    // when the search text is empty.
    const bool sansRegle = r.RechLib.empty() && Entier(EditRechDeb) == 0 && Entier(EditRechLg) == 0;
    if (sansRegle) Carnets.clear();
    else if (Carnets.empty()) Carnets = LireCarnets(FChequesStockes);
    // Books are proposed only when a rule exists, none are in memory or stored, and the number
    // length exceeds 4: length 7 qualifies, length 4 does not. Only lines the rule recognises as
    // cheques contribute their number.
    if (!sansRegle && Carnets.empty() && FChequesStockes.empty() && Entier(EditRechLg) > 4) {
      std::vector<int64_t> numeros;
      for (const TLigneCheque& l : FLignes)
        if (EstLibelleCheque(l.Libelle, r)) numeros.push_back(l.Numero);
      Carnets = ProposerCarnets(numeros, Entier(EditRechLg));
    }
    // From here on, Enregistrer writes Carnets instead of the stored text.
    FCarnetsCharges = true;
    Pages->setCurrentIndex(2);
    AfficherCarnets();
    XPBitBtnApercu->setVisible(true);
    BoutonImprimer->setVisible(true);
    // Hiding this button also switches off F8, since keyPressEvent tests its visibility.
    XPBitBtnSuivant->setVisible(false);
    DBGridSequence->setFocus();
  }
}

// Going back saves nothing and leaves Carnets and FLignes as they are. Preview and print are
// hidden because they belong to the last step alone.
void TFormKELBanqueChoixEditionCheque::Precedent() {
  if (Pages->currentIndex() == 0) return;
  Pages->setCurrentIndex(Pages->currentIndex() - 1);
  XPBitBtnPrecedent->setEnabled(Pages->currentIndex() > 0);
  XPBitBtnSuivant->setVisible(true);
  XPBitBtnApercu->setVisible(false);
  BoutonImprimer->setVisible(false);
}

bool TFormKELBanqueChoixEditionCheque::PreparerEdition() {
  bool lignes = false;
  TAttente edition("AttenteEdition");
  edition.SurTraitement = [&](TAttente*) {
    // A missing edition gives the same result as an empty list, so the user gets the same message
    // and the caller stops.
    lignes = FEdition != nullptr && FEdition->Construire(FBan, FGui, FCpt, ListeCheques(FLignes, Carnets, Reglage()));
  };
  edition.Executer();
  if (!lignes) {
    AfficherMessage("Aucune donnée à éditer !", mtWarning, mbOKSeul);
    return false;
  }
  return true;
}

void TFormKELBanqueChoixEditionCheque::Apercu() {
  // A true result implies that FEdition is not null, which is why it is used here without a test.
  if (PreparerEdition()) FEdition->PrevisualiserModal();
}

bool TFormKELBanqueChoixEditionCheque::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut && !FControleDate && (Objet == MaskEditPerDeb || Objet == MaskEditPerFin)) {
    auto* edit = static_cast<QLineEdit*>(Objet);
    // A disabled edit is not checked, as its dates come from the window itself and not from the
    // user.
    if (edit->isEnabled() && !VerifDate(edit->text().toStdString())) {
      // The message takes the focus away too: one check at a time.
      FControleDate = true;
      AfficherMessage("La date saisie est incorrecte !", mtWarning, mbOKSeul);
      edit->setFocus();
      FControleDate = false;
    }
  }
  // The event is passed on even after a refusal, so the edit still handles its own loss of focus.
  return TKELForm::eventFilter(Objet, Event);
}

void TFormKELBanqueChoixEditionCheque::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_F7) return Precedent();
  if (Event->key() == Qt::Key_F8) {
    // On the last step F8 does nothing but is still consumed here. F7 needs no such test because
    // Precedent ignores the first step by itself.
    if (XPBitBtnSuivant->isVisible()) Suivant();
    return;
  }
  TKELForm::keyPressEvent(Event);
}

void TFormKELBanqueChoixEditionCheque::done(int Resultat) {
  // The rule and the books stay the bank's however the window closes.
  if (Pages->currentIndex() > 0) Enregistrer();
  TKELForm::done(Resultat);
}

}  // namespace kel
