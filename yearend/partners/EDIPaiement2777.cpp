// The 2777 entries and EDI payment values of a payment date (see EDIPaiement2777.h).
#include "yearend/partners/EDIPaiement2777.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "yearend/partners/CalculDividende2777.h"

namespace kel {

namespace {

// The time of day is dropped first: a payment on 31/08/2018 at 15:00 still falls under the earlier
// form, and the later one starts on 01/09/2018.
bool Apres31082018(TDateTime Paiement) { return std::floor(Paiement) > EncodeDate(2018, 8, 31); }

// Tests only that the row exists; a box whose value is null or zero counts as present.
bool ExisteBoite(const std::string& Code) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT RCM_CODE FROM RCM_CERFA WHERE RCM_CODE = :C", false);
  q->ParamByName("C").SetAsString(Code);
  q->Open();
  return !q->Eof();
}

}  // namespace

TEntrees2777 Entrees2777(TDateTime Paiement) {
  TEntrees2777 e;
  const bool apres = Apres31082018(Paiement);
  e.Cerfa2777Avant = e.Cerfa2777DAvant = !apres;
  e.Cerfa2777Apres = apres;
  // A zero date means no payment date, and testing it first avoids counting boxes for it.
  e.Actives = Paiement != 0 && NombreValeursRCM(Paiement) > 0;
  return e;
}

bool FormeComplete2777(TDateTime Paiement) { return ExisteBoite(PrefixeRCM(Paiement) + "_2777_COMPLET"); }

std::string CodeTotal2777(TDateTime Paiement) {
  const std::string p = PrefixeRCM(Paiement);
  const auto codes = Apres31082018(Paiement) ? std::vector<std::string>{p + "_TOTAL_QR1", p + "_TOTAL_QR2"}
                                             : std::vector<std::string>{p + "_TOTAL_APAYER"};
  // The order of the list is the order of preference: the QR2 total is returned only when QR1 has
  // no row.
  for (const std::string& c : codes)
    if (ExisteBoite(c)) return c;
  return std::string();
}

std::string ControlerSirenEDI2777(const std::string& Siren) {
  // The unsigned char parameter matters, as isalpha is undefined for negative char values such as
  // accented bytes. An empty SIREN passes.
  const bool lettres = std::any_of(Siren.begin(), Siren.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
  return lettres ? "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !" : std::string();
}

TParametresEDIPaiement2777 ParametresEDIPaiement2777(TDateTime Paiement, TDateTime FinExercice) {
  TParametresEDIPaiement2777 r;
  r.Cerfa2777 = Apres31082018(Paiement) ? "2777" : "2777D";
  r.DateGen = KELFormater::Date(Paiement);
  r.DateFin = KELFormater::Date(FinExercice);
  const std::string code = CodeTotal2777(Paiement);
  if (!code.empty()) {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT RCM_VALEUR FROM RCM_CERFA WHERE RCM_CODE = :C", false);
    q->ParamByName("C").SetAsString(code);
    q->Open();
    // APayer keeps its initial 0 when no total box exists or when its value is null, so 0 does not
    // tell these cases from a real zero total.
    if (!q->Eof() && !q->FieldByName("RCM_VALEUR").IsNull()) r.APayer = q->FieldByName("RCM_VALEUR").AsFloat();
  }
  return r;
}

}  // namespace kel
