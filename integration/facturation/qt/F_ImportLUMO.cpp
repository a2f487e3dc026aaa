// The invoicing import window (see F_ImportLUMO.h).
#include "integration/facturation/qt/F_ImportLUMO.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/TFormErreurs.h"
#include "integration/facturation/qt/F_VisuEcrImportQuibClient.h"

namespace kel {

// Puts the import's options on screen and runs the import through a TImportLUMO that it owns. The
// inputs start mostly from that object's values and are copied back by VersLogique, before the
// import and again on destruction. The logic opens no window itself: three callbacks set here give
// it the preview, the error list and the wait window. They capture this window and are held by the
// object it owns, so they do not outlive it.
TFormImportLUMO::TFormImportLUMO(QWidget* Parent) : TFicheMacro(Parent), Logique(std::make_unique<TImportLUMO>()) {
  setObjectName("FormImportLUMO");
  setWindowTitle("Interface QUIB-Client/QuibFact ");
  EditFicEmet = new QLineEdit(QString::fromStdString(Logique->EditFicEmet), this);
  ButtonChoixFichier = new QPushButton("...", this);
  CheckBoxEffacer = new QCheckBox("Effacer le fichier d'interface", this);
  CheckBoxEffacer->setChecked(Logique->CheckBoxEffacer);
  EditLibDef = new QLineEdit(QString::fromStdString(Logique->EditLibDef), this);
  EditCodePrel = new QLineEdit(QString::fromStdString(Logique->EditCodePrel), this);
  // Set after the text, so a longer initial code is cut to three characters too.
  EditCodePrel->setMaxLength(3);
  EditCodeLcr = new QLineEdit(QString::fromStdString(Logique->EditCodeLcr), this);
  EditCodeLcr->setMaxLength(3);
  CheckBoxRuptAutoEcrCptTier = new QCheckBox("Par rupture automatique des écritures par compte de tiers", this);
  CheckBoxRuptAutoEcrCptTier->setChecked(Logique->CheckBoxRuptAutoEcrCptTier);
  CheckBoxRuptAutoEcrCptTier->setToolTip("En mode pièce, effectue une rupture pour chaque client et fournisseur.");
  auto* mode = new QGroupBox(" Mode d'intégration ", this);
  RadioEcrituresTiers = new QRadioButton("Ecritures + Tiers", mode);
  RadioTiersUniquement = new QRadioButton("Tiers uniquement", mode);
  // The mode starts on entries and customers each time, whatever Logique holds. The shared parent
  // group makes the two buttons exclusive.
  RadioEcrituresTiers->setChecked(true);
  auto* lm = new QVBoxLayout(mode);
  lm->addWidget(RadioEcrituresTiers);
  lm->addWidget(RadioTiersUniquement);
  CheckBoxVisuEcr = new QCheckBox("Visualisation des écritures à intégrer", this);
  BoutonProcedureImport = new TBoutonProcedure("Procédure", this);
  BoutonProcedureImport->setObjectName("BoutonProcedureImport");
  BoutonProcedureImport->SetInfos(TImportLUMO::TexteProcedure());
  ButtonOk = new QPushButton("&Ok", this);
  ButtonFermer = new QPushButton("&Fermer", this);

  auto* grille = new QGridLayout;
  grille->addWidget(new QLabel("Fichier à importer", this), 0, 0);
  grille->addWidget(EditFicEmet, 0, 1);
  grille->addWidget(ButtonChoixFichier, 0, 2);
  grille->addWidget(CheckBoxEffacer, 1, 1);
  grille->addWidget(new QLabel("Libellé par défaut", this), 2, 0);
  grille->addWidget(EditLibDef, 2, 1);
  grille->addWidget(new QLabel("Code prélèvement", this), 3, 0);
  grille->addWidget(EditCodePrel, 3, 1);
  grille->addWidget(new QLabel("Code LCR", this), 4, 0);
  grille->addWidget(EditCodeLcr, 4, 1);
  grille->addWidget(CheckBoxRuptAutoEcrCptTier, 5, 1);
  grille->addWidget(mode, 6, 1);
  grille->addWidget(CheckBoxVisuEcr, 7, 1);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BoutonProcedureImport);
  boutons->addStretch();
  boutons->addWidget(ButtonOk);
  boutons->addWidget(ButtonFermer);
  auto* l = new QVBoxLayout(this);
  l->addLayout(grille);
  l->addLayout(boutons);

  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  connect(ButtonFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(ButtonChoixFichier, &QPushButton::clicked, this, [this] { ChoisirFichier(); });

  // The preview works directly on the import's table. With FRecupAuto false, its acceptance asks
  // the question but does not read the journals' block dates. The modal result goes back to the
  // import as its answer.
  Logique->AfficherApercu = [this](TImportLUMO& I) {
    TFormVisuEcrImportQuibClient apercu(I.Apercu, this);
    apercu.Logique.FRecupAuto = false;
    return ExecuterModal(apercu);
  };
  Logique->AfficherErreurs = [this] {
    TFormErreurs erreurs(this);
    for (const std::string& ligne : Logique->ListeErreurs.Lignes()) erreurs.Liste().Ajouter(ligne);
    erreurs.AfficherFeuille();
  };
  Logique->SousAttente = [this](const std::string& Titre, const std::function<void()>& Travail) {
    // The title alone tells the two jobs apart: "Patientez" is the building of the preview, and
    // another title is taken as the conversion, which has the progress bar. Changing that title in
    // the logic means changing it here.
    const bool conversion = Titre != "Patientez";
    TAttente attente(conversion ? "AttenteCreationIn" : "AttenteCreationVisu");
    attente.SetTitre(Titre);
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [&](TAttente*) {
      // The conversion's bar: the export's line count, one step per line read.
      struct TBarre {
        TImportLUMO& Logique;
        // Progression refers to the local attente, so it must be removed when the work ends. Doing
        // it in a destructor covers the case where Travail throws; otherwise a later call would
        // reach a destroyed window.
        ~TBarre() { Logique.Progression = nullptr; }
      } barre{*Logique};
      if (conversion)
        Logique->Progression = [&attente](int32_t Position, int32_t Maximum) {
          // The maximum is passed on only when it differs, so the usual step just moves the
          // position.
          if (attente.ValeurMax() != Maximum) attente.SetValeurMax(Maximum);
          attente.SetPosition(Position);
        };
      Travail();
    };
    attente.Executer();
  };
  ApresCreation();
}

TFormImportLUMO::~TFormImportLUMO() {
  // Must be done in this body, because the input widgets are children that the base class destroys
  // afterwards. It runs after a plain close as well, so Logique has the last values typed when it
  // is destroyed.
  VersLogique();
  Logique.reset();
}

// Copies one way, from the widgets to the logic, and overwrites what was there. An input added to
// the window needs its line here, or the import keeps the old value.
void TFormImportLUMO::VersLogique() {
  TImportLUMO& l = *Logique;
  l.EditFicEmet = EditFicEmet->text().toStdString();
  l.CheckBoxEffacer = CheckBoxEffacer->isChecked();
  l.EditLibDef = EditLibDef->text().toStdString();
  l.EditCodePrel = EditCodePrel->text().toStdString();
  l.EditCodeLcr = EditCodeLcr->text().toStdString();
  l.CheckBoxRuptAutoEcrCptTier = CheckBoxRuptAutoEcrCptTier->isChecked();
  l.RadioGroupModeInt = RadioTiersUniquement->isChecked() ? 1 : 0;
  l.CheckBoxVisuEcr = CheckBoxVisuEcr->isChecked();
}

// Hands the inputs over, runs the import and closes the window only when it gives an answer other
// than mrNone. After an exception the window stays open, so the user can correct an input and try
// again.
void TFormImportLUMO::ButtonOkClick() {
  VersLogique();
  int resultat = mrNone;
  try {
    resultat = Logique->ButtonOkClick();
  } catch (const EAbort&) {
    // The wait window reported the failure already; the window stays open.
    return;
  } catch (const std::exception& e) {
    // Reached by failures that were not reported yet, unlike the abort above, which returns
    // without a second message.
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    return;
  }
  if (resultat != mrNone) done(resultat);
}

void TFormImportLUMO::ChoisirFichier() {
  // The dialog opens in the folder of the path now in the field. Cancelling it returns an empty
  // name, and the field then keeps its text.
  const QString dossier = QString::fromStdString(std::filesystem::path(EditFicEmet->text().toStdString()).parent_path().string());
  const QString fichier = QFileDialog::getOpenFileName(this, QString(), dossier, "Fichier Transfert (*.trs)");
  if (!fichier.isEmpty()) EditFicEmet->setText(fichier);
}

}  // namespace kel
