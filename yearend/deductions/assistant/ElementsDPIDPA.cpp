// The farming deductions' elements (see ElementsDPIDPA.h).
#include "yearend/deductions/assistant/ElementsDPIDPA.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/MontantMonetaire.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Reads and edits the rows of DPI_DPA, found by a short text code that the element kind is turned
// into. TElementsDPIDPA keeps nothing but the row count of its last ValeurElements call, which
// ModifierElementUnique relies on to choose between adding and updating. The free functions
// maintain the rows of list kinds, which are changed and deleted by DPI_DPA_CODE instead of by
// kind. Amounts are queried again at each call, so a write shows up in the next read.
constexpr const char* BaseRevisionElements = "DB_D_REVISION";

// Indexed by the enum's value: tedGED is 16 and finds "GED" at index 16. A kind inserted in
// TTypeElementDPIDPA without the same shift here would make later kinds read and write another
// kind's rows.
constexpr std::array<const char*, 27> Codes = {"",     "RES1", "RES2", "ASSI", "ASSE", "PCMC", "PCNS", "PCR1", "PCR2",
                                               "PCR3", "PMNA", "PMMC", "",     "",     "",     "",     "GED",  "GEDD",
                                               "DPAA", "DPAI", "DPAM", "",     "",     "",     "",     "",     ""};

}  // namespace

std::string CodeElementDPIDPA(TTypeElementDPIDPA Type) {
  // A value outside the enum, negative included, becomes an index past the table and yields the
  // empty code instead of an invalid read.
  const auto i = static_cast<size_t>(Type);
  return i < Codes.size() ? Codes[i] : "";
}

// Each kind listed here has a code in Codes; ModifierElementUnique depends on it, since it does
// not test for an empty code.
bool ElementUniqueDPIDPA(TTypeElementDPIDPA Type) {
  switch (Type) {
    case tedPlafCompNbSal: case tedPlafMajNbAssoc: case tedGED: case tedGEDDocInclus: case tedDPAInteretADed: case tedDPAMemo:
      return true;
    default:
      return false;
  }
}

Currency TElementsDPIDPA::ValeurElements(TTypeElementDPIDPA Type) {
  // Reset before the early return, so a kind without a code does not keep the previous kind's
  // count.
  FNbElements = 0;
  const std::string code = CodeElementDPIDPA(Type);
  if (code.empty()) return Currency();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseRevisionElements, "SELECT DPI_DPA_MT FROM DPI_DPA WHERE DPI_DPA_TYPE = :TYPE", false);
  q->ParamByName("TYPE").SetAsString(code);
  q->Open();
  Currency total;
  for (q->First(); !q->Eof(); q->Next()) {
    // Counted apart from the total because a total of 0 does not mean no row: 100 and -100 give 0
    // with two elements.
    ++FNbElements;
    total += q->FieldByName("DPI_DPA_MT").AsCurrency();
  }
  return total;
}

std::string TElementsDPIDPA::ValeurElementsMemo(TTypeElementDPIDPA Type) {
  const std::string code = CodeElementDPIDPA(Type);
  if (code.empty()) return std::string();
  // The order matters: the memos are joined end to end, so another order would give another text.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevisionElements, "SELECT DPI_DPA_MEMO FROM DPI_DPA WHERE DPI_DPA_TYPE = :TYPE ORDER BY DPI_DPA_CODE", false);
  q->ParamByName("TYPE").SetAsString(code);
  q->Open();
  std::string texte;
  for (q->First(); !q->Eof(); q->Next()) texte += q->FieldByName("DPI_DPA_MEMO").AsString();
  return texte;
}

bool TElementsDPIDPA::ModifierElementUnique(TTypeElementDPIDPA Type, Currency Valeur, const std::string* Memo) {
  if (!ElementUniqueDPIDPA(Type)) throw EGestion("Ce type d'élément se saisit dans la liste des éléments.");
  const std::string code = CodeElementDPIDPA(Type);
  const Currency avant = ValeurElements(Type);
  const int32_t nbAvant = FNbElements;
  std::unique_ptr<TKELQuery> q;
  // The count decides, not the total: a row holding 0 must be updated, or a second row would
  // appear beside it.
  if (nbAvant == 0) {
    q = KELBdd::CreerRequete(BaseRevisionElements,
                             Memo ? "INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT, DPI_DPA_MEMO) VALUES (:TYPE, :TYPE2, :MT, :MEMO)"
                                  : "INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES (:TYPE, :TYPE2, :MT)",
                             false);
  } else {
    // Without Memo the column is left out of the statement, so the memo already stored survives a
    // change of amount.
    q = KELBdd::CreerRequete(BaseRevisionElements,
                             Memo ? "UPDATE DPI_DPA SET DPI_DPA_LIB = :TYPE2, DPI_DPA_MT = :MT, DPI_DPA_MEMO = :MEMO WHERE DPI_DPA_TYPE = :TYPE"
                                  : "UPDATE DPI_DPA SET DPI_DPA_LIB = :TYPE2, DPI_DPA_MT = :MT WHERE DPI_DPA_TYPE = :TYPE",
                             false);
  }
  q->ParamByName("TYPE").SetAsString(code);
  q->ParamByName("TYPE2").SetAsString(code);
  q->ParamByName("MT").SetAsFloat(Valeur.EnDouble());
  // Bound under the same condition that put :MEMO in the SQL.
  if (Memo) q->ParamByName("MEMO").SetAsString(*Memo);
  q->ExecSQL();
  // Reading again compares what was really stored and brings FNbElements up to date. Adding a row
  // of 0 returns true through the count; a change of memo alone returns false.
  const Currency apres = ValeurElements(Type);
  return apres != avant || FNbElements != nbAvant;
}

std::vector<TElementDPIDPA> ListeElementsDPIDPA(TTypeElementDPIDPA Type) {
  std::vector<TElementDPIDPA> r;
  const std::string code = CodeElementDPIDPA(Type);
  if (code.empty()) return r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevisionElements, "SELECT DPI_DPA_CODE, DPI_DPA_LIB, DPI_DPA_MT FROM DPI_DPA WHERE DPI_DPA_TYPE = :TYPE ORDER BY DPI_DPA_CODE", false);
  q->ParamByName("TYPE").SetAsString(code);
  q->Open();
  for (q->First(); !q->Eof(); q->Next())
    r.push_back({q->FieldByName("DPI_DPA_CODE").AsInteger(), q->FieldByName("DPI_DPA_LIB").AsString(), q->FieldByName("DPI_DPA_MT").AsCurrency()});
  return r;
}

int32_t AjouterElementDPIDPA(TTypeElementDPIDPA Type, const std::string& Libelle, Currency Montant) {
  const std::string code = CodeElementDPIDPA(Type);
  // An empty code would add a row that no kind could read back.
  if (code.empty()) throw EGestion("Ce type d'élément n'a pas de liste.");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevisionElements, "INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES (:TYPE, :LIB, :MT)", false);
  q->ParamByName("TYPE").SetAsString(code);
  q->ParamByName("LIB").SetAsString(Libelle);
  q->ParamByName("MT").SetAsFloat(Montant.EnDouble());
  q->ExecSQL();
  // The insert does not supply DPI_DPA_CODE, so it is read back as the highest one, which presumes
  // that codes grow with each insertion.
  std::unique_ptr<TKELQuery> m = KELBdd::CreerRequete(BaseRevisionElements, "SELECT MAX(DPI_DPA_CODE) AS DERNIER FROM DPI_DPA");
  return m->Eof() || m->FieldByName("DERNIER").IsNull() ? 0 : m->FieldByName("DERNIER").AsInteger();
}

void ModifierElementDPIDPA(int32_t Code, const std::string& Libelle, Currency Montant) {
  // The type is not touched, so the row stays in its kind's list.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevisionElements, "UPDATE DPI_DPA SET DPI_DPA_LIB = :LIB, DPI_DPA_MT = :MT WHERE DPI_DPA_CODE = :CODE", false);
  q->ParamByName("LIB").SetAsString(Libelle);
  q->ParamByName("MT").SetAsFloat(Montant.EnDouble());
  q->ParamByName("CODE").SetAsInteger(Code);
  q->ExecSQL();
}

void SupprimerElementDPIDPA(int32_t Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevisionElements, "DELETE FROM DPI_DPA WHERE DPI_DPA_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsInteger(Code);
  q->ExecSQL();
}

std::string RefusLigneElementDPIDPA(const std::string& Libelle, Currency Montant, bool& Silencieux) {
  const bool blanc = Trim(Libelle).empty();
  // Tested before the messages so that an untouched line raises none. A blank label with 12 gets
  // the label message, "Foin" with 0 the amount message.
  Silencieux = blanc && Montant == Currency();
  if (Silencieux) return std::string();
  if (Montant == Currency()) return "Vous n'avez pas saisi de montant, impossible de valider la saisie de la ligne.";
  if (blanc) return "Vous n'avez pas saisi de libellé, impossible de valider la saisie de la ligne.";
  return std::string();
}

int32_t ValeurElementGEDDPIDPA() {
  TElementsDPIDPA e;
  // The id is stored as an amount, hence the whole part and the range check before narrowing to 32
  // bits.
  const int64_t id = e.ValeurElements(tedGED).PartieEntiere();
  if (id > std::numeric_limits<int32_t>::max() || id < std::numeric_limits<int32_t>::min())
    throw EGestion("L'identifiant du document lié n'est pas valide.");
  return static_cast<int32_t>(id);
}

bool GEDDocInclusDPIDPA() {
  TElementsDPIDPA e;
  return e.ValeurElements(tedGEDDocInclus) != Currency();
}

bool DossierAgricole() { return PlanReferenceDossier() == "AGR"; }

// "12,7" becomes "12.7" and gives 12, or 10 when Max is 10. "12 kg" and "1.234,5" are not read to
// their end, so Actuel is used instead. Min must not exceed Max, as std::clamp requires.
int64_t EntierAjuste(const std::string& Texte, Currency Actuel, int64_t Min, int64_t Max) {
  std::string t = Trim(Texte);
  std::replace(t.begin(), t.end(), ',', '.');
  char* fin = nullptr;
  const double v = t.empty() ? 0 : std::strtod(t.c_str(), &fin);
  int64_t n = 0;
  // Converting a double beyond the int64_t range is undefined in C++, so values from 9.2e18 on,
  // just under the type's limit, are replaced by that limit before any cast.
  if (t.empty() || fin == nullptr || *fin != '\0' || !std::isfinite(v))
    n = Actuel.PartieEntiere();
  else
    n = v >= 9.2e18 ? std::numeric_limits<int64_t>::max() : v <= -9.2e18 ? std::numeric_limits<int64_t>::min() : static_cast<int64_t>(v);
  return std::clamp(n, Min, Max);
}

std::string MontantTexteDPIDPA(Currency c) { return MontantMonetaire(c, 2); }

}  // namespace kel
