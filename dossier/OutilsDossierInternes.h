// Small helpers several sources of the dossier layer use alike: the database aliases of the open dossier and
// of the commons, the Jet literal of a text, file-name parts, the open dossier's parameter row and journal, the
// version table and a named table of the data modules. One definition for them all, which also keeps them one
// name in a batch of the unity build. Internal to the layer; nothing here keeps state but where TColonne
// found its column.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELGestionBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELValSQL.h"

namespace kel::outils_dossier {

// The aliases of the open dossier's database and of the commons.
constexpr const char* AliasDossier = "DB_D_COMPTA";
constexpr const char* AliasCommun = "DB_C_COMMUN";

// The name of the firm's web platform, as the messages give it.
constexpr const char* NomPlateforme = "Praxova";

// A text as a Jet SQL literal.
inline std::string Litteral(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// True when the path names an existing directory; an empty path names none.
inline bool RepertoireExiste(const std::string& Chemin) {
  std::error_code ec;
  return !Chemin.empty() && std::filesystem::is_directory(Chemin, ec);
}

// The file name: everything after the last "/" or "\".
inline std::string NomFichier(const std::string& Chemin) {
  const size_t pos = Chemin.find_last_of("/\\");
  return pos == std::string::npos ? Chemin : Chemin.substr(pos + 1);
}

// The open dossier's PARAMETRE row.
inline TMemTable& Parametre() { return TableContexte(TablesDossier().PARAMETRE); }

// A column of a table found by its name once, and again only when the table's list of fields changes
// (TFields::Empreinte): for a setting read at every entry or line. The value is read from the field each time.
// One object for each place that reads and for each thread (thread_local).
class TColonne {
public:
  constexpr explicit TColonne(const char* Nom) : FNom(Nom) {}
  // The column's field in Table; FieldByName's error when the table has none.
  const TField& De(const TMemTable& Table) {
    const TFields& champs = Table.Fields();
    if (FChamp == nullptr || FChamps != &champs || FEmpreinte != champs.Empreinte() || FEmpreinte == 0) {
      FChamp = &champs.FieldByName(FNom);
      FChamps = &champs;
      FEmpreinte = champs.Empreinte();
    }
    return *FChamp;
  }

private:
  const char* FNom;
  const TFields* FChamps = nullptr;
  uint64_t FEmpreinte = 0;
  const TField* FChamp = nullptr;
};

// The first letter of a column, '\0' when it is empty.
inline char PremiereLettre(const TMemTable& Table, const std::string& Champ) {
  const std::string valeur = Table.FieldByName(Champ).AsString();
  return valeur.empty() ? '\0' : valeur[0];
}

// The journal table positioned on the journal's row, null when the journal does not exist.
inline TMemTable* Journal(const std::string& Jnl) {
  TMemTable& t = TableContexte(TablesDossier().JOURNAL);
  return t.FindKey({Jnl}) ? &t : nullptr;
}

// The version table of a database: suffixed with the alias on a MySQL server, where the databases share one
// schema of tables, "VERSION" elsewhere.
inline std::string NomTableVersion(const TKELDataBase& Base, const std::string& Alias) {
  return Base.Moteur() != nullptr && Base.Moteur()->NomMoteur() == "MySQL"
             ? KELGestionBdd::ObtenirNomTableVersionAvecSuffixe(Alias)
             : std::string("VERSION");
}

// A table of the alias given its name in the data module.
inline std::unique_ptr<TKELTable> Table(const char* Alias, const char* NomTable, const char* Index, const char* Nom,
                                        TKELModeChargement Mode = mcPartiel) {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable(Alias, NomTable, Index, false, Mode);
  t->SetName(Nom);
  return t;
}

}  // namespace kel::outils_dossier
