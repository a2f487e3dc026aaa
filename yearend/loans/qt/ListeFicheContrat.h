// The list of a contract form (a loan, a leasing contract): the rows of a query, the user's moves in it guarded
// by the form, and its navigator. Qt 6 Widgets, main thread.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"

namespace kel {

// Opens Liste on Sql of the revision base the first time (its columns labelled as Libelles say, bound to Source),
// refreshes it the next times, then goes to the row whose Cle is Courant. While Positionnement is false a move of
// the user is refused when PeutQuitter says no, and the row reached is loaded by Charger with its Cle; the
// positioning done here sets Positionnement for its time.
void OuvrirListeFicheContrat(std::unique_ptr<TKELQuery>& Liste, TDataSource& Source, bool& Positionnement,
                             const std::string& Sql, std::initializer_list<std::pair<const char*, const char*>> Libelles,
                             const std::string& Cle, const std::string& Courant, std::function<bool()> PeutQuitter,
                             std::function<void(const std::string&)> Charger);
// The form's navigator "DBNavigator" over Source, with its moving buttons only.
TDBNavigator* NavigateurFicheContrat(QWidget* Parent, TDataSource& Source);

}  // namespace kel
