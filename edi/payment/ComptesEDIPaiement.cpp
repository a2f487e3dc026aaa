/*
 * Reads the saved lines in whatever order they come, one bank, recipient or other control at a
 * time, then settles the accounts once they are all known. That second stage drops accounts left
 * without the one before them and works out the first amount.
 */
#include "edi/payment/ComptesEDIPaiement.h"

#include "foundation/Conversions.h"

namespace kel {

TComptesEDIPaiement RestaurerComptesEDIPaiement(const std::vector<std::string>& Lignes, Currency APayer,
                                                const std::function<bool(int32_t)>& BanqueExiste) {
  TComptesEDIPaiement c;
  c.Montant[0] = APayer < Currency() ? Currency() : APayer;
  for (const std::string& l : Lignes) {
    const size_t egal = l.find('=');
    if (egal == std::string::npos) continue;
    const std::string nom = l.substr(0, egal), valeur = l.substr(egal + 1);
    if (nom == "BQE_CODE1" || nom == "BQE_CODE2" || nom == "BQE_CODE3") {
      const int i = nom.back() - '1';
      int32_t code = 0;
      if (valeur.empty() || valeur == "0" || !TryStrToInt(valeur, code) || !BanqueExiste(code)) continue;
      c.Banque[i] = code;
      if (i > 0) c.Montant[i] = Currency::DepuisEntier(1);
    } else if (nom == "CODE_DEST") {
      c.DGIDossier = valeur;
    } else if (nom.rfind("BQE_MTT", 0) != 0) {
      c.Controles[nom] = valeur;
    }
  }
  // A later account needs the one before it: a saved third bank without a second is cleared
  // together with its amount.
  if (c.Banque[0] == 0)
    for (int i : {1, 2}) c.Banque[i] = 0, c.Montant[i] = Currency();
  if (c.Banque[1] == 0) c.Banque[2] = 0, c.Montant[2] = Currency();
  // With 500,00 to pay and all three banks kept, this gives 498,00, 1,00 and 1,00.
  c.Montant[0] = APayer - c.Montant[1] - c.Montant[2];
  c.Compte2 = c.Montant[1] != Currency();
  c.Compte3 = c.Montant[2] != Currency();
  if (c.DGIDossier.empty()) c.DGIDossier = "DGI";
  return c;
}

}  // namespace kel
