// The share-capital annex print's cells (see EditionAsCapitalSocial.h).
#include "yearend/partners/EditionAsCapitalSocial.h"

#include <exception>
#include <memory>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// Works on the map alone, with no base access, so the four lines can be built from any set of
// values. The opening and closing lines take a given amount and derive the nominal value; the two
// movement lines take a given unit value and derive the amount.
std::array<TLigneAnnexeCapital, 4> LignesAnnexeCapital(const std::map<std::string, Currency>& Valeurs) {
  const auto v = [&](const char* Code) {
    const auto i = Valeurs.find(Code);
    return i == Valeurs.end() ? 0.0L : static_cast<long double>(i->second.EnDouble());
  };
  const auto nombre = [](long double N) { return KELFormater::Nombre(N, ktcMonnetaireSansZero); };
  const auto nominale = [](long double Montant, long double N) {
    return N == 0 ? std::string() : KELFormater::Nombre(Montant / N, ktc4Decimales);
  };
  const long double ca13 = v("CA13"), ca21 = v("CA21"), ca22 = v("CA22"), ca31 = v("CA31"), ca32 = v("CA32"),
                    fin = v("CAP_SOC_NB_FIN"), capital = v("CAPITAL_SOCIAL");
  // The opening count is not read but worked back from the closing one by undoing the year's
  // movements: 120 shares at the end, 30 issued and 10 redeemed give 120 + 10 - 30 = 100.
  const long double debut = fin + ca31 - ca21;
  return {{
      {"Du capital social début exercice", nombre(debut), nominale(ca13, debut), nombre(ca13)},
      {"Emises pendant l'exercice", nombre(ca21), KELFormater::Nombre(ca22, ktc4Decimales), nombre(ca21 * ca22)},
      {"Remboursées pendant l'exercice", nombre(ca31), KELFormater::Nombre(ca32, ktc4Decimales), nombre(ca31 * ca32)},
      {"Du capital social fin d'exercice", nombre(fin), nominale(capital, fin), nombre(capital)},
  }};
}

std::map<std::string, Currency> ValeursAnnexeCapital() {
  try {
    TPeriodes p{};
    p[0] = {DebutExercice(), DateRevision() == 0 ? FinExercice() : DateRevision()};
    TGenerationES g;
    g.SetPeriodes(p);
    g.FNomTable = "TMP_EXTRACPT";
    g.IgnorerExtraComptable1Niveau = false;
    g.FListeRegroup = {"CA13", "CA21", "CA22", "CA23", "CA24", "CA31", "CA32", "CAP_SOC_NB_FIN", "CAPITAL_SOCIAL"};
    DataModuleBDDCommun().RafraichirDBTemp();
    g.Executer();
    DataModuleBDDCommun().RafraichirDBTemp();
  } catch (const std::exception& e) {
    // The try covers the engine run alone: an error of the SELECT below leaves with its own
    // message.
    throw EGestion("Erreur lors du calcul des données de la plaquette.\r\n" + MessageException(e));
  }
  std::map<std::string, Currency> v;
  auto q = KELBdd::CreerRequete("DB_TEMP", "SELECT REG_CODE, N FROM TMP_EXTRACPT");
  // A null N is stored as zero. A REG_CODE met twice keeps the value of the last row read.
  for (; !q->Eof(); q->Next())
    v[q->FieldByName("REG_CODE").AsString()] = q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
  return v;
}

}  // namespace kel
