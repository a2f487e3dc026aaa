// The cheques of a bank account's statements (see ListeCheques.h).
#include "accounting/bank/ListeCheques.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Reads cheque numbers out of the labels of an account's statement lines and sets them against the
// declared cheque books. LireLignesCheques loads the debit lines and fills their numbers through
// NumeroCheque, whether or not the label marks a cheque. ListeCheques then filters them with
// EstLibelleCheque, adds the numbers missing from the books and sorts the result. Both steps
// should get the same TReglageCheque, since the second trusts the numbers the first computed.
// LireCarnets and EcrireCarnets convert the books from and to their memo text, and ProposerCarnets
// derives books from numbers already seen.
bool EstLibelleCheque(const std::string& Libelle, const TReglageCheque& Reglage) {
  if (Reglage.RechLib.empty()) return true;
  return Libelle.find(Reglage.RechLib) != std::string::npos || Libelle.find(UpperCase(Reglage.RechLib)) != std::string::npos;
}

// With Position 8 and Longueur 7, "CHEQUE 0012345" skips seven characters, takes "0012345" and
// gives 12345: leading zeros are lost.
int64_t NumeroCheque(const std::string& Libelle, const TReglageCheque& Reglage) {
  if (Reglage.RechLib.empty() || Reglage.Longueur <= 0) return -1;
  // Positions count characters as the user sees them in the label, not the bytes of its accented letters.
  const auto octet = [&Libelle](size_t Caracteres) {
    size_t i = 0;
    // One turn passes one UTF-8 character: its first byte, then its continuation bytes (binary
    // 10xxxxxx), so "É" counts once though it takes two bytes. Past the end the result stays at
    // the label's size, which keeps the substr below in range.
    for (size_t c = 0; i < Libelle.size() && c < Caracteres; ++c) {
      ++i;
      while (i < Libelle.size() && (static_cast<unsigned char>(Libelle[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
  };
  const size_t premier = Reglage.Position < 1 ? 0 : static_cast<size_t>(Reglage.Position - 1);
  const size_t debut = octet(premier);
  if (debut >= Libelle.size()) return -1;
  const std::string n = Libelle.substr(debut, octet(premier + static_cast<size_t>(Reglage.Longueur)) - debut);
  // Eighteen digits fit an int64_t whatever they are, so stoll cannot overflow; the digit test
  // also refuses signs and blanks that stoll would accept.
  if (n.empty() || n.size() > 18 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return std::stoll(n);
}

std::vector<TCarnetCheques> LireCarnets(const std::string& Memo) {
  std::vector<std::string> champs(1);
  for (char c : Memo) {
    if (c == ';' || c == '\r' || c == '\n') {
      // A new field opens only once the current one has text, so "\r\n" or a blank line counts as
      // one separator. "25;1001\r\n50;2001\r\n" gives 25, 1001, 50, 2001, hence two books.
      if (!champs.back().empty()) champs.emplace_back();
    } else {
      champs.back() += c;
    }
  }
  if (champs.back().empty()) champs.pop_back();
  std::vector<TCarnetCheques> r;
  for (size_t i = 0; i + 1 < champs.size(); i += 2) {
    int64_t nombre = 0, debut = 0;
    try {
      nombre = std::stoll(Trim(champs[i]));
      debut = std::stoll(Trim(champs[i + 1]));
    } catch (const std::exception&) {
      // The step of two has already been settled by the loop, so a bad pair does not shift the
      // pairs after it.
      continue;
    }
    r.push_back({nombre, debut});
  }
  return r;
}

std::string EcrireCarnets(const std::vector<TCarnetCheques>& Carnets) {
  std::string r;
  for (const TCarnetCheques& c : Carnets) r += std::to_string(c.Nombre) + ";" + std::to_string(c.Debut) + "\r\n";
  return r;
}

// With Longueur 7, the numbers 1234567, 1234501 and 1240003 fall in groups "123" and "124",
// proposed from 1234501 and 1240003. A count of 0 makes Fin() one less than Debut, so such a book
// covers no number until its count is filled in.
std::vector<TCarnetCheques> ProposerCarnets(const std::vector<int64_t>& Numeros, int32_t Longueur) {
  std::vector<TCarnetCheques> r;
  // At 4 or below no leading digits would be left to group by, and a negative difference would
  // turn into a huge size_t.
  if (Longueur <= 4) return r;
  std::map<std::string, int64_t> groupes;
  for (int64_t n : Numeros) {
    if (n < 0) continue;
    const std::string t = std::to_string(n);
    const std::string cle = t.substr(0, std::min<size_t>(t.size(), static_cast<size_t>(Longueur - 4)));
    const auto g = groupes.find(cle);
    if (g == groupes.end() || n < g->second) groupes[cle] = n;
  }
  for (const auto& [cle, debut] : groupes) r.push_back({0, debut});
  return r;
}

std::vector<TLigneCheque> LireLignesCheques(const std::string& Ban, const std::string& Gui, const std::string& Cpt, bool Periode,
                                            TDateTime Debut, TDateTime Fin, const TReglageCheque& Reglage) {
  std::vector<TLigneCheque> r;
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::string requete = "SELECT KEL_CODE FROM KEL_BANQUE WHERE (CAB_CODE = " + sql.Texte(CodeCabinetEnCours()) + ") AND (DOS_CODE = " +
                        sql.Texte(CodeDossierEnCours()) + ") AND (KEL_BQBAN = " + sql.Texte(Ban) + ") AND (KEL_BQGUI = " +
                        sql.Texte(Gui) + ") AND (KEL_BQCPT = " + sql.Texte(Cpt) + ")";
  // A statement must lie wholly inside the period; one that merely overlaps it is left out with
  // its lines.
  if (Periode) requete += " AND (KEL_PERD >= " + sql.LaDate(Debut) + ") AND (KEL_PERF <= " + sql.LaDate(Fin) + ")";
  std::vector<int32_t> releves;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", requete + " ORDER BY KEL_PERD, KEL_CODE");
    for (q->First(); !q->Eof(); q->Next()) releves.push_back(q->FieldByName("KEL_CODE").AsInteger());
  }
  for (int32_t code : releves) {
    auto l = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT KEL_LI_DATM, KEL_LI_LIBM, KEL_LI_PIEM, KEL_LI_DEBM, KEL_LI_CREM, KEL_LI_CPT FROM "
                                                        "KEL_BANQUE_LIGNE WHERE ((KEL_CODE = %d) AND (KEL_LI_DEBM <> 0)) ORDER BY KEL_LI_LOT, "
                                                        "KEL_LI_ORDRE",
                                                        code));
    for (l->First(); !l->Eof(); l->Next()) {
      TLigneCheque c;
      c.Date = l->FieldByName("KEL_LI_DATM").IsNull() ? 0 : l->FieldByName("KEL_LI_DATM").AsDateTime();
      c.Libelle = l->FieldByName("KEL_LI_LIBM").IsNull() ? std::string() : l->FieldByName("KEL_LI_LIBM").AsString();
      c.Depense = l->FieldByName("KEL_LI_DEBM").AsCurrency();
      const std::string compte = l->FieldByName("KEL_LI_CPT").IsNull() ? std::string() : l->FieldByName("KEL_LI_CPT").AsString();
      if (!compte.empty()) {
        auto p = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = " + sql.Texte(compte));
        p->First();
        if (!p->Eof()) c.Nature = p->FieldByName("CPT_LIB").AsString();
      }
      c.Numero = NumeroCheque(c.Libelle, Reglage);
      r.push_back(std::move(c));
    }
  }
  return r;
}

std::vector<TLigneCheque> ListeCheques(const std::vector<TLigneCheque>& Lignes, const std::vector<TCarnetCheques>& Carnets,
                                       const TReglageCheque& Reglage) {
  std::vector<TLigneCheque> r;
  std::set<int64_t> presents;
  const auto dansUnCarnet = [&Carnets](int64_t n) {
    return std::any_of(Carnets.begin(), Carnets.end(), [n](const TCarnetCheques& c) { return n >= c.Debut && n <= c.Fin(); });
  };
  for (const TLigneCheque& l : Lignes) {
    if (!EstLibelleCheque(l.Libelle, Reglage)) continue;
    // With books declared, a line whose number could not be read (-1) drops out here unless a book
    // covers that value.
    if (!Carnets.empty() && !dansUnCarnet(l.Numero)) continue;
    r.push_back(l);
    // A repeated number keeps its lines, since the row is added whatever the set answers; the set
    // serves the search for missing numbers below.
    presents.insert(l.Numero);
  }
  // A book of 3 from 100 with a line for 101 adds 100 and 102. Inserting into the set as numbers
  // are added keeps overlapping books from listing the same missing number twice.
  for (const TCarnetCheques& c : Carnets)
    for (int64_t n = c.Debut; n <= c.Fin(); ++n)
      if (presents.insert(n).second) {
        TLigneCheque m;
        m.Numero = n;
        m.Libelle = Reglage.RechLib;
        m.Manquant = true;
        m.Etat = "Manquant";
        r.push_back(std::move(m));
      }
  // By number, equal numbers in the order found.
  std::vector<size_t> ordre(r.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  // Indexes are sorted rather than rows, and the index breaks ties because std::sort does not keep
  // equal elements in order. The rows are moved out afterwards, as the comparison still reads
  // them.
  std::sort(ordre.begin(), ordre.end(), [&r](size_t A, size_t B) { return r[A].Numero != r[B].Numero ? r[A].Numero < r[B].Numero : A < B; });
  std::vector<TLigneCheque> tries;
  for (size_t i : ordre) tries.push_back(std::move(r[i]));
  return tries;
}

}  // namespace kel
