/*
 * Edits twelve monthly amounts held by FMois, which the edits only display. showEvent builds FMois
 * from FCA and FPeriodeCSS, so both must be set before the window is shown. Leaving an edit runs
 * Sortie, which hands the amount to FMois, displays the month again and refreshes the total.
 * Preview, print and closing call PrendreSaisies and then EnregistrerMois, so an amount still
 * being typed is counted. Methods number the months 1 to 12, the arrays 0 to 11.
 */
#include "yearend/payrolltax/qt/CSS_CA_Deduction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/SaisieMontant.h"
#include "ui/qt/KELFormes.h"
#include "yearend/payrolltax/qt/CSSEditions.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_EditionTableau.h"

namespace kel {

namespace {

const char* const NomsMois[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                  "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

}  // namespace

TFormCSS_CA_Deduction::TFormCSS_CA_Deduction(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCSS_CA_Deduction");
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout;
  for (int m = 0; m < 12; ++m) {
    Label[m] = new QLabel(QString::fromUtf8(NomsMois[m]), this);
    Label[m]->setObjectName(QString("Label%1").arg(m + 1));
    EditMonnaie[m] = new TEditMonnaie(this);
    EditMonnaie[m]->setObjectName(QString("EditMonnaie%1").arg(m + 1));
    EditMonnaie[m]->GestionVide = true;
    EditMonnaie[m]->SetLongueurMax(12);
    EditMonnaie[m]->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
    EditMonnaie[m]->SetMontant(Currency());
    grille->addWidget(Label[m], m, 0);
    grille->addWidget(EditMonnaie[m], m, 1);
    // The slot keeps its own m, since it runs long after the loop; index 0 is passed to Sortie as
    // month 1.
    connect(EditMonnaie[m], &QLineEdit::editingFinished, this, [this, m] { ExecuterActionAvertie([this, m] { Sortie(m + 1); }); });
  }
  LabelTotal = new QLabel("TOTAL", this);
  LabelTotal->setObjectName("LabelTotal");
  LabelMonnaieTotal = new TLabelMonnaie(this);
  LabelMonnaieTotal->setObjectName("LabelMonnaieTotal");
  grille->addWidget(LabelTotal, 12, 0);
  grille->addWidget(LabelMonnaieTotal, 12, 1);
  principal->addLayout(grille);
  BitBtnRecupCompta = new QPushButton(QString::fromUtf8("Récup. données de la déclaration de TVA"), this);
  BitBtnRecupCompta->setObjectName("BitBtnRecupCompta");
  XPBitBtnRaz = new QPushButton(QString::fromUtf8("&Réinitialiser"), this);
  XPBitBtnRaz->setObjectName("XPBitBtnRaz");
  BitBtnApercu = new QPushButton(QString::fromUtf8("&Aperçu..."), this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setObjectName("BoutonImprimer");
  BoutonImprimer->setText("&Imprimer");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnRecupCompta);
  boutons->addWidget(XPBitBtnRaz);
  boutons->addWidget(BitBtnApercu);
  boutons->addWidget(BoutonImprimer);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  connect(BitBtnRecupCompta, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      FMois->RecupererCompta();
      for (int m = 1; m <= 12; ++m) Afficher(m);
      CalculerTotal();
    });
  });
  connect(XPBitBtnRaz, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      FMois->Reinitialiser();
      for (int m = 1; m <= 12; ++m) Afficher(m);
      CalculerTotal();
    });
  });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      PrendreSaisies();
      if (FMois) FMois->EnregistrerMois();
      // The class name is built from kind and period: deductions of the previous column give
      // "TIQRCSS_DEDUC_N" plus "_1".
      const bool enCours = FPeriodeCSS == ChercherPeriode(true);
      LancerEditionCSSFC(this, std::string(FCA ? "TIQRCSS_CA_N" : "TIQRCSS_DEDUC_N") + (enCours ? "" : "_1"), "Aucune donnée à éditer !");
    });
  });
  // The printer is chosen first; the months are then written and the print laid out, or the empty selection told.
  FRapportAttente = std::make_unique<TQuickRep>();
  // Each click puts the waiting report back, so the button no longer points at an earlier print
  // when FImpression is replaced below.
  BoutonImprimer->OnClick = [this](TBoutonImprimer& B) { B.QuickReport = FRapportAttente.get(); };
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer& B, bool& Imprimer) {
    // Refused until the print is ready, so an empty selection or an early exit leaves the printing
    // cancelled.
    Imprimer = false;
    ExecuterActionAvertie([this, &B, &Imprimer] {
      PrendreSaisies();
      if (FMois) FMois->EnregistrerMois();
      TEditionTableau edition;
      if (!EditionCA_Deduction(FCA, FPeriodeCSS, edition)) {
        KelMessageDlg::Afficher("Aucune donnée à éditer !", mtWarning, mbOKSeul);
        return;
      }
      // Held by the window because the button keeps a plain pointer to the report inside it and
      // prints after this handler has returned.
      FImpression = std::make_unique<TFicheEditionTableau>();
      FImpression->FctCode = "RCSS";
      FImpression->Preparer(std::move(edition));
      B.QuickReport = FImpression->QuickRep();
      Imprimer = B.QuickReport != nullptr;
    });
  };
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

// Defined here because the header only declares TQuickRep and TFicheEditionTableau, and unique_ptr
// needs their full types to delete them.
TFormCSS_CA_Deduction::~TFormCSS_CA_Deduction() = default;

int TFormCSS_CA_Deduction::AfficherFeuille(const std::string& Titre) {
  setWindowTitle(QString::fromStdString(Titre));
  return ExecuterModal(*this);
}

void TFormCSS_CA_Deduction::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  BitBtnRecupCompta->setVisible(FCA);
  XPBitBtnRaz->setVisible(!FCA);
  ExecuterActionAvertie([this] {
    // Rebuilt at each showing, since the same window can be reopened with another kind or period.
    FMois = std::make_unique<TMoisCADeductionCSS>(FCA, FPeriodeCSS);
    FMois->Ouvrir();
    for (int m = 1; m <= 12; ++m) {
      Label[m - 1]->setVisible(FMois->Mois()[m - 1].Visible);
      EditMonnaie[m - 1]->setVisible(FMois->Mois()[m - 1].Visible);
      Afficher(m);
    }
    EditMonnaie[0]->setFocus();
    CalculerTotal();
  });
}

// Takes both amount and tint from FMois, so it must follow any change made there; Mois runs from 1
// to 12.
void TFormCSS_CA_Deduction::Afficher(int32_t Mois) {
  const TMoisCSS& m = FMois->Mois()[Mois - 1];
  TEditMonnaie* e = EditMonnaie[Mois - 1];
  e->SetMontant(m.Montant);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, m.Different ? CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")) : QColor(Qt::white));
  e->setPalette(p);
}

void TFormCSS_CA_Deduction::Sortie(int32_t Mois) {
  if (!FMois) return;
  const Currency m = EditMonnaie[Mois - 1]->Montant();
  // An emptied edit yields MontantVide and is passed on as no value, which keeps it apart from a
  // typed 0.
  FMois->Saisir(Mois, m == MontantVide ? std::nullopt : std::optional<Currency>(m));
  Afficher(Mois);
  CalculerTotal();
}

void TFormCSS_CA_Deduction::CalculerTotal() {
  if (FMois) LabelMonnaieTotal->SetMontant(FMois->Total());
}

void TFormCSS_CA_Deduction::PrendreSaisies() {
  if (!FMois) return;
  for (int32_t m = 1; m <= 12; ++m)
    if (EditMonnaie[m - 1]->hasFocus()) {
      // The focused edit has not been left, so its typing is validated first and Sortie then reads
      // the amount. The other edits went through Sortie when they lost the focus.
      EditMonnaie[m - 1]->Valider();
      Sortie(m);
    }
}

void TFormCSS_CA_Deduction::done(int Resultat) {
  // The months are stored whatever Resultat is, so Fermer, which passes mrCancel, keeps the
  // amounts too. Without FMois there is nothing to store.
  if (FMois) ExecuterActionAvertie([this] {
    PrendreSaisies();
    FMois->EnregistrerMois();
  });
  TFicheBDD::done(Resultat);
}

}  // namespace kel
