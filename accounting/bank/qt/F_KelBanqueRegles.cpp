// The split rule windows (see F_KelBanqueRegles.h).
#include "accounting/bank/qt/F_KelBanqueRegles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "accounting/bank/qt/OutilsBanqueQt.h"

namespace kel {

namespace {

// These texts are both the list entries and the values stored in the rules' ZoneRecherche.
// Changing one would make rules saved with the old text fall back to the first entry when
// reloaded.
const char* const ZoneLibelle = "Libellé";
const char* const ZoneComplementaire = "Libellé complémentaire";

QString Q(const std::string& T) { return QString::fromStdString(T); }
std::string S(const QString& T) { return T.toStdString(); }

void RemplirZones(QComboBox* C) { C->addItems({ZoneLibelle, ZoneComplementaire}); }
// The order is tied to SeparateurItem and ItemSeparateur, which translate by position: 0 for comma
// or point, 1 comma, 2 point, 3 space. An entry added or moved here must be changed in both.
void RemplirSeparateurs(QComboBox* C) { C->addItems({"Virgule ou point", "Virgule", "Point", "Espace"}); }
// Any text other than the complementary zone selects the first entry, including an empty or
// unknown one.
void ChoisirZone(QComboBox* C, const std::string& Zone) { C->setCurrentIndex(Zone == ZoneComplementaire ? 1 : 0); }

// Disabling also erases the field, so a keyword the rule does not use comes back empty from
// Parametres even if SetParametres had filled it before.
void Griser(QLineEdit* Edit, bool Actif) {
  Edit->setEnabled(Actif);
  if (!Actif) Edit->clear();
  Edit->setStyleSheet(Actif ? "background: white;" : "background: #c0c0c0;");
}

}  // namespace

// The empty string stands for "comma or point" and is also returned for any index outside 1 to 3,
// such as the -1 of a list without selection.
std::string SeparateurItem(int Item) {
  switch (Item) {
    case 1: return ",";
    case 2: return ".";
    case 3: return " ";
    default: return "";
  }
}

// Inverse of SeparateurItem: "." gives 2, which gives "." again. An unknown separator is shown as
// "comma or point".
int ItemSeparateur(const std::string& Separateur) {
  if (Separateur == ",") return 1;
  if (Separateur == ".") return 2;
  if (Separateur == " ") return 3;
  return 0;
}

// Returns the chosen code, or an empty string when no dossier is open, the user cancels or the
// list is empty. Callers take the empty string as "keep the current account".
std::string ChoisirCompteNonCollectif(const std::string& Depart, bool AvecIgnorer) {
  if (!DossierOuvert()) return "";
  TMemTable comptes;
  comptes.FieldDefs().Add("CPT_CODE", ftString, 13);
  comptes.FieldDefs().Add("CPT_LIB", ftString, 100);
  comptes.Open();
  // Adds one row to the list; shared by the ignore entry and the accounts read from the chart.
  const auto ligne = [&](const std::string& Code, const std::string& Lib) {
    comptes.Append();
    comptes.FieldByName("CPT_CODE").SetAsString(Code);
    comptes.FieldByName("CPT_LIB").SetAsString(Lib);
    comptes.Post();
  };
  // This pseudo-account is added before the real ones and returned like any other code, so a
  // caller asking for it must recognise "#IGNORER" and not treat it as an account.
  if (AvecIgnorer) ligne("#IGNORER", "Ignorer la ligne");
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = FALSE ORDER BY CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) ligne(q->FieldByName("CPT_CODE").AsString(), q->FieldByName("CPT_LIB").AsString());
  comptes.FieldByName("CPT_CODE").SetDisplayLabel("Code");
  comptes.FieldByName("CPT_LIB").SetDisplayLabel("Libellé");
  // The chosen code is read from the table's current row, which is why an empty table is excluded
  // here.
  if (!ChoisirEnregListe(comptes, {"Sélectionner un compte", "N° Compte", "CPT_CODE", ecUpperCase, 13, Depart}) || comptes.IsEmpty())
    return "";
  return comptes.FieldByName("CPT_CODE").AsString();
}

// ---- Commission and gross ------------------------------------------------------------------------------

TFormKelBanqueRegles::TFormKelBanqueRegles(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormKelBanqueRegles");
  setWindowTitle("Paramétrage des règles");
  auto* g = new QGridLayout;
  EditMotCleC = new QLineEdit(this);
  EditMotCleB = new QLineEdit(this);
  ComboBoxZoneRecherche = new QComboBox(this);
  RemplirZones(ComboBoxZoneRecherche);
  EditLibelle = new QLineEdit(this);
  EditCompte = new TEditCompte(this);
  EditCompte->SetCptExistant(true);
  EditCompte->SetAffListeDeroulante(true);
  EditCompteSansDos = new QLineEdit(this);
  ButtonSelectCompte = new QPushButton("...", this);
  ComboBoxSeparateur = new QComboBox(this);
  RemplirSeparateurs(ComboBoxSeparateur);
  RTFLabelExplication = new QLabel(this);
  RTFLabelExplication->setWordWrap(true);
  // Grid row counter: the last widget of each row advances it with l++, and the others use l
  // unchanged. A widget added to a row must keep that pattern or the rows below shift.
  int l = 0;
  g->addWidget(RTFLabelExplication, l++, 0, 1, 3);
  g->addWidget(new QLabel("Mot clé commission", this), l, 0);
  g->addWidget(EditMotCleC, l++, 1, 1, 2);
  g->addWidget(new QLabel("Mot clé brut", this), l, 0);
  g->addWidget(EditMotCleB, l++, 1, 1, 2);
  g->addWidget(new QLabel("Zone de recherche", this), l, 0);
  g->addWidget(ComboBoxZoneRecherche, l++, 1, 1, 2);
  g->addWidget(new QLabel("Libellé de la ligne créée pour la commission (vide = reprise lib.relevé)", this), l, 0);
  g->addWidget(EditLibelle, l++, 1, 1, 2);
  g->addWidget(new QLabel("Compte", this), l, 0);
  // Both account fields share this cell. AfficherFeuille shows the chart-aware one when a dossier
  // is open and the plain one otherwise.
  g->addWidget(EditCompte, l, 1);
  g->addWidget(EditCompteSansDos, l, 1);
  g->addWidget(ButtonSelectCompte, l++, 2);
  g->addWidget(new QLabel("Séparateur", this), l, 0);
  g->addWidget(ComboBoxSeparateur, l++, 1, 1, 2);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  // RangeeBoutons must run before the connections below, because it supplies the two button
  // pointers they use.
  v->addLayout(RangeeBoutons(this, "&OK", "A&nnuler", BitBtnOK, BitBtnAnnuler));
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(ButtonSelectCompte, &QPushButton::clicked, this, [this] { SelectionnerCompte(EditCompte); });
}

// Parametres and SetParametres both go through this choice, so they use the field that is visible.
// It is decided at each call: opening or closing a dossier between the two calls would switch
// fields and lose sight of the account entered.
QLineEdit* TFormKelBanqueRegles::EditCompteUtilise() const { return DossierOuvert() ? EditCompte : EditCompteSansDos; }

void TFormKelBanqueRegles::SelectionnerCompte(QLineEdit* Edit) {
  // The accounts come from the open dossier, so without one the button does nothing and the code
  // is typed by hand.
  if (!DossierOuvert()) return;
  const std::string code = ChoisirCompteNonCollectif();
  if (!code.empty()) Edit->setText(Q(code));
}

// Adapts the window to one rule, runs it modally and returns true when it closed with mrOk. The
// caller loads existing values with SetParametres beforehand and reads the result with Parametres
// afterwards; the fields keep their contents after closing.
bool TFormKelBanqueRegles::AfficherFeuille(TRegles Regle) {
  // Stored before the window runs because done passes it to the check of the entered parameters.
  Fregle = Regle;
  std::string explication;
  switch (Regle) {
    case re1:
      explication = "Si un montant est trouvé dans la zone de recherche après le \"Mot clé commission\" :\r\n  Une première ligne "
                    "sera créée avec les paramètres d'intégration et la différence entre le montant du relevé et le montant "
                    "trouvé. \r\n  Une deuxième ligne sera créée avec le montant trouvé, le libellé et le compte précisés "
                    "ci-dessous.";
      // This rule searches for the commission alone and deduces the other line by difference, so
      // the gross keyword is disabled and erased.
      Griser(EditMotCleC, true);
      Griser(EditMotCleB, false);
      break;
    case re2:
      explication = "Si des montants sont trouvés dans la zone de recherche après les \"Mot clé commission\" et \" mot clé "
                    "brut\":\r\n  Une première ligne sera créée avec les paramètres d'intégration et le montant trouvé après le "
                    "\"Mot clé brut\".\r\n  Une deuxième ligne sera créée avec le montant trouvé aprés le \"Mot clé "
                    "commission\", le libellé et le compte précisés ci-dessous.";
      // Both amounts are read from the text, so both keywords are needed.
      Griser(EditMotCleC, true);
      Griser(EditMotCleB, true);
      break;
    case re3:
      explication = "Si un montant est trouvé dans la zone de recherche après le \"Mot clé brut\" :\r\n  Une première ligne "
                    "sera créée avec les paramètres d'intégration et le montant trouvé après le \"Mot clé brut\". \r\n  Une "
                    "deuxième ligne sera créée avec la différence entre le montant du relevé et le montant trouvé, le libellé "
                    "et le compte précisés ci-dessous.";
      // Mirror case of re1: the gross amount is searched for and the commission is the difference.
      Griser(EditMotCleB, true);
      Griser(EditMotCleC, false);
      break;
    default: break;
  }
  // The sentence on the rate is appended to whichever rule text was chosen, so it is kept in one
  // place. It is display text, and the class itself does not compute the rate.
  RTFLabelExplication->setText(
      Q(explication + "\r\n" + "  La ventilation sera effectuée uniquement si le taux de commission ne dépasse pas 5% du montant brut."));
  EditCompte->setVisible(DossierOuvert());
  EditCompteSansDos->setVisible(!DossierOuvert());
  return ExecuterModal(*this) == mrOk;
}

// The free texts pass through EncoderPointVirgule here and through DecoderPointVirgule in
// SetParametres. The two must stay paired, field by field, or a rule would change each time it is
// opened and saved. Zone, account and separator are taken without encoding.
TParamRegle TFormKelBanqueRegles::Parametres() const {
  TParamRegle p;
  p.MotCleC = EncoderPointVirgule(S(EditMotCleC->text()));
  p.MotCleB = EncoderPointVirgule(S(EditMotCleB->text()));
  p.ZoneRecherche = S(ComboBoxZoneRecherche->currentText());
  p.Libelle = EncoderPointVirgule(S(EditLibelle->text()));
  p.Compte = S(EditCompteUtilise()->text());
  p.Separateur = SeparateurItem(ComboBoxSeparateur->currentIndex());
  return p;
}

void TFormKelBanqueRegles::SetParametres(const TParamRegle& P) {
  EditMotCleC->setText(Q(DecoderPointVirgule(P.MotCleC)));
  EditMotCleB->setText(Q(DecoderPointVirgule(P.MotCleB)));
  ChoisirZone(ComboBoxZoneRecherche, P.ZoneRecherche);
  EditLibelle->setText(Q(DecoderPointVirgule(P.Libelle)));
  // Fills the field matching the current dossier state; the hidden one keeps its old contents,
  // which Parametres does not read.
  EditCompteUtilise()->setText(Q(P.Compte));
  ComboBoxSeparateur->setCurrentIndex(ItemSeparateur(P.Separateur));
}

// Closing with mrOk first submits the values to ControlerParamRegle. A non-empty answer is the
// refusal text: it is shown and the base class is not called, so the window stays open with the
// entries intact. Any other result closes without a check, so cancelling is possible with
// incomplete fields.
void TFormKelBanqueRegles::done(int Resultat) {
  if (Resultat == mrOk) {
    const std::string refus = ControlerParamRegle(Fregle, Parametres());
    if (!refus.empty()) {
      AfficherMessage(refus, mtWarning, mbOKSeul);
      return;
    }
  }
  TKELForm::done(Resultat);
}

// ---- Keywords -----------------------------------------------------------------------------------------

TFormKELBanqueRegle4::TFormKELBanqueRegle4(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormKELBanqueRegle4");
  setWindowTitle("Paramétrage des règles");
  auto* g = new QGridLayout;
  ComboBoxZoneRecherche = new QComboBox(this);
  RemplirZones(ComboBoxZoneRecherche);
  ComboBoxSeparateur = new QComboBox(this);
  RemplirSeparateurs(ComboBoxSeparateur);
  auto* explication = new QLabel(
      "Pour chaque ligne dont le mot clé est suivi d'un montant dans la zone de recherche, une ligne est créée avec le "
      "libellé et le compte de la ligne. Une différence entre la somme des montants trouvés et le montant du relevé crée "
      "une ligne de cette différence avec les paramètres d'intégration.",
      this);
  explication->setWordWrap(true);
  g->addWidget(explication, 0, 0, 1, 4);
  g->addWidget(new QLabel("Zone de recherche", this), 1, 0);
  g->addWidget(ComboBoxZoneRecherche, 1, 1, 1, 3);
  g->addWidget(new QLabel("Mot clé", this), 2, 0);
  g->addWidget(new QLabel("Libellé", this), 2, 1);
  g->addWidget(new QLabel("Compte", this), 2, 2);
  // Five keyword lines occupy grid rows 3 to 7 (k = 4 gives row 7), which is why the separator
  // sits on row 8. Changing the count also affects that row, the member arrays and the loops of
  // Parametres and SetParametres.
  for (int k = 0; k < 5; ++k) {
    EditMotCle[k] = new QLineEdit(this);
    EditLibelle[k] = new QLineEdit(this);
    EditCompte[k] = new TEditRacine(this);
    ButtonSelectCompte[k] = new QPushButton("...", this);
    // Object names count from 1 while the arrays count from 0: the button of line k = 0 is
    // "ButtonSelectCompte1".
    ButtonSelectCompte[k]->setObjectName(QString("ButtonSelectCompte%1").arg(k + 1));
    g->addWidget(EditMotCle[k], 3 + k, 0);
    g->addWidget(EditLibelle[k], 3 + k, 1);
    g->addWidget(EditCompte[k], 3 + k, 2);
    g->addWidget(ButtonSelectCompte[k], 3 + k, 3);
    // k is captured by value because the click comes long after the loop variable is gone; each
    // button thus keeps its own line. An empty code leaves the account as it was.
    connect(ButtonSelectCompte[k], &QPushButton::clicked, this, [this, k] {
      if (!DossierOuvert()) return;
      const std::string code = ChoisirCompteNonCollectif();
      if (!code.empty()) EditCompte[k]->setText(Q(code));
    });
  }
  g->addWidget(new QLabel("Séparateur", this), 8, 0);
  g->addWidget(ComboBoxSeparateur, 8, 1, 1, 3);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(RangeeBoutons(this, "&OK", "A&nnuler", BitBtnOK, BitBtnAnnuler));
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

bool TFormKELBanqueRegle4::AfficherFeuille() {
  // Focus is set on the zone before the window runs, so that entry starts there each time it is
  // opened.
  ComboBoxZoneRecherche->setFocus();
  return ExecuterModal(*this) == mrOk;
}

TParamRegle4 TFormKELBanqueRegle4::Parametres() const {
  TParamRegle4 p;
  p.ZoneRecherche = S(ComboBoxZoneRecherche->currentText());
  for (int k = 0; k < 5; ++k) {
    p.MotCle[k] = EncoderPointVirgule(S(EditMotCle[k]->text()));
    p.Lib[k] = EncoderPointVirgule(S(EditLibelle[k]->text()));
    p.Cpt[k] = S(EditCompte[k]->text());
  }
  p.Separateur = SeparateurItem(ComboBoxSeparateur->currentIndex());
  return p;
}

// Writes each of the five lines, so values left from a previously edited rule are replaced,
// including by empty text.
void TFormKELBanqueRegle4::SetParametres(const TParamRegle4& P) {
  ChoisirZone(ComboBoxZoneRecherche, P.ZoneRecherche);
  for (int k = 0; k < 5; ++k) {
    EditMotCle[k]->setText(Q(DecoderPointVirgule(P.MotCle[k])));
    EditLibelle[k]->setText(Q(DecoderPointVirgule(P.Lib[k])));
    EditCompte[k]->setText(Q(P.Cpt[k]));
  }
  ComboBoxSeparateur->setCurrentIndex(ItemSeparateur(P.Separateur));
}

// Same gate as in TFormKelBanqueRegles, with the whole set of lines submitted to
// ControlerParamRegle4 at once. Returning before the base call is what keeps the window open after
// a refusal.
void TFormKELBanqueRegle4::done(int Resultat) {
  if (Resultat == mrOk) {
    const std::string refus = ControlerParamRegle4(Parametres());
    if (!refus.empty()) {
      AfficherMessage(refus, mtWarning, mbOKSeul);
      return;
    }
  }
  TKELForm::done(Resultat);
}

}  // namespace kel
