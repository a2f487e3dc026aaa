// The receivable of a customer (see F_GestionCreancesClients.h).
#include "yearend/doubtful/qt/F_GestionCreancesClients.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "ui/qt/TFormHintFenetre.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "accounting/ValeursRevision.h"
#include "accounting/qt/F_Compte.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ControlesDonnees.h"
#include "vat/common/OutilsTVA.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/doubtful/qt/ChoixCreances.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

// SQL literals in Jet syntax, shared by the helpers below. They format rates, dates, texts and
// booleans through it, so a query must not mix in values written another way.
const KELValSQL& LitGC() { return KELValSQLJet::Instance(); }
// The temporary database holding TMP_LISTE_CREANCE, the customers to go through, and TMP_CREANCE,
// the lines of the customer on screen. Line edits are written there as they are validated; the
// receivable itself is saved by Enregistrer.
TKELDataBase& TempGC() { return DataModuleBDDCommun().DatabaseTEMP(); }

// Indexed by column number, so the order must follow the Col constants. The width table in the
// constructor and the text array in RemplirLigne rely on the same order.
constexpr const char* TitresGC[TFormGestionCreancesClients::NbCol] = {
    "Date", "Jnl", "Pièce", "Libellé Ecr", "Mt. TTC", "Code TVA", "Tx. TVA", "Mt. HT", "Tx. N-1", "Tx. N", "", "Provision", "Lettrage"};
// Upper bound of the VAT and provision rates. The tests use a strict comparison, so 100 itself is
// accepted and 100.01 is refused.
const Currency Cent = Currency::DepuisEntier(100);

// Reads a flag whose column may be text or a real boolean. Text is trimmed and upper-cased, then
// "O", "TRUE", "VRAI", "-1" and "1" count as ticked; other text such as "N", and null, count as
// unticked.
bool CocheGC(const TField& F) {
  if (F.IsNull()) return false;
  if (F.DataType() == ftString || F.DataType() == ftWideString) {
    const std::string v = UpperCase(Trim(F.AsString()));
    return v == "O" || v == "TRUE" || v == "VRAI" || v == "-1" || v == "1";
  }
  return F.AsBoolean();
}
// Keeps a missing rate apart from a zero one. The difference matters later: a zero VAT rate can be
// filled in by AffecterTauxTVA and locks the net amount of an entry line, while a missing one does
// neither.
std::optional<Currency> TauxGC(const TField& F) {
  if (F.IsNull()) return std::nullopt;
  return F.AsCurrency();
}
// Turns null and the day numbers 0 and 1 into 0, the value used here for "no date". The floor
// serves the test only: 1.5 gives 0, but 2.25 comes back as 2.25 with its time part.
TDateTime DateGC(const TField& F) {
  if (F.IsNull()) return 0;
  const TDateTime d = F.AsDateTime();
  return std::floor(d) <= 1 ? 0 : d;
}
// Counterpart of TauxGC for writing: a missing rate goes back as NULL, not as 0. Plain amounts
// convert to the optional and are written as numbers.
std::string ReelGC(const std::optional<Currency>& M) { return M ? LitGC().Reel(M->EnDouble()) : std::string("NULL"); }
// Counterpart of DateGC: the 0 that stands for no date is written as NULL, so an absent date
// survives a write followed by a read.
std::string DateLitGC(TDateTime D) { return D <= 0 ? std::string("NULL") : LitGC().DateHeure(D); }
QString MontantGC(Currency M) { return QString::fromStdString(KELFormater::Nombre(M, ktcMonnetaire)); }
QString TauxAfficheGC(const std::optional<Currency>& T) { return T ? MontantGC(*T) : QString(); }
// A typed number: blank gives none; "." counts as the decimal comma.
bool LireNombreGC(const QString& Texte, std::optional<Currency>& Valeur) {
  std::string t = Trim(Texte.toStdString());
  for (char& c : t)
    if (c == '.') c = ',';
  // Spaces are dropped wherever they stand, so that an amount typed with thousands separators can
  // be read: "1 234.5" becomes "1234,5".
  std::string sans;
  for (char c : t)
    if (c != ' ') sans += c;
  // Blank input is a success without a value, which lets the user empty a rate. The caller decides
  // what that means: a rate becomes missing, an amount becomes 0.
  if (sans.empty()) {
    Valeur.reset();
    return true;
  }
  // On text that is not a number the function returns false and leaves Valeur as it was, so the
  // caller must test the result before using it.
  double d = 0;
  if (!TryStrToFloat(sans, d)) return false;
  Valeur = Currency::DepuisDouble(d);
  return true;
}
void AvertirGC(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul, 0); }

// The default VAT code of the customer account: its reference account's code.
std::string CodeTVADefautGC(const std::string& Compte) {
  // COMPTE is joined to itself: C is the customer's account, R the one named by its
  // CPT_COMPTE_REF. Without a reference account the inner join gives no row and the result is an
  // empty string, which ConfirmerSaisie takes as a rate of 0.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT R.TVA_CODE FROM COMPTE AS C INNER JOIN COMPTE AS R ON C.CPT_COMPTE_REF = R.CPT_CODE WHERE C.CPT_CODE = " + LitGC().Texte(Compte));
  return q->Eof() ? std::string() : Trim(q->FieldByName("TVA_CODE").AsString());
}

}  // namespace

// Builds the controls and their connections only; no customer is loaded here. AfficherFeuille
// picks the list and the first customer afterwards, and the same controls are refilled at each
// move to another one.
TFormGestionCreancesClients::TFormGestionCreancesClients(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionCreancesClients");
  setWindowTitle("Gestion des créances douteuses");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  Grille = new QTableWidget(0, NbCol, this);
  Grille->setObjectName("DBGridEcriture");
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  // Qt's own cell editors stay closed. Keys reach ToucheGrille through the event filter installed
  // below, and the typed text is kept in FTexte until ConfirmerSaisie reads it.
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->verticalHeader()->hide();
  for (int c = 0; c < NbCol; ++c) Grille->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(TitresGC[c])));
  const int largeurs[NbCol] = {75, 40, 70, 200, 80, 60, 50, 80, 50, 50, 20, 80, 55};
  for (int c = 0; c < NbCol; ++c) Grille->setColumnWidth(c, largeurs[c]);
  Grille->horizontalHeader()->setSectionResizeMode(ColLib, QHeaderView::Stretch);
  Grille->installEventFilter(this);
  // The columns after ColTxN have no sort key of their own in Trier, so a click on their headers
  // is ignored.
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (c <= ColTxN) Trier(c);
  });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int, int) { ExecuterActionFenetre([this] { SelectionnerLigne(); }); });
  // Every cursor move passes here and commits what was being typed. The order counts: first the
  // cell's text, then the rate to remember, then the whole line if the row changes, and last the
  // jump over locked columns.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int Ligne, int Colonne, int AncienneLigne, int AncienneColonne) {
    // Remplir and AjouterLigne move the cursor while the rows and FVisibles are being rebuilt;
    // acting on those moves would validate a line at a rank that is not settled yet.
    if (FRemplissage) return;
    if (FSaisieCellule && !ConfirmerSaisie()) {
      // Signals are blocked because putting the cursor back would call this handler again, with
      // the same unreadable text still pending.
      const QSignalBlocker bloque(Grille);
      Grille->setCurrentCell(AncienneLigne, AncienneColonne);
      return;
    }
    // A rate column left: its rate is the one F6 repeats.
    if ((AncienneColonne == ColTxTVA || AncienneColonne == ColTxN) && AncienneLigne >= 0 &&
        AncienneLigne < static_cast<int>(FVisibles.size())) {
      // While the row is being edited its rate is in the FEdition copy; the entry in FLignes still
      // holds the value from before the edit.
      const TLigne& quittee = FEdition && FEditionRang == AncienneLigne
                                  ? *FEdition
                                  : FLignes[static_cast<size_t>(FVisibles[static_cast<size_t>(AncienneLigne)])];
      // The VAT rate is kept as text, an empty string standing for a missing rate. The provision
      // rate is kept as a number rounded to four decimals, where missing and zero are the same.
      if (AncienneColonne == ColTxTVA) FDerTxTVA = quittee.TxTva ? LitGC().Reel(quittee.TxTva->EnDouble()) : std::string();
      else FDerTxProv = quittee.TxProv.value_or(Currency()).Arrondir(4);
    }
    // A move along the same row leaves the edit open; only a change of row writes it. When Valider
    // refuses, it has already put the cursor on the faulty column, so the current column is kept
    // and the row is forced back to the edited one.
    if (FEdition && Ligne != AncienneLigne && !Valider()) {
      const QSignalBlocker bloque(Grille);
      Grille->setCurrentCell(FEditionRang, Grille->currentColumn());
      return;
    }
    // On an entry line the cursor skips the columns it cannot type in.
    const TLigne* l = LigneCourante();
    // A posted entry keeps its own date, journal, document number, label and gross amount, so the
    // cursor lands on the VAT code instead. Signals are blocked to avoid a second pass through
    // this handler.
    if (l != nullptr && l->Type == "E" && Colonne < ColCodeTVA) {
      const QSignalBlocker bloque(Grille);
      Grille->setCurrentCell(Ligne, ColCodeTVA);
    }
    ActualiserBoutons();
  });

  LabelCompte = new QLabel(this);
  LabelRaisonSociale = new QLabel(this);
  BtnPremier = new QPushButton("|<", this);
  BtnPrecedent = new QPushButton("<", this);
  BtnSuivant = new QPushButton(">", this);
  BtnDernier = new QPushButton(">|", this);
  // The four buttons pass a rank without checking it: Naviguer ignores -1, a rank past the end and
  // the current rank.
  connect(BtnPremier, &QPushButton::clicked, this, [this] { Naviguer(0); });
  connect(BtnPrecedent, &QPushButton::clicked, this, [this] { Naviguer(FRangTiers - 1); });
  connect(BtnSuivant, &QPushButton::clicked, this, [this] { Naviguer(FRangTiers + 1); });
  connect(BtnDernier, &QPushButton::clicked, this, [this] { Naviguer(static_cast<int>(FListeTiers.size()) - 1); });

  auto* affectation = new QGroupBox(QString::fromUtf8(" Affectation de la créance "), this);
  RadioDouteuse = new QRadioButton("Douteuse", affectation);
  RadioIrrecouvrable = new QRadioButton("Irrécouvrable", affectation);
  RadioNM1Aucune = new QRadioButton("Aucune", affectation);
  RadioNM1Douteuse = new QRadioButton("Douteuse", affectation);
  // Radio buttons with the same parent exclude one another by default. Two groups keep the choice
  // for N independent from the choice for N-1, although all four sit in the same box.
  auto* groupeN = new QButtonGroup(affectation);
  groupeN->addButton(RadioDouteuse);
  groupeN->addButton(RadioIrrecouvrable);
  auto* groupeNM1 = new QButtonGroup(affectation);
  groupeNM1->addButton(RadioNM1Aucune);
  groupeNM1->addButton(RadioNM1Douteuse);
  EditCompteCreance = new QLineEdit(affectation);
  EditCompteCreance->setToolTip("Compte de la créance");
  EditProvOuv = new TEditMonnaie(affectation);
  EditProvOuv->setObjectName("EditProvOuv");
  EditProvOuv->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  EditCptDotation = new QLineEdit(affectation);
  EditCptReprise = new QLineEdit(affectation);
  LabelProvCloture = new QLabel(affectation);
  LabelDotation = new QLabel(affectation);
  LabelReprise = new QLabel(affectation);
  LabelMotifNumero = new QLabel(affectation);
  LabelMotifLibelle = new QLabel(affectation);
  Check416 = new QCheckBox("Gestion du compte 416", affectation);
  Check416->setToolTip(QString::fromUtf8("Cocher cette case pour faire le virement ou la reprise au compte 416 lors de la génération des écritures"));
  CheckNonDouteux = new QCheckBox("Devenu non douteux", affectation);
  ContexteNonDouteux = new TContexte(affectation);
  ContexteNonDouteux->setObjectName("ContexteNonDouteux");
  ContexteNonDouteux->setToolTip(QString::fromUtf8(
      "La coche \"Devenu non douteux\" permet de supprimer automatiquement le client de la liste des clients douteux "
      "lors du report à nouveau.\nCette coche est modifiable seulement pour les clients dont les créances sont "
      "douteuses sur N et N-1."));
  ContexteTypeCreance = new TContexte(affectation);
  ContexteTypeCreance->setObjectName("ContexteTypeCreance");
  ContexteTypeCreance->setToolTip(QString::fromUtf8(
      "Créances douteuses/irrécouvrables avec plusieurs taux/code de TVA : afin de calculer le montant HT et afin que "
      "l'écriture de créance irrécouvrable puisse comporter les mêmes comptes de TVA collectée que la facture, et "
      "permettre également le classement au bon code dans l'DAZ contrôle de TVA du compte 654,  il est nécessaire "
      "d'éclater la ligne d'écriture du journal de vente en autant de ligne que de taux/code de TVA différents.\nPour "
      "réaliser cette opération, vous devez ajouter des lignes, qui alors seront en visuel de couleur verte, afin de "
      "renseigner la part de la facture pour chacun des taux/code de TVA."));
  LabelCompteCreance = new QLabel(affectation);
  // The clicked signal comes from the user only, not from setChecked. Loading a customer can
  // therefore set these buttons without reselecting lines; ChargerTiers calls AppliquerTypeCreance
  // itself with true.
  connect(RadioIrrecouvrable, &QRadioButton::clicked, this, [this] {
    AppliquerTypeCreance(false);
    ActiverDevenuNonDouteux();
  });
  connect(RadioDouteuse, &QRadioButton::clicked, this, [this] {
    AppliquerTypeCreance(false);
    ActiverDevenuNonDouteux();
  });
  for (QRadioButton* r : {RadioNM1Aucune, RadioNM1Douteuse})
    connect(r, &QRadioButton::clicked, this, [this] {
      // The tick follows the N-1 choice: "Aucune" ticks the box, "Douteuse" unticks it. The box is
      // then shown if the receivable is doubtful in at least one of the two years; otherwise the
      // label takes its place. Panneau reads the tick whether or not the box is shown.
      Check416->setChecked(RadioNM1Aucune->isChecked());
      const bool visible = RadioDouteuse->isChecked() || RadioNM1Douteuse->isChecked();
      Check416->setVisible(visible);
      LabelCompteCreance->setText(visible ? QString() : QString::fromUtf8("Compte de la créance"));
      ActiverDevenuNonDouteux();
    });
  // Only ticking acts on the lines. Unticking does not bring back the selections and rates that
  // DevenuNonDouteux has replaced.
  connect(CheckNonDouteux, &QCheckBox::clicked, this, [this](bool Coche) {
    if (Coche) DevenuNonDouteux();
  });
  // The opening provision decides the year's allowance or reversal, so a change to it must refresh
  // the totals even though no line has changed.
  connect(EditProvOuv, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { AfficherTotaux(); }); });
  for (QLineEdit* e : {EditCompteCreance, EditCptDotation, EditCptReprise})
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      // The modified flag is set by typing and cleared by setText, so an account put there by the
      // program or picked from the chart is not checked. Clearing it afterwards avoids a new
      // warning each time the field is left unchanged.
      if (e->isModified()) ControlerCompte(e);
      e->setModified(false);
    });
  BtnCompteCreance = new QPushButton("...", affectation);
  BtnCptDotation = new QPushButton("...", affectation);
  BtnCptReprise = new QPushButton("...", affectation);
  for (auto [bouton, edit] : {std::pair{BtnCompteCreance, EditCompteCreance}, {BtnCptDotation, EditCptDotation}, {BtnCptReprise, EditCptReprise}}) {
    bouton->setAutoDefault(false);
    // The edit is copied through an init capture because a structured binding cannot be captured
    // directly in C++17. Capturing by reference would leave the slot with a loop variable that no
    // longer exists.
    connect(bouton, &QPushButton::clicked, this, [this, e = edit] { ExecuterActionFenetre([this, e] { ChoisirCompte(e); }); });
  }
  auto* g = new QGridLayout(affectation);
  g->addWidget(new QLabel(QString::fromUtf8(" Type de créance (N)"), affectation), 0, 0);
  g->addWidget(RadioDouteuse, 0, 1);
  g->addWidget(RadioIrrecouvrable, 0, 2);
  g->addWidget(ContexteTypeCreance, 0, 3);
  g->addWidget(new QLabel("(N-1)", affectation), 1, 0);
  g->addWidget(RadioNM1Aucune, 1, 1);
  g->addWidget(RadioNM1Douteuse, 1, 2);
  g->addWidget(LabelCompteCreance, 8, 0);
  g->addWidget(EditCompteCreance, 2, 0);
  g->addWidget(BtnCompteCreance, 2, 3);
  g->addWidget(BtnCptDotation, 5, 3);
  g->addWidget(BtnCptReprise, 6, 3);
  g->addWidget(Check416, 2, 1);
  g->addWidget(CheckNonDouteux, 2, 2);
  g->addWidget(ContexteNonDouteux, 2, 4);
  g->addWidget(new QLabel(QString::fromUtf8("Provision à la clôture :"), affectation), 3, 0);
  g->addWidget(LabelProvCloture, 3, 1);
  g->addWidget(new QLabel(QString::fromUtf8("Provision à l'ouverture :"), affectation), 4, 0);
  g->addWidget(EditProvOuv, 4, 1);
  g->addWidget(new QLabel("Dotation de l'exercice :", affectation), 5, 0);
  g->addWidget(LabelDotation, 5, 1);
  g->addWidget(EditCptDotation, 5, 2);
  g->addWidget(new QLabel("Reprise de l'exercice :", affectation), 6, 0);
  g->addWidget(LabelReprise, 6, 1);
  g->addWidget(EditCptReprise, 6, 2);
  g->addWidget(new QLabel("Motif", affectation), 7, 0);
  g->addWidget(LabelMotifNumero, 7, 1);
  g->addWidget(LabelMotifLibelle, 7, 2);

  auto* affichage = new QGroupBox("Affichage", this);
  RadioToutes = new QRadioButton("Toutes les écritures", affichage);
  RadioNonSelectionnees = new QRadioButton("Ecritures non-sélectionnées", affichage);
  RadioSelectionnees = new QRadioButton("Ecritures sélectionnées", affichage);
  RadioToutes->setChecked(true);
  CheckRAN = new QCheckBox("R. à N.", affichage);
  CheckRAN->setToolTip("Afficher les écritures de report à nouveau");
  CheckLettrees = new QCheckBox("Ecritures lettrées", affichage);
  CheckLettreesPartiel = new QCheckBox("Ecritures lettrées partiellement", affichage);
  for (QCheckBox* c : {CheckLettrees, CheckLettreesPartiel}) c->setToolTip(QString::fromUtf8("Afficher les écritures lettrées"));
  // The pending line must be committed before the filter is applied: Remplir rebuilds FVisibles,
  // and FEditionRang is a rank in that list.
  const auto refiltrer = [this] {
    if (!Valider()) return;
    Remplir();
  };
  for (QRadioButton* r : {RadioToutes, RadioNonSelectionnees, RadioSelectionnees}) connect(r, &QRadioButton::clicked, this, refiltrer);
  connect(CheckRAN, &QCheckBox::clicked, this, refiltrer);
  connect(CheckLettrees, &QCheckBox::clicked, this, [this, refiltrer](bool Coche) {
    // At most one of the two lettering boxes is ticked, and both may be off. Visible and Candidate
    // count on this when they decide what to do with a lettered line.
    if (Coche) CheckLettreesPartiel->setChecked(false);
    refiltrer();
  });
  connect(CheckLettreesPartiel, &QCheckBox::clicked, this, [this, refiltrer](bool Coche) {
    if (Coche) CheckLettrees->setChecked(false);
    refiltrer();
  });
  auto* la = new QVBoxLayout(affichage);
  for (QWidget* w : std::initializer_list<QWidget*>{RadioToutes, RadioNonSelectionnees, RadioSelectionnees, CheckRAN, CheckLettrees,
                                                    CheckLettreesPartiel})
    la->addWidget(w);

  LabelHTTout = new QLabel(this);
  LabelTTCTout = new QLabel(this);
  LabelHTSelection = new QLabel(this);
  LabelTTCSelection = new QLabel(this);
  LabelTauxPondere = new QLabel(this);
  LabelHTTout->setToolTip("Total de toutes les écritures");
  LabelHTSelection->setToolTip(QString::fromUtf8("Total des écritures séléctionnées"));
  LabelTauxPondere->setToolTip(QString::fromUtf8("Taux pondéré = (100 * Total provision) / Total HT"));

  BtnAjouter = new QPushButton("&Ajouter", this);
  BtnSupprimer = new QPushButton("&Supprimer", this);
  BtnSelection = new QPushButton("Sé&lection", this);
  BtnFermer = new QPushButton("&Fermer", this);
  BtnReviser = new QPushButton(QString::fromUtf8("&Réviser"), this);
  BtnMotif = new QPushButton("...", affectation);
  connect(BtnReviser, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Reviser(); }); });
  // The button is a child of the viewport, so the rectangle given by visualRect can be used for
  // its geometry without conversion.
  BtnCodeTVA = new QPushButton("...", Grille->viewport());
  BtnCodeTVA->setAutoDefault(false);
  // Without focus the button leaves the keyboard to the grid, so a click on it does not interrupt
  // typing with a focus change.
  BtnCodeTVA->setFocusPolicy(Qt::NoFocus);
  BtnCodeTVA->hide();
  connect(BtnCodeTVA, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirCodeTVA(); }); });
  BtnNotes = new QPushButton("&Notes", this);
  BtnNotes->setToolTip(QString::fromUtf8("Accéder aux notes du compte"));
  BtnNotes->setAutoDefault(false);
  connect(BtnNotes, &QPushButton::clicked, this, [this] {
    // The notes window is an installable service: the pointer may be empty, and the button then
    // does nothing.
    if (const std::shared_ptr<IOuvrirNoteCompte> notes = OuvrirNoteCompteInstalle()) notes->OuvrirNoteCompte(FCompte);
  });
  MenuGrille = new QMenu(Grille);
  ActionSupprimer = MenuGrille->addAction("Supprimer");
  ActionSupprimer->setToolTip(QString::fromUtf8("Effacer l'écriture supplémentaire sélectionnée"));
  ActionAjouter = MenuGrille->addAction("&Ajouter");
  ActionSelectionner = MenuGrille->addAction(QString::fromUtf8("Sélectionner"));
  MenuGrille->addSeparator();
  ActionVisu = MenuGrille->addAction(QString::fromUtf8("Visu écriture..."));
  MenuGrille->addSeparator();
  ActionDupliquer = MenuGrille->addAction("Dupliquer le dernier taux");
  ActionDupliquer->setShortcut(QKeySequence(Qt::Key_F6));
  // The action belongs to the menu and not to the grid, so this context keeps the shortcut there.
  // F6 pressed in the grid is handled by ToucheGrille, which first checks that the cell can be
  // changed.
  ActionDupliquer->setShortcutContext(Qt::WidgetShortcut);
  connect(ActionSupprimer, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { SupprimerLigne(); }); });
  connect(ActionAjouter, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { AjouterLigne(); }); });
  connect(ActionSelectionner, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { SelectionnerLigne(); }); });
  connect(ActionDupliquer, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { DupliquerDernierTaux(); }); });
  connect(ActionVisu, &QAction::triggered, this, [this] {
    const TLigne* l = LigneCourante();
    // Added lines are numbered by AjouterLigne, starting from 1. Looking up such a number in
    // LIGNE_ECRITURE could find an unrelated entry, so only lines of type "E" go further.
    if (l == nullptr || l->Type != "E") return;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT ECRITURE.ECR_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
                              "WHERE LIGNE_ECRITURE.LE_CODE = %d",
                              l->LeCode));
    if (q->Eof()) AvertirGC("Aucune écriture n'a été générée !");
    else VisualiserEcritureORI(q->FieldByName("ECR_CODE").AsInteger());
  });
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    // The state of the actions depends on the cursor's line and column, so it is refreshed just
    // before the menu opens. The point received is relative to the viewport, which is why the
    // viewport does the conversion.
    PreparerMenu();
    MenuGrille->popup(Grille->viewport()->mapToGlobal(P));
  });
  connect(BtnMotif, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirMotif(); }); });
  g->addWidget(BtnMotif, 7, 3);

  BoutonGED = new TBoutonGED(this);
  BoutonGED->setObjectName("BoutonGED");
  BoutonGED->FctCode = "RCDO";
  MenuGED = new QMenu(this);
  MenuGED->setObjectName("PopupMenuGED");
  MenuItemOuvrirDoc = MenuGED->addAction("Ouvrir le document");
  MenuItemLierDoc = MenuGED->addAction("Lier un document...");
  MenuItemSupprimerLien = MenuGED->addAction("Supprimer le lien avec le document");
  MenuItemOuvrirGED = MenuGED->addAction("Ouvrir KEL GED");
  MenuGED->addSeparator();
  MenuItemAjouterDA = MenuGED->addAction("Ajouter au dossier annuel");
  BoutonGED->PopupMenu = MenuGED;
  // The window's menu has its own entries but hands these three over to the button's own actions,
  // which in turn call the two callbacks set below.
  connect(MenuItemOuvrirDoc, &QAction::triggered, BoutonGED->MenuItemOuvrirDoc, &QAction::trigger);
  connect(MenuItemLierDoc, &QAction::triggered, BoutonGED->MenuItemLierDoc, &QAction::trigger);
  connect(MenuItemSupprimerLien, &QAction::triggered, BoutonGED->MenuItemSupprimerLien, &QAction::trigger);
  connect(MenuItemOuvrirGED, &QAction::triggered, this, [] {
    std::string chemin;
    int32_t id = -1;
    bool automatique = false;
    LirePlanClassement("RCDO", chemin, id, automatique);
    OuvrirDossierGED(id);
  });
  connect(MenuGED, &QMenu::aboutToShow, this, [this] { ExecuterActionFenetre([this] { PreparerMenuGED(); }); });
  // The document and its flag are kept with the panel too: the save rewrites the row with them, and a customer
  // whose receivable is not stored yet gets them when it is. Each is kept once written (an error is shown).
  BoutonGED->SurApresLierDoc = [this](int32_t DaaId) {
    // A negative id means no document was linked, and customer 0 means no customer is loaded; in
    // both cases nothing must be written.
    if (DaaId < 0 || FTiersCode == 0) return;
    ExecuterActionFenetre([this, DaaId] {
      EcrireDocumentCreanceClient(FTiersCode, {DaaId, FCreance.DocInclusDa});
      FCreance.DaaId = DaaId;
    });
  };
  // DaaId is passed by reference and becomes -1 only once the removal has been written. An answer
  // of No, or a write that fails, leaves the caller's id and FCreance unchanged. The annual file
  // flag goes with the link, since it has no meaning without a document.
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t& DaaId) {
    if (FTiersCode == 0) return;
    if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo, 0) != mrYes) return;
    ExecuterActionFenetre([this, &DaaId] {
      EcrireDocumentCreanceClient(FTiersCode, {-1, false});
      FCreance.DaaId = -1;
      FCreance.DocInclusDa = false;
      DaaId = -1;
    });
  };
  connect(MenuItemAjouterDA, &QAction::triggered, this, [this] {
    if (FTiersCode == 0) return;
    ExecuterActionFenetre([this] {
      // The entry is a toggle: it reverses the flag that PreparerMenuGED set on the button when
      // the menu opened. The button and FCreance are both updated, so the next opening and the
      // next save agree.
      const bool inclus = !BoutonGED->DocInclusDa;
      EcrireDocumentCreanceClient(FTiersCode, {FCreance.DaaId.value_or(-1), inclus});
      FCreance.DocInclusDa = inclus;
      BoutonGED->DocInclusDa = inclus;
    });
  });

  // One entry per background of the lines.
  Legende = new QWidget(this);
  {
    auto* ll = new QHBoxLayout(Legende);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(new QLabel(QString::fromUtf8("Légende :"), Legende));
    // The same colours are written again in RemplirLigne. A change to one of the two places must
    // be made in the other, or the legend no longer matches the grid.
    const struct {
      const char *Texte, *Aide;
      QColor Fond;
    } entrees[] = {{"Ecritures N", "Les écritures de N apparaissent sur un fond blanc", QColor(Qt::white)},
                   {"N - x", "Les écritures de N-1 apparaissent sur un fond bleu", QColor(0xC8, 0xDC, 0xFF)},
                   {"Manu. N", "Les lignes ajoutées manuellement apparaissent sur un fond vert", QColor(0xC8, 0xF0, 0xC8)},
                   {"Ecr. lettrées", "Les écritures lettrées apparaissent sur un fond rouge", QColor(0xFF, 0xC8, 0xC8)},
                   {"Autres tiers", "Les écritures séléctionnées sur un autre tiers apparaissent sur un fond gris", QColor(0xC0, 0xC0, 0xC0)}};
    for (const auto& e : entrees) {
      auto* l = new QLabel(QString::fromUtf8(e.Texte), Legende);
      l->setToolTip(QString::fromUtf8(e.Aide));
      // A label does not paint its own background by default; without this the palette colour set
      // below would not be seen.
      l->setAutoFillBackground(true);
      QPalette p = l->palette();
      p.setColor(QPalette::Window, e.Fond);
      l->setPalette(p);
      l->setFrameShape(QFrame::Box);
      ll->addWidget(l);
    }
    ll->addStretch();
  }
  // In a dialog, Enter typed in a field presses an auto-default button. Turning this off keeps
  // Enter in an account or amount field from deleting a line or closing the window.
  for (QPushButton* b : {BtnAjouter, BtnSupprimer, BtnSelection, BtnFermer, BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier, BtnReviser,
                         BtnMotif})
    b->setAutoDefault(false);
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { AjouterLigne(); }); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SupprimerLigne(); }); });
  connect(BtnSelection, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SelectionnerLigne(); }); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { reject(); });

  auto* entete = new QHBoxLayout;
  entete->addWidget(new QLabel("Compte Comptable", this));
  entete->addWidget(LabelCompte);
  entete->addWidget(new QLabel("Raison sociale", this));
  entete->addWidget(LabelRaisonSociale, 1);
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier}) entete->addWidget(b);
  auto* totaux = new QHBoxLayout;
  totaux->addWidget(new QLabel("Total toutes lignes", this));
  totaux->addWidget(LabelHTTout);
  totaux->addWidget(LabelTTCTout);
  totaux->addWidget(new QLabel(QString::fromUtf8("Total sélectionné"), this));
  totaux->addWidget(LabelHTSelection);
  totaux->addWidget(LabelTTCSelection);
  totaux->addWidget(LabelTauxPondere);
  totaux->addWidget(new QLabel("%", this));
  totaux->addStretch();
  auto* sous = new QHBoxLayout;
  for (QPushButton* b : {BtnAjouter, BtnSupprimer, BtnSelection}) sous->addWidget(b);
  sous->addStretch();
  sous->addWidget(BtnReviser);
  sous->addWidget(BtnNotes);
  sous->addWidget(BoutonGED);
  sous->addWidget(BtnFermer);
  auto* bas = new QHBoxLayout;
  bas->addWidget(affectation, 1);
  bas->addWidget(affichage);
  auto* l = new QVBoxLayout(this);
  l->addLayout(entete);
  l->addWidget(Grille, 1);
  l->addLayout(sous);
  l->addLayout(totaux);
  l->addWidget(Legende);
  l->addLayout(bas);
  resize(1000, 640);
  // The work table must exist before any customer is loaded, because ChargerTiers fills it and
  // LireLignes reads it. The account parameters are read once and then used for each customer.
  CreerTableTmpCreanceClient();
  FParamCompte = ChargerParamComptesCreance();
  ApresCreation();
}

TFormGestionCreancesClients::~TFormGestionCreancesClients() = default;

// Rebuilds the list of customers that the navigation buttons follow, loads the one asked for, then
// runs the window modally. The result tells the caller whether something changed. A loading error
// is raised before the window opens.
bool TFormGestionCreancesClients::AfficherFeuille(int32_t TiersCode, bool EviterCptRev, const std::string& Regroupement) {
  FListeTiers.clear();
  std::string conditions;
  // Each filter is optional, and the second starts with WHERE or AND depending on the first. With
  // both, the text is " WHERE BAL_REV = ... AND CPT_REGROUP_EC = ...".
  if (EviterCptRev) conditions += " WHERE BAL_REV = " + LitGC().Booleen(false);
  if (!Regroupement.empty()) conditions += std::string(conditions.empty() ? " WHERE " : " AND ") + "CPT_REGROUP_EC = " + LitGC().Texte(Regroupement);
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(TempGC(), "SELECT TIER_CODE FROM TMP_LISTE_CREANCE" + conditions + " ORDER BY CPT_CODE, TIER_RS, TIER_CODE");
    for (; !q->Eof(); q->Next()) FListeTiers.push_back(q->FieldByName("TIER_CODE").AsInteger());
  }
  const auto it = std::find(FListeTiers.begin(), FListeTiers.end(), TiersCode);
  // The customer asked for may have been left out by the filters or be absent from the work list.
  // Without a rank the navigation would have no starting point, so the call stops here.
  if (it == FListeTiers.end()) throw EGestion("La synchronisation avec le tiers a échoué !");
  FRangTiers = static_cast<int>(it - FListeTiers.begin());
  AfficherTiers(TiersCode);
  ExecuterModal(*this);
  return FModifCreance;
}

void TFormGestionCreancesClients::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Whatever the first load did to the flag is forgotten, so the result of AfficherFeuille covers
  // what happens once the window is displayed. Moving to another customer and sorting by a header
  // set it too, not only edited lines.
  FModifCreance = false;
}

// Loads a customer and, on any exception, leaves the window empty before passing the error on.
// FTiersCode at 0 is what protects the data afterwards: Enregistrer and the document handlers
// return at once, so the user can still move on or close.
void TFormGestionCreancesClients::AfficherTiers(int32_t TiersCode) {
  try {
    ChargerTiers(TiersCode);
  } catch (...) {
    // The work table may hold part of the new customer's lines: neither shown nor saved for the one before.
    FTiersCode = 0;
    FCompte.clear();
    FCreance = TCreanceClient();
    FEdition.reset();
    FSaisieCellule = false;
    FNouvelle = false;
    FEditionRang = -1;
    FLignes.clear();
    Remplir();
    LabelCompte->clear();
    LabelRaisonSociale->clear();
    FOuverture = false;
    throw;
  }
}

// Loads in a fixed order: account, work table, stored receivable, radio buttons, the fields that
// depend on them, then lines, sort and totals. It must be called through AfficherTiers, which
// restores a coherent state if a step raises.
void TFormGestionCreancesClients::ChargerTiers(int32_t TiersCode) {
  FOuverture = true;
  FTiersCode = TiersCode;
  FCompte = CompteDuTiers(TiersCode);
  FEdition.reset();
  FSaisieCellule = false;
  // Raises for an account missing from the balance: the load stops there.
  BtnReviser->setEnabled(!CompteRevise(FCompte));
  {
    TAttente attente("AttenteChargementTiers");
    attente.SetTexte("Chargement en cours...");
    attente.SetPosition(0);
    attente.SurTraitement = [this, TiersCode](TAttente*) {
      ChargerEcrituresCreanceClient(TiersCode);
      FCreance = ChargerCreanceClient(TiersCode, FParamCompte);
    };
    attente.Executer();
  }
  // FCptStocke is the account as saved in CREANCE, empty when nothing is saved yet. It is kept
  // apart from the panel because AppliquerTypeCreance starts from it again each time the type
  // changes.
  FCptStocke.clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT CRE_CPT FROM CREANCE WHERE TIER_CODE = %d", TiersCode));
    if (!q->Eof()) FCptStocke = Trim(q->FieldByName("CRE_CPT").AsString());
  }
  LabelCompte->setText(QString::fromStdString(FCreance.Compte));
  LabelRaisonSociale->setText(QString::fromStdString(FCreance.RaisonSociale));
  (FCreance.Type == 1 ? RadioIrrecouvrable : RadioDouteuse)->setChecked(true);
  (FCreance.TypeNM1 == 1 ? RadioNM1Douteuse : RadioNM1Aucune)->setChecked(true);
  // The radio buttons must be set first, since the method reads them. With true it sets the
  // account and the visibility only; reselecting lines or computing totals would act on lines that
  // have not been read into the window yet.
  AppliquerTypeCreance(true);
  CheckNonDouteux->setChecked(FCreance.ExtrDout);
  // Called after the tick is restored, so that a stored tick is removed when the receivable is not
  // doubtful in both years.
  ActiverDevenuNonDouteux();
  EditProvOuv->SetMontant(FCreance.ProvOuv);
  // Read back from the field after SetMontant, so that it holds the text exactly as displayed.
  // Panneau compares the two texts to know whether the user touched the amount.
  FTexteProvOuv = EditProvOuv->text();
  EditCptDotation->setText(QString::fromStdString(FCreance.CptDotation));
  EditCptReprise->setText(QString::fromStdString(FCreance.CptReprise));
  Check416->setChecked(FCreance.Vir416);
  // A negative number means no reason has been chosen, and shows as blank.
  LabelMotifNumero->setText(FCreance.Motif < 0 ? QString() : QString::number(FCreance.Motif));
  LabelMotifLibelle->setText(QString::fromStdString(FCreance.MotifLib));
  FColonneTri = ColDate;
  FTriDescendant = false;
  LireLignes();
  // With -1 the current sort, reset just above to ascending date, is applied without being
  // reversed and without marking a change. It also fills the grid through Remplir.
  Trier(-1);
  AfficherTotaux();
  BtnPremier->setEnabled(FRangTiers > 0);
  BtnPrecedent->setEnabled(FRangTiers > 0);
  // With three customers, ranks 0 to 2, rank 2 gives 2 + 1 < 3, which is false, so the two forward
  // buttons go off on the last one. A list of one turns all four off.
  BtnSuivant->setEnabled(FRangTiers + 1 < static_cast<int>(FListeTiers.size()));
  BtnDernier->setEnabled(FRangTiers + 1 < static_cast<int>(FListeTiers.size()));
  FOuverture = false;
}

// Brings the panel into line with the type chosen for N. Chargement separates a load, where only
// the account and the visibility follow, from a click, where the lines may be reselected and the
// totals are computed again.
void TFormGestionCreancesClients::AppliquerTypeCreance(bool Chargement) {
  const bool irrecouvrable = RadioIrrecouvrable->isChecked();
  if (irrecouvrable) {
    if (!Chargement && Valider()) {
      // The pending line has been committed by Valider just before, so the work table is up to
      // date. The callback answers whether a given line passes the current filters; a code and
      // type pair not found in FLignes answers false.
      SelectionnerIrrecouvrable([this](int32_t LeCode, const std::string& LeType) {
        for (const TLigne& l : FLignes)
          if (l.LeCode == LeCode && l.Type == LeType) return Visible(l);
        return false;
      });
      const int r = Grille->currentRow();
      // The selection was changed in the work table and not in FLignes, so the lines are read and
      // sorted again. The cursor then returns to its former row, if there are still enough rows.
      LireLignes();
      Trier(-1);
      if (r >= 0 && r < Grille->rowCount()) Grille->setCurrentCell(r, Grille->currentColumn() < 0 ? 0 : Grille->currentColumn());
      FModifCreance = true;
    }
    Check416->setVisible(RadioNM1Douteuse->isChecked());
  } else {
    Check416->setVisible(true);
  }
  // isVisibleTo ignores the fact that the window itself may not be open yet. During the first load
  // isVisible would be false for the box in every case, and the label would be shown next to it.
  LabelCompteCreance->setText(Check416->isVisibleTo(this) ? QString() : QString::fromUtf8("Compte de la créance"));
  // The account is worked out again from the saved one, the type and the parameters, so an account
  // typed in the field is replaced when the type is clicked.
  EditCompteCreance->setText(QString::fromStdString(CompteCreanceSelonType(FCptStocke, irrecouvrable ? 1 : 0, FParamCompte)));
  if (!Chargement) AfficherTotaux();
}

// The option exists only for a receivable that is doubtful in both N and N-1. Leaving that state
// unticks it by program, which does not emit clicked and so does not run DevenuNonDouteux.
void TFormGestionCreancesClients::ActiverDevenuNonDouteux() {
  const bool actif = RadioDouteuse->isChecked() && RadioNM1Douteuse->isChecked();
  CheckNonDouteux->setEnabled(actif);
  if (!actif) CheckNonDouteux->setChecked(false);
}

// Applies to all the lines of the customer, including those hidden by the filters. Rates for N
// become 0, not missing, and only added lines that belong to an earlier exercise (type "S", origin
// 1) end up selected.
void TFormGestionCreancesClients::DevenuNonDouteux() {
  if (!Valider()) return;
  for (TLigne& l : FLignes) {
    l.Selection = l.Type == "S" && l.Origine == 1;
    l.TxProv = Currency();
    Ecrire(l);
  }
  FModifCreance = true;
  Remplir();
  AfficherTotaux();
}

// Replaces FLignes with the content of the work table. The indices in FVisibles no longer match
// afterwards, so the caller must follow with Trier(-1), which sorts and refills the grid.
void TFormGestionCreancesClients::LireLignes() {
  FLignes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(TempGC(), "SELECT * FROM TMP_CREANCE ORDER BY DATE_ECR, LE_CODE");
  for (; !q->Eof(); q->Next()) {
    TLigne l;
    l.Date = DateGC(q->FieldByName("DATE_ECR"));
    l.Type = Trim(q->FieldByName("LE_TYPE").AsString());
    l.Jnl = Trim(q->FieldByName("JNL_CODE").AsString());
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.Lib = q->FieldByName("LE_LIB").AsString();
    l.TTC = q->FieldByName("MTT_TTC").AsCurrency();
    l.HT = q->FieldByName("MTT_HT").AsCurrency();
    l.TxTva = TauxGC(q->FieldByName("TX_TVA"));
    l.TxProv = TauxGC(q->FieldByName("TX_PROV"));
    l.TxProvNM1 = TauxGC(q->FieldByName("TX_PROV_NM1"));
    l.LeCode = q->FieldByName("LE_CODE").AsInteger();
    l.Origine = q->FieldByName("LES_ORIGINE").AsInteger();
    // A missing nature stays empty and is not read as 0, because 0 marks an opening balance entry
    // for the filters.
    if (!q->FieldByName("JNL_NATURE").IsNull()) l.Nature = q->FieldByName("JNL_NATURE").AsInteger();
    l.Selection = CocheGC(q->FieldByName("LE_CREANCE"));
    l.Affecte = CocheGC(q->FieldByName("TMP_AFFECT"));
    l.Let = Trim(q->FieldByName("LE_LET").AsString());
    l.LetP1 = CocheGC(q->FieldByName("LE_LETP1"));
    l.LetPartiel = CocheGC(q->FieldByName("LE_LET_PARTIEL"));
    l.TvaCode = Trim(q->FieldByName("TVA_CODE").AsString());
    l.DateTaux = DateGC(q->FieldByName("DATE_TX_TVA"));
    FLignes.push_back(std::move(l));
  }
}

// Decides whether a line is shown. The selection filter applies to every line, but the opening
// balance and lettering filters only to posted entries (type "E"); added lines skip them so that
// they cannot vanish because of a box.
bool TFormGestionCreancesClients::Visible(const TLigne& L) const {
  bool v = true;
  if (RadioNonSelectionnees->isChecked()) v = !L.Selection && L.Affecte;
  else if (RadioSelectionnees->isChecked()) v = L.Selection && L.Affecte;
  if (!v || L.Type != "E") return v;
  if (!CheckRAN->isChecked() && L.Nature && *L.Nature == 0) return false;
  if (!L.Let.empty()) {
    // A fully lettered entry is hidden with both boxes off, shown with CheckLettrees, and hidden
    // again with CheckLettreesPartiel, which keeps the partly lettered ones. Entries without
    // lettering are shown in all three cases.
    if (!CheckLettrees->isChecked() && !CheckLettreesPartiel->isChecked()) return false;
    if (CheckLettreesPartiel->isChecked() && !L.LetPartiel) return false;
  }
  return true;
}

// Decides which lines may receive a rate in bulk. It is stricter than Visible: a line belonging to
// another customer is excluded, a missing nature is treated like 0 and needs CheckRAN, and a
// lettered line needs CheckLettrees even if it is only partly lettered.
bool TFormGestionCreancesClients::Candidate(const TLigne& L) const {
  if (!L.Affecte) return false;
  if (RadioNonSelectionnees->isChecked() && L.Selection) return false;
  if (RadioSelectionnees->isChecked() && !L.Selection) return false;
  if ((!L.Nature || *L.Nature == 0) && !CheckRAN->isChecked()) return false;
  if (!L.Let.empty() && !CheckLettrees->isChecked()) return false;
  return true;
}

// Sorts FLignes itself, then refills the grid. A column number comes from a header click: the same
// column again reverses the direction, another one starts ascending. A negative number repeats the
// current sort after the lines have been read again.
void TFormGestionCreancesClients::Trier(int Colonne) {
  if (Colonne >= 0) {
    // Sorting moves the lines that FVisibles and FEditionRang point to, so an open edit must be
    // written first; if it is refused, neither the order nor the direction changes.
    if (!Valider()) return;
    FTriDescendant = Colonne == FColonneTri ? !FTriDescendant : false;
    FColonneTri = Colonne;
    FModifCreance = true;
  }
  const int col = FColonneTri;
  const auto cle = [col](const TLigne& L) -> std::pair<int, std::string> {
    // Numbers as fixed-width keys, missing values first.
    const auto nombre = [](const std::optional<Currency>& V) {
      if (!V) return std::pair<int, std::string>{0, std::string()};
      // The offset makes negative amounts positive, so that the order of the texts is the order of
      // the numbers. Raw values -5 and 5 give 03999999999999999995 and 04000000000000000005. The
      // sum must fit in 64 bits, which allows raw values from -4e18 to about 5.2e18.
      return std::pair<int, std::string>{1, Format("%020lld", static_cast<long long>(V->Brut() + 4000000000000000000LL))};
    };
    switch (col) {
      case ColJnl: return {1, L.Jnl};
      case ColPiece: return {1, L.Piece};
      case ColLib: return {1, L.Lib};
      case ColTTC: return nombre(L.TTC);
      case ColCodeTVA: return {1, L.TvaCode};
      case ColTxTVA: return nombre(L.TxTva);
      case ColHT: return nombre(L.HT);
      case ColTxNM1: return nombre(L.TxProvNM1);
      case ColTxN: return nombre(L.TxProv);
      // Date order, with the line code to separate lines of the same day. Day 45000 and code 17
      // give "0045000.0000" followed by "0000000017"; a line without a date has 0 and comes first.
      default: return {1, Format("%012.4f%010d", L.Date, L.LeCode)};
    }
  };
  const bool desc = FTriDescendant;
  // Equal keys keep the order they had.
  std::vector<std::pair<std::pair<int, std::string>, size_t>> cles;
  cles.reserve(FLignes.size());
  for (size_t i = 0; i < FLignes.size(); ++i) {
    std::pair<int, std::string> k = cle(FLignes[i]);
    cles.emplace_back(std::move(k), i);
  }
  // std::sort does not keep the order of equal elements, so the former index settles ties, and it
  // stays ascending even in a descending sort. Working on keys and indices also avoids moving
  // whole lines while sorting.
  std::sort(cles.begin(), cles.end(), [desc](const auto& A, const auto& B) {
    if (A.first != B.first) return desc ? B.first < A.first : A.first < B.first;
    return A.second < B.second;
  });
  std::vector<TLigne> triees;
  for (const auto& c : cles) triees.push_back(FLignes[c.second]);
  FLignes = std::move(triees);
  for (int c = 0; c < NbCol; ++c) {
    QTableWidgetItem* t = Grille->horizontalHeaderItem(c);
    QFont f = t->font();
    f.setBold(c == FColonneTri);
    t->setFont(f);
    t->setText(c == FColonneTri ? QString::fromUtf8(TitresGC[c]) + (desc ? " <" : " >") : QString::fromUtf8(TitresGC[c]));
  }
  Remplir();
}

// Rebuilds the grid from FLignes. FVisibles gives, for each row, the index of its line, and is the
// only link between the two. An edit must have been written or dropped before, since its rank
// would refer to the former list.
void TFormGestionCreancesClients::Remplir() {
  FRemplissage = true;
  const int colonne = std::max(0, Grille->currentColumn());
  FVisibles.clear();
  for (int i = 0; i < static_cast<int>(FLignes.size()); ++i)
    if (Visible(FLignes[static_cast<size_t>(i)])) FVisibles.push_back(i);
  Grille->setRowCount(static_cast<int>(FVisibles.size()));
  for (int r = 0; r < static_cast<int>(FVisibles.size()); ++r) RemplirLigne(r);
  // The cursor is placed only when the grid has none; otherwise Qt's current cell is kept, and
  // callers that need another row move it themselves.
  if (Grille->rowCount() > 0 && Grille->currentRow() < 0) Grille->setCurrentCell(0, colonne);
  FRemplissage = false;
  ActualiserBoutons();
}

// Redraws one row, from the FEdition copy when that row is being edited, so that values not yet
// written are visible.
void TFormGestionCreancesClients::RemplirLigne(int Rang) {
  const TLigne& l = (FEdition && Rang == FEditionRang) ? *FEdition : FLignes[static_cast<size_t>(FVisibles[static_cast<size_t>(Rang)])];
  QColor fond(Qt::white);
  if (l.Type == "S") fond = l.Origine != 0 ? QColor(0xC8, 0xDC, 0xFF) : QColor(0xC8, 0xF0, 0xC8);
  if (!l.Let.empty()) fond = QColor(0xFF, 0xC8, 0xC8);
  // The later tests win: a lettered line that belongs to another customer is first red, then grey.
  // Before that, added lines are blue for an earlier exercise and green for the current one.
  if (!l.Affecte) fond = QColor(0xC0, 0xC0, 0xC0);
  // The provision is not stored on the line: it is computed from the net amount and the rate for N
  // at each redraw, a missing rate counting as 0. The asterisk after the lettering comes from the
  // LetP1 flag.
  const QString textes[NbCol] = {l.Date > 0 ? QString::fromStdString(DateToStr(l.Date)) : QString(),
                                 QString::fromStdString(l.Jnl),
                                 QString::fromStdString(l.Piece),
                                 QString::fromStdString(l.Lib),
                                 MontantGC(l.TTC),
                                 QString::fromStdString(l.TvaCode),
                                 TauxAfficheGC(l.TxTva),
                                 MontantGC(l.HT),
                                 TauxAfficheGC(l.TxProvNM1),
                                 TauxAfficheGC(l.TxProv),
                                 l.Selection ? QString::fromUtf8("✓") : QString(),
                                 MontantGC(CalculerPourcentage(l.HT, l.TxProv.value_or(Currency()))),
                                 QString::fromStdString(l.Let + (l.LetP1 ? "*" : ""))};
  for (int c = 0; c < NbCol; ++c) {
    auto* it = new QTableWidgetItem(textes[c]);
    it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    it->setBackground(fond);
    if (c == ColTTC || c == ColTxTVA || c == ColHT || c == ColTxNM1 || c == ColTxN || c == ColProv)
      it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (c == ColLet) {
      QFont f = it->font();
      f.setBold(true);
      it->setFont(f);
      it->setForeground(l.LetPartiel ? QColor(Qt::red) : QColor(0, 0x80, 0));
    }
    // The table takes ownership of the new item and deletes the one it replaces, so rows can be
    // redrawn as often as needed.
    Grille->setItem(Rang, c, it);
  }
}

// Returns the edited copy for the row being edited, otherwise the entry in FLignes, and null
// without a valid row. The pointer does not outlive a change: Valider destroys the copy, and
// adding, deleting or sorting moves the entries. Callers must fetch it again after such a step.
TFormGestionCreancesClients::TLigne* TFormGestionCreancesClients::LigneCourante() {
  const int r = Grille->currentRow();
  if (r < 0 || r >= static_cast<int>(FVisibles.size())) return nullptr;
  if (FEdition && r == FEditionRang) return &*FEdition;
  return &FLignes[static_cast<size_t>(FVisibles[static_cast<size_t>(r)])];
}

void TFormGestionCreancesClients::AfficherTotaux() {
  // A calculator entry is committed before it is read.
  if (EditProvOuv->ModeOp()) EditProvOuv->Valider();
  std::optional<Currency> ouv;
  // An opening provision that cannot be read counts as 0 for the display, without a warning.
  // Panneau, used for saving, falls back on the stored amount instead.
  if (!LireNombreGC(EditProvOuv->text(), ouv)) ouv = Currency();
  // The lines are not passed: a change must have gone through Ecrire before the totals can take it
  // into account. That is why Valider writes first and computes afterwards.
  const TTotauxCreance t = CalculerTotauxCreance(ouv.value_or(Currency()), RadioIrrecouvrable->isChecked() ? 1 : 0);
  LabelHTTout->setText(MontantGC(t.HTTout));
  LabelTTCTout->setText(MontantGC(t.TTCTout));
  LabelHTSelection->setText(MontantGC(t.HTSelection));
  LabelTTCSelection->setText(MontantGC(t.TTCSelection));
  LabelTauxPondere->setText(MontantGC(t.TauxPondere));
  LabelProvCloture->setText(MontantGC(t.ProvCloture));
  LabelDotation->setText(MontantGC(t.Dotation));
  LabelReprise->setText(MontantGC(t.Reprise));
  // The year's movement is either an allowance or a reversal, never both, so exactly one of the
  // two accounts can be changed at a time.
  EditCptDotation->setEnabled(t.EstDotation);
  BtnCptDotation->setEnabled(t.EstDotation);
  EditCptReprise->setEnabled(!t.EstDotation);
  BtnCptReprise->setEnabled(!t.EstDotation);
}

// Deleting is for added lines only. Selecting is refused on a line that belongs to another
// customer, as in SelectionnerLigne.
void TFormGestionCreancesClients::ActualiserBoutons() {
  const TLigne* l = LigneCourante();
  BtnSupprimer->setEnabled(l != nullptr && l->Type == "S");
  BtnSelection->setEnabled(l != nullptr && l->Affecte);
  PlacerBoutonCodeTVA();
}

void TFormGestionCreancesClients::PlacerBoutonCodeTVA() {
  const TLigne* l = LigneCourante();
  const int r = Grille->currentRow();
  // Key 0 asks about the cell in general, without the exception that Modifiable makes for the
  // space bar.
  if (l == nullptr || Grille->currentColumn() != ColCodeTVA || !Modifiable(*l, ColCodeTVA, 0)) {
    BtnCodeTVA->hide();
    return;
  }
  const QRect cellule = Grille->visualRect(Grille->model()->index(r, ColCodeTVA));
  // A square as high as the cell, against its right edge. QRect::right is the last pixel included,
  // hence the + 1: a cell from 300 to 359 and 24 high gives a button from 336 to 359.
  BtnCodeTVA->setGeometry(cellule.right() - cellule.height() + 1, cellule.top(), cellule.height(), cellule.height());
  BtnCodeTVA->show();
}

// Picks a VAT code from a list and applies its code, rate, net amount and validity date to the
// line in one go, then writes it. Typing a code in the cell changes the code alone.
void TFormGestionCreancesClients::ChoisirCodeTVA() {
  if (LigneCourante() == nullptr || !ConfirmerSaisie()) return;
  // The codes are copied into a memory table so that the end date can be shown as text, blank when
  // there is none. The real date stays in a hidden column, to be stored on the line.
  TMemTable table;
  table.FieldDefs().Add("TVA_CODE", ftString, 16);
  table.FieldDefs().Add("TVA_TAUX", ftFloat);
  table.FieldDefs().Add("TVA_LIB", ftString, 32);
  table.FieldDefs().Add("DATE_FIN", ftString, 10);
  table.FieldDefs().Add("TVA_DATE_VALIDITE", ftDateTime);
  table.Open();
  table.FieldByName("TVA_CODE").SetDisplayLabel("Code TVA");
  table.FieldByName("TVA_TAUX").SetDisplayLabel("Taux");
  table.FieldByName("TVA_LIB").SetDisplayLabel("Libellé");
  table.FieldByName("DATE_FIN").SetDisplayLabel("Date fin");
  table.FieldByName("TVA_DATE_VALIDITE").SetVisible(false);
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT TVA_CODE, TVA_TAUX, TVA_LIB, TVA_DATE_VALIDITE FROM TVA WHERE TVA_CODE <> \"NON_AFFECTE\" ORDER BY TVA_CODE");
    for (; !q->Eof(); q->Next()) {
      const TDateTime fin = DateGC(q->FieldByName("TVA_DATE_VALIDITE"));
      table.Append();
      table.FieldByName("TVA_CODE").SetAsString(Trim(q->FieldByName("TVA_CODE").AsString()));
      table.FieldByName("TVA_TAUX").SetAsFloat(q->FieldByName("TVA_TAUX").AsFloat());
      table.FieldByName("TVA_LIB").SetAsString(q->FieldByName("TVA_LIB").AsString());
      table.FieldByName("DATE_FIN").SetAsString(fin > 0 ? DateToStr(fin) : std::string());
      table.FieldByName("TVA_DATE_VALIDITE").SetAsDateTime(fin);
      table.Post();
    }
  }
  table.First();
  if (!ChoisirCreances(table, "Code TVA", "TVA_CODE")) return;
  // An edit already open on the row is continued, so that values typed earlier in other cells are
  // written with the code.
  if (!FEdition) {
    FEdition = *LigneCourante();
    FEditionRang = Grille->currentRow();
  }
  FEdition->TvaCode = table.FieldByName("TVA_CODE").AsString();
  FEdition->TxTva = Currency::DepuisDouble(table.FieldByName("TVA_TAUX").AsFloat());
  FEdition->HT = CalculMontantHT(FEdition->TTC, *FEdition->TxTva);
  FEdition->DateTaux = table.FieldByName("TVA_DATE_VALIDITE").AsDateTime();
  Valider();
}

// The single rule for what can be typed, used for each key and for the VAT code button. The
// provision rate for N is locked for an irrecoverable receivable, and nothing can be typed on
// another customer's line.
bool TFormGestionCreancesClients::Modifiable(const TLigne& L, int Colonne, int Touche) const {
  if (Colonne == ColTxN && RadioIrrecouvrable->isChecked()) return false;
  if (!L.Affecte || Colonne == ColJnl || Colonne == ColCoche || Colonne == ColProv) return false;
  if (L.Type == "E") {
    if (Colonne != ColCodeTVA && Colonne != ColTxTVA && Colonne != ColHT && Colonne != ColTxN) return false;
    // With a VAT rate, the net amount of an entry is derived from the gross one and cannot be
    // typed; without a rate it can. The space bar passes because there it selects the line instead
    // of typing.
    if (Colonne == ColHT && L.TxTva && Touche != Qt::Key_Space) return false;
  }
  return true;
}

// Adds text to the cell being typed, opening the edit if needed. It expects an existing line and a
// cell that Modifiable accepts, which ToucheGrille has checked.
void TFormGestionCreancesClients::Saisir(const QString& Texte) {
  const int r = Grille->currentRow();
  const int c = Grille->currentColumn();
  if (!FEdition) {
    FEdition = *LigneCourante();
    FEditionRang = r;
  }
  if (!FSaisieCellule) {
    // The entry starts empty, so the first key replaces the content of the cell. The column is
    // noted because the cursor has already moved by the time ConfirmerSaisie is called from the
    // cell change.
    FTexte.clear();
    FColonneSaisie = c;
  }
  FSaisieCellule = true;
  FTexte += Texte;
  Grille->item(r, c)->setText(FTexte);
}

// Turns the typed text into a value of the edited copy. Nothing is written to the work table here;
// that is for Valider. On false the text stays pending and the caller must not go on. With nothing
// typed it succeeds.
bool TFormGestionCreancesClients::ConfirmerSaisie() {
  if (!FSaisieCellule || !FEdition) {
    FSaisieCellule = false;
    return true;
  }
  TLigne& l = *FEdition;
  const int c = FColonneSaisie;
  std::optional<Currency> n;
  const bool nombre = c == ColTTC || c == ColTxTVA || c == ColHT || c == ColTxNM1 || c == ColTxN;
  if (nombre && !LireNombreGC(FTexte, n)) {
    AvertirGC("La valeur saisie n'est pas un nombre valide !");
    return false;
  }
  switch (c) {
    case ColDate: {
      TDateTime d = 0;
      if (!Trim(FTexte.toStdString()).empty() && !TryStrToDate(Trim(FTexte.toStdString()), d)) {
        AvertirGC("La date saisie n'est pas valide !");
        return false;
      }
      // An empty date is accepted at this stage and stored as 0; Valider refuses it later for an
      // added line.
      l.Date = d;
      if (l.Type == "S" && d > 0) {
        // Before the exercise: a line of an earlier one; without a rate, the default code's at that date.
        const bool anterieure = std::floor(d) < std::floor(DebutExercice());
        l.Origine = anterieure ? 1 : 0;
        l.Jnl = anterieure ? "#N-x" : "#DAZ";
        // A rate already present, even 0, is kept. Otherwise the default code's rate at that date
        // is used, or 0 when there is no code or no rate, and it becomes the rate repeated by F6.
        if (!l.TxTva) {
          Currency taux;
          const std::string code = CodeTVADefautGC(FCompte);
          if (code.empty() || !LireTauxTVA(code, taux, d)) taux = Currency();
          l.TxTva = taux;
          FDerTxTVA = LitGC().Reel(taux.EnDouble());
        }
      }
      break;
    }
    // The lengths used here are those that Ecrire applies when writing, so the screen shows the
    // text as it will be stored.
    case ColPiece: l.Piece = utf8::Debut(FTexte.toStdString(), 16); break;
    case ColLib: l.Lib = utf8::Debut(FTexte.toStdString(), 50); break;
    case ColTTC: l.TTC = n.value_or(Currency()); break;
    case ColCodeTVA: l.TvaCode = utf8::Debut(Trim(FTexte.toStdString()), 16); break;
    case ColTxTVA:
      l.TxTva = n;
      // The net amount follows the rate at once. Clearing the rate puts it at 0 and, through
      // Modifiable, opens the net amount to typing.
      l.HT = n ? CalculMontantHT(l.TTC, *n) : Currency();
      break;
    case ColHT: l.HT = n.value_or(Currency()); break;
    case ColTxNM1: l.TxProvNM1 = n; break;
    case ColTxN: l.TxProv = n; break;
    case ColLet: l.Let = utf8::Debut(Trim(FTexte.toStdString()), 5); break;
    default: break;
  }
  FSaisieCellule = false;
  // The redraw replaces the raw text with the formatted value, along with the amounts that depend
  // on it.
  RemplirLigne(FEditionRang);
  return true;
}

// Checks and writes the edited line. True means that nothing is pending any more, so callers may
// sort, filter or move; false means that the edit is still open and they must stop there. The row
// is redrawn but not filtered again: that waits for the next Remplir.
bool TFormGestionCreancesClients::Valider() {
  if (!ConfirmerSaisie()) return false;
  if (!FEdition) return true;
  TLigne& l = *FEdition;
  // A refusal also resets the rates repeated by F6 to 0, so that a bad rate is not copied. The
  // cursor goes to the column at fault with signals blocked, because the move would otherwise call
  // Valider again.
  const auto refuser = [this](const std::string& Message, int Colonne) {
    FDerTxTVA = "0";
    FDerTxProv = Currency();
    AvertirGC(Message);
    const QSignalBlocker bloque(Grille);
    Grille->setCurrentCell(FEditionRang, Colonne);
    return false;
  };
  if (l.Type == "S" && l.TTC == Currency()) return refuser("Le montant TTC doit être différent de 0 !", ColTTC);
  if (l.TxTva && *l.TxTva > Cent) return refuser("Le pourcentage de la TVA ne peut pas être supérieur à 100% !", ColTxTVA);
  if (l.TxProv && *l.TxProv > Cent) return refuser("Le pourcentage de la provision ne peut pas être supérieur à 100% !", ColTxN);
  if (l.Type == "S") {
    if (l.Date <= 0) return refuser("La date doit être renseignée !", ColDate);
    // For an added line the net amount is computed again from the gross one at each validation,
    // which covers a gross amount changed after the rate. A typed net amount therefore remains
    // only when there is no rate.
    if (l.TxTva) l.HT = CalculMontantHT(l.TTC, *l.TxTva);
    if (std::floor(l.Date) < std::floor(DebutExercice())) {
      l.Origine = 1;
      // A journal mark that already names an earlier year, such as "#N-1", is kept; any other
      // becomes "#N-x". A line whose date comes back into the exercise returns to "#DAZ".
      if (l.Jnl.rfind("#N-", 0) != 0) l.Jnl = "#N-x";
    } else {
      l.Origine = 0;
      l.Jnl = "#DAZ";
    }
  }
  const int c = Grille->currentColumn();
  if (c == ColTxTVA) FDerTxTVA = l.TxTva ? LitGC().Reel(l.TxTva->EnDouble()) : std::string();
  if (c == ColTxN) FDerTxProv = l.TxProv.value_or(Currency()).Arrondir(4);
  // Written before FLignes is changed: if the write raises, the edit stays open and the list in
  // memory still matches the work table.
  Ecrire(l);
  // FVisibles must be the same as when the edit began, since the rank is turned into an index
  // through it. This is why nothing may refill or sort the grid during an edit.
  const size_t indice = static_cast<size_t>(FVisibles[static_cast<size_t>(FEditionRang)]);
  FLignes[indice] = l;
  const int rang = FEditionRang;
  FEdition.reset();
  FNouvelle = false;
  FEditionRang = -1;
  FModifCreance = true;
  // The edit is closed before this, so the row is drawn from the updated entry of FLignes.
  RemplirLigne(rang);
  AfficherTotaux();
  return true;
}

void TFormGestionCreancesClients::Ecrire(const TLigne& L) {
  // The line is replaced whole or not at all: a refused insert leaves it as it was.
  TBlocEcriture bloc = TBlocEcriture::SurBase(TempGC(), true);
  // Type and code together identify a line: an added line and a posted entry may have the same
  // code. For a line never written before, the delete finds nothing and the insert creates it.
  KELBdd::ExecuterSQL(TempGC(), Format("DELETE FROM TMP_CREANCE WHERE LE_TYPE = %s AND LE_CODE = %d", LitGC().Texte(L.Type), L.LeCode));
  KELBdd::ExecuterSQL(
      TempGC(),
      Format("INSERT INTO TMP_CREANCE (DATE_ECR, LE_TYPE, JNL_CODE, LE_PIECE, LE_LIB, MTT_TTC, TX_TVA, MTT_HT, LE_CODE, LE_CREANCE, TX_PROV, "
             "LES_ORIGINE, TX_PROV_NM1, TMP_AFFECT, JNL_NATURE, LE_LET, LE_LETP1, TVA_CODE, DATE_TX_TVA, LE_LET_PARTIEL) VALUES (%s, %s, "
             "%s, %s, %s, %s, %s, %s, %d, %s, %s, %d, %s, %s, %s, %s, %s, %s, %s, %s)",
             DateLitGC(L.Date), LitGC().Texte(L.Type), LitGC().Texte(utf8::Debut(L.Jnl, 4)), LitGC().Texte(utf8::Debut(L.Piece, 16)),
             LitGC().Texte(utf8::Debut(L.Lib, 50)), ReelGC(L.TTC), ReelGC(L.TxTva), ReelGC(L.HT), L.LeCode, LitGC().Booleen(L.Selection),
             ReelGC(L.TxProv), L.Origine, ReelGC(L.TxProvNM1), LitGC().Booleen(L.Affecte),
             L.Nature ? std::to_string(*L.Nature) : std::string("NULL"), LitGC().Texte(utf8::Debut(L.Let, 5)), LitGC().Booleen(L.LetP1),
             LitGC().Texte(utf8::Debut(L.TvaCode, 16)), DateLitGC(L.DateTaux), LitGC().Booleen(L.LetPartiel)));
  bloc.Terminer();
}

// Reverses the selection of the current line, writes it and moves on, so that pressing the space
// bar repeatedly goes down the list. Other values pending on the same line are written with it.
void TFormGestionCreancesClients::SelectionnerLigne() {
  TLigne* l = LigneCourante();
  if (l == nullptr || !l->Affecte) return;
  if (!ConfirmerSaisie()) return;
  if (!FEdition) {
    FEdition = *l;
    FEditionRang = Grille->currentRow();
  }
  FEdition->Selection = !FEdition->Selection;
  // Selecting a line of an irrecoverable receivable sets its provision rate to 0.
  if (FEdition->Selection && RadioIrrecouvrable->isChecked()) FEdition->TxProv = Currency();
  const int r = FEditionRang;
  if (!Valider()) return;
  // With all lines shown, the cursor goes to the next line that belongs to this customer. With
  // another filter the line leaves the list: when row 3 disappears, the former row 4 takes its
  // place, so the rank stays the same.
  int suivante = r;
  if (RadioToutes->isChecked())
    for (int i = r + 1; i < static_cast<int>(FVisibles.size()); ++i)
      if (FLignes[static_cast<size_t>(FVisibles[static_cast<size_t>(i)])].Affecte) {
        suivante = i;
        break;
      }
  const int c = Grille->currentColumn();
  Remplir();
  // If the line that left was the last one, the rank no longer exists and the cursor is not moved.
  if (suivante < Grille->rowCount()) Grille->setCurrentCell(suivante, c);
  AfficherTotaux();
}

// Adds an empty line, already open for editing, to FLignes and to the grid. It is absent from the
// work table until Valider accepts it, and FNouvelle lets Escape remove it completely.
void TFormGestionCreancesClients::AjouterLigne() {
  if (!Valider()) return;
  TLigne l;
  l.Type = "S";
  int32_t max = 0;
  // The next code follows the highest one among the lines whose journal starts with "#": 1, 2 and
  // 5 give 6, and no such line gives 1. Hidden lines count too, so a filter cannot lead to a
  // duplicate.
  for (const TLigne& x : FLignes)
    if (x.Jnl.rfind("#", 0) == 0) max = std::max(max, x.LeCode);
  l.LeCode = max + 1;
  l.Jnl = "#DAZ";
  l.Selection = true;
  l.Origine = 0;
  if (RadioIrrecouvrable->isChecked()) l.TxProv = Currency();
  l.Affecte = true;
  FLignes.push_back(l);
  // Added to the visible rows without asking Visible, so the new line appears under any filter and
  // its rank leads to the right entry.
  FVisibles.push_back(static_cast<int>(FLignes.size()) - 1);
  // Blocks the cell change handler while the cursor is placed on the new line, whose date and
  // amount are still empty.
  FRemplissage = true;
  Grille->setRowCount(static_cast<int>(FVisibles.size()));
  FEdition = l;
  FEditionRang = Grille->rowCount() - 1;
  FNouvelle = true;
  RemplirLigne(FEditionRang);
  Grille->setCurrentCell(FEditionRang, ColDate);
  FRemplissage = false;
  Grille->setFocus();
  ActualiserBoutons();
}

void TFormGestionCreancesClients::SupprimerLigne() {
  TLigne* l = LigneCourante();
  if (l == nullptr || l->Type != "S") return;
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo, 0) != mrYes) return;
  const int r = Grille->currentRow();
  // A copy is needed because the pointer may refer to the edited copy or to the entry erased
  // below. The edit is dropped without validation, so an incomplete line can be deleted; if it was
  // never written, the SQL delete finds nothing.
  const TLigne ligne = *l;
  KELBdd::ExecuterSQL(TempGC(), Format("DELETE FROM TMP_CREANCE WHERE LE_TYPE = %s AND LE_CODE = %d", LitGC().Texte(ligne.Type), ligne.LeCode));
  FLignes.erase(FLignes.begin() + FVisibles[static_cast<size_t>(r)]);
  FEdition.reset();
  FSaisieCellule = false;
  FNouvelle = false;
  FEditionRang = -1;
  FModifCreance = true;
  Remplir();
  AfficherTotaux();
}

void TFormGestionCreancesClients::Deplacer(int Ligne, int Colonne) {
  // A row outside the grid is ignored, so moving down from the last line leaves the cursor in
  // place. A valid move fires the cell change handler and may therefore validate the line.
  if (Ligne < 0 || Ligne >= Grille->rowCount()) return;
  Grille->setCurrentCell(Ligne, std::clamp(Colonne, 0, NbCol - 1));
}

// Offers to copy the rate just typed to the other lines. Zero or a negative rate does nothing; a
// missing rate goes on, and clears the rate and net amount of the lines chosen.
void TFormGestionCreancesClients::AffecterTauxTVA(const std::optional<Currency>& Taux) {
  if (Taux && *Taux <= Currency()) return;
  // The lines are listed first so that the question appears only if there is something to change.
  // Only a rate of exactly 0 qualifies; a missing one does not, unlike in AffecterTauxProvision.
  std::vector<size_t> candidates;
  for (size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i].TxTva && *FLignes[i].TxTva == Currency() && Candidate(FLignes[i])) candidates.push_back(i);
  if (candidates.empty()) return;
  if (KelMessageDlg::Afficher("Voulez-vous affecter ce taux de TVA aux autres lignes ?\nNota : Seules les lignes affichées qui ont un taux égal "
                              "à zéro seront modifiées.",
                              mtConfirmation, mbYesNo, 0) != mrYes)
    return;
  for (size_t i : candidates) {
    TLigne& l = FLignes[i];
    l.TxTva = Taux;
    l.HT = Taux ? CalculMontantHT(l.TTC, *Taux) : Currency();
    // The lines that receive the rate are also selected, and each is written in its own
    // transaction.
    l.Selection = true;
    Ecrire(l);
  }
  const int r = Grille->currentRow(), c = Grille->currentColumn();
  Remplir();
  Deplacer(r, c);
  AfficherTotaux();
}

// Same principle for the provision rate, but here a missing rate qualifies as well as a zero one.
// With 50 typed and other lines at none, 0 and 30, the first two become 50 and the third keeps 30.
void TFormGestionCreancesClients::AffecterTauxProvision(Currency Taux) {
  if (Taux == Currency()) return;
  std::vector<size_t> candidates;
  for (size_t i = 0; i < FLignes.size(); ++i)
    if ((!FLignes[i].TxProv || *FLignes[i].TxProv == Currency()) && Candidate(FLignes[i])) candidates.push_back(i);
  if (candidates.empty()) return;
  if (KelMessageDlg::Afficher("Voulez-vous affecter ce taux aux autres lignes ?\nNota : Seules les lignes affichées avec un taux égal à zéro "
                              "seront modifiées.",
                              mtConfirmation, mbYesNo, 0) != mrYes)
    return;
  for (size_t i : candidates) {
    FLignes[i].TxProv = Taux;
    FLignes[i].Selection = true;
    Ecrire(FLignes[i]);
  }
  const int r = Grille->currentRow(), c = Grille->currentColumn();
  Remplir();
  Deplacer(r, c);
  AfficherTotaux();
}

void TFormGestionCreancesClients::DupliquerDernierTaux() {
  const int c = Grille->currentColumn();
  if (c != ColTxTVA && c != ColTxN) return;
  // Any edit in progress is written first. If a rate was being typed in this column, Valider
  // records it as the last one, so that is the rate repeated.
  if (!Valider()) return;
  const int r = Grille->currentRow();
  FEdition = *LigneCourante();
  FEditionRang = r;
  if (c == ColTxTVA) {
    std::optional<Currency> t;
    // The remembered text uses a decimal point, which LireNombreGC converts. An empty text is read
    // as a missing rate and repeated as such; only unreadable text becomes 0.
    if (!LireNombreGC(QString::fromStdString(FDerTxTVA), t)) t = Currency();
    FEdition->TxTva = t;
    FEdition->HT = t ? CalculMontantHT(FEdition->TTC, *t) : Currency();
  } else {
    FEdition->TxProv = FDerTxProv;
  }
  FEdition->Selection = true;
  if (!Valider()) return;
  AfficherTotaux();
  // Going down in the same column lets repeated presses of F6 fill one line after another.
  Deplacer(r + 1, c);
}

// Handles Enter, which confirms the cell and leads the cursor through the columns in typing order.
// On the two rate columns it goes further: it writes the line and offers the rate to the others.
void TFormGestionCreancesClients::Entree() {
  const int r = Grille->currentRow();
  const int c = Grille->currentColumn();
  const bool edite = FEdition.has_value() && FEditionRang == r;
  if (!ConfirmerSaisie()) return;
  // Fetched after ConfirmerSaisie so that the tests below see the value just typed.
  TLigne* l = LigneCourante();
  if (l == nullptr) return;
  switch (c) {
    case ColDate: Deplacer(r, ColPiece); return;
    case ColPiece: Deplacer(r, ColLib); return;
    case ColLib: Deplacer(r, ColTTC); return;
    case ColTTC:
      if (l->Type == "S" && l->TTC == Currency()) {
        AvertirGC("Le montant TTC doit être différent de 0 !");
        return;
      }
      Deplacer(r, ColCodeTVA);
      return;
    case ColCodeTVA: Deplacer(r, ColTxTVA); return;
    case ColHT: Deplacer(r, ColTxN); return;
    case ColTxTVA: {
      const std::optional<Currency> taux = l->TxTva ? std::optional<Currency>(l->TxTva->Arrondir(4)) : std::nullopt;
      // The next column depends on the rate. With one, the net amount is derived, so the cursor
      // goes to the provision rate, or stays when that is locked for an irrecoverable receivable;
      // without one, it goes to the net amount to be typed.
      if (taux) {
        if (*taux > Cent) {
          FDerTxTVA = "0";
          FDerTxProv = Currency();
          AvertirGC("Le pourcentage de la TVA ne peut pas être supérieur à 100% !");
          return;
        }
        if (RadioDouteuse->isChecked()) Deplacer(r, ColTxN);
      } else {
        Deplacer(r, ColHT);
      }
      // Enter on a line that is not being edited only moves the cursor; it neither selects the
      // line nor offers its rate to the others.
      if (!edite) return;
      FEdition->TxTva = taux;
      FEdition->Selection = true;
      FEditionRang = r;
      {
        const QSignalBlocker bloque(Grille);
        const int nouvelle = Grille->currentColumn();
        // Valider remembers the VAT rate only if the cursor is on its column, but the cursor has
        // already moved on. It is put back during the call, with signals blocked, then returned to
        // the new column.
        Grille->setCurrentCell(r, ColTxTVA);
        const bool ok = Valider();
        Grille->setCurrentCell(r, nouvelle);
        if (!ok) return;
      }
      // Called once the line itself is written, so a rate above 0 keeps this line out of the
      // candidates.
      AffecterTauxTVA(taux);
      return;
    }
    case ColTxN: {
      const Currency taux = l->TxProv.value_or(Currency()).Arrondir(4);
      if (taux > Cent) {
        FDerTxTVA = "0";
        FDerTxProv = Currency();
        AvertirGC("Le pourcentage de la provision ne peut pas être supérieur à 100% !");
        return;
      }
      if (!edite) return;
      FEdition->TxProv = taux;
      // The rate decides the selection: 25 selects the line and is then offered to the others,
      // while 0 unselects it and AffecterTauxProvision returns at once.
      FEdition->Selection = taux != Currency();
      if (!Valider()) return;
      AffecterTauxProvision(taux);
      return;
    }
    default: return;
  }
}

// Takes only the key presses of the grid and leaves everything else to the base class. The result
// starts at true, so a key whose handling fails counts as used and is not passed on to the table.
bool TFormGestionCreancesClients::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet != Grille || Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  bool resultat = true;
  ExecuterActionFenetre([&] { resultat = ToucheGrille(Objet, Event); });
  return resultat;
}

bool TFormGestionCreancesClients::ToucheGrille(QObject* Objet, QEvent* Event) {
  auto* k = static_cast<QKeyEvent*>(Event);
  const int touche = k->key();
  const int c = Grille->currentColumn();
  const int r = Grille->currentRow();
  TLigne* l = LigneCourante();
  // Movement keys go first, before any test on the line, so the cursor can cross locked cells. The
  // table then moves it, and the cell change handler commits what was typed.
  switch (touche) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return TFicheBDD::eventFilter(Objet, Event);
    case Qt::Key_Escape:
      // Escape drops the whole edit of the line, not just the cell being typed. Only with no edit
      // open does it close the window.
      if (FEdition) {
        FSaisieCellule = false;
        const int rang = FEditionRang;
        const bool nouvelle = FNouvelle;
        FEdition.reset();
        FEditionRang = -1;
        FNouvelle = false;
        if (nouvelle) {
          // The new line is still the last entry of FLignes, since any sort validates it first,
          // and a validated line is no longer new.
          FLignes.pop_back();
          Remplir();
        } else {
          RemplirLigne(rang);
        }
      } else {
        reject();
      }
      return true;
    default: break;
  }
  if (l == nullptr) return true;
  // Applies to Enter, F6 and the space bar as well as to text: on a locked cell these keys are
  // consumed without effect.
  if (!Modifiable(*l, c, touche)) return true;
  if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
    Entree();
    return true;
  }
  if (touche == Qt::Key_F6) {
    DupliquerDernierTaux();
    return true;
  }
  if (touche == Qt::Key_Space) {
    if (c == ColTTC || c == ColCodeTVA || c == ColTxTVA || c == ColHT || c == ColTxN) SelectionnerLigne();
    return true;
  }
  if (touche == Qt::Key_Backspace || touche == Qt::Key_Delete) {
    // The first press empties the cell by starting an entry without text; the following ones
    // remove the last typed character.
    if (!FSaisieCellule) {
      Saisir(QString());
    } else {
      FTexte.chop(1);
      Grille->item(r, c)->setText(FTexte);
    }
    return true;
  }
  QString texte = k->text();
  // Control characters and keys without text are consumed here, so the table does not start its
  // own search or shortcut.
  if (texte.isEmpty() || !texte.at(0).isPrint()) return true;
  // From the gross amount onwards the point is shown as a comma while typing, for the numeric
  // keypad.
  if (c > ColLib) texte.replace('.', ',');
  Saisir(texte);
  return true;
}

// Moves to another customer of the list after saving the current one. A refused line stops the
// move. The order inside the action matters: the rank changes only after the save has succeeded,
// so a failed save leaves the same customer on screen.
void TFormGestionCreancesClients::Naviguer(int Rang) {
  if (Rang < 0 || Rang >= static_cast<int>(FListeTiers.size()) || Rang == FRangTiers) return;
  if (!Valider()) return;
  ExecuterActionFenetre([this, Rang] {
    Enregistrer();
    FRangTiers = Rang;
    AfficherTiers(FListeTiers[static_cast<size_t>(Rang)]);
    // The save above counts as a change for the caller of AfficherFeuille, even if no line was
    // edited.
    FModifCreance = true;
  });
  if (isVisible()) Deplacer(0, ColCodeTVA);
}

TCreanceClient TFormGestionCreancesClients::Panneau() const {
  // Starts from the receivable as loaded, so the values without an input field, such as the reason
  // and the linked document, are carried over to the save.
  TCreanceClient c = FCreance;
  c.Type = RadioIrrecouvrable->isChecked() ? 1 : 0;
  c.TypeNM1 = RadioNM1Douteuse->isChecked() ? 1 : 0;
  c.Cpt = Trim(EditCompteCreance->text().toStdString());
  c.CptDotation = Trim(EditCptDotation->text().toStdString());
  c.CptReprise = Trim(EditCptReprise->text().toStdString());
  if (EditProvOuv->ModeOp()) EditProvOuv->Valider();
  std::optional<Currency> ouv;
  // The field left as it showed the stored provision keeps it to its last decimal.
  if (EditProvOuv->text() == FTexteProvOuv) c.ProvOuv = FCreance.ProvOuv;
  else c.ProvOuv = LireNombreGC(EditProvOuv->text(), ouv) ? ouv.value_or(Currency()) : FCreance.ProvOuv;
  c.Vir416 = Check416->isChecked();
  c.ExtrDout = CheckNonDouteux->isChecked();
  return c;
}

// Gives the column of CREANCE_PARAM_COMPTE that holds the root of the accounts allowed in a field.
// Any field other than the two provision accounts is the receivable's account, whose root depends
// on the type chosen for N.
const char* TFormGestionCreancesClients::ChampRacine(QLineEdit* Edit) const {
  if (Edit == EditCptDotation) return "CPC_DOTATION";
  if (Edit == EditCptReprise) return "CPC_REPRISE";
  return RadioIrrecouvrable->isChecked() ? "CPC_PERTE" : "CPC_CLIENT_DOUTEUX";
}

void TFormGestionCreancesClients::ChoisirCompte(QLineEdit* Edit) {
  try {
    const std::string racine = Trim(LireValeurDossierTexte("CREANCE_PARAM_COMPTE", ChampRacine(Edit)));
    std::string compte, libelle;
    // The chart is limited to the accounts between the root and the end that CompteFinRacine
    // derives from it. The field changes only when the call returns true.
    if (AfficherPlanComptable(Trim(Edit->text().toStdString()), racine, CompteFinRacine(racine), compte, libelle))
      Edit->setText(QString::fromStdString(compte));
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul, 0);
  }
}

// Warns about an account outside its root but leaves it in the field. An empty account passes, and
// so do the two provision accounts when the receivable is irrecoverable.
void TFormGestionCreancesClients::ControlerCompte(QLineEdit* Edit) {
  const std::string compte = Trim(Edit->text().toStdString());
  if (compte.empty()) return;
  const bool irrecouvrable = RadioIrrecouvrable->isChecked();
  if (Edit != EditCompteCreance && irrecouvrable) return;
  const std::string racine = Trim(LireValeurDossierTexte("CREANCE_PARAM_COMPTE", ChampRacine(Edit)));
  // The comparison is made on text, not on numbers. With root "416", "4161" is not below it, while
  // "4110" is, because "1" comes before "6" at the third character. An empty root turns the check
  // off.
  if (racine.empty() || (racine <= compte && compte <= CompteFinRacine(racine))) return;
  std::string message;
  if (Edit == EditCptDotation) message = Format("Compte de dotation d'exercice non valide ! (%s...)", racine.c_str());
  else if (Edit == EditCptReprise) message = Format("Compte de reprise d'exercice non valide ! (%s...)", racine.c_str());
  else if (irrecouvrable)
    message = Format("Compte de créances irrécouvrables non valide ! (%s...) ", racine.c_str()) + "\n" +
              Format("Le compte saisi (%s) est incompatible avec le compte paramétré par défaut (%s). ", compte.c_str(), racine.c_str()) +
              "\n" + Format("Le compte saisi doit commencer par %s.", racine.c_str());
  else
    message = std::string("Compte de créances douteuses non valide ! ") + "\n" +
              Format("Le compte saisie (%s) est incompatible avec le compte paramétré par défaut (%s). ", compte.c_str(), racine.c_str()) +
              "\n" + Format("Le compte saisi doit commencer par %s.", racine.c_str());
  AvertirGC(message);
}

void TFormGestionCreancesClients::PreparerMenu() {
  const TLigne* l = LigneCourante();
  const int c = Grille->currentColumn();
  ActionSupprimer->setEnabled(l != nullptr && l->Type == "S");
  ActionSelectionner->setEnabled(l != nullptr && l->Affecte);
  ActionVisu->setEnabled(l != nullptr && l->Type == "E");
  ActionDupliquer->setEnabled(c == ColTxTVA || c == ColTxN);
}

// Marks the account as revised in the balance, with the code of the collaborator. This is written
// immediately and does not wait for the window to close. The state is read again before and after,
// since it may have changed since the load.
void TFormGestionCreancesClients::Reviser() {
  try {
    if (CompteRevise(FCompte)) {
      AvertirGC("Compte déja révisé !");
    } else {
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE BALANCE SET BAL_REV = \"O\", COL_CODE_REV = %s WHERE CPT_CODE = %s",
                                                LitGC().Texte(CodeCollaborateur()), LitGC().Texte(FCompte)));
    }
    BtnReviser->setEnabled(!CompteRevise(FCompte));
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul, 0);
  }
}

void TFormGestionCreancesClients::ChoisirMotif() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_REVISION", "SELECT CRM_NUMERO, CRM_LIB FROM CREANCE_MOTIF ORDER BY CRM_NUMERO");
  q->FieldByName("CRM_LIB").SetDisplayLabel("Libellé");
  if (!ChoisirCreances(*q, "Motif", "CRM_LIB", false, {{"CRM_NUMERO", "Numéro"}})) return;
  // The reason is kept in FCreance, because the labels only display it; Panneau passes it on to
  // the next save.
  FCreance.Motif = q->FieldByName("CRM_NUMERO").AsInteger();
  FCreance.MotifLib = q->FieldByName("CRM_LIB").AsString();
  LabelMotifNumero->setText(QString::number(FCreance.Motif));
  LabelMotifLibelle->setText(QString::fromStdString(FCreance.MotifLib));
}

// Prepares the document button each time its menu opens, for the customer on screen. The document
// id and its annual file flag are taken from the same source, stored or kept in the window, and
// must be set before the visibility of the entries is decided.
void TFormGestionCreancesClients::PreparerMenuGED() {
  BoutonGED->Criteres = FormaterCriteresGED("DAZ-Créance", std::to_string(FTiersCode));
  if (!BoutonGED->GedAutorisee()) return;
  BoutonGED->PopupMenuGEDPopup();
  const TDocumentCreance d = DocumentCreanceClient(FTiersCode);
  // A receivable not stored yet shows what the window keeps for it.
  BoutonGED->SetDaaId(d.DaaId >= 0 ? d.DaaId : FCreance.DaaId.value_or(-1));
  BoutonGED->DocInclusDa = d.DaaId >= 0 ? d.InclusDA : FCreance.DocInclusDa;
  BoutonGED->DefinirVisibiliteMenus(MenuGED, MenuItemOuvrirDoc, MenuItemLierDoc, MenuItemSupprimerLien, MenuItemOuvrirGED, MenuItemAjouterDA);
}

void TFormGestionCreancesClients::Enregistrer() {
  // No customer is loaded after a failed load; saving then would write the panel under a customer
  // code of 0.
  if (FTiersCode == 0) return;
  EnregistrerCreanceClient(Panneau());
}

// Closing goes through here, whether by Escape or by the button, so both save the receivable. A
// line that Valider refuses keeps the window open, with the cursor on the column to correct.
void TFormGestionCreancesClients::done(int Resultat) {
  if (FEdition && !Valider()) return;
  ExecuterActionFenetre([this] { Enregistrer(); });
  TFicheBDD::done(Resultat);
}

}  // namespace kel
