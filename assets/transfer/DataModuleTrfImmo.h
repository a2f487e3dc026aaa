// The year-end transfer of the fixed-asset register into the accounts, its first stage: the accounts of each
// asset (recomposed to the dossier's length, with the analytic code of its grouping or section where the
// settings ask for it) and the signed lines each asset writes into the work table TMP_TRANSFERT of DB_TEMP: the
// year's allowance, scrapping, disposal, derogatory, impairment, account-to-account transfer, and the
// adjustments of a decomposition or change of method. A negative asset's allowance and disposal rows are
// stored with debit and credit exchanged. The same pass gathers each asset's statistics for the tax statements
// (rows of type "S", one per code, their amounts added up). The accounts that cannot be recomposed under 14 characters keep the
// number given and are listed once in the error list. Values reach SQL as parameters. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "booklet/FichierDetail.h"
#include "foundation/KELTypes.h"
#include "ui/FormIntErreurs.h"

namespace kel {

class TAttente;

class TKELTable;
class TORIGenRetour;
struct TEnregImmo;

// One statistic of an asset: the code of an extra-accounting value and its amount.
struct TEnregEC {
  std::string Libelle;
  Currency Montant;
};

// The statistics of the asset being transferred; amounts of one code add up.
class TListeEnregEC {
public:
  int RechercherEC(const std::string& Libelle) const;
  void Ajouter(const TEnregEC& Valeur) { FListe.push_back(Valeur); }
  void Ajouter(const std::string& Libelle, Currency Montant);
  void Modifier(int Index, const TEnregEC& Valeur) { FListe.at(static_cast<size_t>(Index)) = Valeur; }
  TEnregEC LireEnreg(int Index) const { return FListe.at(static_cast<size_t>(Index)); }
  void ToutSupprimer() { FListe.clear(); }
  int Count() const { return static_cast<int>(FListe.size()); }

private:
  std::vector<TEnregEC> FListe;
};

// One row of the statistic codes by chart, regime and account range: a code per amount slot (0 to 13).
struct TFourchettesEC {
  const char* PlanRef;
  const char* RegimeFiscal;
  const char* CptDeb;
  const char* CptFin;
  const char* CodesEc;
};
// The rows in their order.
const std::vector<TFourchettesEC>& FourchettesEC();

// The accounts of the asset being transferred.
struct TComptesTrf {
  std::string Immobilisation, Amortissement, Dotation, Sorties, Derogatoire, Virement, Depreciation, Deprec_Dot,
      Deprec_Rep, Deprec_Fi_Part, Deprec_Fi_Aut, Deprec_Fi_Dot, Deprec_Fi_Rep, RANDeb, RANCre, CptOrigine,
      MiseAuRebut;
};

class TDataModuleTrfImmo {
public:
  TDataModuleTrfImmo();
  ~TDataModuleTrfImmo();
  TDataModuleTrfImmo(const TDataModuleTrfImmo&) = delete;
  TDataModuleTrfImmo& operator=(const TDataModuleTrfImmo&) = delete;

  // Drops and creates the work table TMP_TRANSFERT on DB_TEMP.
  static void CreationTMP();

  // The account recomposed: at length Lg (padded with "0" and cut; Lg < 0: cut to 12 beyond 12), then, with
  // Ventilation on an expense or income account (any account with VentTotale), the code of Regroup or Section
  // in place of its trailing zeros, right-aligned. A result of 14 characters or more gives NumCpt back and is
  // listed once in the error list.
  std::string LongueurCpts(const std::string& NumCpt, const std::string& Regroup, const std::string& Section,
                           int Lg, bool Ventilation, bool VentTotale);

  // The accounts of the current row of Immo, from the settings and the asset's own overrides.
  TComptesTrf TrtComptes(TKELTable& Immo);
  // The asset, depreciation and impairment accounts of the structure asset numbered Structure.
  std::string CompteStructure(const std::string& Structure);
  std::string CompteAmortStructure(const std::string& Structure);
  std::string CompteDeprecStructure(const std::string& Structure);

  // The per-asset pass up to the stop date: creates the work table and fills it. FGenererDecomposition asks
  // for the decomposition base detail. A wait window given names each asset processed.
  void Traiter(TDateTime DateArret, bool GenererDecomposition, TAttente* Attente = nullptr);

  // The single entry point of the transfer up to the stop date: the per-asset pass, then the work table handed
  // to the year-end generator: the grouped main entry "ORI_IGEC_NORMALE", the decomposition entries
  // "ORI_IGEC_DECOMP_BASE" (EcrDecomp) and "ORI_IGEC_DECOMP", the statistics as extra-accounting values; once
  // entries are transferred with the revision open, in the simplified regime, the detail of line 350 of form
  // 2033-B and its total "RS350". Generer: the preview (or, with GenAuto, the generation without it), else the
  // reconciliation; ECSeuls: only the extra-accounting values. A generation replaces the entries of an earlier
  // transfer. The work tables are dropped on every way out.
  void TrtEcritures(TDateTime DateArret, bool Generer, bool ECSeuls, bool EcrDecomp);
  bool GenAuto = false;
  bool SaisieAnaAutoGenEcr = false;
  // The generator's result of the last run with GenAuto.
  const TORIGenRetour* ORIGenRetour() const { return FORIGenRetour.get(); }
  // That result handed to the caller.
  std::unique_ptr<TORIGenRetour> PrendreORIGenRetour();
  // Lines on the account carry analytic lines (the dossier's analytic classes).
  static bool CompteClasseAnalytique(const std::string& Compte);

  // The statistics of the current row of the asset table (CB: a leased asset; Veh: a passenger vehicle;
  // Dotation: the year's economic allowance; Cumul: the cumulated depreciation).
  void _InitComptesStats(TKELTable& Immo, bool CB, bool Veh, Currency Dotation, Currency Cumul);
  const TListeEnregEC& ListeECGen() const { return FListeECGen; }
  // Adds a value into the statistic row of the code (Sens, except for "STN", signs it).
  void EnregStatTrf(const std::string& NumCpt, Currency Montant, int Sens);
  // Makes the "STN" row positive.
  void ModifStatSTN();

  // The work table, open after a run.
  TKELTable* TableTmp() const { return FTmp.get(); }
  // The error list of the run (the accounts that could not be recomposed).
  TFormIntErreurs& Erreurs() { return FErreurs; }

private:
  struct TParametres;
  void ChargementTmp(const TComptesTrf& Comptes, const TEnregImmo& EnregImmo, Currency ValDotation,
                     Currency ValSortieBase, Currency ValDotationSortie, Currency ValActu, Currency ValDerogGlobal,
                     int Signe);
  void EnregTrf(const std::string& NumCpt, const std::string& Intit, const std::string& TypeEcr,
                const std::string& CrCode, const std::string& Section1, const std::string& Section2,
                const std::string& Section3, Currency Deb, Currency Cre, bool Avoir);
  void LireParametres();
  void Remettre();

  // The paths of the 2035-B vehicle detail file of year Annee: the dossier's file and the states folder's
  // template, by the dossier's chart.
  static void CheminsFichier2035B(const std::string& Annee, std::string& Fichier, std::string& Modele);
  // The line of a passenger vehicle's non-deductible allowance in that file, opened (its template's header) at
  // the first vehicle of the pass that finds a template.
  void LigneVehicule2035B(const std::string& ImNum, Currency Excedent);
  std::string NomFichier2035B;
  TFichierDetail Fichier2035B;

  int CO2VehiculeTVTS(int32_t Code);
  bool WLTPVehiculeTVTS(int32_t Code);

  std::unique_ptr<TParametres> FParams;
  std::unique_ptr<TORIGenRetour> FORIGenRetour;
  TListeEnregEC FListeECGen;
  std::unique_ptr<TKELTable> FPlafondCO2;
  std::string ModeImmo;
  Currency CumulCBTerrain, CumulCBConstr, CumulCBMat, CumulCBAutres;
  std::unique_ptr<TKELTable> FTmp;
  TFormIntErreurs FErreurs;
  TComptesTrf ComptesTrf;
  std::string CptSauvegarde, CptStruct, CptAmortStruct, CptDeprecStruct, SauveCompte;
  // What the lines of the current asset read of its row.
  std::string FNpci, FCptVir, FRegroup, FSection;
  Currency FEcoAmpra;
  TDateTime DateEcr = 0;
  bool FGenererDecomposition = false;
  Currency ValeurImmo, TauxImmo, VNCImmo, Mt30Pct, TotalRebut, TotalDotSortie, TotalDotDerog, PartSortie,
      MtRepSurSortie, MtLin, MtDeg, MtManu, TotValSortieBase, TotalDerogReprise, TotalDerogDotation;
};

}  // namespace kel
