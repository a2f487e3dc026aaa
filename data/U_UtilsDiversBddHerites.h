// The older free-function names of the data-access helpers, kept for older code: each hands its arguments
// to the KELBdd / KELBddJet class function that holds the behaviour (the legacy argument order mapped onto
// the callee's) and returns its result. New code calls the class functions. Whatever the callee raises
// passes through.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELBddJet.h"
#include "data/TMoteurDAO.h"

namespace kel {

inline int32_t CompterNbEnregTable(const std::string& Alias, const std::string& Table) {
  return KELBdd::CompterNbEnregTable(Alias, Table);
}
inline int32_t CompterNbEnregTable(TKELTable& Table) { return KELBdd::CompterNbEnregTable(Table); }
inline bool EstTableVide(TKELTable& Table) { return KELBdd::EstTableVide(Table); }
// When the caller omits NbEnregTables, -1 is passed explicitly, so a default set on the KELBdd
// side never applies to calls made through this name.
inline void AjouterEnreg(TKELTable& Table, int32_t NbEnregTables = -1) { KELBdd::AjouterEnreg(Table, NbEnregTables); }
inline void EditerEnreg(TKELTable& Table) { KELBdd::EditerEnreg(Table); }
inline void EditerEnreg(TKELDataSet& DataSet) { KELBdd::EditerEnreg(DataSet); }
inline void ValiderEnreg(TKELTable& Table) { KELBdd::ValiderEnreg(Table); }
inline void SupprimerEnreg(TKELTable& Table) { KELBdd::SupprimerEnreg(Table); }

// The caller owns the returned table through the unique_ptr.
inline std::unique_ptr<TKELTable> CreerTable(const std::string& Alias, const std::string& Table, const std::string& Index,
                                             bool VolImportant, TKELModeChargement MChargement, bool Ouvrir,
                                             const TStringList& Champs) {
  // Champs moves ahead and the three settings arrive in reverse order: a legacy tail of (false,
  // mode, true, champs) is passed on as (champs, true, mode, false). VolImportant and Ouvrir are
  // both bool, so swapping them here would still compile and would silently exchange their
  // meanings.
  return KELBdd::CreerTable(Alias, Table, Index, Champs, Ouvrir, MChargement, VolImportant);
}
inline std::unique_ptr<TKELTable> CreerTable(const std::string& Alias, const std::string& Table, const std::string& Index,
                                             bool VolImportant, TKELModeChargement MChargement, bool Ouvrir) {
  return KELBdd::CreerTable(Alias, Table, Index, Ouvrir, MChargement, VolImportant);
}
// The shortest legacy form always opens the table.
inline std::unique_ptr<TKELTable> CreerTable(const std::string& Alias, const std::string& Table, const std::string& Index,
                                             bool VolImportant, TKELModeChargement MChargement) {
  // The literal true fills the Ouvrir position. A caller that wants the table left closed needs
  // the form that takes Ouvrir.
  return KELBdd::CreerTable(Alias, Table, Index, true, MChargement, VolImportant);
}

// The flags are positional: a fourth argument of true sets ForcerEnvoiRequete here, while the
// fourth place of KELBdd::CreerRequete is PCheck. A call moved to the class function must have its
// flags reordered. PCheck comes last, so turning it off means writing out every flag before it.
inline std::unique_ptr<TKELQuery> CreerRequete(const std::string& Alias, const std::string& Requete, bool Ouvrir = true,
                                               bool ForcerEnvoiRequete = false, bool ForcerSynchrone = false,
                                               bool VolImportant = false, bool PCheck = true) {
  // Ouvrir keeps its place and the other four flags are passed in reverse order. All are bool, so
  // the compiler cannot catch a wrong order.
  return KELBdd::CreerRequete(Alias, Requete, Ouvrir, PCheck, VolImportant, ForcerSynchrone, ForcerEnvoiRequete);
}
inline int32_t CompterNbEnregRequete(const std::string& Alias, const std::string& Requete) {
  return KELBdd::CompterNbEnregRequete(Alias, Requete);
}
inline void ExecuterSQL(const std::string& Alias, const std::string& Requete, bool ForcerSynchrone = false) {
  KELBdd::ExecuterSQL(Alias, Requete, ForcerSynchrone);
}
// The first argument selects the overload; ForcerSynchrone can be given only with the alias form.
inline void ExecuterSQL(TKELDataBase& Base, const std::string& Requete) { KELBdd::ExecuterSQL(Base, Requete); }
inline void RafraichirRequete(TKELQuery& Query, const std::string& Champ) { KELBdd::RafraichirRequete(Query, Champ); }
inline void RafraichirTables(const std::vector<TKELTable*>& Tables) { KELBdd::RafraichirTables(Tables); }
inline bool DetruireTableTemp(const std::string& Alias, const std::string& Table) {
  return KELBdd::DetruireTableTemp(Alias, Table);
}

// The four trailing texts share one type and are told apart by position alone. To give
// Utilisateur, a caller must also fill Mdp, RepFichStruct and FichStruct, with "" standing for an
// omitted one.
inline std::unique_ptr<TKELDataBase> CreerConnexion(const std::string& DataBase, const std::string& Nom, bool Ouvrir,
                                                    const std::string& Mdp = "", const std::string& RepFichStruct = "",
                                                    const std::string& FichStruct = "",
                                                    const std::string& Utilisateur = "") {
  return KELBdd::CreerConnexion(DataBase, Nom, Ouvrir, Mdp, RepFichStruct, FichStruct, Utilisateur);
}
inline std::unique_ptr<TMoteurDAO> CreerMoteurDAO() { return KELBddJet::CreerMoteur(); }

// "host:port" split with no default port: a text without port gives the port 0.
inline bool DecomposerHotePort(const std::string& Texte, std::string& Hote, int32_t& Port) {
  // This one goes to a free function, not a class function. A caller with a default port of its
  // own can call SeparerHotePort directly and pass that port in place of the 0.
  return SeparerHotePort(Texte, Hote, Port, 0);
}

}  // namespace kel
