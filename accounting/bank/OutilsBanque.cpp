// Helpers of the bank-statement library (see OutilsBanque.h).
#include "accounting/bank/OutilsBanque.h"

#include <cctype>

#include "data/KELBdd.h"
#include "data/TKELDALException.h"
#include "data/U_KELDAL.h"
#include "data/TKELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"
#include "foundation/Conversions.h"
#include "foundation/PagesCode.h"

namespace kel {

// Gathers the lookups and text rules that the bank-statement code shares. One group asks the
// databases: which engine serves an alias, whether a dossier flag is on, which key comes next. The
// other works on text alone: file-name masks, six-digit dates, CFONB lines and memo fields.
// CorrespondMasque hands over to the recursive Correspond, and ParametreDossierActif reads flags
// stored as text through TexteActif.
TKELDataBase& BaseBanque(const std::string& Alias) { return KELBdd::ObtenirBase(Alias); }

bool BaseSurMySQL(const std::string& Alias) {
  TKELDataBase* base = TKELDataBase::ChercherDataBase(Alias);
  if (base == nullptr || base->Moteur() == nullptr) return false;
  if (base->Moteur()->NomMoteur() == "MySQL") return true;
  // Behind a remote service the engine's name does not tell the database type, so the service is
  // asked, and only once connected; until then the answer is false.
  auto* service = dynamic_cast<IKELMoteurWebService*>(base->Moteur());
  return service != nullptr && service->GetConnecte() && service->GetBaseMySQL();
}

namespace {

// The cast matters: std::tolower is undefined for the negative values an accented byte takes where
// char is signed.
char Minuscule(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Compares t from i with m from j. "RELEVE_07.TXT" matches "releve_[0-9]?.txt": the set takes 0,
// the "?" takes 7.
bool Correspond(const std::string& t, size_t i, const std::string& m, size_t j) {
  while (j < m.size()) {
    const char cm = m[j];
    if (cm == '*') {
      while (j < m.size() && m[j] == '*') ++j;
      if (j == m.size()) return true;
      // The star is tried with zero characters first, then one more at a time; k reaches t.size()
      // so that it can also stand for nothing at the end of the text.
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
      // Without a closing bracket control falls through to the plain comparison below, which
      // treats "[" as an ordinary character.
      if (fin != std::string::npos) {
        size_t k = j + 1;
        const bool exclure = k < fin && m[k] == '!';
        if (exclure) ++k;
        bool dedans = false;
        const char c = Minuscule(t[i]);
        for (; k < fin; ++k) {
          // A dash makes a range only with a character on both sides before the bracket, so "[a-]"
          // accepts "a" or "-".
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

// A flag of the dossier's settings: the accounting settings row (TablePARAMETRE), else the dossier's PARAMETRE
// row, where the allocation's own flags are kept as texts.
static bool TexteActif(const std::string& Texte) {
  const std::string v = UpperCase(Trim(Texte));
  return v == "VRAI" || v == "OUI" || v == "O" || v == "1" || v == "-1" || v == "TRUE" || v == "T" || v == "Y";
}

bool ParametreDossierActif(const char* Champ) {
  TKELTable* t = DataModuleBDDCompta().TablePARAMETRE();
  if (t != nullptr && t->Active() && t->FindField(Champ) != nullptr) {
    const TField& f = t->FieldByName(Champ);
    // An empty flag in the open settings table means off; PARAMETRE is consulted only when that
    // table is unavailable or lacks the column.
    if (f.IsNull()) return false;
    return f.DataType() == ftBoolean ? f.AsBoolean() : TexteActif(f.AsString());
  }
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT %s FROM PARAMETRE", Champ));
  q->First();
  if (q->Eof() || q->Fields()[0]->IsNull()) return false;
  return q->Fields()[0]->DataType() == ftBoolean ? q->Fields()[0]->AsBoolean() : TexteActif(q->Fields()[0]->AsString());
}

// Nothing reserves the value: a second call before the row is inserted returns the same one.
int32_t ProchainCode(const std::string& Alias, const std::string& Table, const std::string& Colonne) {
  auto max = KELBdd::CreerRequete(Alias, "SELECT MAX(" + Colonne + ") FROM " + Table);
  max->First();
  return (max->Eof() || max->Fields()[0]->IsNull() ? 0 : max->Fields()[0]->AsInteger()) + 1;
}

bool CorrespondMasque(const std::string& Texte, const std::string& Masque) { return Correspond(Texte, 0, Masque, 0); }

bool LireDateJJMMAA(const std::string& Texte, bool Siecle19, TDateTime& Date) {
  if (Texte.size() != 6) return false;
  for (char c : Texte)
    if (c < '0' || c > '9') return false;
  const int j = std::stoi(Texte.substr(0, 2)), m = std::stoi(Texte.substr(2, 2)), a = std::stoi(Texte.substr(4, 2));
  // With Siecle19, "150381" is 15 March 1981 and "150379" is 15 March 2079; without it the first
  // is 2081.
  return TryEncodeDate((Siecle19 && a > 79 ? 1900 : 2000) + a, m, j, Date);
}

bool EnregistrementsCFONBJoints(const std::string& Ligne) {
  // For a blank line find_last_not_of gives npos, and adding 1 wraps to 0, so the line is refused
  // just below.
  const size_t fin = Ligne.find_last_not_of(' ') + 1;
  if (fin <= 120) return false;
  for (size_t i = 0; i < fin; i += 120) {
    const std::string code = Ligne.substr(i, 2);
    if (code != "01" && code != "04" && code != "05" && code != "07") return false;
  }
  return true;
}

std::string OctetsCFONB(const std::string& Octets) {
  return Octets.compare(0, 3, "\xEF\xBB\xBF") == 0 ? pagescode::VersANSI(std::string_view(Octets).substr(3)) : Octets;
}

std::string ChampMemo(const std::string& Texte) {
  std::string resultat = Texte;
  for (char& c : resultat)
    if (c == ';' || c == '\r' || c == '\n') c = ' ';
  return resultat;
}

}  // namespace kel
