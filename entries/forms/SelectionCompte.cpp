// The account multi-selection's rules (see the header).
#include "entries/forms/SelectionCompte.h"

#include "foundation/Conversions.h"

namespace kel {

// An unlisted type falls to LIKE "*", the Jet wildcard, which matches each filled category but not
// a Null one.
std::string RequeteSelectionCompte(TTypeSelectionCpt Type, const std::string& Filtre) {
  const char* categorie = Type == tscClients        ? "CPT_CATEG = \"C\""
                          : Type == tscFournisseurs ? "CPT_CATEG = \"F\""
                          : Type == tscGeneraux     ? "CPT_CATEG = \"G\""
                                                    : "CPT_CATEG LIKE \"*\"";
  std::string requete = std::string("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE ") + categorie;
  // Without the parentheses, an OR inside Filtre would let accounts past the category, active and
  // non-collective conditions.
  if (!Filtre.empty()) requete += " AND (" + Filtre + ")";
  return requete + " AND CPT_ACT = \"O\" AND CPT_COL = FALSE ORDER BY CPT_CODE";
}

std::vector<std::string> DecouperComptesCoches(const std::string& Coches) {
  std::vector<std::string> r;
  size_t debut = 0;
  // The bound includes the size, so an empty text or a trailing ";" gives one last empty piece,
  // which is dropped: "401A; ;411B;" yields 401A and 411B.
  while (debut <= Coches.size()) {
    size_t fin = Coches.find(';', debut);
    if (fin == std::string::npos) fin = Coches.size();
    const std::string code = Trim(Coches.substr(debut, fin - debut));
    if (!code.empty()) r.push_back(code);
    debut = fin + 1;
  }
  return r;
}

TRetourSelection RetourSelection(const std::vector<std::string>& Codes, TTypeSelectionRetour Type) {
  TRetourSelection r;
  // Handled apart because an empty IN list is not valid SQL.
  if (Codes.empty()) {
    r.ListeCompte = ListeCompteVide;
    return r;
  }
  std::string in;
  for (const std::string& c : Codes) {
    r.ListeMemo += c + ";";
    // Only the SQL list doubles quotes: A'B becomes 'A''B' there and stays A'B in ListeMemo.
    std::string quote;
    for (char ch : c) quote += ch == '\'' ? std::string("''") : std::string(1, ch);
    in += (in.empty() ? "" : ", ") + ("'" + quote + "'");
  }
  r.ListeCompte = Type == tsrSqlIn ? " (" + in + ") " : r.ListeMemo;
  return r;
}

}  // namespace kel
