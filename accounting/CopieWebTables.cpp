// The web copy's reference tables rewritten whole (see the header).
#include "accounting/CopieWebTables.h"

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "data/relations/TBlocEcriture.h"

namespace kel {

TTableWeb LireTableWeb(const std::string& Table, TMemTable& Source, const std::vector<std::string>& Colonnes) {
  TTableWeb t{Table, Colonnes, {}};
  // A bookmark is taken when the source stands on a row; a closed, empty or finished source has
  // none to return to.
  const bool signet = Source.Active() && !Source.IsEmpty() && !Source.Eof();
  const TBookmark position = signet ? Source.GetBookmark() : TBookmark();
  // Linked controls would otherwise follow the cursor through every row. Both the normal and the
  // failing exit enable them again.
  Source.DisableControls();
  try {
    for (Source.First(); !Source.Eof(); Source.Next()) {
      std::vector<Variant> ligne;
      for (const std::string& c : Colonnes) {
        const TField& f = Source.FieldByName(c);
        ligne.push_back(f.IsNull() ? Variant::Null() : f.Value());
      }
      t.Lignes.push_back(std::move(ligne));
    }
  } catch (...) {
    Source.EnableControls();
    throw;
  }
  // The bookmark is checked again because the scan has moved the cursor since it was taken.
  if (signet && Source.BookmarkValid(position)) Source.GotoBookmark(position);
  Source.EnableControls();
  return t;
}

std::vector<std::string> RequetesRecopieWeb(const std::vector<TTableWeb>& Tables) {
  std::vector<std::string> requetes;
  for (const TTableWeb& t : Tables) {
    // The DELETE precedes the table's rows, and a table without rows keeps just this statement,
    // which leaves its copy empty.
    requetes.push_back("DELETE FROM " + t.Table);
    std::string colonnes;
    for (const std::string& c : t.Colonnes) colonnes += (colonnes.empty() ? "" : ", ") + c;
    for (const std::vector<Variant>& ligne : t.Lignes) {
      TParams params;
      std::string valeurs;
      for (size_t i = 0; i < ligne.size() && i < t.Colonnes.size(); ++i) {
        const Variant& v = ligne[i];
        if (!valeurs.empty()) valeurs += ", ";
        // NULL is written into the text and creates no parameter. The names keep the column's
        // index: the row (5, null, true) gives ":V0, NULL, :V2", then "5, NULL, 1".
        if (v.EstNull() || v.EstNonAssigne()) {
          valeurs += "NULL";
          continue;
        }
        const std::string nom = "V" + std::to_string(i);
        valeurs += ":" + nom;
        TParam& p = params.CreateParam(ftUnknown, nom);
        if (v.Est<bool>()) p.SetAsInteger(v.Lire<bool>() ? 1 : 0);
        else p.SetValue(v);
      }
      requetes.push_back(TKELQuery::SubstituerParametres(
          "INSERT INTO " + t.Table + " (" + colonnes + ") VALUES (" + valeurs + ")", params));
    }
  }
  return requetes;
}

void ExecuterEnBloc(TKELDataBase& Base, const std::vector<std::string>& Requetes) {
  // No block is opened when there is nothing to run.
  if (Requetes.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(Base, true);
  for (const std::string& r : Requetes) KELBdd::ExecuterSQL(Base, r);
  bloc.Terminer();
}

void RecopierTablesWeb(TKELDataBase& Web, const std::vector<TTableWeb>& Tables) {
  // The whole list is built before ExecuterEnBloc is entered, so a value refused during
  // substitution stops the copy before its first DELETE.
  ExecuterEnBloc(Web, RequetesRecopieWeb(Tables));
}

}  // namespace kel
