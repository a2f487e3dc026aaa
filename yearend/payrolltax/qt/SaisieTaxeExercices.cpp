// The shared frame of the apprenticeship-tax and construction-effort windows (see SaisieTaxeExercices.h).
#include "yearend/payrolltax/qt/SaisieTaxeExercices.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>

#include "accounting/ValeursRevision.h"
#include "assets/yearend/OutilsCloture.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "reports/ui/U_XLabel.h"
#include "ui/SaisieMontant.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "yearend/payrolltax/qt/AttenteTaxes.h"
#include "yearend/payrolltax/qt/F_TSAsOutils.h"

namespace kel {

namespace {

// The amount already paid: none when the edit holds the empty marker.
std::optional<Currency> SaisieDejaPaye(const TEditMonnaie& E) {
  // The empty marker is kept apart from a typed 0: it is stored as "no amount", while the callers
  // compare it as 0. An empty edit therefore agrees with a ticked total of 0 and stays uncoloured.
  return E.Montant() == MontantVide ? std::nullopt : std::optional<Currency>(E.Montant());
}

// Only the Base role of the palette changes. Going back takes the parent's Base colour, not a
// remembered one, so a colour set elsewhere on the edit would be lost. The "jaune" property
// mirrors the state, so it can be read without comparing colours.
void Jaune(QLineEdit& E, bool Oui) {
  QPalette palette = E.palette();
  palette.setColor(QPalette::Base, Oui ? CouleurQt(CouleurJaune()) : E.parentWidget()->palette().color(QPalette::Base));
  E.setPalette(palette);
  E.setProperty("jaune", Oui);
}

}  // namespace

// Builds the layouts and the two titles only. The derived constructor adds its lines and ends with
// AjouterBoutons. Nothing here may call Colonne or the other pure virtuals, since the derived
// object does not exist yet.
TFicheSaisieTaxeExercices::TFicheSaisieTaxeExercices(QWidget* Parent, const char* Nom, const char* ReferenceEcr, TCodeORI Code)
    : TFicheBDD(Parent), FReferenceEcr(ReferenceEcr), FCode(Code) {
  setObjectName(Nom);
  Principal = new QVBoxLayout(this);
  Grille = new QGridLayout;
  LabelTaxePrecedent = new QLabel(this);
  LabelTaxePrecedent->setObjectName("LabelTaxePrecedent");
  LabelTaxeEnCours = new QLabel(this);
  LabelTaxeEnCours->setObjectName("LabelTaxeEnCours");
  // Each title spans the two grid columns of its exercise: 1 and 2 for the previous one, 3 and 4
  // for the current one. Column 0 is left free.
  Grille->addWidget(LabelTaxePrecedent, 0, 1, 1, 2, Qt::AlignCenter);
  Grille->addWidget(LabelTaxeEnCours, 0, 3, 1, 2, Qt::AlignCenter);
}

QLineEdit* TFicheSaisieTaxeExercices::AjouterSaisie(const std::string& Nom, int Ligne, int Numero, int Place) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString::fromStdString(Nom));
  e->setMaxLength(12);
  e->setAlignment(Qt::AlignRight);
  // The grid column comes from exercise and part: Numero 0 gives columns 1 and 2, Numero 1 gives 3
  // and 4. For example, Numero 1 with Place 1 lands in 1 + 2 + 1 = 4.
  Grille->addWidget(e, Ligne, 1 + 2 * Numero + Place);
  return e;
}

QLabel* TFicheSaisieTaxeExercices::AjouterCalcul(const std::string& Nom, int Ligne, int Numero, int Place) {
  auto* l = new QLabel(this);
  l->setObjectName(QString::fromStdString(Nom));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Grille->addWidget(l, Ligne, 1 + 2 * Numero + Place);
  return l;
}

// The widgets are stored in the struct that the derived class returns from Colonne, so this must
// be called from the body of the derived constructor, where that override is in force. The "..."
// button takes the first part of the column and the amount the second.
void TFicheSaisieTaxeExercices::AjouterDejaPaye(int Numero, int Ligne) {
  TColonneDejaPaye& x = Colonne(Numero);
  const std::string cote = Numero == 0 ? "Precedent" : "EnCours";
  x.DejaPaye = new TEditMonnaie(this);
  x.DejaPaye->setObjectName(QString::fromStdString("EditMonnaieDejPay" + cote));
  x.DejaPaye->GestionVide = true;
  x.DejaPaye->SetLongueurMax(12);
  x.DejaPaye->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
  Grille->addWidget(x.DejaPaye, Ligne, 2 + 2 * Numero);
  x.Detail = new QPushButton("...", this);
  x.Detail->setObjectName(QString::fromStdString("BitBtnDetail" + cote));
  x.Detail->setAutoDefault(false);
  Grille->addWidget(x.Detail, Ligne, 1 + 2 * Numero);
  // Numero is captured by value because the handler outlives this call. The amount is stored
  // before the recalculation, so computed amounts that depend on the stored value see the new one.
  connect(x.DejaPaye, &QLineEdit::editingFinished, this, [this, Numero] {
    ts_qt::Executer([&] {
      EnregistrerDejaPaye(Numero);
      RecalculerTout();
    });
  });
  // Both "..." buttons open the same analysis, and DetailDejaPaye then goes through both columns,
  // so the handler needs no column number.
  connect(x.Detail, &QPushButton::clicked, this, [this] { ts_qt::Executer([this] { DetailDejaPaye(); }); });
}

void TFicheSaisieTaxeExercices::AjouterBoutons(const char* InfoBulleVisu, int Largeur, int Hauteur) {
  BitBtnParametre = new QPushButton(QString::fromUtf8("&Paramètres..."), this);
  BitBtnParametre->setObjectName("BitBtnParametre");
  // The settings can change what the amounts are computed from, so everything is recomputed when
  // the settings return, whether or not something was changed there.
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] {
    ts_qt::Executer([this] {
      Parametrer();
      RecalculerTout();
    });
  });
  BitBtnEdition = new QPushButton("&Edition...", this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { ts_qt::Executer([this] { Editer(); }); });
  CBoutonListeEcriture = new QPushButton("Ecriture", this);
  CBoutonListeEcriture->setObjectName("CBoutonListeEcriture");
  PopupMenuEcriture = new QMenu(this);
  PopupMenuEcriture->setObjectName("PopupMenuEcriture");
  Creation = PopupMenuEcriture->addAction(QString::fromUtf8("Créer les écritures..."));
  Creation->setObjectName("Creation");
  Rapprochement = PopupMenuEcriture->addAction("Rapprochement...");
  Rapprochement->setObjectName("Rapprochement");
  CBoutonListeEcriture->setMenu(PopupMenuEcriture);
  connect(Creation, &QAction::triggered, this, [this] { ts_qt::Executer([this] { Ecrire(true); }); });
  connect(Rapprochement, &QAction::triggered, this, [this] { ts_qt::Executer([this] { Ecrire(false); }); });
  BitBtnVisuEcr = new QPushButton(QString::fromUtf8("&Visu. écr."), this);
  BitBtnVisuEcr->setObjectName("BitBtnVisuEcr");
  if (InfoBulleVisu != nullptr) BitBtnVisuEcr->setToolTip(QString::fromUtf8(InfoBulleVisu));
  // The entry is looked up at the click rather than remembered, so the button follows entries
  // created or deleted while the window is open.
  connect(BitBtnVisuEcr, &QPushButton::clicked, this,
          [this] { ts_qt::Executer([this] { VisualiserEcritureORI(ChercherEcritureParReference(FReferenceEcr, true)); }); });
  BitBtnSuppEcr = new QPushButton(QString::fromUtf8("S&uppr. écr."), this);
  BitBtnSuppEcr->setObjectName("BitBtnSuppEcr");
  connect(BitBtnSuppEcr, &QPushButton::clicked, this, [this] {
    ts_qt::Executer([this] {
      // When the deletion reports false, the buttons and amounts are left as they are.
      if (!SupprimerGenerationAssistant(FCode)) return;
      MAJBoutonsEcriture();
      RecalculerTout();
    });
  });
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  // close() goes through closeEvent, so this button asks the same question as the title bar.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnParametre, BitBtnEdition, CBoutonListeEcriture, BitBtnVisuEcr, BitBtnSuppEcr}) {
    b->setAutoDefault(false);
    boutons->addWidget(b);
  }
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  Principal->addLayout(boutons);
  setFixedSize(Largeur, Hauteur);
  GestionClavier = new TGestionClavier(this);
  GestionClavier->Entree = true;
  ApresCreation();
}

void TFicheSaisieTaxeExercices::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  PreparerFeuille();
  ExecuterModal(*this);
}

// The roots become one list separated by ";": a formatted memo "641\r\n645" gives "641;645".
// FRacines is then the filter of each ticked total and of the detail window, so this has to run
// before TerminerPreparation.
void TFicheSaisieTaxeExercices::ChargerRacines(const char* Table, const char* Champ) {
  // The charge-account work: the analysis rebuilt from the roots.
  SousAttenteTaxes("Attente", [this, Table, Champ] {
    FRacines = StringReplace(KELMemo::Formater(LireValeurDossierTexte(Table, Champ)), "\r\n", ";", rfReplaceAll);
    MAJEntrerTable(FReferenceEcr, FRacines);
  });
}

// Before the exercise end the columns are N-1 and N; after it they are N and N+1. Titles and dates
// shift here, but the suffixes are used as received, so the caller must choose them to match. A
// suffix completes the field name "TMP_N" whose ticked lines are added up for that column.
void TFicheSaisieTaxeExercices::PreparerColonnes(bool ApresFinExercice, const std::string& SufPrecedent, const std::string& SufEnCours) {
  const TColonnesAnaCptCharge dates = RenvoitDatesColonnes(FReferenceEcr);
  const bool apres = ApresFinExercice;
  LabelTaxePrecedent->setText(QString::fromStdString(apres ? dates.TitreN : dates.TitreN_1));
  LabelTaxeEnCours->setText(QString::fromStdString(apres ? dates.TitreNp1 : dates.TitreN));
  Colonne(0).Date = apres ? dates.DateN : dates.DateN_1;
  Colonne(1).Date = apres ? dates.DateNp1 : dates.DateN;
  Colonne(0).Suffixe = SufPrecedent;
  Colonne(1).Suffixe = SufEnCours;
}

// Needs the roots, the column suffixes and the already-paid edits loaded beforehand: it writes
// back what the edits hold, so an edit not yet filled would be stored as an empty amount.
void TFicheSaisieTaxeExercices::TerminerPreparation() {
  for (int c = 0; c < 2; ++c) EnregistrerDejaPaye(c);
  MAJBoutonsEcriture();
  RecalculerTout();
}

// Stores the typed amount, empty included, under the column's suffix, then colours the edit if it
// differs from the total of the ticked lines. The total is computed afresh each time, because the
// ticks can change in the detail window.
void TFicheSaisieTaxeExercices::EnregistrerDejaPaye(int Numero) {
  TColonneDejaPaye& x = Colonne(Numero);
  const Currency coche = CalculerTotalTmpORI(FReferenceEcr, "TMP_N" + x.Suffixe, "", FRacines);
  const std::optional<Currency> saisi = SaisieDejaPaye(*x.DejaPaye);
  EnregistrerDejaPayeStocke(x.Suffixe, saisi);
  // An empty amount compares as 0.
  Jaune(*x.DejaPaye, saisi.value_or(Currency()) != coche);
}

// The inner block destroys the analysis window before the totals are read again. The comparison
// covers both columns, since lines of either can have been ticked there.
void TFicheSaisieTaxeExercices::DetailDejaPaye() {
  {
    TFormORI_AnaCptCharge f(this);
    f.RefORI = FReferenceEcr;
    f.MAJEntrerTable(FReferenceEcr, FRacines);
    f.ShowModal();
  }
  for (int c = 0; c < 2; ++c) {
    TColonneDejaPaye& x = Colonne(c);
    const Currency coche = CalculerTotalTmpORI(FReferenceEcr, "TMP_N" + x.Suffixe, "", FRacines);
    if (SaisieDejaPaye(*x.DejaPaye).value_or(Currency()) == coche) continue;
    // With 500 typed and 450 ticked, Yes puts 450 in the edit and stores it, which also clears the
    // yellow. Any other answer keeps 500 and only marks it, as that amount was already stored when
    // its edit was left.
    if (KelMessageDlg::Afficher(Format("Le montant coché au %s est différent du montant saisi, voulez-vous le mettre à jour ?", x.Date),
                                mtConfirmation, mbYesNo) == mrYes) {
      x.DejaPaye->SetMontant(coche);
      EnregistrerDejaPaye(c);
    } else {
      Jaune(*x.DejaPaye, true);
    }
  }
  RecalculerTout();
}

void TFicheSaisieTaxeExercices::MAJBoutonsEcriture() {
  // -1 is the lookup's answer for "no entry under this reference"; viewing and deleting make sense
  // only when there is one.
  const bool existe = ChercherEcritureParReference(FReferenceEcr, true) != -1;
  BitBtnVisuEcr->setEnabled(existe);
  BitBtnSuppEcr->setEnabled(existe);
}

void TFicheSaisieTaxeExercices::Ecrire(bool Creer) {
  // The entry work runs inside the wait window.
  SousAttenteTaxes("AttenteEcriture", [this, Creer] { EcrireSousAttente(Creer); });
  MAJBoutonsEcriture();
}

// The amounts are recomputed first because AucuneEcriture and PreparerEcriture judge the current
// ones. The checks form a chain, so only the first obstacle is reported: revision date, then
// journal, then amounts.
void TFicheSaisieTaxeExercices::EcrireSousAttente(bool Creer) {
  RecalculerTout();
  if (DateRevision() == 0) {
    KelMessageDlg::Afficher("La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !", mtWarning, mbOKSeul);
  } else if (JournalRevision().empty()) {
    KelMessageDlg::Afficher("Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !", mtWarning, mbOKSeul);
  } else if (AucuneEcriture()) {
    KelMessageDlg::Afficher("Aucune écriture à générer !", mtWarning, mbOKSeul);
  } else {
    TGenererEcritureAssistant gen;
    PreparerEcriture(gen);
    if (Creer)
      gen.Previsualiser();
    else
      gen.Rapprocher(nroEcriture, coImmobilisation);
  }
  MAJBoutonsEcriture();
  RecalculerTout();
}

void TFicheSaisieTaxeExercices::closeEvent(QCloseEvent* Event) {
  // The amount being typed is stored first (its edit is left), so that the entry offered below takes it.
  if (QWidget* saisie = focusWidget(); saisie != nullptr && qobject_cast<QLineEdit*>(saisie) != nullptr) saisie->clearFocus();
  // In this class the flag is only read and cleared; a window that wants the question must set it
  // when an amount changes. Cancel keeps both the window and the flag, so the next closing asks
  // again. Yes and No both clear it and let the window close.
  if (FModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation, mbYesNoCancel);
    if (r == mrCancel) {
      // Ignoring the event is what keeps the window open in Qt; the return also skips the base
      // class's closing work.
      Event->ignore();
      return;
    }
    if (r == mrYes) ts_qt::Executer([this] { Ecrire(true); });
    FModeModif = false;
  }
  TFicheBDD::closeEvent(Event);
}

}  // namespace kel
