// The counterpart entry dialog (see the header).
#include "entries/windows/qt/F_SaisieContrepartie.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "entries/windows/SaisieContrepartie.h"
#include "entries/forms/UtilsSaisie.h"
#include "entries/forms/qt/RechercheCompteQt.h"
#include "entries/windows/qt/EditsSaisie.h"
#include "entries/windows/qt/F_SaisieChampsLibres.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/qt/EditListe.h"
#include "entries/windows/qt/OutilsFenetresQt.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormErreurs.h"
#include "ui/qt/TKELCreerFiches.h"
#include "accounting/qt/EditCompte.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "vat/qt/F_ChoixDateEcrTVA.h"

namespace kel {

namespace {

// Posts a counterpart entry for an amount of an origin account, with an optional VAT line, and can
// then letter the new line with the lines it settles. The caller sets the account, the amount and
// the mode, then AfficherFeuille shows the form modally and FormShow resets it or restores the
// last account used. Leaving a field, through eventFilter, refreshes what depends on it: the
// journal label, the VAT codes, the VAT panel and the split of the amount. BitBtnValiderClick
// checks everything again, builds the entry with a generator, stores it, links the chosen document
// and does the lettering. The form is reused between calls, so state left by one use must be reset
// or kept on purpose.
QString Qs(const std::string& s) { return QString::fromStdString(s); }
std::string Txt(const QLineEdit* e) { return Trim(e->text().toStdString()); }

// Reads one column of the dossier settings, from the shared table when it is open and has the
// column, otherwise by a query. A failed query gives an empty string, as an empty setting does.
// Colonne goes into the SQL text as it stands, so it must be a column name written in the code.
std::string Parametre(const char* Colonne) {
  TKELTable* p = DataModuleBDDCompta().TablePARAMETRE();
  if (p && p->Active() && !p->IsEmpty() && p->FindField(Colonne)) return Trim(p->FieldByName(Colonne).AsString());
  try {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", std::string("SELECT ") + Colonne + " FROM PARAMETRE");
    return q->Eof() ? std::string() : Trim(q->FieldByName(Colonne).AsString());
  } catch (const std::exception&) {
    return {};
  }
}

// The defaults describe a journal that was not found, so callers can read the other members
// without testing Trouve first.
struct TJournal {
  bool Trouve = false;
  std::string Libelle;
  int32_t Nature = 0;
  bool Ext = false;
  std::string Type;
};

// The query is created unopened (last argument false) because its parameter must be set before
// Open. A null nature reads as 0 and a null JNL_EXT as false.
TJournal LireJournal(const std::string& Code) {
  TJournal j;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_LIB, JNL_NATURE, JNL_EXT, JNL_TYPE FROM JOURNAL WHERE JNL_CODE = :JNL",
                                false);
  q->ParamByName("JNL").SetAsString(Code);
  q->Open();
  q->First();
  if (q->Eof()) return j;
  j.Trouve = true;
  j.Libelle = q->FieldByName("JNL_LIB").AsString();
  j.Nature = q->FieldByName("JNL_NATURE").IsNull() ? 0 : q->FieldByName("JNL_NATURE").AsInteger();
  const TField& ext = q->FieldByName("JNL_EXT");
  j.Ext = !ext.IsNull() && ext.AsBoolean();
  j.Type = Trim(q->FieldByName("JNL_TYPE").AsString());
  return j;
}

// A missing account and an empty column both give an empty string, so a caller that needs the
// difference must ask CompteExiste first.
std::string ChampCompteContrepartie(const std::string& Compte, const char* Colonne) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", std::string("SELECT ") + Colonne + " FROM COMPTE WHERE CPT_CODE = :CPT",
                                false);
  q->ParamByName("CPT").SetAsString(Compte);
  q->Open();
  q->First();
  return q->Eof() ? std::string() : Trim(q->FieldByName(Colonne).AsString());
}

}  // namespace

TFormSaisieContrepartie::TFormSaisieContrepartie(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormSaisieContrepartie");
  setWindowTitle(QString::fromUtf8("Saisie d'une contrepartie"));
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  l->addLayout(g);
  const auto ligne = [this](const char* Nom, int Longueur) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    if (Longueur > 0) e->setMaxLength(Longueur);
    return e;
  };
  EditJournal = ligne("EditJournal", 4);
  BoutonChoixJournal = new QPushButton("...", this);
  BoutonChoixJournal->setObjectName("BoutonChoixJournal");
  // Push buttons in a Qt dialog are auto-default; without this, Enter could open the journal
  // chooser.
  BoutonChoixJournal->setAutoDefault(false);
  LabelJournal = new QLabel(this);
  LabelJournal->setObjectName("LabelJournal");
  MaskEditDate = new TEditDate(this);
  MaskEditDate->setObjectName("MaskEditDate");
  g->addWidget(new QLabel("Journal", this), 0, 0);
  g->addWidget(EditJournal, 0, 1);
  g->addWidget(BoutonChoixJournal, 0, 2);
  g->addWidget(LabelJournal, 0, 3);
  g->addWidget(new QLabel("Date", this), 0, 4);
  g->addWidget(MaskEditDate, 0, 5);
  EditPiece = ligne("EditPiece", 16);
  EditFacture = ligne("EditFacture", 16);
  const auto compte = [this](const char* Nom) {
    auto* e = new TEditCompte(this);
    e->setObjectName(Nom);
    e->setMaxLength(13);
    return e;
  };
  EditCompte = compte("EditCompte");
  EditCompte->setToolTip("Touche F6 pour le choix de compte");
  EditListeTVACode = new TEditListe(this);
  EditListeTVACode->setObjectName("EditListeTVACode");
  EditListeTVACode->setToolTip("F4 pour ouvrir ou fermer la liste");
  EditLibelle = ligne("EditLibelle", 50);
  EditMonnaieDebit = new TEditMonnaie(this);
  EditMonnaieDebit->setObjectName("EditMonnaieDebit");
  EditMonnaieCredit = new TEditMonnaie(this);
  EditMonnaieCredit->setObjectName("EditMonnaieCredit");
  // Titles and editors are paired by index and both loops below count seven, so a new column must
  // be added to both arrays and to the count.
  const char* titres[] = {"Pièce", "Facture", "Compte", "Code TVA", "Libellé", "Débit", "Crédit"};
  QWidget* principaux[] = {EditPiece, EditFacture, EditCompte, EditListeTVACode, EditLibelle, EditMonnaieDebit,
                           EditMonnaieCredit};
  for (int i = 0; i < 7; ++i) {
    g->addWidget(new QLabel(QString::fromUtf8(titres[i]), this), 1, i);
    g->addWidget(principaux[i], 2, i);
  }
  PanelTVA = new QWidget(this);
  PanelTVA->setObjectName("PanelTVA");
  auto* lt = new QHBoxLayout(PanelTVA);
  lt->setContentsMargins(0, 0, 0, 0);
  EditPieceTVA = ligne("EditPieceTVA", 16);
  EditFactureTVA = ligne("EditFactureTVA", 16);
  EditCompteTVA = compte("EditCompteTVA");
  EditLibelleTVA = ligne("EditLibelleTVA", 50);
  EditMonnaieDebitTVA = new TEditMonnaie(PanelTVA);
  EditMonnaieDebitTVA->setObjectName("EditMonnaieDebitTVA");
  EditMonnaieCreditTVA = new TEditMonnaie(PanelTVA);
  EditMonnaieCreditTVA->setObjectName("EditMonnaieCreditTVA");
  // Editors made by the shared helpers start as children of the dialog. They are moved into
  // PanelTVA so that hiding the panel hides the whole VAT line at once.
  for (QWidget* w : std::initializer_list<QWidget*>{EditPieceTVA, EditFactureTVA, EditCompteTVA, EditLibelleTVA,
                                                    EditMonnaieDebitTVA, EditMonnaieCreditTVA}) {
    w->setParent(PanelTVA);
    lt->addWidget(w);
  }
  l->addWidget(PanelTVA);
  CheckBoxEcrExt = new QCheckBox("Ecriture extournable", this);
  CheckBoxEcrExt->setObjectName("CheckBoxEcrExt");
  CheckBoxLettrage = new QCheckBox("Lettrage", this);
  CheckBoxLettrage->setObjectName("CheckBoxLettrage");
  LabelMessage = new QLabel(this);
  LabelMessage->setObjectName("LabelMessage");
  BitBtnValider = new QPushButton("&Valider (+)", this);
  BitBtnValider->setObjectName("BitBtnValider");
  BitBtnAnnuler = new QPushButton("&Annuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  // Link only: the document chosen is linked once the entry exists.
  BoutonGED = new TBoutonGED(this);
  BoutonGED->setObjectName("BoutonGED");
  BoutonGED->FctCode = "CSAI";
  BoutonGED->Menus = {lmLierDoc};
  BoutonGED->SurApresLierDoc = [this](int32_t DaaId) { BoutonGEDSurApresLierDoc(DaaId); };
  auto* lb = new QHBoxLayout;
  lb->addWidget(BoutonGED);
  lb->addWidget(CheckBoxEcrExt);
  lb->addWidget(CheckBoxLettrage);
  lb->addWidget(LabelMessage, 1);
  lb->addWidget(BitBtnValider);
  lb->addWidget(BitBtnAnnuler);
  l->addLayout(lb);
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { BitBtnValiderClick(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BoutonChoixJournal, &QPushButton::clicked, this, [this] { ChoisirJournal(); });
  // The account chooser has no button of its own here: F6 opens it.
  FRechercheCompte = new TBoutonRechercheCompte(this);
  FRechercheCompte->setObjectName("BoutonRechercheCompte");
  FRechercheCompte->hide();
  // Typing on one side empties the other.
  connect(EditMonnaieDebit, &QLineEdit::textEdited, this, [this] { EditMonnaieCredit->SetMontant(Currency()); });
  connect(EditMonnaieCredit, &QLineEdit::textEdited, this, [this] { EditMonnaieDebit->SetMontant(Currency()); });
  connect(EditMonnaieDebitTVA, &QLineEdit::textEdited, this, [this] { EditMonnaieCreditTVA->SetMontant(Currency()); });
  connect(EditMonnaieCreditTVA, &QLineEdit::textEdited, this, [this] { EditMonnaieDebitTVA->SetMontant(Currency()); });
  // Only the editors listed here pass through eventFilter, which gives them the Enter, "+" and "*"
  // handling and the work done on focus loss.
  for (QWidget* w : std::initializer_list<QWidget*>{EditJournal, EditCompte, EditListeTVACode, EditPiece, EditFacture,
                                                    EditLibelle, EditMonnaieDebit, EditMonnaieCredit, EditCompteTVA,
                                                    EditMonnaieDebitTVA, EditMonnaieCreditTVA, MaskEditDate})
    w->installEventFilter(this);
  ApresCreation();
}

TFormSaisieContrepartie::~TFormSaisieContrepartie() = default;

// The sign chooses the side and the other side is set to zero: 120 shows as debit 120, and -120 as
// credit 120. FMontant keeps the signed value, which the later steps use to tell the direction.
void TFormSaisieContrepartie::SetMontant(Currency Valeur) {
  FMontant = Valeur;
  EditMonnaieDebit->SetMontant(Valeur >= Currency() ? Valeur : Currency());
  EditMonnaieCredit->SetMontant(Valeur < Currency() ? -Valeur : Currency());
}

TDateTime TFormSaisieContrepartie::DateContr() const { return MaskEditDate->Date(); }
void TFormSaisieContrepartie::SetDateContr(TDateTime Valeur) { MaskEditDate->SetDate(Valeur); }

bool TFormSaisieContrepartie::AfficherFeuille(TTypeAppelContrepartie AppelDest) {
  // The settings table is refreshed first because FormShow reads its defaults through Parametre,
  // which prefers that table.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TablePARAMETRE()});
  AppelProgOrg = AppelDest;
  if (AppelDest == tacAucun) {
    CheckBoxLettrage->setVisible(false);
    CheckBoxLettrage->setChecked(false);
  } else {
    CheckBoxLettrage->setVisible(true);
    // Lettering is offered, and ticked by default, only when the origin account can be lettered,
    // so FCompte must be set before this call.
    const bool lettrable = ChampCompteContrepartie(FCompte, "CPT_LETTRABLE") == "O";
    CheckBoxLettrage->setEnabled(lettrable);
    CheckBoxLettrage->setChecked(lettrable);
  }
  const int resultat = ExecuterModal(*this);
  // What one use leaves behind is not carried into the next.
  LibelleContrepartie.clear();
  // With a live local generator the dictionary is kept, since BitBtnValiderClick has stored the
  // new line in it for the caller. Otherwise it is emptied, even after a cancel. The test must
  // come before the reset below, which makes the reference expired.
  if (GenEcritureLocal.expired()) DictionaryLCodeDateALet.clear();
  GenEcritureLocal.reset();
  return resultat == mrOk;
}

// The reset is tied to showing the window, so it runs at each use of the reused form and not only
// at its creation.
void TFormSaisieContrepartie::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  FormShow();
}

void TFormSaisieContrepartie::FormShow() {
  PanelTVA->setVisible(false);
  EditListeTVACode->setVisible(false);
  EditListeTVACode->setEnabled(false);
  EditListeTVACode->SetTexte("");
  EditCompteTVA->clear();
  RacineEscompte.clear();
  // Codes completed with zeros to the dossier's length.
  EditCompte->SetLongueurCompte(0);
  EditCompteTVA->SetLongueurCompte(0);
  // -1 means no line posted and no document chosen; LierDocumentContrepartie relies on it to do
  // nothing.
  LECode = -1;
  FDaaId = -1;
  BoutonGED->SetDaaId(-1);
  LabelMessage->clear();
  const bool credit = FMontant < Currency();
  std::string memorise;
  // Four accounts are remembered, one for each mode (revision or lettering) and each sign of the
  // amount. Reinitialisation ignores them and goes back to the dossier's defaults.
  if (!Reinitialisation) memorise = Revision ? (credit ? DerCptRevCre : DerCptRevDeb) : (credit ? DerCptLetCre : DerCptLetDeb);
  EditCompte->clear();
  EditJournal->setFocus();
  // With a remembered account only the account is refilled here. Journal, date, piece, invoice and
  // label stay as the previous use left them, which helps when similar entries are keyed in a row.
  if (Reinitialisation || memorise.empty()) {
    EditPiece->clear();
    EditFacture->clear();
    EditLibelle->setText(Qs(LibelleContrepartie));
    EditCompte->SetRechercheInc(TEditCompte::RechAutoCpt());
    if (Revision) {
      EditJournal->setText(Qs(Parametre("PAR_REV_JNL")));
      const TDateTime rev = DatePassageRevision();
      // A revision date of 0 means none, and the date already in the editor is then kept.
      if (rev != 0) SetDateContr(rev);
    } else {
      EditJournal->setText(Qs(JournalContrepartieDossier()));
      // Outside revision the default account depends on the direction: a negative amount takes
      // PAR_CPT_ECART_CRE, zero or a positive one PAR_CPT_ECART_DEB.
      EditCompte->setText(Qs(Parametre(credit ? "PAR_CPT_ECART_CRE" : "PAR_CPT_ECART_DEB")));
    }
  } else {
    EditCompte->setText(Qs(memorise));
  }
  const TJournal j = LireJournal(Txt(EditJournal));
  LabelJournal->setText(j.Trouve ? Qs(j.Libelle) : QString());
  CheckBoxEcrExt->setVisible(j.Trouve && j.Nature == 5);
  CheckBoxEcrExt->setChecked(j.Trouve && j.Nature == 5 && j.Ext);
  // This has to follow the date set above, since the list holds only the codes valid at that date.
  RemplirCodesTVA();
  if (ApplisInstallees().count(aORI) > 0) {  // the revision assistants are installed
    // The dossier's base is tried before the common one, and the first that gives at least one
    // root wins. A base that cannot be read is passed over, so the form still opens without roots.
    for (const char* base : {"DB_D_REVISION", "DB_C_REVISION"}) {
      try {
        auto q = KELBdd::CreerRequete(base, "SELECT TP_RAC_INV6 FROM PARAM_TVA");
        std::string texte = q->Eof() ? std::string() : q->FieldByName("TP_RAC_INV6").AsString();
        size_t debut = 0;
        // The text holds one root a line and blank lines are dropped: "665", an empty line and
        // "765" give two roots. A final line break leaves an empty last piece, which is dropped
        // too.
        while (debut <= texte.size()) {
          const size_t fin = texte.find('\n', debut);
          const std::string r = Trim(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
          if (!r.empty()) RacineEscompte.push_back(r);
          if (fin == std::string::npos) break;
          debut = fin + 1;
        }
      } catch (const std::exception&) {
      }
      if (!RacineEscompte.empty()) break;
    }
  }
  // The display is adjusted only now because it compares the account with the roots just loaded.
  AjusterPresentation();
  // The earlier use may have left amounts split between net and VAT, so the main line is set again
  // from the full amount.
  SetMontant(FMontant);
}

// Fills the list with the codes usable at the entry date; without a date the list is emptied. It
// is run again when the date editor loses focus.
void TFormSaisieContrepartie::RemplirCodesTVA() {
  std::vector<std::string> codes, libelles;
  const TDateTime date = MaskEditDate->Date();
  if (date != 0) {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE, TVA_LIB, TVA_DATE_VALIDITE FROM TVA ORDER BY "
                                                 "TVA_CODE, TVA_DATE_VALIDITE DESC");
    std::string precedent;
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string code = Trim(q->FieldByName("TVA_CODE").AsString());
      // Rows come by code, latest validity first, so only the first row of a code counts. The code
      // is remembered before the validity test, so an older row cannot bring back a code whose
      // latest row has expired.
      if (code == precedent) continue;
      precedent = code;
      const TField& v = q->FieldByName("TVA_DATE_VALIDITE");
      const TDateTime validite = v.IsNull() ? 0 : v.AsDateTime();
      // The validity date is the last day of use: with 31/12/2023 a code is listed for an entry of
      // 31/12/2023 and dropped for 01/01/2024. No date means no limit.
      if (validite != 0 && validite < date) continue;
      codes.push_back(code);
      libelles.push_back(q->FieldByName("TVA_LIB").AsString());
    }
  }
  EditListeTVACode->SetListeCode(codes);
  EditListeTVACode->SetListeLibelle(libelles);
}

// Keeps the invoice and VAT editors in step with the journal and the account. It only reads the
// form's current state, so it can be called again after any change.
void TFormSaisieContrepartie::AjusterPresentation() {
  const bool numerotation = NumerotationFactureActive();
  EditFacture->setVisible(numerotation);
  const bool facture = numerotation && JournalAvecNumFacture(Txt(EditJournal));
  EditFacture->setEnabled(facture);
  // The numbers are cleared as well as disabled, because validation reads the text of these
  // editors whatever their state and would post a leftover number.
  if (!facture) {
    EditFacture->clear();
    EditFactureTVA->clear();
  }
  const bool tva = EstCompteRacineEscompte(Txt(EditCompte), RacineEscompte);
  EditListeTVACode->setVisible(tva);
  EditListeTVACode->setEnabled(tva);
}

// An unknown code or a null rate gives zero, which VentilerTVA also uses when there is no code.
Currency TFormSaisieContrepartie::TauxTVA(const std::string& Code) const {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_TAUX FROM TVA WHERE TVA_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  q->First();
  return q->Eof() || q->FieldByName("TVA_TAUX").IsNull() ? Currency()
                                                         : Currency::DepuisDouble(q->FieldByName("TVA_TAUX").AsFloat());
}

// Collectee selects which of the code's two accounts is returned. An unknown code gives an empty
// string, the same as a code without that account.
std::string TFormSaisieContrepartie::CompteTVADuCode(const std::string& Code, bool Collectee) const {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CPT_COLLECTEE, TVA_CPT_DEDUCTIBLE FROM TVA WHERE TVA_CODE = "
                                               ":CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  q->First();
  if (q->Eof()) return {};
  return Trim(q->FieldByName(Collectee ? "TVA_CPT_COLLECTEE" : "TVA_CPT_DEDUCTIBLE").AsString());
}

void TFormSaisieContrepartie::EditCompteExit() {
  // Visibility is adjusted first because the test below uses it to know whether this account takes
  // VAT at all.
  AjusterPresentation();
  EditListeTVACode->SetTexte("");
  const std::string compte = Txt(EditCompte);
  CodeTVAAssocie.clear();
  CompteTVAAssocie.clear();
  if (EditListeTVACode->isVisible() && CompteExiste(compte)) {
    const std::string code = ChampCompteContrepartie(compte, "TVA_CODE");
    const auto& codes = EditListeTVACode->ListeCode();
    if (!code.empty() && code != "NON_AFFECTE") {
      // The list holds only codes valid at the entry date, so an account's code missing from it is
      // reported and the user is sent to the list to choose another.
      if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
        KelMessageDlg::Afficher("Le code de TVA associé a ce compte n'est plus valide !\r\nVérifiez votre paramétrage "
                                "de TVA.",
                                mtWarning, 1u << mbOK);
        EditListeTVACode->setFocus();
      } else {
        EditListeTVACode->SetCode(code);
        CompteTVAAssocie = CompteTVADuCode(code, compte.starts_with("6"));
      }
    }
  }
  // The code is read back from the list, so an account without VAT leaves it empty; the next two
  // calls then hide the panel and split at a zero rate.
  CodeTVAAssocie = EditListeTVACode->Code();
  AfficherLigneTVA();
  VentilerTVA();
}

void TFormSaisieContrepartie::EditListeTVACodeExit() {
  CompteTVAAssocie.clear();
  AjusterPresentation();
  // The text counts when no listed code is selected, so a code typed by hand is checked like a
  // chosen one.
  std::string code = Trim(EditListeTVACode->Code().empty() ? EditListeTVACode->Texte() : EditListeTVACode->Code());
  if (!code.empty()) {
    const auto& codes = EditListeTVACode->ListeCode();
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
      // Out of the list of the date: unknown to the settings, or no longer valid at that date.
      auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE FROM TVA WHERE TVA_CODE = :CODE", false);
      q->ParamByName("CODE").SetAsString(code);
      q->Open();
      KelMessageDlg::Afficher(q->Eof() ? "Ce code de TVA n'est pas enregistré dans vos paramétrages !"
                                       : "Ce code de TVA n'est plus valide ! \r\nVérifiez votre paramétrage de TVA !",
                              mtWarning, 1u << mbOK);
      EditListeTVACode->SetTexte("");
      EditCompteTVA->clear();
      EditListeTVACode->setFocus();
      code.clear();
    } else if (code == "NON_AFFECTE") {
      // NON_AFFECTE is a listed choice that means no VAT, so it is turned into an empty code.
      code.clear();
    } else {
      const std::string compte = Txt(EditCompte);
      CompteTVAAssocie = CompteTVADuCode(code, compte.starts_with("665"));
    }
  }
  CodeTVAAssocie = code;
  VentilerTVA();
  AfficherLigneTVA();
}

void TFormSaisieContrepartie::ControlerCompteTVA() {
  // The message box and the focus changes below can cause another focus loss and call this method
  // again. The flag stops that second run, and TFin lowers it on every way out, exceptions
  // included.
  if (FControleCompteTVA || !PanelTVA->isVisible()) return;
  FControleCompteTVA = true;
  struct TFin {
    bool& B;
    ~TFin() { B = false; }
  } fin{FControleCompteTVA};
  const std::string tva = Txt(EditCompteTVA);
  // The account tied to the code is only proposed. On a refusal the typed account stays and still
  // goes through the ordinary account check below.
  if (!CompteTVAAssocie.empty() && tva != CompteTVAAssocie &&
      KelMessageDlg::Afficher(Format("Attention ! le compte de TVA \"%s\" n'est pas associé au code de TVA \"%s\". \r\n"
                                     "Voulez-vous modifier votre saisie pour le compte de TVA associé ?",
                                     tva.c_str(), CodeTVAAssocie.c_str()),
                              mtConfirmation, mbYesNo) == mrYes)
    EditCompteTVA->setText(Qs(CompteTVAAssocie));
  if (!Txt(EditCompteTVA).empty() && !ControlerCompte(*EditCompteTVA)) EditCompteTVA->setFocus();
}

void TFormSaisieContrepartie::AfficherLigneTVA() {
  // The VAT line needs a real code, and an associated account of "ONI" also keeps it hidden. The
  // panel's visibility then decides, at validation, whether a VAT line is posted.
  const bool visible = !CodeTVAAssocie.empty() && CodeTVAAssocie != "NON_AFFECTE" && CompteTVAAssocie != "ONI";
  PanelTVA->setVisible(visible);
  if (visible) {
    // Piece and label are copied from the main line at each call, so a text typed in the VAT line
    // is replaced when the account or the code is left again.
    EditPieceTVA->setText(EditPiece->text());
    EditFactureTVA->setVisible(EditFacture->isVisible());
    EditLibelleTVA->setText(EditLibelle->text());
    EditCompteTVA->setText(Qs(CompteTVAAssocie));
  } else {
    EditCompteTVA->clear();
  }
}

// The split starts from FMontant, the full amount, and not from the editors, so running it again
// after a change of code does not split an amount already split. It replaces the amounts shown.
void TFormSaisieContrepartie::VentilerTVA() {
  Currency ht, tva;
  VentilerTVAContrepartie(FMontant, CodeTVAAssocie.empty() ? Currency() : TauxTVA(CodeTVAAssocie), ht, tva);
  // The side in use is read from the debit editor: zero there sends net and VAT to the credit
  // side, anything else to the debit side. The opposite side is set to zero on both lines.
  if (EditMonnaieDebit->Montant() == Currency()) {
    EditMonnaieCredit->SetMontant(ht);
    EditMonnaieCreditTVA->SetMontant(tva);
    EditMonnaieDebit->SetMontant(Currency());
    EditMonnaieDebitTVA->SetMontant(Currency());
  } else {
    EditMonnaieDebit->SetMontant(ht);
    EditMonnaieDebitTVA->SetMontant(tva);
    EditMonnaieCredit->SetMontant(Currency());
    EditMonnaieCreditTVA->SetMontant(Currency());
  }
}

// Returns false only for a journal that is typed but unknown. An empty one passes, so that the
// user can leave the field; ControlerSaisie refuses it at validation.
bool TFormSaisieContrepartie::EditJournalExit() {
  const TJournal j = LireJournal(Txt(EditJournal));
  LabelJournal->setText(j.Trouve ? Qs(j.Libelle) : QString());
  CheckBoxEcrExt->setVisible(j.Trouve && j.Nature == 5);
  if (!j.Trouve && !Txt(EditJournal).empty()) {
    Refuser("Journal inexistant !", EditJournal);
    return false;
  }
  AjusterPresentation();
  return true;
}

// The text stays in the label once the box is closed. Focus is moved after the box, as closing it
// gives the focus back to the form.
void TFormSaisieContrepartie::Refuser(const std::string& Message, QWidget* Focus) {
  LabelMessage->setText(Qs(Message));
  KelMessageDlg::Afficher(Message, mtWarning, 1u << mbOK);
  if (Focus) Focus->setFocus();
}

// Stops at the first refusal and puts the focus on the field concerned. It changes no data, so the
// user can correct the field and validate again.
bool TFormSaisieContrepartie::ControlerSaisie() {
  if (MaskEditDate->Date() == 0) {
    Refuser("Date incorrecte !", MaskEditDate);
    return false;
  }
  if (Txt(EditJournal).empty()) {
    Refuser("Journal non renseigné !", EditJournal);
    return false;
  }
  // The journal is checked again because "+" or Enter can validate while its editor still has the
  // focus, before any focus loss has been handled.
  if (!EditJournalExit()) return false;
  const std::string compte = Txt(EditCompte);
  if (compte.empty()) {
    Refuser("Compte non renseigné !", EditCompte);
    return false;
  }
  if (!CompteExiste(compte)) {
    Refuser(Format("Compte \"%s\" inexistant !", compte), EditCompte);
    return false;
  }
  if (!ControlerCompte(*EditCompte)) return false;
  const TDateTime date = MaskEditDate->Date();
  // The origin account is tested only for a date up to the revision date: with a revision at
  // 30/06, 15/05 is tested and 01/07 is not. Dates after the end of the financial year use the
  // next year's supervision.
  const TDateTime revision = DateRevision();
  if (revision != 0 && date <= revision &&
      (date <= FinExercice() ? CompteSupervise(FCompte) : CompteSuperviseNp1(FCompte))) {
    Refuser("Impossible de valider, le compte d'origine est supervisé !", EditCompte);
    return false;
  }
  if (PanelTVA->isVisible()) {
    const std::string tva = Txt(EditCompteTVA);
    if (tva.empty()) {
      Refuser("Compte non renseigné !", EditCompteTVA);
      return false;
    }
    if (!CompteExiste(tva)) {
      Refuser(Format("Compte \"%s\" inexistant !", tva), EditCompteTVA);
      return false;
    }
    if (!ControlerCompte(*EditCompteTVA)) return false;
  }
  // One side is enough; only two zero amounts are refused.
  if (EditMonnaieDebit->Montant() == Currency() && EditMonnaieCredit->Montant() == Currency()) {
    Refuser("Débit et/ou crédit non renseigné !", EditMonnaieDebit);
    return false;
  }
  return true;
}

bool TFormSaisieContrepartie::ControlerCompte(TEditCompte& Edit) {
  // The chain tells its own refusals (closed, forbidden or supervised accounts, the journal's roots...).
  return Edit.ControleCompteSaisi(nullptr, Txt(EditJournal), true, false, nullptr, MaskEditDate->Date());
}

// Answers the "*" key: completes the typed code, offers to create the account if it does not
// exist, then moves on. An empty code, or a creation given up, leaves the focus where it is.
void TFormSaisieContrepartie::CompleterCompte(TEditCompte& Edit) {
  Edit.Valider();
  std::string compte = Txt(&Edit);
  if (compte.empty()) return;
  if (!CompteExiste(compte)) {
    // Missing: the account window is offered; its Cancel leaves the code typed.
    if (!Edit.ControleCompteSaisi(nullptr, Txt(EditJournal), true, true, this, MaskEditDate->Date())) return;
    // The account may have just been created in another window, so the table is refreshed before
    // its existence is tested again.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
    compte = Txt(&Edit);
    if (!CompteExiste(compte)) return;
  }
  // Only the main account brings its label into the entry; the VAT line takes its label from the
  // main line.
  if (&Edit == EditCompte) EditLibelle->setText(Qs(ChampCompteContrepartie(compte, "CPT_LIB")));
  // Moving the focus also triggers the focus-loss work of the editor, such as the search for the
  // account's VAT code.
  focusNextChild();
}

void TFormSaisieContrepartie::ChoisirJournal() {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB, JNL_DER_PIECE, JNL_DER_MOIS, JNL_DER_ANNEE, "
                                               "JNL_DATE_BLOQ FROM JOURNAL ORDER BY JNL_CODE");
  // The journals are copied into a memory table of text columns because two of the columns shown
  // are not in the query: the last entry period and the blocking date, both written as text.
  TMemTable journaux;
  const std::pair<const char*, const char*> champs[] = {{"JNL_CODE", "Code"},
                                                        {"JNL_LIB", "Libellé"},
                                                        {"JNL_DER_PIECE", "Dernière pièce"},
                                                        {"JNL_DER_SAISIE", "Dernière saisie"},
                                                        {"JNL_BLOQUE", "Bloqué jusq'au"}};
  for (const auto& c : champs) journaux.FieldDefs().Add(c.first, ftString, 50);
  journaux.Open();
  for (const auto& c : champs) journaux.FieldByName(c.first).SetDisplayLabel(c.second);
  for (q->First(); !q->Eof(); q->Next()) {
    journaux.Append();
    for (const char* c : {"JNL_CODE", "JNL_LIB", "JNL_DER_PIECE"})
      journaux.FieldByName(c).SetAsString(q->FieldByName(c).AsString());
    const TField& mois = q->FieldByName("JNL_DER_MOIS");
    // A null or zero month means no entry yet and leaves the cell blank; month 3 of 2024 is shown
    // as "03/2024".
    if (!mois.IsNull() && mois.AsInteger() != 0)
      journaux.FieldByName("JNL_DER_SAISIE")
          .SetAsString(Format("%.2d/%.4d", mois.AsInteger(), q->FieldByName("JNL_DER_ANNEE").AsInteger()));
    const TField& bloque = q->FieldByName("JNL_DATE_BLOQ");
    if (!bloque.IsNull() && bloque.AsDateTime() != 0)
      journaux.FieldByName("JNL_BLOQUE").SetAsString(DateToStr(bloque.AsDateTime()));
    journaux.Post();
  }
  if (!ChoisirLigne(journaux, "JNL_CODE", {.Titre = "Sélection d'un journal", .Majuscule = ecUpperCase, .Depart = Txt(EditJournal)}))
    return;
  EditJournal->setText(Qs(journaux.FieldByName("JNL_CODE").AsString()));
  // Setting the text causes no focus loss, so the label and the fields that depend on the journal
  // are refreshed by hand.
  EditJournalExit();
}

void TFormSaisieContrepartie::ChoisirCompte(TEditCompte& Edit) {
  // The hidden search button serves both account editors. It is pointed at one for the search and
  // detached after it, whatever the answer.
  FRechercheCompte->EditCptCode = &Edit;
  FRechercheCompte->Rechercher();
  FRechercheCompte->EditCptCode = nullptr;
  if (!FRechercheCompte->ClickOk()) return;
  Edit.setFocus();
  // The chosen account was put in from the search, so the work of leaving the field is run at
  // once; only the main account drives the VAT code.
  if (&Edit == EditCompte) EditCompteExit();
}

void TFormSaisieContrepartie::ChoisirTVA() {
  TFormChoixDateEcrTVA choix(this);
  if (choix.ShowModal() != mrOk || choix.CodeTVA().empty()) return;
  EditListeTVACode->SetCode(choix.CodeTVA());
  // A code outside the list cannot be selected, so it is put in as text; the exit method then
  // finds it and tells the user why it is refused.
  if (EditListeTVACode->Code().empty()) EditListeTVACode->SetTexte(choix.CodeTVA());
  EditListeTVACodeExit();
}

void TFormSaisieContrepartie::BitBtnValiderClick() {
  // The amount editors are validated first, since the checks and the posting read Montant().
  for (TEditMonnaie* e : {EditMonnaieDebit, EditMonnaieCredit, EditMonnaieDebitTVA, EditMonnaieCreditTVA}) e->Valider();
  // Zero until an entry has been stored, so a refused attempt does not leave the code of an
  // earlier entry.
  EcrCode = 0;
  if (!ControlerSaisie()) return;
  const TDateTime date = MaskEditDate->Date();
  // The blocking day itself is refused: with a block at 31/03, an entry of 31/03 is stopped and
  // one of 01/04 goes through.
  if (BlocageEntrepriseActif() && DateBlocageEntreprise() >= date) {
    Refuser("Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
                DateTimeToStr(DateBlocageEntreprise()),
            MaskEditDate);
    return;
  }
  if (PanelTVA->isVisible() && Txt(EditCompteTVA).empty()) {
    Refuser("Aucun compte renseignée dans le champ de compte de TVA !\r\nVeuillez en renseigner un.", EditCompteTVA);
    return;
  }
  int a = 0, m = 0, j = 0;
  // The entry is opened on the year and month; the day is given separately to Contrepartie.
  DecodeDate(date, a, m, j);
  const std::string journal = Txt(EditJournal);
  const bool credit = FMontant < Currency();
  {
    // The generator is held by a shared pointer because the free-field dialog takes one and keeps
    // a weak reference to it.
    auto gen = std::make_shared<TGenererEcriture>();
    gen->SetMAJBalance(true);
    gen->SetControles(true);
    gen->SetAnalytique(true);
    // A missing account is refused, and a line of an analytic account without automatic key asks its split.
    gen->CreerCompte = false;
    gen->AfficherSaisieAna = true;
    const char monnaie = Monnaie.empty() ? 'E' : Monnaie[0];
    // Visibility is tested too, because changing the journal can hide the box while leaving it
    // ticked.
    const bool ext = CheckBoxEcrExt->isVisible() && CheckBoxEcrExt->isChecked();
    bool poste = gen->InitEcriture(a, static_cast<uint8_t>(m), monnaie, journal, ext, "", "", TStatutEcriture::tseSaisie,
                                  -1, 0) == eeOk;
    // Without the panel, the VAT account and code go out empty and both VAT amounts as zero, so
    // values left in hidden editors are not posted.
    const bool avecTVA = PanelTVA->isVisible();
    if (poste)
      poste = gen->Contrepartie(static_cast<uint8_t>(j), Txt(EditPiece), Txt(EditFacture), Txt(EditLibelle),
                               EditMonnaieDebit->Montant(), EditMonnaieCredit->Montant(), Txt(EditCompte), FCompte,
                               avecTVA ? Txt(EditCompteTVA) : std::string(), avecTVA ? CodeTVAAssocie : std::string(),
                               Txt(EditPieceTVA), Txt(EditFactureTVA), Txt(EditLibelleTVA),
                               avecTVA ? EditMonnaieDebitTVA->Montant() : Currency(),
                               avecTVA ? EditMonnaieCreditTVA->Montant() : Currency()) == eeOk;
    if (poste) {
      // The free fields are asked before the entry is stored, so that they are stored with its lines.
      for (int32_t i = 0; i < gen->GetNbLignes(); ++i)
        if (UtilsSaisie::GestionChampsLibre(journal, gen->LLignes(i).CPT_CODE, -1)) {
          // The result is not tested: cancelling leaves that line's free fields unchanged and the
          // entry is stored all the same.
          TFormSaisieChampsLibres champs(this);
          champs.AfficherFeuille(gen, i);
        }
    }
    if (poste && gen->Valider(true) != eeOk) {
      // A refused entry forgets the accounts remembered for this mode.
      (Revision ? DerCptRevCre : DerCptLetCre).clear();
      (Revision ? DerCptRevDeb : DerCptLetDeb).clear();
      // With this flag down the linking and the lettering are skipped and the form stays open, so
      // the user can correct the input and try again.
      poste = false;
    }
    if (poste) {
      // This code is used below to letter on FCompte, so it relies on Contrepartie putting the
      // origin account's line last.
      LECode = gen->LLignes(gen->GetNbLignes() - 1).LE_CODE;
      EcrCode = gen->GetEcriture().ECR_CODE;
      // The link needs the entry code or the line code, so it comes after both have been read.
      LierDocumentContrepartie(journal);
      std::string& memoire = Revision ? (credit ? DerCptRevCre : DerCptRevDeb) : (credit ? DerCptLetCre : DerCptLetDeb);
      memoire = Txt(EditCompte);
      setResult(mrOk);
      if (CheckBoxLettrage->isChecked()) {
        // The control compares the starting amount with what was really entered, since the user
        // may have changed the amounts. A refusal only cancels the lettering: the entry is already
        // stored and stays, and the reasons are listed.
        const TControleLettrageContrepartie c = ControlerLettrageContrepartie(
            FMontant, EditMonnaieDebit->Montant(), avecTVA ? EditMonnaieDebitTVA->Montant() : Currency(),
            EditMonnaieCredit->Montant(), avecTVA ? EditMonnaieCreditTVA->Montant() : Currency(), ListeLE_CODEContre,
            LettragePartielAutorise());
        if (!c.Accepte) {
          TFormErreurs erreurs(this);
          erreurs.setWindowTitle(QString::fromUtf8("Lettrage non effectué"));
          for (const auto& e : c.Erreurs) erreurs.Liste().Ajouter(e);
          erreurs.AfficherFeuille();
        } else {
          // Works on a copy of the lines to letter, to which the new line is added with its entry
          // date.
          TDictionnaireLeCodeDateLet lignes = DictionaryLCodeDateALet;
          lignes[LECode] = date;
          TLettrage lettrage(FCompte);
          // With a local generator the lettering is handed to it instead of being applied here,
          // and the completed set of lines is left in the dictionary for the caller.
          if (std::shared_ptr<IGenererEcriture> local = GenEcritureLocal.lock()) {
            std::string lettre;
            // A partial lettering reuses the letter found by the control, or takes the one after
            // the account's last letter when there is none. A full one passes an empty letter.
            if (c.Partiel) lettre = c.LettrePartielle.empty() ? LettrageSuivant(lettrage.DernierLettrage()) : c.LettrePartielle;
            LettrePartielLocal = lettre;
            local->AjouterLettrage(FCompte, lignes, lettre, c.Partiel);
            DictionaryLCodeDateALet = lignes;
          } else {
            // Without a local generator the lettering is applied at once, and the dictionary is
            // emptied because its lines have been dealt with.
            if (c.Partiel) lettrage.LettrerLignesPartiel(lignes, c.LettrePartielle);
            else lettrage.LettrerLignes(lignes);
            DictionaryLCodeDateALet.clear();
          }
        }
      }
      ListeLE_CODEContre.clear();
    }
    // The question is limited to the lettering mode, to a dossier without a counterpart journal
    // and to a journal of nature 4. Once the code is saved the question no longer comes up, and
    // FormShow proposes that journal.
    if (!Revision && JournalContrepartieDossier().empty() && LireJournal(journal).Nature == 4 &&
        KelMessageDlg::Afficher("Voulez-vous enregistrer le code du journal dans les paramètres du dossier ?\r\nDe "
                                "cette façon, ce code sera repris automatiquement lors des prochaines utilisations de "
                                "la contrepartie. Vous pouvez visualiser et modifier ce code dans les paramètres du "
                                "dossier. (onglet révision).",
                                mtConfirmation, mbYesNo) == mrYes)
      EnregistrerJournalContrepartie(journal);
    if (poste) done(mrOk);
  }
}

void TFormSaisieContrepartie::BoutonGEDSurApresLierDoc(int32_t DaaId) { FDaaId = DaaId; }

// For a journal of type "P" the document is attached to the whole entry by EcrCode; for any other
// type it is attached to the single line LECode. Nothing is done when no document was chosen.
void TFormSaisieContrepartie::LierDocumentContrepartie(const std::string& Journal) {
  if (FDaaId == -1) return;
  const bool piece = LireJournal(Journal).Type == "P";
  AffecterLienGED(true, piece ? 'P' : 'B', piece ? EcrCode : LECode, FDaaId);
}

bool TFormSaisieContrepartie::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut) {
    // These calls do not consume the event: it goes on to the base class at the end, so the editor
    // still handles its own loss of focus.
    if (Objet == EditCompte) EditCompteExit();
    else if (Objet == EditListeTVACode && EditListeTVACode->isVisible()) EditListeTVACodeExit();
    else if (Objet == EditJournal) EditJournalExit();
    else if (Objet == EditCompteTVA) ControlerCompteTVA();
    else if (Objet == MaskEditDate) RemplirCodesTVA();
  } else if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // "+" is examined before the other keys; an empty result means it is not concerned and the
    // tests below go on.
    if (const std::optional<bool> plus = fenetresqt::TouchePlusValider(Objet, *k, *BitBtnValider))
      return *plus || TFicheMacro::eventFilter(Objet, Event);
    auto* compte = Objet == EditCompte ? EditCompte : Objet == EditCompteTVA ? EditCompteTVA : nullptr;
    if (k->key() == Qt::Key_Asterisk) {
      if (compte) CompleterCompte(*compte);
      // Elsewhere a "*" is not typed: it would start a label search in the account edits only.
      if (compte || Objet == EditPiece || Objet == EditFacture || Objet == EditLibelle) return true;
    }
    if (compte && k->key() == Qt::Key_F6 && k->modifiers() == Qt::NoModifier) {
      ChoisirCompte(*compte);
      return true;
    }
    if (k->key() == Qt::Key_F9 && EditListeTVACode->isVisible()) {
      ChoisirTVA();
      return true;
    }
    // Enter on an empty account is swallowed, so the user stays there until a code is typed or
    // chosen with F6.
    if (compte && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && Txt(compte).empty()) return true;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (Objet == EditMonnaieDebit || Objet == EditMonnaieCredit) {
        // The amount is validated before it is compared with zero, so that the test sees what was
        // just typed.
        static_cast<TEditMonnaie*>(Objet)->Valider();
        // Without a VAT line the amount ends the input, so Enter validates the form. With one, or
        // with both amounts at zero, it only moves to the next field.
        if (!PanelTVA->isVisible() && (EditMonnaieDebit->Montant() != Currency() || EditMonnaieCredit->Montant() != Currency())) {
          BitBtnValider->click();
          return true;
        }
      }
      focusNextChild();
      return true;
    }
  }
  return TFicheMacro::eventFilter(Objet, Event);
}

void TFormSaisieContrepartie::keyPressEvent(QKeyEvent* Event) {
  // Catches a "+" that reaches the dialog itself, for instance when the focus is on a button that
  // has no event filter.
  if (Event->key() == Qt::Key_Plus) {
    BitBtnValider->click();
    return;
  }
  TFicheMacro::keyPressEvent(Event);
}

TFormSaisieContrepartie& FormSaisieContrepartie() {
  // The pointer is static, so the window found here is kept from one call to the next. Callers
  // must set the account, amount and mode again before each AfficherFeuille.
  static TFormSaisieContrepartie* fiche = nullptr;
  CreerFiches().CreerFiche(fiche);
  return *fiche;
}

}  // namespace kel
