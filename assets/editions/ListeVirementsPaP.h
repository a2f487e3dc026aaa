// "Edition de l'état des virements de postes à postes" as a band report, without windows: the assets moved from
// one fixed-asset account to another, with the account they came from and the one they are on, their entry
// value, fiscal depreciation practised and fiscal net book value, grouped by the account of origin, the asset,
// the grouping or the section, with a sub-total per group and a total in the dossier's currency. The choice
// window sets the options and the table's filter. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "assets/editions/ListeImmosNPCI.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;
class TQRLabel;

struct TOptionsVirementsPaP {
  // 0 account of origin, 1 asset, 2 grouping, 3 section.
  int Rupture = 0;
  // "Telles que saisies": lines as entered; the sums are in the dossier's currency either way.
  bool TellesQueSaisies = false;
  bool Notes = false;
  // "Toutes les dates d'acquisition": the period line shows the exercise, else the two date texts.
  bool ToutesDates = true;
  std::string DateDebut, DateFin;
  std::string Titre = "Virements de postes à postes (par n° de plan comptable immo)";
};

// Entry value, fiscal depreciation practised and fiscal net book value.
struct TTotauxVirementsPaP {
  Currency ValEnt, Ampra, Vnc;
};

class TListeVirementsPaP {
public:
  explicit TListeVirementsPaP(const TOptionsVirementsPaP& Options);
  ~TListeVirementsPaP();
  TListeVirementsPaP(const TListeVirementsPaP&) = delete;
  TListeVirementsPaP& operator=(const TListeVirementsPaP&) = delete;

  TQuickRep& QuickRep() { return *FRapport; }
  TMemTable& Table() { return FTable; }
  // Every asset of the register into the table; Filtrer keeps the selected ones that were transferred.
  void RafraichirKbm();
  void Filtrer(const TSelectionListeImmos& S);
  // 0 the current group, 1 the report; as they stand after a print.
  const TTotauxVirementsPaP& Totaux(int Niveau) const { return Niveau == 0 ? FSsTot : FTot; }

private:
  struct TLigne;
  void Construire();
  void LireLigne();
  std::string LibelleMontants(bool Total) const;

  const TOptionsVirementsPaP& FOptions;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable FTable;
  const TSelectionListeImmos* FSelection = nullptr;
  TTotauxVirementsPaP FSsTot, FTot;
  std::string FCptCode, FEntete, FPeriode;
  bool FGroupeOuvert = false;
  std::unique_ptr<TLigne> FLigne;
  TQRLabel* FTitre = nullptr;
};

}  // namespace kel
