// The chart-of-accounts window and picker (see F_Compte.h).
#include "accounting/qt/F_Compte.h"

#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/MajBalance.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/validation/TransfertCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/TAttente.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/KELFormes.h"
#include "accounting/qt/EditCompte.h"
#include "accounting/qt/F_AffectPlanEcheance.h"
#include "accounting/qt/F_GestionRegroupementPC.h"
#include "accounting/qt/F_Unite.h"
#include "accounting/qt/F_ModifCompte.h"
#include "accounting/qt/F_ModificationPCGrille.h"
#include "accounting/qt/F_OutilsComptes.h"
#include "accounting/qt/OutilsComptesQt.h"

namespace kel {

namespace {

// The set is created on first use and stays empty until DefinirServicesPlanComptable fills it, so
// callers test a function before calling it.
TServicesPlanComptable& Services() {
  static TServicesPlanComptable s;
  return s;
}

// Empty until FormCompte creates the window and again after LibererFormCompte. The release has to
// come before the QApplication ends, because a widget left to static destruction would outlive it.
std::unique_ptr<TFormCompte>& Instance() {
  static std::unique_ptr<TFormCompte> f;
  return f;
}

const char* const ClePlanComptable = "Software\\VELTA-ROMIS\\ZozIvedid\\PlanComptable";

// Accepts "1", which done writes, as well as "-1" and "True". Any other text, an empty one
// included, reads as an unticked box.
bool LireCase(const char* Nom) {
  const std::string v = KELRegistre::Lire(HKEY_CURRENT_USER, ClePlanComptable, Nom);
  return v == "1" || v == "-1" || v == "True";
}

// Asked afresh on each call for the present collaborator and dossier, so the answer follows a
// change of either one.
bool Droit(const char* Fonction) { return AutoriserFonctionDossier(CodeCollaborateur(), Fonction, CodeDossierEnCours()); }

// The values are the model's column numbers, 0 to 14, and nbColonnes, being last, counts 15.
// Titres follows the same order. The alignment test in data() relies on colSoldeN to colVarNM1
// being contiguous, so a new amount column belongs inside that run.
enum {
  colCode, colLib, colSoldeN, colSoldeNM1, colVarN, colSoldeNM2, colVarNM1, colNote, colLet, colCen, colReg, colQte, colAct,
  colDev, colInt, nbColonnes
};
const char* const Titres[nbColonnes] = {"N° de compte", "Intitulé", "Solde N", "Solde N-1", "% N/N-1", "Solde N-2",
                                        "% N-1/N-2",    "Note",     "Let",     "Cen",       "Reg",     "Qte",
                                        "Act",          "Dev",      "Int"};

// The balances of the dossier read into the list under the wait window.
void ChargerSoldes(TLstValBalCpt& Liste) {
  TAttente attente("AttenteComptes");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  // Liste is captured by reference, which holds because the wait window is a local run to its end
  // by Executer in this same function.
  attente.SurTraitement = [&Liste](TAttente* A) {
    Liste.Charger([A](int Position, int Total) {
      if (A == nullptr) return;
      A->SetValeurMax(Total);
      A->SetPosition(Position);
    });
  };
  attente.Executer();
}

// The name the chart window's refresh is known by among the multi-window ledger's notices.
const char* const AbonnementPlanComptable = "FormCompte";

// A zero balance gives an empty cell in the list. The totals grid does not pass through here:
// EcrireTotaux formats each value itself.
QString Montant(Currency c) {
  if (c == Currency()) return {};
  return QString::fromStdString(KELFormater::Nombre(c, ktcMonnetaire));
}

}  // namespace

// Replaces the whole set at once. Visibilites reads it at the next opening and hides the button of
// a function left empty.
void DefinirServicesPlanComptable(TServicesPlanComptable S) { Services() = std::move(S); }

// The list's rows: the accounts the filters keep, in the order of the current sort.
class TModeleComptes : public QAbstractTableModel {
public:
  // The accounts, balances and note marks are kept as references to the window's own members, not
  // copied. The window can therefore refill them in place, but must empty the visible rows before
  // it replaces the accounts.
  TModeleComptes(const std::vector<TLigneCompte>& Comptes, const TLstValBalCpt& Soldes, const std::set<std::string>& Suspens,
                 const std::set<std::string>& Notes, QObject* Parent)
      : QAbstractTableModel(Parent), FComptes(Comptes), FSoldes(Soldes), FSuspens(Suspens), FNotes(Notes) {}
  // The reset makes the attached view forget its current row and selection without a
  // selectionChanged signal. Callers that want to stay on an account read its code first and go
  // back to it with AllerA.
  void Definir(std::vector<int> Visibles) {
    beginResetModel();
    FVisibles = std::move(Visibles);
    endResetModel();
  }
  const std::vector<int>& Visibles() const { return FVisibles; }
  // Goes from a row of the view to an account through FVisibles: with {4, 0, 7}, row 1 is
  // FComptes[0]. There is no bounds check, so i must lie between 0 and rowCount() - 1.
  const TLigneCompte& Ligne(int i) const { return FComptes[static_cast<size_t>(FVisibles[static_cast<size_t>(i)])]; }
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(FVisibles.size()); }
  int columnCount(const QModelIndex& = {}) const override { return nbColonnes; }
  QVariant headerData(int Section, Qt::Orientation O, int Role) const override {
    // The number's title is bold under either sort, the label's only while it is the sort column,
    // which also gets the " >" mark below.
    if (O == Qt::Horizontal && Role == Qt::FontRole && (Section == FTri || Section == colCode)) {
      QFont gras;
      gras.setBold(true);
      return gras;
    }
    if (O != Qt::Horizontal || Role != Qt::DisplayRole) return {};
    QString t = QString::fromUtf8(Titres[Section]);
    if (Section == FTri) t += " >";
    return t;
  }
  // Earlier balances of the dossier's archives (0 for a deactivated account), current from BALANCE.
  void Soldes(const TLigneCompte& l, Currency& N, Currency& NM1, Currency& NM2) const {
    // A negative index means the account is not in the balance list, and its current balance is
    // then zero.
    const int i = FSoldes.Chercher(l.Code);
    N = i < 0 ? Currency() : FSoldes.Lire(i).SoldeN();
    NM1 = NM2 = Currency();
    // Leaves after N is set: a deactivated account still shows its current balance, while both
    // earlier ones stay at zero.
    if (l.Act == "N") return;
    const TAnteriorite& a = DataModuleBDDCompta().BalanceAnterieure().AnterioriteCompte(l.Code);
    // Balances are debit minus credit, so a credit balance is negative: 1,500 debit and 2,000
    // credit give -500. Entry 0 is the exercise before the current one, entry 1 the one before
    // that.
    NM1 = a[0].BAL_DEB - a[0].BAL_CRE;
    NM2 = a[1].BAL_DEB - a[1].BAL_CRE;
  }
  QVariant data(const QModelIndex& Index, int Role) const override {
    const int c = Index.column();
    // The number on the firm's yellow and the centralisation journal in green, both in bold.
    if (Role == Qt::BackgroundRole) return c == colCode ? QVariant(CouleurQt(CouleurJaune())) : QVariant();
    if (Role == Qt::FontRole) {
      if (c != colCode && c != colCen) return {};
      QFont gras;
      gras.setBold(true);
      return gras;
    }
    if (Role == Qt::ForegroundRole && c == colCen) return QColor(0, 128, 0);
    // Roles the list does not use leave here, before any account is looked up. The view asks for
    // many roles per cell, and this keeps them cheap.
    if (Role != Qt::DisplayRole && Role != Qt::TextAlignmentRole && Role != Qt::ForegroundRole) return {};
    const TLigneCompte& l = Ligne(Index.row());
    // A pending point in red takes the place of a note's blue mark.
    if (c == colNote) {
      // The pending point wins: when the code is in both sets, note is false and the single tick
      // is painted red.
      const bool suspens = FSuspens.count(l.Code) > 0, note = !suspens && FNotes.count(l.Code) > 0;
      if (Role == Qt::ForegroundRole) return suspens ? QColor(Qt::red) : QColor(Qt::blue);
      if (Role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
      return suspens || note ? QString::fromUtf8("✓") : QString();
    }
    if (Role == Qt::ForegroundRole) return {};
    if (Role == Qt::TextAlignmentRole)
      return c >= colSoldeN && c <= colVarNM1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    // The text columns answer from the account alone. The five balance and variation columns fall
    // through to the second switch, so the balances are looked up just for them.
    switch (c) {
      case colCode: return QString::fromStdString(l.Code);
      case colLib: return QString::fromStdString(l.Lib);
      case colLet: return l.Lettrable == "O" ? QString::fromUtf8("✓") : QString();
      // The journal code "R" is shown as an empty cell; other codes appear as they are.
      case colCen: return l.JnlCentr == "R" ? QString() : QString::fromStdString(l.JnlCentr);
      case colReg: return QString::fromStdString(l.RegroupEC);
      case colQte: return l.Qte == "O" ? QString::fromUtf8("✓") : QString();
      case colAct: return QString::fromStdString(l.Act);
      case colDev: return QString::fromStdString(l.Mon);
      case colInt: return l.InterditSaisie ? QString::fromUtf8("⛔") : QString();
      default: break;
    }
    Currency n, nm1, nm2;
    Soldes(l, n, nm1, nm2);
    double v = 0;
    switch (c) {
      case colSoldeN: return Montant(n);
      case colSoldeNM1: return Montant(nm1);
      case colSoldeNM2: return Montant(nm2);
      // When VariationSolde returns false there is no percentage to show and the cell stays empty.
      // Otherwise the value is rounded to a whole number, halves away from zero: 12.5 gives "13 %"
      // and -12.5 gives "-13 %".
      case colVarN: return VariationSolde(n, nm1, v) ? QString::number(std::lround(v)) + " %" : QString();
      case colVarNM1: return VariationSolde(nm1, nm2, v) ? QString::number(std::lround(v)) + " %" : QString();
      default: return {};
    }
  }
  // Public because AppliquerFiltres copies the window's sort column here. It serves the header
  // alone; the order of the rows comes from the indices given to Definir.
  int FTri = colCode;

private:
  const std::vector<TLigneCompte>& FComptes;
  const TLstValBalCpt& FSoldes;
  const std::set<std::string>& FSuspens;
  const std::set<std::string>& FNotes;
  std::vector<int> FVisibles;
};

TFormCompte::TFormCompte(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCompte");
  setWindowTitle("Plan comptable");
  resize(780, 485);
  setMinimumSize(780, 485);
  // The model starts without rows, its references bound to members that Preparer fills later. As a
  // child of the window it needs no explicit deletion.
  FModele = new TModeleComptes(FComptes, FListeVal, FSuspens, FNotes, this);
  DBGridCOMPTE = new QTableView(this);
  DBGridCOMPTE->setObjectName("DBGridCOMPTE");
  DBGridCOMPTE->setModel(FModele);
  DBGridCOMPTE->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridCOMPTE->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DBGridCOMPTE->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridCOMPTE->verticalHeader()->hide();
  DBGridCOMPTE->verticalHeader()->setDefaultSectionSize(20);
  // The filter lets eventFilter see the list's keys before the view does, for Ctrl+A, Enter, Space
  // and typed characters.
  DBGridCOMPTE->installEventFilter(this);
  // Sorting is offered on the number and the label alone, the two orders AppliquerFiltres and
  // Rechercher know. A click on another title does nothing.
  connect(DBGridCOMPTE->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (c == colCode || c == colLib) Trier(c);
  });
  connect(DBGridCOMPTE, &QTableView::doubleClicked, this, [this] { DoubleClic(); });

  CheckSoldes = new QCheckBox(QString::fromUtf8("Eviter les comptes soldés"), this);
  CheckSoldes->setObjectName("CheckBoxSoldes");
  CheckInactifs = new QCheckBox(QString::fromUtf8("Afficher les comptes désactivés"), this);
  CheckInactifs->setObjectName("CheckBoxInactifs");
  CheckAvance = new QCheckBox(QString::fromUtf8("Avancé"), this);
  CheckAvance->setObjectName("CheckBoxAvance");
  CheckAvance->setToolTip(QString::fromUtf8(
      "Affiche les colonnes lettrage, centralisation, regroupement, quantité, activé., cpt interdit et variations"));
  // Ticking one box unticks the other, though both may be off. The connection is to clicked, which
  // setChecked does not emit, so unticking the other box does not filter the list a second time.
  const auto exclure = [this](QCheckBox* Coche, QCheckBox* Autre) {
    connect(Coche, &QCheckBox::clicked, this, [this, Coche, Autre] {
      if (Coche->isChecked()) Autre->setChecked(false);
      DBGridCOMPTE->clearSelection();
      comptesqt::Executer([this] { AppliquerFiltres(); });
      // Comes after the filters, since the button's text depends on whether rows remain.
      MajBoutonFermer();
    });
  };
  exclure(CheckSoldes, CheckInactifs);
  exclure(CheckInactifs, CheckSoldes);
  // The same eight columns are listed at the end of the constructor and in Preparer; a column
  // added here belongs in those two lists as well. The currency column is left out because
  // MultiDevise decides it.
  connect(CheckAvance, &QCheckBox::clicked, this, [this](bool Avance) {
    for (int c : {colVarN, colVarNM1, colLet, colCen, colReg, colQte, colAct, colInt}) DBGridCOMPTE->setColumnHidden(c, !Avance);
    AjusterColonnes();
  });

  LabelRech = new QLabel(QString::fromUtf8("N° de compte"), this);
  LabelRech->setObjectName("LabelRech");
  EditRacine = new TEditRacine(this);
  EditRacine->setObjectName("EditRacine");
  EditRacine->SetRechercheParLib(true);
  EditRacine->setToolTip("Recherche rapide d'un compte");
  EditLibelle = new QLineEdit(this);
  EditLibelle->setObjectName("EditLibelle");
  EditLibelle->hide();
  // The cast gives both elements one pointer type, without which the braced list would not
  // compile.
  for (QLineEdit* e : {static_cast<QLineEdit*>(EditRacine), EditLibelle}) {
    // textEdited reports the user's typing and not setText or clear. Trier can thus empty the
    // fields without moving the cursor, and eventFilter has to call Rechercher itself after
    // filling one.
    connect(e, &QLineEdit::textEdited, this, [this](const QString& t) { Rechercher(t.toStdString()); });
    e->installEventFilter(this);
  }

  // Row 0 holds the titles and column 0 the exercises, leaving four rows of five amounts for
  // EcrireTotaux. The last column, "Solde", is shown when several accounts are selected.
  StringGridSoldes = new QTableWidget(5, 6, this);
  StringGridSoldes->setObjectName("StringGridSoldes");
  StringGridSoldes->horizontalHeader()->hide();
  StringGridSoldes->verticalHeader()->hide();
  StringGridSoldes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const char* entetes[] = {"Exercices", "Cumul débit", "Cumul crédit", "Solde débiteur", "Solde créditeur", "Solde"};
  for (int c = 0; c < 6; ++c) StringGridSoldes->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(entetes[c])));
  // EcrireTotaux writes its rows in this same order; changing one without the other would put
  // amounts beside the wrong exercise.
  const char* exercices[] = {"N", "N-1", "N-2", "N+1"};
  for (int r = 0; r < 4; ++r) StringGridSoldes->setItem(r + 1, 0, new QTableWidgetItem(exercices[r]));
  StringGridSoldes->setFixedHeight(5 * 20 + 4);
  for (int r = 0; r < 5; ++r) StringGridSoldes->setRowHeight(r, 20);
  LabelNbComptesSel = new QLabel(this);
  LabelNbComptesSel->setObjectName("LabelNbComptesSel");
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->hide();

  BitBtnAjouter = comptesqt::Bouton(this, "BitBtnAjouter", "&Ajouter...");
  BitBtnModifier = comptesqt::Bouton(this, "BitBtnModifier", "&Modifier...");
  BitBtnSupprimer = comptesqt::Bouton(this, "BitBtnSupprimer", "S&upprimer");
  BitBtnGrandLivre = comptesqt::Bouton(this, "BitBtnGrandLivre", "&Grd livre...");
  BitBtnGrandLivre->setToolTip(QString::fromUtf8("Grand livre du compte sélectionné"));
  BitBtnNotes = comptesqt::Bouton(this, "BitBtnNotes", "&Notes...");
  BitBtnNotes->setToolTip(QString::fromUtf8("Notes sur le compte sélectionné"));
  BitBtnDoc = comptesqt::Bouton(this, "BitBtnDoc", "&Doc. KEL GED...");
  BitBtnSaisie = comptesqt::Bouton(this, "BitBtnSaisie", "Sa&isie ecr...");
  BitBtnSaisie->setToolTip(QString::fromUtf8("Saisie d'une nouvelle écriture (F10)"));
  BitBtnRechSomme = comptesqt::Bouton(this, "BitBtnRechSomme", "Rec&h. ecr...");
  BitBtnRechSomme->setToolTip(QString::fromUtf8("Recherche d'écritures (Alt+H)"));
  XPBitBtnEditionBalance = comptesqt::Bouton(this, "XPBitBtnEditionBalance", "&Balance");
  XPBitBtnEditionBalance->setToolTip("Edition de Balance (Alt+B)");
  XPBitBtnTiers = comptesqt::Bouton(this, "XPBitBtnTiers", "&Tiers...");
  CBoutonListeOutil = comptesqt::Bouton(this, "CBoutonListeOutil", "&Outils");
  MenuOutils = new QMenu(CBoutonListeOutil);
  // The bulk tools change the chart under the window: the module's tables and the list are reloaded after them.
  const auto outil = [this](const char* Texte, auto Fenetre) {
    connect(MenuOutils->addAction(QString::fromUtf8(Texte)), &QAction::triggered, this, [this, Fenetre] {
      comptesqt::Executer([this, Fenetre] {
        Fenetre();
        TDataModuleBDDCompta& compta = DataModuleBDDCompta();
        KELBdd::RafraichirTables({compta.TableBALANCE(), compta.TableBALANCEBrute(), compta.TableCOMPTE()});
        RechargerComptes();
      });
    });
  };
  outil("&Intitulés...", [this] {
    TFormOutilsComptes f(this);
    ExecuterModal(f);
  });
  outil("&Suppression des comptes inactifs...", [this] {
    TFormSupCompteInact f(this);
    ExecuterModal(f);
  });
  // Kept as a member, unlike the other entries, because Visibilites hides it from collaborators
  // without the right. Its slot is connected further down.
  ActionCreationTiers = MenuOutils->addAction(QString::fromUtf8("&Création des tiers..."));
  MenuOutils->addSeparator();
  // Not made with outil: the list alone is reloaded afterwards, without refreshing the balance and
  // account tables.
  connect(MenuOutils->addAction("Gestion des regroupements..."), &QAction::triggered, this, [this] {
    comptesqt::Executer([this] {
      TFormGestionRegroupementPC f(this);
      f.FCodeAjout.clear();
      ExecuterModal(f);
      RechargerComptes();
    });
  });
  outil("Affectation des regroupements...", [this] {
    TFormGestionCodeRegroupement f(this);
    ExecuterModal(f);
  });
  // Neither the tables nor the list are reloaded after this window.
  connect(MenuOutils->addAction(QString::fromUtf8("Gestion des unités...")), &QAction::triggered, this, [this] {
    comptesqt::Executer([this] {
      TFormUnite f(this);
      ExecuterModal(f);
    });
  });
  MenuOutils->addSeparator();
  outil("Radical de substitution...", [this] {
    TFormGestionRadicalSubsitution f(this);
    ExecuterModal(f);
  });
  connect(MenuOutils->addAction(QString::fromUtf8("Affectation plan d'échéance...")), &QAction::triggered, this, [this] {
    comptesqt::Executer([this] {
      TFormAffectPlanEcheance f(this);
      ExecuterModal(f);
      RechargerComptes();
    });
  });
  outil("Affectation des masques de saisie...", [this] {
    TFormGestionMasquesSaisie f(this);
    ExecuterModal(f);
  });
  outil("Modification plan comptable en grille...", [this] {
    TFormModificationPCGrille f(this);
    ExecuterModal(f);
  });
  CBoutonListeOutil->setMenu(MenuOutils);
  BitBtnFermer = comptesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  // Every command goes through comptesqt::Executer, with Faire copied into the slot so that it
  // outlives the constructor.
  const auto action = [this](QPushButton* b, auto Faire) {
    connect(b, &QPushButton::clicked, this, [Faire] { comptesqt::Executer(Faire); });
  };
  action(BitBtnAjouter, [this] { Ajouter(); });
  action(BitBtnModifier, [this] { Modifier(); });
  action(BitBtnSupprimer, [this] { Supprimer(); });
  action(XPBitBtnTiers, [this] { OuvrirTiers(); });
  action(XPBitBtnEditionBalance, [this] { EditionBalance(); });
  action(BitBtnDoc, [this] { Documents(); });
  action(BitBtnGrandLivre, [this] {
    const std::string code = Trim(CodeComptePC());
    if (code.empty() || !Services().GrandLivre) return;
    // An account absent from the balances read at the last ChargerSoldes counts as having no
    // movement, and its ledger is not opened.
    if (FListeVal.Chercher(code) < 0) {
      KelMessageDlg::Afficher("Il n'y a aucun mouvement pour ce compte.", mtInformation, mbOKSeul);
      return;
    }
    // While the revision window shows, the account's ledger opens beside it among the multi-window ledgers.
    if (const auto& multi = ServicesGrandLivreRevision().AfficherMultiFenetrage; multi && multi(code)) return;
    // When the window was opened to pick a ledger line, a result of 0 or more is that line: it is
    // kept in FLeCode and the window closes as accepted. Preparer sets FLeCode to -1, so a
    // negative value means that no line was picked.
    const int32_t ligne = Services().GrandLivre(code, SelectionLigne, FermerEchap);
    if (SelectionLigne && ligne >= 0) {
      FLeCode = ligne;
      SelectionLigne = FermerEchap = false;
      accept();
      return;
    }
    // The ledger may have changed entries. The balances are read first because the reload ends by
    // redrawing the totals from FListeVal.
    ChargerSoldes(FListeVal);
    RechargerComptes();
  });
  action(BitBtnNotes, [this] {
    const std::string code = Trim(CodeComptePC());
    if (code.empty()) {
      KelMessageDlg::Afficher("Aucun compte n'est sélectionné !", mtWarning, mbOKSeul);
      return;
    }
    if (Services().Notes) Services().Notes(code);
    RechargerComptes();
    // Reads the marks again after the reload, since a note may have been added or removed;
    // RechargerComptes does not touch FSuspens or FNotes.
    RafraichirListesNote();
  });
  action(BitBtnRechSomme, [this] { RechercherSomme(); });
  action(BitBtnSaisie, [this] {
    if (!Services().SaisieEcriture) return;
    Services().SaisieEcriture();
    // New entries can change the third parties and the balances. Both are reread before the list,
    // whose reload uses them to set the third party button and the totals.
    FTiers = PremiersTiersComptes();
    ChargerSoldes(FListeVal);
    RechargerComptes();
  });
  connect(ActionCreationTiers, &QAction::triggered, this, [this] { comptesqt::Executer([this] { CreerTiers(); }); });
  // The button accepts in both modes. In the picker that means the current account is chosen;
  // giving up goes through Escape or the window's close box.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { accept(); });

  auto* cases = new QHBoxLayout;
  cases->addWidget(LabelRech);
  cases->addWidget(EditRacine);
  cases->addWidget(EditLibelle);
  cases->addStretch();
  cases->addWidget(CheckSoldes);
  cases->addWidget(CheckInactifs);
  cases->addWidget(CheckAvance);
  auto* gauche = new QVBoxLayout;
  gauche->addLayout(cases);
  gauche->addWidget(DBGridCOMPTE, 1);
  auto* selection = new QHBoxLayout;
  selection->addWidget(LabelNbComptesSel);
  selection->addWidget(ProgressBar, 1);

  auto* droite = new QVBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnModifier, BitBtnSupprimer, BitBtnGrandLivre, BitBtnNotes, BitBtnDoc, BitBtnRechSomme,
                         BitBtnSaisie, XPBitBtnEditionBalance, XPBitBtnTiers, CBoutonListeOutil})
    droite->addWidget(b);
  droite->addStretch();
  droite->addWidget(BitBtnFermer);
  // The totals below the list and the buttons: their grid is as wide as its columns.
  auto* haut = new QHBoxLayout;
  haut->addLayout(gauche, 1);
  haut->addLayout(droite);
  auto* tout = new QVBoxLayout(this);
  tout->addLayout(haut, 1);
  tout->addLayout(selection);
  tout->addWidget(StringGridSoldes, 0, Qt::AlignLeft);

  // The selection model belongs to the model set above. A later setModel on the view would install
  // another one, and this connection would have to be made again.
  connect(DBGridCOMPTE->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { comptesqt::Executer([this] { AfficherSoldes(true); }); });
  for (int c : {colVarN, colVarNM1, colLet, colCen, colReg, colQte, colAct, colInt}) DBGridCOMPTE->setColumnHidden(c, true);
  DBGridCOMPTE->setColumnWidth(colCode, 110);
  DBGridCOMPTE->setColumnWidth(colLib, 220);
  for (int c : {colSoldeN, colSoldeNM1, colSoldeNM2}) DBGridCOMPTE->setColumnWidth(c, 100);
  for (int c : {colVarN, colVarNM1}) DBGridCOMPTE->setColumnWidth(c, 70);
  for (int c : {colNote, colLet, colCen, colReg, colQte, colAct, colDev, colInt}) DBGridCOMPTE->setColumnWidth(c, 40);
}

TFormCompte::~TFormCompte() = default;

// Outside the picker a double click is a click on the ledger button, so it does nothing where that
// button is hidden or disabled.
void TFormCompte::DoubleClic() {
  if (FSelection) accept();
  else if (BitBtnGrandLivre->isVisible() && BitBtnGrandLivre->isEnabled()) BitBtnGrandLivre->click();
}

// FSelection also changes what Enter, Space, a double click and done do. Choisir sets it for one
// opening and puts it back afterwards.
void TFormCompte::SetSelection(bool Valeur) {
  FSelection = Valeur;
  BitBtnFermer->setText(Valeur ? QString::fromUtf8("&Sélection") : "&Fermer");
  BitBtnFermer->setDefault(true);
}

// Counts the rows left by the filters, not the accounts loaded.
int TFormCompte::NbLignes() const { return FModele->rowCount(); }

std::string TFormCompte::CodeLigne(int Ligne) const { return FModele->Ligne(Ligne).Code; }

// Gives -1 when there is no current row, which CodeComptePC turns into an empty code. The current
// row is separate from the selection: clearSelection leaves it in place, and several methods rely
// on that.
int TFormCompte::LigneCourante() const {
  const QModelIndex i = DBGridCOMPTE->currentIndex();
  return i.isValid() && i.row() < NbLignes() ? i.row() : -1;
}

std::string TFormCompte::CodeComptePC() const {
  const int l = LigneCourante();
  return l < 0 ? std::string() : CodeLigne(l);
}

// Qt returns the rows in no promised order. Sorted, the last one is the lowest on screen, and it
// is the one whose account sets the buttons in AfficherSoldes.
std::vector<int> TFormCompte::LignesSelectionnees() const {
  std::vector<int> r;
  for (const QModelIndex& i : DBGridCOMPTE->selectionModel()->selectedRows()) r.push_back(i.row());
  std::sort(r.begin(), r.end());
  return r;
}

// ---- Loading, filters, sort, search ----------------------------------------------------------------------------

void TFormCompte::ChargerComptes() {
  // The model's rows index the loaded accounts: emptied first, so that none points past a shorter chart.
  FModele->Definir({});
  FComptes = ChargerComptesListe();
}

void TFormCompte::AppliquerFiltres() {
  // Has to be read before Definir, whose reset loses the current row.
  const std::string courant = CodeComptePC();
  // Worked out again at each filtering while the box is ticked. Otherwise the former set stays in
  // place, and EviterSoldes is false.
  if (CheckSoldes->isChecked()) FNonSoldes = ComptesNonSoldes();
  // The filter carries pointers to the window's set and to what the caller of Choisir supplied; it
  // lives no longer than this call.
  TFiltreListe f;
  f.EviterSoldes = CheckSoldes->isChecked();
  f.NonSoldes = &FNonSoldes;
  f.Inactifs = CheckInactifs->isChecked();
  // Without this right the list is restricted through QueTiers, whatever the boxes say.
  f.QueTiers = !Droit("CPCC");
  f.Supplement = FSupplement;
  f.Tableau = FTableau;
  f.Liste = FListe;
  f.Cycle = FCycle;
  f.Cycles = FCycles;
  std::vector<int> visibles;
  for (size_t i = 0; i < FComptes.size(); ++i)
    if (CompteListe(FComptes[i], f)) visibles.push_back(static_cast<int>(i));
  // The category outweighs the number: "9A" of category C comes before "0B" of category F.
  // Rechercher and AllerA compare on the same pair, so a change of order here has to be made there
  // too.
  const auto parNumero = [this](int a, int b) {
    const TLigneCompte &x = FComptes[static_cast<size_t>(a)], &y = FComptes[static_cast<size_t>(b)];
    return std::tie(x.Categ, x.Code) < std::tie(y.Categ, y.Code);
  };
  // The upper-case label makes the order ignore case, and the number separates accounts with the
  // same label, so their order does not vary from one sort to the next.
  const auto parLibelle = [this](int a, int b) {
    const TLigneCompte &x = FComptes[static_cast<size_t>(a)], &y = FComptes[static_cast<size_t>(b)];
    return std::tie(x.LibMaj, x.Code) < std::tie(y.LibMaj, y.Code);
  };
  if (FTri == colLib) std::sort(visibles.begin(), visibles.end(), parLibelle);
  else std::sort(visibles.begin(), visibles.end(), parNumero);
  // Set before Definir, so that the reset redraws the titles with the right mark.
  FModele->FTri = FTri;
  FModele->Definir(std::move(visibles));
  AllerA(courant);
  // Needed even though AllerA usually triggers it through the selection: with no row left AllerA
  // returns at once, and this call is what empties the totals.
  AfficherSoldes(true);
}

// Moves the cursor to Code, or to the nearest row when the filters dropped it. With 401, 411 and
// 512 in one category, "42" lands on 512, the first number not below it. When nothing follows,
// when the list is sorted by label, or when Code is empty, it goes to the first row.
void TFormCompte::AllerA(const std::string& Code) {
  if (NbLignes() == 0) return;
  int ligne = 0;
  if (!Code.empty()) {
    // The exact code, else the nearest key of the number order.
    const std::vector<int>& v = FModele->Visibles();
    const std::string categ(1, TypeCompte(Code));
    int proche = -1;
    for (int i = 0; i < NbLignes(); ++i) {
      const TLigneCompte& l = FComptes[static_cast<size_t>(v[static_cast<size_t>(i)])];
      if (l.Code == Code) {
        proche = i;
        break;
      }
      // Keeps the first row at or after the wanted key. It makes sense in number order alone, and
      // an exact match found later still replaces it.
      if (proche < 0 && FTri == colCode && std::tie(l.Categ, l.Code) >= std::tie(categ, Code)) proche = i;
    }
    ligne = proche < 0 ? 0 : proche;
  }
  // Also selects the row, which recomputes the totals through selectionChanged. Callers wanting a
  // cursor without a selection call clearSelection afterwards.
  DBGridCOMPTE->setCurrentIndex(FModele->index(ligne, colCode));
  DBGridCOMPTE->scrollTo(FModele->index(ligne, colCode));
}

void TFormCompte::RechargerComptes() {
  // ChargerComptes empties the model, so by the time AppliquerFiltres looks for the current
  // account there is none and it goes to the first row. Reading the code here and calling AllerA
  // last is what brings the user back.
  const std::string courant = CodeComptePC();
  ChargerComptes();
  AppliquerFiltres();
  AllerA(courant);
}

// The two search fields share one place, and the sort decides which of them shows. Both are
// emptied, since a text typed for one order means nothing in the other.
void TFormCompte::Trier(int Colonne) {
  const std::string courant = CodeComptePC();
  FTri = Colonne;
  const bool libelle = Colonne == colLib;
  LabelRech->setText(QString::fromUtf8(libelle ? "Intitulé de compte" : "N° de compte"));
  EditRacine->setVisible(!libelle);
  EditLibelle->setVisible(libelle);
  EditRacine->clear();
  EditLibelle->clear();
  AppliquerFiltres();
  AllerA(courant);
}

// A binary search over the visible rows, valid only while they are sorted on the key compared
// here. AppliquerFiltres guarantees that for the current FTri.
void TFormCompte::Rechercher(const std::string& Texte) {
  if (NbLignes() == 0) return;
  const std::vector<int>& v = FModele->Visibles();
  const auto ligne = [&](int i) -> const TLigneCompte& { return FComptes[static_cast<size_t>(v[static_cast<size_t>(i)])]; };
  int trouve = -1;
  if (FTri == colLib) {
    const std::string cle = AnsiUpperCase(Texte);
    // Finds the first label not below the typed text, then checks that it begins with it. Among
    // ACHATS, BANQUE and CAISSE, "ba" goes to BANQUE, while "bz" stops at CAISSE, fails the check
    // and leaves the cursor where it was.
    const auto it = std::lower_bound(v.begin(), v.end(), cle,
                                     [this](int a, const std::string& k) { return FComptes[static_cast<size_t>(a)].LibMaj < k; });
    if (it != v.end() && FComptes[static_cast<size_t>(*it)].LibMaj.rfind(cle, 0) == 0) trouve = static_cast<int>(it - v.begin());
  } else {
    const std::string categ(1, EditRacine->Categorie());
    const auto it = std::lower_bound(v.begin(), v.end(), std::make_pair(categ, Texte), [this](int a, const auto& k) {
      const TLigneCompte& l = FComptes[static_cast<size_t>(a)];
      return std::tie(l.Categ, l.Code) < std::tie(k.first, k.second);
    });
    // The number search settles for the nearest row instead of requiring a prefix. With 401, 411
    // and 512 in the category searched, "41" goes to 411, and "6", past the end, goes to the last
    // row.
    trouve = it == v.end() ? NbLignes() - 1 : static_cast<int>(it - v.begin());
  }
  (void)ligne;
  if (trouve >= 0) {
    DBGridCOMPTE->setCurrentIndex(FModele->index(trouve, colCode));
    DBGridCOMPTE->scrollTo(FModele->index(trouve, colCode));
  }
  AfficherSoldes(true);
}

// ---- Balances and totals ---------------------------------------------------------------------------------------

void TFormCompte::CumulerSoldesCompte(int Ligne, bool MajBoutons) {
  // Covers the -1 of LigneCourante, so an empty list adds nothing and leaves the buttons as they
  // were.
  if (Ligne < 0 || Ligne >= NbLignes()) return;
  const TLigneCompte& l = FModele->Ligne(Ligne);
  if (MajBoutons) {
    BitBtnGrandLivre->setEnabled(l.Act != "N");
    // The third party button is worked out again only when the account changes. Code that alters
    // what it depends on must clear FCptCodeEnCours or call GererBoutonTiers itself.
    if (l.Code != FCptCodeEnCours) {
      FCptCodeEnCours = l.Code;
      GererBoutonTiers(l.Code);
    }
  }
  const int i = FListeVal.Chercher(l.Code);
  // A deactivated account adds nothing to any of the four exercises.
  if (l.Act == "N" || i < 0) return;
  const TEnregValBalCpt& v = FListeVal.Lire(i);
  FTotaux.Ajouter(TTotauxSoldes::ligneN, v.FDEB_N, v.FCRE_N);
  FTotaux.Ajouter(TTotauxSoldes::ligneNp1, v.FDEB_Np1, v.FCRE_Np1);
  const TAnteriorite& a = DataModuleBDDCompta().BalanceAnterieure().AnterioriteCompte(l.Code);
  FTotaux.Ajouter(TTotauxSoldes::ligneNM1, a[0].BAL_DEB, a[0].BAL_CRE);
  FTotaux.Ajouter(TTotauxSoldes::ligneNM2, a[1].BAL_DEB, a[1].BAL_CRE);
}

// With Recalculer false the totals already in FTotaux are merely displayed, as SelectionnerTous
// needs after adding them up itself.
void TFormCompte::AfficherSoldes(bool Recalculer) {
  const std::vector<int> selection = LignesSelectionnees();
  if (Recalculer) {
    FTotaux.Vider();
    // With fewer than two rows selected the current row counts, even if the selection is empty.
    // From two rows on each one is added, and the last alone updates the buttons: of three rows,
    // the one with k = 2.
    if (selection.size() < 2) CumulerSoldesCompte(LigneCourante(), true);
    else
      AvecProgression(static_cast<int>(selection.size()),
                             [&](int k) { CumulerSoldesCompte(selection[static_cast<size_t>(k)], k + 1 == static_cast<int>(selection.size())); });
  }
  const bool plusieurs = selection.size() >= 2;
  LabelNbComptesSel->setText(plusieurs ? QString::fromStdString(Format("%d comptes sélectionnés", static_cast<int>(selection.size())))
                                       : QString());
  StringGridSoldes->setColumnHidden(5, !plusieurs);
  // Gives 117 pixels per column plus 2: 587 for five columns and 704 for six. It is set before
  // AjusterColonnes, which divides the resulting width.
  StringGridSoldes->setFixedWidth((plusieurs ? 6 : 5) * 117 + 2);
  AjusterColonnes();
  EcrireTotaux();
}

void TFormCompte::AjusterColonnes() {
  int autres = 0;
  for (int c = 0; c < nbColonnes; ++c)
    if (c != colLib && !DBGridCOMPTE->isColumnHidden(c)) autres += DBGridCOMPTE->columnWidth(c);
  // The label takes what the other visible columns leave, less 50 pixels. In a 640-pixel view
  // without the advanced and currency columns these use 450, leaving 140. With the advanced ones
  // they use 830, the result is negative and the minimum of 80 applies.
  DBGridCOMPTE->setColumnWidth(colLib, std::max(80, DBGridCOMPTE->viewport()->width() - autres - 50));
  int colonnes = 0;
  for (int c = 0; c < StringGridSoldes->columnCount(); ++c)
    if (!StringGridSoldes->isColumnHidden(c)) ++colonnes;
  // Shares the width equally among the visible columns: 585 pixels over five give 116. The max
  // prevents a division by zero.
  const int largeur = StringGridSoldes->viewport()->width() / std::max(1, colonnes) - 1;
  for (int c = 0; c < StringGridSoldes->columnCount(); ++c) StringGridSoldes->setColumnWidth(c, largeur);
}

void TFormCompte::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  AjusterColonnes();
}

void TFormCompte::EcrireTotaux() {
  // Maps the grid's rows to those of FTotaux, matching the exercise names written in the
  // constructor: N, N-1, N-2, then N+1.
  const int ordre[] = {TTotauxSoldes::ligneN, TTotauxSoldes::ligneNM1, TTotauxSoldes::ligneNM2, TTotauxSoldes::ligneNp1};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      const Currency v = FTotaux.Lignes[static_cast<size_t>(ordre[r])][static_cast<size_t>(c)];
      auto* item = new QTableWidgetItem(QString::fromStdString(KELFormater::Nombre(v, ktcMonnetaire)));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The grid owns its items and deletes the one replaced. The shift by one row and one column
      // spares the titles and the exercise names.
      StringGridSoldes->setItem(r + 1, c + 1, item);
    }
}

void TFormCompte::SelectionnerTous() {
  FTotaux.Vider();
  // Without the blocker selectAll would run AfficherSoldes through selectionChanged, filling the
  // totals once, and the loop below would then add every account a second time.
  const QSignalBlocker b(DBGridCOMPTE->selectionModel());
  DBGridCOMPTE->selectAll();
  AvecProgression(NbLignes(), [this](int i) { CumulerSoldesCompte(i, i + 1 == NbLignes()); });
  AfficherSoldes(false);
}

void TFormCompte::AvecProgression(int Nombre, const std::function<void(int)>& Traiter) {
  // The list and its search fields wait meanwhile; whatever happens they come back, the bar hidden.
  ProgressBar->setRange(0, std::max(0, Nombre - 1));
  ProgressBar->setValue(0);
  ProgressBar->show();
  QWidget* const controles[] = {DBGridCOMPTE, EditRacine, EditLibelle};
  // Disabling a widget takes its focus away, so the holder is remembered and gets it back if it
  // was one of the three controls. Otherwise a user typing a search would have to click in the
  // field again.
  QWidget* const focus = QApplication::focusWidget();
  for (QWidget* c : controles) c->setEnabled(false);
  const auto retablir = [&] {
    for (QWidget* c : controles) c->setEnabled(true);
    if (std::find(std::begin(controles), std::end(controles), focus) != std::end(controles)) focus->setFocus();
    ProgressBar->hide();
    ProgressBar->reset();
  };
  try {
    for (int i = 0; i < Nombre; ++i) {
      Traiter(i);
      ProgressBar->setValue(i);
    }
  } catch (...) {
    retablir();
    // The controls are put back before the exception goes on to the caller, so an error in Traiter
    // cannot leave the list disabled.
    throw;
  }
  retablir();
}

// ---- Showing and closing ---------------------------------------------------------------------------------------

void TFormCompte::Visibilites() {
  // A blocked dossier hides the commands that write or print, along with the documents. The ledger
  // and the notes do not depend on it.
  const bool bloque = !VerifierDossierNonBloque(true, false);
  BitBtnGrandLivre->setVisible(AfficherBtnGrandLivre && Services().GrandLivre && !GrandLivreRevisionOuvert());
  BitBtnNotes->setVisible(static_cast<bool>(Services().Notes));
  BitBtnDoc->setVisible(Services().Documents && GEDAutorisee() && !ConnexionCollaborateur().AccesClientComptaEntWeb() && !bloque);
  BitBtnSaisie->setVisible(!FSelection && Droit("CSAI") && Services().SaisieEcriture && !bloque);
  // Must follow the entry button, whose state it takes over. isHidden is used because isVisible is
  // still false for every child while the window itself is not shown.
  BitBtnRechSomme->setVisible(!BitBtnSaisie->isHidden() && Services().RechercheSomme);
  XPBitBtnTiers->setVisible(Droit("CTIE") && Droit("CTIM") && FicheTiersCompteInstallee() && !bloque);
  ActionCreationTiers->setVisible(Droit("CTIM"));
  XPBitBtnEditionBalance->setVisible(Droit("CEB1") && Services().EditionBalance && !bloque);
  for (QPushButton* b : {BitBtnAjouter, BitBtnModifier, BitBtnSupprimer, CBoutonListeOutil}) b->setVisible(!bloque);
}

// Puts the window in its opening state before each showing, as the same instance serves every
// call. The accounts, third parties and balances are loaded before AppliquerFiltres, which ends by
// drawing totals and buttons from them.
void TFormCompte::Preparer() {
  FLeCode = -1;
  // The account window chooses masks in the standard entries' chooser, for a collaborator who may manage them.
  ModifCompte = TModifCompte();
  // The chooser is looked up again when the account window calls the lambda, hence the second test
  // inside it.
  if (ChoixMasqueSaisie())
    ModifCompte.SetFicheModifMasques([this](std::string& Code) { return ChoixMasqueSaisie() && ChoixMasqueSaisie()(this, Code); });
  ChargerComptes();
  FTiers = PremiersTiersComptes();
  FCptCodeEnCours.clear();
  DBGridCOMPTE->setColumnHidden(colDev, !MultiDevise());
  Visibilites();
  // setChecked does not emit clicked, so restoring the boxes filters nothing. AppliquerFiltres
  // runs once, further down.
  CheckSoldes->setChecked(LireCase("SOLDEES"));
  CheckAvance->setChecked(LireCase("AVANCE"));
  // Keeps the two boxes exclusive even if the registry holds both as ticked: avoiding settled
  // accounts then wins.
  CheckInactifs->setChecked(!CheckSoldes->isChecked() && LireCase("INACTIFS"));
  for (int c : {colVarN, colVarNM1, colLet, colCen, colReg, colQte, colAct, colInt})
    DBGridCOMPTE->setColumnHidden(c, !CheckAvance->isChecked());
  AjusterColonnes();
  DBGridCOMPTE->clearSelection();
  ChargerSoldes(FListeVal);
  FTri = colCode;
  EditRacine->setVisible(true);
  EditLibelle->setVisible(false);
  AppliquerFiltres();
  BitBtnSupprimer->setEnabled(NbLignes() > 0);
  AllerA(CptCode);
  // Leaves the account current but not selected, so the totals that follow are those of that one
  // row.
  DBGridCOMPTE->clearSelection();
  AfficherSoldes(true);
  MajBoutonFermer();
  // The multi-window ledgers opened beside the revision window tell when they changed entries.
  const auto& abonner = ServicesGrandLivreRevision().AbonnerMultiFenetrage;
  // True only when the service exists and accepts the subscription; done relies on it to know
  // whether to unsubscribe. The callback holds this window's address, so it must not outlast the
  // window.
  FAbonneGL = abonner && abonner(AbonnementPlanComptable, [this] { RafraichirDepuisGrandLivre(); });
  EditRacine->setFocus();
  RafraichirListesNote();
}

void TFormCompte::RafraichirDepuisGrandLivre() {
  // A notice is dropped, not postponed, while the window is disabled or another modal window is
  // above it, so the list is not reloaded underneath an account being edited.
  if (!isEnabled() || (QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != this)) return;
  comptesqt::Executer([this] {
    ChargerSoldes(FListeVal);
    RechargerComptes();
  });
}

void TFormCompte::RafraichirListesNote() {
  ChargerMarqueursNotes(FSuspens, FNotes);
  // Redraws the note column alone, keeping the cursor and selection that a reset would lose. The
  // test avoids building an index for row -1 on an empty list.
  if (NbLignes() > 0) emit FModele->dataChanged(FModele->index(0, colNote), FModele->index(NbLignes() - 1, colNote));
}

void TFormCompte::MajBoutonFermer() {
  // With no account to choose, the picker's button reads as a plain close.
  BitBtnFermer->setText(FSelection && NbLignes() > 0 ? QString::fromUtf8("&Sélection") : "&Fermer");
}

// Leaves CptCode as it is, so the window opens on the account it last held, for instance the one
// chosen in an earlier pick.
int TFormCompte::AfficherFeuille() {
  SetSelection(false);
  Preparer();
  return ExecuterModal(*this);
}

bool TFormCompte::Choisir(const std::string& CompteChercher, const TFiltreCompte* Tableau, const std::vector<std::string>* Liste,
                          char Cycle, std::string& CptSel, std::string& LibCptSel) {
  // A refusal leaves CptSel and LibCptSel untouched, whereas a cancelled window empties them. Both
  // return false.
  if (!Droit("CPLC")) {
    KelMessageDlg::Afficher("Vous n'avez pas les droits pour utiliser cette fonction sur le dossier " + CodeDossierEnCours() + " !",
                            mtWarning, mbOKSeul);
    return false;
  }
  // A local that FCycles points to while the window is open. The pointer is therefore cleared on
  // the normal path and on the exception path before this function ends.
  TCycle cycles;
  // A space means no cycle, and the object then stays empty.
  if (Cycle != ' ') cycles.ChargerCycle(std::string(1, Cycle));
  SetSelection(true);
  CptCode = CompteChercher;
  FTableau = Tableau;
  FListe = Liste;
  FCycle = Cycle;
  FCycles = &cycles;
  // The filter fields are members because AppliquerFiltres needs them again at every tick or
  // reload. They must return to neutral afterwards, or the plain chart window would open with the
  // picker's filters.
  FSupplement = true;
  bool ok = false;
  try {
    Preparer();
    ok = ExecuterModal(*this) == QDialog::Accepted;
  } catch (...) {
    FSupplement = false;
    FCycles = nullptr;
    FTableau = nullptr;
    FListe = nullptr;
    SetSelection(false);
    throw;
  }
  FSupplement = false;
  FCycles = nullptr;
  FTableau = nullptr;
  FListe = nullptr;
  FCycle = ' ';
  SetSelection(false);
  if (!ok) {
    CptSel.clear();
    LibCptSel.clear();
    return false;
  }
  CptSel = CptCode;
  TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE();
  // The label is read from the module's table, not from the list. It stays empty when the table is
  // absent, no account is current or the key is not found.
  LibCptSel = comptes != nullptr && !CptSel.empty() && comptes->FindKey({Variant(CptSel)}, true) ? comptes->FieldByName("CPT_LIB").AsString()
                                                                                           : std::string();
  return true;
}

// accept and reject both end here, so the unsubscription and the saving of the boxes happen
// however the window closes.
void TFormCompte::done(int Resultat) {
  if (FAbonneGL && ServicesGrandLivreRevision().DesabonnerMultiFenetrage)
    ServicesGrandLivreRevision().DesabonnerMultiFenetrage(AbonnementPlanComptable);
  FAbonneGL = false;
  // Runs on a cancel too; Choisir then ignores the code. It must be read while FSelection is still
  // set, and Choisir resets that after the window has closed.
  if (FSelection) CptCode = CodeComptePC();
  // These options hold for one opening. A caller that needs them sets them again before each
  // showing.
  SelectionLigne = FermerEchap = false;
  AfficherBtnGrandLivre = true;
  for (const auto& [nom, coche] : {std::pair{"SOLDEES", CheckSoldes}, {"AVANCE", CheckAvance}, {"INACTIFS", CheckInactifs}})
    KELRegistre::Ecrire(HKEY_CURRENT_USER, ClePlanComptable, nom, coche->isChecked() ? "1" : "0");
  TFicheBDD::done(Resultat);
}

bool TFormCompte::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if ((Objet == EditRacine || Objet == EditLibelle) && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
      // The arrows move the list while the cursor stays in the search field. The clamp stops at
      // both ends: with ten rows, Down on row 9 stays on 9, and Down with no current row (-1) goes
      // to 0.
      const int l = std::clamp(LigneCourante() + (k->key() == Qt::Key_Up ? -1 : 1), 0, std::max(0, NbLignes() - 1));
      if (NbLignes() > 0) DBGridCOMPTE->setCurrentIndex(FModele->index(l, colCode));
      AfficherSoldes(true);
      return true;
    }
    if (Objet == DBGridCOMPTE) {
      // Replaces the view's own select-all, which would recompute through selectionChanged, by the
      // version that adds each account once and shows its progress.
      if (k->key() == Qt::Key_A && k->modifiers() == Qt::ControlModifier) {
        comptesqt::Executer([this] { SelectionnerTous(); });
        return true;
      }
      // Handled here because the dialog would otherwise press its default button, which closes the
      // window.
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (FSelection) accept();
        else comptesqt::Executer([this] { Modifier(); });
        return true;
      }
      // Space does what a double click does.
      if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
        DoubleClic();
        return true;
      }
      // A character typed in the list starts the search of the current sort.
      const QString t = k->text();
      // Combinations with Ctrl or Alt pass through so that shortcuts keep working, and a space
      // never starts a search.
      if (!t.isEmpty() && t[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && t != " ") {
        QLineEdit* champ = FTri == colLib ? EditLibelle : static_cast<QLineEdit*>(EditRacine);
        champ->setFocus();
        // The character replaces the field's former text and the focus moves there, so the next
        // ones are appended: "4" then "1" in the list searches for "41". setText does not emit
        // textEdited, hence the explicit call to Rechercher.
        champ->setText(t);
        Rechercher(t.toStdString());
        return true;
      }
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormCompte::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_F10) {
    // Goes through the button, so F10 follows the same rights as the mouse. The key is consumed
    // even when the button is unavailable.
    if (BitBtnSaisie->isVisible() && BitBtnSaisie->isEnabled()) BitBtnSaisie->click();
    return;
  }
  if (Event->key() == Qt::Key_F && Event->modifiers() == Qt::ControlModifier) {
    (FTri == colLib ? static_cast<QWidget*>(EditLibelle) : EditRacine)->setFocus();
    return;
  }
  if (Event->key() == Qt::Key_Escape) {
    // In the picker this makes Choisir return false with both results emptied.
    reject();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// ---- Commands --------------------------------------------------------------------------------------------------

void TFormCompte::Ajouter() {
  TKELTable& t = *DataModuleBDDCompta().TableCOMPTE();
  KELBdd::RafraichirTables({&t});
  // The table is put in insertion before the account window opens, as Modifier puts it in edition;
  // the window then works on that row of the shared table.
  t.Append();
  ModifCompte.FTableCompte = &t;
  // A new account's number can always be typed, while Modifier allows it only to a collaborator
  // with the right.
  ModifCompte.FModifNum = true;
  const bool ok = ModifCompte.Executer(TModifCompte::ongletCompte);
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  if (ok) KELBdd::RafraichirTables({compta.TableBALANCE(), compta.TableBALANCEBrute(), compta.TableCOMPTE()});
  RechargerComptes();
  // If the filters hide the new account, the cursor goes to the nearest number instead.
  if (ok) AllerA(ModifCompte.CptCode());
  BitBtnSupprimer->setEnabled(NbLignes() > 0);
  AfficherSoldes(true);
}

void TFormCompte::Modifier() {
  // Reduces a multiple selection to the current row, which clearSelection keeps, so the totals
  // shown match the one account about to be opened.
  DBGridCOMPTE->clearSelection();
  AfficherSoldes(true);
  const std::string code = Trim(CodeComptePC());
  if (code.empty()) return;
  TKELTable& t = *DataModuleBDDCompta().TableCOMPTE();
  KELBdd::RafraichirTables({&t});
  // The account may have disappeared since the list was loaded; after the refresh it is then not
  // found and nothing opens.
  if (!t.FindKey({Variant(code)})) return;
  ModifCompte.FTableCompte = &t;
  ModifCompte.FModifNum = Droit("CCOR");
  // The totals are hidden while the account window is open and shown again on both ways out, the
  // exception included.
  StringGridSoldes->hide();
  t.Edit();
  bool ok = false;
  try {
    ok = ModifCompte.Executer(TModifCompte::ongletCompte);
  } catch (...) {
    StringGridSoldes->show();
    throw;
  }
  StringGridSoldes->show();
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // The budget rows follow each account the window stored, renamed or moved to another section (an empty
  // section still moves them); its navigator may have stored accounts besides the one opened, also when it
  // was cancelled at last.
  bool renomme = false;
  for (const TModifCompte::TCompteEnregistre& e : ModifCompte.FEnregistres) {
    // Without a former number there are no budget rows to move.
    if (e.Avant.empty()) continue;
    if (e.Avant != e.Apres || e.SectionAvant != e.SectionApres) TransfererBudgetCompte(e.Avant, e.Apres, e.SectionApres);
    renomme = renomme || e.Avant != e.Apres;
  }
  // Balances are looked up by account number, so after a renaming the old list would find nothing
  // under the new one. It is reread before the reload that draws from it, and also when the window
  // was cancelled.
  if (renomme) ChargerSoldes(FListeVal);
  if (ok) {
    KELBdd::RafraichirTables({compta.TableBALANCE(), compta.TableBALANCEBrute(), compta.TableCOMPTE()});
    RechargerComptes();
    AllerA(ModifCompte.CptCode());
  } else {
    // An income-and-expense dossier reads the DAS2 flag of its expense accounts from the module's table.
    if (DepensesRecettes()) KELBdd::RafraichirTables({compta.TableCOMPTE()});
    RechargerComptes();
  }
  // The account window may have changed what the third party button depends on (the DAS2 flag).
  FCptCodeEnCours.clear();
  AfficherSoldes(true);
}

void TFormCompte::Supprimer() {
  const std::string code = Trim(CodeComptePC());
  if (code.empty()) return;
  // Checked before the question, so the user is not asked to confirm a deletion that would be
  // refused.
  if (!CompteSupprimable(code)) {
    KelMessageDlg::Afficher("Suppression impossible, ce compte est présent dans le dossier !", mtInformation, mbOKSeul);
    return;
  }
  int32_t tiers = 0;
  // Fills tiers when it returns true. That selects the question and is passed on to
  // SupprimerCompte, which receives 0 otherwise.
  const bool das2 = CompteADAS2(code, tiers);
  const std::string question =
      das2 ? Format("En supprimant le compte \"%s\", vous supprimerez également les DAS2 associées à ce compte. \r\nÊtes-vous sûr "
                    "de vouloir continuer ?",
                    code)
           : Format("Êtes-vous sûr de vouloir supprimer le compte \"%s\" ?", code);
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) == mrYes) {
    SupprimerCompte(code, das2 ? tiers : 0);
    TransfererBudgetCompte(code, "", "");
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableBALANCE(), compta.TableBALANCEBrute()});
    RechargerComptes();
  }
  // Done after a refusal as well as a deletion: the button must go grey once the last visible
  // account is gone.
  BitBtnSupprimer->setEnabled(NbLignes() > 0);
  DBGridCOMPTE->clearSelection();
  AfficherSoldes(true);
}

void TFormCompte::CreerTiers() {
  if (KelMessageDlg::Afficher("Voulez-vous créer les tiers inexistants d'après le plan comptable ?", mtConfirmation, mbYesNo) != mrYes)
    return;
  TAttente attente("AttenteTiers");
  attente.SetTitre("Création des Tiers");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [](TAttente* A) {
    CreerTiersManquants([A](int Position, int Total) {
      if (A == nullptr) return;
      A->SetValeurMax(Total);
      A->SetPosition(Position);
    });
  };
  attente.Executer();
  // The creation changes which accounts have a third party. The button is then set directly, as
  // AfficherSoldes would skip an account that has not changed.
  FTiers = PremiersTiersComptes();
  GererBoutonTiers(CodeComptePC());
}

// Enabled if the account can have third parties, bold if FTiers already holds one with a number
// above 0. An empty code goes through the same test.
void TFormCompte::GererBoutonTiers(const std::string& Code) {
  QFont f = XPBitBtnTiers->font();
  if (!CompteGereTiers(Code, true)) {
    XPBitBtnTiers->setEnabled(false);
    f.setBold(false);
  } else {
    XPBitBtnTiers->setEnabled(true);
    const auto it = FTiers.find(Code);
    f.setBold(it != FTiers.end() && it->second > 0);
  }
  XPBitBtnTiers->setFont(f);
}

void TFormCompte::OuvrirTiers() {
  const int l = LigneCourante();
  if (l < 0) return;
  const TLigneCompte& c = FModele->Ligne(l);
  const auto it = FTiers.find(c.Code);
  // Passes the account's first known third party, or 0 when FTiers has none.
  OuvrirTiersCompte(c.Code, c.Lib, it == FTiers.end() ? 0 : it->second, true, true);
  FTiers = PremiersTiersComptes();
  GererBoutonTiers(c.Code);
}

void TFormCompte::Documents() {
  const std::string code = Trim(CodeComptePC());
  if (!Services().Documents) return;
  // The documents window may end on another account than the one it was opened with; the list
  // follows it to the code returned.
  const std::string fin = Services().Documents(code);
  for (int i = 0; i < NbLignes(); ++i)
    if (CodeLigne(i) == fin) {
      DBGridCOMPTE->setCurrentIndex(FModele->index(i, colCode));
      DBGridCOMPTE->scrollTo(FModele->index(i, colCode));
      AfficherSoldes(true);
      return;
    }
  throw EGestion("Le compte n'est pas présent dans la base !");
}

void TFormCompte::RechercherSomme() {
  if (!Services().RechercheSomme) return;
  // Tells the search whether entries may be worked on, following the entry button. Without that
  // right the results cannot have changed anything here, and the method stops after the search.
  const bool saisie = !BitBtnSaisie->isHidden();
  std::string compte;
  if (!Services().RechercheSomme(saisie, compte) || !saisie) return;
  // Entries may have been changed from the results.
  ChargerSoldes(FListeVal);
  RechargerComptes();
  AllerA(compte);
  AfficherSoldes(true);
}

void TFormCompte::EditionBalance() {
  if (!Services().EditionBalance) return;
  std::vector<int> lignes = LignesSelectionnees();
  // With nothing selected, the current account is taken. If there is none either, the service is
  // still called, with three empty lists.
  if (lignes.empty() && LigneCourante() >= 0) lignes.push_back(LigneCourante());
  std::vector<std::string> clients, fournisseurs, generaux;
  AvecProgression(static_cast<int>(lignes.size()), [&](int k) {
    // TypeCompte sorts each code into one of three lists: 'C' to the customers, 'F' to the
    // suppliers, anything else to the general accounts. Within a list the order on screen is kept.
    const std::string& code = CodeLigne(lignes[static_cast<size_t>(k)]);
    (TypeCompte(code) == 'C' ? clients : TypeCompte(code) == 'F' ? fournisseurs : generaux).push_back(code);
  });
  Services().EditionBalance(clients, fournisseurs, generaux);
}

// ---- The process's window and the picker -----------------------------------------------------------------------

TFormCompte& FormCompte() {
  if (!Instance()) {
    Instance() = std::make_unique<TFormCompte>();
  }
  return *Instance();
}

// Any reference obtained from FormCompte is invalid afterwards; the next call creates a new
// window.
void LibererFormCompte() { Instance().reset(); }

bool AfficherPlanComptable(const std::string& CompteChercher, const TFiltreCompte& Filtre, std::string& CptSel,
                           std::string& LibCptSel, char Cycle) {
  // Passes a table of ranges and no list, the overload below the reverse. The filter's address is
  // kept while the window is open, which is sound because Choisir returns only after it has
  // closed.
  return FormCompte().Choisir(CompteChercher, &Filtre, nullptr, Cycle, CptSel, LibCptSel);
}

bool AfficherPlanComptable(const std::string& CompteChercher, const std::vector<std::string>& Filtre, std::string& CptSel,
                           std::string& LibCptSel, char Cycle) {
  return FormCompte().Choisir(CompteChercher, nullptr, &Filtre, Cycle, CptSel, LibCptSel);
}

bool AfficherPlanComptable(const std::string& CompteChercher, const std::string& CompteDebut, const std::string& CompteFin,
                           std::string& CptSel, std::string& LibCptSel, char Cycle) {
  // The temporary filter lives until the end of this statement, hence through the whole modal
  // window.
  return AfficherPlanComptable(CompteChercher, FiltreUneFourchette(CompteDebut, CompteFin), CptSel, LibCptSel, Cycle);
}

bool AfficherPlanComptable(const std::string& CompteChercher, std::string& CptSel, std::string& LibCptSel) {
  // The limits are the lowest and highest codes among accounts whose CPT_COL is false. An
  // aggregate without grouping returns one row even on an empty table; the Eof tests cover a query
  // that gives none.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT MIN(CPT_CODE) AS CPT_DEB, MAX(CPT_CODE) AS CPT_FIN FROM COMPTE WHERE (CPT_COL = FALSE)");
  const std::string debut = q->Eof() ? std::string() : q->FieldByName("CPT_DEB").AsString();
  const std::string fin = q->Eof() ? std::string() : q->FieldByName("CPT_FIN").AsString();
  return AfficherPlanComptable(CompteChercher, FiltreUneFourchette(debut, fin), CptSel, LibCptSel, ' ');
}

}  // namespace kel
