// The result-allocation assistant (see F_AR_AffectationResultat.h).
#include "yearend/partners/qt/F_AR_AffectationResultat.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>
#include <cmath>

#include "assets/yearend/OutilsCloture.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/qt/F_AR_EcranDetail.h"
#include "yearend/partners/qt/F_AR_EditionDetail.h"
#include "yearend/partners/qt/F_AR_Parametrage.h"
#include "yearend/partners/qt/F_DistribDividendeDetail.h"
#include "yearend/partners/DistribDividendeDetail.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

namespace {

// Row i takes entry i - 1, in the same order as RefRegroupAR, so a row added or moved must be
// changed in both. The texts of rows 2 and 3 are only starting values: Afficher rewrites them
// according to the sign of the amount.
const char* const LibellesLignes[NbLignesAR] = {"Report à nouveau débiteur",
                                                 "Résultat de l'exercice (bénéfice)",
                                                 "RESULTAT A REPARTIR (bénéfice)",
                                                 "Réserve légale",
                                                 "Réserves statutaires",
                                                 "Report à nouveau créditeur",
                                                 "BENEFICE DISTRIBUABLE",
                                                 "Réserves réglementées",
                                                 "Réserves indisponibles",
                                                 "Réserves facultatives",
                                                 "Prélèvement sur les réserves",
                                                 "Dividendes à distribuer",
                                                 "Acompte(s) versé(s)",
                                                 "Report à nouveau"};

// Background of an entered amount that passed the loading checks; Afficher uses red with white
// text for a row marked in FRouge.
const QColor CouleurSaisie(255, 255, 0);
// The colour 12571565 of an empty entered amount (blue-green-red bytes).
const QColor CouleurSaisieVide(0xAD, 0xD2, 0xBF);

// A label does not paint its background by default, so the palette alone would show nothing.
// Afficher removes the colour by switching the automatic fill off again.
void Colorer(QWidget* W, const QColor& Fond, const QColor& Texte = QColor(Qt::black)) {
  QPalette p = W->palette();
  p.setColor(QPalette::Window, Fond);
  p.setColor(QPalette::WindowText, Texte);
  W->setPalette(p);
  W->setAutoFillBackground(true);
}

// Not filled in is a marker value distinct from zero: an entered 0 is a real amount and replaces
// the computed one.
bool Vide(Currency C) { return C == MontantNonRenseigne; }

// The typed date; false when it is no valid date.
bool LireDate(const QLineEdit* E, TDateTime& Date) {
  // The day must exist and its digits must be complete: 31/02/2024 or a date with blank digits is
  // refused. Several callers then keep the decision date they already had.
  const QDate d = QDate::fromString(E->text(), "dd/MM/yyyy");
  if (!d.isValid()) return false;
  return TryEncodeDate(d.year(), d.month(), d.day(), Date);
}

// Setting the text from code does not emit editingFinished, so writing a date here does not start
// SortieDateDecision.
void EcrireDate(QLineEdit* E, TDateTime Date) { E->setText(QString::fromStdString(DateToStr(Date))); }

}  // namespace

// Builds the widgets and connects them; the amounts come later, with Preparer.
TFormAR_AffectationResultat::TFormAR_AffectationResultat(QWidget* Parent)
    : TFicheBDD(Parent), FGenerationES(std::make_unique<TGenerationES>()) {
  setObjectName("FormAR_AffectationResultat");
  setWindowTitle(QString::fromUtf8("Affectation du résultat"));
  auto* grille = new QGridLayout;
  int rang = 0;
  for (int i = 1; i <= NbLignesAR; ++i, ++rang) {
    const ar::TRefRegroup& r = RefRegroupAR[static_cast<size_t>(i - 1)];
    const std::string ref = r.Ref;
    Libelles[i] = new QLabel(QString::fromUtf8(LibellesLignes[i - 1]), this);
    Libelles[i]->setObjectName(QString::fromStdString("Label" + ref));
    grille->addWidget(Libelles[i], rang, 0);
    // Row 12 is typed directly, so it gets an edit box and no computed label, entered label or
    // detail button. Code that walks the rows must allow for these missing widgets, as Afficher
    // does with its null tests.
    if (i == 12) {
      EditMonnaieDistribADiv = new TEditMonnaie(this);
      EditMonnaieDistribADiv->setObjectName("EditMonnaieDistribADiv");
      EditMonnaieDistribADiv->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
      connect(EditMonnaieDistribADiv, &QLineEdit::editingFinished, this,
              [this] { ExecuterActionFenetre([this] { SortieDividendes(); }); });
      grille->addWidget(EditMonnaieDistribADiv, rang, 1);
      XPBitBtnDirtribADiv = associesqt::Bouton(this, "XPBitBtnDirtribADiv", "...");
      connect(XPBitBtnDirtribADiv, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { DistribuerDividendes(); }); });
      grille->addWidget(XPBitBtnDirtribADiv, rang, 2);
    } else {
      LabelsCalcules[i] = new TLabelMonnaie(this);
      LabelsCalcules[i]->setObjectName(QString::fromStdString("LabelMonnaieCalc" + ref));
      grille->addWidget(LabelsCalcules[i], rang, 1);
      // The entered label shares the grid cell of the computed one; Afficher keeps exactly one of
      // the two visible.
      if (r.CalcSaisie == ar::csCalculeEtSaisie) {
        LabelsSaisis[i] = new TLabelMonnaie(this);
        LabelsSaisis[i]->setObjectName(QString::fromStdString("LabelMonnaieSais" + ref));
        LabelsSaisis[i]->GestionVide = true;
        grille->addWidget(LabelsSaisis[i], rang, 1);
      }
      BoutonsLignes[i] = associesqt::Bouton(this, ("XPBitBtn" + ref).c_str(), "...");
      // i is captured by value, since the loop variable is gone by the time the button is clicked.
      connect(BoutonsLignes[i], &QPushButton::clicked, this, [this, i] { ExecuterActionFenetre([this, i] { OuvrirDetail(i); }); });
      grille->addWidget(BoutonsLignes[i], rang, 2);
    }
    if (i == 13) {
      // "Dividendes distribués" after the interim dividends.
      ++rang;
      grille->addWidget(new QLabel(QString::fromUtf8("Dividendes distribués"), this), rang, 0);
      LabelDividendesDistribues = new TLabelMonnaie(this);
      LabelDividendesDistribues->setObjectName("LabelMonnaieDivDistrib");
      grille->addWidget(LabelDividendesDistribues, rang, 1);
      XPBitBtnAR14 = associesqt::Bouton(this, "XPBitBtnAR14", "...");
      connect(XPBitBtnAR14, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OuvrirDetailDistribues(); }); });
      grille->addWidget(XPBitBtnAR14, rang, 2);
    }
  }
  auto* date = new QHBoxLayout;
  date->addWidget(new QLabel(QString::fromUtf8("Date de décision"), this));
  MaskEditDateDecision = new QLineEdit(this);
  MaskEditDateDecision->setObjectName("MaskEditDateDecision");
  // Every digit may stay blank, so that leaving a date typed in part is checked (and refused) as any other.
  MaskEditDateDecision->setInputMask("00/00/0000;_");
  connect(MaskEditDateDecision, &QLineEdit::editingFinished, this, [this] {
    // FPrepare is false while Preparer fills the window, so leaving the field at that moment does
    // not check or store a date.
    if (FPrepare) ExecuterActionFenetre([this] { SortieDateDecision(); });
  });
  date->addWidget(MaskEditDateDecision);
  date->addStretch();

  XPBitBtnParametres = associesqt::Bouton(this, "XPBitBtnParametres", "&Paramètres...");
  connect(XPBitBtnParametres, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      TFormAR_Parametrage p(this);
      ExecuterModal(p);
      ActiverBoutons();
    });
  });
  XPBitBtnEdition = associesqt::Bouton(this, "XPBitBtnEdition", "&Edition...");
  connect(XPBitBtnEdition, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Editer(); }); });
  // Editer calls the preview through this member, so it can be replaced without changing how the
  // print is loaded.
  PrevisualiserEdition = [](TFormAR_EditionDetail& E) { E.Previsualiser(); };
  XPBitBtnEcriture = associesqt::Bouton(this, "XPBitBtnEcriture", "Ecriture");
  auto* menu = new QMenu(XPBitBtnEcriture);
  MenuItemCreationEcriture = menu->addAction(QString::fromUtf8("Créer les écritures..."));
  MenuItemRapprochement = menu->addAction("Rapprochement...");
  XPBitBtnEcriture->setMenu(menu);
  connect(MenuItemCreationEcriture, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { LancerEcriture(true); }); });
  connect(MenuItemRapprochement, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { LancerEcriture(false); }); });
  XPBitBtnVisuEcr = associesqt::Bouton(this, "XPBitBtnVisuEcr", "&Visu. écr.");
  XPBitBtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture de régularisation de ce compte"));
  connect(XPBitBtnVisuEcr, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      // The entry is looked up again at the click, and nothing opens if it no longer exists.
      const int32_t ecr = EcritureAffectationExistante(ReferenceEcriture(), FDateDecision);
      if (ecr > 0) VisualiserEcritureORI(ecr);
    });
  });
  XPBitBtnSuppEcr = associesqt::Bouton(this, "XPBitBtnSuppEcr", "S&uppr. écr.");
  connect(XPBitBtnSuppEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SupprimerEcriture(); }); });
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // Closing depends on the legal reserve check. Its exception, thrown when the capital grouping is
  // missing, is caught here so that it does not pass through Qt's event handling; the message is
  // shown and the window stays open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    try {
      Fermer = ControlerReserveLegale();
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
      Fermer = false;
    }
  };
  // LancerEcriture hands the prepared entry to this member. Reconciliation uses the code
  // coAffectationResultat, the same one SupprimerEcriture deletes by.
  TraiterEcriture = [](bool Creer, TGenererEcritureAssistant& Gen) {
    if (Creer)
      Gen.Previsualiser();
    else
      Gen.Rapprocher(nroEcriture, coAffectationResultat);
  };

  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {XPBitBtnParametres, XPBitBtnEdition, XPBitBtnEcriture, XPBitBtnVisuEcr, XPBitBtnSuppEcr}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(grille);
  principal->addLayout(date);
  principal->addLayout(boutons);
  // Both detail windows are created once and reused, with this window as their Qt parent. Their
  // settings survive from one opening to the next, so each opening must set again what it depends
  // on.
  EcranDetail = new TFormAR_EcranDetail(this);
  DistribDividende = new TFormDistribDividendeDetail(this);
  ApresCreation();
}

// Defined here, where TGenerationES is a complete type, as the unique_ptr that owns it requires.
TFormAR_AffectationResultat::~TFormAR_AffectationResultat() = default;

// Loads the amounts for the stored decision date, or proposes today's when none is stored. The
// date handler stays off until the end.
void TFormAR_AffectationResultat::Preparer() {
  FPrepare = false;
  TDateTime date = 0;
  std::string journal;
  LireParametresAR(date, journal);
  if (date != 0) {
    EcrireDate(MaskEditDateDecision, date);
  } else {
    EcrireDate(MaskEditDateDecision, std::floor(Now()));
    // An accepted date is stored and loaded by SortieDateDecision itself; a refused one still
    // needs the load done here. The local date stays 0 in this branch, so the test below does not
    // load a second time.
    if (!SortieDateDecision()) ChargementRegroupement();
  }
  if (date != 0) ChargementRegroupement();
  ActiverBoutons();
  // This depends on the user's rights and not on the entry or the dates, so it is set here and not
  // in ActiverBoutons.
  XPBitBtnDirtribADiv->setEnabled(AutoriserFonction("CDDI"));
  FPrepare = true;
}

int TFormAR_AffectationResultat::AfficherFeuille() {
  Preparer();
  return ExecuterModal(*this);
}

// Replaces the amounts and check marks held in memory with those of the loading. An unreadable
// date leaves FDateDecision as it was. The warning on the sums comes after Afficher, so the user
// sees the marked rows behind it.
void TFormAR_AffectationResultat::ChargementRegroupement() {
  TDateTime d = 0;
  if (LireDate(MaskEditDateDecision, d)) FDateDecision = d;
  std::string avertissement;
  const TResultatChargementAR r = ChargerAffectationAR(*FGenerationES, FDateDecision, avertissement);
  if (!avertissement.empty()) KelMessageDlg::Afficher(avertissement, mtWarning, mbOKSeul);
  FMontants = r.Montants;
  FRouge = r.Rouge;
  FNbSomVerif = r.NbSomVerif;
  Afficher();
  if (FNbSomVerif > 0) KelMessageDlg::Afficher(MessageVerificationSommes(FNbSomVerif), mtWarning, mbOKSeul);
}

void TFormAR_AffectationResultat::Afficher() {
  // The totals are recomputed at each display, so a caller that changes one amount in FMontants
  // has only to call Afficher.
  CalculerTotaux(FMontants);
  FAnneeResultat = AnneeResultatAR(FinExercice(), FDateDecision);
  // The comparison is strict: a result of exactly zero is labelled as a loss.
  const bool benefice = FMontants.Calcule[2] > Currency();
  Libelles[2]->setText(QString::fromStdString(Format(benefice ? "Résultat de l'exercice %s (bénéfice)" : "Résultat de l'exercice %s (perte)",
                                                     FAnneeResultat.c_str())));
  Libelles[3]->setText(QString::fromUtf8(FMontants.Calcule[3] > Currency() ? "RESULTAT A REPARTIR (bénéfice)" : "RESULTAT A REPARTIR (perte)"));
  for (int i = 1; i <= NbLignesAR; ++i) {
    if (LabelsCalcules[i] == nullptr) continue;
    LabelsCalcules[i]->SetMontant(Vide(FMontants.Calcule[i]) ? Currency() : FMontants.Calcule[i]);
    bool saisiVisible = false;
    if (LabelsSaisis[i] != nullptr) {
      const Currency s = FMontants.Saisi[i];
      LabelsSaisis[i]->SetMontant(s);
      // With 1000 computed and nothing entered, the row shows 1000; with 0 entered, it shows 0 on
      // yellow and the 1000 is hidden.
      saisiVisible = !Vide(s);
      if (saisiVisible && FRouge[i])
        Colorer(LabelsSaisis[i], Qt::red, Qt::white);
      else
        Colorer(LabelsSaisis[i], saisiVisible ? CouleurSaisie : CouleurSaisieVide);
      LabelsSaisis[i]->setVisible(saisiVisible);
    }
    LabelsCalcules[i]->setVisible(!saisiVisible);
    // The red mark goes to whichever label is visible, so a row that fails its check is marked
    // even without an entered amount.
    if (!saisiVisible && FRouge[i])
      Colorer(LabelsCalcules[i], Qt::red, Qt::white);
    else
      LabelsCalcules[i]->setAutoFillBackground(false);
  }
  // A missing amount is displayed as 0, which is why SortieDividendes relies on MontantChange and
  // not on the value shown.
  EditMonnaieDistribADiv->SetMontant(Vide(FMontants.DividendesADistribuer) ? Currency() : FMontants.DividendesADistribuer);
  LabelDividendesDistribues->SetMontant(FMontants.DividendesDistribues);
}

// Returns false when the date is refused, with nothing stored or reloaded; Preparer relies on this
// to load by itself. An accepted date is stored before ActiverBoutons, which reads it back from
// the parameters.
bool TFormAR_AffectationResultat::SortieDateDecision() {
  TDateTime d = 0;
  const bool valide = LireDate(MaskEditDateDecision, d);
  const std::string refus = ControlerDateDecisionAR(d, valide, DebutExercice(), FinExercice());
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    MaskEditDateDecision->setFocus();
    return false;
  }
  EcrireDateDecisionAR(d);
  // Whole days are compared. For an exercise ending 31/12/2024, a decision on that day asks
  // nothing and one on 01/01/2025 asks. The reset comes before the loading, so that the loading
  // reads the amounts after it.
  if (std::floor(d) > std::floor(FinExercice()) &&
      KelMessageDlg::Afficher("Voulez-vous initialiser les montants saisis ?", mtConfirmation, mbYesNo) == mrYes)
    InitialiserMontantsSaisisAR();
  ChargementRegroupement();
  ActiverBoutons();
  return true;
}

void TFormAR_AffectationResultat::SortieDividendes() {
  // The typed text must be validated before MontantChange and Montant are read.
  EditMonnaieDistribADiv->Valider();
  // An amount left as shown is stored already (none when the grouping holds none).
  if (!EditMonnaieDistribADiv->MontantChange()) return;
  const Currency m = EditMonnaieDistribADiv->Montant();
  EnregistrerDividendesADistribuerAR(m);
  FMontants.DividendesADistribuer = m;
  Afficher();
}

void TFormAR_AffectationResultat::DistribuerDividendes() {
  TDateTime d = 0;
  // The distribution's code is built from the date and the amount, so an unreadable date stops
  // here, before the window opens.
  if (!LireDate(MaskEditDateDecision, d)) throw EGestion("La date de décision saisie est incorrecte !");
  const Currency montant = Vide(FMontants.DividendesADistribuer) ? Currency() : FMontants.DividendesADistribuer;
  DistribDividende->AfficherFeuille(CodeDistributionDividende(d, montant), true);
  RemplacerLigneDividendesAR(montant);
  Afficher();
}

void TFormAR_AffectationResultat::OuvrirDetail(int32_t Position) {
  // Positions count from 1. Row 12 is excluded because its amount is typed in this window and has
  // its own distribution button.
  if (Position < 1 || Position > NbLignesAR || Position == 12) return;
  const ar::TRefRegroup& r = RefRegroupAR[static_cast<size_t>(Position - 1)];
  const std::string ref = r.Ref;
  // The rows listed here open for consultation, and FMontants is left alone afterwards. The
  // others, 4, 5, 8 to 11 and 13, bring back an entered amount.
  const bool avecGrille = !(Position == 1 || Position == 2 || Position == 3 || Position == 6 || Position == 7 || Position == 14);
  EcranDetail->GenES = FGenerationES.get();
  EcranDetail->Ref = ref;
  EcranDetail->RegCode = r.RegCode;
  EcranDetail->ChargementMt = r.ChargementMt;
  EcranDetail->AffN = ref == "AR13";
  EcranDetail->AvecDetail = avecGrille;
  ExecuterModal(*EcranDetail);
  if (!avecGrille) return;
  FMontants.Saisi[Position] = EcranDetail->Resultat();
  // The row's check marks were those of the loading; the detail just saved is the row's own now.
  FRouge[Position] = false;
  Afficher();
}

// Uses the same detail window as the rows, so every setting OuvrirDetail may have left is
// overwritten. The result is not read back, since this line has no entered amount.
void TFormAR_AffectationResultat::OuvrirDetailDistribues() {
  EcranDetail->GenES = FGenerationES.get();
  EcranDetail->Ref = "AR_DIVIDENDE_DISTRIB";
  EcranDetail->RegCode = "AR_DIVIDENDE_DISTRIB";
  EcranDetail->ChargementMt = true;
  EcranDetail->AffN = false;
  EcranDetail->AvecDetail = false;
  ExecuterModal(*EcranDetail);
}

// Built from the stored decision date, not from the text in the field, so a date typed but not yet
// accepted does not change which entry is looked for.
std::string TFormAR_AffectationResultat::ReferenceEcriture() const {
  TDateTime date = 0;
  std::string journal;
  const bool parametres = LireParametresAR(date, journal);
  return ReferenceEcritureAR(date, FinExercice(), parametres);
}

// Call this after anything that may create or delete the entry, or change the stored parameters or
// the decision date.
void TFormAR_AffectationResultat::ActiverBoutons() {
  TDateTime date = 0;
  std::string journal;
  LireParametresAR(date, journal);
  const bool existe = EcritureAffectationExistante(ReferenceEcriture(), date) > 0;
  XPBitBtnVisuEcr->setEnabled(existe);
  XPBitBtnSuppEcr->setEnabled(existe);
  // Without a revision date the limit is the end of the exercise. With a limit of 31/12/2024, a
  // decision of 15/05/2025 disables the entry button; with a revision date of 30/06/2025 it is
  // enabled.
  const TDateTime limite = DateRevision() == 0 ? FinExercice() : DateRevision();
  XPBitBtnEcriture->setEnabled(std::floor(FDateDecision) <= std::floor(limite));
}

// Creation and reconciliation share the same preparation and differ only in the last step. Both
// need a stored date and a journal, and either one missing stops the action before any entry is
// built.
void TFormAR_AffectationResultat::LancerEcriture(bool Creer) {
  TDateTime date = 0;
  std::string journal;
  LireParametresAR(date, journal);
  if (date == 0) {
    KelMessageDlg::Afficher("La date de comptabilisation n'est pas renseignée : \"Date de décision\" !", mtWarning, mbOKSeul);
    MaskEditDateDecision->setFocus();
    return;
  }
  if (journal.empty()) {
    KelMessageDlg::Afficher("Le journal d'OD n'est pas renseigné. Veuillez le renseigner dans le bouton \"Paramètres\" !", mtWarning,
                            mbOKSeul);
    return;
  }
  TDateTime d = 0;
  if (LireDate(MaskEditDateDecision, d)) FDateDecision = d;
  TGenererEcritureAssistant gen;
  gen.SousTitre = "Affectation du résultat";
  PreparerEcritureAR(gen, FMontants, date, journal, LibBeneficePerteAR(FAnneeResultat, FMontants.Calcule[2]), FGenerationES.get());
  TraiterEcriture(Creer, gen);
  // An entry may exist now that did not before, so the view and delete buttons are reconsidered.
  ActiverBoutons();
}

void TFormAR_AffectationResultat::Editer() {
  TDateTime d = 0;
  if (LireDate(MaskEditDateDecision, d)) FDateDecision = d;
  TFormAR_EditionDetail e(this);
  TAttente attente("AttenteEdition");
  // The print is loaded while the waiting window runs and previewed after it. The function refers
  // to locals of this method, so it must not be kept beyond Executer.
  attente.SurTraitement = [&](TAttente*) {
    e.Charger(LignesEditionDetailAR(FMontants, *FGenerationES, FDateDecision), FAnneeResultat, FDateDecision);
  };
  attente.Executer();
  PrevisualiserEdition(e);
}

void TFormAR_AffectationResultat::SupprimerEcriture() {
  TDateTime date = 0;
  std::string journal;
  LireParametresAR(date, journal);
  // The existence is checked again here, because the button's state dates from the last
  // ActiverBoutons.
  if (EcritureAffectationExistante(ReferenceEcriture(), date) <= 0) {
    KelMessageDlg::Afficher("Il n'y a aucune écriture à supprimer !", mtWarning, mbOKSeul);
    ActiverBoutons();
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cette écriture ?", mtConfirmation, mbYesNo) != mrYes) return;
  bool supprimee = SupprimerGenerationAssistant(coAffectationResultat);
  // The assistant's deletion works on the revision's side of the exercise end: an entry decided on the other side
  // is still there, and is deleted by its code rather than reported deleted.
  if (supprimee) {
    const int32_t reste = EcritureAffectationExistante(ReferenceEcriture(), date);
    // The qualified name is required: inside the class, SupprimerEcriture alone means this method,
    // which takes no argument. If this second deletion fails, no success message appears.
    if (reste > 0) supprimee = ::kel::SupprimerEcriture(reste, false, true, nullptr, true, false, true, false) == eeOk;
  }
  if (supprimee) KelMessageDlg::Afficher("L'écriture a été supprimée !", mtInformation, mbOKSeul);
  ActiverBoutons();
}

// Compares the legal reserve row with the reserve's balance and the capital. An empty message lets
// the window close; otherwise it closes only if the user answers yes.
bool TFormAR_AffectationResultat::ControlerReserveLegale() {
  const Currency l = MontantLigne(FMontants, 4);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_TEMP", "SELECT N FROM TMP_REG_AR WHERE REG_CODE = 'AR_CAPITAL_SOCIAL'");
  // A missing row is an error, whereas a row with a null amount counts as a capital of zero.
  // TMP_REG_AR must therefore exist before the window is closed.
  if (q->Eof()) throw EGestion("Regroupement \"AR_CAPITAL_SOCIAL\" non trouvé !");
  const Currency c = q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
  const std::string message = MessageReserveLegaleAR(l, SoldeReserveLegale(), c);
  return message.empty() || KelMessageDlg::Afficher(message, mtConfirmation, mbYesNo) == mrYes;
}

}  // namespace kel
