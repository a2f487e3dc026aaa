// The best-paid persons window (see F_ASPlusPayes.h).
#include "yearend/payrollassistants/qt/F_ASPlusPayes.h"

#include "ui/TAttente.h"

#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/framework/qt/BoutonsAssistant.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/LienPaie.h"
#include "yearend/payroll/PaieExterne.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/PlusPayes.h"
#include "yearend/payrollassistants/qt/F_ASDetailPlusPayes.h"
#include "yearend/payrollassistants/qt/F_SelectSalORI.h"
#include "yearend/payrollassistants/qt/ModeleCerfa2067.h"

namespace kel {

namespace {

// Lists the ED_PLUS_PAYES persons, highest total first, and drives their recovery, addition,
// change, deletion and inclusion, the extra-accounting entry and the Cerfa 2067 preview. The
// actions that change rows write to the database, then have Charger rebuild the grid, whose first
// column carries the row's code and inclusion flag for the next action. FModeModif remembers that
// the entry is behind the data: closing and the Cerfa then offer to create it, and creating it
// clears the flag. Preparer sets the scope, the title and the grid, so it has to run before the
// window is shown.
QString QPP(const std::string& S) { return QString::fromStdString(S); }

}  // namespace

TFormASPlusPayes::TFormASPlusPayes(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASPlusPayes");
  auto* colonne = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout();
  haut->addWidget(new QLabel(QStringLiteral("Millésime du cerfa"), this));
  Millesime = new QLineEdit(this);
  Millesime->setObjectName("Millesime");
  Millesime->setMaxLength(4);
  haut->addWidget(Millesime);
  auto* portee = new QGroupBox(QStringLiteral("Portée de l'édition"), this);
  auto* radios = new QHBoxLayout(portee);
  Portee = new QButtonGroup(this);
  // The ids run 0 then 1; Preparer and ChangerPortee take 0 as 5 persons and 1 as 10, so the order
  // of the captions matters.
  int id = 0;
  for (const char* t : {"5 personnes", "10 personnes"}) {
    auto* r = new QRadioButton(QString::fromUtf8(t), portee);
    Portee->addButton(r, id++);
    radios->addWidget(r);
  }
  haut->addWidget(portee);
  haut->addStretch();
  colonne->addLayout(haut);
  Grille = new QTableWidget(0, 4, this);
  Grille->setObjectName("GrillePersonnes");
  Grille->setHorizontalHeaderLabels({"Nom", "Prénom", "Nom de naissance", "Total des rémunérations"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The filter gives Space its meaning in the grid and refits the name column on each resize.
  Grille->installEventFilter(this);
  colonne->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  BtnExtra = AjouterBouton(this, boutons, "BtnExtra", "Créer extra-cpt...");
  BtnRecup = AjouterBouton(this, boutons, "BtnRecup", "&Récup. sal. ...");
  BtnAjouter = AjouterBouton(this, boutons, "BtnAjouter", "&Ajouter");
  BtnModifier = AjouterBouton(this, boutons, "BtnModifier", "&Modifier");
  BtnSupprimer = AjouterBouton(this, boutons, "BtnSupprimer", "&Supprimer");
  BtnCerfa = AjouterBouton(this, boutons, "BtnCerfa", "&Cerfa 2067");
  boutons->addStretch();
  BtnFermer = AjouterBouton(this, boutons, "BtnFermer", "&Fermer");
  colonne->addLayout(boutons);
  Selection = new TFormSelectSalORI(this);
  connect(BtnExtra, &QPushButton::clicked, this, &TFormASPlusPayes::CreerExtraComptables);
  connect(BtnRecup, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Recuperer(); }); });
  connect(BtnAjouter, &QPushButton::clicked, this, &TFormASPlusPayes::Ajouter);
  connect(BtnSupprimer, &QPushButton::clicked, this, &TFormASPlusPayes::Supprimer);
  connect(BtnModifier, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Modifier(); }); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { ExecuterActionFenetre([this] { Modifier(); }); });
  // Showing the person window goes through this function for both adding and changing, as showing
  // the Cerfa goes through MontrerCerfa, so either can be replaced without touching the actions.
  MontrerDetail = [](TFormASDetailPlusPayes& D) { ExecuterModal(D); };
  connect(BtnCerfa, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { EditerCerfa(); }); });
  MontrerCerfa = [](TPrevisualisation& P) { P.Previsualiser(); };
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(Portee, &QButtonGroup::idClicked, this, &TFormASPlusPayes::ChangerPortee);
  resize(720, 400);
}

// Defined here, where the preview types are complete, as destroying a unique_ptr requires.
TFormASPlusPayes::~TFormASPlusPayes() = default;

// Static, so one action serves every window of this class. While it is not set, the buttons of the
// Cerfa do nothing.
std::function<void(TModificationFDP&, const std::string&, int32_t, TDateTime)> TFormASPlusPayes::ExecuterActionChamp;

// The order counts: the waiting payroll file is imported before the table is counted, and
// FModeModif is cleared before the opening recovery, which may raise it again. A refused settings
// check returns false before any of this.
bool TFormASPlusPayes::Preparer() {
  if (!VerifierParametresRevision()) return false;
  ImporterFichierPaieEnAttente();
  FModeModif = false;
  FNbEnregPP = PorteePlusPayes();
  // Raised while the code itself checks a button; ChangerPortee returns at once as long as it is.
  FChargement = true;
  Portee->button(FNbEnregPP == 5 ? 0 : 1)->setChecked(true);
  FChargement = false;
  setWindowTitle(QPP(TitrePlusPayes(FNbEnregPP)));
  BtnRecup->setVisible(!DataModuleBDDCommun().ModeAccesClient() && LiaisonPaieDisponible(false));
  // An empty table is filled at opening if recovery is offered. isHidden is tested because the
  // window is not on screen yet: isVisible would be false even for a button meant to appear.
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "ED_PLUS_PAYES") == 0 && !BtnRecup->isHidden()) Recuperer(true);
  Millesime->setText(QString::number(MillesimePlusPayes()));
  Charger();
  return true;
}

bool TFormASPlusPayes::AfficherFeuille() {
  if (!Preparer()) return false;
  ExecuterModal(*this);
  return true;
}

// Rebuilds the whole grid, so earlier items are destroyed and a caller must keep row numbers, not
// item pointers. EPP_CODE sits in the name item under UserRole and the inclusion under UserRole +
// 1. The sort is the one the person window's navigator uses, so both move through the persons
// alike.
void TFormASPlusPayes::Charger() {
  Grille->setRowCount(0);
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT EPP_CODE, EPP_NOM, EPP_PRENOM, EPP_NOM_JF, EPP_TOTAL, EPP_INCLURE FROM ED_PLUS_PAYES "
                                                      "ORDER BY EPP_TOTAL DESC, EPP_CODE");
       !q->Eof(); q->Next()) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    auto* nom = new QTableWidgetItem(QPP(TextePaie(*q, "EPP_NOM")));
    nom->setData(Qt::UserRole, q->FieldByName("EPP_CODE").AsInteger());
    // A null inclusion counts as not included.
    const bool inclus = !q->FieldByName("EPP_INCLURE").IsNull() && q->FieldByName("EPP_INCLURE").AsBoolean();
    nom->setData(Qt::UserRole + 1, inclus);
    Grille->setItem(l, 0, nom);
    Grille->setItem(l, 1, new QTableWidgetItem(QPP(TextePaie(*q, "EPP_PRENOM"))));
    Grille->setItem(l, 2, new QTableWidgetItem(QPP(TextePaie(*q, "EPP_NOM_JF"))));
    auto* total = new QTableWidgetItem(QPP(KELFormater::Nombre(MontantPaie(*q, "EPP_TOTAL"), ktcMonnetaire)));
    total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grille->setItem(l, 3, total);
    // Persons left out of the statement stay listed, in gray.
    for (int c = 0; c < 4; ++c) Grille->item(l, c)->setForeground(inclus ? QColor(Qt::black) : QColor(Qt::gray));
  }
  BtnSupprimer->setEnabled(Grille->rowCount() > 0);
  BtnModifier->setEnabled(Grille->rowCount() > 0);
}

// Gives the name column what the other visible columns leave, less a margin and the width of a
// scroll bar, and never less than 0. With a grid of 720, other columns of 300 and a scroll bar of
// 16: 420 - 36 - 16 - 1 = 367. When 60 is left, the margin is 40 and the column gets 3.
void TFormASPlusPayes::AjusterColonnes() {
  int autres = 0;
  for (int c = 1; c < Grille->columnCount(); ++c)
    if (!Grille->isColumnHidden(c)) autres += Grille->columnWidth(c);
  const int reste = Grille->width() - autres;
  Grille->setColumnWidth(0, std::max(reste - (reste < 76 ? 40 : 36) - Grille->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 1, 0));
}

// The resize is passed on after the adjustment, so the grid still handles it. Space is consumed,
// which keeps the grid from also applying its own action for that key.
bool TFormASPlusPayes::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::Resize) AjusterColonnes();
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    BasculerInclusion();
    return true;
  }
  return TKELForm::eventFilter(Objet, Event);
}

void TFormASPlusPayes::BasculerInclusion() {
  const int l = Grille->currentRow();
  // currentRow is -1 when no cell is current.
  if (l < 0) return;
  const bool inclus = Grille->item(l, 0)->data(Qt::UserRole + 1).toBool();
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE ED_PLUS_PAYES SET EPP_INCLURE = %s WHERE EPP_CODE = %d",
                                              KELValSQLJet::Instance().Booleen(!inclus).c_str(), Grille->item(l, 0)->data(Qt::UserRole).toInt()));
  Charger();
  // The reload has lost the current cell. Inclusion plays no part in the sort, so row l is still
  // the same person and Space can be pressed again to undo.
  Grille->setCurrentCell(l, 0);
}

// True means go on. The question comes up for too few as well as too many: 4 or 6 persons included
// for a scope of 5 both ask.
bool TFormASPlusPayes::VerifEnregSelect() {
  const int32_t n = NbEnregSelectPlusPayes();
  if (n == FNbEnregPP) return true;
  return KelMessageDlg::Afficher(Format("Vous avez inclus %d salariés à votre édition \rau lieu des %d demandés. Voulez-vous continuer ?", n, FNbEnregPP),
                                 mtWarning, mbYesNo) == mrYes;
}

// A refusal at the count leaves everything as it was, FModeModif included. Otherwise
// SupprExtraCptablesPlusPayes runs before the new entry is prepared, and the flag is cleared once
// the preview returns.
void TFormASPlusPayes::CreerExtraComptables() {
  if (!VerifEnregSelect()) return;
  SupprExtraCptablesPlusPayes();
  TGenererEcritureAssistant gen;
  PreparerExtraCptablesPlusPayes(gen);
  gen.Previsualiser();
  FModeModif = false;
}

void TFormASPlusPayes::Recuperer(bool Ouverture) {
  TAttente attente("AttenteRecupPaie");
  attente.SetTitre("Vérification des données");
  attente.SetTexte("Traitement en cours...");
  // The work runs as the wait window's treatment. The function refers to the local attente, so it
  // must not be kept beyond this call.
  attente.SurTraitement = [this, Ouverture, &attente](TAttente*) { RecupererPersonnes(Ouverture, attente); };
  Grille->setEnabled(false);
  // The grid is enabled again by a destructor, so that also happens when the treatment ends in an
  // exception.
  struct TReactiver {
    QWidget* Grille;
    ~TReactiver() { Grille->setEnabled(true); }
  } reactiver{Grille};
  attente.Executer();
}

// Takes the first source that applies: the payroll dossier, then the external payroll base, then a
// choice by hand among the paid-leave employees. An existing payroll dossier without access rights
// ends the search; the next sources are not tried.
void TFormASPlusPayes::RecupererPersonnes(bool Ouverture, TAttente& Attente) {
  const std::string paie = CodeDossierPaie();
  if (DossierPaieExiste(paie)) {
    if (AutoriserAccesDossier(CodeCollaborateur(), paie)) {
      RecupererPlusPayes(paie, &Attente);
      FModeModif = true;
      Attente.SetTitre("Informations Paylora");
    } else if (!Ouverture) {
      // At opening the refusal is silent, as the user has not asked for a recovery; a click on the
      // button or a change of scope shows it.
      KelMessageDlg::Afficher(Format("Vous n’avez pas les autorisation requises pour ouvrir le dossier \"%s\"", paie), mtWarning, mbOKSeul);
    }
  } else if (BasePaieExterneDossier()) {
    RecupererPaieExterne("ED_PLUS_PAYES", false, &Attente);
    FModeModif = true;
    Attente.SetTitre("Informations QUIBPaie");
  } else {
    Selection->AfficherFeuille(tasMieuxRemun);
  }
  setWindowTitle(QPP(TitrePlusPayes(FNbEnregPP)));
  // Runs whichever branch was taken, a refusal included, and before the reload, so that the grid
  // shows the table as it leaves it.
  ConserverMieuxRemuneres(FNbEnregPP);
  Charger();
}

// Changing the scope recovers the persons again and does not merely trim the list.
void TFormASPlusPayes::ChangerPortee(int Id) {
  if (FChargement) return;
  const int32_t nouveau = Id == 0 ? 5 : 10;
  if (nouveau == FNbEnregPP) return;
  if (KelMessageDlg::Afficher("Cette opération va mettre à jour les données, \rEtes-vous sûr de vouloir continuer?", mtConfirmation, mbYesNo) != mrYes) {
    FChargement = true;
    // The click has already moved the radio button, so a refusal puts it back on the scope still
    // in force.
    Portee->button(FNbEnregPP == 5 ? 0 : 1)->setChecked(true);
    FChargement = false;
    return;
  }
  // Set before the recovery, which reads it for the title and for the number of persons to keep.
  FNbEnregPP = nouveau;
  Recuperer();
}

// An empty name adds nothing. Otherwise the row is created before the person window opens, so it
// exists whatever is done there; that is why FModeModif is raised without asking the window.
void TFormASPlusPayes::Ajouter() {
  const std::string nom = AjouterSalarie(this);
  if (nom.empty()) return;
  TFormASDetailPlusPayes detail(this);
  if (detail.Preparer(AjouterPersonnePlusPayes(UpperCase(nom)), true)) MontrerDetail(detail);
  FModeModif = true;
  Charger();
}

void TFormASPlusPayes::Modifier() {
  const int l = Grille->currentRow();
  if (l < 0) return;
  TFormASDetailPlusPayes detail(this);
  if (!detail.Preparer(Grille->item(l, 0)->data(Qt::UserRole).toInt(), false)) return;
  MontrerDetail(detail);
  // Combined with the earlier value, so that looking at a person without changing anything does
  // not erase a change made before.
  FModeModif = FModeModif || detail.FModeModif;
  // Reloaded in every case, since the navigator may have led to other persons and new totals alter
  // the order.
  Charger();
}

void TFormASPlusPayes::Supprimer() {
  const int l = Grille->currentRow();
  // The row is tested first, so no question is asked when none is current.
  if (l < 0 || KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM ED_PLUS_PAYES WHERE EPP_CODE = %d", Grille->item(l, 0)->data(Qt::UserRole).toInt()));
  FModeModif = true;
  Charger();
}

// Cancel returns before the base class is called, which keeps the window open with the flag still
// raised. Yes and No both clear it and close.
void TFormASPlusPayes::done(int Resultat) {
  if (FModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation, mbYesNoCancel);
    if (r == mrCancel) return;
    if (r == mrYes) CreerExtraComptables();
    FModeModif = false;
  }
  TKELForm::done(Resultat);
}

// Builds the preview and its entry form once; EditerCerfa calls this when FApercuCerfa is still
// empty and reuses both objects afterwards. The functions set here capture this window and read
// its edits when they are called, so a year typed later is taken into account.
void TFormASPlusPayes::PreparerApercuCerfa() {
  FApercuCerfa = std::make_unique<TPrevisualisation>();
  FFenetreCerfa = std::make_unique<TModificationFDP>();
  TPrevisualisation& p = *FApercuCerfa;
  p.FctCode = "RPMR";
  p.SetZoom(100);
  p.SetWindowState(Qt::WindowMaximized);
  TFormPrev& m = p.Moniteur();
  // The preview gets a plain pointer; FFenetreCerfa keeps the ownership and has to live as long as
  // the preview uses it.
  m.FenetreFDP = FFenetreCerfa.get();
  m.SurEvaluerDynas = [this](TFormPrev&, TCChampDynamique& Champ) {
    // The year comes from the edit, not from the dossier; the other fields are filled from the
    // dossier, its periods and its currency.
    if (Champ.Code() == "MILLESIME") {
      Champ.SetEnChaine(Millesime->text().trimmed().toStdString());
      return;
    }
    RemplirChampDynamiqueDossier(Champ, PeriodesPlusPayes(), MonnaieDossier());
  };
  // The publisher's marker is not printed.
  m.SurApresChargement = [](TFormPrev& M) {
    TListeImpressionVRE& liste = M.ListeImpressionVRE();
    for (int i = 0; i < liste.Count(); ++i) {
      TListeComposants& composants = liste.Elements(i).IVRE->Composants();
      // Components are numbered from 1 to NbComposants, while the statements above are counted
      // from 0. Those that are not labels are skipped by the cast.
      for (int c = 1; c <= composants.NbComposants(); ++c)
        if (auto* l = dynamic_cast<TCLabel*>(composants.LComposant(c))) l->Caption = StringReplace(l->Caption, "#EDITEUR", "", rfReplaceAll);
    }
  };
  TFormModificationFDP& f = FFenetreCerfa->Feuille();
  // Only the expense lines and the signature are typed; the persons' fields show the extra-accounting values.
  f.SurAffilierRubrique = [](TCModification&, TCRubrique& Champ) {
    const std::vector<std::string>& saisis = ChampsSaisisCerfa2067();
    // A typed field keeps the settings it came with; what follows applies to all the others.
    if (std::find(saisis.begin(), saisis.end(), Champ.CleDeFusion()) != saisis.end()) return;
    Champ.SetColor(clWhite);
    Champ.NiveauTab = ntDispo;
  };
  f.SurClickBoutons = [this](TCBouton& B) {
    if (!ExecuterActionChamp) return;
    ExecuterActionFenetre([this, &B] {
      int32_t millesime = 0;
      TryStrToInt(Millesime->text().trimmed().toStdString(), millesime);
      ExecuterActionChamp(*FFenetreCerfa, B.Instructions, millesime, FinExercice());
    });
  };
  // Stores the typed fields at each refresh, going through the fields and keeping those marked as
  // modified.
  f.SurRafraichissement = [](TCModification& F) {
    ExecuterActionFenetre([&F] {
      TListeComposants& rubriques = F.ListeRubriques();
      for (int i = 1; i <= rubriques.NbComposants(); ++i) {
        auto* r = dynamic_cast<TCRubrique*>(rubriques.LComposant(i));
        if (r == nullptr || !r->Modifie()) continue;
        const bool texte = r->ChampDeFusion() == "TEXTE";
        // The field's merge name decides the type. For a text the amount is given as 0, so
        // EnDecimal is not asked to convert words into a number.
        EnregistrerChampCerfa2067(r->CleDeFusion(), texte, r->EnChaine(), texte ? 0 : r->EnDecimal());
      }
    });
  };
}

// The steps follow one another strictly: entry up to date, year checked, old temporary table
// dropped, generation, then display. Declining the update gives up the Cerfa, since its persons'
// fields show the extra-accounting values.
void TFormASPlusPayes::EditerCerfa() {
  if (FModeModif) {
    if (KelMessageDlg::Afficher("Les données extracomptables ont changé, pour accéder au  Cerfa, vous devez les mettre à jour. \r"
                                "Souhaitez-vous le faire maintenant ?",
                                mtConfirmation, mbYesNo) != mrYes)
      return;
    CreerExtraComptables();
  }
  const std::string millesime = Millesime->text().trimmed().toStdString();
  const std::string etats = ParametrageCommun().RepEtat;
  if (!VerifMillEtatPlusPayes(millesime, etats)) {
    KelMessageDlg::Afficher("Le répertoire correspondant au millésime indiqué n'existe pas!", mtInformation, mbOKSeul);
    // The focus goes back to the year, which is what the user has to correct.
    Millesime->setFocus();
    return;
  }
  if (!FApercuCerfa) PreparerApercuCerfa();
  TPrevisualisation& p = *FApercuCerfa;
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_EXTRACPT");
  // The preview object is kept between calls, so the previous statement is removed; otherwise each
  // Cerfa would be added to the last.
  p.ViderListeEtats();
  p.ListeEtats().clear();
  p.NomEtats().clear();
  const std::string modele = FichierModeleCerfa2067(etats, millesime);
  // Template, database and table are joined by semicolons. The table name must be the one given to
  // the generation below.
  p.AjouterEtat("Relevé de frais généraux", modele + ";DB_TEMP;TMP_EXTRACPT");
  // Held in a member, so the generation outlives this method; the next Cerfa replaces it.
  FGenerationCerfa = std::make_unique<TGenerationES>(true);
  TGenerationES& es = *FGenerationCerfa;
  es.FNomTable = "TMP_EXTRACPT";
  es.SetPeriodes(PeriodesPlusPayes());
  es.FMillesime = DernierMillesimePaie(NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierPaie()));
  es.SurDemandeFormule = [](const std::string& Code, std::string& Formule, std::string& Stat) {
    return FormuleRegroupementCerfa2067(Code, Formule, Stat);
  };
  bool initialise = false;
  // The template's groupings are handled before Executer, which works from the same object. The
  // table is declared with its key REG_CODE after that, and the preview opens last.
  LancerLiaisonExcelRegroupements(modele, es.FListeRegroup, 0, "", "", nullptr, initialise, nullptr);
  es.Executer();
  DeclarerTableTempPlaquette("TMP_EXTRACPT", "REG_CODE");
  MontrerCerfa(p);
}

}  // namespace kel
