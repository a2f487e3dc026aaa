// The state of the entry being read by the accounting importer, shared by the entry reader
// (U_ImportationComptaEcritures.cpp) and the readers of its sub-records and documents
// (U_ImportationComptaEcrituresAnnexes.cpp). Private to the importer: nothing outside those files includes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "entries/engine/IGenererEcriture.h"
#include "entries/windows/RevUX.h"
#include "integration/interchange/U_ImportationCompta.h"

namespace kel {

// A field name the code writes: a text known when the program is built (the constructor takes no other), whose
// address stands for that text for the whole run.
class TNomChamp {
public:
  template <size_t N>
  consteval TNomChamp(const char (&Texte)[N]) : FTexte(Texte) {}
  const char* Texte() const { return FTexte; }

private:
  const char* FTexte;
};

struct TImportationComptaVelta::TEtatEcriture {
  TImportationComptaVelta* Importateur = nullptr;
  const std::string* Ligne = nullptr;  // the line being handled
  IGenererEcriture* G = nullptr;
  TInfosEIC* Infos = nullptr;  // the revision-assistant marks of the entry being read
  bool Historique = false;
  int32_t LigneDebut = 0;  // of its first line in the input
  std::string JnlCode;
  int32_t Nature = 4;
  char Monnaie = 'E';
  uint16_t Annee = 0;
  uint8_t Mois = 0;
  TDateTime DateEntete = 0;  // the header's date, before any move to the exercise's start
  bool Deplacee = false;
  bool Extourne = false;
  uint8_t Statut = 1;
  int32_t TypeFacture = -1;
  int32_t CodeEIC = 0;
  // Of the last general line.
  uint8_t Jour = 1;
  std::string CompteDossier;
  char Categorie = 'G';
  bool Positif = true;
  bool ColonneDebit = true;
  bool AnalytiqueFaite = false;
  double Taux = 1;

  // The layout of the line being handled (COMPTA_ENREG_TYPE_2 until another is given).
  void DefinirStructure(const char* Nom) {
    if (Structure == Nom) return;
    Structure = Nom;
    PositionsLues = false;
  }
  // A field of the current line in its layout, trimmed.
  std::string ChampNomme(const std::string& Nom) const;
  // The same for a name the code writes (a hundred fields a line): its place in each layout is kept under the
  // text's address.
  std::string Champ(TNomChamp Nom) const;

private:
  std::string Structure = "COMPTA_ENREG_TYPE_2";
  // The positions of the layout, found at the first field read in it.
  const TPositionsLigne* PositionsStructure() const {
    if (!PositionsLues) LirePositions();
    return Positions;
  }
  void LirePositions() const;
  mutable bool PositionsLues = false;
  mutable const TPositionsLigne* Positions = nullptr;
};

// Switches the trace channel off for its lifetime and restores its state.
class TTraceCoupee {
public:
  TTraceCoupee();
  ~TTraceCoupee();
  TTraceCoupee(const TTraceCoupee&) = delete;
  TTraceCoupee& operator=(const TTraceCoupee&) = delete;

private:
  bool FEtat;
};

// An amount field counting hundredths (signed by its last character as the file writes it).
Currency MontantCentiemes(const std::string& Valeur);
// A "yymmdd" field: years below 81 are 20yy, the others 19yy; EConvertError for an impossible date.
TDateTime DateAAMMJJ(const std::string& Valeur);

}  // namespace kel
