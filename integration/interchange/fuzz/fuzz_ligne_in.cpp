// Fuzz target of the interchange reader: arbitrary bytes are read as a file, line by line, each line is
// recognised by its first characters and every field of its layout is read in the three ways the importers
// read them (OEM conversion, cleaning, no conversion), numbers and dates decoded by the file's conventions.
// The values read (OEM conversion) then rebuild the record through TLigneIN, which must give a line of
// exactly the layout's width. Nothing may crash; conversion errors of bad values are the expected answer
// and are ignored.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/Conversions.h"
#include "foundation/Utf8.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_IntVelta.h"

using namespace kel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream flux(std::string(reinterpret_cast<const char*>(data), size));
  TLecteurIN lecteur(flux);
  std::string ligne, valeur;
  while (lecteur.LireLigne(ligne)) {
    TLigneINType type;
    if (!LigneINTypeDeEnregistrement(TypeEnregistrementIN(ligne), type)) continue;
    const TStructureIN structure = StructureLigneIN(type);
    // One record object per kind for the whole run, as the converters keep them.
    static std::unique_ptr<TLigneIN> enregs[NbLigneINType];
    if (!enregs[type]) enregs[type] = std::make_unique<TLigneIN>(type);
    TLigneIN& enreg = *enregs[type];
    enreg.RAZLigne();
    enreg.SetTransparent(true);
    for (size_t i = 0; i < structure.size(); ++i) {
      const int indice = static_cast<int>(i);
      ExtraireChamp(ligne, indice, structure, valeur, false, true);
      ExtraireChamp(ligne, indice, structure, valeur, false, false);
      ExtraireChampOEM(ligne, indice, structure, valeur);
      const std::string nom(structure[i].Src);
      try {
        switch (structure[i].TypeValeur) {
          case tvcAlphaNumerique: enreg.ValoriserChamp(nom, valeur); break;
          case tvcNumerique:
            LireMontantIN(valeur);
            enreg.ValoriserChamp(nom, StrToInt64(DecoderNombreIN(valeur)));
            break;
          case tvcDate: enreg.ValoriserChamp(nom, LireDateIN(valeur, structure[i].Fmt)); break;
        }
      } catch (const Exception&) {
      }
    }
    if (utf8::Longueur(enreg.ValeurLigne()) != static_cast<size_t>(LargeurStructure(structure))) __builtin_trap();
  }
  return 0;
}
