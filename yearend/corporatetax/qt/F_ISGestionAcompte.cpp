// The corporate-tax instalments window (see F_ISGestionAcompte.h).
#include "yearend/corporatetax/qt/F_ISGestionAcompte.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cctype>
#include <cmath>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/F_ISGestionBaseAcompte.h"

namespace kel {

namespace {

int32_t AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}
// An amount in whole euros.
std::string Euros(Currency M) { return KELFormater::Nombre(M, ktcMonnetaireSansCts); }

}  // namespace

TFormISGestionAcompte::TFormISGestionAcompte(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormISGestionAcompte");
  setWindowTitle(QString::fromUtf8("Gestion des acomptes impôt société"));
  auto* principal = new QVBoxLayout(this);
  LabelInfoIS = new QLabel(this);
  LabelInfoIS->setObjectName("LabelInfoIS");
  principal->addWidget(LabelInfoIS);
  auto* annee = new QHBoxLayout();
  principal->addLayout(annee);
  LabelAnneeCloture = new QLabel(QString::fromUtf8("Année impôt société"), this);
  LabelAnneeCloture->setObjectName("LabelAnneeCloture");
  ComboBoxMillesime = new QComboBox(this);
  ComboBoxMillesime->setObjectName("ComboBoxMillesime");
  annee->addWidget(LabelAnneeCloture);
  annee->addWidget(ComboBoxMillesime);
  RadioGroupAcompte = new QGroupBox(QString::fromUtf8("Gestion de l'acompte "), this);
  RadioGroupAcompte->setObjectName("RadioGroupAcompte");
  auto* liste = new QVBoxLayout(RadioGroupAcompte);
  FGroupe = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(RadioGroupAcompte);
    r->setObjectName(QString("RadioAcompte%1").arg(i + 1));
    liste->addWidget(r);
    FGroupe->addButton(r, i);
    Acomptes.push_back(r);
  }
  principal->addWidget(RadioGroupAcompte);
  LabelExNm1Diff12Mois = new QLabel(QString::fromUtf8("Exercice précédent différent de 12 mois !"), this);
  LabelExNm1Diff12Mois->setObjectName("LabelExNm1Diff12Mois");
  principal->addWidget(LabelExNm1Diff12Mois);
  PanelTauxIS = new QWidget(this);
  PanelTauxIS->setObjectName("PanelTauxIS");
  auto* panel = new QHBoxLayout(PanelTauxIS);
  CheckBoxCALC_DROIT_TAUX_28_2017 = new QCheckBox(QString::fromUtf8("Taux normal IS 28% (2017)"), PanelTauxIS);
  CheckBoxCALC_DROIT_TAUX_28_2017->setObjectName("CheckBoxCALC_DROIT_TAUX_28_2017");
  CheckBoxCALC_DROIT_TAUX_28_2017->setToolTip(QString::fromUtf8(
      "Si la case \"Taux normal IS 28% (2017)\" est cochée, alors le calcul de l'IS proposera automatiquement une valeur de "
      "résultat dans les bases au taux de 28% en 2017.\r\nEn effet le taux 28% n'est pas systématique pour l'année 2017 et "
      "dépend si l'entreprise est une PME communautaire ou une entreprise \"Autre\"."));
  panel->addWidget(CheckBoxCALC_DROIT_TAUX_28_2017);
  principal->addWidget(PanelTauxIS);
  auto* bas = new QHBoxLayout();
  principal->addLayout(bas);
  const auto bouton = [this, bas](const char* Nom, const char* Texte) {
    auto* b = new QPushButton(QString::fromUtf8(Texte), this);
    b->setObjectName(Nom);
    b->setAutoDefault(false);
    bas->addWidget(b);
    return b;
  };
  XPBitBtnFermer = bouton("XPBitBtnFermer", "&Fermer");
  XPBitBtnGeneration = bouton("XPBitBtnGeneration", "Génération");
  XPBitBtnGenerationEDI = bouton("XPBitBtnGenerationEDI", "EDI-Paiement...");
  XPBitBtnBaseACompte = bouton("XPBitBtnBaseACompte", "Bases Acomptes");

  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(ComboBoxMillesime, &QComboBox::currentIndexChanged, this, [this] {
    if (!GenerationAcompteIS) return;
    RafraichirListe();
    LabelNm1();
    PanelTaux28();
  });
  connect(FGroupe, &QButtonGroup::idClicked, this, [this] {
    EtatBoutons();
    LabelNm1();
    PanelTaux28();
  });
  connect(XPBitBtnGeneration, &QPushButton::clicked, this, [this] { Generer(); });
  connect(XPBitBtnGenerationEDI, &QPushButton::clicked, this, [this] { PaiementEDI(); });
  connect(XPBitBtnBaseACompte, &QPushButton::clicked, this, [this] {
    TFormISGestionBaseAcompte bases(this);
    ExecuterModal(bases);
  });
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) {
    if (!GenerationAcompteIS) return;
    EcrireTaux28();
    GenerationAcompteIS.reset();
  };
}

TFormISGestionAcompte::~TFormISGestionAcompte() = default;

void TFormISGestionAcompte::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  if (GenerationAcompteIS) return;
  SelectAcompte = -1;
  GenerationAcompteIS = std::make_unique<TGenerationAcompteIS>(true);
  const TDateTime debut1 = DebutExerciceNMoins(1);
  if (debut1 != 0) {
    const double mois = MoisPeriodeIS(debut1, FinExerciceNMoins(1));
    ExNm1Diff12Mois = mois <= 11 || mois > 12;
  }
  const int32_t cloture = AnneeDe(FinExercice());
  {
    const QSignalBlocker bloque(ComboBoxMillesime);
    ComboBoxMillesime->clear();
    ComboBoxMillesime->addItem(QString::number(cloture));
    ComboBoxMillesime->addItem(QString::number(cloture + 1));
    ComboBoxMillesime->setCurrentIndex(0);
  }
  RafraichirListe();
  LabelNm1();
  CheckBoxCALC_DROIT_TAUX_28_2017->setChecked(GenerationAcompteIS->TauxIS28());
  PanelTaux28();
  XPBitBtnBaseACompte->setVisible(!GenerationAcompteIS->ReleveISExiste());
}

int32_t TFormISGestionAcompte::AcompteChoisi() const { return FGroupe->checkedId(); }

void TFormISGestionAcompte::RafraichirListe() {
  const int32_t millesime = ComboBoxMillesime->currentIndex() < 0 ? 0 : ComboBoxMillesime->currentIndex();
  ListeGestionApercu.clear();
  FGroupe->setExclusive(false);
  for (QRadioButton* r : Acomptes) r->setChecked(false);
  FGroupe->setExclusive(true);
  const Currency impot = GenerationAcompteIS->CalculerMontantIS();
  for (int32_t i = 1; i <= 4; ++i) {
    const int32_t n = NumeroAcompteIS(millesime, i - 1);
    const std::string genere = GenerationAcompteIS->ObtenirDateGeneration(n);
    std::string texte = "Acompte IS au " + DateAcompteIS(i, millesime, 0) + " - Dernier acompte généré le " + genere;
    if (genere != "--/--/----") {
      ListeGestionApercu.push_back(1);
      texte += " : " + CurrToStr(GenerationAcompteIS->ObtenirMontantAcompte(n)) + " €";
    } else {
      ListeGestionApercu.push_back(0);
      if (impot < Currency::DepuisEntier(3000)) texte += " DISP";
    }
    Acomptes[static_cast<size_t>(i - 1)]->setText(QString::fromStdString(texte));
  }
  const std::string releve = GenerationAcompteIS->ObtenirDateReleveIS();
  LabelInfoIS->setText(QString::fromStdString(
      releve.empty() ? std::string("Aucun relevé solde IS trouvé !")
                     : "Dernier relevé solde IS au " + releve + ", montant IS : " + Euros(GenerationAcompteIS->ObtenirMontantIS()) + " €."));
  EtatBoutons();
}

void TFormISGestionAcompte::EtatBoutons() {
  const int32_t i = AcompteChoisi();
  XPBitBtnGeneration->setEnabled(i >= 0);
  XPBitBtnGenerationEDI->setEnabled(
      i >= 0 && GenerationAcompteIS &&
      GenerationAcompteIS->ExisteCleAcompte("AIS_DATE_ACOMPTE_" + std::to_string(NumeroAcompteIS(ComboBoxMillesime->currentIndex(), i))) &&
      !ConnexionCollaborateur().AccesClientComptaEntWeb());
}

void TFormISGestionAcompte::LabelNm1() {
  const int32_t m = ComboBoxMillesime->currentIndex();
  LabelExNm1Diff12Mois->setVisible(ExNm1Diff12Mois && (m == 0 || (m == 1 && AcompteChoisi() == 0)));
}

void TFormISGestionAcompte::PanelTaux28() {
  if (!GenerationAcompteIS) return;
  const int32_t i = AcompteChoisi();
  PanelTauxIS->setVisible(GenerationAcompteIS->ObtenirBaremeAcompte(i, ComboBoxMillesime->currentIndex()) == TBaremeCalculIS::tbc2017);
}

void TFormISGestionAcompte::EcrireTaux28() {
  if (GenerationAcompteIS) GenerationAcompteIS->MettreAJourTaux28(CheckBoxCALC_DROIT_TAUX_28_2017->isChecked());
}

void TFormISGestionAcompte::Generer() {
  const int32_t i = AcompteChoisi();
  if (i < 0 || !GenerationAcompteIS) return;
  if (TConnexionDossier::VerifierUtilisateursConnectes(true, true, CodeCabinetEnCours(), CodeDossierEnCours(), false, true)) return;
  EcrireTaux28();
  SelectAcompte = i;
  bool genere = false;
  try {
    genere = GenerationAcompteIS->CreerAcompteIS(ComboBoxMillesime->currentIndex(), i, false);
  } catch (const EGestion& E) {
    KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
  }
  if (!genere) return;
  RafraichirListe();
  if (SelectAcompte >= 0) Acomptes[static_cast<size_t>(SelectAcompte)]->setChecked(true);
  EtatBoutons();
  PanelTaux28();
}

void TFormISGestionAcompte::PaiementEDI() {
  const int32_t i = AcompteChoisi();
  if (i < 0 || !GenerationAcompteIS) return;
  const std::string siren = DataModuleBDDCommun().EnregDossier().DOS_SIREN;
  for (const char c : siren)
    if (std::isalpha(static_cast<unsigned char>(c))) {
      KelMessageDlg::Afficher("L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !", mtWarning, mbOKSeul);
      return;
    }
  TPaiementEDIIS p;
  try {
    const TInfosEDIAcompteIS infos = GenerationAcompteIS->ObtenirInfosEnvoiEDI(ComboBoxMillesime->currentIndex(), i);
    p.TypGen = "IS";
    p.NumAc = infos.NumeroAcompte;
    p.APayer = infos.MontantAPayer;
    p.DateGen = infos.DateGenerationAcompte;
    p.DateDeb = infos.DateDebut;
    p.DateFin = infos.DateFin;
    p.Millesime = GenerationAcompteIS->MillesimeLiasse();
  } catch (const EGestion& E) {
    KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
    return;
  }
  OuvrirPaiementEDIIS(this, p);
  RafraichirListe();
}

}  // namespace kel
