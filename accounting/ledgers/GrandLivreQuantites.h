// The quantity ledger without windows: the entry lines of the accounts managed in quantities over a period, each
// line once per unit it carries (the second unit marked "²"), with its quantity, amount, unit amount and running
// balances, grouped by account then unit or by unit then account; each unit group ends with its totals for the
// period and for the same period one year earlier (archived entries). Main thread; no Qt here.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;
class TQuickRep;

enum TTypeEditonUnite : uint8_t { teuCompte, teuUnite };

// The criteria of a run as the selection window holds them.
struct TCriteresGLQuantite {
  std::string DateDeb, DateFin;  // short date format
  TTypeEditonUnite Tri = teuCompte;
  bool ParListe = false;
  std::string CompteDeb = "1", CompteFin = "999999999999";
  // The accounts of list mode, and the units ticked for a run by unit (none: the lines without unit).
  std::set<std::string> Comptes, Unites;
  bool SeulementQuantites = false;
};

class TEditionGLQuantite {
public:
  TEditionGLQuantite();
  ~TEditionGLQuantite();
  TEditionGLQuantite(const TEditionGLQuantite&) = delete;
  TEditionGLQuantite& operator=(const TEditionGLQuantite&) = delete;

  static constexpr const char* FctCode = "CEGL";

  // The date checks, then the lines loaded; false without line ("Aucun enregistrement pour ces critères !"
  // unless Message is false) or when a check failed. A run without line leaves nothing of the one before.
  bool LancerEdition(const TCriteresGLQuantite& Criteres, bool Message = true);
  // The defaults of the editions list: every account of the current exercise, silently.
  bool LancerEditionParDefaut();
  TQuickRep& QuickRep();
  TMemTable& Table();
  // The statement of the last run.
  const std::string& Requete() const { return FRequete; }

private:
  struct TRapport;
  void ConstruireRapport();
  std::string FRequete;
  TCriteresGLQuantite FCriteres;
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
