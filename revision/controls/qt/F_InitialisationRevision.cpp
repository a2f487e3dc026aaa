// The revision initialisation window (see F_InitialisationRevision.h).
#include "revision/controls/qt/F_InitialisationRevision.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "entries/forms/FenetresSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "integration/sauvegarde/U_PublicationWeb.h"
#include "revision/controls/InitialisationRevision.h"
#include "revision/controls/qt/F_ArchivageEnCoursExercice.h"
#include "revision/controls/qt/F_GestionArchivage.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Gathers the options of a revision initialisation in a modal window, checks them and runs the
// work behind a wait window. AfficherFeuille gives the fields their starting state; after that,
// each readable date typed runs AppliquerRegles, which asks EtatOptionsInitialisation what may be
// ticked. Leaving the date field can lead to archiving the balance, whose result sets
// MettreAJourDosWeb for Valider to read later. Valider copies the boxes into a
// TOptionsInitialisation, asks for confirmation and closes the window only once the work has gone
// through. A change of revision journal is different: it is written to the dossier's parameters at
// once, so cancelling the window does not undo it.
void EcrireJournalRevision(const std::string& Journal) {
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString(Journal);
  p.Post();
  DataModuleBDDCompta().MAJParametres();
}

// Gives the parts as day, month, year, the order in which the messages print them, while
// DecodeDate fills year, month, day.
void DecoderDate(TDateTime D, int& J, int& M, int& A) { DecodeDate(D, A, M, J); }
}  // namespace

TFormInitialisationRevision::TFormInitialisationRevision(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormInitialisationRevision");
  setWindowTitle(QString::fromUtf8("Initialisation de la révision"));
  setMinimumHeight(442);
  auto* racine = new QVBoxLayout(this);
  auto* actuelle = new QHBoxLayout;
  actuelle->addWidget(new QLabel(QString::fromUtf8("Date de révision actuelle"), this));
  LabelDateActuelle = new QLabel(this);
  actuelle->addWidget(LabelDateActuelle);
  racine->addLayout(actuelle);
  auto* nouvelle = new QHBoxLayout;
  nouvelle->addWidget(new QLabel(QString::fromUtf8("Nouvelle date de révision"), this));
  EditNouvelleDate = new QLineEdit(this);
  // In a Qt mask 9 is a required digit and 0 an optional one, so the mask accepts a year of fewer
  // than four digits. It checks digits, not dates: 99/99/2024 gets through and is left to
  // DateSaisie. With the mask, text() of an empty field still holds the two slashes.
  EditNouvelleDate->setInputMask("99/99/0000;_");
  nouvelle->addWidget(EditNouvelleDate);
  racine->addLayout(nouvelle);
  auto* journal = new QHBoxLayout;
  journal->addWidget(new QLabel(QString::fromUtf8("Code journal de révision "), this));
  LabelJournal = new QLabel(this);
  journal->addWidget(LabelJournal);
  BitBtnRechercheJournal = new QPushButton("...", this);
  BitBtnRechercheJournal->setToolTip("Recherche d'un journal");
  journal->addWidget(BitBtnRechercheJournal);
  BitBtnGestionJournaux = new QPushButton("...", this);
  BitBtnGestionJournaux->setObjectName("BitBtnGestionJournaux");
  BitBtnGestionJournaux->setToolTip("Gestion des journaux");
  journal->addWidget(BitBtnGestionJournaux);
  racine->addLayout(journal);

  GroupBoxEffacement = new QGroupBox("Effacement", this);
  auto* le = new QVBoxLayout(GroupBoxEffacement);
  CheckBoxNotesCompte = new QCheckBox("Note(s) de compte", GroupBoxEffacement);
  CheckBoxNotesCalcul = new QCheckBox("Note(s) de calcul", GroupBoxEffacement);
  CheckBoxNotesSynthese = new QCheckBox(QString::fromUtf8("Note(s) de synthèse"), GroupBoxEffacement);
  CheckBoxNotesCycle = new QCheckBox("Note(s) de cycle", GroupBoxEffacement);
  CheckBoxVisaRevision = new QCheckBox(QString::fromUtf8("Visa révision"), GroupBoxEffacement);
  CheckBoxVisaSupervision = new QCheckBox("Visa supervision", GroupBoxEffacement);
  for (QCheckBox* c : {CheckBoxNotesCompte, CheckBoxNotesCalcul, CheckBoxNotesSynthese, CheckBoxNotesCycle, CheckBoxVisaRevision,
                       CheckBoxVisaSupervision})
    le->addWidget(c);
  racine->addWidget(GroupBoxEffacement);
  GroupBoxSimulation = new QGroupBox("Simulation", this);
  auto* ls = new QVBoxLayout(GroupBoxSimulation);
  CheckBoxEcritureANouveau = new QCheckBox(QString::fromUtf8("Ecriture d'à-nouveau"), GroupBoxSimulation);
  CheckBoxExtournes = new QCheckBox("Extournes du ", GroupBoxSimulation);
  LabelAvertissementSimulation = new QLabel(
      QString::fromUtf8("La simulation d'une nouvelle écriture d'à-nouveau peut supprimer les visas de révision et de supervision de "
                        "certains comptes présents sur l'ancienne écriture d'à-nouveau simulée."),
      GroupBoxSimulation);
  LabelAvertissementSimulation->setWordWrap(true);
  ls->addWidget(CheckBoxEcritureANouveau);
  ls->addWidget(CheckBoxExtournes);
  ls->addWidget(LabelAvertissementSimulation);
  racine->addWidget(GroupBoxSimulation);
  auto* daz = new QGroupBox("DAZ", this);
  auto* ldaz = new QVBoxLayout(daz);
  CheckBoxDAZ = new QCheckBox(daz);
  CheckBoxDAZ->setToolTip(QString::fromStdString(MessageInitialisationDAZ(true)) + "\n" +
                          QString::fromUtf8("Cette option ne supprime jamais les écritures générées depuis les DAZ."));
  ldaz->addWidget(CheckBoxDAZ);
  racine->addWidget(daz);
  GroupBoxIVolta = new QGroupBox("i-Volta", this);
  auto* liv = new QHBoxLayout(GroupBoxIVolta);
  CheckBoxBloquerClient = new QCheckBox(QString::fromUtf8("Ne pas autoriser le client à intervenir sur les"), GroupBoxIVolta);
  LabelDateBloquage = new QLabel(GroupBoxIVolta);
  const QString bulle = QString::fromUtf8("L'utilisateur i-Volta ne pourra plus saisir, modifier ni importer d'écritures "
                                          "antérieures à cette date.");
  CheckBoxBloquerClient->setToolTip(bulle);
  LabelDateBloquage->setToolTip(bulle);
  liv->addWidget(CheckBoxBloquerClient);
  liv->addWidget(LabelDateBloquage, 1);
  racine->addWidget(GroupBoxIVolta);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnOk = new QPushButton("&Ok", this);
  boutons->addWidget(BitBtnAnnuler);
  boutons->addWidget(BitBtnOk);
  racine->addLayout(boutons);

  // In company-access web mode nothing is erased and the journal stays.
  const bool acces = DataModuleBDDCommun().ModeAccesClient();
  GroupBoxEffacement->setEnabled(!acces);
  BitBtnRechercheJournal->setEnabled(!acces);
  // GererJournaux tests the same availability again before it calls the journal window.
  BitBtnGestionJournaux->setEnabled(!acces && FenetresSaisie().Disponible(IFenetresSaisie::fsJournal));

  connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BitBtnRechercheJournal, &QPushButton::clicked, this, [this] { ChercherJournal(); });
  connect(BitBtnGestionJournaux, &QPushButton::clicked, this, [this] { GererJournaux(); });
  connect(EditNouvelleDate, &QLineEdit::textChanged, this, [this](const QString&) {
    // textChanged comes at each keystroke. While the date is incomplete DateSaisie gives 0 and the
    // options keep their last state, instead of being cleared and set again as the user types.
    if (DateSaisie() != 0) AppliquerRegles();
  });
  connect(EditNouvelleDate, &QLineEdit::editingFinished, this, [this] { QuitterDate(); });
  connect(CheckBoxEcritureANouveau, &QCheckBox::toggled, this, [this](bool Coche) {
    // The link goes one way: ticking the opening entry ticks the reversals, but unticking it
    // leaves them, and they can be unticked alone afterwards.
    if (Coche) CheckBoxExtournes->setChecked(true);
  });
  // These two boxes are the only ones whose ticks enter the rule, and there only as a pair, so the
  // others need no connection.
  for (QCheckBox* c : {CheckBoxVisaRevision, CheckBoxVisaSupervision})
    connect(c, &QCheckBox::toggled, this, [this](bool) { MajAvertissement(); });
}

// 0 means that the text is not a readable date; callers test for it or pass it on to the rules as
// it is.
TDateTime TFormInitialisationRevision::DateSaisie() const {
  TDateTime d = 0;
  if (!TryStrToDate(EditNouvelleDate->text().toStdString(), d)) return 0;
  return d;
}

int TFormInitialisationRevision::AfficherFeuille() {
  // Must come before the date field is filled: setText raises textChanged, which already runs
  // AppliquerRegles with this right.
  RSUPAutorise = AutoriserFonction("RSUP");
  CheckBoxExtournes->setText(QString::fromStdString("Extournes du " + DateToStr(FinExercice())));
  LabelDateActuelle->setText(QString::fromStdString(DateToStr(DateRevision())));
  // A DateReport above 0 is proposed in place of the current revision date.
  EditNouvelleDate->setText(QString::fromStdString(DateToStr(DateReport > 0 ? DateReport : DateRevision())));
  // Asked only when the dossier has no revision journal and there is one to propose. A refusal
  // writes nothing, and the window opens with an empty journal label.
  if (Trim(JournalRevision()).empty()) {
    if (const std::string j = JournalRevisionPropose(); !j.empty() &&
        KelMessageDlg::Afficher(Format("Voulez-vous utiliser le journal \"%s\" en tant que journal de révision ?", j), mtConfirmation,
                                mbYesNo) == mrYes)
      EcrireJournalRevision(j);
  }
  LabelJournal->setText(QString::fromStdString(JournalRevision()));
  // Ticked only when a lock exists and falls exactly on the current revision date: a lock at
  // 31/12/2023 with a revision date of 31/03/2024 shows as unticked.
  CheckBoxBloquerClient->setChecked(DateBlocageEntreprise() > 0 && DateBlocageEntreprise() == DateRevision());
  GroupBoxIVolta->setVisible(DataModuleBDDCompta().ParIVolta() && !DataModuleBDDCommun().ModeAccesClient());
  // The starting ticks are set again at each opening, so choices from an earlier one do not come
  // back. AppliquerRegles has to follow, to remove the ticks that the proposed date does not
  // allow.
  for (QCheckBox* c : {CheckBoxNotesCompte, CheckBoxNotesCalcul, CheckBoxNotesSynthese, CheckBoxNotesCycle, CheckBoxVisaRevision,
                       CheckBoxVisaSupervision, CheckBoxDAZ})
    c->setChecked(false);
  CheckBoxEcritureANouveau->setChecked(true);
  CheckBoxExtournes->setChecked(true);
  AppliquerRegles();
  EditNouvelleDate->setFocus();
  return ExecuterModal(*this);
}

// Brings the boxes in line with the date typed. It runs at opening and at each change that leaves
// a readable date, so it has to give the same result when repeated.
void TFormInitialisationRevision::AppliquerRegles() {
  const TDateTime d = DateSaisie();
  const TEtatOptionsInitialisation e =
      EtatOptionsInitialisation(DateRevision(), d, DataModuleBDDCommun().ModeAccesClient(), RSUPAutorise, ExisteEcrituresSimulation(),
                                CheckBoxVisaRevision->isChecked() && CheckBoxVisaSupervision->isChecked());
  for (QCheckBox* c : {CheckBoxNotesCompte, CheckBoxNotesCalcul, CheckBoxNotesSynthese, CheckBoxNotesCycle, CheckBoxVisaRevision})
  {
    c->setEnabled(e.Effacement);
    // Greying is not enough: Valider reads isChecked() without looking at the enabled state, so a
    // forbidden option must lose its tick too. An allowed one keeps whatever the user chose.
    if (!e.Effacement) c->setChecked(false);
  }
  CheckBoxVisaSupervision->setEnabled(e.VisaSupervision);
  if (!e.VisaSupervision) CheckBoxVisaSupervision->setChecked(false);
  for (QCheckBox* c : {CheckBoxEcritureANouveau, CheckBoxExtournes}) {
    c->setEnabled(e.Simulation);
    // Unlike the erasing boxes, these two follow the rule both ways: a date that allows simulation
    // ticks them again, even if the user had unticked them before changing the date.
    c->setChecked(e.Simulation);
  }
  CheckBoxDAZ->setEnabled(e.DAZ);
  if (!e.DAZ) CheckBoxDAZ->setChecked(false);
  // The two captions repeat the field's text as typed, so they change along with the date.
  CheckBoxDAZ->setText(QString::fromUtf8("Initialisation des montants des DAZ au ") + EditNouvelleDate->text());
  LabelDateBloquage->setText(QString::fromUtf8("écritures antérieures au ") + EditNouvelleDate->text());
  // Evaluated again rather than taken from e, because the lines above may have unticked the visas
  // that e was worked out from.
  MajAvertissement();
}

// Asks for the full state but uses only the warning. Calling AppliquerRegles from the visa boxes
// instead would tick the simulation boxes again each time a visa is clicked.
void TFormInitialisationRevision::MajAvertissement() {
  const TEtatOptionsInitialisation e =
      EtatOptionsInitialisation(DateRevision(), DateSaisie(), DataModuleBDDCommun().ModeAccesClient(), RSUPAutorise,
                                ExisteEcrituresSimulation(), CheckBoxVisaRevision->isChecked() && CheckBoxVisaSupervision->isChecked());
  LabelAvertissementSimulation->setVisible(e.AvertissementSimulation);
}

void TFormInitialisationRevision::ChercherJournal() {
  std::unique_ptr<TKELQuery> journaux = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE (JNL_NATURE = %d) ORDER BY JNL_CODE", 5));
  if (journaux->IsEmpty()) {
    KelMessageDlg::Afficher("Aucun journal d'OD/Situation n'est défini !", mtWarning, mbOKSeul);
    return;
  }
  // The chooser works on the query itself, so the query is tested again for records before a field
  // is read from it.
  if (!ChoisirEnreg(*journaux, "Sélection", "Code journal", "JNL_CODE", ecUpperCase, 0, true, {{"JNL_LIB", "Libellé"}}) ||
      journaux->IsEmpty())
    return;
  // The query's current record is the user's choice once ChoisirEnreg has returned true.
  EcrireJournalRevision(journaux->FieldByName("JNL_CODE").AsString());
  // The label is read back from the dossier rather than from the query, so it shows the journal
  // now in force.
  LabelJournal->setText(QString::fromStdString(JournalRevision()));
}

void TFormInitialisationRevision::GererJournaux() {
  if (!FenetresSaisie().Disponible(IFenetresSaisie::fsJournal)) return;
  FenetresSaisie().AfficherJournal(JournalRevision());
  // The table pointer can be null, hence the test. The refresh lets the open table show journals
  // added or changed in the window just closed.
  if (TKELTable* journaux = DataModuleBDDCompta().TableJOURNAL()) KELBdd::RafraichirTables({journaux});
}

// Offers to archive the balance of the current revision date before that date is replaced. Nothing
// is asked while the field still shows the current date, or when its archive exists.
void TFormInitialisationRevision::QuitterDate() {
  const TDateTime r = DateRevision();
  if (EditNouvelleDate->text().toStdString() == DateToStr(r) || !ArchiveManquanteDateRevision()) return;
  int j = 0, m = 0, a = 0;
  // Without the CARB right the user is only told that the archive is lacking; the offer to make it
  // needs that right.
  if (!AutoriserFonction("CARB")) {
    DecoderDate(r, j, m, a);
    KelMessageDlg::Afficher(Format("Aucune balance archivée à la date de révision actuelle du %.2d/%.2d/%d n'a été trouvée !", j, m, a),
                            mtWarning, mbOKSeul);
    return;
  }
  DecoderDate(r, j, m, a);
  // The day becomes the last of the month, since the archive offered is made at that day: a
  // revision date of 15/02/2024 gives 29/02/2024 in the question.
  j = DaysInAMonth(a, m);
  if (KelMessageDlg::Afficher(Format("Aucune balance archivée à la date de révision du %.2d/%.2d/%d n'a été trouvée !\r\n\r\nVoulez-vous "
                                     "archiver la balance au dernier jour du mois ?",
                                     j, m, a),
                              mtWarning, mbYesNo) != mrYes)
    return;
  // This list window is not shown here; it is made because the archiving window takes a reference
  // to it. Declared first, it is destroyed last and so outlives its user.
  TFormGestionArchivage liste(this);
  TFormArchivageEnCoursExercice archivage(liste, this);
  // Set before the window is shown, so that it knows from the start where it was called from.
  archivage.AppelDepuisInitRev = true;
  // The result is read only once this call has returned. Any issue other than Termine leaves
  // MettreAJourDosWeb as it was.
  archivage.AfficherFeuille();
  // No second publication when the archive published the dossier already.
  if (archivage.Resultat().Issue == TIssueArchivage::Termine) MettreAJourDosWeb = !archivage.Resultat().Publie;
}

// The work starts only after the date check and the confirmations. Each early return leaves the
// window open with its entries, so the user can correct them and try again.
void TFormInitialisationRevision::Valider() {
  TDateTime d = 0;
  // On acceptance d holds the date that everything below uses. A refusal only moves the focus to
  // the control to correct.
  switch (ControlerNouvelleDate(EditNouvelleDate->text().toStdString(), d)) {
    case TRefusNouvelleDate::Journal: BitBtnRechercheJournal->setFocus(); return;
    case TRefusNouvelleDate::Date: EditNouvelleDate->setFocus(); return;
    case TRefusNouvelleDate::Aucun: break;
  }
  // For information only: the initialisation goes on after the message. The last day of the
  // exercise is left out, even if its month has an archive.
  if (d != FinExercice() && ArchiveExisteMois(d)) {
    int j = 0, m = 0, a = 0;
    DecoderDate(d, j, m, a);
    KelMessageDlg::Afficher(Format("Une balance archivée à la nouvelle date de révision du %.2d/%.2d/%d été trouvée !", j, m, a), mtWarning,
                            mbOKSeul);
  }
  // Greyed options were already unticked by AppliquerRegles, so the boxes can be copied as they
  // stand.
  TOptionsInitialisation o;
  o.NouvelleDate = d;
  o.NotesCompte = CheckBoxNotesCompte->isChecked();
  o.NotesCalcul = CheckBoxNotesCalcul->isChecked();
  o.NotesSynthese = CheckBoxNotesSynthese->isChecked();
  o.NotesCycle = CheckBoxNotesCycle->isChecked();
  o.VisaRevision = CheckBoxVisaRevision->isChecked();
  o.VisaSupervision = CheckBoxVisaSupervision->isChecked();
  o.DAZ = CheckBoxDAZ->isChecked();
  o.SimulationReport = CheckBoxEcritureANouveau->isChecked();
  o.SimulationExtournes = CheckBoxExtournes->isChecked();
  // A lock the window does not show is left as it is.
  if (!GroupBoxIVolta->isHidden()) o.BloquerClient = CheckBoxBloquerClient->isChecked();
  // The DAZ option has its own warning before the general one, worded by whether the new date is
  // past the end of the exercise. Cancelling either stops everything.
  if (o.DAZ && KelMessageDlg::Afficher(MessageInitialisationDAZ(d > FinExercice()), mtWarning, mbOKCancel) != mrOk) return;
  if (KelMessageDlg::Afficher(MessageConfirmationInitialisation(o), mtWarning, mbOKCancel) != mrOk) return;
  // Without the flag the callback stays unset. QuitterDate clears the flag when the archive made
  // from here was published already.
  if (MettreAJourDosWeb)
    o.PublierDossierWeb = [](TDateTime D) { PublierDossierWeb(mpDateRevision, D); };
  TAttente attente("AttenteInitialisationRevision");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  // The options are captured by reference, which holds because Executer runs below, while o is
  // still alive in this call.
  attente.SurTraitement = [&o](TAttente*) { InitialiserRevision(o); };
  try {
    attente.Executer();
  } catch (...) {
    // The failure was reported by the wait window; the window stays open.
    return;
  }
  // Reached only when the work has not thrown. The application title is refreshed first, then
  // accept() ends the modal loop.
  MettreAJourTitreApplication();
  accept();
}

}  // namespace kel
