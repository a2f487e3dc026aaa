// The list of a contract form (see ListeFicheContrat.h).
#include "yearend/loans/qt/ListeFicheContrat.h"

#include "data/KELBdd.h"
#include "foundation/DrapeauLeve.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// Ties a contract form to a navigable query: handlers installed on the first call turn each later
// scroll into a leave check, then a load. Later calls reuse that query, so their Sql, Libelles,
// Source and callbacks go unused. The handlers hold Positionnement by reference, so the flag must
// outlive Liste.
void OuvrirListeFicheContrat(std::unique_ptr<TKELQuery>& Liste, TDataSource& Source, bool& Positionnement,
                             const std::string& Sql, std::initializer_list<std::pair<const char*, const char*>> Libelles,
                             const std::string& Cle, const std::string& Courant, std::function<bool()> PeutQuitter,
                             std::function<void(const std::string&)> Charger) {
  const TDrapeauLeve fin(Positionnement);
  if (!Liste) {
    Liste = KELBdd::CreerRequete("DB_D_REVISION", Sql);
    for (const auto& [champ, libelle] : Libelles) Liste->FieldByName(champ).SetDisplayLabel(libelle);
    Liste->BeforeScroll = [&Positionnement, PeutQuitter = std::move(PeutQuitter)](TMemTable&) {
      if (Positionnement) return;
      // Thrown before the row changes, so the cursor stays put and Charger is not reached.
      if (!PeutQuitter()) throw EAbort("");
    };
    Liste->AfterScroll = [&Positionnement, Cle, Charger = std::move(Charger)](TMemTable& t) {
      if (!Positionnement) Charger(t.FieldByName(Cle).AsString());
    };
    Source.SetDataSet(Liste.get());
  } else {
    Liste->Refresh();
  }
  // Charger does not run for this move, as the flag is still up.
  Liste->Locate(Cle, {Variant(Courant)}, {});
}

TDBNavigator* NavigateurFicheContrat(QWidget* Parent, TDataSource& Source) {
  auto* navigateur = new TDBNavigator(Parent);
  navigateur->setObjectName("DBNavigator");
  // Hides by enum range, so a button added between these two would vanish too.
  for (int b = TDBNavigator::nbInsert; b <= TDBNavigator::nbRefresh; ++b)
    navigateur->Bouton(static_cast<TDBNavigator::TBouton>(b))->hide();
  navigateur->SetDataSource(&Source);
  return navigateur;
}

}  // namespace kel
