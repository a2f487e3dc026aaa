// The form 2058-A window (see F_ISReintegDeduc2058A.h).
#include "yearend/corporatetax/qt/F_ISReintegDeduc2058A.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "ui/qt/TFormHintFenetre.h"
#include "yearend/corporatetax/qt/MenuCreditsIS.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_MoteurImpression.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "data/U_KELQuery.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/MontantsIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/addbacks/EditionIS2058A.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille.h"
#include "yearend/corporatetax/qt/EcranIS.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisieXF.h"
#include "yearend/corporatetax/qt/F_IS_EcranSaisieXE.h"

namespace kel {

// Lays out one row per box of CasesFormulaire2058A. Columns 0 to 2 take the code, the label and
// the amounts, column 3 the composition or detail button, column 4 the button of a tax-form page
// and column 5 the hint marker.
TFormISReintegDeduc2058A::TFormISReintegDeduc2058A(QWidget* Parent)
    : TFicheReintegDeducISFormulaire(Parent, "FormISReintegDeduc2058A", "Résultat fiscal 2058-A", true) {
  setMinimumSize(853, 540);

  auto* defilement = new QScrollArea(this);
  defilement->setWidgetResizable(true);
  auto* corps = new QWidget(defilement);
  auto* g = new QGridLayout(corps);
  int ligne = 0;
  for (const TCase2058A& c : CasesFormulaire2058A()) {
    const std::string ref = c.Ref;
    if (ref == "WR" || ref == "WS" || ref == "XI")
      AjouterTitre(corps, *g, ligne, ref == "WR" ? "Réintégrations " : ref == "WS" ? "Déductions " : "Résultat fiscal ", 4);
    AjouterCode(corps, *g, ref, ligne, 0);
    g->addWidget(new QLabel(QString::fromUtf8(c.Libelle), corps), ligne, 1);
    AjouterMontants(corps, *g, ref, c.CalcSaisie != TCalcSaisie::csCalcule, ligne, 2);
    // XE and XW each gather several boxes, named in the hints set by Ouvrir, so their button opens
    // a composition screen instead of a single detail.
    if (ref == "XE" || ref == "XW") {
      auto* b = new QPushButton(QString::fromStdString(ref), corps);
      b->setObjectName(QString::fromStdString(ref == "XE" ? "XPBitBtnXE" : "BitBtnXW"));
      connect(b, &QPushButton::clicked, this, [this, ref] { OuvrirComposition(ref); });
      g->addWidget(b, ligne, 3);
    }
    // The tax-form pages behind the boxes they feed (the 2039 of ZL follows its own form).
    if (ref == "I8" || ref == "ZN" || ref == "WV" || ref == "WH" || ref == "WP" || ref == "I6" || ref == "WU" ||
        ref == "WN" || ref == "WZ" || ref == "ZL") {
      auto* b = new QPushButton(QString::fromStdString(ref), corps);
      // The "Page" in the name keeps this button distinct from the detail button "BitBtn" plus
      // reference, which the same box may also have.
      b->setObjectName(QString::fromStdString("BitBtnPage" + ref));
      // The reference is captured by copy: the local string is gone by the time the button is
      // clicked.
      connect(b, &QPushButton::clicked, this, [this, ref] { OuvrirPage(ref); });
      if (ref == "ZL") b->hide();
      g->addWidget(b, ligne, 4);
    }
    // The markers whose hint tells what the box holds.
    if (ref == "XE" || ref == "XW" || ref == "ZL") {
      auto* m = new TContexte(corps);
      m->setObjectName(QString::fromStdString("Contexte" + ref));
      // Kept by reference because the texts are set later. Ouvrir reads XE, XW and ZL with at(),
      // which throws if one of these markers has not been created.
      Contextes[ref] = m;
      g->addWidget(m, ligne, 5);
    }
    // Boxes that are only computed have no detail. I7 is rebuilt by VerifierI7 and ZL takes its
    // amount from the 2039, so neither gets a detail button.
    const bool detail = c.CalcSaisie != TCalcSaisie::csCalcule && ref != "I7" && ref != "ZL";
    if (detail) {
      auto* b = new QPushButton(QString::fromStdString(ref), corps);
      b->setObjectName(QString::fromStdString("BitBtn" + ref));
      connect(b, &QPushButton::clicked, this, [this, ref] { OuvrirDetail(ref); });
      g->addWidget(b, ligne, 3);
    }
    ++ligne;
  }
  // As a scroll area requires, the content already has its layout when it is handed over.
  defilement->setWidget(corps);
  Principal->addWidget(defilement, 1);
  AjouterBoutons("&Edition...", "Notice2032.PDF");
  EntreeVersChampSuivant(*this);
}

void TFormISReintegDeduc2058A::CreerOptions() {
  CheckBoxRF2058ABis = new QCheckBox(QString::fromUtf8("Utiliser le résultat fiscal du 2058Abis"), this);
  CheckBoxRF2058ABis->setObjectName("CheckBoxRF2058ABis");
  FOptions.push_back({CheckBoxRF2058ABis, "CALC_RF2058ABIS", true});
  // Qt sends clicked for a user's click but not for setChecked, so ticking the boxes from code
  // does not trigger this adjustment.
  connect(CheckBoxCALC_TAUX_REDUIT_15, &QCheckBox::clicked, this, [this] { AjusterCasesACocher(); });
}

// The action and the separator after it are kept as members, so that ActualiserMenuPropre can show
// or hide them together.
void TFormISReintegDeduc2058A::AjouterMenuPropre(QMenu& Menu) {
  MenuItemRectResultatMembre2058ER = Menu.addAction(QString::fromUtf8("Rectifications apportées au résultat Membre 2058ER"));
  MenuItemRectResultatMembre2058ER->setObjectName("MenuItemRectResultatMembre2058ER");
  connect(MenuItemRectResultatMembre2058ER, &QAction::triggered, this, [this] { RectificationsMembre2058ER(); });
  Separateur2058ER = Menu.addSeparator();
}

// The members' rectifications only for the head of an integrated tax group.
void TFormISReintegDeduc2058A::ActualiserMenuPropre() {
  // The separator follows its item; otherwise a lone line would remain in the menu of the other
  // dossiers.
  MenuItemRectResultatMembre2058ER->setVisible(EstMereIntegree());
  Separateur2058ER->setVisible(EstMereIntegree());
}

// The shared boxes are adjusted by the base class first, then the 2058-A bis box is shown to
// integrated subsidiaries only. This runs again on each click on the 15 % reduced-rate box.
void TFormISReintegDeduc2058A::AjusterCasesACocher() {
  TFicheReintegDeducIS::AjusterCasesACocher();
  CheckBoxRF2058ABis->setVisible(EstFilialeIntegree());
}

TFormISReintegDeduc2058A::~TFormISReintegDeduc2058A() = default;

// The order counts: I7 is checked before the boxes are shown and before the print table is filled,
// so both take the checked state.
void TFormISReintegDeduc2058A::Ouvrir() {
  Contextes.at("XE")->setToolTip(QString::fromUtf8(
      "\"WD\" - Avantages personnels non déductibles * (sauf amortissements à porter ligne ci-dessous)\n"
      "\"WE\" - Amortissements excédentaires (Art. 39-4 du C.G.I) et autres amortissements non déductibles\n"
      "\"WF\" - Autres charges et dépenses somptuaires (art. 39-4 du C.G.I.)\n"
      "\"WG\" - Taxes sur les voitures particulières des sociétés (entreprise à l'IS)\n"
      "\"RA\" - Fraction des loyers à réintégrer dans le cadre d'un crédit-bail immobilier et de levée d'option"));
  Contextes.at("XW")->setToolTip(QString::fromUtf8(
      "\"WI\" - Provisions et charges à payer non déductibles (cf. tableau n° 2058-B, cadre III)*\n"
      "\"XX\" - Charges à payer liées à des états et territoires non coopératifs non déductibles (cf. tableau 2067-BIS)\n"
      "\"WJ\" - Amendes et pénalités\n"
      "\"XZ\" - Charges finançières (art.212 bis)"));
  // The general help of ZL. For an integrated group member the warning below goes in front of it
  // and the general text is kept.
  std::string zl =
      "Cette cellule ZL est mise à jour automatiquement du montant calculé sur l'imprimé 2039 ligne 15 - accessible par "
      "le bouton \"Edition\" - lors de la sortie de l'aperçu de l'imprimé.\r\nAussi en cas de variation de la "
      "comptabilité et/ou du résultat fiscal en ligne XI ou XJ, veuillez visualiser l'imprimé 2039 afin de relancer le "
      "calcul et ajuster le montant de la ligne ZL.\r\nCette visualisation permet également de réactualiser le montant "
      "à comptabiliser de la créance en ligne XG et calculé ligne 19.";
  // A member of a tax group inside the fiscal integration carries back no deficit of its own.
  if (EstFilialeGroupe() && !DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC)
    zl = "Dossier en intégration fiscale \"Fille\" : L'option du report en arrière du déficit ne pouvant pas s'exercer "
         "sur un dossier \"fille\", le principe exposé ci-dessous ne doit pas être appliqué. En effet, le report en "
         "arrière des déficits s'applique au niveau du résultat du groupe déterminé dans le dossier \"Mère\".\r\n\r\n" +
         zl;
  Contextes.at("ZL")->setToolTip(QString::fromStdString(zl));
  FFormulaire->VerifierI7();
  Afficher();
  setWindowTitle(QString::fromStdString("Résultat fiscal 2058-A au " + DateToStr(DateRevision())));
  ChargerCasesACocher();
  EcrireAnneeExercicePrecedent2039();
  // The print table is filled at opening and again by EditionResultatFiscal, with the same count
  // passed in both places.
  RemplirTableEditionAttenteIS(49, [this](const std::function<void()>& Avancer) { RemplirTableEdition2058A(*FFormulaire, Avancer); });
  ActualiserMenuPropre();
}

void TFormISReintegDeduc2058A::OuvrirPage(const std::string& Ref) {
  // WU opens the 2058-B, WN and WZ the 2059-B, and ZL both pages of the 2039. The last branch
  // serves I8, ZN, WV, WH, WP and I6 with the 2059-A, so a new page button without a branch of its
  // own would open that form too.
  ExecuterActionFenetre([this, &Ref] {
    if (Ref == "WU")
      FApercu->PrevisualiserEtat("2058B-1.vre", "Déficits, indemnités pour congés à payer et provisions non déductibles");
    else if (Ref == "WN" || Ref == "WZ")
      FApercu->PrevisualiserEtat("2059B-1.vre", "Affectation des plus-values à court terme et des plus-values de fusion ou d'apport");
    else if (Ref == "ZL")
      FApercu->PrevisualiserEtats({{"20391-1.vre", "2039 - Report en arrière des déficits / Page 1"},
                                   {"20392-1.vre", "2039 - Report en arrière des déficits / Page 2"}},
                                  false);
    else
      FApercu->PrevisualiserEtat("2059A-1.vre", "Détermination des plus et moins-values");
  });
  // Amounts can be changed from the preview, as the hint of ZL says, so the boxes are loaded again
  // whatever page was shown.
  ChargementRegroupement(true);
}

void TFormISReintegDeduc2058A::RectificationsMembre2058ER() {
  // Filled by the action through its reference and read right after it. The boxes are loaded again
  // only if the preview returned true, whereas OuvrirPage does so each time.
  bool vu = false;
  ExecuterActionFenetre([this, &vu] { vu = FApercu->PrevisualiserRectificationsMembre2058ER(); });
  if (vu) ChargementRegroupement(true);
}

// Shows the model's state box by box without computing anything, so the model has to be brought up
// to date first.
void TFormISReintegDeduc2058A::Afficher() {
  for (const TCase2058A& c : CasesFormulaire2058A()) {
    const std::string ref = c.Ref;
    const TEtatCase2058A& e = FFormulaire->Etat(ref);
    AfficherCase(ref, e.Calcule, e.CalculeAVerifier, e.Saisi, e.SaisiAVerifier, e.DetailDifferent);
  }
}

// The two totals come before the fiscal result, and the display last. Every change of an entered
// amount in OuvrirDetail ends here.
void TFormISReintegDeduc2058A::Totaux() {
  FFormulaire->TotalReintegration();
  FFormulaire->TotalDeduction();
  FFormulaire->TotalResultFiscal();
  Afficher();
}

void TFormISReintegDeduc2058A::OuvrirDetail(const std::string& Ref) {
  // XF and K7 have screens of their own. Their common base lets the running and the reading of the
  // result be written once for both.
  if (Ref == "XF" || Ref == "K7") {
    std::unique_ptr<TFormISEcranSaisieSomme> ecran;
    if (Ref == "XF") {
      ecran = std::make_unique<TFormISEcranSaisieXF>(this);
    } else {
      auto wl = std::make_unique<TFormISEcranSaisieWL>(this);
      // GenES is set through the derived pointer and before the move, since the base pointer may
      // not offer it and wl is null afterwards.
      wl->GenES = &FFormulaire->GenerationES();
      ecran = std::move(wl);
    }
    ExecuterModal(*ecran);
    // These two screens supply no computed total, so the "not filled in" amount takes the place
    // that the ordinary path below gives to TotalCalcule().
    FFormulaire->DefinirSaisi(Ref, ecran->Resultat, MontantNonRenseigne);
    Totaux();
    return;
  }
  // IndexCase2058A counts from 1, so the box of index 1 is element 0 of the table.
  const TCase2058A& c = CasesFormulaire2058A().at(static_cast<size_t>(IndexCase2058A(Ref) - 1));
  TFormISEcranSaisie ecran(this);
  ecran.Saisie.GenES = &FFormulaire->GenerationES();
  ecran.Saisie.Etat = "2058-A";
  // The detail screen is given WXB for box XB, while the model below is still addressed as XB.
  ecran.Saisie.Ref = Ref == "XB" ? "WXB" : Ref;
  ecran.Saisie.RegCode = c.RegCode;
  ecran.Saisie.AffPanelXA = Ref == "XA";
  ecran.AffColCERFA = Ref == "WQ" || Ref == "XG";
  // The deficit recovery button is offered for XL only, and not when the taxation is 'R'. It works
  // from the profit in XI as last totalled, before this entry changes it.
  if (Ref == "XL" && ImpositionDossier() != 'R') {
    ecran.Saisie.AffBtnRecupDef = true;
    ecran.Saisie.BeneficeN = FFormulaire->Etat("XI").Calcule;
  }
  ExecuterModal(ecran);
  // The reload comes before DefinirSaisi, so that the amount just entered is laid over the
  // reloaded state and not replaced by it.
  if (Ref == "XG") FFormulaire->ChargementRegroupement(true);
  FFormulaire->DefinirSaisi(Ref, ecran.Resultat(), ecran.Saisie.TotalCalcule());
  if (Ref != "ZL") FFormulaire->BlanchirCalcule(Ref);
  Totaux();
}

void TFormISReintegDeduc2058A::OuvrirComposition(const std::string& Ref) {
  if (Ref == "XE") {
    TFormIS_EcranSaisieXE ecran(this);
    ExecuterModal(ecran);
  } else {
    TFormIS_EcranSaisieXW ecran(this);
    ExecuterModal(ecran);
  }
  // Nothing is read back from the composition screens; the reload brings in whatever they changed.
  ChargementRegroupement(true);
}

void TFormISReintegDeduc2058A::CalculIS() {
  // Saved before the refusal test, so the options are kept even when the computation is then
  // refused.
  EnregistrerCasesACocher();
  // The model answers with the message to show; an empty string means the computation may go on.
  const std::string refus = FFormulaire->RefusCalculIS();
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  // The base of the special rate follows box WV.
  const Currency wv = FFormulaire->Etat("WV").Calcule;
  // Nothing is written when CALCUL_IMPOT has no row. The UPDATE has no WHERE clause and so covers
  // the whole table. A WV that is not filled in is stored as zero, because its marker value must
  // not be taken for an amount.
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT CALC_BASE_SPE FROM CALCUL_IMPOT") > 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CALCUL_IMPOT SET CALC_BASE_SPE = " +
                                             KELValSQLJet::Instance().Monnaie(wv == MontantNonRenseigne ? Currency() : wv));
  // Created after the update, so that the new base is already stored when the calculation window
  // starts.
  TFormISCalcul_IS calcul(this);
  calcul.FMontantXN = FFormulaire->Etat("XN").Calcule;
  calcul.FMontantsTauxReduit = FFormulaire->MontantsTauxReduit();
  calcul.TableTMP_REGROUP_IS = "TMP_REGROUP_IS";
  ExecuterModal(calcul);
  // The tax may have been booked: the boxes loaded again, I7 rebuilt and checked as at the opening.
  ChargementRegroupement(true);
  FFormulaire->VerifierI7();
  // Needed after VerifierI7, which works on the model once the reload is done.
  Afficher();
}

void TFormISReintegDeduc2058A::EditionResultatFiscal() {
  // Unlike form 2033-B, this one can refuse the print; the table is then left as it was.
  const std::string refus = FFormulaire->RefusEdition();
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  // The table filled at opening may be out of date after entries or a computation, so it is
  // rebuilt before the preview.
  RemplirTableEditionAttenteIS(49, [this](const std::function<void()>& Avancer) { RemplirTableEdition2058A(*FFormulaire, Avancer); });
  TFormEditionDetailISFeuille edition(this);
  edition.LancerEdition(diPrevu);
}

}  // namespace kel
