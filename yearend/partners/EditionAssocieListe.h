// The blocks of the print "Liste des associés": one per partner (never a "non associé" person), natural persons
// first, by name; with or without the partners holding no share. Each block's texts as printed: the name line, the
// address lines once the empty ones have moved up, the birth, tax and contact details and the number of shares.
// Read from ASSOCIE of the open dossier (DB_D_COMPTA), the labels from the booklet base and the commons.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

extern const char* const MsgAucunAssocieAEditer;

struct TBlocEditionAssocie {
  bool Morale = false;
  // "Nom, prénom " and the names, or "Forme Juridique et Raison sociale " and the legal form and name.
  std::string LigneNom;
  // From the top: the street, the complement, the postal code with the office, the country; the lines moved up
  // over an empty street (without number) or an empty complement.
  std::vector<std::string> Adresse;
  std::string NomNaissance, DateNaissance, DepNaissance, CommuneNaissance, PaysNaissance, Spi, Profession, Siret;
  std::string Mail, Tel, Fax;
  Currency NbPart;
};

// "AVEC les associés sans parts" or "SANS les associés sans parts".
std::string VarianteEditionAssocieListe(bool AssSansPart);
// The blocks; AssSansPart false leaves out the partners with 0 shares.
std::vector<TBlocEditionAssocie> LireEditionAssocieListe(bool AssSansPart);

}  // namespace kel
