// The printed allowance statements (fiscal, fiscal and economic, landscape, list), as band reports over the
// memory table of the selection: page header with the title, dossier, period, currency and column headings; the break and
// sub-break headers (printed again with "(Suite)" at the top of a page that goes on with a group); one line per asset, the asset
// computed through the depreciation engine up to the stop date and added into the accumulators whether its
// line prints or not; the sub-break, break and statement totals; the page footer. The report reads its
// options from the TOptionsEtatDotations it was given (the choice window's) each time it prints, so the owner
// of the options outlives the report. Every run starts from zeroed accumulators. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assets/editions/CumulsDotations.h"
#include "assets/editions/SelectionDotations.h"
#include "foundation/KELTypes.h"

namespace kel {

class TCalculImmo;
struct TEnregImmo;
class TMemTable;
class TQuickRep;
class TQRCustomBand;
class TQRGroup;
class TQRLabel;

// What the statements read of the choice window while they print.
struct TOptionsEtatDotations {
  TDateTime DateArrete = 0;
  TRuptureDotation Rupture = rdCompte;
  TSousTotalDotation SousTotal = stdAucun;
  std::string TypeSsTot = "Aucun";
  bool Centralise = false;
  bool CreditBailLocations = false;
  bool DetailSorties = true;  // "Dotations sorties détaillées"
  bool Economique = true;     // statement type "Fiscal et économique" (the landscape statement's two plans)
};

class TEtatDotations {
public:
  // Variante: vdFiscal, vdFiscalEco, vdPaysage (landscape, with its totalisation frames) or vdListe.
  TEtatDotations(TVarianteDotation Variante, const TOptionsEtatDotations& Options);
  ~TEtatDotations();
  TEtatDotations(const TEtatDotations&) = delete;
  TEtatDotations& operator=(const TEtatDotations&) = delete;

  TVarianteDotation Variante() const { return FVariante; }
  TQuickRep& QuickRep() { return *FRapport; }
  // The table printed (the choice window's); not owned.
  void SetTable(TMemTable* Table);
  // The landscape statement's transfer totals per former account (IM_CPT_VIR, SOMME, SOMMEECO_AMPRA,
  // SOMMEFIS_AMPRA); not owned, may be null.
  void SetVirements(TMemTable* Virements) { FVirements = Virements; }
  // The last frame filled and the sum of the break frames (landscape statement).
  const TCumul& SsTotAffichage() const { return FSsTotAffichage; }
  const TCumul& TotAffichage() const { return FTotAffichage; }
  TMemTable* Table() const { return FTable; }
  const TCumulsDotations& Cumuls() const { return FCumuls; }
  // The report's default title ("Edition des dotations (fiscales seules)"...).
  std::string TitreDefaut() const;

private:
  struct TLigne;
  void Construire();
  void ConstruirePaysage();
  void Cadre(TQRCustomBand& Bande, const std::string& Type, std::function<std::string()> Titre);
  void AfficherCadre(const std::string& Type, const TCumul& Cumuls);
  TVirementsSortants Virements(const std::string& Compte) const;
  // The landscape statement's line of the current asset ImNum, run through the engine by Detail.
  void DetailPaysage(bool& Imprimer, const std::string& ImNum, TDateTime Acquisition, const TImmoDotation& I,
                     const TEnregImmo& F, const TEnregImmo& E);
  void RemplirLigne(const TEnregImmo& F, const TEnregImmo& E, const TImmoDotation& I, const std::string& ImNum,
                    TDateTime Acquisition);
  // The current asset run through the depreciation engine up to the stop date, its period figures into I.
  std::unique_ptr<TCalculImmo> Calculer(const std::string& ImNum, TImmoDotation& I) const;
  void PlacerPaysage();
  void Debut();
  void Groupe(const TQRGroup& Bande, bool& Imprimer);
  void SousGroupe(const TQRGroup& Bande, bool& Imprimer);
  void Detail(bool& Imprimer);
  std::string Champ(const std::string& Nom) const;
  std::string LibelleRupture(const std::string& Code) const;
  std::string LibelleSousRupture(const std::string& Code) const;

  TVarianteDotation FVariante;
  const TOptionsEtatDotations& FOptions;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable* FTable = nullptr;
  TMemTable* FVirements = nullptr;
  TCumul FSsTotAffichage{}, FTotAffichage{};
  // The account of the last asset printed: the group's own, whatever row the table moved to.
  std::string FDernierCompte;
  TCumulsDotations FCumuls;
  // The list statement's five sums (gross value, opening, allowance, closing, net value) per level.
  struct TCinq {
    Currency Valeur, AmortDebut, Dotation, AmortFin, VNC;
  };
  TCinq FListeSection, FListeGroupe, FListeTotal;
  std::string FIntituleSection;
  std::string FCptCode, FCptCodeType;
  std::string FPeriode, FLibelleGroupe, FLibelleSousGroupe;
  std::unique_ptr<TLigne> FLigne;
  TQRLabel* FTitre = nullptr;
  TQRCustomBand *FPiedSection = nullptr, *FPiedGroupe = nullptr, *FResume = nullptr;
};

}  // namespace kel
