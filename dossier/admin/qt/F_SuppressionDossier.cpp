// The dossier deletion dialog (see F_SuppressionDossier.h).
#include "dossier/admin/qt/F_SuppressionDossier.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QVBoxLayout>

#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {

// Asks the user to confirm a deletion by typing a word and, when the dossier also holds another
// application's data, to choose what becomes of that data. Preparer must run before the dialog is
// executed: it looks for such data and shows or hides the choice panel accordingly. Each edit or
// radio change leads to Actualiser, which decides whether the deletion button is enabled. Retour
// then turns the modal result and the panel's state into the answer, and the static methods supply
// this dialog and a password prompt as callbacks to the deletion routine.
TFormSuppressionDossier::TFormSuppressionDossier(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSuppressionDossier");
  setWindowTitle("Suppression de dossier");
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(new QLabel("ATTENTION", this));
  principal->addWidget(new QLabel(QString::fromUtf8("Pour confirmer la suppression définitive du dossier, saisissez OUI dans la "
                                                    "zone ci-dessous. et cliquez sur le bouton Suppression"),
                                  this));
  EditConfirmation = new QLineEdit("NON", this);
  EditConfirmation->setObjectName("EditConfirmation");
  EditConfirmation->setMaxLength(3);
  principal->addWidget(EditConfirmation);
  principal->addWidget(new QLabel("ATTENTION, CETTE MANIPULATION EST IRREVERSIBLE !", this));
  PanelPortee = new QGroupBox(QString::fromUtf8("Que souhaitez-vous faire de ces données ?"), this);
  auto* portee = new QVBoxLayout(PanelPortee);
  LabelPortee = new QLabel(PanelPortee);
  LabelPortee->setWordWrap(true);
  portee->addWidget(LabelPortee);
  auto* choix = new QHBoxLayout;
  // Neither button starts checked, so the user has to make the choice; sharing PanelPortee as
  // parent makes the two exclusive.
  RadioConserver = new QRadioButton(QString::fromUtf8("Conserver ces données"), PanelPortee);
  RadioSupprimer = new QRadioButton(QString::fromUtf8("Supprimer ces données"), PanelPortee);
  choix->addWidget(RadioConserver);
  choix->addWidget(RadioSupprimer);
  portee->addLayout(choix);
  principal->addWidget(PanelPortee);
  BtnSuppression = new QPushButton("Suppression", this);
  BtnAnnuler = new QPushButton("Annuler", this);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BtnSuppression);
  boutons->addWidget(BtnAnnuler);
  principal->addLayout(boutons);
  // Typed letters become capitals as they come.
  connect(EditConfirmation, &QLineEdit::textEdited, this, [this](const QString& t) {
    // The text is corrected before Actualiser reads it, so typing "oui" is judged as "OUI".
    // setText does not emit textEdited, so there is no second pass, and the cursor is restored
    // because setText sends it to the end.
    if (t != t.toUpper()) {
      const int curseur = EditConfirmation->cursorPosition();
      EditConfirmation->setText(t.toUpper());
      EditConfirmation->setCursorPosition(curseur);
    }
    Actualiser();
  });
  connect(RadioConserver, &QRadioButton::toggled, this, [this] { Actualiser(); });
  connect(RadioSupprimer, &QRadioButton::toggled, this, [this] { Actualiser(); });
  connect(BtnSuppression, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
  // textEdited fires only for user edits, so the button's state for the initial "NON" has to be
  // set here.
  Actualiser();
}

void TFormSuppressionDossier::Preparer(const std::string& CodeDos) {
  FCodeDos = CodeDos;
  FDonneesAutreAppli =
      DonneesAutreAppli(KELDossier::ObtenirApplisDepuisCodeDos(CodeCabinetEnCours(), CodeDos), AppliEnCours());
  setWindowTitle(QString::fromStdString("Suppression du dossier " + NomRepertoireDossier(CodeCabinetEnCours(), CodeDos)));
  // The panel's hidden state is more than display: Actualiser and Retour both read it to know
  // whether a choice is expected.
  PanelPortee->setVisible(FDonneesAutreAppli.has_value());
  if (FDonneesAutreAppli)
    LabelPortee->setText(QString::fromStdString(
        Format("Le dossier que vous souhaitez supprimer présente également des données %s, que souhaitez-vous en faire ?",
               LibelleDonneesAutreAppli(*FDonneesAutreAppli).c_str())));
  // The panel and its wrapped text change the height needed, so the window is resized once both
  // are settled.
  adjustSize();
  Actualiser();
}

void TFormSuppressionDossier::Actualiser() {
  // isHidden is used rather than isVisible because Preparer calls this before the dialog is on
  // screen, when isVisible would be false even for a panel due to be shown.
  BtnSuppression->setEnabled(SuppressionAutorisee(EditConfirmation->text().toStdString(), !PanelPortee->isHidden(),
                                                  RadioConserver->isChecked() || RadioSupprimer->isChecked()));
}

TSuppressionDossierRetour TFormSuppressionDossier::Retour(int Resultat) const {
  // Any result other than mrOk counts as abandonment, including a window closed without using
  // either button.
  if (Resultat != mrOk) return sdrSupprAbandonnee;
  // The dialog is already closed here, so isVisible would lose the choice. With mrOk, a shown
  // panel and RadioConserver checked, the answer is sdrSupprDonneesAppli; with RadioSupprimer, or
  // with the panel hidden, it is sdrSupprDossier.
  return !PanelPortee->isHidden() && RadioConserver->isChecked() ? sdrSupprDonneesAppli : sdrSupprDossier;
}

TSuppressionDossierRetour TFormSuppressionDossier::DemanderConfirmationSuppression(const std::string& CodeDos) {
  TFormSuppressionDossier f;
  f.Preparer(CodeDos);
  // exec finishes before Retour's body runs, so the controls are read in their final state, while
  // the local dialog still exists.
  return f.Retour(f.exec());
}

TIssueSuppressionDossier TFormSuppressionDossier::SupprimerDossier(const std::string& CodeCab, const std::string& CodeDos,
                                                                   bool DossierReference) {
  // The deletion itself is left to this routine; the two static methods are passed so that it can
  // put its questions through Qt windows.
  return SupprimerDossierDepuisFiche(CodeCab, CodeDos, DossierReference, &DemanderConfirmationSuppression, &SaisirMotDePasse);
}

bool TFormSuppressionDossier::SaisirMotDePasse(const std::string& Titre, const std::string& Invite, std::string& MotDePasse) {
  QInputDialog boite(QApplication::activeWindow());
  boite.setObjectName("SaisieMotDePasseDossier");
  boite.setWindowTitle(QString::fromStdString(Titre));
  boite.setLabelText(QString::fromStdString(Invite));
  boite.setTextEchoMode(QLineEdit::Password);
  boite.setInputMode(QInputDialog::TextInput);
  // On cancel MotDePasse keeps the caller's value. Accepting an empty entry still returns true,
  // with an empty string, so the caller must test the return value and not the text to detect a
  // cancel.
  if (boite.exec() != QDialog::Accepted) return false;
  MotDePasse = boite.textValue().toStdString();
  return true;
}

}  // namespace kel
