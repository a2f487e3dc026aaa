/*
 * Counts the rows that already hold a key: CompterCle reads the field's type and the table's
 * filter, RequeteCompteCle builds the statement from LitteralCle and FiltreVersConditionSQL, and
 * the table's own database runs it. Table and field names go in as given; the key and the filter's
 * quoted values are written again as literals.
 */
#include "ui/qt/FicheBDDCle.h"

#include <charconv>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

bool EstChampEntier(TFieldType Type) {
  switch (Type) {
    case ftSmallint: case ftWord: case ftInteger: case ftAutoInc: case ftLargeint: return true;
    default: return false;
  }
}

std::string FiltreVersConditionSQL(const std::string& Filtre) {
  std::string r;
  for (size_t i = 0; i < Filtre.size();) {
    const char c = Filtre[i];
    if (c != '\'' && c != '"') {
      r += c;
      ++i;
      continue;
    }
    std::string valeur;
    ++i;
    // A doubled quote stands for one: 'l''an' gives l'an. A quote never closed takes the rest of
    // the text as its value.
    while (i < Filtre.size()) {
      if (Filtre[i] == c) {
        if (i + 1 < Filtre.size() && Filtre[i + 1] == c) {
          valeur += c;
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      valeur += Filtre[i++];
    }
    // Only these exact spellings in single quotes become booleans; "True" in double quotes stays a
    // text.
    if (c == '\'' && valeur == "False") r += "FALSE";
    else if (c == '\'' && valeur == "True") r += "TRUE";
    else r += KELValSQLJet::Instance().Texte(valeur);
  }
  return r;
}

std::string LitteralCle(TFieldType Type, const std::string& Cle) {
  if (!EstChampEntier(Type)) return KELValSQLJet::Instance().Texte(Cle);
  const std::string t = Trim(Cle);
  int64_t n = 0;
  const char* fin = t.data() + t.size();
  const auto [p, ec] = std::from_chars(t.data(), fin, n);
  // The number must use up the whole trimmed text: " 007 " gives 7, while "12a", "+5", an empty
  // key or a number beyond 64 bits is refused.
  if (t.empty() || ec != std::errc() || p != fin)
    throw EGestion(Format("La clé \"%s\" doit être un nombre entier !", Cle));
  return std::to_string(n);
}

std::string RequeteCompteCle(const std::string& Table, const std::string& Champ, TFieldType Type,
                             const std::string& Cle, const std::string& Filtre) {
  std::string sql = "SELECT COUNT(*) AS NB FROM " + Table + " WHERE " + Champ + " = " + LitteralCle(Type, Cle);
  // Without the parentheses an OR in the filter would let in rows with another key.
  if (!Filtre.empty()) sql += " AND (" + FiltreVersConditionSQL(Filtre) + ")";
  return sql;
}

int32_t CompterCle(TKELTable& Table, const std::string& Champ, const std::string& Cle, bool UtiliserFiltre) {
  TField& f = Table.FieldByName(Champ);
  const std::string filtre = UtiliserFiltre && Table.Filtered() ? Table.Filter() : std::string();
  const std::string sql = RequeteCompteCle(Table.TableName(), Champ, f.DataType(), Cle, filtre);
  TKELDataBase* base = Table.DataBase();
  if (!base) throw EGestion("TFicheBDD.Ajouter : la table n'a pas de base de données !");
  auto requete = KELBdd::CreerRequete(*base, sql);
  return requete->FieldByName("NB").AsInteger();
}

}  // namespace kel
