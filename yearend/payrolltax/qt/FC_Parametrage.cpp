/*
 * Builds and runs the settings window for continuing training, with one tab for accounts and
 * account roots and one for rates, VAT handling, abatement and payment mode. The constructor lays
 * out the widgets and connects them, and showEvent then finds the two column suffixes and fills
 * the widgets from the stored values. Radio choices are written as soon as they are clicked, while
 * accounts, roots and rates wait for done, which saves them whatever result it is given. The
 * suffixes SufPrecedent and SufEnCours are shared state: they complete the column names used for
 * reading and writing, so showEvent must set them before any of those run.
 */
#include "yearend/payrolltax/qt/FC_Parametrage.h"

#include "yearend/payrolltax/qt/AttenteTaxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounting/ValeursRevision.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/SaisieMontant.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/payrolltax/training/FormationContinue.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

int32_t AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

// Index i here belongs to Comptes[i], noms[i] and titres[i] in the constructor. The four lists
// must stay in the same order, or an account box would be tied to another account's column.
const char* const ColonnesComptes[7] = {"FCP_CHG_TP",   "FCP_CHG_PAY_TP", "FCP_CHG_AUT_ORG", "FCP_CHG_PAY_AUT_ORG",
                                        "FCP_CPT_TVA",  "FCP_CHG_ICON",   "FCP_BIL_ICON"};

}  // namespace

TFormFC_Parametrage::TFormFC_Parametrage(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormFC_Parametrage");
  setWindowTitle(QString::fromUtf8("Paramétrage de la formation continue"));
  auto* principal = new QVBoxLayout(this);
  auto* onglets = new QTabWidget(this);
  principal->addWidget(onglets);

  auto* pageComptes = new QWidget(onglets);
  auto* lc = new QVBoxLayout(pageComptes);
  const char* noms[7] = {"GroupBoxChoixCptChTP",  "GroupBoxChoixCptBilTP", "GroupBoxChoixCptChAutOrg", "GroupBoxChoixCptBilAutOrg",
                         "GroupBoxChoixCptTVA",   "GroupBoxChoixCptChInc", "GroupBoxChoixCptBilInc"};
  const char* titres[7] = {"Compte de charges ", "Compte de charges à payer ", "Compte de charges ", "Compte de charges à payer ",
                           "Compte de TVA", "Compte de charges ", "Compte de bilan "};
  // Each pair is a half-open range of indexes into Comptes: {0, 2} takes boxes 0 and 1, {2, 5}
  // takes 2 to 4, {5, 7} takes 5 and 6. Together the ranges must cover 0 to 6 without a gap, since
  // showEvent and done go through the whole array and call each box.
  const std::pair<const char*, std::pair<int, int>> groupes[3] = {{"Trésor public ", {0, 2}}, {"Autres organismes ", {2, 5}},
                                                                  {"Inconnu ", {5, 7}}};
  for (const auto& [titre, bornes] : groupes) {
    auto* g = new QGroupBox(QString::fromUtf8(titre), pageComptes);
    auto* lg = new QVBoxLayout(g);
    for (int i = bornes.first; i < bornes.second; ++i) {
      Comptes[i] = new TGroupBoxChoixCptORI(titres[i], "FC_PARAM", ColonnesComptes[i], g);
      Comptes[i]->setObjectName(noms[i]);
      lg->addWidget(Comptes[i]);
    }
    lc->addWidget(g);
  }
  BitBtnCptDefaut = new QPushButton(QString::fromUtf8("Rétablir les comptes par défaut"), pageComptes);
  BitBtnCptDefaut->setObjectName("BitBtnCptDefaut");
  lc->addWidget(BitBtnCptDefaut);
  auto* racines = new QGroupBox(QString::fromUtf8("Racines des comptes de charges "), pageComptes);
  auto* lr = new QHBoxLayout(racines);
  StaticTextRacineCharges = new QLabel(racines);
  StaticTextRacineCharges->setObjectName("StaticTextRacineCharges");
  MemoRacineCharges = new QPlainTextEdit(racines);
  MemoRacineCharges->setObjectName("MemoRacineCharges");
  // Key presses in the memo pass through eventFilter first, which limits what can be typed.
  MemoRacineCharges->installEventFilter(this);
  lr->addWidget(StaticTextRacineCharges);
  lr->addWidget(MemoRacineCharges);
  lc->addWidget(racines);
  onglets->addTab(pageComptes, "Comptes");

  auto* pageDivers = new QWidget(onglets);
  auto* ld = new QVBoxLayout(pageDivers);
  GroupBoxTauxPrecedent = new QGroupBox(QString::fromUtf8("Taux de la formation continue "), pageDivers);
  auto* lt = new QGridLayout(GroupBoxTauxPrecedent);
  const auto taux = [&](const char* Nom) {
    auto* e = new TEditMonnaie(GroupBoxTauxPrecedent);
    e->setObjectName(Nom);
    e->QuatreDecimales = true;
    e->GestionVide = true;
    return e;
  };
  LabelAnPrecedent = new QLabel(GroupBoxTauxPrecedent);
  LabelAnEnCours = new QLabel(GroupBoxTauxPrecedent);
  EditMonnaieTxFCP_Precedent = taux("EditMonnaieTxFCP_Precedent");
  EditMonnaieTxCIF_Precedent = taux("EditMonnaieTxCIF_Precedent");
  EditMonnaieTxTVA_Precedent = taux("EditMonnaieTxTVA_Precedent");
  EditMonnaieTxFCP_EnCours = taux("EditMonnaieTxFCP_EnCours");
  EditMonnaieTxCIF_EnCours = taux("EditMonnaieTxCIF_EnCours");
  EditMonnaieTxTVA_EnCours = taux("EditMonnaieTxTVA_EnCours");
  lt->addWidget(new QLabel("FCP", GroupBoxTauxPrecedent), 1, 0);
  lt->addWidget(new QLabel("CPF", GroupBoxTauxPrecedent), 2, 0);
  lt->addWidget(new QLabel("TVA", GroupBoxTauxPrecedent), 3, 0);
  lt->addWidget(LabelAnPrecedent, 0, 1);
  lt->addWidget(LabelAnEnCours, 0, 3);
  // From here on the six rates are handled by index, in the order of EditsTaux: three for the
  // previous column, then three for the current one.
  const std::array<TEditMonnaie*, 6> edits = EditsTaux();
  // Each rate followed by its "%".
  for (int i = 0; i < 6; ++i) {
    // i % 3 gives the row and i / 3 the column pair, with row 0 kept for the year labels. For i =
    // 4, the current CPF rate, the edit goes to row 2, column 3 and its "%" to row 2, column 4.
    lt->addWidget(edits[i], 1 + i % 3, 1 + 2 * (i / 3));
    lt->addWidget(new QLabel("%", GroupBoxTauxPrecedent), 1 + i % 3, 2 + 2 * (i / 3));
  }
  ld->addWidget(GroupBoxTauxPrecedent);
  BitBtnTauxDefaut = new QPushButton(QString::fromUtf8("Rétablir les taux par défaut"), pageDivers);
  BitBtnTauxDefaut->setObjectName("BitBtnTauxDefaut");
  ld->addWidget(BitBtnTauxDefaut);
  // Button ids run from 0 in the order of Items, and the id is the very value written on a click
  // and looked up on loading. Reordering the captions or inserting one in the middle would change
  // the meaning of values already stored. Parent must already have a layout, because the new group
  // is added to it.
  const auto radio = [&](QWidget* Parent, const char* Titre, const char* Nom, std::initializer_list<const char*> Items) {
    auto* g = new QGroupBox(QString::fromUtf8(Titre), Parent);
    auto* l = new QHBoxLayout(g);
    auto* b = new QButtonGroup(g);
    b->setObjectName(Nom);
    int id = 0;
    for (const char* i : Items) {
      auto* r = new QRadioButton(QString::fromUtf8(i), g);
      r->setObjectName(QString(Nom) + QString::number(id));
      b->addButton(r, id++);
      l->addWidget(r);
    }
    Parent->layout()->addWidget(g);
    return b;
  };
  RadioGroupGestionTVAFCP = radio(pageDivers, "Gestion de la TVA \"Autres organismes\"  FCP", "RadioGroupGestionTVAFCP", {"Non", "Oui"});
  RadioGroupGestionTVACIF = radio(pageDivers, "Gestion de la TVA \"Autres organismes\" CPF", "RadioGroupGestionTVACIF", {"Non", "Oui"});
  GroupBoxPrecedent = new QGroupBox(pageDivers);
  // The layout is installed on the group box before radio is called with it, since radio
  // dereferences Parent->layout().
  new QVBoxLayout(GroupBoxPrecedent);
  auto* groupeEnCours = new QGroupBox(pageDivers);
  new QVBoxLayout(groupeEnCours);
  LabelAnneePrecedent = new QLabel(GroupBoxPrecedent);
  GroupBoxPrecedent->layout()->addWidget(LabelAnneePrecedent);
  LabelAnneeEnCours = new QLabel(groupeEnCours);
  groupeEnCours->layout()->addWidget(LabelAnneeEnCours);
  DBRadioGroupAbatPrecedent = radio(GroupBoxPrecedent, "Abattement ", "DBRadioGroupAbatPrecedent", {"Aucun", "25 %", "50 %", "75 %"});
  DBRadioGroupModeLibPrecedent = radio(GroupBoxPrecedent, "Mode libératoire ", "DBRadioGroupModeLibPrecedent",
                                       {"Trésor public", "Autres organismes", "Inconnu"});
  DBRadioGroupAbatEnCours = radio(groupeEnCours, "Abattement ", "DBRadioGroupAbatEnCours", {"Aucun", "25 %", "50 %", "75 %"});
  DBRadioGroupModeLibEnCours =
      radio(groupeEnCours, "Mode libératoire ", "DBRadioGroupModeLibEnCours", {"Trésor public", "Autres organismes", "Inconnu"});
  auto* annees = new QHBoxLayout;
  annees->addWidget(GroupBoxPrecedent);
  annees->addWidget(groupeEnCours);
  ld->addLayout(annees);
  onglets->addTab(pageDivers, "Divers");

  BitBtnAnnuler = new QPushButton("&Fermer", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);

  // The id is the stored choice, 0 for "Non" and 1 for "Oui". The first argument selects the
  // contribution, false for FCP and true for CPF, as in the ChoixTVAFC calls of showEvent.
  // idClicked comes from a click on a button, not from setChecked, so loading the window writes
  // nothing back.
  connect(RadioGroupGestionTVAFCP, &QButtonGroup::idClicked, this, [](int Id) { ExecuterActionAvertie([Id] { EcrireChoixTVAFC(false, Id); }); });
  connect(RadioGroupGestionTVACIF, &QButtonGroup::idClicked, this, [](int Id) { ExecuterActionAvertie([Id] { EcrireChoixTVAFC(true, Id); }); });
  // The suffix is picked when the click happens, not when the connection is made, because both
  // suffixes are still empty during construction. Base is kept as a bare pointer, which holds
  // because the callers pass string literals.
  const auto code = [this](QButtonGroup* G, const char* Base, bool EnCours) {
    connect(G, &QButtonGroup::idClicked, this, [this, Base, EnCours](int Id) {
      ExecuterActionAvertie([&] { EcrireCodeFC(Base + (EnCours ? SufEnCours : SufPrecedent), Id); });
    });
  };
  code(DBRadioGroupAbatPrecedent, "FCP_ABAT_N", false);
  code(DBRadioGroupAbatEnCours, "FCP_ABAT_N", true);
  code(DBRadioGroupModeLibPrecedent, "FCP_LIB_N", false);
  code(DBRadioGroupModeLibEnCours, "FCP_LIB_N", true);
  for (TEditMonnaie* e : edits) {
    // An empty rate is checked as zero. The rule is chosen by the edit's object name, so renaming
    // an edit also changes what ControlerTauxFC receives. A non-empty answer is shown as
    // information and the focus returns to the edit; the entered value is left in place.
    const auto controle = [e](Currency Taux) {
      const std::string m = ControlerTauxFC(e->objectName().toStdString(), Taux == MontantVide ? Currency() : Taux);
      if (m.empty()) return;
      KelMessageDlg::Afficher(m, mtInformation, mbOKSeul);
      e->setFocus();
    };
    // The current year's CPF rate is checked on each change, the others on leaving their edit.
    if (e == EditMonnaieTxCIF_EnCours)
      connect(e, &QLineEdit::textEdited, this, [e, controle] { controle(e->MontantEnCoursSaisie()); });
    else
      connect(e, &QLineEdit::editingFinished, this, [e, controle] { controle(e->Montant()); });
  }
  connect(BitBtnCptDefaut, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      for (TGroupBoxChoixCptORI* c : Comptes) c->RetablirCptDefaut();
      // The memo takes the practice-level roots here, but they reach the dossier only when done
      // saves the memo.
      MemoRacineCharges->setPlainText(QString::fromStdString(LireValeurCabinetTexte("FC_PARAM", "FCP_RAC_CHG")));
    });
  });
  connect(BitBtnTauxDefaut, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      // The defaults are restored in storage for both columns first, then read back into the
      // edits, so anything typed but not yet saved in the rates is replaced.
      RetablirTauxDefautFC({SufPrecedent, SufEnCours});
      ChargerTaux();
    });
  });
  // Despite the mrCancel result this saves the settings, as done does not look at the result
  // before writing.
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

int TFormFC_Parametrage::ShowModal() { return ExecuterModal(*this); }

// This order is matched index by index by ColonnesTaux; change both together, or a rate would be
// loaded from and saved to another rate's column.
std::array<TEditMonnaie*, 6> TFormFC_Parametrage::EditsTaux() const {
  return {EditMonnaieTxFCP_Precedent, EditMonnaieTxCIF_Precedent, EditMonnaieTxTVA_Precedent,
          EditMonnaieTxFCP_EnCours,   EditMonnaieTxCIF_EnCours,   EditMonnaieTxTVA_EnCours};
}

std::array<std::string, 6> TFormFC_Parametrage::ColonnesTaux() const {
  return {"FCP_TX_N" + SufPrecedent, "FCP_CIF_N" + SufPrecedent, "FCP_TX_TVA_N" + SufPrecedent,
          "FCP_TX_N" + SufEnCours,   "FCP_CIF_N" + SufEnCours,   "FCP_TX_TVA_N" + SufEnCours};
}

void TFormFC_Parametrage::ChargerTaux() {
  const std::array<TEditMonnaie*, 6> edits = EditsTaux();
  const std::array<std::string, 6> colonnes = ColonnesTaux();
  for (int i = 0; i < 6; ++i) {
    // Signals are held back while the amount is set, so loading does not trigger the handlers
    // connected to the edit. A rate with no stored value is shown as empty, not as zero.
    QSignalBlocker bloque(edits[i]);
    edits[i]->SetMontant(LireTauxFC(colonnes[i]).value_or(MontantVide));
  }
}

void TFormFC_Parametrage::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionAvertie([this] {
    // Runs before the reads below, which rely on the settings being there.
    AssurerLigneParamFC();
    for (TGroupBoxChoixCptORI* c : Comptes) c->Charger();
    const TSuffixesColonnes s = SuffixesDeuxColonnesORI();
    SufPrecedent = s.Precedent;
    SufEnCours = s.EnCours;
    const int32_t yf = AnneeDe(FinExercice());
    const bool apres = RevisionApresFinExercice();
    const TDateTime finNm1 = FinExerciceNMoins(1);
    // With a financial year ending in 2023, a revision after the year end gives the columns 2023
    // and 2024, and otherwise 2022 and 2023 when the prior year ended in 2022. If there is no
    // prior year end (0) and the revision is not after the year end, the previous column has no
    // year: its labels stay blank and its inputs are disabled, which also makes done skip its
    // rates.
    const bool precedent = apres || finNm1 != 0;
    const QString anPrec = precedent ? QString::number(apres ? yf : AnneeDe(finNm1)) : QString();
    const QString anCours = QString::number(apres ? yf + 1 : yf);
    LabelAnPrecedent->setText(anPrec);
    LabelAnneePrecedent->setText(anPrec);
    LabelAnEnCours->setText(anCours);
    LabelAnneeEnCours->setText(anCours);
    for (TEditMonnaie* e : {EditMonnaieTxFCP_Precedent, EditMonnaieTxCIF_Precedent, EditMonnaieTxTVA_Precedent}) e->setEnabled(precedent);
    GroupBoxPrecedent->setEnabled(precedent);
    const TParamColonneFC p = LireParamColonneFC(SufPrecedent), c = LireParamColonneFC(SufEnCours);
    // Checks the button carrying the stored code. When no button has that id, the current
    // selection is cleared, so that a choice from an earlier showing does not remain. An exclusive
    // group refuses to uncheck its selected button, hence the brief switch to non-exclusive.
    const auto choisir = [](QButtonGroup* G, int Id) {
      QSignalBlocker bloque(G);
      if (G->button(Id) != nullptr) {
        G->button(Id)->setChecked(true);
      } else if (G->checkedButton() != nullptr) {
        G->setExclusive(false);
        G->checkedButton()->setChecked(false);
        G->setExclusive(true);
      }
    };
    choisir(DBRadioGroupAbatPrecedent, p.CodeAbattement);
    choisir(DBRadioGroupAbatEnCours, c.CodeAbattement);
    choisir(DBRadioGroupModeLibPrecedent, p.ModeLiberatoire);
    choisir(DBRadioGroupModeLibEnCours, c.ModeLiberatoire);
    ChargerTaux();
    // The label shows the practice-level roots for reference, beside the memo holding the
    // dossier's own.
    StaticTextRacineCharges->setText(QString::fromStdString(LireValeurCabinetTexte("FC_PARAM", "FCP_RAC_CHG")));
    MemoRacineCharges->setPlainText(QString::fromStdString(KELMemo::Formater(LireValeurDossierTexte("FC_PARAM", "FCP_RAC_CHG"))));
    choisir(RadioGroupGestionTVAFCP, ChoixTVAFC(false));
    choisir(RadioGroupGestionTVACIF, ChoixTVAFC(true));
    Comptes[0]->setFocus();
  });
}

bool TFormFC_Parametrage::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == MemoRacineCharges && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    const QString t = k->text();
    // Lets through digits, the dot, line breaks, deletion and the arrow keys. Keys without text,
    // such as Shift alone, pass too. Typing "6" or "." works, while a letter or a space is
    // swallowed by returning true.
    const bool permis = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                        k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
                        k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || t.isEmpty() ||
                        (t.size() == 1 && (t[0].isDigit() || t[0] == '.'));
    if (!permis) return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormFC_Parametrage::done(int Resultat) {
  // The settings are saved under the wait window.
  const bool ok = ExecuterActionAvertie([this] { SousAttenteTaxes("Attente", [this] {
    // The memo's plain text separates lines with "\n", whereas the roots are compared and stored
    // with "\r\n": "631\n633" becomes "631\r\n633".
    const std::string racines = StringReplace(MemoRacineCharges->toPlainText().toStdString(), "\n", "\r\n", rfReplaceAll);
    // Roots equal to the practice-level list, outer blanks aside, are not checked again. The check
    // stands ahead of the writes below, so an exception raised here leaves them undone.
    if (Trim(racines) != Trim(LireValeurCabinetTexte("FC_PARAM", "FCP_RAC_CHG"))) ControlerListeRacines(Trim(racines), "FCP_RAC_CHG");
    for (TGroupBoxChoixCptORI* c : Comptes) c->Enregistrer();
    EcrireValeurDossierTexte("FC_PARAM", "FCP_RAC_CHG", racines);
    const std::array<TEditMonnaie*, 6> edits = EditsTaux();
    const std::array<std::string, 6> colonnes = ColonnesTaux();
    for (int i = 0; i < 6; ++i) {
      if (!edits[i]->isEnabled()) continue;
      edits[i]->Valider();
      // A rate left as shown is not written back: the edits round what the dossier may hold.
      if (!edits[i]->MontantChange()) continue;
      const Currency m = edits[i]->Montant();
      // An emptied rate is stored as no value, the counterpart of ChargerTaux showing a missing
      // value as empty; a typed zero stays a zero.
      EcrireTauxFC(colonnes[i], m == MontantVide ? std::nullopt : std::optional<Currency>(m));
    }
    // The list is read back after being written above, so the table update works on the saved
    // roots. "\r\n" has to be replaced before the single characters, otherwise each line break
    // would give two separators: "631\r\n633" must become "631;633", not "631;;633".
    std::string liste = KELMemo::Formater(LireValeurDossierTexte("FC_PARAM", "FCP_RAC_CHG"));
    liste = StringReplace(StringReplace(StringReplace(liste, "\r\n", ";", rfReplaceAll), "\n", ";", rfReplaceAll), "\r", ";", rfReplaceAll);
    MAJEntrerTable(ReferenceFC, liste);
    // Called for both columns at each save, even when no rate or VAT choice has changed.
    ViderTVASaisieFC({SufPrecedent, SufEnCours});
  }); });
  // If saving failed, the base class is not called, so the window stays open with what was
  // entered.
  if (!ok) return;
  TFicheBDD::done(Resultat);
}

}  // namespace kel
