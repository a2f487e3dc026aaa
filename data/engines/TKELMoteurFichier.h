// TKELMoteurFichier: what the engines of one database file (the Jet files and the SQLite ".DB" files) hold
// alike: the file's path and password, whether the connection is kept between statements, and the tables
// created or altered since the last refresh. Each engine says what a new path does to its connection.
#pragma once

#include <string>

#include "data/KELDALOutils.h"
#include "data/TKELDAL.h"

namespace kel {

class TKELMoteurFichier : public TKELDAL {
public:
  const std::string& Source() const { return FSource; }
  const std::string& MotDePasse() const { return FMotDePasse; }
  void SetMotDePasse(const std::string& Valeur) { FMotDePasse = Valeur; }
  // False: the connection is closed at the end of ExecuterSQL, CreerTable and DetruireTable.
  bool ConserverConnexion() const { return FConserverConnexion; }
  void SetConserverConnexion(bool Valeur) { FConserverConnexion = Valeur; }
  // Tables created or altered since the last refresh (sorted, letter case ignored).
  const TStringList& ListeTablesModifie() const { return FListeTablesModifie.Textes(); }
  // The store transaction when the engine keeps its connection between statements.
  bool TransactionEcritureDisponible() const override { return FConserverConnexion; }
  // A text that reads as a date-time ("dd/mm/yyyy hh:nn:ss"...) is written CAST(<literal> AS TEXT), which the
  // storage step leaves as it is: the column keeps the text, not the date the step would make of it.
  std::string LitteralTexteColonne(const std::string& Valeur, const std::string& Litteral) const override;

protected:
  std::string FSource;
  std::string FMotDePasse;
  bool FConserverConnexion = true;
  dal::TListeTriee FListeTablesModifie;
};

}  // namespace kel
