/*
 * Asks for the correspondent and the validation date, then generates the EDI declaration from the
 * return opened by the caller. Each showing refills the fields from the firm and dossier records
 * and clears the support key's flag. Generer then goes through the checks in order, runs the
 * generation under a wait window and reports either the errors or the success. FDas2 is held by
 * reference, so the return must outlive the window.
 */
#include "yearend/fees/qt/F_AsDas2EDI.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"
#include "yearend/fees/Das2.h"
#include "yearend/fees/DeclarationDAS2.h"

namespace kel {

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }

// Keeps the ASCII digits and drops the rest, so "01.02 03" gives "010203" and a text without
// digits gives an empty string. It is used both to fill the phone field, whose mask takes digits,
// and to read it back.
std::string Chiffres(const std::string& S) {
  std::string r;
  for (char c : S)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

}  // namespace

TFormAsDas2EDI::TFormAsDas2EDI(const TDas2& Das2, QWidget* Parent) : TFicheBDD(Parent), FDas2(Das2) {
  setObjectName("FormAsDas2EDI");
  setWindowTitle(QString::fromUtf8("Génération DAS2 EDI"));
  auto* principal = new QVBoxLayout(this);
  GroupBoxCorrespondant = new QGroupBox(QString::fromUtf8("Correspondant en charge du dossier"), this);
  auto* fc = new QFormLayout(GroupBoxCorrespondant);
  const auto champ = [this](const char* Nom) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    return e;
  };
  EditNom = champ("EditNom");
  MaskEditTel = champ("MaskEditTel");
  MaskEditTel->setInputMask("9999999999;_");
  EditCourriel = champ("EditCourriel");
  EditSIRENCabinet = champ("EditSIRENCabinet");
  fc->addRow("Nom", EditNom);
  fc->addRow(QString::fromUtf8("Téléphone "), MaskEditTel);
  fc->addRow("EMail", EditCourriel);
  fc->addRow("SIREN du cabinet", EditSIRENCabinet);
  principal->addWidget(GroupBoxCorrespondant);
  auto* gd = new QGroupBox(QString::fromUtf8("Date de validation"), this);
  auto* fd = new QFormLayout(gd);
  MaskEditDatDec = champ("MaskEditDatDec");
  MaskEditDatDec->setInputMask("99/99/9999;_");
  fd->addRow("Date", MaskEditDatDec);
  principal->addWidget(gd);
  LabelAccesFicheTechnique = new QLabel(QString::fromUtf8("<a href=\"fiche\">Accéder à la fiche de synthèse</a>"), this);
  LabelAccesFicheTechnique->setObjectName("LabelAccesFicheTechnique");
  principal->addWidget(LabelAccesFicheTechnique);
  // The link's target is a mere marker: QLabel emits linkActivated for it, and the handler opens
  // the document.
  connect(LabelAccesFicheTechnique, &QLabel::linkActivated, this, [] { OuvrirApercuDocumentPublic("LEDGORA_ENVOI EDI PART DAS2.PDF"); });
  BitBtnOK = new QPushButton(QString::fromUtf8("&Générer"), this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  // In a Qt dialog push buttons are auto-default, so Enter in a field would press one of them.
  // Turning it off means a generation starts from a deliberate press.
  for (QPushButton* b : {BitBtnOK, BitBtnFermer}) b->setAutoDefault(false);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  // The exceptions stop here as they must not leave a slot: an abort is silent, a management error
  // is a warning, the others are errors. The window stays open in the three cases.
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    try {
      Generer();
    } catch (const EAbort&) {
    } catch (const EGestion& e) {
      KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

int TFormAsDas2EDI::ShowModal() { return ExecuterModal(*this); }

void TFormAsDas2EDI::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The support copy is asked for one showing at a time, so a window shown again starts without
  // it.
  ActivationGenerationfichier = false;
  // Now() carries the time of day; truncating it leaves today's date alone.
  MaskEditDatDec->setText(Q(DateToStr(std::trunc(Now()))));
  const TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  EditNom->setText(Q(DataModuleBDDCommun().EnregDossier().DOS_ASSOCIE));
  MaskEditTel->setText(Q(Chiffres(c.CAB_TEL)));
  EditCourriel->setText(Q(c.CAB_ADR_EMAIL));
  EditSIRENCabinet->setText(Q(c.CAB_SIREN));
  // In client access mode the group is greyed, yet Generer still reads its fields, so they must be
  // filled beforehand all the same.
  GroupBoxCorrespondant->setEnabled(!DataModuleBDDCommun().ModeAccesClient());
}

void TFormAsDas2EDI::keyPressEvent(QKeyEvent* Event) {
  // ToucheSupport counts its keys from 112 for F1, and Qt's function keys follow one another: 112
  // gives F1 and 115 gives F1 + 3, that is F4. Ctrl has to be held as well.
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == Qt::Key_F1 + (ToucheSupport() - 112)) {
    ActivationGenerationfichier = true;
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

void TFormAsDas2EDI::Generer() {
  // An empty result means the date was refused; nothing has been generated or asked at this point.
  const std::optional<TDateTime> date = DateDeclarationDAS2(MaskEditDatDec->text().toStdString());
  if (!date) {
    KelMessageDlg::Afficher("La date de déclaration est incorrecte !", mtInformation, mbOKSeul);
    return;
  }
  if (const std::optional<TDateTime> envoi = DeclarationDAS2Existante())
    if (KelMessageDlg::Afficher(QuestionRemplacementDAS2(*envoi), mtWarning, mbYesNo) != mrYes) return;
  // Cleared after the question, so a wrong date or a refused replacement leaves the result of the
  // last generation in place.
  DeclEnregistree = false;
  const TCorrespondantDAS2 correspondant{EditNom->text().toStdString(), Chiffres(MaskEditTel->text().toStdString()),
                                         EditCourriel->text().toStdString(), EditSIRENCabinet->text().toStdString()};
  TDeclarationDAS2 r;
  {
    TAttente attente("AttenteDAS2EDI");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Traitement en cours...");
    // The result is written through the captured reference while Executer runs, and r is declared
    // outside the block so that it survives the wait window.
    attente.SurTraitement = [&](TAttente*) { r = GenererDeclarationDAS2(FDas2, correspondant, *date, ActivationGenerationfichier); };
    attente.Executer();
  }
  // One error or more ends here with DeclEnregistree still false, whatever the result says of the
  // storing.
  if (!r.Erreurs.empty()) {
    TFormIntErreurs erreurs;
    erreurs.Caption = "Erreurs constatées lors de la génération du fichier ";
    erreurs.TitreImpression = "Erreurs constatées lors de la génération du fichier";
    erreurs.BoutonContinuer = false;
    for (const std::string& e : r.Erreurs) erreurs.Liste().Ajouter(e);
    erreurs.AfficherModal();
    return;
  }
  DeclEnregistree = r.Enregistree;
  // A result with neither errors nor a stored declaration ends without a message.
  if (!DeclEnregistree) return;
  std::string message = "Votre déclaration EDI-DAS2 a bien été enregistrée !";
  if (DataModuleBDDCommun().ModeAccesClient()) message += "\nL'envoi en EDI ne peux pas se faire sur " + TitreApplication() + ".";
  KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
}

}  // namespace kel
