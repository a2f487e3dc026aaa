// The booklet data module: the delivered booklet base (a per-user copy of the Base folder's C_PLAQVR.DB) and
// the firm's personal one (C_PLAQ<radical> of the commons, on the commons' engine), their statement
// (ETAT), grouping (REGROUPEMENT) and control (CONTROLE) tables, and the radical naming the personal base and
// the firm's statements sub-folder.
//
// Guarantees: one instance per process, created closed on first use; main thread only. The per-user copy of
// the delivered base lives from OuvrirCommun to FermerCommun, which deletes exactly that file. A lookup
// reads the personal base before the delivered one, so a firm's own statement, grouping or control hides the
// delivered row of the same code. Codes reach SQL only as quoted literals.
#pragma once

#include <memory>
#include <string>

namespace kel {

class TKELDataBase;
class TKELTable;
class TMemTable;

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
  TKELTable* TableEtatVR() const;
  TKELTable* TableEtatPERS() const;
  TKELTable* TableControleVR() const;
  TKELTable* TableControlePERS() const;

  // Connects the delivered base from its per-user copy, opens its three tables, then sets the radical read
  // from the user's settings ("PERS", written there, when none). GestionAttente: run under the wait window
  // (a progress line without operator).
  void OuvrirCommun(bool GestionAttente);
  // Closes both bases and deletes the per-user copy of the delivered one.
  void FermerCommun();

  const std::string& Radical() const { return FRadical; }
  // (Re)opens the personal base for that radical: on the commons' connection, "C_PLAQ<radical>.MDB" of the
  // commons folder; on a MySQL commons or one behind the accounting service always the radical "PERS"; its
  // tables' relations declared where the engine keeps them, its three tables opened. Its statements folder
  // is made when missing. A refusal (EGestion) is shown as a warning and leaves the delivered base open;
  // other failures pass on.
  void SetRadical(const std::string& Valeur);

  // The grouping table holding the code, positioned on its row: the personal one first, else the delivered
  // one; nullptr when neither holds it. "°" and the three characters after it (a repeat index) are read as
  // "#"; the bases are opened first when neither grouping table is.
  TKELTable* TrouverTableRegroupement(const std::string& RegCode);
  // The same over the statements and over the controls (the bases opened first when neither table is); a
  // repeated statement's code («2033B°002») not found as it is is sought with "#" for its index.
  TKELTable* TrouverTableEtat(const std::string& EtaCode);
  TKELTable* TrouverTableControle(const std::string& ConCode);
  // The statement exists, is a detail statement (ETA_DETAIL) and the base holding it gives it no grouping
  // of level 0 (its rows are typed, not computed).
  bool EtatDetailModifiable(const std::string& EtaCode);
  // «<statements folder>/<radical>»: the firm's own layouts and detail templates.
  std::string RepertoirePlaquettePerso() const;
  // Each memory table emptied and loaded with the personal, respectively the delivered, statements, with a
  // unique primary index "PrimaryKey" on ETA_CODE and an index "LIB" on ETA_LIB, ordered on ETA_CODE.
  void ChargerTablesEtats(TMemTable& Perso, TMemTable& Standard);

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
