// The periodic items of one account at a time (see F_AsChargePeriodique.h).
#include "yearend/periodic/qt/F_AsChargePeriodique.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Format.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/periodic/SaisieChargePeriodique.h"
#include "yearend/periodic/qt/F_AsChargePeriodiqueSaisie.h"

namespace kel {

namespace {
QString QPer(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Builds and wires the controls only. No account is read before showEvent calls ChargerCompte,
// which also sets the texts that depend on the side, such as the panel titles and the caption of
// BtnAPayer.
TFormAsChargePeriodique::TFormAsChargePeriodique(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsChargePeriodique");
  setWindowTitle(QString::fromUtf8("Charges périodiques"));
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  auto* compte = new QGroupBox("Compte", this);
  LabelCompte = new QLabel(compte);
  LabelCompte->setObjectName("LabelCompte");
  LabelLibelle = new QLabel(compte);
  BtnPremier = new QPushButton("|<", compte);
  BtnPrecedent = new QPushButton("<", compte);
  BtnSuivant = new QPushButton(">", compte);
  BtnDernier = new QPushButton(">|", compte);
  auto* lc = new QHBoxLayout(compte);
  lc->addWidget(LabelCompte);
  lc->addWidget(LabelLibelle, 1);
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier}) {
    b->setAutoDefault(false);
    lc->addWidget(b);
  }
  // A failure of the next account's loading is shown (or was, by its wait window); the window stays.
  connect(BtnPremier, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { AllerA(0); }); });
  // FIndex is unsigned, so subtracting 1 from 0 would wrap to a huge index. Staying on 0 makes
  // AllerA return at once, since that account is already shown.
  connect(BtnPrecedent, &QPushButton::clicked, this,
          [this] { ExecuterActionFenetre([this] { AllerA(FIndex == 0 ? 0 : FIndex - 1); }); });
  // On the last account this asks for an index equal to the list's size, which AllerA refuses.
  connect(BtnSuivant, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { AllerA(FIndex + 1); }); });
  // The test for an empty list avoids size() - 1 wrapping around; the 0 passed instead is then
  // refused by AllerA.
  connect(BtnDernier, &QPushButton::clicked, this,
          [this] { ExecuterActionFenetre([this] { AllerA(FComptes.empty() ? 0 : FComptes.size() - 1); }); });
  PanelAvance = new QGroupBox(this);
  FrameAvance = new TFrameAsFrameChargePeriodique(PanelAvance);
  (new QVBoxLayout(PanelAvance))->addWidget(FrameAvance);
  PanelAPayer = new QGroupBox(this);
  FrameAPayer = new TFrameAsFrameChargePeriodique(PanelAPayer);
  BtnFermerAPayer = new QPushButton("X", PanelAPayer);
  BtnFermerAPayer->setObjectName("BtnFermerAPayer");
  BtnFermerAPayer->setFlat(true);
  BtnFermerAPayer->setFixedSize(20, 20);
  BtnFermerAPayer->setToolTip(QString::fromUtf8("Fermer"));
  BtnFermerAPayer->setAutoDefault(false);
  auto* lap = new QVBoxLayout(PanelAPayer);
  lap->addWidget(BtnFermerAPayer, 0, Qt::AlignRight);
  lap->addWidget(FrameAPayer);
  PanelAPayer->hide();
  BtnAPayer = new QPushButton(this);
  BtnAPayer->setObjectName("BtnAPayer");
  BtnEcriture = new QPushButton("E&criture", this);
  BtnEcriture->setObjectName("BtnEcriture");
  auto* menuEcriture = new QMenu(BtnEcriture);
  ActionCreer = menuEcriture->addAction(QString::fromUtf8("Créer les écritures..."));
  ActionRapprochement = menuEcriture->addAction("Rapprochement...");
  BtnEcriture->setMenu(menuEcriture);
  BtnFermer = new QPushButton("&Fermer", this);
  BtnSupprEcr = new QPushButton("S&uppr. Ecr.", this);
  BtnVisuEcr = new QPushButton("&Visu. Ecr.", this);
  BtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture de régularisation de ce compte"));
  for (QPushButton* b : {BtnAPayer, BtnEcriture, BtnFermer, BtnSupprEcr, BtnVisuEcr}) b->setAutoDefault(false);
  connect(BtnVisuEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { VisualiserEcriture(); }); });
  connect(BtnSupprEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SupprimerEcriture(); }); });
  // BtnAPayer is enabled exactly when the accrued panel is hidden. This handler, the one of
  // BtnFermerAPayer and ChargerCompte each change both together.
  connect(BtnAPayer, &QPushButton::clicked, this, [this] {
    PanelAPayer->show();
    BtnAPayer->setEnabled(false);
  });
  // Hiding the panel discards nothing: its rows still count in ModificationFiche and are still
  // saved by Enregistrer.
  connect(BtnFermerAPayer, &QPushButton::clicked, this, [this] {
    PanelAPayer->hide();
    BtnAPayer->setEnabled(true);
  });
  connect(ActionCreer, &QAction::triggered, this, [this] { GenererAvecMessage(false); });
  connect(ActionRapprochement, &QAction::triggered, this, [this] { GenererAvecMessage(true); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BtnAPayer);
  boutons->addWidget(BtnEcriture);
  boutons->addWidget(BtnSupprEcr);
  boutons->addWidget(BtnVisuEcr);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(compte);
  l->addWidget(PanelAvance, 1);
  l->addWidget(PanelAPayer, 1);
  l->addLayout(boutons);
  setMinimumWidth(1024);
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) {
    // A save that fails keeps the window open on the rows typed.
    try {
      // The question is asked only when a frame reports a change. Generer saves both frames
      // itself, so this branch returns without going through the Enregistrer at the end.
      if (ModificationFiche() &&
          KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation,
                                  mbYesNoCancel) == mrYes) {
        if (!Generer(false)) CanClose = false;
        return;
      }
    } catch (const EAbort&) {
      // What Generer raises comes after its save, because a failed save gives false instead. The
      // rows are already stored at this point, so CanClose is left as received.
      return;
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
      return;
    }
    // Reached without any question when no frame reports a change; the two frames are saved in
    // that case too.
    if (!Enregistrer()) CanClose = false;
  };
  ApresCreation();
}

bool TFormAsChargePeriodique::ModificationFiche() const {
  return FrameAvance->ModificationFiche() || FrameAPayer->ModificationFiche();
}

// A position outside the list falls back to the first account: 5 with three accounts gives 0. An
// empty list opens no window. The account itself is loaded by showEvent, once the modal display
// starts.
void TFormAsChargePeriodique::AfficherFeuille(const std::vector<std::string>& Comptes, size_t Courant) {
  FComptes = Comptes;
  FIndex = Courant < Comptes.size() ? Courant : 0;
  if (FComptes.empty()) return;
  ExecuterModal(*this);
}

void TFormAsChargePeriodique::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ChargerCompte();
}

// Replaces the content of both frames without saving it, so AllerA and Generer call Enregistrer
// first. With no account in the list it returns early and FCompte stays empty, which the methods
// working on the entry test for.
void TFormAsChargePeriodique::ChargerCompte() {
  if (FIndex >= FComptes.size()) return;
  FCompte = FComptes[FIndex];
  // The side follows the account, whatever list it was reached from.
  TypePeriodique = ModeComptePeriodique(FCompte);
  const bool produit = TypePeriodique == tpProduit;
  setWindowTitle(QPer(std::string(produit ? "Produits périodiques au " : "Charges périodiques au ") + DateToStr(DateRevision())));
  PanelAvance->setTitle(QString::fromUtf8(produit ? "Produits constatés d'avance" : "Charges constatées d'avance"));
  PanelAPayer->setTitle(QString::fromUtf8(produit ? "Produits à recevoir" : "Charges à payer"));
  BtnAPayer->setText(QString::fromUtf8(produit ? "Produits à recevoir" : "Charges à pa&yer"));
  LabelCompte->setText(QPer(FCompte));
  LabelLibelle->setText(QPer(LibelleCompte(FCompte)));
  // The account and the kind must be set before ChargerFiche, which takes no argument and has only
  // them to tell what to load.
  FrameAvance->Configurer(FCompte, produit ? tcpProduitConstateAvance : tcpChargeConstateAvance);
  FrameAPayer->Configurer(FCompte, produit ? tcpProduitRecevoir : tcpChargeAPayer);
  FrameAvance->ChargerFiche();
  FrameAPayer->ChargerFiche();
  // The stored rows decide whether the accrued panel shows. A panel the user opened and left
  // without rows is therefore hidden again by a reload, and its button enabled.
  const bool aPayer = !FrameAPayer->Cadre()->Lignes().empty();
  PanelAPayer->setVisible(aPayer);
  FrameAvance->RedimentionnerColonne();
  FrameAPayer->RedimentionnerColonne();
  BtnAPayer->setEnabled(!aPayer);
  // With three accounts and FIndex 2, the two backward buttons are enabled, while 2 + 1 < 3 is
  // false and disables the forward ones.
  BtnPremier->setEnabled(FIndex > 0);
  BtnPrecedent->setEnabled(FIndex > 0);
  BtnSuivant->setEnabled(FIndex + 1 < FComptes.size());
  BtnDernier->setEnabled(FIndex + 1 < FComptes.size());
  ActiverEcriture();
}

// The one key that ties the account to its generated entry: enabling the buttons, showing and
// deleting all go through it. It is built from FCompte at each call, so it follows the navigator;
// account 641000 gives a reference ending in "_641000".
std::string TFormAsChargePeriodique::ReferenceCompte() const {
  return ReferenceORIPeriodique(ModeComptePeriodique(FCompte)) + "_" + FCompte;
}

// Must be called again after whatever may create or remove the entry; ChargerCompte and
// SupprimerEcriture do so.
void TFormAsChargePeriodique::ActiverEcriture() {
  const bool ecriture = !FCompte.empty() && ChercherEcritureParReference(ReferenceCompte(), true) > 0;
  BtnVisuEcr->setEnabled(ecriture);
  BtnSupprEcr->setEnabled(ecriture);
}

void TFormAsChargePeriodique::VisualiserEcriture() {
  if (FCompte.empty()) return;
  // The entry is looked up again instead of being remembered from ActiverEcriture, since it may
  // have been replaced or deleted after the buttons were enabled. Without a code above 0 nothing
  // is shown.
  const int32_t ecr = ChercherEcritureParReference(ReferenceCompte(), true);
  if (ecr > 0) VisualiserEcritureORI(ecr);
}

void TFormAsChargePeriodique::SupprimerEcriture() {
  if (FCompte.empty()) return;
  if (KelMessageDlg::Afficher(Format("Etes-vous sûr de vouloir supprimer l'écriture comptable de l'assistant de ce compte (%s) ?", FCompte),
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // One reference serves both deletions, so the annexes and the entry removed belong together. The
  // rows of the two frames are neither saved nor changed here.
  const std::string reference = ReferenceCompte();
  // The annexes are filed under a different origin for each side, so the origin has to be derived
  // from the account just as the reference is.
  SupprimerAnnexesAssistant(ModeComptePeriodique(FCompte) == tpProduit ? coProduitPeriodique : coChargePeriodique, reference);
  SupprimerEcrituresReference(reference, false, true, false);
  ActiverEcriture();
}

// The prepaid frame goes first. If it fails, the accrued one is not attempted; if the second
// fails, the first stays stored. Failures become false here, which AllerA, Generer and the closing
// use to stop.
bool TFormAsChargePeriodique::Enregistrer() {
  // Each frame saves all or nothing: on a failure the stored items stay as they were and the rows typed stay in
  // the frame, to be saved again.
  try {
    FrameAvance->EnregistrerFiche();
    FrameAPayer->EnregistrerFiche();
    return true;
  } catch (const EAbort&) {
    // Reported already by the saving's wait window.
    return false;
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    return false;
  }
}

void TFormAsChargePeriodique::AllerA(size_t Index) {
  // Asking for the account already shown does nothing at all, neither a save nor a reload.
  if (Index >= FComptes.size() || Index == FIndex) return;
  // The account left is saved before the next one is loaded; it stays shown when its save fails.
  if (!Enregistrer()) return;
  // The index moves only after a successful save, so a failed one leaves FIndex, FCompte and the
  // frames on the same account.
  FIndex = Index;
  ChargerCompte();
}

void TFormAsChargePeriodique::GenererAvecMessage(bool Rapprochement) {
  ExecuterActionFenetre([&] { Generer(Rapprochement); });
}

bool TFormAsChargePeriodique::Generer(bool Rapprochement) {
  // The generation receives only the account, not the rows on screen, so typed changes have to be
  // stored before it runs.
  if (!Enregistrer()) return false;
  // Only this account is ticked, matching the call below, which gets it as both ends of its range.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CHARGE_LISTE SET CLST_COCHER = TRUE WHERE CPT_CODE = " +
                                           KELValSQLJet::Instance().Texte(FCompte));
  std::unique_ptr<TORIGenRetour> r = GenererEcrituresChargePeriodique(FCompte, FCompte, Rapprochement, true, false, -1);
  // No result, or one without an entry, is not a failure here: the method still returns true
  // because the save succeeded, and a closing window goes on closing.
  const bool generee = r && r->Generee;
  // The reload shows the items as stored after the generation and refreshes the entry buttons. The
  // change flags are cleared after it, so that nothing set while loading remains and closing does
  // not ask again.
  ChargerCompte();
  if (generee) {
    FrameAvance->Cadre()->ModificationFiche = false;
    FrameAPayer->Cadre()->ModificationFiche = false;
  }
  return true;
}

// Works from the posted line alone and uses neither FComptes nor the frames, so it can be called
// on a window that has not been shown.
int32_t TFormAsChargePeriodique::Periodique(int32_t EcrCode, int32_t LeCode) {
  TGenererEcriture gen;
  gen.ChargerEcriture(EcrCode, false);
  for (int32_t i = 0; i < gen.GetNbLignes(); ++i) {
    const TLigneEcriture l = gen.LLignes(i);
    if (l.LE_CODE != LeCode) continue;
    const TEcriture e = gen.GetEcriture();
    TypeEnregChargePeriodique charge;
    // The -1 means that no item code is known: the item is looked up by kind, account and line.
    // The year and month come from the entry because the line is passed separately from it.
    if (!ChargePeriodiqueDeLigne(e.ECR_ANNEE, e.ECR_MOIS, -1, l, true, charge)) return 0;
    return SaisirChargePeriodique(charge) == -1 ? 0 : 1;
  }
  // The entry has no line with that code.
  return 0;
}

void TFormAsChargePeriodique::GenererEcritures(const std::string& Premier, const std::string& Dernier) {
  // The listed accounts of the range are ticked first, as "Créer les écritures..." ticks its own.
  const KELValSQL& val = KELValSQLJet::Instance();
  // The bounds are inclusive and compared as texts: from 61 to 62, account 615000 is ticked, while
  // 625000 sorts after 62 and is not. Pass full account numbers to include a last account.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CHARGE_LISTE SET CLST_COCHER = TRUE WHERE CPT_CODE >= " + val.Texte(Premier) +
                                           " AND CPT_CODE <= " + val.Texte(Dernier));
  GenererEcrituresChargePeriodique(Premier, Dernier, false, true, false, -1);
}

}  // namespace kel
