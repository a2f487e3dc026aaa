// "Rapprochement Comptabilité/Amortissements" as band reports, without windows. The main statement groups the
// selected assets by depreciation account and prints, per asset, the engine's depreciation at the exercise's
// start, its allowance up to the stop date, what disposals take out (with the last disposal's date, "P" partial
// or "T" total) and the depreciation at the end; under each account the register's sub-total, the books'
// figures of the account (a period balance of classes 28 and 29) and the difference; at the end the same three
// rows for the whole selection. The second statement lists the depreciation accounts of the books that no
// printed asset uses; it reads the accounts the main statement printed, so it prints after it. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "assets/editions/ListeImmosNPCI.h"
#include "assets/editions/OutilsEditions.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;

struct TOptionsRappComptaAmort {
  bool Centralise = false;
  // The stop date ("date d'arrêté"); 0 takes the revision date.
  TDateTime DateArret = 0;
  // Acquisition dates kept (both 0: from 01/01/1900 to the end of the exercise, or to the revision date when it
  // lies after it).
  TDateTime AcquiDeb = 0, AcquiFin = 0;
};

// The depreciation account of a chart number without one: "8" after its first character, cut by its last
// character when longer than the account length (-1, unknown, counts as 12).
std::string CompteAmortissementDerive(const std::string& Npci, int32_t Longueur);

// The four columns: start depreciation, allowance, disposals, end depreciation.
struct TColonnesRappAmort {
  Currency Debut, Dotation, Sortie, Fin;
};

class TEtatRappComptaAmort {
public:
  explicit TEtatRappComptaAmort(const TOptionsRappComptaAmort& Options);
  ~TEtatRappComptaAmort();
  TEtatRappComptaAmort(const TEtatRappComptaAmort&) = delete;
  TEtatRappComptaAmort& operator=(const TEtatRappComptaAmort&) = delete;

  TQuickRep& QuickRep() { return *FRapport; }
  TMemTable& Table() { return FTable; }
  // The stop date in force: the option's, else the revision date.
  TDateTime DateArret() const;
  // The books' figures of classes 28 and 29 over the two periods the revision and stop dates set.
  void ChargerBalance();
  // Every asset into the table with its depreciation account, then the selected ones shown: within the ranges
  // and the acquisition dates, acquired by the stop date, depreciated, not forecast, neither leased nor rented.
  void RafraichirKbm(const TSelectionListeImmos& S);
  // The depreciation accounts the last print grouped under.
  const std::set<std::string>& ComptesImprimes() const { return FComptes; }
  const TColonnesRappAmort& TotalImmo() const { return FTotImmo; }
  const TColonnesRappAmort& TotalCompta() const { return FTotCompta; }

private:
  struct TCompta {
    Currency SoldeNM1, Debit, Credit;
  };
  void Construire();
  void LireLigne();
  void LireCompta(const std::string& Cpt);

  const TOptionsRappComptaAmort& FOptions;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable FTable;
  TSelectionListeImmos FSelection;
  std::map<std::string, TCompta> FBalance;
  std::map<std::string, TDateTime> FDerniereSortie;
  std::set<std::string> FComptes;
  TGroupeCompteEdition FGroupe;
  std::string FDateSortie, FPartiel;
  bool FImprimerLigne = false, FSansDotation = false;
  Currency FSoldeN;
  TColonnesRappAmort FLigne, FSsTotImmo, FSsTotCompta, FTotImmo, FTotCompta;
};

// The depreciation accounts of the books (28 to 2999999999999) the main statement did not print.
class TEtatRappComptaAmortCNU {
public:
  explicit TEtatRappComptaAmortCNU(TEtatRappComptaAmort& Principal);
  ~TEtatRappComptaAmortCNU();
  TEtatRappComptaAmortCNU(const TEtatRappComptaAmortCNU&) = delete;
  TEtatRappComptaAmortCNU& operator=(const TEtatRappComptaAmortCNU&) = delete;
  TQuickRep& QuickRep() { return *FRapport; }
  const TColonnesRappAmort& Total() const { return FTotal; }

private:
  void Construire();
  TEtatRappComptaAmort& FPrincipal;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable FTable;
  std::string FLibelle;
  TColonnesRappAmort FLigne, FTotal;
};

}  // namespace kel
