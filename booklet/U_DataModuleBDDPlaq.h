// The booklet data module, as far as the statement documents and the spreadsheet link need it: the delivered
// booklet base (a per-user copy of the Base folder's C_PLAQVR.DB) and the firm's personal one (C_PLAQ<radical>
// of the commons, on the commons' engine), their grouping tables, and the radical naming the personal base and
// the firm's statements sub-folder.
//
// Guarantees: one instance per process, created closed on first use; main thread only. The per-user copy of
// the delivered base lives from OuvrirCommun to FermerCommun, which deletes exactly that file. A lookup
// reads the personal base before the delivered one, so a firm's own grouping hides the delivered row of the
// same code.
#pragma once

#include <memory>
#include <string>

namespace kel {

class TKELDataBase;
class TKELTable;

class TDataModuleBDDPlaq {
public:
  TDataModuleBDDPlaq();
  ~TDataModuleBDDPlaq();
  TDataModuleBDDPlaq(const TDataModuleBDDPlaq&) = delete;
  TDataModuleBDDPlaq& operator=(const TDataModuleBDDPlaq&) = delete;

  TKELDataBase& DatabaseC_PLAQVR() const;
  TKELDataBase& DatabaseC_PLAQPERS() const;
  TKELTable* TableRegroupementVR() const;
  TKELTable* TableRegroupementPERS() const;

  // Connects the delivered base from its per-user copy, opens its grouping table, then sets the radical read
  // from the user's settings ("PERS", written there, when none). GestionAttente: run under the wait window
  // (a progress line without operator).
  void OuvrirCommun(bool GestionAttente);
  // Closes both bases and deletes the per-user copy of the delivered one.
  void FermerCommun();

  const std::string& Radical() const { return FRadical; }
  // (Re)opens the personal base for that radical: on the commons' connection, "C_PLAQ<radical>.MDB" of the
  // commons folder; on a MySQL commons or one behind the accounting service always the radical "PERS". Its
  // statements folder is made when missing. A refusal (EGestion) is shown as a warning and leaves the
  // delivered base open; other failures pass on.
  void SetRadical(const std::string& Valeur);

  // The grouping table holding the code, positioned on its row: the personal one first, else the delivered
  // one; nullptr when neither holds it. "°" and the three characters after it (a repeat index) are read as
  // "#"; the bases are opened first when neither grouping table is.
  TKELTable* TrouverTableRegroupement(const std::string& RegCode);

private:
  struct TDonnees;
  std::unique_ptr<TDonnees> D;
  std::string FRadical;
};

// The module of the process, created on first call.
TDataModuleBDDPlaq& DataModuleBDDPlaq();
// Frees the module (closing what it holds); the next call of DataModuleBDDPlaq makes it anew.
void LibererDataModuleBDDPlaq();

// Makes the commons opening and closing of an application set holding the booklet open and close this
// module (the opening runs inside the commons' wait window); the other openings and services stay as installed.
void InstallerCommunsPlaquette();

// The radical of the firm's own booklet base as the next opening takes it: the user's setting, "PERS" when none
// (on a MySQL commons or one behind the accounting service, the opening always takes "PERS"). Writes nothing.
std::string RadicalPlaquetteEnregistre();

// "°nnn" (a repeat index) read as "#": «BILAN°002» gives «BILAN#».
std::string NormaliserCodeRegroupement(const std::string& RegCode);

}  // namespace kel
