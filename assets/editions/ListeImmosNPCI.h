// The asset lists as band reports, without windows: every selected asset of the register with an economic and a
// fiscal block of the stored values (at the exercise's first day; nothing computed by the depreciation engine),
// optional notes, a group per chart number, asset, structure, grouping or section, its sub-total where the list
// has one, an optional inner sub-total, and a grand total, in the dossier's currency or as entered. The choice
// window sets the options and the table's filter. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;
class TQRLabel;

// "5 ans, 6 mois": whole years, " an" below 2 else " ans", ", ", the months of the fraction, " mois".
std::string ObtenirTexteDureeImmobilisation(double Duree);

// What the asset lists print: an amount ("0,00" for 0), a figure with the format "0.00" (decimal comma, no
// grouping), a column's amount or date (0 and empty when null), an amount with the sign s of a negative asset.
std::string MontantListeImmos(Currency C);
std::string NombreListeImmos(double V);
Currency MontantChampListeImmos(TMemTable& T, const char* C);
std::string DateChampListeImmos(TMemTable& T, const char* C);
Currency OpposeListeImmos(Currency C, int Signe);

// What the list reads from the choice window when it prints.
struct TOptionsListeImmos {
  // "Monnaie d'édition": false "Monnaie Pivot" (lines and totals in the dossier's currency), true "Telles que
  // saisies" (lines as entered, totals in the dossier's currency).
  bool TellesQueSaisies = false;
  // "Sous-totalisation interne": 0 none, 1 section, 2 grouping, 3 chart number; a choice the list's groups make
  // meaningless (its own break) prints none.
  int SousTotal = 0;
  bool Notes = false;
  // The list of the acquisitions of the two bounds (texts of the window's date fields), else of the assets.
  bool Acquisitions = false;
  std::string DateDebut, DateFin;
  // The heading printed at the top of each page, and the report's own title (the default one when empty; the
  // acquisitions' list always titles itself by its dates).
  std::string Titre = "Liste par n° de plan comptable immobilisation";
  std::string TitreRapport;
};

// The selection of an asset list: each range inclusive, "all" when its flag is set; the acquisition dates; the
// forecast assets; the origin (-1 every origin but 9, -2 every origin, else the one code).
struct TSelectionListeImmos {
  bool ToutesImmos = true, TousComptes = true, TousRegroupements = true, TousSections = true;
  std::string ImmoDeb, ImmoFin, CompteDeb, CompteFin, RegDeb, RegFin, SecDeb, SecFin;
  TDateTime DateDeb = 0, DateFin = 0;
  bool Previsionnelles = false;
  int Origine = -1;
};
// Whether the current row of T (an IMMOBILISATIONS copy) is selected; the date bounds apply to ChampDate.
bool RetenirImmoListe(TMemTable& T, const TSelectionListeImmos& S, const char* ChampDate = "IM_DATE");
// The invoice ids (IM_DAA_ID above 0) of the list by structure: the selected components and their structures'
// heads, each number once; with chosen dates (not "all dates") only the numbers acquired by the end date.
std::vector<int32_t> FacturesStructureImmos(const TSelectionListeImmos& S, bool DatesChoisies);

// One set of running totals: entry value, VAT, then base, practised, impairment part and net value for the
// economic (0) and fiscal (1) plans.
struct TTotauxListeImmos {
  Currency ValEnt, Tva;
  std::array<Currency, 2> Base, Ampra, AmpraDeprec, Vnc;
};

// The lists of the family: they share their columns and amount rules, and differ by their order and groups.
// By chart number: a group per account, inner sub-totals by section or grouping. By number or date of entry: a
// header per asset, no sub-total. By structure: a group per structure number, the head first; a head no asset
// names is left out. By grouping or section: a group per code, inner sub-totals by the other code or the account.
enum class TFamilleListeImmos { flCompte, flNumero, flDateEntree, flStructure, flRegroupement, flSection };

class TListeImmobilisations {
public:
  TListeImmobilisations(const TOptionsListeImmos& Options, TFamilleListeImmos Famille);
  ~TListeImmobilisations();
  TListeImmobilisations(const TListeImmobilisations&) = delete;
  TListeImmobilisations& operator=(const TListeImmobilisations&) = delete;

  TFamilleListeImmos Famille() const { return FFamille; }
  // Shows the selected rows only (S is read while the filter stands); the list by structure also applies its
  // structure rule, read again from the register at each print.
  void Filtrer(const TSelectionListeImmos& S);

  TQuickRep& QuickRep() { return *FRapport; }
  TMemTable& Table() { return FTable; }
  // Every asset of the register into the table (structure and rows); the window filters it afterwards.
  void RafraichirKbm();
  // The report's title for the options as they stand (what a print start gives it).
  std::string TitreRapport() const;
  // The edition's function code after a print start: "ILIM" for the assets, empty for the acquisitions.
  const std::string& FctCode() const { return FFctCode; }
  // 0 per main group, 1 inner group, 2 report; as they stand after a print.
  const TTotauxListeImmos& Totaux(int Niveau) const { return FTotaux[static_cast<size_t>(Niveau)]; }

private:
  struct TLigne;
  void Construire();
  void LireLigne();
  bool AvecSousTotaux() const;
  // The column of the inner sub-total chosen (empty: none for this list).
  std::string ChampInterne() const;
  void LireStructures();
  void PoserFiltre();

  const TOptionsListeImmos& FOptions;
  const TFamilleListeImmos FFamille;
  const TSelectionListeImmos* FSelection = nullptr;
  // The structure numbers that at least one asset other than a head names.
  std::set<std::string> FStructuresNommees;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable FTable;
  std::array<TTotauxListeImmos, 3> FTotaux{};
  std::string FCptCode, FCptCodeInt, FFctCode, FEnteteCompte, FEnteteInterne, FPeriode;
  int FSsTotInt = 0;
  bool FGroupeOuvert = false;
  std::unique_ptr<TLigne> FLigne;
  TQRLabel* FTitre = nullptr;
};

class TListeImmobilisationNPCI : public TListeImmobilisations {
public:
  explicit TListeImmobilisationNPCI(const TOptionsListeImmos& Options)
      : TListeImmobilisations(Options, TFamilleListeImmos::flCompte) {}
};

}  // namespace kel
