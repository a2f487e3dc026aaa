// The partner rows as the generations of the tax-form values read them: every column of a row by name, and the
// labels of the code lists they show. Run on the open dossier (DB_D_COMPTA) and the booklet base (DB_C_PLAQVR).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kel {

// One row read whole: its texts, and its numbers (dates as day numbers, Booleans as 0 or 1), by column name;
// a missing or null column reads as empty or 0.
struct TEnregAssocie2072 {
  std::map<std::string, std::string> Textes;
  std::map<std::string, double> Nombres;
  std::string T(const std::string& Champ) const;
  double N(const std::string& Champ) const;
  int32_t E(const std::string& Champ) const { return static_cast<int32_t>(N(Champ)); }
  bool B(const std::string& Champ) const { return N(Champ) != 0; }
};

// The rows of a query on the dossier.
std::vector<TEnregAssocie2072> LireEnregs2072(const std::string& Requete);
// The partners not flagged ASS_NON_ASSOCIE (with Condition, an SQL condition, when given) in code order, natural
// persons first, or ordered by Ordre when given.
std::vector<TEnregAssocie2072> LireAssociesActifs(const std::string& Condition = std::string(), const std::string& Ordre = std::string());
// The label of a title or legal-form code in EDI_TFJ; empty when absent.
std::string NomTitre2072(const std::string& Code);
// The total number of shares of the capital (SNBACTIONS of month 0), 0 when absent.
double TotalPartsAssocies();
// Number and trimmed street: the street alone when the number is 0.
std::string VoieAssocie(int32_t Numero, const std::string& Voie);

}  // namespace kel
