// The share-capital annex print's cells (see EditionAsCapitalSocial.h).
#include "yearend/partners/EditionAsCapitalSocial.h"

#include "foundation/KELFormater.h"

namespace kel {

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
  const long double debut = fin + ca31 - ca21;
  return {{
      {"Du capital social début exercice", nombre(debut), nominale(ca13, debut), nombre(ca13)},
      {"Emises pendant l'exercice", nombre(ca21), KELFormater::Nombre(ca22, ktc4Decimales), nombre(ca21 * ca22)},
      {"Remboursées pendant l'exercice", nombre(ca31), KELFormater::Nombre(ca32, ktc4Decimales), nombre(ca31 * ca32)},
      {"Du capital social fin d'exercice", nombre(fin), nominale(capital, fin), nombre(capital)},
  }};
}

}  // namespace kel
