// The text statement layout window (see F_KELBanqueParamImportFichierTxt.h).
#include "accounting/bank/qt/F_KELBanqueParamImportFichierTxt.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "accounting/bank/ImportsReleve.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"

namespace kel {

// Maps the columns of a bank statement text file to the fields of a layout and tries the mapping
// on a sample file. The edits are bound through FSource to the current record of FTable, which
// Positionner opens when needed. ChoisirFichier shows the preview and RemplirApercu fills it; a
// right click on a column then goes through AffecterColonne, which posts the column number into
// the field of the menu entry. This array drives both the seven column edits and that menu, so its
// order is the order of DBEditColonne.
const TColonneInterface ColonnesInterface[7] = {
    {"KEL_BQI_DATE", "Date d'opération"}, {"KEL_BQI_LIBELLE", "Libellé"},         {"KEL_BQI_DEBIT", "Débit"},
    {"KEL_BQI_CREDIT", "Crédit"},         {"KEL_BQI_PIECE", "Pièce"},             {"KEL_BQI_DATE_VALEUR", "Date de valeur"},
    {"KEL_BQI_CODE_OPERATION", "Code opération"}};

namespace {

// Captions in the order of ColonnesInterface: entry k labels DBEditColonne[k], so the arrays must
// be reordered together.
const char* const LibellesColonnes[7] = {"Date opé.", "Libellé", "Débit / Montant", "Crédit", "Pièce", "Date valeur", "Code opé."};
const char* const FiltreFichiers = "Fichier texte (*.csv *.txt *.tsv);;*.*";

// Key filter of the header count and of the column numbers. A refused character is replaced with
// 0; 8 is Backspace, which must pass so that digits can be erased.
void ChiffresSeuls(char32_t& C) {
  if (!(C >= '0' && C <= '9') && C != 8) C = 0;
}

}  // namespace

// Creates the table and its source first, since the controls bind to them, and calls ApresCreation
// last, when the controls and the layout exist.
TFormKELBanqueParamImportFichierTxt::TFormKELBanqueParamImportFichierTxt(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormKELBanqueParamImportFichierTxt");
  setWindowTitle("Paramétrage importation de fichier texte");
  FTable = KELBdd::CreerTable("DB_C_COMPTA", "KEL_BANQUE_INTERFACE", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableKEL_BANQUE_INTERFACE");
  // A new layout starts with the first separator of the list, so the preview has one before the
  // user picks any.
  FTable->OnNewRecord = [](TMemTable& T) { T.FieldByName("KEL_BQI_SEP").SetAsString(";"); };
  FSource.SetDataSet(FTable.get());
  AjouterTable(*FTable);
  AjouterDataSource(FSource);

  DBNavigator = new TDBNavigator(this);
  DBNavigator->setObjectName("DBNavigator");
  DBNavigator->SetDataSource(&FSource);
  // The loop relies on the buttons from nbInsert to nbRefresh being contiguous in the enum. Adding
  // and deleting go through the window's own buttons, with their prompt and question.
  for (int b = TDBNavigator::nbInsert; b <= TDBNavigator::nbRefresh; ++b)
    DBNavigator->Bouton(static_cast<TDBNavigator::TBouton>(b))->setVisible(false);
  BitBtnChercher = new QPushButton("&Chercher...", this);
  BitBtnChercher->setObjectName("BitBtnChercher");
  BitBtnAjouter = new QPushButton("&Ajouter...", this);
  BitBtnAjouter->setObjectName("BitBtnAjouter");
  BitBtnSupprimer = new QPushButton("&Supprimer...", this);
  BitBtnSupprimer->setObjectName("BitBtnSupprimer");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Chercher(); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { AjouterInterface(); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { SupprimerInterface(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });

  // Builds an edit bound to one field. The event filter is what lets eventFilter see the focus
  // leave it.
  const auto edit = [this](const char* Nom, const char* Champ) {
    auto* e = new TDBEdit(this);
    e->setObjectName(Nom);
    e->Lien.SetDataSource(&FSource);
    e->Lien.SetDataField(Champ);
    e->installEventFilter(this);
    return e;
  };
  DBEditCode = edit("DBEditCode", "KEL_BQI_CODE");
  DBEditCode->CharCase = ecUpperCase;
  DBEditLibelle = edit("DBEditLibelle", "KEL_BQI_LIB_INT");
  DBComboBoxSeparateur = new TDBComboBox(this);
  DBComboBoxSeparateur->setObjectName("DBComboBoxSeparateur");
  // The text shown is also what RemplirApercu passes on as the separator, so TAB travels as a word
  // and not as a character.
  DBComboBoxSeparateur->addItems({";", "TAB"});
  DBComboBoxSeparateur->Lien.SetDataSource(&FSource);
  DBComboBoxSeparateur->Lien.SetDataField("KEL_BQI_SEP");
  DBEditEntete = edit("DBEditEntete", "KEL_BQI_ENTETE");
  DBEditEntete->OnKeyPress = ChiffresSeuls;
  DBEditFormatDate = edit("DBEditFormatDate", "KEL_BQI_FORMAT_DATE");
  DBEditFormatDate->CharCase = ecUpperCase;
  // Lower case is raised before the test: j becomes J and passes, while without that step it would
  // be replaced with 0.
  DBEditFormatDate->OnKeyPress = [](char32_t& C) {
    if (C >= 'a' && C <= 'z') C = C - 'a' + 'A';
    if (C != 'J' && C != 'M' && C != 'A' && C != 8) C = 0;
  };
  DBEditFormatDate->setToolTip(
      "ATTENTION : format de date utilisé pour les dates d'opération et les dates de valeur.\nIndiquer le format de la date "
      "sans séparateur de date. \nExemple : JJMMAAAA  (pour des dates du type 31012009 ou 01/01/2009) ou AAAAMMJJ (20090131, "
      "2009/01/01)\nSi aucun format de date n'est renseigné, le format JJMMAAAA sera pris par défaut.");
  for (int k = 0; k < 7; ++k) {
    DBEditColonne[k] = edit(ColonnesInterface[k].Champ, ColonnesInterface[k].Champ);
    // Overrides the name given by the helper: the edit of KEL_BQI_DATE ends up as
    // DBEditKEL_BQI_DATE.
    DBEditColonne[k]->setObjectName(QString("DBEdit%1").arg(ColonnesInterface[k].Champ));
    DBEditColonne[k]->OnKeyPress = ChiffresSeuls;
  }

  EditCheminFichier = new QLineEdit(this);
  EditCheminFichier->setObjectName("EditCheminFichier");
  EditCheminFichier->setReadOnly(true);
  BitBtnCheminFichier = new QPushButton("...", this);
  BitBtnCheminFichier->setObjectName("BitBtnCheminFichier");
  BitBtnRafraichir = new QPushButton("&Rafraichir", this);
  BitBtnRafraichir->setObjectName("BitBtnRafraichir");
  connect(BitBtnCheminFichier, &QPushButton::clicked, this, [this] {
    // A cancelled dialog returns an empty name, which ChoisirFichier takes as the request to hide
    // the preview.
    ChoisirFichier(QFileDialog::getOpenFileName(this, windowTitle(), EditCheminFichier->text(), FiltreFichiers).toStdString());
  });
  connect(BitBtnRafraichir, &QPushButton::clicked, this, [this] { RemplirApercu(); });

  PanelApercu = new QWidget(this);
  PanelApercu->setObjectName("PanelApercu");
  GrilleApercu = new QTableWidget(PanelApercu);
  GrilleApercu->setObjectName("GrilleApercu");
  GrilleApercu->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrilleApercu->setSelectionBehavior(QAbstractItemView::SelectColumns);
  GrilleApercu->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenuColonnes = new QMenu(this);
  for (const TColonneInterface& c : ColonnesInterface) {
    // The lambda captures this string by value, so each menu action keeps its own field name once
    // the loop has moved on.
    const std::string champ = c.Champ;
    connect(PopupMenuColonnes->addAction(c.Menu), &QAction::triggered, this, [this, champ] { AffecterColonne(champ); });
  }
  connect(GrilleApercu, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    // A right click on a data cell selects its column, then the menu writes it into the layout.
    const QModelIndex i = GrilleApercu->indexAt(P);
    if (!i.isValid()) return;
    GrilleApercu->selectColumn(i.column());
    PopupMenuColonnes->popup(GrilleApercu->viewport()->mapToGlobal(P));
  });
  auto* apercu = new QVBoxLayout(PanelApercu);
  apercu->setContentsMargins(0, 0, 0, 0);
  apercu->addWidget(GrilleApercu);

  auto* champs = new QGridLayout;
  int l = 0;
  // Adds a caption and its control on row l, then moves l on, so the order of the calls is the
  // order on screen.
  const auto ligne = [&](const char* Texte, QWidget* W) {
    champs->addWidget(new QLabel(Texte, this), l, 0);
    champs->addWidget(W, l++, 1);
  };
  ligne("Code", DBEditCode);
  ligne("Libellé", DBEditLibelle);
  ligne("Séparateur", DBComboBoxSeparateur);
  ligne("Nbre lignes à ignorer", DBEditEntete);
  ligne("Format de la date", DBEditFormatDate);
  auto* groupe = new QGroupBox("Numéro de colonne ", this);
  auto* colonnes = new QGridLayout(groupe);
  for (int k = 0; k < 7; ++k) {
    colonnes->addWidget(new QLabel(LibellesColonnes[k], groupe), k, 0);
    colonnes->addWidget(DBEditColonne[k], k, 1);
  }
  auto* note = new QLabel("Si \"Crédit = 0\" alors la colonne \"Débit\" comprend des chiffres négatifs pour le \"Débit\"", groupe);
  note->setWordWrap(true);
  // Rows 0 to 6 hold the seven column numbers; the note goes below them, across both columns.
  colonnes->addWidget(note, 7, 0, 1, 2);
  auto* fichier = new QHBoxLayout;
  fichier->addWidget(new QLabel("Chemin fichier", this));
  fichier->addWidget(EditCheminFichier, 1);
  fichier->addWidget(BitBtnCheminFichier);
  fichier->addWidget(BitBtnRafraichir);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(DBNavigator);
  boutons->addStretch();
  boutons->addWidget(BitBtnChercher);
  boutons->addWidget(BitBtnAjouter);
  boutons->addWidget(BitBtnSupprimer);
  boutons->addWidget(BitBtnFermer);
  auto* v = new QVBoxLayout(this);
  v->addLayout(champs);
  v->addWidget(groupe);
  v->addLayout(fichier);
  v->addWidget(PanelApercu, 1);
  v->addLayout(boutons);
  // The window opens without the preview, and TailleForm records the height to come back to when
  // it is hidden again.
  PanelApercu->setVisible(false);
  resize(600, 620);
  TailleForm = height();
  ApresCreation();
}

// The navigator is a child widget, destroyed by the base class after the members FSource and
// FTable are gone, so it is detached from the source here.
TFormKELBanqueParamImportFichierTxt::~TFormKELBanqueParamImportFichierTxt() {
  DBNavigator->SetDataSource(nullptr);
  if (FTable->Active()) FTable->Close();
}

// An empty code counts as success and leaves the current record alone. An unknown one warns and
// returns false, with the table open.
bool TFormKELBanqueParamImportFichierTxt::Positionner(const std::string& Code) {
  if (!FTable->Active()) FTable->Open();
  if (Code.empty()) return true;
  if (FTable->Locate("KEL_BQI_CODE", {Variant(Code)}, 0)) return true;
  KelMessageDlg::Afficher(Format("Interface \"%s\" non trouvée !", Code), mtWarning, mbOKSeul);
  return false;
}

// The window is shown even when the code was not found: the warning comes first, then the window
// opens on the record the table is on.
int TFormKELBanqueParamImportFichierTxt::AfficherFeuille(const std::string& Code) {
  Positionner(Code);
  return ExecuterModal(*this);
}

// The right is read again at each showing. Without it the fields, the file choice, adding and
// deleting are disabled, while searching and closing still work.
void TFormKELBanqueParamImportFichierTxt::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  const bool droit = AutoriserFonctionDossier(CodeCollaborateur(), "TPRT", CodeDossierEnCours());
  for (QWidget* w : std::initializer_list<QWidget*>{DBEditCode, DBEditLibelle, DBComboBoxSeparateur, DBEditEntete,
                                                    DBEditFormatDate, BitBtnCheminFichier, BitBtnAjouter, BitBtnSupprimer})
    w->setEnabled(droit);
  for (TDBEdit* e : DBEditColonne) e->setEnabled(droit);
  // An edit still pending is posted first, so the test for an empty table and the first prompt
  // start from a settled state.
  if (FTable->State() == dsEdit || FTable->State() == dsInsert) FTable->Post();
  // An empty table asks for its first layout at once; cancelling closes the window.
  if (FTable->IsEmpty()) AjouterPremierEnreg(*FTable, DBEditCode, false);
}

// Validates the pending edit, then lets the user pick a code from a separate query. Without a
// choice the current code is used, so the table is still refreshed and the window stays on the
// same layout.
void TFormKELBanqueParamImportFichierTxt::Chercher() {
  Valider(*FTable);
  const std::string avant = FTable->IsEmpty() ? "" : FTable->FieldByName("KEL_BQI_CODE").AsString();
  const std::unique_ptr<TKELQuery> q =
      ChoisirLigneRequete("DB_C_COMPTA", "SELECT KEL_BQI_CODE, KEL_BQI_LIB_INT FROM KEL_BANQUE_INTERFACE ORDER BY KEL_BQI_CODE",
                          "KEL_BQI_CODE",
                          {.NomChamp = "Code", .Majuscule = ecUpperCase, .Depart = avant, .Titres = {{"KEL_BQI_LIB_INT", "Libellé"}}});
  const std::string code = q ? q->FieldByName("KEL_BQI_CODE").AsString() : avant;
  // Empty here means no choice and no current layout: there is nothing to move to.
  if (code.empty()) return;
  // The layouts as stored now: the chooser read them so, and another user may have changed them meanwhile.
  FTable->Refresh();
  if (!FTable->Locate("KEL_BQI_CODE", {Variant(code)}, 0))
    KelMessageDlg::Afficher("Code de l'interface non trouvé", mtWarning, mbOKSeul);
}

bool TFormKELBanqueParamImportFichierTxt::AjouterInterface() { return Ajouter(FTable.get(), DBEditCode, false); }

void TFormKELBanqueParamImportFichierTxt::SupprimerInterface() {
  if (FTable->IsEmpty()) return;
  const std::string code = FTable->FieldByName("KEL_BQI_CODE").AsString();
  if (!Supprimer(*FTable, Format("ATTENTION, vous allez supprimer l'interface \"%s\" !", code))) return;
  // Reached only after a deletion that went through; a refused question returns on the line
  // before.
  if (FTable->IsEmpty()) done(mrOk);
}

// Shows or hides the preview together with the window's height: a window 620 high grows to 860
// with the first file and returns to 620 on a cancelled choice. Another file chosen while the
// preview is visible only refills the grid.
void TFormKELBanqueParamImportFichierTxt::ChoisirFichier(const std::string& Chemin) {
  if (Chemin.empty()) {
    if (PanelApercu->isVisible()) {
      PanelApercu->setVisible(false);
      resize(width(), TailleForm);
    }
    return;
  }
  EditCheminFichier->setText(QString::fromStdString(Chemin));
  if (!PanelApercu->isVisible()) {
    // Recorded only on the way from hidden to visible. Taken at every file, it would store the
    // enlarged height and the window would grow by 240 each time.
    TailleForm = height();
    PanelApercu->setVisible(true);
    resize(width(), TailleForm + 240);
  }
  RemplirApercu();
}

// Reads the sample with the separator shown in the list, posted or not, then rebuilds the grid. A
// failed read shows its message and returns before the grid is touched, so the previous preview
// stays.
void TFormKELBanqueParamImportFichierTxt::RemplirApercu() {
  const std::string chemin = EditCheminFichier->text().toStdString();
  if (chemin.empty()) {
    KelMessageDlg::Afficher("Merci de renseigner un fichier à importer !", mtWarning, mbOKSeul);
    return;
  }
  std::vector<TStringList> lignes;
  TAttente attente;
  attente.SurTraitement = [&](TAttente*) { lignes = ApercuFichierTexte(chemin, DBComboBoxSeparateur->currentText().toStdString()); };
  try {
    attente.Executer();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
    return;
  }
  size_t colonnes = 0;
  // Rows may differ in length: with 3, 5 and 4 values the grid gets 5 columns, and the shorter
  // rows leave cells without an item.
  for (const TStringList& l : lignes) colonnes = std::max(colonnes, l.size());
  GrilleApercu->clear();
  GrilleApercu->setRowCount(static_cast<int>(lignes.size()));
  GrilleApercu->setColumnCount(static_cast<int>(colonnes));
  QStringList titres;
  // Titles count from one, like the numbers stored in the layout: grid column 0 is headed (1).
  for (size_t c = 0; c < colonnes; ++c) titres << QString("(%1)").arg(c + 1);
  GrilleApercu->setHorizontalHeaderLabels(titres);
  for (size_t r = 0; r < lignes.size(); ++r)
    for (size_t c = 0; c < lignes[r].size(); ++c)
      GrilleApercu->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(QString::fromStdString(lignes[r][c])));
}

// Takes the first selected column, or the current one without a selection; no column or no layout
// ends here. Grid column 2, headed (3), is stored as 3, and posted at once.
void TFormKELBanqueParamImportFichierTxt::AffecterColonne(const std::string& Champ) {
  const QModelIndexList choisies = GrilleApercu->selectionModel()->selectedIndexes();
  const int colonne = !choisies.isEmpty() ? choisies.first().column() : GrilleApercu->currentColumn();
  if (colonne < 0 || FTable->IsEmpty()) return;
  ModeEdition(*FTable);
  FTable->FieldByName(Champ).SetAsInteger(colonne + 1);
  FTable->Post();
}

// Commits a numeric field when the focus leaves it. The column numbers also post the record; the
// header count only writes its field and leaves the record pending.
void TFormKELBanqueParamImportFichierTxt::QuitterChamp(TDBEdit* Edit, bool Poster) {
  if (Edit->text().trimmed().isEmpty() && FTable->Active() && !FTable->IsEmpty()) {
    Edit->setText("0");
    // setText clears the modified flag, so it is raised again; otherwise the write below would
    // skip the 0 put in place of a blank.
    Edit->setModified(true);
  }
  if (Edit->isModified()) {
    Edit->Lien.Ecrire(Edit->text().toStdString());
    Edit->setModified(false);
  }
  if (Poster && (FTable->State() == dsEdit || FTable->State() == dsInsert)) FTable->Post();
}

// Errors of the write or the post are shown here, as an exception must not escape into Qt's event
// loop. The event still goes to the base class, so a failed post does not hold the focus back.
bool TFormKELBanqueParamImportFichierTxt::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut) {
    try {
      if (Objet == DBEditEntete) QuitterChamp(DBEditEntete, false);
      for (TDBEdit* e : DBEditColonne)
        if (Objet == e) QuitterChamp(e, true);
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
