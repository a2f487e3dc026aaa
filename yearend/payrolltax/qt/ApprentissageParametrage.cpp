// The apprenticeship-tax settings window (see ApprentissageParametrage.h).
#include "yearend/payrolltax/qt/ApprentissageParametrage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <optional>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/ui/U_XLabel.h"
#include "ui/SaisieMontant.h"
#include "ui/qt/KELFormes.h"
#include "yearend/payrolltax/qt/AttenteTaxes.h"
#include "yearend/payrolltax/qt/F_TSAsOutils.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// A rate left empty: none (the firm's applies).
std::optional<Currency> TauxSaisiTA(const TEditMonnaie& E) {
  // Only MontantVide becomes none; every other amount is passed on as typed, so the callers can
  // tell an empty edit from a rate.
  return E.Montant() == MontantVide ? std::nullopt : std::optional<Currency>(E.Montant());
}

// Keeps the year and drops day and month: an exercise ending on 30/06/2024 gives 2024.
int32_t AnneeParamTA(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

}  // namespace

// Builds and connects the controls only. Years, accounts, rates and roots are filled in by
// Preparer when the window is shown, and FSuffixes stays empty until then.
TFormTAParametrage::TFormTAParametrage(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTAParametrage");
  setWindowTitle(QString::fromUtf8("Paramètrage des comptes et des taux de la taxe d'apprentissage"));
  auto* principal = new QVBoxLayout(this);
  const auto groupe = [this, principal](const char* Titre) {
    auto* g = new QGroupBox(QString::fromUtf8(Titre), this);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    principal->addWidget(g);
    return g;
  };
  // Caption and TA_PARAM field of each account; row g goes into the box titled titres[g], so both
  // arrays must keep the same order.
  const std::pair<const char*, const char*> comptes[2][2] = {{{"Compte de charges ", "TAP_CHG_TP"}, {"Compte de charges à payer ", "TAP_CHG_PAY_TP"}},
                                                             {{"Compte de charges ", "TAP_CHG_AUT_ORG"},
                                                              {"Compte de charges à payer ", "TAP_CHG_PAY_AUT_ORG"}}};
  const char* const titres[2] = {"Versement au trésor public ", "Versement à d'autres organismes "};
  for (int g = 0; g < 2; ++g) {
    QGroupBox* boite = groupe(titres[g]);
    auto* l = new QHBoxLayout(boite);
    for (const auto& [titre, champ] : comptes[g]) {
      auto* c = new TGroupBoxChoixCptORI(titre, "TA_PARAM", champ, boite);
      // The box is the Qt parent and destroys the control; Comptes only holds pointers, used to
      // load, reset and save the four accounts in one loop.
      Comptes.push_back(c);
      l->addWidget(c);
    }
  }
  QGroupBox* divers = groupe("Paramétrage divers ");
  auto* grille = new QGridLayout(divers);
  grille->addWidget(new QLabel(QString::fromUtf8("Taux de la taxe\nd'apprentissage\napplicables : "), divers), 0, 0, 3, 1);
  LabelAnneePrecedent = new QLabel(divers);
  LabelAnneePrecedent->setObjectName("LabelAnneePrecedent");
  LabelAnneeEnCours = new QLabel(divers);
  LabelAnneeEnCours->setObjectName("LabelAnneeEnCours");
  grille->addWidget(LabelAnneePrecedent, 0, 1, 1, 2, Qt::AlignCenter);
  grille->addWidget(LabelAnneeEnCours, 0, 3, 1, 2, Qt::AlignCenter);
  const char* const cotes[2] = {"Precedent", "EnCours"};
  // Column 0 of the grid holds the caption, so exercise c takes columns 1 + 2c and 2 + 2c: 1 and 2
  // for the previous one, 3 and 4 for the current one.
  for (int c = 0; c < 2; ++c) {
    grille->addWidget(new QLabel(QString::fromUtf8("Ts dépt.*"), divers), 1, 1 + 2 * c, Qt::AlignCenter);
    grille->addWidget(new QLabel("Exception**", divers), 1, 2 + 2 * c, Qt::AlignCenter);
    for (int k = 0; k < 2; ++k) {
      auto* e = new TEditMonnaie(divers);
      e->setObjectName(QString::fromStdString(std::string(k == 0 ? "EditMonnaieTxDep" : "EditMonnaieTxExecp") + cotes[c]));
      e->QuatreDecimales = true;
      e->GestionVide = true;
      e->SetLongueurMax(12);
      e->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
      (k == 0 ? EditMonnaieTxDep : EditMonnaieTxExecp)[c] = e;
      grille->addWidget(e, 2, 1 + 2 * c + k);
      // e, k and c are captured by value because the slot runs long after the loop has ended. The
      // result of ControlerTaux is dropped: a refused rate brings a message and the focus back,
      // but blocks nothing.
      connect(e, &QLineEdit::editingFinished, this, [this, e, k, c] { ts_qt::Executer([&] { ControlerTaux(e, k == 1, c == 0); }); });
    }
  }
  grille->addWidget(new QLabel(QString::fromUtf8("* Tous départements sauf Bas-Rhin, Haut-Rhin et Moselle"), divers), 3, 0, 1, 5);
  grille->addWidget(new QLabel(QString::fromUtf8("** Bas-Rhin, Haut-Rhin et Moselle"), divers), 4, 0, 1, 5);
  QGroupBox* racines = groupe("Racines des comptes de charges ");
  auto* lr = new QHBoxLayout(racines);
  StaticTextRacineCabinet = new QLabel(racines);
  StaticTextRacineCabinet->setObjectName("StaticTextRacineCabinet");
  StaticTextRacineCabinet->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  MemoRacineCharges = new QPlainTextEdit(racines);
  MemoRacineCharges->setObjectName("MemoRacineCharges");
  // Without this filter eventFilter would not receive the memo's keys and any character could be
  // typed.
  MemoRacineCharges->installEventFilter(this);
  lr->addWidget(StaticTextRacineCabinet);
  lr->addWidget(MemoRacineCharges);
  BitBtnCptDefaut = new QPushButton(QString::fromUtf8("Rétablir comptes et taux par défaut"), this);
  BitBtnCptDefaut->setObjectName("BitBtnCptDefaut");
  // In a dialog, Enter can click an auto-default button; here that would reset the accounts and
  // rates by accident.
  BitBtnCptDefaut->setAutoDefault(false);
  connect(BitBtnCptDefaut, &QPushButton::clicked, this, [this] {
    ts_qt::Executer([this] {
      // The accounts and the roots are reset through their controls, and the roots reach the
      // dossier only when Enregistrer runs on closing.
      for (TGroupBoxChoixCptORI* g : Comptes) g->RetablirCptDefaut();
      MemoRacineCharges->setPlainText(QString::fromStdString(LireValeurCabinetTexte("TA_PARAM", "TAP_RAC_CHG")));
      // The rates are restored for both exercises before the loop reads the columns again; reading
      // first would put the old rates back in the edits.
      RetablirTauxCabinetTA(FSuffixes[0], FSuffixes[1]);
      for (int c = 0; c < 2; ++c) {
        const TColonneTA t = LireColonneTA(FSuffixes[c]);
        EditMonnaieTxDep[c]->SetMontant(t.TauxTs);
        EditMonnaieTxExecp[c]->SetMontant(t.TauxExep);
      }
    });
  });
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  // mrCancel is only the modal result here: done saves before closing, so this button does not
  // abandon what was typed.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnCptDefaut);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  GestionClavier = new TGestionClavier(this);
  GestionClavier->Entree = true;
  ApresCreation();
}

int TFormTAParametrage::ShowModal() { return ExecuterModal(*this); }

// Runs at each show event, so the controls are loaded again from the tables and whatever they held
// is replaced.
void TFormTAParametrage::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ts_qt::Executer([this] { Preparer(); });
}

void TFormTAParametrage::Preparer() {
  // Comes first because the rates below, the reset button and Enregistrer all address the two
  // columns through these suffixes.
  const TSuffixesColonnes s = SuffixesDeuxColonnesORI();
  FSuffixes[0] = s.Precedent;
  FSuffixes[1] = s.EnCours;
  const int32_t y = AnneeParamTA(FinExercice());
  const bool apres = RevisionApresFinExercice();
  // With an exercise ending on 31/12/2023, a revision after that end shows 2024 as current and
  // 2023 as previous; otherwise 2023 is current and the previous year comes from the end of the
  // preceding exercise.
  LabelAnneeEnCours->setText(QString::number(apres ? y + 1 : y));
  LabelAnneePrecedent->setText(apres ? QString::number(y) : QString::number(AnneeParamTA(FinExerciceNMoins(1))));
  for (TGroupBoxChoixCptORI* g : Comptes) g->Charger();
  // A zero date means there is no preceding exercise. The previous column then stays usable only
  // when the revision falls after the end of the exercise, since it then stands for the exercise
  // itself. Otherwise its year is cleared and its two rates are disabled.
  const bool precedent = FinExerciceNMoins(1) != 0 || apres;
  if (!precedent) LabelAnneePrecedent->clear();
  EditMonnaieTxDep[0]->setEnabled(precedent);
  EditMonnaieTxExecp[0]->setEnabled(precedent);
  for (int c = 0; c < 2; ++c) {
    const TColonneTA t = LireColonneTA(FSuffixes[c]);
    EditMonnaieTxDep[c]->SetMontant(t.TauxTs);
    EditMonnaieTxExecp[c]->SetMontant(t.TauxExep);
  }
  // The firm's roots are shown beside the memo for reference only; the memo holds the dossier's
  // own and is the one saved.
  StaticTextRacineCabinet->setText(QString::fromStdString(LireValeurCabinetTexte("TA_PARAM", "TAP_RAC_CHG")));
  MemoRacineCharges->setPlainText(QString::fromStdString(LireValeurDossierTexte("TA_PARAM", "TAP_RAC_CHG")));
  if (!Comptes.empty()) Comptes.front()->setFocus();
}

// Returns true for an empty edit without any check, and for a rate on which ControleTauxTA has
// nothing to say. Exception and Precedent tell that check which of the four rates it is given.
bool TFormTAParametrage::ControlerTaux(TEditMonnaie* Edit, bool Exception, bool Precedent) {
  const std::optional<Currency> t = TauxSaisiTA(*Edit);
  const std::string message = t ? ControleTauxTA(Exception, Precedent, *t) : std::string();
  if (message.empty()) return true;
  KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
  Edit->setFocus();
  return false;
}

bool TFormTAParametrage::eventFilter(QObject* Objet, QEvent* Event) {
  // The roots take digits, ".", Backspace and Enter only.
  if (Objet == MemoRacineCharges && Event->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    const int k = touche->key();
    // The arrows, Delete and Tab pass as well, so that the text can be corrected and the memo left
    // from the keyboard.
    const bool permise = (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Period || k == Qt::Key_Backspace || k == Qt::Key_Return ||
                         k == Qt::Key_Enter || k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down ||
                         k == Qt::Key_Delete || k == Qt::Key_Tab;
    // Returning true stops the key before the memo sees it, which also covers shortcuts made with
    // a letter, such as Ctrl+C.
    if (!permise) return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormTAParametrage::Enregistrer() {
  // A rate above 100 % was reported when its edit was left; the reviewer who keeps it has it saved.
  const std::string racines = KELMemo::Formater(MemoRacineCharges->toPlainText().toStdString());
  // Checked before the wait window opens and before the first write, so an exception raised here
  // leaves accounts, roots and rates as they were stored.
  ControlerListeRacines(racines, "Racines des comptes de charges");
  // The saving work.
  SousAttenteTaxes("Attente", [&] {
    for (TGroupBoxChoixCptORI* g : Comptes) g->Enregistrer();
    EcrireValeurDossierTexte("TA_PARAM", "TAP_RAC_CHG", racines);
    // A rate left as shown is not written back: the edits round what the dossier may hold.
    for (int c = 0; c < 2; ++c)
      EnregistrerTauxTA(FSuffixes[c], TauxSaisiTA(*EditMonnaieTxDep[c]), TauxSaisiTA(*EditMonnaieTxExecp[c]),
                        EditMonnaieTxDep[c]->MontantChange(), EditMonnaieTxExecp[c]->MontantChange());
    // Reads the roots back from the dossier, so it must follow the write above. The entry's table
    // takes them on one line: "631" and "633" on two lines become "631;633".
    MAJEntrerTable(ReferenceEcrTA, StringReplace(KELMemo::Formater(LireValeurDossierTexte("TA_PARAM", "TAP_RAC_CHG")), "\r\n", ";",
                                                 rfReplaceAll));
  });
}

// Closing a dialog goes through here, whichever way it is asked for. ecrit turns true only once
// Enregistrer has reached its end; if it was interrupted, the base done is not called and the
// window stays open with its contents.
void TFormTAParametrage::done(int Resultat) {
  bool ecrit = false;
  ts_qt::Executer([&] {
    Enregistrer();
    ecrit = true;
  });
  if (!ecrit) return;
  TFicheBDD::done(Resultat);
}

}  // namespace kel
