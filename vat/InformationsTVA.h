// The dossier's VAT codes as the invoice entry reads them: the rate and the VAT accounts of a code valid at
// a date (TVA of the open dossier: the row whose validity end TVA_DATE_VALIDITE is empty or not before the
// date, the nearest end first), an account's intra-community flag, and the usage counters of a third party's
// alternative base accounts (AUTRE_COMPTE_HT).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The rate in percent of the code valid at the date; false and 0 when the code has none (or is empty).
bool LireTauxTVA(const std::string& CodeTVA, Currency& Taux, TDateTime Date);
// The deductible and collected accounts and the rate of the code valid at the date; false (all empty) when
// it has none. A zero date raises EKELException "Erreur Informations TVA : date non renseignée !".
bool LireComptesTVA(const std::string& CodeTVA, std::string& CompteDeductible, std::string& CompteCollecte,
                    TDateTime Date, Currency& Taux);
// CPT_INTRA_COMM of the account in the dossier's chart; false when the account is not there.
bool EstCompteIntraCommunautaire(const std::string& Compte);

// The usage counters of the alternative base accounts of one customer or supplier account, most used
// first; the walk skips the counters at 0.
class TGestionCompteurHTJet {
public:
  // Loads the counters of the account from the dossier.
  void Charger(const std::string& Compte);
  // An account is loaded.
  bool Actif() const { return FActif; }
  const std::string& CptCode() const { return FCptCode; }
  void First();
  bool Eof() const { return FPosition >= FCompteurs.size(); }
  void AllerAuSuivant();
  // The current alternative account (empty past the last).
  std::string AchCptCode() const { return Eof() ? std::string() : FCompteurs[FPosition].Compte; }
  // Raises (or lowers) the counter of an alternative account, adding it when unknown.
  void Incrementer(const std::string& CompteHT, bool Decrementer = false);
  // Writes the loaded counters back in place of the account's stored ones.
  void Enregistrer();
  void Raz();

private:
  struct TCompteur {
    std::string Compte;
    int32_t Frequence = 0;
  };
  void Trier();
  std::string FCptCode;
  bool FActif = false;
  std::vector<TCompteur> FCompteurs;
  size_t FPosition = 0;
};

}  // namespace kel
