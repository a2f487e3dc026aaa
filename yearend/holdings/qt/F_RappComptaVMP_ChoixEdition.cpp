// The choice of the securities reconciliation print (see F_RappComptaVMP_ChoixEdition.h).
#include "yearend/holdings/qt/F_RappComptaVMP_ChoixEdition.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/TFormErreurs.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "yearend/holdings/qt/F_RappComptaVMP.h"

namespace kel {

// Lets the user choose the options of the reconciliation print, then previews or prints it. Both
// buttons end in Editer, which copies the options into a TFormRappComptaVMP, computes its rows
// behind a waiting window and deals with an empty result. The preview uses a form that lives for
// one call, while the print button works on FImpression, kept as a member because the button still
// needs its report after the handlers return. For a print, OnClick has to run before
// AvantImpression.
TFormRappComptaVMP_ChoixEdition::TFormRappComptaVMP_ChoixEdition(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRappComptaVMP_ChoixEdition");
  setWindowTitle("Rapprochement Compta/VMP");
  auto* choix = new QGroupBox(QString::fromUtf8("Choix d'affichage d'édition"), this);
  choix->setObjectName("RadioGroupChoixAffichage");
  RadioToutes = new QRadioButton("Afficher toutes les VMP", choix);
  RadioToutes->setObjectName("RadioToutes");
  RadioEcarts = new QRadioButton(QString::fromUtf8("Afficher seulement les écarts"), choix);
  RadioEcarts->setObjectName("RadioEcarts");
  RadioToutes->setChecked(true);
  auto* groupe = new QButtonGroup(choix);
  groupe->addButton(RadioToutes);
  groupe->addButton(RadioEcarts);
  auto* lc = new QVBoxLayout(choix);
  lc->addWidget(RadioToutes);
  lc->addWidget(RadioEcarts);
  CheckBoxSansLatente = new QCheckBox(QString::fromUtf8("Ne pas afficher les +/- value latente de l'exercice "), this);
  CheckBoxSansLatente->setObjectName("CheckBoxSansLatente");
  CheckBoxSansMouvement = new QCheckBox(QString::fromUtf8("Ne pas inclure les VMP sans mouvement"), this);
  CheckBoxSansMouvement->setObjectName("CheckBoxSansMouvement");
  BitBtnApercu = new QPushButton(QString::fromUtf8("&Aperçu..."), this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnImprimer = new TBoutonImprimer(this);
  BitBtnImprimer->setObjectName("BitBtnImprimer");
  BitBtnImprimer->setText(QString::fromUtf8("&Imprimer..."));
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  // Push buttons in a Qt dialog are auto-default, so Enter could otherwise start a preview or a
  // print from a check box.
  for (QPushButton* b : std::initializer_list<QPushButton*>{BitBtnApercu, BitBtnImprimer, BitBtnFermer}) b->setAutoDefault(false);
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { LancerEdition(diPrevu); }); });
  // The printer is chosen first; the rows are then computed and printed, or said empty.
  BitBtnImprimer->OnClick = [this](TBoutonImprimer& B) {
    // Created on the first click and reused afterwards. Only the report is handed over here; its
    // rows are computed in AvantImpression.
    if (!FImpression) FImpression = std::make_unique<TFormRappComptaVMP>();
    B.QuickReport = &FImpression->Rapport();
  };
  BitBtnImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    // Refused first, so that if Editer fails inside ExecuterActionFenetre the print stays
    // cancelled.
    Imprimer = false;
    ExecuterActionFenetre([this, &Imprimer] { Imprimer = Editer(*FImpression, diImprimante); });
  };
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* b = new QHBoxLayout;
  b->addStretch();
  for (QPushButton* p : std::initializer_list<QPushButton*>{BitBtnApercu, BitBtnImprimer, BitBtnFermer}) b->addWidget(p);
  auto* l = new QVBoxLayout(this);
  l->addWidget(choix);
  l->addWidget(CheckBoxSansLatente);
  l->addWidget(CheckBoxSansMouvement);
  l->addLayout(b);
  ApresCreation();
}

TFormRappComptaVMP_ChoixEdition::~TFormRappComptaVMP_ChoixEdition() = default;

bool TFormRappComptaVMP_ChoixEdition::LancerEdition(TDestinationImpression Destination) {
  // The preview runs inside Editer, so a local form lives long enough for it.
  TFormRappComptaVMP edition(this);
  return Editer(edition, Destination);
}

bool TFormRappComptaVMP_ChoixEdition::Editer(TFormRappComptaVMP& edition, TDestinationImpression Destination) {
  // Copied on every call, since FImpression is reused and would otherwise keep the options of the
  // previous click.
  edition.SeulementEcarts = RadioEcarts->isChecked();
  edition.SansLatente = CheckBoxSansLatente->isChecked();
  edition.SansMouvement = CheckBoxSansMouvement->isChecked();
  bool lignes = false;
  TAttente attente("AttenteRappComptaVMP");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours des VMP...");
  // The lambda writes to the local result by reference, and the lines after Executer rely on the
  // processing being finished.
  attente.SurTraitement = [&](TAttente*) { lignes = edition.Calculer(); };
  attente.Executer();
  // The securities without account are listed for a preview only; a print goes straight on, with
  // no list to close.
  if (Destination == diPrevu && !edition.SansCompte().empty()) {
    TFormErreurs erreurs(this);
    erreurs.setWindowTitle(QString::fromUtf8("VMP sans compte comptable lié"));
    erreurs.SetBoutonContinuer(true);
    for (const std::string& lib : edition.SansCompte()) erreurs.Liste().Ajouter(lib);
    erreurs.AfficherLignes();
    // The print follows whichever button closes the list.
    erreurs.AfficherFeuille();
  }
  // Only the print path speaks here, because Previsualiser has its own message for an empty result
  // and the user would see two.
  if (Destination != diPrevu && !lignes) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection !", mtInformation, mbOKSeul);
    return false;
  }
  if (Destination == diPrevu) edition.Previsualiser();
  return lignes;
}

}  // namespace kel
