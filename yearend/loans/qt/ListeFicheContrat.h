// The list of a contract form (a loan, a leasing contract): the rows of a query, the user's moves in it guarded
// by the form, its navigator, and a new contract proposed from a booking. Qt 6 Widgets, main thread.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"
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
// A new contract entered from a booking: Fiche opened on no contract, the booking's account, label, date and amount
// proposed.
template <class TFiche>
void SaisirContratPrerempli(TFiche& Fiche, const std::string& Compte, const std::string& Libelle, TDateTime Date,
                            Currency Montant) {
  Fiche.SaisieComptable = true;
  Fiche.Compte = Compte;
  Fiche.Libelle = Libelle;
  Fiche.Date = Date;
  Fiche.Montant = Montant;
  Fiche.AfficherFeuille("");
}
// The form's navigator "DBNavigator" over Source, with its moving buttons only.
TDBNavigator* NavigateurFicheContrat(QWidget* Parent, TDataSource& Source);

}  // namespace kel
