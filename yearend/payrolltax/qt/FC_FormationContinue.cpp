/*
 * Shows and edits the training contribution of two exercises side by side, from the bases down to
 * the balance including VAT. Showing the window runs Charger, which loads the shared state FEtat,
 * the column suffixes and the widgets. After that, a changed amount is first written to the
 * dossier, then RecalculerTout reads both columns back, computes them and refreshes the labels and
 * FEtat. The accounting entry is built from FEtat, so it depends on that recalculation. Each
 * recalculation also sets FModeModif, which makes closing ask whether to create the entry.
 */
#include "yearend/payrolltax/qt/FC_FormationContinue.h"

#include <QGridLayout>
#include <QHBoxLayout>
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
#include "ui/qt/KELFormes.h"
#include "dossier/DroitsCollaborateur.h"
#include "yearend/payrolltax/qt/AttenteTaxes.h"
#include "yearend/payrolltax/qt/FC_Parametrage.h"
#include "yearend/payrolltax/qt/CSSEditions.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "foundation/Format.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

// An empty edit gives nullopt, so clearing an amount is stored as no amount, while a typed 0 is
// stored as 0.
std::optional<Currency> Saisi(const TEditMonnaie& E) {
  return E.Montant() == MontantVide ? std::nullopt : std::optional<Currency>(E.Montant());
}

}  // namespace

// Creates and wires the widgets only. The suffixes, titles and amounts depend on the dossier and
// are filled by Charger.
TFormFC_FormationContinue::TFormFC_FormationContinue(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormFC_FormationContinue");
  setWindowTitle("Formation continue");
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout;
  const char* lignes[] = {"Base", "Abattement", "Déduction abattement", "Base après abattement", "Taux", "Montant brut",
                          "Dépenses libératoires", "Montant dû HT", "Total montant dû HT", "Total montant dû saisi HT",
                          "Déjà payé HT", "Reste à payer HT", "Organisme de formation", "Taux TVA", "TVA due",
                          "Montant TVA dû saisi", "Reste à payer TTC"};
  // Caption i goes on grid row i + 2, so the 17 captions fill rows 2 to 18. The counter y in the
  // lambda below has to pass through the same rows in the same order; a line added to one must be
  // added to the other.
  for (int i = 0; i < 17; ++i) grille->addWidget(new QLabel(QString::fromUtf8(lignes[i]), this), i + 2, 0);
  // Builds one exercise's column. S ends the widget names and X is the first of the two grid
  // columns it occupies. It captures local variables by reference, which is fine because it is
  // called only inside this constructor.
  const auto colonne = [&](TColonne& c, const QString& S, int X) {
    const auto label = [&](const QString& Nom) {
      auto* l = new TLabelMonnaie(this);
      l->setObjectName(Nom);
      return l;
    };
    const auto edit = [&](const QString& Nom) {
      auto* e = new TEditMonnaie(this);
      e->setObjectName(Nom);
      e->GestionVide = true;
      e->setMaxLength(12);
      return e;
    };
    c.LabelTaxe = new QLabel(this);
    c.LabelTaxe->setObjectName("LabelTaxe" + S);
    grille->addWidget(c.LabelTaxe, 0, X, 1, 2);
    grille->addWidget(new QLabel("FCP", this), 1, X);
    grille->addWidget(new QLabel("CPF", this), 1, X + 1);
    // FC_FPC stands under the heading "FCP" and FC_CIF under "CPF". The stored fields and the
    // computed results keep the CIF name for that second part.
    c.FC_FPC = edit("FC_FPC_" + S);
    c.FC_CIF = edit("FC_CIF_" + S);
    c.LabelMonnaieTxAbat = label("LabelMonnaieTxAbat" + S);
    c.LabelMonnaieMtDedAbat = label("LabelMonnaieMtDedAbat" + S);
    c.LabelMonnaieBaseAbat = label("LabelMonnaieBaseAbat" + S);
    c.LabelMonnaieTxFCP = label("LabelMonnaieTxFCP_" + S);
    c.LabelMonnaieTxFCP->QuatreDecimales = true;
    c.LabelMonnaieTxCIF = label("LabelMonnaieTxCIF_" + S);
    c.LabelMonnaieTxCIF->QuatreDecimales = true;
    c.LabelMonnaieMtBrute = label("LabelMonnaieMtBrute" + S);
    c.FC_DEP_LIB = edit("FC_DEP_LIB_" + S);
    c.LabelMonnaieMtDuFCP = label("LabelMonnaieMtDuFCP_" + S);
    c.LabelMonnaieMtDuCIF = label("LabelMonnaieMtDuCIF_" + S);
    c.LabelMonnaieTotMtDuCalc = label("LabelMonnaieTotMtDuCalc" + S);
    c.FC_MT_DU = edit("FC_MT_DU_" + S);
    c.EditMonnaieDejPay = edit("EditMonnaieDejPay" + S);
    c.LabelMonnaieResteAPaye = label("LabelMonnaieResteAPaye" + S);
    c.BitBtnDetail = new QPushButton("...", this);
    c.BitBtnDetail->setObjectName("BitBtnDetail" + S);
    c.DBEditFC_ORGANISME = new QLineEdit(this);
    c.DBEditFC_ORGANISME->setObjectName("DBEditFC_ORGANISME_" + S);
    c.DBEditFC_ORGANISME->setMaxLength(50);
    c.LabelMonnaieTxTVAFCP = label("LabelMonnaieTxTVAFCP_" + S);
    c.LabelMonnaieTxTVAFCP->QuatreDecimales = true;
    c.LabelMonnaieTxTVACIF = label("LabelMonnaieTxTVACIF_" + S);
    c.LabelMonnaieTxTVACIF->QuatreDecimales = true;
    c.LabelMonnaieTVADuFCP = label("LabelMonnaieTVADuFCP" + S);
    c.LabelMonnaieTVADuCIF = label("LabelMonnaieTVADuCIF" + S);
    c.FC_MT_TVA = edit("FC_MT_TVA_" + S);
    c.LabelMonnaieResteAPayerTTC = label("LabelMonnaieResteAPayerTTC" + S);
    // A rate followed by its "%".
    const auto pourcent = [&](TLabelMonnaie* L, int Y, int X2) {
      auto* h = new QHBoxLayout;
      h->addWidget(L, 1);
      auto* p = new QLabel("%", this);
      h->addWidget(p);
      grille->addLayout(h, Y, X2);
      return p;
    };
    // y moves on only with the last widget of a row: FC_FPC is placed at y and FC_CIF at y++, so
    // both are on row 2 and the abatement rate is on row 3. The last line lands on row 18, level
    // with "Reste à payer TTC".
    int y = 2;
    grille->addWidget(c.FC_FPC, y, X);
    grille->addWidget(c.FC_CIF, y++, X + 1);
    pourcent(c.LabelMonnaieTxAbat, y++, X);
    grille->addWidget(c.LabelMonnaieMtDedAbat, y++, X);
    grille->addWidget(c.LabelMonnaieBaseAbat, y++, X);
    pourcent(c.LabelMonnaieTxFCP, y, X);
    pourcent(c.LabelMonnaieTxCIF, y++, X + 1);
    grille->addWidget(c.LabelMonnaieMtBrute, y++, X);
    grille->addWidget(c.FC_DEP_LIB, y++, X);
    grille->addWidget(c.LabelMonnaieMtDuFCP, y, X);
    grille->addWidget(c.LabelMonnaieMtDuCIF, y++, X + 1);
    grille->addWidget(c.LabelMonnaieTotMtDuCalc, y++, X);
    grille->addWidget(c.FC_MT_DU, y++, X);
    grille->addWidget(c.EditMonnaieDejPay, y, X);
    grille->addWidget(c.BitBtnDetail, y++, X + 1);
    grille->addWidget(c.LabelMonnaieResteAPaye, y++, X);
    grille->addWidget(c.DBEditFC_ORGANISME, y++, X, 1, 2);
    c.PourcentTxTVAFCP = pourcent(c.LabelMonnaieTxTVAFCP, y, X);
    c.PourcentTxTVACIF = pourcent(c.LabelMonnaieTxTVACIF, y++, X + 1);
    grille->addWidget(c.LabelMonnaieTVADuFCP, y, X);
    grille->addWidget(c.LabelMonnaieTVADuCIF, y++, X + 1);
    grille->addWidget(c.FC_MT_TVA, y++, X);
    grille->addWidget(c.LabelMonnaieResteAPayerTTC, y++, X);
  };
  // The previous exercise takes grid columns 1 and 2, the current one 3 and 4, so the two do not
  // overlap with each other or with the captions in column 0.
  colonne(Precedent, "Precedent", 1);
  colonne(EnCours, "EnCours", 3);
  principal->addLayout(grille);

  for (bool enCours : {false, true}) {
    TColonne& c = Col(enCours);
    // These are field stems; the suffix of the exercise is added when the edit is left, because it
    // is not known until Charger has run and can change at a later load.
    const std::pair<TEditMonnaie*, const char*> champs[] = {{c.FC_FPC, "FC_FPC_N"},       {c.FC_CIF, "FC_CIF_N"},
                                                            {c.FC_DEP_LIB, "FC_DEP_LIB_N"}, {c.FC_MT_DU, "FC_MT_DU_N"},
                                                            {c.FC_MT_TVA, "FC_MT_TVA_N"},   {c.EditMonnaieDejPay, "FC_PAYER_N"}};
    for (const auto& [e, champ] : champs) {
      // e and champ are copied explicitly into the lambda: they are structured bindings, which
      // C++17 does not let a lambda capture by name, and they are gone once the loop ends.
      connect(e, &QLineEdit::editingFinished, this, [this, enCours, e = e, champ = std::string(champ)] {
        ExecuterActionAvertie([&] {
          // Only an amount the user changed is stored: the edit rounds what the dossier may hold.
          if (e->MontantChange()) {
            // The write has to come before the recalculation below, which takes its amounts from
            // the dossier and not from the edits.
            EcrireChampFC(champ + (enCours ? SufEnCours : SufPrecedent), Saisi(*e));
            // Comes after the write, so an exception there leaves the edit still counted as
            // changed and the amount is written the next time it is left.
            e->MontantEnregistre();
          }
          // Only the amount already paid has a tint. It is compared as stored, hence after the
          // write.
          if (champ == "FC_PAYER_N") TeinterDejaPaye(enCours);
          RecalculerTout();
        });
      });
    }
    // Either column's button opens the same analysis, and DetailDejaPaye then deals with both
    // columns.
    connect(c.BitBtnDetail, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { DetailDejaPaye(); }); });
    // The training body is plain text that no calculation here uses, so it is stored without a
    // recalculation and does not set FModeModif.
    connect(c.DBEditFC_ORGANISME, &QLineEdit::editingFinished, this, [this, enCours] {
      ExecuterActionAvertie([&] {
        EcrireOrganismeFC(enCours ? SufEnCours : SufPrecedent, Col(enCours).DBEditFC_ORGANISME->text().toStdString());
      });
    });
  }

  BitBtnParametre = new QPushButton(QString::fromUtf8("&Paramètres..."), this);
  BitBtnParametre->setObjectName("BitBtnParametre");
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] {
    TFormFC_Parametrage f(this);
    f.ShowModal();
    // The training bodies, the abatements and rates, then both columns again.
    ExecuterActionAvertie([this] { Charger(); });
  });
  BitBtnEdition = new QPushButton("&Edition...", this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] { LancerEditionCSSFC(this, "TIQRFormationContinue", "Il n'y a aucune donnée à imprimer pour cette sélection."); });
  });
  CBoutonListeEcriture = new QPushButton("Ecriture", this);
  CBoutonListeEcriture->setObjectName("CBoutonListeEcriture");
  PopupMenuEcriture = new QMenu(this);
  Creation = PopupMenuEcriture->addAction(QString::fromUtf8("Créer les écritures..."));
  Rapprochement = PopupMenuEcriture->addAction("Rapprochement...");
  CBoutonListeEcriture->setMenu(PopupMenuEcriture);
  BitBtnVisuEcr = new QPushButton(QString::fromUtf8("&Visu. écr."), this);
  BitBtnVisuEcr->setObjectName("BitBtnVisuEcr");
  BitBtnSuppEcr = new QPushButton(QString::fromUtf8("S&uppr. écr."), this);
  BitBtnSuppEcr->setObjectName("BitBtnSuppEcr");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnParametre, BitBtnEdition, BitBtnVisuEcr, BitBtnSuppEcr, CBoutonListeEcriture}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  connect(Creation, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { AttenteEcritureSurTraitement(true); }); });
  connect(Rapprochement, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { AttenteEcritureSurTraitement(false); }); });
  // The entry number is read again at the click, so an entry that no longer exists is not opened.
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [] {
    ExecuterActionAvertie([] {
      if (EcritureFC() > 0) VisualiserEcritureORI(EcritureFC());
    });
  });
  // The buttons and figures are refreshed only when the deletion reports that it took place.
  connect(BitBtnSuppEcr, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      if (SupprimerGenerationAssistant(coFormationContinue)) {
        MAJBoutonsEcriture();
        RecalculerTout();
      }
    });
  });
  // Closing goes through done below, which may still ask about the entry and keep the window open.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

// If the revision parameters are refused, the window is not shown and the caller gets mrCancel,
// the same result as from the close button.
int TFormFC_FormationContinue::AfficherFeuille() {
  if (!VerifierParametresRevision()) return mrCancel;
  return ExecuterModal(*this);
}

// Charger ends with a recalculation, which sets FModeModif, so the flag is cleared after it.
// Without this, closing a window nobody touched would ask whether to create the entry. The reload
// after the settings window does not pass through here and leaves the flag set.
void TFormFC_FormationContinue::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionAvertie([this] { Charger(); });
  FModeModif = false;
}

// Loads the whole window, at opening and again after the settings. The order matters: the state
// gives the suffixes, the suffixes are needed by the tints and the recalculation, and the
// recalculation comes last because it also needs the abatements and rates held in FEtat.
void TFormFC_FormationContinue::Charger() {
  BitBtnParametre->setVisible(AutoriserFonction("RPGO"));
  setWindowTitle(QString::fromStdString("Formation continue au " + DateToStr(DateRevision())));
  FEtat = ChargerAssistantFC(true);
  // The analysis lines of the charge accounts rebuilt from the roots, under the wait window.
  SousAttenteTaxes("Attente", [] { PreparerAnalyseComptesChargeFC(); });
  // The edit handlers, the tints and RecalculerTout all find their stored column through these two
  // suffixes.
  SufPrecedent = FEtat.Suffixes.Precedent;
  SufEnCours = FEtat.Suffixes.EnCours;
  const TColonnesAnaCptCharge t = RenvoitDatesColonnes(ReferenceFC);
  // After the exercise end both columns move forward by one exercise. They show N-1 and N before
  // it, N and N+1 after it, and the titles and dates have to follow the same shift.
  const bool apres = RevisionApresFinExercice();
  Precedent.LabelTaxe->setText(QString::fromStdString(FEtat.PrecedentFerme ? std::string() : apres ? t.TitreN : t.TitreN_1));
  EnCours.LabelTaxe->setText(QString::fromStdString(apres ? t.TitreNp1 : t.TitreN));
  DatePrecedente = apres ? t.DateN : t.DateN_1;
  DateEnCours = apres ? t.DateNp1 : t.DateN;
  // Greying LabelMonnaieResteAPaye has an effect beyond the display: AttenteEcritureSurTraitement
  // reads its enabled state to decide whether the current column is active in the entry.
  for (QWidget* w : std::initializer_list<QWidget*>{EnCours.FC_FPC, EnCours.FC_CIF, EnCours.FC_DEP_LIB, EnCours.FC_MT_DU,
                                                    EnCours.EditMonnaieDejPay, EnCours.LabelMonnaieResteAPaye,
                                                    EnCours.LabelMonnaieTotMtDuCalc, EnCours.LabelMonnaieMtBrute})
    w->setEnabled(FEtat.EnCoursActif);
  for (QWidget* w : std::initializer_list<QWidget*>{Precedent.FC_FPC, Precedent.FC_CIF, Precedent.FC_DEP_LIB, Precedent.FC_MT_DU,
                                                    Precedent.EditMonnaieDejPay})
    w->setEnabled(!FEtat.PrecedentFerme);
  for (bool enCours : {false, true}) {
    const TColonneFC& c = enCours ? FEtat.EnCours : FEtat.Precedent;
    const TParamColonneFC& p = enCours ? FEtat.ParamEnCours : FEtat.ParamPrecedent;
    TColonne& w = Col(enCours);
    // In this and the following lines an amount missing from the dossier is shown as empty, not as
    // 0, which keeps the difference visible.
    w.FC_FPC->SetMontant(c.FPC.value_or(MontantVide));
    w.FC_CIF->SetMontant(c.CIF.value_or(MontantVide));
    w.FC_DEP_LIB->SetMontant(c.DepLib.value_or(MontantVide));
    w.FC_MT_DU->SetMontant(c.MtDu.value_or(MontantVide));
    w.FC_MT_TVA->SetMontant(c.MtTVA.value_or(MontantVide));
    w.EditMonnaieDejPay->SetMontant(c.Payer.value_or(MontantVide));
    w.DBEditFC_ORGANISME->setText(QString::fromStdString(c.Organisme));
    // The name of the body can be typed only when the column's discharge mode is
    // tmlAutresOrganismes; otherwise the stored name is shown greyed.
    w.DBEditFC_ORGANISME->setEnabled(p.ModeLiberatoire == tmlAutresOrganismes);
    w.LabelMonnaieTxFCP->SetMontant(p.TauxFCP);
    w.LabelMonnaieTxCIF->SetMontant(p.TauxCIF);
    // One VAT rate per exercise is shown for both parts. Whether VAT really applies to a part is
    // settled in RecalculerTout, which greys the ones not concerned.
    w.LabelMonnaieTxTVAFCP->SetMontant(p.TauxTVA);
    w.LabelMonnaieTxTVACIF->SetMontant(p.TauxTVA);
  }
  // The tints are set here because RecalculerTout does not touch them.
  TeinterDejaPaye(false);
  TeinterDejaPaye(true);
  MAJBoutonsEcriture();
  RecalculerTout();
}

// Compares the stored payment with the total ticked in the analysis and turns the edit yellow when
// they differ. A missing payment counts as 0: nothing stored and nothing ticked stays plain, 500
// stored against 450 ticked turns yellow.
void TFormFC_FormationContinue::TeinterDejaPaye(bool EnCoursCol) {
  const std::string s = EnCoursCol ? SufEnCours : SufPrecedent;
  TEditMonnaie& e = *Col(EnCoursCol).EditMonnaieDejPay;
  QPalette p = e.palette();
  // Only the background role of the edit's own palette is replaced. The plain colour is taken from
  // the window, because the edit's current one may already be yellow.
  p.setColor(QPalette::Base, LireColonneFC(s).Payer.value_or(Currency()) == DejaPayeCocheFC(s)
                                 ? palette().color(QPalette::Base)
                                 : CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  e.setPalette(p);
}

// Opens the charge-account analysis, then offers, column by column, to replace the stored payment
// with the ticked total.
void TFormFC_FormationContinue::DetailDejaPaye() {
  {
    // The inner block destroys the analysis window before the totals are compared. RefORI has to
    // be set before it is shown, as it tells the analysis which assistant it works for.
    TFormORI_AnaCptCharge f(this);
    f.RefORI = ReferenceFC;
    f.ShowModal();
  }
  for (bool enCours : {false, true}) {
    const std::string s = enCours ? SufEnCours : SufPrecedent;
    const Currency coche = DejaPayeCocheFC(s);
    if (LireColonneFC(s).Payer.value_or(Currency()) == coche) continue;
    // Each column has its own question, named by its date, so one payment can be updated and the
    // other kept. After any other answer than yes, the entered amount stays.
    if (KelMessageDlg::Afficher(Format("Le montant coché au %s est différent du montant saisi, voulez-vous le mettre à jour ?",
                                       (enCours ? DateEnCours : DatePrecedente).c_str()),
                                mtConfirmation, mbYesNo) == mrYes) {
      // Setting an edit from code does not emit editingFinished, so the handler that normally
      // stores the amount does not run and the write is done here.
      EcrireChampFC("FC_PAYER_N" + s, coche);
      Col(enCours).EditMonnaieDejPay->SetMontant(coche);
    }
    TeinterDejaPaye(enCours);
  }
  RecalculerTout();
}

// Recomputes both exercises. The amounts are read back from the dossier, but the rates and
// abatements come from FEtat as Charger left them, so a change in the settings needs a full
// Charger and not just this call.
void TFormFC_FormationContinue::RecalculerTout() {
  for (bool enCours : {false, true}) {
    const TColonneFC c = LireColonneFC(enCours ? SufEnCours : SufPrecedent);
    const TParamColonneFC& p = enCours ? FEtat.ParamEnCours : FEtat.ParamPrecedent;
    // The result and the amounts it came from are both put back into FEtat below, which keeps them
    // consistent for the entry.
    const TResultatColonneFC r = CalculerColonneFC(c, p, FEtat.TVAGenFCP, FEtat.TVAGenCIF);
    (enCours ? FEtat.ResultatEnCours : FEtat.ResultatPrecedent) = r;
    (enCours ? FEtat.EnCours : FEtat.Precedent) = c;
    TColonne& w = Col(enCours);
    w.LabelMonnaieTxAbat->SetMontant(r.TxAbat);
    w.LabelMonnaieMtDedAbat->SetMontant(r.MtDedAbat);
    w.LabelMonnaieBaseAbat->SetMontant(r.BaseAbat);
    w.LabelMonnaieMtBrute->SetMontant(r.MtBrut);
    w.LabelMonnaieMtDuFCP->SetMontant(r.MtDuFCP);
    w.LabelMonnaieMtDuCIF->SetMontant(r.MtDuCIF);
    w.LabelMonnaieTotMtDuCalc->SetMontant(r.TotMtDuCalc);
    w.LabelMonnaieResteAPaye->SetMontant(r.ResteAPayeHT);
    w.LabelMonnaieTVADuFCP->SetMontant(r.TVAFCP);
    w.LabelMonnaieTVADuCIF->SetMontant(r.TVACIF);
    w.LabelMonnaieResteAPayerTTC->SetMontant(r.ResteAPayeTTC);
    // The amount, the rate and the "%" of a part are enabled together, separately for each part:
    // one can be subject to VAT while the other is greyed.
    w.LabelMonnaieTVADuFCP->setEnabled(r.TVAFCPActive);
    w.LabelMonnaieTxTVAFCP->setEnabled(r.TVAFCPActive);
    w.PourcentTxTVAFCP->setEnabled(r.TVAFCPActive);
    w.LabelMonnaieTVADuCIF->setEnabled(r.TVACIFActive);
    w.LabelMonnaieTxTVACIF->setEnabled(r.TVACIFActive);
    w.PourcentTxTVACIF->setEnabled(r.TVACIFActive);
    // The entered VAT and the balance including VAT cover both parts, so they follow the column's
    // overall flag and not that of one part.
    w.FC_MT_TVA->setEnabled(r.TVAApplicable);
    w.LabelMonnaieResteAPayerTTC->setEnabled(r.TVAApplicable);
  }
  // Set without comparing with earlier figures, which is why showEvent and done clear it
  // themselves.
  FModeModif = true;
}

// To be called after anything that may create or delete the entry, since both buttons make sense
// only while one exists.
void TFormFC_FormationContinue::MAJBoutonsEcriture() {
  const bool existe = EcritureFC() > 0;
  BitBtnVisuEcr->setEnabled(existe);
  BitBtnSuppEcr->setEnabled(existe);
}

// Ecriture is true to create the entry and false to reconcile it; both go through the same
// generation.
void TFormFC_FormationContinue::AttenteEcritureSurTraitement(bool Ecriture) {
  TColonnesEcritureFC c = ColonnesEcritureFC(FEtat);
  // The current column's active flag is taken from the window as it stands, replacing the one
  // derived from FEtat.
  c.EnCours.Actif = EnCours.LabelMonnaieResteAPaye->isEnabled();
  TOptionsGenerationFC o;
  o.Ecriture = Ecriture;
  SousAttenteTaxes("AttenteEcriture", [this, &c, &o] {
    GenererEcritureFC(c, o);
    // The generation may have changed stored amounts, so the figures are read again. This sets
    // FModeModif once more.
    RecalculerTout();
  });
  MAJBoutonsEcriture();
}

// Asks about the entry when something was recalculated since opening. The amounts were stored as
// they were typed, so answering no gives up only the entry, not the figures.
void TFormFC_FormationContinue::done(int Resultat) {
  if (FModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation,
                                          mbYesNoCancel);
    // Cancel returns before the base class is called, so the window stays open and FModeModif
    // stays set for the next attempt.
    if (r == mrCancel) return;
    if (r == mrYes) ExecuterActionAvertie([this] { AttenteEcritureSurTraitement(true); });
    // Cleared after the creation and not before, because the creation recalculates and would set
    // it again.
    FModeModif = false;
  }
  TFicheBDD::done(Resultat);
}

}  // namespace kel
