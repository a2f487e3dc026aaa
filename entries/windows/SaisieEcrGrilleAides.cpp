// The grid entry's helps that write whole rows (standard entries applied line by line, the counterpart row,
// manual with F8 or after each line as the journal's rule says), F11 on a row, and what the context menu offers.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ControleCompteSaisi.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/forms/AidesSaisieEcr.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/OffresORI.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/SaisieEcrStandard.h"
#include "entries/windows/ControleDoublons.h"
#include "entries/windows/EcrituresTypes.h"
#include "entries/windows/SaisieEcrGrille.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "vat/common/OutilsTVA.h"

namespace kel {
namespace {

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

// The row holds exactly one of debit and credit.
bool UnSeulMontant(const TMemTable& f) {
  // Comparing the two tests with != acts as an exclusive or. 100/0 and 0/100 give true, while 0/0
  // and 100/50 give false, so both an empty row and a row filled on both sides count as incomplete
  // for the callers that decide whether to post.
  return (f.FieldByName("LE_DEB_ORG").AsCurrency() != Currency()) !=
         (f.FieldByName("LE_CRE_ORG").AsCurrency() != Currency());
}

// Inserting counts as editing here. The callers use this test to know whether a row still has to
// be posted or given up, and whether Edit must be called before a field is written.
bool EnEdition(const TMemTable& f) { return f.State() == dsEdit || f.State() == dsInsert; }

// The code the account check works on.
class TEditCompteChoisi : public IEditCompteSaisi {
public:
  explicit TEditCompteChoisi(std::string Texte) : FTexte(std::move(Texte)) {}
  std::string Texte() const override { return FTexte; }
  // The account check may replace the code it was given. The new text stays here, and
  // ControlerCompteChoisi reads it back through Texte() once the check has accepted it.
  void SetTexte(const std::string& Texte) override { FTexte = Texte; }
  // There is no input control behind this adapter, so a request for the focus has nothing to act
  // on.
  void Focaliser() override {}

private:
  std::string FTexte;
};

// Only the first letter decides, so a longer rule starting with C or O is automatic too, and an
// empty rule is not. ContrepartieManuelle compares the whole rule instead, so the two tests do not
// accept the same values.
bool RegleAutomatique(const std::string& Regle) { return Regle.rfind('C', 0) == 0 || Regle.rfind('O', 0) == 0; }

}  // namespace

// ---- Standard entries ----------------------------------------------------------------------------------------

TMemTable& TSaisieEcrGrille::ListeEcrituresTypes() {
  // Built on the first call and reused while the pointer is set. The index on ET_CODE has to be
  // current because the callers look a code up with FindKey. SetEcrType also reads DATABASE_NAME
  // and ET_LIB from the list, so the loading step must supply them.
  if (!FListeEcrType) {
    FListeEcrType = std::make_unique<TMemTable>();
    FListeEcrType->FieldDefs().Add("ET_CODE", ftString, 6);
    FListeEcrType->AddIndex("Code", "ET_CODE", ixPrimary);
    FListeEcrType->SetIndexName("Code");
    ChargerEcrituresTypesDans(*FListeEcrType);
  }
  return *FListeEcrType;
}

// Chooses the standard entry in progress and tells whether one is active afterwards. Asking again
// for the active code returns true without reloading, so the position in its lines is kept. An
// empty code, an unknown one or one without lines ends the current standard entry and returns
// false.
bool TSaisieEcrGrille::SetEcrType(const std::string& Code) {
  if (Code == FEcrType) return !Code.empty();
  // Code, lines, position and caption are reset together, because AppliquerLigneEcritureType
  // relies on FEcrType and FLignesEcrType agreeing. The false it returns serves directly as the
  // result of SetEcrType.
  const auto arreter = [this] {
    FEcrType.clear();
    FLignesEcrType.clear();
    FLigneEcrTypeSuivante = 0;
    FVue.AfficherEcritureType("");
    return false;
  };
  if (Code.empty()) return arreter();
  TMemTable& liste = ListeEcrituresTypes();
  if (!liste.FindKey({Variant(Code)})) return arreter();
  // The lines are read into a local list first. The members are assigned after the remaining
  // checks, so a refused code does not leave its lines behind.
  std::vector<TLigneModeleEcrType> lignes =
      TSaisieEcrStandard::LignesEcritureType(liste.FieldByName("DATABASE_NAME").AsString(), Code);
  if (lignes.empty()) return arreter();
  const IGenererEcriture& g = *FGenererEcriture;
  // The VAT entry completes what is already there: it needs at least one line in the generator, a
  // balance other than zero and a journal that passes the VAT check.
  if (Code == CodeEcritureTypeTVA) {
    if (g.GetNbLignes() <= 0 || g.GetSolde() == Currency()) return arreter();
    TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
    if (!journal.FindKey({Variant(FJournal)}) || !ControlerTVAJournal(journal, nullptr)) return arreter();
  }
  FEcrType = Code;
  FLignesEcrType = std::move(lignes);
  FLigneEcrTypeSuivante = 0;
  // Remembers how many lines the entry held before the standard entry began. A negative count from
  // the generator becomes 0.
  FLgnEcrType = std::max<int32_t>(g.GetNbLignes(), 0);
  const std::string libelle = liste.FieldByName("ET_LIB").AsString();
  FVue.AfficherEcritureType(Code == CodeEcritureTypeTVA ? std::string("(Saisie assistée)")
                                                        : Format("(Saisie assistée: %s)", libelle.c_str()));
  return true;
}

void TSaisieEcrGrille::DemarrerEcritureType(const std::string& Code) {
  TMemTable& f = *FFeuille;
  if (!f.Active()) return;
  // A complete row being typed goes in first: the standard entry follows it.
  if (EnEdition(f) && UnSeulMontant(f) && !PosterLigne()) return;
  // This comes after the posting above, because the VAT entry is accepted or refused on the lines
  // and balance of the generator, which must already include the row just typed.
  if (!SetEcrType(Code)) return;
  // A row still in edition at this point lacks a single amount, or has just been opened by the
  // posting; it is reused. A new row is prepared only when none is open.
  if (!EnEdition(f)) RemplirNouvelleLigne();
  AppliquerLigneEcritureType();
}

// Starts the VAT standard entry in the mode that writes its lines one after another. False means
// that the entry does not exist or that the journal fails the VAT check. True means the start was
// attempted, even if SetEcrType then refused it, for instance on a balanced entry.
bool TSaisieEcrGrille::SaisieTVAAutomatique() {
  if (!ListeEcrituresTypes().FindKey({Variant(std::string(CodeEcritureTypeTVA))})) return false;
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  if (!journal.FindKey({Variant(FJournal)}) || !ControlerTVAJournal(journal, nullptr)) return false;
  // The flag must be up before the start, since AppliquerLigneEcritureType reads it after its
  // first row to decide whether to go on. It is lowered again when no standard entry is left in
  // progress.
  ToucheF10 = true;
  DemarrerEcritureType(CodeEcritureTypeTVA);
  if (FEcrType.empty()) ToucheF10 = false;
  return true;
}

// Fills the current row from the next line of the standard entry. Without ToucheF10 it handles one
// line per call and leaves the row to the user. With it, the loop posts each complete row, opens
// the next one and continues until the lines run out or a row cannot be posted.
void TSaisieEcrGrille::AppliquerLigneEcritureType() {
  TMemTable& f = *FFeuille;
  // FApplicationEcrType blocks a nested call: posting a row or preparing a new one inside the loop
  // could otherwise come back here and consume a line of the standard entry twice.
  if (FEcrType.empty() || FApplicationEcrType || !f.Active()) return;
  FApplicationEcrType = true;
  const auto arreter = [this] {
    ToucheF10 = false;
    SetEcrType("");
  };
  for (;;) {
    // The end is noticed on the turn after the last line. With three lines the position goes 0, 1,
    // 2, and 3 stops the standard entry. In F10 mode the new row prepared after the last posting
    // is therefore left open.
    if (FLigneEcrTypeSuivante >= FLignesEcrType.size()) {
      arreter();
      break;
    }
    if (f.State() == dsBrowse) f.Edit();
    const TLigneModeleEcrType modele = FLignesEcrType[FLigneEcrTypeSuivante];
    bool credit = false;
    try {
      FVue.SelectionnerColonne("CPT_CODE", false);
      // The model's account takes one of four forms. "CPT_TVA" stands for the journal's VAT
      // account, "?" for the account already on the row or one asked from the user. A third-party
      // account or a single digit such as "4" passes unchanged, and anything else, such as "445",
      // is completed with zeros.
      std::string compte = Trim(modele.Compte);
      if (compte == "CPT_TVA") {
        TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
        compte = journal.FindKey({Variant(FJournal)}) ? Trim(journal.FieldByName("JNL_CPT_TVA").AsString()) : "";
      } else if (compte == "?") {
        compte = Trim(f.FieldByName("CPT_CODE").AsString());
        if (compte.empty()) {
          // Shown before the account window opens, so that the user sees which cell the question
          // is about. A missing window, a cancelled choice or a blank answer raises the exception
          // that ends the whole standard entry below.
          FVue.SelectionnerColonne("CPT_CODE", true);
          IFenetresSaisie& fenetres = FenetresSaisie();
          if (!fenetres.Disponible(IFenetresSaisie::fsSaisieCompte) || !fenetres.SaisirCompte(compte) ||
              Trim(compte).empty())
            throw EGestion("Numéro de compte non renseigné !");
          compte = Trim(compte);
        }
      } else if (!EstCompteTiers(compte) && !(compte.size() == 1 && compte[0] >= '0' && compte[0] <= '9')) {
        compte = CompleterZerosCompte(compte);
      }
      // The check can rewrite compte, so it has to run before the account is written to the row
      // and before its label is looked up.
      if (!ControlerCompteChoisi(compte)) throw EGestion("Création de compte annulée !");
      f.FieldByName("CPT_CODE").SetAsString(compte);
      TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
      f.FieldByName("CPT_LIB").SetAsString(comptes.FindKey({Variant(compte)}) ? comptes.FieldByName("CPT_LIB").AsString()
                                                                             : std::string());
      SetCompteCourant(compte);
      // A model line without a label leaves the one already on the row. The label masks are then
      // applied to whichever label the row ends up with.
      if (!Trim(modele.Libelle).empty()) f.FieldByName("LE_LIB").SetAsString(modele.Libelle);
      if (!f.FieldByName("LE_LIB").AsString().empty()) AppliquerMasquesLibelle();
      const Currency montant = MontantLigneEcrType(modele.Montant);
      credit = LigneEcrTypeCredit(Trim(modele.Colonne));
      // Both sides are written, the unused one with zero, so that an amount left from before
      // cannot make the row hold a debit and a credit together.
      f.FieldByName("LE_DEB_ORG").SetAsCurrency(credit ? Currency() : montant);
      f.FieldByName("LE_CRE_ORG").SetAsCurrency(credit ? montant : Currency());
      FVue.SelectionnerColonne(credit ? "LE_CRE_ORG" : "LE_DEB_ORG", true);
      // Advanced before the row is posted, so the next turn of the loop, or the next call in step
      // by step mode, takes the following line.
      ++FLigneEcrTypeSuivante;
    } catch (const std::exception& e) {
      // A refused account or any other standard exception ends the standard entry. The account is
      // blanked, which keeps the half-filled row from counting as complete, and the row stays open
      // for the user.
      Avertir(e.what());
      f.FieldByName("CPT_CODE").SetAsString("");
      arreter();
      break;
    }
    // The loop hands over to the user when F10 is off, the account is blank or the row lacks a
    // single amount. A model line whose amount comes to 0 stops here, for example; the standard
    // entry remains active and can resume with its next line.
    if (!ToucheF10 || Trim(f.FieldByName("CPT_CODE").AsString()).empty() || !UnSeulMontant(f)) break;
    if (!PosterLigne()) break;
    // The next line of the standard entry goes on a row of its own (the guard keeps this loop the only one).
    RemplirNouvelleLigne();
  }
  FApplicationEcrType = false;
}

// ---- Counterpart ---------------------------------------------------------------------------------------------

bool TSaisieEcrGrille::ControlerCompteChoisi(std::string& Compte) {
  TMemTable& f = *FFeuille;
  // The account is checked at the last day of the row's own month, or of the sheet's month when
  // there is no row. February 2024 gives 29/02/2024. A month outside 1 to 12 or a year of 0 leaves
  // the date at 0.
  int32_t annee = FAnnee, mois = FMois;
  if (f.Active() && !f.IsEmpty()) {
    annee = f.FieldByName("ECR_ANNEE").AsInteger();
    mois = f.FieldByName("ECR_MOIS").AsInteger();
  }
  TDateTime date = 0;
  if (annee > 0 && mois >= 1 && mois <= 12) date = EncodeDate(annee, mois, DaysInAMonth(annee, mois));
  TEditCompteChoisi edit(Compte);
  if (!ControleCompteSaisi(edit, DataModuleBDDCompta().TableCOMPTE(), FJournal, false, true, nullptr, date))
    return false;
  // The caller's string changes only after an accepted check. On a refusal it still holds the code
  // that was submitted.
  Compte = Trim(edit.Texte());
  return !Compte.empty();
}

// A counterpart needs at least one line and a balance other than zero. The debit and credit totals
// of the sheet must also differ, except on a treasury journal (nature 3), where equal totals do
// not prevent it.
bool TSaisieEcrGrille::ContrepartiePossible() const {
  const IGenererEcriture& g = *FGenererEcriture;
  return g.GetNbLignes() > 0 && g.GetSolde() != Currency() && (FSommeDeb != FSommeCre || FInfoJnl.Nature == 3);
}

// Prepares a row for the counterpart, chooses its account, then lets RemplirLigneContrepartie set
// the label and amounts and post. The steps depend on their order: the row being typed must reach
// the generator or be given up before the balance is read, and the account and day must be on the
// row before it is filled.
void TSaisieEcrGrille::ContrepartieManuelle() {
  TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  // A row being typed with its amount unbalances the entry once it goes in.
  const bool desequilibree =
      (g.GetNbLignes() > 0 && g.GetSolde() != Currency()) || (EnEdition(f) && UnSeulMontant(f));
  if (!f.Active() || FJournal.empty() || !desequilibree) return;
  // A counterpart asked for by hand ends any standard entry in progress. This happens before the
  // journal's rule is examined, so it applies even if the request is then refused.
  ToucheF10 = false;
  SetEcrType("");
  const std::string regle = Trim(FInfoJnl.ContrAuto);
  if (regle == "C" || regle == "O") {
    Avertir("Contrepartie manuelle non activée sur ce journal !");
    return;
  }
  if (regle == "N") {
    Avertir("Contrepartie non activée sur ce journal !");
    return;
  }
  // The global form exists on treasury journals whose rule begins with G. It covers all the lines
  // of the entry, so it gets a fresh row, the journal's frequent account and the last day open for
  // entry.
  const bool globale = FInfoJnl.Nature == 3 && regle.rfind('G', 0) == 0;
  // AnnulerLigne may leave the row in edit state. The extra Cancel makes sure that it is closed.
  const auto annuler = [&] {
    AnnulerLigne();
    if (EnEdition(f)) f.Cancel();
  };
  std::string tape;
  // An account typed on a row without its amount is kept aside now, because the row may be
  // cancelled below. It can become the counterpart account if the journal allows it.
  if (!f.IsEmpty() && !UnSeulMontant(f)) tape = Trim(f.FieldByName("CPT_CODE").AsString());
  // Room for the counterpart row: a complete row is posted first, one that is not gives way.
  if (globale) {
    if (EnEdition(f)) {
      if (!Trim(f.FieldByName("CPT_CODE").AsString()).empty() && UnSeulMontant(f)) {
        if (!PosterLigne()) return;
      } else {
        annuler();
      }
    }
    RemplirNouvelleLigne();
  } else if (EnEdition(f)) {
    if (UnSeulMontant(f)) {
      if (!PosterLigne()) return;
      RemplirNouvelleLigne();
    } else {
      // A row without one amount is given up (a stored line keeps what it has stored) and the counterpart
      // takes a new row.
      annuler();
      if (g.GetSolde() != Currency()) RemplirNouvelleLigne();
    }
  } else if (f.IsEmpty() || UnSeulMontant(f)) {
    RemplirNouvelleLigne();
  } else {
    f.Edit();
  }
  // Checked again because the posting above may have closed the entry. If the generator stood at
  // 100 debit and the row just posted carried 100 credit, the balance is now zero and the prepared
  // row is given up.
  if (g.GetSolde() == Currency() || !ContrepartiePossible()) {
    annuler();
    return;
  }
  FVue.SelectionnerColonne("CPT_CODE", false);
  std::string compte = Trim(FInfoJnl.CF0);
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  bool garderTape = false;
  // RazNumCptJournal decides whether the typed account takes the place of the frequent account. If
  // it raises a business error, the message is shown and the counterpart goes on with the frequent
  // account.
  try {
    garderTape = journal.FindKey({Variant(FJournal)}) && RazNumCptJournal(journal);
  } catch (const EGestion& e) {
    Avertir(e.what());
  }
  if (garderTape && !tape.empty() && !globale) compte = tape;
  // Without an account the prepared row stays open, so the user can type one. A refused account,
  // just below, gives the row up instead.
  if (compte.empty()) {
    Avertir("Compte fréquent n°0 non renseigné !");
    return;
  }
  if (!ControlerCompteChoisi(compte)) {
    annuler();
    return;
  }
  f.FieldByName("CPT_CODE").SetAsString(compte);
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  f.FieldByName("CPT_LIB").SetAsString(comptes.FindKey({Variant(compte)}) ? comptes.FieldByName("CPT_LIB").AsString()
                                                                         : std::string());
  if (globale) f.FieldByName("LE_JOUR").SetAsInteger(DernierJourSaisissable(g, FMois, FAnnee));
  // A row without a valid day takes the day of the entry's last line. The label model and the
  // posting both use the day, so it is settled before RemplirLigneContrepartie.
  if (f.FieldByName("LE_JOUR").AsInteger() <= 0) f.FieldByName("LE_JOUR").SetAsInteger(g.LLignes(IndexDerniereLigne()).LE_JOUR);
  FVue.SelectionnerColonne("LE_DEB_ORG", false);
  // On a journal whose type starts with B, the piece number proposed for the row is dropped unless
  // it begins with a space: "12" is cleared and " 12" is kept.
  if (!FInfoJnl.Type.empty() && FInfoJnl.Type[0] == 'B') {
    const std::string piece = f.FieldByName("LE_PIECE").AsString();
    if (piece.empty() || piece[0] != ' ') f.FieldByName("LE_PIECE").SetAsString("");
  }
  RemplirLigneContrepartie();
}

// Writes the counterpart when the journal's rule is automatic. A rule starting with O uses the
// frequent account no. 0, and one starting with C asks the user for the account. Cancelling that
// window leaves the row untouched.
void TSaisieEcrGrille::ContrepartieAutomatique() {
  TMemTable& f = *FFeuille;
  const IGenererEcriture& g = *FGenererEcriture;
  const std::string regle = Trim(FInfoJnl.ContrAuto);
  if (!f.Active() || !RegleAutomatique(regle)) return;
  const bool surCF0 = regle.rfind('O', 0) == 0;
  if (surCF0 && Trim(FInfoJnl.CF0).empty()) {
    Avertir("Contrepartie automatique impossible car le compte fréquent n°0 n'est pas renseigné !");
    return;
  }
  if (!ContrepartiePossible()) return;
  std::string compte = Trim(FInfoJnl.CF0);
  if (!surCF0) {
    compte.clear();
    IFenetresSaisie& fenetres = FenetresSaisie();
    if (!fenetres.Disponible(IFenetresSaisie::fsSaisieCompte) || !fenetres.SaisirCompte(compte) ||
        Trim(compte).empty())
      return;
    compte = Trim(compte);
  }
  if (!EnEdition(f)) f.Edit();
  // The counterpart carries the piece number of the entry's last line. The index is valid because
  // ContrepartiePossible has already required at least one line.
  f.FieldByName("LE_PIECE").SetAsString(g.LLignes(g.GetNbLignes() - 1).LE_PIECE);
  if (!ControlerCompteChoisi(compte)) {
    Avertir("Création de compte annulée !");
    // On a refused account the row stays in edition with the account column selected, so that
    // another code can be typed.
    FVue.SelectionnerColonne("CPT_CODE", true);
    return;
  }
  f.FieldByName("CPT_CODE").SetAsString(compte);
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  f.FieldByName("CPT_LIB").SetAsString(comptes.FindKey({Variant(compte)}) ? comptes.FieldByName("CPT_LIB").AsString()
                                                                         : std::string());
  RemplirLigneContrepartie();
}

// Sets the label and amounts of the counterpart on the current row and posts it, returning whether
// the posting succeeded. The caller must have placed the account and the day first. An ordinary
// counterpart is one row for the balance; the global one of a treasury journal may take two.
bool TSaisieEcrGrille::RemplirLigneContrepartie() {
  TMemTable& f = *FFeuille;
  const IGenererEcriture& g = *FGenererEcriture;
  if (!f.Active() || g.GetNbLignes() <= 0) return false;
  if (!EnEdition(f)) f.Edit();
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  const bool avecJournal = journal.FindKey({Variant(FJournal)});
  const bool modele = avecJournal && !Trim(journal.FieldByName("JNL_LIB_CONTR").AsString()).empty();
  const std::string regle = Trim(FInfoJnl.ContrAuto);
  // Returns the given label unless the journal has a counterpart label model. The model is built
  // with the day on the row at the moment of the call, so LE_JOUR must already be set.
  const auto libelle = [&](const std::string& Sinon) {
    std::string l = Sinon;
    if (modele) LibelleContrepartieJournal(g, journal, std::to_string(f.FieldByName("LE_JOUR").AsInteger()), l);
    return l;
  };
  const auto montants = [&](Currency Debit, Currency Credit) {
    f.FieldByName("LE_DEB_ORG").SetAsCurrency(Debit);
    f.FieldByName("LE_CRE_ORG").SetAsCurrency(Credit);
  };
  // Journals other than treasury, and treasury journals with an automatic rule, get a single row
  // that closes the balance.
  if (FInfoJnl.Nature != 3 || RegleAutomatique(regle)) {
    const std::string compte = Trim(f.FieldByName("CPT_CODE").AsString());
    f.FieldByName("LE_LIB").SetAsString(
        modele ? libelle("") : LibelleProposeLigne(ModeDuplicationLibelle(compte), compte,
                                                   f.FieldByName("LE_LIB").AsString(), !FEcrType.empty()));
    // The amount goes to the side opposite the balance: a credit balance of 120 gives a row of 120
    // in debit, and a debit balance of 120 gives 120 in credit.
    if (FSoldeCre != Currency()) montants(FSoldeCre, Currency());
    else montants(Currency(), FSoldeDeb);
    return PosterLigne();
  }
  // The global counterpart of a treasury journal: its receipts and its payments each on a row of their own.
  std::vector<TMouvementLigne> lignes;
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
    const TLigneEcriture l = g.LLignes(i);
    lignes.push_back({l.CPT_CODE, l.LE_DEB_ORG, l.LE_CRE_ORG});
  }
  // Receipts and payments are kept apart rather than netted. With receipts of 500 and payments of
  // 200 there is one row of 500 in debit and another of 200 in credit, not a single row of 300.
  Currency paiements, recettes;
  SommesContrepartieBrute(lignes, FInfoJnl.CF0, paiements, recettes);
  // Account, label and day are copied now because posting and preparing a new row change the
  // current row, and the second row has to carry the same values.
  const std::string compte = f.FieldByName("CPT_CODE").AsString(), titre = f.FieldByName("CPT_LIB").AsString();
  const std::string lib = libelle(f.FieldByName("LE_LIB").AsString());
  const int32_t jour = f.FieldByName("LE_JOUR").AsInteger();
  bool poste = true;
  if (recettes != Currency()) {
    f.FieldByName("LE_LIB").SetAsString(lib);
    montants(recettes, Currency());
    poste = PosterLigne();
  }
  // Payments are written only if the receipts row, when there was one, was posted. With no
  // receipts they take the current row and no second one is opened. If both sums are zero nothing
  // is posted and the result stays true.
  if (poste && paiements != Currency()) {
    if (recettes != Currency()) {
      RemplirNouvelleLigne();
      f.FieldByName("CPT_CODE").SetAsString(compte);
      f.FieldByName("CPT_LIB").SetAsString(titre);
      f.FieldByName("LE_JOUR").SetAsInteger(jour);
    }
    f.FieldByName("LE_LIB").SetAsString(lib);
    montants(Currency(), paiements);
    poste = PosterLigne();
  }
  return poste;
}

// ---- Search ------------------------------------------------------------------------------------------------

namespace {

// Texte, "*" matching any run of characters, begins Valeur (letter case aside, as the stores' LIKE does).
bool CommencePar(const std::string& Valeur, const std::string& Texte) {
  // Example: "DUP*MART" against "Dupont Martin". "DUP" matches at position 0, so the search for
  // "MART" starts at 3 and finds it at 7. Nothing requires the value to end there, so any text
  // after the last piece is accepted.
  const std::string v = KELChaine::ConvertirEnMajuscule(Valeur), t = KELChaine::ConvertirEnMajuscule(Texte);
  // Each piece between the stars is found in its order, the first one at the start.
  size_t pos = 0, debut = 0;
  bool premier = true;
  while (debut <= t.size()) {
    const size_t etoile = t.find('*', debut);
    const std::string morceau = t.substr(debut, etoile == std::string::npos ? std::string::npos : etoile - debut);
    // The first piece is anchored to the start of the value. When the text begins with a star this
    // piece is empty, matches at once, and the next piece may lie anywhere.
    if (premier) {
      if (v.compare(0, morceau.size(), morceau) != 0) return false;
      pos = morceau.size();
    } else if (!morceau.empty()) {
      const size_t trouve = v.find(morceau, pos);
      if (trouve == std::string::npos) return false;
      pos = trouve + morceau.size();
    }
    premier = false;
    if (etoile == std::string::npos) break;
    debut = etoile + 1;
  }
  return true;
}

// "15/03/2024", "15/03/24" or "15/03" (the current year); false for anything else.
bool DateRecherche(const std::string& Texte, int32_t& Jour, int32_t& Mois, int32_t& Annee) {
  // Splits on the slashes and accepts digits only. Empty parts and parts of more than four digits
  // are refused, which also keeps stoi within its range.
  std::vector<std::string> parties(1);
  for (char c : Trim(Texte))
    if (c == '/') parties.emplace_back();
    else if (c >= '0' && c <= '9') parties.back() += c;
    else return false;
  if (parties.size() < 2 || parties.size() > 3) return false;
  for (const std::string& p : parties)
    if (p.empty() || p.size() > 4) return false;
  Jour = std::stoi(parties[0]);
  Mois = std::stoi(parties[1]);
  if (parties.size() == 3) {
    Annee = std::stoi(parties[2]);
    // A year of one or two digits belongs to the 2000s: "24" becomes 2024 and "99" becomes 2099.
    if (parties[2].size() <= 2) Annee += 2000;
  } else {
    int a = 0, m = 0, j = 0;
    DecodeDate(Now(), a, m, j);
    Annee = a;
  }
  TDateTime d = 0;
  // Rejects days that do not exist, such as 31/02. The three output values are already filled by
  // then, so the caller must look at the result before using them.
  return TryEncodeDate(Annee, Mois, Jour, d);
}

}  // namespace

// Fills LstRecherche with the codes of the matching lines, in the order in which they will be
// visited, and returns their number. Earlier results are dropped first, so a blank text or an
// unreadable date or amount leaves the list empty. FIdxRecherche returns to -1, meaning that no
// result is current.
int TSaisieEcrGrille::ChercherLignes(TTypeRecherche Type, const std::string& Texte) {
  LstRecherche.clear();
  FIdxRecherche = -1;
  TMemTable& f = *FFeuille;
  if (Trim(Texte).empty() || !f.Active() || FJournal.empty()) return 0;
  std::string condition;
  int32_t jour = 0, mois = 0, annee = 0;
  Currency somme;
  std::string colonne, motif;
  switch (Type) {
    case trDate:
      if (!DateRecherche(Texte, jour, mois, annee)) return 0;
      condition = " AND ECRITURE.ECR_ANNEE = :AnneeR AND ECRITURE.ECR_MOIS = :MoisR AND LIGNE_ECRITURE.LE_JOUR = :JourR";
      break;
    case trSomme: {
      std::string t = Trim(Texte);
      // A decimal point is accepted as well as a comma: "12.50" is read as "12,50". Text that
      // still is not an amount yields no result.
      std::replace(t.begin(), t.end(), '.', ',');
      if (!TryStrToCurr(t, somme)) return 0;
      // The amount may stand on either side of the line. In a multi-currency dossier the
      // LE_DEB_PIV and LE_CRE_PIV columns are searched too.
      condition = " AND (LIGNE_ECRITURE.LE_DEB_ORG = :Somme OR LIGNE_ECRITURE.LE_CRE_ORG = :Somme";
      if (FReglages.MultiDevise)
        condition += " OR LIGNE_ECRITURE.LE_DEB_PIV = :Somme OR LIGNE_ECRITURE.LE_CRE_PIV = :Somme";
      condition += ")";
      break;
    }
    case trPiece: colonne = "LIGNE_ECRITURE.LE_PIECE"; break;
    case trFacture: colonne = "LIGNE_ECRITURE.LE_FACTURE"; break;
    case trCompte: colonne = "LIGNE_ECRITURE.CPT_CODE"; break;
    case trLibelle: colonne = "LIGNE_ECRITURE.LE_LIB"; break;
  }
  // The typed text reaches the store as a parameter; the store's LIKE only narrows the lines (its own wildcards
  // "%" and "_" typed by the user are ordinary characters here), the exact rule is applied to each line read.
  if (!colonne.empty()) {
    motif = Texte;
    std::replace(motif.begin(), motif.end(), '*', '%');
    condition = " AND " + colonne + " LIKE :Motif";
    // The alias is added after the condition has been built, since it belongs in the SELECT list
    // and not in the WHERE clause. It gives the reading loop one field name for all four text
    // searches.
    colonne += " AS VALEUR_RECH";
    motif += "%";
  }
  const bool parDate = OrdreTri != otgCreation;
  std::string sql = "SELECT LIGNE_ECRITURE.LE_CODE, LIGNE_ECRITURE.CPT_CODE" + (colonne.empty() ? "" : ", " + colonne) +
                    " FROM (LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER "
                    "JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE WHERE ECRITURE.JNL_CODE = :Jnl";
  // Either the displayed month alone or everything up to it. For March 2024 the second form takes
  // every month of earlier years and months 1 to 3 of 2024.
  sql += LimiterAuMois ? " AND ECRITURE.ECR_MOIS = :Mois AND ECRITURE.ECR_ANNEE = :Annee"
                       : " AND (ECRITURE.ECR_ANNEE < :Annee OR (ECRITURE.ECR_ANNEE = :Annee AND ECRITURE.ECR_MOIS <= :Mois))";
  sql += condition;
  if (!parDate) sql += " ORDER BY LIGNE_ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_ORDRE";
  else if (FInfoJnl.PieceMode())
    sql += " ORDER BY ECRITURE.JNL_CODE, DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR), "
           "ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_ORDRE";
  else
    sql += " ORDER BY ECRITURE.JNL_CODE, DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, 1), ECRITURE.ECR_CODE, "
           "LIGNE_ECRITURE.LE_ORDRE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql, false);
  q->ParamByName("Jnl").SetAsString(FJournal);
  q->ParamByName("Mois").SetAsInteger(FMois);
  q->ParamByName("Annee").SetAsInteger(FAnnee);
  // Each kind of search sets just the parameters that its own condition placed in the SQL text.
  if (Type == trDate) {
    q->ParamByName("AnneeR").SetAsInteger(annee);
    q->ParamByName("MoisR").SetAsInteger(mois);
    q->ParamByName("JourR").SetAsInteger(jour);
  } else if (Type == trSomme) {
    q->ParamByName("Somme").SetAsCurrency(somme);
  } else {
    q->ParamByName("Motif").SetAsString(motif);
  }
  struct TTrouvee {
    int32_t LeCode;
    int Rang;
  };
  std::vector<TTrouvee> trouvees;
  // Every account in piece mode: on purchases the supplier lines then the charges first, on sales the customer
  // lines then the products.
  const bool tousComptes = Type == trCompte && Trim(Texte) == "*" && FInfoJnl.PieceMode() &&
                           (FInfoJnl.Nature == 1 || FInfoJnl.Nature == 2);
  // Nature 1 puts accounts starting with F first, then those starting with 6. Nature 2 does the
  // same with C and 7. Any other account gets rank 2.
  const char tiers = FInfoJnl.Nature == 1 ? 'F' : 'C', classe = FInfoJnl.Nature == 1 ? '6' : '7';
  try {
    q->Open();
    const int total = q->RecordCount();
    FVue.AfficherProgression(0, total);
    int position = 0;
    for (q->First(); !q->Eof(); q->Next()) {
      FVue.AfficherProgression(++position, total);
      // LIKE may let through more than the user asked for, for instance when an underscore was
      // typed. CommencePar has the last word on each line read.
      if (!colonne.empty() && !CommencePar(q->FieldByName("VALEUR_RECH").AsString(), Texte)) continue;
      const int32_t le = q->FieldByName("LE_CODE").AsInteger();
      int rang = 0;
      if (tousComptes) {
        const std::string c = Trim(q->FieldByName("CPT_CODE").AsString());
        rang = !c.empty() && c[0] == tiers ? 0 : !c.empty() && c[0] == classe ? 1 : 2;
      }
      trouvees.push_back({le, rang});
    }
  } catch (...) {
    // The closing call for the progress display is made on this path as well, so a failed query
    // does not leave it showing before the exception moves on.
    FVue.AfficherProgression(0, -1);
    throw;
  }
  FVue.AfficherProgression(0, -1);
  // A stable sort keeps the order of the query within each rank. For searches other than all
  // accounts the ranks are all 0, so nothing moves.
  std::stable_sort(trouvees.begin(), trouvees.end(), [](const TTrouvee& a, const TTrouvee& b) { return a.Rang < b.Rang; });
  // A line code already in the list is skipped, which keeps its first place.
  for (const TTrouvee& t : trouvees)
    if (std::find(LstRecherche.begin(), LstRecherche.end(), t.LeCode) == LstRecherche.end()) LstRecherche.push_back(t.LeCode);
  return static_cast<int>(LstRecherche.size());
}

// Gives the column to select for a result. For an amount search it depends on the current row: a
// zero debit sends the user to the credit column, so the sheet must already stand on the result.
std::string TSaisieEcrGrille::ColonneRecherche(TTypeRecherche Type) {
  switch (Type) {
    case trDate: return "LE_JOUR";
    case trPiece: return "LE_PIECE";
    case trFacture: return "LE_FACTURE";
    case trCompte: return "CPT_CODE";
    case trLibelle: return "LE_LIB";
    case trSomme: {
      TMemTable& f = *FFeuille;
      return f.Active() && !f.IsEmpty() && f.FieldByName("LE_DEB_ORG").AsCurrency() == Currency() ? "LE_CRE_ORG"
                                                                                                 : "LE_DEB_ORG";
    }
  }
  return {};
}

// ---- Mouse selection and verification ---------------------------------------------------------------------------

void TSaisieEcrGrille::GererMultiSelect(std::vector<int32_t>& Selection, int32_t EcrCode, bool Vider) {
  // Adds the entry to the mouse selection, or takes it out if it is already there. Selection and
  // MultiSelInfo are parallel lists: position i in one describes position i in the other, so each
  // change is made to both.
  if (Vider) {
    Selection.clear();
    MultiSelInfo.clear();
  }
  // Entries that came into Selection by another way have no flags yet. They receive four TRUE
  // values, which refuse nothing in the menu.
  if (MultiSelInfo.size() != Selection.size()) MultiSelInfo.resize(Selection.size(), "TRUE;TRUE;TRUE;TRUE");
  const auto ici = std::find(Selection.begin(), Selection.end(), EcrCode);
  if (ici == Selection.end()) {
    TMemTable& f = *FFeuille;
    const bool ligne = f.Active() && !f.IsEmpty();
    const bool changeable = ligne && LigneChangeable();
    const IGenererEcriture& g = *FGenererEcriture;
    const bool nouvelle = ligne && f.FieldByName("LE_CODE").AsInteger() == -1;
    const int32_t ecr = ligne ? f.FieldByName("ECR_CODE").AsInteger() : -1;
    // The supervised accounts are checked only if the generator holds the entry of the current
    // row. A new line, whose code is -1, is not checked.
    const bool supervisee = ligne && !nouvelle && ecr > 0 && g.GetEcriture().ECR_CODE == ecr &&
                            FGenererEcriture->ControlerComptesSupervises(ecr, false);
    const auto texte = [](bool b) { return std::string(b ? "TRUE" : "FALSE"); };
    Selection.push_back(EcrCode);
    // The four flags are, in order: the line can be changed, the row is on a treasury journal, the
    // entry can be deleted, and the sheet stands on a row. MenuGrille reads them by position. They
    // describe the current row, so the sheet must stand on the entry being added.
    MultiSelInfo.push_back(texte(changeable) + ";" + texte(ligne && FInfoJnl.Nature == 3) + ";" +
                           texte(changeable && (nouvelle || !supervisee)) + ";" + texte(ligne));
  } else if (Selection.size() >= 2) {
    // The flags go first because their position is computed from the iterator, which erasing from
    // Selection makes invalid. The last selected entry is not removed by a second click, so the
    // selection does not become empty this way.
    MultiSelInfo.erase(MultiSelInfo.begin() + (ici - Selection.begin()));
    Selection.erase(ici);
  }
}

// Writes or clears the verification mark directly in the store, then reloads the sheet. With fewer
// than two selected entries it acts on the entry of the current row, whatever Selection contains.
void TSaisieEcrGrille::MarquerVerification(bool Marquer, std::vector<int32_t>& Selection) {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return;
  const std::string valeur = Marquer ? "O" : "";
  // Read before the reload, which needs the code to come back to the same line.
  const int32_t leCode = f.FieldByName("LE_CODE").AsInteger();
  const auto marquer = [&](int32_t EcrCode) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "UPDATE ECRITURE SET ECR_VERIF = :Verif WHERE ECR_CODE = :Ecr", false);
    q->ParamByName("Verif").SetAsString(valeur);
    q->ParamByName("Ecr").SetAsInteger(EcrCode);
    q->ExecSQL();
  };
  if (Selection.size() < 2) {
    marquer(f.FieldByName("ECR_CODE").AsInteger());
  } else {
    // The updates of a multiple selection are grouped in one block, and Terminer is reached after
    // the last of them has run. The selection is then emptied along with its flags, so the two
    // lists stay aligned.
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    for (int32_t ecr : Selection) marquer(ecr);
    bloc.Terminer();
    Selection.clear();
    MultiSelInfo.clear();
  }
  // The reloaded sheet stands on the row again with its entry in the generator.
  if (ChargerFeuille(true, leCode, false)) ApresDefilement();
}

// Swaps debit and credit on the whole stored entry. The row being typed is posted first, because
// the swap works from the entry code and would not see what is still in the sheet. An entry
// without a positive code is refused.
bool TSaisieEcrGrille::InverserDebitCreditEcriture() {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return false;
  if (EnEdition(f) && !PosterLigne()) return false;
  const int32_t ecr = f.FieldByName("ECR_CODE").AsInteger(), leCode = f.FieldByName("LE_CODE").AsInteger();
  if (ecr <= 0) return false;
  // The sheet's events are off while the entry is rewritten. Their former state is put back on
  // success and on failure alike, rather than simply set to true, in case they were already off.
  const bool actifs = FEvenementsActifs;
  FEvenementsActifs = false;
  try {
    InverserDCEcriture(ecr);
  } catch (...) {
    FEvenementsActifs = actifs;
    throw;
  }
  FEvenementsActifs = actifs;
  if (ChargerFeuille(true, leCode, false)) ApresDefilement();
  return true;
}

// ---- Line and entry commands ------------------------------------------------------------------------------------

bool TSaisieEcrGrille::LigneChangeable() {
  // Common condition of the commands that alter a row: there is a row, it is not blocked, and its
  // entry is not validated.
  return FFeuille->Active() && !FFeuille->IsEmpty() && !LigneBloquee() && !EcritureValidee();
}

// Puts on the row the number that follows the last piece of the journal, whatever the row held
// before. False means that the row cannot be changed.
bool TSaisieEcrGrille::ChercherPieceSuivante() {
  TMemTable& f = *FFeuille;
  if (!LigneChangeable()) return false;
  const std::string derniere = FDerInfoJnl.Piece;
  std::string piece = IncrementerNumeroPiece(derniere);
  const bool blancEnTete = !derniere.empty() && derniere[0] == ' ';
  // A number that comes back unchanged could not be incremented, and the field is cleared rather
  // than repeating it. A number starting with a space is the exception and is carried over as it
  // is.
  if (piece == derniere && !blancEnTete) piece.clear();
  if (!EnEdition(f)) f.Edit();
  f.FieldByName("LE_PIECE").SetAsString(piece);
  return true;
}

// Moves the amount to the other side and returns the column that received it, or an empty string
// if the row cannot be changed. A row with 80 in credit becomes 80 in debit and returns
// "LE_DEB_ORG". With both sides at zero the same column is returned and no amount moves.
std::string TSaisieEcrGrille::InverserDebitCreditLigne() {
  TMemTable& f = *FFeuille;
  if (!LigneChangeable()) return {};
  if (!EnEdition(f)) f.Edit();
  const Currency debit = f.FieldByName("LE_DEB_ORG").AsCurrency(), credit = f.FieldByName("LE_CRE_ORG").AsCurrency();
  // Debit and credit are exclusive: the side left is cleared.
  if (debit == Currency()) {
    f.FieldByName("LE_DEB_ORG").SetAsCurrency(credit);
    f.FieldByName("LE_CRE_ORG").SetAsCurrency(Currency());
    return "LE_DEB_ORG";
  }
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(debit);
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(Currency());
  return "LE_CRE_ORG";
}

void TSaisieEcrGrille::ChoisirCodeTVA(const std::string& Code, TDateTime Date) {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return;
  if (f.State() != dsEdit && f.State() != dsInsert) f.Edit();
  // The flag and the date are in place before TVA_CODE is written, so whatever reacts to the
  // change of code finds both of them up to date.
  CodeTVAF9 = true;
  f.FieldByName("LE_DATE_TVA").SetAsDateTime(Date);
  f.FieldByName("TVA_CODE").SetAsString(Code);
}

// Works out what the context menu offers, without opening it. A mouse selection gets the entry
// commands common to all selected entries; otherwise the answer follows the current row. The
// MultiSelInfo parameter hides the member of the same name throughout this method.
TSaisieEcrGrille::TMenuGrille TSaisieEcrGrille::MenuGrille(bool SelectionSouris, const std::vector<std::string>& MultiSelInfo) {
  TMemTable& f = *FFeuille;
  TMenuGrille m;
  const bool verrouAffiche = !FColBloqueEcr.empty();
  if (SelectionSouris) {
    m.Ouvert = FReglages.DroitCorrection;
    m.LibSupprimerEcriture = "&Supprimer les écritures";
    m.LibModifierCopier = "&Modifier/Copier les écritures...";
    m.LibCopierEcriture = "Co&pier les écritures";
    // Each command starts as allowed and a selected entry can only withdraw it. One entry that
    // refuses deletion is enough to remove deletion for the whole selection.
    m.ModifierCopier = m.CopierEcriture = m.SupprimerEcriture = m.RemiseCheques = m.Verification = true;
    for (const std::string& info : MultiSelInfo) {
      const std::vector<std::string> drapeaux = [&] {
        std::vector<std::string> r(1);
        for (char c : info)
          if (c == ';') r.emplace_back(); else r.back() += c;
        return r;
      }();
      // Places follow the order written by GererMultiSelect. A place absent from the text refuses
      // nothing: with "TRUE;FALSE" the second command is withdrawn and the third and fourth are
      // left alone.
      const auto refuse = [&](size_t Place) { return drapeaux.size() > Place && Trim(drapeaux[Place]) == "FALSE"; };
      if (refuse(0)) m.ModifierCopier = false;
      if (refuse(1)) m.RemiseCheques = false;
      if (refuse(2)) m.SupprimerEcriture = false;
      if (refuse(3)) m.Verification = false;
    }
    m.SupprimerLigne = m.SupprimerEcriture;
    // The wording and the tag follow the current row alone, even if the selected entries are not
    // all in the same state.
    const bool verifiee = f.Active() && !f.IsEmpty() && f.FieldByName("ECR_VERIF").AsString() == "O";
    m.TagVerification = verifiee ? 1 : 0;
    m.LibVerification = verifiee ? "Retirer la vérification des écritures sélectionnées"
                                 : "Marquer comme vérifiées les écritures sélectionnées";
    return m;
  }
  // The empty row below the last entry is no row.
  const bool surLigne = f.Active() && !f.IsEmpty() && !(f.State() == dsInsert && LigneVide());
  const bool nouvelle = surLigne && f.FieldByName("LE_CODE").AsInteger() == -1;
  const bool modifiable = surLigne && LigneChangeable();
  const bool revision = surLigne && LigneCompteSupervise();
  const IGenererEcriture& g = *FGenererEcriture;
  const bool stockee = surLigne && g.GetEcriture().ECR_CODE > 0;
  // This looks at all the accounts of the stored entry, while revision above concerns the current
  // line. Deleting or inverting the entry depends on the first, deleting the line on the second.
  const bool supervisee = stockee && FGenererEcriture->ControlerComptesSupervises(g.GetEcriture().ECR_CODE, false);
  const std::string compte = surLigne ? Trim(f.FieldByName("CPT_CODE").AsString()) : std::string();
  const int32_t leCode = surLigne ? f.FieldByName("LE_CODE").AsInteger() : -1;
  m.SousMenuEcriture = !verrouAffiche;
  m.ModifierCopier = modifiable && stockee;
  m.CopierEcriture = surLigne && stockee;
  // A new line can be deleted as long as the entry is not validated. A stored one must also be
  // changeable and must not carry a supervised account.
  m.SupprimerLigne = surLigne && !EcritureValidee() && (nouvelle || (modifiable && !revision));
  m.SupprimerEcriture = modifiable && (nouvelle || !supervisee);
  m.Duplication = modifiable;
  m.CopierPourDuplication = surLigne;
  m.SelectionFactures = modifiable && FInfoJnl.Nature == 3 && !compte.empty() &&
                        f.FieldByName("ECR_ANNEE").AsInteger() > 0 && f.FieldByName("ECR_MOIS").AsInteger() > 0 &&
                        f.FieldByName("LE_JOUR").AsInteger() > 0;
  m.ToucheF11 = modifiable && !revision;
  m.InverserEcriture = modifiable && !verrouAffiche && (nouvelle || !supervisee);
  m.Echeancier = FReglages.EcheancesActives && modifiable && EstCompteTiers(compte) && leCode >= 0;
  m.Note = surLigne && leCode > 0;
  m.LibNote = FInfoJnl.PieceMode() ? "Note de la pièce..." : "Note de la ligne d'écriture...";
  // True when the sheet still stands on the result last visited. If the user has moved elsewhere,
  // both directions are offered so that the search can be resumed. With three results and the
  // sheet on the first, only the next one is offered.
  const bool resultatCourant =
      FIdxRecherche >= 0 && static_cast<size_t>(FIdxRecherche) < LstRecherche.size() && surLigne &&
      LstRecherche[static_cast<size_t>(FIdxRecherche)] == leCode;
  m.ResultatPrecedent = !LstRecherche.empty() && (!resultatCourant || FIdxRecherche > 0);
  m.ResultatSuivant =
      !LstRecherche.empty() && (!resultatCourant || static_cast<size_t>(FIdxRecherche) + 1 < LstRecherche.size());
  m.CodeTVA = modifiable && f.FieldByName("TMP_ACTIVE_TVA").AsBoolean();
  m.RemiseCheques = surLigne && FInfoJnl.Nature == 3;
  m.ReglementFactureVisible = surLigne && EstCompteTiers(compte);
  // A third-party line that already carries a value in LE_LET keeps the command visible but
  // disabled.
  m.ReglementFacture = m.ReglementFactureVisible && Trim(f.FieldByName("LE_LET").AsString()).empty();
  m.OutilsLigne = modifiable && !revision;
  m.Verification = surLigne;
  const bool verifiee = surLigne && f.FieldByName("ECR_VERIF").AsString() == "O";
  m.TagVerification = verifiee ? 1 : 0;
  m.LibVerification = verifiee ? "Retirer la vérification de l'écriture sélectionnée"
                               : "Marquer comme vérifiée l'écriture sélectionnée";
  return m;
}

// ---- Duplicate piece check ----------------------------------------------------------------------------------

void TSaisieEcrGrille::DefinirPosteurDoublon(std::function<void(std::function<void()>)> Poster) {
  // An empty function removes the duplicate check. LancerControleDoublon then returns at once and
  // the number of checks in progress reads as 0.
  FControleDoublon = Poster ? std::make_unique<TControleDoublonPiece>(std::move(Poster)) : nullptr;
}

int TSaisieEcrGrille::ControlesDoublonEnCours() const { return FControleDoublon ? FControleDoublon->EnCours() : 0; }

// Finds an account of the entry that starts with the given root, preferring the current row.
// Otherwise the loop runs to the end and keeps the last match: with lines on F001 and then F002,
// root "F" gives F002. No match gives an empty string.
std::string TSaisieEcrGrille::TrouverCptORI(const std::string& Racine) const {
  TMemTable& f = *FFeuille;
  if (f.Active() && !f.IsEmpty() && FCompteCourant.rfind(Racine, 0) == 0 &&
      !Trim(f.FieldByName("CPT_CODE").AsString()).empty())
    return FCompteCourant;
  std::string compte;
  for (int32_t i = 0; i < FGenererEcriture->GetNbLignes(); ++i) {
    const std::string c = FGenererEcriture->LLignes(i).CPT_CODE;
    if (c.rfind(Racine, 0) == 0) compte = c;
  }
  return compte;
}

namespace {

bool CommenceParORI(const std::string& Texte, const std::string& Racine) { return Texte.rfind(Racine, 0) == 0; }

// The followed accounts and the fees-return third parties live in the revision base, open only with the
// assistants installed: without it nothing is followed yet, and nothing may be added.
bool RevisionOuverteGrille() { return DataModuleBDDGuideRev().DatabaseD_REVISION().Connected(); }

// The account is among those the periodic charges and products assistants follow (CHARGE_LISTE).
bool CompteSuiviORI(const std::string& Compte) { return RevisionOuverteGrille() && CompteSuiviChargesPeriodiques(Compte); }

// The hook lives in a function-local static, created at first use, so it can be installed during
// start-up whatever the order in which other static objects are initialised. It stays empty until
// DefinirMenuImmobilisationsGrille fills it.
TMenuImmobilisationsGrille& MenuImmobilisationsGrille() {
  static TMenuImmobilisationsGrille ouvrir;
  return ouvrir;
}

TRecapAboRepartGrille& RecapAboRepartGrille() {
  static TRecapAboRepartGrille afficher;
  return afficher;
}

}  // namespace

// Gathers the values that an assistant needs from one line of the entry. The current row is used
// if its account begins with the root and matches FCompteCourant. Otherwise the line is sought
// among those of the generator, and an empty value is returned when none fits.
TValeurORI TSaisieEcrGrille::ValeurORI(const std::string& CompteORI, int32_t PositionCpt) const {
  TValeurORI v;
  TMemTable& f = *FFeuille;
  const bool ligneCourante = f.Active() && !f.IsEmpty() && CommenceParORI(FCompteCourant, CompteORI) &&
                             FCompteCourant == Trim(f.FieldByName("CPT_CODE").AsString());
  if (ligneCourante) {
    v.Compte = FCompteCourant;
    v.Libelle = f.FieldByName("LE_LIB").AsString();
    v.Piece = f.FieldByName("LE_PIECE").AsString();
    const Currency debit = f.FieldByName("TMP_LE_DEB_PIV").AsCurrency();
    // A zero debit means a credit line, and the amount is taken from the same side. The generator
    // branch below tests the credit instead, so a line without any amount is reported as C here
    // and as D there.
    v.TypeMontant = debit == Currency() ? 'C' : 'D';
    v.Montant = debit == Currency() ? f.FieldByName("TMP_LE_CRE_PIV").AsCurrency() : debit;
    // A day that is missing or below 1 is replaced by the first of the month, so a row whose day
    // is not typed yet still gets a date.
    const int32_t jour = f.FieldByName("LE_JOUR").IsNull() ? 1 : f.FieldByName("LE_JOUR").AsInteger();
    TDateTime d;
    if (TryEncodeDate(f.FieldByName("ECR_ANNEE").AsInteger(), f.FieldByName("ECR_MOIS").AsInteger(),
                      jour < 1 ? 1 : jour, d))
      v.Date = d;
    v.CodeTVA = Trim(f.FieldByName("TVA_CODE").AsString());
  } else {
    // Counted as the engine counts its lines on a root: 0 and 1 are the first.
    const int32_t rang = PositionCpt < 1 ? 1 : PositionCpt;
    int32_t trouvees = 0;
    for (int32_t i = 0; i < FGenererEcriture->GetNbLignes(); ++i) {
      const TLigneEcriture l = FGenererEcriture->LLignes(i);
      if (!CommenceParORI(Trim(l.CPT_CODE), CompteORI) || ++trouvees != rang) continue;
      v.Compte = Trim(l.CPT_CODE);
      v.TypeMontant = l.LE_CRE_ORG == Currency() ? 'D' : 'C';
      v.Montant = l.LE_CRE_ORG == Currency() ? l.LE_DEB_ORG : l.LE_CRE_ORG;
      v.Libelle = l.LE_LIB;
      v.Piece = l.LE_PIECE;
      v.CodeTVA = Trim(l.TVA_CODE);
      TDateTime d;
      // The generator's line gives the day, while month and year come from the sheet. An
      // impossible date leaves v.Date unset, and the VAT rate is then not looked up.
      if (TryEncodeDate(FAnnee, FMois, l.LE_JOUR, d)) v.Date = d;
      break;
    }
    if (v.Compte.empty()) return TValeurORI();
  }
  v.LibelleCompte = LibelleCompte(v.Compte);
  if (!v.CodeTVA.empty() && v.Date != 0) LireTauxTVA(v.CodeTVA, v.TauxTVA, v.Date);
  return v;
}

// An empty account stands for the root 131. The offer requires a positive amount in credit, so a
// debit line or a line at zero does not bring it up.
bool TSaisieEcrGrille::SubventionAuCredit(const std::string& Compte) const {
  const TValeurORI v = ValeurORI(Compte.empty() ? "131" : Compte, 0);
  return v.TypeMontant == 'C' && v.Montant > Currency();
}

bool TSaisieEcrGrille::EmpruntAuCredit() const {
  const TValeurORI v = ValeurORI("164", 0);
  return v.TypeMontant == 'C' && v.Montant > Currency();
}

// Tells whether one offer applies to an account, beyond the journal natures and account roots that
// AfficherORI has already matched. Offers without a case of their own are accepted.
bool TSaisieEcrGrille::ConditionLigneORI(int32_t Rang, const std::string& Compte) {
  switch (Rang) {
    case oriFNP:
    case oriANP:
    case oriFAE:
    case oriAAE: {
      const TDateTime d = DateLigne();
      // The four offers above share this rule: the line must have a date, and it must fall
      // strictly after the revision date. A line dated on that very day is not offered.
      return d != 0 && d > FReglages.DateRevision;
    }
    case oriImmobilisations: return FInfoJnl.PieceMode();
    case oriEmprunt: return EmpruntAuCredit();
    case oriSubvention: return SubventionAuCredit(Compte);
    case oriChargesPeriodiques:
    // The offer is to start following an account, so it disappears once the account is followed.
    // With the revision base closed it is not made at all, since the addition could not be stored.
    case oriProduitsPeriodiques: return RevisionOuverteGrille() && !CompteSuiviORI(Compte);
    case oriDAS2: {
      if (!AutoriserFonctionDossier(CodeCollaborateur(), "RDA2", FReglages.CodeDossier)) return false;
      const std::string fournisseur = TrouverCptORI("F");
      // Journals other than purchases are decided here: treasury accepts, the rest refuse. A
      // purchase entry without a supplier account is refused as well.
      if (FInfoJnl.Nature != 1 || fournisseur.empty()) return FInfoJnl.Nature == 3;
      // A supplier of a purchase entry is offered while it is not in the fees return yet.
      const int32_t tiers = CodeTiers(fournisseur, true);
      // The fees return is keyed by the third party's code, so a supplier without one cannot be
      // looked up or added.
      if (tiers <= 0 || !RevisionOuverteGrille()) return false;
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(TIER_CODE) AS NB FROM DAS2 WHERE TIER_CODE = :Tiers", false);
      q->ParamByName("Tiers").SetAsInteger(tiers);
      q->Open();
      return q->Eof() || q->FieldByName("NB").AsInteger() == 0;
    }
    default: return true;
  }
}

void DefinirMenuImmobilisationsGrille(TMenuImmobilisationsGrille Ouvrir) { MenuImmobilisationsGrille() = std::move(Ouvrir); }
bool MenuImmobilisationsGrilleInstalle() { return static_cast<bool>(MenuImmobilisationsGrille()); }
void DefinirRecapAboRepartGrille(TRecapAboRepartGrille Afficher) { RecapAboRepartGrille() = std::move(Afficher); }
bool RecapAboRepartGrilleInstalle() { return static_cast<bool>(RecapAboRepartGrille()); }

// Tells which assistants concern an account, for marking it in the grid. The periodic charges and
// products are marked when the account is already followed, the opposite of ConditionLigneORI,
// which offers those not followed yet. A blank account or an unknown journal gives no mark.
std::array<bool, NbOffresORI> TSaisieEcrGrille::MarquesORICompte(const std::string& Compte) {
  std::array<bool, NbOffresORI> marques{};
  const std::string c = Trim(Compte);
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  if (c.empty() || FJournal.empty() || !journal.FindKey({Variant(FJournal)})) return marques;
  marques[oriChargesPeriodiques] = CompteEligibleAssistant(journal, "RCHP", "6", c) && CompteSuiviORI(c);
  marques[oriProduitsPeriodiques] = CompteEligibleAssistant(journal, "RPRP", "7", c) && CompteSuiviORI(c);
  marques[oriVMP] = RevisionOuverteGrille() && ProposerVMP(journal, c, 'E');
  marques[oriDAS2] = CommenceParORI(c, "622") && ConditionLigneORI(oriDAS2, c);
  return marques;
}

void TSaisieEcrGrille::XPBitBtnImmosClick() {
  if (!MenuImmobilisationsGrilleInstalle()) return;
  // Copied first: the menu window may install another hook while it opens.
  const TMenuImmobilisationsGrille ouvrir = MenuImmobilisationsGrille();
  // The current account is passed on only if it is a fixed asset account; otherwise the menu opens
  // with an empty one.
  ouvrir(EstCompteImmobilisation(FCompteCourant) ? FCompteCourant : std::string());
}

void TSaisieEcrGrille::MenuitemRepartChargesProduitsClick() {
  if (!RecapAboRepartGrilleInstalle()) return;
  const TRecapAboRepartGrille afficher = RecapAboRepartGrille();
  afficher(TPreRemplissageAboRepart());
}

// Until AfficherORI has built the menu once, the fixed assets and the spreading items open their
// own windows. From then on each item goes through MenuItemAccederORI.
void TSaisieEcrGrille::ChoisirItemORI(int32_t Rang) {
  if (Rang == oriImmobilisations && !FMenuORIReconstruit) {
    XPBitBtnImmosClick();
    return;
  }
  if (Rang == oriRepartition && !FMenuORIReconstruit) {
    MenuitemRepartChargesProduitsClick();
    return;
  }
  MenuItemAccederORI(Rang);
}

// Recomputes each offer from scratch and shows the result. An inactive menu displays everything
// the collaborator has rights to. An active one keeps the offers whose journal nature and account
// roots match the entry and whose own condition holds.
void TSaisieEcrGrille::AfficherORI(bool Actif) {
  FMenuORIReconstruit = true;
  TMemTable& f = *FFeuille;
  const std::string compteCourant = FCompteCourant;
  const bool compteSaisi = f.Active() && !f.IsEmpty() && !Trim(f.FieldByName("CPT_CODE").AsString()).empty();
  FActifORI = Actif;
  for (int32_t rang = 0; rang < NbOffresORI; ++rang) {
    const TLigneTableORI& ligne = TableOffresORI()[static_cast<size_t>(rang)];
    TOffreORI& offre = FOffresORI[static_cast<size_t>(rang)];
    offre = TOffreORI();
    // A tag of 1 means that the offer has not been taken since this display; MenuItemAccederORI
    // sets it to 0. Each rebuild therefore makes the offers available again, and only FAjouterORI
    // remembers across rebuilds that one was dealt with.
    offre.Tag = 1;
    if (!AutoriserFonctionDossier(CodeCollaborateur(), ligne.Droit, FReglages.CodeDossier)) continue;
    if (!Actif) {
      offre.Visible = true;
      continue;
    }
    bool nature = false;
    for (const std::string& n : ValeursORI(ligne.Natures)) {
      int32_t valeur = -1;
      if (TryStrToInt(n, valeur) && valeur == FInfoJnl.Nature) nature = true;
    }
    if (!nature) continue;
    std::vector<std::string> comptes;
    for (const std::string& racine : ValeursORI(ligne.Racines)) {
      // If the row's account fits this root, it alone decides for the root and the generator's
      // lines are not examined. The hint is set even when the condition fails, so Visible must be
      // read along with it.
      if (CommenceParORI(FCompteCourant, racine) && compteSaisi) {
        offre.Visible = ConditionLigneORI(rang, FCompteCourant);
        offre.Hint = FCompteCourant;
        continue;
      }
      for (int32_t i = 0; i < FGenererEcriture->GetNbLignes(); ++i) {
        const std::string compte = Trim(FGenererEcriture->LLignes(i).CPT_CODE);
        if (!CommenceParORI(compte, racine) || !ConditionLigneORI(rang, compte)) continue;
        offre.Visible = true;
        offre.Hint = compte;
        comptes.push_back(compte);
      }
    }
    // The sub-items come from the matching lines of the generator. An account that matched only
    // through the current row is not in this list.
    SousItemsORI(comptes, offre);
  }
  FVue.AfficherOffresORI(FOffresORI, Actif);
  // Raised after the offers have been shown, so the menu is up to date even when the current
  // account is unknown. RafraichirORI turns the exception into a message; a direct caller has to
  // handle it.
  if (Actif && !compteCourant.empty() && !CompteExiste(compteCourant))
    throw EGestion(Format("AfficherORI : compte \"%s\" non trouvé !", compteCourant));
}

// Runs the offer the user picked and marks it as taken. With an inactive menu the assistant is
// opened by its code, without any account. With an active one the account kept in the hint is
// passed on; an unknown rank is ignored.
void TSaisieEcrGrille::MenuItemAccederORI(int32_t Rang) {
  if (Rang < 0 || Rang >= NbOffresORI) return;
  TOffreORI& offre = FOffresORI[static_cast<size_t>(Rang)];
  offre.Tag = 0;
  if (!FActifORI) {
    LancerAssistantORI(TableOffresORI()[static_cast<size_t>(Rang)].Code);
    FVue.AfficherOffresORI(FOffresORI, FActifORI);
    return;
  }
  switch (Rang) {
    case oriImmobilisations:
    case oriRepartition: ClickSousMenuORI(Rang, "", 0); break;
    case oriDAS2: GestionDAS2(""); break;
    default: ClickSousMenuORI(Rang, offre.Hint, 0); break;
  }
}

void TSaisieEcrGrille::ClickSousMenuORI(int32_t Rang, const std::string& Compte, int32_t Position) {
  // The copy matters for more than removing the "&" of menu captions. Compte may refer to the hint
  // inside FOffresORI, which AfficherORI resets when the periodic or DAS2 handling rebuilds the
  // offers.
  std::string compte = Compte;
  compte.erase(std::remove(compte.begin(), compte.end(), '&'), compte.end());
  switch (Rang) {
    case oriChargesPeriodiques: GestionPeriodiqueORI(compte, false); break;
    case oriProduitsPeriodiques: GestionPeriodiqueORI(compte, true); break;
    case oriDAS2: GestionDAS2(compte); break;
    default: {
      // On the generator the sheet posts with, direct or synchronised; the securities take the entry's last line.
      if (!FGenererEcriture) break;
      IGenererEcriture& g = *FGenererEcriture;
      // An offer meant to be made once is switched off after its assistant has opened
      // successfully, so ProposerORIAvantStockage and ProposerVMPApresLigne do not bring it up
      // again. A failed opening leaves it available.
      if (OuvrirAssistantLignesORI(AppelORI(), g, Rang, compte, Position, g.GetNbLignes() - 1) &&
          OffreUniqueORI(Rang))
        FAjouterORI[static_cast<size_t>(Rang)] = false;
      break;
    }
  }
  FVue.AfficherOffresORI(FOffresORI, FActifORI);
}

// Returns the offers to their initial state. They are enabled again first, and then shown with the
// inactive menu.
void TSaisieEcrGrille::ReinitialiserORI() {
  if (!BoutonORIVisible) return;
  ActiverOffresORI();
  AfficherORI(false);
}

void TSaisieEcrGrille::RafraichirORI(bool Actif) {
  if (!BoutonORIVisible) return;
  try {
    AfficherORI(Actif);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
}

// Opens the once-per-entry assistants that were not used while the entry was typed. The offers are
// refreshed first, because Visible and Tag must reflect the entry as it now stands. The parameter
// PAR_LIAISON_ORI, when set, suppresses these openings.
void TSaisieEcrGrille::ProposerORIAvantStockage() {
  if (!BoutonORIVisible) return;
  RafraichirORI(true);
  if (!FActifORI || BooleenParametreDossier("PAR_LIAISON_ORI")) return;
  for (const int32_t rang : {oriImmobilisations, oriRepartition, oriEmprunt, oriSubvention}) {
    const TOffreORI& offre = FOffresORI[static_cast<size_t>(rang)];
    // Three things are needed: the offer applies, it has not been taken since the refresh, and it
    // has not been switched off. The empty account leaves the choice of line to the assistant.
    if (offre.Visible && offre.Tag == 1 && FAjouterORI[static_cast<size_t>(rang)]) ClickSousMenuORI(rang, "", 0);
  }
}

// Opens the securities assistant after a line on an account starting with 503 or 508, and only
// while an entry is being added. It relies on the offers as last displayed and does not refresh
// them itself.
void TSaisieEcrGrille::ProposerVMPApresLigne() {
  if (!BoutonORIVisible || !FActifORI || !FModeAjoutEcr || !FAjouterORI[static_cast<size_t>(oriVMP)]) return;
  const TOffreORI& offre = FOffresORI[static_cast<size_t>(oriVMP)];
  if (!offre.Visible || offre.Tag != 1) return;
  if (FCompteCourant.rfind("503", 0) != 0 && FCompteCourant.rfind("508", 0) != 0) return;
  if (BooleenParametreDossier("PAR_LIAISON_ORI")) return;
  ClickSousMenuORI(oriVMP, FCompteCourant, 0);
}

void TSaisieEcrGrille::ProposerPeriodiqueApresLigne(int32_t Index) {
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  if (FGenererEcriture && journal.FindKey({Variant(FJournal)}))
    ProposerPeriodiqueLigne(*FGenererEcriture, Index, journal, true);
}

// Adds an account to the list followed by the periodic assistants once the user agrees. Without a
// chosen account it takes the one TrouverCptORI finds under 7 for products or 6 for charges.
void TSaisieEcrGrille::GestionPeriodiqueORI(const std::string& CompteSel, bool Produits) {
  const std::string compte = !CompteSel.empty() ? CompteSel : TrouverCptORI(Produits ? "7" : "6");
  if (compte.empty() || !RevisionOuverteGrille()) return;
  if (KelMessageDlg::Afficher(Format("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"%s\" ?", compte,
                                     Produits ? "Produits périodiques" : "Charges périodiques"),
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  FAjouterORI[static_cast<size_t>(Produits ? oriProduitsPeriodiques : oriChargesPeriodiques)] = false;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "INSERT INTO CHARGE_LISTE (CPT_CODE) VALUES (:Cpt)", false);
  q->ParamByName("Cpt").SetAsString(compte);
  q->ExecSQL();
  // Rebuilt after the insertion, so that ConditionLigneORI finds the account followed and
  // withdraws the offer for it.
  AfficherORI(true);
}

// With a fees account and a supplier in the entry, it proposes to add the supplier to the fees
// return. With fees but no supplier, on a treasury journal, it opens the assistant instead. In the
// other cases nothing happens.
void TSaisieEcrGrille::GestionDAS2(const std::string& CompteSel) {
  const std::string honoraires = !CompteSel.empty() ? CompteSel : TrouverCptORI("622");
  const std::string fournisseur = TrouverCptORI("F");
  if (!honoraires.empty() && !fournisseur.empty()) {
    if (!RevisionOuverteGrille() ||
        KelMessageDlg::Afficher(Format("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"DAS2\" ?", fournisseur),
                                mtConfirmation, mbYesNo) != mrYes)
      return;
    FAjouterORI[static_cast<size_t>(oriDAS2)] = false;
    const int32_t tiers = CodeTiers(fournisseur, true);
    // A supplier without a third-party card has no code to follow. An empty origin is a dossier card; the key
    // holds it, so it is written (MariaDB refuses the row without it).
    if (tiers > 0) {
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete("DB_D_REVISION", "INSERT INTO DAS2 (TIER_CODE, TIER_COM) VALUES (:Tiers, :Com)", false);
      q->ParamByName("Tiers").SetAsInteger(tiers);
      q->ParamByName("Com").SetAsString("");
      q->ExecSQL();
    }
    AfficherORI(true);
  } else if (!honoraires.empty() && FInfoJnl.Nature == 3) {
    FOffresORI[oriDAS2].Tag = 0;
    LancerAssistantORI(coDAS2);
  }
}

// Starts the background check for a duplicate piece or invoice number. All that it needs is copied
// from the row into the request beforehand, so the worker does not depend on the sheet, which the
// user goes on editing.
void TSaisieEcrGrille::LancerControleDoublon() {
  if (!FControleDoublon) return;
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return;
  TDemandeDoublonPiece d;
  d.JnlTypeThread = FInfoJnl.Type;
  d.JnlCodeThread = FJournal;
  d.JnlNatThread = FInfoJnl.Nature;
  d.EcrCodeThread = f.FieldByName("ECR_CODE").AsInteger();
  d.LeCodeThread = f.FieldByName("LE_CODE").AsInteger();
  d.CptCodeThread = f.FieldByName("CPT_CODE").AsString();
  d.LeFactThread = f.FieldByName("LE_FACTURE").AsString();
  d.LePieceThread = f.FieldByName("LE_PIECE").AsString();
  const TDateTime date = DateLigne();
  // A row whose date cannot be built yet falls back on its TMP_DATE field.
  d.DateTmpThread = date != TDateTime() ? date : f.FieldByName("TMP_DATE").AsDateTime();
  d.KbmEnEditionThread = f.State() == dsEdit || f.State() == dsInsert;
  d.CptORITrouverThread = TrouverCptORI("F");
  d.JournalNumFacture = FInfoJnl.NumFacture;
  const TQuestionNumeroPiece q = QuestionNumeroPiece(d.LePieceThread, d.JnlCodeThread, d.EcrCodeThread, true, "",
                                                     d.DateTmpThread);
  d.DebutExercice = q.Debut;
  d.FinExercice = q.Fin;
  d.NumerotationFacture = NumerotationFactureActive();
  // The request is captured by value, because the answer arrives after this method has returned.
  // ResultatDoublonPiece compares it with the row to see whether the answer still applies.
  FControleDoublon->Lancer(d, [this, d](const TResultatDoublonPiece& r) {
    ResultatDoublonPiece(d, r.ValPieceThread, r.ValFactureThread);
  });
}

void TSaisieEcrGrille::ResultatDoublonPiece(const TDemandeDoublonPiece& D, bool ValPiece, bool ValFacture) {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return;
  // Only the row the worker was given, with the numbers it was given: a later exit starts a worker of its own.
  const bool saisie = f.State() == dsEdit || f.State() == dsInsert;
  // Both codes, the two numbers and the account must be unchanged and the row still in edition. If
  // the user has corrected the piece number from 12 to 13 in the meantime, the answer about 12 is
  // not written to the row.
  if (saisie && f.FieldByName("LE_CODE").AsInteger() == D.LeCodeThread &&
      f.FieldByName("ECR_CODE").AsInteger() == D.EcrCodeThread && f.FieldByName("LE_PIECE").AsString() == D.LePieceThread &&
      f.FieldByName("LE_FACTURE").AsString() == D.LeFactThread && f.FieldByName("CPT_CODE").AsString() == D.CptCodeThread) {
    f.FieldByName("TMP_PIECE_VALIDE").SetAsBoolean(ValPiece);
    if (FInfoJnl.NumFacture) f.FieldByName("TMP_FACTURE_VALIDE").SetAsBoolean(ValFacture);
  }
  // The message is built from the flags held by the current row, not from the answer received. A
  // late answer for another row therefore refreshes the display with this row's own state.
  const bool piece = f.FieldByName("TMP_PIECE_VALIDE").AsBoolean();
  const bool facture = f.FieldByName("TMP_FACTURE_VALIDE").AsBoolean();
  std::string message;
  if (piece && facture) message = "Cette pièce et cette facture sont déjà présentes ";
  else if (piece) message = "Cette pièce est déjà présente ";
  else if (facture) message = "Cette facture est déjà présente ";
  else {
    FVue.AfficherDoublonPiece("", false);
    return;
  }
  const std::string compte = Trim(f.FieldByName("CPT_CODE").AsString());
  if (compte.empty()) return;
  // On a purchase journal the supplier is named, provided the row carries an F account. On nature
  // 2 the journal is named. In the other cases the message stays without this detail.
  if (FInfoJnl.Nature == 1 && compte[0] == 'F')
    message += Format(" dans un journal d'achat pour le tiers \"%s\" !", compte);
  else if (FInfoJnl.Nature == 2)
    message += Format(" dans le journal \"%s\" !", FJournal);
  FVue.AfficherDoublonPiece(message, true);
}

}  // namespace kel
