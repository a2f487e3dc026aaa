// The automatic lettering window (see F_LettrageAuto.h).
#include "accounting/lettering/qt/F_LettrageAuto.h"

#include "foundation/log/U_KELException.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/lettering/LettrageAutomatique.h"
#include "accounting/lettering/SeuilLettrage.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_FeuilleProgression.h"
#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "ui/qt/ElementsDialogue.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/TKELCreerFiches.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Builds the lettering window, keeps its controls consistent with each other, then turns its state
// into one engine and runs it over the selected accounts. The checked button's id, 0 to 3, drives
// everything: ChangerType shows or hides options from it and Executer picks the engine with it.
// Groupes holds the account selection, index 0 for customers, 1 for suppliers and 2 for general
// accounts; the same index serves Categorie, the edits' property and the ranges given to the
// engine. AfficherFeuille checks rights and opens the window, showEvent reloads the dossier's
// settings, and Executer may end with the VAT distribution in GenererAutoEncDec.
const char* const Alias = "DB_D_COMPTA";
constexpr int Taille = 13;  // account codes' length

// Q and S convert between std::string and QString as UTF-8, so accented labels survive both ways.
QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }
std::string S(const QString& Texte) { return Texte.toStdString(); }

// A dossier setting's text, empty when the settings row lacks the column.
std::string Reglage(const char* Champ) {
  // A null or closed table, or one without a row, also gives an empty text. The tests run in this
  // order because each one relies on those before it.
  TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE();
  if (parametre == nullptr || !parametre->Active() || parametre->FindField(Champ) == nullptr || parametre->IsEmpty())
    return "";
  return parametre->FieldByName(Champ).AsString();
}
// Same tests as Reglage, read as a boolean: a setting that cannot be read counts as off, which
// leaves the VAT box disabled in ChangerTVA.
bool ReglageOui(const char* Champ) {
  TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE();
  return parametre != nullptr && parametre->Active() && parametre->FindField(Champ) != nullptr && !parametre->IsEmpty() &&
         parametre->FieldByName(Champ).AsBoolean();
}

// The record picker on the accounts from De to A (both included), positioned on the edit's code; the code chosen
// goes into the edit.
void ChoisirCompte(QLineEdit& Edit, const std::string& De, const std::string& A) {
  // CPT_LETTRABLE is not filtered here; Executer applies that test when it gathers the accounts.
  // If the picker is left without a choice, the edit keeps its text.
  const KELValSQL& sql = KELValSQLJet::Instance();
  TKELQuery requete;
  requete.SetDatabaseName(Alias);
  requete.SetSQL("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_COL = FALSE) AND (CPT_CODE BETWEEN " + sql.Texte(De) +
                 " AND " + sql.Texte(A) + ") ORDER BY CPT_CODE, CPT_LIB");
  requete.Open();
  // With loPartialKey an incomplete code is enough: "C12" places the list on a code that begins
  // with C12.
  requete.Locate("CPT_CODE", {Variant(S(Edit.text()))}, loPartialKey);
  if (ChoisirEnregListe(requete, {.Titre = "Sélectionner un compte", .NomChamp = "N° Compte", .Champ = "CPT_CODE",
                                  .Majuscule = ecUpperCase, .NbCar = Taille, .Titres = {{"CPT_LIB", "Libellé"}}}))
    Edit.setText(Q(requete.FieldByName("CPT_CODE").AsString()));
}

// The bounds of a whole category.
std::pair<std::string, std::string> Categorie(int Groupe) {
  // Upper bounds are padded to the full 13 characters so that they sort after the category's
  // codes: "C" and twelve "z", "F" and twelve "z", "8" and twelve "9". For general accounts this
  // covers codes starting with 1 to 8, so one starting with 9 is outside the default range.
  switch (Groupe) {
    case 0: return {"C", "C" + std::string(Taille - 1, 'z')};
    case 1: return {"F", "F" + std::string(Taille - 1, 'z')};
    default: return {"1", "8" + std::string(Taille - 1, '9')};
  }
}

}  // namespace

TFormLettrageAuto::TFormLettrageAuto(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormLettrageAuto");
  setWindowTitle(QString::fromUtf8("Lettrage/délettrage automatique"));
  auto* principal = new QVBoxLayout(this);

  auto* type = new QGroupBox("Traitement", this);
  type->setObjectName("RadioGroupType");
  auto* typeLayout = new QVBoxLayout(type);
  GroupeType = new QButtonGroup(this);
  // The order is binding: a label's position becomes its button id, which IndiceType returns and
  // Executer switches on. Inserting a type in the middle would shift the tests on 0, 2 and 3
  // throughout the class.
  const char* types[] = {"Lettrage par pièces", "Lettrage par solde à zéro", "Lettrage par somme", "Délettrage"};
  for (int i = 0; i < 4; ++i) {
    RadioGroupType[i] = new QRadioButton(QString::fromUtf8(types[i]), type);
    RadioGroupType[i]->setObjectName(Q(Format("RadioType%d", i)));
    GroupeType->addButton(RadioGroupType[i], i);
    typeLayout->addWidget(RadioGroupType[i]);
  }
  RadioGroupType[0]->setChecked(true);
  // idClicked fires on a user's click, not on setChecked, so code that selects a type itself, such
  // as SetCptCode, has to call ChangerType afterwards.
  connect(GroupeType, &QButtonGroup::idClicked, this, [this](int) { ChangerType(); });
  principal->addWidget(type);

  GroupBoxNiveau = new QGroupBox("Niveau du lettrage", this);
  GroupBoxNiveau->setObjectName("GroupBoxNiveau");
  auto* niveau = new QHBoxLayout(GroupBoxNiveau);
  EditBorne1 = new QLineEdit("2", GroupBoxNiveau);
  EditBorne1->setObjectName("EditBorne1");
  EditBorne2 = new QLineEdit("2", GroupBoxNiveau);
  EditBorne2->setObjectName("EditBorne2");
  for (QLineEdit* e : {EditBorne1, EditBorne2}) {
    e->setMaxLength(1);
    // One digit: any other key is refused; an edit left empty is accepted, and becomes "2" on leaving.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]?"), e));
    connect(e, &QLineEdit::editingFinished, this, [this, e] { SortirNiveau(e); });
  }
  niveau->addWidget(new QLabel("de", GroupBoxNiveau));
  niveau->addWidget(EditBorne1);
  niveau->addWidget(new QLabel(QString::fromUtf8("à"), GroupBoxNiveau));
  niveau->addWidget(EditBorne2);
  niveau->addWidget(new QLabel("sommes", GroupBoxNiveau));
  principal->addWidget(GroupBoxNiveau);

  GroupBoxSeuil = new QGroupBox(QString::fromUtf8("Seuil de tolérance"), this);
  GroupBoxSeuil->setObjectName("GroupBoxSeuil");
  auto* seuil = new QGridLayout(GroupBoxSeuil);
  EditMonnaieSeuil = new TEditMonnaie(GroupBoxSeuil);
  EditMonnaieSeuil->setObjectName("EditMonnaieSeuil");
  EditMonnaieSeuil->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  LabelJournal = new QLabel(GroupBoxSeuil);
  LabelJournal->setObjectName("LabelJournal");
  LabelCompteDebit = new QLabel(GroupBoxSeuil);
  LabelCompteDebit->setObjectName("LabelCompteDebit");
  LabelCompteCredit = new QLabel(GroupBoxSeuil);
  LabelCompteCredit->setObjectName("LabelCompteCredit");
  seuil->addWidget(EditMonnaieSeuil, 0, 0, 1, 2);
  seuil->addWidget(new QLabel("Journal de contrepartie : ", GroupBoxSeuil), 1, 0);
  seuil->addWidget(LabelJournal, 1, 1);
  seuil->addWidget(new QLabel(QString::fromUtf8("Compte débit : "), GroupBoxSeuil), 2, 0);
  seuil->addWidget(LabelCompteDebit, 2, 1);
  seuil->addWidget(new QLabel(QString::fromUtf8("Compte crédit :"), GroupBoxSeuil), 3, 0);
  seuil->addWidget(LabelCompteCredit, 3, 1);
  principal->addWidget(GroupBoxSeuil);

  CheckBoxNonPartiel = new QCheckBox("Ne pas attribuer de lettrage partiel", this);
  CheckBoxNonPartiel->setObjectName("CheckBoxNonPartiel");
  principal->addWidget(CheckBoxNonPartiel);

  auto* dates = new QHBoxLayout;
  CheckBoxDate = new QCheckBox("Lettrage par date", this);
  CheckBoxDate->setObjectName("CheckBoxDate");
  MaskEditDateDebut = new QLineEdit(this);
  MaskEditDateDebut->setObjectName("MaskEditDateDebut");
  MaskEditDateFin = new QLineEdit(this);
  MaskEditDateFin->setObjectName("MaskEditDateFin");
  // With this mask text() leaves out the blanks but keeps the separators, so an unfilled date
  // reads "//". ChangerDate tests for exactly that text.
  for (QLineEdit* d : {MaskEditDateDebut, MaskEditDateFin}) d->setInputMask("99/99/9999;_");
  dates->addWidget(CheckBoxDate);
  dates->addWidget(new QLabel("du", this));
  dates->addWidget(MaskEditDateDebut);
  dates->addWidget(new QLabel("au", this));
  dates->addWidget(MaskEditDateFin);
  principal->addLayout(dates);
  connect(CheckBoxDate, &QCheckBox::toggled, this, [this] { ChangerDate(); });

  const char* noms[] = {"Clients", "Fournisseurs", QT_TR_NOOP("Généraux")};
  for (int g = 0; g < 3; ++g) {
    TGroupeComptes& groupe = Groupes[g];
    groupe.Groupe = new QGroupBox(this);
    groupe.Groupe->setObjectName(Q(Format("GroupBoxComptes%d", g)));
    auto* l = new QGridLayout(groupe.Groupe);
    groupe.Case = new QCheckBox(QString::fromUtf8(noms[g]), groupe.Groupe);
    groupe.Case->setObjectName(Q(Format("CheckBoxComptes%d", g)));
    groupe.Borne = new QRadioButton("Borne", groupe.Groupe);
    groupe.Liste = new QRadioButton("Liste", groupe.Groupe);
    groupe.Borne->setChecked(true);
    groupe.De = new QLineEdit(groupe.Groupe);
    groupe.De->setObjectName(Q(Format("EditDe%d", g)));
    groupe.A = new QLineEdit(groupe.Groupe);
    groupe.A->setObjectName(Q(Format("EditA%d", g)));
    for (QLineEdit* e : {groupe.De, groupe.A}) {
      e->setMaxLength(Taille);
      // Does two jobs: it marks the edit as a range bound for eventFilter, and tells it which
      // category's letter applies.
      e->setProperty("GroupeComptes", g);
      e->installEventFilter(this);
      connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // setText sends the cursor to the end, so its position is saved and put back; otherwise
        // typing in the middle of a code would jump. setText does not emit textEdited, so the
        // handler does not call itself.
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
      });
    }
    auto* choixDe = groupe.ChoixDe = new QToolButton(groupe.Groupe);
    choixDe->setText("...");
    choixDe->setObjectName(Q(Format("BoutonDe%d", g)));
    auto* choixA = new QToolButton(groupe.Groupe);
    choixA->setText("...");
    choixA->setObjectName(Q(Format("BoutonA%d", g)));
    groupe.Memo = new QPlainTextEdit(groupe.Groupe);
    groupe.Memo->setObjectName(Q(Format("MemoListe%d", g)));
    groupe.Memo->setReadOnly(true);
    groupe.Memo->hide();
    l->addWidget(groupe.Case, 0, 0);
    l->addWidget(new QLabel(QString::fromUtf8("Type de sélection  "), groupe.Groupe), 0, 1);
    l->addWidget(groupe.Borne, 0, 2);
    l->addWidget(groupe.Liste, 0, 3);
    groupe.LabelDe = new QLabel("de", groupe.Groupe);
    groupe.LabelA = new QLabel(QString::fromUtf8("à"), groupe.Groupe);
    l->addWidget(groupe.LabelDe, 1, 0);
    l->addWidget(groupe.De, 1, 1);
    l->addWidget(choixDe, 1, 2);
    l->addWidget(groupe.LabelA, 1, 3);
    l->addWidget(groupe.A, 1, 4);
    l->addWidget(choixA, 1, 5);
    l->addWidget(groupe.Memo, 2, 0, 1, 6);
    // The slots capture g by value, since the loop variable is gone by the time they run.
    connect(groupe.Case, &QCheckBox::toggled, this, [this, g] { ChangerCase(g); });
    connect(groupe.Liste, &QRadioButton::toggled, this, [this, g] { ChangerSelection(g); });
    // The lower bound's picker, and the upper bound's (the multi-selection in list mode).
    connect(choixDe, &QToolButton::clicked, this, [this, g] {
      TGroupeComptes& gr = Groupes[g];
      // Each picker is limited by the opposite bound: this one lists from the category's start up
      // to the current upper bound, the other from the current lower bound to the category's end.
      // A bound picked this way cannot cross the other.
      ChoisirCompte(*gr.De, Categorie(g).first, S(gr.A->text()));
    });
    connect(choixA, &QToolButton::clicked, this, [this, g] {
      TGroupeComptes& gr = Groupes[g];
      if (gr.Liste->isChecked()) {
        TSelectionCompte selection;
        selection.TypeCompte = g == 0 ? tscClients : g == 1 ? tscFournisseurs : tscGeneraux;
        selection.TypeRetour = tsrSeparateur;
        if (!selection.Executer(gr.Retour)) return;
        std::vector<std::string> comptes;
        // Extraction shortens reste until nothing is left, hence the working copy. Empty elements
        // are dropped: "C001;;C002" gives two codes.
        for (std::string reste = selection.ListeMemo; !reste.empty();)
          if (const std::string c = Trim(KELChaine::ExtraireEltSyntaxical(reste, ';')); !c.empty()) comptes.push_back(c);
        DefinirListe(g, comptes);
        return;
      }
      ChoisirCompte(*gr.A, S(gr.De->text()), Categorie(g).second);
    });
    principal->addWidget(groupe.Groupe);
  }

  CheckBoxAffecterTVAEncDec = new QCheckBox("Affectation de la TVA sur les encaissements", this);
  CheckBoxAffecterTVAEncDec->setObjectName("CheckBoxAffecterTVAEncDec");
  ContexteAffecterTVAEncDec = new TContexte(this);
  ContexteAffecterTVAEncDec->setObjectName("ContexteAffecterTVAEncDec");
  ContexteAffecterTVAEncDec->setToolTip(
      QString::fromUtf8("Permet de réaliser l'affectation des encaissements selon le lettrage réalisé"));
  auto* tva = new QHBoxLayout;
  tva->addWidget(CheckBoxAffecterTVAEncDec);
  tva->addWidget(ContexteAffecterTVAEncDec);
  tva->addStretch();
  principal->addLayout(tva);

  principal->addLayout(LigneOkAnnuler(this, BitBtnOK, BitBtnAnnuler, "A&nnuler", "BitBtnOK", "BitBtnAnnuler"));
  // A run the store refuses is reported, not carried out of the button's handler.
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    try {
      Executer();
    } catch (const EAbort&) {
      // Already reported by the wait window that stopped.
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });

  // Ticked only now because the toggle runs ChangerCase, which uses BitBtnOK and, through
  // ChangerTVA, the VAT box. Both must exist by then.
  Groupes[0].Case->setChecked(true);
  Groupes[1].Case->setChecked(true);
  // The general accounts' box starts unticked, so no toggle has fired for it; this explicit call
  // is what greys out its controls and empties its bounds.
  for (int g = 0; g < 3; ++g) ChangerCase(g);
  ChangerType();
  ApresCreation();
}

TFormLettrageAuto::~TFormLettrageAuto() = default;

namespace {
// CreerFiche is given this pointer before FormLettrageAuto dereferences it, so callers share one
// window and its state lasts from one opening to the next.
TFormLettrageAuto* GFormLettrageAuto = nullptr;
}  // namespace

TFormLettrageAuto& FormLettrageAuto() {
  CreerFiches().CreerFiche(GFormLettrageAuto);
  return *GFormLettrageAuto;
}

// Returns the id set in the constructor, or -1 if no button were checked, a value that Executer's
// default case rejects.
int TFormLettrageAuto::IndiceType() const { return GroupeType->checkedId(); }

std::string TFormLettrageAuto::TypeLibelle() const { return IndiceType() == 3 ? "délettrage" : "lettrage"; }

// Without the "CPCC" right the general accounts are left out twice: the count ignores them and
// their group is disabled. Returns mrCancel without opening the window when no account can be
// lettered, and mrOk only when Executer has accepted the window.
int TFormLettrageAuto::AfficherFeuille() {
  const bool generaux = AutoriserFonctionDossier(CodeCollaborateur(), "CPCC", CodeDossierEnCours());
  const std::string requete =
      generaux ? "SELECT COUNT(*) AS NB FROM COMPTE WHERE (CPT_LETTRABLE = \"O\")"
               : "SELECT COUNT(*) AS NB FROM COMPTE WHERE ((CPT_LETTRABLE = \"O\") AND ((CPT_CATEG = \"C\") OR "
                 "(CPT_CATEG = \"F\")))";
  Groupes[2].Groupe->setEnabled(generaux);
  // Unticking goes through ChangerCase, which also empties the bounds. A general account preset by
  // SetCptCode is therefore dropped here, and OK is greyed out if it was the only group ticked.
  if (!generaux) Groupes[2].Case->setChecked(false);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, requete);
  if (q->IsEmpty() || q->FieldByName("NB").AsInteger() == 0) {
    KelMessageDlg::Afficher("Aucun compte n'est lettrable !", mtWarning, mbOKSeul);
    return mrCancel;
  }
  return ExecuterModal(*this) == QDialog::Accepted ? mrOk : mrCancel;
}

// Prepares a lettering by sum on a single account: other groups are unticked, and both bounds of
// the account's own group receive its code. Any category other than 'C' or 'F' goes to the general
// accounts.
void TFormLettrageAuto::SetCptCode(const std::string& Compte) {
  RadioGroupType[2]->setChecked(true);
  ChangerType();
  Reinitialiser();
  const char categorie = CategorieCompte(Compte);
  const int g = categorie == 'C' ? 0 : categorie == 'F' ? 1 : 2;
  // Must come before the bounds are set: the toggle fills them with the whole category, which
  // would overwrite the code. Reinitialiser has just unticked the box, so the toggle is sure to
  // fire.
  Groupes[g].Case->setChecked(true);
  Groupes[g].De->setText(Q(Compte));
  Groupes[g].A->setText(Q(Compte));
}

void TFormLettrageAuto::Reinitialiser() {
  // Each box that was ticked runs ChangerCase, so the bounds are emptied too, and OK stays
  // disabled until a group is ticked again.
  for (TGroupeComptes& g : Groupes) g.Case->setChecked(false);
}

// Keeps the same selection in two forms: Retour, joined by ";", which Executer splits again and
// the multi-selection is opened with, and the memo, one code per line for display. C001 and C002
// give "C001;C002". An empty vector clears both.
void TFormLettrageAuto::DefinirListe(int Groupe, const std::vector<std::string>& Comptes) {
  TGroupeComptes& g = Groupes[Groupe];
  g.Retour.clear();
  std::string memo;
  for (const std::string& c : Comptes) {
    g.Retour += (g.Retour.empty() ? "" : ";") + c;
    memo += (memo.empty() ? "" : "\n") + c;
  }
  g.Memo->setPlainText(Q(memo));
}

void TFormLettrageAuto::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Settings are read again at each showing because the window is reused. An amount typed earlier
  // is thus replaced by the dossier's tolerance, except in unlettering, where the amount is hidden
  // and not used.
  if (IndiceType() != 3) EditMonnaieSeuil->SetMontant(SeuilLettrageDossier());
  LabelJournal->setText(Q(Reglage("PAR_CONTR_JNL")));
  LabelCompteDebit->setText(Q(Reglage("PAR_CPT_ECART_DEB")));
  LabelCompteCredit->setText(Q(Reglage("PAR_CPT_ECART_CRE")));
  RadioGroupType[0]->setText(QString::fromUtf8(NumerotationFactureActive() ? "Lettrage par pièces / factures"
                                                                            : "Lettrage par pièces"));
  ChangerType();
}

// Called after each change of type, by click or by code. Unlettering hides the tolerance, empties
// the dates and shuts off the VAT box; the level shows only for lettering by sum, and the partial
// option only for lettering by documents when the dossier allows it.
void TFormLettrageAuto::ChangerType() {
  const int type = IndiceType();
  GroupBoxNiveau->setVisible(type == 2);
  GroupBoxSeuil->setVisible(type != 3);
  CheckBoxNonPartiel->setVisible(type == 0 && LettragePartielAutorise());
  if (type == 3) {
    CheckBoxDate->setText(QString::fromUtf8("Délettrage par date"));
    MaskEditDateDebut->clear();
    MaskEditDateFin->clear();
    CheckBoxAffecterTVAEncDec->setChecked(false);
    CheckBoxAffecterTVAEncDec->setEnabled(false);
  } else {
    CheckBoxDate->setText("Lettrage par date");
    // Replaces the start date even if one was entered for an unlettering: in the lettering types
    // that field is locked on the start of the financial year.
    if (CheckBoxDate->isChecked()) MaskEditDateDebut->setText(Q(DateToStr(DebutExercice())));
    // The bounds stay as they are (a preset account, what the user typed): only the VAT box follows.
    ChangerTVA();
  }
  // Comes last, since which date edits are enabled depends on the type and on the texts set above.
  ChangerDate();
}

void TFormLettrageAuto::ChangerCase(int Groupe) {
  TGroupeComptes& g = Groupes[Groupe];
  // OK needs at least one ticked group; with none, there would be no account to look for.
  BitBtnOK->setEnabled(std::any_of(Groupes.begin(), Groupes.end(), [](const TGroupeComptes& G) { return G.Case->isChecked(); }));
  const bool coche = g.Case->isChecked();
  if (coche) {
    // Ticking always restores the whole category, so bounds typed before an untick are lost. For
    // suppliers that means "F" up to "F" and twelve "z".
    const auto [de, a] = Categorie(Groupe);
    g.De->setText(Q(de));
    g.A->setText(Q(a));
  } else {
    // Executer puts the three groups in its query without looking at the boxes, so empty bounds
    // are what keeps an unticked group's accounts out.
    g.De->clear();
    g.A->clear();
  }
  // The box itself is skipped, otherwise it could never be ticked again.
  for (QWidget* w : g.Groupe->findChildren<QWidget*>())
    if (w != g.Case) w->setEnabled(coche);
  ChangerTVA();
}

void TFormLettrageAuto::ChangerTVA() {
  // The VAT assignment needs the settlements' VAT on receipts or payments, and the distribution to run.
  const bool tva = RepartitionTVAEncDec() != nullptr && IndiceType() != 3 &&
                   ((ReglageOui("PAR_SAISIE_ENC_FOURN") && Groupes[1].Case->isChecked()) ||
                    (ReglageOui("PAR_SAISIE_ENC_CLIENT") && Groupes[0].Case->isChecked()));
  // The box is only ever unticked here, never ticked: when the conditions hold again, the user has
  // to choose it anew. Each setting counts only with its own group, so with PAR_SAISIE_ENC_CLIENT
  // alone and only suppliers ticked, the box stays disabled.
  if (!tva) CheckBoxAffecterTVAEncDec->setChecked(false);
  CheckBoxAffecterTVAEncDec->setEnabled(tva);
}

void TFormLettrageAuto::ChangerSelection(int Groupe) {
  TGroupeComptes& g = Groupes[Groupe];
  const bool liste = g.Liste->isChecked();
  g.Memo->setVisible(liste);
  // The upper bound's picker stays: in list mode it opens the multi-selection.
  for (QWidget* w : std::initializer_list<QWidget*>{g.De, g.A, g.ChoixDe, g.LabelDe, g.LabelA}) w->setVisible(!liste);
  if (liste) {
    // The hidden bounds return to the whole category because Executer reads them in list mode too
    // when it gathers the accounts; a narrow range left there would hide part of the list from it.
    const auto [de, a] = Categorie(Groupe);
    g.De->setText(Q(de));
    g.A->setText(Q(a));
  }
}

void TFormLettrageAuto::ChangerDate() {
  const bool coche = CheckBoxDate->isChecked();
  if (!coche) {
    MaskEditDateDebut->clear();
    MaskEditDateFin->clear();
  } else if (IndiceType() != 3 && MaskEditDateDebut->text() == "//") {
    // Fills the start date only when it is still blank, so ticking the box gives a lettering a
    // valid lower date at once; the end date is left to the user.
    MaskEditDateDebut->setText(Q(DateToStr(DebutExercice())));
  }
  // The start date can be typed only for an unlettering, the one engine that receives it. Ticked
  // with lettering by sum, for instance, the start shows the financial year's first day, locked,
  // and only the end is open.
  MaskEditDateDebut->setEnabled(coche && IndiceType() == 3);
  MaskEditDateFin->setEnabled(coche);
}

bool TFormLettrageAuto::eventFilter(QObject* Objet, QEvent* Event) {
  // A character typed at the start of a range edit: a customer or supplier code keeps its letter first, a
  // general account's code never begins with one.
  auto* edit = qobject_cast<QLineEdit*>(Objet);
  if (edit != nullptr && Event->type() == QEvent::KeyPress && edit->property("GroupeComptes").isValid()) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    const QString texte = touche->text();
    // Only printable characters typed at position 0 matter, so arrows, deletion and typing further
    // along go straight to the base class.
    if (!texte.isEmpty() && texte[0].isPrint() && edit->cursorPosition() == 0) {
      const int g = edit->property("GroupeComptes").toInt();
      // The selection is removed first, so that the character replaces it as usual instead of
      // landing in front of it.
      if (edit->hasSelectedText()) edit->del();
      if (g == 2) {
        const QChar c = texte[0].toUpper();
        // Returning true swallows the key: C and F would move a general account's bound into the
        // customers' or suppliers' codes.
        if (c == 'C' || c == 'F') return true;
      } else {
        // The letter first; the character typed then follows it.
        edit->insert(g == 0 ? "C" : "F");
      }
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// std::stoi cannot fail here: the validator allows one digit at most, and the empty text is
// handled first. 0 and 1 are refused with a message and become 2; 3 is kept.
void TFormLettrageAuto::SortirNiveau(QLineEdit* Edit) {
  const std::string texte = Trim(S(Edit->text()));
  if (texte.empty()) {
    Edit->setText("2");
  } else if (std::stoi(texte) < 2) {
    KelMessageDlg::Afficher("Le niveau doit être au minimum de 2 !", mtWarning, mbOKSeul);
    Edit->setText("2");
  }
}

// Returns true with both dates at 0 when the date box is unticked. On a refusal it reports the
// problem, puts the focus on the edit to correct and returns false, upon which Executer stops with
// the window still open.
bool TFormLettrageAuto::LireDates(TDateTime& Debut, TDateTime& Fin) {
  Debut = Fin = 0;
  if (!CheckBoxDate->isChecked()) return true;
  if (MaskEditDateDebut->isEnabled() || IndiceType() != 3) {
    if (!TryStrToDate(S(MaskEditDateDebut->text()), Debut)) {
      KelMessageDlg::Afficher("La date de début " + TypeLibelle() + " n'est pas valide !", mtWarning, mbOKSeul);
      MaskEditDateDebut->setFocus();
      return false;
    }
  }
  if (!TryStrToDate(S(MaskEditDateFin->text()), Fin)) {
    KelMessageDlg::Afficher("La date de fin de " + TypeLibelle() + " n'est pas valide !", mtWarning, mbOKSeul);
    MaskEditDateFin->setFocus();
    return false;
  }
  // Equal dates pass, so a single day such as 01/03 to 01/03 is a valid period.
  if (Debut != 0 && Debut > Fin) {
    KelMessageDlg::Afficher("Les dates sont inversées !", mtWarning, mbOKSeul);
    MaskEditDateFin->setFocus();
    return false;
  }
  return true;
}

// Checks everything before the engine is built: accounts, confirmation, dates, then the
// tolerance's journal and accounts. Each refusal returns without accept(), so the window stays
// open with its entries intact.
void TFormLettrageAuto::Executer() {
  BitBtnOK->setEnabled(false);
  // Enables OK again on every exit, early return or exception included; meanwhile a second click
  // cannot start another run.
  struct TReactiver {
    QPushButton* Bouton;
    ~TReactiver() { Bouton->setEnabled(true); }
  } reactiver{BitBtnOK};
  const int type = IndiceType();

  // The accounts of the six bounds, in code order.
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::string plages;
  for (const TGroupeComptes& g : Groupes)
    plages += std::string(plages.empty() ? "" : " OR ") + "(CPT_CODE BETWEEN " + sql.Texte(S(g.De->text())) + " AND " +
              sql.Texte(S(g.A->text())) + ")";
  std::vector<std::pair<std::string, std::string>> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Alias, "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE ((CPT_LETTRABLE <> \"N\") AND (" + plages + ")) ORDER BY CPT_CODE");
    for (q->First(); !q->Eof(); q->Next())
      comptes.emplace_back(q->FieldByName("CPT_CODE").AsString(), q->FieldByName("CPT_LIB").AsString());
  }
  if (comptes.empty()) {
    KelMessageDlg::Afficher("Aucun compte à traiter dans la sélection !", mtWarning, mbOKSeul);
    return;
  }
  if (type == 3 && KelMessageDlg::Afficher("Êtes-vous sûr de vouloir lancer un délettrage ?", mtConfirmation,
                                           (1u << mbYes) | (1u << mbNo)) != mrYes)
    return;
  TDateTime debut = 0, fin = 0;
  if (!LireDates(debut, fin)) return;
  EditMonnaieSeuil->Valider();
  // An unlettering runs with a zero tolerance whatever the hidden edit holds, so it never requires
  // the journal and the accounts below.
  const Currency seuil = type == 3 ? Currency() : EditMonnaieSeuil->Montant();
  // The journal and both difference accounts must exist only when there is a tolerance to apply;
  // with 0, a dossier that has not set them up can still letter. The codes come from the labels
  // showEvent filled.
  if (type != 3 && seuil != Currency()) {
    if (!KELBdd::ExisteClause(Alias, "JOURNAL", "WHERE JNL_CODE = " + sql.Texte(S(LabelJournal->text())))) {
      KelMessageDlg::Afficher("Le journal paramétré en seuil de tolérance n'existe pas !", mtWarning, mbOKSeul);
      return;
    }
    if (!CompteExiste(S(LabelCompteDebit->text()))) {
      KelMessageDlg::Afficher("Le compte débit paramétré en seuil de tolérance n'existe pas !", mtWarning, mbOKSeul);
      return;
    }
    if (!CompteExiste(S(LabelCompteCredit->text()))) {
      KelMessageDlg::Afficher("Le compte crédit paramétré en seuil de tolérance n'existe pas !", mtWarning, mbOKSeul);
      return;
    }
  }

  // The selection: ranges of the groups in "Borne", the accounts of those in "Liste".
  TFourchettes fourchettes;
  std::vector<std::string> liste;
  // A group feeds either its slot in fourchettes or the common liste, never both. The slots of
  // unticked and list groups keep their default value.
  for (int g = 0; g < 3; ++g) {
    if (!Groupes[g].Case->isChecked()) continue;
    if (Groupes[g].Borne->isChecked()) {
      fourchettes[g] = {S(Groupes[g].De->text()), S(Groupes[g].A->text())};
    } else {
      for (std::string reste = Groupes[g].Retour; !reste.empty();)
        if (const std::string c = Trim(KELChaine::ExtraireEltSyntaxical(reste, ';')); !c.empty()) liste.push_back(c);
    }
  }
  // The option cannot grant what the dossier forbids: both conditions must hold. Only the engine
  // for lettering by documents receives the result.
  const bool partiel = LettragePartielAutorise() && !CheckBoxNonPartiel->isChecked();
  switch (type) {
    case 0: {
      auto piece = std::make_unique<TLettragePiece>(&liste, fourchettes, seuil, -1, fin);
      piece->SetLetPartiel(partiel);
      piece->SetGestionFacture(NumerotationFactureActive());
      L = std::move(piece);
      break;
    }
    case 1: L = std::make_unique<TLettrageSolde0>(&liste, fourchettes, seuil, -1, fin); break;
    case 2:
      // Levels 2 to 2 use the engine for sums; any other pair, such as 2 to 4, uses the
      // combinatorial one with its two bounds. An edit that cannot be read as a number counts as
      // 2.
      if (Trim(S(EditBorne1->text())) == "2" && Trim(S(EditBorne2->text())) == "2") {
        L = std::make_unique<TLettrageSomme>(&liste, fourchettes, seuil, -1, fin);
      } else {
        auto combinaisons = std::make_unique<TLettrageCombinatoire>(&liste, fourchettes, seuil, -1, fin);
        int32_t b1 = 2, b2 = 2;
        if (!TryStrToInt(Trim(S(EditBorne1->text())), b1)) b1 = 2;
        if (!TryStrToInt(Trim(S(EditBorne2->text())), b2)) b2 = 2;
        combinaisons->SetBorne1(b1);
        combinaisons->SetBorne2(b2);
        L = std::move(combinaisons);
      }
      break;
    case 3: {
      auto delettrage = std::make_unique<TDelettrage>(&liste, fourchettes, Currency(), -1, fin);
      // The start date is passed to this engine alone; the lettering engines receive only the end
      // date.
      delettrage->SetDateDeb(debut);
      L = std::move(delettrage);
      break;
    }
    default: throw Exception(Format("Indice de type incorrect (%d)!", type));
  }
  // L is a member, yet it was built with a pointer to the local liste, so it must not outlive this
  // call. Being declared after liste, liberer is destroyed first and releases the engine on every
  // exit.
  struct TLiberer {
    std::unique_ptr<TLettrage>& Moteur;
    ~TLiberer() { Moteur.reset(); }
  } liberer{L};
  L->SetAffecterTVAEncDec(CheckBoxAffecterTVAEncDec->isChecked());

  // One write block for the run, ended whatever happens.
  PremiereIteration = true;
  TFeuilleProgression progression;
  progression.SetTitre("Lettrage en cours...");
  progression.SetBoutonAnnuler(true);
  progression.SetValeurMaxi(static_cast<int>(comptes.size()));
  // Called once per step with a position counted from 1: with three accounts, values 1 to 3 read
  // entries 0 to 2. The maximum set above must therefore equal the number of accounts.
  progression.SurIncrementationValeur = [&](TFeuilleProgression& Feuille) {
    const auto& [code, libelle] = comptes[static_cast<size_t>(Feuille.Valeur() - 1)];
    Feuille.SetTexte(code + " " + libelle);
    L->SetCptCode(code);
    // One engine serves the whole run: Lettrage is called for the first account only,
    // LettrageContinu for the following ones. The flag is reset before each run because it is a
    // member and the window is reused.
    if (PremiereIteration) {
      PremiereIteration = false;
      L->Lettrage();
    } else {
      L->LettrageContinu();
    }
  };
  LettrerEnUnBloc([&progression] { progression.Executer(); });

  // A cancelled run skips the VAT distribution and does not close the window, so AfficherFeuille
  // does not return mrOk for it.
  if (progression.Annuler) {
    KelMessageDlg::Afficher("Opération annulée !", mtInformation, mbOKSeul);
    return;
  }
  if (CheckBoxAffecterTVAEncDec->isChecked() && L->TableTVAEncDec() != nullptr) {
    // The engine's table goes into the member that GenererAutoEncDec reads. This has to happen
    // before liberer releases the engine, and comes after the write block has ended.
    kbmMemTableGenererEncDec = *L->TableTVAEncDec();
    GenererAutoEncDec();
  }
  KelMessageDlg::Afficher("Opération terminée !", mtInformation, mbOKSeul);
  accept();
}

// Hands each distribution due, taken from the table Executer filled, to the registered VAT
// service, between DebutLettrage and FinLettrage. Does nothing when no service is registered.
void TFormLettrageAuto::GenererAutoEncDec() {
  const std::shared_ptr<IRepartitionTVAEncDec> repartition = RepartitionTVAEncDec();
  if (!repartition) return;
  // The distribution leaves the lettering mode whatever happens.
  struct TFin {
    IRepartitionTVAEncDec& R;
    ~TFin() { R.FinLettrage(); }
  } fin{*repartition};
  // Called after fin is declared, so FinLettrage runs even if this call throws.
  repartition->DebutLettrage();
  TAttente attente("AttenteGenererAutoEncDec");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Traitement en cours...");
  attente.SetValeurMax(static_cast<int>(kbmMemTableGenererEncDec.size()));
  // The work happens inside attente.Executer() below, which is why the handler can capture the
  // locals by reference.
  attente.SurTraitement = [&](TAttente*) {
    for (const TRepartitionTVAEncDec& r : RepartitionsAFaire(kbmMemTableGenererEncDec)) {
      attente.SetPosition(r.Rang);
      repartition->Repartir(r);
    }
    // Accounts without a VAT code do not stop the loop: they are collected by the service and
    // shown together at the end, one line each, and the window appears only if there is at least
    // one.
    TFormIntErreurs erreurs;
    erreurs.Caption = "Erreurs de paramétrage";
    for (const std::string& compte : repartition->ComptesSansCodeTVA())
      erreurs.Liste().Ajouter(Format("Aucun code TVA n'a été défini pour le compte \"%s\"", compte.c_str()));
    if (!erreurs.Liste().EstVide()) erreurs.AfficherModal();
  };
  attente.Executer();
}

}  // namespace kel
