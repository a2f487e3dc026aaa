// "Gestion des acomptes" (see F_CET_Acompte.h).
#include "yearend/cet/qt/F_CET_Acompte.h"
#include "yearend/cet/qt/AttenteCET.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "assets/yearend/OutilsCloture.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/AssistantsORI.h"
#include "edi/qt/F_EDIPAYE.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "reports/RemplacerDieseEtats.h"
#include "yearend/cet/qt/BoutonsEcritureCET.h"

namespace kel {

namespace {

QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }

// Whether a definitive edition date is recorded in the parameter table. A missing or closed table,
// a missing field, a null and a zero date all count as not edited. ChoisirExerciceReference uses
// the answer to propose the reference year.
bool DefinitiveEditee() {
  TKELTable* p = DataModuleBDDCompta().TablePARAMETRE();
  if (p == nullptr || !p->Active()) return false;
  const TField* f = p->FindField("PAR_ED_DEF");
  return f != nullptr && !f->IsNull() && f->AsDateTime() != 0;
}

}  // namespace

// Defined here, where TPrevisualisation and TModificationFDP are complete types, as the unique_ptr
// members need to destroy them.
TFormCET_Acompte::~TFormCET_Acompte() = default;

// Builds the fixed part of the window, connects the actions and prepares the preview once. The due
// date buttons and the texts of the three years are not set here: FormShow brings them, as they
// depend on the dossier's data.
TFormCET_Acompte::TFormCET_Acompte(QWidget* Parent)
    : TFicheBDD(Parent), FPrevisualisation(std::make_unique<TPrevisualisation>()), FModificationFDP(std::make_unique<TModificationFDP>()) {
  setObjectName("FormCET_Acompte");
  setWindowTitle(U("Gestion des acomptes"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  auto* principal = new QVBoxLayout(this);
  auto* titre = new QHBoxLayout;
  titre->addWidget(new QLabel(U(" Gestion de l'acompte "), this));
  ContexteAcompte = new QLabel(U("?"), this);
  ContexteAcompte->setObjectName("ContexteAcompte");
  titre->addWidget(ContexteAcompte);
  titre->addStretch();
  principal->addLayout(titre);
  RadioGroupAcompte = new QGroupBox(this);
  RadioGroupAcompte->setObjectName("RadioGroupAcompte");
  RadioGroupAcompte->setLayout(new QVBoxLayout);
  principal->addWidget(RadioGroupAcompte);
  FGroupeAcomptes = new QButtonGroup(this);
  RadioGroupChoixEx = new QGroupBox(U(" Choix de l'exercice de référence (dernier exercice déposé)  "), this);
  RadioGroupChoixEx->setObjectName("RadioGroupChoixEx");
  auto* ex = new QVBoxLayout(RadioGroupChoixEx);
  FGroupeExercices = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    BoutonsExercices[i] = new QRadioButton(RadioGroupChoixEx);
    ex->addWidget(BoutonsExercices[i]);
    // The button's id is its index in Exercices, so the checked id can be used directly as the
    // selected year. The due date buttons follow the same rule with Donnees.Echeances.
    FGroupeExercices->addButton(BoutonsExercices[i], i);
  }
  principal->addWidget(RadioGroupChoixEx);
  auto* bas = new QHBoxLayout;
  const auto bouton = [&](QPushButton*& B, const char* Nom, const char* Libelle) {
    B = new QPushButton(U(Libelle), this);
    B->setObjectName(Nom);
    bas->addWidget(B);
  };
  bouton(XPBitBtnGeneration, "XPBitBtnGeneration", "Génération");
  bouton(XPBitBtnApercu, "XPBitBtnApercu", "Aperçu");
  bouton(XPBitBtnGenerationEDI, "XPBitBtnGenerationEDI", "EDI-Paiement...");
  bouton(CBoutonListeEcriture, "CBoutonListeEcriture", "Ecriture");
  bouton(XPBitBtnVisuEcr, "XPBitBtnVisuEcr", "&Visu. Ecr...");
  XPBitBtnVisuEcr->setToolTip(U("Visualiser l'écriture de régularisation de ce compte"));
  bouton(XPBitBtnSuppEcr, "XPBitBtnSuppEcr", "S&uppr. Ecr.");
  bouton(XPBitBtnFermer, "XPBitBtnFermer", "&Fermer");
  principal->addLayout(bas);
  CreerMenuEcritureCET(this, CBoutonListeEcriture, PopupMenuEcriture, MenuItemCreation, MenuItemRapprochement);

  // idClicked is sent for a user's click and not for a setChecked made by the code. Choosing a due
  // date proposes a year by code, so ChoisirExerciceReference has to refresh the buttons itself
  // rather than count on the connection of the years.
  connect(FGroupeAcomptes, &QButtonGroup::idClicked, this, [this](int) { ExecuterActionFenetre([this] { ChoisirExerciceReference(); }); });
  connect(FGroupeExercices, &QButtonGroup::idClicked, this, [this](int) { ExecuterActionFenetre([this] { MettreAJourBoutons(); }); });
  connect(XPBitBtnGeneration, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnGenerationClick(); }); });
  connect(XPBitBtnApercu, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnApercuClick(); }); });
  connect(XPBitBtnGenerationEDI, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnGenerationEDIClick(); }); });
  connect(XPBitBtnVisuEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnVisuEcrClick(); }); });
  connect(XPBitBtnSuppEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnSuppEcrClick(); }); });
  connect(MenuItemCreation, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemCreationClick(); }); });
  connect(MenuItemRapprochement, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemRapprochementClick(); }); });
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });

  // The preview of the three pages.
  TPrevisualisation& p = *FPrevisualisation;
  p.SetZoom(67);
  p.FctCode = "RTXP";
  p.Moniteur().ModeInteraction = false;
  // The preview's handlers are set once and read the selection when they run, so the same preview
  // serves whichever due date is selected. That selection must not change while the preview is
  // shown.
  p.Moniteur().SurApresChargement = [this](TFormPrev& M) { PreparerReports(M); };
  p.Moniteur().SurApresChargementEtat = [this](TFormPrev& M) { PreparerPage(M); };
  p.Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) {
    TPeriodes periodes{};
    RemplirPeriodesExercices(periodes);
    RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
  };
  // After an input in the preview the instalment is computed again. The year's position is turned
  // round for the call: item 0 gives 3, item 1 gives 2 and item 2 gives 1. Without a selected year
  // or due date nothing is computed.
  p.Moniteur().SurApresInteraction = [this](TFormPrev&, int) {
    ExecuterActionFenetre([this] {
      const int item = ExerciceSelectionne(), index = AcompteSelectionne();
      if (item < 0 || index < 0) return;
      Donnees.CalculerAcompte(index, 3 - item, Donnees.AcompteJuin);
    });
  };
  // MillesimeLiasse is read when a button is clicked, so it doesn't matter that it is set further
  // down, at the end of the constructor.
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] { ExecuterActionChamp(*FModificationFDP, B.Instructions, MillesimeLiasse, 0); });
  };
  // This member and the two after it hold how the preview, the entry and the EDI window are shown.
  // The methods call through them, so another display can be put in place without touching the
  // steps before and after it.
  MontrerApercu = [](TPrevisualisation& Apercu) {
    Apercu.Previsualiser();
    Apercu.RafraichirEtats();
  };
  MontrerEcriture = [](TGenererEcritureAssistant& Gen, bool Creer) {
    if (Creer) Gen.Previsualiser();
    else Gen.Rapprocher(nroEcriture, coImmobilisation);
  };
  MontrerEDIPAYE = [](TFormEDIPAYE& Fenetre) { Fenetre.AfficherFeuilleEDIPAYE(); };
  MillesimeLiasse = MillesimeEtats("1329AC1");
}

// The selected due date as text, empty when none is selected: the callers test the empty string or
// pass it on. The button ids must match the positions in Donnees.Echeances, as at() throws beyond
// the list.
std::string TFormCET_Acompte::EcheanceSelectionnee() const {
  const int i = AcompteSelectionne();
  return i < 0 ? std::string() : Donnees.Echeances.at(static_cast<size_t>(i));
}

// Both selections are -1 when no button is checked, which is what QButtonGroup returns; the
// callers test for a negative value.
int TFormCET_Acompte::AcompteSelectionne() const { return FGroupeAcomptes->checkedId(); }
int TFormCET_Acompte::ExerciceSelectionne() const { return FGroupeExercices->checkedId(); }

// The years come first: ChargerAcomptes ends by refreshing the action buttons, which needs
// NonConcernes and the cleared year selection.
void TFormCET_Acompte::FormShow() {
  RemplirExercicesReference();
  ChargerAcomptes();
  ContexteAcompte->setToolTip(U(AideAcomptesCVAE()));
}

// Makes the due date buttons again from the data, since a generation can change the list, the
// labels and what can be selected. The selection is carried over by position.
void TFormCET_Acompte::ChargerAcomptes() {
  const int avant = AcompteSelectionne();
  for (QRadioButton* b : BoutonsAcomptes) {
    // Taken out of the group before being deleted, so the group holds no old id when the new
    // buttons take the same numbers from 0.
    FGroupeAcomptes->removeButton(b);
    delete b;
  }
  BoutonsAcomptes.clear();
  Donnees.ChargerEcheances();
  for (size_t i = 0; i < Donnees.Echeances.size(); ++i) {
    auto* b = new QRadioButton(U(Donnees.LibelleEcheance(static_cast<int>(i))), RadioGroupAcompte);
    b->setEnabled(Donnees.EcheanceSelectionnable(static_cast<int>(i)));
    RadioGroupAcompte->layout()->addWidget(b);
    FGroupeAcomptes->addButton(b, static_cast<int>(i));
    BoutonsAcomptes.push_back(b);
  }
  // The list 26 a due date high, the window 209 more.
  const int hauteur = 26 * static_cast<int>(BoutonsAcomptes.size()) + 1;
  // For four due dates the list is 26 * 4 + 1 = 105 high and the window 105 + 209 = 314.
  RadioGroupAcompte->setFixedHeight(hauteur);
  resize(width(), hauteur + 209);
  // If the list has become shorter than the old position, no due date is selected. The reference
  // year is kept, since setChecked doesn't send idClicked.
  if (avant >= 0 && avant < static_cast<int>(BoutonsAcomptes.size())) BoutonsAcomptes[static_cast<size_t>(avant)]->setChecked(true);
  MettreAJourBoutons();
}

void TFormCET_Acompte::RemplirExercicesReference() {
  Exercices = ExercicesReferenceCVAE(Donnees.References.Dates);
  NonConcernes.clear();
  // An exclusive group doesn't let its checked button be unchecked, so the exclusivity is lifted
  // while the three years are cleared and put back afterwards. Otherwise the year chosen at an
  // earlier showing would stay selected.
  FGroupeExercices->setExclusive(false);
  for (int i = 0; i < 3; ++i) {
    BoutonsExercices[i]->setText(U(Exercices[i].Libelle));
    BoutonsExercices[i]->setChecked(false);
    if (Exercices[i].NonConcerne) NonConcernes.insert(i);
  }
  FGroupeExercices->setExclusive(true);
}

// Each click on a due date proposes its default year again, replacing a year the user had picked
// before. The result is used as an index in BoutonsExercices, so it must be from 0 to 2.
void TFormCET_Acompte::ChoisirExerciceReference() {
  const int i = AcompteSelectionne();
  if (i >= 0) {
    const int item = ExerciceReferenceParDefautCVAE(DefinitiveEditee(), Donnees.Echeances.at(static_cast<size_t>(i)), DebutExercice(),
                                                    FinExercice());
    BoutonsExercices[item]->setChecked(true);
  }
  MettreAJourBoutons();
}

// Gathers the state of the window and lets BoutonsAcompteCVAE decide what is enabled. Nothing
// tracks changes by itself, so any action that alters the selection, the generated instalments or
// the entries must end with this call. Without a due date the entries are not counted and 0 is
// passed.
void TFormCET_Acompte::MettreAJourBoutons() {
  const int i = AcompteSelectionne();
  const std::string e = EcheanceSelectionnee();
  const TBoutonsAcompteCVAE b = BoutonsAcompteCVAE(i, ExerciceSelectionne(), NonConcernes, Donnees.DejaGeneres.count(i) != 0,
                                                   ConnexionCollaborateur().AccesClientComptaEntWeb(),
                                                   e.empty() ? 0 : NombreEcrituresAcompteCVAE(e));
  XPBitBtnGeneration->setEnabled(b.Generation);
  XPBitBtnApercu->setEnabled(b.Apercu);
  XPBitBtnGenerationEDI->setEnabled(b.EDI);
  CBoutonListeEcriture->setEnabled(b.Ecriture);
  XPBitBtnVisuEcr->setEnabled(b.VisuEcr);
  XPBitBtnSuppEcr->setEnabled(b.SuppEcr);
}

// Common to the generation and the plain preview, which differ by Calculer. When g.Apercu is false
// nothing is shown, but the list is loaded again all the same.
void TFormCET_Acompte::Generer(bool Calculer) {
  const int index = AcompteSelectionne();
  const TAcomptesCVAE::TGeneration g = Donnees.Generer(Calculer, index, ExerciceSelectionne(), MillesimeLiasse, NonConcernes);
  if (g.Apercu) {
    TPrevisualisation& p = *FPrevisualisation;
    // The preview object is reused from one call to the next, so the editing window is set or
    // removed each time: left in place after a generation, it would still be attached in a plain
    // preview. The list of pages is emptied for the same reason.
    p.Moniteur().FenetreFDP = Calculer ? FModificationFDP.get() : nullptr;
    p.ViderListeEtats();
    const std::vector<std::string> pages = TAcomptesCVAE::Pages(g.MillesimePages);
    const char* noms[] = {"1329AC1", "1329AC2", "1329AC3"};
    // The page is described by its name and a text made of the page, the database and the table,
    // separated by semicolons. There are three names, so Pages must not return more than three
    // entries.
    for (size_t k = 0; k < pages.size(); ++k) p.AjouterEtat(noms[k], pages[k] + ";DB_D_REVISION;" + TableAcomptesCVAE);
    MontrerApercu(p);
  }
  // The list as the generation left it, the due date selected again.
  ChargerAcomptes();
}

// Looks through the loaded pages for the calculated fields whose code contains "REPORT=" and has
// their value stored for the selected due date when they are calculated. Other components are left
// alone.
void TFormCET_Acompte::PreparerReports(TFormPrev& Moniteur) {
  TListeImpressionVRE& liste = Moniteur.ListeImpressionVRE();
  for (int i = 0; i < liste.Count(); ++i) {
    TListeComposants& composants = liste.Elements(i).IVRE->Composants();
    // The components are numbered from 1 to NbComposants included, unlike the list of pages, which
    // starts at 0.
    for (int c = 1; c <= composants.NbComposants(); ++c)
      if (auto* calcul = dynamic_cast<TCCalcul*>(composants.LComposant(c)); calcul && calcul->Code().find("REPORT=") != std::string::npos)
        calcul->SurCalculer = [this](TCChampDynamique& Champ) { Donnees.Magasin.EnregistrerReport(Champ, EcheanceSelectionnee()); };
  }
}

// Called as a page is loaded, to put the due date selected at that moment into it.
void TFormCET_Acompte::PreparerPage(TFormPrev& Moniteur) {
  const std::string e = EcheanceSelectionnee();
  RemplacerDieseEtats(Moniteur.ListeImpressionVRE(), e);
}

void TFormCET_Acompte::XPBitBtnGenerationClick() { Generer(true); }
void TFormCET_Acompte::XPBitBtnApercuClick() { Generer(false); }

void TFormCET_Acompte::MenuItemCreationClick() {
  // The flag must be set before the wait starts: AttenteEcritureSurTraitement passes it to
  // MontrerEcriture to choose between creating an entry (true) and matching an existing one
  // (false).
  Ecriture = true;
  SousAttenteCET("AttenteEcriture", [this] { AttenteEcritureSurTraitement(); });
  MettreAJourBoutons();
}

void TFormCET_Acompte::MenuItemRapprochementClick() {
  Ecriture = false;
  SousAttenteCET("AttenteEcriture", [this] { AttenteEcritureSurTraitement(); });
  MettreAJourBoutons();
}

// Prepares, shows, then finishes the entry with one assistant object. Without a due date, or if
// the preparation refuses, it stops before anything is shown. The display gives back no result
// that is tested here: TerminerEcritureAcompteCVAE runs after it whether or not the user went
// through with the entry.
void TFormCET_Acompte::AttenteEcritureSurTraitement() {
  const std::string e = EcheanceSelectionnee();
  if (e.empty()) return;
  TGenererEcritureAssistant gen;
  if (!PreparerEcritureAcompteCVAE(gen, Donnees.Magasin, e)) return;
  MontrerEcriture(gen, Ecriture);
  TerminerEcritureAcompteCVAE(gen, e);
}

void TFormCET_Acompte::XPBitBtnVisuEcrClick() {
  const int32_t code = EcritureAcompteAVisualiserCVAE(EcheanceSelectionnee());
  // A code of 0 or less means there is no entry to show, and nothing is opened.
  if (code > 0) VisualiserEcritureORI(code);
}

void TFormCET_Acompte::XPBitBtnSuppEcrClick() {
  // Any answer other than Yes leaves the entries in place; the buttons are refreshed in both
  // cases.
  if (KelMessageDlg::Afficher("Confirmez-vous la suppression de l'écriture d'acompte ?", mtConfirmation, mbYesNo) == mrYes)
    SupprimerEcrituresAcompteCVAE(EcheanceSelectionnee());
  MettreAJourBoutons();
}

void TFormCET_Acompte::XPBitBtnGenerationEDIClick() {
  const int index = AcompteSelectionne();
  // A non-empty text is the reason for refusing. It is shown as plain information when no due date
  // is selected and as a warning otherwise.
  const std::string refus = VerifierEDIAcompteCVAE(index);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, index < 0 ? mtInformation : mtWarning, mbOKSeul);
    return;
  }
  const std::string e = EcheanceSelectionnee();
  TFormEDIPAYE f(this);
  // The amount comes first because the question depends on it. An empty question means there is
  // nothing to confirm and the window opens directly.
  f.APayer = MontantAPayerAcompteCVAE(Donnees.Magasin, e);
  const std::string question = QuestionEDIAcompteCVAE(f.APayer);
  if (!question.empty() && KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  f.TypGen = "AC";
  f.DateGen = e;
  // The form is a local object, destroyed on return: MontrerEDIPAYE must come back when the user
  // has finished with it, not before. The type, the date and the amount have to be set by then.
  MontrerEDIPAYE(f);
}

}  // namespace kel
