// The 2072 detail recovery: the commands TRecup2072DetailPP (partner detail "2072C10_DET1-1") and
// TRecup2072DetailIM (building detail "2072C3_DET1-1"), which the booklet's detail-statement editor creates by class
// name, write the dossier's detail file of the previous and of the newest statement year from the 2072
// extra-accounting values: the template's header, then one line per row of the values (and the lines of a
// partner's share movements). Run on the open dossier (DB_D_COMPTA), the computed groupings of DB_TEMP when there.
#pragma once

#include <functional>
#include <string>

#include "foundation/KELListes.h"

namespace kel {

extern const char* const Etat2072DetailPP;
extern const char* const Etat2072DetailIM;

// One detail file: "<statement>_<year>.det" in the dossier's folder, from the template "<reports>/<year>/<statement>.det"
// (EGestion "Le fichier <template> n'existe pas !" without it, nothing written). Selection is the SQL condition of
// the values, Modele the line template. Avancer receives the wait window's text of each line.
void RecupererDetail2072(const std::string& Etat, const std::string& Selection, const std::string& Modele, int Annee,
                         const std::function<void(const std::string&)>& Avancer = nullptr);

class TRecup2072Detail : public TExecuter {
public:
  // Recuperer under a wait window.
  void Executer() override;
  // The previous year's file, then the newest statement year's ("2050-1").
  virtual void Recuperer(const std::function<void(const std::string&)>& Avancer) = 0;
};

class TRecup2072DetailPP : public TRecup2072Detail {
public:
  void Recuperer(const std::function<void(const std::string&)>& Avancer) override;
};

class TRecup2072DetailIM : public TRecup2072Detail {
public:
  void Recuperer(const std::function<void(const std::string&)>& Avancer) override;
};

// Registers the two commands by their class names (once).
void EnregistrerRecuperations2072Detail();

}  // namespace kel
