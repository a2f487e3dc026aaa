// The CFE frame (see FrameCETCFE.h).
#include "yearend/cet/qt/FrameCETCFE.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <memory>

#include "assets/yearend/OutilsCloture.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/cet/EtablissementsCET.h"
#include "yearend/cet/qt/F_CET_Edition1447.h"
#include "yearend/cet/qt/F_CET_EditionEtab.h"
#include "yearend/cet/qt/F_CET_RecupPaie.h"
#include "yearend/cet/RecupPaieCET.h"
#include "yearend/cet/qt/AttenteCET.h"
#include "yearend/cet/qt/F_CET_Etablissement.h"
#include "yearend/cet/qt/F_CFE_Detail.h"
#include "foundation/log/EGestion.h"
#include "foundation/Format.h"
#include "yearend/cet/qt/BoutonsEcritureCET.h"
#include <algorithm>

namespace kel {

namespace {

QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }
QString Montant(Currency M) { return U(KELFormater::Nombre(M, ktcMonnetaire)); }

}  // namespace

TFrameCETCFE::~TFrameCETCFE() = default;

// Builds the grid, the buttons and the menus without reading data; FrameEnter does that. The
// preview and its modification window exist from here on, so Appel1447 also works on a frame that
// was never entered. Each hook below has a default that shows the real window and can be replaced
// by the caller.
TFrameCETCFE::TFrameCETCFE(QWidget* Parent)
    : TFrame(Parent), FPrevisualisation(std::make_unique<TPrevisualisation>()), FModificationFDP(std::make_unique<TModificationFDP>()) {
  setObjectName("FrameCETCFE");
  auto* principal = new QVBoxLayout(this);
  DBGridCFE = new QTableWidget(0, 5, this);
  DBGridCFE->setObjectName("DBGridCFE");
  DBGridCFE->setHorizontalHeaderLabels({U("Code"), U("Raison sociale"), U("Commune"), U("Charge à payer"), U("Charge constatée d'avance")});
  const int largeurs[] = {110, 150, 195, 140, 140};
  for (int c = 0; c < 5; ++c) DBGridCFE->setColumnWidth(c, largeurs[c]);
  // Whole rows, one at a time and not editable: the actions all work on the single establishment
  // returned by CodeCourant.
  DBGridCFE->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridCFE->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridCFE->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridCFE->installEventFilter(this);
  principal->addWidget(DBGridCFE, 1);
  auto* totaux = new QHBoxLayout;
  totaux->addWidget(new QLabel(U("Charge à payer"), this));
  LabelTotalAPayer = new QLabel(this);
  LabelTotalAPayer->setObjectName("LabelTotalAPayer");
  totaux->addWidget(LabelTotalAPayer);
  totaux->addWidget(new QLabel(U("Charge const. d'avance"), this));
  LabelTotalConstAvance = new QLabel(this);
  LabelTotalConstAvance->setObjectName("LabelTotalConstAvance");
  totaux->addWidget(LabelTotalConstAvance);
  totaux->addStretch();
  principal->addLayout(totaux);
  principal->addWidget(new QLabel(U("NB : Les déclarations 1447M et 1447C sont accessibles sur chaque établissement par\n"
                                    "le bouton Edition ou le clic droit."),
                                  this));
  auto* boutons = new QHBoxLayout;
  const auto bouton = [&](QPushButton*& B, const char* Nom, const char* Libelle) {
    B = new QPushButton(U(Libelle), this);
    B->setObjectName(Nom);
    boutons->addWidget(B);
  };
  bouton(XPBitBtnRecupPaie, "XPBitBtnRecupPaie", "&Récup paie");
  bouton(XPBitBtnDetail, "XPBitBtnDetail", "&Détail étab...");
  bouton(XPBitBtnGestionEtab, "XPBitBtnGestionEtab", "&Gestion étab...");
  bouton(XPBitBtnSupprimer, "XPBitBtnSupprimer", "&Supp étab");
  // Fills the button, menu and action members passed to it, so it must come before setMenu on
  // XPBitBtnEdition and before the connections of MenuItemCreation and MenuItemRapprochement.
  CreerBoutonsEcritureCET(this, boutons, XPBitBtnEcriture, XPBitBtnVisuEcr, XPBitBtnSuppEcr, XPBitBtnEdition, MenuEcriture,
                          MenuItemCreation, MenuItemRapprochement);
  boutons->addStretch();
  principal->addLayout(boutons);
  MenuEdition = new QMenu(this);
  MenuItem1447M = MenuEdition->addAction(U("1447M"));
  MenuItem1447C = MenuEdition->addAction(U("1447C"));
  MenuItemRecapCFE = MenuEdition->addAction(U("Récapitulatif CFE"));
  XPBitBtnEdition->setMenu(MenuEdition);

  // The grid's menu has its own actions, but they call the same methods as the buttons.
  // GererBoutonCFE has to set both, since disabling a button does not affect its counterpart here.
  PopupMenuGrille = new QMenu(this);
  MenuItemDetailEtab = PopupMenuGrille->addAction(U("Détail établissement..."));
  MenuItemGestionEtab = PopupMenuGrille->addAction(U("Gestion établissement..."));
  MenuItemSuppressionEtab = PopupMenuGrille->addAction(U("Suppression établissement..."));
  MenuItemRecupPaie = PopupMenuGrille->addAction(U("Récup Paie"));
  PopupMenuGrille->addSeparator();
  MenuItemGrille1447M = PopupMenuGrille->addAction(U("1447M"));
  MenuItemGrille1447C = PopupMenuGrille->addAction(U("1447C"));
  DBGridCFE->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGridCFE, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuGrille->popup(DBGridCFE->viewport()->mapToGlobal(P)); });
  connect(MenuItemDetailEtab, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { XPBitBtnDetailClick(); }); });
  connect(MenuItemGestionEtab, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { XPBitBtnGestionEtabClick(); }); });
  connect(MenuItemSuppressionEtab, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { XPBitBtnSupprimerClick(); }); });
  connect(MenuItemRecupPaie, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { XPBitBtnRecupPaieClick(); }); });
  connect(MenuItemGrille1447M, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItem1447MClick(); }); });
  connect(MenuItemGrille1447C, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItem1447CClick(); }); });
  connect(MenuItemCreation, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemCreationClick(); }); });
  connect(MenuItemRapprochement, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemRapprochementClick(); }); });
  connect(MenuItem1447M, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItem1447MClick(); }); });
  connect(MenuItem1447C, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItem1447CClick(); }); });
  connect(XPBitBtnRecupPaie, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnRecupPaieClick(); }); });
  connect(MenuItemRecapCFE, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemRecapCFEClick(); }); });
  connect(XPBitBtnVisuEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnVisuEcrClick(); }); });
  connect(XPBitBtnSuppEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnSuppEcrClick(); }); });
  connect(XPBitBtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnSupprimerClick(); }); });
  connect(XPBitBtnDetail, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnDetailClick(); }); });
  connect(DBGridCFE, &QTableWidget::cellDoubleClicked, this, [this](int, int) { ExecuterActionFenetre([this] { XPBitBtnDetailClick(); }); });
  connect(XPBitBtnGestionEtab, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnGestionEtabClick(); }); });

  TPrevisualisation& p = *FPrevisualisation;
  p.SetZoom(67);
  p.FctCode = "RTXP";
  p.Moniteur().ModeInteraction = false;
  // A plain pointer: the modification window stays owned by the frame, and both objects last as
  // long as it does.
  p.Moniteur().FenetreFDP = FModificationFDP.get();
  // Runs once the pages are loaded. It reads CodeEtab at that moment, which is why Appel1447 sets
  // it before showing the preview.
  p.Moniteur().SurApresChargementEtat = [this](TFormPrev& M) { PreparerPages1447(M); };
  // The periods are filled at each evaluation, so a field takes the exercise dates as they are
  // then.
  p.Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) {
    TPeriodes periodes{};
    RemplirPeriodesExercices(periodes);
    RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
  };
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] { ExecuterActionChamp(*FModificationFDP, B.Instructions, 0, 0); });
  };
  DemanderPages = [](TFormCET_Edition1447& D) { return D.exec(); };
  MontrerDetail = [](TFormCFE_Detail& D) { D.exec(); };
  MontrerSelection = [](TFormCetSelectEtabEdition& S) { S.AfficherFeuille(false, std::string()); };
  DemanderModeRecupPaie = [](TFormCET_RecupPaie& M) { return M.ShowModal(); };
  MontrerApercu = [](TPrevisualisation& Apercu) {
    Apercu.Previsualiser();
    Apercu.RafraichirEtats();
  };
}

bool TFrameCETCFE::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == DBGridCFE && Evenement->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Evenement);
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;  // the grid never deletes a row
  }
  return TFrame::eventFilter(Objet, Evenement);
}

// The order matters: the switches are used by ChargerGrille to compute the charges, and
// GererBoutonCFE looks at the codes it has loaded. The first row is selected last, replacing any
// selection that the loading has restored.
void TFrameCETCFE::FrameEnter() {
  FInterrupteurs = EntrerFrameCFE();
  CodeEtab.clear();
  ChargerGrille();
  GererBoutonCFE();
  DBGridCFE->setFocus();
  if (DBGridCFE->rowCount() > 0) DBGridCFE->selectRow(0);
}

// Rebuilds the grid with FCodes and FCharges in step: index i of each belongs to row i, which
// CodeCourant, APayer and ConstAvance rely on. The rows come from the query, and the charges are
// matched to them by the stored code; a row without a match keeps default charges.
void TFrameCETCFE::ChargerGrille() {
  // Read before the lists are cleared, since CodeCourant needs both the current row and FCodes.
  const std::string avant = CodeCourant();
  FCodes.clear();
  FCharges.clear();
  DBGridCFE->setRowCount(0);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT CET_CODE_ETAB, CET_RS_ETAB, CET_BUREAU FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
  const std::vector<TEtablissementCFE> etablissements = LireEtablissementsCFE();
  int ligne = 0;
  for (q->First(); !q->Eof(); q->Next(), ++ligne) {
    const std::string code = q->FieldByName("CET_CODE_ETAB").AsString();
    TChargesCFE c;
    for (const TEtablissementCFE& e : etablissements)
      if (e.Code == code) c = ChargesGrilleCFE(e, FInterrupteurs);
    DBGridCFE->insertRow(ligne);
    auto* item = new QTableWidgetItem(U(CodeAffichageEtablissementCET(code)));
    QFont gras = item->font();
    gras.setBold(true);
    item->setFont(gras);
    item->setBackground(QColor(255, 255, 210));
    DBGridCFE->setItem(ligne, 0, item);
    DBGridCFE->setItem(ligne, 1, new QTableWidgetItem(U(q->FieldByName("CET_RS_ETAB").AsString())));
    DBGridCFE->setItem(ligne, 2, new QTableWidgetItem(U(q->FieldByName("CET_BUREAU").AsString())));
    // A charge that is not filled in shows an empty cell, which the user can tell from a computed
    // 0.
    DBGridCFE->setItem(ligne, 3, new QTableWidgetItem(c.APayerRenseigne ? Montant(c.APayer) : QString()));
    DBGridCFE->setItem(ligne, 4, new QTableWidgetItem(Montant(c.ConstAvance)));
    for (int k : {3, 4}) DBGridCFE->item(ligne, k)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FCodes.push_back(code);
    FCharges.push_back(c);
  }
  TChargesCFE t;
  // Totals are summed from the amounts kept in FCharges, not from the formatted cells, so rounding
  // in the display does not add up.
  for (const TChargesCFE& c : FCharges) {
    t.APayer += c.APayer;
    t.ConstAvance += c.ConstAvance;
  }
  LabelTotalAPayer->setText(Montant(t.APayer));
  LabelTotalConstAvance->setText(Montant(t.ConstAvance));
  // The selection goes back to the same establishment, even if its row number has changed. If it
  // has been deleted, no row is selected here.
  for (size_t i = 0; i < FCodes.size(); ++i)
    if (FCodes[i] == avant) DBGridCFE->selectRow(static_cast<int>(i));
}

// Returns an empty text when there is no current row or the row has no code behind it. The click
// methods take this as "nothing selected".
std::string TFrameCETCFE::CodeCourant() const {
  const int l = DBGridCFE->currentRow();
  return l >= 0 && l < static_cast<int>(FCodes.size()) ? FCodes[static_cast<size_t>(l)] : std::string();
}

// at() throws std::out_of_range for a row that does not exist; -1 becomes a huge index and throws
// as well.
Currency TFrameCETCFE::APayer(int Ligne) const { return FCharges.at(static_cast<size_t>(Ligne)).APayer; }
Currency TFrameCETCFE::ConstAvance(int Ligne) const { return FCharges.at(static_cast<size_t>(Ligne)).ConstAvance; }

// To be called after ChargerGrille, as it judges an empty grid by FCodes. The establishment
// management button and its menu action are left out of the lists, so they stay available with no
// establishment. The payroll entries depend on PaieExerciceCET, the view and delete buttons on the
// number of entries present.
void TFrameCETCFE::GererBoutonCFE() {
  const bool vide = FCodes.empty();
  for (QWidget* w : {static_cast<QWidget*>(XPBitBtnEdition), static_cast<QWidget*>(XPBitBtnSupprimer), static_cast<QWidget*>(XPBitBtnDetail),
                     static_cast<QWidget*>(XPBitBtnEcriture)})
    w->setEnabled(!vide);
  for (QAction* a : {MenuItemDetailEtab, MenuItemSuppressionEtab, MenuItemGrille1447M, MenuItemGrille1447C}) a->setVisible(!vide);
  const bool paie = PaieExerciceCET();
  XPBitBtnRecupPaie->setVisible(paie);
  MenuItemRecupPaie->setVisible(paie);
  const bool ecritures = NbEcrituresCFE() > 0;
  XPBitBtnVisuEcr->setEnabled(ecritures);
  XPBitBtnSuppEcr->setEnabled(ecritures);
}

bool TFrameCETCFE::VerificationPourGenerationAutomatique() {
  // The message is kept because the generation receives it later; an empty one means that nothing
  // stands in the way.
  FMessageVerification = VerifierGenerationCFE();
  return FMessageVerification.empty();
}

// Runs under the waiting window opened by the two menu methods, which set Ecriture beforehand to
// choose between creation and reconciliation. The result is left in FORIGenRetour.
void TFrameCETCFE::AttenteEcritureSurTraitement() {
  // The grid is given back at the end of the run, also when the run fails.
  struct TRendreGrille {
    QWidget* Grille;
    ~TRendreGrille() { Grille->setEnabled(true); }
  } rendre{DBGridCFE};
  DBGridCFE->setEnabled(false);
  TOptionsGenerationCFE o;
  o.Ecriture = Ecriture;
  o.GenAuto = FGenAuto;
  FORIGenRetour = GenererEcritureCFE(o, FMessageVerification);
}

void TFrameCETCFE::MenuItemCreationClick() {
  Ecriture = true;
  SousAttenteCET("AttenteEcriture", [this] { AttenteEcritureSurTraitement(); });
  // The run may have changed the number of entries, on which the view and delete buttons depend.
  GererBoutonCFE();
}

void TFrameCETCFE::MenuItemRapprochementClick() {
  Ecriture = false;
  SousAttenteCET("AttenteEcriture", [this] { AttenteEcritureSurTraitement(); });
  GererBoutonCFE();
}

void TFrameCETCFE::XPBitBtnVisuEcrClick() {
  const int32_t code = ChercherEcritureParReference(ReferenceCFE, true);
  // Without an entry under the CFE reference, no code above 0 comes back and nothing opens.
  if (code > 0) VisualiserEcritureORI(code);
}

void TFrameCETCFE::XPBitBtnSuppEcrClick() {
  if (KelMessageDlg::Afficher("Confirmez-vous la suppression de l'écriture comptable de la CFE ?", mtConfirmation, mbYesNo) == mrYes)
    SupprimerEcrituresCFE();
  GererBoutonCFE();
}

void TFrameCETCFE::XPBitBtnSupprimerClick() {
  const std::string code = CodeCourant();
  if (code.empty()) return;
  bool supprimable = false;
  // One call gives both answers: supprimable, and a text that is the question to confirm when it
  // is true or the reason for the refusal when it is false. The text must therefore be shown with
  // the matching buttons.
  const std::string question = QuestionSuppressionEtablissementCET(code, supprimable);
  if (!supprimable) {
    KelMessageDlg::Afficher(question, mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  SupprimerEtablissementCET(code);
  ChargerGrille();
  GererBoutonCFE();
}

// Opens on the current establishment; with an empty grid it opens without looking for one. A code
// that the table no longer holds throws before the window is shown. The grid and the buttons are
// redone on return, since rows may have been added, changed or removed.
void TFrameCETCFE::XPBitBtnGestionEtabClick() {
  TFormCET_Etablissement f(this);
  const std::string code = CodeCourant();
  if (!code.empty() && !f.TableCET_ETABLISSEMENT().Locate("CET_CODE_ETAB", {Variant(code)}, {}))
    throw EGestion(Format("Code établissement \"%s\" non trouvé !", code.c_str()));
  f.ShowModal();
  ChargerGrille();
  GererBoutonCFE();
}

// The code is kept in a local because ChargerGrille rebuilds FCodes. The inner block destroys the
// detail window before the grid is read again. The user may have moved to other establishments
// there, yet the selection returns to the one it was opened on.
void TFrameCETCFE::XPBitBtnDetailClick() {
  const std::string code = CodeCourant();
  if (code.empty()) return;
  {
    TFormCFE_Detail d(this);
    d.Positionner(code);
    MontrerDetail(d);
  }
  ChargerGrille();
  // Checked after the reload, so the grid is already up to date when the exception is thrown.
  if (std::find(FCodes.begin(), FCodes.end(), code) == FCodes.end())
    throw EGestion(Format("Code établissement \"%s\" non trouvé !", code.c_str()));
}

void TFrameCETCFE::MenuItem1447MClick() {
  const std::string code = Trim(CodeCourant());
  if (code.empty()) return;
  // FormShow is called by hand before the hook, so the dialog is prepared even when DemanderPages
  // is replaced by something that does not show it. The counts are read only after mrOk.
  TFormCET_Edition1447 d('M', this);
  d.FormShow();
  if (DemanderPages(d) != mrOk) return;
  Appel1447('M', code, d.FNbrBiens, d.FNbrArticles);
}

void TFrameCETCFE::MenuItem1447CClick() {
  const std::string code = Trim(CodeCourant());
  if (code.empty()) return;
  TFormCET_Edition1447 d('C', this);
  d.FormShow();
  if (DemanderPages(d) != mrOk) return;
  // Only the number of property pages comes from the dialog; the number of articles is fixed at 1
  // for this form.
  Appel1447('C', code, d.FNbrBiens, 1);
}

void TFrameCETCFE::XPBitBtnRecupPaieClick() {
  TFormCET_RecupPaie m(this);
  if (DemanderModeRecupPaie(m) != mrOk) return;
  std::string message;
  // The lambda fills message by reference, and the text is shown once the waiting window is done
  // with. An empty message shows nothing, and the grid is reloaded either way.
  SousAttenteCET("AttenteRecupPaie", [&] { message = RecupererEtablissementsPaie(m.FDateRecup, m.Ecraser); });
  if (!message.empty()) KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
  ChargerGrille();
  GererBoutonCFE();
}

void TFrameCETCFE::MenuItemRecapCFEClick() {
  TFormCetSelectEtabEdition s(this);
  MontrerSelection(s);
}

// Asks the free function of the same name for the pages, hence the kel:: prefix, then hands them
// to the preview. Without pages it returns before touching the preview, whose former list stays.
void TFrameCETCFE::Appel1447(char Type, const std::string& CodeEtablissement, int NbBiens, int NbArticles) {
  CodeEtab = CodeEtab1447(CodeEtablissement);
  const std::vector<TPage1447> pages = kel::Appel1447(Type, CodeEtablissement, NbBiens, NbArticles);
  if (pages.empty()) return;
  TPrevisualisation& p = *FPrevisualisation;
  // Both lists are emptied so that the pages of a former call do not come back, and so that the
  // names start again at index 0: PreparerPages1447 pairs names and pages by position.
  p.ViderListeEtats();
  p.NomEtats().clear();
  p.ETitreEtatGED(Type == 'C' ? "Edition cerfa 1447C" : "Edition cerfa 1447M");
  // A page is described by three parts separated by semicolons: its file, the database alias and
  // the table.
  for (const TPage1447& page : pages) p.AjouterEtat(page.Nom, page.Fichier + ";DB_D_REVISION;" + Table1447);
  MontrerApercu(p);
}

// Adapts the loaded pages to the current establishment. In fields and calculations, a key
// containing "#" is replaced by what CleApercu1447 makes of it with CodeEtab and the page name;
// the other keys are left as they are.
void TFrameCETCFE::PreparerPages1447(TFormPrev& Moniteur) {
  TListeImpressionVRE& liste = Moniteur.ListeImpressionVRE();
  for (int i = 0; i < liste.Count(); ++i) {
    // A page beyond the end of the name list gets an empty name instead of an access out of range.
    const std::string nom = i < static_cast<int>(Moniteur.NomEtats.size()) ? Moniteur.NomEtats[static_cast<size_t>(i)] : std::string();
    TListeComposants& composants = liste.Elements(i).IVRE->Composants();
    // Components are numbered from 1, so the loop includes NbComposants, unlike the page loop,
    // which starts at 0.
    for (int c = 1; c <= composants.NbComposants(); ++c) {
      TCComposant* composant = composants.LComposant(c);
      if (auto* rubrique = dynamic_cast<TCRubrique*>(composant)) {
        if (rubrique->CleDeFusion().find('#') != std::string::npos) rubrique->SetCleDeFusion(CleApercu1447(rubrique->CleDeFusion(), CodeEtab, nom));
      } else if (auto* calcul = dynamic_cast<TCCalcul*>(composant)) {
        if (calcul->Regle().find('#') != std::string::npos) calcul->SetRegle(CleApercu1447(calcul->Regle(), CodeEtab, nom));
      } else if (auto* label = dynamic_cast<TCXLabel*>(composant)) {
        // Only the marker is removed and the rest of the caption stays: "Page #EDITEUR" becomes
        // "Page ".
        label->Caption = StringReplace(label->Caption, "#EDITEUR", "", rfReplaceAll);
      }
    }
  }
}

}  // namespace kel
