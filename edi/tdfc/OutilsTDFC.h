// The small text helpers and key markers the tax-package run's sources share.
#pragma once

#include <initializer_list>
#include <string>

#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel::tdfc {

// The markers of the zone-values keys: "çç" a computed field, "ù" between state and field, "°" an occurrence.
inline const std::string Cc = "çç";
inline const std::string Ugrave = "ù";
inline const std::string Degre = "°";

inline std::string Remplacer(const std::string& Texte, const std::string& Ancien, const std::string& Nouveau) {
  return StringReplace(Texte, Ancien, Nouveau, rfReplaceAll);
}
inline bool Contient(const std::string& Texte, const std::string& Motif) { return Texte.find(Motif) != std::string::npos; }
inline bool Commence(const std::string& Texte, const std::string& Debut) { return Texte.compare(0, Debut.size(), Debut) == 0; }
inline bool Parmi(const std::string& Texte, std::initializer_list<const char*> Liste) {
  for (const char* c : Liste)
    if (Texte == c) return true;
  return false;
}
inline bool CommenceParUn(const std::string& Texte, std::initializer_list<const char*> Debuts) {
  for (const char* d : Debuts)
    if (Commence(Texte, d)) return true;
  return false;
}
// The value columns of the zone-values table a nature or a text reference may name.
inline bool EstColonneValeur(const std::string& Nom) {
  return Parmi(Nom, {"N", "N-1", "N-2", "N-3", "N-4", "B+2", "B+1", "B", "B-1", "B-2", "TEXTE"});
}
inline const KELValSQL& Litteraux() { return KELValSQLJet::Instance(); }
inline TKELDataBase& Temp() { return DataModuleBDDCommun().DatabaseTEMP(); }
// "°" and the occurrence on three digits.
inline std::string Occ3(int32_t N) { return Format("%s%.3d", Degre, N); }

}  // namespace kel::tdfc
