// The print of the business and land tax tool (see F_EditionTaxePro.h).
#include "yearend/taxepro/qt/F_EditionTaxePro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "yearend/framework/AnaCptCharge.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/qt/BandesEditionORI.h"

namespace kel {

namespace {

// The text is taken as UTF-8, which the accented labels of this window need; it is read as a C
// string, so it stops at the first zero byte.
QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }
// Shared by the title, the dossier line and the page footer; the amount columns must end inside
// it, the last one at 130 + 55 = 185.
constexpr double LargeurTP = 190;
// An amount of the print, blank when 0.
std::string Blanc(Currency M) { return M == Currency() ? std::string() : KELFormater::Nombre(M, ktcMonnetaire); }

}  // namespace

// ---- Report -----------------------------------------------------------------------------------------------------

TFormEditionTaxeProfessionnelle::TFormEditionTaxeProfessionnelle(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionTaxeProfessionnelle");
  EnteteAuto = false;
  FRapport.Name = "QuickRepTaxeProfessionnelle";
  FRapport.PrintIfEmpty = false;
  // The index moves before it is tested, so it has to start at -1. With two rows the calls give 0
  // and 1 with Encore true, then 2 with Encore false.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  // Rewinding here lets the same report object run again from its first row. The title is copied
  // at this point because LancerEdition sets it after construction.
  FRapport.BeforePrint = [this](TQuickRep& R) {
    FLigne = -1;
    R.ReportTitle = FTitre;
  };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 22;
  // The text is a lambda and not a fixed string, because FTitre is not yet known when the bands
  // are built.
  TQRExpr& titre = qr::Expression(entete, "QRLabelTitre", [this] { return FTitre; }, 0, 2, LargeurTP, taCentre, fsGras);
  titre.Font.Taille = 14;
  titre.Height = 7;
  TQRExpr& dossier = qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str()); },
                                    0, 13, LargeurTP);
  dossier.Font.Taille = 10;

  // The current row, or null before the first and after the last, so every expression below tests
  // it. The pointer goes into FLignes and must not be kept across a call to Preparer, which
  // replaces the rows.
  const auto ligne = [this]() -> const TEtablissementTP* {
    return FLigne >= 0 && FLigne < static_cast<int>(FLignes.size()) ? &FLignes[static_cast<size_t>(FLigne)] : nullptr;
  };
  // Computed again for each cell that asks. Without a current row it gives default amounts, which
  // Blanc prints as empty text.
  const auto montants = [ligne] { return ligne() ? MontantsAffichesTP(*ligne()) : TMontantsTP(); };
  auto& bande = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  bande.Height = 58;
  qr::Expression(bande, "QRLabelCode", [ligne] { return ligne() ? CodeAffichageTP(ligne()->Code) : std::string(); }, 0, 2, 30, taGauche, fsGras);
  qr::Expression(bande, "QRLabelRS", [ligne] { return ligne() ? ligne()->RaisonSociale : std::string(); }, 32, 2, 120, taGauche, fsGras);
  qr::Expression(bande, "QRLabelAnneeN", [this] { return FAnneeN; }, 70, 9, 55, taDroite, fsGras);
  qr::Expression(bande, "QRLabelAnneeN_1", [this] { return FAnneeN_1; }, 130, 9, 55, taDroite, fsGras);
  // One line of the amounts block: a label and the two functions that give its N and N-1 texts. A
  // column without meaning for the line has a function returning an empty string.
  struct TRangee {
    const char* Libelle;
    std::function<std::string()> N, N_1;
  };
  // The order here is the printed order. For a year's tax of 1200 over 5 months the part is 500:
  // with 200 already paid, 300 shows under "A payer" and the prepaid cell stays blank; with 600
  // paid, 100 shows under "Constatée d'avance" instead. The N-1 column has no months, but takes
  // off the earlier instalment as well.
  const std::vector<TRangee> rangees = {
      {"Montant total", [ligne] { return ligne() ? Blanc(ligne()->MtN) : std::string(); },
       [ligne] { return ligne() ? Blanc(ligne()->MtN_1) : std::string(); }},
      {"Prorata", [ligne] { return ligne() ? std::to_string(ligne()->Prorata) + "/12" : std::string(); }, [] { return std::string(); }},
      {"Part exercice", [montants] { return Blanc(montants().PartExercice); }, [] { return std::string(); }},
      {"Acompte antérieur", [] { return std::string(); }, [ligne] { return ligne() ? Blanc(ligne()->Acompte) : std::string(); }},
      {"Déjà payé", [ligne] { return ligne() ? Blanc(ligne()->DejPayN) : std::string(); },
       [ligne] { return ligne() ? Blanc(ligne()->DejPayN_1) : std::string(); }},
      {"A payer", [montants] { return Blanc(montants().APayerN); }, [montants] { return Blanc(montants().APayerN_1); }},
      {"Constatée d'avance", [montants] { return Blanc(montants().ConstAvaN); }, [montants] { return Blanc(montants().ConstAvaN_1); }},
  };
  double y = 15;
  // Numbers the controls so that each line's three names differ from those of the other lines.
  int k = 0;
  for (const TRangee& r : rangees) {
    qr::Libelle(bande, ("QRLabelLib" + std::to_string(k)).c_str(), r.Libelle, 5, y, 60);
    qr::Expression(bande, ("QRLabelN" + std::to_string(k)).c_str(), r.N, 70, y, 55, taDroite);
    qr::Expression(bande, ("QRLabelN_1" + std::to_string(k)).c_str(), r.N_1, 130, y, 55, taDroite);
    y += 5.5;
    ++k;
  }
  AjouterPiedEditionORI(FRapport, "QRBandPied", 90, LargeurTP).Font.Taille = 10;
  DefinirQuickRep(FRapport);
}

TFormEditionTaxeProfessionnelle::~TFormEditionTaxeProfessionnelle() = default;

// To be called before LancerEdition, which judges from these rows whether there is anything to
// print. The rows are copied, so the caller's vector may go away afterwards.
void TFormEditionTaxeProfessionnelle::Preparer(const std::vector<TEtablissementTP>& Lignes, const std::string& AnneeN,
                                               const std::string& AnneeN_1, bool UnParPage) {
  FLignes = Lignes;
  FAnneeN = AnneeN;
  FAnneeN_1 = AnneeN_1;
  // Written in both cases, true or false, because the same form may be prepared again with the
  // other choice.
  for (auto& b : FRapport.Bandes())
    if (b->BandType == TQRBandType::rbDetail) b->ForceNewPage = UnParPage;
}

// With diNeant nothing is shown: the call only sets the title and function code and answers
// whether there are rows, for callers that print the report themselves. Any other destination
// opens the modal preview, or shows a message and answers false when there are no rows.
bool TFormEditionTaxeProfessionnelle::LancerEdition(TDestinationImpression TypeLancement, TCodeORI TypeORI) {
  const bool pro = TypeORI == coTaxePro;
  // Set before the diNeant return, since a print without preview also takes its title from here.
  FTitre = pro ? "Edition de la taxe professionnelle" : "Edition de la taxe foncière";
  FctCode = pro ? "RTXP" : "RTXF";
  const bool lignes = !FLignes.empty();
  if (TypeLancement == diNeant) return lignes;
  if (!lignes) {
    KelMessageDlg::Afficher(AucuneDonneeApercuTP, mtInformation, mbOKSeul);
    return false;
  }
  PrevisualiserModal();
  return true;
}

// ---- Choice -----------------------------------------------------------------------------------------------------

TFormTP_ChoixEdition::TFormTP_ChoixEdition(TCodeORI Code, QWidget* Parent) : TFicheBDD(Parent), FMode(ModeTaxePro(Code)) {
  setObjectName("FormTP_ChoixEdition");
  auto* principal = new QVBoxLayout(this);
  CheckBoxEtab = new QCheckBox(U("Tous les établissements "), this);
  CheckBoxEtab->setObjectName("CheckBoxEtab");
  CheckBoxEtab->setChecked(true);
  principal->addWidget(CheckBoxEtab);
  auto* plage = new QGridLayout;
  // Builds one end of the range and hands the controls back through the pointer references. The
  // edits are read-only because they show the display code, while the range works on the stored
  // code kept beside it.
  const auto bout = [&](int Ligne, const char* Libelle, QLineEdit*& Edit, QPushButton*& Bouton, const char* NomEdit, const char* NomBouton) {
    plage->addWidget(new QLabel(U(Libelle), this), Ligne, 0);
    Edit = new QLineEdit(this);
    Edit->setObjectName(NomEdit);
    Edit->setReadOnly(true);
    plage->addWidget(Edit, Ligne, 1);
    Bouton = new QPushButton("...", this);
    Bouton->setObjectName(NomBouton);
    Bouton->setAutoDefault(false);
    plage->addWidget(Bouton, Ligne, 2);
  };
  bout(0, "Début", EditEtabDeb, BitBtnChoixDeb, "EditEtabDeb", "BitBtnChoixDeb");
  bout(1, "Fin", EditEtabFin, BitBtnChoixFin, "EditEtabFin", "BitBtnChoixFin");
  principal->addLayout(plage);
  CheckBoxChoix = new QCheckBox(U("Un établissement par page"), this);
  CheckBoxChoix->setObjectName("CheckBoxChoix");
  CheckBoxChoix->setChecked(true);
  principal->addWidget(CheckBoxChoix);
  auto* bas = new QHBoxLayout;
  BitBtnApercu = new QPushButton(U("&Aperçu..."), this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setText(U("&Imprimer"));
  BoutonImprimer->setObjectName("BoutonImprimer");
  BitBtnFermer = new QPushButton(U("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  for (QPushButton* b : std::initializer_list<QPushButton*>{BitBtnApercu, BoutonImprimer, BitBtnFermer}) {
    b->setAutoDefault(false);
    bas->addWidget(b);
  }
  principal->addLayout(bas);
  // The clicked signal comes from the user's click and not from setChecked, which is why showEvent
  // calls CheckBoxEtabClick itself.
  connect(CheckBoxEtab, &QCheckBox::clicked, this, [this] { ExecuterActionFenetre([this] { CheckBoxEtabClick(); }); });
  connect(BitBtnChoixDeb, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Choisir(true); }); });
  connect(BitBtnChoixFin, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Choisir(false); }); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Lancer(diPrevu); }); });
  // After the printer choice window: the range check (which cancels the print), the rows, and without rows the
  // warning in place of the print; the report then goes to the printer chosen, with no preview.
  FImpression = std::make_unique<TFormEditionTaxeProfessionnelle>();
  // The button keeps the address of this report, so FImpression must not be replaced while the
  // button is in use; each print refills it through Preparer.
  BoutonImprimer->QuickReport = &FImpression->Rapport();
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    // Refused from the start, so that leaving the action early cancels the print; only the last
    // step can allow it. Imprimer is captured by reference, so the action has to finish before
    // this handler returns.
    Imprimer = false;
    ExecuterActionFenetre([this, &Imprimer] {
      std::vector<TEtablissementTP> lignes;
      // Construire has already shown its warning, so nothing more is said here.
      if (!Construire(lignes)) return;
      FImpression->Preparer(lignes, FAnneeN, FAnneeN_1, CheckBoxChoix->isChecked());
      Imprimer = FImpression->LancerEdition(diNeant, FMode.Code);
      if (!Imprimer) KelMessageDlg::Afficher(AucuneDonneeImpressionTP, mtWarning, mbOKSeul);
    });
  };
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The preview goes through this replaceable function, so the output step can be changed without
  // touching Lancer. The result can be dropped because LancerEdition reports an empty selection
  // itself.
  Sortir = [this](TFormEditionTaxeProfessionnelle& E, TDestinationImpression D) { E.LancerEdition(D, FMode.Code); };
  ApresCreation();
}

int TFormTP_ChoixEdition::ShowModal() { return ExecuterModal(*this); }

// The range is first filled here, not in the constructor. On a later show it is read again from
// the table if all establishments are ticked, otherwise the user's range stays; the one-per-page
// box is ticked again in both cases.
void TFormTP_ChoixEdition::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  setWindowTitle(U(FMode.Code == coTaxePro ? "Choix édition taxe professionnelle" : "Choix édition taxe foncière"));
  ExecuterActionFenetre([this] {
    if (CheckBoxEtab->isChecked()) CheckBoxEtabClick();
    CheckBoxChoix->setChecked(true);
  });
}

// The stored code and the text shown change together; setting one without the other would print a
// range different from the one displayed.
void TFormTP_ChoixEdition::DefinirDebut(const std::string& Code) {
  FEtaCodeDeb = Code;
  EditEtabDeb->setText(U(CodeAffichageTP(Code)));
}

void TFormTP_ChoixEdition::DefinirFin(const std::string& Code) {
  FEtaCodeFin = Code;
  EditEtabFin->setText(U(CodeAffichageTP(Code)));
}

// Since the rows come sorted by code, the first and last give the range that covers them all;
// without rows both ends are empty. Unticking leaves the current range as the starting point and
// only enables the controls.
void TFormTP_ChoixEdition::CheckBoxEtabClick() {
  const bool tous = CheckBoxEtab->isChecked();
  if (tous) {
    const std::vector<TEtablissementTP> e = EtablissementsTP(FMode);
    DefinirDebut(e.empty() ? std::string() : e.front().Code);
    DefinirFin(e.empty() ? std::string() : e.back().Code);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{EditEtabDeb, EditEtabFin, BitBtnChoixDeb, BitBtnChoixFin}) w->setEnabled(!tous);
}

// Offers the rows through a temporary in-memory table and changes one end of the range; if the
// user cancels, the range stays as it was. The order of the two ends is not checked here but in
// Construire.
void TFormTP_ChoixEdition::Choisir(bool Debut) {
  // The establishments of the tax under their display code ("#DOS" as the dossier's code); the stored code is
  // the one kept for the range.
  TMemTable lignes;
  lignes.FieldDefs().Add("ETA_CODE", ftString, 10);
  lignes.FieldDefs().Add("TP_ETA_RS", ftString, 50);
  lignes.FieldDefs().Add("TP_ETA_CODE", ftString, 4);
  lignes.Open();
  lignes.FieldByName("ETA_CODE").SetDisplayLabel("Code établissement");
  lignes.FieldByName("TP_ETA_RS").SetDisplayLabel("Raison sociale");
  // Hidden from the user but filled for each row: it is what links the chosen line back to its
  // stored code.
  lignes.FieldByName("TP_ETA_CODE").SetVisible(false);
  for (const TEtablissementTP& e : EtablissementsTP(FMode)) {
    lignes.Append();
    lignes.FieldByName("ETA_CODE").SetAsString(CodeAffichageTP(e.Code));
    lignes.FieldByName("TP_ETA_RS").SetAsString(e.RaisonSociale);
    lignes.FieldByName("TP_ETA_CODE").SetAsString(e.Code);
    lignes.Post();
  }
  lignes.First();
  // In the order of the stored codes: the chooser does not sort by its columns.
  if (!ChoisirDansLignes(lignes, "Sélection", "Code établissement", "ETA_CODE", CodeAffichageTP(Debut ? FEtaCodeDeb : FEtaCodeFin),
                         [](TChoixEnreg& C) {
                           C.TriColonne = false;
                           C.NbCar = 10;
                         }))
    return;
  // Read from the row on which the chooser left the table, not from the displayed code, which
  // differs for "#DOS".
  const std::string code = lignes.FieldByName("TP_ETA_CODE").AsString();
  if (Debut) DefinirDebut(code);
  else DefinirFin(code);
}

// False means the range was refused and the user told. True does not promise rows: an empty
// selection also gives true, and each caller deals with it.
bool TFormTP_ChoixEdition::Construire(std::vector<TEtablissementTP>& Lignes) {
  const std::string refus = VerifierPlageTP(FEtaCodeDeb, FEtaCodeFin);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return false;
  }
  TAttente attente("Attente");
  // The rows are read before the null test, so they are loaded even without a progress window.
  // Lignes belongs to the caller and is captured by reference, so the work must end within this
  // method.
  attente.SurTraitement = [this, &Lignes](TAttente* A) {
    Lignes = EtablissementsPlageTP(FMode, FEtaCodeDeb, FEtaCodeFin);
    if (!A) return;
    // The rows arrive in one read, so the bar goes straight to its end.
    A->SetValeurMax(static_cast<int>(Lignes.size()));
    A->SetPosition(static_cast<int>(Lignes.size()));
  };
  attente.Executer();
  return true;
}

void TFormTP_ChoixEdition::Lancer(TDestinationImpression Destination) {
  std::vector<TEtablissementTP> lignes;
  if (!Construire(lignes)) return;
  // A new report for each preview, destroyed on leaving, separate from the one tied to the print
  // button.
  TFormEditionTaxeProfessionnelle e(this);
  e.Preparer(lignes, FAnneeN, FAnneeN_1, CheckBoxChoix->isChecked());
  Sortir(e, Destination);
}

// ---- Integrated print ------------------------------------------------------------------------------------------

TIQRTaxeFonciere::TIQRTaxeFonciere(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQRTaxeFonciere::~TIQRTaxeFonciere() = default;

// Takes all the land tax rows, one establishment a page, with the column titles of the
// charge-account analysis. FLignes is a flag here, not the rows: it keeps whether there is
// something to print, for Executer.
void TIQRTaxeFonciere::Preparer() {
  FEdition = std::make_unique<TFormEditionTaxeProfessionnelle>();
  const TColonnesAnaCptCharge colonnes = RenvoitDatesColonnes(ModeTaxePro(coTaxeFonciere).Reference);
  FEdition->Preparer(EtablissementsTP(ModeTaxePro(coTaxeFonciere)), colonnes.TitreN, colonnes.TitreN_1, true);
  // Must follow the form's own Preparer, whose rows it tests; it also sets the title that the
  // pages will carry.
  FLignes = FEdition->LancerEdition(diNeant, coTaxeFonciere);
}

// The old pages are dropped first, so a run without rows, before Preparer or after Liberer leaves
// an empty list and not the previous pages.
void TIQRTaxeFonciere::Executer() {
  FPages.clear();
  if (!FLignes || !FEdition) return;
  FPages = PagesQuickRep(FEdition->Rapport());
}

void TIQRTaxeFonciere::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition.reset();
}

// Pages count from 1: page 1 is element 0. A number outside the list, 0 included, makes at() throw
// std::out_of_range.
std::shared_ptr<const IPageEnregistree> TIQRTaxeFonciere::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

// Ties the class name, as text, to a function that creates the object; the text must match the
// name under which the print is asked for.
void EnregistrerEditionsTaxePro() {
  EnregistrerClasseIntegrationQR("TIQRTaxeFonciere", [] { return std::make_unique<TIQRTaxeFonciere>(); });
}

}  // namespace kel
