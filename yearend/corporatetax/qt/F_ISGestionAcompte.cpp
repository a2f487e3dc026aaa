// The corporate-tax instalments window (see F_ISGestionAcompte.h).
#include "yearend/corporatetax/qt/F_ISGestionAcompte.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cctype>
#include <cmath>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/ConnexionUtilisateur.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/HistoriqueEDI.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/qt/E_EditionISRecapPreviAcompte.h"
#include "yearend/corporatetax/qt/BoutonsPagesAcompteIS.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/F_ISGestionBaseAcompte.h"
#include "yearend/framework/UtilsORI.h"
#include "reports/RemplacerDieseEtats.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/TFormHintFenetre.h"

namespace kel {

namespace {

// An amount in whole euros.
std::string Euros(Currency M) { return KELFormater::Nombre(M, ktcMonnetaireSansCts); }

}  // namespace

// For P = 2024 and Dernier = 2, the query takes types 1 and 2 of 2023 and types 3 and 4 of 2024. A
// type with no dated row is absent from the map.
std::map<int32_t, std::string> DatesTeledeclarationIS(int32_t P, int32_t Dernier) {
  // The declarations of the year's instalments due before P were filed under P - 1.
  const auto types = [](int32_t De, int32_t A) {
    // The numbers are quoted because GET_TYPE_DECL is read as text: types(1, 2) gives '1', '2'.
    std::string t;
    for (int32_t i = De; i <= A; ++i) t += std::string(t.empty() ? "" : ", ") + "'" + std::to_string(i) + "'";
    return t;
  };
  std::string periode;
  // The two extremes have their own branch because types(1, 0) or types(5, 4) would be empty, and
  // IN () is not valid SQL.
  if (Dernier <= 0)
    periode = "GET_MILLESIME = " + std::to_string(P);
  else if (Dernier >= 4)
    periode = "GET_MILLESIME = " + std::to_string(P - 1) + " AND GET_TYPE_DECL IN (" + types(1, 4) + ")";
  else
    periode = "(GET_MILLESIME = " + std::to_string(P - 1) + " AND GET_TYPE_DECL IN (" + types(1, Dernier) + ")) OR (GET_MILLESIME = " +
              std::to_string(P) + " AND GET_TYPE_DECL IN (" + types(Dernier + 1, 4) + "))";
  // The period can hold an OR, hence the parentheses around it; without them the second half would
  // escape the filters on firm and dossier. Only integers are joined into the text, the codes go
  // through parameters.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA",
      "SELECT GET_TYPE_DECL, GET_DATE FROM GEN_EDI_TDFC WHERE GET_ROF = :ROF AND DOS_CODE = :DOS AND CAB_CODE = :CAB AND (" + periode +
          ") ORDER BY GET_CODE",
      false);
  q->ParamByName("ROF").SetAsString(LireReferenceObligationFiscale("IS"));
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->Open();
  std::map<int32_t, std::string> dates;
  for (; !q->Eof(); q->Next()) {
    int32_t type = 0;
    if (q->FieldByName("GET_DATE").IsNull() || !TryStrToInt(Trim(q->FieldByName("GET_TYPE_DECL").AsString()), type)) continue;
    // emplace keeps the first entry of a type, so among several declarations the one with the
    // lowest GET_CODE gives the date.
    dates.emplace(type, FormatDateTime("dd/mm/yyyy", q->FieldByName("GET_DATE").AsDateTime()));
  }
  return dates;
}

// Builds the widgets and wires the preview, but reads no dossier data: that waits for showEvent,
// which creates GenerationAcompteIS. Handlers that can run without it test the pointer first.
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
    // The button's id is its index 0 to 3, which AcompteChoisi returns; the object names count
    // from 1.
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
  ContexteTxAmoindri28 = new TContexte(PanelTauxIS);
  ContexteTxAmoindri28->setObjectName("ContexteTxAmoindri28");
  ContexteTxAmoindri28->setToolTip(QString::fromUtf8(
      "Si la case \"Taux normal IS 28% (2017)\" est cochée, alors le calcul de l'IS proposera automatiquement une valeur de "
      "résultat dans les bases au taux de 28% en 2017.\r\nEn effet le taux 28% n'est pas systématique pour l'année 2017 et "
      "dépend si l'entreprise est une PME communautaire ou une entreprise \"Autre\"."));
  panel->addWidget(CheckBoxCALC_DROIT_TAUX_28_2017);
  panel->addWidget(ContexteTxAmoindri28, 0, Qt::AlignTop);
  principal->addWidget(PanelTauxIS);
  auto* bas = new QHBoxLayout();
  principal->addLayout(bas);
  const auto bouton = [this, bas](const char* Nom, const char* Texte) { return BoutonFiche(this, Nom, Texte, bas); };
  XPBitBtnFermer = bouton("XPBitBtnFermer", "&Fermer");
  XPBitBtnApercu = bouton("XPBitBtnApercu", "Aperçu");
  XPBitBtnGeneration = bouton("XPBitBtnGeneration", "Génération");
  XPBitBtnEdition = new QToolButton(this);
  XPBitBtnEdition->setObjectName("XPBitBtnEdition");
  XPBitBtnEdition->setText(QString::fromUtf8("&Edition"));
  XPBitBtnEdition->setPopupMode(QToolButton::InstantPopup);
  PopupMenuEdition = new QMenu(XPBitBtnEdition);
  // Both texts stay empty until showEvent knows the closing year.
  MenuItemRecapPreviAcomptesIS1 = PopupMenuEdition->addAction(QString());
  MenuItemRecapPreviAcomptesIS2 = PopupMenuEdition->addAction(QString());
  XPBitBtnEdition->setMenu(PopupMenuEdition);
  bas->addWidget(XPBitBtnEdition);
  XPBitBtnGenerationEDI = bouton("XPBitBtnGenerationEDI", "EDI-Paiement...");
  XPBitBtnBaseACompte = bouton("XPBitBtnBaseACompte", "Bases Acomptes");

  // The pages of an instalment: both in one preview, "#" made the instalment's number.
  FPrevisualisation = std::make_unique<TPrevisualisation>();
  FModificationFDP = std::make_unique<TModificationFDP>();
  TPrevisualisation& p = *FPrevisualisation;
  p.FctCode = "RGIS";
  p.Moniteur().ModeInteraction = false;
  p.Moniteur().PositionnementAutomatique = false;
  // The preview hooks are set once and read the current year and instalment when they run.
  // AfficherPages must therefore set both fields before it shows anything.
  p.Moniteur().SurApresChargementEtat = [this](TFormPrev& M) {
    const std::string n = std::to_string(NumeroAcompteIS(MillesimeDeGenerationEnCours, AcompteDeGenerationEnCours));
    RemplacerDieseEtats(M.ListeImpressionVRE(), n);
  };
  p.Moniteur().SurApresChargement = [this](TFormPrev& M) {
    TListeImpressionVRE& liste = M.ListeImpressionVRE();
    for (int i = 0; i < liste.Count(); ++i) {
      TListeComposants& composants = liste.Elements(i).IVRE->Composants();
      // Components are numbered from 1 to NbComposants() inclusive. Only calculations whose code
      // contains "REPORT=" get the handler that stores their value.
      for (int c = 1; c <= composants.NbComposants(); ++c)
        if (auto* calcul = dynamic_cast<TCCalcul*>(composants.LComposant(c)); calcul && calcul->Code().find("REPORT=") != std::string::npos)
          calcul->SurCalculer = [this](TCChampDynamique& Champ) {
            // The handler writes to the table only for year choices 0 and 1, the two entries of
            // the combo box.
            if (MillesimeDeGenerationEnCours != 0 && MillesimeDeGenerationEnCours != 1) return;
            // Opened at the first value to store, then kept for the following ones, so a preview
            // without such a calculation does not open it.
            if (!FTableIS_BDX) FTableIS_BDX = KELBdd::CreerTable("DB_D_REVISION", "IS_BDX", "PrimaryKey");
            EnregistrerReport(Champ, *FTableIS_BDX, "IB_CODE",
                              std::to_string(NumeroAcompteIS(MillesimeDeGenerationEnCours, AcompteDeGenerationEnCours)));
          };
    }
  };
  p.Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) {
    TPeriodes periodes{};
    RemplirPeriodesExercices(periodes);
    RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
  };
  FModificationFDP->Feuille().FermeOp = foDemander;
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] {
      // Without a generation object the handler passes 0 as the year.
      ExecuterBoutonPageAcompteIS(*FModificationFDP, B.Instructions, GenerationAcompteIS ? GenerationAcompteIS->MillesimeLiasse() : 0);
    });
  };
  // Held in a function member so that a caller can replace the display; AfficherPages goes through
  // it.
  MontrerApercu = [](TPrevisualisation& Apercu) {
    Apercu.Previsualiser();
    Apercu.RafraichirEtats();
  };
  MontrerRecapitulatif = [this](bool AnneeN) {
    TFormEditionISRecapPreviAcompte f(this);
    f.AfficherFeuille(AnneeN);
  };

  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The year choice changes the four dates, the warning and the tax scale. RafraichirListe comes
  // first because it clears the chosen instalment, which the two others read.
  connect(ComboBoxMillesime, &QComboBox::currentIndexChanged, this, [this] {
    if (!GenerationAcompteIS) return;
    RafraichirListe();
    LabelNm1();
    PanelTaux28();
  });
  // idClicked is emitted for a user's click, not for setChecked, so code that checks a button
  // itself must refresh the buttons and the panel afterwards.
  connect(FGroupe, &QButtonGroup::idClicked, this, [this] {
    EtatBoutons();
    LabelNm1();
    PanelTaux28();
  });
  connect(XPBitBtnGeneration, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Generer(); }); });
  connect(XPBitBtnApercu, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Apercu(); }); });
  connect(MenuItemRecapPreviAcomptesIS1, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { MontrerRecapitulatif(true); }); });
  connect(MenuItemRecapPreviAcomptesIS2, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { MontrerRecapitulatif(false); }); });
  connect(XPBitBtnGenerationEDI, &QPushButton::clicked, this, [this] { PaiementEDI(); });
  connect(XPBitBtnBaseACompte, &QPushButton::clicked, this, [this] {
    TFormISGestionBaseAcompte bases(this);
    ExecuterModal(bases);
  });
  // The 28 % option is written while the generation object still exists, then the object is
  // dropped. Its absence tells showEvent to start afresh if the window is shown again.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) {
    if (!GenerationAcompteIS) return;
    EcrireTaux28();
    GenerationAcompteIS.reset();
  };
}

// Defined here because the header only forward-declares the preview, page-entry and table classes,
// and unique_ptr needs their full types to delete them.
TFormISGestionAcompte::~TFormISGestionAcompte() = default;

void TFormISGestionAcompte::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  // A further show event during the same opening keeps the list and the choice as they are.
  if (GenerationAcompteIS) return;
  // Forgets the instalment of an earlier opening, which would otherwise be checked again after a
  // refresh.
  SelectAcompte = -1;
  GenerationAcompteIS = std::make_unique<TGenerationAcompteIS>(true);
  // The generation object shows its pages through this callback, so it is set before any
  // generation or preview can be asked for.
  GenerationAcompteIS->Apercu = [this](int32_t M, int32_t A, bool G) { AfficherPages(M, A, G); };
  const TDateTime debut1 = DebutExerciceNMoins(1);
  if (debut1 != 0) {
    // The calendar months between its dates, with their fraction.
    const Currency mois = NbMoisEntreDates(debut1, FinExerciceNMoins(1));
    // Tolerates a short twelfth month: 11.5 and 12 months pass, while 11 and 12.1 raise the
    // warning. With no start date for the previous year the test is skipped.
    ExNm1Diff12Mois = mois <= Currency::DepuisEntier(11) || mois > Currency::DepuisEntier(12);
  }
  const int32_t cloture = KELDateHeure::Annee(FinExercice());
  {
    // Adding the first item to an empty combo box changes its index. The generation object exists
    // by now, so the handler would refresh the list with the years half filled.
    const QSignalBlocker bloque(ComboBoxMillesime);
    ComboBoxMillesime->clear();
    ComboBoxMillesime->addItem(QString::number(cloture));
    ComboBoxMillesime->addItem(QString::number(cloture + 1));
    ComboBoxMillesime->setCurrentIndex(0);
  }
  MenuItemRecapPreviAcomptesIS1->setText(QString::fromUtf8("Récap. prévi. des acomptes IS ") + QString::number(cloture));
  MenuItemRecapPreviAcomptesIS2->setText(QString::fromUtf8("Récap. prévi. des acomptes IS ") + QString::number(cloture + 1));
  // Clears the choice, so it precedes the label and the panel, which depend on it.
  RafraichirListe();
  LabelNm1();
  CheckBoxCALC_DROIT_TAUX_28_2017->setChecked(GenerationAcompteIS->TauxIS28());
  PanelTaux28();
  XPBitBtnBaseACompte->setVisible(!GenerationAcompteIS->ReleveISExiste());
}

// QButtonGroup gives -1 when no button is checked; the callers test for i < 0.
int32_t TFormISGestionAcompte::AcompteChoisi() const { return FGroupe->checkedId(); }

void TFormISGestionAcompte::RafraichirListe() {
  // A combo box without selection gives -1, taken as the first year.
  const int32_t millesime = ComboBoxMillesime->currentIndex() < 0 ? 0 : ComboBoxMillesime->currentIndex();
  ListeGestionApercu.clear();
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // the time of the clearing.
  FGroupe->setExclusive(false);
  for (QRadioButton* r : Acomptes) r->setChecked(false);
  FGroupe->setExclusive(true);
  // The tele-declared dates: the year's instalments due before P were filed under the year before.
  const int32_t p = KELDateHeure::Annee(FinExercice()) + millesime;
  // Ends as the highest instalment due before year p. If the dates were 15/09/2024, 15/12/2024,
  // 15/03/2025 and 15/06/2025 with p = 2025, it would be 2. A date that can't be read is passed
  // over.
  int32_t dernier = 0;
  for (int32_t i = 1; i <= 4; ++i) {
    TDateTime d = 0;
    if (TryStrToDate(DateAcompteIS(i, millesime, 0), d) && KELDateHeure::Annee(d) < p) dernier = i;
  }
  const std::map<int32_t, std::string> teledeclares = DatesTeledeclarationIS(p, dernier);
  // Calculated once, before the loop, as the same tax serves the four lines.
  const Currency impot = GenerationAcompteIS->CalculerMontantIS();
  for (int32_t i = 1; i <= 4; ++i) {
    // DateAcompteIS counts instalments from 1, NumeroAcompteIS from 0, hence i - 1. The number
    // returned takes the year choice into account and is the key to the generation data.
    const int32_t n = NumeroAcompteIS(millesime, i - 1);
    const std::string genere = GenerationAcompteIS->ObtenirDateGeneration(n);
    std::string texte = "Acompte IS au " + DateAcompteIS(i, millesime, 0) + " - Dernier acompte généré le " + genere;
    // The dashed date stands for an instalment never generated. Such a line shows no amount and no
    // tele-declaration, even when a filing date was found.
    if (genere != "--/--/----") {
      // One flag per instalment in list order, 1 when generated; EtatBoutons reads it by the
      // chosen index to allow the preview.
      ListeGestionApercu.push_back(1);
      texte += " : " + CurrToStr(GenerationAcompteIS->ObtenirMontantAcompte(n)) + " €";
      if (const auto t = teledeclares.find(i); t != teledeclares.end()) texte += " / Télédéclaré le " + t->second;
    } else {
      ListeGestionApercu.push_back(0);
      // Strictly below 3000: a tax of 2999.99 adds the mention, 3000 does not.
      if (impot < Currency::DepuisEntier(3000)) texte += " DISP";
    }
    Acomptes[static_cast<size_t>(i - 1)]->setText(QString::fromStdString(texte));
  }
  const std::string releve = GenerationAcompteIS->ObtenirDateReleveIS();
  LabelInfoIS->setText(QString::fromStdString(
      releve.empty() ? std::string("Aucun relevé solde IS trouvé !")
                     : "Dernier relevé solde IS au " + releve + ", montant IS : " + Euros(GenerationAcompteIS->ObtenirMontantIS()) + " €."));
  // The choice has just been cleared, so this leaves generation, preview and EDI disabled until a
  // new click.
  EtatBoutons();
}

void TFormISGestionAcompte::EtatBoutons() {
  const int32_t i = AcompteChoisi();
  XPBitBtnGeneration->setEnabled(i >= 0);
  // The size test covers a call made before the list has been filled.
  XPBitBtnApercu->setEnabled(i >= 0 && static_cast<size_t>(i) < ListeGestionApercu.size() && ListeGestionApercu[static_cast<size_t>(i)] == 1);
  // Needs the stored date key of that very instalment, found by its number for the year choice,
  // and is refused to a client's web access.
  XPBitBtnGenerationEDI->setEnabled(
      i >= 0 && GenerationAcompteIS &&
      GenerationAcompteIS->ExisteCleAcompte("AIS_DATE_ACOMPTE_" + std::to_string(NumeroAcompteIS(ComboBoxMillesime->currentIndex(), i))) &&
      !ConnexionCollaborateur().AccesClientComptaEntWeb());
}

void TFormISGestionAcompte::LabelNm1() {
  const int32_t m = ComboBoxMillesime->currentIndex();
  // For the first year the warning shows whatever the choice; for the second, only with the first
  // instalment chosen, so it disappears when instalment 2, 3 or 4 is clicked.
  LabelExNm1Diff12Mois->setVisible(ExNm1Diff12Mois && (m == 0 || (m == 1 && AcompteChoisi() == 0)));
}

void TFormISGestionAcompte::PanelTaux28() {
  if (!GenerationAcompteIS) return;
  const int32_t i = AcompteChoisi();
  // The scale depends on both the instalment and the year, so this has to be run again after
  // either changes. With no instalment chosen, -1 is passed on.
  PanelTauxIS->setVisible(GenerationAcompteIS->ObtenirBaremeAcompte(i, ComboBoxMillesime->currentIndex()) == TBaremeCalculIS::tbc2017);
}

void TFormISGestionAcompte::EcrireTaux28() {
  if (GenerationAcompteIS) GenerationAcompteIS->MettreAJourTaux28(CheckBoxCALC_DROIT_TAUX_28_2017->isChecked());
}

void TFormISGestionAcompte::Generer() {
  const int32_t i = AcompteChoisi();
  if (i < 0 || !GenerationAcompteIS) return;
  // A true result ends the action before anything is written, the 28 % option included.
  if (TConnexionDossier::VerifierUtilisateursConnectes(true, true, CodeCabinetEnCours(), CodeDossierEnCours(), false, true)) return;
  // Saved before the generation, so that the stored option matches the box on screen when the
  // instalment is calculated.
  EcrireTaux28();
  // Remembered because RafraichirListe unchecks the four buttons.
  SelectAcompte = i;
  bool genere = false;
  try {
    // An EGestion is shown as a warning and leaves genere false, so the list and the choice stay
    // untouched. Other exceptions go on to ExecuterActionFenetre, which wraps this call.
    genere = GenerationAcompteIS->CreerAcompteIS(ComboBoxMillesime->currentIndex(), i, true, false);
  } catch (const EGestion& E) {
    KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
  }
  if (!genere) return;
  RafraichirListe();
  if (SelectAcompte >= 0) Acomptes[static_cast<size_t>(SelectAcompte)]->setChecked(true);
  // Checking the button by code has not triggered the click handler, so its updates are made here.
  EtatBoutons();
  PanelTaux28();
}

void TFormISGestionAcompte::Apercu() {
  const int32_t i = AcompteChoisi();
  if (i < 0 || !GenerationAcompteIS) return;
  // As in Generer, the option on screen is stored before the instalment is worked out.
  EcrireTaux28();
  // On a false result the list keeps its state and the choice remains.
  if (!GenerationAcompteIS->GestionAcompte(ComboBoxMillesime->currentIndex(), i, false, true, false)) return;
  RafraichirListe();
  if (SelectAcompte >= 0) Acomptes[static_cast<size_t>(SelectAcompte)]->setChecked(true);
  EtatBoutons();
  PanelTaux28();
}

void TFormISGestionAcompte::AfficherPages(int32_t CodeMillesime, int32_t CodeAcompte, bool Generer) {
  // Set before the pages load: the hooks of the constructor use them to replace "#" and to choose
  // the record where values are stored.
  MillesimeDeGenerationEnCours = CodeMillesime;
  AcompteDeGenerationEnCours = CodeAcompte;
  const int32_t n = NumeroAcompteIS(CodeMillesime, CodeAcompte);
  TPrevisualisation& p = *FPrevisualisation;
  p.ETitreEtatGED("Acompte IS " + DateAcompteIS(n, 0, 0));
  // The entry window is attached only for a generation. It is set back to null otherwise, since
  // the same preview object serves both and would keep the former one.
  p.Moniteur().FenetreFDP = Generer ? FModificationFDP.get() : nullptr;
  // The preview object is reused from one call to the next; without this the pages would pile up
  // on those of the previous instalment.
  p.ViderListeEtats();
  // The page names depend on the year of the forms, and the list must hold at least two.
  const std::vector<std::string> pages = PagesAcompteIS(GenerationAcompteIS->MillesimeLiasse());
  p.AjouterEtat("2571_P1", pages[0] + ";DB_D_REVISION;IS_BDX");
  p.AjouterEtat("2571_P2", pages[1] + ";DB_D_REVISION;IS_BDX");
  MontrerApercu(p);
}

void TFormISGestionAcompte::PaiementEDI() {
  const int32_t i = AcompteChoisi();
  if (i < 0 || !GenerationAcompteIS) return;
  const std::string siren = DataModuleBDDCommun().EnregDossier().DOS_SIREN;
  // A single letter stops the payment before any data is gathered. The cast is needed because
  // isalpha is undefined for negative char values.
  for (const char c : siren)
    if (std::isalpha(static_cast<unsigned char>(c))) {
      KelMessageDlg::Afficher("L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !", mtWarning, mbOKSeul);
      return;
    }
  TPaiementEDIIS p;
  // A refusal while gathering the data is shown and ends the action, so the payment window never
  // opens on a partly filled record.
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
  // Picks up what the payment may have changed. It also clears the choice, so an instalment has to
  // be clicked again before another action.
  RafraichirListe();
}

}  // namespace kel
