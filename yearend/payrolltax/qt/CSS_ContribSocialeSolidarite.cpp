/*
 * Computes and edits the contribution for two columns, Precedent and EnCours, whose amounts live
 * in the dossier under field names ending in SufPrecedent and SufEnCours. Charger reads the state
 * into FEtat, sets those suffixes and fills the controls, so it comes before any other read or
 * write. Each edit then stores its value and calls CalculerColonne, which rereads the column,
 * displays the results and keeps them in FEtat. AttenteEcritureSurTraitement builds the entry from
 * FEtat, and done offers to create it when FModeModif is set.
 */
#include "yearend/payrolltax/qt/CSS_ContribSocialeSolidarite.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <QGridLayout>
#include <array>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

#include "assets/yearend/OutilsCloture.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/SaisieMontant.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "yearend/payrolltax/qt/AttenteTaxes.h"
#include "yearend/payrolltax/qt/CSSEditions.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "foundation/Format.h"
#include "yearend/payrolltax/qt/CSS_CA_Deduction.h"
#include "yearend/payrolltax/qt/CSS_Parametrage.h"
#include "dossier/DroitsCollaborateur.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

// An emptied amount becomes no value, so it is passed on as absent, while a typed 0 stays 0.
std::optional<Currency> Saisi(const TEditMonnaie& E) {
  return E.Montant() == MontantVide ? std::nullopt : std::optional<Currency>(E.Montant());
}

}  // namespace

// One months window is made here and reused by OuvrirMois for both kinds and both columns; being a
// child of this window, it is deleted with it.
TFormCSS_ContribSocialeSolidarite::TFormCSS_ContribSocialeSolidarite(QWidget* Parent)
    : TFicheBDD(Parent), FormCA_Deduction(new TFormCSS_CA_Deduction(this)) {
  setObjectName("FormCSS_ContribSocialeSolidarite");
  setWindowTitle(QString::fromUtf8("Contribution sociale de solidarité"));
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout;
  const char* lignes[] = {"Chiffre d'affaires", "Déduction", "Assiette", "Montant abattement", "Assiette après abattement",
                          "Taux", "Total montant contribution", "Total montant contribution saisi", "Déjà payé", "A payer"};
  // Row 0 is kept for the column titles: "Taux" has index 5 and lands on row 6, the row written
  // out below for the rate. Moving a line means changing both places.
  for (int i = 0; i < 10; ++i) grille->addWidget(new QLabel(QString::fromUtf8(lignes[i]), this), i + 1, 0);
  // Builds one column over two grid columns, buttons and prorata on Colonne, amounts on Colonne +
  // 1. The calls with 1 and 3 therefore fill grid columns 1-2 and 3-4 without overlap.
  const auto colonne = [&](TColonne& c, const QString& Suffixe, int Colonne, int TagCA) {
    const auto nom = [&](QWidget* W, const char* Base) { W->setObjectName(QString(Base) + Suffixe); };
    const auto label = [&](const char* Base) {
      auto* l = new TLabelMonnaie(this);
      nom(l, Base);
      return l;
    };
    c.LabelTaxe = new QLabel(this);
    nom(c.LabelTaxe, "LabelTaxe");
    grille->addWidget(c.LabelTaxe, 0, Colonne, 1, 2);
    c.BitBtnCA = new QPushButton("...", this);
    nom(c.BitBtnCA, "BitBtnCA");
    // Precedent gets tags 1 and 2, EnCours 3 and 4, turnover before deductions, in the same order
    // as the cell numbers of ColorerSelonVerification.
    c.BitBtnCA->setProperty("Tag", TagCA);
    c.BitBtnDeduction = new QPushButton("...", this);
    nom(c.BitBtnDeduction, "BitBtnDeduction");
    c.BitBtnDeduction->setProperty("Tag", TagCA + 1);
    c.LabelMonnaieCA = label(Suffixe == "Precedent" ? "LabelMonnaieCA_" : "LabelMonnaieCA_");
    c.LabelMonnaieDEDUC = label("LabelMonnaieDEDUC_");
    c.LabelMonnaieAssiette = label("LabelMonnaieAssiette");
    c.EditMtAbat = new QLineEdit("12", this);
    nom(c.EditMtAbat, "EditMtAbat");
    c.EditMtAbat->setMaxLength(2);
    // Digits only; an emptied edit is still left through its exit step (an integer validator would hold it back).
    c.EditMtAbat->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), c.EditMtAbat));
    c.UpDownMtAbat = new QSpinBox(this);
    nom(c.UpDownMtAbat, "UpDownMtAbat");
    c.UpDownMtAbat->setRange(0, 99);
    c.UpDownMtAbat->setValue(12);
    // Narrow and without keyboard focus, the spin box serves as a pair of arrows while the typing
    // stays in the edit beside it.
    c.UpDownMtAbat->setFocusPolicy(Qt::NoFocus);
    c.UpDownMtAbat->setFixedWidth(18);
    c.LabelMonnaieMTAbatt = label("LabelMonnaieMTAbatt");
    c.LabelMonnaieAssietteApAbatt = label("LabelMonnaieAssietteApAbatt");
    c.LabelMonnaieTx = label("LabelMonnaieTx");
    c.LabelMonnaieTx->QuatreDecimales = true;
    c.LabelMonnaieTotMtDu = label("LabelMonnaieTotMtDu");
    c.LabelMonnaieTotMtDu->QuatreDecimales = true;
    c.CSS_MT_CONT = new TEditMonnaie(this);
    c.CSS_MT_CONT->setObjectName("CSS_MT_CONT_" + Suffixe);
    c.CSS_MT_CONT->GestionVide = true;
    c.CSS_MT_CONT->setMaxLength(12);
    c.EditMonnaieDejPay = new TEditMonnaie(this);
    nom(c.EditMonnaieDejPay, "EditMonnaieDejPay");
    c.EditMonnaieDejPay->GestionVide = true;
    c.EditMonnaieDejPay->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
    c.LabelMonnaieResteAPaye = label("LabelMonnaieResteAPaye");
    c.BitBtnDetail = new QPushButton("...", this);
    c.BitBtnDetail->setObjectName(Suffixe == "Precedent" ? "BitBtnDetail1" : "BitBtnDetail2");
    grille->addWidget(c.BitBtnDetail, 9, Colonne);
    grille->addWidget(c.BitBtnCA, 1, Colonne);
    grille->addWidget(c.LabelMonnaieCA, 1, Colonne + 1);
    grille->addWidget(c.BitBtnDeduction, 2, Colonne);
    grille->addWidget(c.LabelMonnaieDEDUC, 2, Colonne + 1);
    grille->addWidget(c.LabelMonnaieAssiette, 3, Colonne + 1);
    auto* prorata = new QHBoxLayout;
    prorata->setSpacing(0);
    prorata->addWidget(c.EditMtAbat);
    prorata->addWidget(c.UpDownMtAbat);
    grille->addLayout(prorata, 4, Colonne);
    grille->addWidget(c.LabelMonnaieMTAbatt, 4, Colonne + 1);
    grille->addWidget(c.LabelMonnaieAssietteApAbatt, 5, Colonne + 1);
    auto* taux = new QHBoxLayout;
    taux->addWidget(c.LabelMonnaieTx, 1);
    taux->addWidget(new QLabel("%", this));
    grille->addLayout(taux, 6, Colonne + 1);
    grille->addWidget(c.LabelMonnaieTotMtDu, 7, Colonne + 1);
    grille->addWidget(c.CSS_MT_CONT, 8, Colonne + 1);
    grille->addWidget(c.EditMonnaieDejPay, 9, Colonne + 1);
    grille->addWidget(c.LabelMonnaieResteAPaye, 10, Colonne + 1);
  };
  colonne(Precedent, "Precedent", 1, 1);
  colonne(EnCours, "EnCours", 3, 3);
  Precedent.LabelMonnaieCA->setObjectName("LabelMonnaieCA_Precedent");
  EnCours.LabelMonnaieCA->setObjectName("LabelMonnaieCA_EnCours");
  Precedent.LabelMonnaieDEDUC->setObjectName("LabelMonnaieDEDUC_Precedent");
  EnCours.LabelMonnaieDEDUC->setObjectName("LabelMonnaieDEDUC_EnCours");
  principal->addLayout(grille);

  for (bool enCours : {false, true}) {
    TColonne& c = Col(enCours);
    connect(c.BitBtnCA, &QPushButton::clicked, this, [this, enCours] { ExecuterActionAvertie([this, enCours] { OuvrirMois(enCours, true); }); });
    connect(c.BitBtnDeduction, &QPushButton::clicked, this,
            [this, enCours] { ExecuterActionAvertie([this, enCours] { OuvrirMois(enCours, false); }); });
    // Either detail button handles both columns, so the side is not passed.
    connect(c.BitBtnDetail, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { DetailDejaPaye(); }); });
    connect(c.EditMtAbat, &QLineEdit::textChanged, this, [s = c.UpDownMtAbat](const QString& Texte) {
      bool entier = false;
      const int n = Texte.trimmed().toInt(&entier);
      if (!entier) return;
      // Without the blocker, typing 15 would raise valueChanged at 1 and again at 15, each time
      // rewriting the text and storing the prorata. Typed numbers wait until the edit is left; the
      // arrows store at once.
      const QSignalBlocker bloque(s);
      s->setValue(n);
    });
    connect(c.UpDownMtAbat, &QSpinBox::valueChanged, this, [this, e = c.EditMtAbat](int Valeur) {
      e->setText(QString::number(Valeur));
      e->setModified(false);
      ExecuterActionAvertie([this] { EnregistrerProrata(); });
    });
    // Left after the user typed in it (the focus merely passing through stores nothing).
    connect(c.EditMtAbat, &QLineEdit::editingFinished, this, [this, e = c.EditMtAbat] {
      if (!e->isModified()) return;
      // Cleared before storing, because Enter and the later loss of focus can each emit
      // editingFinished; the second then stops at the test above.
      e->setModified(false);
      ExecuterActionAvertie([this] { EnregistrerProrata(); });
    });
    // Only an amount the user changed is stored: the edits show whole euros, or 0 for none, of what the dossier may
    // hold.
    connect(c.CSS_MT_CONT, &QLineEdit::editingFinished, this, [this, enCours] {
      ExecuterActionAvertie([this, enCours] {
        TEditMonnaie& e = *Col(enCours).CSS_MT_CONT;
        if (e.MontantChange()) {
          EcrireChampCSS("CSS_MT_CONT_N" + (enCours ? SufEnCours : SufPrecedent), Saisi(e));
          e.MontantEnregistre();
        }
        CalculerColonne(enCours);
      });
    });
    connect(c.EditMonnaieDejPay, &QLineEdit::editingFinished, this, [this, enCours] {
      ExecuterActionAvertie([this, enCours] {
        TEditMonnaie& e = *Col(enCours).EditMonnaieDejPay;
        if (e.MontantChange()) {
          // The edit takes the amount this call returns, which need not be the one typed; no value
          // empties it. The tint below rereads the dossier, so it has to follow the write.
          const std::optional<Currency> v = EnregistrerDejaPayeCSS(enCours ? SufEnCours : SufPrecedent, Saisi(e));
          e.SetMontant(v.value_or(MontantVide));
        }
        TeinterDejaPaye(enCours);
        CalculerColonne(enCours);
      });
    });
  }

  BitBtnParametre = new QPushButton(QString::fromUtf8("&Paramètres..."), this);
  BitBtnParametre->setObjectName("BitBtnParametre");
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] {
    TFormCSS_Parametrage f(this);
    f.ShowModal();
    // The rates, the reference cells and both columns again: a recomputation.
    ExecuterActionAvertie([this] { Charger(); });
  });
  CBoutonListe = new QPushButton("&Edition", this);
  CBoutonListe->setObjectName("CBoutonListe");
  PopupMenu = new QMenu(this);
  ContribSocSolid = PopupMenu->addAction(QString::fromUtf8("Contribution sociale de solidarité"));
  PopupMenu->addSeparator();
  MenuItemCA_EnCours = PopupMenu->addAction(QString::fromUtf8("Chiffre d'affaires N"));
  MenuItemCA_Precedent = PopupMenu->addAction(QString::fromUtf8("Chiffre d'affaires N-1"));
  MenuItemDeductionEnCours = PopupMenu->addAction(QString::fromUtf8("Déduction N"));
  MenuItemDeductionPrecedent = PopupMenu->addAction(QString::fromUtf8("Déduction N-1"));
  CBoutonListe->setMenu(PopupMenu);
  // The captions are set at each opening because the years come from FEtat, which Charger fills
  // after the menu is built. A year of 0 leaves the caption without a number. The EnCours items
  // follow the enabled state Charger gave to the turnover label.
  connect(PopupMenu, &QMenu::aboutToShow, this, [this] {
    const auto an = [](int32_t A) { return A ? QString::number(A) : QString(); };
    MenuItemCA_EnCours->setText(QString::fromUtf8("Chiffre d'affaires ") + an(FEtat.AnneeEnCours));
    MenuItemCA_Precedent->setText(QString::fromUtf8("Chiffre d'affaires ") + an(FEtat.AnneePrecedent));
    MenuItemDeductionEnCours->setText(QString::fromUtf8("Déduction ") + an(FEtat.AnneeEnCours));
    MenuItemDeductionPrecedent->setText(QString::fromUtf8("Déduction ") + an(FEtat.AnneePrecedent));
    MenuItemCA_EnCours->setEnabled(EnCours.LabelMonnaieCA->isEnabled());
    MenuItemDeductionEnCours->setEnabled(EnCours.LabelMonnaieCA->isEnabled());
  });
  connect(ContribSocSolid, &QAction::triggered, this, [this] {
    ExecuterActionAvertie([this] { LancerEditionCSSFC(this, "TIQRContribSocialSolid", "Il n'y a aucune donnée à imprimer pour cette sélection."); });
  });
  // A name that CreerEditionCSSFC does not know would make the menu item do nothing, without a
  // message. Each slot keeps its own copy of the name.
  const std::pair<QAction*, const char*> mensuelles[] = {{MenuItemCA_EnCours, "TIQRCSS_CA_N"},
                                                         {MenuItemCA_Precedent, "TIQRCSS_CA_N_1"},
                                                         {MenuItemDeductionEnCours, "TIQRCSS_DEDUC_N"},
                                                         {MenuItemDeductionPrecedent, "TIQRCSS_DEDUC_N_1"}};
  for (const auto& [action, classe] : mensuelles)
    connect(action, &QAction::triggered, this,
            [this, classe = std::string(classe)] { ExecuterActionAvertie([&] { LancerEditionCSSFC(this, classe, "Aucune donnée à éditer !"); }); });
  CBoutonListeEcriture = new QPushButton("Ecriture", this);
  CBoutonListeEcriture->setObjectName("CBoutonListeEcriture");
  PopupMenuEcriture = new QMenu(this);
  Creation = PopupMenuEcriture->addAction(QString::fromUtf8("Créer les écritures..."));
  Rapprochement = PopupMenuEcriture->addAction("Rapprochement...");
  CBoutonListeEcriture->setMenu(PopupMenuEcriture);
  BitBtnVisuEcr = new QPushButton(QString::fromUtf8("&Visu. écr."), this);
  BitBtnVisuEcr->setObjectName("BitBtnVisuEcr");
  BitBtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture de régularisation de ce compte"));
  BitBtnSuppEcr = new QPushButton(QString::fromUtf8("S&uppr. écr."), this);
  BitBtnSuppEcr->setObjectName("BitBtnSuppEcr");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnParametre, BitBtnSuppEcr, BitBtnVisuEcr, CBoutonListe, CBoutonListeEcriture}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  connect(Creation, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { AttenteEcritureSurTraitement(true); }); });
  connect(Rapprochement, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { AttenteEcritureSurTraitement(false); }); });
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [] {
    ExecuterActionAvertie([] {
      if (EcritureCSS() > 0) VisualiserEcritureORI(EcritureCSS());
    });
  });
  connect(BitBtnSuppEcr, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      if (SupprimerGenerationAssistant(coContributionSocialeSolidarite)) {
        MAJBoutonsEcriture();
        CalculerColonne(true);
        CalculerColonne(false);
      }
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

TFormCSS_ContribSocialeSolidarite::~TFormCSS_ContribSocialeSolidarite() = default;

int TFormCSS_ContribSocialeSolidarite::AfficherFeuille() {
  // A refused parameter check gives mrCancel without showing the window, the same result as the
  // Fermer button.
  if (!VerifierParametresRevision()) return mrCancel;
  return ExecuterModal(*this);
}

void TFormCSS_ContribSocialeSolidarite::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionAvertie([this] { Charger(); });
  // Charger passes through CalculerColonne, which sets this mark; clearing it afterwards keeps
  // done from asking about an entry when the user has only opened and closed the window.
  FModeModif = false;
}

void TFormCSS_ContribSocialeSolidarite::Charger() {
  BitBtnParametre->setVisible(AutoriserFonction("RPGO"));
  setWindowTitle(QString::fromStdString("Contribution sociale de solidarité au " + DateToStr(DateRevision())));
  // The analysis lines of the charge accounts rebuilt from the roots, under the wait window.
  SousAttenteTaxes("Attente", [] { PreparerAnalyseComptesChargeCSS(); });
  FEtat = ChargerAssistantCSS(true);
  // The suffixes must be in place before TeinterDejaPaye and CalculerColonne below, which use them
  // to find the stored columns.
  SufPrecedent = FEtat.Suffixes.Precedent;
  SufEnCours = FEtat.Suffixes.EnCours;
  Precedent.LabelTaxe->setText(QString::fromStdString(FEtat.TitrePrecedent));
  EnCours.LabelTaxe->setText(QString::fromStdString(FEtat.TitreEnCours));
  // These states are read again elsewhere: the turnover label decides the EnCours items of the
  // print menu, and LabelMonnaieResteAPaye decides whether the entry covers the column. Removing
  // either from the list changes more than its look.
  for (QWidget* w : std::initializer_list<QWidget*>{EnCours.BitBtnCA, EnCours.BitBtnDeduction, EnCours.LabelMonnaieCA,
                                                    EnCours.LabelMonnaieDEDUC, EnCours.LabelMonnaieAssiette, EnCours.LabelMonnaieTx,
                                                    EnCours.LabelMonnaieTotMtDu, EnCours.CSS_MT_CONT, EnCours.EditMonnaieDejPay,
                                                    EnCours.LabelMonnaieResteAPaye})
    w->setEnabled(FEtat.EnCoursActif);
  // A closed previous column loses its month buttons and its entered contribution, but the amount
  // already paid stays editable.
  for (QWidget* w : std::initializer_list<QWidget*>{Precedent.BitBtnCA, Precedent.BitBtnDeduction, Precedent.LabelMonnaieCA,
                                                    Precedent.LabelMonnaieDEDUC, Precedent.CSS_MT_CONT})
    w->setEnabled(!FEtat.PrecedentFerme);
  for (bool enCours : {false, true}) {
    const TColonneCSS& c = enCours ? FEtat.EnCours : FEtat.Precedent;
    TColonne& w = Col(enCours);
    // Setting the text moves the spin box with its signals blocked and leaves the edit unmodified,
    // so loading stores nothing.
    w.EditMtAbat->setText(c.ProAbat ? QString::number(*c.ProAbat) : QString());
    // A missing entered contribution leaves its edit empty, whereas a missing paid amount is shown
    // as 0.
    w.CSS_MT_CONT->SetMontant(c.MtCont.value_or(MontantVide));
    w.EditMonnaieDejPay->SetMontant(c.Payer.value_or(Currency()));
  }
  TeinterDejaPaye(false);
  TeinterDejaPaye(true);
  MAJBoutonsEcriture();
  CalculerColonne(true);
  CalculerColonne(false);
  // The colouring compares these figures with the amounts displayed, so both columns must have
  // been computed first.
  FCellules = RemplirVerificationCADE();
  for (int c = 1; c <= 4; ++c) ColorerSelonVerification(c);
}

// Cells 1 and 2 are the turnover and deductions of Precedent, 3 and 4 those of EnCours. Cell 3 is
// above 2 and odd, so it picks the EnCours turnover and compares it with FCellules[2]; a
// difference turns the label yellow.
void TFormCSS_ContribSocialeSolidarite::ColorerSelonVerification(int Cellule) {
  TColonne& c = Col(Cellule > 2);
  TLabelMonnaie* l = Cellule % 2 == 1 ? c.LabelMonnaieCA : c.LabelMonnaieDEDUC;
  QPalette p = l->palette();
  p.setColor(QPalette::Window, l->Montant() == FCellules[Cellule - 1] ? QColor(Qt::white)
                                                                       : CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  // A label does not paint its own background by default, so without this the colour would not
  // show.
  l->setAutoFillBackground(true);
  l->setPalette(p);
}

// Rereads the stored column, so a changed amount must be written before the call. The prorata is
// the exception: it comes from the edit. The result goes to the labels and into FEtat, from which
// the entry is later built.
void TFormCSS_ContribSocialeSolidarite::CalculerColonne(bool EnCoursCol) {
  FModeModif = true;
  const TColonneCSS c = LireColonneCSS(EnCoursCol ? SufEnCours : SufPrecedent);
  const int32_t annee = EnCoursCol ? FEtat.AnneeEnCours : FEtat.AnneePrecedent;
  TColonneCSS calcul = c;
  bool ok = false;
  const int prorata = Col(EnCoursCol).EditMtAbat->text().toInt(&ok);
  // An empty edit counts as no prorata, not as 0: toInt fails and ok stays false, while "12" gives
  // 12.
  calcul.ProAbat = ok ? std::optional<int32_t>(prorata) : std::nullopt;
  const TResultatColonneCSS r = CalculerColonneCSS(calcul, annee);
  TColonne& w = Col(EnCoursCol);
  w.LabelMonnaieCA->SetMontant(c.CA.value_or(Currency()));
  w.LabelMonnaieDEDUC->SetMontant(c.Deduc.value_or(Currency()));
  w.LabelMonnaieAssiette->SetMontant(r.Assiette);
  w.LabelMonnaieMTAbatt->SetMontant(r.Abattement);
  w.LabelMonnaieAssietteApAbatt->SetMontant(r.AssietteApAbatt);
  w.LabelMonnaieTx->SetMontant(r.Taux);
  w.LabelMonnaieTotMtDu->SetMontant(r.Contribution);
  w.LabelMonnaieResteAPaye->SetMontant(r.ResteAPayer);
  (EnCoursCol ? FEtat.ResultatEnCours : FEtat.ResultatPrecedent) = r;
}

// Stores both proratas whichever one changed, so an empty edit on either side is first turned into
// "0" and stored as 0. That setText does not come back here, because the spin box follows it with
// its signals blocked.
void TFormCSS_ContribSocialeSolidarite::EnregistrerProrata() {
  for (bool enCours : {false, true})
    if (Col(enCours).EditMtAbat->text().isEmpty()) Col(enCours).EditMtAbat->setText("0");
  EcrireProrataCSS(SufEnCours, EnCours.EditMtAbat->text().toInt());
  EcrireProrataCSS(SufPrecedent, Precedent.EditMtAbat->text().toInt());
  CalculerColonne(true);
  CalculerColonne(false);
}

// Kind and period are set before the window opens, since its showEvent loads the months from them.
// AfficherFeuille is modal, so the lines after it see the total as the user left it, whichever way
// the window was closed.
void TFormCSS_ContribSocialeSolidarite::OuvrirMois(bool EnCoursCol, bool CA) {
  FormCA_Deduction->FCA = CA;
  FormCA_Deduction->FPeriodeCSS = ChercherPeriode(EnCoursCol);
  const int32_t annee = EnCoursCol ? FEtat.AnneeEnCours : FEtat.AnneePrecedent;
  FormCA_Deduction->AfficherFeuille((CA ? "Chiffre d'affaires " : "Déduction ") + (annee ? std::to_string(annee) : std::string()));
  const std::string s = EnCoursCol ? SufEnCours : SufPrecedent;
  const std::string champ = (CA ? "CSS_CA_N" : "CSS_DEDUC_N") + s;
  const TColonneCSS c = LireColonneCSS(s);
  const std::optional<Currency> stocke = CA ? c.CA : c.Deduc;
  const Currency total = FormCA_Deduction->LabelMonnaieTotal->Montant();
  // A column with no stored value differs from any total, so a total of 0 is written there too; an
  // equal stored amount is left alone.
  if (stocke != total) EcrireChampCSS(champ, total);
  CalculerColonne(EnCoursCol);
  // EnCours deductions give 3 + 1 = cell 4. The colour is set after CalculerColonne because it
  // reads the label just refreshed.
  ColorerSelonVerification((EnCoursCol ? 3 : 1) + (CA ? 0 : 1));
}

// Compares the stored paid amount, none counting as 0, with the ticked amount of that column, and
// tints the edit yellow when they differ. It reads the dossier and not the edit, so a typed amount
// must be stored first.
void TFormCSS_ContribSocialeSolidarite::TeinterDejaPaye(bool EnCoursCol) {
  const std::string s = EnCoursCol ? SufEnCours : SufPrecedent;
  const std::optional<Currency> paye = LireColonneCSS(s).Payer;
  TEditMonnaie& e = *Col(EnCoursCol).EditMonnaieDejPay;
  QPalette p = e.palette();
  p.setColor(QPalette::Base, paye.value_or(Currency()) == DejaPayeCocheCSS(s)
                                 ? palette().color(QPalette::Base)
                                 : CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  e.setPalette(p);
}

void TFormCSS_ContribSocialeSolidarite::DetailDejaPaye() {
  {
    // The inner block destroys the detail window before the questions below are asked.
    TFormORI_AnaCptCharge f(this);
    f.RefORI = ReferenceCSS;
    f.ShowModal();
  }
  for (bool enCours : {false, true}) {
    const std::string s = enCours ? SufEnCours : SufPrecedent;
    const Currency coche = DejaPayeCocheCSS(s);
    if (LireColonneCSS(s).Payer.value_or(Currency()) == coche) continue;
    const int32_t annee = enCours ? FEtat.AnneeEnCours : FEtat.AnneePrecedent;
    if (KelMessageDlg::Afficher(Format("Le montant coché en %s est différent du montant saisi, voulez-vous le mettre à jour ?",
                                       annee ? std::to_string(annee).c_str() : ""),
                                mtConfirmation, mbYesNo) == mrYes) {
      // With 500 stored and 750 ticked, Yes stores 750 and displays what the call returns; No
      // keeps the 500, and the edit is tinted for the difference.
      Col(enCours).EditMonnaieDejPay->SetMontant(EnregistrerDejaPayeCSS(s, coche).value_or(MontantVide));
    }
    TeinterDejaPaye(enCours);
  }
  CalculerColonne(true);
  CalculerColonne(false);
}

// The view and delete buttons depend on an entry number above 0, so this has to run after anything
// that creates or deletes the entry.
void TFormCSS_ContribSocialeSolidarite::MAJBoutonsEcriture() {
  const bool existe = EcritureCSS() > 0;
  BitBtnVisuEcr->setEnabled(existe);
  BitBtnSuppEcr->setEnabled(existe);
}

// Ecriture is true for creating the entries and false for the reconciliation; both go through the
// same generation call. The columns are recomputed inside the wait, and the buttons are updated
// once it has ended.
void TFormCSS_ContribSocialeSolidarite::AttenteEcritureSurTraitement(bool Ecriture) {
  TColonnesEcritureCSS c = ColonnesEcritureCSS(FEtat);
  // The enabled state on screen replaces the value derived from FEtat.
  c.EnCoursActif = EnCours.LabelMonnaieResteAPaye->isEnabled();
  TOptionsGenerationCSS o;
  o.Ecriture = Ecriture;
  // c and o are locals taken by reference, which works because SousAttenteTaxes runs the work
  // before it returns.
  SousAttenteTaxes("AttenteEcriture", [this, &c, &o] {
    GenererEcritureCSS(c, o);
    CalculerColonne(true);
    CalculerColonne(false);
  });
  MAJBoutonsEcriture();
}

void TFormCSS_ContribSocialeSolidarite::done(int Resultat) {
  if (FModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation,
                                          mbYesNoCancel);
    // Cancel returns before the base class closes the window, so it stays open with its mark still
    // set. No closes without an entry; Yes generates it first.
    if (r == mrCancel) return;
    if (r == mrYes) ExecuterActionAvertie([this] { AttenteEcritureSurTraitement(true); });
    // Cleared after the generation, because that recomputes both columns and sets the mark again.
    FModeModif = false;
  }
  TFicheBDD::done(Resultat);
}

}  // namespace kel
