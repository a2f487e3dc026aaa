// Fuzz target of the statement readers that take outside text without a database: arbitrary bytes are read as
// an OFX file, as a QIF file (its CFONB 120 records must all be 120 bytes), and as a text export under two
// layouts (";" with a heading line and quoted fields, "TAB" with the year first). Nothing may crash; a broken
// OFX structure answers with its business error, which is the expected answer and is ignored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/ImportsReleve.h"
#include "foundation/log/EGestion.h"
#include "ui/TListeErreurs.h"

using namespace kel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string texte(reinterpret_cast<const char*>(data), size);
  TListeErreurs erreurs;
  try {
    const TResultatOFX r = LireOFX(texte, erreurs);
    for (const std::string& l : r.Memo) TLigneMemoReleve::Lire(l).MontantDebit();
  } catch (const EGestion&) {
  }
  TStringList lignes;
  size_t debut = 0;
  while (debut <= texte.size()) {
    size_t fin = texte.find('\n', debut);
    if (fin == std::string::npos) fin = texte.size();
    lignes.push_back(texte.substr(debut, fin - debut));
    debut = fin + 1;
  }
  const TBanqueReleve banque{"30003", "01234", "00012345678", "", "", "BQ"};
  for (const std::string& r : ConvertirQIFEnCFONB(lignes, banque, Currency::DepuisEntier(100), erreurs))
    if (r.size() != 120) std::abort();
  TInterfaceTexte i;
  i.Entete = 1;
  i.Date = 1;
  i.LibelleCol = 2;
  i.Debit = 3;
  i.Piece = 4;
  i.CodeOperation = 5;
  Currency mouvements;
  LireFichierTexte(lignes, i, mouvements, erreurs);
  i.Separateur = "TAB";
  i.FormatDate = "AAAAMMJJ";
  i.Credit = 6;
  i.DateValeur = 7;
  LireFichierTexte(lignes, i, mouvements, erreurs);
  return 0;
}
