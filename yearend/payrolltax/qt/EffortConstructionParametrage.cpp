// The construction-effort settings window (see EffortConstructionParametrage.h).
#include "yearend/payrolltax/qt/EffortConstructionParametrage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

#include "accounting/ValeursRevision.h"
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
std::optional<Currency> TauxSaisiPEC(const TEditMonnaie& E) {
  // MontantVide marks an empty edit and becomes nullopt here, so an entered 0 is still returned as
  // a real rate of 0 and is not mistaken for an empty one.
  return E.Montant() == MontantVide ? std::nullopt : std::optional<Currency>(E.Montant());
}

// An exercise is labelled by the calendar year of its end date: one ending on 30/06/2024 gives
// 2024, even though it began in 2023.
int32_t AnneeParamPEC(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

}  // namespace

// Builds and wires the widgets without reading any stored value; Preparer fills them when the
// window is shown. FSuffixes is therefore still empty here, and the handlers below look it up when
// they run instead of capturing it.
TFormPECP_Parametrage::TFormPECP_Parametrage(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormPECP_Parametrage");
  setWindowTitle(QString::fromUtf8("Paramètrage de la participation de l'effort de construction à payer"));
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  auto* pageComptes = new QWidget(PageControl);
  auto* lComptes = new QVBoxLayout(pageComptes);
  // Each pair is a caption and the PEC_PARAM field its account is stored in. The outer index goes
  // with titres, so both arrays have to keep the same order: unsubsidised, then subsidised.
  const std::pair<const char*, const char*> comptes[2][2] = {
      {{"Compte de charges ", "PEC_CHG_NON_SUB"}, {"Compte de bilan ", "PEC_BIL_NON_SUB"}},
      {{"Compte de charges ", "PEC_CHG_SUB"}, {"Compte de bilan ", "PEC_BIL_SUB"}}};
  const char* const titres[2] = {"Versement non subventionné ", "Versement subventionné "};
  for (int g = 0; g < 2; ++g) {
    auto* boite = new QGroupBox(QString::fromUtf8(titres[g]), pageComptes);
    auto* l = new QHBoxLayout(boite);
    for (const auto& [titre, champ] : comptes[g]) {
      auto* c = new TGroupBoxChoixCptORI(titre, "PEC_PARAM", champ, boite);
      // The group box is owned by its Qt parent; Comptes only lists the four pointers so that
      // loading, saving and restoring can go through them in one loop.
      Comptes.push_back(c);
      l->addWidget(c);
    }
    lComptes->addWidget(boite);
  }
  BitBtnCptDefaut = new QPushButton(QString::fromUtf8("Rétablir les comptes par défaut"), pageComptes);
  BitBtnCptDefaut->setObjectName("BitBtnCptDefaut");
  BitBtnCptDefaut->setAutoDefault(false);
  lComptes->addWidget(BitBtnCptDefaut, 0, Qt::AlignLeft);
  auto* racines = new QGroupBox(QString::fromUtf8("Racines des comptes de charges "), pageComptes);
  auto* lr = new QHBoxLayout(racines);
  StaticTextRacineCharges = new QLabel(racines);
  StaticTextRacineCharges->setObjectName("StaticTextRacineCharges");
  StaticTextRacineCharges->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  MemoRacineCharges = new QPlainTextEdit(racines);
  MemoRacineCharges->setObjectName("MemoRacineCharges");
  // The window sees the memo's key presses before the memo does, which is what lets eventFilter
  // below drop unwanted ones.
  MemoRacineCharges->installEventFilter(this);
  lr->addWidget(StaticTextRacineCharges);
  lr->addWidget(MemoRacineCharges);
  lComptes->addWidget(racines);
  PageControl->addTab(pageComptes, "Comptes");

  auto* pageDivers = new QWidget(PageControl);
  auto* lDivers = new QVBoxLayout(pageDivers);
  auto* divers = new QGroupBox(QString::fromUtf8("Paramètrage divers "), pageDivers);
  auto* grille = new QGridLayout(divers);
  LabelAnneePrecedent = new QLabel(divers);
  LabelAnneePrecedent->setObjectName("LabelAnneePrecedent");
  LabelAnneeEnCours = new QLabel(divers);
  LabelAnneeEnCours->setObjectName("LabelAnneeEnCours");
  grille->addWidget(LabelAnneePrecedent, 0, 0, 1, 2, Qt::AlignCenter);
  grille->addWidget(LabelAnneeEnCours, 0, 2, 1, 2, Qt::AlignCenter);
  const char* const cotes[2] = {"Precedent", "EnCours"};
  const char* const abattements[] = {"Aucun", "25 %", "50 %", "75 %"};
  const char* const modes[] = {"Pas de décision", "Subventions révocables", "Subventions irrévocables", "Autres décisions"};
  grille->addWidget(new QLabel(QString::fromUtf8("Taux de la participation de l'employeur à l'effort de construction : "), divers), 3, 0, 1, 4);
  for (int c = 0; c < 2; ++c) {
    auto* colonne = new QWidget(divers);
    auto* lc = new QVBoxLayout(colonne);
    for (int g = 0; g < 2; ++g) {
      auto* boite = new QGroupBox(g == 0 ? "Abattement " : QString::fromUtf8("Mode libératoire "), colonne);
      boite->setObjectName(QString::fromStdString(std::string(g == 0 ? "DBRadioGroupAbat" : "DBRadioGroupModeLib") + cotes[c]));
      auto* groupe = new QButtonGroup(boite);
      auto* lb = new QGridLayout(boite);
      for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(g == 0 ? abattements[i] : modes[i]), boite);
        // The button's id is the code that gets stored, and Preparer finds the button again by
        // that id. The order of the captions is thus part of the data: "50 %" is code 2, and
        // moving it would change the meaning of codes already saved.
        groupe->addButton(r, i);
        if (g == 0)
          lb->addWidget(r, 0, i);
        else
          lb->addWidget(r, i, 0);
      }
      (g == 0 ? DBRadioGroupAbat : DBRadioGroupModeLib)[c] = groupe;
      // A choice is stored at once, unlike the rates, which wait for the window to close. The loop
      // variables c and g are captured by value because they no longer exist when a click arrives.
      // FChargement blocks writing while Preparer is setting the buttons.
      connect(groupe, &QButtonGroup::idClicked, this, [this, c, g](int Code) {
        if (!FChargement) ts_qt::Executer([&] { EnregistrerCodePEC(g == 1, FSuffixes[c], Code); });
      });
      lc->addWidget(boite);
    }
    // Both columns are recorded, but only index 0 is used later, when Preparer enables or disables
    // the previous exercise's groups.
    GroupesPrecedent[c] = colonne;
    // Each exercise takes two grid columns, starting at 2 * c: 0 and 1 for the previous one, 2 and
    // 3 for the current one. The rate edits below use 2 * c + p to fall under the same halves.
    grille->addWidget(colonne, 1, 2 * c, 1, 2);
    for (int p = 0; p < 2; ++p) {
      auto* e = new TEditMonnaie(divers);
      e->setObjectName(QString::fromStdString(std::string(p == 0 ? "EditMonnaieTx19" : "EditMonnaieTx89") + cotes[c]));
      e->GestionVide = true;
      e->SetLongueurMax(5);
      e->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
      (p == 0 ? EditMonnaieTx19 : EditMonnaieTx89)[c] = e;
      grille->addWidget(new QLabel(p == 0 ? "1/9" : "8/9", divers), 4, 2 * c + p, Qt::AlignCenter);
      grille->addWidget(e, 5, 2 * c + p);
      // Leaving an edit only checks the rate; nothing is written until Enregistrer. Here p == 1
      // stands for the 8/9 part and c == 0 for the previous exercise, the two things the limit
      // check needs to know.
      connect(e, &QLineEdit::editingFinished, this, [this, e, p, c] { ts_qt::Executer([&] { ControlerTaux(e, p == 1, c == 0); }); });
    }
  }
  lDivers->addWidget(divers);
  BitBtnTauxDefaut = new QPushButton(QString::fromUtf8("Rétablir les taux par défaut"), pageDivers);
  BitBtnTauxDefaut->setObjectName("BitBtnTauxDefaut");
  BitBtnTauxDefaut->setAutoDefault(false);
  lDivers->addWidget(BitBtnTauxDefaut, 0, Qt::AlignLeft);
  PageControl->addTab(pageDivers, "Divers");

  // The firm's roots are only put into the memo; the dossier's own value is not written until
  // Enregistrer runs, when the window closes.
  connect(BitBtnCptDefaut, &QPushButton::clicked, this, [this] {
    ts_qt::Executer([this] {
      for (TGroupBoxChoixCptORI* g : Comptes) g->RetablirCptDefaut();
      MemoRacineCharges->setPlainText(QString::fromStdString(LireValeurCabinetTexte("PEC_PARAM", "PEC_RAC_CHG")));
    });
  });
  // The stored rates are restored first and the edits filled afterwards, because AfficherTaux
  // reads the columns back from storage. In the opposite order the edits would go on showing the
  // old rates.
  connect(BitBtnTauxDefaut, &QPushButton::clicked, this, [this] {
    ts_qt::Executer([this] {
      RetablirTauxCabinetPEC(FSuffixes[0], FSuffixes[1]);
      AfficherTaux();
    });
  });
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  // Despite the mrCancel result, closing with this button goes through done below and saves; it
  // does not discard the entries.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(PageControl);
  principal->addWidget(BitBtnFermer, 0, Qt::AlignRight);
  GestionClavier = new TGestionClavier(this);
  GestionClavier->Entree = true;
  ApresCreation();
}

int TFormPECP_Parametrage::ShowModal() { return ExecuterModal(*this); }

void TFormPECP_Parametrage::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ts_qt::Executer([this] { Preparer(); });
}

// Reads both columns from storage through FSuffixes, so Preparer must have set the suffixes first.
// Rates typed but not yet saved are overwritten.
void TFormPECP_Parametrage::AfficherTaux() {
  for (int c = 0; c < 2; ++c) {
    const TColonnePEC t = LireColonnePEC(FSuffixes[c]);
    EditMonnaieTx19[c]->SetMontant(t.Taux19);
    EditMonnaieTx89[c]->SetMontant(t.Taux89);
  }
}

// Loads everything shown. FChargement stays true throughout so that setting a radio button is not
// taken for a user's choice and written back.
void TFormPECP_Parametrage::Preparer() {
  FChargement = true;
  PreparerTauxPEC();
  for (TGroupBoxChoixCptORI* g : Comptes) g->Charger();
  // The suffixes select the stored columns of the two exercises. They have to be known before any
  // LireColonnePEC, and the radio handlers, the rate reset and Enregistrer rely on them
  // afterwards.
  const TSuffixesColonnes s = SuffixesDeuxColonnesORI();
  FSuffixes[0] = s.Precedent;
  FSuffixes[1] = s.EnCours;
  const int32_t y = AnneeParamPEC(FinExercice());
  const bool apres = RevisionApresFinExercice();
  LabelAnneeEnCours->setText(QString::number(apres ? y + 1 : y));
  // After the exercise end the two columns move on by one year, and the previous one is the
  // exercise just ended, so it always exists. Before it, the previous column needs an exercise
  // N-1. With an exercise ending in 2024 the labels read 2024 and 2025 after the end, 2023 and
  // 2024 otherwise.
  const bool precedent = apres || FinExerciceNMoins(1) != 0;
  if (apres)
    LabelAnneePrecedent->setText(QString::number(y));
  else if (precedent)
    LabelAnneePrecedent->setText(QString::number(AnneeParamPEC(FinExerciceNMoins(1))));
  else
    LabelAnneePrecedent->clear();
  // Only the abatement and discharge groups are children of this column widget; the rate edits
  // belong to the enclosing box and are not affected.
  for (QGroupBox* g : GroupesPrecedent[0]->findChildren<QGroupBox*>()) g->setEnabled(precedent);
  for (int c = 0; c < 2; ++c) {
    const TColonnePEC t = LireColonnePEC(FSuffixes[c]);
    for (QButtonGroup* g : {DBRadioGroupAbat[c], DBRadioGroupModeLib[c]}) {
      const int code = g == DBRadioGroupAbat[c] ? t.CodeAbattement : t.ModeLiberatoire;
      // A stored code without a button, that is outside 0 to 3, gives a null pointer and is passed
      // over, leaving the group as it was.
      if (QAbstractButton* b = g->button(code)) b->setChecked(true);
    }
  }
  AfficherTaux();
  // The label shows the firm's roots for reference, while the memo holds the dossier's own, the
  // only ones edited.
  StaticTextRacineCharges->setText(QString::fromStdString(LireValeurCabinetTexte("PEC_PARAM", "PEC_RAC_CHG")));
  MemoRacineCharges->setPlainText(QString::fromStdString(LireValeurDossierTexte("PEC_PARAM", "PEC_RAC_CHG")));
  FChargement = false;
}

// Returns true when there is nothing to report, which includes an empty edit, as no rate is then
// checked. Otherwise it shows the message and gives the edit the focus again, leaving the typed
// value in place.
bool TFormPECP_Parametrage::ControlerTaux(TEditMonnaie* Edit, bool Part89, bool Precedent) {
  const std::optional<Currency> t = TauxSaisiPEC(*Edit);
  const std::string message = t ? ControleTauxPEC(Part89, Precedent, *t) : std::string();
  if (message.empty()) return true;
  KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
  Edit->setFocus();
  return false;
}

bool TFormPECP_Parametrage::eventFilter(QObject* Objet, QEvent* Event) {
  // The roots take digits, ".", Backspace and Enter only.
  if (Objet == MemoRacineCharges && Event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    // The arrows, Delete and Tab pass too. The test looks at the key alone and not at modifiers,
    // so Ctrl+V is dropped just like a plain V.
    const bool permise = (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Period || k == Qt::Key_Backspace || k == Qt::Key_Return ||
                         k == Qt::Key_Enter || k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down ||
                         k == Qt::Key_Delete || k == Qt::Key_Tab;
    // Returning true ends the event here: neither the memo nor the base class receives the key.
    if (!permise) return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormPECP_Parametrage::Enregistrer() {
  // A rate above 100 % was reported when its edit was left; the reviewer who keeps it has it saved.
  const std::string racines = KELMemo::Formater(MemoRacineCharges->toPlainText().toStdString());
  // The roots are checked before the first write, so an exception thrown by the check leaves the
  // accounts, roots and rates as they were stored.
  ControlerListeRacines(racines, "Racines des comptes de charges");
  // The saving work.
  SousAttenteTaxes("Attente", [&] {
    for (TGroupBoxChoixCptORI* g : Comptes) g->Enregistrer();
    EcrireValeurDossierTexte("PEC_PARAM", "PEC_RAC_CHG", racines);
    // A rate left as shown is not written back: the edits round what the dossier may hold.
    for (int c = 0; c < 2; ++c)
      EnregistrerTauxPEC(FSuffixes[c], TauxSaisiPEC(*EditMonnaieTx19[c]), TauxSaisiPEC(*EditMonnaieTx89[c]),
                         EditMonnaieTx19[c]->MontantChange(), EditMonnaieTx89[c]->MontantChange());
    // The roots are read back instead of reusing the local text, so this step has to follow the
    // write above. Line breaks become semicolons: "631" and "633" on two lines are passed on as
    // "631;633".
    MAJEntrerTable(ReferenceEcrPEC, StringReplace(KELMemo::Formater(LireValeurDossierTexte("PEC_PARAM", "PEC_RAC_CHG")), "\r\n", ";",
                                                  rfReplaceAll));
  });
}

// Saves before closing, whatever the result code. ecrit becomes true only once Enregistrer has run
// to its end; if it stops short, the window stays open with the entries still in it.
void TFormPECP_Parametrage::done(int Resultat) {
  bool ecrit = false;
  ts_qt::Executer([&] {
    Enregistrer();
    ecrit = true;
  });
  if (!ecrit) return;
  TFicheBDD::done(Resultat);
}

}  // namespace kel
