// The compensatory-rest provision window (see F_ASRTTComp.h).
#include "yearend/payroll/PaieExterne.h"
#include "yearend/framework/qt/BoutonsAssistant.h"
#include "yearend/payrollassistants/qt/F_ASRTTComp.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_EditionTableau.h"
#include "ui/TAttente.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/ProvisionsRTT.h"
#include "yearend/payrollassistants/qt/F_ASSalariePaie.h"
#include "yearend/payrollassistants/qt/F_ParamComptesPaie.h"
#include "yearend/payrollassistants/qt/F_SelectSalORI.h"

namespace kel {

namespace {

QString QRTT(const std::string& S) { return QString::fromStdString(S); }
QString MontantRTT(Currency C) { return QRTT(KELFormater::Nombre(C, ktcMonnetaire)); }

// Positional initialisation: the values follow the field order of TProvisionSalaries, from the
// print's function code to the writing of one rate. The base class does its shared work through
// these pointers, so what is particular to this provision is given here and not in its code.
const TProvisionSalaries ProvisionRTT{"RRTT",          EditionProvisionsRTT, PreparerEcritureRTT, AjouterSalarieRTT,
                                      coProvisionsRTT, TauxGlobalRTT,        EcrireTauxGlobalRTT};

}  // namespace

// Builds the widgets without reading the dossier; Preparer loads them. The buttons have to exist
// before RelierCommandes connects them, and the three menu actions before the first Charger, which
// enables or disables two of them.
TFormASRTTComp::TFormASRTTComp(QWidget* Parent) : TFormASProvisionSalaries(Parent, ProvisionRTT) {
  setObjectName("FormASRTTComp");
  setWindowTitle(QStringLiteral("Provisions pour RTT et repos compensateur"));
  auto* colonne = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout();
  // Adds a caption and an empty value label to the top row and returns the value label, which
  // Charger fills. The object name goes on the value, not on the caption.
  const auto montant = [this, haut](const char* Nom, const char* Libelle) {
    haut->addWidget(new QLabel(QString::fromUtf8(Libelle), this));
    auto* l = new QLabel(this);
    l->setObjectName(Nom);
    haut->addWidget(l);
    return l;
  };
  LabelProvision = montant("LabelProvision", "Total ");
  TauxCS = AjouterTaux(haut, "TauxCS", "Taux C.S.");
  TauxCF = AjouterTaux(haut, "TauxCF", "Taux C.F.");
  LabelSociales = montant("LabelSociales", "Provision charges sociale ");
  LabelFiscales = montant("LabelFiscales", "Provision charges fiscale ");
  LabelTotal = montant("LabelTotal", "Total provision ");
  colonne->addLayout(haut);
  // Seven columns, in the order Charger fills them: name, first name, days, the two rates, the
  // current provision, the previous one. The headers are set there too, as two of them carry
  // dates.
  Grille = new QTableWidget(0, 7, this);
  Grille->setObjectName("GrilleSalaries");
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->horizontalHeader()->setStretchLastSection(true);
  colonne->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  BtnAjouter = AjouterBouton(this, boutons, "BtnAjouter", "&Ajouter");
  BtnModifier = AjouterBouton(this, boutons, "BtnModifier", "&Modifier");
  BtnSupprimer = AjouterBouton(this, boutons, "BtnSupprimer", "&Supprimer");
  BtnRecup = AjouterBouton(this, boutons, "BtnRecup", "Récup. sal. ...");
  BtnEcriture = AjouterBouton(this, boutons, "BtnEcriture", "&Ecriture");
  MenuEcritures(BtnEcriture, this, [this](bool Creer) { TrtEcriture(Creer); });
  BtnParametres = AjouterBouton(this, boutons, "BtnParametres", "&Paramètres");
  BtnEdition = AjouterBouton(this, boutons, "BtnEdition", "Edition");
  BtnSupprEcr = AjouterBouton(this, boutons, "BtnSupprEcr", "Suppr. écr.");
  BtnVisuEcr = AjouterBouton(this, boutons, "BtnVisuEcr", "&Visu. écr.");
  boutons->addStretch();
  BtnFermer = AjouterBouton(this, boutons, "BtnFermer", "&Fermer");
  colonne->addLayout(boutons);
  // One selection window serves for the life of this one, which owns it as its parent;
  // RecupererSalaries opens it when there is no payroll base.
  Selection = new TFormSelectSalORI(this);
  connect(BtnRecup, &QPushButton::clicked, this, &TFormASRTTComp::RecupererSalaries);
  connect(BtnParametres, &QPushButton::clicked, this, [this] {
    TFormAsRTTCompParamCpts f(this);
    ExecuterModal(f);
    Charger();
  });
  // The entry is looked up at the click, so the command follows an entry created or deleted since
  // the last refresh.
  connect(BtnVisuEcr, &QPushButton::clicked, this, [] { VisualiserEcritureORI(ChercherEcritureParReference(ReferenceEcrRTT, true)); });
  // The grid's menu: the employee commands of the buttons.
  Grille->setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto action = [this](const char* Nom, const char* Texte, auto Slot) {
    auto* a = new QAction(QString::fromUtf8(Texte), Grille);
    a->setObjectName(Nom);
    connect(a, &QAction::triggered, this, Slot);
    Grille->addAction(a);
    return a;
  };
  MenuItemAjouter = action("MenuItemAjouter", "Ajouter", [this] { Ajouter(); });
  MenuItemModifier = action("MenuItemModifier", "Modifier", [this] { Modifier(""); });
  MenuItemSupprimer = action("MenuItemSupprimer", "Supprimer", [this] { Supprimer(); });
  // Leaving a rate refreshes the totals (ApresTaux); a changed rate marks the assistant as modified.
  RelierCommandes();
  resize(900, 420);
}

// False leaves the window unloaded when the revision settings are refused. The import comes before
// Charger so that the rows it brings are shown, and FModeModif is cleared after it, so the import
// alone does not make the close offer the entry.
bool TFormASRTTComp::Preparer() {
  if (!VerifierParametresRevision()) return false;
  ImporterFichierPaieEnAttente();
  FModeModif = false;
  // AfficherFeuille reads this visibility to decide on the automatic recovery, so it has to be set
  // before Preparer returns.
  BtnRecup->setVisible(!DataModuleBDDCommun().ModeAccesClient() && LiaisonPaieDisponible(false));
  TAttente attente("Attente");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [this](TAttente*) { Charger(); };
  attente.Executer();
  return true;
}

// True means the window was shown, not that something was changed. The test on BtnRecup uses
// isHidden because isVisible is false for a child of a window not shown yet.
bool TFormASRTTComp::AfficherFeuille() {
  if (!Preparer()) return false;
  // A first opening on an empty table fetches the employees at once.
  if (Grille->rowCount() == 0 && !BtnRecup->isHidden()) RecupererSalaries();
  ExecuterModal(*this);
  return true;
}

void TFormASRTTComp::Charger() {
  const TColonnesPaie c = ColonnesPaie();
  Grille->setHorizontalHeaderLabels({"Nom", "Prénom", "Droits", "% CS", "% CF", QRTT("Provision " + DateToStr(DateRevision())),
                                     QRTT("Provision " + DateToStr(c.DatePrecedente))});
  FChargement = true;
  const TTotauxRTT t = TotauxRTT();
  LabelProvision->setText(MontantRTT(t.Provision));
  LabelSociales->setText(MontantRTT(t.Sociales));
  LabelFiscales->setText(MontantRTT(t.Fiscales));
  LabelTotal->setText(MontantRTT(t.Total()));
  AfficherTaux();
  // The employee shown stays the current one through the refresh.
  const std::string enCours = CodeEnCours();
  // The code and the rank are both read before setRowCount(0), which loses the current row. After
  // a deletion the code is found no more and the rank decides: with row 3 deleted, the employee
  // who moves up to row 3 becomes current.
  const int ligne = Grille->currentRow();
  Grille->setRowCount(0);
  // AvecSuffixes puts the current column set's suffix for %0:s and the previous one's for %1:s:
  // with a previous suffix of _NM1, PREC reads RTTCOMP_SALAIRE_BASE_NM1. The aliases keep the
  // field names used below the same whatever the column set.
  auto q = KELBdd::CreerRequete("DB_D_REVISION", AvecSuffixes("SELECT RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_PRENOM_SAL, RTTCOMP_DROITS_RTT%0:s AS RTT, "
                                                              "RTTCOMP_DROITS_COMP%0:s AS RC, RTTCOMP_TAUX_CS%0:s AS CS, RTTCOMP_TAUX_CF%0:s AS CF, "
                                                              "RTTCOMP_SALAIRE_BASE%0:s AS PROV, RTTCOMP_SALAIRE_BASE%1:s AS PREC FROM RTTCOMP_SAL "
                                                              "ORDER BY RTTCOMP_NOM_SAL, RTTCOMP_PRENOM_SAL, RTTCOMP_CODE_SAL",
                                                              c.SufEnCours, c.SufPrecedent));
  for (; !q->Eof(); q->Next()) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    auto* nom = new QTableWidgetItem(QRTT(TextePaie(*q, "RTTCOMP_NOM_SAL")));
    nom->setData(Qt::UserRole, QRTT(TextePaie(*q, "RTTCOMP_CODE_SAL")));
    Grille->setItem(l, 0, nom);
    Grille->setItem(l, 1, new QTableWidgetItem(QRTT(TextePaie(*q, "RTTCOMP_PRENOM_SAL"))));
    // The order is that of columns 2 to 6. The days are one sum: 4.5 RTT days and 2 compensatory
    // ones give 6.5.
    const Currency valeurs[] = {MontantPaie(*q, "RTT") + MontantPaie(*q, "RC"), MontantPaie(*q, "CS"), MontantPaie(*q, "CF"), MontantPaie(*q, "PROV"),
                                MontantPaie(*q, "PREC")};
    int col = 2;
    for (Currency v : valeurs) {
      auto* item = new QTableWidgetItem(MontantRTT(v));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(l, col++, item);
    }
  }
  Repositionner(enCours, ligne);
  FChargement = false;
  const bool lignes = Grille->rowCount() > 0;
  for (QPushButton* b : {BtnModifier, BtnSupprimer, BtnEcriture, BtnEdition}) b->setEnabled(lignes);
  for (QAction* a : {MenuItemModifier, MenuItemSupprimer}) a->setEnabled(lignes);
  // Deleting or viewing depends on the entry, not on the rows: an entry generated earlier can
  // still be deleted once the last employee is gone.
  const bool ecriture = ChercherEcritureParReference(ReferenceEcrRTT, true) > 0;
  BtnSupprEcr->setEnabled(ecriture);
  BtnVisuEcr->setEnabled(ecriture);
}

void TFormASRTTComp::Supprimer() {
  const int l = Grille->currentRow();
  if (l < 0) return;
  const std::string code = CodeLigne(l);
  // The grid may be older than the table, so the employee is looked for again before the question
  // is asked.
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT RTTCOMP_CODE_SAL FROM RTTCOMP_SAL WHERE RTTCOMP_CODE_SAL = " +
                                                         KELValSQLJet::Instance().Texte(code)) == 0) {
    KelMessageDlg::Afficher("L'enregistrement RTTCOMP non trouvé!", mtError, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM RTTCOMP_SAL WHERE RTTCOMP_CODE_SAL = " + KELValSQLJet::Instance().Texte(code));
  FModeModif = true;
  Charger();
}

void TFormASRTTComp::RecupererSalaries() {
  TAttente attente("AttenteRecupPaie");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Récupération en cours...");
  attente.SurTraitement = [this](TAttente* Sender) {
    if (BasePaieRevision()) RecupererPaieRTT(Sender);
    else Selection->AfficherFeuille(tasRTT);
  };
  // What the recovery wrote before a failure stays: the window counts as changed and shows it.
  FModeModif = true;
  // On failure the grid is reloaded first, then the same exception goes on to the caller; throw
  // without an operand keeps its type.
  try {
    attente.Executer();
  } catch (...) {
    Charger();
    throw;
  }
  Charger();
}

// A new window for each call, held by the caller through the unique_ptr; destroyed before this
// window, it also leaves its parent's children.
std::unique_ptr<TFormASSalariePaie> TFormASRTTComp::FicheSalarie() { return std::make_unique<TFormASRTTCompSalarie>(this); }

}  // namespace kel
