// The windows of the tax on the market value of buildings (see F_AsTVVISaisie.h).
#include "yearend/tvvi/qt/F_AsTVVISaisie.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "edi/qt/F_EDIPAYE.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "data/U_KELTable.h"
#include "yearend/partners/qt/F_GestionAssocie.h"
#include "yearend/partners/qt/F_GestionImmeuble.h"
#include "yearend/tvvi/CerfaTVVI.h"
#include "yearend/tvvi/qt/F_GestionEntite.h"

namespace kel {

namespace {

QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }

// Creates a named button owned by Parent and, when Ligne is not null, places it in that layout.
// Auto-default is switched off because Qt would otherwise let Enter in another field of the dialog
// press a button.
QPushButton* Bouton(const char* Texte, const char* Nom, QWidget* Parent, QBoxLayout* Ligne) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  if (Ligne) Ligne->addWidget(b);
  return b;
}

int AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

// Read-only amount field, set to zero at once so that it shows an amount before the first load.
TEditMonnaie* EditLecture(const char* Nom, QWidget* Parent) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  e->setReadOnly(true);
  e->setMaxLength(15);
  e->SetMontant(Currency());
  return e;
}

}  // namespace

// ---- Provision box ----------------------------------------------------------------------------------------------

TGroupBoxProvision::TGroupBoxProvision(QWidget* Parent) : QGroupBox(Parent) {
  auto* l = new QGridLayout(this);
  LabelDate = new QLabel("2022", this);
  LabelDate->setObjectName("LabelDate");
  RadioButtonChAPayer = new QRadioButton(U("Charge à payer"), this);
  RadioButtonChAPayer->setObjectName("RadioButtonChAPayer");
  RadioButtonChConstAvance = new QRadioButton(U("Charge constatée d'avance"), this);
  RadioButtonChConstAvance->setObjectName("RadioButtonChConstAvance");
  EditMonnaieTotal = EditLecture("EditMonnaieTotal", this);
  NumBerBoxMois = new QSpinBox(this);
  NumBerBoxMois->setObjectName("NumBerBoxMois");
  // The month count is a number of twelfths, so it stays within 0 to 12. Twelve, the full year, is
  // set before the signal is connected below, so construction computes no prorata.
  NumBerBoxMois->setRange(0, 12);
  NumBerBoxMois->setValue(12);
  EditMonnaieProrata = EditLecture("EditMonnaieProrata", this);
  l->addWidget(LabelDate, 0, 0);
  l->addWidget(EditMonnaieTotal, 0, 1);
  l->addWidget(NumBerBoxMois, 0, 2);
  l->addWidget(new QLabel("/ 12 mois", this), 0, 3);
  l->addWidget(EditMonnaieProrata, 0, 4);
  l->addWidget(RadioButtonChAPayer, 1, 1);
  l->addWidget(RadioButtonChConstAvance, 1, 2, 1, 3);
  connect(NumBerBoxMois, qOverload<int>(&QSpinBox::valueChanged), this, [this](int) { CalculerMontantProrata(); });
  // The clicked signal comes from the user only, not from setChecked, so ticking a button in
  // Charger does not call back into the window.
  for (QRadioButton* r : {RadioButtonChAPayer, RadioButtonChConstAvance})
    connect(r, &QRadioButton::clicked, this, [this] { ChoixEcritureClick(); });
}

// Works from FTotal, the loaded amount, and not from the text of the field. With a total of 1 200
// and 5 months it shows 5 × 100 = 500; with 0 months it shows 0.
void TGroupBoxProvision::CalculerMontantProrata() {
  EditMonnaieProrata->SetMontant(ProrataProvisionTVVI(FTotal, NumBerBoxMois->value()));
}

// Turns the two buttons into the stored code (0 charge to pay, 1 prepaid charge, -1 none), then
// tells the window. The callback comes last because it reads the new FChoix.
void TGroupBoxProvision::ChoixEcritureClick() {
  FChoix = RadioButtonChAPayer->isChecked() ? 0 : RadioButtonChConstAvance->isChecked() ? 1 : -1;
  if (SurClickChoixEcriture) SurClickChoixEcriture(*this);
}

// Fills the box from the stored row of AnneeProvEnCours, which must be set beforehand. FTotal and
// FChoix are kept as members because Provision() and the prorata read them later, not the widgets.
void TGroupBoxProvision::Charger() {
  LabelDate->setText(QString::number(AnneeProvEnCours));
  // The month count on screen is passed as the fallback, so a year without a row leaves the spin
  // box as it was.
  const TProvisionTVVI p = ChargerProvisionTVVI(AnneeProvEnCours, NumBerBoxMois->value());
  FTotal = p.Total;
  FChoix = p.Choix;
  for (QRadioButton* r : {RadioButtonChAPayer, RadioButtonChConstAvance}) {
    // Qt refuses to untick the checked button of an exclusive group. Exclusivity is lifted for the
    // time of the reset, else the side of the previous load would stay ticked when the row has
    // none.
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  if (p.Choix == 0) RadioButtonChAPayer->setChecked(true);
  if (p.Choix == 1) RadioButtonChConstAvance->setChecked(true);
  {
    // The signal is muted while the stored count is set, so the prorata is computed once, by the
    // explicit call at the end. That call is required, since this change triggers nothing.
    const QSignalBlocker bloque(NumBerBoxMois);
    NumBerBoxMois->setValue(p.Mois);
  }
  EditMonnaieTotal->SetMontant(p.Total);
  // A side has no meaning without an amount, so both buttons are closed when the total is 0.
  RadioButtonChAPayer->setEnabled(p.ChoixPossible());
  RadioButtonChConstAvance->setEnabled(p.ChoixPossible());
  CalculerMontantProrata();
}

// Snapshot of the box as it stands on screen, including a month count or a side not saved yet. The
// entry and the button states are built from it, not from the table.
TProvisionTVVI TGroupBoxProvision::Provision() const {
  TProvisionTVVI p;
  p.Annee = AnneeProvEnCours;
  p.Total = FTotal;
  p.Mois = NumBerBoxMois->value();
  p.Choix = FChoix;
  return p;
}

void TGroupBoxProvision::Enregistrer() {
  // Year 0 marks a box that InitProvisions left unused; saving it would address a row for a year
  // that does not exist.
  if (AnneeProvEnCours == 0) return;
  EnregistrerProvisionTVVI(Provision());
}

// ---- Settings ---------------------------------------------------------------------------------------------------

TFormAsTVVIParam::TFormAsTVVIParam(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsTVVIParam");
  setWindowTitle(U("Paramétrage des comptes"));
  auto* principal = new QVBoxLayout(this);
  // The three arrays go together by index: title, settings column and object name of the same
  // account. Changing their order in one of them alone would store an account under the wrong
  // column.
  const char* titres[3] = {"Compte de charge", "Compte de charge à payer", "Charges constatées d'avance"};
  const char* colonnes[3] = {"TVVI_PARAM_CHARGE", "TVVI_PARAM_APAYER", "TVVI_PARAM_CONST_AVANCE"};
  const char* noms[3] = {"GroupBoxCharge", "GroupBoxAPayer", "GroupBoxConstAvance"};
  for (int i = 0; i < 3; ++i) {
    Comptes[static_cast<size_t>(i)] =
        new TGroupBoxChoixCptORI(titres[i], ReglageCompteNPC("TVVI_PARAM", colonnes[i], "TVVI_UTIL_NPC"), this);
    Comptes[static_cast<size_t>(i)]->setObjectName(noms[i]);
    principal->addWidget(Comptes[static_cast<size_t>(i)]);
  }
  auto* bas = new QHBoxLayout;
  BitBtnCptDefaut = Bouton("&Rétablir les comptes par défaut", "BitBtnCptDefaut", this, bas);
  bas->addStretch();
  BitBtnOK = Bouton("&Ok", "BitBtnOK", this, bas);
  BitBtnAnnuler = Bouton("&Annuler", "BitBtnAnnuler", this, bas);
  principal->addLayout(bas);
  connect(BitBtnCptDefaut, &QPushButton::clicked, this, [this] {
    if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir rétablir les comptes par défaut ?", mtWarning, mbYesNo) != mrYes) return;
    for (TGroupBoxChoixCptORI* b : Comptes) b->RetablirCptDefaut();
  });
  // All three accounts are saved before the window closes. If a save throws, done is not reached
  // and the window does not close with mrOk.
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      for (TGroupBoxChoixCptORI* b : Comptes) b->Enregistrer();
      done(mrOk);
    });
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

int TFormAsTVVIParam::ShowModal() { return ExecuterModal(*this); }

// The accounts are loaded when the window is shown, after the base class has handled the event,
// and through the same guarded call as the other actions.
void TFormAsTVVIParam::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] {
    for (TGroupBoxChoixCptORI* b : Comptes) b->Charger();
  });
}

// ---- Declaration window -----------------------------------------------------------------------------------------

TFormAsTVVISaisie::~TFormAsTVVISaisie() = default;

// Builds the widgets, wires the actions and sets the hooks of the preview. The years, the
// provision boxes and the button states come later from Preparer, which must run before the window
// is used.
TFormAsTVVISaisie::TFormAsTVVISaisie(QWidget* Parent)
    : TFicheBDD(Parent), FPrevisualisation(std::make_unique<TPrevisualisation>()), FModificationFDP(std::make_unique<TModificationFDP>()) {
  setObjectName("FormAsTVVISaisie");
  setWindowTitle(U("Taxe sur la valeur vénale des immeubles (TVVI)"));
  auto* principal = new QVBoxLayout(this);
  auto* annee = new QGroupBox(U("Année de déclaration"), this);
  auto* la = new QHBoxLayout(annee);
  ComboBoxAnnee = new QComboBox(annee);
  ComboBoxAnnee->setObjectName("ComboBoxAnnee");
  la->addWidget(ComboBoxAnnee);
  LabelDeclaration = new QLabel(annee);
  LabelDeclaration->setObjectName("LabelDeclaration");
  la->addWidget(LabelDeclaration, 1);
  principal->addWidget(annee);
  LabelPremAnnee = new QLabel(U("La première année de déclaration possible est l'année 2023"), this);
  LabelPremAnnee->setObjectName("LabelPremAnnee");
  principal->addWidget(LabelPremAnnee);
  CheckBoxEngagement = new QCheckBox(U("Engagement de communication prévu par l'article 990 E du CGI"), this);
  CheckBoxEngagement->setObjectName("CheckBoxEngagement");
  principal->addWidget(CheckBoxEngagement);
  GroupBoxProv = new QGroupBox("Provision", this);
  GroupBoxProv->setObjectName("GroupBoxProv");
  GroupBoxProv->setToolTip(U("Dans le cas où aucune provision n’est à comptabiliser sur la période de révision en cours, au titre\n"
                             "d’une année civile, mettre le prorata à 0 mois /12."));
  auto* lp = new QVBoxLayout(GroupBoxProv);
  for (size_t i = 0; i < GroupBoxProvision.size(); ++i) {
    GroupBoxProvision[i] = new TGroupBoxProvision(GroupBoxProv);
    GroupBoxProvision[i]->setObjectName(QString("GroupBoxProvision%1").arg(i + 1));
    // Choosing a side can open the entry button, so the button states are recomputed at once.
    // Without a side nothing can open, and the call is skipped.
    GroupBoxProvision[i]->SurClickChoixEcriture = [this](TGroupBoxProvision& B) {
      if (B.ChAPayerOuConstAvance() != -1) MajBoutons();
    };
    // Only the first box is visible from the start; InitProvisions shows as many as the period has
    // years.
    if (i > 0) GroupBoxProvision[i]->hide();
    lp->addWidget(GroupBoxProvision[i]);
  }
  principal->addWidget(GroupBoxProv);
  auto* haut = new QHBoxLayout;
  BitBtnGeneration = Bouton("Génération", "BitBtnGeneration", this, haut);
  BitBtnGeneration->setEnabled(false);
  XPBitBtnApercu = Bouton("Aperçu", "XPBitBtnApercu", this, haut);
  CBoutonListeGestion = Bouton("Gestion...", "CBoutonListeGestion", this, haut);
  XPBitBtnGenerationEDI = Bouton("EDI-Paiement...", "XPBitBtnGenerationEDI", this, haut);
  haut->addStretch();
  principal->addLayout(haut);
  auto* bas = new QHBoxLayout;
  BitBtnParametre = Bouton("&Paramètres...", "BitBtnParametre", this, bas);
  CBoutonListeEcritures = Bouton("&Ecriture", "CBoutonListeEcritures", this, bas);
  BitBtnVisuEcr = Bouton("&Visu. écr...", "BitBtnVisuEcr", this, bas);
  BitBtnVisuEcr->setToolTip(U("Visualiser l'écriture crée par l'assistant"));
  BitBtnSupprimerEcriture = Bouton("S&uppr. écr.", "BitBtnSupprimerEcriture", this, bas);
  bas->addStretch();
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this, bas);
  principal->addLayout(bas);
  auto* menuEcr = new QMenu(this);
  MenuItemCreationEcr = menuEcr->addAction(U("&Créer les écritures..."));
  MenuItemRapprochementEcr = menuEcr->addAction(U("&Rapprochement..."));
  CBoutonListeEcritures->setMenu(menuEcr);
  auto* menuGestion = new QMenu(this);
  MenuItemImmeubles = menuGestion->addAction(U("Gestion des immeubles..."));
  MenuItemAssocie = menuGestion->addAction(U("Gestion des tiers, des associés..."));
  MenuItemInterposees = menuGestion->addAction(U("Gestion des entités interposées..."));
  CBoutonListeGestion->setMenu(menuGestion);

  // Wraps an action that takes the window into a slot run through ExecuterActionFenetre. The
  // lambdas below need no capture of their own, since they receive the window as F.
  const auto garde = [this](auto F) { return [this, F] { ExecuterActionFenetre([this, F] { F(*this); }); }; };
  // The activated signal is sent for a choice made by the user only, so filling the list by code
  // does not reload the declaration.
  connect(ComboBoxAnnee, qOverload<int>(&QComboBox::activated), this, garde([](TFormAsTVVISaisie& F) { F.ComboBoxAnneeChange(); }));
  // With the commitment, sections II to IV are not produced, so the lists of buildings, partners
  // and entities that feed them are closed.
  connect(CheckBoxEngagement, &QCheckBox::clicked, this, [this] { CBoutonListeGestion->setEnabled(!CheckBoxEngagement->isChecked()); });
  connect(BitBtnGeneration, &QPushButton::clicked, this, garde([](TFormAsTVVISaisie& F) { F.GenererDeclaration(true); }));
  connect(XPBitBtnApercu, &QPushButton::clicked, this, garde([](TFormAsTVVISaisie& F) { F.GenererDeclaration(false); }));
  connect(MenuItemCreationEcr, &QAction::triggered, this, garde([](TFormAsTVVISaisie& F) {
            // The flag must be set before the wait starts: AttenteEcritureSurTraitement reads it
            // to choose between creating the entry and reconciling it.
            F.EcritureAGen = true;
            F.LancerAttenteEcriture();
          }));
  connect(MenuItemRapprochementEcr, &QAction::triggered, this, garde([](TFormAsTVVISaisie& F) {
            F.EcritureAGen = false;
            F.LancerAttenteEcriture();
          }));
  connect(MenuItemImmeubles, &QAction::triggered, this, garde([](TFormAsTVVISaisie& F) {
            TFormGestionImmeuble g(&F);
            g.AppelTVVI = true;
            g.AfficherFeuille();
            // The generation button depends on these lists having rows, so the states are
            // recomputed after each management window closes.
            F.MajBoutons();
          }));
  connect(MenuItemAssocie, &QAction::triggered, this, garde([](TFormAsTVVISaisie& F) {
            TFormGestionAssocie g(&F);
            g.AppelTVVI = true;
            g.AfficherFeuille();
            F.MajBoutons();
          }));
  connect(MenuItemInterposees, &QAction::triggered, this, garde([](TFormAsTVVISaisie& F) {
            TFormGestionEntite g(&F);
            g.ShowModal();
            F.MajBoutons();
          }));
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, garde([](TFormAsTVVISaisie& F) { F.BitBtnVisuEcrClick(); }));
  connect(BitBtnSupprimerEcriture, &QPushButton::clicked, this, garde([](TFormAsTVVISaisie& F) { F.BitBtnSupprimerEcritureClick(); }));
  connect(XPBitBtnGenerationEDI, &QPushButton::clicked, this, garde([](TFormAsTVVISaisie& F) { F.XPBitBtnGenerationEDIClick(); }));
  connect(BitBtnParametre, &QPushButton::clicked, this, garde([](TFormAsTVVISaisie& F) { F.BitBtnParametreClick(); }));
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });

  TPrevisualisation& p = *FPrevisualisation;
  p.SetZoom(67);
  p.FctCode = "RTVV";
  p.Moniteur().ModeInteraction = false;
  // The page keys of the section and page of each layout document.
  p.Moniteur().SurApresChargementEtat = [this](TFormPrev& M) {
    PourChaqueComposantEtats(M.ListeImpressionVRE(), [this](TCComposant& Composant, int Document) {
      if (auto* rubrique = dynamic_cast<TCRubrique*>(&Composant)) {
        // Only keys that begin with "#" are rewritten, with the year and the page of the section
        // the document belongs to. The same layout can thus serve several pages of a section
        // without reading the same cells.
        if (!rubrique->CleDeFusion().empty() && rubrique->CleDeFusion()[0] == '#')
          rubrique->SetCleDeFusion(CleRubriqueTVVI(rubrique->CleDeFusion(), AnneeDeclaration,
                                                   PageSectionTVVI(Document, Pages.Immeubles, Pages.Associes, Pages.Entites)));
      } else if (auto* calcul = dynamic_cast<TCCalcul*>(&Composant)) {
        // In a calculation the "#" may stand anywhere and more than once; each becomes the year.
        // For 2024, "#_TOTAL_TAXE" would read "2024_TOTAL_TAXE", the form of key the EDI query
        // uses.
        if (calcul->Regle().find('#') != std::string::npos)
          calcul->SetRegle(StringReplace(calcul->Regle(), "#", std::to_string(AnneeDeclaration), rfReplaceAll));
      }
    });
  };
  // The layouts' computed totals ("REPORT=") go back into the year's cells.
  p.Moniteur().SurApresChargement = [this](TFormPrev& M) {
    PourChaqueComposantEtats(M.ListeImpressionVRE(), [this](TCComposant& Composant, int) {
      auto* calcul = dynamic_cast<TCCalcul*>(&Composant);
      if (calcul == nullptr || calcul->Code().find("REPORT=") == std::string::npos) return;
      calcul->SurCalculer = [this](TCChampDynamique& Champ) {
        // The table is opened at the first total to store and then reused by the later ones. These
        // writes supply the total that ReporterTotalTaxeTVVI reads after the preview.
        if (!FTableCerfa) FTableCerfa = KELBdd::CreerTable("DB_D_REVISION", "TVVI_CERFA", "PrimaryKey");
        EnregistrerReport(Champ, *FTableCerfa, "TVVI_CODE", std::to_string(AnneeDeclaration));
      };
    });
  };
  // The buttons of the sheet work with the year of the layouts loaded last, FMillesimeCharge,
  // which can be earlier than the declaration year.
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] { ExecuterActionChamp(*FModificationFDP, B.Instructions, FMillesimeCharge, FinExercice()); });
  };
  p.Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) { RemplirChampDossierORI(Champ); };
  // The display steps are held in members, so they can be replaced while the work before and after
  // them in GenererDeclaration and XPBitBtnGenerationEDIClick stays the same.
  MontrerApercu = [](TPrevisualisation& A) {
    A.Previsualiser();
    A.RafraichirEtats();
  };
  MontrerEDIPAYE = [](TFormEDIPAYE& E) { E.AfficherFeuilleEDIPAYE(); };
  ApresCreation();
}

// Returns false without opening anything when the revision settings do not pass the check. True
// means only that the window was shown, not that a declaration was generated.
bool TFormAsTVVISaisie::AfficherFeuille() {
  if (!VerifierParametresRevision()) return false;
  Preparer();
  ExecuterModal(*this);
  return true;
}

// The order matters: InitAnnees sets AnneeDeclaration, AfficherDeclaration derives DeclaGen from
// it, and MajBoutons reads both along with MillesimeLiasse and the boxes loaded by InitProvisions.
void TFormAsTVVISaisie::Preparer() {
  setWindowTitle(U("Taxe sur la valeur vénale des immeubles (TVVI) au " + DateToStr(DateRevision())));
  MillesimeLiasse = MillesimeEtats("27461-1");
  CBoutonListeEcritures->setEnabled(false);
  InitAnnees();
  InitProvisions();
  AfficherDeclaration();
  MajBoutons();
}

void TFormAsTVVISaisie::InitAnnees() {
  const TAnneesDeclarationTVVI a = AnneesDeclarationTVVI(DebutExercice(), FinExercice(), DateRevision());
  const QSignalBlocker bloque(ComboBoxAnnee);
  ComboBoxAnnee->clear();
  for (int y : a.Annees) ComboBoxAnnee->addItem(QString::number(y), y);
  // A selection of 0 is not in the list, so findData gives -1, the combo box shows nothing and
  // AnneeDeclaration becomes 0. MajBoutons then treats the year as not declarable.
  ComboBoxAnnee->setCurrentIndex(ComboBoxAnnee->findData(a.Selection));
  AnneeDeclaration = ComboBoxAnnee->currentIndex() >= 0 ? ComboBoxAnnee->currentData().toInt() : 0;
  CheckBoxEngagement->setChecked(EngagementTVVI(AnneeDeclaration));
  CBoutonListeGestion->setEnabled(!CheckBoxEngagement->isChecked());
}

// Gives the years to the boxes in order. A box without a year gets 0 and is hidden; both count,
// since saving tests the year and the entry tests the visibility.
void TFormAsTVVISaisie::InitProvisions() {
  const std::vector<int> annees = AnneesProvisionTVVI(DebutExercice(), FinExercice(), DateRevision());
  for (size_t i = 0; i < GroupBoxProvision.size(); ++i) {
    TGroupBoxProvision& b = *GroupBoxProvision[i];
    if (i < annees.size()) {
      // The year comes first, as Charger looks up the row by it.
      b.AnneeProvEnCours = annees[i];
      b.setVisible(true);
      b.Charger();
    } else {
      b.AnneeProvEnCours = 0;
      b.setVisible(false);
    }
  }
}

// Moves the window to the year chosen. The provision boxes are not reloaded, because their years
// follow from the exercise and the revision date, not from this choice.
void TFormAsTVVISaisie::ComboBoxAnneeChange() {
  AnneeDeclaration = ComboBoxAnnee->currentData().toInt();
  CheckBoxEngagement->setChecked(EngagementTVVI(AnneeDeclaration));
  CBoutonListeGestion->setEnabled(!CheckBoxEngagement->isChecked());
  AfficherDeclaration();
  MajBoutons();
}

// Refreshes DeclaGen, the label and the preview button from the stored declaration. MajBoutons
// relies on DeclaGen, so it is called after this method.
void TFormAsTVVISaisie::AfficherDeclaration() {
  LabelDeclaration->setEnabled(AnneeDeclaration > 2022);
  DeclaGen = DeclarationGenereeTVVI(AnneeDeclaration);
  XPBitBtnApercu->setEnabled(DeclaGen);
  LabelDeclaration->setText(U(Format("Déclaration %d - Génération faite au %s", AnneeDeclaration, DateGenerationTVVI(AnneeDeclaration).c_str())));
}

// Recomputes the button states from the current year, the tables and the boxes. Call it after
// whatever changes one of these.
void TFormAsTVVISaisie::MajBoutons() {
  const bool possible = AnneeDeclaration >= PremiereAnneeTVVI;
  LabelPremAnnee->setVisible(!possible);
  const auto lignes = [](const char* Table) { return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", std::string("SELECT * FROM ") + Table) > 0; };
  // One row in any of the three tables is enough to generate.
  BitBtnGeneration->setEnabled(possible && (lignes("IMMEUBLE") || lignes("ASSOCIE") || lignes("ENTITE")));
  // The EDI needs a generated declaration, a form available for that very year, and a year no
  // older than two before the revision: for a revision in 2026, 2024 is accepted and 2023 is not.
  // Client web access closes it.
  XPBitBtnGenerationEDI->setEnabled(possible && AnneeDeclaration >= AnneeDe(DateRevision()) - 2 && DeclaGen && MillesimeLiasse >= AnneeDeclaration &&
                                    !ConnexionCollaborateur().AccesClientComptaEntWeb());
  // isVisibleTo is used because Preparer calls this before the window is on screen, when isVisible
  // would be false for every box. The month count is not tested: a box at 0 months can open the
  // button, and PreparerEcritureTVVI then refuses.
  bool ecriture = false;
  for (TGroupBoxProvision* b : GroupBoxProvision)
    if (b->isVisibleTo(this) && b->Provision().Total != Currency() && b->ChAPayerOuConstAvance() != -1) ecriture = true;
  CBoutonListeEcritures->setEnabled(possible && ecriture);
  // The entry is found by its reference alone, so it can still be viewed or deleted when the
  // selected year cannot be declared.
  const bool existe = ChercherEcritureParReference(ReferenceEcrTVVI, true) > 0;
  BitBtnVisuEcr->setEnabled(existe);
  BitBtnSupprimerEcriture->setEnabled(existe);
}

// Generates the declaration and shows it when Generation is true, or shows again what is stored
// when false. Both questions come before the first write, so a refusal leaves the stored cells as
// they were.
void TFormAsTVVISaisie::GenererDeclaration(bool Generation) {
  const int annee = AnneeDeclaration;
  std::string millesime = std::to_string(annee);
  // When the form of the year is not out, the latest one is used: for 2025 with forms up to 2024,
  // the layouts come from the 2024 folder while the cells keep the year 2025. A plain preview does
  // so without asking.
  if (MillesimeLiasse < annee) {
    if (Generation && KelMessageDlg::Afficher(Format("Le formulaire 2746 au titre de l'année %d n'est pas encore disponible. \r\n"
                                                     "Voulez-vous utiliser celui de l'année précédente ?",
                                                     annee),
                                              mtWarning, mbYesNo) != mrYes)
      return;
    millesime = std::to_string(MillesimeLiasse);
  }
  if (Generation && DeclaGen &&
      KelMessageDlg::Afficher(Format("Attention ! Il existe déjà une déclaration au titre de l'année %d.\r\nEtes-vous sûr de vouloir regénérer ?", annee),
                              mtWarning, mbYesNo) != mrYes)
    return;
  FMillesimeCharge = std::atoi(millesime.c_str());
  const bool engagement = CheckBoxEngagement->isChecked();
  // A generation produces the pages; a preview only counts those already stored. The counts drive
  // both the list of documents below and the rewriting of the keys on loading.
  Pages = Generation ? GenererDeclarationTVVI(annee, engagement) : PagesDeclarationTVVI(annee);
  TPrevisualisation& p = *FPrevisualisation;
  p.ETitreEtatGED("Déclaration TVVI " + std::to_string(annee));
  // The same preview object serves all calls, so the sheet is detached for a plain preview and the
  // documents of the previous call are cleared.
  p.Moniteur().FenetreFDP = Generation ? FModificationFDP.get() : nullptr;
  p.ViderListeEtats();
  p.NomEtats().clear();
  const std::string rep = ParametrageCommun().RepEtat + "/" + millesime + "/";
  const auto page = [&](const std::string& Fichier, const std::string& Libelle) {
    p.AjouterEtat(Libelle, rep + Fichier + ";DB_D_REVISION;TVVI_CERFA");
  };
  page("27461-1.VRE", "2746 I");
  if (!engagement) {
    for (int i = 1; i <= Pages.Immeubles; ++i) page("27462-1.VRE", Format("2746 II (P%d)", i));
    for (int i = 1; i <= Pages.Associes; ++i) page("27463-1.VRE", Format("2746 III (P%d)", i));
    for (int i = 1; i <= Pages.Entites; ++i) page("27464-1.VRE", Format("2746 IV (P%d)", i));
    page("27465-1.VRE", "2746 V");
  }
  // Order required: the totals are stored while the layouts are calculated, then the tax total
  // goes to the provision row, and only then is the box reloaded from that row.
  MontrerApercu(p);
  ReporterTotalTaxeTVVI(annee);
  // A calendar year appears in one box at most, so the search stops at the first match. No box
  // changes when the year lies outside the provision years.
  for (TGroupBoxProvision* b : GroupBoxProvision)
    if (b->AnneeProvEnCours == annee) {
      b->Charger();
      break;
    }
  AfficherDeclaration();
  MajBoutons();
}

// Runs the preparation of the entry behind the wait window. EcritureAGen must already hold the
// action wanted.
void TFormAsTVVISaisie::LancerAttenteEcriture() {
  TAttente attente("AttenteEcriture");
  attente.SurTraitement = [this](TAttente*) { AttenteEcritureSurTraitement(); };
  attente.Executer();
}

void TFormAsTVVISaisie::AttenteEcritureSurTraitement() {
  std::vector<TProvisionTVVI> provisions;
  // Hidden boxes are left out; the others are taken as shown on screen, so a month count just
  // changed counts without having been saved.
  for (TGroupBoxProvision* b : GroupBoxProvision)
    if (b->isVisibleTo(this)) provisions.push_back(b->Provision());
  TGenererEcritureAssistant gen;
  const std::vector<std::string> refus = PreparerEcritureTVVI(gen, provisions);
  if (!refus.empty()) {
    // Each missing account is told, then the refusal for want of an amount.
    for (const std::string& m : refus)
      KelMessageDlg::Afficher(m, m == "Il n'y a pas d'écriture à générer !" ? mtInformation : mtWarning, mbOKSeul);
    return;
  }
  if (EcritureAGen) gen.Previsualiser();
  else gen.Rapprocher(nroEcriture, coImmobilisation);
  MajBoutons();
}

void TFormAsTVVISaisie::BitBtnVisuEcrClick() { VisualiserEcritureORI(ChercherEcritureParReference(ReferenceEcrTVVI, true)); }

void TFormAsTVVISaisie::BitBtnSupprimerEcritureClick() {
  // The states are recomputed only when the deletion reports success, as the view and delete
  // buttons depend on the entry.
  if (SupprimerGenerationAssistant(coTVVI)) MajBoutons();
}

// Prepares the payment window for the declaration year: period, amount and generation date. An
// alphanumeric SIREN is refused first, before anything is read.
void TFormAsTVVISaisie::XPBitBtnGenerationEDIClick() {
  if (KELVerificationSignaletique::SirenIDSP(CodeCabinetEnCours(), CodeDossierEnCours())) {
    KelMessageDlg::Afficher("L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !", mtWarning, mbOKSeul);
    return;
  }
  const int annee = AnneeDeclaration;
  TFormEDIPAYE f(this);
  f.DateDeb = DateToStr(EncodeDate(annee, 1, 1));
  // The period is the calendar year, unless the dossier has a stop date and the exercise ends in
  // that year. With an exercise ending on 30 June 2024, the 2024 period then runs from 1 January
  // to 30 June. The stop date itself is only tested, not used as the end.
  TDateTime fin = EncodeDate(annee, 12, 31);
  std::unique_ptr<TKELQuery> arret = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_ARRET_ACTIVITE FROM DOSSIER WHERE (CAB_CODE = :CAB) AND (DOS_CODE = :DOS)", false);
  arret->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  arret->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  arret->Open();
  if (!arret->Eof() && !arret->FieldByName("DOS_ARRET_ACTIVITE").IsNull() && arret->FieldByName("DOS_ARRET_ACTIVITE").AsFloat() > 0 &&
      AnneeDe(FinExercice()) == annee)
    fin = FinExercice();
  f.DateFin = DateToStr(fin);
  f.MilEtat = annee;
  f.TypGen = "TVVI";
  std::unique_ptr<TKELQuery> total = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TVVI_VALEUR FROM TVVI_CERFA WHERE TVVI_CODE = :CODE", false);
  total->ParamByName("CODE").SetAsString(Format("%d_TOTAL_TAXE", annee));
  total->Open();
  // Without a stored total, the amount keeps the initial value of the payment window.
  if (!total->Eof()) f.APayer = total->FieldByName("TVVI_VALEUR").AsCurrency();
  const std::string date = DateGenerationTVVI(annee);
  // DeclaGen rules out the "--/--/----" shown for a year not generated, and the second test rules
  // out a generated year without a date.
  if (DeclaGen && !date.empty()) f.DateGen = date;
  MontrerEDIPAYE(f);
}

void TFormAsTVVISaisie::BitBtnParametreClick() {
  TFormAsTVVIParam f(this);
  // No refresh follows, since MajBoutons does not look at the accounts.
  f.ShowModal();
}

// Saves the commitment and the provision boxes whatever the result, so leaving by Fermer, which
// passes mrCancel, keeps the input too.
void TFormAsTVVISaisie::done(int Resultat) {
  ExecuterActionFenetre([this] {
    // The saving must precede the resets below, because it needs the year still selected. Year 0
    // means that none was selected and creates no row.
    if (AnneeDeclaration > 0) EnregistrerEngagementTVVI(AnneeDeclaration, CheckBoxEngagement->isChecked());
    for (TGroupBoxProvision* b : GroupBoxProvision)
      if (b->AnneeProvEnCours > 0) b->Enregistrer();
  });
  DeclaGen = false;
  for (size_t i = 1; i < GroupBoxProvision.size(); ++i) GroupBoxProvision[i]->hide();
  AnneeDeclaration = 0;
  TFicheBDD::done(Resultat);
}

}  // namespace kel
