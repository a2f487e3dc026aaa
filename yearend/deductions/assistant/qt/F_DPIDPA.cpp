// The deductions assistant's window (see F_DPIDPA.h).
#include "yearend/deductions/assistant/qt/F_DPIDPA.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/RangeeSaisie.h"
#include "ui/qt/TFormHintFenetre.h"
#include "booklet/engine/U_Generation.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELFichier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Commentaire.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/TPreview.h"
#include "reports/ui/U_EditionTableau.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "reports/ui/U_XLabel.h"
#include "yearend/deductions/PartsSocialesDPI.h"
#include "yearend/deductions/assistant/EditionsDPIDPA.h"
#include "yearend/deductions/assistant/EditionsPartsSocialesDPI.h"
#include "yearend/deductions/assistant/qt/F_DPISaisiePartsSociales.h"
#include "yearend/deductions/assistant/qt/F_ListeElementsDPIDPA.h"
#include "yearend/deductions/assistant/qt/F_ParamDPIDPA.h"
#include "yearend/framework/qt/MenuGEDAssistant.h"
#include "yearend/framework/qt/MontantTexte.h"

namespace kel {

namespace {

QString Mt(Currency c) { return QString::fromStdString(MontantTexteDPIDPA(c)); }

// Table lets the caller supply a derived grid, as the DEP tab does. The column count is set first
// because the titles apply to existing columns. Entry is off by default; the two grids that take
// entry set their own triggers after this call.
QTableWidget* Grille(QWidget* Parent, const char* Nom, const QStringList& Titres, QTableWidget* Table = nullptr) {
  auto* g = Table != nullptr ? Table : new QTableWidget(Parent);
  g->setColumnCount(static_cast<int>(Titres.size()));
  g->setObjectName(Nom);
  g->setHorizontalHeaderLabels(Titres);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

// The DEP grid: every start of an edit, by the mouse, a key or the Tab that leaves the cell before, asks Refuser
// first (which says why), and a refused edit opens no editor.
class TGrilleDEP : public QTableWidget {
public:
  TGrilleDEP(QWidget* Parent, std::function<bool(int Ligne, int Colonne)> Refuser) : QTableWidget(Parent), FRefuser(std::move(Refuser)) {}
  // The key of a refused edit searches nothing: the cursor stays on the row.
  void keyboardSearch(const QString& Texte) override {
    if (!FRefusee) QTableWidget::keyboardSearch(Texte);
  }

protected:
  // Qt calls this for triggers that the grid does not enable too, so demarre first tells whether
  // this one would open an editor; AllEditTriggers is what a direct call to edit() passes. While
  // an editor is open nothing is asked again, otherwise the message could come up in the middle of
  // typing.
  bool edit(const QModelIndex& Index, EditTrigger Declencheur, QEvent* Event) override {
    const bool demarre = Declencheur == AllEditTriggers || (Declencheur & editTriggers()) != 0;
    if (demarre && Index.isValid() && state() != EditingState && FRefuser(Index.row(), Index.column())) {
      // When a key opens no editor, the Qt view goes on to search the rows for that character,
      // which would move the cursor. The flag tells keyboardSearch to skip it for this key.
      FRefusee = true;
      return false;
    }
    return QTableWidget::edit(Index, Declencheur, Event);
  }
  void keyPressEvent(QKeyEvent* Event) override {
    // A refused double click also raises the flag, outside any key press, so it is lowered before
    // the key is handled as well as after. A later key that was not refused then searches as
    // usual.
    FRefusee = false;
    QTableWidget::keyPressEvent(Event);
    FRefusee = false;
  }

private:
  std::function<bool(int, int)> FRefuser;
  bool FRefusee = false;
};

void Cellule(QTableWidget* G, int L, int C, const QString& Texte) { G->setItem(L, C, new QTableWidgetItem(Texte)); }

// Tab or Shift+Tab typed in a cell's editor: the cell is stored and closed, then Tabuler places the cursor.
class TDelegueTabulation : public QStyledItemDelegate {
public:
  TDelegueTabulation(QObject* Parent, std::function<void(bool Arriere)> Tabuler) : QStyledItemDelegate(Parent), FTabuler(std::move(Tabuler)) {}

protected:
  // The default delegate would close the editor and open the adjacent cell, even one closed to
  // entry; NoHint leaves the move to Tabuler. The commit comes before the close, as closing alone
  // would drop the typed text. A changed text then runs ValiderAffectation, which refills the grid
  // and restores the cursor, so Tabuler starts from there. Ctrl+Tab keeps its default handling.
  bool eventFilter(QObject* Editeur, QEvent* Event) override {
    if (Event->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(Event);
      if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !(k->modifiers() & Qt::ControlModifier)) {
        auto* w = qobject_cast<QWidget*>(Editeur);
        const bool arriere = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
        emit commitData(w);
        emit closeEditor(w, QAbstractItemDelegate::NoHint);
        FTabuler(arriere);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(Editeur, Event);
  }

private:
  std::function<void(bool)> FTabuler;
};

}  // namespace

// Builds the tabs and connects the signals without reading any figure; PreparerAffichage loads
// them and Afficher shows them. Since signals can arrive before that, and also when the code
// itself fills a widget, the handlers test Periodes0Prets, a loading flag or the modified mark of
// the field before storing anything.
TFormDPIDPA::TFormDPIDPA(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormDPIDPA");
  setWindowTitle(QStringLiteral("Déduction pour investissement/pour aléas"));
  auto* colonne = new QVBoxLayout(this);
  Onglets = new QTabWidget(this);
  Onglets->setObjectName("Onglets");
  colonne->addWidget(Onglets);

  PageAssiette = new QWidget(Onglets);
  auto* fa = new QFormLayout(PageAssiette);
  LblResultat1 = LibelleForme(fa, "Résultat fiscal", "LblResultat1");
  BtnResultat1 = Liste(fa, "Résultat fiscal...", tedResultat1);
  BtnExclure = Liste(fa, "Eléments à exclure...", tedAssExclure);
  BtnInclure = Liste(fa, "Eléments à inclure...", tedAssInclure);
  LblAssiette = LibelleForme(fa, "Assiette de la déduction", "LblAssiette");
  Onglets->addTab(PageAssiette, QStringLiteral("Assiette"));

  PagePlafond = new QWidget(Onglets);
  auto* vp = new QVBoxLayout(PagePlafond);
  OngletsPlafond = new QTabWidget(PagePlafond);
  auto* pe = new QWidget(OngletsPlafond);
  auto* fe = new QFormLayout(pe);
  LblResultat2 = LibelleForme(fe, "Résultat fiscal", "LblResultat2");
  LblMontantAnnuel = LibelleForme(fe, "Montant annuel", "LblMontantAnnuel");
  LblCalcul = LibelleForme(fe, "Calcul du montant annuel", "LblCalcul");
  LblMarge = LibelleForme(fe, "Montant cumulé", "LblMarge");
  BtnResultat2 = Liste(fe, "Résultat fiscal...", tedResultat2);
  BtnCumul = Liste(fe, "Montant cumulé...", tedPlafCommMtCum);
  LblPlafondExercice = LibelleForme(fe, "Plafond de la DEP", "LblPlafondExercice");
  LblMessageExercice = LibelleForme(fe, "", "LblMessageExercice");
  OngletsPlafond->addTab(pe, QStringLiteral("Plafond exercice"));
  PageComplementDPA = new QWidget(OngletsPlafond);
  OngletsPlafond->addTab(PageComplementDPA, QStringLiteral("Complément de DPA"));
  auto* pm = new QWidget(OngletsPlafond);
  auto* fm = new QFormLayout(pm);
  SpinNbAssocies = new QSpinBox(pm);
  SpinNbAssocies->setObjectName("SpinNbAssocies");
  SpinNbAssocies->setSingleStep(1);
  fm->addRow(QStringLiteral("Nombre d'associés à retenir"), SpinNbAssocies);
  LblResultatMajore = LibelleForme(fm, "Résultat fiscal", "LblResultatMajore");
  LblMontantAnnuelMajore = LibelleForme(fm, "Montant annuel", "LblMontantAnnuelMajore");
  LblCumuleMajore = LibelleForme(fm, "Montant cumulé", "LblCumuleMajore");
  BtnCumulMajore = Liste(fm, "Montant cumulé...", tedPlafMajMtCum);
  LblCalculMajore = LibelleForme(fm, "Calcul montant annuel Plafond majoré", "LblCalculMajore");
  LblPlafondMajore = LibelleForme(fm, "Plafond DEP majoré", "LblPlafondMajore");
  LblMessageMajore = LibelleForme(fm, "", "LblMessageMajore");
  OngletsPlafond->addTab(pm, QStringLiteral("Plafond majoré"));
  vp->addWidget(OngletsPlafond);
  Onglets->addTab(PagePlafond, QStringLiteral("Plafond"));

  PageMontant = new QWidget(Onglets);
  auto* vmt = new QVBoxLayout(PageMontant);
  auto* groupeMontant = new QGroupBox(QString::fromUtf8("Détermination du montant de la déduction DEP"), PageMontant);
  auto* fmt = new QFormLayout(groupeMontant);
  LblAssietteMontant = LibelleForme(fmt, "Assiette de la déduction", "LblAssietteMontant");
  LblPlafondMontant = LibelleForme(fmt, "Plafond", "LblPlafondMontant");
  LblMaximum = LibelleForme(fmt, "Montant maximum de la déduction", "LblMaximum");
  EditDeduction = new QLineEdit(groupeMontant);
  EditDeduction->setObjectName("EditDeduction");
  fmt->addRow(QStringLiteral("Montant de la déduction"), EditDeduction);
  vmt->addWidget(groupeMontant);
  auto* groupeEpargne = new QGroupBox(QStringLiteral("Epargne professionnelle"), PageMontant);
  auto* fep = new QFormLayout(groupeEpargne);
  EditPourcentage = new QLineEdit(groupeEpargne);
  EditPourcentage->setObjectName("EditPourcentage");
  fep->addRow(QStringLiteral("Epargne professionnelle (%)"), EditPourcentage);
  LblEpargne = LibelleForme(fep, "Montant de l'épargne", "LblEpargne");
  // The savings figures of the exercise, each stored on leaving its field; Enter moves to the next field.
  const auto montantEpargne = [this, groupeEpargne, fep](const char* Titre, const char* Nom, TTypeElementDPIDPA Type) {
    auto* e = new QLineEdit(groupeEpargne);
    e->setObjectName(Nom);
    fep->addRow(QString::fromUtf8(Titre), e);
    e->installEventFilter(this);
    connect(e, &QLineEdit::editingFinished, this, [this, e, Type] {
      // Leaving a field emits editingFinished even when nothing was typed, and setText clears the
      // modified mark, so just a typed value goes on. The mark is cleared at the end of the
      // action: if the write throws, the field remains marked and the next exit tries again.
      if (!e->isModified()) return;
      ExecuterActionFenetre([this, e, Type] {
        const Currency v = LireMontantTexte(e->text());
        Deduction.ModifierLigneN(Type, v.EnDouble());
        e->setText(Mt(v));
        e->setModified(false);
      });
    });
    return e;
  };
  EditSommeBancaire = montantEpargne("Somme placée sur un compte bancaire dédié", "EditSommeBancaire", tedSommeBancaire);
  EditStockFourrage = montantEpargne("Coût des stocks de fourrage", "EditStockFourrage", tedCtStockFourrage);
  EditStockProdAnim = montantEpargne("Coût des stocks de produits ou d'animaux", "EditStockProdAnim", tedCtStockProdAnim);
  EditCreances = montantEpargne("Créances", "EditCreances", tedCreances);
  MemoCommentaire = new QPlainTextEdit(groupeEpargne);
  MemoCommentaire->setObjectName("MemoCommentaire");
  MemoCommentaire->installEventFilter(this);
  fep->addRow(QStringLiteral("Commentaire"), MemoCommentaire);
  vmt->addWidget(groupeEpargne);
  auto* fbl = new QFormLayout();
  LblBlocageDEP = LibelleForme(fbl, "", "LblBlocageDEP");
  vmt->addLayout(fbl);
  vmt->addStretch();
  Onglets->addTab(PageMontant, QStringLiteral("Montant"));

  PageStocks = new QWidget(Onglets);
  auto* vs = new QVBoxLayout(PageStocks);
  GrilleStocks = Grille(PageStocks, "GrilleStocks",
                        {"Année", "Stocks début", "Stocks fin", "Variation", "Montant affecté", "DPI Stocks Totale", "Solde début N",
                         "Solde fin N", "Cumul DPI Utilisée"});
  // Each grid under its caption.
  auto* suivi = new QGroupBox(QString::fromUtf8("Suivi des DPI affectées à la variation des stocks à rotation lente"), PageStocks);
  (new QVBoxLayout(suivi))->addWidget(GrilleStocks);
  vs->addWidget(suivi);
  GrilleAffectation = Grille(PageStocks, "GrilleAffectation",
                             {"Année", "Stocks début", "Stocks fin", "Variation", "Constitution", "DPI Stocks Totale", "Solde début",
                              "Montant affecté", "Solde fin"});
  // These triggers replace the read-only default set by Grille. They apply to the whole grid;
  // which cells really open is decided by the item flags that RemplirAffectation sets.
  GrilleAffectation->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // Tab goes from one cell open to entry to the next and leaves the grid after the last one.
  GrilleAffectation->installEventFilter(this);
  // The view does not own its delegate, so the grid is given as parent to free it. The delegate
  // handles Tab inside an open editor and the event filter handles Tab on the grid itself; both
  // end in TabulerAffectation.
  GrilleAffectation->setItemDelegate(new TDelegueTabulation(GrilleAffectation, [this](bool Arriere) { TabulerAffectation(Arriere); }));
  auto* affectation = new QGroupBox(QString::fromUtf8("Affectation des DPI des %1 exercices antérieurs").arg(5), PageStocks);
  (new QVBoxLayout(affectation))->addWidget(GrilleAffectation);
  vs->addWidget(affectation);
  auto* fh = new QFormLayout();
  EditVarCumNm1 = new QLineEdit(PageStocks);
  EditVarCumNm1->setObjectName("EditVarCumNm1");
  EditDPIAcqNm6 = new QLineEdit(PageStocks);
  EditDPIAcqNm6->setObjectName("EditDPIAcqNm6");
  // The history amounts, under the allocation grid; their captions take the years of N-1 and N-6 at each loading.
  LblVarCumNm1 = new QLabel(QStringLiteral("Variation cumulée du stock N-1"), PageStocks);
  LblVarCumNm1->setObjectName("LblVarCumNm1");
  LblDPIAcqNm6 = new QLabel(QStringLiteral("DPI N-6 acquise"), PageStocks);
  LblDPIAcqNm6->setObjectName("LblDPIAcqNm6");
  fh->addRow(new QLabel(QStringLiteral("Saisie de l'historique : "), PageStocks));
  fh->addRow(LblVarCumNm1, EditVarCumNm1);
  fh->addRow(LblDPIAcqNm6, EditDPIAcqNm6);
  vs->addLayout(fh);
  LblMessageDPIStock = new QLabel(PageStocks);
  LblMessageDPIStock->setObjectName("LblMessageDPIStock");
  vs->addWidget(LblMessageDPIStock);
  Onglets->addTab(PageStocks, QStringLiteral("DPI Stocks"));

  PageParts = new QWidget(Onglets);
  auto* vpa = new QVBoxLayout(PageParts);
  GrilleParts = Grille(PageParts, "GrilleParts",
                       {"N° Immobilisation", "Libellé immobilisation", "N° de compte", "Intitulé compte", "Date d'acquisition",
                        "Base de réintégration"});
  vpa->addWidget(GrilleParts);
  auto* bp = new QHBoxLayout();
  BtnAjouterPart = new QPushButton(QStringLiteral("&Ajouter..."), PageParts);
  BtnModifierPart = new QPushButton(QStringLiteral("&Modifier..."), PageParts);
  BtnSupprimerPart = new QPushButton(QStringLiteral("&Supprimer..."), PageParts);
  bp->addWidget(BtnAjouterPart);
  bp->addWidget(BtnModifierPart);
  bp->addWidget(BtnSupprimerPart);
  vpa->addLayout(bp);
  Onglets->addTab(PageParts, QStringLiteral("DPI Parts sociales"));

  PageDPA = new QWidget(Onglets);
  Onglets->addTab(PageDPA, QStringLiteral("DPA"));

  PageDEP = new QWidget(Onglets);
  auto* vd = new QVBoxLayout(PageDEP);
  // An edit is refused before it starts, by the mouse or by the keyboard alike.
  GrilleDEP = Grille(PageDEP, "GrilleDEP", {"Constitution", "Montant", "Solde début d'exercice", "Montant utilisé", "Solde fin d'exercice"},
                     new TGrilleDEP(PageDEP, [this](int Ligne, int Colonne) { return RefuserEditionDEP(Ligne, Colonne); }));
  GrilleDEP->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  LblAnneeDEP = new QLabel(PageDEP);
  LblAnneeDEP->setObjectName("LblAnneeDEP");
  vd->addWidget(LblAnneeDEP);
  vd->addWidget(GrilleDEP);
  auto* cumul = new QGroupBox(QStringLiteral("Cumul depuis 2019"), PageDEP);
  auto* fc = new QFormLayout(cumul);
  const auto total = [cumul](const char* Nom) {
    auto* l = new QLabel(cumul);
    l->setObjectName(Nom);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  LblTotalDEP = total("LblTotalDEP");
  LblTotalUtiliseDEP = total("LblTotalUtiliseDEP");
  LblNonRapporteDEP = total("LblNonRapporteDEP");
  fc->addRow(QStringLiteral("Montant total des DEP"), LblTotalDEP);
  fc->addRow(QStringLiteral("Montant total utilisé"), LblTotalUtiliseDEP);
  fc->addRow(QStringLiteral("Montant non encore rapporté"), LblNonRapporteDEP);
  vd->addWidget(cumul);
  auto* reintegration = new QGroupBox(QString::fromUtf8("Réintégration fiscale du montant utilisé"), PageDEP);
  auto* fd = new QFormLayout(reintegration);
  ComboReintegration = new QComboBox(reintegration);
  ComboReintegration->setObjectName("ComboReintegration");
  ComboReintegration->addItems({QStringLiteral("N"), QStringLiteral("N+1")});
  fd->addRow(QStringLiteral("Exercice de réintégration"), ComboReintegration);
  vd->addWidget(reintegration);
  auto* niveau = new QGroupBox(QString::fromUtf8("Réintégration fisacle pour niveau d'épargne"), PageDEP);
  auto* fn = new QFormLayout(niveau);
  EditEpargneDEP = new QLineEdit(niveau);
  EditEpargneDEP->setObjectName("EditEpargneDEP");
  fn->addRow(QStringLiteral("Montant de l'épargne professionnelle à la fin d'exercice"), EditEpargneDEP);
  vd->addWidget(niveau);
  LblMessageDEP = new QLabel(PageDEP);
  LblMessageDEP->setObjectName("LblMessageDEP");
  ContexteDetailDEP = new TContexte(PageDEP);
  ContexteDetailDEP->setObjectName("ContexteDetailDEP");
  ContexteDetailDEP->hide();
  auto* message = new QHBoxLayout();
  message->addWidget(LblMessageDEP, 1);
  message->addWidget(ContexteDetailDEP, 0, Qt::AlignTop);
  vd->addLayout(message);
  Onglets->addTab(PageDEP, QStringLiteral("DEP"));

  auto* boutons = new QHBoxLayout();
  BtnCreerExtra = new QPushButton(QStringLiteral("&Créer extra-cpt..."), this);
  BtnParametres = new QPushButton(QStringLiteral("&Paramètres..."), this);
  BtnParametres->setObjectName("BtnParametres");
  BtnEditions = new QPushButton(QStringLiteral("&Editions..."), this);
  MenuEditions = new QMenu(BtnEditions);
  // The three states of EtatsDPIStock must keep the order of edDPIExercice, edDPICinq and
  // edDPIRecap, with consecutive values: Editer finds the state by subtracting edDPIExercice. A
  // new entry placed between them would open the wrong layout.
  const std::pair<const char*, TEdition> entrees[] = {{"Montant de la déduction DEP...", edDeduction},
                                                      {"DPI Stocks - Suivi et affectation...", edDPIStock},
                                                      {EtatsDPIStock()[0].Menu, edDPIExercice},
                                                      {EtatsDPIStock()[1].Menu, edDPICinq},
                                                      {EtatsDPIStock()[2].Menu, edDPIRecap},
                                                      {"DPI parts  sociales - Plan d’étalement...", edPlanEtalement},
                                                      {"DPI parts  sociales - Suivi...", edSuiviParts},
                                                      {"DEP Suivi...", edSuiviDEP}};
  for (const auto& [titre, edition] : entrees) {
    QAction* a = MenuEditions->addAction(QString::fromUtf8(titre));
    // PreparerMenuEditions reads this number back to decide whether the entry is enabled.
    a->setData(static_cast<int>(edition));
    // A structured binding cannot be captured by a lambda in C++17, hence the plain copy.
    const TEdition e = edition;
    connect(a, &QAction::triggered, this, [this, e] { Editer(e); });
  }
  connect(MenuEditions, &QMenu::aboutToShow, this, &TFormDPIDPA::PreparerMenuEditions);
  BtnEditions->setMenu(MenuEditions);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  CreerMenuGEDAssistant(this, "RDPI", BoutonGED, MenuGED,
                        {&MenuItemOuvrirDoc, &MenuItemLierDoc, &MenuItemSupprimerLien, &MenuItemOuvrirGED, &MenuItemAjouterDA});
  connect(MenuGED, &QMenu::aboutToShow, this, &TFormDPIDPA::PreparerMenuGED);
  connect(MenuItemAjouterDA, &QAction::triggered, this, [] { InverserDossierAnnuelDPIDPA(); });
  BoutonGED->SurApresLierDoc = [](int32_t DaaId) { LierDocumentDPIDPA(DaaId); };
  // A refused confirmation returns before anything changes. Once the link is removed, -1 is put in
  // the caller's variable, which then no longer holds the identifier of the removed document.
  BoutonGED->SurSupprimerLien = [](QObject*, int32_t& DaaId) {
    if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
    SupprimerLienDocumentDPIDPA();
    DaaId = -1;
  };
  boutons->addWidget(BtnCreerExtra);
  boutons->addWidget(BtnParametres);
  boutons->addWidget(BtnEditions);
  boutons->addWidget(BoutonGED);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);

  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnCreerExtra, &QPushButton::clicked, this, &TFormDPIDPA::CreerExtraComptable);
  connect(BtnParametres, &QPushButton::clicked, this, &TFormDPIDPA::Parametrer);
  connect(BtnSupprimerPart, &QPushButton::clicked, this, &TFormDPIDPA::SupprimerPartSociale);
  connect(BtnAjouterPart, &QPushButton::clicked, this, [this] { SaisirPartSociale(true); });
  connect(BtnModifierPart, &QPushButton::clicked, this, [this] { SaisirPartSociale(false); });
  connect(GrilleParts, &QTableWidget::cellDoubleClicked, this, [this](int, int) { SaisirPartSociale(false); });
  connect(EditDeduction, &QLineEdit::editingFinished, this, &TFormDPIDPA::ValiderDeduction);
  connect(EditPourcentage, &QLineEdit::editingFinished, this, &TFormDPIDPA::ValiderPourcentage);
  // Afficher sets the range and the value of this box itself, and both can emit valueChanged.
  // Without the FChargementDEP test, a refresh would store the number again and call Afficher from
  // within Afficher.
  connect(SpinNbAssocies, qOverload<int>(&QSpinBox::valueChanged), this, [this](int Valeur) {
    if (FChargementDEP || !Periodes0Prets()) return;
    Deduction.ModifierNbAssocies(Valeur);
    Afficher();
  });
  connect(GrilleDEP, &QTableWidget::cellChanged, this, &TFormDPIDPA::ValiderLigneDEP);
  // A DEP no longer usable says so when its amounts are entered or their edit asked.
  connect(GrilleDEP, &QTableWidget::currentCellChanged, this, [this](int Ligne, int Colonne, int Avant, int ColonneAvant) {
    if (!FChargementDEP && Ligne >= 0 && Ligne == Avant && Colonne != ColonneAvant) AvertirDEPCloturee(Ligne);
  });
  connect(GrilleAffectation, &QTableWidget::cellChanged, this, &TFormDPIDPA::ValiderAffectation);
  // The line number serves directly as the exercise's index, because Afficher fills the grid from
  // index 0 upwards without a gap. Choosing another exercise clears FConfirme, so the next change
  // to a past exercise asks for confirmation again.
  connect(GrilleStocks, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    if (FChargementStocks || Ligne < 0 || Ligne == Avant) return;
    FIndiceSelection = Ligne;
    FConfirme = false;
    RemplirAffectation();
  });
  connect(EditVarCumNm1, &QLineEdit::editingFinished, this, [this] { ValiderHistorique(true); });
  connect(EditDPIAcqNm6, &QLineEdit::editingFinished, this, [this] { ValiderHistorique(false); });
  // Afficher selects the entry under FChargementDEP, so only a choice by the user is stored. Index
  // 1 is "N+1". DEP is not initialised when its tab is hidden, hence the test on Onglet.Visible.
  connect(ComboReintegration, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int Index) {
    if (FChargementDEP || !Onglet.Visible) return;
    DEP.ModifierReportNP1(Index == 1);
    Afficher();
  });
  connect(EditEpargneDEP, &QLineEdit::editingFinished, this, [this] {
    if (FChargementDEP || !Onglet.Visible || !EditEpargneDEP->isModified()) return;
    EditEpargneDEP->setModified(false);
    DEP.ModifierEpargne(LireMontantTexte(EditEpargneDEP->text()));
    Afficher();
  });
  // PreparerAffichage selects the first tab before the periods are loaded; the test avoids
  // calculating at that point. Afterwards, each change of tab calculates again, so what was
  // entered on one tab shows in the figures of the next.
  connect(Onglets, &QTabWidget::currentChanged, this, [this](int) {
    if (!Periodes0Prets()) return;
    Deduction.Recalculer();
    Afficher();
  });
  GenExtraCpt = std::make_unique<TGenererEcritureAssistantTransactionel>();
  GenExtraCpt->SetCodeORI(coDPIDPA);
  GenExtraCpt->SetFctCode("RDPI");
  resize(820, 520);
}

TFormDPIDPA::~TFormDPIDPA() = default;

// Adds a button that opens the list of elements of one type, followed by an icon that is hidden at
// first. The icon is recorded in FMarques, from which Afficher shows it when the type has
// elements. Titre is kept as a pointer by the click handler, so it must be a literal or outlive
// the window.
QPushButton* TFormDPIDPA::Liste(QFormLayout* Forme, const char* Titre, TTypeElementDPIDPA Type) {
  auto* b = new QPushButton(QString::fromUtf8(Titre), Forme->parentWidget());
  auto* ligne = new QHBoxLayout;
  ligne->addWidget(b);
  auto* marque = new QLabel(Forme->parentWidget());
  marque->setObjectName(QString("Marque%1").arg(static_cast<int>(Type)));
  marque->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
  marque->hide();
  ligne->addWidget(marque);
  ligne->addStretch();
  Forme->addRow(QString(), ligne);
  FMarques.emplace_back(marque, Type);
  connect(b, &QPushButton::clicked, this, [this, Titre, Type] {
    std::string titre(Titre);
    // The list's title is the caption without its final dots: "Montant cumulé..." becomes "Montant
    // cumulé".
    if (titre.size() > 3 && titre.compare(titre.size() - 3, 3, "...") == 0) titre.resize(titre.size() - 3);
    if (TFormListeElementsDPIDPA::ModifierElements(Type, titre, this)) {
      Deduction.Recalculer();
      Afficher();
    }
  });
  return b;
}

// An end date of 0 on period 0 means that Deduction.Preparer has not filled the periods yet, so
// nothing can be calculated or stored.
bool TFormDPIDPA::Periodes0Prets() const { return Deduction.Periodes[0].Fin != 0; }

// Answers false when the revision is refused or the preparation throws, in both cases after a
// message and with no window opened. It answers true once the window has been shown, however it
// was closed.
bool TFormDPIDPA::AfficherFeuille() {
  const std::string refus = RefusRevisionDPIDPA(FinExercice(), DateRevision());
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return false;
  }
  // A dossier whose groupings or stores cannot give the figures: the error, and no window.
  try {
    // The try covers the preparation alone: an exception raised while the window is running is not
    // turned into this message.
    PreparerAffichage();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return false;
  }
  ExecuterModal(*this);
  return true;
}

// The order matters. Preparer fills the periods that Stocks.Ouvrir needs to make its rows; those
// rows must exist before the N-1 DPI is looked up and the N-5 fate computed; DEP is initialised
// before Afficher reads it.
void TFormDPIDPA::PreparerAffichage() {
  GenExtraCpt->CreerTableTemporaire();
  Onglets->setCurrentWidget(PageAssiette);
  Deduction.Preparer();
  setWindowTitle(QString::fromStdString(TitreDPIDPA(Deduction.Periodes[0].Fin)));
  Stocks.Ouvrir(Deduction.Periodes);
  // Records whether the N-1 DPI had never been entered, which keeps its cell open to entry in the
  // allocation grid for as long as this window lives, even after a value is typed. Later openings
  // in the same process skip the search.
  if (PremiereOuvertureDPIStock())
    for (const TExerciceDPIStock& e : Stocks.Exercices())
      if (e.Indice == 1) FDPIStockNm1Null = !e.DPIStock.has_value();
  ReintegrationStock = Stocks.CalculerReintegration();
  // The N-5 DPI's add-back goes to the detail file at each opening.
  MajDetailDPIStock(*GenExtraCpt, ReintegrationStock.AnneeNMoins5, ReintegrationStock.Totale, ReintegrationStock.Partielle,
                    ReintegrationStock.Acquise);
  RemplirParts(0);
  Onglets->setTabVisible(Onglets->indexOf(PageDPA), false);
  OngletsPlafond->setTabVisible(OngletsPlafond->indexOf(PageComplementDPA), false);
  // Onglet decides whether DEP is used at all. When the tab is hidden DEP stays uninitialised, so
  // the code that reads or writes it elsewhere in this class must first test Onglet.Visible or be
  // reached from the hidden tab's own widgets.
  Onglet = OngletDEP(DebutExercice(), FinExercice());
  Onglets->setTabVisible(Onglets->indexOf(PageDEP), Onglet.Visible);
  LblBlocageDEP->setText(QString::fromStdString(Onglet.Blocage));
  LblBlocageDEP->setVisible(!Onglet.Blocage.empty());
  if (Onglet.Visible) DEP.Initialiser(KELDateHeure::Annee(FinExercice()), KELDateHeure::Annee(DebutExercice()));
  Afficher();
  // Cleared at the very end: if a step above throws, the next attempt still counts as the first
  // opening.
  PremiereOuvertureDPIStock() = false;
}

// Redraws the window from Deduction, Stocks and DEP without calculating the deduction again, so a
// caller that changed its inputs calls Recalculer first or uses a method that does so. Refused
// entries also come through here, which puts the stored values back in place of the typed ones.
void TFormDPIDPA::Afficher() {
  for (const auto& [marque, type] : FMarques) {
    // Called for the elements it loads, not for its result: NbElements on the next line then
    // counts those of this type. The two lines must stay together inside the loop.
    Deduction.Elements.ValeurElements(type);
    const int32_t n = Deduction.Elements.NbElements();
    marque->setVisible(n > 0);
    marque->setToolTip(QString::fromStdString(Format("%d éléments", n)));
  }
  LblResultat1->setText(Mt(Deduction.Resultat1()));
  LblAssiette->setText(Mt(Deduction.Assiette));
  LblResultat2->setText(Mt(Deduction.PlafondExercice.Resultat));
  LblMontantAnnuel->setText(Mt(Deduction.PlafondExercice.MontantAnnuel));
  LblMontantAnnuel->setToolTip(QString::fromStdString(TexteBaremeMontantAnnuel(Deduction.Bareme)));
  LblMarge->setText(Mt(Deduction.PlafondExercice.Marge));
  LblPlafondExercice->setText(Mt(Deduction.PlafondExercice.Plafond));
  LblPlafondExercice->setToolTip(QString::fromStdString(TexteValeurLaPlusFaible(
      {Deduction.PlafondExercice.Resultat, Deduction.PlafondExercice.MontantAnnuel, Deduction.PlafondExercice.Marge})));
  // A negative result is taken as 0 in the text of the calculation, while LblResultat2 shows it as
  // it is.
  const Currency benefice = std::max(Deduction.PlafondExercice.Resultat, Currency());
  LblCalcul->setText(QString::fromStdString(TexteCalculMontantAnnuel(Deduction.Bareme, Deduction.Mois, benefice)));
  LblCalcul->setVisible(!LblCalcul->text().isEmpty());
  LblCalculMajore->setText(QString::fromStdString(
      TexteCalculMontantAnnuelMajore(Deduction.Bareme, Deduction.NbAssocies, Deduction.Mois, Deduction.PlafondMajore.Resultat)));
  // The detail of the calculation is shown when the majored limit applies and its annual amount is
  // not simply the result itself.
  LblCalculMajore->setVisible(Deduction.MajoreEligible && Deduction.PlafondMajore.MontantAnnuel != Deduction.PlafondMajore.Resultat);
  LblMessageExercice->setText(QString::fromStdString(Deduction.PlafondExercice.Message));
  LblResultatMajore->setText(Mt(Deduction.PlafondMajore.Resultat));
  LblMontantAnnuelMajore->setText(Mt(Deduction.PlafondMajore.MontantAnnuel));
  LblMontantAnnuelMajore->setToolTip(QString::fromStdString(
      TexteBaremeMontantAnnuelMajore(Deduction.Bareme, Deduction.Periodes[0].Fin)));
  LblCumuleMajore->setText(Mt(Deduction.PlafondMajore.Marge));
  LblPlafondMajore->setText(Mt(Deduction.PlafondMajore.Plafond));
  LblPlafondMajore->setToolTip(QString::fromStdString(TexteValeurLaPlusFaible(
      {Deduction.PlafondMajore.Resultat, Deduction.PlafondMajore.MontantAnnuel, Deduction.PlafondMajore.Marge})));
  // The results' captions name the end of period 0.
  if (Deduction.Periodes[0].Fin > 0) {
    const QString legende = QString::fromStdString(
        Format("Résultat fiscal %2.2d/%4.4d", KELDateHeure::Mois(Deduction.Periodes[0].Fin), KELDateHeure::Annee(Deduction.Periodes[0].Fin)));
    // The fields do not keep a pointer to their caption, so it is found through the form layout
    // that holds them. The casts make this do nothing if a field is moved to another kind of
    // layout.
    for (QLabel* champ : {LblResultat1, LblResultat2, LblResultatMajore})
      if (auto* forme = qobject_cast<QFormLayout*>(champ->parentWidget()->layout()))
        if (auto* l = qobject_cast<QLabel*>(forme->labelForField(champ))) l->setText(legende);
  }
  // Where the results and the cumulative margins come from.
  const bool rn = RegimeFiscalDossier() == "RN";
  const QString origine1 = QString::fromStdString(rn ? Format("Case %s du %s, ou saisie forcée", "XB", "2151")
                                                     : Format("Case %s du %s, ou saisie forcée", "FS", "2139B"));
  const QString origine2 = QString::fromStdString(rn ? Format("Case %s moins case %s du %s, ou saisie forcée", "XB", "XJ", "2151")
                                                     : Format("Case %s du %s moins case %s du %s, ou saisie forcée", "FS", "2139B", "e", "2139"));
  LblResultat1->setToolTip(origine1);
  LblResultat2->setToolTip(origine2);
  LblResultatMajore->setToolTip(origine2);
  LblMarge->setToolTip(QString::fromStdString(
      Format("Différence entre la valeur %s et le total des valeurs saisies.", MontantTexteDPIDPA(Deduction.Param.MtCumule).c_str())));
  LblCumuleMajore->setToolTip(QString::fromStdString(
      Format("Différence entre la valeur %s multiplié  par le nombre d'associés (avec une limite maximum de %d), et le total des valeurs saisies.",
             MontantTexteDPIDPA(Deduction.Param.MtCumule).c_str(), Deduction.LimiteAssocies)));
  LblAssietteMontant->setText(Mt(Deduction.Assiette));
  LblPlafondMontant->setText(Mt(Deduction.Plafond));
  for (const auto& [e, t] : {std::pair{EditSommeBancaire, tedSommeBancaire}, {EditStockFourrage, tedCtStockFourrage},
                             {EditStockProdAnim, tedCtStockProdAnim}, {EditCreances, tedCreances}}) {
    e->setText(Mt(Deduction.ValeurLigneN(t)));
    e->setModified(false);
  }
  // The comment is stored when the memo loses the focus. A refresh that comes while the user is
  // still typing would replace the text not yet stored, so the memo is then left alone.
  if (!MemoCommentaire->hasFocus()) {
    MemoCommentaire->setPlainText(QString::fromStdString(Deduction.CommentaireLigneN()));
    MemoCommentaire->document()->setModified(false);
  }
  LblMessageMajore->setText(QString::fromStdString(Deduction.PlafondMajore.Message));
  LblMaximum->setText(Mt(Deduction.Maximum));
  LblMaximum->setToolTip(QString::fromStdString(TexteValeurLaPlusFaible({Deduction.Assiette, Deduction.Plafond})));
  EditDeduction->setText(Mt(Deduction.Deduction));
  EditPourcentage->setText(QString::number(Deduction.PourcentageEpargne));
  LblEpargne->setText(Mt(Deduction.Epargne));
  const std::vector<TExerciceDPIStock> exercices = Stocks.Exercices();
  // The upper balance columns are titled with the current exercise's start and end.
  if (Periodes0Prets()) {
    const TPeriode& n = Deduction.Periodes[0];
    GrilleStocks->horizontalHeaderItem(6)->setText(QString::fromStdString(
        Format("Solde début %2.2d/%4.4d", KELDateHeure::Mois(n.Deb), KELDateHeure::Annee(n.Deb))));
    GrilleStocks->horizontalHeaderItem(7)->setText(QString::fromStdString(
        Format("Solde fin %2.2d/%4.4d", KELDateHeure::Mois(n.Fin), KELDateHeure::Annee(n.Fin))));
  }
  // Emptying and refilling the grid moves its current cell. Without the flag, the handler of
  // currentCellChanged would take those moves for a choice by the user and overwrite
  // FIndiceSelection, which is needed below to put the cursor back.
  FChargementStocks = true;
  GrilleStocks->setRowCount(0);
  for (const TExerciceDPIStock& e : exercices) {
    // Relies on Exercices giving the rows by ascending index: N to N-5 are shown, and the older
    // ones serve the allocation grid and the history fields.
    if (e.Indice > 5) break;
    const int l = GrilleStocks->rowCount();
    GrilleStocks->insertRow(l);
    Cellule(GrilleStocks, l, 0, QString::number(e.Annee));
    Cellule(GrilleStocks, l, 1, Mt(e.StockDebut));
    Cellule(GrilleStocks, l, 2, Mt(e.StockFin));
    Cellule(GrilleStocks, l, 3, Mt(e.Variation()));
    Cellule(GrilleStocks, l, 4, Mt(Stocks.MontantAffecte(e.Code)));
    // The N row's DPI columns stay blank; elsewhere the balances of the exercise's DPI: at the start of N (less
    // what exercises before N used), at the end (less every use), and what was used of it.
    Cellule(GrilleStocks, l, 5, e.Indice == 0 || !e.DPIStock ? QString() : Mt(*e.DPIStock));
    // Limit 0 counts the uses by exercises older than N, and -1 counts them all. For a DPI of 8000
    // of which N-1 used 3000 and N used 2000, the start balance is 8000 - 3000 = 5000, the end
    // balance 8000 - 5000 = 3000 and the cumulative use 5000.
    const Currency dpi = e.DPIStock.value_or(Currency()), cumul = Stocks.MontantUtilise(e.Code, -1);
    const bool blanc = e.Indice == 0;
    // Blank on the line of N, and also for a 0 when no DPI was ever entered. A DPI entered as 0
    // does show its 0, which lets the user tell the two cases apart.
    const auto montant = [&](Currency C) { return blanc || (C == Currency() && !e.DPIStock) ? QString() : Mt(C); };
    Cellule(GrilleStocks, l, 6, montant(dpi - Stocks.MontantUtilise(e.Code, 0)));
    Cellule(GrilleStocks, l, 7, montant(dpi - cumul));
    Cellule(GrilleStocks, l, 8, montant(cumul));
  }
  GrilleStocks->setCurrentCell(std::min(FIndiceSelection, GrilleStocks->rowCount() - 1), 0);
  // Lowered before RemplirAffectation is called further down, because that method raises and
  // lowers the same flag. It is a plain bool, not a counter, so a call made inside the guarded
  // part would end the protection too early.
  FChargementStocks = false;
  for (const TExerciceDPIStock& e : exercices) {
    if (e.Indice == 1) {
      EditVarCumNm1->setText(Mt(e.VariationCumulee));
      LblVarCumNm1->setText(QString::fromStdString(Format("Variation cumulée du stock %d", e.Annee)));
    }
    if (e.Indice == 6) {
      EditDPIAcqNm6->setText(Mt(e.DPIAcquise));
      LblDPIAcqNm6->setText(QString::fromStdString(Format("DPI %d acquise", e.Annee)));
    }
  }
  RemplirAffectation();
  LblMessageDPIStock->setText(QString::fromStdString(ReintegrationStock.Message));
  LblMessageDPIStock->setVisible(ReintegrationStock.MessageVisible());
  // Raised before the number of associates is touched, not just before the DEP grid: the same flag
  // protects the spin box, the choice of exercise and the savings field from being stored again by
  // this refresh.
  FChargementDEP = true;
  SpinNbAssocies->setEnabled(Deduction.MajoreEligible);
  // The range is set before the value, since the box cuts a value down to the range in force. Done
  // the other way round, a number above the previous limit would be displayed reduced.
  SpinNbAssocies->setRange(0, std::max(Deduction.LimiteAssocies, 0));
  SpinNbAssocies->setValue(Deduction.NbAssocies);
  {
    int32_t a = 0, m = 0, j = 0;
    DecodeDate(DebutExercice(), a, m, j);
    GrilleDEP->horizontalHeaderItem(2)->setText(QString::fromStdString(Format("Solde début %2.2d/%d", m, a)));
    DecodeDate(FinExercice(), a, m, j);
    GrilleDEP->horizontalHeaderItem(4)->setText(QString::fromStdString(Format("Solde fin %2.2d/%d", m, a)));
    LblAnneeDEP->setText(QString::fromStdString(Format("Année : %d", a)));
  }
  GrilleDEP->setEnabled(Onglet.Visible && DEP.Actif);
  ComboReintegration->setEnabled(Onglet.Visible && DEP.Actif);
  EditEpargneDEP->setEnabled(Onglet.Visible && DEP.Actif);
  if (!Onglet.Visible) GrilleDEP->setRowCount(0);
  if (Onglet.Visible) {
    ComboReintegration->setCurrentIndex(DEP.ReportNP1 ? 1 : 0);
    EditEpargneDEP->setText(Mt(DEP.EpargneFin));
    // The rows are refreshed in place: a row posted by leaving its cell keeps the cursor, and the editor the
    // keyboard opens on the next cell, where they are.
    const std::vector<TLigneDEP> lignes = DEP.Lignes();
    GrilleDEP->setRowCount(static_cast<int>(lignes.size()));
    for (int l = 0; l < static_cast<int>(lignes.size()); ++l) {
      const TLigneDEP& d = lignes[static_cast<size_t>(l)];
      const QString textes[] = {QString::number(d.Annee), Mt(d.Montant), Mt(d.SoldeDebut), Mt(d.Utilise), Mt(d.SoldeFin)};
      for (int c = 0; c < 5; ++c) {
        QTableWidgetItem* i = GrilleDEP->item(l, c);
        // Items are created just for lines that have none; the others are reused, which keeps an
        // editor open on them.
        if (i == nullptr) {
          i = new QTableWidgetItem();
          GrilleDEP->setItem(l, c, i);
        }
        i->setText(textes[c]);
        // The year and the end balance are read only, as are the amounts of a DEP no longer usable, on light grey.
        const bool lectureSeule = c == 0 || c == 4 || DEP.Cloturee(d.Annee);
        // Changing the flags or the background of an item emits cellChanged just as changing its
        // text does, so these lines must also run under FChargementDEP. Otherwise ValiderLigneDEP
        // would store the line while it is being filled.
        i->setFlags(lectureSeule ? i->flags() & ~Qt::ItemIsEditable : i->flags() | Qt::ItemIsEditable);
        i->setBackground(c > 0 && DEP.Cloturee(d.Annee) ? QBrush(QColor(0xE6, 0xE6, 0xE6)) : QBrush());
      }
    }
    LblMessageDEP->setText(QString::fromStdString(DEP.Reintegration.Texte));
    ContexteDetailDEP->setVisible(DEP.Reintegration.Due);
    ContexteDetailDEP->setToolTip(QString::fromStdString(DEP.Reintegration.Detail));
    LblTotalDEP->setText(Mt(DEP.Totaux.Constitue));
    LblTotalUtiliseDEP->setText(Mt(DEP.Totaux.Utilise));
    LblNonRapporteDEP->setText(Mt(DEP.Totaux.NonRapporte));
  }
  FChargementDEP = false;
}

// Shows one line per older exercise that can cover the variation of the selected one: with index 2
// selected, indexes 3 to 7. The last index that can be selected is 5, which needs indexes 6 to 10;
// this is why the rows go back to N-10.
void TFormDPIDPA::RemplirAffectation() {
  FChargementStocks = true;
  // Read before the lines are removed, as removing them loses the cursor. Tabbing and the refresh
  // after an entry depend on the cursor being put back at the end.
  const int ligneAvant = GrilleAffectation->currentRow(), colonneAvant = GrilleAffectation->currentColumn();
  GrilleAffectation->setRowCount(0);
  const std::vector<TExerciceDPIStock> exercices = Stocks.Exercices();
  const TExerciceDPIStock* selection = nullptr;
  for (const TExerciceDPIStock& e : exercices)
    if (e.Indice == FIndiceSelection) selection = &e;
  if (selection != nullptr) {
    for (const TExerciceDPIStock& ancien : exercices) {
      if (ancien.Indice <= FIndiceSelection || ancien.Indice > FIndiceSelection + 5 || GrilleAffectation->rowCount() >= 5) continue;
      const int l = GrilleAffectation->rowCount();
      GrilleAffectation->insertRow(l);
      // The year, the stocks and the variation belong to the selected exercise, not to the line's
      // older one, so they appear once, on the first line.
      const bool premiere = l == 0;
      Cellule(GrilleAffectation, l, 0, premiere ? QString::number(selection->Annee) : QString());
      Cellule(GrilleAffectation, l, 1, premiere ? Mt(selection->StockDebut) : QString());
      Cellule(GrilleAffectation, l, 2, premiere ? Mt(selection->StockFin) : QString());
      Cellule(GrilleAffectation, l, 3, premiere ? Mt(selection->Variation()) : QString());
      Cellule(GrilleAffectation, l, 4, QString::number(ancien.Annee));
      Cellule(GrilleAffectation, l, 5, ancien.DPIStock ? Mt(*ancien.DPIStock) : QString());
      // The start balance deducts what exercises older than the selected one took, not the
      // selected one's own share. With N-1 selected, a DPI of 8000, 3000 taken by N-2 and 2000 by
      // N-1, the line shows 5000, then 2000 allocated and 3000 left.
      const Currency solde = ancien.DPIStock.value_or(Currency()) - Stocks.MontantUtilise(ancien.Code, FIndiceSelection);
      Cellule(GrilleAffectation, l, 6, Mt(solde));
      Currency affecte;
      for (const auto& [code, montant] : Stocks.AffectationsDe(selection->Code))
        if (code == ancien.Code) affecte = montant;
      Cellule(GrilleAffectation, l, 7, Mt(affecte));
      Cellule(GrilleAffectation, l, 8, Mt(solde - affecte));
      // Keeps the older exercise's index with the line, because the text of this column is the
      // selected exercise's year or blank. ValiderAffectation reads it back to know which DPI was
      // changed.
      GrilleAffectation->item(l, 0)->setData(Qt::UserRole, ancien.Indice);
      // All nine items of the line must exist by now, as their flags are read and rewritten here.
      // TabulerAffectation later uses these same flags to find the cells where it may stop.
      for (int c = 0; c < 9; ++c) {
        if (!CelluleAffectationModifiable(l, c, FIndiceSelection, FDPIStockNm1Null)) GrilleAffectation->item(l, c)->setFlags(GrilleAffectation->item(l, c)->flags() & ~Qt::ItemIsEditable);
      }
    }
  }
  // Back on the line it was on, in the same column when it is open to entry, else on the start stock.
  if (GrilleAffectation->rowCount() > 0 && ligneAvant >= 0) {
    const int l = std::min(ligneAvant, GrilleAffectation->rowCount() - 1);
    const QTableWidgetItem* i = colonneAvant >= 0 ? GrilleAffectation->item(l, colonneAvant) : nullptr;
    GrilleAffectation->setCurrentCell(l, i != nullptr && (i->flags() & Qt::ItemIsEditable) ? colonneAvant : 1);
  }
  FChargementStocks = false;
}

// Runs after a refusal as well as after an accepted entry, so the cells return to what is stored.
// A stock, a DPI or an allocation can change the N-5 fate, which is therefore computed again and
// sent to the detail file before the display.
void TFormDPIDPA::ApresModificationStocks(const std::string& Message) {
  if (!Message.empty()) KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
  ReintegrationStock = Stocks.CalculerReintegration();
  MajDetailDPIStock(*GenExtraCpt, ReintegrationStock.AnneeNMoins5, ReintegrationStock.Totale, ReintegrationStock.Partielle,
                    ReintegrationStock.Acquise);
  Afficher();
}

// Called when a cell of the allocation grid changes; the changes made by RemplirAffectation itself
// are stopped by FChargementStocks. The entry goes to the method of Stocks that suits its column,
// and the returned refusal, empty when stored, goes to ApresModificationStocks.
void TFormDPIDPA::ValiderAffectation(int Ligne, int Colonne) {
  if (FChargementStocks || Ligne < 0 || Ligne >= GrilleAffectation->rowCount()) return;
  // A cell closed to entry is shown again as stored.
  if (!CelluleAffectationModifiable(Ligne, Colonne, FIndiceSelection, FDPIStockNm1Null)) {
    RemplirAffectation();
    return;
  }
  const std::vector<TExerciceDPIStock> exercices = Stocks.Exercices();
  std::string annee;
  for (const TExerciceDPIStock& e : exercices)
    if (e.Indice == FIndiceSelection) annee = std::to_string(e.Annee);
  // Changing an exercise other than N asks once. After a yes, the other cells can be changed
  // without a new question until another exercise is selected. A no refills the grid, which
  // removes the typed value.
  if (FIndiceSelection > 0 && !FConfirme) {
    if (KelMessageDlg::Afficher(Format("Vous allez modifier une valeur pour l'exercice %s. Etes-vous sûr ?", annee), mtWarning, mbYesNo) != mrYes) {
      RemplirAffectation();
      return;
    }
    FConfirme = true;
  }
  // The text and the index are copied now because the refresh at the end deletes the items they
  // come from.
  const std::string texte = GrilleAffectation->item(Ligne, Colonne)->text().toStdString();
  const int32_t ancien = GrilleAffectation->item(Ligne, 0)->data(Qt::UserRole).toInt();
  std::string message;
  // Columns 1 and 2 change the selected exercise, column 5 changes the DPI of the line's older
  // exercise, and column 7 links the two. With N selected, a value typed in column 5 of the first
  // line is therefore the DPI of N-1.
  if (Colonne == 1 || Colonne == 2)
    message = Stocks.ModifierStock(FIndiceSelection, Colonne == 1, texte);
  else if (Colonne == 5)
    message = Stocks.ModifierDPIStock(ancien, texte);
  else if (Colonne == 7)
    message = Stocks.ModifierMontantAffecte(FIndiceSelection, ancien, texte);
  ApresModificationStocks(message);
}

void TFormDPIDPA::ValiderHistorique(bool VariationNm1) {
  QLineEdit* e = VariationNm1 ? EditVarCumNm1 : EditDPIAcqNm6;
  if (!e->isModified()) return;
  // The mark is cleared before anything is stored. A refusal opens a dialog, which takes the focus
  // and can make the field emit editingFinished a second time; that second call then finds nothing
  // to do.
  e->setModified(false);
  const std::string texte = (VariationNm1 ? EditVarCumNm1 : EditDPIAcqNm6)->text().toStdString();
  ApresModificationStocks(VariationNm1 ? Stocks.ModifierVariationCumuleeNm1(texte) : Stocks.ModifierDPIAcquiseNm6(texte));
}

// Informs without preventing anything; the edit itself is refused by RefuserEditionDEP.
void TFormDPIDPA::AvertirDEPCloturee(int Ligne) {
  if (Ligne < 0 || Ligne >= GrilleDEP->rowCount()) return;
  const int32_t annee = GrilleDEP->item(Ligne, 0)->text().toInt();
  if (DEP.Cloturee(annee)) KelMessageDlg::Afficher(DEP.MessageCloturee(annee), mtInformation, mbOKSeul);
}

// A change to one cell stores the whole line: the typed amount goes with the two others as
// displayed. On a line of 10000, 6000 and 0, typing 7000 as used passes ControlerEdition, then
// EnregistrerLigne refuses it since 7000 > 6000, and Afficher puts the 0 back.
void TFormDPIDPA::ValiderLigneDEP(int Ligne, int Colonne) {
  if (FChargementDEP || Ligne < 0 || Ligne >= GrilleDEP->rowCount()) return;
  const int32_t annee = GrilleDEP->item(Ligne, 0)->text().toInt();
  const auto montant = [this, Ligne](int C) { return LireMontantTexte(GrilleDEP->item(Ligne, C)->text()); };
  std::string message;
  if (Colonne == 3 || Colonne == 2) {
    // The rules before the edit, against what is stored.
    message = DEP.ControlerEdition(annee, Colonne == 3);
  } else if (DEP.Cloturee(annee)) {
    message = DEP.MessageCloturee(annee);
  }
  if (message.empty()) message = DEP.EnregistrerLigne(annee, montant(1), montant(2), montant(3));
  if (!message.empty()) KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
  Afficher();
}

void TFormDPIDPA::ValiderDeduction() {
  // Only a deduction typed is taken: passing over the field leaves the stored one whole, decimals included.
  if (!EditDeduction->isModified()) return;
  EditDeduction->setModified(false);
  const std::string m = Deduction.ModifierDeduction(LireMontantTexte(EditDeduction->text()));
  if (!m.empty()) KelMessageDlg::Afficher(m, mtWarning, mbOKSeul);
  Afficher();
}

void TFormDPIDPA::ValiderPourcentage() {
  // Only a percentage typed is checked: passing over the field leaves it and the savings as they are.
  if (!EditPourcentage->isModified()) return;
  EditPourcentage->setModified(false);
  // The percentage is read by the same function as the amounts, so it accepts the same ways of
  // typing a number, then passed on as a double.
  const std::string m = Deduction.ModifierPourcentageEpargne(LireMontantTexte(EditPourcentage->text()).EnDouble());
  if (!m.empty()) KelMessageDlg::Afficher(m, mtWarning, mbOKSeul);
  Afficher();
}

// Line l of the grid and Parts[l] are the same share, which the entry and the deletion rely on:
// both must be refilled together. The cursor goes to the share whose code is DpsCode, or to the
// last line when none has it, as with the 0 passed at the opening.
void TFormDPIDPA::RemplirParts(int32_t DpsCode) {
  Parts = LignesPartsSocialesDPI();
  GrilleParts->setRowCount(0);
  int courante = static_cast<int>(Parts.size()) - 1;
  for (const TLignePartSocialeDPI& p : Parts) {
    const int l = GrilleParts->rowCount();
    GrilleParts->insertRow(l);
    Cellule(GrilleParts, l, 0, QString::fromStdString(p.ImNum));
    Cellule(GrilleParts, l, 1, QString::fromStdString(p.ImLib));
    Cellule(GrilleParts, l, 2, QString::fromStdString(p.ImNpci));
    Cellule(GrilleParts, l, 3, QString::fromStdString(p.CptLib));
    Cellule(GrilleParts, l, 4, p.ImDate != 0 ? QString::fromStdString(KELFormater::Date(p.ImDate)) : QString());
    Cellule(GrilleParts, l, 5, Mt(p.Montant));
    if (p.DpsCode == DpsCode) courante = l;
  }
  if (courante >= 0) GrilleParts->setCurrentCell(courante, 0);
  BtnSupprimerPart->setEnabled(!Parts.empty());
  BtnModifierPart->setEnabled(!Parts.empty());
}

// Code 0 opens the entry of a new share. Modifying without a valid current line does nothing. A
// non-zero return is the code of the share on which the cursor is placed after reloading; 0 leaves
// the list as it is.
void TFormDPIDPA::SaisirPartSociale(bool Nouvelle) {
  const int l = GrilleParts->currentRow();
  const int32_t code = Nouvelle || l < 0 || l >= static_cast<int>(Parts.size()) ? 0 : Parts[static_cast<size_t>(l)].DpsCode;
  if (!Nouvelle && code == 0) return;
  TFormDPISaisiePartsSociales f(this);
  const int32_t retour = f.AfficherFeuille(code);
  if (retour != 0) RemplirParts(retour);
}

void TFormDPIDPA::SupprimerPartSociale() {
  const int l = GrilleParts->currentRow();
  if (l < 0 || l >= static_cast<int>(Parts.size())) return;
  if (KelMessageDlg::Afficher(QuestionSuppressionPartSociale(Parts[static_cast<size_t>(l)]), mtConfirmation, mbYesNo) != mrYes) return;
  if (!SupprimerPartSocialeDPI(Parts[static_cast<size_t>(l)].DpsCode)) {
    KelMessageDlg::Afficher("La part sociale n'a pas pu être supprimée.", mtWarning, mbOKSeul);
    return;
  }
  // The next line, or the one before when the last was deleted.
  const size_t suivante = static_cast<size_t>(l) + 1 < Parts.size() ? static_cast<size_t>(l) + 1 : static_cast<size_t>(std::max(l - 1, 0));
  const int32_t code = suivante < Parts.size() && static_cast<int>(suivante) != l ? Parts[suivante].DpsCode : 0;
  RemplirParts(code);
}

void TFormDPIDPA::CreerExtraComptable() {
  // When the DEP tab is hidden, generation is off and no DEP is passed, as it was not initialised.
  // The stock add-back is the sum of the total and partial amounts, and the acquired DPI is passed
  // simply as a yes or no.
  CreerExtraComptableDPIDPA(*GenExtraCpt, Onglet.Visible && Onglet.Generation, Deduction.Deduction, Stocks, ReintegrationStock.Totale + ReintegrationStock.Partielle,
                            ReintegrationStock.Acquise != Currency(), Onglet.Visible ? &DEP : nullptr, KELDateHeure::Annee(Deduction.Periodes[0].Fin));
}

// Evaluated at each opening of the menu, so a stock or a share entered since then counts. The
// stock entries need a dossier with DPI stocks, the two entries on shares need a current line in
// their grid, and the others stay enabled.
void TFormDPIDPA::PreparerMenuEditions() {
  const bool stocks = Periodes0Prets() && Stocks.DossierComporteDPIStock();
  const bool parts = GrilleParts->currentRow() >= 0;
  for (QAction* a : MenuEditions->actions()) {
    const int e = a->data().toInt();
    const bool etatStock = e == edDPIStock || e == edDPIExercice || e == edDPICinq || e == edDPIRecap;
    a->setEnabled(etatStock ? stocks : e == edPlanEtalement || e == edSuiviParts ? parts : true);
  }
}

// The three stock states use a layout document and leave at once through EditerEtatDPIStock. The
// other entries build a table in memory, and one without lines gives a message instead of a
// preview.
void TFormDPIDPA::Editer(TEdition Edition) {
  if (Edition == edDPIExercice || Edition == edDPICinq || Edition == edDPIRecap) {
    EditerEtatDPIStock(EtatsDPIStock()[static_cast<size_t>(Edition - edDPIExercice)]);
    return;
  }
  TEditionTableau e;
  switch (Edition) {
    case edDeduction: e = EditionDPIDPA(Deduction); break;
    case edDPIStock: e = EditionDPIStock(Stocks, ReintegrationStock, Deduction.Periodes[0].Fin, Deduction.Periodes[0].Deb); break;
    case edPlanEtalement: e = EditionPlanEtalementDPI(); break;
    case edSuiviParts: e = EditionSuiviDeductionDPI(KELDateHeure::Annee(FinExercice())); break;
    case edSuiviDEP: e = EditionSuiviDEP(false); break;
    default: return;
  }
  if (e.Lignes.empty()) {
    KelMessageDlg::Afficher(Edition == edSuiviDEP ? "Il n'y a aucune donnée à imprimer" : "Il n'y a aucune donnée à afficher pour cette sélection.",
                            mtInformation, mbOKSeul);
    return;
  }
  TFicheEditionTableau f(this);
  f.FctCode = "RDPI";
  f.Preparer(std::move(e));
  // The frame is drawn on the report that Preparer has just built, so it comes after it and before
  // the preview.
  if (Edition == edDPIStock && f.QuickRep() != nullptr) EncadrerMontantAffecteDPIStock(*f.QuickRep(), f.Edition());
  f.PrevisualiserModal();
}

// The layout document is looked for first, so a missing one stops everything before any entry is
// generated. The stock entries are then generated, the temporary table is rebuilt from the
// document's groupings, and the preview opens on that table.
void TFormDPIDPA::EditerEtatDPIStock(const TEtatDPIStock& Etat) {
  std::string etats = ParametrageCommun().RepEtat;
  // Adds a separator only when the configured folder has none, whichever of the two slashes it
  // ends with.
  if (!etats.empty() && etats.back() != '/' && etats.back() != '\\') etats += '/';
  const std::string document = KELFichier::TrouverSansCasse(etats + Etat.Fichier);
  if (!KELFichier::Existe(document)) {
    KelMessageDlg::Afficher(Format("Mise en page \"%s\" introuvable !", document), mtError, mbOKSeul);
    return;
  }
  if (!GenererExtraComptableDPIStock(*GenExtraCpt, Stocks, ReintegrationStock.Totale + ReintegrationStock.Partielle,
                                     ReintegrationStock.Acquise != Currency(), false))
    return;
  TPrevisualisation apercu;
  apercu.FctCode = "RDPI";
  apercu.ViderListeEtats();
  apercu.ListeEtats().clear();
  apercu.NomEtats().clear();
  apercu.Moniteur().Preview().ZoomToFit();
  apercu.SetWindowState(Qt::WindowMaximized);
  apercu.AjouterEtat(Etat.Titre, document + ";DB_TEMP;TMP_REGROUP_DPISTOCK");
  // The table left by an earlier state is removed before the generation below fills it for this
  // document, so the figures of two states do not mix. The name must stay the same here, in the
  // string given to AjouterEtat, in FNomTable and in the declaration.
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_REGROUP_DPISTOCK");
  DataModuleBDDCommun().RafraichirDBTemp();
  TStringList regroupements;
  bool initialise = false;
  // Reads from the document the groupings it uses; they are handed to the generator below, so this
  // call must come before Executer.
  LancerLiaisonExcelRegroupements(document, regroupements, 0, "", "", nullptr, initialise, nullptr);
  TGenerationES g(true);
  g.FNomTable = "TMP_REGROUP_DPISTOCK";
  g.SetPeriodes(Deduction.Periodes);
  g.FListeRegroup = regroupements;
  g.Executer();
  DeclarerTableTempPlaquette("TMP_REGROUP_DPISTOCK", "REG_CODE");
  TFormPrev& m = apercu.Moniteur();
  // Acts on the last state loaded, once it is in the preview. The comments are taken out from the
  // last component to the first, since removing one shifts those after it; the numbering starts at
  // 1.
  m.SurApresChargementEtat = [](TFormPrev& M) {
    const int n = M.ListeImpressionVRE().Count() - 1;
    if (n < 0) return;
    TImpressionVRE& etat = *M.ListeImpressionVRE().Elements(n).IVRE;
    TListeComposants& composants = etat.Composants();
    for (int i = composants.NbComposants(); i >= 1; --i)
      if (auto* c = dynamic_cast<TCCommentaire*>(composants.LComposant(i))) etat.RetirerComposant(c);
    etat.ModifierFichierCommentaire("");
  };
  // Only the fields whose code ChampEtatDPIStock recognises are filled; the others keep their own
  // value.
  m.SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) {
    std::string valeur;
    if (ChampEtatDPIStock(Champ.Code(), valeur)) Champ.SetEnChaine(valeur);
  };
  // When SortirEtat is set it receives the finished preview in place of the screen display.
  if (SortirEtat)
    SortirEtat(apercu);
  else
    apercu.Previsualiser();
}

// Runs at each opening of the menu, because the criteria carry the code of the exercise selected
// at that moment; it is 0 if none matches. Without authorisation, the document and the visibility
// of the entries are not read.
void TFormDPIDPA::PreparerMenuGED() {
  int32_t dsCode = 0;
  for (const TExerciceDPIStock& e : Stocks.Exercices())
    if (e.Indice == FIndiceSelection) dsCode = e.Code;
  BoutonGED->Criteres = FormaterCriteresGED("DPI-DPA", std::to_string(dsCode));
  if (!BoutonGED->GedAutorisee()) return;
  BoutonGED->SetDaaId(ValeurElementGEDDPIDPA());
  BoutonGED->DocInclusDa = GEDDocInclusDPIDPA();
  BoutonGED->DefinirVisibiliteMenus(MenuGED, MenuItemOuvrirDoc, MenuItemLierDoc, MenuItemSupprimerLien, MenuItemOuvrirGED, MenuItemAjouterDA);
}

void TFormDPIDPA::Parametrer() {
  TFormParamDPIDPA f(this);
  ExecuterModal(f);
  // Calculates again however the dialog was closed, without looking at its result.
  Deduction.Recalculer();
  Afficher();
}

// Movement keys act on the main grid of the stocks or shares tab; on the other tabs, and for other
// keys, the base class handles them. DeplacementTouche fills type when it answers true, and the
// test order ensures type is not read otherwise. Moving in GrilleStocks also selects the exercise,
// through its currentCellChanged.
void TFormDPIDPA::keyPressEvent(QKeyEvent* Event) {
  TTypeDeplacement type;
  QTableWidget* grille = Onglets->currentWidget() == PageStocks ? GrilleStocks : Onglets->currentWidget() == PageParts ? GrilleParts : nullptr;
  if (grille == nullptr || !DeplacementTouche(Event->key(), (Event->modifiers() & Qt::ShiftModifier) != 0, type)) {
    TKELForm::keyPressEvent(Event);
    return;
  }
  const int n = grille->rowCount();
  if (n == 0) return;
  // The line is -1 when nothing is selected. The bounds below still give a valid line: next gives
  // min(n - 1, 0) = 0 and previous gives max(0, -2) = 0.
  const int r = grille->currentRow();
  int cible = r;
  switch (type) {
    case tdFirst: cible = 0; break;
    case tdPrior: cible = std::max(0, r - 1); break;
    case tdNext: cible = std::min(n - 1, r + 1); break;
    case tdLast: cible = n - 1; break;
  }
  grille->setCurrentCell(cible, std::max(0, grille->currentColumn()));
}

void TFormDPIDPA::hideEvent(QHideEvent* Event) {
  TKELForm::hideEvent(Event);
  // A window hidden without having been prepared has no periods and adds no note.
  if (Periodes0Prets()) AjouterNoteCycleDPIDPA(Stocks.DossierComporteDPIStock());
}

void TFormDPIDPA::TabulerAffectation(bool Arriere) {
  const int nc = GrilleAffectation->columnCount(), n = GrilleAffectation->rowCount() * nc;
  const int pas = Arriere ? -1 : 1;
  // Without a current line, the search begins just outside the grid, so that its first step lands
  // on the first cell, or on the last one when going backwards.
  const int depart = GrilleAffectation->currentRow() < 0 ? (Arriere ? n : -1)
                                                          : GrilleAffectation->currentRow() * nc + std::max(0, GrilleAffectation->currentColumn());
  for (int p = depart + pas; p >= 0 && p < n; p += pas) {
    const QTableWidgetItem* i = GrilleAffectation->item(p / nc, p % nc);
    if (i != nullptr && (i->flags() & Qt::ItemIsEditable) && !GrilleAffectation->isColumnHidden(p % nc)) {
      GrilleAffectation->setCurrentCell(p / nc, p % nc);
      return;
    }
  }
  // The focus is first given to the grid, since it may still be on the editor just closed; the
  // next or previous field is then counted from the grid.
  GrilleAffectation->setFocus();
  Arriere ? focusPreviousChild() : focusNextChild();
}

// Asked by TGrilleDEP before it opens an editor; true means refused, and the user has then been
// told why. Columns 0 and 4 answer false without a message, because their flags already make them
// read only. The DEP amount is refused just for a closed year, as the two other columns depend on
// it being entered first.
bool TFormDPIDPA::RefuserEditionDEP(int Ligne, int Colonne) {
  if (FChargementDEP || Ligne < 0 || Ligne >= GrilleDEP->rowCount() || Colonne < 1 || Colonne > 3) return false;
  const int32_t annee = GrilleDEP->item(Ligne, 0)->text().toInt();
  if (DEP.Cloturee(annee)) {
    KelMessageDlg::Afficher(DEP.MessageCloturee(annee), mtInformation, mbOKSeul);
    return true;
  }
  if (Colonne == 1) return false;
  const std::string message = DEP.ControlerEdition(annee, Colonne == 3);
  if (message.empty()) return false;
  KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
  return true;
}

bool TFormDPIDPA::eventFilter(QObject* Objet, QEvent* Event) {
  // The savings fields install this filter before the allocation grid is built, so the grid's
  // pointer is tested first. Returning true keeps Qt from moving to the adjacent cell after
  // TabulerAffectation has placed the cursor.
  if (GrilleAffectation != nullptr && Objet == GrilleAffectation && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !(k->modifiers() & Qt::ControlModifier)) {
      TabulerAffectation(k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  if (Objet == MemoCommentaire) {
    // The comment is stored on leaving it; Enter is ignored once it holds three lines.
    if (Event->type() == QEvent::FocusOut && MemoCommentaire->document()->isModified()) {
      ExecuterActionFenetre([this] { Deduction.ModifierCommentaireLigneN(MemoCommentaire->toPlainText().toStdString()); });
      MemoCommentaire->document()->setModified(false);
    }
    if (Event->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(Event)->key();
      if ((k == Qt::Key_Return || k == Qt::Key_Enter) && MemoCommentaire->document()->blockCount() >= 3) return true;
    }
    return TKELForm::eventFilter(Objet, Event);
  }
  if (Event->type() == QEvent::KeyPress && (Objet == EditSommeBancaire || Objet == EditStockFourrage || Objet == EditStockProdAnim ||
                                            Objet == EditCreances)) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      // Moving the focus makes the field emit editingFinished, and this is what stores the typed
      // amount. The key is consumed so that it does not go on to the window, where Enter can press
      // a button.
      focusNextChild();
      return true;
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

}  // namespace kel
