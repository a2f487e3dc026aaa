// The firm's page layout of the annual file ("Mise en page du dossier annuel"), kept in MODELE_DA of the
// revision commons as «<name>=<value>» lines: a cover page and a table of contents (layouts of the
// statements folder's "Sommaire" subfolder), an intercalary sheet before each cycle and a complementary one
// (a layout of the statements folder by its bare name, or elsewhere by its full path). A box is ticked by
// "TRUE" or "VRAI"; it is written "VRAI" or "FAUX".
//
// Guarantees: saving checks every line fits, then replaces the table's lines (delete, then the eight) in one
// transaction where the engine offers one; values reach SQL only as quoted literals. A ticked box whose layout
// is missing gives an empty path.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

struct TModeleDossierAnnuel {
  bool CochePageGarde = false, CocheIntercalCycle = false, CocheSommaire = false, CocheIntercalCompl = false;
  std::string ChoixPageGarde, ChoixSommaire, ChoixIntercalCycle, ChoixIntercalCompl;
  bool operator==(const TModeleDossierAnnuel&) const = default;
};

// The statements folder and its "Sommaire" subfolder.
std::string RepertoireEtatsDA();
std::string RepertoireSommaireDA();
// The names of the "*.vre" layouts of the "Sommaire" subfolder, sorted; none when it is missing.
TStringList ModelesSommaireDA();
// The lines of MODELE_DA, in the order read.
TStringList LignesModeleDA();
// A box's value as stored.
bool CocheModeleDA(const std::string& Valeur);
// The longest line MDA_INFO holds.
constexpr size_t LongueurLigneModeleDA = 50;
// Replaces the table's lines by the model's eight (an intercalary box without text written "FAUX"). EGestion,
// nothing changed, when a line would not fit.
void EcrireModeleDA(const TModeleDossierAnnuel& Modele);

// The full paths the annual file prints, empty when the box is not ticked or no layout is named.
std::string CheminSommaireDA(bool Coche, const std::string& Fichier);
std::string CheminIntercalaireDA(bool Coche, const std::string& Texte);
// What a chosen file is noted as: its bare name in the statements folder, else its full path.
std::string TexteFichierChoisiDA(const std::string& Fichier);

}  // namespace kel
