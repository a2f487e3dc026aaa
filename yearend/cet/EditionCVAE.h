// The figures of the CVAE statement print (TFormCET_EditionCVAE): the print recomputes the contribution of its
// three tax years by its own rules, which differ from the frame's (the cap applies whatever CET_LIMIT_VA, the
// reference turnover is not rounded, the additional tax needs a row of the year itself within the table's years,
// the fees and the total follow the minimum of the year), and captions each column by the dossier's calendar. Pure
// functions, except LireDonneesEditionCVAE, which reads the open dossier. It writes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "foundation/KELTypes.h"
#include "yearend/cet/ColonnesCVAE.h"

namespace kel {

// Index 0: tax year Y (columns _N1 of CET_CVAE), 1: Y-1 (_N2), 2: Y-2 (_N3).
struct TColonneEditionCVAE {
  int32_t Annee = 0;
  Currency VA, CA, CAGR, CFE, EXO, REDUC;
  int32_t Mois = 0;      // CVAE_CA_REF_PRO
  int32_t Prorata = 0;   // CVAE_PRORATA (index 0 and 1)
  Currency Acompte;      // CVAE_ACOMPTE_VER (index 0 and 1)
};

struct TDonneesEditionCVAE {
  std::array<TColonneEditionCVAE, 3> Colonnes;
  bool Groupe = false;
  bool GestionTaxeAdd = false, VAIntegrExo = false, GestionContribComplementaire = false;
  std::map<int32_t, double> TauxTaxeAdd;
  double TauxFraisGestion = 0, TauxContribComplementaire = 0;
  bool AffichageProratiserN_1 = true;
  bool AfficherFraisGestion = true;  // exercise starting in 2022 or before
};

struct TResultatEditionCVAE {
  Currency CAref, VAret, Taux, Cotis, Abatt, ApAbatt, ExoRed, Mini, TA, Frais, CC, Total;
  // Index 0 and 1 only.
  Currency CotisationTotale, Part, ChargePayer, ChargeConstAva;
};

std::array<TResultatEditionCVAE, 3> CalculerEditionCVAE(const TDonneesEditionCVAE& D);

// The period captions of rows 1 and 6 (index as above), the second caption of column Y, the two provision columns
// and whether the N-1 instalment prints.
struct TLibellesEditionCVAE {
  std::array<std::string, 3> Colonnes;
  std::string SecondN;
  std::string PeriodeCivileN, PeriodeCivileN_1;
  bool AcompteN_1Imprime = true;
  bool AffichageProratiserN_1 = true;
};
TLibellesEditionCVAE LibellesEditionCVAE(const TCalendrierCVAE& C);

// The dossier's CET_CVAE row and settings; nullopt when the table has no row.
std::optional<TDonneesEditionCVAE> LireDonneesEditionCVAE();

}  // namespace kel
