// The invoice payment dialog (see the header).
#include "entries/windows/qt/F_SaisieReglement.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>

#include "accounting/Lettrage.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/windows/qt/EditsSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "vat/qt/OutilsTVAQt.h"

namespace kel {

// Turns one stored entry line, named by FLECode, into a balanced two-line payment entry and can
// letter the line with it. FLECode must be set before AfficherFeuille, whose preparation loads the
// account, label, piece and amount shared by the later steps. Leaving or choosing the journal
// fills CptCF0, the counterpart account, and enables the validate button. Validation checks the
// date and that account, then runs the generation under a wait window. FEcrGenerer carries the
// outcome back: the dialog closes with mrOk only once the entry was transferred.
TFormSaisieReglement::TFormSaisieReglement(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormSaisieReglement");
  setWindowTitle(QString::fromUtf8("Saisie d'un règlement pour le compte XXX d'un montant de 9999.99"));
  auto* g = new QGridLayout(this);
  EditJournal = new QLineEdit(this);
  EditJournal->setObjectName("EditJournal");
  EditJournal->setMaxLength(4);
  BoutonChoixJournal = new QPushButton("...", this);
  BoutonChoixJournal->setObjectName("BoutonChoixJournal");
  LabelJournal = new QLabel(this);
  LabelJournal->setObjectName("LabelJournal");
  MaskEditDate = new TEditDate(this);
  MaskEditDate->setObjectName("MaskEditDate");
  CheckBoxLettrage = new QCheckBox("Lettrage", this);
  CheckBoxLettrage->setObjectName("CheckBoxLettrage");
  BitBtnValider = new QPushButton("&Valider", this);
  BitBtnValider->setObjectName("BitBtnValider");
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  g->addWidget(new QLabel("Journal", this), 0, 0);
  g->addWidget(EditJournal, 0, 1);
  g->addWidget(BoutonChoixJournal, 0, 2);
  g->addWidget(LabelJournal, 0, 3);
  g->addWidget(new QLabel("Date d'imputation", this), 1, 0);
  g->addWidget(MaskEditDate, 1, 1);
  g->addWidget(CheckBoxLettrage, 1, 3);
  g->addWidget(BitBtnValider, 2, 2);
  g->addWidget(BitBtnAnnuler, 2, 3);
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { BitBtnValiderClick(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BoutonChoixJournal, &QPushButton::clicked, this, [this] { ChoisirJournal(); });
  // textEdited fires for typing and not for setText, so putting the upper-case text back does not
  // call this handler again.
  connect(EditJournal, &QLineEdit::textEdited, this,
          [this] { EditJournal->setText(EditJournal->text().toUpper()); });
  // These filters are what run the journal and date checks when the fields lose the focus.
  EditJournal->installEventFilter(this);
  MaskEditDate->installEventFilter(this);
  ApresCreation();
}

// The line is read before anything is shown, so an unknown FLECode raises its error with no dialog
// on screen.
int TFormSaisieReglement::AfficherFeuille() {
  Preparer();
  return ExecuterModal(*this);
}

void TFormSaisieReglement::Preparer() {
  FEcrGenerer = false;
  // Both amounts are reset because only one of them is assigned below; a reused dialog would
  // otherwise keep the other side of the previous line.
  MtOrgDeb = MtOrgCre = Currency();
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT E.ECR_CODE, L.CPT_CODE, L.LE_LIB, L.LE_PIECE, L.LE_DEB_PIV, "
                                               "L.LE_CRE_PIV, E.ECR_MON, E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR FROM "
                                               "ECRITURE E INNER JOIN LIGNE_ECRITURE L ON E.ECR_CODE = L.ECR_CODE "
                                               "WHERE L.LE_CODE = :LE",
                                false);
  q->ParamByName("LE").SetAsInteger(FLECode);
  q->Open();
  q->First();
  if (q->Eof()) throw EGestion("Ecriture non trouvé !");
  // A null amount counts as zero, which lets the debit test below decide the side.
  const auto montant = [&](const char* c) {
    return q->FieldByName(c).IsNull() ? Currency() : q->FieldByName(c).AsCurrency();
  };
  EcrCodeOrg = q->FieldByName("ECR_CODE").AsInteger();
  CompteOrg = q->FieldByName("CPT_CODE").AsString();
  LibelleOrg = q->FieldByName("LE_LIB").AsString();
  PieceOrg = q->FieldByName("LE_PIECE").AsString();
  const std::string mon = q->FieldByName("ECR_MON").AsString();
  Monnaie = mon.empty() ? 'E' : mon[0];
  // One side is kept: a debit of 120.00 gives MtOrgDeb 120.00 and MtOrgCre 0, and the credit
  // column is read only when the debit is zero or null.
  const Currency debit = montant("LE_DEB_PIV");
  if (debit == Currency()) MtOrgCre = montant("LE_CRE_PIV");
  else MtOrgDeb = debit;
  TDateTime date = 0;
  // A stored day of 0 is raised to 1, so year 2024, month 3, day 0 proposes 1 March 2024.
  TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                std::max(1, q->FieldByName("LE_JOUR").AsInteger()), date);
  MaskEditDate->SetDate(date);
  CheckBoxLettrage->setChecked(true);
  BoutonChoixJournal->setFocus();
  setWindowTitle(QString::fromStdString(
      Format("Saisie d'un règlement pour le compte \"%s\" d'un montant de \"%s\"", CompteOrg,
             KELFormater::Nombre(MtOrgDeb != Currency() ? MtOrgDeb : MtOrgCre, ktcMonnetaire))));
  EditJournal->clear();
  LabelJournal->clear();
  CptCF0.clear();
  BitBtnValider->setEnabled(false);
}

// The label, CptCF0 and the validate button change together on each path, so the button is enabled
// only for a journal found with nature 3.
bool TFormSaisieReglement::EditJournalExit() {
  const std::string code = Trim(EditJournal->text().toStdString());
  if (code.empty()) {
    // No journal, no bank account: nothing to validate.
    LabelJournal->clear();
    CptCF0.clear();
    BitBtnValider->setEnabled(false);
    return false;
  }
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_LIB, JNL_CF0 FROM JOURNAL WHERE JNL_CODE = :JNL AND "
                                               "JNL_NATURE = 3",
                                false);
  q->ParamByName("JNL").SetAsString(code);
  q->Open();
  q->First();
  if (q->Eof()) {
    KelMessageDlg::Afficher("Journal inexistant !", mtWarning, mbOKSeul);
    // Once emptied, the field takes the silent branch above when it is left again, without a
    // second warning.
    EditJournal->clear();
    EditJournal->setFocus();
    LabelJournal->clear();
    CptCF0.clear();
    BitBtnValider->setEnabled(false);
    return false;
  }
  LabelJournal->setText(QString::fromStdString(q->FieldByName("JNL_LIB").AsString()));
  // The account may be empty here although the journal is accepted; BitBtnValiderClick tests it.
  CptCF0 = Trim(q->FieldByName("JNL_CF0").AsString());
  BitBtnValider->setEnabled(true);
  return true;
}

void TFormSaisieReglement::ChoisirJournal() {
  const std::string code = tvaqt::ChoisirDansRequete(
      "SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE = 3 ORDER BY JNL_CODE", "JNL_CODE",
      "Sélection d'un journal", Trim(EditJournal->text().toStdString()), {{"JNL_CODE", "Code journal"}, {"JNL_LIB", "Libellé"}});
  // An empty code means nothing was chosen, and the journal already typed stays.
  if (code.empty()) return;
  EditJournal->setText(QString::fromStdString(code));
  EditJournalExit();
}

// With a current exercise covering calendar year 2024 and the next one 2025, dates from 1 January
// 2024 to 31 December 2025 pass. A date of 0 is tested first, as it would otherwise be reported as
// out of range.
bool TFormSaisieReglement::MaskEditDateExit() {
  const TDateTime date = MaskEditDate->Date();
  std::string erreur;
  if (date == 0) erreur = "La date saisie est incorrecte !";
  else if (date < DebutExercice() || date > FinExerciceNPlus(1)) erreur = "La date saisie n'est pas dans l'exercice !";
  if (erreur.empty()) return true;
  KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
  MaskEditDate->setFocus();
  return false;
}

// The date is checked again here because the focus check skips an unreadable date.
void TFormSaisieReglement::BitBtnValiderClick() {
  if (!MaskEditDateExit()) return;
  if (CptCF0.empty()) {
    KelMessageDlg::Afficher("Le compte fréquent 0 du journal n'est pas renseigné !", mtWarning, mbOKSeul);
    return;
  }
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [this](TAttente*) { Generer(); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The failure was reported by the wait window; the dialog stays open.
    return;
  }
  // An abandoned preview leaves FEcrGenerer false, and the dialog stays open for another try.
  if (FEcrGenerer) done(mrOk);
}

void TFormSaisieReglement::Generer() {
  const TDateTime date = MaskEditDate->Date();
  int a = 0, m = 0, j = 0;
  DecodeDate(date, a, m, j);
  std::string lettre;
  bool np1 = false;
  TLettrage lettrage(CompteOrg);
  if (CheckBoxLettrage->isChecked()) {
    // The next letter is computed before the entry because the payment line carries it; the
    // counter itself moves only at the end, so an abandoned preview uses up no letter.
    lettre = LettrageSuivant(lettrage.DernierLettrage());
    np1 = date > FinExercice();
  }
  TGenererEcritureAssistant gen;
  gen.InitEcriture(a, m, Monnaie, Trim(EditJournal->text().toStdString()), false, "");
  // The amounts are crossed between the two lines. For an invoice debit of 120.00, the invoice
  // account gets 0 then 120.00 and the journal's account gets 120.00 then 0, so the entry
  // balances. Only the invoice account's line is lettered.
  gen.AjouterLigne(j, PieceOrg, "", LibelleOrg, MtOrgCre, MtOrgDeb, CompteOrg, lettre, np1, "", 0, "", false, "", 0, -1);
  gen.AjouterLigne(j, PieceOrg, "", LibelleOrg, MtOrgDeb, MtOrgCre, CptCF0, "", false, "", 0, "", false, "", 0, -1);
  gen.SetFctCode("CSAI");
  gen.Previsualiser();
  // Leaving here keeps the invoice line unlettered when nothing was transferred.
  if (!gen.Transfert()) return;
  if (CheckBoxLettrage->isChecked()) {
    auto maj = KELBdd::CreerRequete("DB_D_COMPTA", "UPDATE LIGNE_ECRITURE SET LE_LET = :LET, LE_LETP1 = :NP1 WHERE "
                                                   "LE_CODE = :LE",
                                    false);
    // The invoice line receives the same letter and next-exercise flag as the payment line, which
    // is what pairs them.
    maj->ParamByName("LET").SetAsString(lettre);
    maj->ParamByName("NP1").SetAsBoolean(np1);
    maj->ParamByName("LE").SetAsInteger(FLECode);
    maj->ExecSQL();
    lettrage.IncDernierLettrage();
  }
  // Set last, so an exception in the transfer or the lettering does not let the dialog close with
  // mrOk.
  FEcrGenerer = true;
}

bool TFormSaisieReglement::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut) {
    if (Objet == EditJournal) EditJournalExit();
    // Left for another field of the dialog, a date outside the exercise and the next one is said at once; a text
    // that is no date the date edit has already refused.
    const Qt::FocusReason raison = static_cast<QFocusEvent*>(Event)->reason();
    // Opening a popup or switching to another window is not leaving the field, so no warning is
    // raised then.
    if (Objet == MaskEditDate && raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason &&
        MaskEditDate->Date() != 0)
      MaskEditDateExit();
  }
  return TFicheMacro::eventFilter(Objet, Event);
}

}  // namespace kel
