// The paid-leave provision windows (see F_ASProvCP.h).
#include "yearend/payrollassistants/qt/F_ASProvCP.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "assets/yearend/OutilsCloture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_EditionTableau.h"
#include "ui/TAttente.h"
#include "yearend/framework/qt/BoutonsAssistant.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/PaieExterne.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/ProvisionsCP.h"
#include "yearend/payrollassistants/qt/F_ASSalariePaie.h"
#include "yearend/payrollassistants/qt/F_ParamComptesPaie.h"
#include "yearend/payrollassistants/qt/F_SelectSalORI.h"

namespace kel {

namespace {

// Three windows are built here without designer files: an accounts and calculation-mode dialog, a
// recovery-options dialog and the main grid window, which creates both dialogs once and reuses
// them. The main window keeps no copy of the employees: commands act on PROVCP_SAL or on the
// stored settings, then Charger rebuilds the grid, totals and button states from them. Adding,
// editing, global rates and entry commands come from the base window, which reaches the paid-leave
// functions through the ProvisionCP table. Changes that call for a new entry raise FModeModif,
// which the base window turns into a question at closing. Preparer must run before the window is
// shown, as it does the first load.
QString Q(const std::string& S) { return QString::fromStdString(S); }
std::string MontantCP(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// Labels and roots share one index, 0 to 5, with the account edits, and each consecutive pair
// forms one group box of the settings dialog.
const char* const LibellesComptesCP[] = {"Congés payés", "Dettes provisionnées pour CP", "Charges sociales", "Charges sociales sur CP",
                                          "Impôts, taxes, vers.", "Charges fiscales sur CP"};
const char* const RacinesCP[] = {"6412", "4282", "645", "4382", "63", ""};

// The values are positional, so their order must follow the fields of TProvisionSalaries.
const TProvisionSalaries ProvisionCP{"RGCP",         EditionProvisionsCP, PreparerEcritureCP, AjouterSalarieCP,
                                     coProvisionsCP, TauxGlobalCP,        EcrireTauxGlobalCP};

}  // namespace

// ---- Settings dialog -----------------------------------------------------------------------------------------

TFormAsProvCPParamCpts::TFormAsProvCPParamCpts(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormAsProvCPParamCpts");
  auto* colonne = new QVBoxLayout(this);
  GroupeComptes = new QWidget(this);
  auto* comptes = new QVBoxLayout(GroupeComptes);
  const char* groupes[] = {"Montant de la provision", "Cotisations sociales", "Cotisations fiscales"};
  for (int g = 0; g < 3; ++g) {
    auto* boite = new QGroupBox(QString::fromUtf8(groupes[g]), GroupeComptes);
    auto* lignes = new QFormLayout(boite);
    // Group g holds accounts 2g and 2g + 1: g = 1 gives indexes 2 and 3, the two social-charge
    // accounts.
    for (int i = 2 * g; i < 2 * g + 2; ++i) {
      auto* ligne = new QHBoxLayout();
      Comptes[i] = new QLineEdit(boite);
      // Object names count from 1 while the array counts from 0, so Comptes[0] is "EditCompte1".
      Comptes[i]->setObjectName(Format("EditCompte%d", i + 1).c_str());
      Comptes[i]->setMaxLength(13);
      Racines[i] = new QLabel(QString::fromUtf8(RacinesCP[i]), boite);
      ligne->addWidget(Comptes[i]);
      ligne->addWidget(Racines[i]);
      Choix[i] = BoutonComptePaie(boite, ligne, Comptes[i], Racines[i]);
      lignes->addRow(QString::fromUtf8(LibellesComptesCP[i]), ligne);
    }
    comptes->addWidget(boite);
  }
  BtnRetablir = new QPushButton(QStringLiteral("Rétablir les comptes par défaut"), GroupeComptes);
  comptes->addWidget(BtnRetablir);
  colonne->addWidget(GroupeComptes);
  auto* mode = new QGroupBox(QStringLiteral("Mode de récupération"), this);
  GroupeMode = mode;
  auto* radios = new QVBoxLayout(mode);
  ModeCalcul = new QButtonGroup(this);
  const char* modes[] = {"Jours ouvrés (22 j.)", "Jours ouvrables (26 j.)"};
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(modes[i]), mode);
    // The button id is the stored calculation mode itself, 0 for "ouvrés" and 1 for "ouvrables";
    // Charger and done depend on this order.
    ModeCalcul->addButton(r, i);
    radios->addWidget(r);
  }
  colonne->addWidget(mode);
  auto* boutons = new QHBoxLayout();
  BtnOk = new QPushButton(QStringLiteral("&OK"), this);
  BtnAnnuler = new QPushButton(QStringLiteral("A&nnuler"), this);
  boutons->addStretch();
  boutons->addWidget(BtnOk);
  boutons->addWidget(BtnAnnuler);
  colonne->addLayout(boutons);
  connect(BtnRetablir, &QPushButton::clicked, this, &TFormAsProvCPParamCpts::Retablir);
  connect(BtnOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] {
    // The flag must fall before done is called, because done reads it to decide whether to save;
    // showEvent raises it again for the next opening.
    EnregistrerModification = false;
    done(QDialog::Rejected);
  });
}

// Fills both views whichever one is shown, because done always passes the six accounts and the
// mode together. The group that stays hidden therefore hands back the values loaded here.
void TFormAsProvCPParamCpts::Charger() {
  const std::array<std::string, 6> c = ComptesCP();
  for (size_t i = 0; i < c.size(); ++i) Comptes[i]->setText(Q(c[i]));
  // The sixth root is the only one computed at run time, so it is refreshed at each load.
  Racines[5]->setText(Q(RacineChargesFiscalesCP()));
  const int mode = ModeCalculCP();
  // A stored mode other than 1 selects button 0.
  if (QAbstractButton* b = ModeCalcul->button(mode == 1 ? 1 : 0)) b->setChecked(true);
  // The reference values are read back from the edits rather than from c: an edit holds at most 13
  // characters, and a longer account cut by it must not pass for a change made by the user.
  for (size_t i = 0; i < Comptes.size(); ++i) FComptesLus[i] = Comptes[i]->text();
  FModeLu = ModeCalcul->checkedId();
}

// The same dialog object serves both views, so the view, the title and the save flag are set again
// at each showing. FParametrageCpt has to be assigned before the dialog is run.
void TFormAsProvCPParamCpts::showEvent(QShowEvent* Event) {
  EnregistrerModification = true;
  const bool comptes = FParametrageCpt == 1;
  GroupeComptes->setVisible(comptes);
  GroupeMode->setVisible(!comptes);
  setWindowTitle(comptes ? QStringLiteral("Paramétrages des comptes") : QStringLiteral("Mode de récupération"));
  Charger();
  TKELForm::showEvent(Event);
}

void TFormAsProvCPParamCpts::Retablir() {
  // The reset acts on the stored settings at once, not on the fields, so "A&nnuler" does not undo
  // it. The Charger that follows also renews the values done compares with.
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) == mrYes) RetablirParametresCP();
  Charger();
}

// Any close but "A&nnuler" saves, the window's close button (and Escape) as "&OK" does once something was changed:
// closed untouched, it writes nothing, and the calculation-mode view recomputes no provision.
void TFormAsProvCPParamCpts::done(int Resultat) {
  // Both comparisons are with what Charger last showed, so a value typed and then put back counts
  // as unchanged.
  bool change = ModeCalcul->checkedId() != FModeLu;
  for (size_t i = 0; i < Comptes.size(); ++i) change = change || Comptes[i]->text() != FComptesLus[i];
  if (EnregistrerModification && (Resultat == QDialog::Accepted || change)) {
    std::array<std::string, 6> c;
    for (size_t i = 0; i < c.size(); ++i) c[i] = Comptes[i]->text().toStdString();
    // The last argument is true in the calculation-mode view: with FParametrageCpt at 2 the
    // provisions are recomputed, with 1 only the settings are saved.
    EnregistrerParametresCP(c, ModeCalcul->checkedId() == 1 ? 1 : 0, FParametrageCpt != 1);
    // Escape arrives here as Rejected; once something has been saved the caller must see an
    // accepted dialog.
    Resultat = QDialog::Accepted;
  }
  TKELForm::done(Resultat);
}

// ---- Recovery-mode dialog ----------------------------------------------------------------------------------------

TFormTypeRecupPaie::TFormTypeRecupPaie(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormTypeRecupPaie");
  setWindowTitle(QStringLiteral("Mode de récupération"));
  auto* colonne = new QVBoxLayout(this);
  // Builds one question with two radio buttons whose ids follow the order of the labels, 0 then 1.
  // Valider relies on them: amounts 1 is "Dernier salaire", rates 0 is "Globale", rows 1 is
  // "Ecraser".
  const auto groupe = [this, colonne](const char* Titre, const char* Un, const char* Deux) {
    auto* boite = new QGroupBox(QString::fromUtf8(Titre), this);
    auto* ligne = new QHBoxLayout(boite);
    auto* g = new QButtonGroup(this);
    g->setExclusive(true);
    int id = 0;
    for (const char* t : {Un, Deux}) {
      auto* r = new QRadioButton(QString::fromUtf8(t), boite);
      g->addButton(r, id++);
      ligne->addWidget(r);
    }
    colonne->addWidget(boite);
    // idClicked comes from clicks only, not from setChecked, which is why showEvent calls
    // Actualiser itself after clearing the buttons.
    connect(g, &QButtonGroup::idClicked, this, [this] { Actualiser(); });
    return g;
  };
  Montants = groupe("Montants", "Provision", "Dernier salaire");
  Taux = groupe("Taux", "Globale", "Individuelle");
  Traitement = groupe("Traitement des enregistrements", "Mettre à jour", "Ecraser");
  auto* date = new QGroupBox(QStringLiteral("Date de récupération"), this);
  GroupeDate = date;
  auto* ligneDate = new QHBoxLayout(date);
  DateRecup = new QLineEdit(date);
  DateRecup->setInputMask("99/99/9999");
  ligneDate->addWidget(DateRecup);
  colonne->addWidget(date);
  auto* boutons = new QHBoxLayout();
  BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
  BtnOk->setDefault(true);
  BtnAnnuler = new QPushButton(QStringLiteral("&Annuler"), this);
  boutons->addStretch();
  boutons->addWidget(BtnOk);
  boutons->addWidget(BtnAnnuler);
  colonne->addLayout(boutons);
  connect(BtnOk, &QPushButton::clicked, this, &TFormTypeRecupPaie::Valider);
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// Each opening starts with nothing chosen, although the dialog object is kept between uses, so the
// user has to answer the three questions every time.
void TFormTypeRecupPaie::showEvent(QShowEvent* Event) {
  for (QButtonGroup* g : {Montants, Taux, Traitement}) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // time of the clearing.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
  }
  Actualiser();
  resize(width(), 225);
  TKELForm::showEvent(Event);
}

void TFormTypeRecupPaie::Actualiser() {
  // checkedId is -1 while a group has no checked button, hence the tests against 0.
  BtnOk->setEnabled(Montants->checkedId() >= 0 && Taux->checkedId() >= 0 && Traitement->checkedId() >= 0);
  const bool salaire = Montants->checkedId() == 1;
  // The revision date is proposed only when the date box passes from hidden to shown. This test
  // must stay before setVisible: otherwise the date would not be filled in, and without the
  // isHidden test a click on the rates would overwrite a date already typed.
  if (salaire && GroupeDate->isHidden()) DateRecup->setText(Q(DateToStr(DateRevision())));
  GroupeDate->setVisible(salaire);
}

// Closes the dialog only once the choices are accepted; a date that cannot be read or a refusal
// shows its message and leaves the dialog open with its contents.
void TFormTypeRecupPaie::Valider() {
  const bool salaire = Montants->checkedId() == 1;
  // Stays 0 with "Provision", where the date box is hidden and its text is not read.
  TDateTime date = 0;
  if (salaire) {
    try {
      date = StrToDate(DateRecup->text().toStdString());
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
      return;
    }
  }
  // Choix receives the accepted options, which RecupererPaie reads after the dialog closes.
  // "Dernier salaire", "Globale" and "Mettre à jour" give the arguments true, the typed date, true
  // and false.
  const std::string refus = ValiderModeRecuperationCP(salaire, date, Taux->checkedId() == 0, Traitement->checkedId() == 1, Choix);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtInformation, mbOKSeul);
    return;
  }
  done(QDialog::Accepted);
}

// ---- Main window -----------------------------------------------------------------------------------------------

TFormASProvCP::TFormASProvCP(QWidget* Parent) : TFormASProvisionSalaries(Parent, ProvisionCP) {
  // The buttons, the grid and the two rate edits are members that RelierCommandes connects, so
  // they must all exist before that call at the end of the constructor.
  setObjectName("FormASProvCP");
  auto* colonne = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout();
  haut->addWidget(new QLabel(QStringLiteral("Total"), this));
  LabelSalaires = new QLabel(this);
  LabelSalaires->setObjectName("LabelSalaires");
  LabelProvisions = new QLabel(this);
  LabelProvisions->setObjectName("LabelProvisions");
  haut->addWidget(LabelSalaires);
  haut->addWidget(LabelProvisions);
  auto* recherche = new QGroupBox(QStringLiteral("Recherche salarié "), this);
  auto* rechercheLigne = new QHBoxLayout(recherche);
  Recherche = new QLineEdit(recherche);
  Recherche->setObjectName("Recherche");
  Recherche->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z -]*"), Recherche));
  rechercheLigne->addWidget(Recherche);
  haut->addWidget(recherche);
  haut->addStretch();
  TauxCS = AjouterTaux(haut, "TauxCS", "Taux CS :");
  TauxCF = AjouterTaux(haut, "TauxCF", "Taux CF :");
  colonne->addLayout(haut);
  // The eight columns must agree with the header labels and with the field order in Charger.
  Grille = new QTableWidget(0, 8, this);
  Grille->setObjectName("GrilleSalaries");
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The filter sits on the viewport, not on the grid, because AjusterColonnes works from the
  // viewport's width, which also changes when a scroll bar appears.
  Grille->viewport()->installEventFilter(this);
  colonne->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  connect(Recherche, &QLineEdit::textChanged, this, &TFormASProvCP::ChercherSalarie);
  BtnAjouter = AjouterBouton(this, boutons, "BtnAjouter", "&Ajouter...");
  BtnModifier = AjouterBouton(this, boutons, "BtnModifier", "&Modifier");
  BtnSupprimer = AjouterBouton(this, boutons, "BtnSupprimer", "&Supprimer...");
  BtnRecup = AjouterBouton(this, boutons, "BtnRecup", "Récup. paie...");
  BtnEcriture = AjouterBouton(this, boutons, "BtnEcriture", "&Ecriture");
  // The menu hands over true for the entry's preview and false for its reconciliation, as
  // TrtEcriture expects.
  MenuEcritures(BtnEcriture, this, [this](bool Creer) { TrtEcriture(Creer); });
  BtnParametres = AjouterBouton(this, boutons, "BtnParametres", "&Paramètres");
  auto* menuPar = new QMenu(BtnParametres);
  menuPar->addAction(QStringLiteral("&Paramétrage des comptes..."), this, [this] { Parametrer(1); });
  menuPar->addAction(QStringLiteral("&Mode de récupération..."), this, [this] { Parametrer(2); });
  BtnParametres->setMenu(menuPar);
  BtnEdition = AjouterBouton(this, boutons, "BtnEdition", "Edition...");
  BtnSupprEcr = AjouterBouton(this, boutons, "BtnSupprEcr", "&Suppr. écr.");
  BtnVisuEcr = AjouterBouton(this, boutons, "BtnVisuEcr", "&Visu. écr.");
  boutons->addStretch();
  BtnFermer = AjouterBouton(this, boutons, "BtnFermer", "&Fermer");
  colonne->addLayout(boutons);
  Param = new TFormAsProvCPParamCpts(this);
  TypeRecup = new TFormTypeRecupPaie(this);
  connect(BtnRecup, &QPushButton::clicked, this, &TFormASProvCP::RecupererPaie);
  // The entry is looked up at the click rather than remembered from the last load.
  connect(BtnVisuEcr, &QPushButton::clicked, this, [] { VisualiserEcritureORI(ChercherEcritureParReference(ReferenceEcrCP, true)); });
  // The grid's menu: the employee commands of the buttons, and the clearing of one rate on every row.
  Grille->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Each action belongs to the grid, which shows its own actions as the context menu, in the order
  // they are added.
  const auto action = [this](const char* Nom, const char* Texte, auto Slot) {
    auto* a = new QAction(QString::fromUtf8(Texte), Grille);
    a->setObjectName(Nom);
    connect(a, &QAction::triggered, this, Slot);
    Grille->addAction(a);
  };
  action("MenuItemAjouter", "Ajouter", [this] { Ajouter(); });
  action("MenuItemModifier", "Modifier", [this] { Modifier(""); });
  action("MenuItemSupprimer", "Supprimer", [this] { Supprimer(); });
  action("MenuItemEffacerTauxCS", "Effacer taux sociaux", [this] { EffacerTaux(true); });
  action("MenuItemEffacerTauxCF", "Effacer taux fiscaux", [this] { EffacerTaux(false); });
  // A global rate left with another value is written and marks the assistant as modified.
  RelierCommandes();
  resize(820, 420);
}

// Incomplete revision settings stop everything before the import. The waiting payroll file is
// imported before Charger runs, so its rows appear in the first display.
bool TFormASProvCP::Preparer() {
  if (!VerifierParametresRevision()) return false;
  ImporterFichierPaieEnAttente();
  // Each opening starts without a pending change, so closing at once asks nothing about the entry.
  FModeModif = false;
  TAttente attente("Attente");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [this](TAttente*) { Charger(); };
  attente.Executer();
  return true;
}

bool TFormASProvCP::AfficherFeuille() {
  if (!Preparer()) return false;
  ExecuterModal(*this);
  return true;
}

// Rebuilds everything displayed from the database. It can be called at any time, since it keeps
// the selection and reads no unsaved input from the grid, whose cells are not editable.
void TFormASProvCP::Charger() {
  const TColonnesPaie c = ColonnesPaie();
  setWindowTitle(Q(TitreProvisionsCP()));
  Grille->setHorizontalHeaderLabels({"Nom", "Prénom", "Bruts mensuels", "Droits", "% CS", "% CF", Q("Prov. " + DateToStr(DateRevision())),
                                     Q("Prov. " + DateToStr(c.DatePrecedente))});
  // Held up through the whole rebuild so that the handler of the rate edits does nothing
  // meanwhile; AfficherTaux puts back the value it finds, so the flag is still true after that
  // call.
  FChargement = true;
  const TTotauxCP t = TotauxCP();
  LabelSalaires->setText(Q(MontantCP(t.Salaires)));
  LabelProvisions->setText(Q(MontantCP(t.Provisions)));
  AfficherTaux();
  // The employee shown stays the current one through the refresh.
  const std::string enCours = CodeEnCours();
  const int ligne = Grille->currentRow();
  // Emptying the grid loses the current cell, so the employee code and the row number have to be
  // taken before this line.
  Grille->setRowCount(0);
  // The suffixes choose the column set: %0:s is the current one and %1:s the previous one, used
  // only for PREC. The aliases let the reading loop ignore which set is in use. The sort by name
  // is also what ChercherSalarie relies on.
  auto q = KELBdd::CreerRequete("DB_D_REVISION", AvecSuffixes("SELECT PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE%0:s AS SAL, "
                                                              "PROVCP_DROITS%0:s AS DR, PROVCP_TAUX_CS%0:s AS CS, PROVCP_TAUX_CF%0:s AS CF, "
                                                              "PROVCP_PROV%0:s AS PROV, PROVCP_PROV%1:s AS PREC FROM PROVCP_SAL "
                                                              "ORDER BY PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_CODE_SAL",
                                                              c.SufEnCours, c.SufPrecedent));
  for (; !q->Eof(); q->Next()) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    auto* nom = new QTableWidgetItem(Q(TextePaie(*q, "PROVCP_NOM_SAL")));
    // The employee code has no column of its own; it travels in the name cell, where CodeLigne
    // finds it for editing and deletion.
    nom->setData(Qt::UserRole, Q(TextePaie(*q, "PROVCP_CODE_SAL")));
    Grille->setItem(l, 0, nom);
    Grille->setItem(l, 1, new QTableWidgetItem(Q(TextePaie(*q, "PROVCP_PRENOM_SAL"))));
    int col = 2;
    // The aliases follow the columns from 2 to 7, so SAL lands under "Bruts mensuels" and PREC
    // under the previous date.
    for (const char* champ : {"SAL", "DR", "CS", "CF", "PROV", "PREC"}) {
      auto* v = new QTableWidgetItem(Q(MontantCP(MontantPaie(*q, champ))));
      v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(l, col++, v);
    }
  }
  Repositionner(enCours, ligne);
  FChargement = false;
  const bool lignes = Grille->rowCount() > 0;
  for (QPushButton* b : {BtnModifier, BtnSupprimer, BtnEcriture, BtnEdition}) b->setEnabled(lignes);
  // The lookup gives a number above 0 when the entry exists; deleting and viewing it are offered
  // only then.
  const bool ecriture = ChercherEcritureParReference(ReferenceEcrCP, true) > 0;
  BtnSupprEcr->setEnabled(ecriture);
  BtnVisuEcr->setEnabled(ecriture);
  BtnRecup->setVisible(!DataModuleBDDCommun().ModeAccesClient() && LiaisonPaieDisponible(true));
}

// The payroll dossier comes first and the external base is tried only when that dossier does not
// exist. A refused access or a cancelled mode dialog therefore does not fall through to the
// external import.
void TFormASProvCP::RecupererPaie() {
  const std::string paie = CodeDossierPaie();
  if (DossierPaieExiste(paie)) {
    if (!AutoriserAccesDossier(CodeCollaborateur(), paie)) {
      KelMessageDlg::Afficher("Vous n’avez pas les autorisations requises pour ouvrir le dossier \"" + paie + "\"", mtWarning, mbOKSeul);
    } else if (ExecuterModal(*TypeRecup) == QDialog::Accepted) {
      // Raised only after the mode dialog is accepted, so cancelling it does not bring up the
      // question about the entry at closing.
      FModeModif = true;
      TAttente attente("AttenteRecupCp");
      attente.SetTitre("Vérification des données");
      attente.SetTexte("Traitement en cours...");
      attente.SurTraitement = [this, &attente](TAttente*) { RecupererPaieCP(TypeRecup->Choix, &attente); };
      attente.Executer();
    }
  } else if (BasePaieExterneDossier()) {
    TAttente attente("AttenteRecupPaie");
    attente.SetTitre("Vérification des données");
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [&attente](TAttente*) {
      // The second argument tells whether the current column set carries a suffix, so that the
      // import can aim at the same columns as the grid.
      RecupererPaieExterne("PROVCP_SAL", !ColonnesPaie().SufEnCours.empty(), &attente);
    };
    FModeModif = true;
    attente.Executer();
  }
  Charger();
  // Clearing the edit triggers ChercherSalarie with an empty text, which returns at once, so the
  // row chosen by Charger stays current.
  Recherche->clear();
}

// Walks down the name-sorted rows until a name is no longer before the text, ignoring case. With
// Bernard, Dupont and Martin, "d" passes Bernard and stops on row 1, while "z" runs to the last
// row, 2. The bound n - 1 keeps the index valid when every name comes before the text.
void TFormASProvCP::ChercherSalarie(const QString& Texte) {
  const int n = Grille->rowCount();
  if (n == 0 || Texte.isEmpty()) return;
  int l = 0;
  while (l < n - 1 && Grille->item(l, 0)->text().compare(Texte, Qt::CaseInsensitive) < 0) ++l;
  Grille->setCurrentCell(l, 0);
}

// The resize is only observed; the event still goes on to the base class.
bool TFormASProvCP::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille->viewport() && Event->type() == QEvent::Resize) AjusterColonnes();
  return TKELForm::eventFilter(Objet, Event);
}

// With a viewport of 820 and six other columns of 100, 820 - 600 - 58 leaves 162, so 81 for each
// name column. At 700 only 42 would remain, so the floor of 100 applies and each gets 50. Hidden
// columns take no share.
void TFormASProvCP::AjusterColonnes() {
  int autres = 0;
  for (int c = 2; c < Grille->columnCount(); ++c)
    if (!Grille->isColumnHidden(c)) autres += Grille->columnWidth(c);
  const int libre = std::max(Grille->viewport()->width() - autres - 58, 100);
  Grille->setColumnWidth(0, libre / 2);
  Grille->setColumnWidth(1, libre / 2);
}

// The view number is set before the dialog runs because its showEvent reads it. The reload happens
// even after a cancel, since the default accounts may have been restored meanwhile.
void TFormASProvCP::Parametrer(int Vue) {
  Param->FParametrageCpt = Vue;
  ExecuterModal(*Param);
  Charger();
}

void TFormASProvCP::Supprimer() {
  const int l = Grille->currentRow();
  // Without a current row the test ends before the question is asked.
  if (l < 0 || KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
  // The whole row goes, so the employee's amounts of the previous column set disappear with the
  // current ones.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PROVCP_SAL WHERE PROVCP_CODE_SAL = " +
                                           KELValSQLJet::Instance().Texte(CodeLigne(l)));
  FModeModif = true;
  Charger();
}

void TFormASProvCP::EffacerTaux(bool Social) {
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
  // There is no WHERE clause, so all employees are affected, but only in the current column set;
  // the previous set keeps its rates.
  KELBdd::ExecuterSQL("DB_D_REVISION", AvecSuffixes(Social ? "UPDATE PROVCP_SAL SET PROVCP_TAUX_CS%0:s = 0" : "UPDATE PROVCP_SAL SET PROVCP_TAUX_CF%0:s = 0",
                                                    ColonnesPaie().SufEnCours));
  Charger();
}

// Called by the base window's Modifier, which owns the card and destroys it once the edit is over.
std::unique_ptr<TFormASSalariePaie> TFormASProvCP::FicheSalarie() { return std::make_unique<TFormASProvCPSalarie>(this); }

}  // namespace kel
