// The shared pieces of the dossier bases' steps (see OutilsEtapesDossier.h).
#include "data/migration/OutilsEtapesDossier.h"

#include <chrono>
#include <thread>

#include "data/migration/TExecuterDB.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

// Alias serves as object name and database name alike; connecting is left to
// ConnecterBaseEtapeDossier or ConnecterBaseEtapeCommun.
TBaseEtapeDossier::TBaseEtapeDossier(const std::string& Alias) {
  Base.SetName(Alias);
  Base.SetDatabaseName(Alias);
}

// A destructor that lets an exception out ends the program, and this one may run while a step's
// own error is unwinding, so an error of Close is dropped.
TBaseEtapeDossier::~TBaseEtapeDossier() {
  try {
    Base.Close();
  } catch (...) {
  }
}

void ConnecterBaseEtapeDossier(TKELDataBase& Base, const std::string& Fichier) {
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Fichier, cabinet, dossier);
  // A refusal comes back as false and becomes an exception here, so a caller that gets past this
  // call has a connected base.
  if (!InitBDDDossier(cabinet, dossier, &Base, Fichier, false))
    throw EGestion(Format("Erreur de connexion à la base %s !", Fichier));
}

void ConnecterBaseEtapeCommun(TKELDataBase& Base, const std::string& NomFichier) {
  // The name's real spelling is looked up first, since a file system that distinguishes letter
  // case would not find the file otherwise.
  InitBDD(&Base, KELFichier::TrouverSansCasse(ParametrageCommun().RepCommun + "/" + NomFichier), false);
}

// Only errors derived from std::exception are retried; anything else goes straight to the caller.
// The wait also follows the last failure, so the defaults give up after 3 attempts and about 3
// seconds of waiting. Lecture may run several times and must bear being started over.
bool EssayerLecture(const std::function<void()>& Lecture, int NbEssais, int DelaiMs) {
  for (int essai = 1; essai <= NbEssais; ++essai) {
    try {
      Lecture();
      return true;
    } catch (const std::exception&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(DelaiMs));
    }
  }
  return false;
}

void DansBlocEcriture(TKELDataBase& Base, const std::function<void()>& Ecritures) {
  Base.DebutBlocTransactionnel(false);
  try {
    Ecritures();
  } catch (...) {
    // An error of the undo is swallowed so that the rethrow below still carries the error of
    // Ecritures, the one that explains the failure.
    try {
      Base.AnnulerBlocTransactionnel();
    } catch (...) {
    }
    throw;
  }
  Base.FinBlocTransactionnel();
}

// Decoding to year, month and day and encoding again drops the time of day: 45000.75 (15 March
// 2023, 18:00) gives the literal of 45000.
std::string LitteralDateCalendrier(double Date) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(Date, annee, mois, jour);
  return KELValSQLJet::Instance().LaDate(EncodeDate(annee, mois, jour));
}

bool DrapeauEtape(const TField& Champ) {
  if (Champ.IsNull()) return false;
  if (Champ.DataType() == ftBoolean) return Champ.AsBoolean();
  const std::string valeur = UpperCase(Trim(Champ.AsString()));
  for (const char* vrai : {"-1", "1", "TRUE", "VRAI", "O", "OUI", "T", "Y"})
    if (valeur == vrai) return true;
  // Reached by values outside the list, such as a numeric column holding 2, which is set; "0"
  // parses to zero and "NON" does not parse, so both are unset.
  double nombre = 0;
  return TryStrToFloat(valeur, nombre) && nombre != 0;
}

std::string LitteralTexteOuNul(const TField& Champ) {
  return Champ.IsNull() ? std::string("NULL") : LitteralTexteEtape(Champ.AsString());
}

std::string LitteralNombreOuNul(const TField& Champ) {
  return Champ.IsNull() ? std::string("NULL") : KELValSQL::Double(Champ.AsFloat());
}

std::string LitteralDateOuNul(const TField& Champ) {
  return Champ.IsNull() ? std::string("NULL") : LitteralDateEtape(Champ.AsDateTime());
}

std::string LitteralTexteEtape(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

std::string LitteralDateEtape(double Date) {
  // The cast cuts the fraction: 45000 equals its own day and gets the date literal, while 45000.75
  // differs from 45000 and gets the literal with time.
  const double jour = static_cast<double>(static_cast<long long>(Date));
  return Date == jour ? KELValSQLJet::Instance().LaDate(Date) : KELValSQLJet::Instance().DateHeure(Date);
}

}  // namespace kel
