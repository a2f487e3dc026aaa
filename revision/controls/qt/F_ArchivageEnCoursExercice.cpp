// The balance archiving window (see F_ArchivageEnCoursExercice.h).
#include "revision/controls/qt/F_ArchivageEnCoursExercice.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>
#include <string>

#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "integration/sauvegarde/U_PublicationWeb.h"
#include "revision/controls/qt/F_GestionArchivage.h"
#include "revision/controls/qt/F_InitialisationRevision.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {
// Asks for the month to archive, what to do with the situation entries and a report month, then
// passes the request to ArchiverBalance. AfficherFeuille resets the choices and refills the years
// at each showing before running the window modally. Valider reads the lists back and acts on the
// outcome: a refusal, a stop or a call for another choice keeps the window open, and only Termine
// closes it. Months run from 1 to 12 in TMoisArchivage but from 0 to 11 in the lists; Choisir and
// Lire convert between the two.
const char* const NomsMois[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

// The position in the list is the month: index 0 is Janvier. Choisir and Lire depend on this
// order.
QComboBox* ListeMois(QWidget* Parent) {
  auto* c = new QComboBox(Parent);
  for (const char* m : NomsMois) c->addItem(QString::fromUtf8(m));
  return c;
}
}  // namespace

// The year lists stay empty until AfficherFeuille fills them. ListeArchives is kept by reference
// and must outlive this window.
TFormArchivageEnCoursExercice::TFormArchivageEnCoursExercice(TFormGestionArchivage& ListeArchives, QWidget* Parent)
    : QDialog(Parent), FListeArchives(ListeArchives) {
  setObjectName("FormArchivageEnCoursExercice");
  setWindowTitle("Archivage de la balance");
  auto* racine = new QVBoxLayout(this);
  auto* date = new QGroupBox(" Saisir la date de l'archivage ", this);
  auto* ld = new QHBoxLayout(date);
  ComboBoxMois = ListeMois(date);
  ComboBoxAnnee = new QComboBox(date);
  ld->addWidget(ComboBoxMois);
  ld->addWidget(ComboBoxAnnee);
  racine->addWidget(date);
  auto* gestion = new QGroupBox("Gestion des OD de situation", this);
  auto* lg = new QVBoxLayout(gestion);
  RadioSupprimer = new QRadioButton("Supprimer", gestion);
  RadioExtourner = new QRadioButton("Extourner (sur date d'archivage + 1 jour)", gestion);
  RadioReporter = new QRadioButton("Reporter les écritures", gestion);
  RadioRienFaire = new QRadioButton("Ne rien faire", gestion);
  FGroupe = new QButtonGroup(this);
  int i = 0;
  // The ids 0 to 3 follow this order and Gestion casts them straight to TGestionODSituation, so
  // the order here and the values of that type must change together.
  for (QRadioButton* r : {RadioSupprimer, RadioExtourner, RadioReporter, RadioRienFaire}) {
    lg->addWidget(r);
    FGroupe->addButton(r, i++);
  }
  racine->addWidget(gestion);
  GroupBoxReport = new QGroupBox(QString::fromUtf8(" Date de report d'écritures "), this);
  auto* lr = new QHBoxLayout(GroupBoxReport);
  ComboBoxMoisReport = ListeMois(GroupBoxReport);
  ComboBoxAnneeReport = new QComboBox(GroupBoxReport);
  lr->addWidget(ComboBoxMoisReport);
  lr->addWidget(ComboBoxAnneeReport);
  racine->addWidget(GroupBoxReport);
  LabelImportant = new QLabel(QString::fromUtf8("!!! POINT IMPORTANT !!! \r\nL’option « Supprimer » va effacer \r\nles écritures de la "
                                                "situation. \r\nPensez à imprimer les éditions nécessaires \r\n(journaux, grand-livre, "
                                                "...) "),
                              this);
  racine->addWidget(LabelImportant);
  auto* boutons = new QHBoxLayout;
  BitBtnInfoArch = new QPushButton("&Info. Arch ...", this);
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnFermer = new QPushButton("&Fermer", this);
  boutons->addWidget(BitBtnInfoArch);
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnFermer);
  racine->addLayout(boutons);
  // Bound to Valider and not to accept, since an archiving that does not end well has to leave the
  // window open.
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtnInfoArch, &QPushButton::clicked, this, [this] { FListeArchives.AfficherFeuille(); });
  // idClicked answers the user's clicks only. Code that checks a button itself must call
  // ChangerGestion afterwards.
  connect(FGroupe, &QButtonGroup::idClicked, this, [this](int) { ChangerGestion(); });
  connect(ComboBoxMois, &QComboBox::currentIndexChanged, this, [this](int) {
    // The report month follows the archive month.
    const TMoisArchivage m = Lire(ComboBoxMois, ComboBoxAnnee);
    // December 2024 gives January 2025; May 2024 gives June 2024.
    Choisir(ComboBoxMoisReport, ComboBoxAnneeReport, m.Mois == 12 ? TMoisArchivage{1, m.Annee + 1} : TMoisArchivage{m.Mois + 1, m.Annee});
  });
}

// The year is set before the month because changing the archive month runs the handler that reads
// both lists. A year not in the list leaves the year as it was, while the month is still set.
void TFormArchivageEnCoursExercice::Choisir(QComboBox* Mois, QComboBox* Annee, const TMoisArchivage& Valeur) {
  const int a = Annee->findText(QString::number(Valeur.Annee));
  if (a >= 0) Annee->setCurrentIndex(a);
  Mois->setCurrentIndex(Valeur.Mois - 1);
}

TMoisArchivage TFormArchivageEnCoursExercice::Lire(const QComboBox* Mois, const QComboBox* Annee) {
  return {Mois->currentIndex() + 1, Annee->currentText().toInt()};
}

// checkedId is -1 while no button is checked, as after AfficherFeuille, and that is passed on as
// Aucune.
TGestionODSituation TFormArchivageEnCoursExercice::Gestion() const {
  const int id = FGroupe->checkedId();
  return id < 0 ? TGestionODSituation::Aucune : static_cast<TGestionODSituation>(id);
}

void TFormArchivageEnCoursExercice::ChangerGestion() {
  GroupBoxReport->setEnabled(Gestion() == TGestionODSituation::Reporter);
  LabelImportant->setVisible(Gestion() == TGestionODSituation::Supprimer);
  // The width is kept; the taller size makes room for the warning shown with "Supprimer".
  resize(width(), Gestion() == TGestionODSituation::Supprimer ? 408 : 310);
}

void TFormArchivageEnCoursExercice::Proposer(const TMoisArchivage& Mois) {
  const std::vector<int32_t> annees = AnneesArchivage();
  // A month out of the years offered (or the one year) falls back on the first year.
  Choisir(ComboBoxMois, ComboBoxAnnee, Mois);
  if (annees.size() == 1 || ComboBoxAnnee->findText(QString::number(Mois.Annee)) < 0) ComboBoxAnnee->setCurrentIndex(0);
  // Read back from the lists, as the year may have fallen back. Asked for March 2027 with 2025 and
  // 2026 offered, they show March 2025 and the report month becomes April 2025.
  const TMoisArchivage m = Lire(ComboBoxMois, ComboBoxAnnee);
  Choisir(ComboBoxMoisReport, ComboBoxAnneeReport, m.Mois == 12 ? TMoisArchivage{1, m.Annee + 1} : TMoisArchivage{m.Mois + 1, m.Annee});
}

int TFormArchivageEnCoursExercice::AfficherFeuille() {
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while all are cleared.
  FGroupe->setExclusive(false);
  for (QAbstractButton* b : FGroupe->buttons()) b->setChecked(false);
  FGroupe->setExclusive(true);
  // The window can be shown more than once; without clearing, the years would be listed twice.
  ComboBoxAnnee->clear();
  ComboBoxAnneeReport->clear();
  for (const int32_t a : AnneesArchivage()) {
    ComboBoxAnnee->addItem(QString::number(a));
    ComboBoxAnneeReport->addItem(QString::number(a));
  }
  Choisir(ComboBoxMois, ComboBoxAnnee, MoisArchivagePropose());
  const TMoisArchivage m = Lire(ComboBoxMois, ComboBoxAnnee);
  // Set here as well, because the handler on the month list does not run when the proposed month
  // is already the current one.
  Choisir(ComboBoxMoisReport, ComboBoxAnneeReport, m.Mois == 12 ? TMoisArchivage{1, m.Annee + 1} : TMoisArchivage{m.Mois + 1, m.Annee});
  ChangerGestion();
  return ExecuterModal(*this);
}

void TFormArchivageEnCoursExercice::Valider() {
  TDemandeArchivage d;
  d.Archive = Lire(ComboBoxMois, ComboBoxAnnee);
  d.Gestion = Gestion();
  d.Report = Lire(ComboBoxMoisReport, ComboBoxAnneeReport);
  // Passed as a function, so that ArchiverBalance makes the call and supplies the date.
  d.PublierDossierWeb = [](TDateTime Date) { return PublierDossierWeb(mpDateRevision, Date); };
  try {
    // If this raises, FResultat keeps the former outcome and the window stays open behind the
    // message.
    FResultat = ArchiverBalance(d);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return;
  }
  // A refusal proposes the next month to archive, ChoisirExtourne checks the reversal for the user
  // to confirm with a new "&OK", and Arret only returns to the month list.
  switch (FResultat.Issue) {
    case TIssueArchivage::Refus: Proposer(ProchainMoisArchivage()); return;
    case TIssueArchivage::ChoisirExtourne:
      RadioExtourner->setChecked(true);
      ChangerGestion();
      return;
    case TIssueArchivage::Arret:
      ComboBoxMois->setFocus();
      return;
    case TIssueArchivage::Termine: break;
  }
  // Copied before accept, which goes through done and resets AppelDepuisInitRev. Read afterwards,
  // it would always be false.
  const bool depuisInit = AppelDepuisInitRev;
  accept();
  if (depuisInit) return;
  // Given the parent of this window, which is itself closed by now. Publication is left for the
  // initialisation to do only when the archiving has not done it.
  TFormInitialisationRevision init(parentWidget());
  init.DateReport = FResultat.DateReport;
  init.MettreAJourDosWeb = !FResultat.Publie;
  init.AfficherFeuille();
}

// Both accept and reject come through here, so the flag holds for one showing and the caller sets
// it again before the next.
void TFormArchivageEnCoursExercice::done(int Resultat) {
  AppelDepuisInitRev = false;
  QDialog::done(Resultat);
}

}  // namespace kel
