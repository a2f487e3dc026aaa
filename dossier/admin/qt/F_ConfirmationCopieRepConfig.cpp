// The folder-copy dialog.
#include "dossier/admin/qt/F_ConfirmationCopieRepConfig.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

#include "dossier/U_EnvironnementKEL.h"
#include "dossier/admin/CopieRepertoires.h"
#include "foundation/Conversions.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"

namespace kel {

namespace {

using C = TCopieRepertoiresConfig;

// Strips trailing separators of both kinds but stops at one character: "C:/KEL\/" gives "C:/KEL",
// and a lone "/" stays as it is.
std::string SansSeparateur(std::string Chemin) {
  while (Chemin.size() > 1 && (Chemin.back() == '/' || Chemin.back() == '\\')) Chemin.pop_back();
  return Chemin;
}
// Gives a path exactly one trailing slash whether or not the setting had one, so "D:/Etats" and
// "D:/Etats//" both become "D:/Etats/" before they go to the copy functions.
std::string AvecSeparateur(const std::string& Chemin) { return SansSeparateur(Chemin) + "/"; }

}  // namespace

TFormConfirmationCopieRepConfig::TFormConfirmationCopieRepConfig(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(QString::fromUtf8("Confirmation de copie des répertoires"));
  auto* principal = new QVBoxLayout(this);
  LabelEnvironnement = new QLabel(this);
  LabelQuestion = new QLabel(this);
  CheckProgrammes = new QCheckBox(QString::fromUtf8("Copier le répertoire des programmes"), this);
  CheckEtats = new QCheckBox(QString::fromUtf8("Copier le répertoire des états"), this);
  CheckEtatsPerso = new QCheckBox(QString::fromUtf8("Copier les états personnalisés"), this);
  ComboReference = new QComboBox(this);
  LabelMiseAJour =
      new QLabel(QString::fromUtf8("Vous devez effectuer la dernière mise à jour sur cet environnement pour permettre la copie"), this);
  LabelEtape = new QLabel(this);
  Barre = new QProgressBar(this);
  Barre->setTextVisible(true);
  BtnOui = new QPushButton("&Oui", this);
  BtnNon = new QPushButton("&Non", this);
  principal->addWidget(LabelEnvironnement);
  principal->addWidget(LabelQuestion);
  for (QCheckBox* c : {CheckProgrammes, CheckEtats, CheckEtatsPerso}) {
    c->setChecked(true);
    principal->addWidget(c);
  }
  principal->addWidget(new QLabel(QString::fromUtf8("Environnement de référence"), this));
  principal->addWidget(ComboReference);
  principal->addWidget(LabelMiseAJour);
  principal->addWidget(new QLabel(QString::fromUtf8("Progression de la copie"), this));
  principal->addWidget(LabelEtape);
  principal->addWidget(Barre);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BtnOui);
  boutons->addWidget(BtnNon);
  principal->addLayout(boutons);
  // Unticking the report layouts also unticks the personal ones, which are part of that copy.
  // Ticking the layouts again makes the personal box available but does not restore its tick.
  connect(CheckEtats, &QCheckBox::toggled, this, [this](bool c) {
    CheckEtatsPerso->setEnabled(c);
    if (!c) CheckEtatsPerso->setChecked(false);
  });
  // Qt emits activated for a choice made by the user, not for setCurrentIndex. That is why
  // Preparer calls ChoisirReference itself after selecting the first reference.
  connect(ComboReference, &QComboBox::activated, this, [this](int) {
    const auto it = FListeEnvDisponibles.find(ComboReference->currentText().toStdString());
    if (it != FListeEnvDisponibles.end()) ChoisirReference(it->second);
  });
  connect(BtnOui, &QPushButton::clicked, this, [this] { Confirmer(); });
  connect(BtnNon, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes the three source folders from the chosen environment. If it cannot be read, the message is
// shown and the method returns before touching the folders or the button, so the previous
// reference stays in force.
void TFormConfirmationCopieRepConfig::ChoisirReference(int Numero) {
  TEnvironnementKEL& environnements = EnvironnementsKEL();
  try {
    const TKELEnvironnement e = environnements.RecupererEnvironnement(std::to_string(Numero));
    FRepProgrammeDefaut = SansSeparateur(e.WinProgramme);
    FRepEtatsDefaut = SansSeparateur(e.VedOvavo);
    FRepCommunsDefaut = SansSeparateur(e.WinCommun);
  } catch (const Exception& e) {
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
    return;
  }
  // The Yes button follows the state of the reference: one that is not up to date disables it and
  // shows the explanatory label, so Confirmer cannot be started from the button.
  const bool aJour = C::ReferenceAJour(FRepProgrammeDefaut, FRepEtatsDefaut);
  BtnOui->setEnabled(aJour);
  LabelMiseAJour->setVisible(!aJour);
  adjustSize();
}

void TFormConfirmationCopieRepConfig::Preparer() {
  TEnvironnementKEL& environnements = EnvironnementsKEL();
  ComboReference->clear();
  FListeEnvDisponibles.clear();
  for (const TKELEnvironnement& e : environnements.ListeEnvironnements()) {
    // An unavailable environment cannot serve as a source, and the one being configured is left
    // out because it would be copied onto itself.
    if (e.Libelle == LibelleEnvNonDisponible || e.Libelle == LibelleEnvEnCours) continue;
    int32_t numero = 0;
    if (!TryStrToInt(e.Numero, numero)) continue;
    FListeEnvDisponibles[e.Libelle] = numero;
    ComboReference->addItem(QString::fromStdString(e.Libelle));
  }
  LabelEnvironnement->setText(QString::fromStdString("Environnement en cours : " + LibelleEnvEnCours));
  LabelQuestion->setText(QString::fromStdString(C::Question(EstRepExeACopier, EstRepEtatsACopier)));
  Barre->setRange(0, 100);
  Barre->setValue(0);
  Barre->setFormat("0%");
  // The proposed reference is the default environment. If it cannot be read the label stays empty,
  // and if it is not in the choice the first entry is taken and its number looked up again, so
  // that the combo and the folders read below agree.
  int reference = environnements.ObtenirNumeroEnvParDefaut(true);
  std::string libelle;
  try {
    libelle = environnements.RecupererEnvironnement(std::to_string(reference)).Libelle;
  } catch (const Exception&) {
  }
  const int index = ComboReference->findText(QString::fromStdString(libelle), Qt::MatchExactly);
  if (index >= 0) {
    ComboReference->setCurrentIndex(index);
  } else if (ComboReference->count() > 0) {
    ComboReference->setCurrentIndex(0);
    reference = FListeEnvDisponibles[ComboReference->itemText(0).toStdString()];
  }
  CheckProgrammes->setVisible(EstRepExeACopier);
  CheckEtats->setVisible(EstRepEtatsACopier);
  CheckEtatsPerso->setVisible(EstRepEtatsACopier);
  ChoisirReference(reference);
}

int TFormConfirmationCopieRepConfig::ShowModal() {
  Preparer();
  return exec();
}

// Adds to the position and redraws the bar. The maximum is at least 1 because Qt shows a range of
// 0 to 0 as a busy indicator. With FMaximum 10 and a position of 2.6 the bar stands at 3. Pending
// events are run so the window repaints during the copy, but user input is held back, so a click
// cannot start a second action in the middle.
void TFormConfirmationCopieRepConfig::Avancer(double Pas) {
  FPosition += Pas;
  const int max = std::max(1, static_cast<int>(std::lround(FMaximum)));
  Barre->setRange(0, max);
  Barre->setValue(std::min(max, static_cast<int>(std::lround(FPosition))));
  Barre->setFormat(QString::fromStdString(C::Pourcentage(FPosition, FMaximum)));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormConfirmationCopieRepConfig::Confirmer() {
  // A hidden box keeps the tick it got in the constructor, so its state alone does not mean that
  // the folder was offered. The flag set by the caller has to agree.
  const bool programmes = EstRepExeACopier && CheckProgrammes->isChecked();
  const bool etats = EstRepEtatsACopier && CheckEtats->isChecked();
  if (!CheckProgrammes->isChecked() && !CheckEtats->isChecked()) {
    KelMessageDlg::Afficher("Veuillez sélectionner un répertoire à copier", mtWarning, mbOKSeul);
    return;
  }
  if (!KELSysteme::EstExecutionMSIX()) {
    for (QWidget* w : std::initializer_list<QWidget*>{CheckProgrammes, CheckEtats, CheckEtatsPerso, ComboReference, BtnOui, BtnNon})
      w->setEnabled(false);
    const std::string progSource = AvecSeparateur(FRepProgrammeDefaut), progDest = AvecSeparateur(RepProgrammeDest);
    const std::string etatsSource = AvecSeparateur(FRepEtatsDefaut), etatsDest = AvecSeparateur(RepEtatsDest);
    const bool perso = CheckEtatsPerso->isChecked();
    // The work is done in two passes: the chosen folders are first counted into one total, then
    // copied with that same total and its weights. Counting and copying must branch on the same
    // values of programmes, etats and perso, or the bar would not match the files copied.
    C::TCompte compte;
    if (programmes) C::CompterLivraison(progSource, compte);
    if (etats) {
      if (perso)
        C::CompterPersonnalise(etatsSource, FRepCommunsDefaut, EstConfigAccess, compte);
      else
        C::CompterLivraison(etatsSource, compte);
    }
    FPosition = 0;
    FMaximum = compte.Fichiers;
    Avancer(0);
    const auto avancer = [this](double Pas) { Avancer(Pas); };
    // With nothing counted both copies are passed over and the dialog goes straight to its end.
    if (compte.Fichiers != 0) {
      if (programmes) {
        LabelEtape->setText(QString::fromUtf8("Copie du répertoire des programmes"));
        C::CopierLivraison(progSource, progDest, compte.Poids(), avancer);
      }
      if (etats) {
        LabelEtape->setText(QString::fromUtf8("Copie du répertoire des états"));
        if (perso)
          C::CopierPersonnalise(etatsSource, etatsDest, compte.Poids(), FRepCommunsDefaut, RepCommunsDest, EstConfigAccess, avancer);
        else
          C::CopierLivraison(etatsSource, etatsDest, compte.Poids(), avancer);
      }
    }
  }
  // The bar is set to exactly 100 here, whatever the sum of the rounded steps came to.
  LabelEtape->setText(QString::fromUtf8("Copie terminée"));
  Barre->setRange(0, 100);
  Barre->setValue(100);
  Barre->setFormat("100%");
  KelMessageDlg::Afficher(C::MessageTermine, mtInformation, mbOKSeul);
  accept();
}

}  // namespace kel
