// What a redistribution shows before and after its save: the recap grid (each entry line concerned with the
// amount of its current section and the amounts of the new distribution, grouped by account) and the print
// of the changes "Modifications de la ventilation analytique" (per account and entry line, the former row
// shaded and the new ones, the remainder row included). No window: the recap window and the print form show
// them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/BandesAnalytiques.h"
#include "accounting/analytic/RedistributionAnalytique.h"

namespace kel {

class TQuickRep;

// One cell of the recap grid: its text; an amount is right aligned; the current section's cell is green, the
// new distribution's cells yellow and bold.
struct TCelluleRecap {
  std::string Texte;
  bool Montant = false, Verte = false, Jaune = false;
};

// A row of an entry line under its account's group ("code - label").
struct TLigneRecapRedistribution {
  std::string Compte;
  std::vector<TCelluleRecap> Cellules;  // "Date", "Pièce", "Libellé", "Débit", "Crédit", the sections
};

struct TGrilleRecap {
  std::vector<std::string> Entetes;  // "-", "Date", ..., then the sections' codes one level a line
  std::vector<TLigneRecapRedistribution> Lignes;   // in the order of the origin rows
  int HauteurEntete = 22;            // 22, 34 or 48 for one, two or three levels
};

// NombreSections: distribution rows plus one (the current section's column). A new row beyond them (the
// remainder) has no column.
TGrilleRecap GrilleRecapRedistribution(const std::vector<TLigneAnaOrigine>& Origine,
                                       const std::vector<TLigneAnaNouvelle>& Nouvelles, int NombreSections,
                                       int NombreNiveaux);

// A row of the print: an analytic row with its entry line; Ancienne for the former section's row.
struct TLigneEditionRedistribution {
  TLigneAnaOrigine Ligne;
  bool Ancienne = false;
};

// The origin rows then the new ones (with their origin's entry line), sorted by account, date and line, the
// former row first within a line.
std::vector<TLigneEditionRedistribution> LignesEditionRedistribution(const std::vector<TLigneAnaOrigine>& Origine,
                                                                     const std::vector<TLigneAnaNouvelle>& Nouvelles);

class TRapportRedistribution : public TRapportLignesAna {
public:
  TRapportRedistribution();
  ~TRapportRedistribution();

  // The rows printed (copied); the firm and dossier labels are read when the report is laid out.
  void DefinirLignes(std::vector<TLigneEditionRedistribution> Lignes);

private:
  struct TEtat;
  std::unique_ptr<TEtat> FEtat;
};

}  // namespace kel
