// The salary-tax data module: the eight tables of the assistant (the dossier row of DB_C_COMMUN, the yearly
// general parameters of DB_C_REVISION, and the dossier's settings, establishments, establishment-years,
// employees, monthly salaries and declared months of DB_D_REVISION), the location of a year's parameters and
// their completeness check.
//
// Guarantees: made by its user with a dossier open and freed by it (the parameter window, the print, a
// computation), so its tables never outlive the dossier's databases; main thread only. It writes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;

class TDatamoduleTS {
public:
  // Opens the eight tables; the layer's errors pass to the caller.
  TDatamoduleTS();
  ~TDatamoduleTS();
  TDatamoduleTS(const TDatamoduleTS&) = delete;
  TDatamoduleTS& operator=(const TDatamoduleTS&) = delete;

  TKELTable& TableDOSSIER() const { return *FDOSSIER; }
  TKELTable& TableTS_PARAM() const { return *FTS_PARAM; }
  TKELTable& TableTS_PARAM_D() const { return *FTS_PARAM_D; }
  TKELTable& TableTS_ETABLISSEMENT() const { return *FTS_ETABLISSEMENT; }
  TKELTable& TableTS_TAXE_ETABLISSEMENT() const { return *FTS_TAXE_ETABLISSEMENT; }
  TKELTable& TableTS_SALARIE() const { return *FTS_SALARIE; }
  TKELTable& TableTS_TAXE_SALARIE() const { return *FTS_TAXE_SALARIE; }
  TKELTable& TableTS_TAXE_DOSSIER() const { return *FTS_TAXE_DOSSIER; }

  // Positions TableTS_PARAM on the year's row and returns true; EGestion "Impossible de trouver l'année %d
  // dans le paramétrage général !" when the year has none.
  bool TrouverAnnee(int32_t Annee);
  // True when the year's general parameters are incomplete; the user has then been warned with the list of
  // the missing ones. The slice-3 columns are not required after 2017. EGestion as TrouverAnnee.
  bool VerifSaisieParametres(int32_t Annee);
  // Reloads the salary-tax tables (not DOSSIER) from their databases.
  void RafraichirTablesDatamodule();

  // The labels of the year's missing parameters, in the order of the check (the positioned row is read).
  std::string ParametresManquants(int32_t Annee) const;

private:
  std::unique_ptr<TKELTable> FDOSSIER, FTS_PARAM, FTS_PARAM_D, FTS_ETABLISSEMENT, FTS_TAXE_ETABLISSEMENT,
      FTS_SALARIE, FTS_TAXE_SALARIE, FTS_TAXE_DOSSIER;
};

namespace ts {
// An amount held as text by the salary-tax tables ("1234,5" or "1234.5"); 0 when empty or unreadable.
Currency MontantTexte(const std::string& Texte);
// A Boolean held as text ("True", "Vrai", "1", "-1" are true; anything else false).
bool BooleenTexte(const std::string& Texte);
}  // namespace ts

}  // namespace kel
