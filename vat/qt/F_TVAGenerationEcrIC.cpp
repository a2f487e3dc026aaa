// The self-assessed VAT entries window (see F_TVAGenerationEcrIC.h).
#include "vat/qt/F_TVAGenerationEcrIC.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/EcrituresRegularisationTVA.h"
#include "ui/qt/BoutonFiche.h"
#include "vat/qt/EditionsPreparationTVA.h"

namespace kel {

// Asks for a span of months and generates the self-assessed VAT entries for it. The caller sets
// FMM and FAn beforehand, and each showing proposes the dates from them through FormShow.
// BitBtnOKClick then checks the input, selects the source lines, prepares the entries in a local
// generator behind a wait window and shows the refused lines and the preview. Source entries are
// marked only when the generator reports a transfer, so leaving the preview without generating
// marks nothing.
TFormTVAGenerationEcrIC::TFormTVAGenerationEcrIC(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTVAGenerationEcrIC");
  setWindowTitle(QString::fromUtf8("Ecriture TVA autoliquidation"));
  // Both hooks start with a working default and can be replaced or emptied from outside;
  // BitBtnOKClick tests each one before calling it.
  Previsualiser = [](TGenererEcritureAssistant& G) { G.Previsualiser(); };
  AfficherErreurs = [](const std::vector<std::string>& Lignes) {
    TFormIntErreurs erreurs;
    for (const std::string& l : Lignes) erreurs.Liste().Ajouter(l);
    erreurs.AfficherModal();
  };
  LabelDebut = new QLabel(QString::fromUtf8("Rechercher les écritures du"), this);
  LabelFin = new QLabel(QString::fromUtf8("jusqu'au"), this);
  MaskEditMoisAnneeDeb = ZoneMoisAnneeEditionTVA(this, "MaskEditMoisAnneeDeb");
  MaskEditMoisAnneeFin = ZoneMoisAnneeEditionTVA(this, "MaskEditMoisAnneeFin");
  CheckBoxCentraliserMois = new QCheckBox(QString::fromUtf8("Centralisée par mois"), this);
  CheckBoxCentraliserMois->setObjectName("CheckBoxCentraliserMois");
  CheckBoxCentraliserMois->setToolTip(QString::fromUtf8(
      "Attention, le changement de méthode en cours d’exercice (en cochant ou décochant centralisée par mois) n’est pas "
      "à faire sans penser aux conséquences.\r\nSi vous changez de méthode en cours d’exercice, vous devrez refaire les "
      "écritures depuis le début de votre exercice."));
  BitBtnOK = new QPushButton("&Ok", this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  BitBtnAnnuler = BoutonFiche(this, "BitBtnAnnuler", "&Fermer");
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(GrillePeriodeEditionTVA(LabelDebut, MaskEditMoisAnneeDeb, LabelFin, MaskEditMoisAnneeFin));
  principal->addWidget(CheckBoxCentraliserMois);
  principal->addLayout(RangeeValidationEditionTVA(*this, BitBtnOK, BitBtnAnnuler, [this] { BitBtnOKClick(); }));
  ApresCreation();
}

void TFormTVAGenerationEcrIC::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FormShow();
}

void TFormTVAGenerationEcrIC::FormShow() {
  MaskEditMoisAnneeFin->setText(QString::fromStdString(Format("%.2d/%.4d", FMM, FAn)));
  // Without a usable month and year no start can be worked out, and EncodeDate needs a real month.
  // The start field then keeps its content.
  if (FMM < 1 || FMM > 12 || FAn == 0) return;
  const TDateTime d = EncodeDate(FAn, FMM, 1);
  int a = 0, m = 0, j = 0;
  // For an exercise from 01/01/2024 to 31/12/2024, an end of 05/2024 proposes 01/2024 as the
  // start. An end of 02/2025 lies after it and proposes 01/2025, the month of the day following
  // the close. An end of 11/2023 lies before it and leaves the start field alone.
  if (DebutExercice() <= d && d <= FinExercice()) {
    DecodeDate(DebutExercice(), a, m, j);
  } else if (d > FinExercice()) {
    DecodeDate(FinExercice() + 1, a, m, j);
  } else {
    return;
  }
  MaskEditMoisAnneeDeb->setText(QString::fromStdString(Format("%.2d/%.4d", m, a)));
}

void TFormTVAGenerationEcrIC::BitBtnOKClick() {
  CodeJnl = Trim(LireParamTVADossier().JNL_CODE);
  TEcrituresAutoliquidationTVA ecritures;
  // Start, then end: the first field that cannot be read gets the focus and stops the run, before
  // the journal is looked at.
  for (QLineEdit* e : {MaskEditMoisAnneeDeb, MaskEditMoisAnneeFin}) {
    int32_t mois = 0, annee = 0;
    if (!LireMoisAnneeTVA(e->text().toStdString(), mois, annee)) {
      KelMessageDlg::Afficher("Veuillez saisir une date correcte (MM/AAAA) !", mtWarning, mbOKSeul);
      e->setFocus();
      return;
    }
    if (e == MaskEditMoisAnneeDeb) {
      ecritures.MoisDebut = mois;
      ecritures.AnneeDebut = annee;
    } else {
      ecritures.MoisFin = mois;
      ecritures.AnneeFin = annee;
    }
  }
  if (CodeJnl.empty()) {
    KelMessageDlg::Afficher("Veuillez paramètrer un code journal !", mtWarning, mbOKSeul);
    // The journal is a dossier setting that cannot be entered here, so the window closes, whereas
    // the other refusals leave it open.
    done(mrCancel);
    return;
  }
  ecritures.Journal = CodeJnl;
  ecritures.CentraliserMois = CheckBoxCentraliserMois->isChecked();
  const int32_t lignes = ecritures.Selectionner();
  if (lignes == 0) {
    KelMessageDlg::Afficher("Aucune donnée à traiter !", mtInformation, mbOKSeul);
    return;
  }
  TGenererEcritureAssistant generateur;
  TAttente attente("Attente");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SetValeurMax(lignes);
  std::string erreur;
  // A business error is caught inside the callback and kept as text, so it is displayed after the
  // wait window has finished; a non-empty text ends the run before the preview.
  attente.SurTraitement = [&](TAttente* Sender) {
    try {
      ecritures.Preparer(generateur, Sender);
    } catch (const EGestion& e) {
      erreur = e.what();
    }
  };
  attente.Executer();
  if (!erreur.empty()) {
    KelMessageDlg::Afficher(erreur, mtError, mbOKSeul);
    return;
  }
  // Refused lines are only listed: the entries that could be prepared still go on to the preview.
  if (!ecritures.Erreurs.empty() && AfficherErreurs) AfficherErreurs(ecritures.Erreurs);
  if (Previsualiser) Previsualiser(generateur);
  // Marking has to follow the transfer; done earlier, it would flag source entries whose VAT
  // entries were never stored.
  if (generateur.Transfert()) MarquerEcrituresSourcesTVA(ecritures.Marquages);
}

}  // namespace kel
