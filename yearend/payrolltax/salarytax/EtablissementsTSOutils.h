// The small query helpers of the establishment, employee and payroll-recovery rules of the salary tax: every
// value goes through a named parameter of the statement. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELTypes.h"

namespace kel::ts {

inline constexpr const char* BaseTS = "DB_D_REVISION";

// The first characters of a UTF-8 text (not bytes: an accented letter is never cut in two).
inline std::string DebutUtf8(const std::string& Texte, size_t Caracteres) {
  size_t n = 0, i = 0;
  for (; i < Texte.size(); ++i)
    if ((static_cast<unsigned char>(Texte[i]) & 0xC0) != 0x80 && n++ == Caracteres) break;
  return Texte.substr(0, i);
}

using TParametresTS = std::vector<std::pair<std::string, Variant>>;

// A null value goes as a null text.
inline void LierParametresTS(TKELQuery& Q, const TParametresTS& Parametres) {
  for (const auto& [nom, valeur] : Parametres) {
    TParam& p = Q.ParamByName(nom);
    if (valeur.EstNull()) p.SetDataType(ftString);
    p.SetValue(valeur);
  }
}
// An opened query.
inline std::unique_ptr<TKELQuery> Requete(const std::string& Base, const std::string& Sql, const TParametresTS& Parametres) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Sql, false);
  LierParametresTS(*q, Parametres);
  q->Open();
  return q;
}
inline void Executer(const std::string& Base, const std::string& Sql, const TParametresTS& Parametres) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Sql, false);
  LierParametresTS(*q, Parametres);
  q->ExecSQL();
}
// The first column of the first row as an integer; 0 when none or null.
inline int32_t Entier(const std::string& Base, const std::string& Sql, const TParametresTS& Parametres) {
  auto q = Requete(Base, Sql, Parametres);
  return q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
}

}  // namespace kel::ts
