// The small settings of the assistants' windows, without windows: one setting account of an assistant's parameter
// table (the firm's default root, the dossier's account over it), the dossier's list of the assistants always
// shown (PARAMETRE.PAR_ORI_AFF) and the exercises the revision balance's "non-moved accounts" filter counts
// (AVANCEMENT). Main thread.
#pragma once

#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"

namespace kel {

// One setting account: column Colonne of Table, the firm's row in DB_C_REVISION (restricted to the rows whose
// Boolean column ChampNPC equals OriNPC when UtiliserNPC), the dossier's in DB_D_REVISION.
struct TCompteParamORI {
  std::string Table;
  std::string Colonne;
  std::string ChampNPC;
  bool UtiliserNPC = false;
  bool OriNPC = false;

  std::string Defaut;         // the firm's value
  std::string Compte;         // the dossier's, the firm's when it has none, padded to the account length
  std::string CptAvantModif;  // the account as last loaded or written

  // Reads the firm's and the dossier's values. On a second load outside the association charts, a dossier
  // value still on an association root is replaced: a "19" registered subsidy becomes 139, a "789" quote-part
  // is emptied (the firm's value applies).
  void Charger();
  // The root as shown: on an association chart " ou 789" (quote-part) or " ou 19" (registered subsidy) added.
  std::string LibelleDefaut() const;
  // Writes Compte as the dossier's value (empty when it equals the firm's) when it changed; true when written.
  bool Enregistrer();
  void RetablirDefaut() { Compte = Defaut; }
  // The chart's accounts the "..." chooser offers: those under the root, and on an association chart those
  // under 789 (quote-part) or 19 (other columns).
  std::string RequeteChoix() const;
};

// A setting account of Table's column Colonne read on the firm row of the dossier's chart (the firm rows told apart
// by ChampNPC), the one the entries read, for a dossier under the former chart too.
TCompteParamORI ReglageCompteNPC(const std::string& Table, const std::string& Colonne, const std::string& ChampNPC);

// The dossier's reference chart is an association one.
bool PlanAssociation();

// One assistant of the list of those always shown: its code name, its cycles as shown, its label, and whether
// the dossier lists it.
struct TORIAffiche {
  std::string CodeTexte;
  std::string Cycles;
  std::string Libelle;
  bool Coche = false;
};
// The assistants of the data-location table that have a catalogue row with cycles (coAvanceEtAcompte left out),
// in that table's order.
std::vector<TORIAffiche> LireORITjrsAffiche();
// PAR_ORI_AFF := the code names of the ticked rows, each followed by ";" (empty when none), posted.
void EcrireORITjrsAffiche(const std::vector<TORIAffiche>& Liste);

// The exercises an account must not have moved in to be left out by the revision balance.
struct TFiltreCompteNonMouv {
  bool N = true, NM1 = true, NM2 = true;
  void Lire();
  // EGestion "Une année au moins doit être renseignée !" when none is ticked; nothing written then.
  void Ecrire() const;
};

}  // namespace kel
