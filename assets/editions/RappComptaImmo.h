// "Rapprochement Comptabilité/Immobilisations" as a band report, without windows: per fixed-asset account the
// selected assets' gross value at the exercise's start, acquisitions, disposals of the period and gross value at
// its end, under them the register's sub-total, the books' figures of the account and the difference; at the end
// the register total, the books total over the chosen account classes, a note and the difference. Detailed or
// centralised (sums only). The choice window sets the options and the table's filter. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/editions/ListeImmosNPCI.h"
#include "assets/editions/OutilsEditions.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;

struct TOptionsRappComptaImmo {
  bool Centralise = false;
  // The books total counts the financial assets (25, 26, 27) and the assets in progress (23).
  bool Financieres = true, EnCours = true;
};

// The four columns: start value, acquisitions, disposals, end value.
struct TColonnesRapp {
  Currency Debut, Acquisition, Sortie, Fin;
};

// The books total's account condition and the note it prints (empty with both classes counted).
bool CompteRetenuRappComptaImmo(const std::string& CptCode, const TOptionsRappComptaImmo& O);
std::string NoteRappComptaImmo(const TOptionsRappComptaImmo& O);

class TEtatRappComptaImmo {
public:
  explicit TEtatRappComptaImmo(const TOptionsRappComptaImmo& Options);
  ~TEtatRappComptaImmo();
  TEtatRappComptaImmo(const TEtatRappComptaImmo&) = delete;
  TEtatRappComptaImmo& operator=(const TEtatRappComptaImmo&) = delete;

  TQuickRep& QuickRep() { return *FRapport; }
  TMemTable& Table() { return FTable; }
  // Every asset into the table, then the selected ones shown: within the ranges, acquired by the revision date,
  // not forecast, neither leased nor rented (origins 3 and 7).
  void RafraichirKbm();
  void Filtrer(const TSelectionListeImmos& S);
  // As they stand after a print: the register's and the books' totals.
  const TColonnesRapp& TotalImmo() const { return FTotImmo; }
  const TColonnesRapp& TotalCompta() const { return FTotCompta; }

private:
  struct TSortie {
    TDateTime Date;
    std::string Code;
    double Quantite;
    Currency Valeur;
  };
  void Construire();
  void LireLigne();
  void LireCompta(const std::string& Cpt);
  void TotaliserCompta();

  const TOptionsRappComptaImmo& FOptions;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable FTable;
  TSelectionListeImmos FSelection;
  std::multimap<std::string, TSortie> FSorties;
  // Per account: debits and credits of the exercise up to the revision date.
  std::map<std::string, std::pair<Currency, Currency>> FBalance;
  TDateTime FDateRev = 0;
  TGroupeCompteEdition FGroupe;
  // The asset line, the account's register and books figures, the report's.
  TColonnesRapp FLigne, FSsTotImmo, FSsTotCompta, FTotImmo, FTotCompta;
};

}  // namespace kel
