// What the steps of the dossier bases (accounting, payroll, revision) share: their own database object,
// closed whatever happens, connected to the base being updated through the dossier's guarded opening or to
// a file of the commons folder; the reads that wait for a column the script is still making; the write
// block kept when its writes end and undone when they fail.
#pragma once

#include <functional>
#include <string>

#include "data/U_KELDAL.h"
#include "data/memtable/Fields.h"

namespace kel {

// A database object of a step under its alias, closed when the step ends.
class TBaseEtapeDossier {
public:
  explicit TBaseEtapeDossier(const std::string& Alias);
  ~TBaseEtapeDossier();
  TBaseEtapeDossier(const TBaseEtapeDossier&) = delete;
  TBaseEtapeDossier& operator=(const TBaseEtapeDossier&) = delete;
  TKELDataBase Base;
};

// Base connected to Fichier through InitBDDDossier with the codes of the file's folder, without version
// check; a refusal raises EGestion "Erreur de connexion à la base <Fichier> !".
void ConnecterBaseEtapeDossier(TKELDataBase& Base, const std::string& Fichier);
// Base connected through InitBDD, without version check, to NomFichier of the commons folder (letter case
// ignored); the connection errors are those of InitBDD.
void ConnecterBaseEtapeCommun(TKELDataBase& Base, const std::string& NomFichier);

// Runs Lecture up to NbEssais times, waiting DelaiMs after each failed attempt; true once one succeeded.
bool EssayerLecture(const std::function<void()>& Lecture, int NbEssais = 3, int DelaiMs = 1000);

// Runs Ecritures inside one write block of Base: kept when Ecritures returns, undone when it raises.
void DansBlocEcriture(TKELDataBase& Base, const std::function<void()>& Ecritures);

// The calendar date of a stored date-time as a Jet literal: DATESERIAL(y, m, d); 0 (the empty date) gives
// 30 December 1899.
std::string LitteralDateCalendrier(double Date);
// A flag of a base whatever its column's type: a Boolean, a number other than 0, or a text "-1", "1",
// "TRUE", "VRAI", "O", "OUI", "T" or "Y" (letter case ignored) is set; anything else, null included, is not.
bool DrapeauEtape(const TField& Champ);
// A field value as a Jet literal for an INSERT: NULL when null; texts escaped, numbers as reals, dates exact.
std::string LitteralTexteOuNul(const TField& Champ);
std::string LitteralNombreOuNul(const TField& Champ);
std::string LitteralDateOuNul(const TField& Champ);
// A text as an escaped Jet literal (double quotes, each one inside doubled).
std::string LitteralTexteEtape(const std::string& Texte);
// A stored date-time as an exact Jet literal: its day, and its time of day when it has one.
std::string LitteralDateEtape(double Date);

}  // namespace kel
