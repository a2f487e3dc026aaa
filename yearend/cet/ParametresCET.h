// The settings of the CET assistant in CET_PARAM: a dossier row in DB_D_REVISION whose values, when set, win
// over the firm row of the dossier's chart in DB_C_REVISION (CET_UTIL_NPC = DossierSousNPC). This unit holds the
// column choice by imposition year that every reader of the rates applies, and what the settings window
// "Paramétrage de la CET" does on opening, resetting and closing, without its controls; the window
// (yearend/cet/qt/F_CETParam.h) adds the account boxes and the data-bound switches.
//
// Writes go straight to the dossier's table: a value equal to the firm's is stored as not set (null or empty),
// so that a later change of the firm default reaches the dossier. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "accounting/ValeursRevision.h"
#include "foundation/KELTypes.h"

namespace kel {

inline constexpr const char* TableParametresCET = "CET_PARAM";

// The firm row of the open dossier's chart.
TFiltreCabinet FiltreParametresCET();

// The cap-rate column of imposition year Annee: CET_TAUX_PLAF up to 2020, CET_TAUX_PLAF_DEPUIS_2021 for 2021
// and 2022, the year's own column from 2023 to 2029, CET_TAUX_PLAF_DEPUIS_2030 from 2030.
std::string ColonneTauxPlafondCET(int32_t Annee);
// The management-fee column of year Annee: CET_FRAIS_GESTION before 2023, CET_FRAIS_GESTION_DEPUIS_2023 after.
std::string ColonneFraisGestionCET(int32_t Annee);

// The ten cap-rate columns in the window's order, with their captions; the two fee columns.
struct TColonneTauxCET {
  const char* Colonne;
  const char* Libelle;
};
extern const std::array<TColonneTauxCET, 10> ColonnesTauxPlafondCET;
extern const std::array<TColonneTauxCET, 2> ColonnesFraisGestionCET;

// The helps of the window's two markers.
extern const char* const AideCalculTauxGroupeCET;
extern const char* const AideLimitationVACET;

// What the settings window shows, besides its account boxes and switches.
struct TEcranParametresCET {
  bool NPC = false;                     // the chart of every read and write while the window is open
  std::array<Currency, 10> TauxPlafond{};  // ColonnesTauxPlafondCET's values, firm value when not set
  bool FraisGestionVisibles = false;    // exercise starting in 2022 or before
  std::array<Currency, 2> FraisGestion{};  // only read when visible
  // The rates as read (at opening, or again after the reset): a rate the user left as shown is not written back,
  // so that a stored rate the edits round is kept as it is.
  std::array<Currency, 10> TauxPlafondLus{};
  std::array<Currency, 2> FraisGestionLus{};
  std::string RacineCompteAcompte;      // firm root of CET_PARAM_CPT_ACPT
  std::string CompteAcompte;            // the account to use (dossier, else firm, completed with zeros)
  std::string LibelleCompteAcompte;     // empty when the account does not exist
  bool GroupeVisible = false;           // parent or member company of a group
  bool ContribComplementaireModifiable = false;  // exercise ending in 2025, 2026 or 2027
};

// The opening of the window: reads every value above. For an exercise ending before 2025 or after 2027, the
// dossier's CET_GESTION_CONTRIB_COMPLEMENTAIRE is set to False at once (its row created when the table has
// none).
TEcranParametresCET OuvrirParametresCET();

// "Rétablir comptes et taux par défaut" without the account boxes: the instalment account back to the firm
// root; when the dossier table has a row, the twelve rate columns set to null and the values read again (the
// fees too, hidden or not). The screen's other fields are kept.
void RetablirParametresCET(TEcranParametresCET& Ecran);

// The closing: the instalment account (an account equal to the firm root stored as empty) and the ten cap
// rates the user changed (a rate equal to the firm's stored as null, any other, 0 included, stored); the two fee
// rates the same way only when they were shown. A rate left as read is not written.
void FermerParametresCET(const TEcranParametresCET& Ecran);

// The label of an account for the instalment box: LibelleCompte of the trimmed code, empty when none.
std::string LibelleCompteAcompteCET(const std::string& Compte);

}  // namespace kel
