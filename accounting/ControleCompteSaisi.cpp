// The entry account check (see the header).
#include "accounting/ControleCompteSaisi.h"

#include <memory>

#include "accounting/PlanComptable.h"
#include "accounting/SaisieCompte.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/Utf8.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// Checks an account code typed on an entry and completes it in the edit along the way.
// ControleCompteSaisi normalises the text, then Chaine runs the checks in a fixed order and stops
// at the first refusal. The edit itself carries the code from step to step: CompteFrequent and
// ExistenceCompte may replace it, so later steps read Edit.Texte() again. ExistenceCompte can
// append a row to the accounts table, which is why the plan and root checks precede it; the entry
// ban and supervision checks follow it because they need the final code.
void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

bool ChiffreEnTete(const std::string& Texte) { return !Texte.empty() && Texte[0] >= '0' && Texte[0] <= '9'; }

// The journal's row in the context's JOURNAL table, null when the journal is not there.
TMemTable* LigneJournal(const std::string& Journal) {
  // The pointer returned is the shared table placed on the journal's row, so it is good only until
  // something else moves that table.
  TMemTable* journaux = TablesDossier().JOURNAL;
  if (Journal.empty() || journaux == nullptr || !journaux->Active()) return nullptr;
  return journaux->FindKey({Variant(Journal)}) ? journaux : nullptr;
}

// The table's current index begins with the category.
bool IndexParCategorie(const TKELTable& Table) { return UpperCase(Table.IndexName()) == "CATEG_CPT"; }

// Step 2: a digit alone takes the journal's frequent account of that digit, else the first account of the
// table from that digit on; a longer code has its first character through the customer/supplier prefix.
bool CompteFrequent(IEditCompteSaisi& Edit, TKELTable& Comptes, TMemTable& Journal) {
  const std::string texte = Edit.Texte();
  // A text that is empty or starts with a letter is left as typed and passes this step.
  if (!ChiffreEnTete(texte)) return true;
  // With "6" typed, JNL_CF6 is used when filled; otherwise the accounts table is searched.
  if (texte.size() == 1) {
    const std::string frequent = Trim(Journal.FieldByName("JNL_CF" + texte).AsString());
    if (!frequent.empty()) {
      Edit.SetTexte(frequent);
      return true;
    }
    if (Comptes.Active() && !Comptes.IsEmpty()) {
      Comptes.SetKey();
      // The category leads this index, so it must be part of the key for the search to start among
      // the "G" accounts.
      if (IndexParCategorie(Comptes)) Comptes.FieldByName("CPT_CATEG").SetAsString("G");
      Comptes.FieldByName("CPT_CODE").SetAsString(texte);
      Comptes.GotoNearest();
      const std::string proche = Comptes.Eof() ? std::string() : Comptes.FieldByName("CPT_CODE").AsString();
      // The nearest row can belong to a later class: with no account in 3, the search may stop on
      // 401000. The first characters are therefore compared before the account is accepted.
      if (!proche.empty() && proche[0] == texte[0]) {
        Edit.SetTexte(proche);
        return true;
      }
    }
    Avertir(Format("Compte fréquent n°%s non renseigné et aucun compte de classe %s trouvé!", texte, texte));
    return false;
  }
  const std::string code = RemplacerCpt09(texte.substr(0, 1), ValeurCpt09Cabinet()) + texte.substr(1);
  Edit.SetTexte(utf8::Debut(code, 255));
  return true;
}

bool RacineInterdite(const std::string& Code, TMemTable& Journal) {
  // An empty root must be skipped, as it would match the start of every code. A root "42" refuses
  // 421000.
  for (int i = 0; i <= 4; ++i) {
    const std::string racine = Trim(Journal.FieldByName("JNL_RI" + std::to_string(i)).AsString());
    if (!racine.empty() && Code.compare(0, racine.size(), racine) == 0) return true;
  }
  return false;
}

// Step 6. A code missing from the table is appended there, and given to the account window with Creation.
bool ExistenceCompte(IEditCompteSaisi& Edit, TKELTable& Comptes, bool Creation, const void* CentrerSur) {
  // Completed before the search, so the code looked up, appended and checked afterwards is the
  // full one.
  Edit.AjouterZerosTerminaux();
  const std::string code = Edit.Texte();
  // The key must follow the current index: category then code on CATEG_CPT, code alone otherwise.
  const bool trouve = IndexParCategorie(Comptes)
                          ? Comptes.FindKey({Variant(std::string(1, Edit.Categorie())), Variant(code)}, true)
                          : Comptes.FindKey({Variant(code)}, true);
  if (trouve) {
    if (!Comptes.FieldByName("CPT_COL").AsBoolean()) return true;
    Avertir("Impossible de saisir un collectif !");
    return false;
  }
  // Without Creation the new row stays in insertion, not posted here, and the step succeeds;
  // storing or cancelling it falls to the caller.
  Comptes.Append();
  Comptes.FieldByName("CPT_CODE").SetAsString(code);
  if (!Creation) return true;
  TModifCompte modif;
  modif.FTableCompte = &Comptes;
  modif.FCentrerSur = CentrerSur;
  const bool confirme = modif.Executer(TModifCompte::ongletCompte);
  // A window that did not store the row leaves nothing of it behind.
  if (Comptes.State() == dsInsert || Comptes.State() == dsEdit) {
    if (!confirme) Comptes.Cancel();
  }
  if (!confirme) return false;
  // The window may have stored another code than the one typed, and the remaining checks must
  // apply to that one.
  Edit.SetTexte(modif.CptCode());
  return true;
}

bool SaisieInterdite(const std::string& Code) {
  TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE();
  if (comptes == nullptr || !comptes->Active()) return false;
  // Looked up without moving the module's table, which others may be walking.
  const Variant interdit = comptes->Lookup("CPT_CODE", {Variant(Code)}, "CPT_INTERDIT_SAISIE");
  // The column is accepted as a Boolean or as an integer. Any other result, such as null for an
  // account the module's table lacks, does not forbid the entry.
  if (interdit.Est<bool>()) return interdit.Lire<bool>();
  return interdit.Est<int64_t>() && interdit.Lire<int64_t>() != 0;
}

// Step 8: true when the account may be entered at that date.
bool SupervisionPermise(const std::string& Code, TDateTime Date) {
  const TDateTime revision = DatePassageRevision();
  // The revision day itself is still controlled; only later dates pass here. A zero date on either
  // side means there is nothing to compare.
  if (Date == 0 || revision == 0 || Date > revision) return true;
  TKELTable* balance = DataModuleBDDCompta().TableBALANCEBrute();
  if (balance == nullptr || !balance->Active()) return true;
  KELBdd::BloquerTables({balance});
  bool permis = true;
  try {
    // Supervision can refuse only when the account has a balance row, the operator lacks "RSUP"
    // and supervised entry is off.
    if (balance->FindKey({Variant(Code)}) &&
        !AutoriserFonctionDossier(CodeCollaborateur(), "RSUP", CodeDossierEnCours()) && !SaisieSuperviseeActive()) {
      const bool libreNP1 = Trim(balance->FieldByName("COL_CODE_SUP_NP1").AsString()).empty();
      const bool libreN = Trim(balance->FieldByName("COL_CODE_SUP").AsString()).empty();
      // With COL_CODE_SUP filled and COL_CODE_SUP_NP1 empty, a date up to FinExercice is refused
      // and a later one accepted. With COL_CODE_SUP_NP1 filled, both are refused.
      permis = Date <= FinExercice() ? libreN && libreNP1 : libreNP1;
    }
  } catch (...) {
    // Released on the exception path too, otherwise the table would stay locked after a failed
    // read.
    KELBdd::DebloquerTables({balance});
    throw;
  }
  KELBdd::DebloquerTables({balance});
  return permis;
}

bool Chaine(IEditCompteSaisi& Edit, TKELTable& Comptes, const std::string& Journal, bool Creation,
            const void* CentrerSur, TDateTime Date) {
  bool caracteresBons = true;
  // Walks characters rather than bytes, so an accented letter counts once. The loop does not stop
  // at a bad character: two of them give two warnings.
  for (const char32_t c : [&] {
         std::u32string r;
         const std::string t = KELChaine::ConvertirEnMajuscule(Edit.Texte());
         for (size_t p = 0; p < t.size();) r += utf8::Lire(t, p);
         return r;
       }()) {
    if (c == U'*' || CaractereNumeroCompte(c)) continue;
    Avertir("Caractère interdit dans le numéro de compte !");
    caracteresBons = false;
  }
  if (!caracteresBons) return false;

  TMemTable* journal = LigneJournal(Journal);
  if (journal != nullptr && !CompteFrequent(Edit, Comptes, *journal)) return false;
  // Comes after CompteFrequent, so a lone digit is judged by the account that replaced it.
  if (!EstCodeCompteValide(Edit.Texte())) {
    Avertir("Numéro de compte comptable incorrect !");
    return false;
  }
  if (ControleComptesActif() && !CompteDansPlanReference(Edit.Texte(), true)) {
    Avertir(Format("Compte \"%s\" non présent dans le plan de référence \"%s\" !", Edit.Texte(), PlanReferenceDossier()));
    return false;
  }
  if (!Journal.empty() && (journal = LigneJournal(Journal)) != nullptr && RacineInterdite(Edit.Texte(), *journal)) {
    Avertir("Racine de compte interdite !");
    return false;
  }
  if (!ExistenceCompte(Edit, Comptes, Creation, CentrerSur)) return false;
  if (SaisieInterdite(Edit.Texte())) {
    Avertir("La saisie sur ce compte est interdite !");
    return false;
  }
  if (!SupervisionPermise(Edit.Texte(), Date)) {
    Avertir("Ce compte est supervisé !");
    return false;
  }
  return true;
}

}  // namespace

char IEditCompteSaisi::Categorie() const { return TypeCompte(Texte()); }

void IEditCompteSaisi::AjouterZerosTerminaux() {
  TCompletionCompte completion;
  const int32_t longueur = LongueurCompteDossier();
  completion.Zeros = longueur > 0;
  // A dossier without a set length gets no zeros, and 12 is passed as the size.
  completion.Taille = longueur > 0 ? longueur : 12;
  SetTexte(AjouterZerosCompte(Texte(), completion));
}

bool ControleCompteSaisi(IEditCompteSaisi& Edit, TKELTable* TableCompte, const std::string& Journal, bool Focus,
                         bool Creation, const void* CentrerSur, TDateTime Date) {
  if (PosiCarIntitule(Edit.Texte()) > 0)
    Edit.SetTexte(KELChaine::ConvertirEnMajuscule(StringReplace(Edit.Texte(), "+", "", rfReplaceAll)));
  // Tested after the "+" signs are removed, so a text emptied by that passes like a blank one.
  if (Edit.Texte().empty()) return true;
  // The module's own table is the fallback, and ExistenceCompte then moves it and may append to
  // it.
  TKELTable& comptes = TableCompte != nullptr ? *TableCompte : *DataModuleBDDCompta().TableCOMPTE();
  const bool correct = Chaine(Edit, comptes, Journal, Creation, CentrerSur, Date);
  if (!correct && Focus) Edit.Focaliser();
  return correct;
}

}  // namespace kel
