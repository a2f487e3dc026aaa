// Helpers of the bank-statement library (see OutilsBanque.h).
#include "accounting/bank/OutilsBanque.h"

#include <cctype>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/TKELDAL.h"
#include "foundation/Conversions.h"

namespace kel {

bool BaseSurMySQL(const std::string& Alias) {
  TKELDataBase* base = TKELDataBase::ChercherDataBase(Alias);
  if (base == nullptr || base->Moteur() == nullptr) return false;
  if (base->Moteur()->NomMoteur() == "MySQL") return true;
  auto* service = dynamic_cast<IKELMoteurWebService*>(base->Moteur());
  return service != nullptr && service->GetConnecte() && service->GetBaseMySQL();
}

namespace {

char Minuscule(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool Correspond(const std::string& t, size_t i, const std::string& m, size_t j) {
  while (j < m.size()) {
    const char cm = m[j];
    if (cm == '*') {
      while (j < m.size() && m[j] == '*') ++j;
      if (j == m.size()) return true;
      for (size_t k = i; k <= t.size(); ++k)
        if (Correspond(t, k, m, j)) return true;
      return false;
    }
    if (i >= t.size()) return false;
    if (cm == '?') {
      ++i;
      ++j;
      continue;
    }
    if (cm == '[') {
      const size_t fin = m.find(']', j + 1);
      if (fin != std::string::npos) {
        size_t k = j + 1;
        const bool exclure = k < fin && m[k] == '!';
        if (exclure) ++k;
        bool dedans = false;
        const char c = Minuscule(t[i]);
        for (; k < fin; ++k) {
          if (k + 2 < fin && m[k + 1] == '-') {
            if (c >= Minuscule(m[k]) && c <= Minuscule(m[k + 2])) dedans = true;
            k += 2;
          } else if (c == Minuscule(m[k])) {
            dedans = true;
          }
        }
        if (dedans == exclure) return false;
        ++i;
        j = fin + 1;
        continue;
      }
    }
    if (Minuscule(t[i]) != Minuscule(cm)) return false;
    ++i;
    ++j;
  }
  return i == t.size();
}

}  // namespace

bool CorrespondMasque(const std::string& Texte, const std::string& Masque) { return Correspond(Texte, 0, Masque, 0); }

bool LireDateJJMMAA(const std::string& Texte, bool Siecle19, TDateTime& Date) {
  if (Texte.size() != 6) return false;
  for (char c : Texte)
    if (c < '0' || c > '9') return false;
  const int j = std::stoi(Texte.substr(0, 2)), m = std::stoi(Texte.substr(2, 2)), a = std::stoi(Texte.substr(4, 2));
  return TryEncodeDate((Siecle19 && a > 79 ? 1900 : 2000) + a, m, j, Date);
}

std::string ChampMemo(const std::string& Texte) {
  std::string resultat = Texte;
  for (char& c : resultat)
    if (c == ';' || c == '\r' || c == '\n') c = ' ';
  return resultat;
}

}  // namespace kel
