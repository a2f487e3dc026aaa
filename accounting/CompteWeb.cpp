// An account copied into the dossier's web copy (see the header).
#include "accounting/CompteWeb.h"

#include <memory>
#include <utility>

#include "accounting/CopieWebTables.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// Column names and the values they take, written as parameters.
class TValeursWeb {
public:
  // Parameters are named by position (V0, V1, ...), not by column. The three members grow
  // together, so index i is the same column in each of them.
  void Ajouter(const std::string& Colonne, const Variant& Valeur) {
    const std::string nom = "V" + std::to_string(FColonnes.size());
    FColonnes.push_back(Colonne);
    FNoms.push_back(":" + nom);
    TParam& p = FParams.CreateParam(ftUnknown, nom);
    // A null or unassigned value is sent as an empty text, not as SQL NULL.
    if (Valeur.EstNull() || Valeur.EstNonAssigne()) p.SetAsString("");
    else if (Valeur.Est<bool>()) p.SetAsInteger(Valeur.Lire<bool>() ? 1 : 0);
    else p.SetValue(Valeur);
  }
  // The column of the table's current row; a Boolean as 1 or 0.
  void Champ(TKELTable& Table, const std::string& Colonne) {
    const TField& f = Table.FieldByName(Colonne);
    // Every type but Boolean is read as text, numbers included, and the conversion is left to the
    // web column.
    if (f.DataType() == ftBoolean) Ajouter(Colonne, Variant(f.AsBoolean()));
    else Ajouter(Colonne, Variant(f.AsString()));
  }
  // Two columns A and B give "(A, B) VALUES (:V0, :V1)" before the values are substituted. INSERT
  // IGNORE relies on a unique key of the web table to recognise the row already there.
  std::string Insertion(const std::string& Table, bool SiAbsent) const {
    std::string colonnes, valeurs;
    for (size_t i = 0; i < FColonnes.size(); ++i) {
      colonnes += (i ? ", " : "") + FColonnes[i];
      valeurs += (i ? ", " : "") + FNoms[i];
    }
    return TKELQuery::SubstituerParametres(std::string(SiAbsent ? "INSERT IGNORE INTO " : "INSERT INTO ") + Table + " (" +
                                               colonnes + ") VALUES (" + valeurs + ")",
                                           FParams);
  }
  // Condition is appended as ready SQL, so the caller fills in its values first, as
  // RequeteModificationCompteWeb does with Parametre.
  std::string Modification(const std::string& Table, const std::string& Condition) const {
    std::string affectations;
    for (size_t i = 0; i < FColonnes.size(); ++i) affectations += (i ? ", " : "") + FColonnes[i] + " = " + FNoms[i];
    return TKELQuery::SubstituerParametres("UPDATE " + Table + " SET " + affectations + " WHERE " + Condition, FParams);
  }

private:
  std::vector<std::string> FColonnes, FNoms;
  TParams FParams;
};

// The names in Valeurs carry no colon: "C" fills ":C" in the statement.
std::string Parametre(const std::string& Requete, const std::vector<std::pair<std::string, Variant>>& Valeurs) {
  TParams params;
  for (const auto& [nom, valeur] : Valeurs) params.CreateParam(ftUnknown, nom).SetValue(valeur);
  return TKELQuery::SubstituerParametres(Requete, params);
}

TKELDataBase& Web() { return DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(); }

// Returns once the message is closed, so the caller carries on with its next step.
void Avertir(const std::string& Texte, const std::exception& e) {
  KelMessageDlg::Afficher(Texte + "\r\n\r\n" + MessageException(e), mtWarning, mbOKSeul);
}

}  // namespace

std::string RequeteAjoutCompteWeb(TKELTable& Comptes, const std::string& Code, bool SiAbsent) {
  // A successful search leaves Comptes on the account, and all the reads below depend on that
  // position. The key has one value, so the table's current index must begin with the account
  // code.
  if (!Comptes.FindKey({Variant(Code)})) throw EGestion(Format("Ajout de compte web: Compte \"%s\" non trouvé !", Code));
  TValeursWeb v;
  for (const char* c : {"CPT_CODE", "CPT_CATEG", "CPT_LIB", "CPT_LETTRABLE", "CPT_JNL_CENTR"}) v.Champ(Comptes, c);
  // These two are fixed for a new web account, whatever the local row holds. A later update sends
  // the local CPT_ACT but leaves CPT_COL alone.
  v.Ajouter("CPT_COL", Variant(false));
  v.Ajouter("CPT_ACT", Variant("N"));
  for (const char* c : {"CPT_CPT_COL", "TVA_CODE", "CPT_COMPTE_REF", "CPT_ECR_TYPE"}) v.Champ(Comptes, c);
  // Read with AsBoolean and not through Champ, so the web copy receives 1 or 0 even when the local
  // column is not typed as Boolean.
  v.Ajouter("CPT_HT_AUTO", Variant(Comptes.FieldByName("CPT_HT_AUTO").AsBoolean()));
  v.Champ(Comptes, "CPT_ANA");
  v.Champ(Comptes, "CR_CODE");
  v.Ajouter("CPT_INTRA_COMM", Variant(Comptes.FieldByName("CPT_INTRA_COMM").AsBoolean()));
  // The column is optional in the local table: FindField answers null for a missing one, where
  // FieldByName would raise.
  if (Comptes.FindField("CPT_POSTE_LIB") != nullptr) v.Champ(Comptes, "CPT_POSTE_LIB");
  // The entry engine has always sent the post's note with its label: the web product shows both.
  if (Comptes.FindField("CPT_POSTE_LIB") != nullptr && Comptes.FindField("CPT_POSTE_NOTE") != nullptr)
    v.Ajouter("CPT_POSTE_NOTE", Variant(KELMemo::Formater(Comptes.FieldByName("CPT_POSTE_NOTE").AsString())));
  return v.Insertion("COMPTE", SiAbsent);
}

void AjouterCompteWeb(TKELTable& Comptes, const std::string& Code) {
  // Built outside the try so that an unknown account reaches the caller as an exception; only a
  // failure of the insert itself turns into a warning.
  const std::string requete = RequeteAjoutCompteWeb(Comptes, Code);
  try {
    KELBdd::ExecuterSQL(Web(), requete);
  } catch (const std::exception& e) {
    Avertir("Erreur lors de l'ajout du compte web !", e);
  }
}

// Does no search: the caller must already have placed Comptes on the account. CPT_CODE is not
// among the columns written, because a change of code also concerns other tables and belongs to
// RenommerCompteWeb.
std::string RequeteModificationCompteWeb(TKELTable& Comptes, const std::string& CodeAffiche) {
  TValeursWeb v;
  for (const char* c : {"CPT_CATEG", "CPT_LIB", "CPT_LETTRABLE", "CPT_JNL_CENTR", "CPT_ACT", "CPT_CPT_COL", "CPT_REGROUP_EC",
                        "TVA_CODE", "CPT_COMPTE_REF", "CPT_ECR_TYPE", "CPT_HT_AUTO", "CPT_INTERDIT_SAISIE", "CPT_ANA",
                        "CR_CODE", "CPT_INTRA_COMM"})
    v.Champ(Comptes, c);
  if (Comptes.FindField("CPT_POSTE_LIB") != nullptr) v.Champ(Comptes, "CPT_POSTE_LIB");
  return v.Modification("COMPTE", Parametre("CPT_CODE = :C", {{"C", Variant(CodeAffiche)}}));
}

// RenommerCompteWeb pairs statement i with table i of this list, so RequetesRenommageCompteWeb
// must keep producing one statement per table in the same order.
const std::vector<std::string>& TablesCompteWeb() {
  static const std::vector<std::string> tables = {"COMPTE", "ARCHIVAGE", "ARCHIVAGE_NOTES", "AUTRE_COMPTE_HT",
                                                  "AVANCEMENT", "BALANCE", "HISTO_LIGNE_ECRITURE", "LIGNE_BORDEREAU",
                                                  "LIGNE_ECRITURE", "TIERS"};
  return tables;
}

std::vector<std::string> RequetesRenommageCompteWeb(const std::string& Ancien, const std::string& Nouveau) {
  std::vector<std::string> r;
  for (const std::string& t : TablesCompteWeb())
    r.push_back(Parametre("UPDATE " + t + " SET CPT_CODE = :N WHERE CPT_CODE = :A",
                          {{"N", Variant(Nouveau)}, {"A", Variant(Ancien)}}));
  return r;
}

void RenommerCompteWeb(const std::string& Ancien, const std::string& Nouveau) {
  // A table of the list without an account column (AVANCEMENT in the delivered structure) has nothing to
  // rename; its statement would fail the whole block and leave every table on the old code.
  std::vector<std::string> requetes;
  const std::vector<std::string> toutes = RequetesRenommageCompteWeb(Ancien, Nouveau);
  for (size_t i = 0; i < toutes.size(); ++i)
    if (KELBdd::ExisteChamp(Web(), TablesCompteWeb()[i], "CPT_CODE")) requetes.push_back(toutes[i]);
  ExecuterEnBloc(Web(), requetes);
}

void CopierAutresComptesHTWeb(const std::string& Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Parametre("SELECT ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = :C",
                               {{"C", Variant(Code)}}));
  std::vector<std::string> requetes;
  for (; !q->Eof(); q->Next()) {
    TValeursWeb v;
    v.Ajouter("cpt_code", Variant(Code));
    v.Ajouter("ach_cpt_code", Variant(q->FieldByName("ACH_CPT_CODE").AsString()));
    v.Ajouter("ach_frequence", Variant(static_cast<int64_t>(q->FieldByName("ACH_FREQUENCE").AsInteger())));
    v.Ajouter("ach_ordre", Variant(static_cast<int64_t>(q->FieldByName("ACH_ORDRE").AsInteger())));
    requetes.push_back(v.Insertion("AUTRE_COMPTE_HT", false));
  }
  if (requetes.empty()) return;
  // Put at the head of the block, so the old rows are gone before the new ones arrive and a
  // repeated copy does not pile up duplicates.
  requetes.insert(requetes.begin(), Parametre("DELETE FROM AUTRE_COMPTE_HT WHERE cpt_code = :C", {{"C", Variant(Code)}}));
  ExecuterEnBloc(Web(), requetes);
}

void SynchroniserCompteWeb(const TCompteStocke& Compte) {
  if (!DossierWebConnecte(true)) return;
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  if (!Compte.Creation) {
    // Searched by the new code, since the dossier's row is already stored under it. The search
    // also gives RequeteModificationCompteWeb its current row.
    if (!comptes.FindKey({Variant(Compte.Code)}, true))
      throw EGestion(Format("Synchro web : Compte \"%s\" non trouvé !", Compte.Code));
    const bool renomme = Compte.Code != Compte.CodeAffiche;
    // Change covers the tracked columns only, so a new code is tested separately.
    if (Compte.Change || renomme) {
      try {
        // The update must come first, while the web row still bears the old code. When 401000
        // becomes 401100, the columns are written where CPT_CODE is 401000, then the tables are
        // renamed; in the reverse order the condition would match no row. An exception in the
        // update skips the renames.
        ExecuterEnBloc(Web(), {RequeteModificationCompteWeb(comptes, Compte.CodeAffiche)});
        if (renomme) RenommerCompteWeb(Compte.CodeAffiche, Compte.Code);
      } catch (const std::exception& e) {
        Avertir("Erreur lors de la mise à jour du compte web !", e);
      }
    }
  } else {
    // Counted in the web copy, not in the dossier, where the new account is already stored. An
    // account found there keeps its web row unchanged.
    const std::string present = Parametre("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = :C", {{"C", Variant(Compte.Code)}});
    if (KELBdd::CompterNbEnregRequete(Web(), present) > 0)
      KelMessageDlg::Afficher(Format("Synchro web : Le Compte \"%s\" existe déjà!", Compte.Code), mtWarning, mbOKSeul);
    else
      AjouterCompteWeb(comptes, Compte.Code);
  }
  // Reached after a warning above as well, so the alternative accounts are copied even when the
  // account's own row was not. The search is repeated so that CPT_HT_AUTO is read from the right
  // row.
  if (comptes.FindKey({Variant(Compte.Code)}) && !comptes.FieldByName("CPT_HT_AUTO").AsBoolean())
    CopierAutresComptesHTWeb(Compte.Code);
}

}  // namespace kel
