// A run of entries stored all together or not at all, for the features that post several entries in one go.
// Main thread, dossier open.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"

namespace kel {

// The direct generator of a run of entries inside one level of the store transaction: unless the run ends well
// (Terminer), the level is undone with every entry of the run. A store without transactions has the entry being
// built cancelled and the stored ones deleted instead.
class TLotEcritures {
public:
  // Analytic split and controls off while the run lasts.
  explicit TLotEcritures(bool IgnorerVisasNp1) {
    G.SetAnalytique(false);
    G.SetControles(false);
    G.IgnorerRazVisasRevNp1 = IgnorerVisasNp1;
  }
  TLotEcritures(const TLotEcritures&) = delete;
  TLotEcritures& operator=(const TLotEcritures&) = delete;
  ~TLotEcritures() {
    if (!FTermine) {
      try {
        if (FEnCours && !G.AbandonnerTransactionEcriture() && G.GetNbLignes() >= 0) G.Annuler();
        if (FTransaction.Ouverte()) {
          FTransaction.Annuler();
          TDataModuleBDDCompta& compta = DataModuleBDDCompta();
          KELBdd::RafraichirTables(
              {compta.TableECRITURE(), compta.TableLIGNE_ECRITURE(), compta.TableBALANCEBrute(), compta.TableCOMPTE()});
        } else {
          for (const int32_t code : FStockees) SupprimerEcriture(code, true, false, {}, true, false, false, true);
        }
      } catch (const std::exception&) {
        // Already leaving on a failure: the first one is what the caller learns.
      }
    }
    G.IgnorerRazVisasRevNp1 = false;
    G.SetAnalytique(true);
  }
  // An entry of the month of Date begun; false when the engine refuses it.
  bool Commencer(TDateTime Date, const std::string& Journal, const std::string& Reference, const std::string& Ged,
                 char Monnaie = 'E') {
    int a = 0, m = 0, j = 0;
    DecodeDate(Date, a, m, j);
    FEnCours = true;
    return G.InitEcriture(a, static_cast<uint8_t>(m), Monnaie, Journal, false, Reference, Ged, TStatutEcriture::tseSaisie, -1,
                          0) == eeOk;
  }
  // The entry begun validated; false when the engine refuses it.
  bool Valider() {
    if (G.Valider(true) != eeOk) return false;
    FEnCours = false;
    FStockees.push_back(G.DerNumEcrValidee());
    return true;
  }
  // The last entry validated and the run kept.
  bool Terminer() {
    if (!Valider()) return false;
    FTransaction.Valider();
    FTermine = true;
    return true;
  }

private:
  TTransactionEcriture FTransaction{DataModuleBDDCompta().DatabaseD_COMPTA()};

public:
  TGenererEcriture G;

private:
  std::vector<int32_t> FStockees;
  bool FEnCours = false;
  bool FTermine = false;
};

}  // namespace kel
