// The VAT control by account, as far as the rows go: the entries in error of the theoretical-VAT analysis
// (TMP_HT and TMP_TVA of DB_TEMP, filled by vat/common/GenererTVATheorique.h) for a filter, with the VAT each
// entry posts for the code and side and the difference posted minus theoretical (a zero difference is dropped,
// but for "code absent"); the counts of rows in error (all, charge accounts, product accounts); and the dating
// of the dossier's VAT reconciliation rows that have no date. Filter values reach SQL as literals. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One entry in error for a VAT code, pre-tax account and side.
struct TErreurControleTVA {
  std::string TVACode, CptCode, ColDed, Erreur, CptLib, JnlCode, DateEcr;
  int32_t EcrCode = 0;
  Currency MtHT, MtTVA, MtSTVA, Difference;
};

// The VAT posted per code, entry and side.
struct TTVAComptabiliseeEcriture {
  std::string TVACode, ColDed;
  int32_t EcrCode = 0;
  Currency SommeMt;
};

class TControleTVAErreurs {
public:
  // Both views loaded again for a filter: TVACode empty for every code; ColDed empty for both sides without the
  // intra-community rows ("*" for those only); EviterEcrInv: the inventory entries left out; AfficherEcrCharge
  // false: the charge accounts left out.
  void RemplirTableErreurs(const std::string& TVACode, const std::string& ColDed, bool EviterEcrInv, bool AfficherEcrCharge);
  bool ErreursControle(bool EviterEcrInv) const;
  bool ErreursEcrCharge(bool EviterEcrInv, bool EviterIntraCom) const;
  bool ErreursEcrProduit(bool EviterEcrInv) const;

  // In the order of TVA_CODE, CPT_CODE, ECR_CODE, COL_DED.
  const std::vector<TErreurControleTVA>& Erreurs() const { return FErreurs; }
  const std::vector<TTVAComptabiliseeEcriture>& TVAComptabilisee() const { return FTVA; }
  const std::string& FiltreTVA() const { return FFiltreTVA; }
  const std::string& FiltreHT() const { return FFiltreHT; }

private:
  std::vector<TErreurControleTVA> FErreurs;
  std::vector<TTVAComptabiliseeEcriture> FTVA;
  std::string FFiltreTVA, FFiltreHT;
};

class TGenererTVATheorique;
class TControleTVA;

// The windows of the control, given by the window layer.
class IFenetresControleTVA {
public:
  virtual ~IFenetresControleTVA() = default;
  // The settings errors shown modally (called only when there are some): mrOk goes on, mrRetry means the
  // settings were changed and the control must run again, anything else stops.
  virtual int AfficherErreursParametres(const std::vector<std::string>& Erreurs) = 0;
  // The accounts in error shown modally, on the control's view.
  virtual void AfficherComptesEnErreur(TControleTVA& Controle) = 0;
};

// The control by account: the theoretical-VAT analysis up to the revision date, its settings errors and the
// accounts in error shown by the windows given. Making one dates the reconciliation rows without date.
class TControleTVA {
public:
  explicit TControleTVA(IFenetresControleTVA& Fenetres);
  ~TControleTVA();
  TControleTVA(const TControleTVA&) = delete;
  TControleTVA& operator=(const TControleTVA&) = delete;

  // True when the user went on past the settings errors (or there were none); false when he stopped, or when
  // he changed the settings (the control then runs again, without forcing the grid). The grid of the accounts
  // in error is shown when some row is in error and ForcerAffControle is set or the dossier does not hide it.
  bool ControlerTVA(bool ForcerAffControle, bool AfficherRac6SansTVA);
  // One entry analysed again after a correction; the view is refilled by the caller.
  void ControlerEcriture(int32_t EcrCode);

  TGenererTVATheorique& ControleTVATheorique() { return *FTheorique; }
  TControleTVAErreurs& Erreurs() { return FErreurs; }

  // Per user: the VAT accounts shown by the consistency window (default false), and the inventory entries
  // left out (default true).
  static bool AfficherComptesTVA();
  static void SetAfficherComptesTVA(bool Valeur);
  static bool AfficherEcrInv();
  static void SetAfficherEcrInv(bool Valeur);

  // The text of an errors label for a tab (0 products, 1 charges) and whether it is in error (red, underlined);
  // false for another tab, whose label is left as it is. The view then holds the intra-community rows.
  struct TLibelleErreurs {
    std::string Texte;
    bool EnErreur = false;
  };
  bool GererDifferences(int IndexOnglet, TLibelleErreurs& Libelle);

private:
  IFenetresControleTVA& FFenetres;
  std::unique_ptr<TGenererTVATheorique> FTheorique;
  TControleTVAErreurs FErreurs;
};

// The windows the program gives the control at start-up (none in the batch program).
void DefinirFenetresControleTVA(std::shared_ptr<IFenetresControleTVA> Fenetres);
IFenetresControleTVA* FenetresControleTVA();

// Whether the dossier's VAT settings ask for the accounts-in-error window at the end of a control run.
bool AfficherControleEnFin();

// The dossier's reconciliation rows without date dated: start lines at the previous exercise's end, the others
// at the revision date (else the exercise end); a dateless row whose dated twin exists is deleted.
void DaterLignesRapprochement();

}  // namespace kel
