// The grouping tree (see U_FormRechercheRegroup.h).
#include "booklet/qt/U_FormRechercheRegroup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <exception>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_DetailRegroupement.h"
#include "booklet/engine/U_Generation.h"
#include "dossier/CreationTableBalArc.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DroitsCollaborateur.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Shows the groupings of a booklet base as a tree, each node's children being the groupings its
// formula refers to, and lets the user pick one, whose code ends up in RegCode. Showing the window
// reads the chosen period, sizes the panes and then builds the tree; each change of selection
// refreshes the information pane and, if a period is chosen and the user has the right, the
// expanded formula and its values. The methods share the data module's tables and their current
// row, so a lookup made by one moves the row another may be reading. The node text carries the
// code: it is parsed back on selection and on validation.
constexpr int NiveauxArbre = 32;
// Item data role holding whether the node's row was found in TableRegroupementVR.
constexpr int RoleStandard = Qt::UserRole;

QString QTexteArbre(const std::string& Texte) { return QString::fromStdString(Texte); }

}  // namespace

TFormRechercheRegroup::TFormRechercheRegroup(QWidget* Parent) : TFicheBDD(Parent) {
  setWindowTitle("Recherche d'un regroupement");
  auto* principal = new QHBoxLayout(this);
  auto* gauche = new QVBoxLayout();
  TreeView = new QTreeWidget(this);
  TreeView->setHeaderHidden(true);
  // A double click validates the window, so it must not also unfold the node.
  TreeView->setExpandsOnDoubleClick(false);
  // The filter sees the tree's key presses before the tree does, which lets a typed character
  // validate.
  TreeView->installEventFilter(this);
  gauche->addWidget(TreeView);
  auto* boutons = new QHBoxLayout();
  BitBtnDeplier = new QPushButton("&Déplier", this);
  BitBtnReplier = new QPushButton("&Replier", this);
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnAnnuler = new QPushButton("&Annuler", this);
  for (QPushButton* b : {BitBtnDeplier, BitBtnReplier, BitBtnOK, BitBtnAnnuler}) boutons->addWidget(b);
  gauche->addLayout(boutons);
  principal->addLayout(gauche);
  Onglets = new QTabWidget(this);
  auto* info = new QWidget(this);
  auto* infoLayout = new QVBoxLayout(info);
  LabelStat = new QLabel(info);
  MemoFormule = new QPlainTextEdit(info);
  MemoFormule->setReadOnly(true);
  infoLayout->addWidget(LabelStat);
  infoLayout->addWidget(MemoFormule);
  Onglets->addTab(info, "Information");
  OngletDetail = new QWidget(this);
  auto* detailLayout = new QHBoxLayout(OngletDetail);
  MemoDetail = new QPlainTextEdit(OngletDetail);
  MemoDetail->setReadOnly(true);
  detailLayout->addWidget(MemoDetail);
  PanelValorisation = new QWidget(OngletDetail);
  auto* valLayout = new QVBoxLayout(PanelValorisation);
  MemoValorisation = new QPlainTextEdit(PanelValorisation);
  MemoValorisation->setReadOnly(true);
  LabelRemarque = new QLabel(PanelValorisation);
  LabelRemarque->setWordWrap(true);
  valLayout->addWidget(new QLabel("Valorisation", PanelValorisation));
  valLayout->addWidget(MemoValorisation);
  valLayout->addWidget(LabelRemarque);
  detailLayout->addWidget(PanelValorisation);
  Onglets->addTab(OngletDetail, "Détail");
  principal->addWidget(Onglets);
  setMinimumWidth(350);
  // The right is read once, at construction; showEvent and AfficherSelection both rely on this
  // stored answer.
  AutoriserAffichage = AutoriserFonctionSansDossier("XXXX");

  connect(BitBtnDeplier, &QPushButton::clicked, this, [this] {
    TreeView->expandAll();
    if (TreeView->topLevelItemCount() > 0) TreeView->scrollToItem(TreeView->topLevelItem(0));
  });
  connect(BitBtnReplier, &QPushButton::clicked, this, [this] {
    TreeView->collapseAll();
    if (TreeView->topLevelItemCount() > 0) TreeView->scrollToItem(TreeView->topLevelItem(0));
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this] { Valider(); });
  connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { AfficherSelection(); });
}

TFormRechercheRegroup::~TFormRechercheRegroup() = default;

// To be set before the window is shown, since showEvent builds the tree from the table this flag
// selects.
void TFormRechercheRegroup::SetVeltaRomis(bool Valeur) { FVeltaRomis = Valeur; }

// Returns the table the window works on. The common tables are opened only when neither this one
// nor TableRegroupementVR is active, so the result can still be closed, for example when only the
// VR table was open; Construire then opens it itself.
TKELTable& TFormRechercheRegroup::TablePerso() const {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  TKELTable* t = FVeltaRomis ? p.TableRegroupementVR() : p.TableRegroupementPERS();
  if (!t->Active() && !p.TableRegroupementVR()->Active()) p.OuvrirCommun(false);
  return *t;
}

// Returns the table holding the grouping, positioned on its row, or null. The row is valid only
// until the next lookup, so callers copy the fields they need first. With a dossier open, the
// window's table is searched first and wins over TableRegroupementVR for a code present in both;
// without one, only the latter is searched.
TKELTable* TFormRechercheRegroup::TrouverRegroupement(const std::string& Code) {
  const std::string code = CodeRechercheRegroupement(Code);
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  std::vector<TKELTable*> tables;
  if (DossierOuvert()) tables.push_back(&TablePerso());
  tables.push_back(p.TableRegroupementVR());
  for (TKELTable* t : tables)
    if (t->Active() && t->FindKey({Variant(code)})) return t;
  return nullptr;
}

void TFormRechercheRegroup::AjouterEnfants(QTreeWidgetItem* Noeud, const std::string& Formule, int Niveau) {
  // Stops formulas that refer to each other in a circle from recursing for ever. Roots pass 1, so
  // with a limit of 32 a branch holds at most the root and 31 levels below it.
  if (Niveau >= NiveauxArbre) return;
  TStringList codes;
  ListerRegroupementsFormule(Formule, codes);
  for (const std::string& code : codes) {
    TKELTable* t = TrouverRegroupement(code);
    // A code found in no active table gets no node, and its siblings are still added.
    if (t == nullptr) continue;
    // Copied before the recursive call, whose lookups move the table off this row.
    const std::string formule = KELMemo::Formater(t->FieldByName("REG_FORMULE").AsString());
    auto* enfant = new QTreeWidgetItem(Noeud, {QTexteArbre(TexteNoeudRegroupement(t->FieldByName("REG_LIB").AsString(), code))});
    enfant->setData(0, RoleStandard, t == DataModuleBDDPlaq().TableRegroupementVR());
    AjouterEnfants(enfant, formule, Niveau + 1);
  }
}

void TFormRechercheRegroup::Construire() {
  {
    // Keeps currentItemChanged from running AfficherSelection while the old nodes are being
    // destroyed.
    const QSignalBlocker bloque(TreeView);
    TreeView->clear();
  }
  TKELTable& perso = TablePerso();
  if (!perso.Active()) perso.Open();
  // Adds one root for the current row of the table, then its whole branch. The code is copied
  // first because it is what brings the table back afterwards; the loop over all rows depends on
  // that to advance from the right place.
  const auto racine = [this, &perso] {
    const std::string code = perso.FieldByName("REG_CODE").AsString();
    auto* noeud = new QTreeWidgetItem(TreeView, {QTexteArbre(TexteNoeudRegroupement(perso.FieldByName("REG_LIB").AsString(), code))});
    noeud->setData(0, RoleStandard, &perso == DataModuleBDDPlaq().TableRegroupementVR());
    AjouterEnfants(noeud, KELMemo::Formater(perso.FieldByName("REG_FORMULE").AsString()), 1);
    // The children's lookups moved the table: back on the root's row.
    if (!perso.FindKey({Variant(code)})) throw EGestion("Impossible de trouver le code regroupement !");
  };
  // The tree is built under its wait window; a failure ends it and reaches the caller.
  std::exception_ptr erreur;
  {
    TAttente attente("AttenteChargementArbre");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Chargement en cours...");
    attente.SurTraitement = [&](TAttente*) {
      try {
        // With a code already in RegCode the tree has that single root; with none, every row of
        // the table becomes a root. Since Valider fills RegCode, showing the window again without
        // emptying it gives the tree of the last choice alone.
        if (!RegCode.empty()) {
          if (!perso.FindKey({Variant(CodeRechercheRegroupement(RegCode))}))
            throw EGestion("Impossible de trouver le code regroupement !");
          racine();
        } else {
          for (perso.First(); !perso.Eof(); perso.Next()) racine();
        }
      } catch (const std::exception&) {
        erreur = std::current_exception();
      }
    };
    attente.Executer();
  }
  if (erreur) std::rethrow_exception(erreur);
  TreeView->expandAll();
  if (TreeView->topLevelItemCount() > 0) {
    // The selection is made silently so that the explicit call below displays it once; that call
    // also blanks the formula and statistic when the tree is empty.
    const QSignalBlocker bloque(TreeView);
    TreeView->setCurrentItem(TreeView->topLevelItem(0));
    TreeView->scrollToItem(TreeView->topLevelItem(0));
  }
  AfficherSelection();
}

void TFormRechercheRegroup::showEvent(QShowEvent* Evenement) {
  // Must precede Construire, which ends by displaying the first node and tests this period; -1
  // means none is chosen.
  FPeriodeChoisie = kel::PeriodeChoisie(ExInteractionLue);
  const bool detail = FPeriodeChoisie != -1 && AutoriserAffichage;
  Onglets->setTabVisible(Onglets->indexOf(OngletDetail), detail);
  PanelValorisation->setVisible(detail);
  if (detail) {
    setMinimumWidth(1024);
    resize(1024, height());
    LabelRemarque->setText(QTexteArbre(
        "Remarque au sujet de la zone de valorisations des regroupements : \nCeux-ci pouvant comporter des "
        "extra-comptables, les valeurs de ces derniers ne sont peut-être\npas toutes monétaires.Pour pouvoir être "
        "identifiés facilement, les extra-comptables sont préfixés par \"EXTRA-\" dans la zone de détail."));
  } else {
    setMinimumWidth(742);
    resize(742, height());
  }
  // A failed build is reported in a message and the window still appears, while EFinProcessus goes
  // on to the caller.
  try {
    Construire();
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  TFicheBDD::showEvent(Evenement);
}

void TFormRechercheRegroup::AfficherSelection() {
  QTreeWidgetItem* n = TreeView->currentItem();
  const std::string code = n == nullptr ? std::string() : CodeNoeudRegroupement(n->text(0).toStdString());
  // Null for no selection or an unknown code, which empties both fields below. They are read
  // before Detail, whose own lookups may move the table.
  TKELTable* t = code.empty() ? nullptr : TrouverRegroupement(code);
  LabelStat->setText(t ? QTexteArbre(t->FieldByName("REG_STAT").AsString()) : QString());
  MemoFormule->setPlainText(t ? QTexteArbre(KELMemo::Formater(t->FieldByName("REG_FORMULE").AsString())) : QString());
  if (FPeriodeChoisie != -1 && AutoriserAffichage && !code.empty()) {
    try {
      Detail(code);
    } catch (const EFinProcessus&) {
      throw;
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  }
}

void TFormRechercheRegroup::Detail(const std::string& Code) {
  // Emptied first, so that a failure or an early return below doesn't leave the previous
  // grouping's figures on display.
  MemoDetail->clear();
  MemoValorisation->clear();
  TKELTable* table = TrouverRegroupement(Code);
  if (table == nullptr) throw EGestion("Attention, le regroupement n'a pas été trouvé dans la table REGROUPEMENT");
  // Code and formula are copied because the expansion reads through this same table.
  const std::string regCode = table->FieldByName("REG_CODE").AsString();
  const std::string formule = KELMemo::Formater(table->FieldByName("REG_FORMULE").AsString());
  TDeplieurFormule deplieur(LectureTableRegroupement(*table));
  // The expansion runs under its wait window, which follows each step.
  std::string deplie;
  {
    TAttente attente("AttenteRegroupement");
    attente.SetTitre("Patientez");
    attente.SetTexte("Préparation du regroupement en cours...");
    deplieur.SurEtape = [&attente](const std::string& Texte) { attente.SetTexte(Texte); };
    std::exception_ptr erreur;
    attente.SurTraitement = [&](TAttente*) {
      try {
        // A grouping without a formula is expanded as a reference to itself: code ABC gives
        // "[ABC]".
        deplie = deplieur.Deplier(formule.empty() ? "[" + regCode + "]" : formule);
      } catch (const std::exception&) {
        erreur = std::current_exception();
      }
    };
    attente.Executer();
    // The callback holds a reference to the wait window, which ends with this block while the
    // expander lives on.
    deplieur.SurEtape = nullptr;
    if (erreur) std::rethrow_exception(erreur);
  }
  if (deplieur.LimiteAtteinte) {
    KelMessageDlg::Afficher(
        "Désolé, le nombre de récursions est trop important pour déplier ce regroupement (limite 4000).", mtWarning,
        mbOKSeul);
    return;
  }
  MemoDetail->setPlainText(QTexteArbre(TexteDetailDeplie(deplie)));
  if (FPeriodeChoisie == -1) return;
  // Without a formula the value comes straight from EXTRA_COMPTABLE, in the column numbered by the
  // period: period 2 reads EC_V2. No row leaves the pane empty.
  if (formule.empty()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT EC_V" + std::to_string(FPeriodeChoisie) + " AS VALEUR FROM EXTRA_COMPTABLE WHERE EC_CODE = " +
                           KELValSQLJet::Instance().Texte(regCode));
    MemoValorisation->setPlainText(q->Eof() ? QString() : QTexteArbre(q->FieldByName("VALEUR").AsString()));
    return;
  }
  // The generation is run at the first valuation only and reused for later selections. FValeurs
  // owns it and Valeurs merely points to it; if Valeurs is already set, that generation is used as
  // it is. Periods and currency have to be set before Executer.
  if (Valeurs == nullptr) {
    FValeurs = std::make_unique<TGenerationES>(true);
    FValeurs->FNomTable = "TMP_VAL_REGROUP";
    // A period converted from francs is balanced on the rounding-difference accounts, as the booklet's figures are.
    FValeurs->CreationTableBalArc()->Equilibrer = true;
    FValeurs->SetPeriodes(PerInteractionLue);
    FValeurs->SetMonnaie(MonnaieDossier());
    FValeurs->Executer();
    Valeurs = FValeurs.get();
  }
  // The expanded formula is turned into signed ranges for the chosen period, which the
  // generation's evaluator then values.
  MemoValorisation->setPlainText(
      QTexteArbre(TexteValorisation(FourchettesSignees(deplie, FPeriodeChoisie), Valeurs->Evaluateur())));
}

bool TFormRechercheRegroup::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == TreeView && Evenement->type() == QEvent::KeyPress) {
    // Any printable character typed in the tree, space included, validates the current node and is
    // consumed, so the tree's search by typing never sees it. Arrow keys carry no text and Enter
    // gives a control character, so both follow the normal path.
    const QString texte = static_cast<QKeyEvent*>(Evenement)->text();
    if (!texte.isEmpty() && texte.at(0).isPrint()) {
      Valider();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

void TFormRechercheRegroup::Valider() {
  QTreeWidgetItem* n = TreeView->currentItem();
  // With no current node RegCode keeps its former value, yet the window still closes as accepted.
  if (n != nullptr) RegCode = CodeNoeudRegroupement(n->text(0).toStdString());
  done(QDialog::Accepted);
}

}  // namespace kel
