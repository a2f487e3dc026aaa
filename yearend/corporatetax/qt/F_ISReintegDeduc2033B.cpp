// The form 2033-B window (see F_ISReintegDeduc2033B.h).
#include "yearend/corporatetax/qt/F_ISReintegDeduc2033B.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_MoteurImpression.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/MontantsIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/addbacks/EditionIS2033B.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille2033B.h"
#include "yearend/corporatetax/qt/EcranIS.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie342.h"
#include "yearend/corporatetax/qt/MenuCreditsIS.h"

namespace kel {

namespace {

// The lines printed in the second column, beside the line before them.
bool SecondeColonne(const std::string& Ref) { return Ref == "314" || Ref == "354" || Ref == "372"; }
// The lines whose button opens the common detail entry through OuvrirDetail. The other buttons
// lead to a tax-form page or to a screen of their own.
bool LigneDetail(const std::string& Ref) {
  for (const char* r : {"316", "318", "324", "251", "998", "999", "997"})
    if (Ref == r) return true;
  return false;
}

const char* const kAide330 =
    "Sur le 2033B, à la suite de la comptabilisation des amendes et pénalités sur le compte 671200, l'état de détail lié "
    "à la ligne 330 est complété automatiquement du libellé et du montant. \r\nAfin d'identifier cette ligne générée en "
    "automatique et pouvoir la mettre à jour en cas de modification de montant, un code sur 3 caractères est renseigné. "
    "Aussi pour bénéficier de la mise à jour automatique du montant veuillez ne pas renommer ou effacer ce code.\r\nLa "
    "ligne AUT représente des éléments comptabilisés, qui doivent être justifiés par saisie d'un libellé/montant "
    "correspondant.";
const char* const kAide350 =
    "Sur le 2033B, à la suite de la comptabilisation des crédits d'impôt, l'état de détail lié à la ligne 350 est "
    "complété automatiquement du libellé et du montant déterminé sur le cerfa.\r\nAfin d'identifier les crédits "
    "d'impôts générés en automatique et de pouvoir les mettre à jour en cas de modification de montant, un code sur 3 "
    "caractères est renseigné. Aussi pour bénéficier de la mise à jour automatique du montant veuillez ne pas renommer "
    "ou effacer ce code.\r\nLa ligne AUT représente des éléments comptabilisés, qui doivent être justifiés par saisie "
    "d'un libellé/montant correspondant.";
// Ouvrir sets this tooltip again and puts a paragraph in front of it for an integrated group
// member.
const char* const kAide356 =
    "Cette cellule 356 est mise à jour automatiquement du montant calculé sur l'imprimé 2039 ligne 15 - accessible par "
    "le bouton \"Edition\" - lors de la sortie de l'aperçu de l'imprimé.\r\nAussi en cas de variation de la "
    "comptabilité et/ou du résultat fiscal en ligne 352 ou 354, veuillez visualiser l'imprimé 2039 afin de relancer le "
    "calcul et ajuster le montant de la ligne 356.\r\nCette visualisation permet également de réactualiser le montant à "
    "comptabiliser de la créance en ligne 350 et calculée ligne 19.";

}  // namespace

// Lays out the lines in the order of CasesFormulaire2033B. Grid columns 0 to 3 take the code, the
// label, the amounts and the button; columns 4 and 5 take the code and amounts of a line printed
// beside another. Names built from the line's reference let later code find the widgets.
TFormISReintegDeduc2033B::TFormISReintegDeduc2033B(QWidget* Parent)
    : TFicheReintegDeducISFormulaire(Parent, "FormISReintegDeduc2033B", "Réintégration - Déduction 2033-B", false) {
  auto* defilement = new QScrollArea(this);
  defilement->setWidgetResizable(true);
  auto* corps = new QWidget(defilement);
  auto* g = new QGridLayout(corps);
  int ligne = 0;
  for (const TCaseFormulaireIS& c : CasesFormulaire2033B()) {
    // As a std::string the reference is compared by its text, not by pointer, and the button
    // lambdas can keep a copy of their own.
    const std::string ref = c.Ref;
    if (ref == "312" || ref == "997" || ref == "352")
      AjouterTitre(corps, *g, ligne, ref == "312" ? "Réintégrations " : ref == "997" ? "Déductions " : "Résultat fiscal ", 6);
    const bool seconde = SecondeColonne(ref);
    // A line placed on row 8 leaves ligne at 9; a second-column line after it steps back to 8 and
    // leaves 9 again. It must therefore directly follow its partner in the table.
    if (seconde) --ligne;
    AjouterCode(corps, *g, ref, ligne, seconde ? 4 : 0);
    // Column 1 of a shared row already holds the label of the line before, so a second-column line
    // gets none.
    if (!seconde) {
      // Lines 330 and 350 name what they hold under their label.
      std::string libelle = c.Libelle;
      if (ref == "330") libelle += "\n- Intérêt excédentaires des cptes-cts d'associés\n- Ecarts de valeurs liquidatives sur OPC*";
      if (ref == "350") libelle += "\n- Déduction exceptionnelle (article 39 decies)\n- Créance due au report en arrière du déficit*";
      auto* l = new QLabel(QString::fromStdString(libelle), corps);
      l->setObjectName(QString::fromStdString("LabelLib" + ref));
      g->addWidget(l, ligne, 1);
    }
    AjouterMontants(corps, *g, ref, c.CalcSaisie != TCalcSaisie::csCalcule, ligne, seconde ? 5 : 2);
    if (ref == "330" || ref == "350" || ref == "356") {
      auto* aide = new QLabel("?", corps);
      aide->setObjectName(QString::fromStdString("LabelAide" + ref));
      aide->setToolTip(QString::fromUtf8(ref == "330" ? kAide330 : ref == "350" ? kAide350 : kAide356));
      g->addWidget(aide, ligne, 0, Qt::AlignRight);
    }
    // Three kinds of button: the LigneDetail lines open the detail entry, 322, 360 and 356 a
    // tax-form page, and the remaining 330, 350 and 342 a screen of their own.
    if (LigneDetail(ref) || ref == "330" || ref == "350" || ref == "342" || ref == "356" || ref == "322" || ref == "360") {
      auto* b = new QPushButton(QString::fromStdString(ref), corps);
      b->setObjectName(QString::fromStdString("BitBtn" + ref));
      // The reference is read back from the object name: "BitBtn" is six characters long, so
      // substr(6, 3) of "BitBtn316" gives "316". Renaming these buttons would break the link.
      if (LigneDetail(ref))
        connect(b, &QPushButton::clicked, this, [this, b] { OuvrirDetail(b->objectName().toStdString().substr(6, 3)); });
      else if (ref == "322" || ref == "360" || ref == "356")
        connect(b, &QPushButton::clicked, this, [this, ref] { OuvrirPage(ref); });
      else
        connect(b, &QPushButton::clicked, this, [this, ref] { OuvrirEcran(ref); });
      // Line 356 follows the carry-back form.
      if (ref == "356") b->hide();
      // None of 314, 354 and 372 has a button, so a shared row never puts two in this cell.
      g->addWidget(b, ligne, 3);
    }
    ++ligne;
  }
  // QScrollArea needs the layout of corps in place before setWidget, otherwise the content would
  // not show.
  defilement->setWidget(corps);
  Principal->addWidget(defilement, 1);
  AjouterBoutons("&Edition...", "Notice2033.PDF");
  EntreeVersChampSuivant(*this);
}

TFormISReintegDeduc2033B::~TFormISReintegDeduc2033B() = default;

void TFormISReintegDeduc2033B::Ouvrir() {
  // A member of a tax group inside the fiscal integration carries back no deficit of its own.
  std::string aide356 = kAide356;
  // The paragraph is added only if the subsidiary is not flagged as outside the fiscal
  // integration; the general help stays below it.
  if (EstFilialeGroupe() && !DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC)
    aide356 = "Dossier en intégration fiscale \"Fille\" : L'option du report en arrière du déficit ne pouvant pas s'exercer "
              "sur un dossier \"fille\", le principe exposé ci-dessous ne doit pas être appliqué. En effet, le report en "
              "arrière des déficits s'applique au niveau du résultat du groupe déterminé dans le dossier \"Mère\".\r\n\r\n" +
              aide356;
  // Found by the name the constructor built from "LabelAide" and the reference, so both places
  // must keep the same name.
  findChild<QLabel*>("LabelAide356")->setToolTip(QString::fromStdString(aide356));
  setWindowTitle(QString::fromStdString("Réintégration - Déduction 2033-B au " + DateToStr(DateRevision())));
  // Without the form year's choice the window loses the panel's height instead of leaving it to the lines.
  if (PanelChangementMillesime->isHidden()) resize(width(), height() - FHauteurMillesime);
  ChargerCasesACocher();
  EcrireAnneeExercicePrecedent2039();
}

// Copies the state held by FFormulaire to the widgets and computes nothing; whoever changes the
// model calls this afterwards.
void TFormISReintegDeduc2033B::Afficher() {
  for (const TCaseFormulaireIS& c : CasesFormulaire2033B()) {
    const std::string ref = c.Ref;
    const TEtatCaseIS& e = FFormulaire->Etat(ref);
    AfficherCase(ref, e.Calcule, e.CalculeAVerifier, e.Saisi, e.SaisiAVerifier, e.DetailDifferent);
  }
}

// To be called after any change of an entered amount. The add-back and deduction totals are
// computed before the fiscal result, and the display comes last so that it shows the new figures.
void TFormISReintegDeduc2033B::Totaux() {
  FFormulaire->TotalReintegDeduction();
  FFormulaire->TotalResultatFiscal();
  Afficher();
}

void TFormISReintegDeduc2033B::OuvrirDetail(const std::string& Ref) {
  // IndexCase2033B counts from 1 and the table from 0. An index of 0 would wrap to a huge size_t,
  // and at() would throw instead of reading outside the table.
  const TCaseFormulaireIS& c = CasesFormulaire2033B().at(static_cast<size_t>(IndexCase2033B(Ref) - 1));
  TFormISEcranSaisie ecran(this);
  // The screen takes its whole context from Saisie, so every field is set before it runs. GenES
  // points to the generation owned by FFormulaire, which must outlive the screen.
  ecran.Saisie.GenES = &FFormulaire->GenerationES();
  ecran.Saisie.Etat = "2033-B";
  ecran.Saisie.Ref = Ref;
  ecran.Saisie.RegCode = c.RegCode;
  ecran.Saisie.AffPanel249 = Ref == "251";
  ExecuterModal(ecran);
  // The result is taken over however the screen was closed, then the totals follow.
  FFormulaire->DefinirSaisi(Ref, ecran.Resultat());
  Totaux();
}

// Only the screen of 342 hands an amount back through Resultat. Those of 330 and 350 receive this
// window by reference, and nothing is read from them here.
void TFormISReintegDeduc2033B::OuvrirEcran(const std::string& Ref) {
  if (Ref == "342") {
    TFormISEcranSaisie342 ecran(this);
    ExecuterModal(ecran);
    FFormulaire->DefinirSaisi(Ref, ecran.Resultat);
  } else if (Ref == "330") {
    TFormISEcranSaisie330 ecran(*this);
    ExecuterModal(ecran);
  } else {
    // Any reference other than 342 and 330 ends here; the constructor connects only 350 to this
    // branch.
    TFormISEcranSaisie350 ecran(*this);
    ExecuterModal(ecran);
  }
  TLabelMonnaie* sais = LabelSais(Ref);
  ColorerLabelMonnaie(*sais);
  BasculerMontantsSaisiCalcule(*this, Ref);
  Totaux();
}

void TFormISReintegDeduc2033B::OuvrirPage(const std::string& Ref) {
  ExecuterActionFenetre([this, &Ref] {
    if (Ref == "356")
      FApercu->PrevisualiserEtat("20392-1.vre", "2039 - Report en arrière des déficits / Page 2");
    else
      FApercu->PrevisualiserEtat("2033D-1.vre", "Relevé des provisions - Amortissements dérogatoires - Déficits reportables");
  });
  ChargementRegroupement(true);
}

// Unlike 2058-A, sums left to verify do not refuse the computation and the special-rate base is not updated.
void TFormISReintegDeduc2033B::CalculIS() {
  // Saved before the calculation window opens, so the stored options match the screen while it
  // runs.
  EnregistrerCasesACocher();
  {
    // The inner block destroys the calculation window before the lines are loaded again.
    TFormISCalcul_IS calcul(this);
    // The figures are handed over from the model as it stands, so its totals must be up to date at
    // this point.
    calcul.FMontantXN = FFormulaire->Etat("370").Calcule;
    calcul.FMontantsTauxReduit = FFormulaire->MontantsTauxReduit();
    calcul.TableTMP_REGROUP_IS = TFormulaire2033B::NomTableRegroupements;
    ExecuterModal(calcul);
  }
  ChargementRegroupement(true);
}

void TFormISReintegDeduc2033B::EditionResultatFiscal() {
  // Filled again for each print, so that the preview shows the amounts of the moment.
  RemplirTableEditionAttenteIS(NbCases2033B, [this](const std::function<void()>& Avancer) { RemplirTableEdition2033B(*FFormulaire, Avancer); });
  TFormEditionDetailISFeuille2033B edition(this);
  edition.LancerEdition(diPrevu);
}

}  // namespace kel
