// The form 2058-A window (see F_ISReintegDeduc2058A.h).
#include "yearend/corporatetax/qt/F_ISReintegDeduc2058A.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/MenuCreditsIS.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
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

namespace {

void Marquer(TLabelMonnaie& L, const QColor& Fond, const QColor& Texte) {
  QPalette p = L.palette();
  p.setColor(QPalette::Window, Fond);
  p.setColor(QPalette::WindowText, Texte);
  L.setPalette(p);
  L.setAutoFillBackground(true);
}

// The computed label's look: white with a blue font, "ROUGE_VR" with a white font for a sum to verify, red for
// a rebuilt detail that disagrees.
void Colorer(TLabelMonnaie& L, bool AVerifier, bool Different) {
  if (AVerifier)
    Marquer(L, CouleurQt(TGestionCouleur::StringToColorVR("ROUGE_VR")), Qt::white);
  else if (Different)
    Marquer(L, Qt::red, Qt::white);
  else
    Marquer(L, Qt::white, Qt::blue);
}

}  // namespace

TFormISReintegDeduc2058A::TFormISReintegDeduc2058A(QWidget* Parent)
    : TKELForm(Parent), FFormulaire(std::make_unique<TFormulaire2058A>()), FApercu(std::make_unique<TApercuPageCerfaIS>(true)) {
  setObjectName("FormISReintegDeduc2058A");
  setWindowTitle(QString::fromUtf8("Résultat fiscal 2058-A"));
  setMinimumSize(853, 540);
  auto* principal = new QVBoxLayout(this);

  const TPanelMillesimeCerfaIS millesime = CreerPanelMillesimeCerfaIS(this);
  PanelChangementMillesime = millesime.Panel;
  ComboBoxMillCerfa = millesime.Combo;
  LabelDeclAnneePrec = millesime.Indication;
  principal->addWidget(PanelChangementMillesime);

  auto* defilement = new QScrollArea(this);
  defilement->setWidgetResizable(true);
  auto* corps = new QWidget(defilement);
  auto* g = new QGridLayout(corps);
  int ligne = 0;
  for (const TCase2058A& c : CasesFormulaire2058A()) {
    const std::string ref = c.Ref;
    if (ref == "WR" || ref == "WS" || ref == "XI") {
      auto* titre = new QLabel(QString::fromUtf8(ref == "WR" ? "Réintégrations " : ref == "WS" ? "Déductions " : "Résultat fiscal "), corps);
      QFont f = titre->font();
      f.setBold(true);
      titre->setFont(f);
      g->addWidget(titre, ligne++, 0, 1, 4);
    }
    auto* code = new QLabel(QString::fromStdString(ref), corps);
    code->setObjectName(QString::fromStdString("Label" + ref));
    g->addWidget(code, ligne, 0);
    g->addWidget(new QLabel(QString::fromUtf8(c.Libelle), corps), ligne, 1);
    auto* calc = new TLabelMonnaie(corps);
    calc->setObjectName(QString::fromStdString("LabelMonnaieCalc" + ref));
    calc->GestionVide = true;
    calc->SetMontant(MontantNonRenseigne);
    FCalc[ref] = calc;
    g->addWidget(calc, ligne, 2);
    if (c.CalcSaisie != TCalcSaisie::csCalcule) {
      auto* sais = new TLabelMonnaie(corps);
      sais->setObjectName(QString::fromStdString("LabelMonnaieSais" + ref));
      sais->GestionVide = true;
      sais->SetMontant(MontantNonRenseigne);
      FSais[ref] = sais;
      g->addWidget(sais, ligne, 2);
    }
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
      b->setObjectName(QString::fromStdString("BitBtnPage" + ref));
      connect(b, &QPushButton::clicked, this, [this, ref] { OuvrirPage(ref); });
      if (ref == "ZL") b->hide();
      g->addWidget(b, ligne, 4);
    }
    const bool detail = c.CalcSaisie != TCalcSaisie::csCalcule && ref != "I7" && ref != "ZL";
    if (detail) {
      auto* b = new QPushButton(QString::fromStdString(ref), corps);
      b->setObjectName(QString::fromStdString("BitBtn" + ref));
      connect(b, &QPushButton::clicked, this, [this, ref] { OuvrirDetail(ref); });
      g->addWidget(b, ligne, 3);
    }
    ++ligne;
  }
  defilement->setWidget(corps);
  principal->addWidget(defilement, 1);

  auto* bas = new QHBoxLayout;
  BitBtnCalculIS = new QPushButton(QString::fromUtf8("&Calcul IS"), this);
  BitBtnCalculIS->setObjectName("BitBtnCalculIS");
  BitBtnEdition = new QPushButton(QString::fromUtf8("&Edition..."), this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  BitBtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  CheckBoxCALC_TAUX_REDUIT_15 = new QCheckBox(QString::fromUtf8("Taux réduit IS 15%"), this);
  CheckBoxCALC_TAUX_REDUIT_15->setObjectName("CheckBoxCALC_TAUX_REDUIT_15");
  CheckBoxCALC_DROIT_TAUX_28_2017 = new QCheckBox(QString::fromUtf8("Taux normal IS 28% (2017)"), this);
  CheckBoxCALC_DROIT_TAUX_28_2017->setObjectName("CheckBoxCALC_DROIT_TAUX_28_2017");
  CheckBoxRF2058ABis = new QCheckBox(QString::fromUtf8("Utiliser le résultat fiscal du 2058Abis"), this);
  CheckBoxRF2058ABis->setObjectName("CheckBoxRF2058ABis");
  CheckBoxCALC_TAUX_REDUIT_15->setToolTip(QString::fromUtf8(
      "Si la case \"Taux réduit IS 15%\" est cochée, alors le calcul de l'IS proposera automatiquement une valeur de "
      "résultat dans les bases au taux de 15%."));
  CheckBoxCALC_DROIT_TAUX_28_2017->setToolTip(QString::fromUtf8(
      "Si la case \"Taux normal IS 28% (2017)\" est cochée, alors le calcul de l'IS proposera automatiquement une valeur "
      "de résultat dans les bases au taux de 28% en 2017.\r\nEn effet le taux 28% n'est pas systématique pour l'année "
      "2017 et dépend si l'entreprise est une PME communautaire ou une entreprise \"Autre\"."));
  connect(CheckBoxCALC_TAUX_REDUIT_15, &QCheckBox::clicked, this, [this] { AjusterCasesACocher(); });
  auto* cases = new QVBoxLayout;
  cases->addWidget(CheckBoxCALC_TAUX_REDUIT_15);
  cases->addWidget(CheckBoxCALC_DROIT_TAUX_28_2017);
  cases->addWidget(CheckBoxRF2058ABis);
  bas->addLayout(cases);
  bas->addWidget(BitBtnCalculIS);
  BitBtnNotice = new QPushButton(QString::fromUtf8("&Notice"), this);
  BitBtnNotice->setObjectName("XPBitBtnNotice");
  connect(BitBtnNotice, &QPushButton::clicked, this, [this] { FApercu->OuvrirNotice("Notice2032.PDF"); });
  bas->addWidget(BitBtnNotice);
  bas->addWidget(BitBtnEdition);
  BitBtnCreditsImpot = new QPushButton(QString::fromUtf8("Crédits d'impôt..."), this);
  BitBtnCreditsImpot->setObjectName("BitBtnCreditsImpot");
  PopupMenuCredits = new QMenu(this);
  PopupMenuCredits->setObjectName("PopupMenuCredits");
  AjouterMenuCreditsIS(*PopupMenuCredits, TMenuCreditsIS::mcComplet, [this] { ChargementRegroupement(true); });
  BitBtnCreditsImpot->setMenu(PopupMenuCredits);
  bas->addWidget(BitBtnCreditsImpot);
  BitBtn2058ER = new QPushButton(QString::fromUtf8("Rectifications apportées au résultat Membre 2058ER"), this);
  BitBtn2058ER->setObjectName("BitBtn2058ER");
  connect(BitBtn2058ER, &QPushButton::clicked, this, [this] { RectificationsMembre2058ER(); });
  bas->addWidget(BitBtn2058ER);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(BitBtnCalculIS, &QPushButton::clicked, this, [this] { CalculIS(); });
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { EditionResultatFiscal(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) { EnregistrerCasesACocher(); };
}

namespace {

const char* const kCasesCalcul[] = {"CALC_TAUX_REDUIT_15", "CALC_DROIT_TAUX_28_2017", "CALC_RF2058ABIS"};

bool OptionCochee(const TField& F) {
  if (F.IsNull()) return false;
  const std::string t = UpperCase(Trim(F.AsString()));
  return !t.empty() && t != "0" && t != "FALSE" && t != "FAUX";
}

}  // namespace

void TFormISReintegDeduc2058A::ChargerCasesACocher() {
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT CALC_TAUX FROM CALCUL_IMPOT") == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CALCUL_IMPOT (CALC_TAUX) VALUES (NULL)");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CALCUL_IMPOT");
  CheckBoxCALC_TAUX_REDUIT_15->setChecked(OptionCochee(q->FieldByName(kCasesCalcul[0])));
  CheckBoxCALC_DROIT_TAUX_28_2017->setChecked(OptionCochee(q->FieldByName(kCasesCalcul[1])));
  CheckBoxRF2058ABis->setChecked(OptionCochee(q->FieldByName(kCasesCalcul[2])));
  AjusterCasesACocher();
}

void TFormISReintegDeduc2058A::AjusterCasesACocher() {
  const bool s = ImpositionDossier() == 'S';
  CheckBoxCALC_TAUX_REDUIT_15->setVisible(s);
  CheckBoxCALC_DROIT_TAUX_28_2017->setVisible(s && BaremeCalculISDossier() == TBaremeCalculIS::tbc2017);
  CheckBoxRF2058ABis->setVisible(EstFilialeIntegree());
}

void TFormISReintegDeduc2058A::EnregistrerCasesACocher() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CALCUL_IMPOT");
  if (q->Eof()) return;
  const bool etats[] = {CheckBoxCALC_TAUX_REDUIT_15->isChecked(), CheckBoxCALC_DROIT_TAUX_28_2017->isChecked(),
                        CheckBoxRF2058ABis->isChecked()};
  bool change = false;
  for (int i = 0; i < 3; ++i) change = change || OptionCochee(q->FieldByName(kCasesCalcul[i])) != etats[i];
  q.reset();
  if (!change) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CALCUL_IMPOT SET %s = %d, %s = %d, %s = '%d'", kCasesCalcul[0],
                                              etats[0] ? 1 : 0, kCasesCalcul[1], etats[1] ? 1 : 0, kCasesCalcul[2],
                                              etats[2] ? 1 : 0));
}

TFormISReintegDeduc2058A::~TFormISReintegDeduc2058A() { disconnect(ComboBoxMillCerfa, nullptr, this, nullptr); }

TLabelMonnaie* TFormISReintegDeduc2058A::LabelCalc(const std::string& Ref) const {
  const auto i = FCalc.find(Ref);
  return i == FCalc.end() ? nullptr : i->second;
}
TLabelMonnaie* TFormISReintegDeduc2058A::LabelSais(const std::string& Ref) const {
  const auto i = FSais.find(Ref);
  return i == FSais.end() ? nullptr : i->second;
}

void TFormISReintegDeduc2058A::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  ExecuterModal(*this);
}

void TFormISReintegDeduc2058A::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  if (FInitialise) return;
  FInitialise = true;
  // The previous form year may be chosen for a while after the new forms come.
  ComboBoxMillCerfa->blockSignals(true);
  ComboBoxMillCerfa->clear();
  if (ChoixMillesimePossible(Now())) {
    for (const std::string& m : MillesimesProposes()) ComboBoxMillCerfa->addItem(QString::fromStdString(m));
    ComboBoxMillCerfa->setCurrentIndex(IndexMillesimeDossier());
    MillesimeCerfaIS() = ComboBoxMillCerfa->currentText().toStdString();
    LabelDeclAnneePrec->setVisible(ComboBoxMillCerfa->currentIndex() == 1);
    PanelChangementMillesime->show();
  } else {
    PanelChangementMillesime->hide();
    MillesimeCerfaIS() = std::to_string(MillesimeCerfaISCompile);
  }
  ComboBoxMillCerfa->blockSignals(false);
  FFormulaire->GenerationES().SetPeriodes(TFormulaire2058A::PeriodesEnCours());
  ChargementRegroupement(true);
  FFormulaire->VerifierI7();
  Afficher();
  setWindowTitle(QString::fromStdString("Résultat fiscal 2058-A au " + DateToStr(DateRevision())));
  ChargerCasesACocher();
  EcrireAnneeExercicePrecedent2039();
  RemplirTableEdition2058A(*FFormulaire);
  BitBtn2058ER->setVisible(EstMereIntegree());
}

void TFormISReintegDeduc2058A::OuvrirPage(const std::string& Ref) {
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
  ChargementRegroupement(true);
}

void TFormISReintegDeduc2058A::RectificationsMembre2058ER() {
  bool vu = false;
  ExecuterActionFenetre([this, &vu] { vu = FApercu->PrevisualiserRectificationsMembre2058ER(); });
  if (vu) ChargementRegroupement(true);
}

void TFormISReintegDeduc2058A::ChargementRegroupement(bool PasEditionTIQR) {
  BitBtnCalculIS->setVisible(ImpositionDossier() != 'R');
  FFormulaire->ChargementRegroupement(PasEditionTIQR);
  Afficher();
  if (!FFormulaire->FGenAuto && !FFormulaire->FMessageVerification.empty())
    KelMessageDlg::Afficher(FFormulaire->FMessageVerification, mtWarning, mbOKSeul);
}

void TFormISReintegDeduc2058A::Afficher() {
  for (const TCase2058A& c : CasesFormulaire2058A()) {
    const std::string ref = c.Ref;
    const TEtatCase2058A& e = FFormulaire->Etat(ref);
    TLabelMonnaie* calc = FCalc.at(ref);
    calc->SetMontant(e.Calcule);
    Colorer(*calc, e.CalculeAVerifier, false);
    TLabelMonnaie* sais = LabelSais(ref);
    if (sais == nullptr) continue;
    sais->SetMontant(e.Saisi);
    if (e.SaisiAVerifier || e.DetailDifferent)
      Colorer(*sais, e.SaisiAVerifier, e.DetailDifferent);
    else
      ColorerLabelMonnaie(*sais);
    BasculerLabelsMonnaie(*sais, *calc);
  }
}

void TFormISReintegDeduc2058A::Totaux() {
  FFormulaire->TotalReintegration();
  FFormulaire->TotalDeduction();
  FFormulaire->TotalResultFiscal();
  Afficher();
}

void TFormISReintegDeduc2058A::OuvrirDetail(const std::string& Ref) {
  if (Ref == "XF" || Ref == "K7") {
    std::unique_ptr<TFormISEcranSaisieSomme> ecran;
    if (Ref == "XF") {
      ecran = std::make_unique<TFormISEcranSaisieXF>(this);
    } else {
      auto wl = std::make_unique<TFormISEcranSaisieWL>(this);
      wl->GenES = &FFormulaire->GenerationES();
      ecran = std::move(wl);
    }
    ExecuterModal(*ecran);
    FFormulaire->DefinirSaisi(Ref, ecran->Resultat, MontantNonRenseigne);
    Totaux();
    return;
  }
  const TCase2058A& c = CasesFormulaire2058A().at(static_cast<size_t>(IndexCase2058A(Ref) - 1));
  TFormISEcranSaisie ecran(this);
  ecran.Saisie.GenES = &FFormulaire->GenerationES();
  ecran.Saisie.Etat = "2058-A";
  ecran.Saisie.Ref = Ref == "XB" ? "WXB" : Ref;
  ecran.Saisie.RegCode = c.RegCode;
  ecran.Saisie.AffPanelXA = Ref == "XA";
  ecran.AffColCERFA = Ref == "WQ" || Ref == "XG";
  if (Ref == "XL" && ImpositionDossier() != 'R') {
    ecran.Saisie.AffBtnRecupDef = true;
    ecran.Saisie.BeneficeN = FFormulaire->Etat("XI").Calcule;
  }
  ExecuterModal(ecran);
  if (Ref == "XG") FFormulaire->ChargementRegroupement(true);
  FFormulaire->DefinirSaisi(Ref, ecran.Resultat(), ecran.Saisie.TotalCalcule());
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
  ChargementRegroupement(true);
}

void TFormISReintegDeduc2058A::CalculIS() {
  EnregistrerCasesACocher();
  const std::string refus = FFormulaire->RefusCalculIS();
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  // The base of the special rate follows box WV.
  const Currency wv = FFormulaire->Etat("WV").Calcule;
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT CALC_BASE_SPE FROM CALCUL_IMPOT") > 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CALCUL_IMPOT SET CALC_BASE_SPE = " +
                                             KELValSQLJet::Instance().Monnaie(wv == MontantNonRenseigne ? Currency() : wv));
  TFormISCalcul_IS calcul(this);
  calcul.FMontantXN = FFormulaire->Etat("XN").Calcule;
  calcul.FMontantsTauxReduit = FFormulaire->MontantsTauxReduit();
  calcul.TableTMP_REGROUP_IS = "TMP_REGROUP_IS";
  ExecuterModal(calcul);
  // The tax may have been booked: the boxes loaded again, I7 rebuilt and checked as at the opening.
  ChargementRegroupement(true);
  FFormulaire->VerifierI7();
  Afficher();
}

void TFormISReintegDeduc2058A::EditionResultatFiscal() {
  const std::string refus = FFormulaire->RefusEdition();
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  RemplirTableEdition2058A(*FFormulaire);
  TFormEditionDetailISFeuille edition(this);
  edition.LancerEdition(diPrevu);
}

}  // namespace kel
