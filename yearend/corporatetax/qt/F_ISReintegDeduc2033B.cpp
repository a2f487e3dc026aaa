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

// The lines printed in the second column, beside the line before them.
bool SecondeColonne(const std::string& Ref) { return Ref == "314" || Ref == "354" || Ref == "372"; }
bool LigneDetail(const std::string& Ref) {
  for (const char* r : {"316", "318", "324", "251", "998", "999", "997"})
    if (Ref == r) return true;
  return false;
}

const char* const kCasesCalcul[] = {"CALC_TAUX_REDUIT_15", "CALC_DROIT_TAUX_28_2017"};

bool OptionCochee(const TField& F) {
  if (F.IsNull()) return false;
  const std::string t = UpperCase(Trim(F.AsString()));
  return !t.empty() && t != "0" && t != "FALSE" && t != "FAUX";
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
const char* const kAide356 =
    "Cette cellule 356 est mise à jour automatiquement du montant calculé sur l'imprimé 2039 ligne 15 - accessible par "
    "le bouton \"Edition\" - lors de la sortie de l'aperçu de l'imprimé.\r\nAussi en cas de variation de la "
    "comptabilité et/ou du résultat fiscal en ligne 352 ou 354, veuillez visualiser l'imprimé 2039 afin de relancer le "
    "calcul et ajuster le montant de la ligne 356.\r\nCette visualisation permet également de réactualiser le montant à "
    "comptabiliser de la créance en ligne 350 et calculée ligne 19.";

}  // namespace

TFormISReintegDeduc2033B::TFormISReintegDeduc2033B(QWidget* Parent)
    : TKELForm(Parent), FFormulaire(std::make_unique<TFormulaire2033B>()), FApercu(std::make_unique<TApercuPageCerfaIS>(false)) {
  setObjectName("FormISReintegDeduc2033B");
  setWindowTitle(QString::fromUtf8("Réintégration - Déduction 2033-B"));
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
  for (const TCaseFormulaireIS& c : CasesFormulaire2033B()) {
    const std::string ref = c.Ref;
    if (ref == "312" || ref == "997" || ref == "352") {
      auto* titre = new QLabel(QString::fromUtf8(ref == "312" ? "Réintégrations " : ref == "997" ? "Déductions " : "Résultat fiscal "), corps);
      QFont f = titre->font();
      f.setBold(true);
      titre->setFont(f);
      g->addWidget(titre, ligne++, 0, 1, 6);
    }
    const bool seconde = SecondeColonne(ref);
    if (seconde) --ligne;
    auto* code = new QLabel(QString::fromStdString(ref), corps);
    code->setObjectName(QString::fromStdString("Label" + ref));
    g->addWidget(code, ligne, seconde ? 4 : 0);
    if (!seconde) g->addWidget(new QLabel(QString::fromUtf8(c.Libelle), corps), ligne, 1);
    const int colonne = seconde ? 5 : 2;
    auto* calc = new TLabelMonnaie(corps);
    calc->setObjectName(QString::fromStdString("LabelMonnaieCalc" + ref));
    calc->GestionVide = true;
    calc->SetMontant(MontantNonRenseigne);
    FCalc[ref] = calc;
    g->addWidget(calc, ligne, colonne);
    if (c.CalcSaisie != TCalcSaisie::csCalcule) {
      auto* sais = new TLabelMonnaie(corps);
      sais->setObjectName(QString::fromStdString("LabelMonnaieSais" + ref));
      sais->GestionVide = true;
      sais->SetMontant(MontantNonRenseigne);
      FSais[ref] = sais;
      g->addWidget(sais, ligne, colonne);
    }
    if (ref == "330" || ref == "350" || ref == "356") {
      auto* aide = new QLabel("?", corps);
      aide->setObjectName(QString::fromStdString("LabelAide" + ref));
      aide->setToolTip(QString::fromUtf8(ref == "330" ? kAide330 : ref == "350" ? kAide350 : kAide356));
      g->addWidget(aide, ligne, 0, Qt::AlignRight);
    }
    if (LigneDetail(ref) || ref == "330" || ref == "350" || ref == "342" || ref == "356" || ref == "322" || ref == "360") {
      auto* b = new QPushButton(QString::fromStdString(ref), corps);
      b->setObjectName(QString::fromStdString("BitBtn" + ref));
      if (LigneDetail(ref))
        connect(b, &QPushButton::clicked, this, [this, b] { OuvrirDetail(b->objectName().toStdString().substr(6, 3)); });
      else if (ref == "322" || ref == "360" || ref == "356")
        connect(b, &QPushButton::clicked, this, [this, ref] { OuvrirPage(ref); });
      else
        connect(b, &QPushButton::clicked, this, [this, ref] { OuvrirEcran(ref); });
      // Line 356 follows the carry-back form.
      if (ref == "356") b->hide();
      g->addWidget(b, ligne, 3);
    }
    ++ligne;
  }
  defilement->setWidget(corps);
  principal->addWidget(defilement, 1);

  auto* bas = new QHBoxLayout;
  BitBtnCalculIS = new QPushButton(QString::fromUtf8("&Calcul IS"), this);
  BitBtnCalculIS->setObjectName("BitBtnCalculIS");
  BitBtnEdition = new QPushButton(QString::fromUtf8("Edition résultat fiscal..."), this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  BitBtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  CheckBoxCALC_TAUX_REDUIT_15 = new QCheckBox(QString::fromUtf8("Taux réduit IS 15%"), this);
  CheckBoxCALC_TAUX_REDUIT_15->setObjectName("CheckBoxCALC_TAUX_REDUIT_15");
  CheckBoxCALC_DROIT_TAUX_28_2017 = new QCheckBox(QString::fromUtf8("Taux normal IS 28% (2017)"), this);
  CheckBoxCALC_DROIT_TAUX_28_2017->setObjectName("CheckBoxCALC_DROIT_TAUX_28_2017");
  CheckBoxCALC_TAUX_REDUIT_15->setToolTip(QString::fromUtf8(
      "Si la case \"Taux réduit IS 15%\" est cochée, alors le calcul de l'IS proposera automatiquement une valeur de "
      "résultat dans les bases au taux de 15%."));
  CheckBoxCALC_DROIT_TAUX_28_2017->setToolTip(QString::fromUtf8(
      "Si la case \"Taux normal IS 28% (2017)\" est cochée, alors le calcul de l'IS proposera automatiquement une valeur "
      "de résultat dans les bases au taux de 28% en 2017.\r\nEn effet le taux 28% n'est pas systématique pour l'année "
      "2017 et dépend si l'entreprise est une PME communautaire ou une entreprise \"Autre\"."));
  auto* cases = new QVBoxLayout;
  cases->addWidget(CheckBoxCALC_TAUX_REDUIT_15);
  cases->addWidget(CheckBoxCALC_DROIT_TAUX_28_2017);
  bas->addLayout(cases);
  bas->addWidget(BitBtnCalculIS);
  BitBtnNotice = new QPushButton(QString::fromUtf8("&Notice"), this);
  BitBtnNotice->setObjectName("XPBitBtnNotice");
  connect(BitBtnNotice, &QPushButton::clicked, this, [this] { FApercu->OuvrirNotice("Notice2033.PDF"); });
  bas->addWidget(BitBtnNotice);
  bas->addWidget(BitBtnEdition);
  BitBtnCreditsImpot = new QPushButton(QString::fromUtf8("Crédits d'impôt..."), this);
  BitBtnCreditsImpot->setObjectName("BitBtnCreditsImpot");
  PopupMenuCredits = new QMenu(this);
  PopupMenuCredits->setObjectName("PopupMenuCredits");
  AjouterMenuCreditsIS(*PopupMenuCredits, TMenuCreditsIS::mcComplet, [this] { ChargementRegroupement(true); });
  BitBtnCreditsImpot->setMenu(PopupMenuCredits);
  bas->addWidget(BitBtnCreditsImpot);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(BitBtnCalculIS, &QPushButton::clicked, this, [this] { CalculIS(); });
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { EditionResultatFiscal(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) { EnregistrerCasesACocher(); };
}

TFormISReintegDeduc2033B::~TFormISReintegDeduc2033B() { disconnect(ComboBoxMillCerfa, nullptr, this, nullptr); }

void TFormISReintegDeduc2033B::ChargerCasesACocher() {
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT CALC_TAUX FROM CALCUL_IMPOT") == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CALCUL_IMPOT (CALC_TAUX) VALUES (NULL)");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CALCUL_IMPOT");
  CheckBoxCALC_TAUX_REDUIT_15->setChecked(OptionCochee(q->FieldByName(kCasesCalcul[0])));
  CheckBoxCALC_DROIT_TAUX_28_2017->setChecked(OptionCochee(q->FieldByName(kCasesCalcul[1])));
  AjusterCasesACocher();
}

void TFormISReintegDeduc2033B::AjusterCasesACocher() {
  const bool s = ImpositionDossier() == 'S';
  CheckBoxCALC_TAUX_REDUIT_15->setVisible(s);
  CheckBoxCALC_DROIT_TAUX_28_2017->setVisible(s && BaremeCalculISDossier() == TBaremeCalculIS::tbc2017);
}

void TFormISReintegDeduc2033B::EnregistrerCasesACocher() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CALCUL_IMPOT");
  if (q->Eof()) return;
  const bool etats[] = {CheckBoxCALC_TAUX_REDUIT_15->isChecked(), CheckBoxCALC_DROIT_TAUX_28_2017->isChecked()};
  const bool change = OptionCochee(q->FieldByName(kCasesCalcul[0])) != etats[0] ||
                      OptionCochee(q->FieldByName(kCasesCalcul[1])) != etats[1];
  q.reset();
  if (!change) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CALCUL_IMPOT SET %s = %d, %s = %d", kCasesCalcul[0], etats[0] ? 1 : 0,
                                              kCasesCalcul[1], etats[1] ? 1 : 0));
}

TLabelMonnaie* TFormISReintegDeduc2033B::LabelCalc(const std::string& Ref) const {
  const auto i = FCalc.find(Ref);
  return i == FCalc.end() ? nullptr : i->second;
}
TLabelMonnaie* TFormISReintegDeduc2033B::LabelSais(const std::string& Ref) const {
  const auto i = FSais.find(Ref);
  return i == FSais.end() ? nullptr : i->second;
}

void TFormISReintegDeduc2033B::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  ExecuterModal(*this);
}

void TFormISReintegDeduc2033B::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  if (FInitialise) return;
  FInitialise = true;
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
  setWindowTitle(QString::fromStdString("Réintégration - Déduction 2033-B au " + DateToStr(DateRevision())));
  ChargerCasesACocher();
  EcrireAnneeExercicePrecedent2039();
}

void TFormISReintegDeduc2033B::ChargementRegroupement(bool PasEditionTIQR) {
  BitBtnCalculIS->setVisible(ImpositionDossier() != 'R');
  FFormulaire->ChargementRegroupement(PasEditionTIQR);
  Afficher();
  if (!FFormulaire->FGenAuto && !FFormulaire->FMessageVerification.empty())
    KelMessageDlg::Afficher(FFormulaire->FMessageVerification, mtWarning, mbOKSeul);
}

void TFormISReintegDeduc2033B::Afficher() {
  for (const TCaseFormulaireIS& c : CasesFormulaire2033B()) {
    const std::string ref = c.Ref;
    const TEtatCaseIS& e = FFormulaire->Etat(ref);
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

void TFormISReintegDeduc2033B::Totaux() {
  FFormulaire->TotalReintegDeduction();
  FFormulaire->TotalResultatFiscal();
  Afficher();
}

void TFormISReintegDeduc2033B::OuvrirDetail(const std::string& Ref) {
  const TCaseFormulaireIS& c = CasesFormulaire2033B().at(static_cast<size_t>(IndexCase2033B(Ref) - 1));
  TFormISEcranSaisie ecran(this);
  ecran.Saisie.GenES = &FFormulaire->GenerationES();
  ecran.Saisie.Etat = "2033-B";
  ecran.Saisie.Ref = Ref;
  ecran.Saisie.RegCode = c.RegCode;
  ecran.Saisie.AffPanel249 = Ref == "251";
  ExecuterModal(ecran);
  FFormulaire->DefinirSaisi(Ref, ecran.Resultat());
  Totaux();
}

void TFormISReintegDeduc2033B::OuvrirEcran(const std::string& Ref) {
  if (Ref == "342") {
    TFormISEcranSaisie342 ecran(this);
    ExecuterModal(ecran);
    FFormulaire->DefinirSaisi(Ref, ecran.Resultat);
  } else if (Ref == "330") {
    TFormISEcranSaisie330 ecran(*this);
    ExecuterModal(ecran);
  } else {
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
  EnregistrerCasesACocher();
  {
    TFormISCalcul_IS calcul(this);
    calcul.FMontantXN = FFormulaire->Etat("370").Calcule;
    calcul.FMontantsTauxReduit = FFormulaire->MontantsTauxReduit();
    calcul.TableTMP_REGROUP_IS = TFormulaire2033B::NomTableRegroupements;
    ExecuterModal(calcul);
  }
  ChargementRegroupement(true);
}

void TFormISReintegDeduc2033B::EditionResultatFiscal() {
  RemplirTableEdition2033B(*FFormulaire);
  TFormEditionDetailISFeuille2033B edition(this);
  edition.LancerEdition(diPrevu);
}

}  // namespace kel
