// The entries of the accounts kept inclusive of tax (see F_GenEcrCptTenusTTC.h).
#include "vat/qt/F_GenEcrCptTenusTTC.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormErreurs.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/EcrituresRegularisationTVA.h"
#include "ui/qt/BoutonFiche.h"
#include "vat/qt/EditionsPreparationTVA.h"

namespace kel {

// Asks for a period and two options, then generates the entries of the accounts kept inclusive of
// tax. BitBtnOKClick validates the two dates and AttenteComptesTTCSurTraitement does the rest in
// order: check, search and preparation behind a wait window, error list, preview, transfer,
// marking of the source entries. A refusal or failure at one step ends the run before anything is
// transferred. Previsualiser and AfficherErreurs are replaceable functions, set here to the
// interactive versions.
TFormGenEcrCptTenusTTC::TFormGenEcrCptTenusTTC(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGenEcrCptTenusTTC");
  setWindowTitle(QString::fromUtf8("Comptes tenus en TTC"));
  Previsualiser = [](TGenererEcritureAssistant& G) { G.Previsualiser(); };
  // Returns true when the user accepts the list with OK, which lets the generation go on; closing
  // it otherwise abandons the run.
  AfficherErreurs = [this](const std::vector<std::string>& Lignes) {
    TFormErreursGen erreurs(this);
    for (const std::string& l : Lignes) erreurs.Liste().Ajouter(l);
    erreurs.AfficherLignes();
    return ExecuterModal(erreurs) == mrOk;
  };
  LabelDebut = new QLabel(QString::fromUtf8("Rechercher du"), this);
  LabelFin = new QLabel(QString::fromUtf8("jusqu'au"), this);
  MaskEditDateDeb = ZoneMoisAnneeEditionTVA(this, "MaskEditDateDeb");
  MaskEditDateFin = ZoneMoisAnneeEditionTVA(this, "MaskEditDateFin");
  CheckBoxCentraliser = new QCheckBox(QString::fromUtf8("&Centraliser les écritures"), this);
  CheckBoxCentraliser->setObjectName("CheckBoxCentraliser");
  CheckBoxJourEcr = new QCheckBox(QString::fromUtf8("&Comptabiliser au jour de l'écriture"), this);
  CheckBoxJourEcr->setObjectName("CheckBoxJourEcr");
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  BitBtnFermer = BoutonFiche(this, "BitBtnFermer", "&Fermer");
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(GrillePeriodeEditionTVA(LabelDebut, MaskEditDateDeb, LabelFin, MaskEditDateFin));
  principal->addWidget(CheckBoxCentraliser);
  principal->addWidget(CheckBoxJourEcr);
  principal->addLayout(RangeeValidationEditionTVA(*this, BitBtnOK, BitBtnFermer, [this] { BitBtnOKClick(); }));
  // clicked is emitted for user actions and not for setChecked, so the handler does not run when
  // code changes the box.
  connect(CheckBoxCentraliser, &QCheckBox::clicked, this, [this] { CheckBoxCentraliserClick(); });
  ApresCreation();
}

void TFormGenEcrCptTenusTTC::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FormShow();
}

void TFormGenEcrCptTenusTTC::FormShow() { CheckBoxJourEcr->setChecked(false); }

// The two options exclude each other. The second box is unchecked on every click and enabled only
// while centralising is off, so a value ticked earlier cannot remain behind a disabled box.
void TFormGenEcrCptTenusTTC::CheckBoxCentraliserClick() {
  CheckBoxJourEcr->setChecked(false);
  CheckBoxJourEcr->setEnabled(!CheckBoxCentraliser->isChecked());
}

void TFormGenEcrCptTenusTTC::BitBtnOKClick() {
  // m and a are discarded: the parsing serves only to validate both fields, which are read again
  // when the work starts.
  int32_t m = 0, a = 0;
  if (!LireMoisAnneeTVA(MaskEditDateDeb->text().toStdString(), m, a) ||
      !LireMoisAnneeTVA(MaskEditDateFin->text().toStdString(), m, a)) {
    KelMessageDlg::Afficher("Une des dates indiquée est incorrecte !", mtWarning, mbOKSeul);
    return;
  }
  AttenteComptesTTCSurTraitement();
}

// Expects both dates to have been validated by BitBtnOKClick, as the results of the two readings
// are not tested here.
void TFormGenEcrCptTenusTTC::AttenteComptesTTCSurTraitement() {
  TEcrituresComptesTTC ecritures;
  LireMoisAnneeTVA(MaskEditDateDeb->text().toStdString(), ecritures.MoisDebut, ecritures.AnneeDebut);
  LireMoisAnneeTVA(MaskEditDateFin->text().toStdString(), ecritures.MoisFin, ecritures.AnneeFin);
  const TEnregParamTVADossier dossier = LireParamTVADossier();
  ecritures.Journal = Trim(dossier.JNL_CODE);
  ecritures.Racines = ObtenirParamTVA("TP_RAC_TTC", dossier, LireParamTVACommun());
  ecritures.Centraliser = CheckBoxCentraliser->isChecked();
  ecritures.JourEcriture = CheckBoxJourEcr->isChecked();
  // An empty text means accepted; otherwise it is the message to show, and no search is started.
  const std::string refus = ecritures.Controler();
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  TGenererEcritureAssistant generateur;
  // These two variables carry the outcome out of the wait function, so that the messages appear
  // after Executer has returned and not from inside the processing.
  bool aucune = false;
  std::string erreur;
  TAttente attente("AttenteComptesTTC");
  attente.SetTitre("Recherche des écritures en TTC...");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente* Sender) {
    const int32_t lignes = ecritures.Selectionner();
    aucune = lignes == 0;
    if (aucune) return;
    // Selectionner's count sets the upper bound of the progress display, when there is a wait
    // object to show it.
    if (Sender != nullptr) Sender->SetValeurMax(lignes);
    try {
      ecritures.Preparer(generateur, Sender);
    } catch (const EGestion& e) {
      erreur = e.what();
    }
  };
  attente.Executer();
  if (aucune) {
    KelMessageDlg::Afficher("Aucune écriture trouvée pour les comptes tenus en TTC paramétrés !", mtInformation, mbOKSeul);
    return;
  }
  if (!erreur.empty()) {
    KelMessageDlg::Afficher(erreur, mtError, mbOKSeul);
    return;
  }
  // With no AfficherErreurs set, the listed errors do not stop the run.
  if (!ecritures.Erreurs.empty() && AfficherErreurs && !AfficherErreurs(ecritures.Erreurs)) return;
  if (Previsualiser) Previsualiser(generateur);
  // The source entries are marked only once the transfer has succeeded. Marked earlier, they would
  // keep the mark even if the transfer did not go through.
  if (generateur.Transfert()) MarquerEcrituresSourcesTVA(ecritures.Marquages);
}

}  // namespace kel
